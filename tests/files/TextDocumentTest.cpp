#include <gtest/gtest.h>

#include "../support/CurrentFolder.h"
#include "../support/QtTestSupport.h"
#include "DocumentTestSupport.h"
#include "documents/TextDocument.h"
#include "documents/ZipBrowser.h"
#include "midi/MidiLog.h"

namespace tnr {
namespace {

using testing::DocumentFakeHost;
using testing::FakeWindow;
using testing::RecordedMessages;
using testing::RecordedStates;
using testing::ScriptedTextDialog;
using testing::Slurp;
using testing::TempFolder;
namespace fs = std::filesystem;

TEST(TextDocumentTest, TextShowsUpToItsFirstNulWithEveryKindOfLineEnd) {
  const std::pair<std::string, std::string> cases[] = {
      {"one\r\ntwo\r\n", "one\ntwo\n"},
      {"unix\nlines", "unix\nlines"},
      {"old\rmac", "old\nmac"},
      {"mixed\r\r\nend", "mixed\n\nend"},
      {std::string("report\r\n\0", 9), "report\n"},
      {std::string("cut\0here", 8), "cut"},
      {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"", ""},
  };
  for (const auto& [ansi, shown] : cases)
    EXPECT_EQ(DisplayText({reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()}), shown);
}

TEST(TextDocumentTest, ATextIsCutWhenSomethingButNulsFollowsItsFirstNul) {
  const std::pair<std::string, bool> cases[] = {
      {"whole text\r\n", false},
      {std::string("report\r\n\0", 9), false},  // a report's end
      {std::string("\0", 1), false},              // what an empty file is read as
      {std::string("pad\0\0\0", 6), false},
      {std::string("cut\0here", 8), true},
      {std::string("AB\0\0\x01", 5), true},
      {std::string("\0\0x", 3), true},
  };
  for (const auto& [ansi, cut] : cases)
    EXPECT_EQ(CutAtNul({reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()}), cut)
        << ::testing::PrintToString(ansi);
}

TEST(TextDocumentTest, OnlyEscAndSomeFunctionKeysLeaveTheTextForTheMainWindow) {
  for (int code : {27, 114, 116, 117, 119}) EXPECT_TRUE(IsMainWindowKey(code)) << code;
  for (int code : {0, 13, 65, 112, 113, 115, 118, 120}) EXPECT_FALSE(IsMainWindowKey(code)) << code;
}

struct DocEnv {
  FakeWindow window;
  DocumentFakeHost host;
  RecordedMessages messages;
  ScriptedTextDialog dialog;
  RecordedStates states;
  TempFolder dir;
  TextDocument doc{window, host, messages, dialog, states};
};

TEST(TextDocumentTest, TheClosePromptAsksOnlyForADocumentHeldInMemory) {
  enum Answer { kYesSaved, kYesCancelled, kNo, kCancel };
  for (bool inMemory : {true, false}) {
    for (int32_t prompts : {7, 6}) {
      for (Answer answer : {kYesSaved, kYesCancelled, kNo, kCancel}) {
        SCOPED_TRACE(::testing::Message() << "in memory " << inMemory << ", prompts " << prompts
                                        << ", answer " << answer);
        DocEnv env;
        env.host.savePrompts = prompts;
        const std::string onDisk = env.dir / "notes.txt";
        if (inMemory)
          env.doc.LoadTxtFile("", "Bank list", true);
        else
          env.doc.LoadTxtFile(onDisk, onDisk, false);
        env.messages.answer = answer == kNo ? MessageAnswer::kNo
                              : answer == kCancel ? MessageAnswer::kCancel
                                                  : MessageAnswer::kYes;
        env.dialog.cancel = answer == kYesCancelled;
        env.dialog.answer = env.dir / "saved.txt";

        const bool asks = inMemory && prompts == 7;
        const bool closes = env.doc.QueryUnload([] { return std::string("line"); });
        ASSERT_EQ(env.messages.asked.size(), asks ? 1u : 0u);
        if (!asks) {
          EXPECT_TRUE(closes);
          EXPECT_TRUE(env.dialog.proposed.empty());
          continue;
        }
        EXPECT_EQ(env.messages.asked[0].text, "Save TextFile - Bank list");
        EXPECT_EQ(env.messages.asked[0].icon, MessageIcon::kQuestion);
        EXPECT_EQ(env.messages.asked[0].help, 2001);
        const bool saved = answer == kYesSaved;
        EXPECT_EQ(closes, answer == kYesSaved || answer == kNo);
        EXPECT_EQ(fs::exists(env.dir.path() / "saved.txt"), saved);
        if (saved) {
          EXPECT_EQ(Slurp(env.dir.path() / "saved.txt"), "line\r\n");
        }
        EXPECT_EQ(env.host.closeCancelled, answer == kYesCancelled || answer == kCancel ? 1 : 0);
        // A window that stayed open: after a cancelled save it closes without asking again,
        // after Cancel it asks again.
        if (closes) continue;
        env.messages.asked.clear();
        EXPECT_EQ(env.doc.QueryUnload([] { return std::string("line"); }), answer == kYesCancelled);
        EXPECT_EQ(env.messages.asked.size(), answer == kCancel ? 1u : 0u);
      }
    }
  }
}

TEST(TextDocumentTest, ADocumentFromDiskSavesInPlaceAndAsksOnlyForSaveAs) {
  DocEnv env;
  const std::string path = env.dir / "notes.txt";
  env.doc.LoadTxtFile(path, path, false);
  EXPECT_EQ(env.doc.Caption(), "TextFile - notes.txt");
  EXPECT_FALSE(env.doc.NotSaved());

  ASSERT_TRUE(env.doc.SaveText("edited\nlines", false));
  EXPECT_TRUE(env.dialog.proposed.empty());
  EXPECT_EQ(Slurp(path), "edited\r\nlines\r\n");
  EXPECT_EQ(env.host.recent, std::vector<std::string>{path});

  const std::string copy = env.dir / "copy.txt";
  env.dialog.answer = copy;
  ASSERT_TRUE(env.doc.SaveText("copy", true));
  EXPECT_EQ(env.dialog.proposed, std::vector<std::string>{path});
  EXPECT_EQ(Slurp(copy), "copy\r\n");
  EXPECT_EQ(env.doc.Caption(), "TextFile - copy.txt");
  // The window is the new file now: Save writes there, and the old file keeps what it had.
  EXPECT_EQ(env.doc.DiskName(), copy);
  ASSERT_TRUE(env.doc.SaveText("copy again", false));
  EXPECT_EQ(env.dialog.proposed.size(), 1u);
  EXPECT_EQ(Slurp(copy), "copy again\r\n");
  EXPECT_EQ(Slurp(path), "edited\r\nlines\r\n");
  EXPECT_EQ(env.host.recent, (std::vector<std::string>{path, copy, copy}));
}

// A file chosen in the Open dialog comes with its whole path and its bare name: Save writes the
// whole path, never the bare name in whatever folder the program stands in.
TEST(TextDocumentTest, ATextOpenedByItsNameAndPathSavesToItsOwnFileWhereverTheProgramStands) {
  DocEnv env;
  TempFolder elsewhere;  // the program's current folder
  testing::InFolder in(elsewhere.path());
  fs::create_directory(env.dir.path() / "My sets");
  const std::string path = env.dir / "My sets/Notes \xC3\xA9t\xC3\xA9.txt";
  testing::WriteAll(path, "old\r\n");
  env.doc.LoadTxtFile(path, "Notes \xC3\xA9t\xC3\xA9.txt", false);
  ASSERT_TRUE(env.doc.SaveText("old\nand one more", false));
  EXPECT_TRUE(env.dialog.proposed.empty());
  EXPECT_EQ(Slurp(path), "old\r\nand one more\r\n");
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  EXPECT_EQ(env.host.recent, std::vector<std::string>{path});
  EXPECT_EQ(env.doc.DiskName(), path);
}

// Saved under another name, a text is that file at the next start: its window-state entry names
// the new file, and the entry read back reopens it.
TEST(TextDocumentTest, ATextSavedUnderANewNameComesBackUnderIt) {
  testing::TempSettings settings;
  InitStateEntries entries(settings.user());
  DocumentFakeHost host;
  RecordedMessages messages;
  ScriptedTextDialog dialog;
  TempFolder dir;
  const std::string old = dir / "notes.txt";
  const std::string renamed = dir / "notes 2.txt";
  testing::WriteAll(old, "notes");
  FakeWindow w1, w2;
  TextDocument text(w1, host, messages, dialog, entries);
  text.LoadTxtFile(old, "notes.txt", false);
  dialog.answer = renamed;
  ASSERT_TRUE(text.SaveText("notes, changed", true));
  // A report saved for the first time is a file too.
  TextDocument report(w2, host, messages, dialog, entries);
  report.LoadTxtFile("", "File: bank.syx", true);
  const std::string reportFile = dir / "patch map.txt";
  dialog.answer = reportFile;
  ASSERT_TRUE(report.SaveText("map", false));

  host.closingAll = true;
  text.Unload({1200, 2400, 7095, 4815, 0});
  report.Unload({0, 0, 7095, 4815, 0});
  settings.Reopen();
  EXPECT_EQ(settings.user().GetText("Multi\\InitState", "1"), "2*1200*2400*7095*4815*0*" + renamed);
  EXPECT_EQ(settings.user().GetText("Multi\\InitState", "2"), "2*0*0*7095*4815*0*" + reportFile);
  EXPECT_EQ(Slurp(old), "notes");
  EXPECT_EQ(Slurp(renamed), "notes, changed\r\n");
}

// A report is titled with its set's file name, or with patch names that may hold "/" and dots:
// its first save proposes a text file's name of its own, so one "Replace" cannot turn the set
// into the report.
TEST(TextDocumentTest, AReportProposesATextFileNameOfItsOwnNeverItsSetsName) {
  const std::pair<std::string, std::string> cases[] = {
      {"mine.syx", "mine.txt"},
      {"GT-8 1-1 AC/DC VOL.2", "GT-8 1-1 AC-DC VOL.2.txt"},
      {"Patch Set - live.MID [not saved yet]", "Patch Set - live.MID [not saved yet].txt"},
  };
  for (const auto& [title, proposal] : cases) {
    SCOPED_TRACE(title);
    DocEnv env;
    const std::string set = env.dir / "mine.syx";
    testing::WriteAll(set, "\xF0patches\xF7");
    env.doc.LoadTxtFile("", title, true);
    EXPECT_EQ(env.doc.Caption(), "TextFile - " + title);
    // The dialog takes the proposal in the set's folder.
    env.dialog.answer = env.dir / proposal;
    ASSERT_TRUE(env.doc.SaveText("report", false));
    EXPECT_EQ(env.dialog.proposed, std::vector<std::string>{proposal});
    EXPECT_EQ(Slurp(set), "\xF0patches\xF7");
    EXPECT_EQ(Slurp(env.dir.path() / proposal), "report\r\n");
  }
}

TEST(TextDocumentTest, ADocumentFromMemoryIsNamedByTheUserBeforeItIsWritten) {
  DocEnv env;
  // A title that names a place, as a report title can: it is shown, and proposed as a name only.
  env.doc.LoadTxtFile("", "..\\..\\evil/notes.txt", true);
  EXPECT_EQ(env.doc.Caption(), "TextFile - ..\\..\\evil/notes.txt");
  EXPECT_TRUE(env.doc.NotSaved());

  env.dialog.cancel = true;
  EXPECT_FALSE(env.doc.SaveText("text", false));
  EXPECT_EQ(env.dialog.proposed, std::vector<std::string>{"evil-notes.txt"});
  EXPECT_EQ(env.host.closeCancelled, 1);
  EXPECT_TRUE(env.doc.NotSaved());
  EXPECT_TRUE(env.host.recent.empty());

  env.dialog.cancel = false;
  env.dialog.answer = env.dir / "kept.txt";
  ASSERT_TRUE(env.doc.SaveText("text", false));
  EXPECT_FALSE(env.doc.NotSaved());
  EXPECT_EQ(env.doc.Caption(), "TextFile - kept.txt");
  EXPECT_EQ(env.doc.DiskName(), env.dir / "kept.txt");

  // Named now: Save writes there without asking.
  ASSERT_TRUE(env.doc.SaveText("again", false));
  EXPECT_EQ(env.dialog.proposed.size(), 2u);
  EXPECT_EQ(Slurp(env.dir.path() / "kept.txt"), "again\r\n");
}

TEST(TextDocumentTest, ACutTextSaysSoAndIsSavedOnlyUnderANameChosenInTheDialog) {
  DocEnv env;
  const std::string path = env.dir / "notes.txt";
  testing::WriteAll(path, std::string("notes\0tail", 10));
  env.doc.LoadTxtFile(path, path, false, true);
  EXPECT_EQ(env.doc.Caption(), "TextFile - notes.txt (cut short)");
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_EQ(env.messages.shown[0].text,
            "The file holds a zero byte: the text is shown only up to it.\r\n"
            "Save asks for a name, so that the file is not overwritten.");
  EXPECT_EQ(env.messages.shown[0].icon, MessageIcon::kInformation);
  // Nothing typed: closing asks nothing, the file stays whole.
  EXPECT_TRUE(env.doc.QueryUnload([] { return std::string("notes"); }));
  EXPECT_TRUE(env.messages.asked.empty());

  // Save proposes a file of its own beside it, never the file itself; a cancel writes nothing.
  env.dialog.cancel = true;
  EXPECT_FALSE(env.doc.SaveText("notes", false));
  EXPECT_EQ(env.dialog.proposed, std::vector<std::string>{env.dir / "notes (cut short).txt"});
  EXPECT_EQ(Slurp(path), std::string("notes\0tail", 10));
  EXPECT_EQ(env.host.closeCancelled, 1);

  // The file itself, chosen in the dialog of Save, of Save As, or of Yes at the close after
  // typing, under any spelling, is refused in words and stays whole.
  env.dialog.cancel = false;
  env.doc.SetChanged(true);
  env.messages.answer = MessageAnswer::kYes;
  const std::string refusal = "\"" + path + "\" holds more than this window shows: saved here, "
                              "everything after its zero byte would be lost.\r\nSave the text "
                              "under another name.";
  fs::create_hard_link(path, env.dir / "notes, second name.txt");
  for (const std::string& chosen : {path, (env.dir.path() / "." / "notes.txt").string(),
                                    (env.dir.path() / "notes, second name.txt").string()}) {
    env.dialog.answer = chosen;
    EXPECT_FALSE(env.doc.SaveText("notes", false));
    EXPECT_FALSE(env.doc.SaveText("notes", true));
    EXPECT_FALSE(env.doc.QueryUnload([] { return std::string("notes"); }));
  }
  EXPECT_EQ(Slurp(path), std::string("notes\0tail", 10));
  ASSERT_EQ(env.messages.shown.size(), 10u);
  EXPECT_EQ(env.messages.shown[1].text, refusal);
  for (size_t i = 2; i < 10; ++i)
    EXPECT_NE(env.messages.shown[i].text.find("\" holds more than this window shows"), std::string::npos) << i;
  EXPECT_EQ(env.host.closeCancelled, 10);
  EXPECT_EQ(env.doc.Caption(), "TextFile - notes.txt (cut short)");
  env.doc.SetChanged(false);

  env.dialog.answer = env.dir / "fragment.txt";
  ASSERT_TRUE(env.doc.SaveText("notes", false));
  EXPECT_EQ(Slurp(env.dir.path() / "fragment.txt"), "notes\r\n");
  EXPECT_EQ(Slurp(path), std::string("notes\0tail", 10));
  // The new file holds the whole text: the window is named after it and saves there.
  EXPECT_EQ(env.doc.Caption(), "TextFile - fragment.txt");
  const size_t dialogs = env.dialog.proposed.size();
  ASSERT_TRUE(env.doc.SaveText("notes again", false));
  EXPECT_EQ(env.dialog.proposed.size(), dialogs);
  EXPECT_EQ(Slurp(env.dir.path() / "fragment.txt"), "notes again\r\n");

  // A cut member of an archive proposes only a name, never a place.
  DocEnv member;
  member.doc.LoadTxtFile("", "..\\..\\evil/notes.txt", true, true);
  EXPECT_EQ(member.doc.Caption(), "TextFile - ..\\..\\evil/notes.txt (cut short)");
  member.dialog.cancel = true;
  EXPECT_FALSE(member.doc.SaveText("notes", false));
  EXPECT_EQ(member.dialog.proposed, std::vector<std::string>{"evil-notes.txt"});
}

TEST(TextDocumentTest, AChangedTextAsksBeforeItCloses) {
  enum Answer { kYesSaved, kYesCancelled, kNo, kCancel };
  for (bool inMemory : {false, true}) {
    for (Answer answer : {kYesSaved, kYesCancelled, kNo, kCancel}) {
      if (!inMemory && answer == kYesCancelled) continue;  // a file's own path needs no dialog
      SCOPED_TRACE(::testing::Message() << "in memory " << inMemory << ", answer " << answer);
      DocEnv env;
      env.host.savePrompts = 6;  // no prompt for what the program made: the change asks
      const std::string onDisk = env.dir / "notes.txt";
      testing::WriteAll(onDisk, "old");
      if (inMemory)
        env.doc.LoadTxtFile("", "Bank list", true);
      else
        env.doc.LoadTxtFile(onDisk, onDisk, false);
      env.doc.SetChanged(true);
      env.messages.answer = answer == kNo       ? MessageAnswer::kNo
                            : answer == kCancel ? MessageAnswer::kCancel
                                                : MessageAnswer::kYes;
      env.dialog.cancel = answer == kYesCancelled;
      env.dialog.answer = env.dir / "saved.txt";

      const bool closes = env.doc.QueryUnload([] { return std::string("typed"); });
      ASSERT_EQ(env.messages.asked.size(), 1u);
      EXPECT_EQ(env.messages.asked[0].text, inMemory ? "Save TextFile - Bank list" : "Save TextFile - notes.txt");
      EXPECT_EQ(closes, answer == kYesSaved || answer == kNo);
      // Yes writes the file it came from; a document from memory is named in the dialog.
      const std::string written = inMemory ? env.dir / "saved.txt" : onDisk;
      EXPECT_EQ(Slurp(written), answer == kYesSaved ? "typed\r\n" : inMemory ? "" : "old");
      EXPECT_EQ(env.dialog.proposed.size(), inMemory && (answer == kYesSaved || answer == kYesCancelled) ? 1u : 0u);
      EXPECT_EQ(env.host.closeCancelled, closes ? 0 : 1);
      EXPECT_EQ(env.doc.Changed(), answer != kYesSaved);
      if (closes) continue;
      // The typed text is still there to lose: closing again asks again.
      EXPECT_FALSE(env.doc.QueryUnload([] { return std::string("typed"); }));
      EXPECT_EQ(env.messages.asked.size(), 2u);
    }
  }
}

// A save replaces only what its window read: never a file another window shows, and its own
// file, changed on disk since the window read or last saved it, only when the user says so.
TEST(TextDocumentTest, ASaveNeverReplacesAnotherWindowsFileNorBytesItDidNotRead) {
  enum Step { kNone, kOtherWindow, kChangedOnDisk, kSameBytesWrittenAgain, kSavedBefore };
  const struct {
    const char* what;
    Step step;
    bool saveAs;   // the dialog names the file
    bool yes;      // the answer to the question, where one is asked
    bool asked;
    bool written;
  } cases[] = {
      {"plain save", kNone, false, false, false, true},
      {"Save As onto a file another window shows", kOtherWindow, true, true, false, false},
      {"changed on disk, No", kChangedOnDisk, false, false, true, false},
      {"changed on disk, Yes", kChangedOnDisk, false, true, true, true},
      {"Save As onto its own file changed on disk, No", kChangedOnDisk, true, false, true, false},
      {"the same bytes written again by another program", kSameBytesWrittenAgain, false, false, false, true},
      {"its own earlier save", kSavedBefore, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocEnv env;
    const std::string path = env.dir / "notes.txt";
    const std::string other = env.dir / "set.syx";
    testing::WriteAll(path, "old\r\n");
    testing::WriteAll(other, "theirs");
    env.doc.LoadTxtFile(path, path, false);
    env.doc.SetChanged(true);
    env.messages.yes = c.yes;
    std::string target = path;
    std::string before = "old\r\n";
    switch (c.step) {
      case kNone: break;
      case kOtherWindow:
        env.host.otherFiles[other] = "Patch Set - set.syx";
        target = other;
        before = "theirs";
        break;
      case kChangedOnDisk:
        testing::WriteAll(path, "another program's\r\n");
        before = "another program's\r\n";
        break;
      case kSameBytesWrittenAgain: testing::WriteAll(path, "old\r\n"); break;
      case kSavedBefore:
        ASSERT_TRUE(env.doc.SaveText("first", false));
        before = "first\r\n";
        env.doc.SetChanged(true);
        break;
    }
    env.dialog.answer = target;

    EXPECT_EQ(env.doc.SaveText("mine", c.saveAs), c.written);
    EXPECT_EQ(Slurp(target), c.written ? "mine\r\n" : before);
    if (c.asked) {
      ASSERT_EQ(env.messages.asked.size(), 1u);
      EXPECT_EQ(env.messages.asked[0].text, testing::ChangedOnDiskQuestion(path));
    } else {
      EXPECT_TRUE(env.messages.asked.empty());
    }
    if (c.step == kOtherWindow) {
      ASSERT_EQ(env.messages.shown.size(), 1u);
      EXPECT_EQ(env.messages.shown[0].text, testing::AnotherWindowsFileText(other, "Patch Set - set.syx"));
    } else {
      EXPECT_TRUE(env.messages.shown.empty());
    }
    // What was not saved is still the window's to save, and a running shut-down stops.
    EXPECT_EQ(env.doc.Changed(), !c.written);
    EXPECT_EQ(env.host.closeCancelled, c.written ? 0 : 1);
    EXPECT_EQ(env.doc.DiskName(), path);
  }
}

TEST(TextDocumentTest, AFailedSaveSaysWhyAndChangesNothing) {
  DocEnv env;
  env.doc.LoadTxtFile("", "Report", true);
  env.dialog.answer = (env.dir.path() / "no such folder" / "r.txt").string();
  EXPECT_FALSE(env.doc.SaveText("text", true));
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_TRUE(env.messages.shown[0].text.starts_with("File save error\r\n"));
  EXPECT_GT(env.messages.shown[0].text.size(), std::string("File save error\r\n").size());
  EXPECT_EQ(env.messages.shown[0].help, 2011);
  EXPECT_EQ(env.host.closeCancelled, 1);
  EXPECT_TRUE(env.doc.NotSaved());
  EXPECT_EQ(env.doc.Caption(), "TextFile - Report");
}

TEST(TextDocumentTest, AddedLinesWaitForTheTimerWhichStaysOn) {
  DocEnv env;
  EXPECT_TRUE(env.doc.AddText("Tx\tF0 F7"));
  EXPECT_FALSE(env.doc.AddText("Rx\tF0 41 F7"));
  EXPECT_EQ(env.doc.TakePendingText(), "Tx\tF0 F7\r\nRx\tF0 41 F7\r\n");
  EXPECT_EQ(env.doc.TakePendingText(), "");
  EXPECT_FALSE(env.doc.AddText("later"));
}

TEST(TextDocumentTest, ClosingTheMidiDebugLogSwitchesLoggingOff) {
  DocEnv env;
  testing::DocumentFakeHost& host = env.host;
  MidiLog log;
  struct Sink : MidiLogSink {
    void AddText(const std::string&) override {}
  } sink;
  log.logIn = log.logOut = true;
  log.window = &sink;
  env.doc.MakeMidiDebugWindow(log);
  EXPECT_EQ(env.doc.Caption(), "MIDI debug");
  EXPECT_TRUE(env.doc.QueryUnload([] { return std::string(); }));  // nothing to save
  host.closingAll = true;
  env.doc.Unload({});
  EXPECT_FALSE(log.logIn);
  EXPECT_FALSE(log.logOut);
  EXPECT_EQ(log.window, nullptr);
  EXPECT_TRUE(env.states.entries.empty());  // it has no file
  EXPECT_EQ(host.unloaded.size(), 1u);
}

TEST(TextDocumentTest, WindowStateEntriesOfTextAndZipWindowsAtShutDown) {
  testing::TempSettings settings;
  InitStateEntries entries(settings.user());
  DocumentFakeHost host;
  host.closingAll = true;
  RecordedMessages messages;
  ScriptedTextDialog dialog;
  TempFolder dir;
  const std::string text = dir / "notes.txt";
  testing::WriteAll(text, "notes");
  const std::string zip = dir / "set.zip";
  testing::MakeZip(zip, {{"a.txt", "a", ""}});

  FakeWindow w1, w2, w3;
  TextDocument fromDisk(w1, host, messages, dialog, entries);
  fromDisk.LoadTxtFile(text, text, false);
  TextDocument report(w2, host, messages, dialog, entries);
  report.LoadTxtFile("", "Report", true);
  testing::OpenEnv open;
  ZipBrowser archive(w3, host, open.files, entries, ",");
  archive.LoadFile(zip, zip, false);

  fromDisk.Unload({1200, 2400, 7095, 4815, 0});
  report.Unload({0, 0, 7095, 4815, 0});
  archive.Unload({300, 450, 5355, 3855, 2});
  EXPECT_EQ(entries.InitStateCount, 2);

  settings.Reopen();
  SettingsStore& user = settings.user();
  EXPECT_EQ(user.GetText("Multi\\InitState", "1"), "2*1200*2400*7095*4815*0*" + text);
  EXPECT_EQ(user.GetText("Multi\\InitState", "2"), "3*300*450*5355*3855*2*" + zip);
  EXPECT_EQ(user.GetText("Multi\\InitState", "3"), std::nullopt);
}

}  // namespace
}  // namespace tnr
