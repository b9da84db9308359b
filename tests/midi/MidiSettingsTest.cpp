/*
 * Tests how MidiSettings loads from a MemorySettings store and saves back to it. It covers the
 * defaults when nothing is stored, range and type checks that fall back to those defaults, and a
 * save-then-load round trip. WithSections gives a store with the Input, Output and Multi sections
 * that the values are written under.
 */
#include <gtest/gtest.h>

#include "midi/MidiSettings.h"

namespace tnr {
namespace {

// A store holding the three empty sections. Save needs these, as the last check of
// SaveAndLoadAgain shows.
MemorySettings WithSections() {
  MemorySettings s;
  for (const char* section : {"Input", "Output", "Multi"}) s.CreateSection(section);
  return s;
}

TEST(MidiSettingsTest, DefaultsWithNothingStored) {
  for (bool firstRun : {true, false}) {
    MemorySettings empty;
    MidiSettings m;
    // syncPatchNum is preset to the opposite of firstRun, and both log flags to true. The checks
    // below then prove that Load sets syncPatchNum from firstRun and always clears the log flags.
    m.syncPatchNum = !firstRun;
    m.logMidiIn = m.logMidiOut = true;
    m.Load(empty, firstRun);
    EXPECT_EQ(m.inPort, -99);
    EXPECT_EQ(m.outPort, -99);
    EXPECT_EQ(m.inPortName, "");
    EXPECT_EQ(m.outPortName, "");
    EXPECT_EQ(m.inChannel, 0);
    EXPECT_TRUE(m.omni);
    EXPECT_EQ(m.outChannel, 16);
    EXPECT_EQ(m.deviceId, 0);
    EXPECT_EQ(m.ctlCC, 80);
    EXPECT_EQ(m.pdlCC, 7);
    EXPECT_TRUE(m.autoEnd);
    EXPECT_TRUE(m.autoId);
    EXPECT_TRUE(m.autoCC);
    EXPECT_EQ(m.syncPatchNum, firstRun);
    EXPECT_FALSE(m.logMidiIn);
    EXPECT_FALSE(m.logMidiOut);
  }
}

// Each case stores one number and reads the loaded field back through a member pointer. A value
// out of range gives the default: output channel 20 or -2 gives 16, input channel 16 gives 0,
// CTLCC 128 gives 80, and port ID -5 gives -99, while -999 is kept as stored.
TEST(MidiSettingsTest, StoredValuesOutOfRangeOrOfTheWrongTypeTakeTheDefault) {
  struct Case {
    const char* section;
    const char* name;
    int32_t stored;
    int32_t MidiSettings::*field;
    int32_t expected;
  };
  const Case cases[] = {
      {"Output", "Channel", 20, &MidiSettings::outChannel, 16},  // above 16 follows the input
      {"Output", "Channel", 16, &MidiSettings::outChannel, 16},
      {"Output", "Channel", 15, &MidiSettings::outChannel, 15},
      {"Output", "Channel", -2, &MidiSettings::outChannel, 16},
      {"Input", "Channel", 16, &MidiSettings::inChannel, 0},
      {"Input", "Channel", 15, &MidiSettings::inChannel, 15},
      {"Input", "CTLCC", 128, &MidiSettings::ctlCC, 80},
      {"Input", "CTLCC", 64, &MidiSettings::ctlCC, 64},
      {"Input", "PDLCC", -1, &MidiSettings::pdlCC, 7},
      {"Input", "Port ID", -5, &MidiSettings::inPort, -99},
      {"Input", "Port ID", -999, &MidiSettings::inPort, -999},
      {"Output", "Port ID", 3, &MidiSettings::outPort, 3},
  };
  for (const Case& c : cases) {
    MemorySettings s = WithSections();
    s.SetNumber(c.section, c.name, c.stored);
    MidiSettings m;
    m.Load(s, false);
    // The message names section, key and stored value, so a failing row can be told apart.
    EXPECT_EQ(m.*c.field, c.expected) << c.section << " " << c.name << " " << c.stored;
  }

  // Wrong types and odd values. A device ID of 32 loads as 0, the text "5" under a numeric key is
  // ignored, Global 0 turns omni off, and a text under SyncPatchNum reads as false.
  MemorySettings s = WithSections();
  s.SetNumber("Input", "GT3 Device ID", 32);
  s.SetText("Input", "Channel", "5");  // a text where a number belongs
  s.SetNumber("Input", "Global", 0);
  s.SetNumber("Multi", "AutoID", 1);  // any value but 0 is on
  s.SetText("Multi", "SyncPatchNum", "yes");
  MidiSettings m;
  m.Load(s, false);
  EXPECT_EQ(m.deviceId, 0);
  EXPECT_EQ(m.inChannel, 0);
  EXPECT_FALSE(m.omni);
  EXPECT_TRUE(m.autoId);
  EXPECT_FALSE(m.syncPatchNum);
}

// Round trip of every stored field. Booleans go out as 0 and -1, and an out port of -99 writes
// neither its ID nor its name.
TEST(MidiSettingsTest, SaveAndLoadAgain) {
  MemorySettings s = WithSections();
  MidiSettings m;
  m.inPort = 2;
  m.inPortName = "GT-10 MIDI 1";
  m.outPort = -99;  // not chosen: nothing of it is written
  m.outPortName = "stale";
  m.inChannel = 4;
  m.omni = false;
  m.outChannel = 9;
  m.deviceId = 17;
  m.autoEnd = false;
  m.ctlCC = 81;
  m.pdlCC = 11;
  m.autoId = false;
  m.autoCC = false;
  m.syncPatchNum = true;
  m.logMidiIn = true;
  // Save reports whether it could write; with the sections present it must succeed.
  ASSERT_TRUE(m.Save(s));
  EXPECT_EQ(s.GetNumber("Input", "Global"), 0);         // false is 0
  EXPECT_EQ(s.GetNumber("Multi", "SyncPatchNum"), -1);  // true is -1
  EXPECT_FALSE(s.GetNumber("Output", "Port ID").has_value());
  EXPECT_FALSE(s.GetText("Output", "Port Name").has_value());

  MidiSettings back;
  // Each stored value replaces the default it would otherwise get.
  back.Load(s, true);
  EXPECT_EQ(back.inPort, 2);
  EXPECT_EQ(back.inPortName, "GT-10 MIDI 1");
  EXPECT_EQ(back.outPort, -99);
  EXPECT_EQ(back.inChannel, 4);
  EXPECT_FALSE(back.omni);
  EXPECT_EQ(back.outChannel, 9);
  EXPECT_EQ(back.deviceId, 17);
  EXPECT_FALSE(back.autoEnd);
  EXPECT_EQ(back.ctlCC, 81);
  EXPECT_EQ(back.pdlCC, 11);
  EXPECT_FALSE(back.autoId);
  EXPECT_FALSE(back.autoCC);
  EXPECT_TRUE(back.syncPatchNum);
  EXPECT_FALSE(back.logMidiIn);  // never stored

  MemorySettings none;  // no sections: nothing can be written
  EXPECT_FALSE(m.Save(none));
}

}  // namespace
}  // namespace tnr
