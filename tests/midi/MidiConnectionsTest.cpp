/*
 * Tests the MIDI connections panel rules (MidiConnections, used here as Rules) against a loopback
 * MIDI bus, fake choice pictures and labels, and a settings store that counts its writes. Each
 * test builds a Rig, which wires a MidiLink to the bus, clock, store, settings, log and system
 * data. Start then creates the rules and hands them their pictures and labels. User actions are
 * simulated through Click, ListMouseUp and SliderChanged, and the panel is ended with Ok, Cancel
 * or Abort, each of which is expected to call the finished callback once. Assertions then read
 * back MidiSettings, the store, the system data bytes and the bus's open and close counts.
 */
#include "transfer/MidiConnections.h"

#include <gtest/gtest.h>

#include "GtSim.h"
#include "../support/FixtureProgramData.h"
#include "model/DataTables.h"
#include "model/ValueFormatter.h"
#include "platform/LoopbackMidi.h"

namespace tnr {
namespace {

using Rules = MidiConnections;

// Settings that count every write, so that a test can tell nothing was written.
struct CountingSettings : MemorySettings {
  // Each override below raises this before passing the call on to MemorySettings, so reads are not
  // counted. The count goes up whether or not the base call succeeds.
  int writes = 0;
  bool CreateSection(const std::string& s) override {
    ++writes;
    return MemorySettings::CreateSection(s);
  }
  bool SetNumber(const std::string& s, const std::string& n, int32_t v) override {
    ++writes;
    return MemorySettings::SetNumber(s, n, v);
  }
  bool SetText(const std::string& s, const std::string& n, const std::string& v) override {
    ++writes;
    return MemorySettings::SetText(s, n, v);
  }
};

// The picture and caption of a choice as the rules see them.
struct FakePicture : CheckRadioPicture {
  // The last glyph the rules asked for; 0 until ShowGlyph is called.
  int32_t glyph = 0;
  // Starts true, so a test sees false only after the rules hid the picture.
  bool visible = true;
  void ShowGlyph(int32_t g) override { glyph = g; }
  void SetTop(int32_t) override {}
  void SetLeft(int32_t) override {}
  void SetVisible(bool v) override { visible = v; }
  bool Visible() const override { return visible; }
  void ClearToolTip() override {}
};
// Label fake that records only visibility; text and position are dropped, and Bounds always
// returns an empty rectangle.
struct FakeLabel : CheckRadioLabel {
  bool visible = true;
  void SetTop(int32_t) override {}
  void SetLeft(int32_t) override {}
  void SetVisible(bool v) override { visible = v; }
  void SetText(const std::string&) override {}
  TwipsRect Bounds() const override { return {}; }
};

// The panel's rules on the loopback bus: inputs "In A", "In B"; outputs "Out A" (hardware),
// "Soft" (software) and "Out B" (hardware); the user chose "In A" and "Out A".
struct Rig {
  // The bus supplies the port list to the link and records every open and close, which the tests
  // count.
  LoopbackMidi bus;
  ManualClock clock;
  CountingSettings store;
  MidiSettings settings;
  MidiLog log;
  SystemDataStore systemData;
  // Built from the members declared above it, so those members must stay declared first.
  MidiLink link{bus.Ports(), clock, store, settings, log, systemData};
  // Start hands these out in order, one per part, so the array must cover every part of every
  // option.
  std::array<FakePicture, 15> pictures;
  std::array<FakeLabel, 15> labels;
  // Created only by Start, so Click, Names and anything else that uses the rules need Start to run
  // first.
  std::unique_ptr<Rules> rules;
  // Raised by the rules' finished callback; the tests expect exactly one call however the panel
  // ends.
  int finished = 0;

  Rig() {
    // Bus timestamps follow the manual clock, so the bus and the link see the same time.
    bus.SetClock([this] { return clock.NowMs(); });
    bus.SetInputDevices({"In A", "In B"});
    // The flag marks a hardware port. "Soft" sits between the two hardware ports, so device
    // numbers and hardware-only list rows differ: list row 1 is device 2.
    bus.SetOutputDevices({{"Out A", true}, {"Soft", false}, {"Out B", true}});
    // Both saved ports point at device 0, and the saved names match those devices.
    settings.inPort = settings.outPort = 0;
    settings.inPortName = "In A";
    settings.outPortName = "Out A";
  }
  Rules& Start() {
    // A fresh rules object is built on every call, on top of the Rig's link, settings, log, system
    // data and store.
    rules = std::make_unique<Rules>(link, settings, log, systemData, store);
    std::array<Rules::OptionParts, Rules::kOptionCount> parts;
    size_t next = 0;
    // next keeps counting across all options, so each picture and label is given out once. The
    // device-select row gets kSlots parts; every other option gets one.
    for (int o = 0; o < Rules::kOptionCount; ++o)
      for (int i = 0; i < (o == Rules::kDevSelect ? Rules::kSlots : 1); ++i, ++next) {
        parts[o].images.push_back(&pictures[next]);
        parts[o].labels.push_back(&labels[next]);
      }
    // Installed before Start, so every later end of the panel reaches the counter.
    rules->finished = [this] { ++finished; };
    rules->Start(parts);
    return *rules;
  }
  // The "Use global setting" choice: its picture comes after the device-id row's six.
  FakePicture& UseGlobalPicture() { return pictures[14]; }
  // The index picks a part within a row and matters only for the device-select row; single-choice
  // options use 0.
  void Click(Rules::Option o, int16_t index = 0) { rules->OptionObject(o).ClickOn(index); }
  // Collects the names shown in the input or output list, in list order.
  std::vector<std::string> Names(bool input) const {
    std::vector<std::string> n;
    for (const auto& item : rules->List(input)) n.push_back(item.name);
    return n;
  }
};

// Formats a value as a panel would show it, using fixture program data and an empty system data
// store. The code returned through the last argument is ignored.
std::string Text(int32_t value, int32_t format) {
  const ProgramData data = testing::MakeFixtureProgramData();
  const SystemDataStore system;
  const ValueFormatter formatter(data, system);
  int32_t code = 0;
  return formatter.FormatValueText(value, format, 3, code);
}

TEST(MidiConnections, StoredValueSliderTextAndWrittenValue) {
  struct Case {
    const char* what;
    Rules::Slider slider;
    int32_t stored;
    int32_t sliderValue;
    const char* text;
    std::optional<int32_t> moveTo;  // the user moves the slider there
    const char* movedText;
    int32_t written;
  };
  // Worked cases: a stored CTL of 80 sits at slider 78 and shows "80". A stored 32 has no slider
  // position of its own, so it lands at 30, shows "31" and is written as 31. Moving the EXP slider
  // to 31 shows "33". Output channel 16 shows "Rx" and stays 16 unless moved; slider 15 shows
  // "16". Input channel 9 shows "10".
  const Case cases[] = {
      {"CTL 80", Rules::kCtlSlider, 80, 78, "80", std::nullopt, "", 80},
      {"CTL 32 has no place", Rules::kCtlSlider, 32, 30, "31", std::nullopt, "", 31},
      {"slider at 30", Rules::kCtlSlider, 7, 6, "7", 30, "31", 31},
      {"slider at 31", Rules::kExpSlider, 7, 6, "7", 31, "33", 33},
      {"EXP 95 at the end", Rules::kExpSlider, 95, 93, "95", std::nullopt, "", 95},
      {"output channel 16 left alone", Rules::kOutChannelSlider, 16, 16, "Rx", std::nullopt, "", 16},
      {"output channel 16 moved", Rules::kOutChannelSlider, 16, 16, "Rx", 15, "16", 15},
      {"input channel", Rules::kInChannelSlider, 9, 9, "10", 0, "1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig r;
    // Only the setting that belongs to the case's slider is changed; the others keep their
    // defaults.
    if (c.slider == Rules::kCtlSlider) r.settings.ctlCC = c.stored;
    if (c.slider == Rules::kExpSlider) r.settings.pdlCC = c.stored;
    if (c.slider == Rules::kOutChannelSlider) r.settings.outChannel = c.stored;
    if (c.slider == Rules::kInChannelSlider) r.settings.inChannel = c.stored;
    Rules& rules = r.Start();
    // The text is checked with the format the rules declare for that slider, as the panel would
    // show it.
    const int32_t format = Rules::kSliderFormat[c.slider];
    EXPECT_EQ(rules.SliderValue(c.slider), c.sliderValue);
    EXPECT_EQ(Text(rules.SliderValue(c.slider), format), c.text);
    if (c.moveTo) {
      // Moving the slider is what makes Ok write the moved value rather than the stored one.
      rules.SliderChanged(c.slider, *c.moveTo);
      EXPECT_EQ(Text(*c.moveTo, format), c.movedText);
    }
    rules.Ok();
    // Both tables are indexed by the Slider value, so their order must follow that enum.
    const std::pair<const char*, const char*> where[] = {
        {"", ""}, {"Input", "CTLCC"}, {"Input", "PDLCC"}, {"Input", "Channel"}, {"Output", "Channel"}};
    // Read after Ok, so these are the values the rules put back into the settings.
    const int32_t inSettings[] = {0, r.settings.ctlCC, r.settings.pdlCC, r.settings.inChannel, r.settings.outChannel};
    EXPECT_EQ(inSettings[c.slider], c.written);
    // The same value must also reach the settings store, under the section and key for that
    // slider.
    EXPECT_EQ(r.store.GetNumber(where[c.slider].first, where[c.slider].second), c.written);
  }
}

TEST(MidiConnections, EachModelsDeviceIdWithAndWithoutTheGlobalOne) {
  Rig r;
  r.settings.deviceId = 4;  // shown as 5
  // GT-5 and GT-8 have ids of their own; the others use the global one.
  r.systemData.Set(SystemDataStore::DeviceIdIndex(5), 9);
  r.systemData.Set(SystemDataStore::UseOwnIdIndex(5), 1);
  r.systemData.Set(SystemDataStore::DeviceIdIndex(8), 31);
  r.systemData.Set(SystemDataStore::UseOwnIdIndex(8), 1);
  r.systemData.Set(SystemDataStore::DeviceIdIndex(3), 17);  // not used while the flag is 0
  Rules& rules = r.Start();

  // Slot 0 is the global entry, which is selected when the panel opens.
  EXPECT_EQ(rules.SelectedSlot(), 0);
  // The slider shows the stored value 4; the formatted text adds one.
  EXPECT_EQ(rules.SliderValue(Rules::kDeviceSlider), 4);
  EXPECT_EQ(Text(4, Rules::kSliderFormat[Rules::kDeviceSlider]), "5");
  EXPECT_TRUE(rules.DeviceSliderEnabled());
  // The "Use global setting" choice is hidden while the global entry is selected.
  EXPECT_FALSE(r.UseGlobalPicture().visible);

  struct Expect {
    int slot;
    bool global;
    int32_t shown;
  };
  // Slots 2 and 4 show their own ids, 9 and 31, with the slider enabled. Slots 1, 3 and 5 show the
  // global 4 with the slider disabled. Slot 1 shows 4 although model 3 holds 17, because its flag
  // is 0.
  for (const Expect& e : {Expect{1, true, 4}, Expect{2, false, 9}, Expect{3, true, 4}, Expect{4, false, 31},
                          Expect{5, true, 4}}) {
    SCOPED_TRACE(e.slot);
    r.Click(Rules::kDevSelect, static_cast<int16_t>(e.slot));
    EXPECT_EQ(rules.SelectedSlot(), e.slot);
    EXPECT_TRUE(r.UseGlobalPicture().visible);
    // Selected() is 1 while the slot follows the global id.
    EXPECT_EQ(rules.OptionObject(Rules::kGlobalDevice).Selected(), e.global ? 1 : 0);
    EXPECT_EQ(rules.SliderValue(Rules::kDeviceSlider), e.shown);
    EXPECT_EQ(rules.DeviceSliderEnabled(), !e.global);
  }
  // "Global" hides the choice and gives the slider back.
  r.Click(Rules::kDevSelect, 0);
  EXPECT_FALSE(r.UseGlobalPicture().visible);
  EXPECT_TRUE(rules.DeviceSliderEnabled());
  EXPECT_EQ(rules.SliderValue(Rules::kDeviceSlider), 4);
}

TEST(MidiConnections, OkWritesTheFivePairsOfStoreBytes) {
  Rig r;
  r.settings.deviceId = 4;
  r.systemData.Set(SystemDataStore::DeviceIdIndex(5), 9);
  r.systemData.Set(SystemDataStore::UseOwnIdIndex(5), 1);
  Rules& rules = r.Start();
  rules.SliderChanged(Rules::kDeviceSlider, 12);  // the global id becomes 12
  r.Click(Rules::kDevSelect, 1);                  // GT-3: its own id from now on, 20
  // Clicking the choice switches slot 1 to an id of its own. The slider then starts at 4, the
  // global id when the panel opened, not the 12 just set.
  r.Click(Rules::kGlobalDevice);
  EXPECT_TRUE(rules.DeviceSliderEnabled());
  EXPECT_EQ(rules.SliderValue(Rules::kDeviceSlider), 4);
  rules.SliderChanged(Rules::kDeviceSlider, 20);
  r.Click(Rules::kDevSelect, 2);                  // GT-5 goes back to the global id
  // The choice switches model 5 back to the global id, so the slider shows the new global 12 and
  // is disabled.
  r.Click(Rules::kGlobalDevice);
  EXPECT_FALSE(rules.DeviceSliderEnabled());
  EXPECT_EQ(rules.SliderValue(Rules::kDeviceSlider), 12);
  rules.Ok();

  // The global id goes to the settings, and the store keeps it under the "GT3 Device ID" key.
  EXPECT_EQ(r.settings.deviceId, 12);
  EXPECT_EQ(r.store.GetNumber("Input", "GT3 Device ID"), 12);
  // A model on the global id keeps the id as it was when the panel opened as its own byte.
  const std::pair<int32_t, std::pair<int, int>> expected[] = {
      {3, {20, 1}}, {5, {9, 0}}, {6, {4, 0}}, {8, {4, 0}}, {10, {4, 0}}};
  for (const auto& [model, bytes] : expected) {
    SCOPED_TRACE(model);
    EXPECT_EQ(r.systemData.Get(SystemDataStore::DeviceIdIndex(model)), bytes.first);
    EXPECT_EQ(r.systemData.Get(SystemDataStore::UseOwnIdIndex(model)), bytes.second);
  }
  EXPECT_EQ(r.finished, 1);
}

TEST(MidiConnections, OkReopensOpenPortsOnTheChosenDevices) {
  Rig r;
  // Both ports are opened before the panel starts, so Ok has to reopen them on the new devices.
  ASSERT_TRUE(r.link.OpenMIDIInput());
  ASSERT_TRUE(r.link.OpenMIDIOutput());
  Rules& rules = r.Start();
  // List row 1 of the inputs is device 1, "In B".
  rules.ListMouseUp(true, MouseButton::Left, 1);   // "In B"
  rules.ListMouseUp(false, MouseButton::Left, 1);  // "Out B": the software port is not listed
  // Port reports the device number (2) for list row 1, because the list skips the software port.
  EXPECT_EQ(rules.Port(false), 2);
  // Both log and automatic-end choices are toggles: logging in goes on and automatic end goes off.
  r.Click(Rules::kLogIn);
  r.Click(Rules::kAutoEnd);  // on by default: now off
  rules.Ok();

  // Two opens: the one before Start and Ok's reopen on device 1. Only one close is needed.
  EXPECT_EQ(r.bus.InputOpens(), 2);
  EXPECT_EQ(r.bus.InputCloses(), 1);
  EXPECT_EQ(r.bus.Input().OpenDevice(), 1);
  EXPECT_EQ(r.bus.OutputOpens(), 2);
  EXPECT_EQ(r.bus.Output().OpenDevice(), 2);
  EXPECT_EQ(r.settings.inPort, 1);
  EXPECT_EQ(r.settings.inPortName, "In B");
  EXPECT_EQ(r.store.GetText("Input", "Port Name"), "In B");
  EXPECT_EQ(r.store.GetNumber("Output", "Port ID"), 2);
  // With ListAll off, FilterDisp is written as 0.
  EXPECT_EQ(r.store.GetNumber("Output", "FilterDisp"), 0);
  // Turning automatic end off writes 0 for Bulk Rx Mode and clears settings.autoEnd.
  EXPECT_EQ(r.store.GetNumber("Input", "Bulk Rx Mode"), 0);
  EXPECT_FALSE(r.settings.autoEnd);
  EXPECT_TRUE(r.log.logIn);
  EXPECT_FALSE(r.log.logOut);
}

TEST(MidiConnections, ClosedPortsOnlyTakeTheChoice) {
  Rig r;
  Rules& rules = r.Start();
  rules.ListMouseUp(true, MouseButton::Left, 1);
  rules.Ok();
  // Ok opens no port that was closed; it only records the choice.
  EXPECT_EQ(r.bus.InputOpens(), 0);
  EXPECT_EQ(r.bus.OutputOpens(), 0);
  EXPECT_EQ(r.settings.inPort, 1);
  // The next open uses the device chosen in the panel.
  ASSERT_TRUE(r.link.OpenMIDIInput());
  EXPECT_EQ(r.bus.Input().OpenDevice(), 1);
}

TEST(MidiConnections, CancelAndAbortLeaveEverythingAsItWas) {
  for (bool abort : {false, true}) {
    SCOPED_TRACE(abort ? "Abort" : "Cancel");
    Rig r;
    ASSERT_TRUE(r.link.OpenMIDIInput());
    // Snapshots are taken before Start, so anything the panel touches later shows up as a
    // difference.
    const MidiSettings before = r.settings;
    const std::vector<uint8_t> bytes(r.systemData.Bytes().begin(), r.systemData.Bytes().end());
    const int writes = r.store.writes;
    Rules& rules = r.Start();
    // Every kind of change is made, so the checks below cover ports, sliders, choices and device
    // ids.
    rules.ListMouseUp(true, MouseButton::Left, 1);
    rules.ListMouseUp(false, MouseButton::Left, 1);
    rules.SliderChanged(Rules::kDeviceSlider, 20);
    rules.SliderChanged(Rules::kCtlSlider, 3);
    r.Click(Rules::kListAll);
    r.Click(Rules::kLogOut);
    r.Click(Rules::kSyncMode);
    r.Click(Rules::kDevSelect, 3);
    r.Click(Rules::kGlobalDevice);
    if (abort)
      rules.Abort();
    else
      rules.Cancel();
    // Once the panel has finished, Ok must neither write nor call finished again.
    rules.Ok();  // too late: the panel has finished

    EXPECT_EQ(r.finished, 1);
    // Unchanged write count: neither Cancel, Abort nor the late Ok wrote anything to the store.
    EXPECT_EQ(r.store.writes, writes);
    EXPECT_EQ(std::vector<uint8_t>(r.systemData.Bytes().begin(), r.systemData.Bytes().end()), bytes);
    EXPECT_EQ(r.settings.inPort, before.inPort);
    EXPECT_EQ(r.settings.outPort, before.outPort);
    EXPECT_EQ(r.settings.deviceId, before.deviceId);
    EXPECT_EQ(r.settings.ctlCC, before.ctlCC);
    EXPECT_EQ(r.settings.syncPatchNum, before.syncPatchNum);
    EXPECT_FALSE(r.log.logOut);
    // The input opened before Start is neither closed nor reopened, and it stays on device 0.
    EXPECT_EQ(r.bus.InputOpens(), 1);
    EXPECT_EQ(r.bus.InputCloses(), 0);
    EXPECT_EQ(r.bus.Input().OpenDevice(), 0);
  }
}

TEST(MidiConnections, NoInputDevices) {
  Rig r;
  r.bus.SetInputDevices({});
  Rules& rules = r.Start();
  EXPECT_TRUE(rules.List(true).empty());
  // With no devices the port stays marked as not saved, and nothing is selected (-1).
  EXPECT_EQ(rules.Port(true), MidiSettings::kPortNotSaved);
  EXPECT_EQ(rules.ListSelection(true), -1);
  r.store.CreateSection("Input");
  // A value saved earlier is written straight to the store before Ok.
  r.store.SetNumber("Input", "Port ID", 0);  // what an earlier run saved stays
  rules.Ok();
  EXPECT_EQ(r.settings.inPort, MidiSettings::kPortNotSaved);
  EXPECT_EQ(r.settings.inPortName, "");
  // Ok leaves the stored port alone, while the settings keep not-saved with an empty name.
  EXPECT_EQ(r.store.GetNumber("Input", "Port ID"), 0);
}

TEST(MidiConnections, OnlySoftwareOutputsWithListAllOffKeepTheSavedPort) {
  Rig r;
  r.bus.SetOutputDevices({{"Soft", false}, {"Soft 2", false}});
  r.settings.outPort = 1;
  r.settings.outPortName = "Soft 2";
  Rules& rules = r.Start();
  // With ListAll off only hardware outputs are listed, so the list is empty.
  EXPECT_TRUE(rules.List(false).empty());
  // The saved software port 1 is still the panel's port, and Ok writes it back unchanged.
  EXPECT_EQ(rules.Port(false), 1);
  rules.Ok();
  EXPECT_EQ(r.settings.outPort, 1);
  EXPECT_EQ(r.store.GetNumber("Output", "Port ID"), 1);
}

TEST(MidiConnections, NoOutputDevicesAtAll) {
  Rig r;
  r.bus.SetOutputDevices({});
  Rules& rules = r.Start();
  EXPECT_EQ(rules.Port(false), MidiSettings::kPortNotSaved);
  rules.Ok();
  EXPECT_EQ(r.settings.outPort, MidiSettings::kPortNotSaved);
  // GetNumber returns an optional, so EXPECT_FALSE checks that no Port ID was written at all.
  EXPECT_FALSE(r.store.GetNumber("Output", "Port ID"));
}

TEST(MidiConnections, AVanishedPortIsNotSelectedNorWrittenUnlessChosen) {
  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose);
    Rig r;
    r.settings.inPort = MidiSettings::kPortMissing;
    Rules& rules = r.Start();
    // A saved port marked missing selects no row.
    EXPECT_EQ(rules.ListSelection(true), -1);
    if (choose) rules.ListMouseUp(true, MouseButton::Left, 0);
    rules.Ok();
    // Port ID is written only when the user picked a row: row 0 writes 0, no pick writes nothing.
    EXPECT_EQ(r.store.GetNumber("Input", "Port ID"), choose ? std::optional<int32_t>(0) : std::nullopt);
    EXPECT_EQ(r.settings.inPort, choose ? 0 : MidiSettings::kPortMissing);
  }
}

TEST(MidiConnections, ListAllAddsSoftwareOutputsAndKeepsTheChosenOneSelected) {
  Rig r;
  Rules& rules = r.Start();
  // With software ports hidden, row 1 is "Out B", device 2.
  rules.ListMouseUp(false, MouseButton::Left, 1);  // "Out B", device 2
  EXPECT_EQ(r.Names(false), (std::vector<std::string>{"Out A", "Out B"}));
  r.Click(Rules::kListAll);
  EXPECT_TRUE(rules.ListAll());
  // ListAll adds the software port in device order, and the selection moves to row 2 with it.
  EXPECT_EQ(r.Names(false), (std::vector<std::string>{"Out A", "Soft", "Out B"}));
  EXPECT_EQ(rules.ListSelection(false), 2);
  // The row's data holds the device number, here 2.
  EXPECT_EQ(rules.List(false)[2].data, 2);
  rules.Ok();
  // With ListAll on, FilterDisp is written as -1.
  EXPECT_EQ(r.store.GetNumber("Output", "FilterDisp"), -1);

  // The next panel starts with every port listed.
  Rig again;
  again.store.CreateSection("Output");
  // A stored -1 makes the next panel open with ListAll selected and all three outputs listed.
  again.store.SetNumber("Output", "FilterDisp", -1);
  again.Start();
  EXPECT_EQ(again.rules->OptionObject(Rules::kListAll).Selected(), 1);
  EXPECT_EQ(again.Names(false).size(), 3u);
}

TEST(MidiConnections, OnlyALeftReleaseChoosesAPort) {
  Rig r;
  Rules& rules = r.Start();
  // A release of another button, and rows -1 and 7 that lie outside the list, are all ignored.
  rules.ListMouseUp(true, MouseButton::Other, 1);
  rules.ListMouseUp(true, MouseButton::Left, -1);
  rules.ListMouseUp(true, MouseButton::Left, 7);
  // The port saved at opening stays the panel's port.
  EXPECT_EQ(rules.Port(true), 0);
  EXPECT_EQ(rules.PortName(true), "In A");
}

TEST(MidiConnections, NothingSavedOffersTheFirstDeviceOnlyOnceChosen) {
  Rig r;
  r.settings.inPort = MidiSettings::kPortNotSaved;
  Rules& rules = r.Start();
  // Nothing is saved, so no row is preselected, not even the first device.
  EXPECT_EQ(rules.ListSelection(true), -1);
  rules.ListMouseUp(true, MouseButton::Left, 1);
  // A refresh of the lists keeps the row the user picked.
  rules.RefreshLists();
  // The user's choice stays shown; it is the one OK applies.
  EXPECT_EQ(rules.ListSelection(true), 1);
}

TEST(MidiConnections, ARecheckOfThePortsRefillsTheListsWhileThePanelLives) {
  Rig r;
  int earlier = 0;
  // Installed before Start: the rules must keep calling this earlier handler as well as their own.
  r.link.onPortsRechecked = [&] { ++earlier; };
  Rules& rules = r.Start();
  int refills = 0;
  // Installed after Start; the rules call it on each refill of the lists.
  rules.listsChanged = [&] { ++refills; };
  // A new device at the front moves "In A" from row 0 to row 1.
  r.bus.SetInputDevices({"New", "In A", "In B"});
  r.link.ReCheckTick();
  EXPECT_EQ(earlier, 1);
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(r.Names(true), (std::vector<std::string>{"New", "In A", "In B"}));
  // The chosen device moved to another place in the list; the panel's choice follows it.
  EXPECT_EQ(rules.Port(true), 1);
  EXPECT_EQ(rules.ListSelection(true), 1);
  // After Cancel, a recheck still reaches the earlier handler, but the lists are no longer
  // refilled.
  rules.Cancel();
  r.link.ReCheckTick();
  EXPECT_EQ(earlier, 2);
  EXPECT_EQ(refills, 1);
}

}  // namespace
}  // namespace tnr
