#pragma once
// Helpers shared by the SysEx tests: wrapping messages into a Standard MIDI File, on top of the
// shared reading of fixtures and writing and reading of patch messages.
#include <cstdint>
#include <vector>

#include "../support/PatchMessages.h"
#include "midi/FileInfoBlock.h"
#include "midi/SysExMessage.h"
#include "midi/SysExParser.h"

namespace tnr::testing {

inline void AppendVariableLength(Bytes& out, uint32_t v) {
  Bytes groups;
  do {
    groups.insert(groups.begin(), static_cast<uint8_t>(v & 0x7F));
    v >>= 7;
  } while (v);
  for (size_t k = 0; k + 1 < groups.size(); ++k) groups[k] |= 0x80;
  out.insert(out.end(), groups.begin(), groups.end());
}

// A format-0 Standard MIDI File whose track holds the given events (already with delta times),
// framed by a tempo meta event and a note, and closed by the end-of-track event.
inline Bytes MidiFileWithEvents(const Bytes& events) {
  Bytes track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo
                 0x00, 0x90, 0x3C, 0x40};                    // note on
  track.insert(track.end(), events.begin(), events.end());
  track.insert(track.end(), {0x10, 0x80, 0x3C, 0x00,        // note off
                             0x00, 0xFF, 0x2F, 0x00});      // end of track
  Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 'M', 'T', 'r', 'k'};
  const auto n = static_cast<uint32_t>(track.size());
  file.insert(file.end(), {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                           static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

// Turns plain SysEx messages into SysEx events of a MIDI file track, with a channel message
// (program change) between them.
inline Bytes SysExToMidiEvents(const Bytes& syx) {
  Bytes events;
  size_t p = 0;
  while (p < syx.size()) {
    if (syx[p] != 0xF0) {
      ++p;
      continue;
    }
    size_t e = p + 1;
    while (e < syx.size() && syx[e] != 0xF7) ++e;
    // The program's own text blocks are framed by their length, which may hold an F7.
    if (p + 11 < syx.size() && syx[p + 1] == 0x00 && IsInfoTextCode(syx[p + 6]))
      e = p + 11 + (syx[p + 7] | syx[p + 8] << 8 | syx[p + 9] << 16 | syx[p + 10] << 24);
    events.push_back(0x14);
    events.push_back(0xF0);
    AppendVariableLength(events, static_cast<uint32_t>(e - p));
    events.insert(events.end(), syx.begin() + static_cast<std::ptrdiff_t>(p) + 1,
                  syx.begin() + static_cast<std::ptrdiff_t>(e) + 1);
    events.insert(events.end(), {0x00, 0xC0, 0x05});
    p = e + 1;
  }
  return events;
}

}  // namespace tnr::testing
