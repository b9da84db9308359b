/*
 * Tests the MIDI port layer with no JACK server and with no ALSA sequencer: each must list no
 * devices and survive opening and sending. Tables of raw names check two helpers, and ScopedEnv
 * variables are declared before RtMidiSystem so they stay set for its whole life.
 */
#include "platform/RtMidiPorts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tnr {
namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Keeping the earlier value lets the destructor restore it instead of unsetting a variable the
    // run already had.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void ExpectNoDevicesAndNoTraffic(RtMidiSystem& midi) {
  EXPECT_EQ(midi.Input().DeviceCount(), 0);
  EXPECT_EQ(midi.Output().DeviceCount(), 0);
  EXPECT_EQ(midi.Input().DeviceName(0), "");
  // Opening index 0 with no devices must leave the port closed instead of failing.
  midi.Input().Open(0);
  midi.Output().Open(0);
  EXPECT_EQ(midi.Input().State(), PortState::kClosed);
  EXPECT_EQ(midi.Output().State(), PortState::kClosed);
  const uint8_t m[] = {0xF0, 0x41, 0xF7};
  midi.Output().SendSysEx(m);  // must not crash or throw
  midi.Output().SendShort(0xB0, 0, 0);
  midi.Input().Close();
  midi.Output().Close();
}

TEST(RtMidiPorts, JackWithoutServerListsNoDevices) {
  ScopedEnv api("TONARIUM_MIDI_API", "jack");
  // The process id gives a server name no running JACK server uses, so nothing is found.
  ScopedEnv server("JACK_DEFAULT_SERVER", "tnr-no-such-server-" + std::to_string(getpid()));
  RtMidiSystem midi("tnr-test");
  EXPECT_EQ(midi.ApiName(), "jack");
  ExpectNoDevicesAndNoTraffic(midi);
}

TEST(RtMidiPorts, AlsaWithoutSequencerListsNoDevices) {
  struct stat st;
  // Where the sequencer device exists, an empty device list cannot be forced, so the test skips.
  if (stat("/dev/snd/seq", &st) == 0) GTEST_SKIP() << "this machine has an ALSA sequencer";
  ScopedEnv api("TONARIUM_MIDI_API", "");
  RtMidiSystem midi("tnr-test");
  ExpectNoDevicesAndNoTraffic(midi);
  EXPECT_FALSE(midi.LastError().empty());
}

TEST(RtMidiPorts, AlsaNamesLoseTheirClientNumbers) {
  struct Case {
    const char* raw;
    bool alsa;
    const char* shown;
  } cases[] = {
      {"BOSS GT-10:BOSS GT-10 MIDI 1 24:0", true, "BOSS GT-10:BOSS GT-10 MIDI 1"},
      {"Midi Through:Midi Through Port-0 14:0", true, "Midi Through:Midi Through Port-0"},
      {"BOSS GT-10:BOSS GT-10 MIDI 1 24:0", false, "BOSS GT-10:BOSS GT-10 MIDI 1 24:0"},
      {"Port 2:3x", true, "Port 2:3x"},
      {"USB 1:", true, "USB 1:"},
      {"GT-8", true, "GT-8"},
      {"", true, ""},
  };
  // A trailing space plus digits:digits goes only for ALSA; other endings stay unchanged.
  for (const Case& c : cases) EXPECT_EQ(CleanPortName(c.raw, c.alsa), c.shown) << c.raw;
}

TEST(RtMidiPorts, TheProgramsOwnPortsAreKnownByClientAndPortName) {
  struct Case {
    const char* name;
    bool own;
  } cases[] = {
      {"Tonarium:Tonarium In", true},
      {"Tonarium:Tonarium Out", true},
      {"Tonarium-01:Tonarium Out", true},  // JACK's second client of the name
      {"Tonarium-12:Tonarium In", true},
      {"Tonarium:Tonarium", false},
      {"Tonarium:Tonarium In 2", false},
      {"Tonarium:Synth", false},
      {"Tonarium-1:Tonarium In", false},
      {"Tonarium-01x:Tonarium In", false},
      {"TonariumX:Tonarium In", false},
      {"Other:Tonarium In", false},
      {"Tonarium In", false},
      {"BOSS GT-10:BOSS GT-10 MIDI 1", false},
      {"", false},
  };
  // Own names have the given client name, optionally a dash and exactly two digits, then port
  // "Tonarium In" or "Tonarium Out".
  for (const Case& c : cases) EXPECT_EQ(IsOwnPortName(c.name, "Tonarium"), c.own) << c.name;
  EXPECT_FALSE(IsOwnPortName("Tonarium:Tonarium In", "tnr-e2e"));
  // The client part follows the name passed in.
  EXPECT_TRUE(IsOwnPortName("tnr-e2e-01:Tonarium In", "tnr-e2e"));
}

}  // namespace
}  // namespace tnr
