/*
 * Builds and reads clip blocks: PackPatchData copies patches out of a bank window,
 * PackRawPatchData copies preset bytes out of the preset table, and UnpackPatchData fills a cPatch
 * from one slot. Both packers write the same header through WriteHeader and the same date coding
 * through WriteDate. Reading always goes through ReadLayout, which walks the whole block once,
 * rejects anything out of place and records in a BlockLayout where each slot's bytes, texts and
 * date lie. UnpackPatchData then reads only at those recorded offsets, so it needs no bounds
 * checks of its own.
 */
#include "model/PatchClipBlock.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "model/ModelFacts.h"
#include "model/PresetNames.h"

namespace tnr {
namespace {

// Only the nine characters are written, never the terminating zero.
constexpr char kSignature[] = "GT356clip";
constexpr int kSignatureBytes = 9;
// A slot number is at most 4, so 255 can never be mistaken for one.
constexpr uint8_t kEmptySlot = 255;

// Patch -1 asks for the whole bank line; the count then comes from the model's row, with 4 for a
// code that names no model.
int SlotCount(int32_t patch, int32_t model) {
  if (patch != -1) return 1;
  const ModelFacts* f = FactsOf(model);
  return f ? f->patchesPerBank : 4;
}

void WriteHeader(PatchClipBlock& block, int count, int flags, int32_t model) {
  block.insert(block.end(), kSignature, kSignature + kSignatureBytes);
  block.push_back(static_cast<uint8_t>(count));
  block.push_back(static_cast<uint8_t>(flags));
  block.push_back(static_cast<uint8_t>(model & 127));
}

void WriteText(PatchClipBlock& block, const std::string& s) {
  // cPatch keeps its texts to 255 characters; cut again so the length byte can never wrap.
  const size_t n = s.size() < 255 ? s.size() : 255;
  block.push_back(static_cast<uint8_t>(n));
  block.insert(block.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

// The double's bits go out lowest byte first whatever the host's byte order; 1.0 (bits
// 0x3FF0000000000000) becomes 00 00 00 00 00 00 F0 3F, and ReadDate puts them back the same way.
void WriteDate(PatchClipBlock& block, double date) {
  const uint64_t bits = std::bit_cast<uint64_t>(date);
  for (int b = 0; b < 8; ++b) block.push_back(static_cast<uint8_t>(bits >> (8 * b)));
}

// The caller must make sure that bytes at..at+7 exist; ReadLayout checks this before each call.
double ReadDate(std::span<const uint8_t> block, size_t at) {
  uint64_t bits = 0;
  for (int b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(block[at + b]) << (8 * b);
  return std::bit_cast<double>(bits);
}

// Where one slot's parts lie, found by the checking walk.
struct SlotPlace {
  bool present = false;
  size_t data = 0;       // first of the 1693 patch bytes
  // False only for the short form, where the block ends right after this slot's patch bytes.
  bool hasTexts = false;
  size_t texts = 0;      // first length byte
};

struct BlockLayout {
  int32_t model = 0;
  int count = 0;
  // Indexed by slot number, so a count must not go beyond 5.
  SlotPlace slots[5];
};

// Walks the whole block before anything is taken from it; false at the first thing out of place.
bool ReadLayout(std::span<const uint8_t> block, BlockLayout& out) {
  const size_t size = block.size();
  if (size < static_cast<size_t>(kClipHeaderBytes)) return false;
  if (std::memcmp(block.data(), kSignature, kSignatureBytes) != 0) return false;
  const int count = block[9];
  const int flags = block[10];
  const int32_t model = block[11];
  if (!IsModelCode(model)) return false;
  if (count != 1 && count != SlotCount(-1, model)) return false;
  // Rejects flag bits for slots past the count: with count 4 and flags 0x1F, 0x1F >> 4 is 1.
  if ((flags >> count) != 0) return false;

  size_t pos = kClipHeaderBytes;
  for (int k = 0; k < count; ++k) {
    // Even an empty slot takes one byte.
    if (pos >= size) return false;
    SlotPlace& slot = out.slots[k];
    const bool flagged = (flags >> k) & 1;
    if (!flagged) {
      if (block[pos] != kEmptySlot) return false;
      ++pos;
      continue;
    }
    // A present slot must carry its own position as its number.
    if (block[pos] != k) return false;
    ++pos;
    // Compared as size - pos, which cannot wrap because pos is at most size here.
    if (size - pos < static_cast<size_t>(kPatchBytes)) return false;
    for (size_t i = pos; i < pos + kPatchBytes; ++i)
      if (block[i] > 127) return false;  // a patch byte goes out in a SysEx message as it is
    slot.present = true;
    slot.data = pos;
    pos += kPatchBytes;
    // The short form is taken only for the last slot, and only when the block ends exactly here.
    if (pos == size && k == count - 1) break;  // the block carries no texts
    slot.hasTexts = true;
    slot.texts = pos;
    // The three texts, in order SongID, InfoText and Creator, each a length byte and that many
    // bytes.
    for (int t = 0; t < 3; ++t) {
      if (pos >= size) return false;
      const size_t n = block[pos];
      if (size - pos - 1 < n) return false;
      pos += 1 + n;
    }
    if (size - pos < 8) return false;
    // A NaN or infinite creation date makes the whole block invalid.
    if (!std::isfinite(ReadDate(block, pos))) return false;
    pos += 8;
  }
  // Bytes left after the last slot are rejected.
  if (pos != size) return false;
  out.model = model;
  out.count = count;
  return true;
}

}  // namespace

// Sizes the block in a first pass, then writes it in a second.
PatchClipBlock PackPatchData(const BankContents& window, int32_t bank, int32_t patch) {
  PatchClipBlock block;
  if (!IsModelCode(window.model)) return block;
  const int count = SlotCount(patch, window.model);
  const int32_t first = patch == -1 ? 0 : patch;

  const cPatch* slots[5] = {};
  int flags = 0;
  size_t size = kClipHeaderBytes;
  for (int k = 0; k < count; ++k) {
    const int32_t entry = window.MapEntry(bank, first + k);
    // The sign of a map entry is ignored; 0 or an entry for which Item gives no patch leaves the
    // slot empty.
    const cPatch* p = entry == 0 ? nullptr : window.Item(std::abs(entry));
    if (p) {
      slots[k] = p;
      flags |= 1 << k;
      // A present slot takes 1705 fixed bytes plus its text lengths: with texts of 5, 0 and 3
      // bytes that is 1713.
      size += kClipSlotFixedBytes + p->SongID().size() + p->InfoText().size() + p->Creator().size();
    } else {
      size += 1;
    }
  }

  block.reserve(size);
  WriteHeader(block, count, flags, window.model);
  for (int k = 0; k < count; ++k) {
    const cPatch* p = slots[k];
    if (!p) {
      block.push_back(kEmptySlot);
      continue;
    }
    block.push_back(static_cast<uint8_t>(k));
    const size_t data = block.size();
    // Zero-filled first: MoveDataToArray stops at the model's last byte, so for a GT-3 bytes
    // 374..1692 stay 0.
    block.resize(data + kPatchBytes, 0);
    p->MoveDataToArray(0, kLastPatchByte, std::span<uint8_t>(block).subspan(data, kPatchBytes), 0);
    WriteText(block, p->SongID());
    WriteText(block, p->InfoText());
    WriteText(block, p->Creator());
    WriteDate(block, p->CreateDate());
  }
  return block;
}

PatchClipBlock PackRawPatchData(const ProgramData& data, int32_t bank, int32_t patch,
                                int32_t model, double createDate) {
  PatchClipBlock block;
  const ModelTables* tables = data.Tables(model);
  if (!tables || tables->presetPatchBytes > kPatchBytes) return block;
  const int count = SlotCount(patch, model);
  const int32_t first = patch == -1 ? 0 : patch;
  // Every place is checked before anything is written, so a failure gives an empty block and never
  // a partial one.
  for (int k = 0; k < count; ++k)
    if (!PresetPlaceStored(*tables, bank, first + k)) return block;

  block.reserve(kClipHeaderBytes + static_cast<size_t>(count) * kClipSlotFixedBytes);
  // Every slot holds a patch, so all count flag bits are set: 5 slots give 31.
  WriteHeader(block, count, (1 << count) - 1, model);
  for (int k = 0; k < count; ++k) {
    block.push_back(static_cast<uint8_t>(k));
    for (int i = 0; i < kPatchBytes; ++i)
      block.push_back(i < tables->presetPatchBytes ? tables->PresetByte(bank, first + k, i) : 0);
    // Three zero length bytes, the empty SongID, InfoText and Creator.
    for (int t = 0; t < 3; ++t) block.push_back(0);
    WriteDate(block, createDate);
  }
  return block;
}

bool ClipFlagSet(std::span<const uint8_t> block, int k) {
  // Reads the raw flags byte without checking the rest of the block.
  if (block.size() < 11 || k < 0 || k > 7) return false;
  return (block[10] >> k) & 1;
}

bool IsPatchClipBlock(std::span<const uint8_t> block) {
  BlockLayout layout;
  return ReadLayout(block, layout);
}

int32_t UnpackPatchData(cPatch& patch, std::span<const uint8_t> block, int k) {
  BlockLayout layout;
  // Every check comes before the first write, so on failure the record is left as it was.
  if (!ReadLayout(block, layout)) return 0;
  if (k < 0 || k >= layout.count || !layout.slots[k].present) return 0;
  const SlotPlace& slot = layout.slots[k];
  for (int i = 0; i < kPatchBytes; ++i) patch.SetData(i, block[slot.data + i]);
  if (slot.hasTexts) {
    size_t pos = slot.texts;
    std::string texts[3];
    for (std::string& s : texts) {
      // These offsets and lengths were all checked by ReadLayout.
      const size_t n = block[pos];
      s.assign(reinterpret_cast<const char*>(block.data() + pos + 1), n);
      pos += 1 + n;
    }
    patch.SetSongID(texts[0]);
    patch.SetInfoText(texts[1]);
    patch.SetCreator(texts[2]);
    // The date follows the third text directly.
    patch.SetCreateDate(ReadDate(block, pos));
  }
  return layout.model;
}

}  // namespace tnr
