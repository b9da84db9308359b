#pragma once
#include <QIcon>
#include <cstdint>

namespace tnr {

// The detail list's icons are this many pixels square; their width enters the list's sizing.
constexpr int kDetailIconPixels = 24;

// The small picture of a detail-list icon number (1 to 10); an empty icon for any other.
QIcon DetailIconPicture(int32_t icon);

}  // namespace tnr
