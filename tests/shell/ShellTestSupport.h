#pragma once
// What the shell tests share: a recorder of message boxes, besides the widget test helpers.
#include <QFile>
#include <string>
#include <vector>

#include "../support/QtTestSupport.h"
#include "files/UserMessages.h"

namespace tnr::testing {

class RecordedMessages : public UserMessages {
 public:
  void ShowMessage(const std::string& text, MessageIcon, int) override { shown.push_back(text); }
  bool AskRetryCancel(const std::string& text, MessageIcon, int) override {
    shown.push_back(text);
    return false;
  }
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon, int) override {
    shown.push_back(text);
    return MessageAnswer::kCancel;
  }
  std::vector<std::string> shown;
};

}  // namespace tnr::testing
