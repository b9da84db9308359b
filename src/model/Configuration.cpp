#include "model/Configuration.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "files/AtomicFile.h"
#include "files/FileHelpers.h"
#include "model/DataFiles.h"
#include "model/ModelFacts.h"

namespace tnr {

namespace {

constexpr const char* kMultiSection = "Multi";
constexpr const char* kSlotNamesSection = "Multi\\SysIdTxt";
constexpr const char* kSlotValue = "SysIdx";

constexpr const char* kOldConfig = "GT3568.dat";
constexpr const char* kOldDefaults = "GT3568.def";
constexpr const char* kOldestConfig = "GT356.dat";
constexpr const char* kGT10Defaults = "GTinit.def";

constexpr size_t kVersionBytes = 4;
constexpr size_t kStoreBytes = SystemDataStore::kSize;
// Older files hold the GT-3, GT-5, GT-6 and GT-8 areas only (the store up to the GT-10 area); the
// rest (GT-10 area and device ids) may come from "GTinit.def".
constexpr size_t kOldAreasEnd = FactsFor(kGT10).storeFirst;
constexpr size_t kOldestBytes = FactsFor(kGT8).storeFirst;  // "GT356.dat": GT-3, GT-5 and GT-6 areas
constexpr size_t kVersion1Bytes = 19095;   // ten 16-byte records that the store keeps in 17 bytes
constexpr size_t kRecordsStart = 15105;
constexpr int kRecordCount = 10;
constexpr uint8_t kNewRecordByte = 100;

// At most maxBytes from the start of a file; false when it cannot be opened.
bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::string& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.resize(maxBytes);
  size_t got = std::fread(out.data(), 1, maxBytes, f);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  out.resize(got);
  return ok;
}

int32_t ReadVersion(const std::string& bytes) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(v);
}

const uint8_t* DataOf(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data()) + kVersionBytes;
}

// Puts the data of a configuration file (version first) into `store`. Returns the version, or 0
// when the version is unknown or the file holds fewer bytes than its version needs; `store` is
// then unchanged.
int32_t ConvertConfiguration(const std::string& bytes, bool oldest, SystemDataStore& store) {
  if (bytes.size() < kVersionBytes) return 0;
  int32_t version = ReadVersion(bytes);
  size_t have = bytes.size() - kVersionBytes;
  const uint8_t* data = DataOf(bytes);
  auto out = store.Bytes();
  if (oldest && version == 1) {
    if (have < kOldestBytes) return 0;
    // An area that is all zero was never received: keep what the store has there.
    for (int32_t model : {kGT3, kGT5, kGT6}) {
      auto area = SystemDataStore::AreaOf(model);
      const uint8_t* from = data + area.first;
      if (std::any_of(from, from + area.size, [](uint8_t b) { return b != 0; }))
        std::copy(from, from + area.size, out.begin() + area.first);
    }
    return version;
  }
  switch (version) {
    case 1: {
      if (have < kVersion1Bytes) return 0;
      std::copy(data, data + kRecordsStart, out.begin());
      for (int k = 0; k < kRecordCount; ++k) {
        const uint8_t* from = data + kRecordsStart + 16 * k;
        size_t to = kRecordsStart + 17 * k;
        std::copy(from, from + 16, out.begin() + to);
        out[to + 16] = kNewRecordByte;
      }
      size_t fromRest = kRecordsStart + 16 * kRecordCount;
      size_t toRest = kRecordsStart + 17 * kRecordCount;
      std::copy(data + fromRest, data + kVersion1Bytes, out.begin() + toRest);
      return version;
    }
    case 2:
      if (have < kOldAreasEnd) return 0;
      std::copy(data, data + kOldAreasEnd, out.begin());
      return version;
    case 3:
      if (have < kStoreBytes) return 0;
      std::copy(data, data + kStoreBytes, out.begin());
      return version;
    default:
      return 0;
  }
}

}  // namespace

Configuration::Configuration(SystemDataStore& store, SettingsStore& settings,
                             std::string programFolder, std::string dataFolder)
    : store_(store),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      dataFolder_(std::move(dataFolder)) {}

std::string Configuration::SlotFileName(int n) { return "GTinit_" + std::to_string(n) + ".dat"; }

std::string Configuration::SlotName(int n) const {
  auto name = settings_.GetText(kSlotNamesSection, std::to_string(n));
  if (name && !name->empty()) return *name;
  return "Configuration " + std::to_string(n + 1);
}

std::string Configuration::PathOf(const std::string& name, bool inDataFolder) const {
  return MakeFilePath(name, inDataFolder ? dataFolder_ : std::string(), programFolder_);
}

bool Configuration::ExistsIn(const std::string& name, bool inDataFolder) const {
  return FileExistsIn(name, inDataFolder ? dataFolder_ : std::string(), kAttrFiles, programFolder_);
}

void Configuration::ChooseSlotFile() {
  auto stored = settings_.GetNumber(kMultiSection, kSlotValue);
  slot_ = stored && *stored >= 0 && *stored < kSlotCount ? *stored : 0;
  if (!ExistsIn(SlotFileName(slot_), true)) {
    slot_ = 0;
    settings_.SetNumber(kMultiSection, kSlotValue, 0);
  }
}

Outcome Configuration::WriteSlotFile(int slot, const SystemDataStore& store) {
  std::string bytes(kVersionBytes + kStoreBytes, '\0');
  uint32_t v = static_cast<uint32_t>(kCurrentVersion);
  for (size_t i = 0; i < kVersionBytes; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  auto data = store.Bytes();
  std::copy(data.begin(), data.end(), bytes.begin() + kVersionBytes);
  return WriteFileAtomically(PathOf(SlotFileName(slot), true), bytes, writeLimit_);
}

Outcome Configuration::SaveConfiguration() { return WriteSlotFile(slot_, store_); }

namespace {

// The GT-10 area and the device ids of "GTinit.def", for a configuration of an older version.
// False when the file is missing or cut short; the store is then unchanged.
bool TakeGT10Defaults(const std::string& path, SystemDataStore& store) {
  std::string bytes;
  if (!ReadFilePrefix(path, kVersionBytes + kStoreBytes, bytes)) return false;
  if (bytes.size() < kVersionBytes + kStoreBytes) return false;
  const uint8_t* data = DataOf(bytes);
  std::copy(data + kOldAreasEnd, data + kStoreBytes, store.Bytes().begin() + kOldAreasEnd);
  return true;
}

}  // namespace

DataFilesResult Configuration::LoadConfiguration() {
  struct Candidate {
    std::string name;
    bool inDataFolder;
  };
  const Candidate candidates[] = {
      {SlotFileName(slot_), true}, {kOldConfig, true},    {kOldConfig, false},
      {kOldDefaults, false},       {kOldestConfig, false}, {kGT10Defaults, false},
  };
  const Candidate* found = nullptr;
  for (const Candidate& c : candidates) {
    if (ExistsIn(c.name, c.inDataFolder)) {
      found = &c;
      break;
    }
  }
  if (!found) return DataFilesResult::kOk;  // no configuration anywhere: the store starts empty

  std::string bytes;
  std::string path = PathOf(found->name, found->inDataFolder);
  if (!ReadFilePrefix(path, kVersionBytes + kStoreBytes, bytes))
    return DataFilesResult::kConfigurationWrongVersion;
  bool oldest = found->name == kOldestConfig;
  SystemDataStore loaded = store_;
  int32_t version = ConvertConfiguration(bytes, oldest, loaded);
  if (version == 0) return DataFilesResult::kConfigurationWrongVersion;

  bool written = false;
  if (version < kCurrentVersion) {
    // Save the converted configuration in the current slot right away, so that it is kept in
    // the current format even when the program does not end normally.
    if (TakeGT10Defaults(PathOf(kGT10Defaults, false), loaded) || (oldest && version == 1))
      written = WriteSlotFile(slot_, loaded).Ok();
  }
  store_ = loaded;
  // "GT356.dat" is converted once: remove it only when its data is safe in the slot file.
  if (oldest && version == 1 && written) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return DataFilesResult::kOk;
}

Configuration::SlotSwitchResult Configuration::CopyConfiguration(int n) {
  SlotSwitchResult result;
  if (n < 0 || n >= kSlotCount) return result;
  if (n == slot_) {
    result.outcome = SlotSwitch::AlreadyCurrent;
    return result;
  }
  std::string oldName = SlotName(slot_);
  std::string file = SlotFileName(n);
  if (ExistsIn(file, true)) {
    std::string bytes;
    // A slot file that cannot be read is left alone: switching to it would overwrite it with the
    // current configuration at the next save.
    if (!ReadFilePrefix(PathOf(file, true), kVersionBytes + kStoreBytes, bytes)) {
      result.outcome = SlotSwitch::Unreadable;
      return result;
    }
    // An older slot file is converted as at start-up: on an empty store, with the GT-10 area from
    // "GTinit.def" when there is one.
    SystemDataStore loaded;
    int32_t version = ConvertConfiguration(bytes, false, loaded);
    if (version == kCurrentVersion) {
      store_ = loaded;
    } else if (version != 0) {
      bool defaults = TakeGT10Defaults(PathOf(kGT10Defaults, false), loaded);
      store_ = loaded;
      // A failed write leaves the old file to be converted again next time.
      if (defaults) (void)WriteSlotFile(n, loaded);
    } else {
      result.outcome = SlotSwitch::Unreadable;
      return result;
    }
    result.outcome = SlotSwitch::Loaded;
  } else {
    result.outcome = SlotSwitch::Copied;
    result.information = oldName + " will be copied to " + SlotName(n);
  }
  slot_ = n;
  settings_.SetNumber(kMultiSection, kSlotValue, n);
  return result;
}

}  // namespace tnr
