// The layouts of the expression pedal, control pedal and assign pages, one row list per group.
#include "editor/PageLayout.h"

namespace tnr {

using namespace page;

std::span<const PageRow> AssignLayoutRows(int32_t group) {
  switch (group) {
    default:
      return {};
  }
}

}  // namespace tnr
