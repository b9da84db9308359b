// The help window under a window manager, with "main window on top" off and on: it comes in
// front of every window of the program, opened from the main window's menu and from a message
// box's Help button, where it takes clicks while the box waits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../support/DoubleClicks.h"
#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "bank/SyxForm.h"
#include "controls/MenuControlModel.h"
#include "documents/DocumentWindows.h"
#include "model/Settings.h"
#include "platform/LoopbackMidi.h"
#include "shell/Application.h"
#include "shell/HelpWindow.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"
#include "shell/QtUserMessages.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;

// The program with its real message boxes and help pages, started on a GT-8 file.
class HelpInFront {
 public:
  explicit HelpInFront(bool onTop) {
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
    Registry& r = settings.reg();
    r.CreateRegKey(RegRoot::CurrentUser, "Settings");
    r.CreateRegKey(RegRoot::CurrentUser, "Multi");
    r.SetRegValue(RegRoot::CurrentUser, "Multi", "CtlPnlOnTop", onTop ? -1 : 0);
    ApplicationFolders folders;
    folders.programFolder = program.Str();
    folders.dataFolder = data.Str();
    folders.helpFolder = QStringLiteral(TNR_HELP_SOURCE_DIR);
    app = std::make_unique<Application>(settings.user(), machine, bus.Ports(), folders, boxes);
    boxes.showHelp = [this](int topic) { app->Help().ShowHelp(topic); };
    const fs::path file = files.path() / "patch-141400-1.syx";
    fs::copy_file(fs::path(TNR_FIXTURES_DIR) / "gt8" / "patch-141400-1.syx", file);
    started = app->Start("\"" + file.string() + "\"") == 0;
    if (!started) return;
    boxes.SetOwner(app->MainWindow());
    for (OpenDocumentWindow* o : app->Windows().Windows())
      if (auto* f = dynamic_cast<SyxForm*>(o)) bank = f;
  }
  ~HelpInFront() {
    if (bank) bank->Document().SetFileChanged(false);
    app.reset();
  }

  MenuForm& Form() { return *app->MainWindow(); }
  QTextBrowser* Help() { return app->Help().Window(); }
  // Runs `command` of `section` as a click on its row of the upper menu does.
  void RunMenuCommand(int section, int command) {
    Form().BuildMenus(section);
    const std::vector<SectionItem>& items = Form().Menu().Items(kUpperList);
    for (size_t n = 0; n < items.size(); ++n)
      if (items[n].command == command) return Form().MenuControl1Command(static_cast<int>(n));
    ADD_FAILURE() << "no command " << command << " in section " << section;
  }

  testing::TempSettings settings;
  MemorySettings machine;
  testing::TempFolder program, data, files;
  LoopbackMidi bus;
  QtUserMessages boxes;
  std::unique_ptr<Application> app;
  SyxForm* bank = nullptr;
  bool started = false;
};

// The window the window system finds in front at a widget's middle.
QWidget* TopAtMiddle(const QWidget& w) { return QApplication::topLevelAt(w.mapToGlobal(w.rect().center())); }

// The help window, once shown and settled, moved so that its middle lies on `over`'s middle.
void PutOver(QWidget& help, const QWidget& over) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return help.isActiveWindow(); }, 10000));
  const QPoint to = over.mapToGlobal(over.rect().center());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QPoint off = to - help.mapToGlobal(help.rect().center());
        if (!off.isNull()) help.move(help.pos() + off);
        return off.isNull();
      },
      5000));
  QTest::qWait(200);
}

// The help window stands in front at its middle, also once the main window has been clicked (the
// window manager lifts and focuses it).
void ExpectInFront(QWidget& help, MenuForm& form) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return TopAtMiddle(help) == &help; }, 3000)) << "as it opened";
  form.activateWindow();
  QTest::qWait(300);
  EXPECT_TRUE(QTest::qWaitFor([&] { return TopAtMiddle(help) == &help; }, 3000)) << "once the main window was clicked";
}

// A click of the user on the first link of the page, through the window system.
void ClickFirstLink(QTextBrowser& browser) {
  QTextDocument& doc = *browser.document();
  QPoint at;
  for (QTextBlock b = doc.begin(); b.isValid() && at.isNull(); b = b.next())
    for (auto f = b.begin(); !f.atEnd(); ++f)
      if (f.fragment().charFormat().isAnchor()) {
        QTextCursor c(&doc);
        c.setPosition(f.fragment().position() + 1);
        at = browser.cursorRect(c).center();
        break;
      }
  ASSERT_FALSE(at.isNull()) << "no link on the page";
  testing::PointerAt pointer(browser.viewport()->mapToGlobal(at));
  EXPECT_EQ(pointer.Click(), browser.windowHandle());
}

// Runs `act` on the message box that opens next, once it waits for its answer (events may run
// before it opens); a box that `act` leaves open is answered with its escape button.
void WhenBoxWaits(std::function<void(QMessageBox&)> act) {
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    QPointer<QMessageBox> alive(box);
    act(*box);
    if (alive && alive->isVisible()) alive->escapeButton()->click();
  });
  poll->start();
}

std::string PageOf(const QTextBrowser& browser) { return browser.source().fileName().toStdString(); }

void SaveScreen(const std::string& name) {
  QDir().mkpath(TNR_PICTURE_DIR);
  QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(TNR_PICTURE_DIR "/") +
                                                       QString::fromStdString(name));
}

// The help opens over the main window, which lies over the middle of the bank window the user
// worked in: from "Contents", and from the Help button of the update check's question (which the
// main window asks). From the box, the help takes the clicks while the box waits, the box comes
// back in front once the help is closed, and a help still open when the box is answered stays in
// front of the main window.
TEST(HelpInFrontTest, UnderAWindowManagerTheHelpComesInFrontOfEveryWindow) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  for (const bool onTop : {false, true}) {
    SCOPED_TRACE(onTop ? "main window on top" : "main window not on top");
    HelpInFront t(onTop);
    ASSERT_TRUE(t.started);
    ASSERT_NE(t.bank, nullptr);
    MenuForm& form = t.Form();
    ASSERT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    SyxForm& bank = *t.bank;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 10000));
    form.move(bank.geometry().center() - QPoint(form.width() / 2, form.height() / 2));
    DocumentWindows::Activate(&bank, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bank.isActiveWindow(); }, 10000));
    const std::string mode = onTop ? "on-top-" : "";

    {
      SCOPED_TRACE("Contents");
      t.RunMenuCommand(kHelpSection, kCmdHelpContents);
      QPointer<QTextBrowser> help = t.Help();
      ASSERT_NE(help, nullptr);
      PutOver(*help, form);
      ExpectInFront(*help, form);
      SaveScreen("help-in-front-" + mode + "contents.png");
      help->close();
      ASSERT_TRUE(QTest::qWaitFor([&] { return help.isNull(); }, 5000));
    }

    form.online = [] { return false; };
    bool asked = false;
    WhenBoxWaits([&](QMessageBox& box) {
      SCOPED_TRACE("the question's Help");
      asked = true;
      ASSERT_TRUE(QTest::qWaitFor([&] { return box.isActiveWindow(); }, 10000));
      QAbstractButton* helpButton = box.button(QMessageBox::Help);
      ASSERT_NE(helpButton, nullptr);
      helpButton->click();
      QPointer<QTextBrowser> help = t.Help();
      ASSERT_NE(help, nullptr);
      EXPECT_EQ(PageOf(*help), "2025.html");
      EXPECT_TRUE(box.isVisible()) << "the question waits for its answer";
      PutOver(*help, box);
      EXPECT_TRUE(QTest::qWaitFor([&] { return TopAtMiddle(*help) == help; }, 3000));
      SaveScreen("help-in-front-" + mode + "question.png");
      // Read while the question waits: its link leads to the contents.
      ClickFirstLink(*help);
      EXPECT_TRUE(QTest::qWaitFor([&] { return PageOf(*help) == "index.html"; }, 3000)) << PageOf(*help);

      // Closed, the question comes back in front, every button of it.
      help->close();
      ASSERT_TRUE(QTest::qWaitFor([&] { return help.isNull(); }, 5000));
      EXPECT_TRUE(QTest::qWaitFor([&] { return box.isActiveWindow(); }, 10000));
      QTest::qWait(200);
      for (QAbstractButton* b : box.buttons())
        EXPECT_EQ(TopAtMiddle(*b), &box) << b->text().toStdString();

      // Help again, and the question answered while the help is open.
      helpButton->click();
      ASSERT_NE(t.Help(), nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(t.Help(), 10000));
      box.button(QMessageBox::No)->click();
    });
    t.RunMenuCommand(kToolsSection, kCmdCheckUpdates);
    EXPECT_TRUE(asked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QPointer<QTextBrowser> help = t.Help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return help->isVisible(); }, 5000)) << "the help stays open";
    // Once the question has gone the help stays in front of the main window.
    help->activateWindow();
    PutOver(*help, form);
    ExpectInFront(*help, form);
    help->close();
  }
}

}  // namespace
}  // namespace tnr
