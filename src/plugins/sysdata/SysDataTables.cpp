#include "plugins/sysdata/SysDataTables.h"

#include <array>
#include <string_view>

#include "plugins/sysdata/PageTables.h"

namespace tnr::rackdata {
namespace {

constexpr int32_t Addr(int b1, int b2, int b3, int b4) { return b1 << 24 | b2 << 16 | b3 << 8 | b4; }

// Steps in 7-bit address arithmetic: one unit of the second and of the third address byte.
constexpr int32_t kByte2 = 128 * 128;
constexpr int32_t kByte3 = 128;

// A field of a record: its address (a 7-bit offset from the row's), its first buffer byte (an
// offset from the row's) and its length in buffer bytes.
struct Field {
  int32_t address;
  int first;
  int count;
};

enum class FieldsBy {
  kNone,     // every message reads `count` bytes
  kMessage,  // message k sends field k
  kBlock,    // block i sends field i mod n of round i div n
};

// The message stride of rows whose messages lie back to back, one field long each.
constexpr int kFieldLength = -1;

// A row of a table: blocks firstBlock..lastBlock of `messages` messages each. Block i of the row
// (i counted from the row's first block; for fields by block, round i div n) and message k send
//   address  row address + i·blockStep + k·messageStep (+ the field's address),
//   bytes    first + i·blockStride + k·messageStride (+ the field's first), count (or the field's).
struct Row {
  int firstBlock;
  int lastBlock;
  int messages;
  int32_t address;
  int32_t blockStep;
  int32_t messageStep;
  int first;
  int blockStride;
  int messageStride;
  int count;
  bool nibbles = false;
  FieldsBy by = FieldsBy::kNone;
  std::span<const Field> fields = {};
};

// A row of one message per block whose address and bytes advance together.
constexpr Row Run(int firstBlock, int lastBlock, int32_t address, int32_t step, int first, int count) {
  return Row{firstBlock, lastBlock, 1, address, step, 0, first, count, 0, count};
}
constexpr Row One(int block, int32_t address, int first, int count) {
  return Run(block, block, address, 0, first, count);
}

// ---- GT-3 ----

// The fields of the four 117-byte records at 03 ii kk 00, sent in nibble form.
constexpr Field kGT3Record[] = {{0, 0, 10},  {0, 10, 5}, {0, 15, 9},  {0, 24, 5},  {0, 29, 12},
                                {0, 41, 9},  {0, 50, 19}, {0, 69, 7}, {0, 76, 6},  {0, 82, 7},
                                {0, 89, 6},  {0, 95, 7},  {0, 102, 15}};

constexpr Row kGT3[] = {
    One(0, Addr(0x00, 0x00, 0x00, 0x00), 0, 2),
    One(1, Addr(0x01, 0x00, 0x00, 0x00), 2, 5),
    One(2, Addr(0x01, 0x02, 0x00, 0x00), 7, 7),
    One(3, Addr(0x01, 0x03, 0x00, 0x00), 14, 10),
    Run(4, 19, Addr(0x01, 0x03, 0x10, 0x00), 64, 24, 64),
    {20, 48, 1, Addr(0x01, 0x04, 0x00, 0x00), 128, 0, 1048, 12, 0, 12},
    {49, 58, 1, Addr(0x01, 0x05, 0x00, 0x00), 256, 0, 1396, 192, 0, 192},
    One(59, Addr(0x02, 0x00, 0x00, 0x00), 3316, 6),
    {60, 63, 13, Addr(0x03, 0x00, 0x00, 0x00), kByte2, kByte3, 3322, 117, 0, 0, true, FieldsBy::kMessage, kGT3Record},
    {64, 67, 13, Addr(0x05, 0x00, 0x00, 0x00), kByte2, kByte3, 3790, 143, 11, 11},
};

// ---- GT-5 ----

// The fields of the five 132-byte records at 03 kk ii 00; field 7 leaves record offset 70 out.
constexpr Field kGT5Record[] = {
    {0 * kByte3, 0, 7},   {1 * kByte3, 7, 5},   {2 * kByte3, 12, 9},   {3 * kByte3, 21, 5},  {4 * kByte3, 26, 9},
    {5 * kByte3, 35, 4},  {6 * kByte3, 39, 9},  {7 * kByte3, 48, 22},  {8 * kByte3, 71, 13}, {9 * kByte3, 84, 6},
    {10 * kByte3, 90, 5}, {11 * kByte3, 95, 7}, {12 * kByte3, 102, 6}, {13 * kByte3, 108, 8}, {14 * kByte3, 116, 16},
};

constexpr Row kGT5[] = {
    One(0, Addr(0x00, 0x00, 0x00, 0x00), 4362, 3),
    One(1, Addr(0x01, 0x00, 0x00, 0x00), 4365, 6),
    One(2, Addr(0x01, 0x01, 0x00, 0x00), 4371, 5),
    One(3, Addr(0x01, 0x02, 0x00, 0x00), 4376, 6),
    Run(4, 9, Addr(0x01, 0x02, 0x10, 0x00), 128, 4382, 128),
    Run(10, 11, Addr(0x01, 0x03, 0x00, 0x00), 128, 5150, 128),
    One(12, Addr(0x01, 0x03, 0x02, 0x00), 5406, 92),
    One(13, Addr(0x01, 0x04, 0x00, 0x00), 5498, 14),
    One(14, Addr(0x01, 0x05, 0x00, 0x00), 5512, 20),
    One(15, Addr(0x02, 0x00, 0x00, 0x00), 5532, 5),
    {16, 30, 5, Addr(0x03, 0x00, 0x00, 0x00), 0, kByte2, 5537, 0, 132, 0, false, FieldsBy::kBlock, kGT5Record},
    {31, 45, 5, Addr(0x05, 0x00, 0x00, 0x00), kByte3, kByte2, 6197, 11, 165, 11},
};

// ---- GT-6 ----

constexpr Row kGT6[] = {
    One(0, Addr(0x00, 0x00, 0x00, 0x00), 7022, 2),
    One(1, Addr(0x01, 0x00, 0x00, 0x00), 7024, 1),
    One(2, Addr(0x02, 0x00, 0x00, 0x00), 7025, 4),
    One(3, Addr(0x02, 0x01, 0x00, 0x00), 7029, 10),
    One(4, Addr(0x02, 0x02, 0x00, 0x00), 7039, 11),
    Run(5, 20, Addr(0x02, 0x02, 0x10, 0x00), 64, 7050, 64),
    {21, 49, 1, Addr(0x02, 0x04, 0x00, 0x00), 128, 0, 8074, 12, 0, 12},
    {50, 59, 1, Addr(0x02, 0x05, 0x00, 0x00), 256, 0, 8422, 192, 0, 192},
    {60, 62, 1, Addr(0x02, 0x06, 0x00, 0x00), 128, 0, 10342, 9, 0, 9},
    {63, 64, 1, Addr(0x02, 0x07, 0x00, 0x00), 128, 0, 10369, 5, 0, 5},
    {65, 67, 1, Addr(0x02, 0x08, 0x00, 0x00), 128, 0, 10379, 5, 0, 5},
    One(68, Addr(0x03, 0x00, 0x00, 0x00), 10394, 6),
};

// ---- GT-8 ----

// The fields at 04 kk ff 00 (nibble form), stored field by field: the records of a field lie
// back to back from P. Fields 0..32 have five records, the ten at ff 40, 42 .. 52 ten.
constexpr Field kGT8Fields[] = {
    {0x00 * kByte3, 13840, 5},  {0x01 * kByte3, 13865, 6},  {0x02 * kByte3, 13895, 7},  {0x03 * kByte3, 13930, 7},
    {0x04 * kByte3, 13965, 5},  {0x05 * kByte3, 13990, 5},  {0x06 * kByte3, 14015, 3},  {0x07 * kByte3, 14030, 8},
    {0x08 * kByte3, 14070, 8},  {0x09 * kByte3, 14110, 3},  {0x0A * kByte3, 14125, 4},  {0x0B * kByte3, 14145, 3},
    {0x0C * kByte3, 14160, 4},  {0x0D * kByte3, 14180, 2},  {0x0E * kByte3, 14190, 7},  {0x0F * kByte3, 14225, 7},
    {0x10 * kByte3, 14260, 7},  {0x11 * kByte3, 14295, 6},  {0x12 * kByte3, 14325, 8},  {0x13 * kByte3, 14365, 3},
    {0x14 * kByte3, 14380, 8},  {0x15 * kByte3, 14420, 11}, {0x16 * kByte3, 14475, 12}, {0x17 * kByte3, 14535, 13},
    {0x18 * kByte3, 14600, 5},  {0x19 * kByte3, 14625, 3},  {0x1A * kByte3, 14640, 6},  {0x1B * kByte3, 14670, 9},
    {0x1C * kByte3, 14715, 9},  {0x1D * kByte3, 14760, 17}, {0x1E * kByte3, 14845, 7},  {0x1F * kByte3, 14880, 3},
    {0x20 * kByte3, 14895, 4},
    {0x40 * kByte3, 14915, 7},  {0x42 * kByte3, 14985, 3},  {0x44 * kByte3, 15015, 3},  {0x46 * kByte3, 15045, 6},
    {0x48 * kByte3, 15105, 17}, {0x4A * kByte3, 15275, 11}, {0x4C * kByte3, 15385, 24}, {0x4E * kByte3, 15625, 7},
    {0x50 * kByte3, 15695, 8},  {0x52 * kByte3, 15775, 15},
};
constexpr std::span<const Field> kGT8FiveRecordFields = std::span(kGT8Fields).first(33);
constexpr std::span<const Field> kGT8TenRecordFields = std::span(kGT8Fields).subspan(33);

constexpr Row kGT8[] = {
    One(0, Addr(0x00, 0x00, 0x00, 0x00), 10400, 2),
    One(1, Addr(0x01, 0x00, 0x00, 0x00), 10402, 1),
    One(2, Addr(0x01, 0x00, 0x00, 0x01), 10403, 6),
    One(3, Addr(0x01, 0x03, 0x00, 0x00), 10409, 19),
    One(4, Addr(0x01, 0x04, 0x00, 0x00), 10428, 12),
    Run(5, 20, Addr(0x01, 0x04, 0x10, 0x00), 64, 10440, 64),
    One(21, Addr(0x01, 0x05, 0x00, 0x00), 11464, 1),
    One(22, Addr(0x01, 0x10, 0x00, 0x00), 11465, 40),
    One(23, Addr(0x02, 0x00, 0x00, 0x00), 11505, 6),
    {24, 52, 1, Addr(0x03, 0x00, 0x00, 0x00), 128, 0, 11511, 12, 0, 12},
    {53, 62, 1, Addr(0x03, 0x01, 0x00, 0x00), 256, 0, 11859, 192, 0, 192},
    {63, 65, 1, Addr(0x03, 0x02, 0x00, 0x00), 128, 0, 13779, 7, 0, 7},
    {66, 67, 1, Addr(0x03, 0x03, 0x00, 0x00), 128, 0, 13800, 5, 0, 5},
    {68, 70, 1, Addr(0x03, 0x04, 0x00, 0x00), 128, 0, 13810, 5, 0, 5},
    {71, 73, 1, Addr(0x03, 0x05, 0x00, 0x00), 128, 0, 13825, 5, 0, 5},
    {74, 106, 5, Addr(0x04, 0x00, 0x00, 0x00), 0, kByte2, 0, 0, kFieldLength, 0, true, FieldsBy::kBlock,
     kGT8FiveRecordFields},
    {107, 116, 10, Addr(0x04, 0x00, 0x00, 0x00), 0, kByte2, 0, 0, kFieldLength, 0, true, FieldsBy::kBlock,
     kGT8TenRecordFields},
    {117, 149, 5, Addr(0x06, 0x00, 0x00, 0x00), kByte3, kByte2, 15925, 60, 12, 12},
    {150, 159, 10, Addr(0x06, 0x00, 0x40, 0x00), 256, kByte2, 17905, 120, 12, 12},
};

// ---- GT-10 ----

// The ten parts of a 2293-byte record at 30 qq 00 00: record bytes 0..1692 in seven parts,
// 1693..2260 in three; 2261..2292 are not sent.
constexpr Field kGT10RecordParts[] = {
    {0, 0, 242},       {242, 242, 242},   {484, 484, 242},   {768, 726, 242},   {1010, 968, 242},
    {1280, 1210, 241}, {1521, 1451, 242}, {8192, 1693, 242}, {8434, 1935, 242}, {8676, 2177, 84},
};

constexpr Row kGT10[] = {
    One(0, Addr(0x00, 0x00, 0x00, 0x00), 19105, 241),
    One(1, Addr(0x00, 0x00, 0x01, 0x71), 19346, 141),
    One(2, Addr(0x00, 0x01, 0x00, 0x00), 19487, 205),
    One(3, Addr(0x00, 0x01, 0x02, 0x00), 19692, 77),
    Run(4, 7, Addr(0x00, 0x02, 0x00, 0x00), 242, 19769, 242),
    One(8, Addr(0x00, 0x02, 0x07, 0x48), 20737, 184),
    {9, 108, 1, Addr(0x30, 0x00, 0x00, 0x00), kByte2, 0, 20922, 2293, 0, 0, false, FieldsBy::kBlock,
     kGT10RecordParts},
};

std::span<const Row> TableOf(int32_t model) {
  switch (model) {
    case 3: return kGT3;
    case 5: return kGT5;
    case 6: return kGT6;
    case 8: return kGT8;
    case 10: return kGT10;
    default: return {};
  }
}

}  // namespace

int TxBlockCountOf(int32_t model) {
  const std::span<const Row> table = TableOf(model);
  return table.empty() ? 0 : table.back().lastBlock + 1;
}

std::vector<TxMessage> TxBlockMessages(int32_t model, int block) {
  std::vector<TxMessage> out;
  for (const Row& row : TableOf(model)) {
    if (block < row.firstBlock || block > row.lastBlock) continue;
    int round = block - row.firstBlock;
    const Field* blockField = nullptr;
    if (row.by == FieldsBy::kBlock) {
      const int n = static_cast<int>(row.fields.size());
      blockField = &row.fields[static_cast<size_t>(round % n)];
      round /= n;
    }
    for (int k = 0; k < row.messages; ++k) {
      const Field* field = row.by == FieldsBy::kMessage ? &row.fields[static_cast<size_t>(k)] : blockField;
      const int stride = row.messageStride == kFieldLength ? field->count : row.messageStride;
      int32_t address = AddAddress7(row.address, round, row.blockStep);
      address = AddAddress7(address, k, row.messageStep);
      TxMessage m;
      m.first = row.first + round * row.blockStride + k * stride;
      m.count = row.count;
      if (field) {
        address = AddAddress7(address, 1, field->address);
        m.first += field->first;
        m.count = field->count;
      }
      m.address = address;
      m.nibbles = row.nibbles;
      out.push_back(m);
    }
    break;
  }
  return out;
}

namespace {

// The Device ID knob of the model's MIDI page; none for a model whose page has no such knob.
const PageRow* DeviceIdRow(int32_t model) {
  for (const PageRow& r : PageRows(model, PageTableId::kMidi))
    if (r.kind == ControlKind::kKnob && std::string_view(r.caption) == "Device ID") return &r;
  return nullptr;
}

}  // namespace

int DeviceIdByte(int32_t model) {
  const PageRow* r = DeviceIdRow(model);
  return r ? r->memLoc : -1;
}

int DeviceIdFormat(int32_t model) {
  const PageRow* r = DeviceIdRow(model);
  return r ? r->format : -1;
}

int DeviceIdBlock(int32_t model) {
  const int id = DeviceIdByte(model);
  if (id < 0) return -1;
  for (int b = 0; b < TxBlockCountOf(model); ++b)
    for (const TxMessage& m : TxBlockMessages(model, b))
      if (id >= m.first && id < m.first + m.count) return b;
  return -1;
}

int TxBlockInOrder(int32_t model, int n) {
  const int count = TxBlockCountOf(model);
  const int id = DeviceIdBlock(model);
  if (id < 0 || n < id || n >= count) return n;
  return n == count - 1 ? id : n + 1;
}

int32_t AddAddress7(int32_t address, int32_t count, int32_t size) {
  const auto byte = [address](int shift) { return (address >> shift) & 0xFF; };
  int32_t l = byte(24) * (1 << 21) + byte(16) * (1 << 14) + byte(8) * (1 << 7) + byte(0);
  l += count * size;
  return ((l >> 21) & 0x7F) << 24 | ((l >> 14) & 0x7F) << 16 | ((l >> 7) & 0x7F) << 8 | (l & 0x7F);
}

void SplitNibbles(std::span<uint8_t> dest, std::span<const uint8_t> src, int start, int count) {
  if (count <= 0 || start < 0 || static_cast<size_t>(start) + static_cast<size_t>(count) > src.size() ||
      dest.size() < 2 * static_cast<size_t>(count))
    return;
  for (int i = 0; i < count; ++i) {
    const uint8_t b = src[static_cast<size_t>(start + i)];
    dest[2 * static_cast<size_t>(i)] = static_cast<uint8_t>(b / 16);
    dest[2 * static_cast<size_t>(i) + 1] = static_cast<uint8_t>(b & 15);
  }
}

}  // namespace tnr::rackdata
