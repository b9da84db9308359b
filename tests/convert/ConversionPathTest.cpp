/*
 * Checks that FindConversionPath gives the chain of models for each pair, and that ConvertToModel
 * follows that chain one converter per step. A refused or same-model call is expected to leave the
 * patch exactly as it was. Otherwise the result has one step per hop, each with its own warning
 * flags, and the patch's original format is recorded or kept as the caller asks. GT-6 fixtures and
 * random byte patches are run along every path that exists and must come out writable. Each test
 * builds its own SystemDataStore and shares nothing with the others.
 */
#include <gtest/gtest.h>

#include <random>

#include "GT6TestSupport.h"
#include "convert/ConversionPath.h"
#include "convert/ConvertersGT6.h"

namespace tnr::test {
namespace {

using Path = std::vector<int32_t>;

// A path lists every model it visits, both ends included, so a same-model pair gives a one-element
// path. GT-8 and GT-10 patches have no path to any lower model, so those pairs expect an empty
// path.
TEST(ConversionPath, EveryPairOfModels) {
  const Path none;
  struct Case {
    int32_t from, to;
    Path path;
  };
  const Case cases[] = {
      {kGT3, kGT3, {kGT3}},  {kGT3, kGT5, {kGT3, kGT5}},  {kGT3, kGT6, {kGT3, kGT6}},
      {kGT3, kGT8, {kGT3, kGT6, kGT8}},                   {kGT3, kGT10, {kGT3, kGT6, kGT8, kGT10}},
      {kGT5, kGT3, {kGT5, kGT3}},  {kGT5, kGT5, {kGT5}},  {kGT5, kGT6, {kGT5, kGT6}},
      {kGT5, kGT8, {kGT5, kGT6, kGT8}},                   {kGT5, kGT10, {kGT5, kGT6, kGT8, kGT10}},
      {kGT6, kGT3, {kGT6, kGT3}},  {kGT6, kGT5, {kGT6, kGT5}},  {kGT6, kGT6, {kGT6}},
      {kGT6, kGT8, {kGT6, kGT8}},  {kGT6, kGT10, {kGT6, kGT8, kGT10}},
      {kGT8, kGT3, none},          {kGT8, kGT5, none},    {kGT8, kGT6, none},
      {kGT8, kGT8, {kGT8}},        {kGT8, kGT10, {kGT8, kGT10}},
      {kGT10, kGT3, none},         {kGT10, kGT5, none},   {kGT10, kGT6, none},
      {kGT10, kGT8, none},         {kGT10, kGT10, {kGT10}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindConversionPath(c.from, c.to), c.path) << c.from << " to " << c.to;
  // Codes that name no model.
  EXPECT_EQ(FindConversionPath(4, kGT6), none);
  EXPECT_EQ(FindConversionPath(kGT6, 0), none);
  EXPECT_EQ(FindConversionPath(-1, -1), none);
}

// Original format, error flags and name are set to values none of these conversions would write,
// so any field a refused call touched would show up.
cPatch Sample(int32_t model) {
  cPatch p = MakePatch(model, {{20, 33}, {40, 77}, {300, 5}, {1000, 9}});
  p.SetOriginalPatchFormat(42);
  p.SetErrorFlags(12345);
  p.SetName("Sample");
  return p;
}

// Refusal and same-model are told apart only by the outcome; both must report no steps and leave
// bytes, format, original format and flags unchanged.
TEST(ConversionPath, RefusedAndSameModelLeaveThePatchAlone) {
  SystemDataStore store;
  const struct {
    int32_t from, to;
    ConversionOutcome outcome;
  } cases[] = {
      {kGT10, kGT8, ConversionOutcome::kNoPath},  {kGT8, kGT6, ConversionOutcome::kNoPath},
      {kGT10, kGT3, ConversionOutcome::kNoPath},  {kGT6, 7, ConversionOutcome::kNoPath},
      {kGT6, kGT6, ConversionOutcome::kSameModel}, {kGT10, kGT10, ConversionOutcome::kSameModel},
  };
  for (const auto& c : cases) {
    cPatch p = Sample(c.from);
    const cPatch before = p;
    ConversionResult r = ConvertToModel(p, c.to, store, OriginalFormat::kRecord);
    EXPECT_EQ(r.outcome, c.outcome) << c.from << " to " << c.to;
    EXPECT_TRUE(r.steps.empty());
    EXPECT_EQ(p.Bytes(), before.Bytes());
    EXPECT_EQ(p.PatchFormat(), c.from);
    EXPECT_EQ(p.OriginalPatchFormat(), 42);
    EXPECT_EQ(p.ErrorFlags(), 12345);
  }
}

// A patch entering a window records the model it had; a window converted as a whole keeps the
// model each patch was read in. The data and warnings are the same either way.
TEST(ConversionPath, TheCallerSaysWhetherTheModelThePatchHadIsRecorded) {
  SystemDataStore store;
  cPatch recorded = Sample(kGT5);
  cPatch kept = Sample(kGT5);
  // With kRecord the original format becomes the model the patch had before (GT-5); with kKeep it
  // stays at Sample's 42.
  ASSERT_EQ(ConvertToModel(recorded, kGT10, store, OriginalFormat::kRecord).outcome,
            ConversionOutcome::kConverted);
  ASSERT_EQ(ConvertToModel(kept, kGT10, store, OriginalFormat::kKeep).outcome,
            ConversionOutcome::kConverted);
  EXPECT_EQ(recorded.OriginalPatchFormat(), kGT5);
  EXPECT_EQ(kept.OriginalPatchFormat(), 42);
  for (const cPatch* p : {&recorded, &kept}) EXPECT_EQ(p->PatchFormat(), kGT10);
  EXPECT_EQ(kept.Bytes(), recorded.Bytes());
  EXPECT_EQ(kept.ErrorFlags(), recorded.ErrorFlags());
}

// The steps of a path run the converters in turn, each step's warnings are kept, and the patch's
// word holds those of the text set of the last step.
TEST(ConversionPath, StepsRunInTurnAndGatherTheirWarnings) {
  SystemDataStore store;
  // A GT-3 patch whose conversion to the GT-6 warns (assign from the W-PDL, CS/LM with the SFX).
  const Bytes bytes = {{0, 1}, {26, 1}, {1, 2}, {246, 1}, {248, 2}, {253, 6}};
  cPatch viaPath = MakePatch(kGT3, bytes);
  ConversionResult r = ConvertToModel(viaPath, kGT10, store, OriginalFormat::kRecord);
  ASSERT_EQ(r.outcome, ConversionOutcome::kConverted);

  // The same one model at a time.
  cPatch byHand = MakePatch(kGT3, bytes);
  ASSERT_EQ(ConvertToModel(byHand, kGT6, store, OriginalFormat::kRecord).steps.size(), 1u);
  // Each call here converts one hop, so the flags read after it belong to that hop alone.
  const int32_t first = byHand.ErrorFlags();
  ASSERT_EQ(ConvertToModel(byHand, kGT8, store, OriginalFormat::kRecord).steps.size(), 1u);
  const int32_t second = byHand.ErrorFlags();
  ASSERT_EQ(ConvertToModel(byHand, kGT10, store, OriginalFormat::kRecord).steps.size(), 1u);
  const int32_t third = byHand.ErrorFlags();
  EXPECT_EQ(first, Bits({10, 13}));
  // A negative word means that step set the sign bit of the 32-bit flags.
  EXPECT_LT(second, 0);

  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.steps[0].from, kGT3);
  EXPECT_EQ(r.steps[0].to, kGT6);
  EXPECT_EQ(r.steps[0].flags, first);
  EXPECT_EQ(r.steps[1].to, kGT8);
  EXPECT_EQ(r.steps[1].flags, second);
  EXPECT_EQ(r.steps[2].from, kGT8);
  EXPECT_EQ(r.steps[2].to, kGT10);
  EXPECT_EQ(r.steps[2].flags, third);
  // The expected word is the OR of the second and third steps' flags only, so the first step's
  // bits count only where a later step sets them too.
  EXPECT_EQ(viaPath.ErrorFlags(), second | third);
  EXPECT_EQ(viaPath.Bytes(), byHand.Bytes());
  EXPECT_EQ(viaPath.PatchFormat(), kGT10);
  EXPECT_EQ(viaPath.OriginalPatchFormat(), kGT3);
}

TEST(ConversionPath, GT6FixturesAlongEveryPath) {
  SystemDataStore store;
  for (const cPatch& source : GT6FixturePatches()) {
    for (int32_t target : {kGT3, kGT5, kGT8, kGT10}) {
      SCOPED_TRACE(std::to_string(target));
      cPatch p = source;
      ConversionResult r = ConvertToModel(p, target, store, OriginalFormat::kRecord);
      ASSERT_EQ(r.outcome, ConversionOutcome::kConverted);
      // The path includes the starting model, so a path of n models takes n - 1 steps.
      EXPECT_EQ(r.steps.size(), FindConversionPath(kGT6, target).size() - 1);
      line1::ExpectWritable(p, source, target);
      EXPECT_EQ(p.OriginalPatchFormat(), kGT6);
      // A real patch is not damaged: no step falls back on defaults.
      for (const ConversionStep& s : r.steps) EXPECT_EQ(s.flags & DamageBits(), 0);
      // The name travels: eleven characters to the GT-3 and GT-5, sixteen further up.
      const ModelLayout* layout = LayoutOf(target);
      for (int i = 0; i < layout->nameLength; ++i)
        EXPECT_EQ(p.Data(layout->nameFirst + i), source.Data(261 + i)) << "name character " << i;
    }
  }
}

TEST(ConversionPath, RandomPatchesAlongEveryPath) {
  SystemDataStore store;
  std::mt19937 rng(7051);
  std::uniform_int_distribution<int> full(0, 127), small(0, 15), coin(0, 1);
  for (int32_t from : kAllModels) {
    for (int32_t to : kAllModels) {
      // A path shorter than two models is either empty (no conversion) or the same model, and
      // neither has a step to test.
      if (FindConversionPath(from, to).size() < 2) continue;
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
      for (int n = 0; n < 400; ++n) {
        cPatch p;
        p.SetPatchFormat(from);
        for (int i = 0; i < kPatchBytes; ++i)
          p.SetData(i, static_cast<uint8_t>(coin(rng) ? small(rng) : full(rng)));
        const cPatch before = p;
        ConversionResult r = ConvertToModel(p, to, store, OriginalFormat::kRecord);
        ASSERT_EQ(r.outcome, ConversionOutcome::kConverted);
        line1::ExpectWritable(p, before, to);
        ASSERT_EQ(p.OriginalPatchFormat(), from);
        // Stops at the first failure, so one broken pair does not repeat its message for every
        // remaining patch.
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace tnr::test
