#pragma once
#include <array>

#include "transfer/LoadOnePatch.h"
#include "transfer/TransferPanelParts.h"
#include "foundation/DetailPanel.h"

class QLabel;

namespace tnr {

class Button;
class ProgressBar;

// The panel of the main window that loads one patch from the unit into a bank window's cell: it
// tells the user which mode the unit must be in, shows the progress of the reply and ends by
// itself when the reply is in (or with Done, once data arrived). A view over LoadOnePatch.
class LoadOnePatchControl : public DetailPanel {
  Q_OBJECT
 public:
  static constexpr int32_t kWidth = 4770;
  static constexpr int32_t kHeight = 2580;

  LoadOnePatchControl(TransferServices& services, TransferWindowRef window, QWidget* parent = nullptr);

  LoadOnePatch& Transfer() { return transfer_; }
  // As Cancel; the main window calls it when the panel must close.
  void Abort() override { transfer_.Cancel(); }

  QLabel* ModeLine() const { return mode_; }
  QLabel* PatchLine() const { return patch_; }
  ProgressBar* ProgressBar1() const { return bar_; }
  Button* CancelButton() const { return cancel_; }
  Button* DoneButton() const { return done_; }
  bool UnitStepsShown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void LayOut();
  void Refresh();

  const Themes& themes_;
  int extra_ = 0;  // pixels wider than designed, for the font's texts
  LoadOnePatch transfer_;
  QLabel* mode_;
  std::array<QLabel*, 3> steps_;
  QLabel* arrow_;
  QLabel* patch_;
  ProgressBar* bar_;
  Button* cancel_;
  Button* done_;
};

}  // namespace tnr
