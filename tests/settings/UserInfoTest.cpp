// The patch creator panel: what OK stores of the typed texts, byte for byte, and what the next
// opening shows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "SettingsRig.h"
#include "controls/Button.h"
#include "settings/UserInfoControl.h"

namespace tnr {
namespace {

using testing::kUser;
using testing::PanelHostWindow;
using testing::SettingsRig;

// Reads the raw bytes of a value under "Settings". It gives "(missing)" when the value is absent,
// which cannot be confused with stored bytes because every stored value ends in a zero byte.
std::string Stored(SettingsRig& r, const char* name) {
  return r.settings.user().GetBinary("Settings", name).value_or("(missing)");
}

TEST(UserInfoControl, OkStoresTheTextsAsWindowsTextAndTheyComeBack) {
  struct Row {
    const char* what;
    const char* name;           // typed, UTF-8
    const char* info;
    std::string storedName;     // the bytes stored, with the one zero byte after them
    std::string storedInfo;
    const char* shownName;      // what the next opening shows
  };
  using namespace std::string_literals;
  // Typed UTF-8 is stored as Windows-1252 bytes. Characters with no Windows-1252 form become '?',
  // both in the store and in what the next opening shows. Line breaks and surrounding blanks are
  // stored exactly as typed.
  const Row rows[] = {
      {"empty", "", "", "\0"s, "\0"s, ""},
      {"euro and umlaut", "J\xC3\xB6rg \xE2\x82\xACuro", "Strat, JC-120", "J\xF6rg \x80uro\0"s, "Strat, JC-120\0"s,
       "J\xC3\xB6rg \xE2\x82\xACuro"},
      {"outside Windows-1252", "\xC5\x81ukasz \xE2\x99\xAA", "", "?ukasz ?\0"s, "\0"s, "?ukasz ?"},
      {"line breaks", "Mara", "Strat\nGT-8 by USB\n\nJC-120", "Mara\0"s, "Strat\nGT-8 by USB\n\nJC-120\0"s, "Mara"},
      {"blanks kept", "  Mara  ", " ", "  Mara  \0"s, " \0"s, "  Mara  "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SettingsRig r;
    // An older name is stored first, so each row proves that the panel shows the stored value and
    // that OK replaces it.
    r.reg().SetRegValue(kUser, "Settings", "UserName", std::string("Old name"), true);
    PanelHostWindow host;
    auto& panel = host.Show<UserInfoControl>(r.Services());
    EXPECT_EQ(panel.NameText()->text(), QStringLiteral("Old name"));
    // Selecting all and pressing Delete empties the field the way a user would, before the new
    // name is typed.
    panel.NameText()->selectAll();
    QTest::keyClick(panel.NameText(), Qt::Key_Delete);
    // Typed: letters a keyboard has as keys, the others as an input method gives them.
    for (QChar c : QString::fromUtf8(row.name)) {
      if (c.unicode() < 128) QTest::keyClicks(panel.NameText(), QString(c));
      else panel.NameText()->insert(QString(c));
    }
    panel.InfoText()->setPlainText(QString::fromUtf8(row.info));
    host.Click(panel.OkButton());
    // `finished` counts how often the panel ended. OK must end it exactly once.
    ASSERT_EQ(host.finished, 1);

    // Reopening makes the reads below come from the backing store rather than from values cached
    // in memory.
    r.settings.Reopen();
    EXPECT_EQ(Stored(r, "UserName"), row.storedName);
    EXPECT_EQ(Stored(r, "UserInfo"), row.storedInfo);
    std::string name;
    EXPECT_TRUE(r.reg().GetRegValue(kUser, "Settings", "UserName", name));
    // The registry's string view of the same value gives the stored bytes without the trailing
    // zero.
    EXPECT_EQ(name, row.storedName.substr(0, row.storedName.size() - 1));
    auto& again = host.Show<UserInfoControl>(r.Services());
    EXPECT_EQ(again.NameText()->text().toStdString(), row.shownName);
    // Abort closes the second panel without storing anything, so the next row starts from the
    // store as that row left it.
    again.Abort();
  }
}

TEST(UserInfoControl, CancelAfterEditingStoresNothing) {
  SettingsRig r;
  PanelHostWindow host;
  auto& panel = host.Show<UserInfoControl>(r.Services());
  QTest::keyClicks(panel.NameText(), QStringLiteral("Mara"));
  panel.InfoText()->setPlainText(QStringLiteral("Strat"));
  host.Click(panel.CancelButton());
  ASSERT_EQ(host.finished, 1);
  r.settings.Reopen();
  // Neither value exists afterwards, so Cancel created nothing even though both fields had been
  // edited.
  EXPECT_FALSE(r.settings.user().GetBinary("Settings", "UserName"));
  EXPECT_FALSE(r.settings.user().GetBinary("Settings", "UserInfo"));
}

}  // namespace
}  // namespace tnr
