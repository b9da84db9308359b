/*
 * Turns a conversion warning word into readable lines. Bit 31 picks one of two text sets. The
 * first set is a dense array indexed by bit number. The second set is a sparse list of bit/text
 * pairs, because it reuses only some of the bit numbers and gives several of them other meanings.
 */
#include "convert/ConversionWarnings.h"

namespace tnr {
namespace {

// Position k holds the text of first-set bit k (0..29), so the order must follow the enum in the
// header exactly.
constexpr const char* kFirstSet[] = {
    "FB/SG and TR together -> only FB/SG selected",
    "EXT OD/DS and OD together -> only OD selected",
    "Custom OD setting -> Natural OD",
    "Custom PRE setting -> JC-120",
    "DD reverse or sound-on-sound -> single",
    "One or more assign targets not supported",
    "One or more assign sources not supported",
    "I-PDL trig source not supported",
    "MOD and PAN together -> only MOD selected",
    "AC and SFX together -> only SFX selected",
    "CS/LM and SFX together -> only SFX selected",
    "Not enough assigns for EXP PDL target",
    "I-PDL not supported",
    "W-PDL not supported",
    "CS/LM & FB/SG together not supported -> only FB/SG selected",
    "CS/LM & TR together not supported -> only TR selected",
    "CS/LM & AC together not supported -> only AC selected",
    "AC & TR together not supported -> only TR selected",
    "AC & FB/SG together not supported -> only FB/SG selected",
    "PB not supported",
    "EXP PDL SW not supported",
    "MOD type not supported",
    "SFX type not supported",
    "BPM rates not supported",
    "TR and PAN together -> only PAN selected",
    "AC and MOD together -> only MOD selected",
    "PAN and SFX together -> only SFX selected",
    "Effect chain order not valid -> default order",
    "Values out of range -> default values",
    "Delay time not supported -> nearest time",
};

// The second set is sparse (bits 0, 1, 2, 4, 5, 7, 19, 27, 28, 29), so each text carries its bit
// instead of relying on its position.
struct SecondSetText {
  int bit;
  const char* text;
};

constexpr SecondSetText kSecondSet[] = {
    {kWarnAwAndFx1Fx2, "AW and FX1 and FX2 together -> only FX and FX2 selected"},
    {kWarnPedalSwTarget, "Pedal SW target not supported"},
    {kWarnCtlPedalTarget, "CTL Pedal target not supported"},
    {kWarnDdHold, "DD hold -> single"},
    {kWarnAssignTarget, "One or more assign targets not supported"},
    {kWarnIPdlTrigSource, "I-PDL trig source not supported"},
    {kWarnPb, "PB not supported"},
    {kWarnChainOrder, "Effect chain order not valid -> default order"},
    {kWarnValueRange, "Values out of range -> default values"},
    {kWarnDelayTime, "Delay time not supported -> nearest time"},
};

// Shifting the word as unsigned makes bit 31 of a negative word read as a plain 1.
bool HasBit(int32_t flags, int bit) { return (static_cast<uint32_t>(flags) >> bit) & 1u; }

}  // namespace

std::string ConversionErrorText(int32_t flags) {
  std::string text;
  // For example, 0x80000011 takes the second set and yields the bit 0 and bit 4 texts, in that
  // order.
  if (HasBit(flags, 31)) {
    for (const SecondSetText& t : kSecondSet)
      if (HasBit(flags, t.bit)) text.append(t.text).append("\r\n");
  } else {
    // Bits 30 and 31 have no first-set text, so the loop stops at the array's length (30).
    for (int bit = 0; bit < static_cast<int>(std::size(kFirstSet)); ++bit)
      if (HasBit(flags, bit)) text.append(kFirstSet[bit]).append("\r\n");
  }
  return text;
}

}  // namespace tnr
