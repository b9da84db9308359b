#pragma once
// The pages of the system-settings window as a model: which page and tab are shown, where each
// control of the window's fixed stock sits, what it shows and which byte of the working copy it
// edits, and the note grid of the Harmonist and Auto-Riff pages. The window draws from here and
// hands every user action back; nothing here sends to the unit or touches the host's store: edits
// land in the working copy only.
//
// What a window reads, after every call that may change the page (any of the public members that
// is not const):
// - the stock: Box(0..4), Knob(0..11), Slider(0..10), Switch(0..3), Group(0..8), Selector(); only
//   the `visible` ones are drawn. Positions are the placing arguments in twips (the client area is
//   8985 × 7050); the parts of a control sit relative to them (CaptionAt, ControlAt):
//     box       caption at (left, top); frame (FrameOf) at (left - 105, top - 75), width × height
//     knob      caption at (left, top), or (left, top - 195) when raiseLabel; knob at (left + 135,
//               top + 270); picture `color` 0..4; value label by `labelWidth` (0: 615 wide at 75,
//               else 735 at 15)
//     fader     caption at (left + 105, top); fader at (left, top + 270); value label by
//               `labelWidth` (-1: 300 wide at 495, 0: 630 at 330, 1: 750 at 270, 2: 870 at 210,
//               3: 990 at 150, else 1290 at 0)
//     switch    caption at (left, top); switch picture at (left, top + 240), on when `on`
//     group     title at (left, top), options stacked 210 apart below it, the last option
//               topmost and option 0 lowest; `selected` marked (-1: none)
//     selector  title at (left, top); options in a row 630 apart (stacked 210 apart when
//               `vertical`); `selected` marked
//   A knob or fader shows `value` through the host's value text (value, `format`, `model`) over
//   `min`..`max`, or "off" while `off`, when it ignores the mouse too. A group that is not
//   `enabled` ignores the mouse.
// - the grid (Grid()): 192 boxes of 12 key columns by 16 rows with their captions, 16 row labels,
//   the column heads and frame, and, on the Auto-Riff page only, the "Fill in" button with its
//   bracket; geometry in GridBoxAt and the constants below.
// - the tab faces (TabFaceOf): the selected face of the page's tab, the normal face of the tab
//   shown before.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "plugins/sysdata/PageTables.h"
#include "plugins/sysdata/RackdataState.h"

namespace tnr::rackdata {

// One control of the stock as it is placed.
struct ControlPlacement {
  ControlKind kind = ControlKind::kBox;
  int index = 0;  // its element (the group number for option groups)
  bool visible = false;
  int left = -1;  // placing arguments, twips
  int top = 0;
  QString caption;      // box caption, knob, fader or switch label, group or selector title
  QStringList options;  // option texts of a group or the selector
  int memLoc = -1;      // byte of the working copy it edits (the first of a two-byte value)
  bool twoBytes = false;
  int model = 0;  // model code for the value text
  int format = 0;
  int min = 0;
  int max = 0;
  int value = 0;  // knob, fader: the value shown; switch: its byte
  bool on = false;  // switch picture
  bool off = false;  // knob, fader: shows "off" and ignores the mouse
  bool enabled = true;  // group: reacts to the mouse
  int selected = 0;     // group, selector: the option marked, -1 none
  int color = 0;
  int labelWidth = 0;
  bool raiseLabel = false;
  int width = 0;  // box
  int height = 0;
  int count = 0;  // selector options
  bool vertical = false;
};

// Where the caption of a placed control goes, and its body (knob, fader, switch picture).
QPoint CaptionAt(const ControlPlacement& p);
QPoint ControlAt(const ControlPlacement& p);
// A box's frame.
QRect FrameOf(const ControlPlacement& p);

// Grid of the Harmonist and Auto-Riff pages: box 16 k + s is key column k (0 = C), row s.
inline constexpr int kGridBoxes = 192;
inline constexpr int kGridRows = 16;
inline constexpr int kGridColumns = 12;
// The box's rectangle, 615 × 255: column C at 870, the others from 1650 in steps of 660; rows
// from 660 in steps of 270. Column C is white, the others #E0E0E0, text #008000.
QRect GridBoxAt(int box);
// Row labels at Left 180, Top 675 + 270 s, 615 × 225; column heads at their column's Left, Top
// 420, 615 × 195, and the corner label at 180, 420.
QStringList GridColumnHeads();  // "C", "C#/Db" .. "B", then the corner "In >> "
// The frame round the grid, its heads and its row labels.
QRect GridFrame();

enum class GridMode { kHidden, kScales, kPhrases };

struct GridState {
  GridMode mode = GridMode::kHidden;  // boxes, row labels, column heads, frame and separator
  bool fillInShown = false;           // the "Fill in" button and its bracket
  std::array<QString, kGridBoxes> boxes;
  std::array<QString, kGridRows> rows;
};

// The popup menu of a grid box: sub-menus of notes, then buttons; a choice is handed back by id.
struct NoteMenuEntry {
  int id = 0;  // 0 for a sub-menu
  QString caption;
  bool beginGroup = false;  // a separator above it
  std::vector<NoteMenuEntry> entries;  // a sub-menu's buttons, top to bottom
};

inline constexpr int kNoteMenuBase = 4096;  // a note's id is this plus its value (0..50)
inline constexpr int kScaleFillInId = 4249;

// The twelve note names, flats for the black keys: "C", "Db" .. "B".
const std::array<QString, 12>& NoteNames();
// A step value of the grid in key column `key`: the note name with its sign against the key and
// its octave marks ("-C vv" .. " C" .. "+C ^^"), "repeat" (49), "end" (50), nothing above.
QString RiffNoteText(int value, int key);

enum class TabFace { kNormal, kSelected };

inline constexpr int kTabCount = 13;
inline constexpr int kKnobCount = 12;
inline constexpr int kSliderCount = 11;
inline constexpr int kSwitchCount = 4;
inline constexpr int kBoxCount = 5;

// The page a tab leads to (pages 1, 4, 5, 6, 8, 9, 10, 7, 11, 12, 13, 14, 15); 0 outside 0..12.
int PageOfTab(int tab);
// The GT-10's two-byte parameters (value = first byte × 128 + second); none on other models.
bool IsTwoByteParam(int memLoc, int32_t model);
// A parameter's value in the working copy, and a new one stored: two bytes, high seven bits first,
// for a two-byte parameter, else one byte. Bytes outside the copy read 0 and are not written.
int ReadParam(const SysDataBuffer& buffer, int memLoc, int32_t model);
void WriteParam(SysDataBuffer& buffer, int memLoc, int32_t model, int value);

// The record and extra byte that rows of a sub-page count from.
struct RowBases {
  int record = 0;
  int extra = 0;
};

class SysPages {
 public:
  // Reads and edits `state.buffer` for `state.currentModel`.
  explicit SysPages(RackdataState& state);

  int CurrentPage() const { return currentPage_; }
  int CurrentTab() const { return currentTab_; }
  int PageDataBase() const { return pageDataBase_; }
  int ScaleRange() const { return scaleRange_; }
  int PhraseShown() const { return phraseShown_; }
  int PreampSubPage() const { return preampSubPage_; }

  // Whether the current model has the tab's page; yes for a tab outside 0..12.
  bool TabAvailable(int tab) const;
  TabFace TabFaceOf(int tab) const { return tab >= 0 && tab < kTabCount ? tabFaces_[tab] : TabFace::kNormal; }

  // Lays out page `page` for the current model; nothing when no model is set or the page is the
  // one shown.
  void ShowTab(int page);
  // The page shown, built again from the working copy (after Restore).
  void Rebuild();
  // After the model changed: the same page for the new model when it has its tab, else page 1.
  void ModelChanged();

  const ControlPlacement& Box(int i) const { return boxes_.at(static_cast<size_t>(i)); }
  const ControlPlacement& Knob(int i) const { return knobs_.at(static_cast<size_t>(i)); }
  const ControlPlacement& Slider(int i) const { return sliders_.at(static_cast<size_t>(i)); }
  const ControlPlacement& Switch(int i) const { return switches_.at(static_cast<size_t>(i)); }
  const ControlPlacement& Group(int g) const { return groups_.at(static_cast<size_t>(g)); }
  const ControlPlacement& Selector() const { return selector_; }
  // Every control of the stock, boxes, knobs, faders, switches, groups, then the selector.
  std::vector<const ControlPlacement*> Stock() const;
  const GridState& Grid() const { return grid_; }

  // The user's actions. Each is ignored on a control that is hidden, off or disabled, and for a
  // choice outside the control's options or range.
  // An option of group `group` (0..8) other than the marked one.
  void ClickOption(int group, int option);
  // An option of the sub-page selector other than the marked one.
  void ClickSelector(int option);
  void ClickSwitch(int index);
  // A new value of a knob or fader, within its range.
  void ChangeKnob(int index, int value);
  void ChangeSlider(int index, int value);
  // A click on a grid box: the popup menu to show; empty while no grid is shown.
  std::vector<NoteMenuEntry> ClickGridBox(int box);
  // A choice of the last popup menu by its id; an id that menu did not offer changes nothing.
  void ChooseNote(int id);
  // "Fill in" of the Auto-Riff page: column C of the phrase shown copied into the other columns.
  void FillIn();

 private:
  int32_t Model() const { return state_.currentModel; }
  int ReadValue(int memLoc) const;
  uint8_t Byte(int i) const;
  void SetByte(int i, int v);

  void HideAll();
  void PlaceRows(std::span<const PageRow> rows, RowBases bases = RowBases{}, bool skipSelector = false);
  void PlaceBox(int index, int left, int top, int width, int height, const QString& caption);
  void PlaceKnob(const PageRow& r, int memLoc);
  void PlaceSlider(const PageRow& r, int memLoc);
  void PlaceOptionGroup(int group, int left, int top, int memLoc, const QString& caption);
  void PlaceOnOff(int index, int left, int top, int memLoc, const QString& caption);
  void PlaceSelector(int left, int top, int count, const QString& caption, bool vertical);
  void UpdateDependentKnobs(int sliderIndex);
  void SetKnobMax(ControlPlacement& k, int max);

  bool LayOut(int page);
  void ShowCustomPreamp();
  void ShowSystemPreamp();
  void ShowCtlPedal();
  int SystemPreampOf(int preamp) const;  // GT-10: the first byte of system preamp 0..2

  void ShowRiffSteps(bool show);
  void ShowScalePage(bool show);
  void LabelScaleRows();
  void RefreshRiffCaptions();
  void RefreshScaleCaptions();
  int ScaleByte(int box) const;

  RackdataState& state_;
  int currentPage_ = -1;
  int currentTab_ = -1;
  int pageDataBase_ = 0;
  int scaleRange_ = 0;
  int phraseShown_ = 0;
  int preampSubPage_ = 0;
  std::array<TabFace, kTabCount> tabFaces_{};
  std::array<ControlPlacement, kBoxCount> boxes_;
  std::array<ControlPlacement, kKnobCount> knobs_;
  std::array<ControlPlacement, kSliderCount> sliders_;
  std::array<ControlPlacement, kSwitchCount> switches_;
  std::array<ControlPlacement, kOptionGroupCount> groups_;
  ControlPlacement selector_;
  GridState grid_;
  int clickedBox_ = -1;
  std::vector<int> menuIds_;  // the ids the last popup offered
};

}  // namespace tnr::rackdata
