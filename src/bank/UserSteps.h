#pragma once
// The harmony steps that the user scales and user phrases hold: a note counted in semitones from
// the played note, plus 24. Their texts, and the popup that offers every step under the name of
// the note it gives.
#include <cstdint>
#include <string>
#include <vector>

namespace tnr {

struct ProgramData;

// The text of a step for the input note (0 = C .. 11 = B): sign, note name and octave marks,
// "repeat" (49), "end" (50); "?" above 50 or when the note names are missing.
std::string StepText(const ProgramData& data, int32_t step, int32_t note);

struct StepMenuItem {
  int32_t id = 0;
  std::string caption;
};

struct StepSubmenu {
  std::string caption;  // the note the steps give
  std::vector<StepMenuItem> items;
};

// The popup of a step box: a submenu per note, from the note 11 semitones above the input note
// down to the input note itself, each holding the steps that give it, highest first (step 48
// only under the input note), so that each of the steps 0 to 48 is offered once; step v has the
// id firstId + v. After a separator, the window's own entries.
struct StepMenu {
  std::vector<StepSubmenu> submenus;
  std::vector<StepMenuItem> extras;
};
StepMenu StepMenuOf(const ProgramData& data, int32_t note, int32_t firstId);

}  // namespace tnr
