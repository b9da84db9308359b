// The start-up to the main window shown, offscreen, against a bare QWidget shown the same way in
// the same run: a first run (every section made from the defaults) and a later start over the
// settings a first run left. Half a second to the main window is the mark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "files/UserMessages.h"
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
    return tnr::MessageAnswer::kCancel;
  }
};

// A program folder with the data files, a data folder and settings of its own.
struct Setup {
  QTemporaryDir dir;
  std::unique_ptr<tnr::QtSettingsStore> user, machine;
  Setup() {
    fs::create_directories(Path("program"));
    fs::create_directories(Path("data"));
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, fs::path(Path("program")) / name);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("system")));
    user = std::make_unique<tnr::QtSettingsStore>(QSettings::UserScope, QSettings::IniFormat);
    machine = std::make_unique<tnr::QtSettingsStore>(QSettings::SystemScope, QSettings::IniFormat);
  }
  std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

// One start to the main window shown; the program is ended by the caller, outside the timing.
std::unique_ptr<tnr::Application> StartOnce(Setup& s, tnr::LoopbackMidi& bus, Silent& messages, bool& shown) {
  tnr::ApplicationFolders folders{s.Path("program"), s.Path("data"), {}, {}};
  auto app = std::make_unique<tnr::Application>(*s.user, *s.machine, bus.Ports(), folders, messages);
  shown = app->Start("") == 0 && app->MainWindow();
  QApplication::processEvents();
  shown = shown && app->MainWindow()->isVisible();
  return app;
}

void BM_BareWidgetShown(benchmark::State& state) {
  for (auto _ : state) {
    QWidget w;
    w.resize(400, 350);
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.isVisible());
  }
}
BENCHMARK(BM_BareWidgetShown)->Unit(benchmark::kMillisecond);

void BM_FirstRunToMainWindow(benchmark::State& state) {
  tnr::LoopbackMidi bus;
  Silent messages;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Setup>();
    state.ResumeTiming();
    bool shown = false;
    auto app = StartOnce(*s, bus, messages, shown);
    state.PauseTiming();
    if (!shown) state.SkipWithError("the start-up did not reach the main window");
    app.reset();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstRunToMainWindow)->Unit(benchmark::kMillisecond);

void BM_LaterStartToMainWindow(benchmark::State& state) {
  tnr::LoopbackMidi bus;
  Silent messages;
  Setup s;
  bool shown = false;
  StartOnce(s, bus, messages, shown).reset();
  if (!shown) state.SkipWithError("the first run did not reach the main window");
  for (auto _ : state) {
    auto app = StartOnce(s, bus, messages, shown);
    state.PauseTiming();
    if (!shown) state.SkipWithError("the start-up did not reach the main window");
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaterStartToMainWindow)->Unit(benchmark::kMillisecond);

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
