// Bank windows of the running program, offscreen, over ten full GT-10 patch files (200 patches
// each, as a unit's bulk dump holds them):
// - a file opened as the user opens it (dropped on the main window) to its grid painted, against
//   reading the same file's bytes in the same run;
// - the resident memory of the process with ten such windows open, against the bare program (its
//   main window shown, no document open) and against Qt alone. The mark: under 150 MB in all.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GtSim.h"
#include "bank/PatchList.h"
#include "bank/SyxForm.h"
#include "files/UserMessages.h"
#include "platform/LoopbackMidi.h"
#include "platform/QtSettingsStore.h"
#include "shell/Application.h"
#include "shell/MenuForm.h"

namespace {

namespace fs = std::filesystem;

class Silent : public tnr::UserMessages {
 public:
  void ShowMessage(const std::string& text, tnr::MessageIcon, int) override { shown.push_back(text); }
  bool AskRetryCancel(const std::string&, tnr::MessageIcon, int) override { return false; }
  bool AskYesNo(const std::string&, tnr::MessageIcon, int) override { return false; }
  tnr::MessageAnswer AskYesNoCancel(const std::string&, tnr::MessageIcon, int) override {
    return tnr::MessageAnswer::kNo;
  }
  std::vector<std::string> shown;
};

// A program folder with the data files, a data folder, settings of its own, and ten full GT-10
// patch files made by the simulated unit from ten seeds.
struct Setup {
  QTemporaryDir dir;
  std::unique_ptr<tnr::QtSettingsStore> user, machine;
  std::vector<std::string> files;
  Setup() {
    fs::create_directories(Path("program"));
    fs::create_directories(Path("data"));
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, fs::path(Path("program")) / name);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("system")));
    user = std::make_unique<tnr::QtSettingsStore>(QSettings::UserScope, QSettings::IniFormat);
    machine = std::make_unique<tnr::QtSettingsStore>(QSettings::SystemScope, QSettings::IniFormat);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      tnr::gtsim::Unit unit(tnr::kGT10);
      unit.Fill(seed);
      std::string bytes;
      for (const auto& o : unit.BulkDump({}))
        if (o.bytes[0] == 0xF0) bytes.append(o.bytes.begin(), o.bytes.end());
      files.push_back(Path(("bank" + std::to_string(seed) + ".syx").c_str()));
      std::ofstream(files.back(), std::ios::binary) << bytes;
    }
  }
  std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

// The program started to its main window, without a MIDI device.
struct Program {
  tnr::LoopbackMidi bus;
  Silent messages;
  std::unique_ptr<tnr::Application> app;
  explicit Program(Setup& s) {
    tnr::ApplicationFolders folders{s.Path("program"), s.Path("data"), {}, {}};
    app = std::make_unique<tnr::Application>(*s.user, *s.machine, bus.Ports(), folders, messages);
    ok = app->Start("") == 0 && app->MainWindow();
    QApplication::processEvents();
  }
  // The file opened as a drop on the main window, its window shown and its grid painted.
  tnr::SyxForm* Open(const std::string& path) {
    const size_t before = app->Windows().Windows().size();
    app->MainWindow()->OpenHandedOverPath(path);
    if (app->Windows().Windows().size() != before + 1) return nullptr;
    auto* w = dynamic_cast<tnr::SyxForm*>(app->Windows().Windows().back());
    if (!w) return nullptr;
    QApplication::processEvents();
    w->Grid().repaint();
    return w->isVisible() && w->Document().patchCount() == 200 ? w : nullptr;
  }
  void CloseAll() {
    for (tnr::OpenDocumentWindow* w : app->Windows().Windows()) w->Widget()->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  bool ok = false;
};

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Measured first, before the other benchmarks leave their heap behind.
void BM_TenWindowsResidentMemory(benchmark::State& state) {
  Setup s;
  const double qtOnly = ResidentMB();
  for (auto _ : state) {
    Program p(s);
    if (!p.ok) state.SkipWithError("the program did not start");
    const double bare = ResidentMB();
    for (const std::string& f : s.files)
      if (!p.Open(f)) state.SkipWithError("a file did not open in a window");
    const double ten = ResidentMB();
    state.counters["qt_only_MB"] = qtOnly;
    state.counters["bare_program_MB"] = bare;
    state.counters["ten_windows_MB"] = ten;
    state.counters["per_window_MB"] = (ten - bare) / 10;
    p.CloseAll();
  }
}
BENCHMARK(BM_TenWindowsResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The baseline of the next one: the file's bytes read into memory.
void BM_ReadFileBytes(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    std::ifstream in(s.files[0], std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    benchmark::DoNotOptimize(bytes.data());
    if (bytes.empty()) state.SkipWithError("the file is empty");
  }
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

void BM_OpenFileToGridPainted(benchmark::State& state) {
  Setup s;
  Program p(s);
  if (!p.ok) state.SkipWithError("the program did not start");
  for (auto _ : state) {
    if (!p.Open(s.files[0])) state.SkipWithError("the file did not open in a window");
    state.PauseTiming();
    p.CloseAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenFileToGridPainted)->Unit(benchmark::kMillisecond);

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
