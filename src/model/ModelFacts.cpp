/*
 * Checks at compile time that the model table has one row per model in model order and that the
 * models' store areas and device id slots lie end to end, then builds bank texts and model names
 * from a model's row.
 */
#include "model/ModelFacts.h"

#include <string>

namespace tnr {
namespace {

constexpr bool RowsInModelOrder() {
  // FactsOf indexes kModelFacts by ModelSlot, so a row out of place would give one model another's
  // facts.
  if (std::size(kModelFacts) != std::size(kAllModels)) return false;
  for (size_t k = 0; k < std::size(kAllModels); ++k)
    if (kModelFacts[k].model != kAllModels[k]) return false;
  return true;
}
static_assert(RowsInModelOrder(), "one row per model, in the order of kAllModels");

// The store holds the models' areas one after the other, then a device id slot of two bytes each.
constexpr bool StoreAreasFollowEachOther() {
  int next = 0;
  for (const ModelFacts& f : kModelFacts) {
    if (f.storeFirst != next) return false;
    next = f.storeFirst + f.storeSize;
  }
  // The slots start where the last area ends: the GT-10's area ends at 19105 + 24747 = 43852, the
  // GT-3's deviceIdIndex, and each later slot is two further on.
  for (const ModelFacts& f : kModelFacts) {
    if (f.deviceIdIndex != next) return false;
    next += 2;
  }
  return true;
}
static_assert(StoreAreasFollowEachOther());

}  // namespace

std::string GroupedBankText(int32_t model, int bank) {
  const ModelFacts* f = FactsOf(model);
  if (!f || f->banksPerGroup <= 0) return {};
  // With the GT-5's 5 banks per group, bank 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so "2-3".
  return std::to_string(bank / f->banksPerGroup + 1) + "-" + std::to_string(bank % f->banksPerGroup + 1);
}

std::string ModelName(int32_t model) {
  const ModelFacts* f = FactsOf(model);
  return f ? std::string(f->name) : "GT-" + std::to_string(model);
}

}  // namespace tnr
