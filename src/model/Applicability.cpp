/*
 * Decides, per model, whether a patch byte index means something under the patch's current
 * settings. Each model has a table of inclusive index ranges, each with a test on other bytes, an
 * assign rule covering the eight assign slots and the controller-number knob ids, and a list of
 * bytes whose change can change the answers. ParameterApplies tries the range table first, then
 * knob ids, then the assign slots, and otherwise answers true. AffectsApplicability only searches
 * the list; AdjustParameterValue maps an assign target to its block and, when asked, moves listed
 * special targets onto a neighbour.
 */
#include "model/Applicability.h"

#include <algorithm>
#include <climits>
#include <span>

#include "model/ModelCodes.h"
#include "model/ParamRemap.h"

namespace tnr {
namespace {

// Patch byte i as a number; 255 outside the bytes, as every read outside a patch answers.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> p) : p_(p) {}
  // A read past either end answers 255, so a test of the form b(x) == 0 fails on a patch too short
  // to hold byte x, while b(x) != 0 passes.
  int operator()(int64_t i) const {
    return i >= 0 && static_cast<uint64_t>(i) < p_.size() ? p_[static_cast<size_t>(i)] : 255;
  }
  // Lets the knob-id path reject a selector outside the patch, since reading it would give 255 and
  // pass every threshold.
  bool Has(int64_t i) const { return i >= 0 && static_cast<uint64_t>(i) < p_.size(); }

 private:
  std::span<const uint8_t> p_;
};

using Test = bool (*)(const Bytes&);

// Indexes first..last apply exactly when `applies` says so.
struct Rule {
  // Both ends are inclusive; ParameterApplies takes the first rule whose range holds the index and
  // returns its test's answer.
  int32_t first;
  int32_t last;
  Test applies;
};

// Inclusive at both ends: Between(6, 6, 10) is true.
constexpr bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The GT-8 pre-amp types whose bright switch means something.
constexpr bool GT8HasBright(int t) {
  // E.g. type 3 gives false, 6 gives true, and every type above 45 gives true.
  return t < 2 || Between(t, 5, 10) || t == 12 || Between(t, 19, 21) || t > 45;
}

// Paired rules split a range by one selector byte, so exactly one group applies for any value:
// byte 10 at 0 makes 12..16 apply and 17..18 not, any other value the reverse.
constexpr Rule kGT3Rules[] = {
    {12, 16, [](const Bytes& b) { return b(10) == 0; }},
    {17, 18, [](const Bytes& b) { return b(10) != 0; }},
    {50, 50, [](const Bytes& b) { return b(49) != 11; }},
    {62, 62, [](const Bytes& b) { return b(55) <= 2 || b(55) == 5 || b(55) == 6; }},
    {81, 82, [](const Bytes& b) { return b(80) != 4; }},
    {83, 83, [](const Bytes& b) { return b(80) == 4; }},
    {88, 88, [](const Bytes& b) { return b(79) >= 1; }},
    {89, 90, [](const Bytes& b) { return b(79) >= 1 && b(88) != 4; }},
    {91, 91, [](const Bytes& b) { return b(79) >= 1 && b(88) == 4; }},
    {92, 94, [](const Bytes& b) { return b(79) >= 1; }},
    {95, 95, [](const Bytes& b) { return b(80) == 4 || (b(88) == 4 && b(79) > 0); }},
    {109, 109, [](const Bytes& b) { return b(108) == 1; }},
    {115, 115, [](const Bytes& b) { return b(111) > 29; }},
    {143, 144, [](const Bytes& b) { return b(142) < 2; }},
    {145, 145, [](const Bytes& b) { return b(142) == 0; }},
    {148, 148, [](const Bytes& b) { return b(142) == 1; }},
    {156, 157, [](const Bytes& b) { return b(155) < 2; }},
    {158, 159, [](const Bytes& b) { return b(155) == 0; }},
    {168, 168, [](const Bytes& b) { return b(155) < 2; }},
    {181, 181, [](const Bytes& b) { return b(180) <= 90; }},
    {182, 182, [](const Bytes& b) { return b(179) == 1; }},
};

// Index 97 never applies, whatever the bytes hold.
constexpr Rule kGT5Rules[] = {
    {66, 66, [](const Bytes& b) { return b(59) <= 2 || b(59) == 5 || b(59) == 6; }},
    {84, 85, [](const Bytes& b) { return b(83) != 4; }},
    {86, 87, [](const Bytes& b) { return b(83) == 4; }},
    {92, 92, [](const Bytes& b) { return b(82) >= 1; }},
    {93, 94, [](const Bytes& b) { return b(82) >= 1 && b(92) != 4; }},
    {95, 96, [](const Bytes& b) { return b(82) >= 1 && b(92) == 4; }},
    {97, 97, [](const Bytes&) { return false; }},
    {98, 100, [](const Bytes& b) { return b(82) >= 1; }},
    {101, 101, [](const Bytes& b) { return b(83) == 4 || (b(92) == 4 && b(82) > 0); }},
    {114, 114, [](const Bytes& b) { return b(113) == 1; }},
    {129, 130, [](const Bytes& b) { return b(128) < 2; }},
    {131, 131, [](const Bytes& b) { return b(128) == 0; }},
    {134, 134, [](const Bytes& b) { return b(128) == 1; }},
    {149, 150, [](const Bytes& b) { return b(148) < 2; }},
    {151, 152, [](const Bytes& b) { return b(148) == 0; }},
    {161, 161, [](const Bytes& b) { return b(148) < 2; }},
    {166, 166, [](const Bytes& b) { return b(164) == 0; }},
    {168, 168, [](const Bytes& b) { return b(164) == 1; }},
    {171, 171, [](const Bytes& b) { return b(165) <= 2; }},
    {172, 172, [](const Bytes& b) { return b(165) == 3; }},
    {173, 173, [](const Bytes& b) { return b(165) <= 1; }},
};

// E.g. byte 68 at 16 lies in 15..17, so index 75 applies; at 20 it does not.
constexpr Rule kGT6Rules[] = {
    {23, 24, [](const Bytes& b) { return b(22) == 0; }},
    {26, 28, [](const Bytes& b) { return b(22) == 0; }},
    {75, 75, [](const Bytes& b) { return b(68) <= 8 || Between(b(68), 15, 17) || b(68) >= 30; }},
    {102, 102, [](const Bytes& b) { return b(101) == 1; }},
    {118, 121, [](const Bytes& b) { return b(112) != 0; }},
    {132, 137, [](const Bytes& b) { return b(124) != 0; }},
    {168, 169, [](const Bytes& b) { return b(167) < 2; }},
    {170, 170, [](const Bytes& b) { return b(167) == 0; }},
    {173, 173, [](const Bytes& b) { return b(167) == 1; }},
    {186, 186, [](const Bytes& b) { return b(182) < 30; }},
    {193, 194, [](const Bytes& b) { return b(192) < 2; }},
    {195, 196, [](const Bytes& b) { return b(192) == 0; }},
    {205, 205, [](const Bytes& b) { return b(192) < 2; }},
    {221, 221, [](const Bytes& b) { return b(220) <= 90; }},
    {222, 222, [](const Bytes& b) { return b(219) == 1; }},
};

// Indexes 433..453 all hang on byte 432; e.g. with 9 there, 433, 436..437 and 450..453 apply,
// while 435 and 438..449 do not.
constexpr Rule kGT8Rules[] = {
    {88, 89, [](const Bytes& b) { return b(87) == 0; }},
    {91, 93, [](const Bytes& b) { return b(87) == 0; }},
    {101, 102, [](const Bytes& b) { return b(100) < 2; }},
    {103, 103, [](const Bytes& b) { return b(100) == 0; }},
    {106, 106, [](const Bytes& b) { return b(100) == 1; }},
    {161, 161, [](const Bytes& b) { return b(159) == 3; }},
    {162, 162, [](const Bytes& b) { return b(159) == 1 || b(159) == 2; }},
    {170, 170, [](const Bytes& b) { return GT8HasBright(b(163)); }},
    {187, 187, [](const Bytes& b) { return GT8HasBright(b(180)); }},
    {298, 299, [](const Bytes& b) { return b(297) == 0; }},
    {301, 303, [](const Bytes& b) { return b(297) == 0; }},
    {311, 312, [](const Bytes& b) { return b(310) < 2; }},
    {313, 313, [](const Bytes& b) { return b(310) == 0; }},
    {316, 316, [](const Bytes& b) { return b(310) == 1; }},
    {346, 349, [](const Bytes& b) { return b(340) != 0; }},
    {360, 365, [](const Bytes& b) { return b(352) != 0; }},
    {394, 394, [](const Bytes& b) { return b(390) < 30; }},
    {401, 402, [](const Bytes& b) { return b(400) < 2; }},
    {403, 404, [](const Bytes& b) { return b(400) == 0; }},
    {413, 413, [](const Bytes& b) { return b(400) < 2; }},
    {433, 433, [](const Bytes& b) { return b(432) <= 2 || Between(b(432), 6, 10); }},
    {436, 437, [](const Bytes& b) { return b(432) <= 2 || Between(b(432), 6, 10); }},
    {435, 435, [](const Bytes& b) { return b(432) == 1; }},
    {438, 447, [](const Bytes& b) { return Between(b(432), 3, 5); }},
    {448, 449, [](const Bytes& b) { return b(432) == 10; }},
    {450, 453, [](const Bytes& b) { return b(432) == 9; }},
};

// Several groups of rules repeat 470 bytes later with the same tests, e.g. 302 and 772, 320 and
// 790, 333 and 803, 451 and 921.
constexpr Rule kGT10Rules[] = {
    {121, 125, [](const Bytes& b) { return b(113) == 25; }},
    {131, 131, [](const Bytes& b) { return b(129) == 1 || b(129) == 2; }},
    {132, 132, [](const Bytes& b) { return b(129) == 3; }},
    {161, 167, [](const Bytes& b) { return b(144) == 39; }},
    {168, 172, [](const Bytes& b) { return b(155) == 9; }},
    {193, 199, [](const Bytes& b) { return b(176) == 39; }},
    {200, 204, [](const Bytes& b) { return b(187) == 9; }},
    {303, 303, [](const Bytes& b) { return b(302) == 1; }},
    {304, 306, [](const Bytes& b) { return b(302) == 0; }},
    {321, 322, [](const Bytes& b) { return b(320) == 0; }},
    {324, 326, [](const Bytes& b) { return b(320) == 0; }},
    {334, 335, [](const Bytes& b) { return b(333) < 2; }},
    {336, 336, [](const Bytes& b) { return b(333) == 0; }},
    {339, 339, [](const Bytes& b) { return b(333) == 1; }},
    {453, 454, [](const Bytes& b) { return b(451) < 2; }},
    {455, 456, [](const Bytes& b) { return b(451) == 0; }},
    {465, 465, [](const Bytes& b) { return b(451) < 2; }},
    {773, 773, [](const Bytes& b) { return b(772) == 1; }},
    {774, 776, [](const Bytes& b) { return b(772) == 0; }},
    {791, 792, [](const Bytes& b) { return b(790) == 0; }},
    {794, 796, [](const Bytes& b) { return b(790) == 0; }},
    {804, 805, [](const Bytes& b) { return b(803) < 2; }},
    {806, 806, [](const Bytes& b) { return b(803) == 0; }},
    {809, 809, [](const Bytes& b) { return b(803) == 1; }},
    {923, 924, [](const Bytes& b) { return b(921) < 2; }},
    {925, 926, [](const Bytes& b) { return b(921) == 0; }},
    {935, 935, [](const Bytes& b) { return b(921) < 2; }},
    {1212, 1212, [](const Bytes& b) { return b(1211) <= 2 || Between(b(1211), 6, 10); }},
    {1214, 1214, [](const Bytes& b) { return b(1211) == 1; }},
    {1217, 1226, [](const Bytes& b) { return Between(b(1211), 3, 5); }},
    {1227, 1230, [](const Bytes& b) { return b(1211) == 9; }},
    {1231, 1232, [](const Bytes& b) { return b(1211) == 10; }},
    {1289, 1293, [](const Bytes& b) { return b(1283) == 6; }},
};

// The eight assigns: selector byte s = selector + stride * k. Their bytes s+4..s+6 mean something
// in one mode of the selector, s+7..s+8 in the next. The controller-number knob (ids from 10000)
// applies when the selector, or the byte four further on in that first mode, names a controller
// number: the thresholds are the counts of named choices of the two controller lists.
struct AssignRule {
  // Index of the first assign's selector byte; the k-th assign's is selector + stride * k for k
  // from 0 to 7.
  int32_t selector;
  int32_t stride;          // 0: the model has no assign rules of this kind
  int rangeMode;           // selector value for s+4..s+6; s+7..s+8 use the next
  int firstNamedChoices;   // selector value from which it names a controller number
  int secondNamedChoices;  // the same for the byte four further on; 0: not tested
};

struct ModelRules {
  int32_t model;
  std::span<const Rule> rules;
  AssignRule assign;
  std::span<const int32_t> affecting;  // bytes whose change can change the answers
};

// Each list holds only bytes that range-rule tests read; no assign selector byte is in any of
// them, so AffectsApplicability answers false for selectors.
constexpr int32_t kGT3Affecting[] = {10, 49, 55, 79, 80, 88, 108, 111, 142, 155, 179, 180};
constexpr int32_t kGT5Affecting[] = {59, 82, 83, 86, 92, 95, 113, 128, 148, 164, 165};
constexpr int32_t kGT6Affecting[] = {22, 68, 101, 112, 124, 167, 182, 192, 219, 220};
constexpr int32_t kGT8Affecting[] = {87, 100, 159, 163, 180, 297, 310, 340, 352, 390, 400, 432};
constexpr int32_t kGT10Affecting[] = {113, 129, 144, 155, 176, 187, 302, 320,
                                      333, 451, 772, 790, 803, 921, 1211, 1283};

// E.g. the GT-3 selectors are 253, 269, ... 365; bytes s+4..s+6 apply when byte s is 5, s+7..s+8
// when it is 6. The GT-6 has stride 0, so only its knob test (threshold 6) runs.
constexpr ModelRules kModelRules[] = {
    {kGT3, kGT3Rules, {253, 16, 5, 7, 8}, kGT3Affecting},
    {kGT5, kGT5Rules, {220, 16, 4, 8, 9}, kGT5Affecting},
    {kGT6, kGT6Rules, {306, 0, 0, 6, 0}, kGT6Affecting},
    {kGT8, kGT8Rules, {531, 17, 6, 9, 9}, kGT8Affecting},
    {kGT10, kGT10Rules, {1377, 16, 7, 10, 10}, kGT10Affecting},
};

// Linear search; nullptr for a code with no entry, which the public functions turn into false.
const ModelRules* RulesOf(int32_t model) {
  for (const ModelRules& m : kModelRules)
    if (m.model == model) return &m;
  return nullptr;
}

// Special targets that the assign editor moves onto a neighbour: in `block`, targets
// first..last become `to`.
struct TargetMove {
  int32_t model;
  int32_t block;
  int32_t first;
  int32_t last;
  int32_t to;
};

// A last of INT32_MAX moves every target from first upward in that block; e.g. a GT-3 target 230
// in block 10 becomes 204.
constexpr TargetMove kTargetMoves[] = {
    {kGT3, 0, 1, 1, 0},   {kGT3, 0, 9, 9, 8},           {kGT3, 1, 27, 27, 26},
    {kGT3, 2, 37, 37, 36}, {kGT3, 6, 78, 78, 77},        {kGT3, 10, 205, INT32_MAX, 204},
    {kGT5, 13, 122, INT32_MAX, 121},
};

}  // namespace

bool ParameterApplies(std::span<const uint8_t> patch, int32_t index, int32_t model) {
  const ModelRules* m = RulesOf(model);
  if (!m) return false;
  const Bytes b(patch);
  // A matching range answers outright, before the knob-id and assign tests are reached.
  for (const Rule& r : m->rules)
    if (index >= r.first && index <= r.last) return r.applies(b);

  const AssignRule& a = m->assign;
  // E.g. GT-3 id 10016 gives s = 16 + 253 = 269, the second assign's selector; the knob applies
  // when byte 269 is 7 or more, or when it is 5 and byte 273 is 8 or more.
  if (index >= 10000) {
    const int64_t s = int64_t{index} - 10000 + a.selector;
    // The byte four further on must exist only when a second threshold is tested.
    if (!b.Has(s) || (a.secondNamedChoices > 0 && !b.Has(s + 4))) return false;
    if (b(s) >= a.firstNamedChoices) return true;
    return a.secondNamedChoices > 0 && b(s + 4) >= a.secondNamedChoices && b(s) == a.rangeMode;
  }
  // The area runs from the first selector + 4 to the last assign's s + 8. E.g. GT-5 (selector 220,
  // stride 16): index 257 gives k = 2, offset 5, s = 252, so it applies only when byte 252 is 4;
  // offsets 0..3 and 9 upward fall through to true.
  if (a.stride > 0 && index >= a.selector + 4 && index <= a.selector + 7 * a.stride + 8) {
    const int32_t k = (index - a.selector) / a.stride;
    const int32_t offset = (index - a.selector) % a.stride;
    const int32_t s = a.selector + k * a.stride;
    if (offset >= 4 && offset <= 6) return b(s) == a.rangeMode;
    if (offset >= 7 && offset <= 8) return b(s) == a.rangeMode + 1;
  }
  // Every index that no rule caught applies, negative ones included.
  return true;
}

bool AffectsApplicability(int32_t index, int32_t model) {
  const ModelRules* m = RulesOf(model);
  // Only membership in the model's list counts; an unknown model gives false.
  return m && std::find(m->affecting.begin(), m->affecting.end(), index) != m->affecting.end();
}

int32_t AdjustParameterValue(int32_t& target, bool adjust, int32_t model) {
  // The block is taken before any move, so the returned entry belongs to the target as passed;
  // every table entry is checked in order against the target left by earlier ones.
  const int32_t block = BlockOfParam(target, model);
  if (adjust) {
    for (const TargetMove& mv : kTargetMoves)
      if (mv.model == model && mv.block == block && target >= mv.first && target <= mv.last)
        target = mv.to;
  }
  return block;
}

}  // namespace tnr
