#include "bank/PatchBoxLook.h"

#include "bank/BankDocument.h"
#include "model/PresetNames.h"

namespace tnr {
namespace {

constexpr int32_t kFadeAmount = 600;    // of 1000 on the colour
constexpr int32_t kPresetTextAmount = 500;

}  // namespace

BoxLook LookOfBox(const BoxState& s, const PatchListColours& c, OleColour fontColour) {
  auto faded = [&](OleColour colour) {
    return s.faded ? BlendColours(colour, kGridBackground, kFadeAmount) : colour;
  };
  BoxLook look;
  look.outline = kBlack;
  look.text = fontColour;
  const bool dropTarget = s.dropTarget && !(s.present && s.dragSource);
  if (dropTarget) {
    look.fill = c.Dx;
    look.text = ContrastText(c.Dx);
  } else if (s.present) {
    look.fill = s.marked ? c.Sx : faded(s.isPresets ? c.Fx : c.Px);
  } else {
    // An empty place shows the name of the preset the unit keeps there, paler than a patch.
    look.text = BlendColours(kWhite, fontColour, kPresetTextAmount);
    look.showText = !c.FxH;
    if (c.FxH2) {
      look.fill = kGridBackground;
      look.outline = kClearedOutline;
    } else {
      look.fill = faded(c.Ex);
    }
  }
  // The box under a drag shows only that it is the target; a modified patch shows so even when
  // it is also not saved.
  if (!dropTarget) {
    if (s.modified) look.strips = c.Gx2;
    else if (s.notSaved) look.strips = c.Gx;
  }
  return look;
}

std::string BoxText(const BankDocument& document, const PatchGridLayout& layout, int32_t bank,
                    int32_t patch) {
  const int32_t e = document.PatchDataPresent(bank, patch);
  const auto& all = document.AllPatches();
  if (e >= 1 && !layout.isPresets && static_cast<size_t>(e) <= all.size())
    return all[e - 1]->Name();
  if (bank <= layout.EndBank || layout.isPresets)
    return PresetPatchName(document.Services().data, bank, patch, layout.model);
  return {};
}

}  // namespace tnr
