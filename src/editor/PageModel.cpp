/*
 * Holds the placed state of a parameter page (knobs, faders, check objects, captions and lines) as
 * plain data that a view draws. Each Add call places a pool element at twip offsets from its row's
 * x and y, binds it to a patch byte, and fills its name, maximum and value from the model's tables
 * and the edit buffer. Knobs and faders are then recorded among the page's value controls. Changes
 * reach the view through Changed, and only when a view is attached. Lines read the frame and the
 * divider, so the frame and HLine must run before AddVLine.
 */
#include "editor/PageModel.h"

#include <cctype>
#include <cmath>

#include "editor/EditorState.h"
#include "model/Applicability.h"
#include "model/DataTables.h"
#include "model/NameLists.h"
#include "model/TwoByteParameters.h"

namespace tnr {
namespace {

// The parameter-name list of each model but the GT-10, which has a lookup of its own.
int NameTable(int32_t model) {
  // 0 stands for no list; ParamName returns an empty name for it, and the GT-10 never reaches this
  // switch.
  switch (model) {
    case kGT3: return 9;
    case kGT5: return 10;
    case kGT6: return 11;
    case kGT8: return 12;
    default: return 0;
  }
}

// A text split at "!" into `pieces` parts, the last taking the rest of the text.
std::vector<std::string> SplitAtMarks(const std::string& text, int pieces) {
  std::vector<std::string> out;
  size_t from = 0;
  // Always yields exactly `pieces` parts: "Mode!A!B" with 4 pieces gives "Mode", "A", "B", "".
  // Once no mark remains, from becomes npos and every later part is empty.
  for (int k = 0; k + 1 < pieces; ++k) {
    const size_t mark = from == std::string::npos ? std::string::npos : text.find('!', from);
    if (mark == std::string::npos) {
      out.push_back(from == std::string::npos ? std::string() : text.substr(from));
      from = std::string::npos;
    } else {
      out.push_back(text.substr(from, mark - from));
      from = mark + 1;
    }
  }
  out.push_back(from == std::string::npos ? std::string() : text.substr(from));
  return out;
}

// A name as a page shows it. Names of a block that holds several effects begin with the effect's
// short name ("PH:Rate"), which the page's title already gives ("PH : Phaser"): the page leaves
// it out, so that the captions of knobs set side by side stay apart.
std::string OnPage(const std::string& name) {
  const size_t colon = name.find(':');
  // Only a prefix of one to four capitals or digits is dropped: "PH:Rate" gives "Rate", while
  // "Rate:x" and ":x" stay whole.
  if (colon == std::string::npos || colon == 0 || colon > 4) return name;
  for (size_t i = 0; i < colon; ++i)
    if (!std::isupper(static_cast<unsigned char>(name[i])) && !std::isdigit(static_cast<unsigned char>(name[i])))
      return name;
  return name.substr(colon + 1);
}

// A width in twips as a whole number, halves to the even neighbour.
int64_t WholeTwips(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

}  // namespace

PageModel::PageModel(EditorState& state, const ProgramData& data)
    : s_(state), data_(data), routes_(ProgramPageRoutes()) {
  // The design places of the assign page's controls.
  struct Place {
    int32_t left, top, width;
  };
  // Places in twips, with each index matching kAssTexts; every label starts with its first member
  // false.
  constexpr Place kAssPlaces[kAssLabels] = {{270, 1290, 1020}, {270, 210, 795},  {2250, 210, 1485},
                                            {2250, 1290, 1230}, {6390, 75, 795},  {6390, 255, 795},
                                            {4575, 75, 795},   {4575, 255, 795},  {270, 75, 810},
                                            {2730, 75, 990},   {2280, 1860, 750}, {4680, 75, 1050}};
  constexpr const char* kAssTexts[kAssLabels] = {"Trigger source", "Source",    "Target Effect", "Target Parameter",
                                                 "Target",         "Min / Max", "Source",        "Min / Max",
                                                 "EXP Pedal",      "EXP Pedal Switch", "CTL Pedal",
                                                 "Amp Control Switch"};
  for (int i = 0; i < kAssLabels; ++i)
    assLabels[i] = {false, kAssPlaces[i].left, kAssPlaces[i].top, kAssPlaces[i].width, kAssTexts[i]};
  constexpr Place kComboPlaces[kCombos] = {{2250, 480, 1905}, {2250, 840, 1905}, {2250, 1560, 1905}, {270, 480, 1695},
                                      {270, 1560, 1695}};
  for (int i = 0; i < kCombos; ++i) {
    combos[i].left = kComboPlaces[i].left;
    combos[i].top = kComboPlaces[i].top;
  }
  ranges[0].left = 4065;
  ranges[1].left = 5880;
  // The range faders stand high enough for the target's value boxes to grow to two lines.
  ranges[0].top = ranges[1].top = 525;
  // The live edits of the pre-amp's channel switch and the delay type call these.
  s_.hooks.ShowPreampChannel = [this] { ShowPreampChannel(); };
  s_.hooks.UpdateSliderRanges = [this] { UpdateSliderRanges(); };
}

void PageModel::Changed(PagePart part, int index) {
  if (view_) view_->PartChanged(part, index);
}

// The number of leading patch bytes a model's pages may bind. The GT-10 allows the whole patch,
// and an unknown model gives 0, so InTable then rejects every index.
int32_t PageModel::TableSize(int32_t model) {
  switch (model) {
    case kGT3: return 374;
    case kGT5: return 353;
    case kGT6: return 394;
    case kGT8: return 660;
    case kGT10: return kPatchBytes;
    default: return 0;
  }
}

bool PageModel::InTable(int32_t index) const { return index >= 0 && index < TableSize(s_.Model); }

int32_t PageModel::MaxValue(int32_t index) const {
  const ModelTables* t = data_.Tables(s_.Model);
  // A model without tables, or an index past its maximum list, gives 0.
  if (!t || index < 0 || static_cast<size_t>(index) >= t->maxValues.size()) return 0;
  return t->maxValues[static_cast<size_t>(index)];
}

// A two-byte value joins seven-bit halves, high first: bytes 3 and 20 give 3 × 128 + 20 = 404. On
// the last byte it reads that byte alone.
int32_t PageModel::ByteValue(int32_t index, bool twoBytes) const {
  if (index < 0 || index >= kPatchBytes) return 0;
  const int32_t high = s_.EditBuffer[static_cast<size_t>(index)];
  if (!twoBytes || index + 1 >= kPatchBytes) return high;
  return high * 128 + s_.EditBuffer[static_cast<size_t>(index) + 1];
}

bool PageModel::Applies(int32_t index) const { return ParameterApplies(s_.EditBuffer, index, s_.Model); }

std::string PageModel::ParamName(int32_t index) const {
  if (s_.Model == kGT10) return ParamNameGT10(data_, index).value_or("");
  const int table = NameTable(s_.Model);
  if (table == 0) return "";
  const std::string* t = data_.Text(table, index);
  return t ? *t : "";
}

bool PageModel::AppendValueControl(PageControlRef ref) {
  // A full or negative count records nothing and returns false.
  if (s_.PageValueCount < 0 || s_.PageValueCount >= kValueControls) return false;
  s_.PageValueControls[static_cast<size_t>(s_.PageValueCount)] = ref;
  ++s_.PageValueCount;
  return true;
}

bool PageModel::AddKnob(int32_t index, int32_t x, int32_t y, int32_t color, int32_t paramIndex, int32_t labelWidth,
                        int32_t min) {
  // Controller ids bypass the table check, take kControllerMax as their maximum and read no byte,
  // so the knob keeps its previous value.
  const bool controller = paramIndex >= kControllerId;
  if (index < 0 || index >= kKnobs || (!controller && !InTable(paramIndex))) return false;
  // Room is checked before anything is written, so a full list leaves the knob untouched.
  if (s_.PageValueCount >= kValueControls) return false;
  KnobPart& k = knobs[static_cast<size_t>(index)];
  // The picture sits 15 twips right of and 90 above the row's point, and the name 45 left of and
  // 360 above it.
  k.left = x + 15;
  k.top = y - 90;
  k.tFormat = paramIndex;
  k.min = min;
  if (controller) {
    k.max = kControllerMax;
    k.name = "MIDI CC#";
  } else {
    k.max = MaxValue(paramIndex);
    k.name = OnPage(ParamName(paramIndex));
    k.value = ByteValue(paramIndex, IsTwoByteParameter(paramIndex, s_.Model));
  }
  k.colour = color;
  k.labelWidth = labelWidth;
  k.nameLeft = x - 45;
  k.nameTop = y - 360;
  k.off = !Applies(paramIndex);
  k.visible = true;
  AppendValueControl({PageControlKind::kKnob, static_cast<int16_t>(index)});
  Changed(PagePart::kKnob, index);
  return true;
}

// Keeps the knob's place and its value-control entry. Only the GT-8 and GT-10 refresh the maximum
// and name, and only the GT-10 takes the new minimum.
bool PageModel::RebindKnob(int32_t index, int32_t paramIndex, int32_t min) {
  if (index < 0 || index >= kKnobs || !InTable(paramIndex)) return false;
  KnobPart& k = knobs[static_cast<size_t>(index)];
  k.tFormat = paramIndex;
  if (s_.Model == kGT8 || s_.Model == kGT10) {
    if (s_.Model == kGT10) k.min = min;
    k.max = MaxValue(paramIndex);
    k.name = OnPage(ParamName(paramIndex));
  }
  k.value = ByteValue(paramIndex, IsTwoByteParameter(paramIndex, s_.Model));
  k.off = !Applies(paramIndex);
  Changed(PagePart::kKnob, index);
  return true;
}

bool PageModel::AddSlider(int32_t index, int32_t x, int32_t y, int32_t labelWidth, int32_t paramIndex) {
  if (index < 0 || index >= kSliders || !InTable(paramIndex)) return false;
  if (s_.PageValueCount >= kValueControls) return false;
  SliderPart& v = sliders[static_cast<size_t>(index)];
  // A fader is placed 150 twips left of and 90 above the row's point, with its name 135 left of
  // and 360 above it.
  v.left = x - 150;
  v.top = y - 90;
  v.tFormat = paramIndex;
  v.max = MaxValue(paramIndex);
  v.name = OnPage(ParamName(paramIndex));
  // Faders always read a single byte, even for a two-byte parameter.
  v.value = ByteValue(paramIndex, false);
  v.labelWidth = labelWidth;
  v.nameLeft = x - 135;
  v.nameTop = y - 360;
  v.off = !Applies(paramIndex);
  v.visible = true;
  v.toolTip = ValueToolTip(v.value, paramIndex, s_.Model);
  AppendValueControl({PageControlKind::kSlider, static_cast<int16_t>(index)});
  Changed(PagePart::kSlider, index);
  return true;
}

bool PageModel::RebindSlider(int32_t index, int32_t paramIndex) {
  if (index < 0 || index >= kSliders || !InTable(paramIndex)) return false;
  SliderPart& v = sliders[static_cast<size_t>(index)];
  v.tFormat = paramIndex;
  if (s_.Model == kGT8 || s_.Model == kGT10) {
    v.max = MaxValue(paramIndex);
    v.name = OnPage(ParamName(paramIndex));
  }
  v.value = ByteValue(paramIndex, false);
  v.off = !Applies(paramIndex);
  v.toolTip = ValueToolTip(v.value, paramIndex, s_.Model);
  Changed(PagePart::kSlider, index);
  return true;
}

bool PageModel::AddCheck(int32_t check, int32_t choices, int32_t x, int32_t y, int32_t paramIndex) {
  if (check < 0 || check >= kPageChecks) return false;
  cCheckRadio* c = s_.PageChecks()[static_cast<size_t>(check)];
  // A group shows as many choices as its pictures: another count would caption them wrongly.
  if (!c || choices != kCheckStyles[check].numChecks) return false;
  // -1 and -2 are the Edit and Back boxes, which bind no byte and select choice 0.
  if (paramIndex != -1 && paramIndex != -2 && !InTable(paramIndex)) return false;
  c->SetLeft(x);
  c->SetTop(y - 90);
  const std::string text = paramIndex == -2 ? "Back" : paramIndex == -1 ? "Edit" : OnPage(ParamName(paramIndex));
  if (choices == 1) {
    c->SetText({text});
    c->SetEnabled(true);
  } else {
    // Title first in the name, last among the captions.
    std::vector<std::string> pieces = SplitAtMarks(text, choices + 1);
    std::vector<std::string> texts(pieces.begin() + 1, pieces.end());
    texts.push_back(pieces.front());
    c->SetText(texts);
    c->SetEnabled(Applies(paramIndex));
  }
  c->SetSelected(paramIndex < 0 ? 0 : ByteValue(paramIndex, false));
  c->SetVisible(true);
  c->SetTFormat(paramIndex);
  checkShown[static_cast<size_t>(check)] = true;
  return true;
}

// Unlike AddCheck, -1 and -2 fail the table test here, so Edit and Back boxes cannot be refreshed.
bool PageModel::RefreshCheck(int32_t check, int32_t paramIndex, bool testApplies) {
  if (check < 0 || check >= kPageChecks || !InTable(paramIndex)) return false;
  cCheckRadio* c = s_.PageChecks()[static_cast<size_t>(check)];
  if (!c) return false;
  if (testApplies) c->SetEnabled(Applies(paramIndex));
  c->SetSelected(ByteValue(paramIndex, false));
  c->SetTFormat(paramIndex);
  return true;
}

bool PageModel::AddCaption(int32_t index, int32_t x, int32_t width, int32_t y, const std::string& text,
                           bool noLines) {
  if (index < 0 || index >= kCaptions) return false;
  // Without a view every text measures 0 twips wide.
  const double w = view_ ? view_->TextWidth(text) : 0.0;
  TextPart& c = captions[static_cast<size_t>(index)];
  c.text = text;
  c.width = static_cast<int32_t>(WholeTwips(w));
  // Centred in steps of 15 twips; the division truncates toward zero.
  c.left = static_cast<int32_t>(x + 15 * (WholeTwips(width - w - 15) / 30));
  c.top = y - 180;
  c.visible = true;
  Changed(PagePart::kCaption, index);
  if (!noLines) {
    // A caption wider than its place leaves no room for its lines: drawn, they would cross it.
    const bool room = c.left - 60 > x;
    ruleLines[static_cast<size_t>(index)] = {room, x, y - 90, c.left - 60, y - 90};
    ruleLines[static_cast<size_t>(index) + 10] = {room, c.left + c.width + 60, y - 90, x + width, y - 90};
    Changed(PagePart::kRuleLine, index);
    Changed(PagePart::kRuleLine, index + 10);
  }
  return true;
}

void PageModel::AddHLine(int32_t rightMargin, int32_t x, int32_t y) {
  // Ends 15 twips plus the margin inside the frame's width, so the page frame must be set first.
  // Its y then bounds the vertical lines.
  line3 = {true, x, y - 90, frame.width - 15 - rightMargin, y - 90};
  Changed(PagePart::kLine3, 0);
}

void PageModel::AddHLine2(int32_t rightMargin, int32_t x, int32_t y) {
  lines2[0] = {true, x, y - 90, frame.width - 15 - rightMargin, y - 90};
  Changed(PagePart::kLine2, 0);
}

bool PageModel::AddVLine(int32_t index, int32_t x) {
  if (index < 0 || index >= kLines2) return false;
  LinePart& l = lines2[static_cast<size_t>(index)];
  // Lines 0 and 1 stand above the divider, 2 and 3 below it.
  if (index < 2) l = {true, x, frame.linesTop, x, line3.visible ? line3.y1 : frame.height};
  else l = {true, x, line3.visible ? line3.y1 : 1905, x, frame.height};
  Changed(PagePart::kLine2, index);
  return true;
}

// The offset is ORed, not added, into the patch's base address.
void PageModel::SetBlockAddress(int32_t offset) { s_.BlockAddress = s_.PatchBaseAddress | offset; }

// KnobTurned, SliderMoved and RangeMoved record values the view already shows, so they skip
// Changed; the Set calls below notify the view.
void PageModel::KnobTurned(int32_t index, int32_t value) {
  if (index >= 0 && index < kKnobs) knobs[static_cast<size_t>(index)].value = value;
}

void PageModel::SliderMoved(int32_t index, int32_t value) {
  if (index >= 0 && index < kSliders) sliders[static_cast<size_t>(index)].value = value;
}

void PageModel::RangeMoved(int32_t index, int32_t minValue, int32_t maxValue) {
  if (index < 0 || index >= kRanges) return;
  ranges[static_cast<size_t>(index)].minValue = minValue;
  ranges[static_cast<size_t>(index)].maxValue = maxValue;
}

void PageModel::SetKnobValue(int32_t index, int32_t value) {
  if (index < 0 || index >= kKnobs) return;
  knobs[static_cast<size_t>(index)].value = value;
  Changed(PagePart::kKnob, index);
}

void PageModel::SetSliderValue(int32_t index, int32_t value) {
  if (index < 0 || index >= kSliders) return;
  sliders[static_cast<size_t>(index)].value = value;
  Changed(PagePart::kSlider, index);
}

void PageModel::SetKnobTFormat(int32_t index, int32_t tFormat) {
  if (index < 0 || index >= kKnobs) return;
  knobs[static_cast<size_t>(index)].tFormat = tFormat;
  Changed(PagePart::kKnob, index);
}

void PageModel::SetSliderToolTip(int32_t index, const std::string& tip) {
  if (index < 0 || index >= kSliders) return;
  sliders[static_cast<size_t>(index)].toolTip = tip;
  Changed(PagePart::kSlider, index);
}

// Only notifies the view; the knob's data is left as it is.
void PageModel::RedrawKnob(int32_t index) {
  if (index >= 0 && index < kKnobs) Changed(PagePart::kKnob, index);
}

void PageModel::SetRangePictureVisible(bool visible) {
  rangePictureVisible = visible;
  Changed(PagePart::kRangePicture, 0);
}

}  // namespace tnr
