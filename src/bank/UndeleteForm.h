#pragma once
#include <QDialog>

class QListWidget;
class QFrame;

namespace tnr {

class BankDocument;
class Button;
struct ProgramFont;
struct Themes;

// The deleted patches of a bank window, each with a check box; OK brings the ticked ones back in
// list order, Cancel and Escape change nothing.
class UndeleteForm : public QDialog {
  Q_OBJECT
 public:
  UndeleteForm(BankDocument& target, const Themes& themes, const ProgramFont& font,
               QWidget* owner = nullptr);

  QListWidget* List() const { return list_; }
  void ReDraw() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Ok();

  BankDocument& target_;
  const Themes& themes_;
  QListWidget* list_ = nullptr;
  Button* ok_ = nullptr;
  Button* cancel_ = nullptr;
};

}  // namespace tnr
