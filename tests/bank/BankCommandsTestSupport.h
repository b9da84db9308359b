/*
 * Recording fakes of the windows around a bank window (a sub-window, the view, the main window,
 * the patch editor and the load-one panel) append one line per request to a shared Log, so a test
 * can assert which requests a command made and in what order. Their public fields are the answers
 * a test sets before running a command. CommandRig adds to BankRig one clipboard, drag state, MIDI
 * settings and these fakes, bundled into the BankCommandContext every wrapped window shares. Each
 * Window pairs a document with its own FakeView, BankCommands and EventLog observer, and the free
 * helpers read cells back through the patch map.
 */
#pragma once
// Bank windows with their commands, and recording stand-ins for the windows around them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BankTestSupport.h"
#include "bank/BankCommands.h"

namespace tnr::testing {

using Log = std::vector<std::string>;

// Logs each Execute as "sub <id>"; it keeps a reference to the log, so the Log must outlive it.
class RecordingSubWindow : public BankSubWindow {
 public:
  explicit RecordingSubWindow(Log& log) : log_(log) {}
  void Execute(int32_t id) override { log_.push_back("sub " + std::to_string(id)); }

 private:
  Log& log_;
};

// Queries are answered from the public fields below and visible actions are logged; Workbook
// always answers nullptr.
class FakeView : public BankWindowView {
 public:
  explicit FakeView(Log& log) : log_(log) {}
  bool IsActiveDocument() const override { return active; }
  void CloseWindow() override { log_.push_back("close"); }
  void ShowCategoryFilter() override { log_.push_back("categories"); }
  BankSubWindow* popUpForm() override { return subWindow; }
  void SetMenusButtonChecked(bool checked) override {
    log_.push_back(std::string("menus button ") + (checked ? "checked" : "unchecked"));
  }
  // The answer is `answer` whatever the prompt and default are, empty unless a test sets it.
  std::string InputBox(const std::string& prompt, const std::string& defaultText) override {
    log_.push_back("input " + prompt + " [" + defaultText + "]");
    return answer;
  }
  void ShowUndeleteDialog() override { log_.push_back("undelete dialog"); }
  BankWindowFrame Frame() const override { return frame; }
  SaveFileDialog& SaveDialog() override { return dialog; }
  WorkbookExport* Workbook() override { return nullptr; }

  bool active = true;
  BankSubWindow* subWindow = nullptr;
  std::string answer;
  BankWindowFrame frame{0, 0, 7000, 8000, 15360, 11520};
  ScriptedDialog dialog;

 private:
  Log& log_;
};

// Toolbar and menu setters both store the flag and log it, so a later visibility query sees the
// toggle; recent files go to `recent`, not to the log.
class FakeMain : public BankMainWindow {
 public:
  explicit FakeMain(Log& log) : log_(log) {}
  void StartBulkSend(BankDocument& w) override { log_.push_back("bulk send " + w.Caption()); }
  void OpenPresets(int32_t i) override { log_.push_back("presets " + std::to_string(i)); }
  void ShowMenuTheme(int32_t theme) override { log_.push_back("theme " + std::to_string(theme)); }
  bool BankToolbarVisible() const override { return toolbar; }
  void ShowHideToolbar(bool b) override {
    toolbar = b;
    log_.push_back(std::string("toolbars ") + (b ? "shown" : "hidden"));
  }
  bool BankMenuBarVisible() const override { return menus; }
  void ShowHideMenus(bool b) override {
    menus = b;
    log_.push_back(std::string("menus ") + (b ? "shown" : "hidden"));
  }
  void ShowAddIns() override { log_.push_back("add-ins"); }
  void ShowHelp() override { log_.push_back("help"); }
  void RunAddInOnPatch(BankDocument&, int32_t index) override {
    log_.push_back("plug-in " + std::to_string(index));
  }
  void AddRecentFile(const std::string& path) override { recent.push_back(path); }
  bool ReportListsAll() const override { return listAll; }

  bool toolbar = true, menus = true, listAll = false;
  std::vector<std::string> recent;

 private:
  Log& log_;
};

// Records what the commands ask of the editor; with `forward` set, the program's editor answers.
class FakeEditor : public PatchEditorWindow {
 public:
  explicit FakeEditor(Log& log) : log_(log) {}
  // With `forward` set, everything goes to the program's editor and nothing is recorded or logged;
  // with `loads` false it refuses before taking the owner, so Edits stays false for that window.
  bool SetSource(BankDocument& o, cPatch& patch, int32_t initFxNum) override {
    if (forward) return forward->SetSource(o, patch, initFxNum);
    if (!loads) return false;
    owner = &o;
    loaded = &patch;
    log_.push_back("edit " + patch.Name() + " at " + std::to_string(initFxNum));
    return true;
  }
  bool Edits(const BankDocument& o) const override { return forward ? forward->Edits(o) : owner == &o; }
  // Only the owning window's close clears the owner, so closing another window leaves the editing
  // in place.
  void WindowClosed(const BankDocument& o) override {
    if (forward) forward->WindowClosed(o);
    else if (owner == &o) owner = nullptr;
  }
  bool IsVisible() const override { return forward ? forward->IsVisible() : visible; }
  void TakeFocus() override {
    if (forward) forward->TakeFocus();
    else log_.push_back("editor focused");
  }
  void CancelEditing() override {
    if (forward) return forward->CancelEditing();
    owner = nullptr;
    log_.push_back("editing cancelled");
  }
  const cPatch* EditedPatch() const override { return forward ? forward->EditedPatch() : nullptr; }
  // Without `forward` these answer false, while ReleaseEdits answers true, so a command asking to
  // release edits is never held back.
  bool HoldsEdits() override { return forward && forward->HoldsEdits(); }
  // A stand-in without the program's editor has sent nothing of its own: the window sends the
  // loaded patch unless its send of it is the last thing the unit heard.
  void PlayLoaded() override {
    if (forward) return forward->PlayLoaded();
    // A patch loaded for editing that the unit already plays is not sent again; with no owner or
    // patch nothing is sent.
    if (owner && loaded && !owner->UnitPlays(*loaded)) owner->ReSendData();
  }
  bool PlayEdited(const cPatch& patch) override { return forward && forward->PlayEdited(patch); }
  bool KeepEdits() override { return forward && forward->KeepEdits(); }
  bool ReleaseEdits() override { return !forward || forward->ReleaseEdits(); }
  void PatchRenamed(bool sent) override {
    if (forward) forward->PatchRenamed(sent);
  }
  // Caption, minimized and shownAt are recorded even while forwarding, so a test can read them
  // either way.
  void SetCaption(const std::string& c) override {
    if (forward) forward->SetCaption(c);
    caption = c;
  }
  void OwnerCaptionChanged() override {
    if (forward) forward->OwnerCaptionChanged();
  }
  bool IsMinimized() const override { return forward ? forward->IsMinimized() : minimized; }
  void ShowNormal() override {
    if (forward) forward->ShowNormal();
    minimized = false;
  }
  double Width() const override { return forward ? forward->Width() : width; }
  double Height() const override { return forward ? forward->Height() : height; }
  void ShowAt(int64_t x, int64_t y) override {
    if (forward) forward->ShowAt(x, y);
    shownAt = {x, y};
  }

  BankDocument* owner = nullptr;
  const cPatch* loaded = nullptr;
  std::string caption;
  bool minimized = false;
  bool loads = true;
  bool visible = false;
  double width = 9000, height = 6000;
  // {-1, -1} means ShowAt has not been called.
  EditorPlace shownAt{-1, -1};
  PatchEditorWindow* forward = nullptr;

 private:
  Log& log_;
};

// Logs the panel and the requests; `opens` decides what showing the panel answers.
class FakeLoadOne : public LoadOnePatchPanel {
 public:
  explicit FakeLoadOne(Log& log) : log_(log) {}
  bool ShowLoadOnePatch(BankDocument&) override {
    log_.push_back("load-one panel");
    return opens;
  }
  // The numbers are logged as passed, with no conversion to the 1-based form a report shows.
  void RequestPatch(int32_t bank, int32_t patch, int32_t model) override {
    log_.push_back("request " + std::to_string(bank) + "," + std::to_string(patch) + " GT-" +
                   std::to_string(model));
  }
  bool opens = true;

 private:
  Log& log_;
};

// `name` left empty is passed on to MakeBankPatch, which UserWindow relies on to name the patch
// after its place.
struct Place {
  int32_t bank, num;
  bool deleted = false;
  std::string name = "";
};

// Bank windows with their commands, sharing the program's clipboard and drag state.
struct CommandRig : BankRig {
  // The document is not owned here; the constructor registers `events` on it and the destructor
  // removes it, so the document must outlive the Window.
  struct Window {
    BankDocument& doc;
    FakeView view;
    BankCommands commands;
    EventLog events;
    Window(BankDocument& d, Log& log, BankCommandContext& context)
        : doc(d), view(log), commands(d, view, context) {
      doc.AddObserver(events);
    }
    ~Window() { doc.RemoveObserver(events); }
  };

  Log log;
  PatchClipboard clipboard;
  DragState drag;
  // Input port 0, output port 1, built once when the rig is made.
  MidiSettings midi = [] {
    MidiSettings m;
    m.inPort = 0;
    m.outPort = 1;
    return m;
  }();
  FakeMain main{log};
  FakeEditor editor{log};
  FakeLoadOne loadOne{log};
  // Takes the members declared above it, which are initialised first because members initialise in
  // declaration order; the trailing {} value-initialises the last field.
  BankCommandContext context{clipboard, drag, midi, main, editor, loadOne, {}};
  // Declared last, so the windows are destroyed before the clipboard, fakes and context they use,
  // and the BankRig base part goes after all members.
  std::vector<std::unique_ptr<Window>> windows;

  // Holding each Window through unique_ptr keeps its address fixed as the vector grows, so
  // returned references stay valid.
  Window& Wrap(BankDocument& d) {
    windows.push_back(std::make_unique<Window>(d, log, context));
    return *windows.back();
  }

  // A new set of `model` holding the patches, in that order.
  Window& WindowHolding(int32_t model, std::vector<std::unique_ptr<cPatch>> patches) {
    BankDocument& d = NewDocument();
    SyxLoadRequest r;
    r.SetCreator = true;
    r.newWindowFormat = model;
    EXPECT_TRUE(d.LoadSyxFile(r));
    for (auto& p : patches) d.AppendPatch(std::move(p));
    // The map is rebuilt once, after every patch is appended, so the cells show them.
    d.RebuildPatchMap();
    return Wrap(d);
  }

  // A new set of `model` holding patches at the places given (bank numbers), in that order, named
  // after their place unless a name is given.
  Window& UserWindow(int32_t model, const std::vector<Place>& places) {
    std::vector<std::unique_ptr<cPatch>> patches;
    for (const Place& p : places) {
      patches.push_back(MakeBankPatch(model, p.bank, p.num, p.name));
      // The deleted flag is set before WindowHolding appends the patch, so RebuildPatchMap sees
      // it.
      patches.back()->SetDeleted(p.deleted);
    }
    return WindowHolding(model, std::move(patches));
  }

  Window& PresetWindow(int32_t model) {
    BankDocument& d = NewDocument();
    // LoadPresets takes the model number negated.
    EXPECT_TRUE(d.LoadPresets(-model));
    return Wrap(d);
  }
};

// The live patch of a cell, or nullptr.
inline const cPatch* LiveAt(const BankDocument& d, int32_t line, int32_t num) {
  const int32_t k = d.PatchDataPresent(line, num);
  // PatchDataPresent gives a live patch's 1-based collection index, a negative value for a cell
  // holding only deleted patches, and 0 for an empty cell; only k > 0 yields a patch, e.g. k = 3
  // gives AllPatches()[2].
  return k > 0 ? d.AllPatches()[k - 1].get() : nullptr;
}

// The name of a cell's live patch, "" for none.
inline std::string NameAt(const BankDocument& d, int32_t line, int32_t num) {
  const cPatch* p = LiveAt(d, line, num);
  return p ? p->Name() : "";
}

// The names of the window's deleted patches, in collection order.
inline std::vector<std::string> DeletedNames(const BankDocument& d) {
  std::vector<std::string> names;
  for (const auto& p : d.AllPatches())
    if (p->Deleted()) names.push_back(p->Name());
  return names;
}

// Takes the vector by value, so the caller's order is untouched.
inline std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Makes the cell selected and current, as a click on it does.
inline void Click(BankDocument& d, int32_t line, int32_t num) {
  // The cell is selected first so that SelectPatch acts on it.
  d.SetSelectedCell(line, num);
  d.SelectPatch();
}

}  // namespace tnr::testing
