#pragma once
// What the plug-in host's tests share: temporary "Plugins" folders filled with the test plug-in's
// variants, the call log of a loaded variant, and the host object over a loopback MIDI link.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QPluginLoader>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "../support/FixtureProgramData.h"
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
  // Copies the built variant `name` in.
  void Add(const QString& name) const {
    const QString built = QStringLiteral(TNR_TEST_PLUGIN_DIR "/") + name + QStringLiteral(TNR_TEST_PLUGIN_SUFFIX);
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

// The calls that the plug-in objects of a loaded variant received, oldest first; the log is
// emptied, so that the next look shows only what came after.
inline std::vector<std::string> TakeCalls(const QString& file) {
  QPluginLoader loader(file);
  QObject* root = loader.instance();
  if (!root) {
    ADD_FAILURE() << "not loaded: " << file.toStdString();
    return {};
  }
  QStringList calls;
  EXPECT_TRUE(QMetaObject::invokeMethod(root, "Calls", Q_RETURN_ARG(QStringList, calls)));
  EXPECT_TRUE(QMetaObject::invokeMethod(root, "ClearCalls"));
  std::vector<std::string> out;
  for (const QString& c : calls) out.push_back(c.toStdString());
  return out;
}

// Whether any code of the variant `name` ever ran in this process.
inline bool EverLoaded(const char* name) {
  return qEnvironmentVariableIsSet((std::string("TNR_LOADED_") + name).c_str());
}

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
