// The layouts of the pages only one model has, one row list per code (codes that show the same
// effect in the FX1 and FX2 blocks share theirs).
#include "editor/PageLayout.h"

namespace tnr {

using namespace page;

std::span<const PageRow> ModelLayoutRows(int32_t code) {
  switch (code) {
    default:
      return {};
  }
}

}  // namespace tnr
