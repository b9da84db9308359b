// The layouts of the effect pages that several models share, one row list per group.
#include "editor/PageLayout.h"

namespace tnr {

using namespace page;

std::span<const PageRow> SharedLayoutRows(int32_t group) {
  switch (group) {
    default:
      return {};
  }
}

}  // namespace tnr
