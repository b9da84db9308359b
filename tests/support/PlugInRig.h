#pragma once
// What the tests of plug-ins and of their host share: a temporary "Plugins" folder filled with
// built libraries, and the program-wide objects behind the host object over a loopback MIDI link.
// The test program defines TNR_TEST_PLUGIN_DIR (where its libraries are built) and
// TNR_TEST_PLUGIN_SUFFIX.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "FixtureProgramData.h"
#include "files/FileBuffer.h"
#include "midi/LinkTimer.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "model/DataFiles.h"
#include "model/Settings.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"
#include "platform/LoopbackMidi.h"
#include "platform/Registry.h"
#include "shell/HostInterface.h"
#include "shell/PlugInContract.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"
#include "shell/WebFavourites.h"

namespace tnr::testing {

// A "Plugins" folder of its own for one test. The copies are new files, so every test loads its
// own libraries, with their own call logs.
class PlugInsFolder {
 public:
  PlugInsFolder() { EXPECT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Plugins"))); }
  QString Path() const { return QDir(dir_.path()).filePath(QStringLiteral("Plugins")); }
  QString File(const QString& name) const {
    return QDir(Path()).filePath(name + QStringLiteral(TNR_TEST_PLUGIN_SUFFIX));
  }
  // Copies the built library `name` in, from the test program's folder of built plug-ins.
  void Add(const QString& name, const QString& from = QStringLiteral(TNR_TEST_PLUGIN_DIR)) const {
    const QString built = from + QLatin1Char('/') + name + QStringLiteral(TNR_TEST_PLUGIN_SUFFIX);
    EXPECT_TRUE(QFile::copy(built, File(name))) << name.toStdString();
  }
  // A file with a library's name that holds no library.
  void AddJunk(const QString& name) const {
    QFile f(File(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a library");
  }

 private:
  QTemporaryDir dir_;
};

// The program-wide objects behind the host object, on a loopback MIDI bus with one device each
// way; the timers are the test's.
struct HostRig {
  explicit HostRig(TimerFactory& timers)
      : link(bus.Ports(), timers, store, settings, log, systemData),
        input(bus.Input(), timers, settings, log, buffer, store) {
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    settings.inPort = settings.outPort = 0;
    settings.inPortName = "In";
    settings.outPortName = "Out";
    wiring = ConnectMidiInput(link, input);
    // Preset images whose bytes tell their place.
    const std::pair<int32_t, size_t> images[] = {{kGT3, 5361}, {kGT5, 5108}, {kGT6, 5288}};
    for (const auto& [model, size] : images) {
      auto& rom = data.models[ModelSlot(model)].romBlock;
      rom.resize(size);
      for (size_t i = 0; i < size; ++i) rom[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(model)) % 256);
    }
    themes.ShadingColourMenuStart = Rgb(1, 2, 3);
    themes.ShadingColourMenuEnd = Rgb(4, 5, 6);
    themes.ShadingColourPanelEnd = Rgb(250, 251, 252);
    font.FontName = "Caf\xe9 Sans";  // ANSI
    font.FontSize = 9;
    font.FontItalic = true;
    font.FontStrikethrough = true;
  }

  LoopbackMidi bus;
  MemorySettings store;
  MemorySettings machine;
  Registry registry{store, machine};
  MidiSettings settings;
  MidiLog log;
  FileBuffer buffer;
  SystemDataStore systemData;
  ProgramData data = MakeFixtureProgramData();
  ValueFormatter formatter{data, systemData};
  Themes themes{registry, SystemColours{}};
  ProgramFont font;
  Favourites favourites;
  MidiLink link;
  MidiInput input;
  MidiInputConnection wiring;  // the input wired to the link for as long as the rig lives
  cInterface host{HostServices{formatter, link, systemData, data, themes, font, favourites}, PackVersion(2, 7, 1)};
};

}  // namespace tnr::testing
