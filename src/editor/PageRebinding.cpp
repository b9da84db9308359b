// Two pages keep their controls while the bytes those controls edit follow a value on the page
// itself: the pre-amp page follows its channel switch, the delay page its delay type. The
// controls the page's layout placed are bound again in place; nothing is placed or hidden but the
// delay page's second-row fader.
#include "editor/EditorState.h"
#include "editor/PageModel.h"

namespace tnr {
namespace {

// The pre-amp's channel switch and the first byte of each channel.
struct PreampChannels {
  int32_t model;
  int32_t switchByte;
  int32_t channelA;
  int32_t channelB;
};
constexpr PreampChannels kPreampChannels[] = {{kGT8, 160, 163, 180}, {kGT10, 130, 144, 176}};

// The delay pages: the warp type moves the second row to the warp bytes, which lie further on on
// the GT-8.
constexpr int32_t kDelayPageGT10 = 1074;
constexpr int32_t kWarpFirstGT8 = 19, kWarpFirstGT10 = 17;
// The dual delay types use the two delays' own time, feedback and high cut; the warp type
// has no second-row fader.
constexpr int32_t kFirstDualType = 3, kLastDualType = 5, kWarpType = 9;

}  // namespace

void PageModel::ShowPreampChannel() {
  for (const PreampChannels& c : kPreampChannels) {
    if (c.model != s_.Model) continue;
    const bool channelB = s_.EditBuffer[static_cast<size_t>(c.switchByte)] != 0;
    s_.BlockBaseIndex = channelB ? c.channelB : c.channelA;
    s_.PreampChannelShown = channelB ? 1 : 0;
  }
  // Each control keeps its offset from the channel's first byte that the page gave it.
  const int32_t b = s_.BlockBaseIndex;
  for (int32_t k = 2; k <= 7; ++k) RebindKnob(k, b + k - 1, 0);
  RefreshCheck(kCheck1a, b + 7, false);
  RefreshCheck(kCheck3a, b + 8, true);
  RebindSlider(0, b);
  RefreshCheck(kCheck1b, b + 9, false);
  RebindKnob(8, b + 14, 0);
  RebindSlider(1, b + 11);
  RebindSlider(2, b + 12);
  RefreshCheck(kCheck2b, b + 13, false);
  RebindKnob(9, b + 10, 0);
  RebindKnob(10, b + 15, 0);
  RebindKnob(11, b + 16, 0);
  // The check boxes above are bound without their off state, and the GT-10's "Edit" buttons
  // show by the channel's types: the refresh makes both those of the channel now shown.
  RefreshPage();
  RunHook(s_.hooks.SetUpPagePresets);
}

void PageModel::UpdateSliderRanges() {
  const int32_t b = s_.BlockBaseIndex;
  if (b < 0 || b >= kPatchBytes) return;
  const int32_t type = s_.EditBuffer[static_cast<size_t>(b)];
  const bool dual = type >= kFirstDualType && type <= kLastDualType;
  RebindKnob(0, dual ? b + 6 : b + 1, 0);
  RebindKnob(1, dual ? b + 8 : b + 4, 0);
  RebindSlider(1, dual ? b + 9 : b + 5);
  RebindKnob(2, dual ? b + 10 : b + 3, 0);
  knobs[2].colour = dual ? 1 : 0;
  Changed(PagePart::kKnob, 2);
  const bool warp = type == kWarpType;
  if (warp) {
    const int32_t w = b + (s_.PageCode == kDelayPageGT10 ? kWarpFirstGT10 : kWarpFirstGT8);
    RebindKnob(5, w, 0);
    RebindKnob(6, w + 1, 0);
    RebindKnob(7, w + 2, 0);
  } else {
    RebindKnob(5, b + 11, 0);
    RebindKnob(6, b + 13, 0);
    RebindKnob(7, b + 15, 0);
  }
  sliders[2].visible = !warp;
  Changed(PagePart::kSlider, 2);
  RefreshPage();
}

}  // namespace tnr
