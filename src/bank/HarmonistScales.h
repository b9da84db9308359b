#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "bank/UserSteps.h"

namespace tnr {

class BankDocument;

// What the harmonist window shows and changes of a bank window's current patch: the two user
// scales that harmony voices HR1 and HR2 play. The GT-3 to GT-8 keep their user scales in the
// system data that the file carries and the patch names one: they are shown read-only. A GT-10
// patch carries a pair of scales in each FX block: the pair of the chosen block is shown and every
// note can be set, through the window's bytes (which note the change).
// Box k (0 to 23): voice k / 12, input note k % 12 (C to B).
class HarmonistScales {
 public:
  static constexpr int kBoxes = 24;
  static constexpr int32_t kFirstStepId = 8192;  // + step 0 to 48
  static constexpr int32_t kFillInId = 8345;

  explicit HarmonistScales(BankDocument& window) : window_(window) {}

  bool GT10() const;
  // The FX block shown (GT-10): 0 FX1, 1 FX2.
  int32_t Fx() const { return fx_; }
  void SetFx(int32_t f) { fx_ = f == 1 ? 1 : 0; }
  int32_t Selected() const { return selected_; }

  // The title of voice 0 (HR1) or 1 (HR2): "HR1 : Scale 3", "HR1 : not used", "FX-2: HR1 (on)".
  std::string Title(int voice) const;
  // The text of a box; empty for a voice that plays no user scale.
  std::string BoxText(int box) const;
  // The popup of a box, which becomes the selected one; none outside the GT-10. The C boxes
  // offer "fill-in  ->>" too.
  std::optional<StepMenu> Menu(int box);
  // A popup command: step v (kFirstStepId + v) into the selected box, or its value into the
  // voice's other eleven notes (kFillInId). Anything else, or outside the GT-10, changes nothing.
  void Execute(int32_t id);

 private:
  int32_t Base() const { return 256 + 470 * fx_; }
  // The user scale of a voice in the system data, -1 none (GT-3 to GT-8).
  int32_t SystemScale(int voice) const;

  BankDocument& window_;
  int32_t fx_ = 0;
  int32_t selected_ = 0;
};

}  // namespace tnr
