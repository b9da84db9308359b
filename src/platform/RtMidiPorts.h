#pragma once
#include <memory>
#include <string>

#include "midi/MidiPort.h"

namespace tnr {

// The system's MIDI devices through RtMidi: ALSA on Linux, JACK when the environment variable
// TONARIUM_MIDI_API is "jack", WinMM on Windows, CoreMIDI on macOS. A machine without a MIDI
// system (no ALSA sequencer, no JACK server) gives empty device lists; nothing here throws or
// shows a message. RtMidi's input callback runs on its own thread and only queues the bytes to
// the thread that created the ports. The program's own ports (named below) are in no device
// list: each open port would otherwise show up in the other direction's list, as a device to
// choose and as a device change.
class RtMidiSystem {
 public:
  explicit RtMidiSystem(const std::string& clientName = "Tonarium");
  ~RtMidiSystem();
  RtMidiSystem(const RtMidiSystem&) = delete;
  RtMidiSystem& operator=(const RtMidiSystem&) = delete;

  MidiInputPort& Input();
  MidiOutputPort& Output();
  MidiPorts Ports() { return {&Input(), &Output()}; }

  // The name of the API in use ("alsa", "jack", ...), for the log.
  std::string ApiName() const;
  // The last error or warning RtMidi reported, empty when none.
  std::string LastError() const;

  class InputImpl;
  class OutputImpl;

 private:
  std::unique_ptr<InputImpl> input_;
  std::unique_ptr<OutputImpl> output_;
};

// Port names as the user should see and the settings should keep them: ALSA's trailing
// "client:port" numbers change when a device is plugged in again, so they are dropped.
std::string CleanPortName(const std::string& name, bool alsa);

// The names the program gives its own ports on the MIDI system.
inline constexpr char kOwnInputPort[] = "Tonarium In";
inline constexpr char kOwnOutputPort[] = "Tonarium Out";

// True when `name` (as a device list shows it) is one of the program's own ports, made by a MIDI
// client named `client`: "Tonarium:Tonarium In"; on JACK also "Tonarium-01:Tonarium Out", since
// JACK numbers a second client of a name already taken.
bool IsOwnPortName(const std::string& name, const std::string& client);

}  // namespace tnr
