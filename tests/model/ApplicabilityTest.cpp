/*
 * Tests ParameterApplies, which says whether a patch byte (or a controller-number knob, id 10000 +
 * assign offset) means anything given the values of other bytes. Per-model tables build an
 * all-zero patch, set a few bytes and compare the answer; the assign areas are checked generically
 * from each model's selector, stride and mode values. A randomized test checks that only the bytes
 * AffectsApplicability names, plus the assign selectors, can change an answer.
 * AdjustParameterValue is checked for the block it returns and the target it rewrites.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "model/Applicability.h"
#include "model/ModelCodes.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

using Bytes = std::array<uint8_t, kPatchBytes>;

// One check: the byte index asked about, the bytes set before asking, and the expected answer.
struct Case {
  int32_t index;
  std::vector<std::pair<int, uint8_t>> set;  // bytes set on an all-zero patch
  bool applies;
};

// Each case starts from a fresh zeroed patch, so bytes set for one case never leak into the next;
// the settings string only feeds the failure message.
void Check(int32_t model, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    Bytes p{};
    for (auto [i, v] : c.set) p[i] = v;
    std::string settings;
    for (auto [i, v] : c.set) settings += " b" + std::to_string(i) + "=" + std::to_string(v);
    EXPECT_EQ(ParameterApplies(p, c.index, model), c.applies)
        << "model " << model << " index " << c.index << settings;
  }
}

// The rules are value sets, not simple thresholds: byte 62 applies when byte 55 is 2, 5 or 6, but
// not 3 or 7. Indices outside the rules, even -5, apply.
TEST(ApplicabilityTest, GT3) {
  Check(kGT3, {
      {12, {}, true}, {16, {{10, 1}}, false}, {17, {}, false}, {18, {{10, 2}}, true},
      {50, {{49, 11}}, false}, {50, {{49, 10}}, true},
      {62, {{55, 2}}, true}, {62, {{55, 3}}, false}, {62, {{55, 5}}, true}, {62, {{55, 6}}, true},
      {62, {{55, 7}}, false},
      {81, {{80, 4}}, false}, {83, {{80, 4}}, true}, {83, {}, false},
      // 88..94: nothing while byte 79 is 0
      {89, {{88, 3}}, false}, {89, {{79, 1}, {88, 4}}, false}, {89, {{79, 1}, {88, 3}}, true},
      {91, {{79, 1}, {88, 4}}, true}, {91, {{79, 1}}, false}, {88, {{79, 1}}, true},
      {88, {}, false}, {94, {{79, 2}}, true},
      {95, {{80, 4}}, true}, {95, {{88, 4}}, false}, {95, {{88, 4}, {79, 1}}, true},
      {109, {{108, 1}}, true}, {109, {}, false}, {115, {{111, 30}}, true}, {115, {{111, 29}}, false},
      {143, {{142, 1}}, true}, {144, {{142, 2}}, false}, {145, {{142, 1}}, false},
      {148, {{142, 1}}, true}, {157, {{155, 2}}, false}, {158, {}, true}, {168, {{155, 1}}, true},
      {181, {{180, 90}}, true}, {181, {{180, 91}}, false}, {182, {{179, 1}}, true}, {182, {}, false},
      {-5, {}, true}, {0, {}, true}, {373, {{365, 6}}, true}, {373, {}, false},
  });
}

// Byte 101 shows a rule with several ways in: it applies with byte 83 at 4, or with bytes 92 at 4
// and 82 at 1 together, but not with 92 alone.
TEST(ApplicabilityTest, GT5) {
  Check(kGT5, {
      {66, {{59, 6}}, true}, {66, {{59, 4}}, false},
      {84, {{83, 4}}, false}, {87, {{83, 4}}, true},
      {97, {{82, 1}}, false}, {97, {{82, 1}, {92, 4}}, false},
      {98, {{82, 1}}, true}, {98, {}, false}, {92, {{82, 1}}, true},
      {93, {{82, 1}}, true}, {94, {{82, 1}, {92, 4}}, false}, {95, {{82, 1}, {92, 4}}, true},
      {96, {{92, 4}}, false},
      {101, {{83, 4}}, true}, {101, {{92, 4}, {82, 1}}, true}, {101, {{92, 4}}, false},
      {114, {{113, 1}}, true}, {130, {{128, 2}}, false}, {131, {}, true}, {134, {{128, 1}}, true},
      {150, {{148, 1}}, true}, {152, {{148, 1}}, false}, {161, {{148, 2}}, false},
      {166, {}, true}, {168, {}, false}, {171, {{165, 2}}, true}, {171, {{165, 3}}, false},
      {172, {{165, 3}}, true}, {173, {{165, 1}}, true}, {173, {{165, 2}}, false},
      {-1, {}, true},
  });
}

// Byte 75 applies for byte 68 in 8, 15, 17 and 30, and not for 9, 18 or 29, so these ranges have
// gaps.
TEST(ApplicabilityTest, GT6) {
  Check(kGT6, {
      {0, {}, true}, {23, {{22, 1}}, false}, {25, {{22, 1}}, true}, {28, {}, true},
      {75, {{68, 8}}, true}, {75, {{68, 9}}, false}, {75, {{68, 15}}, true}, {75, {{68, 17}}, true},
      {75, {{68, 18}}, false}, {75, {{68, 29}}, false}, {75, {{68, 30}}, true},
      {102, {{101, 1}}, true}, {121, {}, false}, {121, {{112, 3}}, true}, {137, {{124, 1}}, true},
      {169, {{167, 2}}, false}, {170, {}, true}, {173, {{167, 1}}, true}, {186, {{182, 29}}, true},
      {186, {{182, 30}}, false}, {194, {{192, 1}}, true}, {196, {{192, 1}}, false},
      {205, {{192, 2}}, false}, {221, {{220, 91}}, false}, {222, {{219, 1}}, true},
      // no assign rules: bytes of the assign area always apply
      {304, {}, true}, {306, {}, true},
  });
}

TEST(ApplicabilityTest, GT8) {
  Check(kGT8, {
      {88, {{87, 1}}, false}, {90, {{87, 1}}, true}, {93, {}, true},
      {102, {{100, 1}}, true}, {103, {{100, 1}}, false}, {106, {{100, 1}}, true},
      {161, {{159, 3}}, true}, {161, {{159, 2}}, false}, {162, {{159, 2}}, true}, {162, {}, false},
      {170, {{163, 1}}, true}, {170, {{163, 2}}, false}, {170, {{163, 5}}, true},
      {170, {{163, 11}}, false}, {170, {{163, 12}}, true}, {170, {{163, 21}}, true},
      {170, {{163, 45}}, false}, {170, {{163, 46}}, true},
      {187, {{180, 12}}, true}, {187, {{180, 13}}, false},
      {299, {{297, 1}}, false}, {300, {{297, 1}}, true}, {313, {{310, 1}}, false},
      {316, {{310, 1}}, true}, {349, {{340, 1}}, true}, {365, {}, false}, {394, {{390, 30}}, false},
      {402, {}, true}, {404, {{400, 1}}, false}, {413, {{400, 1}}, true},
      {433, {{432, 2}}, true}, {433, {{432, 3}}, false}, {436, {{432, 6}}, true},
      {437, {{432, 11}}, false}, {435, {{432, 1}}, true}, {435, {}, false},
      {438, {{432, 3}}, true}, {447, {{432, 5}}, true}, {447, {{432, 6}}, false},
      {448, {{432, 10}}, true}, {449, {{432, 9}}, false}, {450, {{432, 9}}, true},
      {453, {{432, 10}}, false},
  });
}

TEST(ApplicabilityTest, GT10) {
  Check(kGT10, {
      {121, {{113, 25}}, true}, {125, {{113, 24}}, false},
      {131, {{129, 2}}, true}, {131, {{129, 3}}, false}, {132, {{129, 3}}, true},
      {161, {{144, 39}}, true}, {167, {}, false}, {172, {{155, 9}}, true},
      {196, {{176, 39}}, true}, {196, {{176, 38}}, false}, {196, {{144, 39}}, false},
      {204, {{187, 9}}, true}, {303, {{302, 1}}, true}, {306, {}, true}, {306, {{302, 1}}, false},
      {323, {{320, 1}}, true}, {326, {{320, 1}}, false}, {335, {{333, 2}}, false},
      {336, {}, true}, {339, {{333, 1}}, true}, {454, {{451, 1}}, true}, {456, {{451, 1}}, false},
      {465, {}, true}, {773, {{772, 1}}, true}, {776, {{772, 1}}, false}, {793, {{790, 1}}, true},
      {796, {{790, 1}}, false}, {805, {{803, 2}}, false}, {806, {}, true}, {809, {{803, 1}}, true},
      {924, {{921, 1}}, true}, {926, {{921, 1}}, false}, {935, {{921, 2}}, false},
      {1212, {{1211, 2}}, true}, {1212, {{1211, 3}}, false}, {1212, {{1211, 10}}, true},
      {1214, {{1211, 1}}, true}, {1217, {{1211, 4}}, true}, {1226, {{1211, 6}}, false},
      {1227, {{1211, 9}}, true}, {1232, {{1211, 10}}, true}, {1232, {{1211, 9}}, false},
      {1289, {{1283, 6}}, true}, {1293, {{1283, 5}}, false},
  });
}

// Model code 4 is no model, so every index is rejected, even -1, which a known model accepts.
TEST(ApplicabilityTest, NoModelNothingApplies) {
  Bytes p{};
  for (int32_t i : {-1, 0, 100, 10000}) EXPECT_FALSE(ParameterApplies(p, i, 4));
}

// Per model: selector byte of assign 1, distance between assigns, the selector value in which
// s+4..s+6 apply (s+7..s+8 use the next), and the controller-number knob's thresholds.
struct AssignModel {
  int32_t model;
  int selector;
  int stride;
  int rangeMode;
  int firstNamed;
  int secondNamed;
};

// kGT6 is absent because it has no assign rules. Assign k's selector is selector + stride * k; for
// kGT3 assign 8 that is 365, so byte 373 (offset 8) applies when 365 holds 6, rangeMode + 1, which
// matches the GT3 table.
const AssignModel kAssignModels[] = {
    {kGT3, 253, 16, 5, 7, 8}, {kGT5, 220, 16, 4, 8, 9}, {kGT8, 531, 17, 6, 9, 9},
    {kGT10, 1377, 16, 7, 10, 10},
};

TEST(ApplicabilityTest, AssignBytesFollowTheirOwnSelector) {
  for (const AssignModel& m : kAssignModels) {
    for (int k = 0; k < 8; ++k) {
      const int s = m.selector + m.stride * k;
      // The (k + 1) % 8 wraps the last assign onto the first, so every assign gets a neighbour set
      // to rangeMode.
      const int other = m.selector + m.stride * ((k + 1) % 8);
      for (int mode = 0; mode <= m.rangeMode + 2; ++mode) {
        Bytes p{};
        p[s] = static_cast<uint8_t>(mode);
        p[other] = static_cast<uint8_t>(m.rangeMode);  // another assign's mode changes nothing
        for (int off = 0; off < m.stride; ++off) {
          // Example: kGT3 assign 0 has selector 253, so byte 258 (offset 5) applies only when byte
          // 253 holds 5, byte 261 (offset 8) only when it holds 6, and byte 263 (offset 10) in
          // every mode.
          bool expected = off >= 4 && off <= 6   ? mode == m.rangeMode
                          : off >= 7 && off <= 8 ? mode == m.rangeMode + 1
                                                 : true;
          EXPECT_EQ(ParameterApplies(p, s + off, m.model), expected)
              << "model " << m.model << " assign " << k << " offset " << off << " mode " << mode;
        }
      }
    }
  }
}

// The knob for assign k has id 10000 + stride * k. It applies once the selector reaches
// firstNamed; in rangeMode it applies when the byte four on reaches secondNamed. In rangeMode + 1
// that byte is ignored even at 100.
TEST(ApplicabilityTest, ControllerNumberKnobs) {
  for (const AssignModel& m : kAssignModels) {
    for (int k = 0; k < 8; ++k) {
      const int j = m.stride * k;
      const int s = m.selector + j;
      Bytes p{};
      EXPECT_FALSE(ParameterApplies(p, 10000 + j, m.model));
      p[s] = static_cast<uint8_t>(m.firstNamed - 1);
      EXPECT_FALSE(ParameterApplies(p, 10000 + j, m.model));
      p[s] = static_cast<uint8_t>(m.firstNamed);
      EXPECT_TRUE(ParameterApplies(p, 10000 + j, m.model)) << m.model << " " << k;
      // The byte four on names a controller only in the range mode.
      p[s] = static_cast<uint8_t>(m.rangeMode);
      p[s + 4] = static_cast<uint8_t>(m.secondNamed);
      EXPECT_TRUE(ParameterApplies(p, 10000 + j, m.model)) << m.model << " " << k;
      p[s + 4] = static_cast<uint8_t>(m.secondNamed - 1);
      EXPECT_FALSE(ParameterApplies(p, 10000 + j, m.model)) << m.model << " " << k;
      p[s] = static_cast<uint8_t>(m.rangeMode + 1);
      p[s + 4] = 100;
      EXPECT_FALSE(ParameterApplies(p, 10000 + j, m.model)) << m.model << " " << k;
    }
  }
  Bytes p{};
  // kGT6 has no AssignModel row, but its knob still reads a selector: byte 306 for id 10000, and
  // byte 318 for id 10012.
  p[306] = 5;
  EXPECT_FALSE(ParameterApplies(p, 10000, kGT6));
  p[306] = 6;
  EXPECT_TRUE(ParameterApplies(p, 10000, kGT6));
  p[306 + 12] = 6;
  EXPECT_TRUE(ParameterApplies(p, 10012, kGT6));
  // An id whose selector lies outside the patch names no knob.
  p.fill(100);
  EXPECT_FALSE(ParameterApplies(p, 10000 + kPatchBytes, kGT3));
  // The largest id must also give false, not an index far outside the patch.
  EXPECT_FALSE(ParameterApplies(p, INT32_MAX, kGT10));
  // The id is chosen so that kGT3's selector falls on kPatchBytes - 5 and the byte four on falls
  // on the last byte, kPatchBytes - 1.
  EXPECT_TRUE(ParameterApplies(p, 10000 + kPatchBytes - 1 - 4 - 253, kGT3));  // both bytes inside
  // Here the selector is the last byte and holds 100, yet the answer is false, because the byte
  // four on would lie past the patch.
  EXPECT_FALSE(ParameterApplies(p, 10000 + kPatchBytes - 1 - 253, kGT3));     // the second is not
}

// Only the bytes that AffectsApplicability names (and the assign selectors) change the answers:
// random patches that agree on those bytes get the same answer for every index.
TEST(ApplicabilityTest, OnlyTheNamedBytesChangeTheAnswers) {
  // A fixed seed keeps every run's patches the same, so a failure can be repeated.
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> byte(0, 127);
  const struct {
    int32_t model;
    int selector, stride;
  } models[] = {{kGT3, 253, 16}, {kGT5, 220, 16}, {kGT6, 0, 0}, {kGT8, 531, 17}, {kGT10, 1377, 16}};
  for (const auto& m : models) {
    std::vector<bool> keep(kPatchBytes, false);
    for (int i = 0; i < kPatchBytes; ++i) keep[i] = AffectsApplicability(i, m.model);
    for (int k = 0; k < 8 && m.stride > 0; ++k) keep[m.selector + m.stride * k] = true;
    for (int round = 0; round < 40; ++round) {
      Bytes a, b;
      // Small values often, so that the rules' thresholds are crossed.
      for (int i = 0; i < kPatchBytes; ++i) {
        // Odd rounds draw from 0..127; even rounds draw from 0..11, so the small selector values
        // the rules test for come up often.
        a[i] = static_cast<uint8_t>(round % 2 ? byte(rng) : byte(rng) % 12);
        // b copies a on every kept byte and is random elsewhere, so any difference in answers
        // points to a byte that AffectsApplicability fails to name.
        b[i] = keep[i] ? a[i] : static_cast<uint8_t>(byte(rng));
      }
      for (int i = 0; i <= LastByteOf(m.model); ++i)
        ASSERT_EQ(ParameterApplies(a, i, m.model), ParameterApplies(b, i, m.model))
            << "model " << m.model << " index " << i;
    }
  }
}

// The same byte can matter for one model and not for another (176 for kGT10 but not kGT8), and
// model code 4 has no such bytes.
TEST(ApplicabilityTest, BytesThatAffectApplicability) {
  EXPECT_TRUE(AffectsApplicability(176, kGT10));
  EXPECT_FALSE(AffectsApplicability(176, kGT8));
  EXPECT_TRUE(AffectsApplicability(10, kGT3));
  EXPECT_TRUE(AffectsApplicability(1283, kGT10));
  EXPECT_FALSE(AffectsApplicability(11, kGT3));
  for (int32_t i : {10, 22, 59, 87, 113}) EXPECT_FALSE(AffectsApplicability(i, 4));
}

// Each case gives the model, the target passed in, the adjust flag, the target expected
// afterwards, and the block expected back.
TEST(ApplicabilityTest, AdjustingAnAssignTarget) {
  const struct {
    int32_t model;
    int32_t target;
    bool adjust;
    int32_t after;
    int32_t block;
  } cases[] = {
      {kGT3, 1, true, 0, 0},    {kGT3, 1, false, 1, 0},   {kGT3, 9, true, 8, 0},
      {kGT3, 5, true, 5, 0},    {kGT3, 27, true, 26, 1},  {kGT3, 37, true, 36, 2},
      {kGT3, 78, true, 77, 6},  {kGT3, 79, true, 79, 6},  {kGT3, 250, true, 204, 10},
      {kGT3, 204, true, 204, 10}, {kGT3, 180, true, 180, 7}, {kGT5, 130, true, 121, 13},
      {kGT5, 121, true, 121, 13}, {kGT5, 130, false, 130, 13}, {kGT5, 1, true, 1, 0},
      {kGT8, 1, true, 1, 0},    {kGT8, 500, true, 500, 11}, {kGT10, 700, true, 700, 16},
      {kGT6, 9, true, 9, 0},    {4, 1, true, 1, 0},
  };
  for (const auto& c : cases) {
    int32_t t = c.target;
    // The target is rewritten in place. In these cases it changes only when adjust is true, while
    // the block comes back either way: kGT3 target 27 gives block 1 and becomes 26, target 79
    // stays 79 in block 6, and kGT5 130 stays 130 without adjust.
    EXPECT_EQ(AdjustParameterValue(t, c.adjust, c.model), c.block) << c.model << " " << c.target;
    EXPECT_EQ(t, c.after) << c.model << " " << c.target;
  }
}

}  // namespace
}  // namespace tnr
