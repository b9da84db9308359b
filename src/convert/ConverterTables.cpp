/*
 * Holds the 24 constant lookup tables that the model converters share and hands them out by
 * number. ConverterTable returns a whole table as a span. ConverterTableValue reads one element
 * through it, with both the table number and the index checked. Each table is indexed by a source
 * value, and tables differ in length. Several indices may hold the same value, and 255 marks a
 * source value with no equivalent.
 */
#include "convert/ConverterTables.h"

namespace tnr {
namespace {

constexpr int16_t t0[] = {0, 1, 2, 255, 3, 255, 4, 5, 7, 9, 6, 255};
constexpr int16_t t1[] = {2, 3, 4, 5, 7, 9, 9, 13, 13, 13, 13, 13, 13, 1};
constexpr int16_t t2[] = {2, 5, 7, 6, 3, 4};
constexpr int16_t t3[] = {7, 9, 1, 0, 4, 2, 3, 8, 12, 14, 10, 17};
constexpr int16_t t4[] = {0, 3, 4, 12, 9, 7, 15, 18, 19, 20, 24, 27, 28, 2};
constexpr int16_t t5[] = {2, 1, 0, 13, 15, 5, 9, 10, 7, 14, 11, 12};
constexpr int16_t t6[] = {0, 1, 2, 4, 6, 7, 10, 8, 0, 9};
constexpr int16_t t7[] = {2, 1, 0, 15, 9, 10, 11, 7, 0, 14};
constexpr int16_t t8[] = {7, 9, 1, 0, 4, 2, 3, 8, 12, 14, 10, 15, 16};
constexpr int16_t t9[] = {128, 128, 0, 4, 5, 1, 3, 2, 255};
constexpr int16_t t10[] = {3, 2, 5, 6, 4, 4, 4, 0, 7, 1, 10, 10, 8, 8, 9, 255, 255, 11};
constexpr int16_t t11[] = {0, 0, 13, 1, 2, 2, 2, 5, 5, 4, 4, 4, 3, 3, 3, 6, 6,
                           6, 7, 8, 9, 9, 9, 9, 10, 10, 10, 11, 12, 12, 255, 255, 255};
constexpr int16_t t12[] = {2, 1, 0, 0, 255, 5, 255, 8, 255, 6, 7, 10, 11, 3, 9, 4};
constexpr int16_t t13[] = {2, 1, 0, 0, 255, 255, 0, 7, 255, 4, 5, 6, 255, 255, 9, 3};
constexpr int16_t t14[] = {3, 2, 5, 6, 4, 4, 4, 0, 7, 1, 10, 10, 8, 8, 9, 11, 12};
constexpr int16_t t15[] = {0, 1, 5, 5, 6, 13, 16, 17, 14};
constexpr int16_t t16[] = {1, 4, 0, 9, 19, 13, 6, 7, 14, 27, 28, 29, 21, 20, 22, 30, 31, 255};
constexpr int16_t t17[] = {0,  2,  3,  5,  6,  7,  9,  10, 12, 13, 14, 15, 16, 18, 17, 19, 20,
                           21, 24, 26, 27, 32, 31, 33, 39, 40, 41, 43, 44, 45, 46, 47, 48};
constexpr int16_t t18[] = {3, 4, 5, 7, 8, 0};
constexpr int16_t t19[] = {7, 8, 22, 23, 24, 27, 9, 10, 11, 32, 18, 12, 19, 28, 29, 21};
constexpr int16_t t20[] = {3,  4,  0,  1,  7,  8,  24, 22, 23, 27, 29,  26, 30, 9,  10, 13, 20,
                           21, 31, 28, 11, 6,  16, 15, 255, 14, 25, 32, 17, 12, 19, 18, 33};
constexpr int16_t t21[] = {0,  3,  4,  5,  8,  9,  6,  7,  9,  10, 11, 11, 13, 14, 15, 17, 12,
                           18, 16, 16, 20, 20, 19, 21, 19, 21, 21, 22, 23, 24, 25, 25, 25};
constexpr int16_t t22[] = {1,  0,  2,  3,  0,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                           16, 17, 18, 19, 20, 18, 18, 21, 22, 22, 23, 23, 27, 25, 25, 26, 25,
                           26, 30, 29, 28, 38, 32, 31, 33, 34, 36, 35, 37, 39, 39, 39};
constexpr int16_t t23[] = {1,  3,  9,  5,  14, 15, 6,  7,  8,  10, 11, 12, 13, 16, 18,
                           17, 23, 24, 25, 26, 27, 28, 29, 30, 19, 4,  31, 32, 33, 34};

// Position k is table number k. Fewer initializers than kConverterTableCount would leave the last
// tables as empty spans, which every lookup would answer with kNoEquivalent.
constexpr std::span<const int16_t> kTables[kConverterTableCount] = {
    t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14, t15, t16, t17,
    t18, t19, t20, t21, t22, t23,
};

}  // namespace

std::span<const int16_t> ConverterTable(int k) {
  // An out-of-range k gives an empty span, so ConverterTableValue's size check then rejects every
  // v.
  if (k < 0 || k >= kConverterTableCount) return {};
  return kTables[k];
}

int16_t ConverterTableValue(int k, int v) {
  auto t = ConverterTable(k);
  // Because v is checked for negativity first, the cast cannot wrap. For example, table 2 has 6
  // elements, so v = 6 returns kNoEquivalent instead of reading t3.
  if (v < 0 || static_cast<size_t>(v) >= t.size()) return kNoEquivalent;
  return t[v];
}

}  // namespace tnr
