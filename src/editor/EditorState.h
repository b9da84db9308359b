#pragma once
// The patch editor's own state and the rules of its frame: loading a patch of a bank window,
// activation, the type selector's lock-out, the close request and the unload. The window is a
// view over it; the editing parts of the window read and write its fields.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bank/BankWindowRules.h"
#include "editor/AssignEditor.h"
#include "controls/CheckRadio.h"
#include "editor/EditorHooks.h"
#include "editor/EditorTables.h"
#include "editor/PageModel.h"
#include "midi/LinkTimer.h"
#include "midi/UnitPlaying.h"
#include "model/ModelCodes.h"

namespace tnr {

class BankDocument;
class MidiLink;
class cPatch;
struct ProgramData;

// What the frame's rules ask of the window.
class EditorView {
 public:
  virtual ~EditorView() = default;
  // The controls of a load, in order: stepping to the next and previous patch allowed or not;
  // the controls' model; a preset window's lock-down; the chain area, the block selectors and
  // chain boxes of the model; the name length; the block selector captions and the main signal
  // line of the model; no block selector highlighted. (The assign lists and the range fader's
  // display code follow from the page model.)
  virtual void ShowLoad(const EditorModelRow& row, const std::vector<std::string>& captions, bool presets,
                        bool canStep) = 0;
  // The GT edit button no longer held down.
  virtual void ReleaseGTEdit() = 0;
};

// The pictures and captions a check object is made of.
struct CheckParts {
  std::vector<CheckRadioPicture*> images;
  std::vector<CheckRadioLabel*> labels;
};

// How the twelve check objects of the pages are laid out: choices, horizontal and vertical
// spacing (twips), in the order Check1a, 1b, 1c, 1d, 2a, 2b, 3a, 3b, 4a, 4b, 5a, 5b.
struct CheckStyle {
  int32_t numChecks;
  int32_t hSpacing;
  int32_t vSpacing;
};
inline constexpr int kPageChecks = 12;
inline constexpr CheckStyle kCheckStyles[kPageChecks] = {
    {1, 720, 210}, {1, 720, 210}, {1, 720, 210}, {1, 720, 210}, {2, 0, 210}, {2, 0, 210},
    {3, 0, 210},   {3, 0, 210},   {4, 0, 210},   {4, 0, 210},   {5, 0, 210}, {5, 0, 210}};

class EditorState {
 public:
  static constexpr int kLockOutMs = 750;
  static constexpr int kLiveMs = 600;
  static constexpr int kScrollMs = 104;
  // The assign range picture, in twips.
  static constexpr int32_t kRangePictureHeight = 2340;
  static constexpr int32_t kRangePictureWidth = 1065;

  EditorState(MidiLink& link, TimerFactory& timers, const ProgramData& data);
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;
  ~EditorState();

  void SetView(EditorView* view) { view_ = view; }

  // The window's set-up: the type selector and the twelve check objects made over their
  // pictures and captions, the page state's start values, and the range picture's size at the
  // screen's twips per pixel.
  void SetUp(const CheckParts& typeSelector, const std::array<CheckParts, kPageChecks>& checks,
             int32_t twipsPerPixelX, int32_t twipsPerPixelY);

  // Loads a patch of a bank window and shows block initFxNum (-1: the block shown so far,
  // carried over to the new model; another negative value: block 0). A patch of no known model
  // is refused and the editor stays as it was.
  bool SetSource(BankDocument& theForm, cPatch& thePatch, int32_t initFxNum);
  // The bank window of the patch being edited; nullptr before the first load and after that
  // window has closed.
  BankDocument* OwnerForm() const { return owner_; }
  // The patch that was loaded, while its window still holds it. A preset window's one preset
  // patch holds another preset after a click in its grid: HeldPatch tells the editor's own.
  cPatch* SourcePatch() const;
  // The editor's patch as its window holds it, written into `into`: the loaded patch itself
  // (OK, a kept change and a rename in the window write it), or the preset that was loaded, at
  // its own place, whichever preset the window shows now. False once the patch is gone from its
  // window.
  bool HeldPatch(cPatch& into) const;
  // The editor's patch's position among its window's patches (the window's patch index; in a
  // preset window the loaded preset's place); the window's own position once the patch is gone.
  int32_t HeldPosition() const;
  bool Edits(const BankDocument& owner) const { return owner_ == &owner; }
  // << and >> have somewhere to go: the bank window holds a second patch that is not deleted (a
  // preset window a second preset).
  bool CanStep() const;
  // The bank window has closed: nothing of it is kept.
  void OwnerClosed(const BankDocument& owner);

  // Whether the unit plays the edit buffer: the editor's own send was the last thing the unit of
  // its model heard, on the output chosen now; or the last whole patch sent for it to play holds
  // the buffer's bytes (a window's send of the patch, the buffer still equal to it).
  bool UnitPlaysBuffer() const;
  // Whether the unit plays the owner window's current patch as the window holds it: the window
  // plays it (BankDocument::UnitPlays: the unit holds its bytes, whoever sent them), or the patch
  // is the editor's, unchanged by the editor, and the editor's own send was the last thing the
  // unit heard of it. True where the window has no patch to send.
  bool UnitPlaysOwnerPatch() const;
  // The editor's own last send is the last thing the unit heard, on the output chosen now, since
  // the patch was loaded (UnitPlaying::EditorHeardLast).
  bool HeardBuffer() const;
  // When the editor edits `patch` (of a preset window: the preset loaded, which the window's one
  // preset patch may no longer hold): the unit plays the edit buffer, sent whole unless the unit
  // plays it already, and the answer is true.
  bool PlayEdited(const cPatch& patch);
  // Just loaded from the owner window: the unit plays the patch the editor shows, the window's send
  // of it unless the unit plays it already.
  void PlayLoaded();
  // The edit buffer, whole, to the unit's temporary patch, as the window sends its patch (the
  // number of the editor's patch goes with it, for a unit that is stepped to the patch first).
  void PlayBuffer();
  // What one send of the editor's is: a change of some bytes, a live value (a change that a
  // GT-5 takes as its whole patch, which its live path sends) or the whole buffer.
  enum class SendKind { kChange, kLiveValue, kWhole };
  // Before each send of the editor's (EditorSend): a unit that may have heard anything else
  // since (another patch clicked in a grid or sent by a window, a plug-in's changes, a transfer,
  // another output chosen) gets the edit buffer whole first, so that the change lands in the
  // editor's patch and not in the one the unit plays. A send of the whole buffer needs nothing
  // first.
  void UnitFollowsBuffer(SendKind kind);
  // The unit's count of writes for the editor's model (MidiLink::UnitWrites).
  uint64_t UnitWrites() const;
  // After a send of the editor's: the unit plays the edit buffer until anything else is written
  // into its patch (an edit changes the buffer first and asks then; by the window's send alone
  // the change would look like another patch). Recorded as the editor's in the link's record of
  // what the unit plays, as a version of the window's patch it edits, with the bytes as the unit
  // then holds them (while the pedals edit, with the link's parameters at 0).
  void BufferHeard();

  // The window became the active one: the GT edit button is let go, the focus blink stops, the
  // editor link goes off and the type selector takes no clicks until the lock-out ends.
  void Activate();
  void LockOutTick();
  // The mouse on the window itself: a move over its bare surface (or the page's background)
  // leaves no knob or fader for the wheel; the wheel's turns, in notches of 120 that smaller
  // steps add up to, scroll the wheel target; the program no longer active ends a chain drag.
  void MovedOverBareWindow() { WheelTarget = {}; }
  void WheelTurned(int32_t delta);
  void ProgramDeactivated();

  // The window is asked to close. A close by the user is the close box's action, which ends the
  // editing or leaves it as it is, and the close itself is refused (true); the program's own
  // close at shut-down goes on (false).
  bool CloseRequest(bool byProgram);
  // The window goes at shut-down: the check objects are released, the page's controls and the
  // wheel target forgotten, and the update link switched off. Nothing goes back to the owner.
  void Unload();
  bool Unloaded() const { return unloaded_; }

  LinkTimer& LockOutTimer() { return *lockOutTimer_; }
  LinkTimer& LiveTimer() { return *liveTimer_; }
  LinkTimer& ScrollTimer() { return *scrollTimer_; }
  // The twelve page check objects, Check1a to Check5b; empty after the unload.
  std::array<cCheckRadio*, kPageChecks> PageChecks() const;

  EditorHooks hooks;

  // The edited patch: its bytes and model, and the model of the load before.
  std::array<uint8_t, kPatchBytes> EditBuffer{};
  // The bytes as they were loaded (or last written back): what differs from them is the editor's
  // own change, the only thing it writes into the bank window. A preset is never written: they
  // stay the preset as loaded.
  std::array<uint8_t, kPatchBytes> LoadedBytes{};
  int32_t Model = 0;
  int32_t PreviousModel = 0;
  // The owner window's save status when the patch was loaded; Restore puts it back.
  bool InitialSaveStatus = false;

  // The page shown and the one before (-998 and -999 after set-up, so that the first page is
  // built whole).
  int32_t PageCode = 0;
  int32_t PreviousPageCode = 0;
  int32_t BlockBaseIndex = 0;
  // The selected block selector, -1 only while a load hands the block over.
  int32_t SelectedBlock = 0;
  // The controller the assign pages show: -2 EXP pedal, -1 CTL pedal, 0.. an assign. A load
  // keeps it.
  int32_t AssignChoice = 0;
  bool IsAssignPage = false;
  int32_t PatchBaseAddress = 0;
  int32_t BlockAddress = 0;
  // Per block selector the edit buffer's index of the block's on/off byte (-1 none), and each
  // block's on state as last drawn.
  std::array<int32_t, kOnOffEntries> OnOffByteIndex{};
  std::array<bool, kEditorBlocks> BlockOn{};
  // The page's knobs and sliders in the order external-controller editing moves through them.
  std::array<PageControlRef, PageModel::kValueControls> PageValueControls{};
  int32_t PageValueCount = 0;
  int32_t EditFocusIndex = 0;
  // The type selector: the first type shown of a scrolling list, and the kind shown (-1 none).
  int32_t FirstVisibleType = 0;
  int32_t TypeSelectorKind = 0;
  // The parts of the page heading.
  std::string HeadingPrefix;
  std::string PageTitle;
  std::array<std::string, kEditorBlocks> BlockPresetText{};
  std::array<std::string, 10> AssignPresetText{};
  // True while a page, the chain or an assign is being filled: list handlers ignore their clicks.
  bool PageLoading = false;
  int32_t PreampChannelShown = 0;
  // The assign page's target.
  int32_t AssignTarget = 0;
  int32_t AssignTargetItem = 0;
  bool AssignWaveSource = false;
  int32_t AssignGroupFirst = 0;
  int32_t AssignGroupLast = 0;
  std::array<uint8_t, 4> AssignTargetTypes{};
  // The knob or slider the mouse wheel turns; an effect-chain drag running; the window
  // procedure replaced by a hook (0: none, Qt's event handlers take its place).
  PageControlRef WheelTarget;
  bool ChainDragging = false;
  int32_t PrevWindowProc = 0;
  // The assign range picture: its size in pixels and the four corners of the range drawn in it.
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
  };
  int32_t RangePictureHeight = 0;
  int32_t RangePictureWidth = 0;
  std::array<Point, 4> RangePolygon{};

  // The page shown: the pools' controls, the frame and the one builder of every page.
  PageModel page;
  // The assign page and the pedal pages: their lists, range faders and what they write.
  AssignEditor assign;

  // The type selector and the page check objects (released at the unload).
  std::unique_ptr<cCheckRadio> SubFxChecks;
  std::unique_ptr<cCheckRadio> Check1a, Check1b, Check1c, Check1d, Check2a, Check2b, Check3a, Check3b, Check4a,
      Check4b, Check5a, Check5b;

 private:
  std::array<std::unique_ptr<cCheckRadio>*, kPageChecks> CheckSlots();
  // `patch` is the editor's patch as its window holds it: the patch loaded, while the window still
  // has it; of a preset window, its one preset patch only while it holds the preset loaded.
  bool IsHeld(const cPatch& patch) const;
  // Where the unit plays the edit buffer (UnitPlaysBuffer), the record of what it plays becomes the
  // editor's, its bytes as they stand, and the answer is true.
  bool TakeUnit();
  // What the editor's sends are a version of: its window's patch while the window holds it as
  // loaded (of a preset window: while it shows the preset loaded); nobody's otherwise.
  UnitPlaying::Source HeldSource() const;
  void SelectStartBlock(const EditorModelRow& row, int32_t initFxNum);

  MidiLink& link_;
  const ProgramData& data_;
  EditorView* view_ = nullptr;
  BankDocument* owner_ = nullptr;
  cPatch* patch_ = nullptr;
  // The loaded patch's number, for a whole send once the window no longer holds the patch.
  int32_t loadedBank_ = 0, loadedNum_ = 0;
  std::unique_ptr<LinkTimer> lockOutTimer_, liveTimer_, scrollTimer_;
  WheelNotches wheel_;
  bool unloaded_ = false;
};

// One send of the editor's changes to the unit: made, it has the unit play the editor's patch
// first where it heard something else since (EditorState::UnitFollowsBuffer); gone, it takes the
// unit to play the edit buffer once the send went to the output.
class [[nodiscard]] EditorSend {
 public:
  explicit EditorSend(EditorState& state, EditorState::SendKind kind = EditorState::SendKind::kChange) : s_(state) {
    s_.UnitFollowsBuffer(kind);
    before_ = s_.UnitWrites();
  }
  ~EditorSend() {
    if (s_.UnitWrites() != before_) s_.BufferHeard();
  }
  EditorSend(const EditorSend&) = delete;
  EditorSend& operator=(const EditorSend&) = delete;

 private:
  EditorState& s_;
  uint64_t before_ = 0;
};

}  // namespace tnr
