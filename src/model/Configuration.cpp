#include "model/Configuration.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
// What the name of a damaged file of the user's that is set aside ends in.
constexpr std::string_view kDamagedMark = ".damaged";

// At most maxBytes from the start of a file. Empty when read, else the system's reason.
std::string ReadFilePrefix(const std::string& path, size_t maxBytes, std::string& out) {
  out.clear();
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::strerror(errno != 0 ? errno : EIO);
  out.resize(maxBytes);
  errno = 0;
  size_t got = std::fread(out.data(), 1, maxBytes, f);
  std::string why;
  if (std::ferror(f) != 0) why = std::strerror(errno != 0 ? errno : EIO);
  std::fclose(f);
  out.resize(got);
  return why;
}

int32_t ReadVersion(const std::string& bytes) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(v);
}

const uint8_t* DataOf(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data()) + kVersionBytes;
}

// The data bytes after the version that a configuration file of `version` holds; 0 for a version
// this program does not know.
size_t DataBytesOf(int32_t version, bool oldest) {
  if (oldest && version == 1) return kOldestBytes;
  switch (version) {
    case 1: return kVersion1Bytes;
    case 2: return kOldAreasEnd;
    case 3: return kStoreBytes;
    default: return 0;
  }
}

// The version of a configuration file (version first), or 0 with `problem` telling what is wrong
// when the version is unknown or the file holds fewer bytes than its version needs.
int32_t CheckConfiguration(const std::string& bytes, bool oldest, ConfigurationProblem& problem) {
  using Kind = ConfigurationProblem::Kind;
  if (bytes.size() < kVersionBytes) {
    problem.kind = Kind::kTooShort;
    problem.bytes = bytes.size();
    return 0;
  }
  const int32_t version = ReadVersion(bytes);
  const size_t need = DataBytesOf(version, oldest);
  if (need == 0) {
    problem.kind = Kind::kUnknownVersion;
    problem.version = version;
    return 0;
  }
  if (bytes.size() - kVersionBytes < need) {
    problem.kind = Kind::kTooShort;
    problem.bytes = bytes.size();
    return 0;
  }
  return version;
}

// Puts the data of a configuration file that CheckConfiguration passed into `store`.
void ConvertConfiguration(const std::string& bytes, int32_t version, bool oldest, SystemDataStore& store) {
  const uint8_t* data = DataOf(bytes);
  auto out = store.Bytes();
  if (oldest && version == 1) {
    // An area that is all zero was never received: keep what the store has there.
    for (int32_t model : {kGT3, kGT5, kGT6}) {
      auto area = SystemDataStore::AreaOf(model);
      const uint8_t* from = data + area.first;
      if (std::any_of(from, from + area.size, [](uint8_t b) { return b != 0; }))
        std::copy(from, from + area.size, out.begin() + area.first);
    }
    return;
  }
  switch (version) {
    case 1: {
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
      return;
    }
    case 2:
      std::copy(data, data + kOldAreasEnd, out.begin());
      return;
    default:
      std::copy(data, data + kStoreBytes, out.begin());
      return;
  }
}

// Reads and checks a configuration file: its version, or 0 with `problem` filled in.
int32_t ReadConfiguration(const std::string& path, bool oldest, std::string& bytes, ConfigurationProblem& problem) {
  problem = ConfigurationProblem{};
  problem.path = path;
  if (std::string why = ReadFilePrefix(path, kVersionBytes + kStoreBytes, bytes); !why.empty()) {
    problem.kind = ConfigurationProblem::Kind::kUnreadable;
    problem.reason = std::move(why);
    return 0;
  }
  const int32_t version = CheckConfiguration(bytes, oldest, problem);
  if (version != 0) problem = ConfigurationProblem{};
  return version;
}

}  // namespace

std::string ConfigurationProblem::What() const {
  switch (kind) {
    case Kind::kUnreadable: return "cannot be read (" + reason + ")";
    case Kind::kTooShort: return "is too short (" + std::to_string(bytes) + " bytes)";
    case Kind::kUnknownVersion: return "is of an unknown version (" + std::to_string(version) + ")";
    case Kind::kNone: break;
  }
  return {};
}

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

bool Configuration::SlotHasFile(int n) const {
  // A link that leads nowhere is no file; anything else there is, a folder too.
  std::error_code ec;
  return std::filesystem::exists(SlotPath(n), ec);
}

bool Configuration::DataFolderIsOwn() const {
  if (dataFolder_.empty()) return false;
  std::error_code ec;
  return !std::filesystem::equivalent(dataFolder_, programFolder_, ec);
}

void Configuration::ChooseSlotFile() {
  auto stored = settings_.GetNumber(kMultiSection, kSlotValue);
  slot_ = stored && *stored >= 0 && *stored < kSlotCount ? *stored : 0;
  if (!SlotHasFile(slot_)) {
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

void Configuration::KeepAsUnchanged(bool inSlotFile) {
  const auto bytes = store_.Bytes();
  std::copy(bytes.begin(), bytes.end(), unchanged_.begin());
  unchangedKnown_ = true;
  unchangedInSlotFile_ = inSlotFile;
}

void Configuration::MarkToBeWritten() {
  unchangedKnown_ = false;
  unchangedInSlotFile_ = false;
}

bool Configuration::Changed() const {
  if (!unchangedKnown_) return true;
  const auto bytes = store_.Bytes();
  return !std::equal(bytes.begin(), bytes.end(), unchanged_.begin());
}

Outcome Configuration::SaveConfiguration() {
  if (!Changed()) return Outcome::Done();
  Outcome written = WriteSlotFile(slot_, store_);
  if (written) KeepAsUnchanged(true);
  return written;
}

Outcome Configuration::SaveBeforeLeavingSlot() {
  if (!Changed() && unchangedInSlotFile_) return Outcome::Done();
  Outcome written = WriteSlotFile(slot_, store_);
  if (written) KeepAsUnchanged(true);
  return written;
}

std::string Configuration::SetAsidePath(const std::string& path) { return FreeNameBeside(path, kDamagedMark); }

Outcome Configuration::SetAside(const ConfigurationProblem& problem, std::string& kept) {
  kept.clear();
  if (problem.kind == ConfigurationProblem::Kind::kNone || !problem.usersOwn)
    return Outcome::Failed("It is no damaged file of yours");
  return SetFileAside(problem.path, kDamagedMark, kept);
}

namespace {

// The GT-10 area and the device ids of "GTinit.def", for a configuration of an older version.
// False when the file is missing or cut short; the store is then unchanged.
bool TakeGT10Defaults(const std::string& path, SystemDataStore& store) {
  std::string bytes;
  if (!ReadFilePrefix(path, kVersionBytes + kStoreBytes, bytes).empty()) return false;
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
  problem_ = ConfigurationProblem{};
  const Candidate* found = nullptr;
  for (const Candidate& c : candidates) {
    // Whatever lies at the slot's path counts: a save would have to replace it.
    if (&c == &candidates[0] ? SlotHasFile(slot_) : ExistsIn(c.name, c.inDataFolder)) {
      found = &c;
      break;
    }
  }
  if (!found) {
    // No configuration anywhere: the store starts empty, and so it is as the defaults give it.
    KeepAsUnchanged(false);
    return DataFilesResult::kOk;
  }

  std::string bytes;
  std::string path = PathOf(found->name, found->inDataFolder);
  bool oldest = found->name == kOldestConfig;
  const int32_t version = ReadConfiguration(path, oldest, bytes, problem_);
  if (version == 0) {
    problem_.usersOwn = found->inDataFolder && DataFolderIsOwn();
    return DataFilesResult::kConfigurationWrongVersion;
  }
  SystemDataStore loaded = store_;
  ConvertConfiguration(bytes, version, oldest, loaded);

  bool written = false;
  if (version < kCurrentVersion) {
    // Save the converted configuration in the current slot right away, so that it is kept in
    // the current format even when the program does not end normally.
    if (TakeGT10Defaults(PathOf(kGT10Defaults, false), loaded) || (oldest && version == 1))
      written = WriteSlotFile(slot_, loaded).Ok();
  }
  store_ = loaded;
  if (version == kCurrentVersion)
    KeepAsUnchanged(found == &candidates[0]);
  else if (written)
    KeepAsUnchanged(true);
  else
    MarkToBeWritten();  // converted, and not yet in the current format on disk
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
  if (SlotHasFile(n)) {
    std::string bytes;
    // A slot file that cannot be read is left alone: switching to it would overwrite it with the
    // current configuration at the next save.
    const int32_t version = ReadConfiguration(PathOf(file, true), false, bytes, result.problem);
    if (version == 0) {
      result.problem.usersOwn = DataFolderIsOwn();
      result.outcome = SlotSwitch::Unreadable;
      return result;
    }
    // An older slot file is converted as at start-up: on an empty store, with the GT-10 area from
    // "GTinit.def" when there is one.
    SystemDataStore loaded;
    ConvertConfiguration(bytes, version, false, loaded);
    const bool defaults = version < kCurrentVersion && TakeGT10Defaults(PathOf(kGT10Defaults, false), loaded);
    store_ = loaded;
    if (version == kCurrentVersion)
      KeepAsUnchanged(true);
    else if (defaults && WriteSlotFile(n, loaded))
      KeepAsUnchanged(true);
    else
      MarkToBeWritten();  // converted: the next save writes it in the current format
    result.outcome = SlotSwitch::Loaded;
  } else {
    // The slot has no file: the configuration goes there at the next save.
    MarkToBeWritten();
    result.outcome = SlotSwitch::Copied;
    result.information = oldName + " will be copied to " + SlotName(n);
  }
  slot_ = n;
  settings_.SetNumber(kMultiSection, kSlotValue, n);
  return result;
}

}  // namespace tnr
