/*
 * Builds the display texts of patch values from the program's numbered text tables. A builder
 * picks an entry of a table, puts a fixed word before a number, or assembles the text from parts.
 * Every table read goes through TextAt, which checks the index range before asking ProgramData for
 * the entry. Per-model lists are small constant tables searched by model code. A missing entry or
 * an out-of-range number gives nullopt, and a value with no meaning gives an empty text.
 */
#include "model/NameLists.h"

#include <span>

#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/NumberFormat.h"

namespace tnr {
namespace {

// Numbers are worked out in 64 bits and checked here before they are shown or written back as
// 32-bit values.
bool Fits32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// word & n, or nullopt when n leaves the 32-bit range.
TableText WordAndNumber(std::string_view word, int64_t n) {
  if (!Fits32(n)) return std::nullopt;
  std::string s(word);
  s += FormatNumber(n);
  return s;
}

// A controller-source list: `named` texts from a table, then 31 + 32 controller numbers.
struct CCList {
  int32_t model;
  // The text table that holds the model's named choices.
  int table;
  // How many choices come from the table before the controller numbers start.
  int32_t named;
};

// The GT-6 has no row in kCCLists2, so CCChoiceText2 finds no list for it and gives the empty
// text.
constexpr CCList kCCLists[] = {
    {kGT3, 91, 7}, {kGT5, 92, 8}, {kGT6, 93, 6}, {kGT8, 94, 9}, {kGT10, 118, 10},
};
constexpr CCList kCCLists2[] = {
    {kGT3, 95, 8}, {kGT5, 96, 9}, {kGT8, 97, 9}, {kGT10, 119, 10},
};

TableText CCChoice(const ProgramData& data, std::span<const CCList> lists, int32_t v, int32_t model) {
  for (const CCList& l : lists) {
    if (l.model != model) continue;
    if (v < l.named) return TextAt(data, l.table, v);  // a negative v is outside the table
    int64_t k = static_cast<int64_t>(v) - l.named;
    // With the GT-8's 9 named choices, v = 9 gives k = 0 and "Midi CC#1", and v = 39 gives k = 30
    // and "Midi CC#31". v = 40 gives k = 31 and "Midi CC#64", v = 71 gives k = 62 and "Midi
    // CC#95", and v = 72 gives the empty text.
    if (k < 31) return "Midi CC#" + FormatNumber(k + 1);
    if (k < 63) return "Midi CC#" + FormatNumber(k - 31 + 64);
    return std::string();
  }
  // A model without a list gets the empty text, not nullopt.
  return std::string();
}

// GT-10 byte ranges first..last named by entries from first - offset of text table 111.
struct NameRun {
  int32_t first;
  int32_t last;
  // Subtracted from the byte index to get the entry.
  int32_t offset;
};

// The runs are sorted and do not overlap. 144..172 and 176..204 both map to entries 31..59, and
// 256..704 and 726..1174 both map to 72..520. For example, byte 730 gives entry 730 - 654 = 76.
constexpr NameRun kGT10NameRuns[] = {
    {16, 17, 16},     {64, 71, 62},     {112, 132, 102},  {144, 172, 113},  {176, 204, 145},
    {240, 251, 180},  {256, 704, 184},  {726, 1174, 654}, {1210, 1234, 689}, {1242, 1249, 696},
    {1258, 1268, 704}, {1274, 1334, 709}, {1370, 1385, 744}, {1498, 1501, 855},
};

// Below / at / above a centre c: word1 & (c - v), centre, word2 & (v - c).
TableText AroundCentre(int32_t v, int32_t c, std::string_view below, std::string_view centre,
                       std::string_view above) {
  // The distance is taken in 64 bits before WordAndNumber checks it. For kind 0 of
  // ToneCharacterText (centre 2), v = 0 gives "Tight 2", v = 2 gives "Normal" and v = 3 gives
  // "Boomy 1".
  if (v < c) return WordAndNumber(below, static_cast<int64_t>(c) - v);
  if (v == c) return std::string(centre);
  return WordAndNumber(above, static_cast<int64_t>(v) - c);
}

}  // namespace

TableText TextAt(const ProgramData& data, int n, int64_t k) {
  // Checked before narrowing, because ProgramData::Text takes an int.
  if (k < 0 || k > INT32_MAX) return std::nullopt;
  const std::string* t = data.Text(n, static_cast<int>(k));
  if (!t) return std::nullopt;
  return *t;
}

TableText TypeNameGT3(const ProgramData& data, int32_t n) { return TextAt(data, 5, n); }
// The second list of a model starts further into the same table. The sum is taken in 64 bits so
// that a large n cannot overflow before TextAt rejects it.
TableText TypeNameGT3B(const ProgramData& data, int32_t n) { return TextAt(data, 5, n + int64_t{13}); }
TableText TypeNameGT5(const ProgramData& data, int32_t n) { return TextAt(data, 6, n); }
TableText TypeNameGT5B(const ProgramData& data, int32_t n) { return TextAt(data, 6, n + int64_t{11}); }
TableText TypeNameGT6(const ProgramData& data, int32_t n) { return TextAt(data, 7, n); }
TableText TypeNameGT6B(const ProgramData& data, int32_t n) { return TextAt(data, 7, n + int64_t{15}); }
TableText TypeNameGT8(const ProgramData& data, int32_t n) { return TextAt(data, 8, n); }
TableText TypeNameGT8B(const ProgramData& data, int32_t n) { return TextAt(data, 8, n + int64_t{29}); }
TableText TypeNameGT10(const ProgramData& data, int32_t n) { return TextAt(data, 110, n + int64_t{6}); }

TableText SectionTextGT10(const ProgramData& data, int32_t n) {
  // From 296 on, entries are read 228 lower; n = 300 reads entry 72.
  return TextAt(data, 117, n < 296 ? int64_t{n} : int64_t{n} - 228);
}

int32_t ParamNameEntryGT10(int32_t index) {
  for (const NameRun& r : kGT10NameRuns)
    if (index >= r.first && index <= r.last) return index - r.offset;
  return -1;
}

TableText ParamNameGT10(const ProgramData& data, int32_t index) {
  int32_t entry = ParamNameEntryGT10(index);
  // A byte without a name is the empty text, not nullopt.
  if (entry < 0) return std::string();
  return TextAt(data, 111, entry);
}

TableText CCChoiceText(const ProgramData& data, int32_t v, int32_t model) {
  return CCChoice(data, kCCLists, v, model);
}

TableText CCChoiceText2(const ProgramData& data, int32_t v, int32_t model) {
  return CCChoice(data, kCCLists2, v, model);
}

TableText HarmonyScaleText(const ProgramData& data, int32_t v) {
  // v = 29 gives "Scale1" and v = 30 gives "Scale2"; a negative v reaches TextAt and gives
  // nullopt.
  if (v < 29) return TextAt(data, 45, v);
  return "Scale" + FormatNumber(int64_t{v} - 28);
}

TableText HarmonyStepText(const ProgramData& data, int32_t& v, int32_t shift) {
  // Codes 49 and 50 are words, not notes, and anything above 50 shows "?".
  if (v == 49) return std::string("repeat");
  if (v == 50) return std::string("end");
  if (v > 50) return std::string("?");
  const char* prefix = "";
  const char* suffix = "";
  // The sign and octave marks come from v before the shift. A negative v matches no range and
  // keeps both empty.
  if (v == 0) {
    prefix = "-", suffix = " vv";
  } else if (v >= 1 && v <= 12) {
    prefix = "-", suffix = " v";
  } else if (v >= 13 && v <= 23) {
    prefix = "-";
  } else if (v == 24) {
    prefix = " ";
  } else if (v >= 25 && v <= 35) {
    prefix = "+";
  } else if (v >= 36 && v <= 47) {
    prefix = "+", suffix = " ^";
  } else if (v == 48) {
    prefix = "+", suffix = " ^^";
  }
  // Only one octave is added back, so a shift below -12 can leave the value negative.
  int64_t moved = int64_t{v} + shift;
  if (moved < 0) moved += 12;
  if (!Fits32(moved)) return std::nullopt;
  // v is written back even when no note text is found below. For v = 5 and shift = -7, moved is -2
  // and becomes 10, so v is 10 and the text is "-", entry 10 of table 46, then " v".
  v = static_cast<int32_t>(moved);
  // A value still negative after the octave step names no note.
  TableText note = TextAt(data, 46, v % 12);
  if (!note) return std::nullopt;
  return prefix + *note + suffix;
}

TableText ToneCharacterText(const ProgramData& data, int32_t v, int32_t kind) {
  switch (kind) {
    case 0: return AroundCentre(v, 2, "Tight ", "Normal", "Boomy ");
    case 1: return AroundCentre(v, 2, "Mild ", "Normal", "Sharp ");
    case 2: return AroundCentre(v, 5, "Dark ", "Normal", "Bright ");
    // Kind 3 is a plain list from table 104.
    case 3: return TextAt(data, 104, v);
    case 4: return AroundCentre(v, 3, "Cut ", "Flat", "Boost ");
    case 5: return AroundCentre(v, 6, "Cut ", "Flat", "Boost ");
    case 6: return AroundCentre(v, 9, "Cut ", "Flat", "Boost ");
    default: return std::string();
  }
}

TableText AmpCharacterText(int32_t v, int32_t kind) {
  switch (kind) {
    case 0:
      // v = 0..3 counts down from "Tight 4" to "Tight 1"; 4 and above are "Normal".
      if (v < 4) return WordAndNumber("Tight ", int64_t{4} - v);
      return std::string("Normal");
    case 1: return AroundCentre(v, 5, "Mild ", "Normal", "Sharp ");
    case 2:
      if (v == 0) return std::string("Normal");
      return WordAndNumber("Bright ", v);
    case 3:
      if (v == 0) return std::string("JC-120");
      if (v >= 1 && v <= 3) return WordAndNumber("American ", v);
      // v = 4 gives "British 1" and v = 6 gives "British 3"; above 6 is the empty text.
      if (v >= 4 && v <= 6) return WordAndNumber("British ", v - 3);
      return std::string();
    case 4: return WordAndNumber("Type", v);
    case 5: return AroundCentre(v, 2, "Cut ", "Flat", "Boost ");
    case 6: return AroundCentre(v, 4, "Cut ", "Flat", "Boost ");
    default: return std::string();
  }
}

std::string OnOffFlatText(int32_t v) {
  static constexpr const char* kWords[] = {"off", "on", "on(flat)", "on(d.flat)"};
  std::string s = "Disp ";
  // Outside 0..3 only "Disp " is left.
  if (v >= 0 && v <= 3) s += kWords[v];
  return s;
}

std::string AnsiLowerCase(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    // A–Z and À–Þ move up by 0x20, except × at 0xD7, which has no lower-case form.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      c += 0x20;
    } else if (c == 0x8A || c == 0x8C || c == 0x8E) {  // Š Œ Ž
      c += 0x10;
    } else if (c == 0x9F) {  // Ÿ
      c = 0xFF;
    }
    ch = static_cast<char>(c);
  }
  return out;
}

TableText ChainEntryName(const ProgramData& data, int32_t code, bool upperCase, int32_t model) {
  // One block-name table per model, indexed by ModelSlot: GT-3 table 1 through GT-10 table 109.
  static constexpr int kBlockNameTables[] = {1, 2, 3, 4, 109};  // by ModelSlot
  int slot = ModelSlot(model);
  // The model is tested first, so an unknown model gives the empty text even for a code outside
  // 0..255.
  if (slot < 0) return std::string();
  if (code < 0 || code > 255) return std::nullopt;
  TableText name = TextAt(data, kBlockNameTables[slot], code);
  // Lower case is applied only when the entry was found.
  if (name && !upperCase) *name = AnsiLowerCase(*name);
  return name;
}

}  // namespace tnr
