#pragma once
// The program's MIDI link to a unit simulated by gtsim on the JACK bus, as the editor's tests use
// it: the unit's input as the link's output device (and its output as the input device when the
// test listens to the unit), and the query for the unit's temporary patch that the editor edits.
#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>

#include "GtSim.h"
#include "SimProcess.h"
#include "midi/MidiLink.h"
#include "midi/MidiLog.h"
#include "midi/MidiSettings.h"
#include "midi/PatchSenders.h"
#include "model/Settings.h"
#include "model/SystemDataStore.h"
#include "platform/QtLinkTimers.h"
#include "platform/RtMidiPorts.h"

namespace tnr::e2e {

struct UnitLink {
  // Starts the unit named `name`; `client` names the program's side on the bus.
  UnitLink(int32_t m, const QString& unitName, const char* client, bool listen = false)
      : model(m), name(unitName), sim(m, unitName, MidiLink::kSysExInterval), midi(client), listens(listen) {}

  // Chooses the unit's devices, opens the link's output and waits until the unit hears it: what
  // failed, or "" when all went well. A test that listens opens the input itself (after wiring it).
  std::string Open() {
    if (!sim.Ready()) return "the simulated unit did not start";
    if (!ChooseOutput(midi.Output(), (name + ":in").toStdString(), settings)) return "no output to the unit";
    if (listens) {
      settings.inPort = FindUnitOutput(midi.Input(), name.toStdString());
      if (settings.inPort < 0) return "no input from the unit";
      settings.inPortName = midi.Input().DeviceName(settings.inPort);
    }
    link.AddQueueEmptyListener([this] { empty = true; });
    if (!link.OpenMIDIOutput()) return "the output did not open";
    if (!sim.WaitConnected()) return "the unit is not connected";
    const gtsim::Unit unit(model);
    const auto temps = unit.TempPatchAddresses();
    const auto at = std::find(temps.begin(), temps.end(), EditTempAddress(model));
    if (at == temps.end()) return "the unit has no editing patch";
    query = "patch temp " + std::to_string(at - temps.begin());
    return "";
  }

  int32_t model;
  QString name;
  SimProcess sim;
  RtMidiSystem midi;
  bool listens;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link{midi.Ports(), timers, store, settings, log, systemData};
  // Set each time the link's send queue runs empty; a test clears it before it waits.
  bool empty = false;
  // Asks the unit for the temporary patch that the editor edits.
  std::string query;
};

// Points a test rig's unit and editor calls at the program's sender and editor, and back at the
// rig's own records when it ends, before either is gone.
template <typename Rig, typename Sender, typename Editor>
struct Forwarding {
  Forwarding(Rig& r, Sender& sender, Editor& editor) : rig(r) {
    rig.unit.forward = &sender;
    rig.editor.forward = &editor;
  }
  ~Forwarding() {
    rig.editor.forward = nullptr;
    rig.unit.forward = nullptr;
  }
  Forwarding(const Forwarding&) = delete;
  Forwarding& operator=(const Forwarding&) = delete;
  Rig& rig;
};

}  // namespace tnr::e2e
