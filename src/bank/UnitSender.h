#pragma once
#include <cstdint>
#include <string>

#include "midi/UnitPlaying.h"
#include "model/Patch.h"

namespace tnr {

class MidiLink;

// Where a bank window sends the patch the unit is to play. The program sends through the MIDI
// link; tests record what would go out.
class UnitSender {
 public:
  virtual ~UnitSender() = default;
  // True when the user has chosen a MIDI output port: nothing is sent otherwise.
  virtual bool OutputChosen() const = 0;
  // The chosen output port, by name: what one output heard, another output's unit has not.
  virtual std::string OutputName() const = 0;
  // Queues the patch, in its own model's messages, to the unit address.
  virtual void SendPatch(const cPatch& patch, int32_t address) = 0;
  // The count of messages sent so far that may have changed what the unit of `model` plays
  // (MidiLink::UnitWrites): one moved on since a send tells that the unit may have heard
  // something else after it.
  virtual uint64_t UnitWrites(int32_t model) const = 0;
  // The record of the last whole patch sent for the unit to play: the program's one record (the
  // MIDI link's), which the editor keeps too.
  virtual UnitPlaying& Playing() = 0;

  // The unit of `model` plays `bytes` on the output chosen now, and has heard nothing since.
  bool Plays(int32_t model, const UnitPlaying::Bytes& bytes) {
    return Playing().Plays(model, bytes, OutputName(), UnitWrites(model));
  }
  // `bytes` were sent just now for the unit of `model` to play (or are taken as what it plays), on
  // the output chosen.
  void Played(int32_t model, const UnitPlaying::Bytes& bytes) {
    Playing().Record(model, bytes, OutputName(), UnitWrites(model));
  }
};

// The sender of the running program: the model's patch sender over the MIDI link.
class LinkUnitSender : public UnitSender {
 public:
  explicit LinkUnitSender(MidiLink& link) : link_(link) {}
  bool OutputChosen() const override;
  std::string OutputName() const override;
  void SendPatch(const cPatch& patch, int32_t address) override;
  uint64_t UnitWrites(int32_t model) const override;
  UnitPlaying& Playing() override;

 private:
  MidiLink& link_;
};

}  // namespace tnr
