#pragma once
#include <cstdint>

#include "model/Patch.h"
#include "model/SystemDataStore.h"

namespace tnr {

// The model converters: each rewrites a patch of its source model in place into the layout of
// its target model, sets `ErrorFlags` to the warnings of the conversion (see ConversionWarnings.h)
// and `PatchFormat` to the target model. `OriginalPatchFormat` is the caller's to set. Only the
// target model's bytes are written; a converter keeps no state between calls.

// An assign-target map's answer for a target the other model lacks.
constexpr int32_t kAssignTargetNotSupported = 32767;

void ConvertGT3ToGT5(cPatch& patch);
void ConvertGT5ToGT3(cPatch& patch);
void ConvertGT6ToGT8(cPatch& patch);
// Custom settings that the GT-8 keeps in its system data travel into the GT-10 patch from the
// GT-8 area of `store`.
void ConvertGT8ToGT10(cPatch& patch, const SystemDataStore& store);

// GT-3 assign or pedal target number n to the GT-5 number. The GT-3 numbers 0, 26, 36 and 77 name
// whatever effect the patch has chosen, so the patch's SFX type (byte 1), compressor type (27),
// wah type (37) and MOD type (78) decide them.
int32_t MapAssignTargetGT3ToGT5(int n, int sfxType, int compType, int wahType, int modType);
// GT-5 assign or pedal target number n to the GT-3 number.
int32_t MapAssignTargetGT5ToGT3(int n);

// GT-8 assign target number n to the GT-10 number; kAssignTargetNotSupported for a target the
// GT-10 lacks.
int32_t MapAssignTargetGT8ToGT10(int32_t n);

// Delay times given as a note: GT-3 delay time 91..103 (the GT-6 counts alike) to the GT-5
// interval (0 for any other), the nearest where the GT-5 has none of that length, and GT-5
// interval 0..10 to the GT-3 delay time (0 for any other). GT5HasIntervalOf tells whether a note's
// interval is of its own length.
int GT3DelayNoteToGT5Interval(int gt3DelayTime);
bool GT5HasIntervalOf(int gt3DelayTime);
int GT5DelayIntervalToGT3Note(int gt5Interval);

// The GT-5's longest delay time, milliseconds.
constexpr int kGT5LongestDelay = 1800;

}  // namespace tnr
