#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiPort.h"

namespace tnr {

// An in-process MIDI system for tests: device lists set by the test, an output that records what
// is sent (with the time of a clock the test supplies) and hands it to a far end, and an input
// into which the far end's messages are injected. Everything runs on the caller's thread.
class LoopbackMidi {
 public:
  struct OutputDevice {
    std::string name;
    bool hardware = true;
  };
  struct Sent {
    int64_t time;
    std::vector<uint8_t> bytes;
  };

  LoopbackMidi();

  MidiInputPort& Input() { return input_; }
  MidiOutputPort& Output() { return output_; }
  MidiPorts Ports() { return {&input_, &output_}; }

  // Replacing a list closes nothing: an open port stays on its device, as a driver's does, and
  // `OpenDevice` follows that device's name to its new index (-1 once it is gone).
  void SetInputDevices(std::vector<std::string> names) { inputNames_ = std::move(names); }
  void SetOutputDevices(std::vector<OutputDevice> devices) { outputDevices_ = std::move(devices); }

  // Devices that refuse to open (the state stays closed after open).
  void SetInputFails(bool fails) { inputFails_ = fails; }
  void SetOutputFails(bool fails) { outputFails_ = fails; }

  // The far end sends a message to the program's input.
  void Inject(std::vector<uint8_t> message) { input_.Inject(std::move(message)); }
  // The far end hears every message the program's output sends.
  void SetFarEnd(std::function<void(std::span<const uint8_t>)> farEnd) { farEnd_ = std::move(farEnd); }
  void SetClock(std::function<int64_t()> now) { now_ = std::move(now); }

  // Everything sent while the output was open, oldest first.
  const std::vector<Sent>& SentMessages() const { return sent_; }
  void ClearSent() { sent_.clear(); }
  // How often each port was opened and closed (a close counts only on an open port).
  int InputOpens() const { return input_.opens; }
  int InputCloses() const { return input_.closes; }
  int OutputOpens() const { return output_.opens; }
  int OutputCloses() const { return output_.closes; }

 private:
  class InPort final : public MidiInputPort {
   public:
    explicit InPort(LoopbackMidi& bus) : bus_(bus) {}
    int DeviceCount() override { return static_cast<int>(bus_.inputNames_.size()); }
    std::string DeviceName(int index) override;
    PortState State() const override { return state_; }
    int OpenDevice() const override;
    void Open(int index) override;
    void Start() override;
    void Stop() override;
    void Reset() override {}
    void Close() override;
    void Inject(std::vector<uint8_t> m) { Deliver(std::move(m)); }
    int opens = 0;
    int closes = 0;

   private:
    LoopbackMidi& bus_;
    PortState state_ = PortState::kClosed;
    std::string device_;  // the name of the open device
  };

  class OutPort final : public MidiOutputPort {
   public:
    explicit OutPort(LoopbackMidi& bus) : bus_(bus) {}
    int DeviceCount() override { return static_cast<int>(bus_.outputDevices_.size()); }
    std::string DeviceName(int index) override;
    bool IsHardware(int index) override;
    PortState State() const override { return state_; }
    int OpenDevice() const override;
    void Open(int index) override;
    void Start() override;
    void Stop() override;
    void Close() override;
    void SendShort(uint8_t status, uint8_t data1, uint8_t data2) override;
    void SendSysEx(std::span<const uint8_t> message) override;
    int opens = 0;
    int closes = 0;

   private:
    void Emit(std::vector<uint8_t> bytes);
    LoopbackMidi& bus_;
    PortState state_ = PortState::kClosed;
    std::string device_;  // the name of the open device
  };

  std::vector<std::string> inputNames_;
  std::vector<OutputDevice> outputDevices_;
  bool inputFails_ = false;
  bool outputFails_ = false;
  std::function<void(std::span<const uint8_t>)> farEnd_;
  std::function<int64_t()> now_;
  std::vector<Sent> sent_;
  InPort input_;
  OutPort output_;
};

}  // namespace tnr
