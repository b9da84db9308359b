// The editor's pages of the running program, offscreen: for each model a real patch opened from
// its bank window as a double click opens it, then the model's largest page (the most rows its
// layout placed) built after another page and the window painted: shown for the first time (the
// names fitted afresh, as on a guitarist's first visit to the page) and shown again. The marks:
// well within the type selector's 104 ms repeat, which builds a page on every step, and a page
// switch within one frame at 60 Hz (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bank/BankCommands.h"
#include "bank/SyxForm.h"
#include "editor/EditForm.h"
#include "editor/PageLayout.h"
#include "files/UserMessages.h"
#include "midi/SysExParser.h"
#include "platform/LoopbackMidi.h"
#include "platform/QtSettingsStore.h"
#include "shell/Application.h"
#include "shell/MenuForm.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTypeSelectorRepeatMs = 104;
constexpr double kFrameMs = 16;

class Silent : public tnr::UserMessages {
 public:
  void ShowMessage(const std::string&, tnr::MessageIcon, int) override {}
  bool AskRetryCancel(const std::string&, tnr::MessageIcon, int) override { return false; }
  // Patches from the field may carry a wrong checksum: the user loads them anyway.
  bool AskYesNo(const std::string& text, tnr::MessageIcon, int) override {
    return text == tnr::kChecksumQuestionText;
  }
  tnr::MessageAnswer AskYesNoCancel(const std::string&, tnr::MessageIcon, int) override {
    return tnr::MessageAnswer::kNo;
  }
};

// The program started to its main window, with settings and folders of its own.
struct Program {
  QTemporaryDir dir;
  std::unique_ptr<tnr::QtSettingsStore> user, machine;
  tnr::LoopbackMidi bus;
  Silent messages;
  std::unique_ptr<tnr::Application> app;
  bool ok = false;

  Program() {
    fs::create_directories(Path("program"));
    fs::create_directories(Path("data"));
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, fs::path(Path("program")) / name);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("system")));
    user = std::make_unique<tnr::QtSettingsStore>(QSettings::UserScope, QSettings::IniFormat);
    machine = std::make_unique<tnr::QtSettingsStore>(QSettings::SystemScope, QSettings::IniFormat);
    tnr::ApplicationFolders folders{Path("program"), Path("data"), {}, {}};
    app = std::make_unique<tnr::Application>(*user, *machine, bus.Ports(), folders, messages);
    ok = app->Start("") == 0 && app->MainWindow() && app->Editor();
    QApplication::processEvents();
  }
  std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }

  // The fixture file opened as a drop on the main window (once), its patch double-clicked.
  std::map<std::string, tnr::SyxForm*> windows;
  tnr::EditForm* Edit(const char* fixture, int32_t model) {
    tnr::SyxForm*& w = windows[fixture];
    if (!w) {
      const size_t before = app->Windows().Windows().size();
      app->MainWindow()->OpenHandedOverPath(std::string(TNR_FIXTURES_DIR) + "/" + fixture);
      if (app->Windows().Windows().size() != before + 1) return nullptr;
      w = dynamic_cast<tnr::SyxForm*>(app->Windows().Windows().back());
      if (!w) return nullptr;
      QApplication::processEvents();
    }
    // The file's one patch, wherever the unit's dump put it (a temporary patch stands below the
    // banks).
    tnr::BankDocument& d = w->Document();
    for (int32_t bank = 0; bank <= d.BankLineCount(); ++bank)
      for (int32_t patch = 0; patch < 10; ++patch)
        if (d.PatchDataPresent(bank, patch) > 0) {
          w->Commands().ClickPatch(bank, patch);
          w->Commands().DblClickPatch(bank, patch);
          bank = d.BankLineCount();
          break;
        }
    QApplication::processEvents();
    tnr::EditForm* e = app->Editor();
    return e->isVisible() && e->State().Model == model ? e : nullptr;
  }
};

// A page switch as the selectors make it: the page before is left and the page built; then the
// window painted.
void Build(tnr::EditForm& e, int32_t code) {
  tnr::EditorState& s = e.State();
  s.PreviousPageCode = s.PageCode;
  s.PageCode = code;
  s.page.ShowPage(-1);
}
void Switch(tnr::EditForm& e, int32_t code) {
  Build(e, code);
  e.repaint();
}

// The model's page with the most rows that its layout placed, and one other page to leave.
struct Pages {
  int32_t largest = -1, other = -1;
  size_t rows = 0;
};
Pages PagesOf(tnr::EditForm& e, int32_t model) {
  Pages p;
  for (const tnr::PageRoute& r : tnr::ProgramPageRoutes()) {
    if (r.model != model || tnr::PageRowsOf(r).empty()) continue;
    Switch(e, r.code);
    const size_t n = e.State().page.LastBuild().size();
    if (n > p.rows) {
      if (p.largest >= 0) p.other = p.largest;
      p.largest = r.code;
      p.rows = n;
    } else if (p.other < 0) {
      p.other = r.code;
    }
  }
  return p;
}

struct Fixture {
  const char* file;
  int32_t model;
};
constexpr Fixture kFixtures[] = {{"gt3/patch-650-1.syx", tnr::kGT3},
                                 {"gt5/patch-654-1.syx", tnr::kGT5},
                                 {"gt6/patch-898-1.syx", tnr::kGT6},
                                 {"gt8/patch-1241-1.syx", tnr::kGT8},
                                 {"gt10/patch-2045-1.syx", tnr::kGT10}};

// One program for all models, ended before the application object.
std::unique_ptr<Program> program;
Program& TheProgram() {
  if (!program) program = std::make_unique<Program>();
  return *program;
}

// The editor forgets the names it fitted, as when its font changes.
void ForgetFittedNames(tnr::EditForm& e) {
  QEvent fontChange(QEvent::FontChange);
  QApplication::sendEvent(&e, &fontChange);
}

void LargestPageAfterAnother(benchmark::State& state, bool firstShow) {
  const Fixture& f = kFixtures[state.range(0)];
  Program& p = TheProgram();
  tnr::EditForm* e = p.ok ? p.Edit(f.file, f.model) : nullptr;
  if (!e) {
    state.SkipWithError("the patch did not open in the editor");
    return;
  }
  const Pages pages = PagesOf(*e, f.model);
  if (pages.largest < 0 || pages.other < 0) {
    state.SkipWithError("the model has fewer than two pages laid out");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration build{}, paint{};
  for (auto _ : state) {
    state.PauseTiming();
    Switch(*e, pages.other);
    if (firstShow) ForgetFittedNames(*e);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    Build(*e, pages.largest);
    const auto t1 = Clock::now();
    e->repaint();
    paint += Clock::now() - t1;
    build += t1 - t0;
  }
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["build_ms"] = ms(build);
  state.counters["paint_ms"] = ms(paint);
  state.SetLabel("GT-" + std::to_string(f.model) + " page " + std::to_string(pages.largest) + ", " +
                 std::to_string(pages.rows) + " rows");
  state.counters["repeat_ms"] = kTypeSelectorRepeatMs;
  state.counters["frame_ms"] = kFrameMs;
}
void BM_LargestPageFirstShown(benchmark::State& state) { LargestPageAfterAnother(state, true); }
void BM_LargestPageShownAgain(benchmark::State& state) { LargestPageAfterAnother(state, false); }
BENCHMARK(BM_LargestPageFirstShown)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPageShownAgain)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  program.reset();
  return 0;
}
