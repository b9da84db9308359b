#include "bank/UnitSender.h"

#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"

namespace tnr {

bool LinkUnitSender::OutputChosen() const {
  return link_.Settings().outPort != MidiSettings::kPortNotSaved;
}

std::string LinkUnitSender::OutputName() const { return link_.Settings().outPortName; }

void LinkUnitSender::SendPatch(const cPatch& patch, int32_t address) {
  tnr::SendPatch(link_, patch, address);
}

uint64_t LinkUnitSender::UnitWrites(int32_t model) const { return link_.UnitWrites(model); }

UnitPlaying& LinkUnitSender::Playing() { return link_.Playing(); }

}  // namespace tnr
