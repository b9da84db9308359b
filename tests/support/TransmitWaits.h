#pragma once
// Waits on the MIDI link's transmit queue, for tests that check what went to the unit: a check
// that nothing went out is sound only once nothing is left to go, and once the program has had
// the time it may take before a send of its own.
#include <QTest>
#include <functional>

#include "midi/MidiInput.h"
#include "midi/MidiLink.h"

namespace tnr::testing {

// Nothing is left to go out: the queue is empty, and neither the timer that paces it (which also
// runs while a removal's notice is due) nor a live change's timer runs.
inline bool TransmitOver(MidiLink& link) {
  return link.TxQueueCount() == 0 && !link.SysExTimer().IsActive() && !link.MIDILiveTimer().IsActive();
}

// Runs events until the link has sent what it had; false when it still has not after `ms`.
inline bool WaitForTransmitOver(MidiLink& link, int ms = 10000) {
  return QTest::qWaitFor([&link] { return TransmitOver(link); }, ms);
}

// A check that something did not go to the unit (`wentOut` tells whether it did, from what left
// the output): once the link has sent what it had, it watches on for as long as the program ever
// waits on a timer of its own before a send, so that a send queued late is seen too, and then
// lets what that queued leave. True when `wentOut` never held; false as soon as it does.
inline bool NothingGoesOut(MidiLink& link, const std::function<bool()>& wentOut, int ms = 10000) {
  if (!WaitForTransmitOver(link, ms) || wentOut()) return false;
  if (QTest::qWaitFor(wentOut, MidiInput::kLongestSendDelay)) return false;
  return WaitForTransmitOver(link, ms) && !wentOut();
}

}  // namespace tnr::testing
