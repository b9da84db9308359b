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
// model lacks the target. A few target numbers name whatever effect the patch has chosen: the
// patch's bytes that choose it come along (GT-5 bytes 183, 83 and 92; GT-6 bytes 2, 44 and 95).
int32_t MapAssignTargetGT3ToGT6(int32_t n);
int32_t MapAssignTargetGT6ToGT3(int32_t n);
int32_t MapAssignTargetGT5ToGT6(int32_t n, int32_t trPanMode, int32_t voice1Mode,
                                int32_t voice2Mode);
int32_t MapAssignTargetGT6ToGT5(int32_t n, int32_t fx1Type, int32_t wahSelect, int32_t fx2Type);

}  // namespace tnr
