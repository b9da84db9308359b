#pragma once
#include <array>

#include "transfer/BulkToPc.h"
#include "transfer/TransferPanelParts.h"
#include "foundation/DetailPanel.h"

class QLabel;
class QListWidget;

namespace tnr {

class Button;

// The panel of the main window that receives a bulk dump from the unit: the steps on the unit,
// the choice of the window the data goes to, the bytes received and the message that came last;
// Done (or Enter) loads what arrived, Cancel (or Escape) drops it. A view over BulkToPc.
class BulkToPcControl : public DetailPanel {
  Q_OBJECT
 public:
  static constexpr int32_t kWidth = 4770;
  static constexpr int32_t kHeight = 4860;

  BulkToPcControl(TransferServices& services, BulkReceiveHost& host, QWidget* parent = nullptr);

  BulkToPc& Transfer() { return transfer_; }
  // The main window lists the windows again whenever it counts them anew.
  void MakeFileList() override { transfer_.MakeFileList(); }
  void Abort() override { transfer_.Cancel(); }
  bool Busy() const override { return transfer_.Receiving(); }

  QListWidget* SyxList() const { return list_; }
  QLabel* Line(int index) const { return lines_[static_cast<size_t>(index)]; }
  QLabel* FirstArrow() const { return arrows_[0]; }
  QLabel* StatusA() const { return statusA_; }
  QLabel* StatusText() const { return statusText_; }
  QLabel* LastMessage() const { return label2_; }
  QLabel* Checking() const { return label4_; }
  Button* OkButton() const { return ok_; }
  Button* CancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void Refresh();
  bool Key(int key);

  const Themes& themes_;
  int extra_ = 0;  // pixels wider than designed, for the font's texts
  BulkToPc transfer_;
  std::array<QLabel*, 12> lines_{};
  std::array<QLabel*, 2> arrows_{};
  QListWidget* list_;
  QLabel* statusA_;
  QLabel* statusText_;
  QLabel* label2_;
  QLabel* label4_;
  Button* ok_;
  Button* cancel_;
};

}  // namespace tnr
