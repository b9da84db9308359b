/*
 * Tests the open-a-file path. RecognizeFileType classifies content by its leading bytes, and
 * OpenFileByType works through an OpenFileContext built over a FileBuffer, DocumentNames, a
 * FakeOpener and recorded messages. From those it picks a window kind, passes bytes through the
 * shared buffer, or refuses with a message. Every case builds a fresh Env, so buffer ownership,
 * the name counter and the opener's recorded calls start empty each time. Checks cover which
 * window got which bytes, who holds the buffer afterwards, the questions asked while it is busy,
 * and where zip archives held in memory are copied on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "FakeOpener.h"
#include "FilesTestSupport.h"
#include "files/FileBuffer.h"
#include "files/OpenFile.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tnr {
namespace {

using testing::Bytes;
namespace fs = std::filesystem;

// Message texts are compared exactly against what RecordedMessages captured, so the embedded \r\n
// in kUnknown must match too.
constexpr const char* kUnknown = "Unable to open the file.\r\nUnknown file type.";
constexpr const char* kBusy = "System is busy, try opening file again?";
constexpr const char* kGone = "File doesn't exist any more";

// Type codes are compared as int32_t so each case can state a plain number, with -1 for refusal.
// For example, F0 41 10 00 gives 1 but F0 41 10 80 gives -1. Prefixes too short for a tag, such as
// three bytes of "MThd", come out as text (10), like an empty file.
TEST(OpenFileTest, RecognitionByTheFirstBytes) {
  struct Case {
    const char* what;
    Bytes first;
    int32_t type;
  };
  const Case cases[] = {
      {"zip archive", {'P', 'K', 0x03, 0x04, 0x14}, 11},
      {"empty zip archive's end record", {'P', 'K', 0x05, 0x06}, 10},
      {"MIDI file", {'M', 'T', 'h', 'd', 0, 0}, 3},
      {"librarian file", {'G', 'X', 'G', 'L', 'i'}, 5},
      {"SysEx", {0xF0, 0x41, 0x10, 0x00}, 1},
      {"SysEx with a high byte", {0xF0, 0x41, 0x10, 0x80}, -1},
      {"file information block first", {0xF0, 0x00, 0x00, 0x00}, 1},
      {"plain text", {'a', 'b', 'c', 'd'}, 10},
      {"UTF-8 byte-order mark", {0xEF, 0xBB, 0xBF, 'a'}, -1},
      {"UTF-16 text", {0xFF, 0xFE, 'a', 0}, -1},
      {"program", {'M', 'Z', 0x90, 0x00}, -1},
      {"empty file", {}, 10},
      {"one byte F0", {0xF0}, 1},
      {"three bytes of a MIDI tag", {'M', 'T', 'h'}, 10},
      {"one high byte", {0x80}, -1},
  };
  // Streaming the case description into the expectation makes a failing row name itself.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int32_t>(RecognizeFileType(c.first)), c.type) << c.what;
}

// One DocumentNames instance counts from 1 and adds one per call, so names never repeat within it.
TEST(OpenFileTest, DocumentNamesCountOnForTheWholeRun) {
  DocumentNames names;
  EXPECT_EQ(names.NewDocumentName(), "Syx1");
  EXPECT_EQ(names.NewDocumentName(), "Syx2");
  EXPECT_EQ(names.NewDocumentName(), "Syx3");
  EXPECT_EQ(names.NewDocumentName(), "Syx4");
}

using testing::FakeOpener;
using testing::FakeWindow;

// Members initialise in declaration order. The buffer and names must exist before opener and ctx
// take them, so moving ctx above them would bind it to unconstructed members. ctx also holds
// newWindowFormat, which is why tests see opens change it. Its temporary and start folder strings
// start empty.
struct Env {
  FileBuffer buffer;
  DocumentNames names;
  FakeOpener opener{buffer};
  testing::RecordedMessages messages;
  int32_t newWindowFormat = -1;
  testing::TempFolder dir;
  OpenFileContext ctx{buffer, names, opener, messages, newWindowFormat, "", ""};

  // The display name, the real path, whether the bytes already sit in the buffer, the type
  // out-parameter and setCreator are passed straight to OpenFileByType.
  DocumentWindow* Open(std::string display, std::string real, bool inMemory, FileTypeCode& type,
                       bool setCreator = false) {
    return OpenFileByType(ctx, display, real, inMemory, type, setCreator);
  }
  // A disk open whose display name and real path are the same string.
  DocumentWindow* OpenPath(const std::string& path, FileTypeCode& type) {
    return Open(path, path, false, type);
  }
};

// Every file is named .txt, so the window kind and type can only come from content. Text that
// merely starts with "MThd" is still taken as MIDI.
TEST(OpenFileTest, FilesFromDiskOpenByTheirContent) {
  struct Case {
    const char* what;
    Bytes content;
    int32_t type;
    const char* window;
  };
  const Case cases[] = {
      {"patch file named .txt", {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0xF7}, 1, "bank"},
      {"MIDI file", {'M', 'T', 'h', 'd', 0, 0, 0, 6}, 3, "bank"},
      {"text that starts with MThd", {'M', 'T', 'h', 'd', ' ', 'x'}, 3, "bank"},
      {"librarian file", {'G', 'X', 'G', 'L', 1, 2, 3}, 5, "bank"},
      {"text", {'h', 'e', 'l', 'l', 'o', '\r', '\n'}, 10, "text"},
      {"empty file", {}, 10, "text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env e;
    const std::string path = e.dir / "file.txt";
    testing::WriteFile(path, c.content);
    // Starting from 99, a code none of the cases expect, shows that OpenFileByType writes the type
    // rather than leaving it.
    FileTypeCode type = static_cast<FileTypeCode>(99);
    auto* w = static_cast<FakeWindow*>(e.OpenPath(path, type));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(static_cast<int32_t>(type), c.type);
    EXPECT_EQ(w->kind, c.window);
    // The window read the whole file from the buffer, which is free again afterwards.
    const Bytes seen = c.content.empty() ? Bytes{0} : c.content;
    // Bank windows record their reads in opener.loads; text windows record theirs in opener.text.
    if (w->kind == std::string("bank")) {
      ASSERT_EQ(e.opener.loads.size(), 1u);
      const auto& load = e.opener.loads[0];
      EXPECT_EQ(load.seen, seen);
      EXPECT_EQ(load.busy, FileBuffer::kFileRead);
      EXPECT_EQ(load.path, path);
      EXPECT_EQ(load.name, "file.txt");  // the file's own name, whoever opened it
      EXPECT_FALSE(load.inMemory);
      EXPECT_EQ(static_cast<int32_t>(load.type), c.type);
      EXPECT_EQ(w->key, "Syx1");
      EXPECT_TRUE(w->shown);
      // A bank opened from disk sets the shared newWindowFormat to 0.
      EXPECT_EQ(e.newWindowFormat, 0);
      EXPECT_EQ(e.opener.cleared, 1);
    } else {
      ASSERT_TRUE(e.opener.text);
      EXPECT_EQ(e.opener.text->seen, seen);
    }
    EXPECT_EQ(e.buffer.FileBufferBusy(), FileBuffer::kFree);
    EXPECT_TRUE(e.buffer.Empty());
    // The main window's lists are told the kind of window opened.
    const DocumentKind kind =
        w->kind == std::string("bank") ? DocumentKind::kBank : DocumentKind::kText;
    EXPECT_EQ(e.opener.checked, std::vector<DocumentKind>{kind});
    EXPECT_TRUE(e.messages.shown.empty());
  }
}

// Unknown content is never handed on to be opened, from disk or from memory.
TEST(OpenFileTest, UnknownContentIsRefusedWithAMessage) {
  // Runs once from disk and once with the same bytes already placed in the buffer under kZipEntry,
  // the way an archive entry arrives.
  for (bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory);
    Env e;
    const Bytes program = {'M', 'Z', 0x90, 0x00, 0x03};
    const std::string path = e.dir / "setup.syx";
    testing::WriteFile(path, program);
    if (inMemory) {
      ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kZipEntry));
      e.buffer.Assign(FileBuffer::kZipEntry, program);
    }
    FileTypeCode type = FileTypeCode::kNone;
    // The in-memory open has an empty real path and only a display name. In both cases refusal
    // returns nullptr and sets the type to kUnknown.
    EXPECT_EQ(inMemory ? e.Open("setup.exe", "", true, type) : e.OpenPath(path, type), nullptr);
    EXPECT_EQ(type, FileTypeCode::kUnknown);
    EXPECT_TRUE(e.opener.windows.empty());
    ASSERT_EQ(e.messages.shown.size(), 1u);
    EXPECT_EQ(e.messages.shown[0].text, kUnknown);
    EXPECT_EQ(e.messages.shown[0].help, kHelpUnknownFileType);
    EXPECT_EQ(e.buffer.FileBufferBusy(), FileBuffer::kFree);
    // The file on disk is compared with what was written, to show refusal does not touch it.
    EXPECT_EQ(testing::ReadFile(path), program);
  }
}

// A MIDI receive holds the buffer with 2 bytes, so the disk open must ask before it can read.
TEST(OpenFileTest, BusyBufferAsksUntilFreeOrCancelled) {
  Env e;
  const std::string path = e.dir / "a.syx";
  testing::WriteFile(path, {0xF0, 0x41, 0x10, 0x00, 0xF7});
  ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kMidiInput));
  e.buffer.Assign(FileBuffer::kMidiInput, Bytes{0xF0, 0x01});
  // Cancel at once: nothing changes, the receive keeps its bytes.
  FileTypeCode type = FileTypeCode::kNone;
  // With no retries set, the question is declined and the open returns nullptr without taking the
  // buffer.
  EXPECT_EQ(e.OpenPath(path, type), nullptr);
  ASSERT_EQ(e.messages.asked.size(), 1u);
  EXPECT_EQ(e.messages.asked[0].text, kBusy);
  EXPECT_EQ(e.messages.asked[0].icon, MessageIcon::kQuestion);
  EXPECT_EQ(e.messages.asked[0].help, kHelpBufferBusy);
  EXPECT_EQ(e.buffer.FileBufferBusy(), FileBuffer::kMidiInput);
  EXPECT_EQ(e.buffer.Size(), 2u);
  // Retry twice; the input closes while the second question is shown.
  e.messages.asked.clear();
  // Two retries are allowed. onAsk frees the buffer while the second question is recorded, so the
  // retry that follows finds it free and the open goes ahead after exactly two questions.
  e.messages.retries = 2;
  e.messages.onAsk = [&] {
    if (e.messages.asked.size() == 2) e.buffer.Release(FileBuffer::kMidiInput);
  };
  EXPECT_NE(e.OpenPath(path, type), nullptr);
  EXPECT_EQ(e.messages.asked.size(), 2u);
  ASSERT_EQ(e.opener.loads.size(), 1u);
  EXPECT_EQ(e.opener.loads[0].seen, (Bytes{0xF0, 0x41, 0x10, 0x00, 0xF7}));
}

// The path was never created. The open reports it as information, makes no window, and leaves
// nothing behind on disk.
TEST(OpenFileTest, FileGoneBetweenChoiceAndOpen) {
  Env e;
  FileTypeCode type = FileTypeCode::kNone;
  EXPECT_EQ(e.OpenPath(e.dir / "gone.syx", type), nullptr);
  ASSERT_EQ(e.messages.shown.size(), 1u);
  EXPECT_EQ(e.messages.shown[0].text, kGone);
  EXPECT_EQ(e.messages.shown[0].icon, MessageIcon::kInformation);
  EXPECT_TRUE(e.opener.windows.empty());
  EXPECT_FALSE(fs::exists(e.dir / "gone.syx"));
}

// A new empty window reads nothing and leaves a receive that holds the buffer alone.
TEST(OpenFileTest, NewEmptyBankWindowLeavesTheBufferAlone) {
  // Empty names, not in memory, with setCreator set, ask for a new empty bank of kPatch. The
  // buffer held by the receive is neither read nor released, no busy question is asked, and the
  // format of 8 is kept.
  Env e;
  e.newWindowFormat = 8;
  ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kMidiInput));
  e.buffer.Assign(FileBuffer::kMidiInput, Bytes{0xF0, 0x41});
  FileTypeCode type = FileTypeCode::kNone;
  auto* w = static_cast<FakeWindow*>(e.Open("", "", false, type, true));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(type, FileTypeCode::kPatch);
  EXPECT_EQ(e.newWindowFormat, 8);
  ASSERT_EQ(e.opener.loads.size(), 1u);
  EXPECT_TRUE(e.opener.loads[0].setCreator);
  EXPECT_EQ(e.buffer.FileBufferBusy(), FileBuffer::kMidiInput);
  EXPECT_EQ(e.buffer.Size(), 2u);
  EXPECT_TRUE(e.messages.asked.empty());
}

// Four combinations: with or without a window waiting for the received data, and with the load
// succeeding or failing.
TEST(OpenFileTest, ReceivedDataGoesToTheRequestingWindowOrANewOne) {
  for (bool requesting : {false, true}) {
    for (bool loads : {true, false}) {
      SCOPED_TRACE(::testing::Message() << requesting << loads);
      Env e;
      FakeWindow waiting;
      if (requesting) e.opener.requesting = &waiting;
      e.opener.loadResult = loads;
      ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kMidiInput));
      e.buffer.Assign(FileBuffer::kMidiInput, Bytes{0xF0, 0x41, 0x10});
      FileTypeCode type = FileTypeCode::kNone;
      DocumentWindow* w = e.Open("", "", true, type, true);
      ASSERT_EQ(e.opener.loads.size(), 1u);
      // The load goes to the waiting window when there is one, otherwise to the single window the
      // opener just created.
      EXPECT_EQ(e.opener.loads[0].window,
                requesting ? &waiting : static_cast<DocumentWindow*>(e.opener.windows[0].get()));
      EXPECT_TRUE(e.opener.loads[0].inMemory);
      EXPECT_EQ(e.opener.loads[0].seen, (Bytes{0xF0, 0x41, 0x10}));
      EXPECT_EQ(e.opener.windows.size(), requesting ? 0u : 1u);
      if (loads) {
        EXPECT_NE(w, nullptr);
      } else {
        EXPECT_EQ(w, nullptr);
        // A window made for the load goes again; the waiting window stays.
        if (!requesting) {
          EXPECT_TRUE(e.opener.windows[0]->unloaded);
        }
        EXPECT_FALSE(waiting.unloaded);
      }
      // Whatever the outcome, the waiting-window pointer is cleared and the buffer freed. The main
      // window's lists are told only when the load succeeds.
      EXPECT_EQ(e.opener.requesting, nullptr);
      EXPECT_EQ(e.buffer.FileBufferBusy(), FileBuffer::kFree);
      EXPECT_EQ(e.opener.checked.size(), loads ? 1u : 0u);
    }
  }
}

// A report held in memory under kFileRead opens as text in a fixed font, and the buffer ends free.
TEST(OpenFileTest, ReportsFromMemoryOpenAsText) {
  Env e;
  ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kFileRead));
  e.buffer.Assign(FileBuffer::kFileRead, Bytes{'a', '\r', '\n', 0});
  FileTypeCode type = FileTypeCode::kNone;
  // Names are cut at their first NUL.
  std::string display("Report\0junk", 11), real;
  DocumentWindow* w = OpenFileByType(e.ctx, display, real, true, type, true);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(type, FileTypeCode::kText);
  EXPECT_EQ(display, "Report");
  EXPECT_EQ(e.opener.checked, std::vector<DocumentKind>{DocumentKind::kText});
  ASSERT_TRUE(e.opener.text);
  EXPECT_EQ(e.opener.text->displayName, "Report");
  EXPECT_TRUE(e.opener.text->fixedFont);
  EXPECT_EQ(e.opener.text->seen, (Bytes{'a', '\r', '\n', 0}));
  EXPECT_EQ(e.buffer.FileBufferBusy(), FileBuffer::kFree);
}

// Zip content goes to the zip window. From memory it is first written to a file.
TEST(OpenFileTest, ZipArchives) {
  const Bytes zip = {'P', 'K', 0x03, 0x04, 9, 8, 7};
  {
    // From disk the zip window reads the archive itself.
    Env e;
    const std::string path = e.dir / "a.zip";
    testing::WriteFile(path, zip);
    FileTypeCode type = FileTypeCode::kNone;
    ASSERT_NE(e.OpenPath(path, type), nullptr);
    EXPECT_EQ(type, FileTypeCode::kZip);
    EXPECT_EQ(e.opener.checked, std::vector<DocumentKind>{DocumentKind::kZip});
    ASSERT_TRUE(e.opener.zip);
    EXPECT_EQ(e.opener.zip->realName, path);
    EXPECT_FALSE(e.opener.zip->fromMemory);
    EXPECT_TRUE(e.buffer.Empty());
  }
  {
    // An archive inside an archive is copied to a temporary file for the zip window.
    Env e;
    // The copy goes into tempFolder, under a name starting with "GT3".
    e.ctx.tempFolder = e.dir.path().string();
    ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kZipEntry));
    e.buffer.Assign(FileBuffer::kZipEntry, zip);
    FileTypeCode type = FileTypeCode::kNone;
    ASSERT_NE(e.Open("inner.zip", "", true, type), nullptr);
    ASSERT_TRUE(e.opener.zip);
    EXPECT_TRUE(e.opener.zip->fromMemory);
    EXPECT_EQ(fs::path(e.opener.zip->realName).parent_path(), e.dir.path());
    EXPECT_EQ(fs::path(e.opener.zip->realName).filename().string().rfind("GT3", 0), 0u);
    EXPECT_EQ(testing::ReadFile(e.opener.zip->realName), zip);
    EXPECT_EQ(e.buffer.FileBufferBusy(), FileBuffer::kFree);
  }
  {
    // A copy whose window does not come up is not left behind.
    Env e;
    e.ctx.tempFolder = e.dir.path().string();
    // When the zip window fails, the copy is deleted and the folder ends with no files.
    e.opener.zipOpens = false;
    ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kZipEntry));
    e.buffer.Assign(FileBuffer::kZipEntry, zip);
    FileTypeCode type = FileTypeCode::kNone;
    EXPECT_EQ(e.Open("inner.zip", "", true, type), nullptr);
    ASSERT_TRUE(e.opener.zip);
    EXPECT_FALSE(fs::exists(e.opener.zip->realName));
    EXPECT_EQ(e.dir.FileCount(), 0u);
  }
  {
    // Without a temporary folder the copy goes to the start folder, but never over a file there.
    Env e;
    // The temporary folder does not exist, so the start folder is used. Only the last part of the
    // display name is used as the file name, so "dir/inner.zip" would land on the existing
    // inner.zip. That open is refused with one message, leaving the file unchanged and the buffer
    // free.
    e.ctx.tempFolder = (e.dir.path() / "missing").string();
    e.ctx.startFolder = e.dir.path().string();
    const Bytes mine = {1, 2, 3};
    testing::WriteFile(e.dir / "inner.zip", mine);
    ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kZipEntry));
    e.buffer.Assign(FileBuffer::kZipEntry, zip);
    FileTypeCode type = FileTypeCode::kNone;
    EXPECT_EQ(e.Open("dir/inner.zip", "", true, type), nullptr);
    EXPECT_EQ(testing::ReadFile(e.dir / "inner.zip"), mine);
    EXPECT_EQ(e.messages.shown.size(), 1u);
    EXPECT_EQ(e.buffer.FileBufferBusy(), FileBuffer::kFree);

    ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kZipEntry));
    e.buffer.Assign(FileBuffer::kZipEntry, zip);
    // A name not already present in the start folder succeeds and holds the archive's bytes.
    ASSERT_NE(e.Open("dir/other.zip", "", true, type), nullptr);
    EXPECT_EQ(e.opener.zip->realName, e.dir / "other.zip");
    EXPECT_EQ(testing::ReadFile(e.dir / "other.zip"), zip);
  }
}

#ifndef _WIN32
// The copy of an archive inside an archive is as private as the archive it came from, wherever it
// goes, whatever the umask.
TEST(OpenFileTest, TheCopyOfAnArchiveInAnArchiveIsTheUsersAlone) {
  const Bytes zip = {'P', 'K', 0x03, 0x04, 9, 8, 7};
  // Setting umask to 0 means any restriction on the copy's mode must come from the code that
  // creates it. The old mask is put back after the loop.
  const mode_t umaskBefore = ::umask(0);
  for (const bool tempFolderThere : {true, false}) {
    SCOPED_TRACE(tempFolderThere ? "in the temporary folder" : "in the start folder");
    Env e;
    fs::create_directories(e.dir.path() / "temp");
    e.ctx.tempFolder = (e.dir.path() / (tempFolderThere ? "temp" : "missing")).string();
    e.ctx.startFolder = e.dir.path().string();
    ASSERT_TRUE(e.buffer.Acquire(FileBuffer::kZipEntry));
    e.buffer.Assign(FileBuffer::kZipEntry, zip);
    FileTypeCode type = FileTypeCode::kNone;
    ASSERT_NE(e.Open("dir/inner.zip", "", true, type), nullptr);
    ASSERT_TRUE(e.opener.zip);
    const fs::path copy = e.opener.zip->realName;
    EXPECT_EQ(copy.parent_path(), tempFolderThere ? e.dir.path() / "temp" : e.dir.path());
    EXPECT_EQ(testing::ReadFile(copy.string()), zip);
    // Only the owner may read and write, whether the copy went to the temporary folder or to the
    // start folder.
    EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  ::umask(umaskBefore);
}
#endif

}  // namespace
}  // namespace tnr
