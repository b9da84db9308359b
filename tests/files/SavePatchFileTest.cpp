#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "FilesTestSupport.h"
#include "files/AtomicFile.h"
#include "files/FileTypes.h"
#include "files/OpenFile.h"
#include "files/SavePatchFile.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

using testing::Bytes;
namespace fs = std::filesystem;

constexpr const char* kNoPatch = "No patch data to save";

struct Fixture {
  testing::ScriptedDialog dialog;
  testing::RecordedMessages messages;
  SaveContext ctx{dialog, messages};
  PatchCollection patches;
  SystemImage image;
  FileInfo info{1.0, "c", 2.0, "s", "o"};
  std::string path;
  FileTypeCode fileType = FileTypeCode::kNone;

  explicit Fixture(int32_t model, int count = 2) {
    std::mt19937 rng(7);
    for (int k = 0; k < count; ++k) patches.push_back(testing::RandomPatch(model, 0, k, rng));
    ctx.userName = "Saver";
    ctx.now = 45000;
  }
  bool Save(int32_t model, bool askName) {
    return SavePatchFile(path, patches, image, info, askName, false, model, fileType, ctx);
  }
};

TEST(SavePatchFileTest, DialogFiltersAndTheirFileTypes) {
  auto labels = [](int kind) {
    std::vector<std::string> out;
    for (const SaveFilter& f : SaveDialogFilters(kind)) out.push_back(f.label);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(labels(kSaveDialogFormats), (V{"Patch Files (*.syx)", "Raw SysEx Files (*.syx)",
                                           "Midi Files (*.mid)", "Excel Files (*.xlsx)"}));
  EXPECT_EQ(labels(kSaveDialogGT10Formats),
            (V{"Patch Files (*.syx)", "GT10 Librarian Files (*.gxg)", "Raw SysEx Files (*.syx)",
               "Midi Files (*.mid)", "Excel Files (*.xlsx)"}));
  EXPECT_EQ(labels(kSaveDialogPatchOnly), (V{"Patch Files (*.syx)"}));
  EXPECT_EQ(labels(7), (V{"Patch Files (*.syx)"}));
  struct Case {
    int kind, index;
    int32_t type;
  };
  const Case cases[] = {
      {3, 1, 1}, {3, 2, 2}, {3, 3, 3}, {3, 4, 4}, {3, 5, 0}, {3, 0, 0},
      {4, 1, 1}, {4, 2, 5}, {4, 3, 2}, {4, 4, 3}, {4, 5, 4}, {4, 6, 0},
      {0, 1, 1}, {0, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int32_t>(FileTypeOfFilter(c.kind, c.index)), c.type)
        << c.kind << " " << c.index;
}

TEST(SavePatchFileTest, NothingToSaveAsksNothing) {
  testing::TempFolder dir;
  Fixture f(kGT6);
  for (auto& p : f.patches) p->SetDeleted(true);
  f.path = dir / "a.syx";
  f.fileType = FileTypeCode::kPatch;
  EXPECT_FALSE(f.Save(kGT6, true));
  EXPECT_EQ(f.dialog.shown, 0);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, kNoPatch);
  EXPECT_EQ(f.messages.shown[0].help, kHelpNoPatchToSave);
  EXPECT_FALSE(fs::exists(f.path));
}

// When the dialog is shown, which kind, and what the window remembers afterwards.
TEST(SavePatchFileTest, DialogKindsAndWhatTheWindowRemembers) {
  struct Case {
    const char* what;
    int32_t model;
    bool hasPath;
    int32_t remembered;
    bool askName;
    int shownKind;     // -1: no dialog
    int filter;        // answered
    int32_t written;   // the type of the file written (recognised by content)
    bool pathFollows;  // the window's path becomes the written file
    int32_t typeAfter;
  };
  const Case cases[] = {
      {"plain save keeps a remembered raw type", kGT6, true, 2, false, -1, 0, 1, true, 2},
      {"plain save without a type shows the patch filter", kGT6, true, 0, false, 0, 1, 1, true, 1},
      {"plain save of a new window", kGT8, false, 3, false, 0, 1, 1, true, 1},
      {"save as MIDI", kGT3, true, 1, true, 3, 3, 3, true, 3},
      {"save as raw", kGT5, true, 1, true, 3, 2, 1, true, 2},
      {"GT-10 save as librarian is a copy, not remembered", kGT10, true, 1, true, 4, 2, 5, false, 1},
      {"GT-10 save as patch file", kGT10, false, 0, true, 4, 1, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    Fixture f(c.model);
    const std::string old = dir / "old.syx";
    f.path = c.hasPath ? old : "";
    f.fileType = static_cast<FileTypeCode>(c.remembered);
    f.dialog.answerPath = dir / "chosen.file";
    f.dialog.answerFilter = c.filter;
    // A librarian file is a copy beside the window's file: written, said so, and not the save.
    const bool copy = c.written == static_cast<int32_t>(FileTypeCode::kLibrarian);
    EXPECT_EQ(f.Save(c.model, c.askName), !copy);
    if (copy) {
      ASSERT_EQ(f.messages.shown.size(), 1u);
      EXPECT_EQ(f.messages.shown[0].text, kLibrarianCopyText);
    } else {
      EXPECT_TRUE(f.messages.shown.empty());
    }
    if (c.shownKind < 0) {
      EXPECT_EQ(f.dialog.shown, 0);
    } else {
      EXPECT_EQ(f.dialog.shown, 1);
      EXPECT_EQ(f.dialog.shownKind, c.shownKind);
      EXPECT_EQ(f.dialog.shownPath, c.hasPath ? old : "");
    }
    const std::string written = c.shownKind < 0 ? old : f.dialog.answerPath;
    const Bytes bytes = testing::ReadFile(written);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(static_cast<int32_t>(RecognizeFileType(bytes)), c.written);
    EXPECT_EQ(f.path, c.pathFollows ? written : (c.hasPath ? old : ""));
    EXPECT_EQ(static_cast<int32_t>(f.fileType), c.typeAfter);
    // Nothing but the target is left in the folder.
    EXPECT_EQ(dir.FileCount(), 1u);
  }
}

TEST(SavePatchFileTest, RawSaveReplacesTheOldFileWithoutAsking) {
  testing::TempFolder dir;
  Fixture f(kGT6, 1);
  f.path = dir / "bank.syx";
  testing::WriteFile(f.path, Bytes(10000, 0x33));
  f.fileType = FileTypeCode::kRawSysEx;
  ASSERT_TRUE(f.Save(kGT6, false));
  EXPECT_EQ(f.dialog.shown, 0);
  const Bytes bytes = testing::ReadFile(f.path);
  EXPECT_EQ(testing::SplitMessages(bytes).size(), 23u);
  // Raw SysEx carries no file information, so the window's items are not stamped.
  EXPECT_EQ(f.info.lastSavedBy, "s");
}

TEST(SavePatchFileTest, CancelWritesNothing) {
  testing::TempFolder dir;
  Fixture f(kGT8);
  f.path = dir / "bank.syx";
  f.fileType = FileTypeCode::kMidi;
  f.dialog.cancel = true;
  EXPECT_FALSE(f.Save(kGT8, true));
  EXPECT_EQ(f.path, dir / "bank.syx");
  EXPECT_EQ(f.fileType, FileTypeCode::kMidi);
  EXPECT_EQ(dir.FileCount(), 0u);
  EXPECT_TRUE(f.messages.shown.empty());
}

// The workbook export comes later: until then saving as a workbook says so and saves nothing.
TEST(SavePatchFileTest, WorkbookWithoutTheExportFailsWithAMessage) {
  testing::TempFolder dir;
  Fixture f(kGT3);
  f.path = dir / "bank.syx";
  f.fileType = FileTypeCode::kPatch;
  f.dialog.answerPath = dir / "bank.xlsx";
  f.dialog.answerFilter = 4;
  EXPECT_FALSE(f.Save(kGT3, true));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text,
            "Error while trying to save file\r\n(Workbook export is not available)");
  EXPECT_EQ(dir.FileCount(), 0u);
  EXPECT_EQ(f.path, dir / "bank.syx");
  EXPECT_EQ(f.fileType, FileTypeCode::kPatch);
}

// A failed save leaves the old file as it was, tells the user, and changes nothing in the window.
TEST(SavePatchFileTest, AFailedSaveLeavesTheOldFile) {
  struct Case {
    const char* what;
    FileTypeCode type;
    FileWriter writer;
    const char* reason;  // "@" stands for the file
  };
  const Case cases[] = {
      {"full disk while writing a patch file", FileTypeCode::kPatch,
       [](const std::string& p, std::string_view b) { return WriteFileAtomically(p, b, 1000); },
       "No space left on device while writing \"@\""},
      {"full disk while writing a MIDI file", FileTypeCode::kMidi,
       [](const std::string& p, std::string_view b) { return WriteFileAtomically(p, b, 0); },
       "No space left on device while writing \"@\""},
      {"librarian file refused by the system", FileTypeCode::kLibrarian,
       [](const std::string&, std::string_view) { return Outcome::Failed("Permission denied"); },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    Fixture f(kGT10);
    // The name typed ends as the type chosen.
    const std::string named = dir / (c.type == FileTypeCode::kLibrarian ? "bank.gxg" : "bank.syx");
    f.path = named;
    const Bytes old(5000, 0x44);
    testing::WriteFile(f.path, old);
    f.fileType = c.type == FileTypeCode::kLibrarian ? FileTypeCode::kPatch : c.type;
    f.dialog.answerPath = f.path;
    f.dialog.answerFilter = 2;  // the librarian filter of a GT-10 window
    f.ctx.writeFile = c.writer;
    const FileInfo before = f.info;
    EXPECT_FALSE(f.Save(kGT10, c.type == FileTypeCode::kLibrarian));
    EXPECT_EQ(testing::ReadFile(f.path), old);
    EXPECT_EQ(dir.FileCount(), 1u);
    // A librarian file is announced first.
    ASSERT_EQ(f.messages.shown.size(), c.type == FileTypeCode::kLibrarian ? 2u : 1u);
    std::string reason = c.reason;
    if (const size_t at = reason.find('@'); at != std::string::npos) reason.replace(at, 1, named);
    EXPECT_EQ(f.messages.shown.back().text, "Error while trying to save file\r\n(" + reason + ")");
    EXPECT_EQ(f.messages.shown.back().help, kHelpSaveError);
    EXPECT_EQ(f.path, named);
    EXPECT_EQ(f.info.lastSavedOn, before.lastSavedOn);
    EXPECT_EQ(f.info.lastSavedBy, before.lastSavedBy);
  }
}

// The user's own set in a folder the user may not add files to is still saved, into its own file.
TEST(SavePatchFileTest, ASetInAReadOnlyFolderIsSavedIntoItsOwnFile) {
  testing::TempFolder dir;
  Fixture f(kGT8);
  f.path = dir / "bank.syx";
  const Bytes old(3000, 0x21);
  testing::WriteFile(f.path, old);
  f.fileType = FileTypeCode::kPatch;
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    const fs::path probe = dir.path() / "probe";
    const bool writable = static_cast<bool>(std::ofstream(probe));
    std::error_code ec;
    fs::remove(probe, ec);
    if (writable) GTEST_SKIP() << "this user may write into read-only folders";
  }
  EXPECT_TRUE(f.Save(kGT8, false));
  EXPECT_EQ(f.messages.shown.size(), 0u);
  const Bytes saved = testing::ReadFile(f.path);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.front(), 0xF0);  // the set's messages, not the old bytes
  EXPECT_EQ(dir.FileCount(), 1u);
}

#ifndef _WIN32
// A set kept in a library and reached through a link, or kept private, is saved where it lives and
// keeps its mode; a read-only set is refused by name and left alone.
TEST(SavePatchFileTest, ASetIsSavedWhereItsLinkLeadsAndKeepsItsMode) {
  struct Case {
    const char* what;
    const char* real;  // below the folder: the file that holds the set
    unsigned mode;
    bool link;         // the window's path is a link to it
    bool saved;
  };
  const Case cases[] = {
      {"a link into the library", "library/set.syx", 0644, true, true},
      {"a private set", "bank.syx", 0600, false, true},
      {"a read-only set", "bank.syx", 0444, false, false},
      {"a link to a read-only set", "library/set.syx", 0444, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    // The same save to a new file shows what the set's bytes are.
    Fixture reference(kGT8);
    reference.path = dir / "reference.syx";
    reference.fileType = FileTypeCode::kPatch;
    ASSERT_TRUE(reference.Save(kGT8, false));
    const Bytes expected = testing::ReadFile(reference.path);

    const fs::path real = dir.path() / c.real;
    fs::create_directories(real.parent_path());
    const Bytes old(3000, 0x21);
    testing::WriteFile(real, old);
    fs::permissions(real, static_cast<fs::perms>(c.mode));
    Fixture f(kGT8);
    f.path = dir / "bank.syx";
    if (c.link) fs::create_symlink(c.real, f.path);
    f.fileType = FileTypeCode::kPatch;
    EXPECT_EQ(f.Save(kGT8, false), c.saved);
    EXPECT_EQ(fs::is_symlink(dir / "bank.syx"), c.link);
    EXPECT_EQ(f.path, dir / "bank.syx");
    EXPECT_EQ(fs::status(real).permissions(), static_cast<fs::perms>(c.mode));
    if (c.saved) {
      EXPECT_TRUE(f.messages.shown.empty());
      EXPECT_EQ(testing::ReadFile(real), expected);
    } else {
      EXPECT_EQ(testing::ReadFile(real), old);
      ASSERT_EQ(f.messages.shown.size(), 1u);
      EXPECT_EQ(f.messages.shown[0].text,
                "Error while trying to save file\r\n(\"" + real.string() + "\" is read-only)");
    }
  }
}
#endif

TEST(SavePatchFileTest, AFolderThatIsGoneLeavesNothingBehind) {
  testing::TempFolder dir;
  Fixture f(kGT5);
  testing::WriteFile(dir / "file", Bytes{1});
  // A "folder" that is a file: nothing can be created below it.
  f.path = dir / "file" + "/bank.syx";
  f.fileType = FileTypeCode::kPatch;
  EXPECT_FALSE(f.Save(kGT5, false));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text.rfind("Error while trying to save file\r\n(", 0), 0u);
  EXPECT_EQ(testing::ReadFile(dir / "file"), Bytes{1});
  EXPECT_EQ(dir.FileCount(), 1u);
}

}  // namespace
}  // namespace tnr
