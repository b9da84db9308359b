#pragma once
// Stand-ins for the windows and panels that other parts of the program make: document windows
// of each kind, the maker that opens them, and a detail panel.
#include <QWidget>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "ShellTestSupport.h"
#include "files/FileBuffer.h"
#include "shell/DetailPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/RecentFiles.h"

namespace tnr::testing {

class FakeDocument : public QWidget, public OpenDocumentWindow {
 public:
  FakeDocument(WindowKind kind, std::string diskName, const QString& caption) : kind_(kind), diskName_(std::move(diskName)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    resize(200, 100);
  }
  WindowKind Kind() const override { return kind_; }
  std::string DiskName() const override { return diskName_; }
  QWidget* Widget() override { return this; }
  void SetDiskName(std::string name) { diskName_ = std::move(name); }

 private:
  WindowKind kind_;
  std::string diskName_;
};

// Makes fake windows and remembers what it was asked, in order.
class FakeMaker : public DocumentMaker {
 public:
  std::vector<std::string> calls;
  bool failLoad = false;
  bool throwOnLoad = false;  // a load that fails with an exception, as a lost disk does

  OpenDocumentWindow* MakeBankWindow(const std::string& key) override {
    calls.push_back("bank " + key);
    return new FakeDocument(WindowKind::Bank, {}, QString::fromStdString(key));
  }
  bool LoadSyxFile(OpenDocumentWindow& window, const std::string& path, const std::string& name, bool, bool,
                   int32_t) override {
    calls.push_back("load " + name);
    if (throwOnLoad) throw std::runtime_error("The disk went away");
    if (failLoad) return false;
    static_cast<FakeDocument&>(window).SetDiskName(path);
    return true;
  }
  OpenDocumentWindow* MakeTextWindow(const std::string& realName, const std::string& displayName, bool,
                                     bool) override {
    calls.push_back("text " + displayName);
    auto* w = new FakeDocument(WindowKind::Text, realName, QString::fromStdString(displayName));
    w->show();
    return w;
  }
  OpenDocumentWindow* MakeZipWindow(const std::string& realName, const std::string& displayName, bool) override {
    calls.push_back("zip " + displayName);
    auto* w = new FakeDocument(WindowKind::Zip, realName, QString::fromStdString(displayName));
    w->show();
    return w;
  }
  OpenDocumentWindow* MakePresetWindow(int32_t model, const std::string& key) override {
    calls.push_back("presets GT-" + std::to_string(model) + " " + key);
    return new FakeDocument(WindowKind::Bank, "Fixed Presets GT-" + std::to_string(model),
                            QStringLiteral("Fixed Presets GT-%1").arg(model));
  }
};

// A panel that records Abort and finishes when asked (at once on Abort, unless told to linger).
class FakePanel : public DetailPanel {
 public:
  explicit FakePanel(QWidget* parent, int width = 300) : DetailPanel(parent) { resize(width, 200); }
  void Abort() override {
    ++aborts;
    if (finishOnAbort) emit Finished();
  }
  void MakeFileList() override { ++fileLists; }
  void Done() { emit Finished(); }
  int aborts = 0;
  int fileLists = 0;
  bool finishOnAbort = true;
};

// A temporary folder and what opening files works with: fake windows, the file buffer, recorded
// messages and the recent files.
struct DocumentRig {
  TempFolder folder;
  FakeMaker maker;
  DocumentNames names;
  int32_t newWindowFormat = 8;
  DocumentWindows windows{maker, names, newWindowFormat};
  FileBuffer buffer;
  RecordedMessages messages;
  OpenFileContext files{buffer, names, windows, messages, newWindowFormat, {}, {}};
  RecentFiles recent;

  ~DocumentRig() {
    for (OpenDocumentWindow* w : windows.Windows()) delete w->Widget();
  }
  // A file of the folder with these bytes; its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
  }
};

}  // namespace tnr::testing
