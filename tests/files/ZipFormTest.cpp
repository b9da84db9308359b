/*
 * Tests for the zip archive window. Each test builds archives on disk with MakeZip inside a
 * WindowEnv and opens them through env.make.OpenZipWindow. It then checks the member list, opening
 * a member into a text window by click or double click, the password prompt, nested archives and
 * the main window's list of open documents. Row reads a list row and Click sends mouse clicks to a
 * row. Tests that need real geometry or mouse input show the window first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "WindowTestSupport.h"
#include "documents/DocumentWindows.h"

namespace tnr {
namespace {

using testing::MakeZip;
using testing::Slurp;
using testing::WindowEnv;
namespace fs = std::filesystem;

// Gives the File, Size and Pwd columns as one list, so a whole row compares in a single
// expectation.
QStringList Row(QTreeWidgetItem* item) {
  return {item->text(0), item->text(1), item->text(2)};
}

// Aims at the centre of the row's rectangle on the viewport, because item rects are in viewport
// coordinates; a double click is sent as one QTest event, not as two clicks.
void Click(QTreeWidget* list, int row, bool twice) {
  const QRect at = list->visualItemRect(list->topLevelItem(row));
  if (twice)
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
  else
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
}

TEST(ZipFormTest, ListsTheMembersOfTheArchive) {
  WindowEnv env;
  // Six entries give five rows: the directory entry "GT-8/" (fourth field true) is not listed.
  // Members show without their folder, so both "Live set.syx" rows appear. Only the entry with a
  // password, the third field, gets "+" in Pwd.
  MakeZip(env.dir.path() / "patches.zip",
          {{"GT-8/", "", "", true},
           {"GT-8/Live set.syx", std::string(1200000, '\x10'), ""},
           {"GT-10/Live set.syx", std::string(4096, '\x11'), ""},
           {"readme.txt", "read me", ""},
           {"private.syx", "\xF0\xF7", "secret"},
           {"empty.txt", "", ""}});
  ZipForm* z = env.make.OpenZipWindow(env.dir / "patches.zip", env.dir / "patches.zip", false);
  EXPECT_EQ(z->windowTitle(), "ZipFile - patches.zip");
  EXPECT_EQ(z->DiskName(), env.dir / "patches.zip");
  // Integer division gives a minimum of 357 by 257 pixels.
  EXPECT_EQ(z->minimumSize(), QSize(5355 / 15, 3855 / 15));
  QTreeWidget* list = z->ListView1();
  EXPECT_EQ(Row(list->headerItem()), (QStringList{"File", "Size", "Pwd"}));
  EXPECT_EQ(list->headerItem()->textAlignment(2), Qt::AlignCenter);
  // Sizes are grouped with the system locale's separator, so 1200000 shows as "1", sep, "200",
  // sep, "000 bytes" on any machine the test runs on.
  const QString sep = QLocale::system().groupSeparator();
  const QStringList rows[] = {{"Live set.syx", "1" + sep + "200" + sep + "000 bytes", ""},
                              {"Live set.syx", "4" + sep + "096 bytes", ""},
                              {"readme.txt", "7 bytes", ""},
                              {"private.syx", "2 bytes", "+"},
                              {"empty.txt", "0 bytes", ""}};
  ASSERT_EQ(list->topLevelItemCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Row(list->topLevelItem(i)), rows[i]) << i;
  // Two controls close the window and none saves it.
  EXPECT_EQ(z->Bars().Controls(kCmdClose).size(), 2u);
  EXPECT_TRUE(z->Bars().Controls(kCmdSave).empty());

  // Shown at a fixed size so the header has a laid-out viewport whose width the three sections
  // must fill exactly.
  z->resize(560, 300);
  z->show();
  // "File" takes what "Size" and "Pwd" leave.
  QHeaderView* header = list->header();
  EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2), list->viewport()->width());
  testing::SavePicture(*z, "zip-window.png");
}

TEST(ZipFormTest, AMemberOpensOnTheClickTheUserChose) {
  WindowEnv env;
  MakeZip(env.dir.path() / "a.zip", {{"one/same.txt", "first", ""}, {"two/same.txt", "second", ""}});
  ZipForm* z = env.make.OpenZipWindow(env.dir / "a.zip", "a.zip", false);
  z->show();
  QTreeWidget* list = z->ListView1();

  Click(list, 1, false);  // double click is the setting
  EXPECT_TRUE(env.Open<TextForm>().empty());
  // Both members are named same.txt; the double click on row 1 opens the one under "two/", and its
  // text "second" proves the row chose the member.
  Click(list, 1, true);
  ASSERT_EQ(env.Open<TextForm>().size(), 1u);
  TextForm* second = env.Open<TextForm>()[0];
  EXPECT_EQ(second->windowTitle(), "TextFile - same.txt");
  EXPECT_EQ(second->Text1()->toPlainText(), "second");
  // The opened member has no file of its own on disk, so its document reports not saved.
  EXPECT_TRUE(second->Document().NotSaved());

  // With the host set to single click, one click on row 0 now opens "first" as a second text
  // window.
  env.host.singleClick = true;
  Click(list, 0, false);
  ASSERT_EQ(env.Open<TextForm>().size(), 2u);
  EXPECT_EQ(env.Open<TextForm>()[1]->Text1()->toPlainText(), "first");
  // The shared file buffer is free again after both opens.
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kFree);
}

// Names beyond ASCII: the archive's own name as the file system gives it, its members' names as
// the archive holds them (UTF-8, or the old DOS coding that the archive library reads into
// UTF-8), whether or not ANSI has their characters; a member opens under its name.
TEST(ZipFormTest, NamesBeyondAsciiShowAsTheyAre) {
  WindowEnv env;
  const std::string archive = "Kl\xC3\xA4nge-Sammlung.zip";
  const std::string german = "Gitarrenkl\xC3\xA4nge-\xC3\x9F.txt";
  const std::string japanese = "\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC.txt";
  MakeZip(env.dir.path() / archive, {{"set/" + german, "first", ""},
                                     {japanese, "second", ""},
                                     {"Kl\x84nge.txt", "third", "", false, true}});
  ZipForm* z = env.make.OpenZipWindow(env.dir / archive, env.dir / archive, false);
  EXPECT_EQ(z->windowTitle(), QString::fromUtf8("ZipFile - " + archive));
  QTreeWidget* list = z->ListView1();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QString::fromUtf8(german));
  EXPECT_EQ(list->topLevelItem(1)->text(0), QString::fromUtf8(japanese));
  EXPECT_EQ(list->topLevelItem(2)->text(0), QString::fromUtf8("Kl\xC3\xA4nge.txt"));
  z->show();
  // Each row gets a click and then a double click; under the default setting only the double
  // clicks open, so exactly two windows result.
  for (int row : {0, 1}) {
    Click(list, row, false);
    Click(list, row, true);
  }
  const std::vector<TextForm*> opened = env.Open<TextForm>();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0]->windowTitle(), QString::fromUtf8("TextFile - " + german));
  EXPECT_EQ(opened[1]->windowTitle(), QString::fromUtf8("TextFile - " + japanese));
  EXPECT_EQ(opened[1]->Text1()->toPlainText(), "second");
}

TEST(ZipFormTest, AnEncryptedMemberAsksForItsPasswordUnseen) {
  WindowEnv env;
  MakeZip(env.dir.path() / "a.zip", {{"locked/notes.txt", "behind a password", "letmein"}});
  ZipForm* z = env.make.OpenZipWindow(env.dir / "a.zip", "a.zip", false);
  QString title, label;
  QLineEdit::EchoMode echo = QLineEdit::Normal;
  // Queues a handler for the next QInputDialog that records its title, label and echo mode, types
  // `typed`, then accepts or rejects. It must be called before each OpenItem that raises the
  // prompt.
  auto answer = [&](const QString& typed, bool ok) {
    testing::WhenDialogOpens<QInputDialog>([&, typed, ok](QInputDialog& d) {
      title = d.windowTitle();
      label = d.labelText();
      echo = d.textEchoMode();
      d.setTextValue(typed);
      if (ok)
        d.accept();
      else
        d.reject();
    });
  };

  answer("letmein", false);
  // A cancelled prompt opens nothing, and so does an accepted empty password; neither shows a
  // message.
  EXPECT_EQ(z->Browser().OpenItem("K1"), nullptr);
  answer("", true);
  EXPECT_EQ(z->Browser().OpenItem("K1"), nullptr);
  EXPECT_TRUE(env.messages.shown.empty());

  // Only the right password opens the member; the prompt names the member with its folder and
  // hides what is typed.
  answer("letmein", true);
  ASSERT_NE(z->Browser().OpenItem("K1"), nullptr);
  EXPECT_EQ(title, "Password");
  EXPECT_EQ(label, "Enter password for: locked/notes.txt");
  EXPECT_EQ(echo, QLineEdit::Password);
  ASSERT_EQ(env.Open<TextForm>().size(), 1u);
  EXPECT_EQ(env.Open<TextForm>()[0]->Text1()->toPlainText(), "behind a password");
}

TEST(ZipFormTest, AnArchiveInsideOpensInItsOwnWindowWhoseCopyGoesWithIt) {
  WindowEnv env;
  MakeZip(env.dir.path() / "inner.zip", {{"deep.txt", "deep", ""}});
  MakeZip(env.dir.path() / "outer.zip", {{"set/inner.zip", Slurp(env.dir.path() / "inner.zip"), ""}});
  ZipForm* outer = env.make.OpenZipWindow(env.dir / "outer.zip", env.dir / "outer.zip", false);
  // Opening the member that is itself an archive makes a second ZipForm, whose DiskName is a copy
  // in env.temp.
  ASSERT_NE(outer->Browser().OpenItem("K1"), nullptr);
  ASSERT_EQ(env.Open<ZipForm>().size(), 2u);
  ZipForm* inner = env.Open<ZipForm>()[1];
  EXPECT_EQ(inner->windowTitle(), "ZipFile - inner.zip");
  ASSERT_EQ(inner->ListView1()->topLevelItemCount(), 1);
  EXPECT_EQ(inner->ListView1()->topLevelItem(0)->text(0), "deep.txt");
  const std::string copy = inner->DiskName();
  EXPECT_EQ(fs::path(copy).parent_path(), env.temp.path());
  EXPECT_TRUE(fs::exists(copy));

  // At shut-down only the archive on disk is remembered.
  env.host.closingAll = true;
  EXPECT_TRUE(inner->close());
  EXPECT_TRUE(outer->close());
  EXPECT_FALSE(fs::exists(copy));
  ASSERT_EQ(env.states.entries.size(), 1u);
  EXPECT_TRUE(env.states.entries[0].starts_with("3*"));
  EXPECT_TRUE(env.states.entries[0].ends_with("*" + (env.dir / "outer.zip")));
  EXPECT_EQ(env.states.entries[0].find(copy), std::string::npos);
}


// The main window finds the text and zip windows among the program's loaded windows by their
// files, in the order they opened, until they close.
TEST(ZipFormTest, TextAndZipWindowsAreAmongTheMainWindowsOpenDocuments) {
  // Every factory of NoMaker returns nullptr or false, so DocumentWindows creates nothing itself
  // and only lists the windows env made.
  struct NoMaker : DocumentMaker {
    OpenDocumentWindow* MakeBankWindow(const std::string&) override { return nullptr; }
    bool LoadSyxFile(OpenDocumentWindow&, const std::string&, const std::string&, bool, bool, FileTypeCode) override {
      return false;
    }
    OpenDocumentWindow* MakeTextWindow(const std::string&, const std::string&, bool, bool) override { return nullptr; }
    OpenDocumentWindow* MakeZipWindow(const std::string&, const std::string&, bool) override { return nullptr; }
    OpenDocumentWindow* MakePresetWindow(int32_t, const std::string&) override { return nullptr; }
  } maker;
  WindowEnv env;
  DocumentWindows documents{maker, env.names, env.newWindowFormat, env.windows};
  MakeZip(env.dir.path() / "set.zip", {{"readme.txt", "read me", ""}});
  std::ofstream(env.dir.path() / "notes.txt") << "notes";
  TextForm* t = env.Text("notes", "notes.txt", env.dir / "notes.txt");
  ZipForm* z = env.make.OpenZipWindow(env.dir / "set.zip", env.dir / "set.zip", false);
  ASSERT_TRUE(t && z);
  EXPECT_EQ(documents.Windows(), (std::vector<OpenDocumentWindow*>{t, z}));
  EXPECT_EQ(documents.Count(WindowKind::Zip), 1);
  // The "/./" path still matches the opened notes.txt, so IsFileOpen does not need the exact
  // spelling used to open it.
  EXPECT_TRUE(documents.IsFileOpen(env.dir.Str() + "/./notes.txt"));
  EXPECT_TRUE(documents.IsFileOpen(env.dir / "set.zip"));
  z->close();
  // close only schedules deletion; flushing DeferredDelete events removes the zip window before
  // the remaining checks, leaving just the text window listed.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(documents.IsFileOpen(env.dir / "set.zip"));
  EXPECT_EQ(documents.Windows(), std::vector<OpenDocumentWindow*>{t});
}

}  // namespace
}  // namespace tnr
