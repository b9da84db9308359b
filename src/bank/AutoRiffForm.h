#pragma once
#include <array>
#include <memory>

#include "bank/AutoRiffPhrase.h"
#include "bank/StepWindow.h"

namespace tnr {

class XPSlider;

// The auto-riff window: the user phrase that the current patch's auto riff plays, eight of its
// sixteen steps at a time for each input note. Read-only for the GT-3, GT-6 and GT-8, whose
// phrases are system data; for the GT-10 the phrase of the chosen FX block, every step set from a
// popup of notes, "repeat" and "end", and Fill in copying column C to the other notes.
class AutoRiffForm : public StepWindow {
  Q_OBJECT
 public:
  explicit AutoRiffForm(const StepWindowServices& services, QWidget* owner = nullptr);
  ~AutoRiffForm() override;

  void SetInfo(BankDocument& window) override;
  void Execute(int32_t id) override;
  void ReDraw() override;
  void FXsel_Click(int16_t index);
  // The scroll bar moved: rows from step t + 1.
  void ARScroll_Change(int32_t t);
  void ARautoFillIn_Click();

  QLabel* Title() const { return title_; }
  QLabel* StepHead(int row) const { return heads_[static_cast<size_t>(row)]; }
  XPSlider* ARScroll() const { return scroll_; }
  Button* FillInButton() const { return fillIn_; }
  const AutoRiffPhrase* Phrase() const { return phrase_.get(); }

 protected:
  void BoxClicked(int box) override;
  void FxChosen(int32_t f) override { FXsel_Click(static_cast<int16_t>(f)); }
  void PaintLines(QPainter& painter) override;

 private:
  void ShowBoxes();

  std::unique_ptr<AutoRiffPhrase> phrase_;
  QLabel* title_ = nullptr;
  std::array<QLabel*, AutoRiffPhrase::kRows> heads_{};
  XPSlider* scroll_ = nullptr;
  Button* fillIn_ = nullptr;
};

}  // namespace tnr
