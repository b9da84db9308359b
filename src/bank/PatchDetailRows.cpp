#include "bank/PatchDetailRows.h"

#include <optional>

#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/ValueFormatter.h"

namespace tnr {

namespace {

constexpr DetailLabelSet kLabelSets[] = {
    {"GT-3",
     {"SFX", "CS/LM", "Wah", "OD/DS", "Preamp", "EQ", "Mod", "Delay", "Chorus", "Reverb"},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"GT-5",
     {"FB/SG", "CS/LM", "Wah", "OD/DS", "Preamp", "EQ", "Mod", "Delay", "Chorus", "Reverb"},
     {0, 1, 2, 4, 5, 7, 8, 9, 10, 12}},
    {"GT-6",
     {"FX1", "Wah", "OD/DS", "Preamp", "EQ", "FX2", "Delay", "Chorus", "Reverb", ""},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}},
    {"GT-8",
     {"FX1", "CS/LM", "Wah", "OD/DS", "Preamp", "EQ", "FX2", "Delay", "Chorus", "Reverb"},
     {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}},
    {"GT-10",
     {"CS/LM", "OD/DS", "Preamp", "EQ", "FX1", "FX2", "Delay", "Chorus", "Reverb", ""},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}},
};

using TypeNameFn = TableText (*)(const ProgramData&, int32_t);

enum class Source {
  kTable,      // entry of a text table
  kTypeName,   // the model's type-name list
  kValueText,  // the value formatter with a display code
  kBit3,       // entry 0 or 1 of a text table: bit 3 of the value byte (the GT-5 EQ switch)
  kWahMode,    // the GT-6 wah: by the mode byte, a type byte, "Auto-Wah" or the second type byte
  kChannel,    // pre-amp: channel B's type in single-channel mode with B chosen, else A's
};

// One block row. The switch is a whole byte (bit -1) or one bit of it; no switch: always on.
// For kWahMode `mode` is the mode byte and `other` the type of the other modes; for kChannel
// `mode` the channel-mode byte (its next byte the chosen channel) and `other` channel B's type.
struct RowRule {
  int16_t sw = -1;
  int8_t bit = -1;
  Source source = Source::kTable;
  int16_t list = 0;  // text table or display code
  TypeNameFn names = nullptr;
  int16_t value = 0;
  int16_t mode = -1;
  int16_t other = -1;
};

using Rows = std::array<RowRule, 10>;

constexpr RowRule Table(int sw, int list, int value) {
  return {static_cast<int16_t>(sw), -1, Source::kTable, static_cast<int16_t>(list), nullptr,
          static_cast<int16_t>(value)};
}
constexpr RowRule TableBit(int sw, int bit, int list, int value) {
  RowRule r = Table(sw, list, value);
  r.bit = static_cast<int8_t>(bit);
  return r;
}
constexpr RowRule Names(int sw, TypeNameFn fn, int value) {
  return {static_cast<int16_t>(sw), -1, Source::kTypeName, 0, fn, static_cast<int16_t>(value)};
}
constexpr RowRule NamesBit(int sw, int bit, TypeNameFn fn, int value) {
  RowRule r = Names(sw, fn, value);
  r.bit = static_cast<int8_t>(bit);
  return r;
}
constexpr RowRule Code(int sw, int code, int value) {
  return {static_cast<int16_t>(sw), -1, Source::kValueText, static_cast<int16_t>(code), nullptr,
          static_cast<int16_t>(value)};
}
constexpr RowRule Channel(int sw, int code, int mode, int typeA, int typeB) {
  RowRule r = Code(sw, code, typeA);
  r.source = Source::kChannel;
  r.mode = static_cast<int16_t>(mode);
  r.other = static_cast<int16_t>(typeB);
  return r;
}

constexpr int kNoRow = -2;  // a row the model lacks
constexpr RowRule kEmpty{kNoRow};

const Rows kGT3Rows = {Names(0, TypeNameGT3, 1),   Table(26, 14, 27),  Table(36, 13, 37),
                       Table(48, 22, 49),          Table(54, 29, 55),  Table(-1, 20, 67),
                       Names(77, TypeNameGT3B, 78), Table(178, 53, 179), Table(186, 63, 187),
                       Table(193, 61, 194)};

// The GT-5 keeps its block switches as bits of bytes 0 to 3.
const Rows kGT5Rows = {NamesBit(3, 0, TypeNameGT5, 24),
                       TableBit(3, 1, 14, 33),
                       TableBit(3, 2, 13, 42),
                       TableBit(2, 0, 23, 54),
                       TableBit(2, 1, 30, 59),
                       RowRule{-1, -1, Source::kBit3, 20, nullptr, 2},
                       NamesBit(1, 0, TypeNameGT5B, 81),
                       TableBit(1, 1, 53, 165),
                       TableBit(1, 2, 63, 177),
                       TableBit(0, 0, 61, 188)};

const Rows kGT6Rows = {Names(0, TypeNameGT6, 2),
                       RowRule{42, -1, Source::kWahMode, 26, nullptr, 45, 44, 56},
                       Table(59, 24, 61),
                       Table(66, 31, 68),
                       Table(-1, 20, 82),
                       Names(93, TypeNameGT6B, 95),
                       Table(217, 55, 219),
                       Table(226, 63, 228),
                       Table(234, 61, 236),
                       kEmpty};

// FX-2 has a list of its own: its first 22 types are FX-1's, its types from 22 on are not.
const Rows kGT8Rows = {Names(0, TypeNameGT8, 2),   Table(130, 14, 132),
                       Code(139, 117, 141),        Code(149, 131, 151),
                       Channel(157, 134, 159, 163, 180), Table(-1, 20, 197),
                       Names(210, TypeNameGT8B, 212), Table(430, 66, 432),
                       // The chorus and reverb switches lead their blocks, each followed by
                       // one more byte before the type or mode.
                       Table(456, 63, 458),        Table(465, 62, 467)};

const Rows kGT10Rows = {Table(64, 14, 65),          Code(112, 200, 113),
                        Channel(128, 201, 129, 144, 176), Table(-1, 20, 240),
                        // Both FX blocks of the GT-10 offer the same types.
                        Names(256, TypeNameGT10, 257), Names(726, TypeNameGT10, 727),
                        Table(1210, 66, 1211),      Table(1242, 63, 1243),
                        Table(1258, 62, 1259),      kEmpty};  // reverb: switch, then type

const Rows* RowsOf(int32_t model) {
  switch (model) {
    case kGT3: return &kGT3Rows;
    case kGT5: return &kGT5Rows;
    case kGT6: return &kGT6Rows;
    case kGT8: return &kGT8Rows;
    case kGT10: return &kGT10Rows;
    default: return nullptr;
  }
}

int D(std::span<const uint8_t> data, int i) {
  return i >= 0 && static_cast<size_t>(i) < data.size() ? data[static_cast<size_t>(i)] : 0;
}

// A value text of the formatter, or nothing when the formatter could not make one: it shows
// such a value as the number followed by "?".
TableText ValueText(const ValueFormatter& f, int value, int32_t model, int code) {
  std::string t = f.FormatValueText(value, model, code);
  if (t == std::to_string(value) + "?") return std::nullopt;
  return t;
}

TableText RowState(const RowRule& r, std::span<const uint8_t> d, int32_t model,
                   const ValueFormatter& f) {
  if (r.sw >= 0) {
    const int s = D(d, r.sw);
    const bool on = r.bit < 0 ? s != 0 : ((s >> r.bit) & 1) != 0;
    if (!on) return "Off";
  }
  const ProgramData& data = f.Data();
  switch (r.source) {
    case Source::kTable: return TextAt(data, r.list, D(d, r.value));
    case Source::kTypeName: return r.names(data, D(d, r.value));
    case Source::kValueText: return ValueText(f, D(d, r.value), model, r.list);
    case Source::kBit3: return TextAt(data, r.list, (D(d, r.value) >> 3) & 1);
    case Source::kWahMode: {
      const int mode = D(d, r.mode);
      if (mode == 1) return "Auto-Wah";
      return TextAt(data, r.list, D(d, mode == 0 ? r.value : r.other));
    }
    case Source::kChannel: {
      const bool channelB = D(d, r.mode) == 0 && D(d, r.mode + 1) == 1;
      return ValueText(f, D(d, channelB ? r.other : r.value), model, r.list);
    }
  }
  return std::nullopt;
}

// A harmony voice or the auto riff: the effect (switch byte on, type byte of the given type)
// uses the user scale or phrase when the test byte lies in [low, high]; the mark is then the
// result byte less `subtract`. A switch bit of -1 means the whole byte is 1.
struct MarkRule {
  int16_t sw;
  int8_t bit;
  int16_t typeByte;
  int8_t type;
  int16_t test;
  int8_t low, high;
  int16_t result;
  int8_t subtract;
};

struct ModelMarks {
  int32_t model;
  // Each mark has up to two ways of being used (the GT-10's two FX blocks); the first that holds
  // counts. A rule with sw 0 and typeByte -1 is unused.
  std::array<std::array<MarkRule, 2>, 3> marks;
};

constexpr MarkRule kNone{-1, -1, -1, 0, 0, 1, 0, 0, 0};

constexpr ModelMarks kMarks[] = {
    {kGT3,
     {{{MarkRule{77, -1, 78, 0, 83, 29, 127, 83, 29}, kNone},
       {MarkRule{77, -1, 78, 0, 91, 29, 127, 91, 29}, kNone},
       {MarkRule{77, -1, 78, 3, 111, 30, 127, 111, 30}, kNone}}}},
    {kGT5,
     {{{MarkRule{1, 0, 81, 0, 86, 1, 1, 87, 0}, kNone},
       {MarkRule{1, 0, 81, 0, 95, 1, 1, 96, 0}, kNone},
       {kNone, kNone}}}},
    {kGT6,
     {{{MarkRule{93, -1, 95, 2, 113, 29, 127, 113, 29}, kNone},
       {MarkRule{93, -1, 95, 2, 118, 29, 127, 118, 29}, kNone},
       {MarkRule{93, -1, 95, 13, 182, 30, 127, 182, 30}, kNone}}}},
    {kGT8,
     {{{MarkRule{210, -1, 212, 22, 341, 29, 127, 341, 29}, kNone},
       {MarkRule{210, -1, 212, 22, 346, 29, 127, 346, 29}, kNone},
       {MarkRule{210, -1, 212, 28, 390, 30, 127, 390, 30}, kNone}}}},
    {kGT10,
     {{{MarkRule{256, -1, 257, 16, 356, 29, 29, 356, 29},
        MarkRule{726, -1, 727, 16, 826, 29, 29, 826, 29}},
       {MarkRule{256, -1, 257, 16, 360, 29, 29, 360, 29},
        MarkRule{726, -1, 727, 16, 830, 29, 29, 830, 29}},
       {MarkRule{256, -1, 257, 17, 468, 30, 30, 468, 30},
        MarkRule{726, -1, 727, 17, 938, 30, 30, 938, 30}}}}},
};

int32_t Mark(const std::array<MarkRule, 2>& ways, std::span<const uint8_t> d) {
  for (const MarkRule& r : ways) {
    if (r.sw < 0) continue;
    const int s = D(d, r.sw);
    const bool on = r.bit < 0 ? s == 1 : ((s >> r.bit) & 1) != 0;
    if (!on || D(d, r.typeByte) != r.type) continue;
    const int t = D(d, r.test);
    if (t < r.low || t > r.high) continue;
    return D(d, r.result) - r.subtract;
  }
  return -1;
}

}  // namespace

const DetailLabelSet* DetailLabelsOf(int32_t model) {
  const int slot = ModelSlot(model);
  return slot < 0 ? nullptr : &kLabelSets[slot];
}

std::vector<std::string> DetailStates(std::span<const uint8_t> data, int32_t model,
                                      const ValueFormatter& formatter) {
  std::vector<std::string> states;
  const Rows* rows = RowsOf(model);
  if (!rows) return states;
  for (const RowRule& r : *rows) {
    if (r.sw == kNoRow) break;
    states.push_back(RowState(r, data, model, formatter).value_or(kUnknownState));
  }
  return states;
}

DetailMarks DetailMarksOf(std::span<const uint8_t> data, int32_t model) {
  for (const ModelMarks& m : kMarks) {
    if (m.model != model) continue;
    return {Mark(m.marks[0], data), Mark(m.marks[1], data), Mark(m.marks[2], data)};
  }
  return {};
}

}  // namespace tnr
