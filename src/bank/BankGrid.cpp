#include "bank/BankGrid.h"

#include <array>

#include "model/ModelFacts.h"

namespace tnr {
namespace {

// A line of boxes per bank of the model: its user banks, or in a preset window its preset banks
// from the line after the user banks on.
constexpr auto MakeShapes() {
  std::array<BankGridShape, std::size(kModelFacts)> shapes{};
  for (size_t k = 0; k < shapes.size(); ++k) {
    const ModelFacts& f = kModelFacts[k];
    shapes[k] = {f.model, f.patchesPerBank - 1, f.userBanks, f.presetBanks, f.userBanks};
  }
  return shapes;
}
constexpr auto kShapes = MakeShapes();

}  // namespace

const BankGridShape* GridShapeOf(int32_t model) {
  for (const BankGridShape& s : kShapes)
    if (s.model == model) return &s;
  return nullptr;
}

int32_t BankToSlot(int32_t model, int32_t bank) {
  const BankGridShape* s = GridShapeOf(model);
  if (!s) return 0;
  return bank == kTempBank ? s->userLines : bank;
}

int32_t SlotToBank(int32_t model, int32_t line) {
  const BankGridShape* s = GridShapeOf(model);
  if (!s) return 0;
  return line == s->userLines ? kTempBank : line;
}

bool HasUserBox(int32_t model, int32_t bank, int32_t num) {
  const BankGridShape* s = GridShapeOf(model);
  if (!s) return false;
  if (bank == kTempBank) return num == 0;
  return bank >= 0 && bank < s->userLines && num >= 0 && num <= s->lastPatchInBank;
}

}  // namespace tnr
