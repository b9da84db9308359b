#pragma once
// Waits on the MIDI link's transmit queue, for tests that check what went to the unit: a check
// that nothing went out is sound only once nothing is left to go.
#include <QTest>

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

}  // namespace tnr::testing
