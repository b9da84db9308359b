/*
 * Maps MidiSettings to and from the settings store's "Input", "Output" and "Multi" sections. Load
 * reads each value through helpers that fall back to a default when a value is absent or out of
 * range. Save writes every value, carries on past a failed write and reports any failure in its
 * result.
 */
#include "midi/MidiSettings.h"

namespace tnr {

namespace {

constexpr const char* kInput = "Input";
constexpr const char* kOutput = "Output";
constexpr const char* kMulti = "Multi";

// An absent value or one outside low..high gives the fallback; for example, a stored channel of 20
// with range 0..15 yields 0.
int32_t Number(const SettingsStore& s, const char* section, const char* name, int32_t fallback,
               int32_t low, int32_t high) {
  auto v = s.GetNumber(section, name);
  return v && *v >= low && *v <= high ? *v : fallback;
}

// Any nonzero number reads as on, so both the -1 that Save writes and a plain 1 count as on.
bool Flag(const SettingsStore& s, const char* section, const char* name, bool fallback) {
  auto v = s.GetNumber(section, name);
  return v ? *v != 0 : fallback;
}

int32_t Port(const SettingsStore& s, const char* section) {
  auto v = s.GetNumber(section, "Port ID");
  // Negative IDs other than kPortMissing read as kPortNotSaved; for example, -5 gives -99, while
  // -999 is kept.
  if (!v || (*v < 0 && *v != MidiSettings::kPortMissing)) return MidiSettings::kPortNotSaved;
  return *v;
}

int32_t FlagValue(bool on) { return on ? -1 : 0; }

}  // namespace

void MidiSettings::Load(const SettingsStore& s, bool firstRun) {
  inPort = Port(s, kInput);
  inPortName = s.GetText(kInput, "Port Name").value_or("");
  outPort = Port(s, kOutput);
  outPortName = s.GetText(kOutput, "Port Name").value_or("");
  deviceId = static_cast<uint8_t>(Number(s, kInput, "GT3 Device ID", 0, 0, 31));
  autoEnd = Flag(s, kInput, "Bulk Rx Mode", true);
  inChannel = Number(s, kInput, "Channel", 0, 0, 15);
  omni = Flag(s, kInput, "Global", true);
  ctlCC = Number(s, kInput, "CTLCC", 80, 0, 127);
  pdlCC = Number(s, kInput, "PDLCC", 7, 0, 127);
  // Above 16 was always read as "follow the input channel"; a negative one is no channel.
  auto out = s.GetNumber(kOutput, "Channel");
  // A saved 20 is clamped to 16, and a missing value or -3 becomes kFollowInputChannel, also 16;
  // values 0..16 pass unchanged.
  outChannel = !out || *out < 0 ? kFollowInputChannel : (*out > 16 ? 16 : *out);
  autoId = Flag(s, kMulti, "AutoID", true);
  autoCC = Flag(s, kMulti, "AutoCC", true);
  syncPatchNum = Flag(s, kMulti, "SyncPatchNum", firstRun);
  logMidiIn = false;
  logMidiOut = false;
}

bool MidiSettings::Save(SettingsStore& s) const {
  bool ok = true;
  auto number = [&](const char* section, const char* name, int32_t v) {
    // Each write is attempted even after an earlier one failed; ok only records that some write
    // failed.
    ok = s.SetNumber(section, name, v) && ok;
  };
  // A port of kPortNotSaved or kPortMissing writes neither its ID nor its name, so the store keeps
  // what it held before.
  if (outPort >= 0) {
    number(kOutput, "Port ID", outPort);
    ok = s.SetText(kOutput, "Port Name", outPortName) && ok;
  }
  if (inPort >= 0) {
    number(kInput, "Port ID", inPort);
    ok = s.SetText(kInput, "Port Name", inPortName) && ok;
  }
  number(kInput, "GT3 Device ID", deviceId);
  number(kInput, "Bulk Rx Mode", FlagValue(autoEnd));
  number(kInput, "Channel", inChannel);
  number(kInput, "Global", FlagValue(omni));
  number(kMulti, "AutoID", FlagValue(autoId));
  number(kMulti, "AutoCC", FlagValue(autoCC));
  number(kInput, "CTLCC", ctlCC);
  number(kInput, "PDLCC", pdlCC);
  number(kMulti, "SyncPatchNum", FlagValue(syncPatchNum));
  number(kOutput, "Channel", outChannel);
  return ok;
}

}  // namespace tnr
