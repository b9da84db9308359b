#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/ModelCodes.h"

namespace tnr::gtsim {

// A message the unit sends, `delayMs` after the previous one it sent (the first after the
// message that caused it).
struct Outgoing {
  double delayMs = 0;
  std::vector<uint8_t> bytes;
};

// How the simulated unit misbehaves on request.
struct Behaviour {
  double answerDelayMs = 0;   // wait this long before answering a request
  bool silent = false;        // never answer
  bool badChecksums = false;  // answer with a wrong checksum in every message
  double minGapMs = 0;        // flag SysEx messages certainly sent closer together than this
  int cutAfter = -1;          // every dump and answer stops after this many SysEx messages (-1: never)
  // A write of the unit's own device id into its system data (GT-8 01 04 00 03, GT-10 00 02 00 03)
  // is taken at once: later messages must carry the new id.
  bool takesDeviceId = false;
  // The channel (0..15) on which the unit follows a bank select and a program change: it steps to
  // its user patch bank × 100 + program, whose bytes its temporary patches then hold (a number
  // it has no user patch for leaves them as they were). -1: it follows none.
  int channel = -1;
};

// How a bulk dump goes out.
struct DumpOptions {
  double speed = 1;  // pace: 1 is MIDI wire speed, 10 ten times as fast
  // After every `mixEvery`-th SysEx message (0: never) the player moves the expression pedal and
  // the unit changes patch: a control change of `mixController` and a program change, channel 0.
  int mixEvery = 0;
  int mixController = 7;
};

// Two SysEx messages that were sent closer together than the minimum gap.
struct TooClose {
  int index;  // the later message, counted from 0 among the SysEx messages received
  double gapMs;  // the most they can have been apart when they were sent
};

// The memory of one GT unit of any of the five models, at the unit's own addresses: the system
// area (everything below the first user patch, and the GT-10's quick-setting records), the user
// patches and the temporary patch areas.
// It stores DT1 writes, answers RQ1 requests with DT1 messages as the real unit splits them,
// and sends a bulk dump and pedal control changes on request. The GT-3, GT-5 and GT-6 answer a
// request at a patch's first address with the whole patch, whatever size it names: the program
// asks them for a patch with sizes that name less (one byte on the GT-3 and GT-6) and counts on
// the whole patch coming back.
class Unit {
 public:
  explicit Unit(int32_t model, uint8_t deviceId = 0);

  int32_t Model() const { return model_; }
  uint8_t DeviceId() const { return deviceId_; }
  // Where the model keeps its own device id in its system data; -1 where it keeps none.
  static int32_t DeviceIdAddress(int32_t model);
  Behaviour behaviour;

  // A whole message arrived at `timeMs` (any clock that only moves forward), having been sent at
  // the earliest at `sentFromMs` (a bus carries a message some time after it was sent; by
  // default it arrived at once). Returns the answer.
  std::vector<Outgoing> Receive(std::span<const uint8_t> message, double timeMs, double sentFromMs = -1);

  // The system area and every user patch, paced at MIDI wire speed unless told otherwise.
  std::vector<Outgoing> BulkDump(const DumpOptions& options = {}) const;
  // Fills every user patch with bytes made from `seed` (the same seed, the same bytes).
  void Fill(uint32_t seed);
  // A control change from the unit's pedals on `channel` (0..15).
  static std::vector<uint8_t> PedalControl(int channel, int controller, int value);

  // Memory by unit address (four 7-bit bytes in one number). Nothing for an address the unit lacks.
  std::optional<uint8_t> Read(int32_t address) const;
  // False (and nothing stored) for an address the unit lacks.
  bool Write(int32_t address, uint8_t value);

  int UserPatchCount() const;
  // The first address of user patch n (0-based), or -1.
  int32_t UserPatchAddress(int n) const;
  // The temporary patch areas the program writes to (more than one where callers differ).
  std::vector<int32_t> TempPatchAddresses() const;
  // The model's patch bytes stored at `base` (a user or temporary patch address), index 0 to last.
  std::vector<uint8_t> PatchBytes(int32_t base) const;

  // A DT1 message of this unit's model and device id.
  std::vector<uint8_t> DataSet(int32_t address, std::span<const uint8_t> data, bool badChecksum = false) const;

  // What arrived.
  int messagesReceived = 0;   // every message
  int sysexReceived = 0;      // SysEx messages
  int writesStored = 0;       // DT1 messages stored
  int requestsAnswered = 0;   // RQ1 messages answered
  int rejected = 0;           // SysEx that is not a valid Roland message for this unit
  int strayBytes = 0;         // DT1 bytes at addresses the unit lacks
  std::vector<TooClose> tooClose;
  double closestGapMs = -1;  // the smallest such bound between two SysEx messages, -1 before two arrived
  // Each step to another patch, in order: what the unit played up to then.
  struct Step {
    int patch = -1;  // the user patch stepped to; -1 when the unit has none of that number
    std::vector<std::vector<uint8_t>> before;  // each temporary patch (PatchBytes) just before
  };
  std::vector<Step> steps;
  // Forget what arrived: the counters, the pairs that came too close, the steps and the last
  // arrival time.
  void ResetCounters();

 private:
  struct Patch {
    std::array<uint8_t, kPatchBytes> bytes{};
  };
  // The patch holding an address, with the byte index there; nullptr when it is no patch byte.
  const uint8_t* Locate(int32_t address) const;
  uint8_t* Locate(int32_t address);
  std::vector<Outgoing> Answer(int32_t address, int32_t size) const;
  // True for a byte of the GT-10's quick-setting records, which are system data.
  bool IsQuickSetting(int32_t address) const;
  // True when the address is the first of a user or temporary patch.
  bool IsPatchStart(int32_t address) const;
  // What goes out of what the unit would send, when it is to be cut off.
  std::vector<Outgoing> Cut(std::vector<Outgoing> out) const;
  // A channel message (no SysEx): a bank select or program change on the unit's channel.
  void ChannelMessage(std::span<const uint8_t> m);


  int32_t model_;
  uint8_t deviceId_;
  uint8_t userFirst_;  // first address byte of user patch 0
  std::vector<uint8_t> tempFirst_;
  std::vector<Patch> user_;
  std::vector<Patch> temp_;
  std::vector<int16_t> offsetToIndex_;  // (block * 128 + offset) -> patch byte, or -1
  std::map<int32_t, uint8_t> system_;   // sparse, by linear address
  double lastSentFromMs_ = -1;  // the earliest send time of the last SysEx message
  int bank_ = 0;  // the last bank select on the unit's channel
};

// Address helpers of the Roland 7-bit address space.
int32_t ToLinear(int32_t address);
int32_t FromLinear(int32_t linear);

}  // namespace tnr::gtsim
