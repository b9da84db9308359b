// What may go to the system's "open", and when two paths name one file.
#include <gtest/gtest.h>

#include <QUrl>
#include <filesystem>
#include <fstream>

#include "../support/TempFolder.h"
#include "documents/OpenRules.h"
#include "shell/SystemOpen.h"

namespace tnr {
namespace {

using testing::TempFolder;

// By this table, only http or https addresses in any letter case that have a host count as web
// addresses. Only full paths ending in .pdf, .htm, .html or .doc, in any case, count as local
// documents. Empty text, other schemes, other extensions and relative names are refused.
TEST(OpenRulesTest, OnlyWebAddressesAndTheProgramsDocuments) {
  struct Row {
    const char* target;
    OpenTarget expected;
  };
  const Row rows[] = {
      {"https://www.example.com/gt", OpenTarget::WebAddress},
      {"HTTP://example.com", OpenTarget::WebAddress},
      {"http://", OpenTarget::Refused},
      {"http://exa mple.com", OpenTarget::Refused},
      {"javascript:alert(1)", OpenTarget::Refused},
      {"JavaScript:http://x", OpenTarget::Refused},
      {"file:///tmp/manual.pdf", OpenTarget::Refused},
      {"ftp://example.com/a.pdf", OpenTarget::Refused},
      {"mailto:someone@example.com", OpenTarget::Refused},
      {"/opt/tonarium/Manual.PDF", OpenTarget::LocalDocument},
      {"/opt/tonarium/guide.htm", OpenTarget::LocalDocument},
      {"/opt/tonarium/guide.html", OpenTarget::LocalDocument},
      {"/opt/tonarium/letter.doc", OpenTarget::LocalDocument},
      {"/opt/tonarium/setup.exe", OpenTarget::Refused},
      {"/opt/tonarium/run.sh", OpenTarget::Refused},
      {"/opt/tonarium/notes", OpenTarget::Refused},
      {"/opt/tonarium/bank.syx", OpenTarget::Refused},
      {"manual.pdf", OpenTarget::Refused},  // not a full path
      {"", OpenTarget::Refused},
  };
  // Streaming the target names the failing row.
  for (const Row& r : rows) EXPECT_EQ(ClassifyOpenTarget(r.target), r.expected) << r.target;
}

// The callback records each URL the opener passes on and reports success, so opened holds exactly
// the requests that got through.
TEST(OpenRulesTest, TheSystemIsAskedOnlyForWhatIsAllowed) {
  TempFolder folder;
  for (const char* name : {"Manual.pdf", "setup.exe", "page.html"}) std::ofstream(folder / name) << "x";
  // A folder with an allowed extension must be refused just like the missing gone.pdf: Open
  // returns false and the callback is not called.
  std::filesystem::create_directory(folder / "folder.pdf");
  std::vector<QUrl> opened;
  SystemOpener opener([&opened](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  const QString dir = QString::fromStdString(folder.Str());
  EXPECT_TRUE(opener.Open(QStringLiteral("https://www.example.com/gt?a=1")));
  EXPECT_TRUE(opener.Open(dir + QStringLiteral("/Manual.pdf")));
  EXPECT_TRUE(opener.Open(dir + QStringLiteral("/page.html")));
  EXPECT_FALSE(opener.Open(dir + QStringLiteral("/setup.exe")));
  EXPECT_FALSE(opener.Open(QStringLiteral("javascript:alert(1)")));
  EXPECT_FALSE(opener.Open(dir + QStringLiteral("/gone.pdf")));
  EXPECT_FALSE(opener.Open(dir + QStringLiteral("/folder.pdf")));
  EXPECT_FALSE(opener.Open(QStringLiteral("https://")));
  // Only the three allowed targets arrive: the web address as given, Manual.pdf as a local file
  // URL, and page.html as a local file.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.example.com/gt?a=1")));
  EXPECT_EQ(opened[1], QUrl::fromLocalFile(dir + QStringLiteral("/Manual.pdf")));
  EXPECT_TRUE(opened[2].isLocalFile());
}

// Spellings with "." or "..", a symbolic link and a hard link all name the bank file, while a
// change of letter case or a different name does not.
TEST(OpenRulesTest, OneFileUnderTwoSpellingsIsOneFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "sub");
  std::ofstream(folder / "bank.syx") << "x";
  std::filesystem::create_symlink(folder / "bank.syx", folder / "link.syx");
  const std::string bank = folder / "bank.syx";
  EXPECT_TRUE(SameDocumentPath(bank, bank));
  EXPECT_TRUE(SameDocumentPath(bank, folder.Str() + "/sub/../bank.syx"));
  EXPECT_TRUE(SameDocumentPath(bank, folder.Str() + "/./bank.syx"));
  EXPECT_TRUE(SameDocumentPath(bank, folder / "link.syx"));
  // A hard link under another folder, with a space in its name, still counts as the same file.
  std::filesystem::create_hard_link(folder.path() / "bank.syx", folder.path() / "sub" / "second name.syx");
  EXPECT_TRUE(SameDocumentPath((folder.path() / "sub" / "second name.syx").string(), bank));
  EXPECT_FALSE(SameDocumentPath(bank, folder / "BANK.syx"));  // letter case counts
  EXPECT_FALSE(SameDocumentPath(bank, folder / "other.syx"));
  // Names that are no path match only themselves.
  EXPECT_TRUE(SameDocumentPath("Fixed Presets GT-8", "Fixed Presets GT-8"));
  EXPECT_FALSE(SameDocumentPath("Fixed Presets GT-8", "./Fixed Presets GT-8"));
  // An empty path never matches a real one.
  EXPECT_FALSE(SameDocumentPath("", bank));
  // A file not there yet still compares by its resolved folder.
  EXPECT_TRUE(SameDocumentPath(folder / "new.syx", folder.Str() + "/sub/../new.syx"));
}

}  // namespace
}  // namespace tnr
