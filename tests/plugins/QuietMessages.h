#pragma once
// The program's messages as the plug-in tests see them: every text shown or asked is kept, and no
// question is agreed to.
#include <string>
#include <vector>

#include "files/UserMessages.h"

namespace tnr::testing {

class QuietMessages : public UserMessages {
 public:
  void ShowMessage(const std::string& text, MessageIcon, int) override { shown.push_back(text); }
  bool AskRetryCancel(const std::string& text, MessageIcon, int) override { return Ask(text); }
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon, int) override {
    Ask(text);
    return yesNoCancelAnswer;
  }
  bool AskYesNo(const std::string& text, MessageIcon, int) override { return Ask(text); }

  std::vector<std::string> shown;
  MessageAnswer yesNoCancelAnswer = MessageAnswer::kCancel;

 private:
  bool Ask(const std::string& text) {
    shown.push_back(text);
    return false;
  }
};

}  // namespace tnr::testing
