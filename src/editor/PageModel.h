#pragma once
// The parameter page of the patch editor as plain state: the window's pools of knobs, faders,
// check objects, captions and lines, what each shows and which patch byte it edits, the page frame
// and the assign page's fixed controls. The operations bind one pool control to one byte of the
// edit buffer (its range, name, value and whether it applies), lay out the frame and its heading,
// refresh the page after an edit, and build a whole page from its rows (PageLayout.h). The window
// is a view: it is told which part changed and shows it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/PageLayout.h"

namespace tnr {

class EditorState;
struct ProgramData;

// A knob or fader of the page, by pool element (the assign page's range faders, 0 and 1, take
// the wheel too).
enum class PageControlKind : uint8_t { kNone, kKnob, kSlider, kRange };
struct PageControlRef {
  PageControlKind kind = PageControlKind::kNone;
  int16_t index = 0;
  bool operator==(const PageControlRef&) const = default;
  bool Empty() const { return kind == PageControlKind::kNone; }
};

// What the window's controls show. Positions are twips within the page frame.
struct KnobPart {
  bool visible = false;
  int32_t left = 0, top = 0;
  int32_t tFormat = 0, min = 0, max = 0, value = 0;
  bool off = false;
  int32_t colour = 0, labelWidth = 0;
  std::string name;  // its name label (ANSI), which shows and hides with it
  int32_t nameLeft = 0, nameTop = 0;
};
struct SliderPart {
  bool visible = false;
  int32_t left = 0, top = 0;
  int32_t tFormat = 0, max = 0, value = 0;  // a fader's minimum is never set: it stays 0
  bool off = false;
  int32_t labelWidth = 0;
  std::string name;
  int32_t nameLeft = 0, nameTop = 0;
  std::string toolTip;
};
struct TextPart {
  bool visible = false;
  int32_t left = 0, top = 0, width = 0;
  std::string text;
};
struct LinePart {
  bool visible = false;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct GoButtonPart {
  bool visible = false;
  int32_t left = 0, top = 0;
  int32_t tag = 0;  // its picture; the next one while the pointer is over it
};
// An entry of a list: its text (ANSI) and the number it carries.
struct ListEntry {
  std::string text;
  int32_t itemData = 0;
  bool operator==(const ListEntry&) const = default;
};
// One of the assign page's lists, Combo1..Combo5.
struct ListPart {
  bool visible = false;
  int32_t left = 0, top = 0;
  std::vector<ListEntry> entries;
  int32_t listIndex = -1;  // the selected entry, -1 none
  bool enabled = true;
  std::string tag;  // the key of the content it holds; empty: to be filled anew
};
struct RangePart {
  bool visible = false;
  int32_t left = 0, top = 0;
  int32_t max = 127, minValue = 0, maxValue = 0;
  int32_t tFormat = 2;  // the value texts' byte or display code
  int32_t vLine = -1;
  bool nonOverlap = false;
};
struct FramePart {
  bool visible = false;
  int32_t left = 0, top = 0, width = 0, height = 0;
  int32_t backWidth = 0, backHeight = 0;  // the background picture inside it
  // Where the vertical lines of the upper row begin: below the top of a frame that meets the type
  // selector (or the chain) above it, so that they do not join its border.
  int32_t linesTop = 0;
};

// Where the window's parts stand that the page frame centres the page between (twips).
struct PageGeometry {
  int32_t subFxFrameTop = 0;
  int32_t fxLineY = 0;  // the line above the block selector
  int32_t innerWidth = 0;
  int32_t masterFrameTop = 0;
  int32_t masterFrameHeight = 0;
};

enum class PagePart : uint8_t {
  kKnob, kSlider, kCheck, kCaption, kRuleLine, kLine2, kLine3, kGoButton, kGoLabel, kAssignLabel,
  kAssignList, kRangeSlider, kPageFrame, kMasterFrame, kRangePicture, kHeading, kTypeTips,
};

class PageView {
 public:
  virtual ~PageView() = default;
  // Part `index` of a kind changed: the view shows its state anew (kCheck: the choice pictures'
  // tool tips; the check objects show themselves).
  virtual void PartChanged(PagePart part, int index) = 0;
  // The width of a caption's text in the page's font, twips.
  virtual double TextWidth(const std::string& ansi) const = 0;
};

// One row as the last build ran it: what it bound, or why it was skipped.
struct PageBuildStep {
  int row = 0;
  RowKind kind = RowKind::kFrame;
  int16_t element = 0;
  int32_t param = 0;
  bool skipped = false;
  std::string why;
};

class PageModel {
 public:
  static constexpr int kKnobs = 13;
  static constexpr int kSliders = 11;
  static constexpr int kCaptions = 4;
  static constexpr int kRuleLines = 14;  // 0..3 left of caption i, 10..13 right of it
  static constexpr int kLines2 = 4;
  static constexpr int kGoButtons = 2;
  static constexpr int kAssLabels = 12;
  static constexpr int kCombos = 5;
  static constexpr int kRanges = 2;
  static constexpr int kValueControls = 16;
  // A check object has at most five choices.
  static constexpr int kChoices = 5;
  // The knob id of the assign page's MIDI controller number, and its largest value.
  static constexpr int32_t kControllerId = 10000;
  static constexpr int32_t kControllerMax = 62;

  PageModel(EditorState& state, const ProgramData& data);
  PageModel(const PageModel&) = delete;
  PageModel& operator=(const PageModel&) = delete;

  void SetView(PageView* view) { view_ = view; }
  // The editing parts that change what a part shows tell the view through this.
  void PartChanged(PagePart part, int index) { Changed(part, index); }
  // The page codes and layouts read; the program's by default.
  void SetRoutes(std::span<const PageRoute> routes) { routes_ = routes; }
  std::span<const PageRoute> Routes() const { return routes_; }
  PageGeometry geometry;

  // The pools' operations. Each places (Add) or binds again (Rebind, Refresh) one control; a
  // control that is not in its pool, a byte outside the model's patch or a 17th knob or fader
  // is refused (false) and nothing changes.
  bool AddKnob(int32_t index, int32_t x, int32_t y, int32_t color, int32_t paramIndex, int32_t labelWidth,
               int32_t min);
  bool RebindKnob(int32_t index, int32_t paramIndex, int32_t min);
  bool AddSlider(int32_t index, int32_t x, int32_t y, int32_t labelWidth, int32_t paramIndex);
  bool RebindSlider(int32_t index, int32_t paramIndex);
  bool AddCheck(int32_t check, int32_t choices, int32_t x, int32_t y, int32_t paramIndex);
  bool RefreshCheck(int32_t check, int32_t paramIndex, bool testApplies);
  bool AddCaption(int32_t index, int32_t x, int32_t width, int32_t y, const std::string& text, bool noLines);
  void AddHLine(int32_t rightMargin, int32_t x, int32_t y);
  void AddHLine2(int32_t rightMargin, int32_t x, int32_t y);
  bool AddVLine(int32_t index, int32_t x);
  // BlockAddress := PatchBaseAddress | offset (-1 gives -1, an address nothing is sent to).
  void SetBlockAddress(int32_t offset);

  // The frame around the page: heading, type selector, scroll window and the frame's place.
  void SetPageFrame(int32_t width, int32_t height, const std::string& title);
  // The scrolling type selector's captions from FirstVisibleType and its selected choice. Where
  // the model's type names are long (GT-8, GT-10) a choice is captioned with the short name of its
  // page and shows the full name on hover.
  void SetTypeSelectorStyle();

  // The pre-amp page's channel controls bound to the channel its switch byte selects (the
  // page's base moves to that channel's first byte), then the page's presets set up again.
  void ShowPreampChannel();
  // The delay page's time knobs and second-row controls bound to the bytes the delay type uses;
  // the second row's fader shows only for the types that have it. Ends with the page refresh.
  void UpdateSliderRanges();

  // The off state of every control shown, read again from the edit buffer; the two display codes
  // of the GT-5 harmonist page and the GT-10 pre-amp page's go buttons with them.
  void RefreshPage();
  // The description a list value carries after a backslash, between blanks ("" when none).
  std::string ValueToolTip(int32_t value, int32_t paramIndex, int32_t model) const;

  // Builds the page of PageCode: clears what the page before left when the code changed, runs
  // the code's rows, refreshes, shows the frame and sets up the presets. Mode 2 keeps the assign
  // range picture; any other value hides it.
  void ShowPage(int32_t mode);
  // While a page is built, until just before its frame is shown at its end: its parts are still
  // at places in between.
  bool Building() const { return building_; }
  // What the last build did, row by row.
  const std::vector<PageBuildStep>& LastBuild() const { return lastBuild_; }

  // The user turned a knob or moved a fader or a range fader's end: the values it shows now.
  void KnobTurned(int32_t index, int32_t value);
  void SliderMoved(int32_t index, int32_t value);
  void RangeMoved(int32_t index, int32_t minValue, int32_t maxValue);
  // What the editing parts set on the page: a knob's or fader's value (as a pedal sets it; the
  // control raises no change), a knob's bound byte, a fader's tool tip, a knob's text drawn again
  // in the formatter's present state, the assign range picture shown or hidden. Elements outside
  // the pools are ignored.
  void SetKnobValue(int32_t index, int32_t value);
  void SetSliderValue(int32_t index, int32_t value);
  void SetKnobTFormat(int32_t index, int32_t tFormat);
  void SetSliderToolTip(int32_t index, const std::string& tip);
  void RedrawKnob(int32_t index);
  void SetRangePictureVisible(bool visible);

  // The patch bytes of a model's patch (0 for a code that names no model).
  static int32_t TableSize(int32_t model);
  // The name of a patch byte in the model's name list, empty when the list lacks it.
  std::string ParamName(int32_t index) const;

  // The state shown.
  std::array<KnobPart, kKnobs> knobs{};
  std::array<SliderPart, kSliders> sliders{};
  std::array<bool, 12> checkShown{};
  std::array<std::array<std::string, kChoices>, 12> choiceTips{};
  std::array<TextPart, kCaptions> captions{};
  std::array<LinePart, kRuleLines> ruleLines{};
  std::array<LinePart, kLines2> lines2{};
  LinePart line3{};
  std::array<GoButtonPart, kGoButtons> goButtons{};
  std::array<TextPart, kGoButtons> goLabels{};
  std::array<TextPart, kAssLabels> assLabels{};
  std::array<ListPart, kCombos> combos{};  // Combo1..Combo5
  std::array<RangePart, kRanges> ranges{};  // DblVSlider1, DblVSlider2
  FramePart frame{};                        // FXFrame
  bool masterFrameVisible = true;
  bool rangePictureVisible = false;
  // The range picture holds the band of EditorState::RangePolygon (none while a fader's range has
  // no width).
  bool rangeBandShown = false;
  std::string heading;  // Heading1
  // The full names of the type selector's choices, shown on hover (empty: none).
  std::array<std::string, 11> typeTips{};

 private:
  void Changed(PagePart part, int index);
  int32_t MaxValue(int32_t index) const;
  int32_t ByteValue(int32_t index, bool twoBytes) const;
  bool Applies(int32_t index) const;
  bool InTable(int32_t index) const;
  int32_t Resolve(const ParamRef& p) const;
  int32_t Evaluate(const PageValue& v, const PageRoute& route) const;
  bool AppendValueControl(PageControlRef ref);
  void ClearPage();
  void RunRows(const PageRoute& route, std::span<const PageRow> rows);
  bool RunRow(const PageRoute& route, const PageRow& row, PageBuildStep& step);
  bool SetTarget(const PageRow& row, int32_t v);
  void RunCall(PageCall call);

  EditorState& s_;
  const ProgramData& data_;
  PageView* view_ = nullptr;
  std::span<const PageRoute> routes_;
  std::vector<PageBuildStep> lastBuild_;
  bool building_ = false;
};

}  // namespace tnr
