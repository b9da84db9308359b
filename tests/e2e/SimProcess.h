#pragma once
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <cstdlib>
#include <string>

#include "midi/MidiSettings.h"
#include "midi/MidiPort.h"

namespace tnr::e2e {

// True when the tests run on the JACK bus that scripts/with-jack starts.
inline bool OnJack() {
  const char* api = std::getenv("TONARIUM_MIDI_API");
  return api && std::string(api) == "jack";
}

// The Qt application that a test's timers and RtMidi's queued input need.
class TestApp {
 public:
  TestApp() : app_(argc_, argv_) {}

 private:
  int argc_ = 1;
  char arg0_[9] = "test_e2e";
  char* argv_[1] = {arg0_};
  QCoreApplication app_;
};

// The simulated unit as a separate program on the JACK bus, spoken to line by line.
class SimProcess {
 public:
  SimProcess(int32_t model, const QString& name, int minGapMs, const QStringList& more = {}) {
    proc_.start(TNR_GTSIM,
                QStringList{"--model", QString::number(model), "--name", name, "--min-gap", QString::number(minGapMs)} +
                    more);
    // A sanitizer build on a busy two-core machine takes a while to start.
    std::string first = proc_.waitForStarted(20000) ? Line(20000) : std::string();
    ready_ = first.rfind("ready ", 0) == 0;
    if (ready_) periodMs_ = std::stod(first.substr(6));
  }
  ~SimProcess() {
    proc_.write("quit\n");
    if (!proc_.waitForFinished(3000)) proc_.kill();
  }
  bool Ready() const { return ready_; }
  // The bus period: the precision of the unit's arrival stamps.
  double PeriodMs() const { return periodMs_; }
  std::string Ask(const std::string& command) {
    proc_.write((command + "\n").c_str());
    return Line();
  }
  // The counters of "report" without the notes (the closest gap, late periods), which are shown
  // on failure only.
  std::string Findings() {
    report_ = Ask("report");
    return report_.substr(0, report_.find(" ("));
  }
  const std::string& LastReport() const { return report_; }
  // The periods the JACK server reported late so far: a busy machine's, in which the bus may
  // have lost MIDI events.
  int LatePeriods() {
    const std::string r = Ask("report");
    const size_t at = r.find("(xruns ");
    return at == std::string::npos ? -1 : std::atoi(r.c_str() + at + 7);
  }
  // Waits until the unit has taken `count` SysEx messages (at most two seconds).
  void WaitSysEx(int count) {
    QElapsedTimer t;
    t.start();
    const std::string want = " sysex " + std::to_string(count) + " ";
    while (Ask("report").find(want) == std::string::npos && t.elapsed() < 2000) QThread::msleep(10);
  }
  // A JACK connection takes effect at the start of a period after it is made; wait until the
  // unit's input is fed, then a few periods more.
  bool WaitConnected() { return WaitFed("connected"); }
  // The same for the unit's output: what it sends from then on reaches a listening program
  // (a busy machine can take longer than a fixed pause, and a dump would lose its start).
  bool WaitHeard() { return WaitFed("listeners"); }

 private:
  bool WaitFed(const std::string& count) {
    QElapsedTimer t;
    t.start();
    while (Ask(count) != "1") {
      if (t.elapsed() > 10000) return false;
      QThread::msleep(10);
    }
    QThread::msleep(static_cast<unsigned long>(4 * periodMs_) + 1);
    return true;
  }
  std::string Line(int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!proc_.canReadLine() && t.elapsed() < timeoutMs) proc_.waitForReadyRead(100);
    return proc_.readLine().trimmed().toStdString();
  }
  QProcess proc_;
  bool ready_ = false;
  double periodMs_ = 0;
  std::string report_;
};

inline int FindDevice(auto& port, const std::string& part) {
  for (int i = 0; i < port.DeviceCount(); ++i)
    if (port.DeviceName(i).find(part) != std::string::npos) return i;
  return -1;
}

// Points the settings' output at the device whose name holds `part` (a simulated unit's input);
// false when no such device is listed.
inline bool ChooseOutput(auto& output, const std::string& part, MidiSettings& settings) {
  settings.outPort = FindDevice(output, part);
  if (settings.outPort < 0) return false;
  settings.outPortName = output.DeviceName(settings.outPort);
  return true;
}

// The input device on which the simulated unit `name` sends: "name:out" or "name-<n>:out", not
// another unit whose name merely starts the same way. -1 when none is listed.
inline int FindUnitOutput(auto& input, const std::string& name) {
  for (int i = 0; i < input.DeviceCount(); ++i) {
    const std::string d = input.DeviceName(i);
    if (d.rfind(name, 0) == 0 && d.size() > name.size() && (d[name.size()] == ':' || d[name.size()] == '-') &&
        d.ends_with(":out"))
      return i;
  }
  return -1;
}

}  // namespace tnr::e2e
