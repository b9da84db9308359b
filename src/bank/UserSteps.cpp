/*
 * Turns harmony steps into text and builds the step box popup out of those texts.
 */
#include "bank/UserSteps.h"

#include "model/NameLists.h"

namespace tnr {

std::string StepText(const ProgramData& data, int32_t step, int32_t note) {
  int32_t v = step;
  return HarmonyStepText(data, v, note).value_or("?");
}

StepMenu StepMenuOf(const ProgramData& data, int32_t note, int32_t firstId) {
  StepMenu menu;
  for (int32_t i = 11; i >= 0; --i) {
    StepSubmenu sub{StepText(data, 24, note + i), {}};
    if (i == 0) sub.items.push_back({firstId + 48, StepText(data, 48, note)});
    // Steps 36+i, 24+i, 12+i and i all give the note i semitones up, an octave apart; for example,
    // i = 3 lists 39, 27, 15 and 3 in that order.
    for (int32_t v : {36 + i, 24 + i, 12 + i, i}) sub.items.push_back({firstId + v, StepText(data, v, note)});
    menu.submenus.push_back(std::move(sub));
  }
  return menu;
}

}  // namespace tnr
