/*
 * Holds the preset-page tables of the five models and answers lookups on them. kRows ties a
 * model's block to its preset info; for the GT-8 and GT-10 the rows are found only through a run
 * of page codes. kTyped gives some blocks one value per page, kPairRows gives offsets by page
 * code, and kPages gives each page code a number and a short label. Each lookup scans its table
 * and returns the first match, or nullptr or an empty span. The last four functions place user
 * presets and their names by model from fixed numbers and a row's info.
 */
#include "model/PagePresetTables.h"

#include <algorithm>

#include "model/ModelCodes.h"

namespace tnr {
namespace {

// Rows marked by zeros have no presets; the pages of a row share its list. Some places are moved
// from where the unit's editor put them, so that no record or name runs into the next group:
// GT-5 block 6 names, GT-5 EXP pedal values and names, GT-8 short delay names, and the values of
// GT-5 blocks 6 and 7 one byte down, so that the equaliser's last record, which reads one byte
// past its record, reads a byte of its own row and not the type byte of block 8's first record.
constexpr PagePresetRow kRows[] = {
    {kGT3, 0, kAnyChoice, 300, 305, 0, {0, 0, 28, 10, 2798, 3322}},
    {kGT3, 1, kAnyChoice, 306, 307, 0, {1, 280, 10, 5, 3106, 3332}},
    {kGT3, 2, kAnyChoice, 308, 309, 0, {2, 330, 10, 9, 3216, 3337}},
    {kGT3, 3, kAnyChoice, 310, 310, 0, {3, 420, 11, 5, 3326, 3346}},
    {kGT3, 4, kAnyChoice, 311, 311, 0, {4, 475, 21, 12, 3447, 3351}},
    {kGT3, 5, kAnyChoice, 312, 312, 0, {5, 727, 11, 9, 3678, 3363}},
    {kGT3, 6, kAnyChoice, 313, 324, 0, {6, 826, 70, 19, 3799, 3372}},
    {kGT3, 7, kAnyChoice, 325, 325, 0, {7, 2156, 10, 7, 4569, 3391}},
    {kGT3, 8, kAnyChoice, 326, 326, 0, {8, 2226, 10, 6, 4679, 3398}},
    {kGT3, 9, kAnyChoice, 327, 327, 0, {9, 2286, 10, 7, 4789, 3404}},
    {kGT3, 10, kAnyChoice, 328, 328, 0, {0, 0, 0, 0, 0, 0}},
    {kGT3, 11, -2, 329, 329, 0, {10, 2356, 12, 6, 4899, 3411}},
    {kGT3, 11, -1, 330, 330, 0, {11, 2428, 10, 7, 5031, 3417}},
    {kGT3, 11, 0, 331, 331, 0, {12, 2498, 20, 15, 5141, 3424}},
    {kGT5, 0, kAnyChoice, 500, 501, 0, {0, 0, 5, 7, 2677, 5537}},
    {kGT5, 1, kAnyChoice, 502, 503, 0, {1, 35, 10, 5, 2732, 5544}},
    {kGT5, 2, kAnyChoice, 504, 505, 0, {2, 85, 10, 9, 2842, 5549}},
    {kGT5, 3, kAnyChoice, 506, 506, 0, {0, 0, 0, 0, 0, 0}},
    {kGT5, 4, kAnyChoice, 507, 507, 0, {3, 175, 11, 5, 2952, 5558}},
    {kGT5, 5, kAnyChoice, 508, 508, 0, {4, 230, 15, 9, 3073, 5563}},
    {kGT5, 6, kAnyChoice, 509, 509, 0, {5, 409, 14, 4, 3293, 5572}},
    {kGT5, 7, kAnyChoice, 510, 510, 0, {6, 465, 11, 9, 3447, 5576}},
    {kGT5, 8, kAnyChoice, 511, 520, 0, {7, 565, 61, 23, 3568, 5585}},
    {kGT5, 9, kAnyChoice, 521, 521, 0, {8, 1907, 10, 13, 4239, 5608}},
    {kGT5, 10, kAnyChoice, 522, 522, 0, {9, 2037, 10, 6, 4349, 5621}},
    {kGT5, 11, kAnyChoice, 523, 523, 0, {10, 2097, 10, 5, 4459, 5627}},
    {kGT5, 12, kAnyChoice, 524, 524, 0, {11, 2147, 9, 7, 4569, 5632}},
    {kGT5, 13, kAnyChoice, 525, 525, 0, {0, 0, 0, 0, 0, 0}},
    {kGT5, 14, -2, 526, 526, 0, {12, 2211, 11, 6, 4668, 5639}},
    {kGT5, 14, -1, 527, 527, 0, {13, 2277, 7, 8, 4789, 5645}},
    {kGT5, 14, 0, 528, 528, 0, {14, 2341, 21, 16, 4877, 5653}},
    {kGT6, 0, kAnyChoice, 600, 608, 0, {0, 0, 35, 8, 2612, 0}},
    {kGT6, 1, kAnyChoice, 609, 611, 0, {1, 280, 15, 9, 3032, 0}},
    {kGT6, 2, kAnyChoice, 612, 612, 0, {2, 415, 10, 5, 3212, 0}},
    {kGT6, 3, kAnyChoice, 613, 613, 0, {3, 465, 12, 14, 3332, 0}},
    {kGT6, 4, kAnyChoice, 614, 614, 0, {4, 633, 11, 9, 3476, 0}},
    {kGT6, 5, kAnyChoice, 615, 630, 0, {5, 732, 80, 18, 3608, 0}},
    {kGT6, 6, kAnyChoice, 631, 631, 0, {6, 2172, 10, 7, 4568, 0}},
    {kGT6, 7, kAnyChoice, 632, 632, 0, {7, 2242, 10, 6, 4688, 0}},
    {kGT6, 8, kAnyChoice, 633, 633, 0, {8, 2302, 10, 7, 4808, 0}},
    {kGT6, 9, kAnyChoice, 634, 634, 0, {0, 0, 0, 0, 0, 0}},
    {kGT6, 10, -2, 635, 635, 0, {12, 2372, 10, 7, 4928, 0}},
    {kGT6, 10, -1, 636, 636, 0, {13, 2442, 10, 7, 5048, 0}},
    {kGT6, 10, 0, 637, 637, 0, {14, 2512, 10, 10, 5168, 0}},
    {kGT8, -1, kAnyChoice, 800, 800, 829, {0, 0, 6, 5, 1999, 13840}},
    {kGT8, -1, kAnyChoice, 801, 801, 830, {1, 30, 4, 6, 2071, 13865}},
    {kGT8, -1, kAnyChoice, 802, 802, 831, {2, 54, 6, 7, 2119, 13895}},
    {kGT8, -1, kAnyChoice, 803, 803, 832, {3, 96, 2, 7, 2191, 13930}},
    {kGT8, -1, kAnyChoice, 804, 804, 833, {4, 110, 4, 5, 2215, 13965}},
    {kGT8, -1, kAnyChoice, 805, 805, 834, {5, 130, 6, 5, 2263, 13990}},
    {kGT8, -1, kAnyChoice, 806, 806, 835, {6, 160, 5, 3, 2335, 14015}},
    {kGT8, -1, kAnyChoice, 807, 807, 836, {7, 175, 5, 8, 2395, 14030}},
    {kGT8, -1, kAnyChoice, 808, 808, 837, {8, 215, 5, 8, 2455, 14070}},
    {kGT8, -1, kAnyChoice, 809, 809, 838, {9, 255, 5, 3, 2515, 14110}},
    {kGT8, -1, kAnyChoice, 810, 810, 839, {10, 270, 3, 4, 2575, 14125}},
    {kGT8, -1, kAnyChoice, 811, 811, 840, {11, 282, 5, 3, 2611, 14145}},
    {kGT8, -1, kAnyChoice, 812, 812, 841, {12, 297, 3, 4, 2671, 14160}},
    {kGT8, -1, kAnyChoice, 813, 813, 842, {13, 309, 3, 2, 2707, 14180}},
    {kGT8, -1, kAnyChoice, 814, 814, 843, {14, 315, 4, 7, 2743, 14190}},
    {kGT8, -1, kAnyChoice, 815, 815, 844, {15, 343, 2, 7, 2791, 14225}},
    {kGT8, -1, kAnyChoice, 816, 816, 845, {16, 357, 3, 7, 2815, 14260}},
    {kGT8, -1, kAnyChoice, 817, 817, 846, {17, 378, 2, 6, 2851, 14295}},
    {kGT8, -1, kAnyChoice, 818, 818, 847, {18, 390, 4, 8, 2875, 14325}},
    {kGT8, -1, kAnyChoice, 819, 819, 848, {19, 422, 5, 3, 2923, 14365}},
    {kGT8, -1, kAnyChoice, 820, 820, 849, {20, 437, 5, 8, 2983, 14380}},
    {kGT8, -1, kAnyChoice, 821, 821, 850, {21, 477, 6, 11, 3043, 14420}},
    {kGT8, -1, kAnyChoice, 851, 851, 0, {22, 543, 5, 12, 3115, 14475}},
    {kGT8, -1, kAnyChoice, 852, 852, 0, {23, 603, 5, 13, 3175, 14535}},
    {kGT8, -1, kAnyChoice, 853, 853, 0, {24, 668, 5, 5, 3235, 14600}},
    {kGT8, -1, kAnyChoice, 854, 854, 0, {25, 693, 2, 3, 3295, 14625}},
    {kGT8, -1, kAnyChoice, 855, 855, 0, {26, 699, 3, 6, 3319, 14640}},
    {kGT8, -1, kAnyChoice, 856, 856, 0, {27, 717, 4, 9, 3355, 14670}},
    {kGT8, -1, kAnyChoice, 857, 857, 0, {28, 753, 5, 9, 3403, 14715}},
    {kGT8, -1, kAnyChoice, 858, 858, 0, {29, 798, 10, 17, 3463, 14760}},
    {kGT8, -1, kAnyChoice, 859, 859, 0, {30, 968, 4, 7, 3583, 14845}},
    {kGT8, -1, kAnyChoice, 860, 860, 0, {31, 996, 2, 3, 3631, 14880}},
    {kGT8, -1, kAnyChoice, 861, 861, 0, {32, 1002, 5, 4, 3655, 14895}},
    {kGT8, -1, kAnyChoice, 822, 822, 823, {33, 1022, 10, 7, 3715, 14915}},
    {kGT8, -1, kAnyChoice, 824, 824, 0, {34, 1092, 6, 3, 3835, 14985}},
    {kGT8, -1, kAnyChoice, 825, 825, 0, {35, 1110, 3, 3, 3907, 15015}},
    {kGT8, -1, kAnyChoice, 826, 826, 0, {36, 1119, 10, 6, 3943, 15045}},
    {kGT8, -1, kAnyChoice, 827, 827, 0, {37, 1179, 10, 17, 4063, 15105}},
    {kGT8, -1, kAnyChoice, 828, 828, 0, {38, 1349, 10, 11, 4183, 15275}},
    {kGT8, -1, kAnyChoice, 862, 862, 0, {39, 1459, 10, 24, 4303, 15385}},
    {kGT8, -1, kAnyChoice, 863, 863, 0, {40, 1699, 10, 7, 4423, 15625}},
    {kGT8, -1, kAnyChoice, 864, 864, 0, {41, 1769, 10, 8, 4543, 15695}},
    {kGT8, -1, kAnyChoice, 865, 865, 866, {0, 0, 0, 0, 0, 0}},
    {kGT8, -1, kAnyChoice, 867, 867, 0, {42, 1849, 10, 15, 4663, 15775}},
    {kGT10, -1, kAnyChoice, 1000, 1000, 1001, {0, 0, 10, 7, 0, 0}},
    {kGT10, -1, kAnyChoice, 1002, 1002, 0, {2, 0, 10, 13, 2, 0}},
    {kGT10, -1, kAnyChoice, 1003, 1003, 0, {3, 0, 10, 29, 3, 0}},
    {kGT10, -1, kAnyChoice, 1004, 1004, 0, {0, 0, 0, 0, 0, 0}},
    {kGT10, -1, kAnyChoice, 1005, 1005, 0, {5, 0, 10, 12, 5, 0}},
    {kGT10, -1, kAnyChoice, 1006, 1006, 1040, {6, 0, 6, 7, 8, 0}},
    {kGT10, -1, kAnyChoice, 1007, 1007, 1041, {7, 0, 4, 7, 9, 0}},
    {kGT10, -1, kAnyChoice, 1008, 1008, 1042, {8, 0, 8, 6, 38, 0}},
    {kGT10, -1, kAnyChoice, 1009, 1009, 1043, {9, 0, 6, 5, 6, 0}},
    {kGT10, -1, kAnyChoice, 1010, 1010, 1044, {10, 0, 4, 6, 7, 0}},
    {kGT10, -1, kAnyChoice, 1011, 1011, 1045, {11, 0, 5, 11, 39, 0}},
    {kGT10, -1, kAnyChoice, 1012, 1012, 1046, {12, 0, 10, 11, 22, 0}},
    {kGT10, -1, kAnyChoice, 1013, 1013, 1047, {13, 0, 4, 5, 35, 0}},
    {kGT10, -1, kAnyChoice, 1014, 1014, 1048, {14, 0, 8, 5, 36, 0}},
    {kGT10, -1, kAnyChoice, 1015, 1015, 1049, {15, 0, 3, 2, 17, 0}},
    {kGT10, -1, kAnyChoice, 1016, 1016, 1050, {16, 0, 4, 7, 29, 0}},
    {kGT10, -1, kAnyChoice, 1017, 1017, 1051, {17, 0, 5, 8, 31, 0}},
    {kGT10, -1, kAnyChoice, 1018, 1018, 1052, {18, 0, 10, 17, 32, 0}},
    {kGT10, -1, kAnyChoice, 1019, 1019, 1053, {19, 0, 2, 7, 30, 0}},
    {kGT10, -1, kAnyChoice, 1020, 1020, 1054, {20, 0, 2, 3, 25, 0}},
    {kGT10, -1, kAnyChoice, 1021, 1021, 1055, {21, 0, 5, 15, 24, 0}},
    {kGT10, -1, kAnyChoice, 1022, 1022, 1056, {22, 0, 5, 35, 23, 0}},
    {kGT10, -1, kAnyChoice, 1023, 1023, 1057, {23, 0, 5, 200, 33, 0}},
    {kGT10, -1, kAnyChoice, 1024, 1024, 1058, {24, 0, 2, 3, 34, 0}},
    {kGT10, -1, kAnyChoice, 1025, 1025, 1059, {25, 0, 4, 7, 37, 0}},
    {kGT10, -1, kAnyChoice, 1026, 1026, 1060, {26, 0, 3, 7, 18, 0}},
    {kGT10, -1, kAnyChoice, 1027, 1027, 1061, {27, 0, 2, 6, 19, 0}},
    {kGT10, -1, kAnyChoice, 1028, 1028, 1062, {28, 0, 5, 8, 11, 0}},
    {kGT10, -1, kAnyChoice, 1029, 1029, 1063, {29, 0, 5, 8, 12, 0}},
    {kGT10, -1, kAnyChoice, 1030, 1030, 1064, {30, 0, 5, 3, 10, 0}},
    {kGT10, -1, kAnyChoice, 1031, 1031, 1065, {31, 0, 3, 6, 26, 0}},
    {kGT10, -1, kAnyChoice, 1032, 1032, 1066, {32, 0, 5, 3, 15, 0}},
    {kGT10, -1, kAnyChoice, 1033, 1033, 1067, {33, 0, 7, 5, 13, 0}},
    {kGT10, -1, kAnyChoice, 1034, 1034, 1068, {34, 0, 5, 3, 21, 0}},
    {kGT10, -1, kAnyChoice, 1035, 1035, 1069, {35, 0, 3, 4, 14, 0}},
    {kGT10, -1, kAnyChoice, 1036, 1036, 1070, {36, 0, 3, 4, 16, 0}},
    {kGT10, -1, kAnyChoice, 1037, 1037, 1071, {37, 0, 4, 8, 20, 0}},
    {kGT10, -1, kAnyChoice, 1038, 1038, 1072, {38, 0, 4, 9, 27, 0}},
    {kGT10, -1, kAnyChoice, 1039, 1039, 1073, {39, 0, 5, 6, 28, 0}},
    {kGT10, -1, kAnyChoice, 1074, 1074, 0, {43, 0, 10, 25, 43, 0}},
    {kGT10, -1, kAnyChoice, 1075, 1075, 0, {44, 0, 10, 8, 44, 0}},
    {kGT10, -1, kAnyChoice, 1076, 1076, 0, {45, 0, 10, 12, 45, 0}},
    {kGT10, -1, kAnyChoice, 1077, 1077, 0, {46, 0, 6, 5, 47, 0}},
    {kGT10, -1, kAnyChoice, 1078, 1078, 0, {47, 0, 8, 11, 46, 0}},
    {kGT10, -1, kAnyChoice, 1079, 1079, 0, {48, 0, 3, 4, 48, 0}},
    {kGT10, -1, kAnyChoice, 1080, 1080, 0, {0, 0, 0, 0, 0, 0}},
    {kGT10, -1, kAnyChoice, 1081, 1081, 0, {49, 0, 10, 15, 49, 0}},
};

// One value per page of the block, in page order from the first code kTyped gives it: the six GT-3
// block 0 values belong to pages 300 to 305.
constexpr int32_t kGT3Block0[] = {3, 2, 3, 9, 3, 4};
constexpr int32_t kGT3Block1[] = {4, 4};
constexpr int32_t kGT3Block2[] = {2, 8};
// Twelve values for GT-3 block 6, whose row covers pages 313 to 324.
constexpr int32_t kGT3Block6[] = {18, 6, 8, 9, 9, 9, 4, 8, 4, 17, 4, 3};
constexpr int32_t kGT5Block0[] = {6, 2};
constexpr int32_t kGT5Block1[] = {4, 4};
constexpr int32_t kGT5Block2[] = {2, 8};
// Ten values for GT-5 block 8, pages 511 to 520.
constexpr int32_t kGT5Block8[] = {21, 5, 7, 9, 4, 8, 4, 4, 3, 17};
// The GT-6 lists match their rows in the same way: 600 to 608 is nine pages, 609 to 611 is three,
// and 615 to 630 is sixteen.
constexpr int32_t kGT6Block0[] = {4, 4, 3, 3, 3, 2, 7, 6, 7};
constexpr int32_t kGT6Block1[] = {3, 8, 3};
constexpr int32_t kGT6Block5[] = {9, 7, 12, 15, 5, 9, 3, 4, 3, 4, 8, 4, 3, 9, 17, 9};

// Each list is exactly as long as the run of codes of that block's row in kRows, starting at the
// code given here. A page added to or removed from a row changes the length its list must have. No
// GT-8 or GT-10 block has an entry.
const TypedPresetBlock kTyped[] = {
    {kGT3, 0, 1, 300, kGT3Block0}, {kGT3, 1, 1, 306, kGT3Block1}, {kGT3, 2, 1, 308, kGT3Block2},
    {kGT3, 6, 1, 313, kGT3Block6}, {kGT5, 0, 1, 500, kGT5Block0}, {kGT5, 1, 1, 502, kGT5Block1},
    {kGT5, 2, 1, 504, kGT5Block2}, {kGT5, 8, 1, 511, kGT5Block8}, {kGT6, 0, 2, 600, kGT6Block0},
    {kGT6, 1, 2, 609, kGT6Block1}, {kGT6, 5, 2, 615, kGT6Block5},
};

// Page codes first to last share the offsets list that PresetPairOffsets returns.
struct PairRow {
  int32_t first, last;
  std::span<const int32_t> offsets;
};
constexpr int32_t kPairs0[] = {0};
constexpr int32_t kPairs024[] = {0, 2, 4};
constexpr int32_t kPairs5_13[] = {5, 13};
constexpr int32_t kPairs2_7[] = {2, 7};
constexpr int32_t kPairs4_11[] = {4, 11};
constexpr int32_t kPairs1_6_11[] = {1, 6, 11};
// The runs do not overlap. The runs 329..331 and 635..637 are EXP, CTL and ASGN pages, and 867 is
// the GT-8 ASGN page alone; all three get 0, 2, 4. 617 and 851 (both HR) share 2, 7, and 618 and
// 852 (both PS) share 4, 11. The three SDD pages 319, 624 and 861 get 0, while the GT-3's HR page
// 313 has 5, 13.
const PairRow kPairRows[] = {
    {313, 313, kPairs5_13}, {319, 319, kPairs0},    {329, 331, kPairs024},  {617, 617, kPairs2_7},
    {618, 618, kPairs4_11}, {624, 624, kPairs0},    {635, 637, kPairs024},  {851, 851, kPairs2_7},
    {852, 852, kPairs4_11}, {861, 861, kPairs0},    {862, 862, kPairs1_6_11}, {867, 867, kPairs024},
};

// Sorted by code, as the binary search in PresetPageOf needs; a page put out of order could be
// missed. Codes of rows without presets have no page: 328, 506, 525, 634, 865, 866, 1004 and 1080
// are absent. A row's extra code, such as 829 beside 800 in the GT-8 rows, has its own page with
// the same label (both ACS).
constexpr PresetPage kPages[] = {
    {300, 2, "AC"}, {301, 5, "SG"}, {302, 7, "AFB"}, {303, 10, "FB"}, {304, 19, "PIC"},
    {305, 22, "TR"}, {306, 28, "CS/LM"}, {307, 32, "CS/LM"}, {308, 38, "WAH/AW"}, {309, 40, "WAH/AW"},
    {310, 49, "OD/DS"}, {311, 56, "PRE"}, {312, 68, "EQ"}, {313, 79, "HR"}, {314, 97, "FL"},
    {315, 103, "PH"}, {316, 111, "AR"}, {317, 120, "SEQ"}, {318, 129, "2CE"}, {319, 138, "SDD"},
    {320, 142, "HU"}, {321, 150, "VB"}, {322, 154, "SYN"}, {323, 171, "RM"}, {324, 175, "SL"},
    {325, 179, "DLY"}, {326, 187, "CH"}, {327, 194, "RVB"}, {329, 232, "EXP"}, {330, 239, "CTL"},
    {331, 247, "ASGN"}, {500, 25, "FB"}, {501, 31, "SG"}, {502, 34, "CS/LM"}, {503, 38, "CS/LM"},
    {504, 43, "WAH/AW"}, {505, 45, "WAH/AW"}, {507, 54, "OD/DS"}, {508, 59, "PRE"}, {509, 68, "PRE"},
    {510, 72, "EQ"}, {511, 82, "HR"}, {512, 103, "FL"}, {513, 108, "PH"}, {514, 115, "SEQ"},
    {515, 124, "SDD"}, {516, 128, "HU"}, {517, 136, "RM"}, {518, 140, "VB"}, {519, 144, "AC"},
    {520, 147, "SYN"}, {521, 164, "DLY"}, {522, 177, "CH"}, {523, 183, "TR"}, {524, 188, "RVB"},
    {526, 200, "EXP"}, {527, 206, "CTL"}, {528, 214, "ASGN"}, {600, 3, "CS/LM"}, {601, 7, "CS/LM"},
    {602, 11, "AC"}, {603, 14, "PIC"}, {604, 17, "TR"}, {605, 20, "SG"}, {606, 22, "FB"},
    {607, 29, "AFB"}, {608, 35, "FRT"}, {609, 45, "WAH"}, {610, 48, "WAH/AW"}, {611, 56, "WAH"},
    {612, 61, "OD/DS"}, {613, 69, "PRE"}, {614, 84, "EQ"}, {615, 96, "PH"}, {616, 105, "FL"},
    {617, 112, "HR"}, {618, 124, "PS"}, {619, 139, "PB"}, {620, 144, "2CE"}, {621, 153, "PN"},
    {622, 156, "VB"}, {623, 160, "UV"}, {624, 163, "SDD"}, {625, 167, "HU"}, {626, 175, "RM"},
    {627, 179, "SL"}, {628, 182, "AR"}, {629, 191, "SYN"}, {630, 208, "SEQ"}, {631, 219, "DLY"},
    {632, 228, "CH"}, {633, 236, "RVB"}, {635, 282, "EXP"}, {636, 291, "CTL"}, {637, 300, "ASGN"},
    {800, 3, "ACS"}, {801, 8, "LM"}, {802, 14, "TW"}, {803, 21, "AW"}, {804, 28, "TM"},
    {805, 33, "GS"}, {806, 38, "TR"}, {807, 41, "PH"}, {808, 49, "FL"}, {809, 57, "PN"},
    {810, 60, "VB"}, {811, 64, "UV"}, {812, 67, "RM"}, {813, 71, "SG"}, {814, 73, "FRT"},
    {815, 80, "STR"}, {816, 87, "FB"}, {817, 94, "AFB"}, {818, 100, "HU"}, {819, 108, "SL"},
    {820, 111, "WSY"}, {821, 119, "SEQ"}, {822, 133, "CS/LM"}, {823, 135, "CS/LM"}, {824, 141, "WAH"},
    {825, 146, "LOOP"}, {826, 151, "OD/DS"}, {827, 159, "PRE"}, {828, 199, "EQ"}, {829, 213, "ACS"},
    {830, 218, "LM"}, {831, 224, "TW"}, {832, 231, "AW"}, {833, 238, "TM"}, {834, 243, "GS"},
    {835, 248, "TR"}, {836, 251, "PH"}, {837, 259, "FL"}, {838, 267, "PN"}, {839, 270, "VB"},
    {840, 274, "UV"}, {841, 277, "RM"}, {842, 281, "SG"}, {843, 283, "FRT"}, {844, 290, "STR"},
    {845, 297, "FB"}, {846, 304, "AFB"}, {847, 310, "HU"}, {848, 318, "SL"}, {849, 321, "WSY"},
    {850, 329, "SEQ"}, {851, 340, "HR"}, {852, 352, "PS"}, {853, 367, "PB"}, {854, 372, "OC"},
    {855, 375, "RT"}, {856, 381, "2CE"}, {857, 390, "AR"}, {858, 399, "SYN"}, {859, 416, "AC"},
    {860, 423, "SH"}, {861, 426, "SDD"}, {862, 432, "DD"}, {863, 458, "CH"}, {864, 467, "RVB"},
    {867, 525, "ASGN"}, {1000, 66, "CS/LM"}, {1001, 68, "CS/LM"}, {1002, 113, "OD/DS"}, {1003, 129, "PRE"},
    {1005, 241, "EQ"}, {1006, 269, "TW"}, {1007, 276, "AW"}, {1008, 688, "WAH"}, {1009, 258, "ACS"},
    {1010, 263, "LM"}, {1011, 694, "GEQ"}, {1012, 344, "SEQ"}, {1013, 671, "TM"}, {1014, 676, "GS"},
    {1015, 318, "SG"}, {1016, 429, "FRT"}, {1017, 443, "WSY"}, {1018, 451, "SYN"}, {1019, 436, "STR"},
    {1020, 405, "OC"}, {1021, 390, "PS"}, {1022, 355, "HR"}, {1023, 468, "AR"}, {1024, 668, "SH"},
    {1025, 681, "AC"}, {1026, 320, "FB"}, {1027, 327, "AFB"}, {1028, 286, "PH"}, {1029, 294, "FL"},
    {1030, 283, "TR"}, {1031, 408, "RT"}, {1032, 311, "UV"}, {1033, 302, "PN"}, {1034, 341, "SL"},
    {1035, 307, "VB"}, {1036, 314, "RM"}, {1037, 333, "HU"}, {1038, 414, "2CE"}, {1039, 423, "SDD"},
    {1040, 739, "TW"}, {1041, 746, "AW"}, {1042, 1158, "WAH"}, {1043, 728, "ACS"}, {1044, 733, "LM"},
    {1045, 1164, "GEQ"}, {1046, 814, "SEQ"}, {1047, 1141, "TM"}, {1048, 1146, "GS"}, {1049, 788, "SG"},
    {1050, 899, "FRT"}, {1051, 913, "WSY"}, {1052, 921, "SYN"}, {1053, 906, "STR"}, {1054, 875, "OC"},
    {1055, 860, "PS"}, {1056, 825, "HR"}, {1057, 938, "AR"}, {1058, 1138, "SH"}, {1059, 1151, "AC"},
    {1060, 790, "FB"}, {1061, 797, "AFB"}, {1062, 756, "PH"}, {1063, 764, "FL"}, {1064, 753, "TR"},
    {1065, 878, "RT"}, {1066, 781, "UV"}, {1067, 772, "PN"}, {1068, 811, "SL"}, {1069, 777, "VB"},
    {1070, 784, "RM"}, {1071, 803, "HU"}, {1072, 884, "2CE"}, {1073, 893, "SDD"}, {1074, 1211, "DD"},
    {1075, 1243, "CH"}, {1076, 1259, "RVB"}, {1077, 1294, "PDL"}, {1078, 1283, "WAH"}, {1079, 1331, "MSTR"},
    {1081, 1371, "ASGN"}
};

}  // namespace

int32_t PagePresetRow::FactoryStride() const {
  // One less than ParameterCount for the GT-5's block 8; ParameterCount itself for every other
  // row.
  return model == kGT5 && block == 8 ? info.ParameterCount - 1 : info.ParameterCount;
}

// For the GT-5's block 7, position j from 7 up moves one further on: j = 6 stays 6, j = 7 becomes
// 8, and position 7 is passed over. Every other row and every smaller j maps to itself.
int32_t PagePresetRow::FactoryValueByte(int32_t j) const { return model == kGT5 && block == 7 && j >= 7 ? j + 1 : j; }

// The whole of kRows in table order, for callers that walk every row.
std::span<const PagePresetRow> PagePresetRows() { return kRows; }

const PagePresetRow* PresetRowOfBlock(int32_t model, int32_t block, int32_t assignChoice) {
  for (const PagePresetRow& r : kRows) {
    // The GT-8 and GT-10 rows all have block -1 and never match here, and a negative block asked
    // for matches nothing. Those rows are reached by page code through PresetRowOfPage.
    if (r.model != model || r.block != block || block < 0) continue;
    // A kAnyChoice row matches any assignChoice. Otherwise the choice is clamped at 0, so -2 and
    // -1 pick their own rows and every choice from 0 up picks the row for 0. For the GT-3's block
    // 11, -2 gives the row of page 329 (EXP), -1 the row of 330 (CTL), and 5 the row of 331
    // (ASGN). A choice below -2 finds no row.
    if (r.choice == kAnyChoice || r.choice == std::min(assignChoice, int32_t{0})) return &r;
  }
  // Also nullptr for a model or block that has no row.
  return nullptr;
}

const PagePresetRow* PresetRowOfPage(int32_t model, int32_t code) {
  // Each model's rows use their own range of codes, from the 300s of the GT-3 to the 1000s of the
  // GT-10.
  for (const PagePresetRow& r : kRows)
    if (r.model == model && r.Covers(code)) return &r;
  return nullptr;
}

const TypedPresetBlock* TypedPresetBlockOf(int32_t model, int32_t block) {
  // nullptr for any block without a typed list.
  for (const TypedPresetBlock& t : kTyped)
    if (t.model == model && t.block == block) return &t;
  return nullptr;
}

std::span<const int32_t> PresetPairOffsets(int32_t code) {
  // An empty span for a code no pair row covers, which includes every GT-5 and GT-10 page.
  for (const PairRow& p : kPairRows)
    if (code >= p.first && code <= p.last) return p.offsets;
  return {};
}

const PresetPage* PresetPageOf(int32_t code) {
  // lower_bound gives the first page whose code is not below the one asked for.
  const auto* it = std::lower_bound(std::begin(kPages), std::end(kPages), code,
                                    [](const PresetPage& p, int32_t c) { return p.code < c; });
  // The equality test turns a neighbour into nullptr: asking for 328 lands on 329's page and
  // returns nullptr.
  return it != std::end(kPages) && it->code == code ? it : nullptr;
}

// All pages, sorted by code.
std::span<const PresetPage> PresetPages() { return kPages; }

// 11 for the GT-3 and GT-5; 12 for every other code, including ones that name no model.
int32_t PresetNameLength(int32_t model) { return model == kGT3 || model == kGT5 ? 11 : 12; }

int32_t UserPresetCount(int32_t model, int32_t group) {
  switch (model) {
    case kGT3: return 4;
    case kGT5: return 5;
    // GT-8 groups up to 32 hold 5 user presets and later groups hold 10; UserNameBase gives the
    // later groups twice the room.
    case kGT8: return group <= 32 ? 5 : 10;
    case kGT10: return 10;
    // The GT-6 has no case and, like a code that names no model, gets 0.
    default: return 0;
  }
}

int32_t UserSlotStride(int32_t model, int32_t parameterCount) {
  // The GT-8's stride is the parameter count passed in; the GT-3 and GT-5 use fixed strides and
  // the GT-10 its record size. 0 for the GT-6 and any other code.
  switch (model) {
    case kGT3: return 117;
    case kGT5: return 132;
    case kGT8: return parameterCount;
    case kGT10: return kGT10RecordBytes;
    default: return 0;
  }
}

int32_t UserNameBase(int32_t model, const PagePresetInfo& info) {
  switch (model) {
    // 143 and 165 in UserNameStride are 13 × 11 and 15 × 11, eleven being the name length of these
    // two models. GT-3 group 2 starts at 2 × 11 + 3790 = 3812.
    case kGT3: return info.Group * 11 + 3790;
    case kGT5: return info.Group * 11 + 6197;
    // GT-8 groups 0 to 32 take 60 bytes each, 5 names of 12. Group 32 starts at 32 × 60 + 15925 =
    // 17845 and ends at 17905, where group 33 starts. From group 33 on, each group takes 120
    // bytes, 10 names of 12, matching UserPresetCount.
    case kGT8: return info.Group < 33 ? info.Group * 60 + 15925 : (info.Group - 33) * 120 + 17905;
    // The factor 12 is the GT-10's PresetNameLength.
    case kGT10: return info.FactoryNameOffset * 12 + kGT10UserRecords + kGT10NameColumn;
    default: return 0;
  }
}

int32_t UserNameStride(int32_t model) {
  // The GT-8's names lie 12 bytes apart, its name length, and the GT-10's lie one record apart. 0
  // for the GT-6 and any other code.
  switch (model) {
    case kGT3: return 143;
    case kGT5: return 165;
    case kGT8: return 12;
    case kGT10: return kGT10RecordBytes;
    default: return 0;
  }
}

}  // namespace tnr
