#pragma once
#include <cstdint>

#include "convert/Converters.h"
#include "model/Patch.h"

namespace tnr {

// In-place converters between the GT-6 and the GT-3 and GT-5 layouts, under the same contract as
// those of Converters.h: the target model's bytes are rewritten (nothing beyond them), the warning
// word starts at 0 (first text set) and collects what the target cannot hold, and `PatchFormat`
// becomes the target model.
void ConvertGT3ToGT6(cPatch& patch);
void ConvertGT6ToGT3(cPatch& patch);
void ConvertGT5ToGT6(cPatch& patch);
void ConvertGT6ToGT5(cPatch& patch);

// Assign target numbers of one model to another; kAssignTargetNotSupported where the target
// model lacks the target. b, c and d are the source bytes that pick among a few target numbers.
int32_t MapAssignTargetGT3ToGT6(int32_t n);
int32_t MapAssignTargetGT6ToGT3(int32_t n);
int32_t MapAssignTargetGT5ToGT6(int32_t n, int32_t b, int32_t c, int32_t d);
int32_t MapAssignTargetGT6ToGT5(int32_t n, int32_t b, int32_t c, int32_t d);

}  // namespace tnr
