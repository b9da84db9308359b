#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "model/DataFiles.h"
#include "model/Outcome.h"
#include "model/Settings.h"
#include "model/SystemDataStore.h"

namespace tnr {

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
  // The user's name of slot n, or "Configuration " + (n + 1) when none is stored.
  std::string SlotName(int n) const;

  // Takes the slot named by "SysIdx"; falls back to slot 0 (and stores that) when its file is
  // missing or the stored number is no slot.
  void ChooseSlotFile();

  // Loads the store from the first configuration file found (slot file, then the older files).
  // Returns kOk, or kConfigurationWrongVersion when that file has an unknown version or is cut
  // short; the store is then unchanged. A converted older file is written to the current slot's
  // file.
  DataFilesResult LoadConfiguration();

  // Writes version 3 and the store to the current slot's file. The file is replaced only when
  // the whole new one is written, so a failed save keeps the previous copy.
  Outcome SaveConfiguration();

  enum class SlotSwitch {
    NoSuchSlot,      // n is not 0..4: nothing changed
    AlreadyCurrent,  // nothing changed
    Loaded,          // slot n's file was read (and converted when it was older)
    Copied,          // slot n had no file: the current configuration will be saved there
    Unreadable,      // slot n's file has an unknown version or is cut short: nothing changed,
                     // so that no later save overwrites it
  };
  struct SlotSwitchResult {
    SlotSwitch outcome = SlotSwitch::NoSuchSlot;
    std::string information;  // text for an information message box, or empty
  };
  // Makes slot n current (see SlotSwitch) and stores "SysIdx".
  SlotSwitchResult CopyConfiguration(int n);

  // Lets tests play a full disk: file writes fail after this many bytes.
  void SetWriteLimit(size_t bytes) { writeLimit_ = bytes; }

 private:
  std::string PathOf(const std::string& name, bool inDataFolder) const;
  bool ExistsIn(const std::string& name, bool inDataFolder) const;
  Outcome WriteSlotFile(int slot, const SystemDataStore& store);

  SystemDataStore& store_;
  SettingsStore& settings_;
  std::string programFolder_;
  std::string dataFolder_;
  int slot_ = 0;
  size_t writeLimit_ = std::numeric_limits<size_t>::max();
};

}  // namespace tnr
