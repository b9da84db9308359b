/*
 * Tests the TextForm document window through a fresh WindowEnv per test: how it shows and names
 * its text, lists and checks its commands, wraps, forwards keys to the main window, batches added
 * lines on the env's clock, prints, and saves or asks before closing. Windows come from env.Text,
 * env.make or OpenFileByType. Results are read back from the env's recorders (host.keys,
 * host.recent, messages.shown and messages.asked). A dialog is answered by a callback given to
 * WhenDialogOpens, so that call must come before the command that opens the dialog. A closed
 * window is deleted later, so tests flush DeferredDelete events before checking that a QPointer
 * went null.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include "../support/PatchMessages.h"
#include "../support/ProgramDataFiles.h"
#include "WindowTestSupport.h"
#include "files/PatchReport.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "platform/LoopbackMidi.h"

namespace tnr {
namespace {

using testing::Slurp;
using testing::WindowEnv;
namespace fs = std::filesystem;

// Keeps the actions' order, so a command bound to both a menu item and a toolbar button gives two
// captions, as the table in the first test expects.
QStringList Captions(const std::vector<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) out << a->text();
  return out;
}

// Each line is "line i " plus 300 'w' and a CRLF, long enough to wrap in a 700-pixel window; count
// 200 gives blocks 0 to 199.
std::string LongLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + " " + std::string(300, 'w') + "\r\n";
  return text;
}

TEST(TextFormTest, ShowsItsTextUnderItsNameWithItsCommands) {
  WindowEnv env;
  const std::string path = env.dir / "notes.txt";
  TextForm* f = env.Text("first\r\nsecond\tTAB\nthird caf\xE9", "", path);
  EXPECT_EQ(f->windowTitle(), "TextFile - notes.txt");
  EXPECT_EQ(f->Text1()->toPlainText(), QString::fromUtf8("first\nsecond\tTAB\nthird caf\xC3\xA9"));
  EXPECT_EQ(f->DiskName(), path);
  // Integer division makes this 473 by 321 pixels.
  EXPECT_EQ(f->minimumSize(), QSize(7095 / 15, 4815 / 15));

  DocumentBars& bars = f->Bars();
  const std::pair<int, QStringList> commands[] = {
      {kCmdSave, {"&Save", "Save"}},
      {kCmdSaveAs, {"Save &As...", "Save As..."}},
      {kCmdPrint, {"&Print", "Print"}},
      {kCmdClose, {"&Close", "Close"}},
      {143, {"Windows &Standard"}},
      {144, {"&Whidbey"}},
      {140, {"Office 200&0"}},
      {141, {"Office 200&3"}},
      {145, {"Office 200&7"}},
      {142, {"Office &XP"}},
      {kCmdToolbar, {"&Toolbar"}},
      {kCmdWrapItem, {"&Wrap text"}},
      {kCmdWrapButton, {"Wrap text"}},
      {kCmdMenus, {"Hide menus"}},
  };
  // Streaming the id names the failing row.
  for (const auto& [id, captions] : commands) EXPECT_EQ(Captions(bars.Controls(id)), captions) << id;
  EXPECT_TRUE(bars.IsChecked(141));  // theme 2 is the current one
  EXPECT_TRUE(bars.IsChecked(kCmdToolbar));
  EXPECT_TRUE(bars.IsChecked(kCmdMenus));
  EXPECT_FALSE(bars.IsChecked(kCmdWrapItem));
  EXPECT_EQ(f->myToolBar()->windowTitle(), "Patch Toolbar");
  auto* file = qobject_cast<QToolButton*>(f->myToolBar()->widgetForAction(f->myToolBar()->actions().first()));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->text(), "File");
  EXPECT_EQ(file->menu()->actions().size(), 6);  // four commands and two group lines

  f->resize(640, 420);
  f->show();
  testing::SavePicture(*f, "text-window.png");
}

TEST(TextFormTest, WrapKeepsTheTopLineAndTheSelection) {
  WindowEnv env;
  // Scrolling to 120 below needs far more lines than fit, hence the 200 long lines.
  TextForm* f = env.Text(LongLines(200));
  f->resize(700, 500);
  f->show();
  // The window must be active for the Ctrl+W shortcut below to reach it.
  QApplication::setActiveWindow(f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  QPlainTextEdit* box = f->Text1();
  box->verticalScrollBar()->setValue(120);
  // The selection sits five lines below the top line: ten characters of block 125, from its sixth
  // character.
  QTextCursor selection(box->document()->findBlockByNumber(125));
  selection.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
  selection.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 10);
  box->setTextCursor(selection);
  // The block under the viewport's top-left pixel is the top line shown.
  auto top = [box] { return box->cursorForPosition(QPoint(0, 0)).blockNumber(); };
  ASSERT_EQ(top(), 120);

  QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);  // the toolbar's Wrap text
  ASSERT_TRUE(f->Wrapped());
  EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_TRUE(f->Bars().IsChecked(kCmdWrapItem));
  EXPECT_TRUE(f->Bars().IsChecked(kCmdWrapButton));
  EXPECT_EQ(top(), 120);
  EXPECT_EQ(box->textCursor().selectionStart(), selection.selectionStart());
  EXPECT_EQ(box->textCursor().selectionEnd(), selection.selectionEnd());
  testing::SavePicture(*f, "text-window-wrapped.png");

  // Turning wrap off by the menu item must also uncheck the toolbar button, and again keep the top
  // line and selection.
  f->Command(kCmdWrapItem);
  EXPECT_FALSE(f->Wrapped());
  EXPECT_FALSE(f->Bars().IsChecked(kCmdWrapButton));
  EXPECT_EQ(top(), 120);
  EXPECT_EQ(box->textCursor().selectionStart(), selection.selectionStart());
}

TEST(TextFormTest, EscAndSomeFunctionKeysGoFromTheTextToTheMainWindow) {
  WindowEnv env;
  TextForm* f = env.Text("text");
  QPlainTextEdit* box = f->Text1();
  box->moveCursor(QTextCursor::End);
  // Each row is a key, its modifiers, then the code and shift value the host must get. The shift
  // value is 1 for Shift, 2 for Control and 4 for Alt, as the rows show.
  const std::tuple<Qt::Key, Qt::KeyboardModifiers, int, int> forwarded[] = {
      {Qt::Key_Escape, Qt::NoModifier, 27, 0}, {Qt::Key_F3, Qt::ShiftModifier, 114, 1},
      {Qt::Key_F5, Qt::ControlModifier, 116, 2}, {Qt::Key_F6, Qt::AltModifier, 117, 4},
      {Qt::Key_F8, Qt::NoModifier, 119, 0}};
  for (const auto& [key, modifiers, code, shift] : forwarded) {
    // Cleared every round, so each press must give exactly one entry.
    env.host.keys.clear();
    QTest::keyClick(box, key, modifiers);
    EXPECT_EQ(env.host.keys, (std::vector<std::pair<int, int>>{{code, shift}})) << code;
  }
  // Even when the main window does not use it, the box never sees it.
  env.host.usesKeys = false;
  env.host.keys.clear();
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ(env.host.keys.size(), 1u);

  env.host.keys.clear();
  // Letters and Return are not forwarded and go into the box, after "text" because the cursor was
  // moved to the end.
  QTest::keyClicks(box, "ab");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(env.host.keys.empty());
  EXPECT_EQ(box->toPlainText(), "textab\n");

  // A key that reaches the window itself goes there too.
  QTest::keyClick(f, Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(env.host.keys, (std::vector<std::pair<int, int>>{{113, 1}}));
}

TEST(TextFormTest, AddedLinesArriveTogetherEveryTwoHundredMilliseconds) {
  WindowEnv env;
  MidiLog log;
  // The debug window is a TextForm made for this log; the cast fails to null for another kind.
  auto* f = dynamic_cast<TextForm*>(env.make.MakeMidiDebugWindow(log));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), "MIDI debug");
  QPlainTextEdit* box = f->Text1();
  box->setPlainText("older");
  box->moveCursor(QTextCursor::Start);

  f->AddText("Tx\tF0 41 F7");
  f->AddText("Rx\tF0 F7");
  env.clock.Advance(199);
  EXPECT_EQ(box->toPlainText(), "older");
  env.clock.Advance(1);
  EXPECT_EQ(box->toPlainText(), "olderTx\tF0 41 F7\nRx\tF0 F7\n");
  EXPECT_TRUE(box->textCursor().atEnd());

  f->AddText("CC\tB0, 00, 01");
  env.clock.Advance(200);
  EXPECT_EQ(box->toPlainText(), "olderTx\tF0 41 F7\nRx\tF0 F7\nCC\tB0, 00, 01\n");
  env.clock.Advance(2000);  // nothing new: nothing changes
  // Four blocks: "olderTx...", "Rx...", "CC..." and the empty block after the last \n; an idle
  // tick adds none.
  EXPECT_EQ(box->document()->blockCount(), 4);
}

// The number of pages of a PDF file that Qt wrote.
int PdfPages(const std::string& pdf) {
  // Reads the number after the first "/Count ", 7 characters on; atoi stops at the first
  // non-digit. With no "/Count " this gives 0 pages, failing both page checks below.
  const size_t at = pdf.find("/Count ");
  return at == std::string::npos ? 0 : std::atoi(pdf.c_str() + at + 7);
}

TEST(TextFormTest, PrintsOnThePrinterOrSaysThereIsNone) {
  WindowEnv env;
  const std::string pdf = env.dir / "printed.pdf";
  // Each call makes a new printer on the same file, so each print overwrites printed.pdf before it
  // is read.
  auto toPdf = [&] {
    auto p = std::make_unique<QPrinter>();
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QString::fromStdString(pdf));
    return p;
  };
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\r\n";
  // The pages follow the text: three lines fill one, three hundred more than one.
  for (const auto& [text, many] : {std::pair{std::string("a\r\nb\r\nc"), false}, std::pair{lines, true}}) {
    TextForm* f = env.Text(text);
    // Replacing the printer chooser means no print dialog opens.
    f->choosePrinter = toPdf;
    f->Command(kCmdPrint);
    const std::string printed = Slurp(pdf);
    EXPECT_TRUE(printed.starts_with("%PDF-"));
    if (many)
      EXPECT_GT(PdfPages(printed), 1);
    else
      EXPECT_EQ(PdfPages(printed), 1);
  }
  // Successful prints show no message.
  EXPECT_TRUE(env.messages.shown.empty());

  TextForm* f = env.Text("text");
  f->show();
  // An empty printer pointer makes Print show the no-printer message and leave the window open.
  f->choosePrinter = [] { return std::unique_ptr<QPrinter>(); };
  f->Command(kCmdPrint);
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_EQ(env.messages.shown[0].text, "Unable to print: no printer is installed.");
  EXPECT_TRUE(f->isVisible());
}

TEST(TextFormTest, ClosingAReportAsksAndSavesItWithTheTextDialog) {
  WindowEnv env;
  // Every byte comes back as it was: a no-break space, an accented letter.
  QPointer<TextForm> f = env.Text("report\xA0line caf\xE9\r\n", "Bank list");
  f->show();
  const std::string path = env.dir / "report.txt";

  // Cancel keeps the window.
  EXPECT_FALSE(f->close());
  // The question names the window by its title.
  ASSERT_EQ(env.messages.asked.size(), 1u);
  EXPECT_EQ(env.messages.asked[0].text, "Save TextFile - Bank list");

  env.messages.answer = MessageAnswer::kYes;
  std::string title, proposed;
  // The callback records the dialog's title and proposed name, types the target path over the name
  // and presses Return.
  testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
    title = d.windowTitle().toStdString();
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    proposed = name->text().toStdString();
    name->setText(QString::fromStdString(path));
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_TRUE(f->close());
  EXPECT_EQ(title, "Save Text File As");
  EXPECT_EQ(proposed, "Bank list.txt");
  // The bytes come back exactly as given, CRLF included.
  EXPECT_EQ(Slurp(path), "report\xA0line caf\xE9\r\n");
  // The saved path joins the host's recent list, and the host hears once that the window was
  // unloaded.
  EXPECT_EQ(env.host.recent, std::vector<std::string>{path});
  EXPECT_EQ(env.host.unloaded.size(), 1u);
  // The window is deleted only once deferred deletes are processed.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

// The text window that opening the file by its content gives, as the main window opens it.
TextForm* OpenFromDisk(WindowEnv& env, const std::string& path) {
  // Both names start as the path, and the type starts unknown so the opener judges the file by its
  // content.
  std::string display = path, real = path;
  FileTypeCode type = FileTypeCode::kUnknown;
  auto* f = dynamic_cast<TextForm*>(OpenFileByType(env.files, display, real, false, type, false));
  // Null when the opener gave no window or one of another kind.
  if (!f) return nullptr;
  f->show();
  // The window's keys (Ctrl+S) work while it is the active one.
  QApplication::setActiveWindow(f);
  EXPECT_TRUE(QTest::qWaitForWindowActive(f));
  return f;
}

// A text file opened and saved, and saved again, is the file it was: its own line ends, and no
// line end added after one. Only a last line without one gets one.
TEST(TextFormTest, ATextFileOpenedAndSavedStaysAsItWas) {
  struct Case {
    std::string file, saved;
  };
  // Each case pairs the bytes on disk with the bytes after saving: LF or CRLF endings are kept as
  // found, and only a missing last line end is added, as CRLF when no line end is in the text.
  const Case cases[] = {
      {"Amp: Gain 7\r\nTone 5\r\n", "Amp: Gain 7\r\nTone 5\r\n"},
      {"Amp: Gain 7\nTone 5\n", "Amp: Gain 7\nTone 5\n"},
      {"Amp: Gain 7\nTone 5\n\n", "Amp: Gain 7\nTone 5\n\n"},
      {"Amp: Gain 7\r\nTone 5", "Amp: Gain 7\r\nTone 5\r\n"},
      {"Amp: Gain 7\nTone 5", "Amp: Gain 7\nTone 5\n"},
      {"Amp: Gain 7", "Amp: Gain 7\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WindowEnv env;
    const std::string path = env.dir / "notes.txt";
    testing::WriteAll(path, c.file);
    TextForm* f = OpenFromDisk(env, path);
    ASSERT_NE(f, nullptr);
    // Saving twice shows the second save adds no further line end.
    for (int save = 1; save <= 2; ++save) {
      QTest::keyClick(f->Text1(), Qt::Key_S, Qt::ControlModifier);
      EXPECT_EQ(Slurp(path), c.saved) << "save " << save;
    }
    EXPECT_TRUE(env.messages.asked.empty());
    // Close succeeds without asking because the text is saved.
    EXPECT_TRUE(f->close());
  }
}

TEST(TextFormTest, AFileCutAtANulSaysSoAndSaveAsksForANameRatherThanWriteOverIt) {
  WindowEnv env;
  const std::string path = env.dir / "notes.txt";
  // Everything from the zero byte on stays on disk but cannot be shown.
  const std::string bytes =
      std::string("Amp: Gain 7\r\nTone 5") + '\0' + "\x01\x7F binary tail\r\nmore lines";
  testing::WriteAll(path, bytes);
  TextForm* f = OpenFromDisk(env, path);
  ASSERT_NE(f, nullptr);
  // The shown text stops right before the zero byte.
  EXPECT_EQ(f->Text1()->toPlainText(), "Amp: Gain 7\nTone 5");
  EXPECT_EQ(f->windowTitle(), "TextFile - notes.txt (cut short)");
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_TRUE(env.messages.shown[0].text.starts_with("The file holds a zero byte")) << env.messages.shown[0].text;
  testing::SavePicture(*f, "text-window-cut.png");

  // Ctrl+S opens the dialog on the file; cancelled, the file stays whole. Another name saves
  // the text there.
  std::string title, folder, proposed;
  // An empty choice cancels the dialog; any other selects that file and presses Return.
  auto answerDialog = [&](const std::string& choice) {
    testing::WhenDialogOpens<QFileDialog>([&, choice](QFileDialog& d) {
      title = d.windowTitle().toStdString();
      folder = d.directory().absolutePath().toStdString();
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      proposed = name->text().toStdString();
      if (choice.empty()) {
        d.reject();
        return;
      }
      d.selectFile(QString::fromStdString(choice));  // leaves the proposed file unselected
      QTest::keyClick(name, Qt::Key_Return);
    });
  };
  // Registered before Ctrl+S, so it answers the dialog that press opens.
  answerDialog("");
  QTest::keyClick(f->Text1(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(title, "Save Text File As");
  // The dialog opens in the file's folder and proposes its name with " (cut short)" before the
  // extension.
  EXPECT_EQ(fs::path(folder), fs::path(env.dir.Str()));
  EXPECT_EQ(proposed, "notes (cut short).txt");
  EXPECT_EQ(Slurp(path), bytes);

  // The file itself, chosen in the dialog (Yes to the dialog's "replace?"), is refused in words
  // and keeps every byte.
  testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
    // DontConfirmOverwrite skips the dialog's own replace question, so the file itself is chosen
    // without it and Save has to refuse in words.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    d.selectFile(QString::fromStdString(path));
    static_cast<QDialog&>(d).accept();
  });
  f->Command(kCmdSave);
  EXPECT_EQ(Slurp(path), bytes);
  ASSERT_EQ(env.messages.shown.size(), 2u);
  EXPECT_EQ(env.messages.shown[1].text, "\"" + path + "\" holds more than this window shows: saved "
            "here, everything after its zero byte would be lost.\r\nSave the text under another name.");
  // A refused save keeps the name and its "cut short" mark.
  EXPECT_EQ(f->windowTitle(), "TextFile - notes.txt (cut short)");

  const std::string kept = env.dir / "fragment.txt";
  answerDialog(kept);
  f->Command(kCmdSave);
  // The shown text is written with CRLF and a last line end added. The title then drops the mark,
  // and the original file keeps its bytes.
  EXPECT_EQ(Slurp(kept), "Amp: Gain 7\r\nTone 5\r\n");
  EXPECT_EQ(Slurp(path), bytes);
  EXPECT_EQ(f->windowTitle(), "TextFile - fragment.txt");
  EXPECT_TRUE(env.messages.asked.empty());
  EXPECT_TRUE(f->close());  // nothing typed, nothing asked
  EXPECT_TRUE(env.messages.asked.empty());
}

TEST(TextFormTest, TypedTextAsksBeforeTheWindowClosesAndEachAnswerDoesWhatItSays) {
  // Yes saves then closes, No closes without saving, Cancel keeps the window open.
  for (MessageAnswer answer : {MessageAnswer::kYes, MessageAnswer::kNo, MessageAnswer::kCancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    WindowEnv env;
    const std::string path = env.dir / "notes.txt";
    testing::WriteAll(path, "Gain 7\r\n");
    QPointer<TextForm> f = OpenFromDisk(env, path);
    ASSERT_FALSE(f.isNull());
    QPlainTextEdit* box = f->Text1();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "Tone 5");
    env.messages.answer = answer;

    const bool closed = f->close();
    ASSERT_EQ(env.messages.asked.size(), 1u);
    EXPECT_EQ(env.messages.asked[0].text, "Save TextFile - notes.txt");
    // 2001 is the help id the question carries.
    EXPECT_EQ(env.messages.asked[0].help, 2001);
    EXPECT_EQ(closed, answer != MessageAnswer::kCancel);
    EXPECT_EQ(Slurp(path), answer == MessageAnswer::kYes ? "Gain 7\r\nTone 5\r\n" : "Gain 7\r\n");
    // The host counts a cancelled close only for Cancel.
    EXPECT_EQ(env.host.closeCancelled, closed ? 0 : 1);
    if (closed) {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(f.isNull());
      continue;
    }
    // Kept open with the typed text; once saved it closes without a word, and a new change
    // asks again.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(box->toPlainText(), "Gain 7\nTone 5");
    // After saving, the window is unchanged again.
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Slurp(path), "Gain 7\r\nTone 5\r\n");
    QTest::keyClicks(box, "!");
    EXPECT_FALSE(f->close());
    EXPECT_EQ(env.messages.asked.size(), 2u);
    // Undo back to the saved text clears the change, so close succeeds without a second question.
    box->undo();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(env.messages.asked.size(), 2u);
  }
}

// The file system names files in UTF-8: a name beyond ASCII shows as it is in the title and in the
// question before closing (messages are UTF-8), also one that ANSI has no characters for, and Save
// and Save As work under such names. A report's title, which names its patch, shows the same way.
TEST(TextFormTest, ANameBeyondAsciiShowsAsTheFileSystemNamesIt) {
  WindowEnv env;
  // A name with non-ASCII UTF-8 bytes.
  const std::string name = "Notizen-Kl\xC3\xA4nge-\xC3\x9F.txt";
  const std::string path = env.dir / name;
  testing::WriteAll(path, "Gain 7\r\n");
  TextForm* f = OpenFromDisk(env, path);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("TextFile - " + name));
  QPlainTextEdit* box = f->Text1();
  box->moveCursor(QTextCursor::End);
  QTest::keyClicks(box, "Tone 5");
  env.messages.answer = MessageAnswer::kCancel;
  EXPECT_FALSE(f->close());
  ASSERT_EQ(env.messages.asked.size(), 1u);
  EXPECT_EQ(env.messages.asked[0].text, "Save TextFile - " + name);
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Slurp(path), "Gain 7\r\nTone 5\r\n");

  const std::string otherName = "Kopie-\xC3\xBC-\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC.txt";  // "Kopie-ü-ギター.txt"
  const std::string other = env.dir / otherName;
  std::string proposed;
  testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    proposed = edit->text().toStdString();
    d.selectFile(QString::fromStdString(other));  // leaves the proposed file unselected
    QTest::keyClick(edit, Qt::Key_Return);
  });
  f->Command(kCmdSaveAs);
  // Save As proposes the window's current file name.
  EXPECT_EQ(proposed, name);
  EXPECT_EQ(Slurp(other), "Gain 7\r\nTone 5\r\n");
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("TextFile - " + otherName));
  // The new path goes last in the host's recent list, and the title follows it.
  EXPECT_EQ(env.host.recent.back(), other);
  QTest::keyClicks(box, "!");
  EXPECT_FALSE(f->close());
  ASSERT_EQ(env.messages.asked.size(), 2u);
  EXPECT_EQ(env.messages.asked[1].text, "Save TextFile - " + otherName);
  // No closes without saving the "!".
  env.messages.answer = MessageAnswer::kNo;
  EXPECT_TRUE(f->close());

  const std::string title = "GT-8 1-1 \xC2\xBBLead\xC2\xAB";  // the unit's arrows, as ANSI shows them
  // A report opened by title alone keeps that title, shown as UTF-8.
  env.make.OpenText(title, "GT-8 Patch Information\r\n");
  const std::vector<TextForm*> open = env.Open<TextForm>();
  ASSERT_FALSE(open.empty());
  EXPECT_EQ(open.back()->windowTitle(), QString::fromUtf8("TextFile - " + title));
}

// "Convert to text" on a GT-10 field patch in a user category while no GT-10 system data was
// received: the report opens whole, with no word of a zero byte, and ends as the report does.
TEST(TextFormTest, TheReportOfAPatchInAnUnnamedUserCategoryOpensWhole) {
  WindowEnv env;
  ProgramData data;
  testing::LoadProgramData(data);
  // An empty store stands for no system data received, so the user category has no name from the
  // unit.
  SystemDataStore nothingReceived;
  ValueFormatter fmt(data, nothingReceived);
  testing::Targets t;
  testing::CountingQuestion yes;
  ASSERT_TRUE(t.Parse(testing::ReadFixture("gt10/patch-1784-1.syx"), yes));
  ASSERT_EQ(t.patches.size(), 1u);
  t.patches[0]->SetData(16, 2);  // user category 3
  // WritePatchInfo opens the report through env.make, giving one TextForm.
  WritePatchInfo("GT-10 " + t.patches[0]->Number(), *t.patches[0], {}, true, fmt, env.make);
  ASSERT_EQ(env.Open<TextForm>().size(), 1u);
  TextForm* f = env.Open<TextForm>()[0];
  EXPECT_EQ(f->windowTitle(), QString::fromStdString("TextFile - GT-10 " + t.patches[0]->Number()));
  EXPECT_TRUE(env.messages.shown.empty());
  const std::string report = PatchInfoText(fmt, *t.patches[0], {}, true);
  // Searching back from before the final two characters skips a trailing CRLF, so this is the
  // report's last line.
  const std::string lastLine = report.substr(report.rfind("\r\n", report.size() - 3) + 2);
  // More than two characters rules out a line that is only a line end.
  ASSERT_GT(lastLine.size(), 2u);
  const QString shown = f->Text1()->toPlainText().trimmed();
  // Both sides trimmed; the window ending with that line shows the report was not cut short.
  EXPECT_TRUE(shown.endsWith(QString::fromStdString(lastLine).trimmed())) << shown.right(80).toStdString();
  f->resize(640, 420);
  f->show();
  testing::SavePicture(*f, "text-window-gt10-report.png");
}

TEST(TextFormTest, ThemesAndBarsReachEveryWindowOfTheirKind) {
  WindowEnv env;
  TextForm* a = env.Text("a");
  TextForm* b = env.Text("b");
  // A zip window is a DocumentForm of another kind, used to see which settings cross kinds.
  testing::MakeZip(env.dir.path() / "z.zip", {{"z.txt", "z", ""}});
  ZipForm* z = env.make.OpenZipWindow(env.dir / "z.zip", "z.zip", false);

  // A theme reaches every document window, the zip window too.
  a->Command(145);
  EXPECT_EQ(env.themes.CurrentMenuTheme, 5);
  for (DocumentForm* w : std::vector<DocumentForm*>{a, b, z}) {
    EXPECT_TRUE(w->Bars().IsChecked(145));
    EXPECT_FALSE(w->Bars().IsChecked(141));
  }

  // Menus and toolbar are kept per kind: hiding them in one text window hides them in every text
  // window but not in the zip window. The menus control's tooltip flips to "Show menus".
  a->Command(kCmdMenus);
  EXPECT_FALSE(env.themes.Bars.TextMenus);
  EXPECT_FALSE(a->Bars().IsChecked(kCmdMenus));
  for (TextForm* t : {a, b}) {
    EXPECT_TRUE(t->Bars().MenuBar()->isHidden());
    EXPECT_EQ(t->Bars().Controls(kCmdMenus)[0]->toolTip(), "Show menus");
  }
  EXPECT_FALSE(z->Bars().MenuBar()->isHidden());

  b->Command(kCmdToolbar);
  EXPECT_FALSE(env.themes.Bars.TextToolbar);
  for (TextForm* t : {a, b}) {
    EXPECT_TRUE(t->myToolBar()->isHidden());
    EXPECT_FALSE(t->Bars().IsChecked(kCmdToolbar));
  }
  EXPECT_FALSE(z->myToolBar()->isHidden());
}

TEST(TextFormTest, TheMidiDebugWindowShowsTheLinksTrafficUntilItIsClosed) {
  WindowEnv env;
  LoopbackMidi bus;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  SystemDataStore systemData;
  // Link and input share the clock, settings, log and system data, so their traffic lands in one
  // log.
  MidiLink link(bus.Ports(), env.clock, store, settings, log, systemData);
  MidiInput input(bus.Input(), env.clock, settings, log, env.buffer, store);
  const MidiInputConnection wiring = ConnectMidiInput(link, input);
  bus.SetInputDevices({"In"});
  bus.SetOutputDevices({{"Out", true}});
  settings.inPort = settings.outPort = 0;
  settings.inPortName = "In";
  settings.outPortName = "Out";
  int made = 0;
  // Counts windows made, to show the log makes its window only once and not again after closing.
  link.makeLogWindow = [&] {
    ++made;
    return env.make.MakeMidiDebugWindow(log);
  };
  // With logging on, the first logged line opens the debug window.
  log.logIn = log.logOut = true;

  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(link.OpenMIDIInput());
  link.QueueMessage({0xF0, 0x41, 0x10, 0x00, 0x46, 0x11, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x60, 0xF7});
  // Advancing one SysEx interval lets the link send the queued message.
  env.clock.Advance(MidiLink::kSysExInterval);
  bus.Inject({0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x0C, 0x00, 0x00, 0x00, 0x05, 0x6F, 0xF7});
  // One 200 ms tick moves the pending log lines into the window.
  env.clock.Advance(200);

  ASSERT_EQ(made, 1);
  const std::vector<TextForm*> open = env.Open<TextForm>();
  ASSERT_EQ(open.size(), 1u);
  TextForm* window = open[0];
  EXPECT_EQ(window->windowTitle(), "MIDI debug");
  EXPECT_TRUE(window->isVisible());
  const QString shown = window->Text1()->toPlainText();
  EXPECT_TRUE(shown.contains("Opened MIDI output device number 0 (Out)\n")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("\nTx\tF0 41 10 00 46 11 0C 00 00 00 00 00 00 14 60 F7\n")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("\nRx\tF0 41 10 00 46 12 0C 00 00 00 05 6F F7\n")) << shown.toStdString();
  testing::SavePicture(*window, "midi-debug-window.png");

  // Closing the debug window turns both logs off and clears the log's window, so the message
  // queued after it logs nothing and makes no window.
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(env.messages.asked.empty());  // the log's own lines are no change to save
  EXPECT_FALSE(log.logIn);
  EXPECT_FALSE(log.logOut);
  EXPECT_EQ(log.window, nullptr);
  link.QueueMessage({0xF0, 0x41, 0x10, 0x00, 0x46, 0x11, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x60, 0xF7});
  env.clock.Advance(1000);
  EXPECT_EQ(made, 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(env.Open<TextForm>().empty());
}

}  // namespace
}  // namespace tnr
