#pragma once
// Patches dragged between bank windows travel as one transfer block under a data type of our
// own. Its name carries a version, so that a later layout of the block is never taken for this
// one.
#include <memory>

#include "model/PatchClipBlock.h"

class QMimeData;

namespace tnr {

inline constexpr char kPatchClipMimeType[] = "application/x-tonarium-patch-clip.v1";

std::unique_ptr<QMimeData> MimeOfBlock(const PatchClipBlock& block);
// The bytes offered under our type, as they are: nothing when the data lacks the type. The
// reader checks them before it trusts any of them.
PatchClipBlock BlockOfMime(const QMimeData* mime);

}  // namespace tnr
