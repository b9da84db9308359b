// After an edit of a byte that decides which others mean something, the page's controls show
// again which of their bytes apply; and the descriptions that value lists carry for tool tips.
#include "editor/EditorState.h"
#include "editor/PageModel.h"
#include "model/DataTables.h"
#include "model/NameLists.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

// The GT-5 harmonist page shows two knobs in one of two display codes, by the two voices' modes.
constexpr int32_t kHarmonistPage = 511;
constexpr int32_t kShownAsRatio = -51, kShownAsSteps = -84;
constexpr int32_t kHarmonistByte = 96;
// The GT-10 pre-amp page and the values that let its customize buttons show.
constexpr int32_t kPreampPage = 1003;
constexpr int32_t kCustomPreamp = 39, kCustomSpeaker = 9;

// The check objects refreshed: the single boxes 1c and 1d and the 4-choice groups keep their state.
constexpr PageCheck kRefreshed[] = {kCheck1a, kCheck1b, kCheck2a, kCheck2b, kCheck3a, kCheck3b, kCheck5a, kCheck5b};

}  // namespace

void PageModel::RefreshPage() {
  for (int i = 0; i < kKnobs; ++i) {
    KnobPart& k = knobs[static_cast<size_t>(i)];
    if (!k.visible) continue;
    const int32_t byte = k.tFormat == kShownAsRatio || k.tFormat == kShownAsSteps ? kHarmonistByte : k.tFormat;
    const bool off = !Applies(byte);
    if (off != k.off) {
      k.off = off;
      Changed(PagePart::kKnob, i);
    }
  }
  for (int i = 0; i < kSliders; ++i) {
    SliderPart& v = sliders[static_cast<size_t>(i)];
    if (!v.visible) continue;
    const bool off = !Applies(v.tFormat);
    if (off != v.off) {
      v.off = off;
      Changed(PagePart::kSlider, i);
    }
  }
  const auto checks = s_.PageChecks();
  for (PageCheck k : kRefreshed)
    if (cCheckRadio* c = checks[k]; c && checkShown[k]) c->SetEnabled(Applies(c->TFormat()));

  if (s_.PageCode == kHarmonistPage) {
    const std::pair<int, int32_t> shown[] = {{2, 86}, {8, 95}};
    for (auto [knob, mode] : shown) {
      KnobPart& k = knobs[static_cast<size_t>(knob)];
      k.tFormat = s_.EditBuffer[static_cast<size_t>(mode)] != 0 ? kShownAsRatio : kShownAsSteps;
      // Its value set again, so that the text follows the new format.
      Changed(PagePart::kKnob, knob);
    }
  }
  if (s_.PageCode == kPreampPage) {
    const int32_t b = s_.BlockBaseIndex;
    auto holds = [this](int32_t i, int32_t v) { return i >= 0 && i < kPatchBytes && s_.EditBuffer[static_cast<size_t>(i)] == v; };
    const bool shown[kGoButtons] = {holds(b, kCustomPreamp), holds(b + 11, kCustomSpeaker)};
    for (int i = 0; i < kGoButtons; ++i) {
      goButtons[static_cast<size_t>(i)].visible = shown[i];
      goLabels[static_cast<size_t>(i)].visible = shown[i];
      Changed(PagePart::kGoButton, i);
      Changed(PagePart::kGoLabel, i);
    }
  }
}

std::string PageModel::ValueToolTip(int32_t value, int32_t paramIndex, int32_t model) const {
  if (model != kGT8 && model != kGT10) return "";
  const ModelTables* t = data_.Tables(model);
  if (!t || paramIndex < 0 || paramIndex >= TableSize(model) ||
      static_cast<size_t>(paramIndex) >= t->formatCodes.size())
    return "";
  const int list = DescribedValueList(t->formatCodes[static_cast<size_t>(paramIndex)]);
  if (list == 0) return "";
  const TableText text = TextAt(data_, list, value);
  if (!text) return "";
  const size_t mark = text->find('\\');
  if (mark == std::string::npos) return "";
  return " " + text->substr(mark + 1) + " ";
}

}  // namespace tnr
