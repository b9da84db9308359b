#pragma once
#include <cstdint>

#include "model/Patch.h"

namespace tnr {

// In-place converters between the GT-6 and the GT-3 and GT-5 layouts. Each rewrites the patch's
// data bytes 0..393 in the target layout, starts the warning word at 0 and ORs in what the target
// cannot hold, and sets `PatchFormat` to the target model.
void ConvertGT3ToGT6(cPatch& patch);
void ConvertGT6ToGT3(cPatch& patch);
void ConvertGT5ToGT6(cPatch& patch);
void ConvertGT6ToGT5(cPatch& patch);

// Assign target numbers of one model to another; kTargetNotSupported where the target model
// lacks the target. b, c and d are the source bytes that pick among a few target numbers.
constexpr int32_t kTargetNotSupported = 32767;
int32_t MapAssignTargetGT3ToGT6(int32_t n);
int32_t MapAssignTargetGT6ToGT3(int32_t n);
int32_t MapAssignTargetGT5ToGT6(int32_t n, int32_t b, int32_t c, int32_t d);
int32_t MapAssignTargetGT6ToGT5(int32_t n, int32_t b, int32_t c, int32_t d);

// Warnings for what only a damaged source patch holds (first warning set): an effect-chain order
// that is not a list of the model's block numbers, each once, which is rebuilt before conversion;
// and a value no model has, which is written as a safe value instead.
constexpr int kChainOrderRebuiltWarning = 27;
constexpr int kValueRangeWarning = 28;

}  // namespace tnr
