/*
 * Drives the shell's file, colour and font dialogs as real Qt dialogs, and checks the extension
 * rules, recent-file list and always-on-top helper that sit beneath them. Each dialog test first
 * hands WhenDialogOpens an answer for the next dialog of a type, then makes the call that opens
 * it. The answer runs while that call's modal loop waits: it finds widgets by their object names,
 * types or presses keys with QTest, and accepts or rejects. The call's results are then checked
 * against what the answer did, with TempSettings and TempFolder giving each test its own settings
 * and folders.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QCheckBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "../support/CurrentFolder.h"
#include "../support/TempFolder.h"
#include "ShellTestSupport.h"
#include "foundation/CommonDialogs.h"
#include "foundation/FontDialog.h"
#include "documents/RecentFiles.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::SavePicture;
using testing::TempFolder;
using testing::TempSettings;
using testing::WhenDialogOpens;

// The filter number is 1-based within a rule set. A typed extension the set knows, matched in any
// case, is swapped for the chosen filter's. Only the text after the last point of the last path
// part counts, so ".syx" becomes ".mid" and "dir.mid/x" stays. An extension the set does not know
// (gxg in set 2, txt in set 3), a name with no point, a filter without an extension (set 2's
// fourth, set 1's fifth) and set 0 all leave the name as typed.
TEST(ExtensionRules, FollowTheChosenFileType) {
  struct Case {
    int ruleSet, filter;
    const char* typed;
    const char* expected;
  } cases[] = {
      {2, 1, "song.txt", "song.syx"},  {2, 4, "song.txt", "song.txt"},  // "All Files" leaves it
      {2, 2, "a.gxg", "a.gxg"},        {2, 2, "a.MID", "a.txt"},        {2, 3, "b.mid", "b.zip"},
      {3, 2, "Bank.syx", "Bank.gxg"},  {3, 2, "Bank.SYX", "Bank.gxg"},  {3, 3, "b.mid", "b.syx"},
      {3, 4, "b.xlsx", "b.mid"},       {3, 5, "a.gxg", "a.xlsx"},       {3, 1, "c.txt", "c.txt"},
      {1, 4, "set.syx", "set.xlsx"},   {1, 1, "set.xlsx", "set.syx"},   {1, 3, "set.XLSX", "set.mid"},
      {1, 2, "b.mid", "b.syx"},        {1, 5, "b.mid", "b.mid"},        {0, 1, "x.mid", "x.mid"},
      {1, 3, "abc", "abc"},            {1, 3, ".syx", ".mid"},          {1, 3, "a.b.syx", "a.b.mid"},
      {1, 4, "dir.mid/x", "dir.mid/x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ApplyExtensionRule(c.ruleSet, c.filter, c.typed), c.expected)
        << c.ruleSet << " " << c.filter << " " << c.typed;
  // A 256-character name is left alone, while one a character shorter is changed.
  const std::string longName = std::string(252, 'n') + ".syx";
  EXPECT_EQ(ApplyExtensionRule(1, 3, longName), longName);
  EXPECT_EQ(ApplyExtensionRule(1, 3, longName.substr(1)), std::string(251, 'n') + ".mid");
}

// Return in the name box, as the user confirms.
void Confirm(QFileDialog& d) {
  // fileNameEdit and fileTypeCombo are object names inside Qt's widget-based QFileDialog, and
  // these tests look them up.
  QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
}

// Gives the texts of the type combo in order, or an empty list when there is no combo, so a
// missing combo fails the comparison instead of crashing.
QStringList ShownFilters(QFileDialog& d) {
  QStringList out;
  auto* combo = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (!combo) return out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// Kind 3 opens with four filters, and save kinds 1 to 4 each get their own title, filters and
// default suffix; other kinds (0, 7) fall back to one patch filter. Every dialog keeps overwrite
// confirmation, and an open dialog accepts only an existing file.
TEST(FileDialogs, EachKindsTitleAndFilters) {
  TempSettings settings;
  FileDialogs dialogs(settings.reg());
  const QStringList patch{"Patch Files (*.syx)"};
  struct Case {
    bool isSave;
    int kind;
    QString title;
    QStringList filters;
    QString suffix;
  } cases[] = {
      {false, 3, "Open",
       {"Patch Files (*.syx, *.mid, *.gxg)", "Text Files (*.txt)", "Zip Files (*.zip)", "All Files"}, "syx"},
      {true, 1, "Save Zip File As", {"Zip Files (*.zip)"}, "zip"},
      {true, 2, "Save Text File As", {"Text Files (*.txt)"}, "txt"},
      {true, 3, "Save Patch File As",
       {"Patch Files (*.syx)", "Raw SysEx Files (*.syx)", "Midi Files (*.mid)", "Excel Files (*.xlsx)"}, "syx"},
      {true, 4, "Save Patch File As",
       {"Patch Files (*.syx)", "GT10 Librarian Files (*.gxg)", "Raw SysEx Files (*.syx)", "Midi Files (*.mid)",
        "Excel Files (*.xlsx)"},
       "syx"},
      {true, 0, "Save Patch File As", patch, "syx"},
      {true, 7, "Save Patch File As", patch, "syx"},
  };
  for (const Case& c : cases) {
    // The dialog is built but not shown, with no start name and no parent.
    auto d = dialogs.MakeDialog(c.isSave, c.kind, "", nullptr);
    EXPECT_EQ(d->windowTitle(), c.title) << c.kind;
    EXPECT_EQ(ShownFilters(*d), c.filters) << c.kind;
    EXPECT_EQ(d->defaultSuffix(), c.suffix) << c.kind;
    EXPECT_EQ(d->acceptMode(), c.isSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen) << c.kind;
    EXPECT_EQ(d->fileMode(), c.isSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile) << c.kind;
    EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite)) << c.kind;
  }
}

// Matching here is case-sensitive, so the upper- and mixed-case names pass only if the patterns
// from QtNameFilters cover both cases themselves.
TEST(FileDialogs, FilterPatternsMatchInAnyCase) {
  const QStringList filters = QtNameFilters(FileDialogSpecOf(false, 0));
  auto matches = [&](int filter, const QString& name) {
    const QString f = filters[filter];
    // The patterns are the text between the last "(" and the closing ")", split on spaces.
    const QString patterns = f.mid(f.lastIndexOf('(') + 1).chopped(1);
    for (const QString& p : patterns.split(' '))
      if (QRegularExpression::fromWildcard(p, Qt::CaseSensitive).match(name).hasMatch()) return true;
    return false;
  };
  EXPECT_TRUE(matches(0, "bank.syx"));
  EXPECT_TRUE(matches(0, "BANK.SYX"));
  EXPECT_TRUE(matches(0, "Song.Mid"));
  EXPECT_TRUE(matches(0, "lib.gxg"));
  EXPECT_FALSE(matches(0, "notes.txt"));
  EXPECT_TRUE(matches(1, "NOTES.TXT"));
  EXPECT_TRUE(matches(3, "README"));  // "All Files" takes names without a point too
}

TEST(FileDialogs, ChangingTheFileTypeRenamesTheTypedName) {
  TempSettings settings;
  FileDialogs dialogs(settings.reg());
  // Save kind 4 lists patch, GT10 librarian, raw SysEx, Midi and Excel files, in that order.
  auto d = dialogs.MakeDialog(true, 4, "Bank.SYX", nullptr);
  d->show();
  auto* combo = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* typed = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_TRUE(combo && typed);
  EXPECT_EQ(typed->text(), QStringLiteral("Bank.SYX"));
  QTest::keyClick(combo, Qt::Key_Down);  // to "GT10 Librarian Files"
  EXPECT_EQ(combo->currentIndex(), 1);
  // The typed name follows the filter, and so does the default suffix that Qt adds to a name
  // without one.
  EXPECT_EQ(typed->text(), QStringLiteral("Bank.gxg"));
  EXPECT_EQ(d->defaultSuffix(), QStringLiteral("gxg"));
  QTest::keyClick(combo, Qt::Key_End);  // "Excel Files"
  EXPECT_EQ(typed->text(), QStringLiteral("Bank.xlsx"));
  EXPECT_EQ(d->defaultSuffix(), QStringLiteral("xlsx"));
  // An extension no rule names stays as typed.
  typed->setText(QStringLiteral("notes.abc"));
  QTest::keyClick(combo, Qt::Key_Home);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(typed->text(), QStringLiteral("notes.abc"));
  EXPECT_EQ(d->defaultSuffix(), QStringLiteral("syx"));
  SavePicture(*d, "save-dialog.png");
}

// kind goes in as the dialog kind and comes back as the 1-based filter chosen: two Downs from
// Patch Files reach the third, Raw SysEx, so kind becomes 3 and the bare "Bank" gets .syx.
TEST(FileDialogs, ConfirmedDialogGivesPathTitleAndFilter) {
  TempSettings settings;
  TempFolder start;
  // The start-up folder is read from Startup\Directory under the current user when SetDialogFolder
  // runs.
  ASSERT_TRUE(settings.reg().CreateRegKey(RegRoot::CurrentUser, "Startup"));
  ASSERT_TRUE(settings.reg().SetRegValue(RegRoot::CurrentUser, "Startup", "Directory", start.Str(), false));
  FileDialogs dialogs(settings.reg());
  dialogs.SetDialogFolder();
  EXPECT_EQ(dialogs.InitialFolder(), start.Str());

  std::string name = "Bank";
  std::string title;
  int kind = 4;
  QString opened;
  // The answer records where the dialog opened before it changes the filter and confirms.
  WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
    opened = d.directory().absolutePath();
    auto* combo = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);  // "Raw SysEx Files"
    Confirm(d);
  });
  ASSERT_TRUE(dialogs.FileDialog(name, title, kind, nullptr, true));
  EXPECT_EQ(opened.toStdString(), start.Str());
  EXPECT_EQ(name, start / "Bank.syx");
  // title holds the file name alone, while the full path goes back through name.
  EXPECT_EQ(title, "Bank.syx");
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(dialogs.InitialFolder(), start.Str());  // the folder of the file chosen last

  // Cancelled: nothing changes.
  WhenDialogOpens<QFileDialog>([](QFileDialog& d) { d.reject(); });
  EXPECT_FALSE(dialogs.FileDialog(name, title, kind, nullptr, false));
  EXPECT_EQ(name, start / "Bank.syx");
  EXPECT_EQ(title, "Bank.syx");
  EXPECT_EQ(kind, 3);
}

// An existing file given to an open dialog comes back unchanged, with its name as title and kind
// 1, the first filter.
TEST(FileDialogs, OpenDialogAndTheSaveDialogOfTheBankWindows) {
  TempSettings settings;
  TempFolder folder;
  testing::WriteAll(folder.path() / "Live.SYX", "x");
  FileDialogs dialogs(settings.reg());
  std::string name = folder / "Live.SYX";
  std::string title;
  int kind = 0;
  WhenDialogOpens<QFileDialog>([](QFileDialog& d) { Confirm(d); });
  ASSERT_TRUE(dialogs.FileDialog(name, title, kind, nullptr, false));
  EXPECT_EQ(name, folder / "Live.SYX");
  EXPECT_EQ(title, "Live.SYX");
  EXPECT_EQ(kind, 1);

  // ShellSaveFileDialog asks through the same FileDialogs. End picks the last of its formats,
  // Excel, so "Set" gets .xlsx and filterIndex 4, which FileTypeOfFilter maps to the workbook
  // type.
  ShellSaveFileDialog save(dialogs, nullptr);
  std::string path = folder / "Set";
  int filterIndex = 0;
  WhenDialogOpens<QFileDialog>([](QFileDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Save Patch File As"));
    QTest::keyClick(d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), Qt::Key_End);
    Confirm(d);
  });
  ASSERT_TRUE(save.AskFileName(path, kSaveDialogFormats, filterIndex));
  EXPECT_EQ(path, folder / "Set.xlsx");
  EXPECT_EQ(filterIndex, 4);
  EXPECT_EQ(FileTypeOfFilter(kSaveDialogFormats, filterIndex), FileTypeCode::kWorkbook);
}

// Where each dialog starts: a file on disk in its own folder (however long its path), anything
// else in the folder of the file chosen last, or the start-up folder, or the home folder; never
// where a cancelled dialog was last looking, nor in the program's current folder.
TEST(FileDialogs, EachDialogStartsInAFolderWithAReason) {
  TempSettings settings;
  TempFolder start, other, deep;
  FileDialogs dialogs(settings.reg());
  // Opens a kind 3 save dialog on fileName and returns the folder it opened in, and optionally the
  // text in its name box. The answer then moves the dialog to other and cancels, so each later
  // call also checks that the cancelled look elsewhere was forgotten.
  auto startsIn = [&](const std::string& fileName, QString* name = nullptr) {
    QString folder;
    std::string path = fileName, title;
    int kind = 3;
    WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
      folder = d.directory().absolutePath();
      if (name) *name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      d.setDirectory(QString::fromStdString(other.Str()));  // the user looks elsewhere, and cancels
      d.reject();
    });
    EXPECT_FALSE(dialogs.FileDialog(path, title, kind, nullptr, true));
    return folder.toStdString();
  };
  // The current folder is other too, so starting in the current folder and starting where the
  // cancelled dialog looked would both show up as other.
  testing::InFolder in(other.path());
  // Nothing chosen yet and no start-up folder: the home folder.
  EXPECT_EQ(startsIn("Bank.syx"), QDir::homePath().toStdString());
  ASSERT_TRUE(settings.reg().CreateRegKey(RegRoot::CurrentUser, "Startup"));
  ASSERT_TRUE(settings.reg().SetRegValue(RegRoot::CurrentUser, "Startup", "Directory", start.Str(), false));
  dialogs.SetDialogFolder();
  EXPECT_EQ(startsIn("Bank.syx"), start.Str());
  EXPECT_EQ(startsIn(""), start.Str());  // the cancelled look elsewhere changed nothing
  // A file with its folder: that folder, with the name alone in the box, also past 256 characters.
  std::filesystem::path longFolder = deep.path();
  while (longFolder.string().size() < 300) longFolder /= std::string(40, 'f');
  // Segments of 40 characters are added until the path passes 300 characters, so only the whole
  // path is long and no single name is.
  std::filesystem::create_directories(longFolder);
  QString name;
  // The folder comes from the file's own path, and only the file name goes into the box.
  EXPECT_EQ(startsIn((longFolder / "Live set.syx").string(), &name), longFolder.string());
  EXPECT_EQ(name, QStringLiteral("Live set.syx"));
  // A file chosen in a dialog makes its folder the next dialog's.
  std::string path = deep / "Chosen.syx", title;
  int kind = 3;
  WhenDialogOpens<QFileDialog>([](QFileDialog& d) { Confirm(d); });
  // The dialog is confirmed with the name as given, and deep becomes the folder for the next
  // dialog, even for a name given without a folder.
  ASSERT_TRUE(dialogs.FileDialog(path, title, kind, nullptr, true));
  EXPECT_EQ(path, deep / "Chosen.syx");
  EXPECT_EQ(startsIn("Untitled.syx"), deep.Str());
}

// A name typed into a dialog is taken from the dialog's folder, wherever the program stands: a
// folder ("../A") is entered and the dialog stays open; a folder that is not there ("newdir/") is
// said so, and the dialog stays open with the name as typed; a file comes back whole and clean, in
// the open and in the save dialog alike.
TEST(FileDialogs, ATypedNameIsTakenFromTheDialogsFolder) {
  TempSettings settings;
  TempFolder root;
  for (const char* folder : {"home", "A", "files/lib"}) fs::create_directories(root.path() / folder);
  testing::WriteAll(root.path() / "files" / "lib" / "new.syx", "x");
  FileDialogs dialogs(settings.reg());
  // Each case sets exactly one of entered, chosen and noFolder, and the paths in them are relative
  // to root.
  struct Case {
    bool isSave;
    const char* typed;
    const char* entered;   // the folder the dialog goes into, or
    const char* chosen;    // the file it gives, or
    const char* noFolder;  // the folder it says is not there
  } cases[] = {
      {false, "../A", "A", nullptr, nullptr},
      {true, "../A", "A", nullptr, nullptr},
      {false, "../A/", "A", nullptr, nullptr},
      {true, "~/", "home", nullptr, nullptr},
      {false, "../files/lib/new.syx", nullptr, "files/lib/new.syx", nullptr},
      {true, "../files/./lib/other", nullptr, "files/lib/other.syx", nullptr},
      {true, "./sub/../mine.syx", nullptr, "home/mine.syx", nullptr},
      {true, "~/../files/lib/from home", nullptr, "files/lib/from home.syx", nullptr},
      {true, "newdir/", nullptr, nullptr, "home/newdir"},
      {true, "../A/newdir/", nullptr, nullptr, "A/newdir"},
      {true, "newdir/.", nullptr, nullptr, "home/newdir"},
      {true, "~/newdir/", nullptr, nullptr, "home/newdir"},
      {false, "newdir/", nullptr, nullptr, "home/newdir"},
      {false, "../files/lib/new.syx/", nullptr, nullptr, "files/lib/new.syx"},
  };
  // A name from the home folder ("~"), which Qt reads itself: the test's own home, given back as
  // it was, whatever happens.
  struct Home {
    // HOME points at root/home for the whole loop. The destructor puts the old value back, or
    // unsets HOME if there was none, even when an ASSERT leaves the test early.
    explicit Home(const fs::path& home) : had(qEnvironmentVariableIsSet("HOME")), kept(qgetenv("HOME")) {
      qputenv("HOME", QByteArray(home.c_str()));
    }
    ~Home() {
      if (had)
        qputenv("HOME", kept);
      else
        qunsetenv("HOME");
    }
    bool had;
    QByteArray kept;
  } home(root.path() / "home");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.isSave ? "save " : "open ") + c.typed);
    // Every case starts in root/home, so "../A" means root/A and "newdir/" means root/home/newdir.
    std::string path = (root.path() / "home" / "start.syx").string(), title;
    int kind = 3;
    QString folder, left, said;
    WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
      auto* box = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      box->setText(QString::fromLatin1(c.typed));
      // The message box opens while Return is being handled, so its answer has to be registered
      // before the key press.
      if (c.noFolder)
        WhenDialogOpens<QMessageBox>([&](QMessageBox& m) {
          said = m.text();
          m.accept();
        });
      QTest::keyClick(box, Qt::Key_Return);
      // Once a file is chosen or the dialog has closed, there is nothing left to read; otherwise
      // the answer notes the folder the dialog shows and what is left in the box, then cancels.
      if (c.chosen || !d.isVisible()) return;
      folder = d.directory().absolutePath();
      left = box->text();
      d.reject();
    });
    const bool chosen = dialogs.FileDialog(path, title, kind, nullptr, c.isSave);
    // Entering a folder keeps the dialog open and clears the box, so the call returns false only
    // because the answer cancels.
    if (c.entered) {
      EXPECT_FALSE(chosen) << path;
      EXPECT_EQ(folder.toStdString(), root / c.entered);
      EXPECT_EQ(left, QString());
    } else if (c.noFolder) {
      EXPECT_FALSE(chosen) << path;
      EXPECT_EQ(said.toStdString(), root / c.noFolder + "\nThere is no such folder.");
      EXPECT_EQ(folder.toStdString(), root / "home");
      EXPECT_EQ(left, QString::fromLatin1(c.typed));
      EXPECT_EQ(path, (root.path() / "home" / "start.syx").string());
    } else {
      ASSERT_TRUE(chosen);
      EXPECT_EQ(path, root / c.chosen);
      EXPECT_EQ(title, fs::path(c.chosen).filename().string());
      EXPECT_EQ(dialogs.InitialFolder(), fs::path(root / c.chosen).parent_path().string());
    }
  }
}

// A dialog that the test's answer leaves open is a failure in words, and is closed: the call that
// opened it returns, so the test goes on instead of hanging.
TEST(DialogGuard, ADialogTheAnswerLeavesOpenIsAFailureAndIsClosed) {
  QDialog dialog;
  int result = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        WhenDialogOpens<QDialog>([](QDialog&) {});
        result = dialog.exec();
      },
      "stayed open after the test answered it");
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(RecentFiles, AddRows) {
  // Builds "f1" to "fn".
  auto list = [](int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("f" + std::to_string(i));
    return v;
  };
  // Each case holds a label, the list before, the path added, the list after, and whether the
  // listener was called.
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::string added;
    std::vector<std::string> after;
    bool told;
  } cases[] = {
      {"first", {}, "a.syx", {"a.syx"}, true},
      {"on top", {"a", "b", "c"}, "new", {"new", "a", "b", "c"}, true},
      {"already listed", {"a", "b", "c"}, "b", {"a", "b", "c"}, false},
      {"case counts", {"a.syx"}, "A.syx", {"A.syx", "a.syx"}, true},
      {"empty path", {"a"}, "", {"a"}, false},
      {"full list", list(11), "new", [&] {
         // Eleven entries with a new one on top: the last one, f11, drops off, leaving f1 to f10
         // below new.
         auto v = list(10);
         v.insert(v.begin(), "new");
         return v;
       }(), true},
  };
  // AddRecentFile puts a new path on top and calls the listener once. A path already listed,
  // compared with case, stays where it is and nothing is told; an empty path is ignored.
  for (const Case& c : cases) {
    RecentFiles r;
    for (const std::string& p : c.before) r.Append(p);
    int told = 0;
    r.SetListener([&told] { ++told; });
    r.AddRecentFile(c.added);
    EXPECT_EQ(r.Entries(), c.after) << c.what;
    EXPECT_EQ(told, c.told ? 1 : 0) << c.what;
    // An entry number one past the end gives an empty string.
    EXPECT_EQ(r.Entry(r.Count() + 1), "") << c.what;
  }
}

// Append adds at the end, skipping duplicates and empty paths, and stops at kSlots. Remove takes a
// 1-based number, closes the gap, and returns false outside 1 to Count.
TEST(RecentFiles, RemovingClosesTheGap) {
  RecentFiles r;
  for (const char* p : {"a", "b", "c", "d"}) r.Append(p);
  r.Append("b");  // no duplicates at start-up either
  r.Append("");
  EXPECT_EQ(r.Count(), 4);
  EXPECT_TRUE(r.Remove(2));
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(r.Entry(3), "d");  // a save that stops at the first empty slot still finds it
  EXPECT_EQ(r.Entry(4), "");
  EXPECT_FALSE(r.Remove(0));
  EXPECT_FALSE(r.Remove(4));
  EXPECT_TRUE(r.Remove(3));
  EXPECT_TRUE(r.Remove(1));
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"c"}));
  // c plus twenty more fills the slots, which the full-list case above shows to be 11, so the list
  // holds c and then p0 to p9.
  for (int i = 0; i < 20; ++i) r.Append("p" + std::to_string(i));
  EXPECT_EQ(r.Count(), RecentFiles::kSlots);
  EXPECT_EQ(r.Entry(11), "p9");
}

// ChooseColour loads the 16 custom colours from Themes into QColorDialog's shared custom colours
// before opening. On accept it writes back both the chosen colour and the custom colours.
TEST(ColourDialog, StartsAtTheColourWithTheCustomColours) {
  MemorySettings user, machine;
  Registry reg(user, machine);
  Themes themes(reg, {});
  std::array<OleColour, 16> custom{};
  for (size_t i = 0; i < custom.size(); ++i) custom[i] = Rgb(static_cast<int>(i * 10), 100, 200);
  themes.SetCustomColourList(custom);

  OleColour colour = Rgb(12, 34, 56);
  WhenDialogOpens<QColorDialog>([&](QColorDialog& d) {
    EXPECT_EQ(d.currentColor(), QColor(12, 34, 56));
    // Custom colour i is Rgb(i × 10, 100, 200), so slot 5 holds (50, 100, 200).
    EXPECT_EQ(QColorDialog::customColor(5), QColor(50, 100, 200));
    d.setCurrentColor(QColor(1, 2, 3));
    QColorDialog::setCustomColor(0, QColor(9, 8, 7));
    d.accept();
  });
  ASSERT_TRUE(ChooseColour(colour, nullptr, themes));
  EXPECT_EQ(colour, Rgb(1, 2, 3));
  EXPECT_EQ(themes.CustomColourList()[0], Rgb(9, 8, 7));
  EXPECT_EQ(themes.CustomColourList()[5], custom[5]);

  // Cancelled: neither the colour nor the custom colours change.
  WhenDialogOpens<QColorDialog>([](QColorDialog& d) {
    // This colour is set while the dialog is open, and the rejection keeps it out of Themes.
    QColorDialog::setCustomColor(1, QColor(0, 0, 0));
    d.reject();
  });
  EXPECT_FALSE(ChooseColour(colour, nullptr, themes));
  EXPECT_EQ(colour, Rgb(1, 2, 3));
  EXPECT_EQ(themes.CustomColourList()[1], custom[1]);
}

// Heights convert to points at 96 dpi: 27 pixels is 20.25 points, clamped to the largest size, and
// 4 pixels is 3 points, raised to the smallest. Going back, 12 points give 12 × 96 / 72 = 16 and
// 12 × 120 / 72 = 20, both stored negative. A weight of 600 counts as bold and is kept while bold
// stays, clearing bold gives 400, and the character set passes through.
TEST(FontDialog, ChoiceRules) {
  LogFont f;
  f.lfHeight = -27;  // 20 points at 96 pixels per inch: beyond the largest size
  f.lfWeight = 600;
  f.lfCharSet = 238;
  f.lfFaceName = "Tahoma";
  FontChoice c = FontChoice::From(f, Rgb(1, 2, 3), 96);
  EXPECT_EQ(c.points, kFontDialogLargest);
  EXPECT_TRUE(c.bold);
  f.lfHeight = -4;
  EXPECT_EQ(FontChoice::From(f, 0, 96).points, kFontDialogSmallest);
  c.points = 12;
  LogFont back = c.ToLogFont(f, 96);
  EXPECT_EQ(back.lfHeight, -16);
  EXPECT_EQ(back.lfWeight, 600);  // bold as it was: the weight stays
  EXPECT_EQ(back.lfCharSet, 238);
  c.bold = false;
  EXPECT_EQ(c.ToLogFont(f, 96).lfWeight, 400);
  EXPECT_EQ(c.ToLogFont(f, 120).lfHeight, -20);
}

// The size box offers 6 to 14 points, nine sizes, and the colour box names Rgb(0, 0, 128) Navy.
// The expected height uses the primary screen's logical dpi, so 8 points gives -round(8 × dpi /
// 72).
TEST(FontDialog, ChoosesFaceSizeEffectsAndColour) {
  LogFont font;
  font.lfHeight = -16;
  font.lfWeight = 400;
  font.lfCharSet = 0;
  font.lfFaceName = "Sans Serif";
  OleColour colour = Rgb(0, 0, 128);
  const int dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  WhenDialogOpens<FontDialog>([&](FontDialog& d) {
    QComboBox* sizes = d.SizeBox();
    ASSERT_EQ(sizes->count(), 9);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("6"));
    EXPECT_EQ(sizes->itemText(8), QStringLiteral("14"));
    EXPECT_EQ(d.ColourBox()->currentText(), QStringLiteral("Navy"));
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("8")));
    d.StyleBox()->setCurrentIndex(3);  // bold italic
    d.UnderlineBox()->setChecked(true);
    d.ColourBox()->setCurrentIndex(d.ColourBox()->findText(QStringLiteral("Red")));
    SavePicture(d, "font-dialog.png");
    d.accept();
  });
  ASSERT_TRUE(ChooseFontDialog(font, colour, nullptr));
  EXPECT_EQ(font.lfHeight, -qRound(8.0 * dpi / 72.0));
  // Bold italic gives weight 700 and italic 255, and red comes back as Rgb(255, 0, 0).
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 255);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfStrikeOut, 0);
  EXPECT_FALSE(font.lfFaceName.empty());
  EXPECT_EQ(colour, Rgb(255, 0, 0));

  // Cancelling after ticking strike-out leaves the font and the colour as they were.
  const LogFont kept = font;
  WhenDialogOpens<FontDialog>([](FontDialog& d) {
    d.StrikeOutBox()->setChecked(true);
    d.reject();
  });
  EXPECT_FALSE(ChooseFontDialog(font, colour, nullptr));
  EXPECT_EQ(font, kept);
  EXPECT_EQ(colour, Rgb(255, 0, 0));
}

// Changing the window flags of a shown Qt widget hides it. SetAlwaysOnTop must leave the widget
// shown, in the same place and size, while a hidden widget gets the flag but stays hidden.
TEST(AlwaysOnTop, KeepsPlaceSizeAndVisibility) {
  QWidget w;
  w.setGeometry(120, 80, 300, 200);
  w.show();
  const QRect where = w.geometry();
  SetAlwaysOnTop(&w, true);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.geometry(), where);
  SetAlwaysOnTop(&w, false);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.geometry(), where);
  QWidget hidden;
  SetAlwaysOnTop(&hidden, true);
  EXPECT_TRUE(hidden.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(hidden.isVisible());
}

}  // namespace
}  // namespace tnr
