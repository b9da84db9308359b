#pragma once
// The web-link library's one window: the program's web-page shortcuts as a check-box list, edited
// on a working copy. OK replaces the program's list with the copy; Cancel and the close box leave
// it as it was.
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <vector>

#include "plugins/common/HostFont.h"
#include "plugins/common/HostObject.h"
#include "plugins/weblinks/cWebFav.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace tnr {
class Button;
}

namespace tnr::linkboard {

// A text box that puts the caret at the end of its text when the focus comes in with nothing
// selected in it.
class ShortcutTextBox : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

class WebForm : public QDialog {
  Q_OBJECT
 public:
  // The window as it loads: its controls, its icon and the host font on its labels and buttons.
  WebForm(const plugins::HostObject& host, const plugins::HostFont& font, QWidget* parent = nullptr);
  ~WebForm() override;

  // Fills the working copy and the list from the program's list; called once, right after the
  // window is made.
  void Setup();

  // The working copy, row by row.
  int WorkCount() const { return static_cast<int>(workLinks_.size()); }
  const cWebFav* WorkItem(int row) const;

  QListWidget* List1 = nullptr;
  ShortcutTextBox* Text1 = nullptr;  // the address
  ShortcutTextBox* Text2 = nullptr;  // the display name
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* AddHint = nullptr;  // "Adds a new web page shortcut"
  QLabel* DelHint = nullptr;  // "Deletes checked shortcuts"
  Button* Add = nullptr;
  Button* Del = nullptr;
  Button* OK = nullptr;
  Button* Cancel = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ListClick();
  void TextChanged1(const QString& text);
  void TextChanged2(const QString& text);
  void ItemChecked();
  void AddClick();
  void DelClick();
  void OKClick();
  void CancelClick();
  cWebFav* Selected() const;
  void ShowDelete(bool shown);

  const plugins::HostObject& host_;
  plugins::FavouritesList hostLinks_;
  std::vector<std::unique_ptr<cWebFav>> workLinks_;
  bool deleting_ = false;
};

}  // namespace tnr::linkboard
