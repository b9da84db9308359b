#pragma once
// The unit's temporary patch as the messages that left the MIDI output have written it, and the
// wheel turn on the editor's first knob that the editor tests make as a user does.
#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "controls/RKnob.h"
#include "editor/EditForm.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/LoopbackMidi.h"

namespace tnr::testing {

// Turns the page's first knob one notch with the wheel, as the user does.
inline void TurnFirstKnob(EditForm& e) {
  RKnob* knob = e.RKnob1[0];
  ASSERT_TRUE(knob->isVisible());
  const QPoint over(10, 10);
  QMouseEvent move(QEvent::MouseMove, over, knob->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(knob, &move);
  const std::array<uint8_t, kPatchBytes> before = e.State().EditBuffer;
  const QPointF at(200, 200);
  QWheelEvent wheel(at, e.mapToGlobal(at), QPoint(), QPoint(0, knob->Value() < knob->Max() ? 120 : -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&e, &wheel);
  ASSERT_NE(e.State().EditBuffer, before);
}

// Roland addresses count in 7-bit bytes.
inline int32_t NextAddress(int32_t a) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (((a >> shift) & 0x7F) < 0x7F) return a + (1 << shift);
    a &= ~(0x7F << shift);
  }
  return a;
}

// The unit's temporary patch as the data sets that left the output have written it. A patch
// change has the unit load a patch of its own memory, which no message tells: every byte is
// unknown again until a data set writes it.
class UnitTempPatch {
 public:
  using Buffer = std::array<uint8_t, kPatchBytes>;

  explicit UnitTempPatch(int32_t model) : model_(model) {
    const int32_t base = EditTempAddress(model);
    for (int i = 0; i < LayoutOf(model)->bytesUsed; ++i)
      if (const int32_t address = ParamIndexToAddress(i, base, model); address != kNoAddress) {
        index_[address] = i;
        mapped_[static_cast<size_t>(i)] = true;
      }
    for (const SendBlock& b : SendBlocksOf(model))
      for (int i = b.first; i <= b.last; ++i) inSend_[static_cast<size_t>(i)] = true;
  }
  void Take(const MidiLink& link, const std::vector<LoopbackMidi::Sent>& sent) {
    // The address follows the model's header: what an empty message holds before its address,
    // checksum and end.
    const std::vector<uint8_t> header = link.BuildMessage(0, {}, model_, MidiLink::kDataSet);
    const size_t at = header.size() - 6;
    for (const LoopbackMidi::Sent& s : sent) {
      const std::vector<uint8_t>& b = s.bytes;
      if (!b.empty() && (b[0] & 0xF0) == 0xC0) written_.fill(false);
      if (b.size() < at + 6 || !std::equal(header.begin(), header.begin() + static_cast<long>(at), b.begin())) continue;
      int32_t address = b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
      for (size_t k = at + 4; k + 2 < b.size(); ++k, address = NextAddress(address))
        if (const auto it = index_.find(address); it != index_.end()) {
          bytes_[static_cast<size_t>(it->second)] = b[k];
          written_[static_cast<size_t>(it->second)] = true;
        }
    }
  }
  // Where the unit plays other bytes than `patch`, as "byte: unit/patch" lines (the first few,
  // then their count); empty for none. Bytes no send wrote are not the program's to check.
  std::string OtherThan(const Buffer& patch) const { return Listed(patch, false); }
  // The same, where every byte that a patch send carries must have been written ("byte: ?" when
  // it was not).
  std::string Holds(const Buffer& patch) const { return Listed(patch, true); }

 private:
  std::string Listed(const Buffer& patch, bool whole) const {
    std::string out;
    int n = 0;
    for (size_t i = 0; i < patch.size(); ++i) {
      const bool unknown = whole && inSend_[i] && mapped_[i] && !written_[i];
      if (!unknown && (!written_[i] || bytes_[i] == patch[i])) continue;
      if (++n <= kShown)
        out += std::to_string(i) + ": " + (unknown ? "?" : std::to_string(bytes_[i]) + "/" + std::to_string(patch[i])) +
               "\n";
    }
    if (n > kShown) out += "... " + std::to_string(n) + " bytes in all\n";
    return out;
  }

  static constexpr int kShown = 8;
  int32_t model_;
  std::map<int32_t, int> index_;
  Buffer bytes_{};
  std::array<bool, kPatchBytes> written_{};
  std::array<bool, kPatchBytes> inSend_{};
  std::array<bool, kPatchBytes> mapped_{};
};

}  // namespace tnr::testing
