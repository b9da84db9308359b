#include "bank/BankGrid.h"

#include "model/ModelCodes.h"

namespace tnr {
namespace {

constexpr BankGridShape kShapes[] = {
    {kGT3, 3, 35, 50, 35},
    {kGT5, 4, 20, 30, 20},
    {kGT6, 3, 35, 50, 35},
    {kGT8, 3, 35, 50, 35},
    {kGT10, 3, 50, 50, 50},
};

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
