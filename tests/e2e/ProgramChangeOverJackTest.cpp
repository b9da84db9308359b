#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GtSim.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/PatchLayout.h"
#include "platform/QtLinkTimers.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

constexpr char kClient[] = "tnr-e2e-steps";

// The bus name of the program's output port ("client:Tonarium Out"); empty when it is not there.
std::string OwnOutputPort() {
  QProcess lsp;
  lsp.start("jack_lsp", {});
  if (!lsp.waitForFinished(10000)) return {};
  for (const QByteArray& line : lsp.readAllStandardOutput().split('\n')) {
    const std::string port = line.trimmed().toStdString();
    if (IsOwnPortName(port, kClient) && port.ends_with(std::string(":") + kOwnOutputPort)) return port;
  }
  return {};
}

// The bytes (two hex digits each) where `got` differs from `want`, the first few and their count;
// empty when none.
std::string HexDiff(const std::string& got, const std::string& want) {
  if (got.size() != want.size()) return "the unit answered " + got;
  std::string out;
  int n = 0;
  for (size_t i = 0; i < want.size(); i += 2)
    if (got.compare(i, 2, want, i, 2) != 0 && ++n <= 4)
      out += "byte " + std::to_string(i / 2) + ": " + got.substr(i, 2) + " not " + want.substr(i, 2) + "; ";
  return n == 0 ? out : out + std::to_string(n) + " bytes differ";
}

struct Lines : MidiLogSink {
  std::vector<std::string> lines;
  void AddText(const std::string& l) override { lines.push_back(l); }
};

// What the link handed to the output, in order: "CC" and "PC" lines as they are, a run of N data
// sets to one model's unit as "GT-M xN".
std::string Wire(const std::vector<std::string>& lines) {
  std::string out, run;
  int n = 0;
  const auto endRun = [&] {
    if (n > 0) out += (out.empty() ? "" : ", ") + run + " x" + std::to_string(n);
    n = 0;
  };
  for (const std::string& l : lines) {
    if (l.rfind("Tx\t", 0) == 0) {
      // The model bytes of the header: "00 46" is a GT-6's, "00 00 2F" a GT-10's.
      const std::string model = l.find("F0 41 00 00 46 ") == 3 ? "GT-6" : l.find("F0 41 00 00 00 2F ") == 3 ? "GT-10" : "?";
      if (model != run) endRun();
      run = model;
      ++n;
    } else if (l.rfind("CC\t", 0) == 0 || l.rfind("PC\t", 0) == 0) {
      endRun();
      out += (out.empty() ? "" : ", ") + l;
    }
  }
  endRun();
  return out;
}

// A GT-10 and a GT-6 on one MIDI line from the program, both on its channel, the patch number
// kept in step. A GT-10 patch is on its way when the user clicks a GT-6 patch: the GT-6's bank
// select and program change wait until the whole GT-10 patch has gone, then its patch follows.
// So the GT-10 plays its patch whole until that program change steps it to its stored patch,
// and the GT-6, which steps with it, then takes its own patch whole.
TEST(ProgramChangeOverJack, AClickOnAnotherUnitsPatchWaitsUntilThePatchOnItsWayIsWhole) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  e2e::TestApp app;
  e2e::SimProcess gt10(kGT10, "gtsim-steps10", MidiLink::kSysExInterval, {"--channel", "0"});
  e2e::SimProcess gt6(kGT6, "gtsim-steps6", MidiLink::kSysExInterval, {"--channel", "0"});
  ASSERT_TRUE(gt10.Ready());
  ASSERT_TRUE(gt6.Ready());
  // Stored patches unlike the ones sent, so that a step shows.
  ASSERT_EQ(gt10.Ask("fill 31"), "ok");
  ASSERT_EQ(gt6.Ask("fill 32"), "ok");

  RtMidiSystem midi(kClient);
  MemorySettings store;
  MidiSettings settings;
  ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), "gtsim-steps10:in", settings));
  settings.syncPatchNum = true;  // on the input channel, 0, which both units follow
  MidiLog log;
  Lines window;
  log.window = &window;
  log.logOut = true;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link(midi.Ports(), timers, store, settings, log, systemData);
  bool empty = false;
  link.AddQueueEmptyListener([&] { empty = true; });
  // The output stays open, and with it the second connection made to it below.
  link.updateLink = true;
  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(gt10.WaitConnected());
  const std::string own = OwnOutputPort();
  ASSERT_FALSE(own.empty());
  ASSERT_EQ(QProcess::execute("jack_connect", {QString::fromStdString(own), "gtsim-steps6:in"}), 0);
  ASSERT_TRUE(gt6.WaitConnected());

  const auto makePatch = [](int32_t model, int32_t bank, int32_t num) {
    cPatch p;
    p.SetPatchFormat(model);
    p.SetBank(bank);
    p.SetNum(num);
    for (int i = 0; i <= LastByteOf(model); ++i) p.SetData(i, static_cast<uint8_t>((i * 13 + model) % 127 + 1));
    return p;
  };
  const cPatch patch10 = makePatch(kGT10, 1, 2);  // patch 6
  const cPatch patch6 = makePatch(kGT6, 0, 1);    // patch 1
  SendPatch(link, patch10, kGT10EditTemp);
  // The patch change and five blocks have gone when the user clicks.
  const int waiting = link.TxQueueCount() - 6;
  QElapsedTimer t;
  t.start();
  while (link.TxQueueCount() > waiting && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_LE(link.TxQueueCount(), waiting);
  ASSERT_GT(link.TxQueueCount(), 0) << "the GT-10 patch had gone before the click";
  SendPatch(link, patch6, kGT6EditTemp);
  t.restart();
  while (!empty && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(empty);
  const int sysex = MessagesPerPatch(kGT10) + MessagesPerPatch(kGT6);
  gt10.WaitSysEx(sysex);
  gt6.WaitSysEx(sysex);

  EXPECT_EQ(Wire(window.lines), "CC\tB0, 00, 00, PC\tC0, 06, GT-10 x13, CC\tB0, 00, 00, PC\tC0, 01, GT-6 x23");
  // Each unit stepped twice; each takes the other's messages as not its own.
  EXPECT_EQ(gt10.Findings(), "received 40 sysex 36 stored 13 answered 0 rejected 23 stray 0 lost 0 tooclose 0")
      << gt10.LastReport();
  EXPECT_EQ(gt6.Findings(), "received 40 sysex 36 stored 23 answered 0 rejected 13 stray 0 lost 0 tooclose 0")
      << gt6.LastReport();
  ASSERT_EQ(gt10.Ask("steps"), "2");
  ASSERT_EQ(gt6.Ask("steps"), "2");
  // The GT-10 played its patch whole when the GT-6's program change came.
  EXPECT_EQ(HexDiff(gt10.Ask("before 1 0"), e2e::UnitHex(patch10.Patch(), kGT10)), "");
  // The GT-6 had heard nothing of its patch before its program change, and then took it whole.
  const gtsim::Unit sim6(kGT6);
  const auto temps = sim6.TempPatchAddresses();
  const auto k = std::to_string(std::find(temps.begin(), temps.end(), kGT6EditTemp) - temps.begin());
  EXPECT_EQ(HexDiff(gt6.Ask("before 1 " + k), gt6.Ask("patch user 6")), "");
  EXPECT_EQ(HexDiff(gt6.Ask("patch temp " + k), e2e::UnitHex(patch6.Patch(), kGT6)), "");
}

}  // namespace
}  // namespace tnr
