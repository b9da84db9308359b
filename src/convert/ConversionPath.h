#pragma once
#include <cstdint>
#include <vector>

#include "model/Patch.h"
#include "model/SystemDataStore.h"

namespace tnr {

// The models a patch passes through on its way from model `from` to model `to`, both included,
// taking the fewest converter runs: {from} when the two are equal, empty when no chain of
// converters leads there (the converters only ever go from the older units towards the GT-10,
// and among GT-3, GT-5 and GT-6 both ways) or when either code names no model.
std::vector<int32_t> FindConversionPath(int32_t from, int32_t to);

// The warning word one converter run left in the patch.
struct ConversionStep {
  int32_t from;
  int32_t to;
  int32_t flags;
};

enum class ConversionOutcome {
  kSameModel,  // the patch already has the model: nothing changed
  kConverted,  // converted; see the steps for the warnings
  kNoPath,     // no converter leads there: nothing changed, the caller must refuse the patch
};

struct ConversionResult {
  ConversionOutcome outcome = ConversionOutcome::kNoPath;
  // One entry per converter run, in order. Runs of different text sets (bit 31) can't share one
  // warning word, so each run's word is kept here for the caller to show.
  std::vector<ConversionStep> steps;
};

// What a conversion does with the patch's `OriginalPatchFormat`.
enum class OriginalFormat {
  kRecord,  // it becomes the model the patch had: a patch entering a window of another model
  kKeep,    // it stays as it is: a whole window converted keeps the model each patch was read in
};

// Converts `patch` from its own model (`PatchFormat`) to `targetModel` along FindConversionPath,
// running the converters in turn. On a conversion `PatchFormat` becomes the target model,
// `ErrorFlags` the warnings of the last run ORed with those of the earlier runs of the same text
// set, and `OriginalPatchFormat` is recorded or kept as `original` says. Otherwise the patch is
// left untouched. `store` supplies the GT-8 custom settings that travel into a GT-10 patch.
ConversionResult ConvertToModel(cPatch& patch, int32_t targetModel, const SystemDataStore& store,
                                OriginalFormat original);

}  // namespace tnr
