#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "model/Patch.h"

namespace tnr {

// What the transfer panels use of a bank window: its model and caption, its patches for a bulk
// send, and the cell that a single patch from the unit fills.
class TransferWindow {
 public:
  virtual ~TransferWindow() = default;
  virtual int32_t PatchFormat() const = 0;
  virtual std::string Caption() const = 0;  // UTF-8, as the window shows it
  virtual bool IsPresets() const = 0;
  // The patches in collection order, deleted ones included: positions 1 .. PatchIndexCount.
  virtual int32_t PatchIndexCount() const = 0;
  // The patch at a position; nullptr outside them.
  virtual const cPatch* PatchAt(int32_t position) const = 0;
  // The patches that are not deleted.
  virtual int32_t patchCount() const = 0;
  // The patch the unit sent replaces the one in the cell noted when the request began. The
  // caller frees the received bytes afterwards. False when nothing was placed.
  virtual bool LoadPatchDone(std::span<const uint8_t> received) = 0;
};

// A bank window that may close while a panel serves it: answers the window, or nullptr once it
// has gone.
using TransferWindowRef = std::function<TransferWindow*()>;

}  // namespace tnr
