#pragma once
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/OpenFile.h"
#include "foundation/Appearance.h"

namespace tnr {

class RecentFiles;

// What the main window needs of an open bank, text or zip window. Such a window is a top-level
// widget that deletes itself when it closes, and is among the program's loaded windows from its
// load to its unload.
class OpenDocumentWindow : public DocumentWindow {
 public:
  virtual WindowKind Kind() const = 0;  // Bank, Text or Zip
  // The full path of the shown file (a preset window gives its name, a new window nothing).
  virtual const std::string& DiskName() const = 0;
  virtual QWidget* Widget() = 0;
};

// A bank window that start-up reopens where the last run left it: its current patch and the value
// of its scroll bar, as it wrote them, and then what a plug-in's end does (the patch shown again).
// `playedMark`: the entry's field that tells whether the unit played that patch as the program
// closed ("" where the entry has none); only then does the unit hear it again.
class RestorableBankWindow {
 public:
  virtual ~RestorableBankWindow() = default;
  virtual void RestoreView(int32_t patchIndex, int32_t scrollValue, const std::string& playedMark) = 0;
};

// Makes the document windows. The program's start-up gives the real windows; tests give fakes.
class DocumentMaker {
 public:
  virtual ~DocumentMaker() = default;
  // A new bank window under its key, loaded and hooked but not shown.
  virtual OpenDocumentWindow* MakeBankWindow(const std::string& key) = 0;
  // The bank window's load from the file or from the file buffer.
  virtual bool LoadSyxFile(OpenDocumentWindow& window, const std::string& path, const std::string& name,
                           bool alreadyInMemory, bool setCreator, FileTypeCode fileType) = 0;
  // A text window made, loaded (fixedFont: the report font) and shown.
  virtual OpenDocumentWindow* MakeTextWindow(const std::string& realName, const std::string& displayName,
                                             bool inMemory, bool fixedFont) = 0;
  // A zip window made, loaded and shown; fromMemory: `realName` is a temporary copy.
  virtual OpenDocumentWindow* MakeZipWindow(const std::string& realName, const std::string& displayName,
                                            bool fromMemory) = 0;
  // The read-only preset window of a model, under its key, filled but not shown.
  virtual OpenDocumentWindow* MakePresetWindow(int32_t model, const std::string& key) = 0;
};

// The open bank, text and zip windows among the program's loaded windows, in the order they were
// loaded, and the windows that opening a file uses: the bank window waiting for a load, the bank
// window being sent, the preset windows.
class DocumentWindows : public DocumentOpener {
 public:
  DocumentWindows(DocumentMaker& maker, DocumentNames& names, int32_t& newWindowFormat, const LoadedWindows& loaded)
      : maker_(maker), names_(names), newWindowFormat_(newWindowFormat), loaded_(loaded) {}

  // DocumentOpener
  DocumentWindow* RequestingWindow() override { return Alive(loadTarget_); }
  void ClearRequestingWindow() override { loadTarget_ = {}; }
  DocumentWindow* NewBankWindow(const std::string& key) override;
  bool LoadSyxFile(DocumentWindow& window, const std::string& path, const std::string& name,
                   bool alreadyInMemory, bool setCreator, FileTypeCode fileType) override;
  void ShowWindow(DocumentWindow& window) override;
  void UnloadWindow(DocumentWindow& window) override;
  DocumentWindow* OpenTextWindow(const std::string& realName, const std::string& displayName, bool inMemory,
                                 bool fixedFont) override;
  DocumentWindow* OpenZipWindow(const std::string& realName, const std::string& displayName,
                                bool fromMemory) override;
  void CheckWindow(DocumentKind kind) override;

  // The open document windows in the order they were loaded.
  std::vector<OpenDocumentWindow*> Windows() const;
  // A window's place among all the program's loaded windows (every kind), or -1.
  int PlaceOf(const OpenDocumentWindow& window) const;
  int Count(WindowKind kind) const;
  // The window kind (1 bank, 2 text, 3 zip) of a window; 0 for another.
  static int KindNumber(WindowKind kind);

  // Whether an open window shows the file (see SameDocumentPath).
  bool IsFileOpen(const std::string& path) const;
  // The first open window other than `except` that shows the file; nullptr when none does.
  OpenDocumentWindow* WindowShowing(const std::string& path, const DocumentWindow* except = nullptr) const;
  // The caption of the first open window other than `except` that shows the file; "" for none.
  std::string CaptionOfWindowShowing(const std::string& path, const DocumentWindow* except) const;
  // Brings the first window that shows the file forward; false when none does.
  bool ActivateOpenFile(const std::string& path);
  // A minimised window comes back to its normal state and gets the focus; show: it is made
  // visible too.
  static void Activate(QWidget* window, bool show);

  // The read-only preset window of model 1 (GT-3) .. 5 (GT-10): made once, shown every time.
  OpenDocumentWindow* OpenPresets(int32_t i);

  // The document window that was activated last, until it is deactivated or goes.
  void SetActiveDocument(DocumentWindow* window);
  DocumentWindow* ActiveDocument() const { return Alive(active_); }

  // The bank window that the next load from the file buffer goes into instead of a new window
  // (a dump from the unit for an open window); set just before that load, which clears it.
  void SetLoadTargetWindow(OpenDocumentWindow* window) { loadTarget_ = Track(window); }
  OpenDocumentWindow* LoadTargetWindow() const { return Alive(loadTarget_); }
  // The bank window that the single-patch panel fills (it places the patch itself: no file opened
  // meanwhile goes there), and the one whose bank is being sent.
  void SetLoadOneWindow(OpenDocumentWindow* window) { loadOne_ = Track(window); }
  OpenDocumentWindow* LoadOneWindow() const { return Alive(loadOne_); }
  void SetBulkSendWindow(OpenDocumentWindow* window) { bulkSend_ = Track(window); }
  OpenDocumentWindow* BulkSendWindow() const { return Alive(bulkSend_); }

  // A window of a kind opened (1 bank, 2 text, 3 zip). A closing window tells the main window
  // itself (through its host), after which the lists are refreshed.
  std::function<void(int kind)> windowOpened;
  // Finds the place of a bank window about to be shown for the first time; empty: the desktop
  // places it.
  std::function<void(QWidget& window)> placeNewWindow;

 private:
  struct Entry {
    QPointer<QWidget> widget;
    OpenDocumentWindow* window = nullptr;
  };
  Entry Track(OpenDocumentWindow* window) const;
  void PlaceIfNew(QWidget& widget);
  static OpenDocumentWindow* Alive(const Entry& e) { return e.widget ? e.window : nullptr; }
  DocumentMaker& maker_;
  DocumentNames& names_;
  int32_t& newWindowFormat_;
  const LoadedWindows& loaded_;
  Entry loadTarget_;
  Entry loadOne_;
  Entry bulkSend_;
  Entry active_;
  std::array<Entry, 5> presetWindows_;
};

// A dropped file, or a path handed over by a second start of the program (a whole path; anything
// else is not taken): the window showing it comes forward, or it is opened by its content and,
// once a window shows it, put at the top of the recent files.
void OpenDroppedFile(const std::string& file, DocumentWindows& windows, OpenFileContext& context,
                     RecentFiles& recentFiles);

}  // namespace tnr
