/*
 * Lays the system pages out on a fixed stock of control placements (boxes, knobs, faders,
 * switches, option groups and one sub-page selector), reading each value from the shared byte
 * buffer in `RackdataState` and writing the user's edits back to it. `ShowTab` hides the whole
 * stock, then `LayOut` picks the model's row table, `PlaceRows` turns each row into a `Place*`
 * call, and the page's `Show*` step rebinds controls to the chosen sub-page's bytes. The note grid
 * runs in two steps: `ClickGridBox` builds a popup and records the ids it offered, and
 * `ChooseNote` accepts only one of those ids. Positions and sizes are in twips.
 */
#include "plugins/sysdata/SysPages.h"

#include <algorithm>

namespace tnr::rackdata {
namespace {

// The GT-10 parameters of two bytes, by their first byte.
constexpr int kTwoByteParams[] = {19124, 19126, 19219, 19221, 19223, 19225, 19250, 19252, 19254,
                                  19266, 19268, 19270, 19282, 19284, 19286, 19298, 19300, 19302,
                                  19314, 19316, 19318, 19330, 19332, 19334, 19346, 19348, 19350};

// The first user scale and the first user phrase of each model; -1 where it has none.
int ScaleBaseOf(int32_t model) {
  switch (model) {
    case 3: return 1048;
    case 5: return 5150;
    case 6: return 8074;
    case 8: return 11511;
    default: return -1;
  }
}

// Model 5 has user scales but no user phrases, so page 6 shows no grid on that model.
int PhraseBaseOf(int32_t model) {
  switch (model) {
    case 3: return 1396;
    case 6: return 8422;
    case 8: return 11859;
    default: return -1;
  }
}

// The GT-10's system preamps; its byte of "Preamp Mode" (0 Patch, 1..3 System 1..3).
constexpr int kSystemPreamps[] = {19487, 19615, 19692};
constexpr int kPreampModeByte = 19121;
// The GT-8's system preamp channel: its byte and the two channel records.
constexpr int kGT8ChannelByte = 11468;
constexpr int kGT8ChannelRecord = 11471;

// A caption split at "!": the title, then `count` option texts, the last running to the end.
// Missing texts are empty.
void SplitCaption(const QString& caption, int count, QString& title, QStringList& options) {
  // Example: "Mode!A!B!C" with count 2 gives title "Mode" and options "A" and "B!C", because the
  // last option keeps the remaining '!'. "Mode!A" with count 3 gives "A", "" and "".
  QStringList parts = caption.split(QLatin1Char('!'));
  title = parts.value(0);
  options.clear();
  for (int i = 0; i < count; ++i) {
    if (i == count - 1 && parts.size() > count + 1)
      options << QStringList(parts.mid(i + 1)).join(QLatin1Char('!'));
    else
      options << parts.value(i + 1);
  }
}

}  // namespace

// A raised knob caption sits 195 twips above the placement point. A fader caption is moved 105
// twips to the right.
QPoint CaptionAt(const ControlPlacement& p) {
  switch (p.kind) {
    case ControlKind::kKnob: return {p.left, p.raiseLabel ? p.top - 195 : p.top};
    case ControlKind::kSlider: return {p.left + 105, p.top};
    default: return {p.left, p.top};
  }
}

// Knobs and faders sit 270 twips below their caption's top, and switches 240. Knobs are also moved
// 135 twips to the right.
QPoint ControlAt(const ControlPlacement& p) {
  switch (p.kind) {
    case ControlKind::kKnob: return {p.left + 135, p.top + 270};
    case ControlKind::kSlider: return {p.left, p.top + 270};
    case ControlKind::kSwitch: return {p.left, p.top + 240};
    default: return {p.left, p.top};
  }
}

// A box frame starts 105 twips left of and 75 twips above the stored point, so boxes are placed by
// their content corner.
QRect FrameOf(const ControlPlacement& p) { return {p.left - 105, p.top - 75, p.width, p.height}; }

// Boxes are numbered column by column, with k the column and s the row. Example: box kGridRows + 2
// is column 1, row 2, so it lands at left 1650 and top 660 + 540 = 1200. Columns after the first
// are 660 twips apart.
QRect GridBoxAt(int box) {
  const int k = box / kGridRows;
  const int s = box % kGridRows;
  return {k == 0 ? 870 : 1650 + 660 * (k - 1), 660 + 270 * s, 615, 255};
}

QRect GridFrame() { return {150, 390, 8745, 4605}; }

// Twelve note heads, then the input column.
QStringList GridColumnHeads() {
  return {QStringLiteral("C"),     QStringLiteral("C#/Db"), QStringLiteral("D"),     QStringLiteral("D#/Eb"),
          QStringLiteral("E"),     QStringLiteral("F"),     QStringLiteral("F#/Gb"), QStringLiteral("G"),
          QStringLiteral("G#/Ab"), QStringLiteral("A"),     QStringLiteral("A#/Bb"), QStringLiteral("B"),
          QStringLiteral("In >> ")};
}

const std::array<QString, 12>& NoteNames() {
  static const std::array<QString, 12> names = {
      QStringLiteral("C"),  QStringLiteral("Db"), QStringLiteral("D"),  QStringLiteral("Eb"),
      QStringLiteral("E"),  QStringLiteral("F"),  QStringLiteral("Gb"), QStringLiteral("G"),
      QStringLiteral("Ab"), QStringLiteral("A"),  QStringLiteral("Bb"), QStringLiteral("B")};
  return names;
}

// Values 0..48 are notes, named relative to the column's key; 24 is the unshifted octave, 49 is
// repeat, 50 is end, and anything else is empty. Example: value 26 with key 3 gives (26 + 3) % 12
// = 5, which is "F"; 26 is at most 35, so the text is "+F". Value 0 with key 0 gives "-C vv".
QString RiffNoteText(int value, int key) {
  if (value < 0 || value > 50) return {};
  if (value == 49) return QStringLiteral("repeat");
  if (value == 50) return QStringLiteral("end");
  // The second modulo keeps a negative sum inside 0..11.
  const QString& n = NoteNames()[static_cast<size_t>(((value + key) % 12 + 12) % 12)];
  if (value == 0) return QLatin1Char('-') + n + QStringLiteral(" vv");
  if (value <= 12) return QLatin1Char('-') + n + QStringLiteral(" v");
  if (value <= 23) return QLatin1Char('-') + n;
  if (value == 24) return QLatin1Char(' ') + n;
  if (value <= 35) return QLatin1Char('+') + n;
  if (value <= 47) return QLatin1Char('+') + n + QStringLiteral(" ^");
  return QLatin1Char('+') + n + QStringLiteral(" ^^");
}

// Example: tab 4 is page 8. A tab out of range gives page 0, which `LayOut` rejects.
int PageOfTab(int tab) {
  static constexpr int kPages[kTabCount] = {1, 4, 5, 6, 8, 9, 10, 7, 11, 12, 13, 14, 15};
  return tab >= 0 && tab < kTabCount ? kPages[tab] : 0;
}

// Only model 10 has two-byte parameters; any other model reads a single byte.
bool IsTwoByteParam(int memLoc, int32_t model) {
  return model == 10 && std::find(std::begin(kTwoByteParams), std::end(kTwoByteParams), memLoc) !=
                            std::end(kTwoByteParams);
}

// A two-byte value is two 7-bit bytes, high byte first. Example: bytes 1 and 5 read as 1 * 128 + 5
// = 133. Bytes outside the buffer read as 0.
int ReadParam(const SysDataBuffer& buffer, int memLoc, int32_t model) {
  auto byte = [&buffer](int i) {
    return i >= 0 && static_cast<size_t>(i) < buffer.size() ? int{buffer[static_cast<size_t>(i)]} : 0;
  };
  return IsTwoByteParam(memLoc, model) ? byte(memLoc) * 128 + byte(memLoc + 1) : byte(memLoc);
}

// This is the inverse of `ReadParam`: 133 is written as 133 / 128 = 1, then 133 & 127 = 5. Writes
// outside the buffer are dropped.
void WriteParam(SysDataBuffer& buffer, int memLoc, int32_t model, int value) {
  auto set = [&buffer](int i, int v) {
    if (i >= 0 && static_cast<size_t>(i) < buffer.size()) buffer[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
  };
  if (IsTwoByteParam(memLoc, model)) {
    set(memLoc, value / 128);
    set(memLoc + 1, value & 127);
  } else {
    set(memLoc, value);
  }
}

// Each stock entry gets its kind and its index once; no later code changes either. The selector
// starts with five options.
SysPages::SysPages(RackdataState& state) : state_(state) {
  auto init = [](auto& controls, ControlKind kind) {
    for (size_t i = 0; i < controls.size(); ++i) {
      controls[i].kind = kind;
      controls[i].index = static_cast<int>(i);
    }
  };
  init(boxes_, ControlKind::kBox);
  init(knobs_, ControlKind::kKnob);
  init(sliders_, ControlKind::kSlider);
  init(switches_, ControlKind::kSwitch);
  init(groups_, ControlKind::kGroup);
  selector_.kind = ControlKind::kSelector;
  selector_.count = 5;
}

// The order is boxes, knobs, faders, switches, groups, then the selector. The pointers point into
// this object's arrays, so they stay valid only while it lives.
std::vector<const ControlPlacement*> SysPages::Stock() const {
  std::vector<const ControlPlacement*> out;
  for (const auto& c : boxes_) out.push_back(&c);
  for (const auto& c : knobs_) out.push_back(&c);
  for (const auto& c : sliders_) out.push_back(&c);
  for (const auto& c : switches_) out.push_back(&c);
  for (const auto& c : groups_) out.push_back(&c);
  out.push_back(&selector_);
  return out;
}

// Reads outside the buffer give 0; `SetByte` drops writes outside it.
uint8_t SysPages::Byte(int i) const {
  return i >= 0 && static_cast<size_t>(i) < state_.buffer.size() ? state_.buffer[static_cast<size_t>(i)] : 0;
}

void SysPages::SetByte(int i, int v) {
  if (i >= 0 && static_cast<size_t>(i) < state_.buffer.size())
    state_.buffer[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
}

int SysPages::ReadValue(int memLoc) const { return ReadParam(state_.buffer, memLoc, Model()); }

// Tabs out of range, and models not listed, count as available. Example: model 5's mask has bit 3
// clear, so it has no phrase tab, which matches `PhraseBaseOf`.
bool SysPages::TabAvailable(int tab) const {
  if (tab < 0 || tab >= kTabCount) return true;
  // Bit t: the model has tab t.
  int tabs = 0;
  switch (Model()) {
    case 3: tabs = 0b0000000001111; break;
    case 5: tabs = 0b0000000110111; break;
    case 6: tabs = 0b0000001111111; break;
    case 8: tabs = 0b0000111111111; break;
    case 10: tabs = 0b1111100100011; break;
    default: return true;
  }
  return (tabs >> tab & 1) != 0;
}

// ---- Placing ----

void SysPages::HideAll() {
  // Only visibility is cleared. Every other field keeps its last value until the next `Place*`
  // call overwrites it.
  for (auto& c : knobs_) c.visible = false;
  for (auto& c : sliders_) c.visible = false;
  for (auto& c : groups_) c.visible = false;
  for (auto& c : switches_) c.visible = false;
  for (auto& c : boxes_) c.visible = false;
  selector_.visible = false;
}

// A row's byte is absolute or relative to the record or extra base of `bases`. A dependent-knobs
// row uses values from rows placed before it, so table order matters. `skipSelector` leaves the
// selector's options and selection untouched.
void SysPages::PlaceRows(std::span<const PageRow> rows, RowBases bases, bool skipSelector) {
  for (const PageRow& r : rows) {
    int memLoc = r.memLoc;
    if (r.base == ByteBase::kRecord) memLoc += bases.record;
    if (r.base == ByteBase::kExtra) memLoc += bases.extra;
    const QString caption = QString::fromUtf8(r.caption);
    switch (r.kind) {
      case ControlKind::kBox: PlaceBox(r.index, r.left, r.top, r.width, r.height, caption); break;
      case ControlKind::kKnob: PlaceKnob(r, memLoc); break;
      case ControlKind::kSlider:
        PlaceSlider(r, memLoc);
        // This runs after `PlaceSlider`, because `PlaceSlider` resets the bottom to 0.
        if (r.min != 0) {
          ControlPlacement& s = sliders_.at(static_cast<size_t>(r.index));
          s.min = r.min;
          s.value = std::max(s.value, r.min);  // a fader brings its value up to a new bottom
        }
        break;
      case ControlKind::kSwitch: PlaceOnOff(r.index, r.left, r.top, memLoc, caption); break;
      case ControlKind::kGroup: PlaceOptionGroup(r.index, r.left, r.top, memLoc, caption); break;
      case ControlKind::kSelector:
        if (!skipSelector) PlaceSelector(r.left, r.top, r.count, caption, false);
        break;
      case ControlKind::kDependentKnobs: UpdateDependentKnobs(r.index); break;
    }
  }
}

void SysPages::PlaceBox(int index, int left, int top, int width, int height, const QString& caption) {
  ControlPlacement& b = boxes_.at(static_cast<size_t>(index));
  // A left of -1 in a row hides the control; each `Place*` method follows this rule.
  if (left == -1) {
    b.visible = false;
    return;
  }
  b.left = left;
  b.top = top;
  b.width = width;
  b.height = height;
  b.caption = caption;
  b.visible = true;
}

void SysPages::PlaceKnob(const PageRow& r, int memLoc) {
  ControlPlacement& k = knobs_.at(static_cast<size_t>(r.index));
  if (r.left == -1) {
    k.visible = false;
    return;
  }
  k.model = Model();
  k.left = r.left;
  k.top = r.top;
  k.raiseLabel = r.raiseLabel;
  k.off = false;
  // A colour outside 0..4 is drawn as colour 0.
  k.color = r.color >= 0 && r.color <= 4 ? r.color : 0;
  k.format = r.format;
  k.max = r.max;
  k.memLoc = memLoc;
  k.twoBytes = IsTwoByteParam(memLoc, Model());
  k.caption = QString::fromUtf8(r.caption);
  k.value = ReadValue(memLoc);
  k.labelWidth = r.labelWidth;
  k.visible = true;
}

void SysPages::PlaceSlider(const PageRow& r, int memLoc) {
  ControlPlacement& s = sliders_.at(static_cast<size_t>(r.index));
  if (r.left == -1) {
    s.visible = false;
    return;
  }
  s.model = Model();
  s.left = r.left;
  s.top = r.top;
  s.off = false;
  s.max = r.max;
  s.min = 0;
  s.memLoc = memLoc;
  s.twoBytes = IsTwoByteParam(memLoc, Model());
  s.caption = QString::fromUtf8(r.caption);
  s.format = r.format;
  s.value = ReadValue(memLoc);
  s.labelWidth = r.labelWidth;
  s.visible = true;
}

void SysPages::PlaceOptionGroup(int group, int left, int top, int memLoc, const QString& caption) {
  ControlPlacement& g = groups_.at(static_cast<size_t>(group));
  if (left == -1) {
    g.visible = false;
    return;
  }
  SplitCaption(caption, OptionCountOf(group), g.caption, g.options);
  g.left = left;
  g.top = top;
  g.memLoc = memLoc;
  g.enabled = true;
  // A byte above the last option marks the last.
  g.selected = std::min<int>(Byte(memLoc), static_cast<int>(g.options.size()) - 1);
  g.visible = true;
}

void SysPages::PlaceOnOff(int index, int left, int top, int memLoc, const QString& caption) {
  ControlPlacement& s = switches_.at(static_cast<size_t>(index));
  if (left == -1) {
    s.visible = false;
    return;
  }
  s.left = left;
  s.top = top;
  s.caption = caption;
  s.memLoc = memLoc;
  // The value keeps the whole byte, but the picture reads bit 0 only. A byte of 2 therefore shows
  // as off.
  s.value = Byte(memLoc);
  s.on = (s.value & 1) != 0;
  s.visible = true;
}

void SysPages::PlaceSelector(int left, int top, int count, const QString& caption, bool vertical) {
  if (left == -1) {
    selector_.visible = false;
    return;
  }
  // The count is held to 1..10, and the selection always starts at 0. `LayOut` then restores the
  // remembered sub-page where a page keeps one.
  selector_.count = std::clamp(count, 1, 10);
  selector_.vertical = vertical;
  selector_.selected = 0;
  SplitCaption(caption, selector_.count, selector_.caption, selector_.options);
  selector_.left = left;
  selector_.top = top;
  selector_.visible = true;
}

void SysPages::SetKnobMax(ControlPlacement& k, int max) {
  k.max = max;
  // Example: with value 80 and a new top of 48, the value becomes 48. The buffer byte is left as
  // it was.
  k.value = std::min(k.value, max);  // a knob brings its value down to a new top
}

void SysPages::UpdateDependentKnobs(int sliderIndex) {
  // This only acts on page 14 of model 10, and only for faders 0 and 2.
  if (Model() != 10 || currentPage_ != 14) return;
  if (sliderIndex != 0 && sliderIndex != 2) return;
  const int v = ReadValue(sliders_.at(static_cast<size_t>(sliderIndex)).memLoc);
  if (sliderIndex == 0) {
    // A pitch-bend function reads the knobs as semitones, -24..+24.
    const bool bend = v == 2 || v == 4;
    for (int i : {0, 1}) {
      knobs_[static_cast<size_t>(i)].format = bend ? 1 : 0;
      SetKnobMax(knobs_[static_cast<size_t>(i)], bend ? 48 : 100);
    }
  } else {
    for (int i : {8, 9}) {
      // For fader 2, values other than 0, 1 and 2 leave knobs 8 and 9 in their current format.
      if (v == 0 || v == 1) knobs_[static_cast<size_t>(i)].format = 0;
      if (v == 2) knobs_[static_cast<size_t>(i)].format = 9;
    }
  }
}

// ---- Pages ----

void SysPages::ShowTab(int page) {
  // Model 0 shows no page. `Rebuild` sets the current page to -1 so that the same page is laid out
  // again.
  if (Model() == 0 || page == currentPage_) return;
  currentPage_ = page;
  HideAll();
  const int oldTab = currentTab_;
  // Leaving a grid page hides the grid. On a grid page, `LayOut` sets the grid mode itself.
  const bool gridPage = (page == 5 && ScaleBaseOf(Model()) >= 0) || (page == 6 && PhraseBaseOf(Model()) >= 0);
  if (!gridPage && grid_.mode == GridMode::kScales) ShowScalePage(false);
  if (!gridPage && grid_.mode == GridMode::kPhrases) ShowRiffSteps(false);
  LayOut(page);
  // If `LayOut` fails, `currentTab_` keeps the old tab, and that tab is set back to selected
  // straight after being set to normal.
  if (oldTab >= 0 && oldTab < kTabCount) tabFaces_[static_cast<size_t>(oldTab)] = TabFace::kNormal;
  if (currentTab_ >= 0 && currentTab_ < kTabCount) tabFaces_[static_cast<size_t>(currentTab_)] = TabFace::kSelected;
}

void SysPages::Rebuild() {
  const int page = currentPage_;
  currentPage_ = -1;
  ShowTab(page);
}

void SysPages::ModelChanged() {
  // When the new model has the current tab, the same page is laid out again. Otherwise the window
  // falls back to page 1, which all models have.
  if (TabAvailable(currentTab_))
    Rebuild();
  else
    ShowTab(1);
}

// A tab is recorded only when its table has rows. An empty table leaves the stock hidden and
// returns false. Pages 1 to 3 share the system table, and page 7 uses its own table on model 8
// only.
bool SysPages::LayOut(int page) {
  using T = PageTableId;
  const int32_t model = Model();
  auto table = [&](T id, int tab) {
    const auto rows = PageRows(model, id);
    if (rows.empty()) return false;
    PlaceRows(rows);
    currentTab_ = tab;
    return true;
  };
  switch (page) {
    case 1:
    case 2:
    case 3: return table(T::kSystem, 0);
    case 7: return model == 8 ? table(T::kGlobal, 7) : table(T::kSystem, 0);
    case 4: return table(T::kMidi, 1);
    case 5:
      // A model without user scales has no grid to lay out: its bytes would be another model's.
      if (ScaleBaseOf(model) < 0 || !table(T::kHarmonist, 2)) return false;
      pageDataBase_ = ScaleBaseOf(model);
      // The scale range, phrase and preamp sub-page each survive leaving the page and are held to
      // the selector's current count.
      selector_.selected = std::clamp(scaleRange_, 0, selector_.count - 1);
      RefreshScaleCaptions();
      ShowScalePage(true);
      return true;
    case 6:
      if (PhraseBaseOf(model) < 0 || !table(T::kAutoRiff, 3)) return false;
      pageDataBase_ = PhraseBaseOf(model);
      selector_.selected = std::clamp(phraseShown_, 0, selector_.count - 1);
      RefreshRiffCaptions();
      ShowRiffSteps(true);
      return true;
    case 8: return table(T::kCustomOdDs, 4);
    case 9:
      if (!table(T::kCustomPreamp, 5)) return false;
      // The sub-page is restored only when the model's table placed a selector.
      if (selector_.visible) {
        selector_.selected = std::clamp(preampSubPage_, 0, selector_.count - 1);
        ShowCustomPreamp();
      }
      return true;
    case 10: return table(T::kCustomWah, 6);
    case 11: {
      const auto rows = PageRows(model, T::kSystemPreamp);
      if (rows.empty()) return false;
      currentTab_ = 8;
      if (model != 10) {
        PlaceRows(rows);
        ShowSystemPreamp();
        return true;
      }
      // The preamp that "Preamp Mode" names; Patch, and a mode the unit does not have, show the first.
      const int mode = Byte(kPreampModeByte);
      // Example: mode 1 (System 1) and mode 0 (Patch) both show preamp 0, and mode 3 shows preamp
      // 2.
      const int preamp = mode == 2 ? 1 : mode == 3 ? 2 : 0;
      PlaceRows(rows, {SystemPreampOf(preamp), 0});
      selector_.selected = preamp;
      ShowSystemPreamp();
      return true;
    }
    case 12: return table(T::kInput, 9);
    case 13: return table(T::kOutput, 10);
    case 14: return table(T::kExpPedal, 11);
    case 15:
      if (!table(T::kCtlPedal, 12)) return false;
      ShowCtlPedal();
      return true;
    default: return false;
  }
}

int SysPages::SystemPreampOf(int preamp) const {
  // The preamp number is held to 0..2, so any value reads a real record.
  return kSystemPreamps[std::clamp(preamp, 0, 2)];
}

// Each model keeps its custom preamps in its own layout. Model 6 uses 9-byte records with knobs 0
// to 7; model 8 uses 7-byte records; model 10 finds them inside a system preamp, 33 or 65 bytes
// from its head depending on the byte at head + 2. Fader 0 takes the record's first byte, and knob
// i takes the byte 1 + i after it.
void SysPages::ShowCustomPreamp() {
  const int32_t model = Model();
  const int n = preampSubPage_;
  int preamp = 0;
  int lastKnob = 5;
  if (model == 6) {
    preamp = 10342 + 9 * n;
    lastKnob = 7;
  } else if (model == 8) {
    // Example: on model 8, sub-page 1 starts at 13786 and its speaker at 13805.
    preamp = 13779 + 7 * n;
  } else if (model == 10) {
    const int head = SystemPreampOf(n);
    preamp = head + (Byte(head + 2) == 0 ? 33 : 65);
  } else {
    return;
  }
  boxes_[0].caption = QStringLiteral("Custom Preamp %1").arg(n + 1);
  auto rebind = [this](ControlPlacement& c, int memLoc) {
    c.memLoc = memLoc;
    c.twoBytes = IsTwoByteParam(memLoc, Model());
    c.value = ReadValue(memLoc);
    c.off = false;
  };
  rebind(sliders_[0], preamp);
  for (int i = 0; i <= lastKnob; ++i) rebind(knobs_[static_cast<size_t>(i)], preamp + 1 + i);
  // Model 6 has no speaker part, so box 1 and the speaker controls keep what the table gave them.
  if (model == 6) return;
  boxes_[1].caption = QStringLiteral("Custom Speaker %1").arg(n + 1);
  ControlPlacement& number = groups_[k4A];
  ControlPlacement& cabinet = groups_[k2A];
  if (model == 10 || n < 2) {
    const int speaker = model == 10 ? preamp + 7 : 13800 + 5 * n;
    rebind(sliders_[1], speaker);
    rebind(knobs_[6], speaker + 1);
    rebind(knobs_[7], speaker + 2);
    for (auto [group, memLoc] : {std::pair{&number, speaker + 3}, std::pair{&cabinet, speaker + 4}}) {
      group->memLoc = memLoc;
      // A stored value above the last option shows the last option as selected.
      group->selected = std::min<int>(Byte(memLoc), static_cast<int>(group->options.size()) - 1);
      group->enabled = true;
    }
    return;
  }
  // The GT-8 has no third custom speaker: its controls show off and edit nothing.
  for (ControlPlacement* c : {&sliders_[1], &knobs_[6], &knobs_[7]}) {
    c->value = 0;
    c->off = true;
  }
  for (ControlPlacement* g : {&number, &cabinet}) {
    g->selected = -1;
    g->enabled = false;
  }
}

void SysPages::ShowSystemPreamp() {
  const int32_t model = Model();
  int record = 0;
  // A channel byte other than 0 is channel B: no value reaches past the two channel records.
  if (model == 8) {
    // Channel B's record starts 17 bytes after channel A's.
    record = kGT8ChannelRecord + (Byte(kGT8ChannelByte) != 0 ? 17 : 0);
  } else if (model == 10) {
    const int n = std::clamp(selector_.selected, 0, 2);
    boxes_[0].caption = QStringLiteral("System Preamp %1").arg(n + 1);
    const int head = SystemPreampOf(n);
    // The channel record starts 16 bytes after the preamp's head, or 48 bytes after it when the
    // byte at head + 2 is not 0.
    record = head + 16 + (Byte(head + 2) != 0 ? 32 : 0);
  } else {
    return;
  }
  PlaceRows(ChannelRows(model), {record, 0});
}

void SysPages::ShowCtlPedal() {
  // Selection 0 edits pedals 1 and 2, and selection 1 edits pedals 3 and 4. Example: s = 1 gives
  // record bases 19329 and 19345 and extra bases 19232 and 19233.
  const int s = std::clamp(selector_.selected, 0, 1);
  PlaceBox(0, 150, 105, 7980, 2010, QStringLiteral("CTL Pedal %1").arg(2 * s + 1));
  PlaceBox(1, 150, 2145, 7980, 2010, QStringLiteral("CTL Pedal %1").arg(2 * s + 2));
  PlaceRows(CtlPedalRows(0), {19281 + 48 * s, 19229 + 3 * s});
  PlaceRows(CtlPedalRows(1), {19297 + 48 * s, 19230 + 3 * s});
}

// ---- The note grid ----

void SysPages::ShowRiffSteps(bool show) {
  grid_.mode = show ? GridMode::kPhrases : GridMode::kHidden;
  // Only the phrase grid offers the fill-in button; the scale grid hides it.
  grid_.fillInShown = show;
  if (!show) return;
  grid_.rows[0] = QStringLiteral("Step 1 ");
  for (int i = 1; i < kGridRows; ++i) grid_.rows[static_cast<size_t>(i)] = QString::number(i + 1) + QLatin1Char(' ');
}

void SysPages::ShowScalePage(bool show) {
  grid_.mode = show ? GridMode::kScales : GridMode::kHidden;
  grid_.fillInShown = false;
  if (show) LabelScaleRows();
}

void SysPages::LabelScaleRows() {
  const int v = selector_.selected;
  // Each scale range holds 13 scales. Example: range 1 labels row 1 as 13 + 1 + 1 = 15.
  grid_.rows[0] = v == 0 ? QStringLiteral("Scale 1 ") : QStringLiteral("14 ");
  for (int r = 1; r < kGridRows; ++r)
    grid_.rows[static_cast<size_t>(r)] = QString::number(13 * v + r + 1) + QLatin1Char(' ');
}

void SysPages::RefreshRiffCaptions() {
  // A phrase takes 192 bytes, stored key by key, with every step of one key before the next key.
  // Step s of key k goes to box 16k + s.
  int i = pageDataBase_ + 192 * selector_.selected;
  for (int k = 0; k < kGridColumns; ++k)
    for (int s = 0; s < kGridRows; ++s) grid_.boxes[static_cast<size_t>(16 * k + s)] = RiffNoteText(Byte(i++), k);
}

void SysPages::RefreshScaleCaptions() {
  // A scale range takes 156 bytes, stored scale by scale, with one byte per column.
  int i = pageDataBase_ + 156 * selector_.selected;
  for (int r = 0; r < kGridRows; ++r)
    for (int k = 0; k < kGridColumns; ++k) grid_.boxes[static_cast<size_t>(16 * k + r)] = RiffNoteText(Byte(i++), k);
}

int SysPages::ScaleByte(int box) const {
  // Example: with range 1, the box in column 3, row 2 is byte base + 156 + 24 + 3.
  return pageDataBase_ + 156 * selector_.selected + 12 * (box % kGridRows) + box / kGridRows;
}

// A hidden grid or an unknown box gives an empty menu and clears the offered ids. Each of the
// twelve pitch submenus, from the highest pitch down, lists the four octaves of its note; the
// lowest pitch also offers value 48.
std::vector<NoteMenuEntry> SysPages::ClickGridBox(int box) {
  menuIds_.clear();
  if (grid_.mode == GridMode::kHidden || box < 0 || box >= kGridBoxes) return {};
  clickedBox_ = box;
  const int k = box / kGridRows;
  std::vector<NoteMenuEntry> menu;
  auto button = [this](int value, int key) {
    menuIds_.push_back(kNoteMenuBase + value);
    return NoteMenuEntry{kNoteMenuBase + value, RiffNoteText(value, key), false, {}};
  };
  for (int q = 11; q >= 0; --q) {
    NoteMenuEntry sub{0, RiffNoteText(24, k + q), false, {}};
    if (q == 0) sub.entries.push_back(button(48, k));
    for (int octave : {36, 24, 12, 0}) sub.entries.push_back(button(octave + q, k));
    menu.push_back(std::move(sub));
  }
  if (grid_.mode == GridMode::kScales) {
    // Only boxes in the first column offer fill-in, and `ChooseNote` copies that column across its
    // row.
    if (box < kGridRows) {
      menuIds_.push_back(kScaleFillInId);
      menu.push_back({kScaleFillInId, QStringLiteral("fill-in  ->>"), true, {}});
    }
  } else {
    NoteMenuEntry repeat = button(49, k);
    repeat.beginGroup = true;
    menu.push_back(repeat);
    menu.push_back(button(50, k));
  }
  return menu;
}

void SysPages::ChooseNote(int id) {
  // An id is taken once: the offered ids are cleared whether or not it matches. A stale or foreign
  // id therefore changes nothing.
  const bool offered = std::find(menuIds_.begin(), menuIds_.end(), id) != menuIds_.end();
  menuIds_.clear();
  if (!offered || grid_.mode == GridMode::kHidden) return;
  if (id == kScaleFillInId) {
    // Only first-column boxes offer fill-in, so `clickedBox_` is a row number here.
    const int j = pageDataBase_ + 156 * selector_.selected + 12 * clickedBox_;
    for (int c = 1; c < kGridColumns; ++c) SetByte(j + c, Byte(j));
    RefreshScaleCaptions();
    return;
  }
  const int j = grid_.mode == GridMode::kScales ? ScaleByte(clickedBox_)
                                                : pageDataBase_ + 192 * selector_.selected + clickedBox_;
  SetByte(j, id - kNoteMenuBase);
  // Only the clicked box's caption is rebuilt, and it is read back from the byte that was just
  // written.
  grid_.boxes[static_cast<size_t>(clickedBox_)] = RiffNoteText(Byte(j), clickedBox_ / kGridRows);
}

void SysPages::FillIn() {
  if (grid_.mode != GridMode::kPhrases) return;
  const int i = pageDataBase_ + 192 * selector_.selected;
  // Step s of the first key is copied into the same step of every other key in the shown phrase.
  for (int s = 0; s < kGridRows; ++s)
    for (int k = 1; k < kGridColumns; ++k) SetByte(i + 16 * k + s, Byte(i + s));
  RefreshRiffCaptions();
}

// ---- The user's edits ----

void SysPages::ClickOption(int group, int option) {
  if (group < 0 || group >= kOptionGroupCount) return;
  ControlPlacement& g = groups_[static_cast<size_t>(group)];
  // Clicks on a hidden or disabled group, on an option out of range, or on the option already
  // chosen write nothing.
  if (!g.visible || !g.enabled || option < 0 || option >= OptionCountOf(group) || option == g.selected) return;
  SetByte(g.memLoc, option);
  g.selected = option;
  // On the system preamp page this group chooses the channel the preamp's controls edit.
  if (group == k2B && currentPage_ == 11) ShowSystemPreamp();
}

// Each page stores the chosen sub-page, so that `LayOut` shows the same one when the page is
// visited again.
void SysPages::ClickSelector(int option) {
  if (!selector_.visible || option < 0 || option >= selector_.count || option == selector_.selected) return;
  selector_.selected = option;
  switch (currentPage_) {
    case 5:
      if (grid_.mode != GridMode::kScales) return;
      scaleRange_ = option;
      LabelScaleRows();
      RefreshScaleCaptions();
      break;
    case 6:
      if (grid_.mode != GridMode::kPhrases) return;
      phraseShown_ = option;
      RefreshRiffCaptions();
      break;
    case 9:
      preampSubPage_ = option;
      ShowCustomPreamp();
      break;
    case 11:
      // The head rows follow the chosen preamp too, so that the page edits one preamp only.
      PlaceRows(PageRows(Model(), PageTableId::kSystemPreamp), {SystemPreampOf(option), 0}, true);
      ShowSystemPreamp();
      break;
    case 15: ShowCtlPedal(); break;
    default: break;
  }
}

void SysPages::ClickSwitch(int index) {
  if (index < 0 || index >= kSwitchCount) return;
  ControlPlacement& s = switches_[static_cast<size_t>(index)];
  if (!s.visible) return;
  // The picture judges bit 0 alone, so a stray byte turns to what the picture did not show.
  const int v = (Byte(s.memLoc) & 1) != 0 ? 0 : 1;
  SetByte(s.memLoc, v);
  s.value = v;
  s.on = v != 0;
}

void SysPages::ChangeKnob(int index, int value) {
  if (index < 0 || index >= kKnobCount) return;
  ControlPlacement& k = knobs_[static_cast<size_t>(index)];
  // Values outside the knob's range, and knobs that are hidden or off, are ignored. One or two
  // bytes are written, as `WriteParam` decides.
  if (!k.visible || k.off || value < k.min || value > k.max) return;
  WriteParam(state_.buffer, k.memLoc, Model(), value);
  k.value = value;
}

void SysPages::ChangeSlider(int index, int value) {
  if (index < 0 || index >= kSliderCount) return;
  ControlPlacement& s = sliders_[static_cast<size_t>(index)];
  if (!s.visible || s.off || value < s.min || value > s.max) return;
  WriteParam(state_.buffer, s.memLoc, Model(), value);
  s.value = value;
  // A change to fader 0 or 2 on page 14 can change the range and format of the knobs tied to it.
  UpdateDependentKnobs(index);
}

}  // namespace tnr::rackdata
