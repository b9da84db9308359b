/*
 * Fills the preset list under the page, applies a chosen preset, and stores the page's values as a
 * user preset. Install hooks SetUpPagePresets into each page build. FillPresetList records where
 * the factory records lie in the model's fixed block and where the user records and names lie in
 * the system data. It then lists the header, an optional pre-amp copy entry, the user slots and
 * the factory presets. PresetSelection_Click maps an entry back to its record, writes it into the
 * edit buffer, sends it and rebuilds the page. AddPresetUpdateName does the reverse into the store
 * only, and UpdatePresetIndicator drops the heading mark after an edit.
 */
#include "editor/PagePresets.h"

#include <algorithm>

#include "bank/BankDocument.h"
#include "editor/EditorState.h"
#include "editor/PageLayout.h"
#include "midi/MidiLink.h"
#include "model/AddressMap.h"
#include "model/DataTables.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// The bit of one block within a GT-5 on/off byte: block sel uses bit sel%4 of byte 3 - sel/4, so
// block 5 sets value 2 in byte 2.
constexpr uint8_t kPresetBits[4] = {1, 2, 4, 8};

// Strips leading and trailing blanks only; an empty or all-blank string gives "". Example: "
// Crunch " gives "Crunch".
std::string PresetTrimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The pages whose list offers copying the other pre-amp channel's values.
bool IsPreampCopyPage(int32_t model, int32_t group) {
  return (model == kGT8 && group == 37) || (model == kGT10 && group == 3);
}

// The pages that show one assign of several; the record is that assign's.
int32_t PresetAssignStride(int32_t code) {
  // The distance in patch bytes between two assigns' records; FirstParameter multiplies it by
  // AssignChoice. 0 means the page is not one assign's.
  switch (code) {
    case 331: case 528: case 1081: return 16;
    case 637: return 12;
    case 867: return 17;
    default: return 0;
  }
}

}  // namespace

PagePresets::PagePresets(EditorState& state, MidiLink& link, const ProgramData& data, SystemDataStore& store)
    : s_(state), link_(link), data_(data), store_(store) {}

void PagePresets::Install() {
  s_.hooks.SetUpPagePresets = [this] { SetUpPagePresets(); };
  s_.hooks.UpdatePresetIndicator = [this] { UpdatePresetIndicator(); };
}

// A model without tables or an index outside its fixed block reads as 0 rather than failing.
uint8_t PagePresets::Rom(int32_t i) const {
  const ModelTables* t = data_.Tables(s_.Model);
  if (!t || i < 0 || static_cast<size_t>(i) >= t->romBlock.size()) return 0;
  return t->romBlock[static_cast<size_t>(i)];
}

// The GT-10 block is stored column by column: (row, column) lies at row + kGT10PresetRows *
// column. Outside the grid it reads 0.
uint8_t PagePresets::RomAt(int32_t row, int32_t column) const {
  if (row < 0 || row >= kGT10PresetRows || column < 0 || column >= kGT10RecordBytes) return 0;
  return Rom(row + kGT10PresetRows * column);
}

// Bytes 126 and 127 show as ANSI characters 187 and 171. With lowAsStar, a byte below 32 shows as
// "*". Any other byte shows as itself.
std::string PagePresets::Shown(uint8_t c, bool lowAsStar) {
  if (c == 126) return std::string(1, static_cast<char>(187));
  if (c == 127) return std::string(1, static_cast<char>(171));
  if (lowAsStar && c < 32) return "*";
  return std::string(1, static_cast<char>(c));
}

// While a preset is applied, the page rebuild must not refill the list, or the chosen entry would
// be lost. GT-3, GT-5 and GT-6 need a table row. GT-8 and GT-10 go on without one, and the empty
// info empties the list. Other models leave the list as it was.
void PagePresets::SetUpPagePresets() {
  if (const BankDocument* owner = s_.OwnerForm(); owner && owner->IsPresets()) return;
  if (PresetApplying) return;
  const PagePresetRow* row = CurrentRow();
  switch (s_.Model) {
    case kGT3: case kGT5: case kGT6:
      if (!row) return;
      break;
    case kGT8: case kGT10:
      break;
    default: return;
  }
  FillPresetList(row ? row->info : PagePresetInfo{});
}

// GT-8 and GT-10 rows are found by page code; the older models' rows by selected block and assign
// choice.
const PagePresetRow* PagePresets::CurrentRow() const {
  const int32_t m = s_.Model;
  if (m == kGT8 || m == kGT10) return PresetRowOfPage(m, s_.PageCode);
  return PresetRowOfBlock(m, s_.SelectedBlock, s_.AssignChoice);
}

// With no factory presets, the list is emptied and Add is disabled. The layout fields below keep
// the previous page's values.
void PagePresets::FillPresetList(PagePresetInfo info) {
  PresetEntries.clear();
  PresetListIndex = -1;
  if (info.FactoryCount == 0) {
    AddPresetEnabled = false;
    if (view_) view_->ShowPresetList();
    return;
  }
  const int32_t m = s_.Model;
  AddPresetEnabled = m != kGT6;
  const PagePresetRow* row = CurrentRow();
  UserPresetCount = ::tnr::UserPresetCount(m, info.Group);
  UserPresetNameStride = UserNameStride(m);
  UserPresetNameBase = UserNameBase(m, info);
  // On the GT-10, a factory record is a set of columns in one ROM row. The second effect's pages
  // shift back, so they use the same columns as the first. User records lie kGT10UserRecords
  // further on.
  if (m == kGT10) {
    const bool second = s_.PageCode >= kGT10SecondFxFirst && s_.PageCode <= kGT10SecondFxLast;
    const int32_t shift = second ? kGT10SecondFxShift : 0;
    FactoryPresetValueBase = s_.BlockBaseIndex - shift;
    UserPresetValueBase = s_.BlockBaseIndex - shift + kGT10UserRecords;
    PresetNameColumn = info.FactoryNameOffset * 12 + kGT10NameColumn;
    FactoryPresetStride = 0;
  } else {
    FactoryPresetValueBase = info.FactoryValueOffset;
    UserPresetValueBase = info.UserValueOffset;
    FactoryPresetStride = row ? row->FactoryStride() : info.ParameterCount;
  }
  FactoryNameBase = info.FactoryNameOffset;
  FactoryCount = info.FactoryCount;
  PresetGroup = info.Group;
  PresetParameterCount = info.ParameterCount;
  PresetNameLength = ::tnr::PresetNameLength(m);

  // The order is relied on elsewhere: header at 0, the copy entry at 1 if present, then U1..Un,
  // then P1..Pk. With a copy entry and 4 user slots, U1 is entry 2 and P1 is entry 6.
  PresetEntries.emplace_back(kHeader);
  if (IsPreampCopyPage(m, info.Group))
    PresetEntries.push_back(std::string(kCopyFromPreamp) + (s_.PreampChannelShown == 0 ? "B" : "A"));
  for (int32_t n = 1; n <= UserPresetCount; ++n)
    PresetEntries.push_back("U" + std::to_string(n) + ": " + UserPresetName(n - 1));
  for (int32_t k = 1; k <= info.FactoryCount; ++k)
    PresetEntries.push_back("P" + std::to_string(k) + ": " + FactoryName(k));
  PresetListIndex = 0;
  if (view_) view_->ShowPresetList();
}

// k counts from 1. The GT-5 shows its control bytes as "*"; the other models show them as read.
std::string PagePresets::FactoryName(int32_t k) const {
  std::string name;
  for (int32_t j = 0; j < PresetNameLength; ++j) {
    const uint8_t c = s_.Model == kGT10 ? RomAt(k - 1, PresetNameColumn + j)
                                        : Rom(FactoryNameBase + PresetNameLength * (k - 1) + j);
    name += Shown(c, s_.Model == kGT5);
  }
  return name;
}

// Slots lie UserPresetNameStride apart in the system data, each name PresetNameLength bytes long.
std::string PagePresets::UserPresetName(int32_t whichPreset) const {
  std::string name;
  for (int32_t j = 0; j < PresetNameLength; ++j)
    name += Shown(store_.Get(UserPresetNameBase + UserPresetNameStride * whichPreset + j), true);
  return name;
}

bool PagePresets::HasCopyEntry() const { return IsPreampCopyPage(s_.Model, PresetGroup); }

bool PagePresets::IsTyped() const { return TypedPresetBlockOf(s_.Model, s_.SelectedBlock) != nullptr; }

// The type byte lies typeOffset after the block's on/off byte. It is -1 when the block has no
// types or no on/off byte.
int32_t PagePresets::TypeByteIndex() const {
  const TypedPresetBlock* t = TypedPresetBlockOf(s_.Model, s_.SelectedBlock);
  if (!t || s_.SelectedBlock < 0 || s_.SelectedBlock >= kOnOffEntries) return -1;
  const int32_t onOff = s_.OnOffByteIndex[static_cast<size_t>(s_.SelectedBlock)];
  return onOff < 0 ? -1 : onOff + t->typeOffset;
}

// Pages without an assign stride use the block base. With an assign stride, a negative
// AssignChoice gives -1 on the GT-10 and the block base on the other models.
int32_t PagePresets::FirstParameter() const {
  const int32_t stride = PresetAssignStride(s_.PageCode);
  if (stride == 0) return s_.BlockBaseIndex;
  // The GT-10 assign page also shows the pedals, whose bytes lie elsewhere.
  if (s_.AssignChoice < 0) return s_.Model == kGT10 ? -1 : s_.BlockBaseIndex;
  return s_.BlockBaseIndex + s_.AssignChoice * stride;
}

// Returns the stored mark of the assign or block shown, so callers can assign it. Assign choices
// start at -2, hence the +2. Otherwise a shared empty string is returned, cleared on each call, so
// writes to it are lost.
std::string& PagePresets::Indicator() {
  static std::string none;
  if (s_.IsAssignPage) {
    const int32_t k = s_.AssignChoice + 2;
    if (k >= 0 && k < static_cast<int32_t>(s_.AssignPresetText.size())) return s_.AssignPresetText[static_cast<size_t>(k)];
  } else if (s_.SelectedBlock >= 0 && s_.SelectedBlock < static_cast<int32_t>(s_.BlockPresetText.size())) {
    return s_.BlockPresetText[static_cast<size_t>(s_.SelectedBlock)];
  }
  none.clear();
  return none;
}

void PagePresets::ShowIndicator(const std::string& text) {
  s_.page.heading = s_.HeadingPrefix + s_.PageTitle + text;
  s_.page.PartChanged(PagePart::kHeading, 0);
}

// Nothing is stored for a slot outside 0..UserPresetCount-1 or a model whose slot stride is 0. The
// name is padded with blanks and cut to PresetNameLength: "Lead" at length 8 becomes "Lead    ".
void PagePresets::AddPresetUpdateName(int32_t& i, const std::string& n) {
  const int32_t m = s_.Model;
  const int32_t stride = UserSlotStride(m, PresetParameterCount);
  if (stride == 0 || i < 0 || i >= UserPresetCount) return;
  const std::string name = (n + std::string(16, ' ')).substr(0, static_cast<size_t>(PresetNameLength));
  const int32_t p = FirstParameter();
  if (p < 0) return;
  int32_t d = UserPresetValueBase + i * stride;
  int32_t c = PresetParameterCount;
  int32_t pairsCode = s_.PageCode;
  // A typed record starts with the type byte. Its length and two-byte pairs are those of that
  // type's page.
  if (IsTyped()) {
    const TypedPresetBlock* t = TypedPresetBlockOf(m, s_.SelectedBlock);
    const int32_t typeIndex = TypeByteIndex();
    if (typeIndex < 0 || typeIndex >= kPatchBytes) return;
    const uint8_t type = s_.EditBuffer[static_cast<size_t>(typeIndex)];
    // A type the block does not have (a damaged patch) is not stored.
    if (type >= t->counts.size()) return;
    store_.Set(d, type);
    ++d;
    c = t->counts[type];
    pairsCode = t->firstPage + type;
  }
  for (int32_t j = 0; j < c; ++j)
    if (p + j < kPatchBytes) store_.Set(d + j, s_.EditBuffer[static_cast<size_t>(p + j)]);
  // The edit buffer holds a pair as 7-bit halves (hi*128+lo); the store holds it as 8-bit halves.
  // Example: 3,100 gives 484, stored as 1,228. PresetSelection_Click reverses this.
  for (int32_t off : PresetPairOffsets(pairsCode)) {
    const int32_t v = store_.Get(d + off) * 128 + store_.Get(d + off + 1);
    store_.Set(d + off, static_cast<uint8_t>(v / 256));
    store_.Set(d + off + 1, static_cast<uint8_t>(v & 255));
  }
  for (int32_t j = 0; j < PresetNameLength; ++j)
    store_.Set(UserPresetNameBase + UserPresetNameStride * i + j, static_cast<uint8_t>(name[static_cast<size_t>(j)]));

  // The slot's list position: one past the header, and one more with a copy entry.
  const size_t entry = static_cast<size_t>(i + (HasCopyEntry() ? 2 : 1));
  if (entry < PresetEntries.size()) {
    PresetEntries[entry] = "U" + std::to_string(i + 1) + ": " + name;
    if (view_) view_->ShowPresetEntry(static_cast<int>(entry));
  }
  // The same user mark is removed from the other assigns' marks, so only the assign just stored
  // shows it.
  if (s_.IsAssignPage) {
    const std::string mark = "[U" + std::to_string(i + 1) + ": " + PresetTrimmed(name) + "]";
    Indicator() = "   " + mark;
    ShowIndicator(Indicator());
    for (int32_t j = 0; j < 8; ++j) {
      if (j == s_.AssignChoice) continue;
      std::string& other = s_.AssignPresetText[static_cast<size_t>(j + 2)];
      if (PresetTrimmed(other) == mark) other.clear();
    }
  } else {
    Indicator() = "   [" + PresetTrimmed(name) + "]";
    ShowIndicator(Indicator());
  }
}

// on() writes 1 and sends that single byte. GT-5 bits are ORed in and sent as a range of bytes.
// SwitchOn returns false only for a GT-8 or GT-10 assign page showing a pedal (a < 0).
bool PagePresets::SwitchOn() {
  const int32_t m = s_.Model;
  const int32_t sel = s_.SelectedBlock;
  const int32_t a = s_.AssignChoice;
  const int32_t base = s_.PatchBaseAddress;
  auto on = [&](int32_t byte) {
    if (byte < 0 || byte >= kPatchBytes) return;
    s_.EditBuffer[static_cast<size_t>(byte)] = 1;
    // The switch's own address: the page's block address is another byte's on some pages.
    link_.SendLiveParameter(byte, base, 1, m);
  };
  auto orBit = [&](int32_t byte, uint8_t bit) {
    if (byte >= 0 && byte < kPatchBytes) s_.EditBuffer[static_cast<size_t>(byte)] |= bit;
  };
  if (m == kGT3 && sel == 11) {
    // -2 and -1 are the pedals with their own switch bytes; assigns follow at the stride. Example:
    // GT-3 assign 2 gives 246 + 32 = 278.
    on(a == -2 ? 231 : a == -1 ? 238 : 246 + 16 * a);
  } else if (m == kGT6 && sel == 10) {
    on(a == -2 ? 280 : a == -1 ? 289 : 298 + 12 * a);
  } else if (m == kGT8 && sel == 12) {
    if (a < 0) return false;
    on(523 + 17 * a);
  } else if (m == kGT10 && sel == 13) {
    if (a < 0) return false;
    on(1370 + 16 * a);
  } else if (m == kGT5 && sel >= 0 && sel <= 13) {
    orBit(3 - sel / 4, kPresetBits[sel % 4]);
    link_.SendSysExMessage(base, s_.EditBuffer, 0, 3, kGT5, MidiLink::kDataSet);
    link_.SendTempByte(base);
  } else if (m == kGT5 && sel == 14) {
    // GT-5 block 14: pages 526 and 527 set a bit of byte 7, page 528 the assign's bit in byte 5 or
    // 4. Bytes 4..7 are then sent.
    if (s_.PageCode == 526) orBit(7, 1);
    else if (s_.PageCode == 527) orBit(7, 2);
    else if (s_.PageCode == 528 && a >= 0 && a < 8) orBit(5 - a / 4, kPresetBits[a % 4]);
    link_.SendSysExMessage(base + 4, s_.EditBuffer, 4, 7, kGT5, MidiLink::kDataSet);
    link_.SendTempByte(base);
  } else if (sel >= 0 && sel < kOnOffEntries && s_.OnOffByteIndex[static_cast<size_t>(sel)] >= 0) {
    on(s_.OnOffByteIndex[static_cast<size_t>(sel)]);
  }
  return true;
}

// Entry 0 is the header; it and indexes outside the list do nothing.
void PagePresets::PresetSelection_Click(int32_t listIndex) {
  if (s_.PageLoading || PresetApplying) return;
  int32_t x = listIndex;
  if (x < 1 || x >= static_cast<int32_t>(PresetEntries.size())) return;
  const std::string chosen = PresetEntries[static_cast<size_t>(x)];
  const int32_t m = s_.Model;
  const int32_t u = UserPresetCount;

  enum class From { kRom, kGT10Row, kStore, kBuffer } from = From::kRom;
  int32_t src = 0;   // first byte of the record (kGT10Row: the row, columns from FactoryPresetValueBase)
  bool factory = false;
  bool copy = false;
  // Shifting past the copy entry numbers the rest as in a list without it: 1..u are user slots,
  // then the factory presets.
  if (HasCopyEntry()) --x;
  if (HasCopyEntry() && x == 0) {
    copy = true;
    from = From::kBuffer;
    // The other channel's bytes: GT-8 channels are 17 apart from 6 past block 5's switch; GT-10
    // channels are 32 apart from 16 past block 2's.
    src = m == kGT8 ? s_.OnOffByteIndex[5] + 6 + 17 * (1 - s_.PreampChannelShown)
                    : s_.OnOffByteIndex[2] + 16 + 32 * (1 - s_.PreampChannelShown);
  } else if (m == kGT6) {
    factory = true;
    src = FactoryPresetValueBase + (x - 1) * FactoryPresetStride;
  } else if (x <= u) {
    from = From::kStore;
    src = UserPresetValueBase + (x - 1) * UserSlotStride(m, PresetParameterCount);
  } else if (m == kGT10) {
    factory = true;
    from = From::kGT10Row;
    src = x - u - 1;
  } else {
    factory = true;
    src = FactoryPresetValueBase + (x - u - 1) * FactoryPresetStride;
  }
  int32_t j0 = 0;  // the record's next byte
  auto read = [&](int32_t j) -> uint8_t {
    switch (from) {
      case From::kRom: return Rom(src + j);
      case From::kGT10Row: return RomAt(src, FactoryPresetValueBase + j);
      case From::kStore: return store_.Get(src + j);
      case From::kBuffer: return src + j >= 0 && src + j < kPatchBytes ? s_.EditBuffer[static_cast<size_t>(src + j)] : 0;
    }
    return 0;
  };

  int32_t c = PresetParameterCount;
  // A copy writes 17 (GT-8) or 29 (GT-10) bytes at the shown channel's base.
  int32_t d = copy ? s_.BlockBaseIndex : FirstParameter();
  int32_t pairsCode = s_.PageCode;
  if (copy) c = m == kGT8 ? 17 : 29;
  if (d < 0) return;

  // A typed record: its type decides the bytes; they go where that type's page keeps them.
  const TypedPresetBlock* typed = copy ? nullptr : TypedPresetBlockOf(m, s_.SelectedBlock);
  uint8_t type = 0;
  // The type comes from the record's first byte. The bytes go to the route of that type's page,
  // not to the current page.
  if (typed) {
    type = read(0);
    const int32_t typeIndex = TypeByteIndex();
    if (type >= typed->counts.size() || typeIndex < 0) return;
    const PageRoute* route = FindPageRoute(s_.page.Routes(), typed->firstPage + type);
    if (!route) return;
    d = route->base;
    c = typed->counts[type];
    pairsCode = typed->firstPage + type;
  }
  // Every byte the preset sets goes to the unit below, into the editor's patch.
  const EditorSend send(s_);
  // The block is switched on before the type and values are sent; a copy does not switch anything.
  if (!copy && !SwitchOn()) return;
  if (typed) {
    const int32_t typeIndex = TypeByteIndex();
    s_.EditBuffer[static_cast<size_t>(typeIndex)] = type;
    link_.SendLiveParameter(typeIndex, s_.PatchBaseAddress, type, m);
    j0 = 1;
  }
  // A record that would run past the patch end is not written.
  if (d + c > kPatchBytes) return;
  // A factory record's values lie where its row stores them (the GT-5 equaliser's skip a gap).
  const PagePresetRow* row = factory ? CurrentRow() : nullptr;
  for (int32_t j = 0; j < c; ++j) {
    // j0 skips the type byte. A factory row maps each value to the byte where it is stored.
    const int32_t from_j = j0 + (row ? row->FactoryValueByte(j) : j);
    s_.EditBuffer[static_cast<size_t>(d + j)] = read(from_j);
  }
  if (!copy) {
    // Converts 8-bit halves back to 7-bit: 1,228 gives 484, which becomes 3,100. A copy skips this
    // because its bytes came from the edit buffer.
    for (int32_t off : PresetPairOffsets(pairsCode)) {
      const size_t i = static_cast<size_t>(d + off);
      if (i + 1 >= s_.EditBuffer.size()) continue;
      const int32_t v = s_.EditBuffer[i] * 256 + s_.EditBuffer[i + 1];
      s_.EditBuffer[i] = static_cast<uint8_t>(v / 128);
      s_.EditBuffer[i + 1] = static_cast<uint8_t>(v & 127);
    }
  }
  // The whole record goes out as one data set, bytes d through d+c-1.
  link_.SendSysExMessage(ParamIndexToAddress(d, s_.PatchBaseAddress, m), s_.EditBuffer, d, d + c - 1, m,
                         MidiLink::kDataSet);
  if (m == kGT5) link_.SendTempByte(s_.PatchBaseAddress);
  RunHook(s_.hooks.ShowBlockStates);

  // The flag keeps the rebuild below from refilling the list. The mark and the list index are set
  // first, so the rebuilt page shows them.
  PresetApplying = true;
  Indicator() = "   [" + PresetTrimmed(chosen) + "]";
  PresetListIndex = listIndex;
  if (s_.SelectedBlock >= 0) {
    const int32_t block = s_.SelectedBlock;
    s_.SelectedBlock = -1;
    RunHook(s_.hooks.OnOff2_Click, static_cast<int16_t>(block));
  } else {
    RunHook(s_.hooks.OnOff2_Click, int16_t{0});
  }
  PresetApplying = false;
}

// The GT-6 never offers Add.
void PagePresets::AddPreset_Click() {
  if (s_.Model == kGT6 || !AddPresetEnabled) return;
  if (view_) view_->OpenUserPresetDialog();
}

int32_t PagePresets::PresetModel() const { return s_.Model; }

// Without a mark nothing happens, so ordinary edits do not redraw the heading or reset the list.
void PagePresets::UpdatePresetIndicator() {
  std::string& mark = Indicator();
  if (mark.empty()) return;
  mark.clear();
  ShowIndicator("");
  if (!PresetEntries.empty()) {
    PresetListIndex = 0;
    if (view_) view_->ShowPresetList();
  }
}

}  // namespace tnr
