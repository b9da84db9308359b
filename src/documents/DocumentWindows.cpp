/*
 * Tracks the program's open document windows on top of the loaded-window list: lists the bank,
 * text and zip ones, finds one showing a given path, and activates, shows, places or unloads them,
 * handing creation and loading to maker_. Entry pairs a window with its widget; Track fills it
 * only when a widget exists. OpenPresets keeps one slot per model in presetWindows_ and reuses a
 * live window before making a new one. OpenDroppedFile combines these for a dropped path: activate
 * it if open, else open it by type and record it as recent.
 */
#include "documents/DocumentWindows.h"

#include <algorithm>

#include "files/FileHelpers.h"
#include "files/FileTypes.h"
#include "model/ModelCodes.h"
#include "documents/OpenRules.h"
#include "documents/RecentFiles.h"

namespace tnr {

namespace {

// Gives null when the window is not an OpenDocumentWindow; every caller checks.
OpenDocumentWindow* AsOpenDocument(DocumentWindow& window) { return dynamic_cast<OpenDocumentWindow*>(&window); }

}  // namespace

DocumentWindows::Entry DocumentWindows::Track(OpenDocumentWindow* window) const {
  Entry e;
  // The Entry stays empty for a null window or one without a widget.
  if (window && window->Widget()) {
    e.widget = window->Widget();
    e.window = window;
  }
  return e;
}

void DocumentWindows::SetActiveDocument(DocumentWindow* window) {
  OpenDocumentWindow* w = window ? AsOpenDocument(*window) : nullptr;
  active_ = Track(w);
}

std::vector<OpenDocumentWindow*> DocumentWindows::Windows() const {
  std::vector<OpenDocumentWindow*> out;
  for (AppearanceWindow* w : loaded_.All()) {
    // The kind filter runs before the cast, so other loaded windows are left out even if they
    // implement OpenDocumentWindow.
    if (w->Kind() != WindowKind::Bank && w->Kind() != WindowKind::Text && w->Kind() != WindowKind::Zip) continue;
    if (auto* document = dynamic_cast<OpenDocumentWindow*>(w)) out.push_back(document);
  }
  return out;
}

int DocumentWindows::PlaceOf(const OpenDocumentWindow& window) const {
  const std::vector<AppearanceWindow*>& all = loaded_.All();
  for (size_t i = 0; i < all.size(); ++i)
    if (dynamic_cast<const OpenDocumentWindow*>(all[i]) == &window) return static_cast<int>(i);
  return -1;
}

int DocumentWindows::Count(WindowKind kind) const {
  int n = 0;
  for (OpenDocumentWindow* w : Windows())
    if (w->Kind() == kind) ++n;
  return n;
}

int DocumentWindows::KindNumber(WindowKind kind) {
  switch (kind) {
    case WindowKind::Bank: return 1;
    case WindowKind::Text: return 2;
    case WindowKind::Zip: return 3;
    // Any other kind gives 0.
    default: return 0;
  }
}

DocumentWindow* DocumentWindows::NewBankWindow(const std::string& key) {
  return maker_.MakeBankWindow(key);
}

bool DocumentWindows::LoadSyxFile(DocumentWindow& window, const std::string& path, const std::string& name,
                                  bool alreadyInMemory, bool setCreator, FileTypeCode fileType) {
  OpenDocumentWindow* w = AsOpenDocument(window);
  // False without calling the maker when the window is not an open document.
  return w && maker_.LoadSyxFile(*w, path, name, alreadyInMemory, setCreator, fileType);
}

void DocumentWindows::ShowWindow(DocumentWindow& window) {
  OpenDocumentWindow* w = AsOpenDocument(window);
  QWidget* widget = w ? w->Widget() : nullptr;
  if (!widget) return;
  PlaceIfNew(*widget);
  widget->show();
}

void DocumentWindows::PlaceIfNew(QWidget& widget) {
  // A window shown before (a load into an open window) stays where the user has it.
  if (!placeNewWindow || widget.isVisible() || widget.testAttribute(Qt::WA_WState_ExplicitShowHide)) return;
  placeNewWindow(widget);
}

void DocumentWindows::UnloadWindow(DocumentWindow& window) {
  OpenDocumentWindow* w = AsOpenDocument(window);
  QWidget* widget = w ? w->Widget() : nullptr;
  if (!widget) return;
  // A window whose load failed goes without asking anything.
  widget->hide();
  // deleteLater defers the deletion to the event loop, so the window stays valid until the caller
  // has returned.
  widget->deleteLater();
}

DocumentWindow* DocumentWindows::OpenTextWindow(const std::string& realName, const std::string& displayName,
                                                bool inMemory, bool fixedFont) {
  return maker_.MakeTextWindow(realName, displayName, inMemory, fixedFont);
}

DocumentWindow* DocumentWindows::OpenZipWindow(const std::string& realName, const std::string& displayName,
                                               bool fromMemory) {
  return maker_.MakeZipWindow(realName, displayName, fromMemory);
}

void DocumentWindows::CheckWindow(DocumentKind kind) {
  // Nothing happens when no callback is set.
  if (windowOpened) windowOpened(static_cast<int>(kind));
}

bool DocumentWindows::IsFileOpen(const std::string& path) const { return WindowShowing(path) != nullptr; }

OpenDocumentWindow* DocumentWindows::WindowShowing(const std::string& path, const DocumentWindow* except) const {
  for (OpenDocumentWindow* w : Windows())
    if (w != except && SameDocumentPath(w->DiskName(), path)) return w;
  return nullptr;
}

std::string DocumentWindows::CaptionOfWindowShowing(const std::string& path, const DocumentWindow* except) const {
  OpenDocumentWindow* w = WindowShowing(path, except);
  if (!w) return {};
  QWidget* widget = w->Widget();
  const std::string caption = widget ? widget->windowTitle().toStdString() : std::string();
  // An empty title falls back to the file name of the window's disk path.
  return caption.empty() ? FileNameOfPath(w->DiskName()) : caption;
}

bool DocumentWindows::ActivateOpenFile(const std::string& path) {
  OpenDocumentWindow* w = WindowShowing(path);
  if (!w) return false;
  Activate(w->Widget(), false);
  return true;
}

void DocumentWindows::Activate(QWidget* window, bool show) {
  if (!window) return;
  // Both flags are cleared, so a window minimised from maximised comes back in normal state.
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  if (show) window->show();
  window->raise();
  window->activateWindow();
  window->setFocus();
}

OpenDocumentWindow* DocumentWindows::OpenPresets(int32_t i) {
  // `i` is 1-based: i = 1 takes kAllModels[0] and slot 0; zero or past the table gives null.
  if (i < 1 || i > static_cast<int32_t>(std::size(kAllModels))) return nullptr;
  const int32_t model = kAllModels[i - 1];
  Entry& slot = presetWindows_[static_cast<size_t>(i - 1)];
  OpenDocumentWindow* w = Alive(slot);
  if (!w) {
    // Set before MakePresetWindow runs, holding the model negated.
    newWindowFormat_ = -model;
    w = maker_.MakePresetWindow(model, names_.NewDocumentName());
    // On failure the slot keeps what it held.
    if (!w) return nullptr;
    slot = Track(w);
    // Only a newly made window is placed; a reused one keeps its position.
    if (w->Widget()) PlaceIfNew(*w->Widget());
  }
  // Shown on every call, whether the window is reused or new.
  if (w->Widget()) w->Widget()->show();
  return w;
}

void OpenDroppedFile(const std::string& file, DocumentWindows& windows, OpenFileContext& context,
                     RecentFiles& recentFiles) {
  // Drops and hand-overs name whole paths; a bare name would be some other folder's file.
  std::string path = DocumentPath(file);
  if (path.empty()) return;
  if (windows.IsFileOpen(path)) {
    // An open file is brought forward, not opened again, and the recent list is left alone.
    windows.ActivateOpenFile(path);
    return;
  }
  // name starts as the whole path and the type as unknown before the open by type.
  std::string name = path;
  FileTypeCode type = FileTypeCode::kUnknown;
  // Only a file that opened is one to come back to: a refused or cancelled one is not listed.
  if (OpenFileByType(context, name, path, false, type, false)) recentFiles.AddRecentFile(path);
}

}  // namespace tnr
