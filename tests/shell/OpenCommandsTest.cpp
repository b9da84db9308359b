// The Open command, the bulk receive and the update check, over fake windows and panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>

#include "MainWindowFakes.h"
#include "shell/MainMenuTables.h"
#include "shell/OpenCommands.h"

namespace tnr {
namespace {

using testing::FakeDocument;
using testing::FakePanel;

// Builds OpenCommands over the rig's windows, files and recent list plus a panel host. Its dialog,
// MIDI-input and online hooks are replaced with lambdas that count calls and read the fields
// below, so each test steers them by setting those fields.
class OpenCommandsTest : public ::testing::Test, protected testing::DocumentRig {
 protected:
  OpenCommandsTest() {
    // Factories making FakePanel for both panel names let ShowBulkReceive and ShowUpdateCheck
    // build a panel.
    for (const char* name : {kBulkReceivePanel, kUpdateCheckPanel})
      registry.Register(name, [](QWidget* parent) { return new FakePanel(parent); });
    commands.askFile = [this](std::string& path, std::string& title, int& kind) {
      ++asked;
      if (answer.empty()) return false;
      path = answer;
      // The title is the text after the last '/', e.g. "/tmp/x/bank.syx" gives "bank.syx". With no
      // slash, rfind returns npos and npos + 1 wraps to 0, giving the whole answer.
      title = answer.substr(answer.rfind('/') + 1);
      kind = 1;
      return true;
    };
    commands.openMidiInput = [this] {
      ++inputOpens;
      return inputOpens_ok;
    };
    commands.online = [this] { return isOnline; };
  }
  // Members are built in declaration order, so area and registry exist before panels, and panels
  // before commands. Reordering them would hand those constructors unbuilt objects.
  QWidget area;
  PanelRegistry registry;
  PanelHost panels{registry, area};
  OpenCommands commands{windows, files, recent, panels};
  std::string answer;  // the dialog's choice; empty: Cancel
  int asked = 0;
  int inputOpens = 0;
  bool inputOpens_ok = true;
  bool isOnline = true;
};

// Cancel in the dialog must leave everything untouched: the dialog is asked once, no window is
// made, nothing is listed as recent and no message is shown.
TEST_F(OpenCommandsTest, CancellingTheDialogChangesNothing) {
  commands.OpenFileCommand(&area);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(maker.calls.empty());
  EXPECT_EQ(recent.Count(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

// The document is already loaded under the path the dialog returns, so opening that path again
// only restores it from minimized, without making a window or adding a recent entry.
TEST_F(OpenCommandsTest, AFileAlreadyOpenComesForwardWithoutARecentEntry) {
  const std::string txt = Write("notes.txt", "hello");
  auto* shown = new FakeDocument(loaded, WindowKind::Text, txt, QStringLiteral("notes"));
  shown->showMinimized();
  answer = txt;
  commands.OpenFileCommand(&area);
  EXPECT_FALSE(shown->isMinimized());
  EXPECT_TRUE(maker.calls.empty());
  EXPECT_EQ(recent.Count(), 0);
}

// The window waiting as the load target is not reused: the expected calls make a new bank window,
// load into it and clear the target, which leaves two bank windows and one recent entry.
TEST_F(OpenCommandsTest, PatchDataOpensInANewBankWindowAndBecomesRecent) {
  auto* waiting = dynamic_cast<OpenDocumentWindow*>(windows.NewBankWindow("Syx0"));
  windows.SetLoadTargetWindow(waiting);
  maker.calls.clear();
  answer = Write("bank.syx", std::string("\xF0\x41\x10\x00\xF7", 5));
  commands.OpenFileCommand(&area);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"bank Syx1", "load bank.syx"}));
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{answer});
  EXPECT_EQ(windows.LoadTargetWindow(), nullptr);
  EXPECT_EQ(windows.Count(WindowKind::Bank), 2);
}

// With the maker throwing on load, exactly one message is shown, with title and text joined by
// "\r\n" and help id 2008; the buffer goes back to free and empty, and the wait cursor set
// beforehand is reset to an arrow.
TEST_F(OpenCommandsTest, AFailureIsToldAndTheBufferFreed) {
  maker.throwOnLoad = true;
  answer = Write("bank.syx", std::string("\xF0\x41\x10\x00\xF7", 5));
  area.setCursor(Qt::WaitCursor);
  commands.OpenFileCommand(&area);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "File Open Error\r\nThe disk went away / 0");
  EXPECT_EQ(messages.helps[0], 2008);
  EXPECT_EQ(buffer.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_TRUE(buffer.Empty());
  EXPECT_EQ(area.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(recent.Count(), 0);
}

// A file chosen in the dialog whose opening is then cancelled (the program is busy, and the
// user answers Cancel) is no recent file.
TEST_F(OpenCommandsTest, AnOpeningCancelledAtItsQuestionIsNotListed) {
  answer = Write("bank.syx", std::string("\xF0\x41\x10\x00\xF7", 5));
  // Holding the buffer for MIDI input makes the open find the program busy; with retries set to 0,
  // the busy question is answered with Cancel.
  ASSERT_TRUE(buffer.Acquire(FileBuffer::kMidiInput));
  messages.retries = 0;
  commands.OpenFileCommand(&area);
  // The buffer is released afterwards so that the fixture is not left holding it.
  buffer.Release(FileBuffer::kMidiInput);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"System is busy, try opening file again?"});
  EXPECT_TRUE(maker.calls.empty());
  EXPECT_EQ(recent.Count(), 0);
}

TEST_F(OpenCommandsTest, BulkReceiveWaitsForTheBufferAndTheInput) {
  // Busy: the question repeats on Retry until the buffer is free.
  ASSERT_TRUE(buffer.Acquire(FileBuffer::kMidiInput));
  messages.retries = 5;
  int questions = 0;
  // onAsk runs at each question, and the buffer is freed during the second. The first Retry
  // therefore meets a busy buffer and asks again, while the second succeeds, so questions ends at
  // 2 and the input opens once.
  messages.onAsk = [&] {
    if (++questions == 2) buffer.Release(FileBuffer::kMidiInput);
  };
  DetailPanel* panel = commands.ShowBulkReceive();
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(messages.shown[0], "System is busy, try MIDI input again?");
  EXPECT_EQ(messages.helps[0], 2012);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panels.MenuPanel(), panel);
  EXPECT_EQ(inputOpens, 1);
  // Done finishes the fake panel before the next case.
  static_cast<FakePanel*>(panel)->Done();

  // Cancel: no input, no panel.
  ASSERT_TRUE(buffer.Acquire(FileBuffer::kFileRead));
  messages.retries = 0;
  EXPECT_EQ(commands.ShowBulkReceive(), nullptr);
  EXPECT_EQ(inputOpens, 1);
  buffer.Release(FileBuffer::kFileRead);

  // An input that does not open: no panel.
  inputOpens_ok = false;
  EXPECT_EQ(commands.ShowBulkReceive(), nullptr);
  EXPECT_EQ(panels.MenuPanel(), nullptr);
}

// Each row gives the buffer state, the connection, the user's answer, the expected panel and the
// number of questions. A busy buffer yields no panel and no question even with yes. Online gives a
// panel with no question. Offline asks once and gives a panel only on yes.
TEST_F(OpenCommandsTest, TheUpdateCheckAsksOnlyWhenOffline) {
  struct Row {
    bool busy;
    bool online;
    bool yes;
    bool panel;
    size_t questions;
  };
  const Row rows[] = {{true, false, true, false, 0}, {false, true, false, true, 0}, {false, false, false, false, 1},
                      {false, false, true, true, 1}};
  for (const Row& r : rows) {
    // The label is three digits, e.g. "001" for the last row, so a failing row can be found.
    SCOPED_TRACE(std::to_string(r.busy) + std::to_string(r.online) + std::to_string(r.yes));
    messages.shown.clear();
    // Holding the buffer for a download is the busy case; it is released again at the end of the
    // row.
    if (r.busy) buffer.Acquire(FileBuffer::kDownload);
    isOnline = r.online;
    messages.yes = r.yes;
    DetailPanel* panel = commands.ShowUpdateCheck();
    EXPECT_EQ(panel != nullptr, r.panel);
    ASSERT_EQ(messages.shown.size(), r.questions);
    if (r.questions) {
      EXPECT_EQ(messages.shown[0], "An internet connection is made to check for updates\r\nDo you want to continue?");
      EXPECT_EQ(messages.helps[0], 2025);
    }
    if (panel) static_cast<FakePanel*>(panel)->Done();
    if (r.busy) buffer.Release(FileBuffer::kDownload);
  }
}

}  // namespace
}  // namespace tnr
