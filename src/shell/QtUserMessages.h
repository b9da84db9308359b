#pragma once
#include <functional>

#include "files/UserMessages.h"

class QWidget;

namespace tnr {

// The program's message boxes: titled "Tonarium", texts in UTF-8, a Help button where the message
// has a help topic. The Help button shows the topic and leaves the box open.
class QtUserMessages : public UserMessages {
 public:
  // The window the boxes belong to while no other window of the program is active; nullptr for
  // none.
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // Shows a help topic; filled by the program's start-up.
  std::function<void(int helpContext)> showHelp;

  void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) override;
  bool AskRetryCancel(const std::string& text, MessageIcon icon, int helpContext) override;
  bool AskYesNo(const std::string& text, MessageIcon icon, int helpContext) override;
  bool AskOkCancel(const std::string& text, MessageIcon icon, int helpContext) override;
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon, int helpContext) override;

 private:
  // Shows the box with the buttons (QMessageBox::StandardButtons) and returns the one chosen.
  int Ask(const std::string& text, MessageIcon icon, int helpContext, int buttons, int escape);
  QWidget* Parent() const;

  QWidget* owner_ = nullptr;
};

}  // namespace tnr
