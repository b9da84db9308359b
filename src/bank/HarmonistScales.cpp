/*
 * Reads, and for the GT-10 edits, the harmonist's note steps for a bank window. On other models
 * each voice's steps come from the system-data user scale that it loads. On the GT-10 they are
 * patch bytes from Base() + 110 on, with box k at offset k. Execute writes to the box that Menu
 * last recorded, so a Menu call must come before it.
 */
#include "bank/HarmonistScales.h"

#include "bank/BankDocument.h"
#include "model/ModelCodes.h"

namespace tnr {

namespace {

constexpr int32_t kHarmonistType = 16;
constexpr int32_t kUserScale = 29;

}  // namespace

bool HarmonistScales::GT10() const { return window_.PatchFormat() == kGT10; }

int32_t HarmonistScales::SystemScale(int voice) const {
  // A scale number outside 0 to 28 gives -1, which Title shows as not used and BoxText as empty.
  const int32_t s = voice == 0 ? window_.LoadHR1 : window_.LoadHR2;
  // The system data holds 29 user scales.
  return s >= 0 && s < 29 ? s : -1;
}

std::string HarmonistScales::Title(int voice) const {
  const std::string hr = voice == 0 ? "HR1" : "HR2";
  if (!GT10()) {
    const int32_t s = SystemScale(voice);
    // Scales are shown counting from 1, so scale 0 reads "Scale 1".
    return s < 0 ? hr + " : not used" : hr + " : Scale " + std::to_string(s + 1);
  }
  const int32_t b = Base();
  // A voice counts as on when byte b is 1, byte b + 1 is the harmonist type, and that voice's
  // scale byte (b + 100 or b + 104) names the user scale.
  const bool on = window_.Data(b) == 1 && window_.Data(b + 1) == kHarmonistType &&
                  window_.Data(b + (voice == 0 ? 100 : 104)) == kUserScale;
  return "FX-" + std::to_string(fx_ + 1) + ": " + hr + (on ? " (on)" : " (off)");
}

std::string HarmonistScales::BoxText(int box) const {
  if (box < 0 || box >= kBoxes) return {};
  const ProgramData& data = window_.Services().data;
  const int32_t note = box % 12;
  if (GT10()) return StepText(data, window_.Data(Base() + 110 + box), note);
  const int32_t s = SystemScale(box / 12);
  if (s < 0) return {};
  // Each scale is 12 bytes starting at byte 7; scale 2, note 4 reads byte 12 × 2 + 7 + 4 = 35.
  return StepText(data, window_.SysData(12 * s + 7 + note), note);
}

std::optional<StepMenu> HarmonistScales::Menu(int box) {
  if (!GT10() || box < 0 || box >= kBoxes) return std::nullopt;
  selected_ = box;
  StepMenu menu = StepMenuOf(window_.Services().data, box % 12, kFirstStepId);
  if (box % 12 == 0) menu.extras.push_back({kFillInId, "fill-in  ->>"});
  return menu;
}

void HarmonistScales::Execute(int32_t id) {
  if (!GT10()) return;
  // p is the byte of the box that Menu recorded.
  const int32_t p = Base() + 110 + selected_;
  if (id == kFillInId) {
    // Only from a C box: the other eleven notes of its voice take its step.
    if (selected_ % 12 != 0) return;
    const uint8_t v = window_.Data(p);
    for (int32_t j = 1; j <= 11; ++j) window_.SetData(p + j, v);
    return;
  }
  // The popup offers steps 0 to 48; an id of another window's popup writes nothing.
  if (id < kFirstStepId || id > kFirstStepId + 48) return;
  window_.SetData(p, static_cast<uint8_t>(id - kFirstStepId));
}

}  // namespace tnr
