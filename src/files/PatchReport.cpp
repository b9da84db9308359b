/*
 * Turns one patch into a plain-text report whose lines end in CRLF. PatchInfoText picks the
 * patch's row from kModels and runs a ReportWriter, whose Build appends sections to out_ in a
 * fixed order. The formatter's sign switch is set first, so every later value text uses it.
 * SwitchStates then fills blockOn_ and assignOn_, which Blocks, EffectOrder, Controllers and
 * Assigns read to decide which rows to hide. The constexpr tables map each model's byte indices to
 * blocks, effect types, controller groups and assigns, and the byte at a block's type offset picks
 * which TypeRange of that block is listed.
 */
#include "files/PatchReport.h"

#include <array>
#include <optional>
#include <span>

#include "files/FileHelpers.h"
#include "model/Applicability.h"
#include "model/DataTables.h"
#include "model/DateValue.h"
#include "model/ModelFacts.h"
#include "model/NameLists.h"
#include "model/ParamRemap.h"
#include "model/ParameterUtils.h"
#include "model/TwoByteParameters.h"

namespace tnr {
namespace {

// The parameters of an effect type: from `first` (none for the GT-5, which lists a block from its
// first byte on) to `last`.
struct TypeRange {
  // Both ends are inclusive byte indices into the patch. In the GT-5 tables first is -1: Block
  // copies it into typeFirst but never jumps there, since hasTypeRange stays false for that model.
  int16_t first, last;
};

// A report block: first..last, or first and a range per value of the type byte.
struct BlockRange {
  int16_t first, last;
  // When types is set, first equals last and is the block's first byte, and the byte at first +
  // typeByteOffset indexes types. The chosen range's last then replaces last.
  std::span<const TypeRange> types = {};
};

// Lets a constexpr array be written inline as a BlockRange's span, which refers to that
// namespace-scope array.
template <size_t N>
constexpr std::span<const TypeRange> T(const TypeRange (&a)[N]) {
  return a;
}

// ---- GT-3: type byte at first + 1
constexpr TypeRange kGT3Type0[] = {{2, 4}, {5, 6}, {7, 9}, {10, 18}, {19, 21}, {22, 25}};
constexpr TypeRange kGT3Type1[] = {{28, 31}, {32, 35}};
constexpr TypeRange kGT3Type2[] = {{38, 39}, {40, 47}};
constexpr TypeRange kGT3Type6[] = {{79, 96},   {97, 102},  {103, 110}, {111, 119},
                                   {120, 128}, {129, 137}, {138, 141}, {142, 149},
                                   {150, 153}, {154, 170}, {171, 174}, {175, 177}};
constexpr BlockRange kGT3Blocks[] = {
    {0, 0, T(kGT3Type0)}, {26, 26, T(kGT3Type1)}, {36, 36, T(kGT3Type2)}, {48, 53}, {54, 66},
    {67, 76}, {77, 77, T(kGT3Type6)}, {178, 185}, {186, 192}, {193, 200}, {201, 207},
};

// ---- GT-5: type byte at first; the type sets only the last byte
constexpr TypeRange kGT5Type0[] = {{-1, 30}, {-1, 32}};
constexpr TypeRange kGT5Type1[] = {{-1, 37}, {-1, 41}};
constexpr TypeRange kGT5Type2[] = {{-1, 44}, {-1, 52}};
constexpr TypeRange kGT5Type8[] = {{-1, 102}, {-1, 107}, {-1, 114}, {-1, 123}, {-1, 127},
                                   {-1, 135}, {-1, 139}, {-1, 143}, {-1, 146}, {-1, 163}};
constexpr BlockRange kGT5Blocks[] = {
    {24, 24, T(kGT5Type0)}, {33, 33, T(kGT5Type1)}, {42, 42, T(kGT5Type2)}, {53, 53},
    {54, 58}, {59, 67}, {68, 71}, {72, 80}, {81, 81, T(kGT5Type8)}, {164, 176}, {177, 182},
    {183, 187}, {188, 194}, {195, 198},
};

// ---- GT-6: type byte at first + 2
constexpr TypeRange kGT6Type0[] = {{3, 6},   {7, 10},  {11, 13}, {14, 16}, {17, 19},
                                   {20, 21}, {22, 28}, {29, 34}, {35, 41}};
constexpr TypeRange kGT6Type1[] = {{45, 47}, {48, 55}, {56, 58}};
constexpr TypeRange kGT6Type5[] = {{96, 104},  {105, 111}, {112, 123}, {124, 138},
                                   {139, 143}, {144, 152}, {153, 155}, {156, 159},
                                   {160, 162}, {163, 166}, {167, 174}, {175, 178},
                                   {179, 181}, {182, 190}, {191, 207}, {208, 216}};
constexpr BlockRange kGT6Blocks[] = {
    {0, 0, T(kGT6Type0)}, {42, 42, T(kGT6Type1)}, {59, 65}, {66, 81}, {82, 92},
    {93, 93, T(kGT6Type5)}, {217, 225}, {226, 233}, {234, 242}, {243, 249},
};

// ---- GT-8: type byte at first + 2
constexpr TypeRange kGT8Type0[] = {
    {3, 7},   {8, 13},  {14, 20}, {21, 27}, {28, 32},  {33, 37},   {38, 40},   {41, 48},
    {49, 56}, {57, 59}, {60, 63}, {64, 66}, {67, 70},  {71, 72},   {73, 79},   {80, 86},
    {87, 93}, {94, 99}, {100, 107}, {108, 110}, {111, 118}, {119, 129}};
constexpr TypeRange kGT8Type7[] = {
    {213, 217}, {218, 223}, {224, 230}, {231, 237}, {238, 242}, {243, 247}, {248, 250},
    {251, 258}, {259, 266}, {267, 269}, {270, 273}, {274, 276}, {277, 280}, {281, 282},
    {283, 289}, {290, 296}, {297, 303}, {304, 309}, {310, 317}, {318, 320}, {321, 328},
    {329, 339}, {340, 351}, {352, 366}, {367, 371}, {372, 374}, {375, 380}, {381, 389},
    {390, 398}, {399, 415}, {416, 422}, {423, 425}, {426, 429}};
constexpr BlockRange kGT8Blocks[] = {
    {0, 0, T(kGT8Type0)}, {130, 138}, {139, 143}, {144, 148}, {149, 156}, {157, 196},
    {197, 209}, {210, 210, T(kGT8Type7)}, {430, 455}, {456, 464}, {465, 474}, {475, 483},
};

// ---- GT-10: type byte at first + 1; block 5 is block 4's layout 470 bytes higher
constexpr TypeRange kGT10Fx[] = {
    {269, 275}, {276, 282}, {688, 693}, {258, 262}, {263, 268}, {694, 704}, {344, 354},
    {671, 675}, {676, 680}, {318, 319}, {429, 435}, {443, 450}, {451, 467}, {436, 442},
    {405, 407}, {390, 404}, {355, 389}, {468, 667}, {668, 670}, {681, 687}, {320, 326},
    {327, 332}, {286, 293}, {294, 301}, {283, 285}, {408, 413}, {311, 313}, {302, 306},
    {341, 343}, {307, 310}, {314, 317}, {333, 340}, {414, 422}, {423, 428}};
constexpr int kGT10SecondFxOffset = 470;
// This order is the report's block order and the index b shared by Block, blockOn_ and
// ChainBlockName. It is not byte order: 1300..1314 comes before 1283..1293.
constexpr BlockRange kGT10Blocks[] = {
    {64, 71},     {112, 125},   {128, 204},   {240, 251},   {256, 256, T(kGT10Fx)},
    {256, 256, T(kGT10Fx)},  // + offset
    {1210, 1234}, {1242, 1249}, {1258, 1268}, {1300, 1314}, {1283, 1293}, {1294, 1298},
    {1274, 1282}, {1331, 1334}, {1323, 1326}, {1327, 1330},
};

struct ReportModel {
  int32_t model;
  std::span<const BlockRange> blocks;  // blocks 0..lastBlock
  int typeByteOffset;                  // from a block's first byte
  int nameTable;                       // parameter names; 0: the GT-10 name function
  // EffectOrder reads chainCount chain bytes from chainBase on; a code of chainCount or more has
  // no name.
  int chainBase, chainCount;
};

// A patch whose format matches no row here gets an empty report. Every model here also has a row
// in kAssigns, which Assigns relies on.
constexpr ReportModel kModels[] = {
    {kGT3, kGT3Blocks, 1, 9, 208, 12},   {kGT5, kGT5Blocks, 0, 10, 8, 15},
    {kGT6, kGT6Blocks, 2, 11, 250, 11},  {kGT8, kGT8Blocks, 2, 12, 486, 14},
    {kGT10, kGT10Blocks, 1, 0, 1338, 18},
};

// Controller assigns (pedal, CTL, PDL SW) of the models that have them.
struct ControllerAssigns {
  int32_t model;
  int first, last;
  int pedal, ctl, pdlSw;  // heading indices; -1 none
  // Bytes listed even while their group's assign is off; a -1 slot matches no byte index.
  std::array<int, 3> alwaysShown;
  // Bytes read as a target (one byte on the GT-5, two otherwise) that set the format of the
  // group's later range rows.
  std::array<int, 2> targetRows;
  // Bytes in first..last that are never listed.
  std::array<int, 3> skipped;
};

// A group's heading starts where the loop reaches its pedal, ctl or pdlSw byte, so groups appear
// in byte order. On the GT-8 that is the CTL group (516), then PDL SW (518), then the pedal (520).
// The GT-10 has no row, so for it Controllers writes only a blank line.
constexpr ControllerAssigns kControllers[] = {
    {kGT3, 231, 245, 231, 238, -1, {231, 238, -1}, {232, 239}, {-1, -1, -1}},
    {kGT5, 200, 213, 200, 206, -1, {-1, -1, -1}, {200, 206}, {212, -1, -1}},
    {kGT6, 277, 297, 277, 289, 280, {277, 280, 289}, {282, 291}, {281, 290, -1}},
    {kGT8, 516, 522, 520, 516, 518, {516, 518, 520}, {-1, -1}, {-1, -1, -1}},
};

// Assign 1 spans bytes first..last, and assign a (counted from 0) has the same layout shifted by a
// * stride. The target field is the index, in assign 1's layout, of the row that names the
// assigned parameter.
struct AssignLayout {
  int32_t model;
  int first, last, stride, target;
  bool skipSecond;  // the byte after an assign's first byte is reserved: not listed
};

constexpr AssignLayout kAssigns[] = {
    {kGT3, 246, 261, 16, 247, false}, {kGT5, 214, 228, 16, 214, false},
    {kGT6, 298, 309, 12, 300, true},  {kGT8, 523, 539, 17, 525, false},
    {kGT10, 1370, 1385, 16, 1371, false},
};

// Linear search by model. The cast gives the not-found return the same pointer type as &t, so auto
// deduces a single type.
template <typename Table>
const auto* Find(const Table& table, int32_t model) {
  for (const auto& t : table)
    if (t.model == model) return &t;
  return static_cast<decltype(&table[0])>(nullptr);
}

bool Contains(std::span<const int> list, int i) {
  for (int x : list)
    if (x == i) return true;
  return false;
}

// Shows a number that has no table text, for example 21 as "21?".
std::string Placeholder(int64_t n) { return std::to_string(n) + "?"; }

// The effect block names of GT-3, GT-5, GT-6 and GT-8.
int BlockNameTable(int32_t model) {
  // GT-10 blocks never reach this function, because Block names them with ChainBlockName; the
  // default therefore serves the GT-8.
  switch (model) {
    case kGT3: return 1;
    case kGT5: return 2;
    case kGT6: return 3;
    default: return 4;
  }
}

// Row pads each label to 31 characters, so values start in column 32, counting from 1.
constexpr int kValueColumn = 32;

// Meant for one use per report: out_ and the switch arrays accumulate, so a second Build would
// append a second report to the first.
class ReportWriter {
 public:
  // bytes_ holds its own array of the patch bytes for ParameterApplies, while Byte reads each
  // value through patch_.
  ReportWriter(ValueFormatter& fmt, const cPatch& patch, const ReportModel& m, bool listAll)
      : fmt_(fmt), data_(fmt.Data()), patch_(patch), bytes_(patch.Patch()), m_(m),
        model_(m.model), listAll_(listAll) {}

  std::string Build(const ReportFileInfo& info);

 private:
  void Line(const std::string& s) { out_ += s + "\r\n"; }
  void Blank() { out_ += "\r\n"; }
  // Label, then the value text from column 32, on the next line when the label reaches it.
  void Row(const std::string& prefix, const std::string& value) {
    std::string s = prefix;
    // A label of 32 or more characters gets a line of its own, and the value goes on the next line
    // after 31 spaces.
    if (s.size() >= kValueColumn) {
      Line(s);
      s.clear();
    }
    // For example, a label of 6 characters is followed by 25 spaces before the value.
    s.resize(kValueColumn - 1, ' ');
    Line(s + value);
  }
  void ParamRow(int labelIndex, const std::string& value) { Row("  " + Label(labelIndex), value); }

  std::string Label(int i) const {
    // The table text is cut at its first exclamation mark; a missing entry gives an empty label.
    TableText name = m_.nameTable ? TextAt(data_, m_.nameTable, i) : ParamNameGT10(data_, i);
    return TextBeforeExclamation(name.value_or(""));
  }
  int Byte(int i) const { return patch_.Data(i); }
  // Two 7-bit bytes, high byte first: bytes 1 and 5 give 1 * 128 + 5 = 133.
  int TwoBytes(int i) const { return Byte(i) * 128 + Byte(i + 1); }
  bool Applies(int i) const { return ParameterApplies(bytes_, i, model_); }
  bool TwoByte(int i) const { return IsTwoByteParameter(i, model_); }
  std::string Value(int v, int i) const {
    int32_t code = 0;
    // The format code that FormatValueText reports back is dropped.
    return fmt_.FormatValueText(v, i, model_, code);
  }
  std::string ValueInFormat(int v, int32_t code) const {
    return fmt_.FormatValueText(v, model_, code);
  }
  // An assign range in the format of its target's parameter; "?" before any target is known.
  std::string TargetFormatted(int v, std::optional<int> target) const {
    // With no target yet the row shows "?". If the target's parameter has no remapped format, the
    // row shows the number followed by "?".
    if (!target) return "?";
    const std::optional<int32_t> code = RemappedFormatCode(data_, *target, model_);
    return code ? ValueInFormat(v, *code) : Placeholder(v);
  }
  std::string TargetText(int target, int labelIndex) const {
    return BlockAbbreviation(data_, target, model_).value_or("?") + " : " +
           Value(target, labelIndex);
  }
  void SwitchRow(bool on) {
    // Only GT-5 rows call this. Its block and assign switches live in packed bits, so the switch
    // row is printed from blockOn_ or assignOn_, labelled with entry 0 of table 10.
    Row("  " + TextBeforeExclamation(TextAt(data_, 10, 0).value_or("")),
        fmt_.FormatValueText(on ? 1 : 0, kGT5, 30));
  }

  void Header(const ReportFileInfo& info);
  void SetSignSwitch();
  void SwitchStates();
  void Blocks();
  void Block(int b);
  void EffectOrder();
  void Controllers();
  void Assigns();
  void Closing();

  ValueFormatter& fmt_;
  const ProgramData& data_;
  const cPatch& patch_;
  const std::array<uint8_t, kPatchBytes> bytes_;
  const ReportModel& m_;
  const int32_t model_;
  const bool listAll_;
  // Indexed by report block and, in EffectOrder, by chain code. Entries past a model's switch
  // bytes are set true, so those chain entries show as on.
  std::array<bool, 18> blockOn_{};
  // Entries 0..7 are assigns 1 to 8; entries 8, 9 and 10 are the pedal, CTL and PDL SW groups, as
  // Controllers maps them.
  std::array<bool, 11> assignOn_{};
  std::string out_;
};

void ReportWriter::Header(const ReportFileInfo& info) {
  Line(ModelName(model_) + " Patch Information");
  Blank();
  // A file's texts are kept as the file holds them, a zero byte too; the report shows them as a
  // window does, up to it: a zero in the report would end the text window there.
  auto dated = [&](const char* what, double date, const std::string& by) {
    // A date of 0 means not known and prints nothing.
    if (date == 0) return;
    const std::string when = FormatLongDate(date);
    // A date that formats to an empty text prints "?" in its place.
    std::string s = what + (when.empty() ? "?" : when);
    if (!TrimAtNull(by).empty()) s += " by " + TrimAtNull(by);
    Line(s);
  };
  dated("Patch file created on ", info.createdOn, info.createdBy);
  dated("Patch last saved on ", info.savedOn, info.savedBy);
  if (!info.other.empty()) {
    Line("General information :");
    Line(TrimAtNull(info.other));
  }
  Blank();
  Line("Patch  " + patch_.Number() + ": " + patch_.Name());
  Blank();
  // The patch's own creation date is shown only when it is above 1.0.
  if (patch_.CreateDate() > 1.0) dated("Patch created on ", patch_.CreateDate(), patch_.Creator());
  if (!patch_.InfoText().empty()) {
    Line("Patch information :");
    Line(TrimAtNull(patch_.InfoText()));
  }
  Blank();
}

void ReportWriter::SetSignSwitch() {
  // A patch with no pre-amp sign-switch value uses 1. The formatter keeps this setting after the
  // report is done.
  fmt_.SetSignSwitch(PreampSignSwitch(patch_, model_).value_or(1));
}

void ReportWriter::SwitchStates() {
  // Only a byte of exactly 1 counts as on; any other value counts as off.
  auto on = [&](int i) { return Byte(i) == 1; };
  auto bit = [&](int i, int k) { return ((Byte(i) >> k) & 1) != 0; };
  static constexpr int kGT3Switch[] = {0, 26, 36, 48, 54, 67, 77, 178, 186, 193, 204};
  static constexpr int kGT6Switch[] = {0, 42, 59, 66, 82, 93, 217, 226, 234, 243};
  static constexpr int kGT8Switch[] = {0, 130, 139, 144, 149, 157, 197, 210, 430, 456, 465, 475};
  switch (model_) {
    case kGT3:
      for (int b = 0; b <= 10; ++b) blockOn_[b] = on(kGT3Switch[b]);
      blockOn_[11] = true;
      for (int k = 0; k < 8; ++k) assignOn_[k] = on(246 + 16 * k);
      assignOn_[8] = on(231);
      assignOn_[9] = on(238);
      break;
    case kGT5:
      // The GT-5 packs its switches four to a byte, bit k per entry: bit 2 of byte 3 is block 2,
      // and bit 2 of byte 2 is block 6.
      for (int k = 0; k < 4; ++k) {
        blockOn_[k] = bit(3, k);
        blockOn_[4 + k] = bit(2, k);
        blockOn_[8 + k] = bit(1, k);
        assignOn_[k] = bit(5, k);
        assignOn_[4 + k] = bit(4, k);
      }
      blockOn_[12] = bit(0, 0);
      blockOn_[13] = bit(0, 1);
      blockOn_[14] = true;
      assignOn_[8] = bit(7, 0);
      assignOn_[9] = bit(7, 1);
      break;
    case kGT6:
      for (int b = 0; b <= 9; ++b) blockOn_[b] = on(kGT6Switch[b]);
      blockOn_[10] = true;
      for (int k = 0; k < 8; ++k) assignOn_[k] = on(298 + 12 * k);
      assignOn_[8] = on(277);
      assignOn_[9] = on(289);
      assignOn_[10] = on(280);
      break;
    case kGT8:
      for (int b = 0; b <= 11; ++b) blockOn_[b] = on(kGT8Switch[b]);
      blockOn_[12] = blockOn_[13] = true;
      for (int k = 0; k < 8; ++k) assignOn_[k] = on(523 + 17 * k);
      assignOn_[8] = on(520);
      assignOn_[9] = on(516);
      assignOn_[10] = on(518);
      break;
    case kGT10: {
      blockOn_[0] = ChainEntryOn(0, patch_);
      blockOn_[1] = ChainEntryOn(1, patch_);
      blockOn_[2] = on(128);
      // Report blocks 3..8 take their state from chain entries 4..9.
      for (int b = 3; b <= 8; ++b) blockOn_[b] = ChainEntryOn(b + 1, patch_);
      blockOn_[9] = true;
      // Mode byte 1279 decides which of blocks 10 and 11 shows as on; byte 1274 must be exactly 1
      // for block 10 but only non-zero for block 11.
      const int mode = Byte(1279);
      blockOn_[10] = on(1274) && (mode == 3 || mode == 5);
      blockOn_[11] = Byte(1274) != 0 && (mode == 2 || mode == 4);
      blockOn_[12] = true;
      blockOn_[13] = on(1331);
      blockOn_[14] = on(1323);
      blockOn_[15] = on(1327);
      blockOn_[16] = true;
      for (int k = 0; k < 8; ++k) assignOn_[k] = on(1370 + 16 * k);
      break;
    }
  }
}

void ReportWriter::Block(int b) {
  if (model_ == kGT10) {
    const TableText name = ChainBlockName(data_, b);
    Line(name ? *name : Placeholder(b));
  } else {
    const TableText name = TextAt(data_, BlockNameTable(model_), b);
    Line(name ? *name : Placeholder(b));
  }

  const BlockRange& r = m_.blocks[b];
  // Block 5 of the GT-10 reuses block 4's table, 470 bytes higher.
  const int offset = model_ == kGT10 && b == 5 ? kGT10SecondFxOffset : 0;
  const int first = r.first + offset;
  int last = r.last + offset;
  bool hasTypeRange = false;
  int typeFirst = 0;
  if (!r.types.empty()) {
    const int typeByte = first + m_.typeByteOffset;
    const int type = Byte(typeByte);
    // Example of a stray type: GT-3 block 0 with a type byte of 9 lists byte 0, then the type byte
    // at 1, and stops, because typeFirst 2 is past last 1.
    if (type < static_cast<int>(r.types.size())) {
      last = r.types[type].last + offset;
      typeFirst = r.types[type].first + offset;
    } else {
      // A type the unit does not have (a damaged file): the block ends with its type byte,
      // whose value text shows the stray value.
      last = typeByte;
      typeFirst = typeByte + 1;
    }
    // The GT-5's type byte is its block's first byte, so its range is listed in one straight run
    // without the jump below.
    hasTypeRange = model_ != kGT5;
  }
  // A hidden block keeps only its switch row. On the GT-5 even that row goes, since SwitchRow
  // already shows the switch, and last = first - 1 stops the loop before it starts.
  if (!listAll_ && !blockOn_[b] && FindBlockAssign(patch_, b, model_) == -1) {
    last = model_ == kGT5 ? first - 1 : first;
    hasTypeRange = false;
  }
  if (model_ == kGT5) SwitchRow(blockOn_[b]);

  // Each pass lists byte i when ParameterApplies holds, taking two bytes for a two-byte parameter.
  // A two-byte parameter that does not apply is passed over whole.
  int i = first;
  while (i <= last) {
    if (Applies(i)) {
      if (TwoByte(i)) {
        ParamRow(i, Value(TwoBytes(i), i));
        ++i;
      } else {
        ParamRow(i, Value(Byte(i), i));
      }
    } else if (TwoByte(i)) {
      ++i;
    }
    // After the switch row the loop jumps ahead: the GT-8's quick-effect byte comes first, then
    // the type byte, which is printed without the Applies check, then the type's own range.
    if (model_ != kGT5 && hasTypeRange && i == first) {
      // The GT-8 keeps its quick-effect byte between a block's switch and its type.
      if (model_ == kGT8 && Applies(first + 1)) ParamRow(first + 1, Value(Byte(first + 1), first + 1));
      i = first + m_.typeByteOffset;
      ParamRow(i, Value(Byte(i), i));
      i = typeFirst;
    } else if (model_ == kGT6 && i == first && b != 9) {
      i += 2;  // the GT-6's byte after a block's switch is reserved
    } else {
      ++i;
    }
    if (model_ == kGT10) {
      // These GT-10 byte runs are never listed, even with listAll: 133..143, 173..175, 1261,
      // 1275..1278 and 1304..1305.
      switch (i) {
        case 133: i = 144; break;
        case 173: i = 176; break;
        case 1261: i = 1262; break;
        case 1275: i = 1279; break;
        case 1304: i = 1306; break;
      }
    }
  }
  Blank();
}

void ReportWriter::Blocks() {
  // Blocks are written in table order, which for the GT-10 is not byte order.
  for (int b = 0; b < static_cast<int>(m_.blocks.size()); ++b) Block(b);
}

void ReportWriter::EffectOrder() {
  Line("Effect Order");
  // Builds a line such as " In > A > B > Out".
  std::string s = " In > ";
  auto name = [&](int code, int stored) {
    // Codes past the chain come only from damaged files.
    if (code >= m_.chainCount) return Placeholder(stored);
    // Codes past the end of blockOn_ count as on.
    const bool on = code < static_cast<int>(blockOn_.size()) ? blockOn_[code] : true;
    const TableText n = ChainEntryName(data_, code, on, model_);
    return n ? *n : Placeholder(stored);
  };
  if (model_ != kGT10) {
    for (int k = 0; k < m_.chainCount; ++k) {
      const int c = Byte(m_.chainBase + k);
      s += name(c, c) + " > ";
    }
  } else {
    // For the GT-10, blockOn_ is reset here from all 18 chain entries, replacing the per-block
    // values from SwitchStates. The sections after this one read only assignOn_.
    for (int k = 0; k < 18; ++k) blockOn_[k] = ChainEntryOn(k, patch_);
    bool bPending = false;
    for (int k = 0; k < m_.chainCount; ++k) {
      const int c = Byte(m_.chainBase + k);
      // Bit 6 is stripped for the name lookup, but a placeholder shows the stored byte: a stored
      // 83 looks up 19, which is past the 18 entries, and prints "83?".
      const std::string n = name(c % 64, c);
      // Code 16 opens the "(A-chain)" note. The first later code of 64 or more while that note is
      // pending gets "(B-chain)" before its name, and code 17 clears a pending note without
      // writing one.
      if (c == 16) {
        s += n + " > (A-chain) ";
        bPending = true;
      } else if (c >= 64 && bPending) {
        s += "(B-chain) " + n + " > ";
        bPending = false;
      } else if (c == 17) {
        s += n + " > ";
        bPending = false;
      } else {
        s += n + " > ";
      }
    }
  }
  Line(s + "Out");
}

void ReportWriter::Controllers() {
  const ControllerAssigns* c = Find(kControllers, model_);
  if (c) {
    // Rows before the first heading count as the pedal group.
    int current = 8;
    std::optional<int> target;
    for (int i = c->first; i <= c->last; ++i) {
      if (Contains(c->skipped, i)) continue;
      const char* heading = i == c->pedal ? "Pedal Assign"
                            : i == c->ctl ? "CTL Assign"
                            : i == c->pdlSw ? "PDL SW Assign"
                                            : nullptr;
      if (heading) {
        Blank();
        Line(heading);
        current = i == c->pedal ? 8 : i == c->ctl ? 9 : 10;
        // Each group sets its own target again, so a range row that comes before its group's
        // target row shows "?".
        target.reset();
        if (model_ == kGT5) SwitchRow(assignOn_[current]);
      }
      // A hidden row advances one byte only, so the second byte of a two-byte parameter is then
      // checked on its own.
      if (!assignOn_[current] && !Contains(c->alwaysShown, i) && !listAll_) continue;
      const bool applies = Applies(i);
      // A target row whose parameter does not apply still prints its target text, with no label,
      // at the margin; other rows that do not apply print nothing.
      const std::string prefix = applies ? "  " + Label(i) : "";
      if (TwoByte(i)) {
        if (Contains(c->targetRows, i)) {
          // The GT-5 reads its target from one byte but still steps over two.
          target = model_ == kGT5 ? Byte(i) : TwoBytes(i);
          const std::string v = TargetText(*target, i);
          applies ? Row(prefix, v) : Line(v);
        } else if (applies) {
          Row(prefix, TargetFormatted(TwoBytes(i), target));
        }
        ++i;
      } else if (applies) {
        Row(prefix, Value(Byte(i), i));
      }
    }
  }
  Blank();
}

void ReportWriter::Assigns() {
  // Every model that has a report also has a row in kAssigns, so Find does not return null here.
  const AssignLayout& l = *Find(kAssigns, model_);
  for (int a = 0; a < 8; ++a) {
    Line("Assign " + std::to_string(a + 1));
    std::optional<int> target;
    if (model_ == kGT5) SwitchRow(assignOn_[a]);
    // i walks the real bytes and j the matching index in assign 1's layout, which labels, TwoByte
    // and the target row use. On the GT-6, for example, assign 2's target row is j = 300 at byte
    // 312.
    const int shift = a * l.stride;
    for (int i = l.first + shift; i <= l.last + shift; ++i) {
      const int j = i - shift;
      // Without listAll, a switched-off assign shows only its first row; on the GT-5 it shows not
      // even that, since SwitchRow shows the switch.
      if (assignOn_[a] || (model_ != kGT5 && j == l.first) || listAll_) {
        const bool applies = Applies(i);
        const std::string prefix = applies ? "  " + Label(j) : "";
        if (TwoByte(j)) {
          if (j == l.target) {
            target = model_ == kGT5 ? Byte(i) : TwoBytes(i);
            const std::string v = TargetText(*target, j);
            applies ? Row(prefix, v) : Line(v);
          } else if (applies) {
            Row(prefix, TargetFormatted(TwoBytes(i), target));
          }
          ++i;
        } else if (applies) {
          Row(prefix, Value(Byte(i), j));
        }
      }
      // On the GT-6, the byte after each assign's switch is stepped over even when the row is
      // hidden.
      if (l.skipSecond && j == l.first) ++i;
    }
    Blank();
  }
}

void ReportWriter::Closing() {
  if (model_ == kGT8) {
    // The GT-8's closing row is written without the two-space indent that ParamRow adds.
    Row(Label(659), Value(Byte(659), 659));
  } else if (model_ == kGT10) {
    Line("Misc settings");
    for (int i : {16, 17, 1498, 1499, 1500, 1501}) ParamRow(i, Value(Byte(i), i));
  }
}

std::string ReportWriter::Build(const ReportFileInfo& info) {
  // The order matters. The sign switch must be set before any value text, and SwitchStates must
  // fill the switch arrays before Blocks and the assign sections read them.
  SetSignSwitch();
  Header(info);
  SwitchStates();
  Blocks();
  EffectOrder();
  if (model_ == kGT8 || model_ == kGT10) {
    Blank();
    Line("AMP CTL SW");
    // The AMP CTL SW value is byte 485 on the GT-8 and byte 1315 on the GT-10.
    const int i = model_ == kGT8 ? 485 : 1315;
    ParamRow(i, Value(Byte(i), i));
  }
  Controllers();
  Assigns();
  Closing();
  return out_;
}

}  // namespace

std::string PatchInfoText(ValueFormatter& formatter, const cPatch& patch,
                          const ReportFileInfo& fileInfo, bool listAll) {
  // The report follows the patch's own format, not the window's model; a format with no row gives
  // an empty string.
  const ReportModel* m = Find(kModels, patch.PatchFormat());
  if (!m) return {};
  return ReportWriter(formatter, patch, *m, listAll).Build(fileInfo);
}

void WritePatchInfo(const std::string& title, const cPatch& patch, const ReportFileInfo& fileInfo,
                    bool listAll, ValueFormatter& formatter, TextSink& sink) {
  // A patch of an unknown format hands an empty text to the sink.
  sink.OpenText(title, PatchInfoText(formatter, patch, fileInfo, listAll));
}

}  // namespace tnr
