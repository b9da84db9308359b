#include "platform/RtMidiPorts.h"

#include <QMetaObject>
#include <QObject>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <RtMidi.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif
#endif
#if defined(__UNIX_JACK__)
#include <jack/jack.h>
#endif

namespace tnr {
namespace {

RtMidi::Api ChosenApi() {
  const char* env = std::getenv("TONARIUM_MIDI_API");
  if (env && std::string(env) == "jack") return RtMidi::UNIX_JACK;
#if defined(__linux__)
  return RtMidi::LINUX_ALSA;
#elif defined(_WIN32)
  return RtMidi::WINDOWS_MM;
#elif defined(__APPLE__)
  return RtMidi::MACOSX_CORE;
#else
  return RtMidi::UNSPECIFIED;
#endif
}

// RtMidi's JACK side leaks its buffers when no server answers, so look for one first.
bool MidiSystemPresent(RtMidi::Api api) {
#if defined(__UNIX_JACK__)
  if (api == RtMidi::UNIX_JACK) {
    jack_status_t status;
    jack_client_t* probe = jack_client_open("tnr-probe", JackNoStartServer, &status);
    if (!probe) return false;
    jack_client_close(probe);
  }
#endif
  (void)api;
  return true;
}

// An object deliberately left to the end of the process; the leak checker is told so.
void KeepUntilExit(void* object) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_ignore_object(object);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  __lsan_ignore_object(object);
#endif
#endif
  (void)object;
}

// RtMidi reports through this instead of throwing or writing to stderr.
void KeepError(RtMidiError::Type, const std::string& text, void* userData) {
  *static_cast<std::string*>(userData) = text;
}

}  // namespace

std::string CleanPortName(const std::string& name, bool alsa) {
  if (!alsa) return name;
  size_t space = name.rfind(' ');
  if (space == std::string::npos) return name;
  std::string tail = name.substr(space + 1);
  size_t colon = tail.find(':');
  auto digits = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (colon == std::string::npos || !digits(tail.substr(0, colon)) || !digits(tail.substr(colon + 1)))
    return name;
  return name.substr(0, space);
}

bool IsOwnPortName(const std::string& name, const std::string& client) {
  if (client.empty() || name.rfind(client, 0) != 0) return false;
  std::string_view rest = std::string_view(name).substr(client.size());
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (rest.size() >= 3 && rest[0] == '-' && digit(rest[1]) && digit(rest[2])) rest.remove_prefix(3);
  if (rest.empty() || rest[0] != ':') return false;
  rest.remove_prefix(1);
  return rest == kOwnInputPort || rest == kOwnOutputPort;
}

// What an input and an output port share: the RtMidi object of its direction, the device list
// and the open/started state of the port.
template <class Rt>
class RtPort {
 public:
  // Opens RtMidi for the chosen API; without a MIDI system the port stays empty and lists no device.
  explicit RtPort(const std::string& client) : client_(client) {
    try {
      if (!MidiSystemPresent(ChosenApi())) throw RtMidiError("no JACK server", RtMidiError::NO_DEVICES_FOUND);
      midi_ = std::make_unique<Rt>(ChosenApi(), client);
      midi_->setErrorCallback(&KeepError, &error_);
      alsa_ = midi_->getCurrentApi() == RtMidi::LINUX_ALSA;
    } catch (const RtMidiError& e) {
      error_ = e.getMessage();
      midi_.reset();
    }
  }

  int Count() const { return static_cast<int>(Listed().size()); }
  std::string Name(int index) const {
    const auto list = Listed();
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return CleanPortName(list[static_cast<size_t>(index)].name, alsa_);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Device& d : Listed()) names.push_back(CleanPortName(d.name, alsa_));
    return names;
  }
  int OpenIndex() const {
    if (state_ < PortState::kOpen) return -1;
    const auto list = Listed();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name == openName_) return static_cast<int>(i);
    return -1;
  }
  void OpenPort(int index, const char* portName) {
    const auto list = Listed();
    if (!midi_ || state_ >= PortState::kOpen || index < 0 || index >= static_cast<int>(list.size())) return;
    const Device& d = list[static_cast<size_t>(index)];
    midi_->openPort(d.number, portName);
    if (!midi_->isPortOpen()) return;
    state_ = PortState::kOpen;
    openName_ = d.name;
  }
  void StartPort() {
    if (state_ >= PortState::kOpen) state_ = PortState::kStarted;
  }
  void StopPort() {
    if (state_ == PortState::kStarted) state_ = PortState::kOpen;
  }
  void ClosePort() {
    if (midi_) midi_->closePort();
    state_ = PortState::kClosed;
    openName_.clear();
  }

  std::string error_;
  std::unique_ptr<Rt> midi_;
  PortState state_ = PortState::kClosed;

 private:
  // A device as RtMidi lists it: its number there and its full name (on ALSA with the client and
  // port numbers, which tell two devices of one name apart).
  struct Device {
    unsigned number;
    std::string name;
  };
  // The system's devices without the program's own ports.
  std::vector<Device> Listed() const {
    std::vector<Device> list;
    if (!midi_) return list;
    const unsigned count = midi_->getPortCount();
    for (unsigned k = 0; k < count; ++k) {
      std::string name = midi_->getPortName(k);
      if (!IsOwnPortName(CleanPortName(name, alsa_), client_)) list.push_back({k, std::move(name)});
    }
    return list;
  }

  std::string client_;
  bool alsa_ = false;
  std::string openName_;  // the full name of the open device
};

class RtMidiSystem::InputImpl final : public QObject, public MidiInputPort, public RtPort<RtMidiIn> {
 public:
  explicit InputImpl(const std::string& client) : RtPort(client) {
    if (!midi_) return;
    midi_->ignoreTypes(false, true, true);
    midi_->setCallback(&InputImpl::Arrived, this);
  }
  ~InputImpl() override {
    if (midi_) {
      midi_->cancelCallback();
      midi_->closePort();
    }
  }

  int DeviceCount() override { return Count(); }
  std::string DeviceName(int index) override { return Name(index); }
  std::vector<std::string> DeviceNames() override { return Names(); }
  PortState State() const override { return state_; }
  int OpenDevice() const override { return OpenIndex(); }
  void Open(int index) override { OpenPort(index, kOwnInputPort); }
  void Start() override { StartPort(); }
  void Stop() override { StopPort(); }
  void Reset() override {}
  void Close() override { ClosePort(); }

 private:
  // RtMidi's thread: copy the bytes and hand them to the owner's thread.
  static void Arrived(double, std::vector<unsigned char>* message, void* userData) {
    if (!message || message->empty()) return;
    auto* self = static_cast<InputImpl*>(userData);
    std::vector<uint8_t> bytes(message->begin(), message->end());
    QMetaObject::invokeMethod(
        self, [self, bytes = std::move(bytes)]() mutable { self->Deliver(std::move(bytes)); },
        Qt::QueuedConnection);
  }
};

class RtMidiSystem::OutputImpl final : public MidiOutputPort, public RtPort<RtMidiOut> {
 public:
  explicit OutputImpl(const std::string& client) : RtPort(client) {}
  ~OutputImpl() override {
    if (!midi_) return;
    midi_->closePort();
    // RtMidi's JACK output frees its ring buffers before it closes its JACK client, whose process
    // thread may still be reading them: deleting it can crash (seen on a loaded machine). Its port
    // is closed, so the client stays idle; it goes with the process.
    if (midi_->getCurrentApi() == RtMidi::UNIX_JACK) KeepUntilExit(midi_.release());
  }

  int DeviceCount() override { return Count(); }
  std::string DeviceName(int index) override { return Name(index); }
  std::vector<std::string> DeviceNames() override { return Names(); }
  // RtMidi cannot tell hardware from software ports; ALSA's "Midi Through" is the one software
  // port every Linux machine has, and it must not win over a real interface.
  bool IsHardware(int index) override {
    std::string name = DeviceName(index);
    return !name.empty() && name.find("Midi Through") == std::string::npos;
  }
  PortState State() const override { return state_; }
  int OpenDevice() const override { return OpenIndex(); }
  void Open(int index) override { OpenPort(index, kOwnOutputPort); }
  void Start() override { StartPort(); }
  void Stop() override { StopPort(); }
  void Close() override { ClosePort(); }
  void SendShort(uint8_t status, uint8_t data1, uint8_t data2) override {
    if (state_ < PortState::kOpen) return;
    uint8_t kind = status & 0xF0;
    std::vector<unsigned char> m{status, data1};
    if (kind != 0xC0 && kind != 0xD0) m.push_back(data2);
    midi_->sendMessage(&m);
  }
  void SendSysEx(std::span<const uint8_t> message) override {
    if (state_ < PortState::kOpen || message.empty()) return;
    midi_->sendMessage(message.data(), message.size());
  }
};

RtMidiSystem::RtMidiSystem(const std::string& clientName)
    : input_(std::make_unique<InputImpl>(clientName)), output_(std::make_unique<OutputImpl>(clientName)) {}

RtMidiSystem::~RtMidiSystem() = default;

MidiInputPort& RtMidiSystem::Input() { return *input_; }
MidiOutputPort& RtMidiSystem::Output() { return *output_; }

std::string RtMidiSystem::ApiName() const {
  if (input_->midi_) return RtMidi::getApiName(input_->midi_->getCurrentApi());
  if (output_->midi_) return RtMidi::getApiName(output_->midi_->getCurrentApi());
  return RtMidi::getApiName(ChosenApi());
}

std::string RtMidiSystem::LastError() const {
  return !output_->error_.empty() ? output_->error_ : input_->error_;
}

}  // namespace tnr
