#pragma once
// What the unit of each model plays, as far as the program had it play a whole patch: the bytes,
// the output they went out on and the unit's count of writes (MidiLink::UnitWrites) just after.
// Anything written to that unit since moves the count on, and the record no longer tells what it
// plays. One record serves every party that has the unit play a patch (the bank windows and the
// editor): each asks of the same last send.
#include <array>
#include <cstdint>
#include <string>

#include "model/ModelCodes.h"

namespace tnr {

class UnitPlaying {
 public:
  using Bytes = std::array<uint8_t, kPatchBytes>;
  // Who had the unit play the bytes. The editor's changes go on from its own record: while it
  // stands, the unit takes each change as the editor sends it.
  enum class By : uint8_t { kWindow, kEditor };

  // `bytes` were sent whole to the unit of `model` on `output`, or are taken as what it plays
  // there; `writes` is the unit's count of writes after them. Nothing for a model of no unit.
  void Record(int32_t model, const Bytes& bytes, const std::string& output, uint64_t writes, By by = By::kWindow);
  // The unit of `model` plays `bytes` on `output`, its count of writes being `writes` now: they
  // are the bytes of its record, made on that output at that count.
  bool Plays(int32_t model, const Bytes& bytes, const std::string& output, uint64_t writes) const;
  // The editor's record of `model` stands on `output` at `writes`: the unit heard nothing after
  // the editor's last send, whatever the editor has changed since and is about to send.
  bool EditorHeardLast(int32_t model, const std::string& output, uint64_t writes) const;
  // The editor has taken another patch: no record is its own any more. Each still tells what the
  // unit plays.
  void EditorMovedOn();

 private:
  struct Entry {
    bool valid = false;
    By by = By::kWindow;
    uint64_t writes = 0;
    std::string output;
    Bytes bytes{};
  };
  // The record of `model` while it stands on `output` at `writes`; nullptr otherwise.
  const Entry* Standing(int32_t model, const std::string& output, uint64_t writes) const;

  std::array<Entry, std::size(kAllModels)> entries_{};  // by ModelSlot
};

}  // namespace tnr
