#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "../support/PatchMessages.h"
#include "../support/TempFolder.h"
#include "FilesTestSupport.h"
#include "ReportTestSupport.h"
#include "WorkbookTestSupport.h"
#include "files/AtomicFile.h"
#include "files/SpreadsheetExport.h"
#include "files/WorkbookLayout.h"
#include "model/DataFiles.h"
#include "model/SystemDataStore.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::ReadBook;
using testing::TemporaryFolderAs;

constexpr double kNow = 45000.25;  // 15 March 2023, 06:00

const std::string kFormulaLike[] = {"=1+1", "@SUM(A1)", "+A1", "-2", "_x0041_"};

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// One real patch file per model.
struct Bank {
  int32_t model;
  const char* file;
};
constexpr Bank kBanks[] = {{kGT3, "gt3/patch-650-1.syx"},
                           {kGT5, "gt5/patch-654-1.syx"},
                           {kGT6, "gt6/patch-670-1.syx"},
                           {kGT8, "gt8/patch-1010-1.syx"},
                           {kGT10, "gt10/patch-1784-1.syx"}};

// The program's data files and layouts as the build puts them beside the program.
class SpreadsheetExportTest : public ::testing::Test {
 protected:
  SpreadsheetExportTest() : fmt_(data_, store_) {
    const std::string dir = TNR_DATA_FILES_DIR;
    EXPECT_EQ(ParseSystemDataFile(Bytes(testing::ReadAll(dir + "/GTinit.sys")), data_),
              DataFilesResult::kOk);
    EXPECT_EQ(ParseSystemInfoFile(Bytes(testing::ReadAll(dir + "/GTinit.ui")), data_),
              DataFilesResult::kOk);
    // The GT-10 user category names, as the unit's system data holds them.
    for (int k = 0; k < 10; ++k) {
      const std::string name = "Cat " + std::to_string(k) + "   ";
      for (int c = 0; c < 8; ++c) store_.Set(19361 + 8 * k + c, static_cast<uint8_t>(name[c]));
    }
  }

  SpreadsheetExport Export(const std::string& folder = TNR_DATA_FILES_DIR,
                           FileWriter writeFile = {}) {
    return SpreadsheetExport(folder, fmt_, messages_, progress_, std::move(writeFile));
  }

  // The patches of a fixture file and its file information.
  PatchCollection Load(const Bank& b, FileInfo& info) {
    testing::Targets t;
    testing::CountingQuestion yes;
    EXPECT_TRUE(t.Parse(testing::ReadFixture(b.file), yes));
    EXPECT_EQ(t.result.model, b.model);
    info = t.info;
    return std::move(t.patches);
  }

  // Exports the fixture of a model into `folder` and reads the workbook back.
  ReadBook ExportBank(const Bank& b, const testing::TempFolder& folder) {
    FileInfo info;
    const PatchCollection patches = Load(b, info);
    const std::string path = folder / ("gt" + std::to_string(b.model) + ".xlsx");
    const Outcome exported = Export().ExportWorkbook(path, patches, info, b.model, "Tester", kNow);
    EXPECT_TRUE(exported) << exported.Reason();
    return testing::ReadWorkbook(path);
  }

  // GT-10 patches whose names and creators, the user name and the file's creator look like
  // formulas, numbers or character codes.
  void ExportTexts(const std::string& path) {
    PatchCollection patches;
    for (int k = 0; k < 5; ++k) {
      auto p = std::make_unique<cPatch>();
      p->SetPatchFormat(kGT10);
      p->SetNum(k);
      p->SetName(kFormulaLike[k]);
      p->SetCreator(kFormulaLike[k]);
      patches.push_back(std::move(p));
    }
    FileInfo info;
    info.createdBy = "=HYPERLINK(\"x\")";
    EXPECT_TRUE(Export().ExportWorkbook(path, patches, info, kGT10, "-SUM(A1)", kNow));
  }

  ProgramData data_;
  SystemDataStore store_;
  ValueFormatter fmt_;
  testing::RecordedMessages messages_;
  testing::RecordedProgress progress_;
};

// A real patch of every model as a workbook: the cells read back from the file, looked at once
// and kept; every row of the layout that names a byte shows a value, and nothing is a formula.
TEST_F(SpreadsheetExportTest, GoldenWorkbookOfOneRealPatchPerModel) {
  testing::TempFolder dir;
  for (const Bank& b : kBanks) {
    SCOPED_TRACE(b.file);
    const ReadBook book = ExportBank(b, dir);
    ASSERT_EQ(book.error, "");
    EXPECT_FALSE(book.formula);
    testing::ExpectGolden(testing::SheetText(book.cells),
                          "workbook-gt" + std::to_string(b.model) + ".txt");

    WorkbookLayout layout;
    ASSERT_TRUE(LoadWorkbookLayout(TNR_DATA_FILES_DIR, b.model, layout));
    const auto cells = testing::CellMap(book.cells);
    for (size_t i = 0; i < layout.rowOfIndex.size(); ++i) {
      const int32_t row = layout.rowOfIndex[i];
      if (row) {
        EXPECT_TRUE(cells.count({row, 6})) << "no value for index " << i;
      }
    }
  }
  EXPECT_TRUE(messages_.shown.empty());
}

// Texts that a spreadsheet program would take for a formula or a number stay texts.
TEST_F(SpreadsheetExportTest, TextsFromTheFileNeverBecomeFormulas) {
  testing::TempFolder dir;
  const std::string path = dir / "texts.xlsx";
  ExportTexts(path);
  const ReadBook book = testing::ReadWorkbook(path);
  ASSERT_EQ(book.error, "");
  EXPECT_FALSE(book.formula);
  const auto cells = testing::CellMap(book.cells);
  auto text = [&](int32_t row, int32_t column) {
    const auto c = cells.find({row, column});
    if (c == cells.end()) return std::string("(none)");
    return c->second.kind == SheetCell::Kind::kText ? c->second.text : "(not a text)";
  };
  WorkbookLayout layout;
  ASSERT_TRUE(LoadWorkbookLayout(TNR_DATA_FILES_DIR, kGT10, layout));
  for (int k = 0; k < 5; ++k) {
    const std::string& t = kFormulaLike[k];
    SCOPED_TRACE(t);
    EXPECT_EQ(text(10, 6 + k), t);
    EXPECT_EQ(text(8, 6 + k), "U1-" + std::to_string(k + 1) + ": " + t);
    EXPECT_EQ(text(layout.RowOf(0), 6 + k), t.substr(0, 1));  // the first name character
  }
  EXPECT_EQ(text(4, 6), "-SUM(A1)");
  EXPECT_EQ(text(4, 7), "=HYPERLINK(\"x\")");
}

TEST_F(SpreadsheetExportTest, ProgressCountsThePatchesAndEndsFull) {
  testing::TempFolder dir;
  FileInfo info;
  PatchCollection patches = Load(kBanks[0], info);
  auto second = std::make_unique<cPatch>(*patches[0]);
  second->SetNum(1);
  patches.push_back(std::move(second));
  ASSERT_TRUE(Export().ExportWorkbook(dir / "p.xlsx", patches, info, kGT3, "", kNow));

  EXPECT_EQ(progress_.opened, 1);
  EXPECT_EQ(progress_.closed, 1);
  const auto& shown = progress_.shown;
  ASSERT_EQ(shown.size(), 1u + 2 * 4 + 1);  // four sections per GT-3 patch
  const int32_t total = 2 * 373;
  EXPECT_EQ(shown.front().text, "Creating Excel file...");
  EXPECT_EQ(shown.front().done, 0);
  EXPECT_EQ(shown.front().total, total);
  const std::string name = patches[0]->Name();
  int32_t done = 0;
  for (size_t k = 1; k + 1 < shown.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shown[k].text, "Writing 1-" + std::to_string(k <= 4 ? 1 : 2) + ": " + name);
    EXPECT_EQ(shown[k].total, -1);
    EXPECT_GE(shown[k].done, done);
    EXPECT_LE(shown[k].done, total);
    done = shown[k].done;
  }
  EXPECT_EQ(shown[5].done, 374);  // the first patch's sections: 208 + 23 + 143
  EXPECT_EQ(shown.back().text, "Closing...");
  EXPECT_EQ(shown.back().done, total);
  EXPECT_EQ(shown.back().total, -1);
}

// Saved through the save flow: the workbook is written, the window keeps its own file and type.
TEST_F(SpreadsheetExportTest, SaveAsWorkbookWritesTheFileAndKeepsTheWindowsFile) {
  testing::TempFolder dir;
  testing::ScriptedDialog dialog;
  SaveContext ctx(dialog, messages_);
  SpreadsheetExport exporter = Export();
  ctx.workbook = &exporter;
  ctx.userName = "Saver";
  ctx.now = kNow;
  dialog.answerPath = dir / "bank.xlsx";
  dialog.answerFilter = 4;
  testing::WriteAll(dir.path() / "bank.xlsx", "an older workbook");

  FileInfo info;
  PatchCollection patches = Load(kBanks[2], info);
  SystemImage image;
  std::string path = dir / "bank.syx";
  FileTypeCode type = FileTypeCode::kPatch;
  EXPECT_FALSE(SavePatchFile(path, patches, image, info, true, false, kGT6, type, ctx));
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(path, dir / "bank.syx");
  EXPECT_EQ(type, FileTypeCode::kPatch);
  const ReadBook book = testing::ReadWorkbook(dir / "bank.xlsx");
  ASSERT_EQ(book.error, "");
  EXPECT_EQ(testing::CellMap(book.cells)[std::pair(4, 6)].text, "Saver");
  EXPECT_EQ(dir.FileCount(), 1u);
}

// A failed export leaves an existing file byte for byte, leaves nothing else behind and names the
// reason in the save error.
TEST_F(SpreadsheetExportTest, AFailedExportLeavesTheOldFile) {
  struct Case {
    const char* what;
    const char* target;  // below the folder
    FileWriter writeFile;
    const char* message;  // "@" stands for the folder
  };
  const Case cases[] = {
      {"a folder that does not exist",
       "missing/bank.xlsx",
       {},
       "Error while trying to save file\r\n(Cannot write \"bank.xlsx\": the folder \"@/missing\" "
       "does not exist)"},
      {"a full disk", "bank.xlsx",
       [](const std::string& p, std::string_view b) { return WriteFileAtomically(p, b, 2000); },
       "Error while trying to save file\r\n(No space left on device while writing \"@/bank.xlsx\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    const std::string old = "the old workbook\n";
    testing::WriteAll(dir.path() / "bank.xlsx", old);
    testing::ScriptedDialog dialog;
    testing::RecordedMessages messages;
    testing::RecordedProgress progress;
    SpreadsheetExport exporter(TNR_DATA_FILES_DIR, fmt_, messages, progress, c.writeFile);
    SaveContext ctx(dialog, messages);
    ctx.workbook = &exporter;
    dialog.answerPath = dir / c.target;
    dialog.answerFilter = 4;

    FileInfo info;
    PatchCollection patches = Load(kBanks[3], info);
    SystemImage image;
    std::string path;
    FileTypeCode type = FileTypeCode::kNone;
    EXPECT_FALSE(SavePatchFile(path, patches, image, info, true, false, kGT8, type, ctx));
    ASSERT_EQ(messages.shown.size(), 1u);
    std::string message = c.message;
    message.replace(message.find('@'), 1, dir.Str());
    EXPECT_EQ(messages.shown[0].text, message);
    EXPECT_EQ(messages.shown[0].help, kHelpSaveError);
    EXPECT_EQ(testing::ReadAll(dir.path() / "bank.xlsx"), old);
    EXPECT_EQ(dir.FileCount(), 1u);
    EXPECT_EQ(progress.closed, progress.opened);
  }
}

#ifndef _WIN32
// A workbook is saved as every file is: through a link to the file in the library, keeping a
// private file's mode, under the longest name, and never over a read-only file. What the library
// writes on the way stays nowhere.
TEST_F(SpreadsheetExportTest, AWorkbookIsSavedAsEveryFileIs) {
  struct Case {
    const char* what;
    std::string real;  // below the case's folder: the file the export must reach
    fs::perms mode;
    bool link;  // the path exported to is a link to it
    bool saved;
  };
  const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
  const fs::perms readable = rw | fs::perms::group_read | fs::perms::others_read;
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const Case cases[] = {
      {"a link into the library", "library/set.xlsx", readable, true, true},
      {"a private workbook", "bank.xlsx", rw, false, true},
      {"a name of 255 bytes", std::string(250, 'w') + ".xlsx", readable, false, true},
      {"a read-only workbook", "bank.xlsx", readOnly, false, false},
  };
  testing::TempFolder dir;
  testing::TempFolder scratch;
  const TemporaryFolderAs temporary(scratch.Str());
  FileInfo info;
  const PatchCollection patches = Load(kBanks[2], info);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path here = dir.path() / std::to_string(++n);
    const fs::path real = here / c.real;
    fs::create_directories(real.parent_path());
    testing::WriteAll(real, "the old workbook");
    fs::permissions(real, c.mode);
    const fs::path target = c.link ? here / "bank.xlsx" : real;
    if (c.link) fs::create_symlink(c.real, target);

    const Outcome exported = Export().ExportWorkbook(target.string(), patches, info, kGT6, "Tester", kNow);
    EXPECT_EQ(static_cast<bool>(exported), c.saved) << exported.Reason();
    EXPECT_EQ(fs::is_symlink(target), c.link);
    EXPECT_EQ(fs::status(real).permissions(), c.mode);
    if (c.saved) {
      const ReadBook book = testing::ReadWorkbook(real.string());
      EXPECT_EQ(book.error, "");
      EXPECT_EQ(testing::CellMap(book.cells)[std::pair(4, 6)].text, "Tester");
    } else {
      EXPECT_EQ(exported.Reason(), "\"" + real.string() + "\" is read-only");
      EXPECT_EQ(testing::ReadAll(real), "the old workbook");
    }
    // Nothing left beside the file.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(here), {}), c.link ? 3 : 1);
    EXPECT_EQ(scratch.FileCount(), 0u);
  }
}
#endif

// Without a readable layout for the model nothing is written and the user is told which is missing.
TEST_F(SpreadsheetExportTest, AMissingOrUnreadableLayoutIsToldAndWritesNothing) {
  const struct {
    const char* what;
    const char* layout;  // nullptr: no file
  } cases[] = {{"missing", nullptr}, {"unreadable", "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\nfive\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder program;
    fs::create_directories(program.path() / "workbooks");
    if (c.layout) testing::WriteAll(program.path() / "workbooks" / "gt5.tsv", c.layout);
    testing::TempFolder dir;
    testing::RecordedMessages messages;
    testing::RecordedProgress progress;
    SpreadsheetExport exporter(program.Str(), fmt_, messages, progress);
    FileInfo info;
    const PatchCollection patches = Load(kBanks[1], info);
    const Outcome exported = exporter.ExportWorkbook(dir / "b.xlsx", patches, info, kGT5, "", kNow);
    EXPECT_FALSE(exported);
    EXPECT_EQ(exported.Reason(), "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Excel template for GT-5 not found");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::kExclamation);
    EXPECT_EQ(messages.shown[0].help, kHelpWorkbookLayoutMissing);
    EXPECT_EQ(dir.FileCount(), 0u);
    EXPECT_EQ(progress.opened, 0);
  }
}

// Where LibreOffice is installed, it reads each workbook as the program wrote it: every text cell
// shows its text exactly, and the dates show as dates.
TEST_F(SpreadsheetExportTest, ASpreadsheetProgramReadsTheCellsAsWritten) {
  if (std::system("command -v soffice > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "LibreOffice (soffice) is not installed: the workbooks are not compared "
                    "with a spreadsheet program's reading";
  testing::TempFolder dir;
  std::vector<std::pair<std::string, ReadBook>> books;
  std::string files;
  for (const Bank& b : kBanks) {
    const std::string name = "gt" + std::to_string(b.model);
    books.emplace_back(name, ExportBank(b, dir));
    files += " " + (dir / (name + ".xlsx"));
  }
  ExportTexts(dir / "texts.xlsx");
  books.emplace_back("texts", testing::ReadWorkbook(dir / "texts.xlsx"));
  files += " " + (dir / "texts.xlsx");
  // A profile of its own, so that the conversion neither meets a running LibreOffice nor leaves
  // anything in the user's; UTF-8, and each cell as the sheet shows it.
  const std::string command =
      "soffice -env:UserInstallation=file://" + (dir / "profile") +
      " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true'"
      " --outdir " +
      dir.Str() + files + " > " + (dir / "soffice.log") + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << testing::ReadAll(dir.path() / "soffice.log");

  for (const auto& [name, book] : books) {
    SCOPED_TRACE(name);
    const auto csv = testing::ParseCsv(testing::ReadAll(dir.path() / (name + ".csv")));
    ASSERT_FALSE(csv.empty());
    auto shown = [&](const SheetCell& c) {
      const size_t r = static_cast<size_t>(c.row - 1), k = static_cast<size_t>(c.column - 1);
      return r < csv.size() && k < csv[r].size() ? csv[r][k] : std::string("(none)");
    };
    for (const SheetCell& c : book.cells) {
      SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
      switch (c.kind) {
        case SheetCell::Kind::kText: EXPECT_EQ(shown(c), c.text); break;
        case SheetCell::Kind::kNumber: EXPECT_EQ(shown(c), testing::NumberText(c.number)); break;
        case SheetCell::Kind::kDate:
          EXPECT_TRUE(std::regex_match(shown(c),
                                       std::regex(R"(\d{1,2} [A-Z][a-z]{2} \d{4} \d\d:\d\d:\d\d)")))
              << shown(c);
          if (c.number == kNow) {
            EXPECT_EQ(shown(c), "15 Mar 2023 06:00:00");
          }
          break;
      }
    }
  }
}

}  // namespace
}  // namespace tnr
