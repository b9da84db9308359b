#pragma once
// What the unit of each model plays, as far as the program had it play a whole patch: the bytes,
// the output they went out on and the unit's count of writes (MidiLink::UnitWrites) just after.
// Anything written to that unit since moves the count on, and the record no longer tells what it
// plays. One record serves every party that has the unit play a patch (the bank windows and the
// editor): each asks of the same last send, and the record judges it by what the link knows now.
#include <array>
#include <cstdint>
#include <string>

#include "model/ModelCodes.h"

namespace tnr {

// What the record asks of the link at each question: the output chosen now, by the name the link
// knows it by, and the count of writes that may have changed what the unit of `model` plays.
class UnitLine {
 public:
  virtual ~UnitLine() = default;
  virtual std::string OutputName() const = 0;
  virtual uint64_t UnitWrites(int32_t model) const = 0;
};

class UnitPlaying {
 public:
  using Bytes = std::array<uint8_t, kPatchBytes>;
  // Who had the unit play the bytes. The editor's changes go on from its own record: while it
  // stands, the unit takes each change as the editor sends it.
  enum class By : uint8_t { kWindow, kEditor };

  explicit UnitPlaying(const UnitLine& link) : link_(link) {}
  UnitPlaying(const UnitPlaying&) = delete;
  UnitPlaying& operator=(const UnitPlaying&) = delete;

  // The output chosen now, by the link's name for it: what one output heard, another output's
  // unit has not.
  std::string OutputName() const { return link_.OutputName(); }
  // `bytes` were just sent whole to the unit of `model`, or are taken as what it plays, on the
  // output chosen now. Nothing for a model of no unit.
  void Record(int32_t model, const Bytes& bytes, By by = By::kWindow);
  // The unit of `model` plays `bytes`: they are the bytes of its record, made on the output chosen
  // now, and nothing was written to that unit since.
  bool Plays(int32_t model, const Bytes& bytes) const;
  // The editor's record of `model` stands: the unit heard nothing after the editor's last send,
  // whatever the editor has changed since and is about to send.
  bool EditorHeardLast(int32_t model) const;
  // The editor has taken another patch: its record of `model` (the model it edited) is no longer
  // its own, and still tells what the unit plays.
  void EditorMovedOn(int32_t model);

 private:
  struct Entry {
    bool valid = false;
    By by = By::kWindow;
    uint64_t writes = 0;
    std::string output;
    Bytes bytes{};
  };
  // The record of `model` while it stands; nullptr otherwise.
  const Entry* Standing(int32_t model) const;

  const UnitLine& link_;
  std::array<Entry, std::size(kAllModels)> entries_{};  // by ModelSlot
};

}  // namespace tnr
