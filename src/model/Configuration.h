#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "model/DataFiles.h"
#include "model/Outcome.h"
#include "model/Settings.h"
#include "model/SystemDataStore.h"

namespace tnr {

// What is wrong with a configuration file that could not be loaded.
struct ConfigurationProblem {
  enum class Kind { kNone, kUnreadable, kTooShort, kUnknownVersion };
  Kind kind = Kind::kNone;
  std::string path;       // the file's whole path
  std::string reason;     // kUnreadable: the system's reason
  size_t bytes = 0;       // kTooShort: the bytes the file holds
  int32_t version = 0;    // kUnknownVersion: the version the file names
  bool usersOwn = false;  // it lies in the user's data folder, not among the program folder's defaults

  // "cannot be read (reason)", "is too short (N bytes)" or "is of an unknown version (N)".
  std::string What() const;
};

// The five configuration slots: which one is current, and moving the system-data store between
// it and the slot files "GTinit_0.dat" .. "GTinit_4.dat" in the data folder. Older configuration
// files ("GT3568.dat", "GT3568.def", "GT356.dat", with "GTinit.def" for the GT-10 area) are
// converted when they are the only ones found.
class Configuration {
 public:
  static constexpr int kSlotCount = 5;
  static constexpr int32_t kCurrentVersion = 3;

  // An empty data folder means the program folder.
  Configuration(SystemDataStore& store, SettingsStore& settings, std::string programFolder,
                std::string dataFolder);

  SystemDataStore& Store() { return store_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  const std::string& DataFolder() const { return dataFolder_; }

  int CurrentSlot() const { return slot_; }
  // "GTinit_" + n + ".dat".
  static std::string SlotFileName(int n);
  // The whole path of slot n's file.
  std::string SlotPath(int n) const { return PathOf(SlotFileName(n), true); }
  // Something lies at slot n's path (a folder too: a save would have to replace it).
  bool SlotHasFile(int n) const;
  // The user's name of slot n, or "Configuration " + (n + 1) when none is stored.
  std::string SlotName(int n) const;

  // Takes the slot named by "SysIdx"; falls back to slot 0 (and stores that) when its file is
  // missing or the stored number is no slot.
  void ChooseSlotFile();

  // Loads the store from the first configuration file found (slot file, then the older files).
  // Returns kOk, or kConfigurationWrongVersion when that file cannot be read, is cut short or has
  // an unknown version (Problem() tells which file and what); the store is then unchanged. A
  // converted older file is written to the current slot's file.
  DataFilesResult LoadConfiguration();
  // What kept the last LoadConfiguration from loading; kind kNone after a load that succeeded.
  const ConfigurationProblem& Problem() const { return problem_; }

  // The name a damaged file of the user's is kept under: its name and ".damaged" (then
  // ".damaged-2", ".damaged-3", ...), the first that nothing in its folder has; empty when none is
  // free.
  static std::string SetAsidePath(const std::string& path);
  // Renames the damaged file of the user's data folder that `problem` names to SetAsidePath, never
  // over anything; `kept` is the new path. Files of the program folder are never moved.
  Outcome SetAside(const ConfigurationProblem& problem, std::string& kept);

  // True when the store differs from what the current slot's file was read or last written with,
  // or from the defaults it was loaded from; also when the slot's file is still to be written (a
  // slot that took the configuration over, an older file converted but not yet written).
  bool Changed() const;
  // Writes version 3 and the store to the current slot's file, only when Changed(): nothing to
  // write is done. The file is replaced only when the whole new one is written, so a failed save
  // keeps the previous copy.
  Outcome SaveConfiguration();
  // As SaveConfiguration, and also when the current slot has no file yet (its configuration came
  // from the defaults): a slot left for another must give its own configuration back on return,
  // and a slot without a file would take the other's over.
  Outcome SaveBeforeLeavingSlot();

  enum class SlotSwitch {
    NoSuchSlot,      // n is not 0..4: nothing changed
    AlreadyCurrent,  // nothing changed
    Loaded,          // slot n's file was read (and converted when it was older)
    Copied,          // slot n had no file: the current configuration will be saved there
    Unreadable,      // slot n's file cannot be read, is cut short or has an unknown version:
                     // nothing changed, so that no later save overwrites it
  };
  struct SlotSwitchResult {
    SlotSwitch outcome = SlotSwitch::NoSuchSlot;
    std::string information;       // text for an information message box, or empty
    ConfigurationProblem problem;  // Unreadable: which file, and what is wrong with it
  };
  // Makes slot n current (see SlotSwitch) and stores "SysIdx".
  SlotSwitchResult CopyConfiguration(int n);

  // Lets tests play a full disk: file writes fail after this many bytes.
  void SetWriteLimit(size_t bytes) { writeLimit_ = bytes; }

 private:
  std::string PathOf(const std::string& name, bool inDataFolder) const;
  bool ExistsIn(const std::string& name, bool inDataFolder) const;
  bool DataFolderIsOwn() const;
  Outcome WriteSlotFile(int slot, const SystemDataStore& store);
  // The store now is what the current slot's file holds (inSlotFile) or what the defaults give.
  void KeepAsUnchanged(bool inSlotFile);
  // The current slot's file is still to be written.
  void MarkToBeWritten();

  SystemDataStore& store_;
  SettingsStore& settings_;
  std::string programFolder_;
  std::string dataFolder_;
  int slot_ = 0;
  ConfigurationProblem problem_;
  // The store as it was last read or written; a save with the store still equal writes nothing.
  std::array<uint8_t, SystemDataStore::kSize> unchanged_{};
  bool unchangedKnown_ = false;  // false: the slot's file is to be written whatever the store holds
  bool unchangedInSlotFile_ = false;  // the current slot's file holds unchanged_
  size_t writeLimit_ = std::numeric_limits<size_t>::max();
};

}  // namespace tnr
