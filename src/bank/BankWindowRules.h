#pragma once
// The rules of a bank window as a window: its keys, wheel, scroll range, the heights it may be
// sized to, the entry that reopens it at the next start, its MIDI lamp, and which window's
// patch the unit plays. Plain code, so that tests drive it without a window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "documents/DocumentHost.h"

namespace tnr {

class BankDocument;
class cPatch;

// Layout of a bank window, in twips.
struct BankWindowLayout {
  static constexpr int32_t kLineHeight = 345;        // one bank line of the grid
  static constexpr int32_t kScrollPage = 1725;       // five bank lines
  static constexpr int32_t kGridSlack = 30;          // taken off the grid before comparing lines
  static constexpr int32_t kDetailsGap = 60;         // between the scroll bar and the details
  static constexpr int32_t kBelowDetails = 30;       // room left below the details panel
  static constexpr int32_t kWidthSpare = 15;         // right of the details panel
  // Below the free area that the command bars leave:
  static constexpr int32_t kDetailsTop = 30;
  static constexpr int32_t kHeadingsTop = 60;
  static constexpr int32_t kGridTop = 285;
  static constexpr int32_t kStartWidth = 10335;      // before the grid is set up for a model
  static constexpr int32_t kStartGridMaxHeight = 5340;
};

// What the scroll bar beside the grid is set to for a grid of `gridHeight` twips showing
// `numBankLines` lines: nothing to scroll (max 0) when every line fits.
struct ScrollRange {
  int32_t max = 0;
  int32_t extent = 0;  // 0: left as it was
  int32_t smallChange = 0;
  int32_t largeChange = 0;
  bool operator==(const ScrollRange&) const = default;
};
ScrollRange GridScrollRange(int32_t gridHeight, int32_t numBankLines);

// Wheel turns in notches of 120; the finer steps of a touch pad add up until they make one.
class WheelNotches {
 public:
  // Whole notches (positive: away from the user) that `delta` completes.
  int32_t Take(int32_t delta);

 private:
  int32_t rest_ = 0;
};

// What a key does in a bank window.
enum class BankKeyAction {
  kPassOn,       // not the window's: it goes on unchanged
  kMainWindow,   // the program's own shortcuts (the main window's key handler)
  kPageUp,
  kPageDown,
  kShowAgain,    // the current patch shown and sent again
  kStepForward,
  kStepBack,
  kDelete,
  kPressButton,  // a button of the details panel, numbered in `button`
  kClose,
  kIgnore,       // used up here without an effect
};
struct BankKey {
  BankKeyAction action = BankKeyAction::kPassOn;
  int button = -1;
  // The key is used up: nothing else sees it.
  bool cleared = false;
};
// A key (Windows key code) with its shift state (1 Shift, 2 Ctrl, 4 Alt) in a window.
BankKey ClassifyBankKey(int keyCode, int shift, bool isPresets);

// The position in AllPatches of the next live patch after the current one (or before it with
// `back`), wrapping round; 0 when the window has fewer than two live patches. For a preset
// window see PresetStep.
int32_t NextLivePatch(const BankDocument& doc, bool back);
// The preset cell after (or before) the current one in line order, wrapping round within the
// preset banks; from no current cell the first (or last) preset.
struct GridPlace {
  int32_t bank = -1;
  int32_t patch = -1;
  bool operator==(const GridPlace&) const = default;
};
GridPlace PresetStep(const BankDocument& doc, bool back);

// The window-state entries that windows closing during a shut-down leave for the next start.
constexpr char kPresetWindowState = '5';
constexpr char kBankWindowState = '6';
// "5*left*top*width*height*state*model*line x 5 + patch*scroll" for a preset window, or
// "6*left*top*width*height*state*position*scroll*False*path" for a window with a file; empty for
// a window that reopens nothing (no file). `played`: the unit plays the window's current patch as
// the window sent it last (BankDocument::UnitPlaysAsNamed); the entry then carries the patch's
// PlayedMark, in place of "False" (a field earlier releases wrote so and never read), or after
// the scroll value of a preset window (a field earlier releases did not write).
std::string BankWindowStateEntry(const BankDocument& doc, const WindowPlacement& place,
                                 int32_t scrollValue, bool played = false);
// What an entry says of a patch the unit played: "Played:" and eight hex digits, a print of what
// its send puts on the wire (the model, the patch's number and the model's bytes), so that a start
// plays it again only when the patch it brings back is the one the unit played, not one that
// changed in the file since or was left unsaved.
std::string PlayedMark(const cPatch& patch);
// The entry's field `mark` names `patch`: it is the patch's PlayedMark. "False", no field and
// anything else name none.
bool MarkNames(std::string_view mark, const cPatch& patch);
// The preset position (from 1, in line order, as PatchIndex takes it) of the cell a preset
// window's entry names (bank line x 5 + patch); the first preset for a cell that is none of the
// window's presets.
int32_t PresetPositionOfEntry(const BankDocument& doc, int32_t cell);

// The MIDI lamp of the details panel: blinks while a port is open, goes out when none is.
class MidiIndicator {
 public:
  virtual ~MidiIndicator() = default;
  // Shows the lamp's off picture (lampOff) or the picture of the open ports; false when no port
  // is open (the lamp is hidden then).
  virtual bool SetMidiIndicator(bool lampOff) = 0;
};
class MidiLamp {
 public:
  static constexpr int kIntervalMs = 260;
  // Data moved or a port opened: true when the lamp starts blinking (its timer is to start).
  bool Start(MidiIndicator& panel, bool timerRunning);
  // A tick of the timer: false when the timer is to stop.
  bool Tick(MidiIndicator& panel);
  bool LampOn() const { return lampOn_; }

 private:
  bool lampOn_ = false;
};

// Program-wide state of the bank windows: the window of each model whose patch the unit plays,
// the remembered height of each model's windows (twips), and whether the active document is a
// GT-10 window. One for the program.
struct BankWindowsState {
  std::array<const BankDocument*, 5> LastWindowOfModel{};
  std::array<int32_t, 5> BankWindowHeights{};
  bool ActiveWindowIsGT10 = false;
  // Told each time a window's activation sets ActiveWindowIsGT10: the unit's CTL pedal steps the
  // editor's focus backwards while a GT-10 window was activated last. Empty: nobody is told.
  std::function<void(bool gt10)> ActiveWindowIsGT10Set;

  // `doc` has sent its patch to the unit: it is the window of its model now.
  void PatchSent(const BankDocument& doc);
  // `doc` became the active window: true when its current patch is to be sent again because the
  // unit plays another window's patch of that model. A model without such a window takes this
  // one without a send.
  bool Activated(const BankDocument& doc);
  // `doc` no longer holds model `model` (closed or converted).
  void Left(const BankDocument& doc, int32_t model);
  // The window of `model` (LastWindowOfModel), or nullptr.
  const BankDocument* WindowOfModel(int32_t model) const;
  int32_t* HeightOf(int32_t model);
};

}  // namespace tnr
