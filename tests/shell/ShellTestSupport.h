#pragma once
// What the shell tests share: a recorder of message boxes, besides the widget test helpers.
#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "../support/QtTestSupport.h"
#include "files/UserMessages.h"

namespace tnr::testing {

// Messages and questions in the order they came, with their help topics; questions are answered
// as the test says.
class MessageLog : public UserMessages {
 public:
  void ShowMessage(const std::string& text, MessageIcon, int help) override { Record(text, help); }
  bool AskRetryCancel(const std::string& text, MessageIcon, int help) override {
    Record(text, help);
    return retries-- > 0;
  }
  bool AskYesNo(const std::string& text, MessageIcon, int help) override {
    Record(text, help);
    return yes;
  }
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon, int help) override {
    Record(text, help);
    return MessageAnswer::kCancel;
  }
  std::vector<std::string> shown;
  std::vector<int> helps;
  int retries = 0;  // Retry this many times, then Cancel
  bool yes = false;
  std::function<void()> onAsk;  // runs while a message or question is shown

 private:
  void Record(const std::string& text, int help) {
    shown.push_back(text);
    helps.push_back(help);
    if (onAsk) onAsk();
  }
};

}  // namespace tnr::testing
