/*
 * Binds the bank's sender to the MIDI link: the output choice, patch sending and the playing
 * record all come from that one link.
 */
#include "bank/UnitSender.h"

#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"

namespace tnr {

bool LinkUnitSender::OutputChosen() const {
  return link_.Settings().outPort != MidiSettings::kPortNotSaved;
}

bool LinkUnitSender::SendPatch(const cPatch& patch, int32_t address) {
  // The link's write count for this patch's format, taken before sending; a different count
  // afterwards shows something went out.
  const uint64_t before = link_.UnitWrites(patch.PatchFormat());
  tnr::SendPatch(link_, patch, address);
  return link_.UnitWrites(patch.PatchFormat()) != before;
}

UnitPlaying& LinkUnitSender::Playing() { return link_.Playing(); }

}  // namespace tnr
