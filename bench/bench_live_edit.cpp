// A knob moved in the running program's editor, offscreen, over loopback ports and the program's
// own (real) timers: a GT-10 patch double-clicked in its bank window opens in the editor; each
// iteration turns a knob one wheel step and waits for its data set to leave the output.
// The live value waits the link's coalescing interval (156 ms) on purpose; the counters give the
// program's own share beside it: the wheel step's handling up to the value handed to the link
// ("handler_ms") and the time past the interval ("beyond_interval_ms", timer slack included).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GtSim.h"
#include "bank/PatchList.h"
#include "bank/SyxForm.h"
#include "controls/RKnob.h"
#include "editor/EditForm.h"
#include "editor/PageLayout.h"
#include "files/UserMessages.h"
#include "midi/MidiLink.h"
#include "platform/LoopbackMidi.h"
#include "platform/QtSettingsStore.h"
#include "shell/Application.h"
#include "shell/MenuForm.h"

namespace {

namespace fs = std::filesystem;

class Silent : public tnr::UserMessages {
 public:
  void ShowMessage(const std::string&, tnr::MessageIcon, int) override {}
  bool AskRetryCancel(const std::string&, tnr::MessageIcon, int) override { return false; }
  bool AskYesNo(const std::string&, tnr::MessageIcon, int) override { return false; }
  tnr::MessageAnswer AskYesNoCancel(const std::string&, tnr::MessageIcon, int) override {
    return tnr::MessageAnswer::kNo;
  }
};

void Send(QWidget* w, QEvent::Type type, QPoint at) {
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A test layout on the GT-10 overdrive's first page: one knob on the drive byte.
constexpr tnr::PageRow kRows[] = {tnr::page::Frame(), tnr::page::Base(), tnr::page::Offset(),
                                  tnr::page::Knob(0, tnr::page::At(66), 600, 900, 0)};

void BM_KnobMoveToItsDataSet(benchmark::State& state) {
  QTemporaryDir dir;
  const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)).toStdString(); };
  fs::create_directories(path("program"));
  fs::create_directories(path("data"));
  for (const char* name : {"GTinit.sys", "GTinit.ui"})
    fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, fs::path(path("program")) / name);
  // A GT-10 user memory made by the simulated unit.
  const std::string file = path("bank.syx");
  {
    tnr::gtsim::Unit unit(tnr::kGT10);
    unit.Fill(1);
    std::string bytes;
    for (const auto& o : unit.BulkDump({}))
      if (o.bytes[0] == 0xF0) bytes.append(o.bytes.begin(), o.bytes.end());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
  QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("system")));
  tnr::QtSettingsStore user(QSettings::UserScope, QSettings::IniFormat);
  tnr::QtSettingsStore machine(QSettings::SystemScope, QSettings::IniFormat);

  // The unit on the bus, found at start.
  tnr::LoopbackMidi bus;
  bus.SetInputDevices({"BOSS GT-10:out"});
  bus.SetOutputDevices({{"BOSS GT-10:in", true}});
  Silent messages;
  tnr::ApplicationFolders folders{path("program"), path("data"), {}, {}};
  tnr::Application app(user, machine, bus.Ports(), folders, messages);
  if (app.Start("") != 0 || !app.MainWindow()) return state.SkipWithError("the program did not start");
  QApplication::processEvents();
  tnr::EditForm* editor = app.Editor();
  if (!editor) return state.SkipWithError("no editor");
  std::vector<tnr::PageRoute> routes(tnr::ProgramPageRoutes().begin(), tnr::ProgramPageRoutes().end());
  for (tnr::PageRoute& r : routes)
    if (r.code == 1000) r.rows = kRows;
  editor->State().page.SetRoutes(routes);

  bool empty = false;
  app.Link().AddQueueEmptyListener([&] { empty = true; });
  app.MainWindow()->OpenHandedOverPath(file);
  auto* form = dynamic_cast<tnr::SyxForm*>(app.Windows().Windows().back());
  if (!form || form->Document().AllPatches().empty()) return state.SkipWithError("the file did not open");
  QApplication::processEvents();
  const tnr::cPatch& patch = *form->Document().AllPatches().front();
  const QPoint box = form->Grid().BoxRect(form->Document().BankToSlot(patch.Bank()), patch.num()).center();
  QWidget* grid = &form->Grid();
  Send(grid, QEvent::MouseButtonPress, box);
  Send(grid, QEvent::MouseButtonRelease, box);
  Send(grid, QEvent::MouseButtonDblClick, box);
  Send(grid, QEvent::MouseButtonRelease, box);
  QElapsedTimer wait;
  wait.start();
  while (!empty && wait.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  tnr::RKnob* knob = editor->RKnob1[0];
  if (!editor->isVisible() || !empty || !knob->isVisible()) return state.SkipWithError("the editor shows no knob");

  const QPoint over(10, 10);
  QMouseEvent move(QEvent::MouseMove, over, knob->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(knob, &move);
  double handlerMs = 0, totalMs = 0;
  int up = 1;
  for (auto _ : state) {
    bus.ClearSent();
    // Up to the top, then down again.
    if (knob->Value() >= knob->Max()) up = -1;
    if (knob->Value() <= 0) up = 1;
    const QPointF at(200, 200);
    QWheelEvent wheel(at, editor->mapToGlobal(at), QPoint(), QPoint(0, 120 * up), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QElapsedTimer t;
    t.start();
    QApplication::sendEvent(editor, &wheel);
    handlerMs += static_cast<double>(t.nsecsElapsed()) / 1e6;
    while (bus.SentMessages().empty() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 1);
    totalMs += static_cast<double>(t.nsecsElapsed()) / 1e6;
    // One data set, of the value the knob shows (the data byte stands before the checksum).
    const auto& sent = bus.SentMessages();
    if (sent.size() != 1 || sent[0].bytes.size() < 3 || sent[0].bytes[sent[0].bytes.size() - 3] != knob->Value())
      state.SkipWithError("the knob's data set did not leave the output alone");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["interval_ms"] = tnr::MidiLink::kLiveMs;
  state.counters["handler_ms"] = handlerMs / n;
  state.counters["beyond_interval_ms"] = totalMs / n - tnr::MidiLink::kLiveMs;
}
BENCHMARK(BM_KnobMoveToItsDataSet)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
