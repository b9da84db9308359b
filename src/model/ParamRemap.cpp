#include "model/ParamRemap.h"

#include <algorithm>
#include <climits>

#include "model/DataTables.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// Targets first..last map to dest, dest + 1, ... A negative dest is a mark that every target of the
// run maps to unchanged.
struct RemapRun {
  int32_t first;
  int32_t last;
  int32_t dest;
};

// "n and above -> n + k": the run reaches INT32_MAX - k so that the sum cannot overflow; larger
// numbers name nothing and stay unchanged like every other number outside the runs.
constexpr RemapRun Above(int32_t first, int32_t k) { return {first, INT32_MAX - k, first + k}; }

constexpr RemapRun kGT3Runs[] = {
    {0, 84, 0}, {85, 91, 86}, {92, 136, 94}, {137, 199, 140}, Above(200, 4),
};

constexpr RemapRun kGT5Runs[] = {
    {0, 0, -1},      {1, 4, 27},      {5, 6, -1},      {7, 7, 37},      {8, 8, -1},
    {9, 9, 41},      {10, 10, -1},    {11, 12, 43},    {13, 13, -1},    {14, 14, 48},
    {15, 17, 50},    {18, 18, -1},    {19, 19, 53},    {20, 20, -1},    {21, 25, 54},
    {26, 26, -1},    {27, 35, 59},    {36, 36, -1},    {37, 37, 68},    {38, 38, -1},
    {39, 39, 72},    {40, 40, 75},    {41, 43, 78},    {44, 44, -1},    {45, 45, 84},
    {46, 46, 87},    {47, 47, 91},    {48, 48, 93},    {49, 49, 96},    {50, 52, 100},
    {53, 53, -1},    {54, 58, 103},   {59, 59, -1},    {60, 65, 109},   {66, 66, -1},
    {67, 67, 115},   {68, 68, 118},   {69, 71, 121},   {72, 72, -1},    {73, 74, 126},
    {75, 75, -1},    {76, 77, 129},   {78, 81, 132},   {82, 82, -1},    {83, 85, 137},
    {86, 86, -1},    {87, 89, 140},   {90, 90, -1},    {91, 93, 144},   {94, 94, -1},
    {95, 96, 153},   {97, 99, 161},   {100, 100, -1},  {101, 101, 166}, {102, 102, -2},
    {103, 105, 170}, {106, 107, 175}, {108, 108, -1},  {109, 110, 178}, {111, 111, 182},
    {112, 112, -1},  {113, 115, 185}, {116, 116, -1},  {117, 117, 189}, {118, 119, 194},
    {120, 120, -1},  Above(121, 77),
};

// Targets 76 and 77 are the EQ's Low EQ and Low-Mid Freq, bytes 84 and 85 of the EQ block (82 is
// its switch, 83 is reserved, 86 on is Low-Mid Q, where target 78 lands).
constexpr RemapRun kGT6Runs[] = {
    {0, 0, 0},       {1, 41, 2},      {42, 42, 44},    {43, 54, 48},    {55, 60, 61},
    {61, 75, 68},    {76, 77, 84},    {78, 85, 86},    {86, 105, 95},   {106, 109, 116},
    {110, 117, 121}, {118, 123, 130}, {124, 125, 137}, {126, 145, 144}, {146, 198, 165},
    {199, 206, 219}, {207, 213, 228}, {214, 225, 236}, Above(226, 23),
};

constexpr RemapRun kGT8Runs[] = {
    {0, 0, 0},       {1, 129, 2},     {130, 137, 132}, {138, 141, 141}, {142, 145, 146},
    {146, 152, 151}, {153, 191, 159}, {192, 203, 199}, {204, 334, 212}, {335, 338, 344},
    {339, 346, 349}, {347, 352, 358}, {353, 414, 365}, {415, 417, 428}, {418, 419, 432},
    {420, 423, 435}, {424, 427, 440}, {428, 439, 445}, {440, 447, 458}, {448, 461, 467},
    {462, 463, 482}, Above(464, 21),
};

// Targets 68..295 and 296..523 are the two effect blocks of the same layout; within each some
// targets designate the same byte. The touch and auto wah list their effect level before their
// direct level, where the bytes hold the direct level first.
constexpr RemapRun kGT10Runs[] = {
    {0, 7, 64},      {8, 12, 112},    {13, 14, 119},   {15, 16, 117},   {17, 21, 128},
    {22, 38, 144},   {39, 55, 176},   {56, 67, 240},   {68, 69, 256},   {70, 74, 269},
    {75, 75, 275},   {76, 76, 274},   {77, 81, 276},   {82, 82, 282},   {83, 83, 281},
    {84, 89, 688},   {90, 100, 258},  {101, 111, 694}, {112, 122, 344}, {123, 132, 671},
    {133, 134, 318}, {135, 141, 429}, {142, 149, 443}, {150, 150, 452}, {151, 151, 451},
    {152, 166, 453}, {167, 173, 436}, {174, 176, 405}, {177, 181, 390}, {182, 182, 403},
    {183, 187, 396}, {188, 188, 402}, {189, 189, 404}, {190, 192, 355}, {193, 193, 364},
    {194, 196, 359}, {197, 197, 363}, {198, 198, 365}, {199, 206, 468}, {207, 209, 668},
    {210, 216, 681}, {217, 229, 320}, {230, 245, 286}, {246, 248, 283}, {249, 254, 408},
    {255, 257, 311}, {258, 262, 302}, {263, 265, 341}, {266, 269, 307}, {270, 273, 314},
    {274, 281, 333}, {282, 291, 414}, {292, 295, 425},
    {296, 297, 726},   {298, 302, 739},   {303, 303, 745},   {304, 304, 744},
    {305, 309, 746},   {310, 310, 752},   {311, 311, 751},   {312, 317, 1158},
    {318, 328, 728},   {329, 339, 1164},  {340, 350, 814},   {351, 360, 1141},
    {361, 362, 788},   {363, 369, 899},   {370, 377, 913},   {378, 378, 922},
    {379, 379, 921},   {380, 394, 923},   {395, 401, 906},   {402, 404, 875},
    {405, 409, 860},   {410, 410, 873},   {411, 415, 866},   {416, 416, 872},
    {417, 417, 874},   {418, 420, 825},   {421, 421, 834},   {422, 424, 829},
    {425, 425, 833},   {426, 426, 835},   {427, 434, 938},   {435, 437, 1138},
    {438, 444, 1151},  {445, 457, 790},   {458, 473, 756},   {474, 476, 753},
    {477, 482, 878},   {483, 485, 781},   {486, 490, 772},   {491, 493, 811},
    {494, 497, 777},   {498, 501, 784},   {502, 509, 803},   {510, 519, 884},
    {520, 523, 895},
    {524, 526, 1210},  {527, 530, 1214},  {531, 534, 1219},  {535, 545, 1224},
    {546, 553, 1242},  {554, 556, 1258},  {557, 557, 1268},  {558, 563, 1262},
    {564, 570, 1306},  {571, 572, 1314},  {573, 573, 1274},  {574, 579, 1283},
    {580, 584, 1294},  {585, 585, 1303},  {586, 587, 1301},  {588, 588, 1300},
    {589, 592, 1331},  Above(593, 730),
};

void Remap(std::span<const RemapRun> runs, int32_t& n) {
  for (const RemapRun& r : runs) {
    if (n < r.first || n > r.last) continue;
    n = r.dest < 0 ? r.dest : r.dest + (n - r.first);
    return;
  }
}

// The effect blocks of a model's targets, for the block lookup and the assign page's lists alike:
// the first target number of blocks 1, 2, ... (block 0 takes everything below the first) and the
// last target the unit offers.
struct TargetBlocks {
  int32_t model;
  std::span<const int32_t> starts;
  int32_t lastTarget;
};

constexpr int32_t kGT3BlockStarts[] = {26, 36, 48, 54, 67, 77, 175, 183, 190, 198};
// Targets 18 and 19 are the external loop's switch and send level.
constexpr int32_t kGT5BlockStarts[] = {6, 10, 18, 20, 26, 36, 38, 44, 100, 108, 112, 116, 119};
constexpr int32_t kGT6BlockStarts[] = {41, 54, 60, 75, 85, 198, 206, 213, 221};
constexpr int32_t kGT8BlockStarts[] = {129, 137, 141, 145, 152, 191, 203, 417, 439, 447, 456};
constexpr int32_t kGT10BlockStarts[] = {8,   17,  56,  68,  296, 524, 546, 554,
                                        564, 574, 580, 585, 589, 593, 597, 601};

constexpr TargetBlocks kTargetBlocks[] = {
    {kGT3, kGT3BlockStarts, 206}, {kGT5, kGT5BlockStarts, 125}, {kGT6, kGT6BlockStarts, 236},
    {kGT8, kGT8BlockStarts, 480}, {kGT10, kGT10BlockStarts, 618},
};

const TargetBlocks* TargetBlocksOf(int32_t model) {
  for (const TargetBlocks& b : kTargetBlocks)
    if (b.model == model) return &b;
  return nullptr;
}

// First target of GT-10 sections 1..34 (section 0 starts at 68); the last section ends at 295.
constexpr int32_t kGT10SectionStarts[] = {
    70,  77,  84,  90,  95,  101, 112, 123, 128, 133, 135, 142, 150, 167, 174, 177, 190,
    199, 207, 210, 217, 224, 230, 238, 246, 249, 255, 258, 263, 266, 270, 274, 282, 291};

int32_t CountStartsUpTo(std::span<const int32_t> starts, int32_t n) {
  return static_cast<int32_t>(std::upper_bound(starts.begin(), starts.end(), n) - starts.begin());
}

}  // namespace

void RemapIndexGT3(int32_t& n) { Remap(kGT3Runs, n); }
void RemapIndexGT5(int32_t& n) { Remap(kGT5Runs, n); }
void RemapIndexGT6(int32_t& n) { Remap(kGT6Runs, n); }
void RemapIndexGT8(int32_t& n) { Remap(kGT8Runs, n); }
void RemapIndexGT10(int32_t& n) { Remap(kGT10Runs, n); }

int32_t RemapParamIndex(int32_t n, int32_t model) {
  switch (model) {
    case kGT3: RemapIndexGT3(n); return n;
    case kGT5: RemapIndexGT5(n); return n;
    case kGT6: RemapIndexGT6(n); return n;
    case kGT8: RemapIndexGT8(n); return n;
    case kGT10: RemapIndexGT10(n); return n;
    default: return 0;
  }
}

std::optional<int32_t> RemappedFormatCode(const ProgramData& data, int32_t n, int32_t model) {
  const ModelTables* tables = data.Tables(model);
  if (!tables) return 0;
  int32_t i = RemapParamIndex(n, model);
  if (model == kGT5 && i == kNoParamByte) return 30;
  if (model == kGT5 && i == kGT5SpecialTarget) return 33;
  if (i < 0 || static_cast<size_t>(i) >= tables->formatCodes.size()) return std::nullopt;
  return tables->formatCodes[i];
}

int32_t BlockOfParam(int32_t n, int32_t model) {
  const TargetBlocks* b = TargetBlocksOf(model);
  return b ? CountStartsUpTo(b->starts, n) : 0;
}

TargetRun TargetsOfBlock(int32_t block, int32_t model) {
  const TargetBlocks* b = TargetBlocksOf(model);
  const int32_t count = b ? static_cast<int32_t>(b->starts.size()) + 1 : 0;
  if (block < 0 || block >= count) return {0, -1};
  const auto at = static_cast<size_t>(block);
  const int32_t first = block == 0 ? 0 : b->starts[at - 1];
  const int32_t last = block == count - 1 ? b->lastTarget : b->starts[at] - 1;
  return {first, last};
}

int32_t LastTarget(int32_t model) {
  const TargetBlocks* b = TargetBlocksOf(model);
  return b ? b->lastTarget : -1;
}

std::optional<int16_t> SectionOfParamGT10(int32_t n) {
  if (n >= 296 && n <= 523) n -= 228;
  if (n < 68 || n > 295) return std::nullopt;
  return static_cast<int16_t>(CountStartsUpTo(kGT10SectionStarts, n));
}

int32_t MinOfArray(std::span<const int32_t> a) {
  int32_t result = INT32_MAX;
  for (int32_t e : a)
    if (result > e) result = e;
  return result;
}

int32_t MaxOfArray(std::span<const int32_t> a) {
  int32_t result = INT32_MIN;
  for (int32_t e : a)
    if (e > result) result = e;
  return result;
}

}  // namespace tnr
