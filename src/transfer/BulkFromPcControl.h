#pragma once
#include <array>

#include "transfer/BulkFromPc.h"
#include "transfer/TransferPanelParts.h"
#include "foundation/DetailPanel.h"

class QLabel;

namespace tnr {

class Button;
class ProgressBar;

// The panel of the main window that sends a bank window's patches to the unit: it tells the
// user how to get the unit ready, sends on Start, shows the patch being sent and the progress,
// and offers Re-send and Done at the end. A view over BulkFromPc.
class BulkFromPcControl : public DetailPanel {
  Q_OBJECT
 public:
  static constexpr int32_t kWidth = 4770;
  static constexpr int32_t kHeight = 3390;

  BulkFromPcControl(TransferServices& services, TransferWindowRef window, QWidget* parent = nullptr);

  BulkFromPc& Transfer() { return transfer_; }
  // Prepares the panel for the window; the main window calls it right after making the panel.
  void CalcNumMessages() { transfer_.CalcNumMessages(); }
  void Abort() override { transfer_.Cancel(); }

  QLabel* Line(int index) const;  // the instruction labels by their index, 0 to 5
  QLabel* SendingLabel() const { return sending_; }
  QLabel* PatchLabel() const { return patch_; }
  // How the send ended (how many patches reached the unit, which did not), or why it did not start.
  QLabel* EndLine() const { return end_; }
  ProgressBar* ProgressBar1() const { return bar_; }
  Button* OkButton() const { return ok_; }
  Button* CancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void LayOut();
  void FitEndLine();
  void Refresh();

  const Themes& themes_;
  int extra_ = 0;  // pixels wider than designed, for the font's texts
  BulkFromPc transfer_;
  std::array<QLabel*, 8> lines_{};  // Label1 by index; 6 is not used
  QLabel* arrow_;
  QLabel* sending_;
  QLabel* patch_;
  QLabel* end_;
  ProgressBar* bar_;
  Button* ok_;
  Button* cancel_;
};

}  // namespace tnr
