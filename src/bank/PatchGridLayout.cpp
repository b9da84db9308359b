/*
 * Turns a model's grid shape and the box table below into a PatchGridLayout, and maps points in
 * twips back to grid cells. MakePatchGridLayout must run first, because BoxLeft, BoxTopOf, HitBox
 * and HitLabel all read the fields it fills. The hit tests reduce y to an offset within a 345-twip
 * line and x to an offset within one box pitch. They then refuse gaps, and cells past the last
 * line.
 */
#include "bank/PatchGridLayout.h"

#include <cmath>

#include "bank/BankGrid.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

constexpr int32_t kTwipsPerPixel = 15;

struct BoxRow {
  int32_t model;
  int32_t firstBoxLeft, boxPitch, boxWidth;
};

// The GT-3 and GT-5 names are shorter: their boxes are narrower.
constexpr BoxRow kBoxRows[] = {
    {kGT3, 975, 1470, 1305},  {kGT5, 975, 1470, 1305},  {kGT6, 945, 1845, 1755},
    {kGT8, 945, 1845, 1755}, {kGT10, 945, 1845, 1755},
};

// The GT-10's preset banks follow its user banks but are numbered from 1 again.
constexpr int32_t kGT10PresetLabelOffset = -FactsFor(kGT10).userBanks;

// Rounds to the nearest multiple of 15, with halves going up: 22 twips gives 15, and 23 gives 30.
int32_t OnWholePixels(int32_t twips) {
  return static_cast<int32_t>(std::floor(static_cast<double>(twips) / kTwipsPerPixel + 0.5)) *
         kTwipsPerPixel;
}

// A point's offset from the grid's first box (or label column) as whole twips; halves go to the
// even neighbour.
int32_t Whole(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool InLineBand(double y, int32_t& dy) {
  if (y < PatchGridLayout::kBoxTop) return false;
  dy = Whole(y - PatchGridLayout::kBoxTop);
  return dy % PatchGridLayout::kLineHeight <= PatchGridLayout::kBoxHitHeight;
}

}  // namespace

int32_t PatchGridLayout::BoxLeft(int32_t patch) const {
  return OnWholePixels(firstBoxLeft + patch * boxPitch);
}

int32_t PatchGridLayout::BoxTopOf(int32_t bank) const {
  return OnWholePixels(LineTop(bank) + kBoxTop);
}

std::optional<PatchGridLayout> MakePatchGridLayout(int32_t model, bool isPresets) {
  const BankGridShape* shape = GridShapeOf(model);
  if (!shape) return std::nullopt;
  PatchGridLayout l;
  l.model = model;
  l.isPresets = isPresets;
  // A model with a grid shape but no row here keeps its box fields at 0, and HitBox and HitLabel
  // then refuse every point.
  for (const BoxRow& r : kBoxRows) {
    if (r.model != model) continue;
    l.firstBoxLeft = r.firstBoxLeft;
    l.boxPitch = r.boxPitch;
    l.boxWidth = r.boxWidth;
  }
  l.lastPatchIndex = shape->lastPatchInBank;
  if (isPresets) {
    l.StartBank = shape->firstPresetLine;
    l.EndBank = shape->firstPresetLine + shape->presetLines - 1;
    // User windows leave labelOffset at 0.
    l.labelOffset = model == kGT10 ? kGT10PresetLabelOffset : 0;
  } else {
    l.StartBank = 0;
    l.EndBank = shape->userLines - 1;
  }
  return l;
}

std::string BankLabelText(const PatchGridLayout& layout, int32_t bank) {
  if (layout.HasTmpLine() && bank == layout.TmpLine()) return "tmp";
  const int32_t n = bank + layout.labelOffset;
  const std::string grouped = GroupedBankText(layout.model, n);
  // With no grouped text, lines count from 1, so n 0 gives "1".
  return grouped.empty() ? std::to_string(n + 1) : grouped;
}

std::optional<GridCell> HitBox(const PatchGridLayout& layout, double x, double y) {
  int32_t dy = 0;
  // The pitch check keeps the modulo and division below from dividing by zero.
  if (layout.boxPitch <= 0 || x < layout.firstBoxLeft || !InLineBand(y, dy)) return std::nullopt;
  const int32_t dx = Whole(x - layout.firstBoxLeft);
  // GT-6 has pitch 1845 and width 1755, so dx 1800 falls in the 90-twip gap between boxes.
  if (dx % layout.boxPitch > layout.boxWidth) return std::nullopt;
  const GridCell cell{layout.StartBank + dy / PatchGridLayout::kLineHeight, dx / layout.boxPitch};
  // The temporary line past EndBank takes only patch 0.
  if (cell.bank > layout.LastLine() || cell.patch > layout.LastBoxOf(cell.bank))
    return std::nullopt;
  return cell;
}

std::optional<GridCell> HitLabel(const PatchGridLayout& layout, double x, double y) {
  int32_t dy = 0;
  if (layout.boxPitch <= 0 || x < PatchGridLayout::kLabelLeft || x > PatchGridLayout::kLabelRight ||
      !InLineBand(y, dy))
    return std::nullopt;
  const GridCell cell{layout.StartBank + dy / PatchGridLayout::kLineHeight, -1};
  if (cell.bank > layout.LastLine()) return std::nullopt;
  return cell;
}

}  // namespace tnr
