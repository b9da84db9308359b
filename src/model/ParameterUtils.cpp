/*
 * Reads a patch's bytes through p.Data to answer four questions: the preamp's sign, which assign
 * points into a given effect block, whether a chain entry is switched on, and the text before a
 * '!'. Assign targets are compared as target numbers, through BlockOfParam.
 */
#include "model/ParameterUtils.h"

#include "model/ParamRemap.h"

namespace tnr {
namespace {

// Joins two bytes as 7-bit halves, high byte first: bytes 2 and 5 give 2*128 + 5 = 261.
int TwoByteValue(const cPatch& p, int i) { return p.Data(i) * 128 + p.Data(i + 1); }

bool On(const cPatch& p, int i) { return p.Data(i) == 1; }

bool Bit(const cPatch& p, int i, int bit) { return (p.Data(i) >> bit) & 1; }

}  // namespace

// Gives -1 when the model's byte lies in the range, otherwise 1. Other models give nullopt.
std::optional<int32_t> PreampSignSwitch(const cPatch& p, int32_t model) {
  auto within = [&](int i, int low, int high) { return p.Data(i) >= low && p.Data(i) <= high; };
  switch (model) {
    case kGT3: return within(55, 3, 4) ? -1 : 1;
    case kGT5: return within(59, 3, 4) ? -1 : 1;
    case kGT6: return within(68, 9, 14) ? -1 : 1;
    default: return std::nullopt;
  }
}

// Checks the fixed assigns before the numbered ones. It returns the first whose switch is on and
// whose target lies in block, or -1 if there is none.
int32_t FindBlockAssign(const cPatch& p, int32_t block, int32_t model) {
  auto in = [&](int target) { return BlockOfParam(target, model) == block; };
  switch (model) {
    case kGT3:
      if (On(p, 231) && in(TwoByteValue(p, 232))) return 9;
      if (On(p, 238) && in(TwoByteValue(p, 239))) return 10;
      for (int k = 0; k < 8; ++k)
        if (On(p, 246 + 16 * k) && in(TwoByteValue(p, 247 + 16 * k))) return k;
      return -1;
    case kGT5:
      // The GT-5 keeps its switches as bits of bytes 7, 5 and 4, and each target as a single byte.
      // Its second loop returns slots 4..7.
      if (Bit(p, 7, 0) && in(p.Data(200))) return 9;
      if (Bit(p, 7, 1) && in(p.Data(206))) return 10;
      for (int k = 0; k < 4; ++k)
        if (Bit(p, 5, k) && in(p.Data(214 + 16 * k))) return k;
      for (int k = 0; k < 4; ++k)
        if (Bit(p, 4, k) && in(p.Data(278 + 16 * k))) return k + 4;
      return -1;
    case kGT6:
      // This assign matches block 9 by its switch alone.
      if (On(p, 277) && block == 9) return 9;
      if (On(p, 280) && in(TwoByteValue(p, 282))) return 11;
      if (On(p, 289) && in(TwoByteValue(p, 291))) return 10;
      for (int k = 0; k < 8; ++k)
        if (On(p, 298 + 12 * k) && in(TwoByteValue(p, 300 + 12 * k))) return k;
      return -1;
    case kGT8:
      for (int k = 0; k < 8; ++k)
        if (On(p, 523 + 17 * k) && in(TwoByteValue(p, 525 + 17 * k))) return k;
      return -1;
    case kGT10:
      for (int k = 0; k < 8; ++k)
        if (On(p, 1370 + 16 * k) && in(TwoByteValue(p, 1371 + 16 * k))) return k;
      return -1;
    default:
      return -1;
  }
}

bool ChainEntryOn(int entry, const cPatch& p) {
  switch (entry) {
    case 0: return On(p, 64);
    case 1: return On(p, 112);
    // Entries 2 and 3 share switch byte 128. When byte 129 is 0, byte 130 must be 0 for entry 2 or
    // 1 for entry 3; otherwise both are on.
    case 2: return On(p, 128) && !(p.Data(129) == 0 && p.Data(130) != 0);
    case 3: return On(p, 128) && !(p.Data(129) == 0 && p.Data(130) != 1);
    case 4: return On(p, 240);
    case 5: return On(p, 256);
    case 6: return On(p, 726);
    case 7: return On(p, 1210);
    case 8: return On(p, 1242);
    case 9: return On(p, 1258);
    case 10: return On(p, 1274);
    case 11: return p.Data(1274) != 0 && (p.Data(1279) == 1 || p.Data(1279) >= 4);
    case 12: return p.Data(1323) != 0;
    case 13: return p.Data(1327) != 0;
    case 14: return p.Data(1331) != 0;
    default: return true;
  }
}

std::string TextBeforeExclamation(std::string_view text) {
  // Without a '!', find gives npos and the whole text is kept.
  return std::string(text.substr(0, text.find('!')));
}

}  // namespace tnr
