/*
 * Tests the GT-5 to GT-3 converter with the same row format as the GT-3 to GT-5 test. Each row
 * sets bytes on a neutral GT-5 patch, converts it and passes the row and the result to ExpectRow.
 * A final test sends a GT-3 patch to the GT-5 and back. It then compares the bytes both models
 * hold, including the twelve chain bytes at 208 to 219.
 */
#include "convert/Converters.h"
#include "Line1TestSupport.h"

namespace tnr {
namespace {

using namespace line1;

// Unlike the GT-3 source helper, this presets nothing beyond NeutralPatch, so rows that involve
// pedals or assigns set those bytes themselves.
cPatch SourceGT5(const Bytes& bytes) {
  cPatch p = NeutralPatch(kGT5);
  SetBytes(p, bytes);
  return p;
}

// The default GT-5 chain without the slow gear, second OD and second preamp.
const Bytes kDefaultChain = Seq(208, {1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11});

TEST(ConvertGT5ToGT3, ConvertsEachRow) {
  // The delay rows show the value mapping. A note (164 set to 1) of value 7 becomes 95 at byte
  // 180. A time of 1 and 77 at bytes 166 and 167 becomes 10 and 5. A time of 15 and 0 is longer
  // than 1800 ms, so both GT-3 bytes are zeroed and the range warning is raised.
  const ConversionRow rows[] = {
      {"default chain keeps one block of each shared slot", {}, kDefaultChain + Bytes{{1, 5}}, {}},
      {"chain with the slow gear, first OD and first preamp", {{3, 1}, {2, 6}},
       Seq(208, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) + Bytes{{1, 3}, {0, 1}, {54, 1}}, {}},
      {"damaged chain gives the default order", {{8, 20}}, kDefaultChain, {kWarnChainOrder}},
      {"reverb time past 10.0 s", {{189, 100}}, {{195, 99}}, {kWarnValueRange}},
      {"MOD type 8 alone becomes the acoustic sim", {{1, 1}, {81, 8}},
       {{0, 1}, {1, 0}, {77, 0}, {78, 0}, {213, 0}, {216, 6}}, {}},
      {"acoustic sim gives way to a pedal on the SFX", {{1, 1}, {81, 8}, {7, 1}},
       Seq(208, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) + Bytes{{77, 1}, {1, 3}, {0, 0}},
       {kWarnAcAndSfx, kWarnFbSgAndTr}},
      {"custom OD", {{54, 11}}, {{49, 0}}, {kWarnCustomOd}},
      {"custom OD while the second OD is chosen", {{54, 11}, {3, 8}}, {{49, 11}, {48, 1}},
       {kWarnCustomOd}},
      {"custom preamp", {{59, 14}}, {{55, 0}}, {kWarnCustomPre}},
      {"preamp slot holding the second effect", {{2, 4}, {59, 3}, {60, 9}},
       {{55, 13}, {56, 50}, {61, 50}, {62, 0}, {63, 1}, {54, 1}}, {}},
      {"MOD type past the table", {{81, 12}}, {{78, 0}}, {kWarnModType}},
      {"harmony with user scale", {{86, 1}, {87, 3}}, {{83, 32}}, {}},
      {"harmony past its list", {{87, 40}}, {{83, 0}}, {kWarnValueRange}},
      {"DD reverse", {{165, 2}}, {{179, 0}}, {kWarnDdReverse}},
      {"delay as a note", {{164, 1}, {168, 7}}, {{180, 95}, {181, 0}}, {}},
      {"delay in ms", {{166, 1}, {167, 77}}, {{180, 10}, {181, 5}}, {}},
      {"delay longer than 1800 ms", {{166, 15}, {167, 0}}, {{180, 0}, {181, 0}},
       {kWarnValueRange}},
      {"EXP pedal limited to its GT-3 range", {{7, 1}, {200, 27}, {205, 20}},
       {{231, 1}, {232, 0}, {233, 55}, {236, 0}, {237, 12}}, {}},
      {"CTL pedal without a GT-3 target is switched off", {{7, 2}, {206, 18}},
       {{238, 0}, {239, 0}, {240, 0}}, {kWarnAssignTarget}},
      {"assign without a GT-3 target keeps the rest of its record", {{5, 1}, {214, 18}, {221, 9}},
       {{246, 0}, {247, 0}, {248, 0}, {254, 9}}, {kWarnAssignTarget}},
      {"assign 8", {{4, 8}, {326, 91}, {332, 9}}, {{358, 1}, {359, 0}, {360, 2}, {365, 8}}, {}},
      {"assign source without a GT-3 counterpart", {{5, 1}, {214, 1}, {220, 6}}, {{246, 0}, {253, 0}},
       {kWarnAssignSource}},
      {"internal-pedal trigger without a counterpart", {{5, 1}, {214, 1}, {224, 7}}, {{246, 1}, {257, 0}},
       {kWarnIPdlTrigSource}},
      {"name", {{342, 'A'}, {352, 'z'}}, {{220, 'A'}, {230, 'z'}}, {}},
  };
  for (const ConversionRow& row : rows) {
    cPatch p = SourceGT5(row.source);
    ConvertGT5ToGT3(p);
    ExpectRow(row, p, false);
  }
}

TEST(ConvertGT5ToGT3, ReturnsAGT3PatchToItself) {
  // What both models hold survives the way there and back.
  cPatch p = NeutralPatch(kGT3);
  SetBytes(p, {{0, 1}, {1, 5}, {26, 1}, {27, 1}, {49, 4}, {55, 7}, {77, 1}, {78, 2}, {180, 40},
               {181, 7}, {220, 'T'}, {221, 'o'}, {231, 1}, {233, 13}, {236, 0}, {237, 90}});
  // The copy keeps the starting bytes, because both conversion calls below change p in place.
  cPatch gt3 = p;
  ConvertGT3ToGT5(p);
  ConvertGT5ToGT3(p);
  EXPECT_EQ(p.PatchFormat(), kGT3);
  // Only bytes listed here are compared; bytes that exist on one model alone are not required to
  // come back unchanged.
  for (int i : {0, 1, 26, 27, 49, 55, 77, 78, 180, 181, 220, 221, 231, 232, 233, 236, 237})
    EXPECT_EQ(p.Data(i), gt3.Data(i)) << "byte " << i;
  for (int i = 208; i <= 219; ++i) EXPECT_EQ(p.Data(i), gt3.Data(i)) << "chain byte " << i;
}

}  // namespace
}  // namespace tnr
