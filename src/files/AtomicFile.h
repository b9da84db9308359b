#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "model/Outcome.h"

namespace tnr {

// Writes `bytes` to a temporary file in the target's folder and renames it over the target only
// when all of it is written and flushed: a failed write never destroys the old file, and the
// outcome says why it failed. `failAfter` lets tests play a full disk: the write fails once that
// many bytes are written.
Outcome WriteFileAtomically(const std::string& path, std::string_view bytes,
                            size_t failAfter = std::numeric_limits<size_t>::max());

// A name in the target's folder that no file has yet ("<target>.tnrNNNNNN.tmp"), for a file that
// is written whole and then renamed over the target; empty when none was found.
std::string TemporaryPathBeside(const std::string& target);

}  // namespace tnr
