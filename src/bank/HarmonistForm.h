#pragma once
#include <array>
#include <memory>

#include "bank/HarmonistScales.h"
#include "bank/StepWindow.h"

namespace tnr {

// The harmonist window: the two user scales that the current patch's harmony voices play, each
// input note with the note it gives. Read-only for the GT-3 to GT-8, whose scales are system
// data; for the GT-10 the pair of the chosen FX block, every note set from a popup of notes,
// and a C box's step filled into its voice's other notes.
class HarmonistForm : public StepWindow {
  Q_OBJECT
 public:
  explicit HarmonistForm(const StepWindowServices& services, QWidget* owner = nullptr);
  ~HarmonistForm() override;

  void SetInfo(BankDocument& window) override;
  void Execute(int32_t id) override;
  // The FX block shown: 0 FX1, 1 FX2 (GT-10).
  void FXsel_Click(int16_t index);

  QLabel* Title(int voice) const { return titles_[static_cast<size_t>(voice)]; }
  const HarmonistScales* Scales() const { return scales_.get(); }

 protected:
  void BoxClicked(int box) override;
  void FxChosen(int32_t f) override { FXsel_Click(static_cast<int16_t>(f)); }
  void PaintLines(QPainter& painter) override;

 private:
  void ShowBoxes();

  std::unique_ptr<HarmonistScales> scales_;
  std::array<QLabel*, 2> titles_{};
};

}  // namespace tnr
