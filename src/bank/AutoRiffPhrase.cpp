/*
 * Reads and changes the user phrase through the bank window. For a GT-10 the step bytes lie in the
 * patch data at Base() + 220 + StepByte(box), with Base at 256 plus 470 for each FX block. For the
 * GT-3, GT-6 and GT-8 they come from the window's system data, read only. Each column holds 16
 * consecutive bytes, and StepByte adds the scroll position to reach the row shown. Texts and menus
 * come from StepText and StepMenuOf, applied to the program's data.
 */
#include "bank/AutoRiffPhrase.h"

#include <algorithm>

#include "bank/BankDocument.h"
#include "model/ModelCodes.h"

namespace tnr {

namespace {

constexpr int32_t kAutoRiffType = 17;
constexpr int32_t kUserPhrase = 30;
// The system data holds ten user phrases of 192 bytes from byte 355; the GT-5 has none.
constexpr int32_t kSystemPhrases = 10;
constexpr int32_t kFirstPhraseByte = 355;
constexpr int32_t kPhraseBytes = 192;

}  // namespace

bool AutoRiffPhrase::GT10() const { return window_.PatchFormat() == kGT10; }

int32_t AutoRiffPhrase::Phrase() const {
  const int32_t model = window_.PatchFormat();
  // Only these three models name a system phrase through LoadAR, and values outside 0..9 give -1,
  // so BoxText never reads past the ten phrases.
  if (model != kGT3 && model != kGT6 && model != kGT8) return -1;
  const int32_t p = window_.LoadAR;
  return p >= 0 && p < kSystemPhrases ? p : -1;
}

// Clamping to 0..8 keeps StepByte within the 16 bytes of a column.
void AutoRiffPhrase::SetScroll(int32_t t) { scroll_ = std::clamp(t, 0, kMaxScroll); }

std::string AutoRiffPhrase::Title() const {
  if (GT10()) {
    const int32_t b = Base();
    // The title reads "on" only when byte 0 of the block is 1, byte 1 holds kAutoRiffType and byte
    // 212 holds kUserPhrase; for example fx_ 1 with any other value gives "FX-2 (off)".
    const bool on = window_.Data(b) == 1 && window_.Data(b + 1) == kAutoRiffType &&
                    window_.Data(b + 212) == kUserPhrase;
    return "FX-" + std::to_string(fx_ + 1) + (on ? " (on)" : " (off)");
  }
  const int32_t p = Phrase();
  return p < 0 ? std::string() : "Phrase Number " + std::to_string(p + 1);
}

std::string AutoRiffPhrase::StepHead(int row) const { return "Step " + std::to_string(scroll_ + row + 1); }

int32_t AutoRiffPhrase::StepByte(int box) const {
  // For example, box 19 with scroll 8 is column 2 (D), row 3: 32 + 8 + 3 = 43, the 12th step of
  // that column.
  return 16 * (box / kRows) + scroll_ + box % kRows;
}

std::string AutoRiffPhrase::BoxText(int box) const {
  if (box < 0 || box >= kBoxes) return {};
  const ProgramData& data = window_.Services().data;
  const int32_t column = box / kRows;
  if (GT10()) return StepText(data, window_.Data(Base() + 220 + StepByte(box)), column);
  const int32_t p = Phrase();
  if (p < 0) return {};
  // Phrase p starts at 355 + 192 * p; for example phrase 2, titled "Phrase Number 3", starts at
  // byte 739.
  return StepText(data, window_.SysData(kFirstPhraseByte + kPhraseBytes * p + StepByte(box)), column);
}

std::optional<StepMenu> AutoRiffPhrase::Menu(int box) {
  if (!GT10() || box < 0 || box >= kBoxes) return std::nullopt;
  selected_ = box;
  StepMenu menu = StepMenuOf(window_.Services().data, box / kRows, kFirstStepId);
  menu.extras = {{kRepeatId, "repeat"}, {kEndId, "end"}};
  return menu;
}

void AutoRiffPhrase::Execute(int32_t id) {
  // This accepts 4096 to 4146. The byte stored is id - 4096: notes give 0 to 48, "repeat" gives 49
  // and "end" gives 50, written into the box that Menu last selected.
  if (!GT10() || id < kFirstStepId || id > kEndId) return;
  window_.SetData(Base() + 220 + StepByte(selected_), static_cast<uint8_t>(id - kFirstStepId));
}

void AutoRiffPhrase::FillIn() {
  if (!GT10()) return;
  const int32_t first = Base() + 220;
  for (int32_t k = 0; k < kSteps; ++k) {
    const uint8_t v = window_.Data(first + k);
    // Byte k of column C goes to byte k of each of columns 1 to 11, whatever the scroll position.
    for (int32_t c = 1; c < kColumns; ++c) window_.SetData(first + 16 * c + k, v);
  }
}

}  // namespace tnr
