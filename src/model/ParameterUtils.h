#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Patch.h"

namespace tnr {

// The number of the first switched-on assign or controller assign whose target lies in `block`
// (0..7 the assigns, 9 the pedal assign, 10 the CTL assign, 11 the GT-6 PDL SW assign); -1 when
// there is none or the model code names no model.
int32_t FindBlockAssign(const cPatch& patch, int32_t block, int32_t model);

// Whether entry 0..14 of the GT-10 effect chain is switched on in the patch; any other entry is.
bool ChainEntryOn(int entry, const cPatch& patch);

// The part of text before its first "!"; the whole text without one.
std::string TextBeforeExclamation(std::string_view text);

}  // namespace tnr
