#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/DataTables.h"
#include "model/Outcome.h"

namespace tnr {

class Configuration;

// "GTinit.sys" (per-model tables) and "GTinit.ui" (text tables), read from the program folder.
inline constexpr const char* kSystemDataFileName = "GTinit.sys";
inline constexpr const char* kSystemInfoFileName = "GTinit.ui";
// The least versions read. GTinit.sys 11: the GT-5 page presets of blocks 6 and 7 lie one byte
// lower than in 10, so that a file of 10 would be read one byte off.
inline constexpr int16_t kMinSystemDataVersion = 11;
inline constexpr int16_t kMinSystemInfoVersion = 19;

// Results of LoadDataFiles; the start-up names each failure to the user by its number.
enum class DataFilesResult : int32_t {
  kOk = 0,
  kSystemDataFileMissing = -1,
  kSystemInfoFileMissing = -2,
  kSystemDataFileWrongVersion = -3,  // also a file cut short
  kSystemInfoFileWrongVersion = -4,  // also a file cut short or a malformed text table
  kConfigurationWrongVersion = -5,  // also unreadable or cut short: Configuration::Problem() tells
};

// How one model's tables are laid out in "GTinit.sys".
struct ModelFileLayout {
  int32_t model;
  int romSize;            // bytes of the fixed unit block
  int firstPresetBank;    // preset banks follow the user banks
  int presetBankCount;
  int patchesPerBank;
  int presetPatchBytes;   // bytes stored per preset patch (GT-5: 353, its last byte is not kept)
  int tableSize;          // entries of the format-code and largest-value tables

  size_t PresetTableSize() const {
    return static_cast<size_t>(presetBankCount) * patchesPerBank * presetPatchBytes;
  }
};

// By ModelSlot: GT-3, GT-5, GT-6, GT-8, GT-10.
const ModelFileLayout& FileLayoutOfSlot(int slot);

// The tables of "GTinit.sys" in file order, after the 16-bit version.
enum class SysTable { Rom, Presets, FormatCodes, MaxValues };
struct SysTableEntry {
  int slot;  // ModelSlot of the model
  SysTable table;
};
std::span<const SysTableEntry> SystemDataFileOrder();

// Reads one text table at `pos` (a 16-bit upper bound n, then n + 1 entries of a 16-bit length and
// that many ANSI bytes) into `table`, resized to n + 1 entries, and moves `pos` past it. False,
// with `table` and `pos` unchanged, when the table runs past the end or a bound or length is
// negative.
bool ReadTextTable(std::span<const uint8_t> file, size_t& pos, std::vector<std::string>& table);

// Parse the whole contents of the two files into `data`: kOk, or the file's wrong-version result.
// `data` is changed only on success.
DataFilesResult ParseSystemDataFile(std::span<const uint8_t> file, ProgramData& data);
DataFilesResult ParseSystemInfoFile(std::span<const uint8_t> file, ProgramData& data);

// The bytes of the two files for `data`. Failed when a table has not the length the layout needs,
// a text table is empty, or an entry or table is too long for its 16-bit count.
Outcome WriteSystemDataFile(const ProgramData& data, std::string& out);
Outcome WriteSystemInfoFile(const ProgramData& data, std::string& out);

// Reads "GTinit.sys" and "GTinit.ui" from the configuration's program folder into `data`, after
// choosing the configuration slot file and before loading the configuration into the store.
// `data` is changed only when both files were read.
DataFilesResult LoadDataFiles(ProgramData& data, Configuration& config);

}  // namespace tnr
