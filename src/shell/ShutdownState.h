#pragma once
#include <cstdint>

namespace tnr {

// The program-wide flags of a shut-down that the document windows and the main window read.
struct ShutdownState {
  bool Closing = false;         // a shut-down is under way
  bool CloseCancelled = false;  // a document window refused to close
  int32_t WindowStateCount = 0; // window-state entries written during this shut-down
};

}  // namespace tnr
