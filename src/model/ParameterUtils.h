#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Patch.h"

namespace tnr {

// The bits of four flags packed in a patch byte, flag 0 in the lowest.
inline constexpr uint8_t kBitMasks[4] = {1, 2, 4, 8};

// The number of the first switched-on assign or controller assign whose target lies in `block`
// (0..7 the assigns, 9 the pedal assign, 10 the CTL assign, 11 the GT-6 PDL SW assign); -1 when
// there is none or the model code names no model.
int32_t FindBlockAssign(const cPatch& patch, int32_t block, int32_t model);

// Whether entry 0..14 of the GT-10 effect chain is switched on in the patch; any other entry is.
bool ChainEntryOn(int entry, const cPatch& patch);

// The sign switch of the value texts (display-format code 13) for the patch's pre-amp type:
// GT-3 and GT-5 types 3 and 4 and GT-6 types 9 to 14 give -1, other types 1; nullopt for the
// models whose texts do not depend on it, which leave the switch as it is.
std::optional<int32_t> PreampSignSwitch(const cPatch& patch, int32_t model);

// The part of text before its first "!"; the whole text without one.
std::string TextBeforeExclamation(std::string_view text);

}  // namespace tnr
