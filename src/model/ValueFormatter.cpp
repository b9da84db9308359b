/*
 * Turns a stored parameter value into display text chosen by a display-format code.
 * FormatValueText settles the code, either passed in or looked up by patch byte in the model's
 * format-code table, and hands it to TextOfCode. TextOfCode tries the range 10000..19999 first,
 * then the compile-time kCodeTable index of text tables (entries shown whole or cut at a
 * backslash), then a switch of per-code rules. A failed step travels as a TableText without a
 * value and ends as the number followed by "?".
 */
#include "model/ValueFormatter.h"

#include <array>
#include <span>

#include "model/DataFiles.h"
#include "model/DataTables.h"
#include "model/ModelFacts.h"
#include "model/ModelCodes.h"
#include "model/NumberFormat.h"
#include "model/Patch.h"
#include "model/ParamRemap.h"
#include "model/SystemDataStore.h"

namespace tnr {
namespace {

// The helpers below do their arithmetic in int64_t and check it here, so for code 3 a stored
// INT32_MAX gives 2 * INT32_MAX - 100, which is caught instead of wrapping.
bool Fits32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The value texts are 32-bit numbers: a result outside that range is an overflow.
TableText Num(int64_t v) {
  if (!Fits32(v)) return std::nullopt;
  return FormatNumber(v);
}

TableText Signed(int64_t v, std::string_view unit = {}) {
  if (!Fits32(v)) return std::nullopt;
  return FormatSigned(v, unit);
}

// A failed middle makes the whole text fail rather than showing only the prefix and suffix, so the
// caller's "?" fallback still applies.
TableText Join(std::string_view before, TableText middle, std::string_view after = {}) {
  if (!middle) return std::nullopt;
  std::string s(before);
  s += *middle;
  s += after;
  return s;
}

TableText TwoDigits(int64_t v) {
  if (!Fits32(v)) return std::nullopt;
  return FormatTwoDigits(v);
}

// Codes that show an entry of one text table: as stored, or cut before its first backslash.
struct CodeTable {
  // The code indexes kCodeTable; the table is the text table read with the stored value as entry
  // index.
  int code;
  int table;
};

// Several codes may share one table (69, 72 and 80 all read table 41); row order does not matter
// because each row fills only its own slot of kCodeTable.
constexpr CodeTable kEntryCodes[] = {
    {30, 20},   {31, 39},   {32, 47},   {33, 100},  {34, 48},   {35, 49},   {36, 28},
    {37, 63},   {38, 53},   {39, 36},   {40, 50},   {41, 51},   {42, 52},   {43, 37},
    {44, 57},   {45, 58},   {46, 59},   {47, 60},   {48, 61},   {52, 21},   {53, 64},
    {54, 54},   {55, 65},   {56, 38},   {57, 55},   {58, 73},   {60, 67},   {69, 41},
    {72, 41},   {80, 41},   {70, 40},   {73, 40},   {83, 40},   {81, 43},   {82, 44},
    {85, 56},   {86, 22},   {87, 23},   {88, 24},   {89, 29},   {90, 30},   {91, 31},
    {93, 70},   {94, 71},   {98, 87},   {99, 88},   {100, 89},  {101, 9},   {102, 10},
    {103, 11},  {106, 98},  {107, 99},  {111, 33},  {112, 34},  {113, 26},  {116, 42},
    {121, 14},  {122, 13},  {124, 15},  {130, 78},  {132, 79},  {133, 80},  {135, 35},
    {137, 82},  {139, 76},  {140, 77},  {141, 66},  {142, 62},  {143, 83},  {144, 84},
    {145, 85},  {146, 86},  {147, 90},  {149, 97},  {150, 101}, {151, 102}, {152, 103},
    {172, 105}, {173, 106}, {174, 107}, {181, 72},  {183, 108}, {208, 115}, {209, 116},
    {211, 118}, {212, 119}, {223, 121},
    // Patch bytes whose lists have no other reader. They keep codes of their own, so that every
    // code above shows the one list the EQ and system-settings pages and the windows expect of it.
    {186, 123}, {187, 124}, {188, 125}, {189, 126}, {190, 127}, {191, 128}, {192, 129},
    {193, 130}, {194, 131}, {195, 132}, {196, 133}, {197, 134}, {198, 135},
};

// DescribedValueList scans this list too, so moving a code between the two lists also changes what
// that function reports.
constexpr CodeTable kCutEntryCodes[] = {
    {115, 75}, {117, 27}, {131, 25}, {134, 32}, {136, 81}, {138, 74}, {200, 113}, {201, 114},
};

// Any code above this, apart from the range 10000..19999, gets the empty text before the index or
// the switch is consulted.
constexpr int kLastTableCode = 226;

// Per code 0..226: the text table it reads, positive as stored, negative cut at the backslash.
constexpr std::array<int16_t, kLastTableCode + 1> MakeCodeTableIndex() {
  // A zero slot means no table, so TextOfCode falls through to its switch; a listed code above
  // kLastTableCode would index past the array and fail constant evaluation.
  std::array<int16_t, kLastTableCode + 1> a{};
  for (const CodeTable& c : kEntryCodes) a[c.code] = static_cast<int16_t>(c.table);
  for (const CodeTable& c : kCutEntryCodes) a[c.code] = static_cast<int16_t>(-c.table);
  return a;
}

constexpr auto kCodeTable = MakeCodeTableIndex();

// Every table is read through the index once; the lists must name each code only once.
constexpr bool NoCodeListedTwice() {
  std::array<int, kLastTableCode + 1> seen{};
  for (const CodeTable& c : kEntryCodes) ++seen[c.code];
  for (const CodeTable& c : kCutEntryCodes) ++seen[c.code];
  for (int n : seen)
    if (n > 1) return false;
  return true;
}
static_assert(NoCodeListedTwice());

// An inclusive range of assign target numbers sharing one label; ranges are tried in order and the
// first match wins.
struct Abbreviation {
  int32_t first;
  int32_t last;
  const char* text;
};

constexpr Abbreviation kGT3Abbreviations[] = {
    {0, 1, "SFX"},        {2, 4, "SFX:AC"},     {5, 6, "SFX:SG"},     {7, 9, "SFX:AFB"},
    {10, 18, "SFX:FB"},   {19, 21, "SFX:PIC"},  {22, 25, "SFX:TR"},   {26, 31, "CS"},
    {32, 35, "LM"},       {36, 39, "WAH"},      {40, 47, "AW"},       {48, 53, "OD"},
    {54, 63, "PRE"},      {64, 66, "SP"},       {67, 76, "EQ"},       {77, 78, "MOD"},
    {79, 94, "MOD:HR"},   {95, 100, "MOD:FL"},  {101, 108, "MOD:PH"}, {109, 117, "MOD:AR"},
    {118, 126, "MOD:SEQ"}, {127, 135, "MOD:2CE"}, {136, 138, "MOD:SDD"}, {139, 146, "MOD:HU"},
    {147, 150, "MOD:VB"}, {151, 167, "MOD:SYN"}, {168, 171, "MOD:RM"}, {172, 174, "MOD:SL"},
    {175, 182, "DD"},     {183, 189, "CE"},     {190, 197, "RV"},     {198, 199, "MS"},
    {200, 202, "NS"},     {203, 203, "FV"},
};

// The GT-10 has no list here; BlockAbbreviation builds its labels from chain names instead.
constexpr Abbreviation kGT5Abbreviations[] = {
    {0, 4, "FB"},         {5, 5, "SG"},         {6, 7, "CS"},         {8, 9, "LM"},
    {10, 12, "WAH"},      {13, 17, "AW"},       {18, 19, "LP"},       {20, 25, "OD"},
    {26, 35, "PRE"},      {36, 37, "SP"},       {38, 43, "EQ"},       {44, 52, "MOD:HR"},
    {53, 58, "MOD:FL"},   {59, 65, "MOD:PH"},   {66, 71, "MOD:SEQ"},  {72, 74, "MOD:SDD"},
    {75, 81, "MOD:HU"},   {82, 85, "MOD:RM"},   {86, 89, "MOD:VB"},   {90, 93, "MOD:AC"},
    {94, 99, "MOD:SYN"},  {100, 107, "DD"},     {108, 111, "CE"},     {112, 115, "PN"},
    {116, 118, "RV"},     {119, 119, "MS"},     {120, 120, "NS"},     {121, 121, "FV"},
    {122, 122, "MAN"},    {123, 123, "TUN"},    {124, 124, "MIDI"},   {125, 125, "MMC"},
};

// Target 2 (the FX-1 type selector) is labelled with its block, like targets 0 and 1.
constexpr Abbreviation kGT6Abbreviations[] = {
    {0, 2, "FX1"},        {3, 5, "FX1:CS"},     {6, 9, "FX1:LM"},     {10, 12, "FX1:AC"},
    {13, 15, "FX1:PIC"},  {16, 18, "FX1:TR"},   {19, 20, "FX1:SG"},   {21, 27, "FX1:FB"},
    {28, 33, "FX1:AFB"},  {34, 40, "FX1:FRT"},  {41, 42, "WAH"},      {43, 50, "AW"},
    {51, 53, "FW"},       {54, 59, "OD"},       {60, 74, "PRE/SP"},   {75, 84, "EQ"},
    {85, 86, "FX2"},      {87, 95, "FX2:PH"},   {96, 102, "FX2:FL"},  {103, 112, "FX2:HR"},
    {113, 125, "FX2:PS"}, {126, 134, "FX2:2CE"}, {135, 137, "FX2:PAN"}, {138, 141, "FX2:VB"},
    {142, 144, "FX2:UV"}, {145, 147, "FX2:SDD"}, {148, 155, "FX2:HU"}, {156, 159, "FX2:RM"},
    {160, 162, "FX2:SL"}, {163, 171, "FX2:AR"}, {172, 188, "FX2:SYN"}, {189, 197, "FX2:SEQ"},
    {198, 205, "DD"},     {206, 212, "CE"},     {213, 220, "RV"},     {221, 223, "NS"},
    {224, 225, "MS"},     {229, 229, "MS"},     {226, 226, "FV"},     {227, 227, "MAN"},
    {228, 228, "TUN"},    {230, 230, "DD"},     {231, 232, "MIDI"},   {233, 236, "LVL"},
};

// Rows need not ascend (467 comes right after 460..461) because the search is linear, but
// overlapping rows would let the earlier one hide the later.
constexpr Abbreviation kGT8Abbreviations[] = {
    {0, 2, "FX1"},         {3, 6, "FX1:ACS"},     {7, 12, "FX1:LM"},     {13, 19, "FX1:TW"},
    {20, 26, "FX1:AW"},    {27, 31, "FX1:TM"},    {32, 36, "FX1:GS"},    {37, 39, "FX1:TR"},
    {40, 47, "FX1:PH"},    {48, 55, "FX1:FL"},    {56, 58, "FX1:PAN"},   {59, 62, "FX1:VB"},
    {63, 65, "FX1:UV"},    {66, 69, "FX1:RM"},    {70, 71, "FX1:SG"},    {72, 78, "FX1:DF"},
    {79, 85, "FX1:STR"},   {86, 92, "FX1:FB"},    {93, 98, "FX1:AFB"},   {99, 106, "FX1:HU"},
    {107, 109, "FX1:SL"},  {110, 117, "FX1:WSY"}, {118, 128, "FX1:SEQ"}, {129, 136, "CS"},
    {137, 140, "WAH"},     {141, 144, "LOOP"},    {145, 151, "OD"},      {152, 190, "PRE/SP"},
    {191, 202, "EQ"},      {203, 204, "FX2"},     {205, 209, "FX2:ACS"}, {210, 215, "FX2:LM"},
    {216, 222, "FX2:TW"},  {223, 229, "FX2:AW"},  {230, 234, "FX2:TM"},  {235, 239, "FX2:GS"},
    {240, 242, "FX2:TR"},  {243, 250, "FX2:PH"},  {251, 258, "FX2:FL"},  {259, 261, "FX2:PAN"},
    {262, 265, "FX2:VB"},  {266, 268, "FX2:UV"},  {269, 272, "FX2:RM"},  {273, 274, "FX2:SG"},
    {275, 281, "FX2:DF"},  {282, 288, "FX2:STR"}, {289, 295, "FX2:FB"},  {296, 301, "FX2:AFB"},
    {302, 309, "FX2:HU"},  {310, 312, "FX2:SL"},  {313, 320, "FX2:WSY"}, {321, 331, "FX2:SEQ"},
    {332, 341, "FX2:HR"},  {342, 354, "FX2:PS"},  {355, 359, "FX2:PB"},  {360, 362, "FX2:OC"},
    {363, 368, "FX2:RT"},  {369, 377, "FX2:2CE"}, {378, 386, "FX2:AR"},  {387, 403, "FX2:SYN"},
    {404, 410, "FX2:AC"},  {411, 413, "FX2:SH"},  {414, 416, "FX2:SDD"}, {417, 438, "DD"},
    {439, 446, "CE"},      {447, 455, "RV"},      {456, 459, "NS"},      {460, 461, "MS"},
    {467, 467, "MS"},      {462, 463, "FV"},      {464, 464, "AMPCTL"},  {465, 465, "MAN"},
    {466, 466, "TUN"},     {468, 468, "DD"},      {475, 475, "DD"},      {469, 470, "MIDI"},
    {471, 474, "LVL"},     {476, 476, "PRE/SP"},  {477, 480, "INC/DEC"},
};

struct AbbreviationList {
  int32_t model;
  std::span<const Abbreviation> ranges;
};

constexpr AbbreviationList kAbbreviationLists[] = {
    {kGT3, kGT3Abbreviations},
    {kGT5, kGT5Abbreviations},
    {kGT6, kGT6Abbreviations},
    {kGT8, kGT8Abbreviations},
};

// The note values after a rate's or a time's limit. Rates (code 20) list them longest first; the
// pre-delays (21) and the short delay of the GT-8 and GT-10 (22) go on from their longest time
// with the sixteenth note, as the delay times do. The GT-3, GT-5 and GT-6 sub delay (22) counts
// its notes in beats, four beats (a whole note) first.
int NoteTableAfterLimit(int32_t code, int32_t model) {
  // Traced: code 21 always reads table 68, code 22 reads 68 for any model but the GT-3, GT-5 and
  // GT-6, and code 20 always reads 69.
  if (code == 21) return 68;
  if (code == 22 && model != kGT3 && model != kGT5 && model != kGT6) return 68;
  return 69;
}

}  // namespace

TableText ChainBlockName(const ProgramData& data, int32_t position) {
  static constexpr const char* kFixed[] = {"MSTR", "PDL WAH", "PDL BEND", "PDL", "S/R", "NS 1", "NS 2"};
  if (position == 0 || position == 1) return TextAt(data, 109, position);
  if (position == 2) return std::string("PRE");
  if (position >= 3 && position <= 8) return TextAt(data, 109, position + 1);
  if (position >= 9 && position <= 15) return std::string(kFixed[position - 9]);
  return std::string();
}

TableText BlockAbbreviation(const ProgramData& data, int32_t n, int32_t model) {
  // For the GT-10, blocks 4 and 5 add the type name of the parameter's section after a colon
  // (section 0 when it has none) and fail as a whole if either part fails; other blocks give the
  // plain chain name.
  if (model == kGT10) {
    int32_t block = BlockOfParam(n, kGT10);
    if (block != 4 && block != 5) return ChainBlockName(data, block);
    TableText name = ChainBlockName(data, block);
    TableText type = TypeNameGT10(data, SectionOfParamGT10(n).value_or(0));
    if (!name || !type) return std::nullopt;
    return *name + ":" + *type;
  }
  // Only the first list whose model matches is searched; a number in a gap or past the last range
  // gives the empty text, as does a model without a list.
  for (const AbbreviationList& list : kAbbreviationLists) {
    if (list.model != model) continue;
    // Negative numbers belong to the first range.
    int32_t m = n < 0 ? 0 : n;
    for (const Abbreviation& a : list.ranges)
      if (m >= a.first && m <= a.last) return std::string(a.text);
    return std::string();
  }
  return std::string();
}

// Only the cut list is scanned, so a code of kEntryCodes returns 0 even though it shows a table.
int DescribedValueList(int32_t code) {
  for (const CodeTable& c : kCutEntryCodes)
    if (c.code == code) return c.table;
  return 0;
}

std::string TextBeforeBackslash(std::string_view text) {
  return std::string(text.substr(0, text.find('\\')));
}

std::string ValueFormatter::FormatValueText(int32_t value, std::optional<int64_t> index,
                                            int32_t model, int32_t& code) const {
  // Built first so every early return can hand it back; value 7 gives "7?".
  const std::string fallback = FormatNumber(value) + "?";
  int32_t used = code;
  if (index) {
    const int64_t i = *index;
    const int slot = ModelSlot(model);
    const ModelTables* tables = slot < 0 ? nullptr : &data_.models[slot];
    // A negative slot leaves tables null, so upper stays 0.
    int64_t upper = 0;  // a code that names no model has no table
    if (tables) {
      if (tables->formatCodes.empty()) return fallback;  // never loaded
      upper = static_cast<int64_t>(tables->formatCodes.size()) - 1;
    }
    int64_t c = used;
    // An index outside 0..upper is itself the code: with a 200-entry table, index 250 means code
    // 250 and index -5 means code 5. With no tables, index 0 keeps the code passed in.
    if (i < 0 || i > upper) {
      c = i;
    } else if (tables) {
      // The format-code table of a model holds one entry per patch byte; an index past that is
      // wrong even when a longer table was loaded.
      if (i >= FileLayoutOfSlot(slot).tableSize) return fallback;
      c = tables->formatCodes[static_cast<size_t>(i)];
    }
    // The size is checked before the sign goes: the most negative index has no positive
    // counterpart.
    if (c < -int64_t{INT32_MAX} || c > INT32_MAX) return fallback;
    // Traced: a table entry of -40 gives code 40, the same text as 40.
    if (c < 0) c = -c;
    used = static_cast<int32_t>(c);
    // Only this path writes the code back, so the caller learns which code was used.
    code = used;
  }
  TableText text = TextOfCode(value, model, used);
  // The empty text of a code without a rule is passed on; only a missing text turns into the
  // fallback.
  return text ? *text : fallback;
}

TableText ValueFormatter::UserCategoryName(int32_t v) const {
  // Ten names of eight characters in the GT-10 system data, read as patch names are. A name not
  // yet received (or left empty on the unit) is zeros: like any control code they show as blanks,
  // so the name reads empty and no text made of it ends early.
  if (v < 0) return std::nullopt;
  // Each name takes eight bytes from this offset, so v = 2 reads bytes 19377..19384 through Get.
  const int first = 19361 + 8 * v;
  std::string name;
  for (int i = first; i < first + 8; ++i) name += static_cast<char>(NameCodeToAnsi(systemData_.Get(i)));
  // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0 and erases
  // everything.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

TableText ValueFormatter::TextOfCode(int32_t v, int32_t model, int32_t code) const {
  const int64_t x = v;
  // Stored 0..30 show 1..31, and from stored 31 on the step jumps by 33, so 31 shows 64; this
  // range is tested before the bounds check below.
  if (code >= 10000 && code <= 19999) return Num(v < 31 ? x + 1 : x + 33);
  if (code < 0 || code > kLastTableCode) return std::string();
  // A code found in the index never reaches the switch; only a zero slot falls through to it.
  if (int t = kCodeTable[code]; t > 0) return TextAt(data_, t, v);
  if (int t = kCodeTable[code]; t < 0) {
    TableText entry = TextAt(data_, -t, v);
    if (!entry) return std::nullopt;
    return TextBeforeBackslash(*entry);
  }
  switch (code) {
    case 0: return Num(x);
    case 1: return Signed(x - 24);
    case 2: return Signed(x - 50);
    // Steps of two around stored 50: 0 shows -100, 50 shows 0, 100 shows 100.
    case 3: return Signed(2 * x - 100);
    case 4: return Num(-x);
    case 5: return Num(x + 1);
    // Five codes share this -20 dB offset, so stored 20 is 0 dB.
    case 6: case 68: case 71: case 74: case 75: return Signed(x - 20, "dB");
    // Tenths of a second starting at 0.1: stored 0 is 0.1 seconds and 9 is 1.0, computed in float
    // without a range check.
    case 7: return FormatOneDecimal(static_cast<float>(v) / 10.0f + 0.1f) + "s";
    case 8: return Join("", Num(x), "%");
    case 9: return Join("", Num(2 * x), "%");
    case 10: return Join("", Num(x), "ms");
    case 11: return FormatOneDecimal(static_cast<double>(v) / 2.0) + "ms";
    case 12: return Num(x + 40);
    // Read at the moment of the call, so the sign switch must be set for the current pre-amp type
    // first; its initial 0 negates.
    case 13: return Num(signSwitch_ == 1 ? x : -x);
    // One number is skipped after 31: stored 30 shows 31 and stored 31 shows 33.
    case 14: case 24: return Num(v < 31 ? x + 1 : x + 2);
    case 15: return Signed(x - 10);
    case 16: return Join("", Num(x + 5), "\"");
    case 17: return Signed(x - 12, "dB");
    case 18:
      switch (model) {
        case kGT3: case kGT6: case kGT8: return Join("B", TwoDigits(x + 1));
        case kGT5: return "B" + GroupedBankText(model, v);
        case kGT10: {
          // The user banks come first; the bank numbered userBanks is the first preset bank (P
          // with 01), and the ones below it are U counted from 01.
          const int32_t firstPreset = FactsFor(kGT10).userBanks;
          return v < firstPreset ? Join("U", TwoDigits(x + 1)) : Join("P", TwoDigits(x - firstPreset + 1));
        }
        default: return std::string();
      }
    // Limits are 100, 300 and 400 for codes 20, 21 and 22; above the limit the value indexes notes
    // from entry 0, so code 21 with 301 reads entry 0 of table 68.
    case 20: case 21: case 22: {
      static constexpr int kLimit[] = {100, 300, 400};
      const int limit = kLimit[code - 20];
      if (v > limit) return TextAt(data_, NoteTableAfterLimit(code, model), x - limit - 1);
      return Join("", Num(x), code == 20 ? "" : "ms");
    }
    case 23:  // the GT-3 and GT-6 delay time: its notes count four beats (the whole note) first
      // Stored 0..90 are 20 ms steps (5 shows 100 ms); 91 reads entry 0 of table 69.
      if (v > 90) return TextAt(data_, 69, x - 91);
      return Join("", Num(20 * x), "ms");
    case 25: return v == 0 ? TableText("Center") : Join("", Num(x), "cm");
    case 26: return v == 0 ? TableText("Decay") : Num(x - 1);
    // Entries 7 and 10 of table 69 are passed over: stored 6 reads entry 6, 7 reads 8, and 9 reads
    // 11.
    case 27: return TextAt(data_, 69, v <= 6 ? x : v <= 8 ? x + 1 : x + 2);
    case 28: return Join("L", Num(100 - x), "-R" + FormatNumber(x));
    case 29:
      if (v == 0) return std::string("Off");
      // Stored 1..101 show 0..100, and 102 reads entry 0 of table 69.
      if (v >= 1 && v <= 101) return Num(x - 1);
      return TextAt(data_, 69, x - 102);
    case 49: return Join("P", Num(x + 1));
    // Stored 29 is Preset 30 and stored 30 is User 1.
    case 50: return v < 30 ? Join("Preset ", Num(x + 1)) : Join("User ", Num(x - 29));
    case 51: return Join("Scale ", Num(x + 1));
    // Codes 59, 63, 203, 205 and 224 read table 122 starting at entries 0, 2, 4, 6 and 8.
    case 59: return TextAt(data_, 122, x);
    // Reversed lookup: stored 0 reads entry 1 of table 60 and stored 1 entry 0.
    case 61: return TextAt(data_, 60, 1 - x);
    case 62: return Join("Range", Num(x + 1));
    case 63: return TextAt(data_, 122, x + 2);
    // Same shape as codes 20..22 but always with table 68: code 65 with 901 reads its entry 0.
    case 64: case 65: case 66: case 67: {
      static constexpr int kLimit[] = {1800, 900, 3400, 1700};
      const int limit = kLimit[code - 64];
      if (v > limit) return TextAt(data_, 68, x - limit - 1);
      return Join("", Num(x), "ms");
    }
    case 84: return HarmonyScaleText(data_, v);
    case 92: return v == 0 ? TableText("Flat") : TextAt(data_, 44, x - 1);
    case 95: return CCChoiceText(data_, v, kGT3);
    case 96: return CCChoiceText(data_, v, kGT5);
    case 97: return CCChoiceText(data_, v, kGT6);
    case 148: return CCChoiceText(data_, v, kGT8);
    case 104: return CCChoiceText2(data_, v, kGT3);
    case 105: return CCChoiceText2(data_, v, kGT5);
    case 108: return BlockAbbreviation(data_, v, kGT3);
    case 109: return BlockAbbreviation(data_, v, kGT5);
    case 110: return BlockAbbreviation(data_, v, kGT6);
    case 120: return TypeNameGT3(data_, v);
    case 123: return TypeNameGT3B(data_, v);
    case 125: return TypeNameGT5B(data_, v);
    case 126: return TypeNameGT6(data_, v);
    case 128: return TypeNameGT6B(data_, v);
    case 129: return TypeNameGT8(data_, v);
    case 153: return v < 16 ? Num(x + 1) : TableText("Rx");
    case 154:
      // Controller numbers: the older units skip 32 alone, the GT-10 skips 32 to 63.
      if (v == 0) return std::string("Off");
      // Stored 31 shows 31 everywhere, but stored 32 shows 64 on the GT-10 and 33 on the others.
      if (model == kGT10) return Num(v <= 31 ? x : x + 32);
      return Num(v <= 31 ? x : x + 1);
    // Stored 11 here (and 10 for code 157) is the tuner; other values go to that model's chain
    // names.
    case 155: return v == 11 ? TableText("TUNER") : ChainEntryName(data_, v, true, kGT3);
    case 156: return ChainEntryName(data_, v, true, kGT5);
    case 157: return v == 10 ? TableText("TUNER") : ChainEntryName(data_, v, true, kGT6);
    case 158: case 159: case 160: case 161: case 162: case 163: case 164:
      return ToneCharacterText(data_, v, code - 158);
    case 165: case 166: case 167: case 168: case 169: case 170: case 171:
      return AmpCharacterText(v, code - 165);
    case 175: return Join("", Num(x + 435), "Hz");
    case 176: return OnOffFlatText(v);
    case 177: return std::string(v == 0 ? "Patch data" : v == 1 ? "Always off" : "Always on");
    case 178: return Signed(10 * x - 50);
    case 180: {
      static constexpr const char* kAfterBlocks[] = {"AMP CONTROL", "TUNER", "Patch +", "Patch -"};
      if (v == 0) return std::string("Amp Ch A/B");
      if (v == 1) return std::string("Solo On/Off");
      // Stored 2..13 map to GT-8 chain entries 0..11, and 14..17 follow with fixed names.
      if (v >= 2 && v <= 13) return ChainEntryName(data_, v - 2, true, kGT8);
      if (v >= 14 && v <= 17) return std::string(kAfterBlocks[v - 14]);
      return std::string();
    }
    case 182: return v == 0 ? TableText("Assignable") : TextAt(data_, 86, x - 1);
    case 184:
      if (v == 0) return std::string("Input");
      if (v >= 1 && v <= 14) return "Effect " + FormatNumber(x);
      if (v == 15) return std::string("Output");
      return std::string();
    case 202:
      // The shift is taken only for 0..3, giving x1 to x8; any other value has no text and ends as
      // the "?" fallback.
      if (v < 0 || v > 3) return std::nullopt;
      return "x" + FormatNumber(int64_t{1} << v);
    case 203: return TextAt(data_, 122, x + 4);
    case 204: return TypeNameGT10(data_, v);
    case 205: return TextAt(data_, 122, x + 6);
    case 206: {
      int32_t step = v;
      return HarmonyStepText(data_, step, 0);
    }
    case 210: return SectionTextGT10(data_, v);
    case 213: return std::string(v == 0 ? "Record" : "Play");
    case 214: return std::string(v == 0 ? "Clear" : "Play");
    case 215: return std::string(v == 0 ? "Mute" : "Play");
    // Stored 0..9 are the user category names from the system data; 10 and up read table 120 from
    // entry 0.
    case 216: return v < 10 ? UserCategoryName(v) : TextAt(data_, 120, x - 10);
    case 220: case 221: case 222: {
      // The GT-10's delay times: milliseconds up to the limit, then the thirteen notes.
      static constexpr int kLimit[] = {1000, 1670, 3399};
      const int limit = kLimit[code - 220];
      if (v > limit) return TextAt(data_, 68, x - limit - 1);
      return Join("", Num(x), "ms");
    }
    case 224: return TextAt(data_, 122, x + 8);
    case 225:
      if (v == 0) return std::string("Off");
      if (v == 1) return std::string("Foot Volume");
      if (v == 2) return std::string("Patch Level");
      return std::string();
    // Entry 18 of table 116 is passed over: stored 17 reads entry 17 and stored 18 reads 19.
    case 226: return TextAt(data_, 116, v <= 17 ? x : x + 1);
    // A code with neither a table nor a case gives the empty text, which FormatValueText passes on
    // without the "?".
    default: return std::string();
  }
}

}  // namespace tnr
