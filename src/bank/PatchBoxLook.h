#pragma once
// How one patch box of the grid looks: its fill, outline and text colours, its edge strips and
// its text, from the state of its cell and the patch-list colours.
#include <cstdint>
#include <optional>
#include <string>

#include "bank/PatchGridLayout.h"
#include "foundation/Themes.h"

namespace tnr {

class BankDocument;

// The GT-10 categories the user has chosen to fade in the grids (the category filter window
// keeps the choice). Categories -2 (none) to 19, and -1 for a patch of another model.
class CategoryFading {
 public:
  virtual ~CategoryFading() = default;
  virtual bool Faded(int32_t category) const = 0;
};

// The grid's own colours.
constexpr OleColour kGridBackground = Rgb(36, 72, 128);
constexpr OleColour kGridBar = Rgb(128, 160, 224);
constexpr OleColour kClearedOutline = Rgb(224, 224, 224);

// What the box's cell is now.
struct BoxState {
  bool present = false;     // a live patch (always in a preset window)
  bool dropTarget = false;  // under a drag that would land here
  bool dragSource = false;  // the box the running drag started from
  bool marked = false;      // the window's current patch
  bool isPresets = false;
  bool faded = false;  // its category is faded
  bool modified = false;
  bool notSaved = false;
};

struct BoxLook {
  OleColour fill = 0;
  OleColour outline = 0;
  OleColour text = 0;
  bool showText = true;
  // The colour of the strips at the box's left and right edges, when it has them.
  std::optional<OleColour> strips;
};

// The first rule that applies: a live patch under the drag (not its own source), the current
// patch, a preset, a live patch; then for an empty box under the drag, cleared empty boxes and
// the plain empty box. A faded colour keeps 60 % of itself over the grid's background.
BoxLook LookOfBox(const BoxState& state, const PatchListColours& colours, OleColour fontColour);

// The text of box (bank line, patch): the name of its live patch, else the name of the preset
// that belongs to its place; an empty temporary box has none. ANSI.
std::string BoxText(const BankDocument& document, const PatchGridLayout& layout, int32_t bank,
                    int32_t patch);

}  // namespace tnr
