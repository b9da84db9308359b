#pragma once
#include <array>
#include <functional>

#include "bank/GlobalsView.h"
#include "bank/SyxDetails.h"

class QFrame;
class QLabel;

namespace tnr {

class Heading;
class ValueFormatter;

// The system settings stored with a bank window's file, read-only: output selection, global
// equaliser, noise suppressor threshold, reverb level and, per model, a few more. The GT-10
// window is wider for its input levels and presence.
class GlobalsForm : public InfoSubWindow {
  Q_OBJECT
 public:
  GlobalsForm(const Themes& themes, const ProgramFont& font, const ValueFormatter& formatter,
              std::function<void(int32_t)> showHelp, QWidget* owner = nullptr);

  void SetInfo(BankDocument& window) override;

  QLabel* Caption(int i) const { return labels_[static_cast<size_t>(i)]; }
  QLabel* Value(int i) const { return values_[static_cast<size_t>(i)]; }
  QFrame* Divider() const { return divider_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const Themes& themes_;
  const ValueFormatter& formatter_;
  std::function<void(int32_t)> showHelp_;
  Heading* heading_ = nullptr;
  std::array<QLabel*, GlobalsView::kLabels> labels_{};
  std::array<QLabel*, GlobalsView::kValues> values_{};
  QFrame* divider_ = nullptr;
  QWidget* closeButton_ = nullptr;
};

}  // namespace tnr
