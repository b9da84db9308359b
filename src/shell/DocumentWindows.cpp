/*
 * Keeps the list of document windows that `maker_` creates (bank, text, zip and preset windows),
 * each registered once by its widget and dropped once the widget's guard has cleared. Each entry
 * pairs a guarded widget with its window, and `Windows()` reports only the live ones through
 * `Alive`; the counts by kind, the lookups by path and activation all go through it. A preset
 * window is kept in its own slot and shown again rather than made anew. `OpenDroppedFile` brings
 * an already open file to the front, else opens it by its type and adds it to the recent files.
 */
#include "shell/DocumentWindows.h"

#include <algorithm>

#include "files/FileHelpers.h"
#include "files/FileTypes.h"
#include "shell/OpenRules.h"
#include "shell/RecentFiles.h"

namespace tnr {

namespace {

// `dynamic_cast` gives nullptr for a `DocumentWindow` of another kind, so the calls below taking a
// `DocumentWindow` then do nothing or return false.
OpenDocumentWindow* AsOpenDocument(DocumentWindow& window) { return dynamic_cast<OpenDocumentWindow*>(&window); }

// Preset slot i, 1-based, opens model code `kPresetModels[i-1]`: slot 3 opens model 6.
constexpr std::array<int32_t, 5> kPresetModels = {3, 5, 6, 8, 10};

}  // namespace

// A null window, or one with no widget, yields an empty entry.
DocumentWindows::Entry DocumentWindows::Track(OpenDocumentWindow* window) const {
  Entry e;
  if (window && window->Widget()) {
    e.widget = window->Widget();
    e.window = window;
  }
  return e;
}

// Entries are keyed by widget: a widget already listed is neither added again nor connected twice.
// The connection's context is `guard_`, so the lambda goes with `guard_` and never calls `Forget`
// on a gone list.
void DocumentWindows::Register(OpenDocumentWindow& window) {
  QWidget* widget = window.Widget();
  if (!widget) return;
  for (const Entry& e : windows_)
    if (e.widget == widget) return;
  windows_.push_back(Track(&window));
  QObject::connect(widget, &QObject::destroyed, &guard_, [this](QObject* gone) { Forget(gone); });
}

// Removes every entry whose guard has cleared, not just the one destroyed, and then tells
// `windowClosed` if it is set.
void DocumentWindows::Forget(QObject*) {
  // The guard of the window that went is cleared already; so are those of any other gone window.
  std::erase_if(windows_, [](const Entry& e) { return !e.widget; });
  if (windowClosed) windowClosed();
}

std::vector<OpenDocumentWindow*> DocumentWindows::Windows() const {
  std::vector<OpenDocumentWindow*> out;
  for (const Entry& e : windows_)
    if (OpenDocumentWindow* w = Alive(e)) out.push_back(w);
  return out;
}

// Only live windows count, since the loop goes through `Windows()`.
int DocumentWindows::Count(WindowKind kind) const {
  int n = 0;
  for (OpenDocumentWindow* w : Windows())
    if (w->Kind() == kind) ++n;
  return n;
}

// The same numbers that `CheckWindow` hands to `windowOpened`: 1 bank, 2 text, 3 zip, 0 anything
// else.
int DocumentWindows::KindNumber(WindowKind kind) {
  switch (kind) {
    case WindowKind::Bank: return 1;
    case WindowKind::Text: return 2;
    case WindowKind::Zip: return 3;
    default: return 0;
  }
}

DocumentWindow* DocumentWindows::NewBankWindow(const std::string& key) {
  OpenDocumentWindow* w = maker_.MakeBankWindow(key);
  if (w) Register(*w);
  return w;
}

bool DocumentWindows::LoadSyxFile(DocumentWindow& window, const std::string& path, const std::string& name,
                                  bool alreadyInMemory, bool setCreator, int32_t fileType) {
  OpenDocumentWindow* w = AsOpenDocument(window);
  return w && maker_.LoadSyxFile(*w, path, name, alreadyInMemory, setCreator, fileType);
}

void DocumentWindows::ShowWindow(DocumentWindow& window) {
  if (OpenDocumentWindow* w = AsOpenDocument(window); w && w->Widget()) w->Widget()->show();
}

// The entry is removed before the deferred delete, so `Windows()` no longer reports the window
// while it waits. Its `destroyed` signal still reaches `Forget` later, and so `windowClosed`.
void DocumentWindows::UnloadWindow(DocumentWindow& window) {
  OpenDocumentWindow* w = AsOpenDocument(window);
  QWidget* widget = w ? w->Widget() : nullptr;
  if (!widget) return;
  // A window whose load failed goes without asking anything.
  std::erase_if(windows_, [widget](const Entry& e) { return e.widget == widget; });
  widget->hide();
  widget->deleteLater();
}

DocumentWindow* DocumentWindows::OpenTextWindow(const std::string& realName, const std::string& displayName,
                                                bool inMemory, bool fixedFont) {
  OpenDocumentWindow* w = maker_.MakeTextWindow(realName, displayName, inMemory, fixedFont);
  if (w) Register(*w);
  return w;
}

DocumentWindow* DocumentWindows::OpenZipWindow(const std::string& realName, const std::string& displayName,
                                               bool fromMemory) {
  OpenDocumentWindow* w = maker_.MakeZipWindow(realName, displayName, fromMemory);
  if (w) Register(*w);
  return w;
}

// Patch, MIDI and librarian files all open as bank windows (1), text as 2 and zip as 3; any other
// type gives 0.
void DocumentWindows::CheckWindow(int32_t fileType) {
  int kind = 0;
  if (fileType == kFileTypePatch || fileType == kFileTypeMidi || fileType == kFileTypeLibrarian) kind = 1;
  if (fileType == kFileTypeText) kind = 2;
  if (fileType == kFileTypeZip) kind = 3;
  if (windowOpened) windowOpened(kind);
}

bool DocumentWindows::IsFileOpen(const std::string& path) const {
  for (OpenDocumentWindow* w : Windows())
    if (SameDocumentPath(w->DiskName(), path)) return true;
  return false;
}

// The first live window whose disk name matches is brought forward; it is not shown again, since
// `show` is false.
bool DocumentWindows::ActivateOpenFile(const std::string& path) {
  for (OpenDocumentWindow* w : Windows()) {
    if (SameDocumentPath(w->DiskName(), path)) {
      Activate(w->Widget(), false);
      return true;
    }
  }
  return false;
}

void DocumentWindows::Activate(QWidget* window, bool show) {
  if (!window) return;
  // Clearing both the minimised and the maximised bits brings a minimised window back in its
  // normal state, not maximised.
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  if (show) window->show();
  window->raise();
  window->activateWindow();
  window->setFocus();
}

// Only i in 1..5 is taken; any other value gives nullptr.
OpenDocumentWindow* DocumentWindows::OpenPresets(int32_t i) {
  if (i < 1 || i > static_cast<int32_t>(kPresetModels.size())) return nullptr;
  const int32_t model = kPresetModels[static_cast<size_t>(i - 1)];
  Entry& slot = presetWindows_[static_cast<size_t>(i - 1)];
  OpenDocumentWindow* w = Alive(slot);
  if (!w) {
    // The negated model is stored before the window is made: slot 2 gives model 5 and
    // `newWindowFormat_` becomes -5.
    newWindowFormat_ = -model;
    w = maker_.MakePresetWindow(model, names_.NewDocumentName());
    if (!w) return nullptr;
    Register(*w);
    slot = Track(w);
  }
  // A live window of the slot is reused and only shown.
  if (w->Widget()) w->Widget()->show();
  return w;
}

// An empty name does nothing. The path is made with `programFolder` as its base. The recent files
// get the name as it was dropped, not the path made from it.
void OpenDroppedFile(const std::string& file, DocumentWindows& windows, OpenFileContext& context,
                     RecentFiles& recentFiles, const std::string& programFolder) {
  if (file.empty()) return;
  std::string path = MakeFilePath(file, "", programFolder);
  if (windows.IsFileOpen(path)) {
    windows.ActivateOpenFile(path);
    return;
  }
  std::string name = file;
  int32_t type = kFileTypeUnknown;
  OpenFileByType(context, name, path, false, type, false);
  recentFiles.AddRecentFile(file);
}

}  // namespace tnr
