#pragma once
#include <cstdint>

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
  // Queues the patch, in its own model's messages, to the unit address. True when anything of it
  // went to the unit (MidiLink::UnitWrites moved on); false where the link refused it (a port
  // gone).
  virtual bool SendPatch(const cPatch& patch, int32_t address) = 0;
  // The record of what the unit plays: the program's one record (the MIDI link's), which follows
  // every write of the link and which the editor keeps too.
  virtual UnitPlaying& Playing() = 0;
};

// The sender of the running program: the model's patch sender over the MIDI link.
class LinkUnitSender : public UnitSender {
 public:
  explicit LinkUnitSender(MidiLink& link) : link_(link) {}
  bool OutputChosen() const override;
  bool SendPatch(const cPatch& patch, int32_t address) override;
  UnitPlaying& Playing() override;

 private:
  MidiLink& link_;
};

}  // namespace tnr
