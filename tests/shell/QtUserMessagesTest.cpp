// The program's message boxes: title, texts in UTF-8, buttons and the Help button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ShellTestSupport.h"
#include "bank/BankDocument.h"
#include "shell/QtUserMessages.h"

namespace tnr {
namespace {

using testing::WhenDialogOpens;

// Presses a standard button of the box that opens next, after checking what it shows.
void Press(QMessageBox::StandardButton button, std::vector<QString>* seen = nullptr) {
  WhenDialogOpens<QMessageBox>([button, seen](QMessageBox& box) {
    if (seen) *seen = {box.windowTitle(), box.text()};
    ASSERT_NE(box.button(button), nullptr);
    box.button(button)->click();
  });
}

TEST(QtUserMessagesTest, TitledTonariumWithTheAnswersOfTheirButtons) {
  QtUserMessages messages;
  std::vector<QString> seen;
  Press(QMessageBox::Ok, &seen);
  // UTF-8 whole, also where ANSI has no such character.
  messages.ShowMessage("B\xC3\xBChne-\xD0\x93\xD0\xB8\xD1\x82\xD0\xB0\xD1\x80\xD0\xB0-\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC: file gone",
                       MessageIcon::kInformation, 0);
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Tonarium"),
                                        QStringLiteral("B\u00FChne-\u0413\u0438\u0442\u0430\u0440\u0430-\u30AE\u30BF\u30FC: file gone")}));

  Press(QMessageBox::Yes);
  EXPECT_TRUE(messages.AskYesNo("Go on?", MessageIcon::kExclamation, 0));
  Press(QMessageBox::No);
  EXPECT_FALSE(messages.AskYesNo("Go on?", MessageIcon::kExclamation, 0));
  Press(QMessageBox::Retry);
  EXPECT_TRUE(messages.AskRetryCancel("Busy", MessageIcon::kQuestion, 0));
  Press(QMessageBox::Cancel);
  EXPECT_FALSE(messages.AskRetryCancel("Busy", MessageIcon::kQuestion, 0));
}

TEST(QtUserMessagesTest, HelpShowsTheTopicAndTheQuestionStays) {
  QtUserMessages messages;
  std::vector<int> topics;
  messages.showHelp = [&topics](int topic) {
    topics.push_back(topic);
    Press(QMessageBox::Yes);  // the box comes back after the help
  };
  Press(QMessageBox::Help);
  EXPECT_TRUE(messages.AskYesNo("Go online?", MessageIcon::kExclamation, 2025));
  EXPECT_EQ(topics, std::vector<int>{2025});

  // The box stays open and waiting while the help shows, however often Help is pressed; its
  // answer is the button pressed after, and closed by its close box, the escape one.
  struct Case {
    const char* end;
    std::function<void(QMessageBox&)> answer;
    bool expected;
  };
  const Case cases[] = {
      {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
      {"close box", [](QMessageBox& box) { box.close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    topics.clear();
    std::vector<bool> waiting;
    messages.showHelp = [&](int topic) {
      topics.push_back(topic);
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      waiting.push_back(box && box->isVisible());
    };
    WhenDialogOpens<QMessageBox>([&c](QMessageBox& box) {
      box.button(QMessageBox::Help)->click();
      box.button(QMessageBox::Help)->click();
      c.answer(box);
    });
    EXPECT_EQ(messages.AskYesNo("Go online?", MessageIcon::kExclamation, 2025), c.expected);
    EXPECT_EQ(topics, (std::vector<int>{2025, 2025}));
    EXPECT_EQ(waiting, (std::vector<bool>{true, true}));
  }

  // Without a topic there is no Help button.
  WhenDialogOpens<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.button(QMessageBox::Help), nullptr);
    box.button(QMessageBox::Ok)->click();
  });
  messages.ShowMessage("Plain", MessageIcon::kInformation, 0);
}

TEST(QtUserMessagesTest, TheChecksumQuestionAsksWithYesTheDefaultAndNoTheEscape) {
  QtUserMessages messages;
  AskedChecksumQuestion question(messages);
  WhenDialogOpens<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "Tonarium");
    EXPECT_EQ(box.text(), "Errors found in data checksum(s).\r\nThe data may be ok, or may be "
                          "corrupted.\r\nLoad the patch data anyway?");
    EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::Yes));
    EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::No));
    box.button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(question.LoadAnyway(""));
  // About a file: the file on its first line.
  WhenDialogOpens<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.text(), "/home/user/sets/live.syx\r\n\r\nErrors found in data checksum(s).\r\nThe data may be ok, "
                          "or may be corrupted.\r\nLoad the patch data anyway?");
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(question.LoadAnyway("/home/user/sets/live.syx"));
}

// A box belongs to the window the user works in; a window that goes while its box is open (one that
// closes itself) takes the box with it, and the question counts as answered by its escape.
TEST(QtUserMessagesTest, AWindowThatGoesWhileItsBoxIsOpenTakesTheBoxWithIt) {
  QtUserMessages messages;
  auto* window = new QWidget;
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  bool owned = false;
  WhenDialogOpens<QMessageBox>([window, &owned](QMessageBox& box) {
    owned = box.parentWidget() == window;
    delete window;
  });
  EXPECT_FALSE(messages.AskYesNo("Go on?", MessageIcon::kQuestion, 0));
  EXPECT_TRUE(owned);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tnr
