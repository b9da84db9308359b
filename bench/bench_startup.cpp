// The start-up to the main window shown, offscreen, against a bare QWidget shown the same way in
// the same run: a first run (every section made from the defaults) and a later start over the
// settings a first run left, and one that reopens a bank window of each model (the window of the
// last run, its file read and its grid laid out). Half a second to the main window is the mark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "files/UserMessages.h"
#include "platform/LoopbackMidi.h"
#include "platform/QtSettingsStore.h"
#include "platform/Registry.h"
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

// Starts one after another over the settings a first run left; `prepare` runs untimed before each,
// and each start must end with `windows` document windows open.
void LaterStarts(benchmark::State& state, const std::function<void(Setup&)>& prepare, size_t windows) {
  tnr::LoopbackMidi bus;
  Silent messages;
  Setup s;
  bool shown = false;
  StartOnce(s, bus, messages, shown).reset();
  if (!shown) state.SkipWithError("the first run did not reach the main window");
  for (auto _ : state) {
    state.PauseTiming();
    prepare(s);
    state.ResumeTiming();
    auto app = StartOnce(s, bus, messages, shown);
    state.PauseTiming();
    if (!shown || app->Windows().Windows().size() != windows)
      state.SkipWithError("the start-up did not reach the main window with the last run's windows");
    app.reset();
    state.ResumeTiming();
  }
}

void BM_LaterStartToMainWindow(benchmark::State& state) {
  LaterStarts(state, [](Setup&) {}, 0);
}
BENCHMARK(BM_LaterStartToMainWindow)->Unit(benchmark::kMillisecond);

// A patch file of each model, in the order of the benchmark's argument.
const char* FixtureOf(int64_t model) {
  switch (model) {
    case 3: return "gt3/patch-650-1.syx";
    case 5: return "gt5/patch-654-1.syx";
    case 6: return "gt6/patch-670-1.syx";
    case 8: return "gt8/patch-1010-1.syx";
    default: return "gt10/patch-1784-1.syx";
  }
}

// The entry a bank window of the last run left: the next start reopens it.
void LeaveBankWindow(Setup& s, const std::string& path) {
  tnr::Registry reg(*s.user, *s.machine);
  constexpr auto kUser = tnr::RegRoot::CurrentUser;
  reg.CreateRegKey(kUser, "Multi\\InitState");
  reg.SetRegValue(kUser, "Multi", "InitState", 1);
  reg.SetRegValue(kUser, "Multi\\InitState", "1", "6*1500*1500*10335*5370*0*1*0*False*" + path, false);
}

void BM_RestoreBankWindowToMainWindow(benchmark::State& state) {
  const char* fixture = FixtureOf(state.range(0));
  LaterStarts(
      state,
      [fixture](Setup& s) {
        const fs::path file = fs::path(s.Path("data")) / "last.syx";
        if (!fs::exists(file)) fs::copy_file(fs::path(TNR_FIXTURES_DIR) / fixture, file);
        LeaveBankWindow(s, file.string());
      },
      1);
}
BENCHMARK(BM_RestoreBankWindowToMainWindow)->Arg(3)->Arg(5)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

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
