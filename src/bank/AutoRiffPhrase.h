#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "bank/UserSteps.h"

namespace tnr {

class BankDocument;

// What the auto-riff window shows and changes of a bank window's current patch: the user phrase
// that its auto riff plays, 16 steps for each of the 12 input notes. The GT-3, GT-6 and GT-8 keep
// their user phrases in the system data that the file carries and the patch names one: it is
// shown read-only. A GT-10 patch carries a phrase in each FX block: the phrase of the chosen block
// is shown and every step can be set, through the window's bytes (which note the change).
// Eight steps show at a time, from the scroll position; box 8 * c + r is row r of column c.
class AutoRiffPhrase {
 public:
  static constexpr int kColumns = 12;
  static constexpr int kRows = 8;
  static constexpr int kBoxes = kColumns * kRows;
  static constexpr int kSteps = 16;
  static constexpr int32_t kMaxScroll = kSteps - kRows;
  static constexpr int32_t kFirstStepId = 4096;  // + step 0 to 48
  static constexpr int32_t kRepeatId = 4145;
  static constexpr int32_t kEndId = 4146;

  explicit AutoRiffPhrase(BankDocument& window) : window_(window) {}

  bool GT10() const;
  // The phrase of the system data that the patch plays, -1 none (GT-3, GT-6, GT-8).
  int32_t Phrase() const;
  int32_t Fx() const { return fx_; }
  void SetFx(int32_t f) { fx_ = f == 1 ? 1 : 0; }
  // The first step shown, 0 to 8.
  int32_t Scroll() const { return scroll_; }
  void SetScroll(int32_t t);
  int32_t Selected() const { return selected_; }

  // "Phrase Number 3", "FX-1 (on)"; empty when the patch plays no user phrase (GT-3 to GT-8).
  std::string Title() const;
  // "Step 1" .. for the rows at the scroll position.
  std::string StepHead(int row) const;
  // The text of a box; empty without a phrase.
  std::string BoxText(int box) const;
  // The popup of a box, which becomes the selected one; none outside the GT-10.
  std::optional<StepMenu> Menu(int box);
  // A popup command into the selected box: step v (kFirstStepId + v), "repeat" or "end".
  // Anything else, or outside the GT-10, changes nothing.
  void Execute(int32_t id);
  // Every column takes the 16 steps of column C, shown or not (GT-10).
  void FillIn();

 private:
  int32_t Base() const { return 256 + 470 * fx_; }
  int32_t StepByte(int box) const;

  BankDocument& window_;
  int32_t fx_ = 0;
  int32_t scroll_ = 0;
  int32_t selected_ = 0;
};

}  // namespace tnr
