/*
 * Tests the in-place GT-6 to GT-8 converter from a table of ConversionRow cases. Each case names
 * itself, lists GT-6 source bytes, the GT-8 bytes expected afterwards and the warnings expected by
 * name. Each source is set on a neutral GT-6 patch and converted, and ExpectRow compares the
 * result with the row.
 */
#include "convert/Converters.h"
#include "Line1TestSupport.h"

namespace tnr {
namespace {

using namespace line1;

// Builds the neutral GT-6 patch with the row's bytes set on it, so every unset byte keeps its
// neutral value.
cPatch SourceGT6(const Bytes& bytes) {
  cPatch p = NeutralPatch(kGT6);
  SetBytes(p, bytes);
  return p;
}

// The fourteen GT-8 chain values, 0..13 in order, set from byte 486 on. A source with the default
// GT-6 chain expects this whole order, and so does a source with a damaged chain, along with the
// chain-order warning.
const Bytes kDefaultChain = Seq(486, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
// The first effect block holding an effect of its own (type 4), switched on.
const Bytes kFx1InUse = {{2, 4}, {0, 1}};
// The two GT-6 bytes set to 1 in every auto wah row; rows add them to their other bytes with the +
// operator.
const Bytes kAutoWahOn = {{44, 1}, {42, 1}};

// Worked values in the rows: a fine delay time past 1800 ms is capped at 14*128+8 = 1800 in bytes
// 433 and 434, with the delay-time warning. In the reordered-chain row, only the first six chain
// values and the last one, byte 499, are checked.
TEST(ConvertGT6ToGT8, ConvertsEachRow) {
  const ConversionRow rows[] = {
      {"default chain gains the loop and the compressor", {}, kDefaultChain, {}},
      {"reordered chain", {{250, 1}, {251, 0}}, Seq(486, {2, 0, 1, 3, 4, 5}) + Bytes{{499, 13}},
       {}},
      {"damaged chain gives the default order", {{250, 3}}, kDefaultChain, {kWarnChainOrder}},
      {"limiter goes to the compressor block", {{2, 1}, {0, 1}, {9, 44}, {5, 33}},
       {{130, 1}, {132, 1}, {137, 44}, {0, 0}, {2, 0}, {33, 0}}, {}},
      {"acoustic simulator as the guitar simulator's S->AC", {{2, 2}, {11, 7}, {12, 8}, {13, 9}, {14, 1}},
       {{2, 5}, {33, 5}, {34, 50}, {35, 7}, {36, 8}, {37, 9}}, {}},
      {"picking simulator as the guitar simulator's type", {{2, 3}, {11, 7}, {14, 2}, {15, 60}, {16, 70}},
       {{2, 5}, {33, 2}, {34, 50}, {35, 60}, {36, 0}, {37, 70}}, {}},
      {"FX-1 type past the table", {{2, 12}}, {{2, 0}}, {kWarnValueRange}},
      {"auto wah into the free first block", Bytes{{2, 4}, {48, 1}, {55, 77}} + kAutoWahOn,
       {{0, 1}, {2, 3}, {21, 1}, {27, 77}, {486, 2}, {490, 0}}, {}},
      {"auto wah into the second block", kFx1InUse + kAutoWahOn + Bytes{{95, 5}},
       {{210, 1}, {212, 3}, {490, 5}, {493, 2}}, {}},
      {"auto wah fits neither block", kFx1InUse + kAutoWahOn + Bytes{{93, 1}, {48, 9}},
       {{21, 0}, {231, 0}, {210, 1}}, {kWarnAwAndFx1Fx2}},
      {"wah types after the fifth move up", {{44, 0}, {42, 1}, {45, 5}}, {{139, 1}, {141, 6}},
       {}},
      {"early wah type kept", {{44, 0}, {45, 3}}, {{141, 3}}, {}},
      {"foot wah", {{44, 2}, {42, 1}, {56, 7}, {58, 60}}, {{139, 1}, {141, 8}, {143, 60}}, {}},
      {"OD switch follows the OD", {{59, 1}, {58, 77}, {61, 3}}, {{149, 1}, {151, 9}}, {}},
      {"external loop", {{61, 17}, {59, 1}, {65, 40}},
       {{144, 1}, {146, 0}, {147, 50}, {148, 40}, {149, 0}}, {}},
      {"OD type past the table", {{61, 18}}, {{151, 0}}, {kWarnValueRange}},
      {"phaser step rate 0", {{101, 1}, {102, 0}}, {{256, 1}}, {}},
      {"phaser step rate 100", {{101, 1}, {102, 100}}, {{256, 101}}, {}},
      {"phaser step off", {{101, 0}, {102, 50}}, {{256, 0}}, {}},
      {"assign on the phaser step rate counts past off as the byte does",
       {{298, 1}, {301, 93}, {303, 0}, {305, 100}},
       {{525, 1}, {526, 120}, {528, 1}, {530, 101}}, {}},
      {"delay time coarse and fine", {{220, 10}, {221, 5}}, {{433, 1}, {434, 77}}, {}},
      {"a fine time past 1800 ms stops there", {{220, 90}, {221, 20}}, {{433, 14}, {434, 8}},
       {kWarnDelayTime}},
      {"delay time of four beats is the whole note", {{220, 91}}, {{433, 14}, {434, 21}}, {}},
      {"delay time of a quarter beat is the sixteenth note", {{220, 103}}, {{433, 14}, {434, 9}}, {}},
      {"sub delay of one beat is the quarter note", {{163, 3}, {164, 23}}, {{426, 3}, {427, 23}}, {}},
      {"sub delay of four beats: the quarter note, the GT-8's longest", {{163, 3}, {164, 17}},
       {{426, 3}, {427, 23}}, {kWarnDelayTime}},
      {"sub delay in milliseconds", {{163, 3}, {164, 16}, {165, 40}, {166, 90}},
       {{426, 3}, {427, 16}, {428, 40}, {429, 90}}, {}},
      {"reverb low cut gains FLAT", {{239, 0}}, {{470, 1}}, {}},
      {"pedal switch target without a GT-8 counterpart", {{280, 1}, {283, 1}},
       {{518, 0}, {519, 0}}, {kWarnPedalSwTarget}},
      {"CTL pedal target", {{289, 1}, {291, 1}, {292, 99}}, {{516, 1}, {517, 14}}, {}},
      {"CTL pedal target without a GT-8 counterpart", {{289, 1}, {292, 1}}, {{516, 0}},
       {kWarnCtlPedalTarget}},
      {"assign target without a GT-8 counterpart", {{298, 1}, {301, 70}, {306, 4}},
       {{523, 0}, {525, 0}, {526, 0}, {531, 4}}, {kWarnAssignTarget}},
      {"assign on the delay time", {{298, 1}, {300, 1}, {301, 72}, {303, 3}, {221, 7}},
       {{523, 1}, {525, 3}, {526, 35}, {527, 0}, {528, 67}}, {}},
      {"assign on the delay time given as notes", {{298, 1}, {300, 1}, {301, 72}, {303, 91}, {305, 103}},
       {{525, 3}, {526, 35}, {527, 14}, {528, 21}, {529, 14}, {530, 9}}, {}},
      {"assign on the sub delay time of two beats", {{298, 1}, {300, 1}, {301, 17}, {302, 3}, {303, 20}},
       {{525, 3}, {526, 30}, {527, 3}, {528, 23}}, {kWarnDelayTime}},
      {"assign value through the FX-1 type table", {{2, 4}, {298, 1}, {301, 1}, {303, 3}},
       {{526, 1}, {528, 5}}, {}},
      {"assign on the compressor block", {{298, 1}, {301, 2}}, {{525, 1}, {526, 3}}, {}},
      {"assign on the type of the slot's compressor: a type past the limiter stays the compressor",
       {{298, 1}, {301, 1}, {303, 1}, {305, 8}}, {{525, 1}, {526, 2}, {528, 1}, {530, 0}},
       {kWarnValueRange}},
      {"assign source past the list switches the assign off", {{298, 1}, {301, 13}, {306, 70}},
       {{523, 0}, {526, 32}, {531, 0}}, {kWarnValueRange}},
      {"assign 8", {{382, 1}, {385, 14}, {390, 6}}, {{642, 1}, {645, 34}, {650, 9}}, {}},
      {"name", {{261, 'A'}, {276, 'z'}}, {{500, 'A'}, {515, 'z'}}, {}},
  };
  // Every row gets a fresh source patch, so no setting carries over from one case to the next.
  for (const ConversionRow& row : rows) {
    cPatch p = SourceGT6(row.source);
    ConvertGT6ToGT8(p);
    // The row supplies the expected bytes and warnings, and ExpectRow compares them against the
    // converted patch.
    ExpectRow(row, p, true);
  }
}

}  // namespace
}  // namespace tnr
