#pragma once
// What the unit of each model plays, as far as the program knows: the bytes of its temporary
// patch, the output they went out on, and whose patch they are a version of. A party that has the
// unit play a whole patch records it; from then on the link tells the record of every write it
// makes to that unit. A write into the temporary patch changes the recorded bytes, and the unit
// still plays a version of the same patch; a write elsewhere (system data, user memories) leaves
// the record as it is. The record ends only where the program no longer knows what the unit holds:
// a patch change, a write into the temporary patch that it cannot place, or another output chosen.
// One record serves every party that has the unit play a patch (the bank windows and the editor).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/ModelCodes.h"

namespace tnr {

// What the record asks of the link at each question: the output chosen now, by the name the link
// knows it by.
class UnitLine {
 public:
  virtual ~UnitLine() = default;
  virtual std::string OutputName() const = 0;
};

// Whose patch the bytes the unit plays are a version of: a bank window and one of its patch
// records, compared and never followed. Empty: nobody's (a patch of a bulk send, one the editor
// holds alone).
struct PlayedSource {
  const void* window = nullptr;
  const void* patch = nullptr;
  bool operator==(const PlayedSource&) const = default;
};

class UnitPlaying {
 public:
  using Bytes = std::array<uint8_t, kPatchBytes>;
  // Who had the unit play the bytes. The editor's changes go on from its own record: while it
  // stands, the unit takes each change as the editor sends it.
  enum class By : uint8_t { kWindow, kEditor };
  using Source = PlayedSource;

  explicit UnitPlaying(const UnitLine& link) : link_(link) {}
  UnitPlaying(const UnitPlaying&) = delete;
  UnitPlaying& operator=(const UnitPlaying&) = delete;

  // The output chosen now, by the link's name for it: what one output heard, another output's
  // unit has not.
  std::string OutputName() const { return link_.OutputName(); }
  // `bytes` were just sent whole to the unit of `model`, or are taken as what it plays, on the
  // output chosen now, as a version of `source`'s patch. Nothing for a model of no unit.
  void Record(int32_t model, const Bytes& bytes, Source source = {}, By by = By::kWindow);
  // The unit of `model` plays `bytes`, every one of them as the program wrote it.
  bool Plays(int32_t model, const Bytes& bytes) const;
  // The unit of `model` plays a version of `source`'s patch: the last whole patch was that one,
  // whatever was changed in it since.
  bool PlaysPatchOf(int32_t model, const Source& source) const;
  // The editor's record of `model` stands: the unit heard nothing of its patch after the editor's
  // last send, whatever the editor has changed since and is about to send.
  bool EditorHeardLast(int32_t model) const;
  // The editor has taken another patch: its record of `model` (the model it edited) is no longer
  // its own, and still tells what the unit plays.
  void EditorMovedOn(int32_t model);
  // The patch records of `window` are gone or no longer what the unit heard (the window closed,
  // read its file again or converted them): the record keeps the bytes and names none of them.
  void Forget(const void* window);

  // What the link writes, told as it queues it for the output chosen now: `data` written at
  // `address` of `model`'s unit. A record made on another output is left as it is: its unit
  // hears none of it.
  void Wrote(int32_t model, int32_t address, std::span<const uint8_t> data);
  // Bytes queued for `address` that will never leave (removed from the queue): the unit keeps
  // whatever it held there, which the record no longer knows.
  void Dropped(int32_t model, int32_t address, size_t count);
  // The unit of `model` (0: of every model) plays what the program cannot tell: a patch change
  // went to it.
  void End(int32_t model);

 private:
  struct Entry {
    bool valid = false;
    By by = By::kWindow;
    // Each write, removal or end that touched the record counts one; the editor's record stands
    // while the count is what it was at the editor's last send.
    uint64_t changes = 0;
    uint64_t heardAt = 0;
    std::string output;
    Source source;
    Bytes bytes{};
  };
  Entry* EntryOf(int32_t model);
  // The record of `model` while it stands; nullptr otherwise.
  const Entry* Standing(int32_t model) const;
  // Puts `count` bytes at `address` into the record of `model` through `put` (index, k); a write the
  // record cannot place ends it.
  template <typename Put>
  void Place(int32_t model, int32_t address, size_t count, Put put);

  const UnitLine& link_;
  std::array<Entry, std::size(kAllModels)> entries_{};  // by ModelSlot
};

}  // namespace tnr
