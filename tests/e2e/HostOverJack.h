#pragma once
// The program's host object over its MIDI link to a unit simulated by gtsim on the JACK bus, as a
// system-data plug-in finds it: the link tested against the unit and closed again (the plug-in's
// transmission opens it itself).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

#include "../support/FixtureProgramData.h"
#include "SimProcess.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"
#include "midi/MidiLink.h"
#include "model/Settings.h"
#include "model/ValueFormatter.h"
#include "platform/QtLinkTimers.h"
#include "platform/Registry.h"
#include "platform/RtMidiPorts.h"
#include "shell/HostInterface.h"
#include "shell/PlugInContract.h"
#include "shell/WebFavourites.h"

namespace tnr::e2e {

struct HostOverJack {
  // Starts the unit named `unitName`, which keeps `gapMs` between the messages it takes; `simArgs`
  // ask the unit for more.
  HostOverJack(int32_t model, const std::string& unitName, const char* client, int gapMs,
               const QStringList& simArgs = {})
      : name(unitName), sim(model, QString::fromStdString(unitName), gapMs, simArgs), midi(client) {}

  // What failed on the way, or "" when the unit heard the link and the link is closed again.
  std::string Open() {
    if (!sim.Ready()) return "the simulated unit did not start";
    if (!ChooseOutput(midi.Output(), name + ":in", settings)) return "no output to the unit";
    if (!link.OpenMIDIOutput()) return "the output did not open";
    if (!sim.WaitConnected()) return "the unit is not connected";
    link.CloseMIDIOutput();
    return "";
  }

  std::string name;
  SimProcess sim;
  RtMidiSystem midi;
  MemorySettings store, machine;
  Registry registry{store, machine};
  MidiSettings settings;
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link{midi.Ports(), timers, store, settings, log, systemData};
  ProgramData data = testing::MakeFixtureProgramData();
  ValueFormatter formatter{data, systemData};
  Themes themes{registry, SystemColours{}};
  ProgramFont font;
  Favourites favourites;
  cInterface host{HostServices{formatter, link, systemData, data, themes, font, favourites}, PackVersion(2, 7, 1)};
};

}  // namespace tnr::e2e
