#pragma once
#include <cstdint>
#include <string>

#include "model/Settings.h"

namespace tnr {

// The MIDI settings of the program: ports, channels, the global device id, the unit's pedal
// controllers and the switches of the MIDI link. Loaded at start-up, changed by the MIDI
// connections panel and the port code, saved to the settings sections "Input", "Output", "Multi".
struct MidiSettings {
  static constexpr int32_t kPortNotSaved = -99;
  static constexpr int32_t kPortMissing = -999;  // the saved device is not present
  static constexpr int32_t kFollowInputChannel = 16;

  int32_t inPort = kPortNotSaved;
  std::string inPortName;
  int32_t outPort = kPortNotSaved;
  std::string outPortName;
  int32_t inChannel = 0;   // 0..15
  bool omni = true;        // control changes on every channel
  int32_t outChannel = kFollowInputChannel;  // 0..15, or 16 for the input channel
  uint8_t deviceId = 0;    // global device id 0..31 (unit device 1..32)
  bool autoEnd = true;     // a bulk receive ends by itself after a quiet time ("Bulk Rx Mode")
  int32_t ctlCC = 80;      // controller number of the CTL pedal
  int32_t pdlCC = 7;       // controller number of the expression pedal
  bool autoId = true;      // a bulk receive adopts the device id found in the data
  bool autoCC = true;      // incoming control changes teach the two pedal controllers
  bool syncPatchNum = false;  // patch senders select the patch on the unit
  bool logMidiIn = false;  // not stored
  bool logMidiOut = false; // not stored

  // Reads every stored value; a missing value, one of the wrong type and one outside its range
  // take the default (an output channel above 16 is taken as 16). "SyncPatchNum" defaults to on
  // only on the first run. The logging switches start off.
  void Load(const SettingsStore& settings, bool firstRun);

  // Writes every stored value (flags as -1 or 0); a port and its name only when the port is
  // chosen (0 or more). False when any write failed.
  bool Save(SettingsStore& settings) const;
};

}  // namespace tnr
