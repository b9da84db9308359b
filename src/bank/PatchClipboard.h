#pragma once
#include <utility>

#include "model/PatchClipBlock.h"

namespace tnr {

// The patches the copy and cut commands of every bank window put aside for paste, one block for
// the whole program. A drag ends with it empty, except that an exchange carries the target's
// former patches back to the source window through it.
class PatchClipboard {
 public:
  // A block begins with its signature, never with 0: an empty clipboard offers nothing to paste.
  bool HoldsBlock() const { return !block_.empty() && block_.front() != 0; }
  const PatchClipBlock& Block() const { return block_; }
  void SetBlock(PatchClipBlock block) { block_ = std::move(block); }
  void Empty() { block_.clear(); }

 private:
  PatchClipBlock block_;
};

}  // namespace tnr
