/*
 * Loads and saves the two start-up data files. GTinit.sys holds a 16-bit version followed by each
 * model's tables, in the order kOrder gives and with the sizes kFileLayouts gives; GTinit.ui holds
 * a 16-bit version followed by the text tables. Reader makes the little-endian reads and checks
 * every read against the end of the buffer. The parse functions fill a local value and move it
 * into `data` only on success. The write functions walk the same order and refuse any table whose
 * length differs from the layout. LoadDataFiles chooses the slot file, reads both files, then
 * loads the configuration.
 */
#include "model/DataFiles.h"

#include <cstdio>
#include <limits>

#include "files/FileHelpers.h"
#include "model/Configuration.h"
#include "model/ModelFacts.h"

namespace tnr {

namespace {

// The file's own sizes of a model; its banks are those of the model's row.
constexpr ModelFileLayout FileLayout(int32_t model, int romSize, int presetPatchBytes, int tableSize) {
  const ModelFacts& f = FactsFor(model);
  return {model, romSize, f.userBanks, f.presetBanks, f.patchesPerBank, presetPatchBytes, tableSize};
}

// Indexed by slot in ModelSlot order (GT-3, GT-5, GT-6, GT-8, GT-10). The GT-10 ROM size is the 20
// x 2293 block that ModelTables describes.
constexpr ModelFileLayout kFileLayouts[] = {
    FileLayout(kGT3, 5361, 374, 374),         FileLayout(kGT5, 5108, 353, 353),
    FileLayout(kGT6, 5288, 394, 394),         FileLayout(kGT8, 4783, 660, 660),
    FileLayout(kGT10, 20 * 2293, 1693, 1693),
};

// Slots 0..3 give their ROM and preset tables first, then their format codes and largest values;
// slot 4 gives all four tables last. Reading and writing both walk this array, so changing it
// changes the file format.
constexpr SysTableEntry kOrder[] = {
    {0, SysTable::Rom},         {0, SysTable::Presets},     {1, SysTable::Rom},
    {1, SysTable::Presets},     {2, SysTable::Rom},         {2, SysTable::Presets},
    {3, SysTable::Rom},         {3, SysTable::Presets},     {0, SysTable::FormatCodes},
    {0, SysTable::MaxValues},   {1, SysTable::FormatCodes}, {1, SysTable::MaxValues},
    {2, SysTable::FormatCodes}, {2, SysTable::MaxValues},   {3, SysTable::FormatCodes},
    {3, SysTable::MaxValues},   {4, SysTable::Rom},         {4, SysTable::Presets},
    {4, SysTable::FormatCodes}, {4, SysTable::MaxValues},
};

// The data files are a few hundred kilobytes; anything far larger is not one of them.
constexpr size_t kMaxDataFileBytes = 16u << 20;

// Little-endian reads that never run past the end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes, size_t pos = 0) : bytes_(bytes), pos_(pos) {}
  // Checks pos <= size before subtracting, so a Reader started past the end cannot wrap around.
  // With size 10 and pos 8, Has(2) is true and Has(3) is false.
  bool Has(size_t n) const { return pos_ <= bytes_.size() && bytes_.size() - pos_ >= n; }
  bool Int16(int16_t& v) {
    if (!Has(2)) return false;
    // Low byte first: bytes 34 12 give 0x1234, and FF FF gives -1 through the cast.
    v = static_cast<int16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool Bytes(size_t n, std::vector<uint8_t>& out) {
    if (!Has(n)) return false;
    out.assign(bytes_.begin() + pos_, bytes_.begin() + pos_ + n);
    pos_ += n;
    return true;
  }
  bool Text(size_t n, std::string& out) {
    if (!Has(n)) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data()) + pos_, n);
    pos_ += n;
    return true;
  }
  size_t Pos() const { return pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_;
};

void PutInt16(std::string& out, int16_t v) {
  uint16_t u = static_cast<uint16_t>(v);
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

// Reads 64 KiB at a time and stops at the first short read. Returns false on a read error, or as
// soon as the contents pass kMaxDataFileBytes. On failure `out` may still hold the part already
// read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t chunk[65536];
  bool ok = true;
  for (;;) {
    size_t got = std::fread(chunk, 1, sizeof chunk, f);
    out.insert(out.end(), chunk, chunk + got);
    if (out.size() > kMaxDataFileBytes) ok = false;
    if (got < sizeof chunk || !ok) break;
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

}  // namespace

const ModelFileLayout& FileLayoutOfSlot(int slot) { return kFileLayouts[slot]; }

std::span<const SysTableEntry> SystemDataFileOrder() { return kOrder; }

// Reads through its own Reader and writes `table` and `pos` only at the end, so a failure changes
// neither. The bound is the highest index: bytes 01 00, 02 00 'a' 'b', 00 00 give the two entries
// "ab" and "".
bool ReadTextTable(std::span<const uint8_t> file, size_t& pos, std::vector<std::string>& table) {
  Reader in(file, pos);
  int16_t upper = 0;
  if (!in.Int16(upper) || upper < 0) return false;
  // A bound of up to 32767 can allocate 32768 empty entries before any text is read.
  std::vector<std::string> entries(static_cast<size_t>(upper) + 1);
  for (std::string& e : entries) {
    int16_t length = 0;
    if (!in.Int16(length) || length < 0 || !in.Text(static_cast<size_t>(length), e)) return false;
  }
  table = std::move(entries);
  pos = in.Pos();
  return true;
}

DataFilesResult ParseSystemDataFile(std::span<const uint8_t> file, ProgramData& data) {
  Reader in(file);
  int16_t version = 0;
  // A version that is too old and a file too short to hold a version give the same result.
  if (!in.Int16(version) || version < kMinSystemDataVersion)
    return DataFilesResult::kSystemDataFileWrongVersion;
  std::array<ModelTables, 5> models;
  for (int slot = 0; slot < 5; ++slot) {
    const ModelFileLayout& l = kFileLayouts[slot];
    ModelTables& m = models[slot];
    m.firstPresetBank = l.firstPresetBank;
    m.presetBankCount = l.presetBankCount;
    m.patchesPerBank = l.patchesPerBank;
    m.presetPatchBytes = l.presetPatchBytes;
  }
  // Bytes left after the last table are not checked.
  for (const SysTableEntry& e : kOrder) {
    const ModelFileLayout& l = kFileLayouts[e.slot];
    ModelTables& m = models[e.slot];
    bool ok = true;
    switch (e.table) {
      case SysTable::Rom: ok = in.Bytes(l.romSize, m.romBlock); break;
      case SysTable::Presets: ok = in.Bytes(l.PresetTableSize(), m.presetBanks); break;
      case SysTable::FormatCodes: ok = in.Bytes(l.tableSize, m.formatCodes); break;
      case SysTable::MaxValues:
        m.maxValues.resize(l.tableSize);
        // Once one read fails, the && skips every later read, and the remaining entries stay 0.
        for (int16_t& v : m.maxValues) ok = ok && in.Int16(v);
        break;
    }
    if (!ok) return DataFilesResult::kSystemDataFileWrongVersion;  // cut short
  }
  data.sysVersion = version;
  data.models = std::move(models);
  return DataFilesResult::kOk;
}

DataFilesResult ParseSystemInfoFile(std::span<const uint8_t> file, ProgramData& data) {
  Reader in(file);
  int16_t version = 0;
  if (!in.Int16(version) || version < kMinSystemInfoVersion)
    return DataFilesResult::kSystemInfoFileWrongVersion;
  // Index 0 stays empty, matching ProgramData's tables numbered from 1. `pos` carries each table's
  // end on to the next one.
  std::vector<std::vector<std::string>> tables(ProgramData::kTextTableCount + 1);
  size_t pos = in.Pos();
  for (int n = 1; n <= ProgramData::kTextTableCount; ++n)
    if (!ReadTextTable(file, pos, tables[n])) return DataFilesResult::kSystemInfoFileWrongVersion;
  data.uiVersion = version;
  data.textTables = std::move(tables);
  return DataFilesResult::kOk;
}

Outcome WriteSystemDataFile(const ProgramData& data, std::string& out) {
  out.clear();
  if (data.sysVersion < kMinSystemDataVersion)
    return Outcome::Failed("version below " + std::to_string(kMinSystemDataVersion));
  PutInt16(out, data.sysVersion);
  for (const SysTableEntry& e : kOrder) {
    const ModelFileLayout& l = kFileLayouts[e.slot];
    const ModelTables& m = data.models[e.slot];
    std::string where = ModelName(kAllModels[e.slot]);
    // Only an exact length is accepted, because the reader takes the size from the layout and not
    // from the file.
    auto put = [&](const std::vector<uint8_t>& bytes, size_t need, const char* what) {
      if (bytes.size() != need)
        return Outcome::Failed(where + " " + what + ": " + std::to_string(bytes.size()) +
                               " bytes, the layout needs " + std::to_string(need));
      out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      return Outcome::Done();
    };
    Outcome written;
    switch (e.table) {
      case SysTable::Rom:
        written = put(m.romBlock, l.romSize, "fixed unit block");
        break;
      case SysTable::Presets:
        written = put(m.presetBanks, l.PresetTableSize(), "preset banks");
        break;
      case SysTable::FormatCodes:
        written = put(m.formatCodes, l.tableSize, "format codes");
        break;
      // Each largest value takes two bytes, so this table takes 2 × tableSize bytes.
      case SysTable::MaxValues:
        if (m.maxValues.size() != static_cast<size_t>(l.tableSize))
          return Outcome::Failed(where + " largest values: " + std::to_string(m.maxValues.size()) +
                                 " entries, the layout needs " + std::to_string(l.tableSize));
        for (int16_t v : m.maxValues) PutInt16(out, v);
        break;
    }
    // The first failure returns at once; `out` then holds only the bytes written before it.
    if (!written) return written;
  }
  return Outcome::Done();
}

Outcome WriteSystemInfoFile(const ProgramData& data, std::string& out) {
  out.clear();
  if (data.uiVersion < kMinSystemInfoVersion)
    return Outcome::Failed("version below " + std::to_string(kMinSystemInfoVersion));
  if (data.textTables.size() != static_cast<size_t>(ProgramData::kTextTableCount) + 1)
    return Outcome::Failed("there must be " + std::to_string(ProgramData::kTextTableCount) +
                           " text tables");
  PutInt16(out, data.uiVersion);
  // Counts and lengths are stored as int16, so a table can have at most 32768 entries (bound
  // 32767) and a text at most 32767 bytes.
  constexpr size_t kMax16 = std::numeric_limits<int16_t>::max();
  for (int n = 1; n <= ProgramData::kTextTableCount; ++n) {
    const auto& table = data.textTables[n];
    // The stored count is the size minus one, so an empty table would be stored as -1, which
    // ReadTextTable rejects.
    if (table.empty()) return Outcome::Failed("text table " + std::to_string(n) + " is empty");
    if (table.size() - 1 > kMax16)
      return Outcome::Failed("text table " + std::to_string(n) + " has too many entries");
    PutInt16(out, static_cast<int16_t>(table.size() - 1));
    for (size_t k = 0; k < table.size(); ++k) {
      if (table[k].size() > kMax16)
        return Outcome::Failed("text table " + std::to_string(n) + " entry " + std::to_string(k) +
                               " is too long");
      PutInt16(out, static_cast<int16_t>(table[k].size()));
      out += table[k];
    }
  }
  return Outcome::Done();
}

DataFilesResult LoadDataFiles(ProgramData& data, Configuration& config) {
  // The slot is chosen (and a fallback stored) even when the data files then turn out to be
  // missing.
  config.ChooseSlotFile();
  const std::string& programFolder = config.ProgramFolder();
  if (!FileExistsIn(kSystemDataFileName, "", kAttrFiles, programFolder))
    return DataFilesResult::kSystemDataFileMissing;
  if (!FileExistsIn(kSystemInfoFileName, "", kAttrFiles, programFolder))
    return DataFilesResult::kSystemInfoFileMissing;

  // `data` gets the parsed values only after both files parse; `bytes` is reused for the second
  // file.
  ProgramData loaded;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(MakeFilePath(kSystemDataFileName, "", programFolder), bytes))
    return DataFilesResult::kSystemDataFileWrongVersion;
  if (auto r = ParseSystemDataFile(bytes, loaded); r != DataFilesResult::kOk) return r;
  if (!ReadWholeFile(MakeFilePath(kSystemInfoFileName, "", programFolder), bytes))
    return DataFilesResult::kSystemInfoFileWrongVersion;
  if (auto r = ParseSystemInfoFile(bytes, loaded); r != DataFilesResult::kOk) return r;
  // `data` is kept even when the configuration load that follows fails.
  data = std::move(loaded);

  return config.LoadConfiguration();
}

}  // namespace tnr
