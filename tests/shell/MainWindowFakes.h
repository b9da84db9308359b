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
#include "documents/DocumentHost.h"
#include "files/FileBuffer.h"
#include "foundation/DetailPanel.h"
#include "documents/DocumentWindows.h"
#include "documents/RecentFiles.h"

namespace tnr::testing {

// A document window that is among the loaded windows from its making to its end and, as the
// program's windows do, tells its host when it goes.
class FakeDocument : public QWidget, public OpenDocumentWindow, public AppearanceWindow {
 public:
  FakeDocument(LoadedWindows& loaded, WindowKind kind, std::string diskName, const QString& caption,
               DocumentHost* host = nullptr)
      : loaded_(loaded), host_(host), kind_(kind), diskName_(std::move(diskName)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    resize(200, 100);
    loaded_.Add(this);
  }
  ~FakeDocument() override {
    if (host_) host_->WindowUnloaded(*this);
    loaded_.Remove(this);
  }
  WindowKind Kind() const override { return kind_; }
  const std::string& DiskName() const override { return diskName_; }
  QWidget* Widget() override { return this; }
  void SetDiskName(std::string name) { diskName_ = std::move(name); }

 private:
  LoadedWindows& loaded_;
  DocumentHost* host_;
  WindowKind kind_;
  std::string diskName_;
};

// Makes fake windows and remembers what it was asked, in order.
class FakeMaker : public DocumentMaker {
 public:
  explicit FakeMaker(LoadedWindows& loaded) : loaded_(loaded) {}
  std::vector<std::string> calls;
  bool failLoad = false;
  bool throwOnLoad = false;  // a load that fails with an exception, as a lost disk does
  DocumentHost* host = nullptr;  // the host the windows made tell when they go

  OpenDocumentWindow* MakeBankWindow(const std::string& key) override {
    calls.push_back("bank " + key);
    return new FakeDocument(loaded_, WindowKind::Bank, {}, QString::fromStdString(key), host);
  }
  bool LoadSyxFile(OpenDocumentWindow& window, const std::string& path, const std::string& name, bool, bool,
                   FileTypeCode) override {
    calls.push_back("load " + name);
    if (throwOnLoad) throw std::runtime_error("The disk went away");
    if (failLoad) return false;
    static_cast<FakeDocument&>(window).SetDiskName(path);
    return true;
  }
  OpenDocumentWindow* MakeTextWindow(const std::string& realName, const std::string& displayName, bool,
                                     bool) override {
    calls.push_back("text " + displayName);
    auto* w = new FakeDocument(loaded_, WindowKind::Text, realName, QString::fromStdString(displayName), host);
    w->show();
    return w;
  }
  OpenDocumentWindow* MakeZipWindow(const std::string& realName, const std::string& displayName, bool) override {
    calls.push_back("zip " + displayName);
    auto* w = new FakeDocument(loaded_, WindowKind::Zip, realName, QString::fromStdString(displayName), host);
    w->show();
    return w;
  }
  OpenDocumentWindow* MakePresetWindow(int32_t model, const std::string& key) override {
    calls.push_back("presets GT-" + std::to_string(model) + " " + key);
    return new FakeDocument(loaded_, WindowKind::Bank, "Fixed Presets GT-" + std::to_string(model),
                            QStringLiteral("Fixed Presets GT-%1").arg(model), host);
  }

 private:
  LoadedWindows& loaded_;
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

// A temporary folder and what opening files works with: the loaded windows, fake document
// windows, the file buffer, recorded messages and the recent files.
struct DocumentRig {
  TempFolder folder;
  LoadedWindows loaded;
  FakeMaker maker{loaded};
  DocumentNames names;
  int32_t newWindowFormat = 8;
  DocumentWindows windows{maker, names, newWindowFormat, loaded};
  FileBuffer buffer;
  MessageLog messages;
  OpenFileContext files{buffer, names, windows, messages, newWindowFormat, {}, {}};
  RecentFiles recent;

  ~DocumentRig() { CloseAll(); }
  void CloseAll() {
    for (OpenDocumentWindow* w : windows.Windows()) delete w->Widget();
  }
  // A file of the folder with these bytes; its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
  }
};

}  // namespace tnr::testing
