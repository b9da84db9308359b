// The configuration names dialog: which boxes OK writes, what the next opening shows, and the
// current slot's marking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "../support/TempFolder.h"
#include "SettingsRig.h"
#include "controls/Button.h"
#include "model/Configuration.h"
#include "model/SystemDataStore.h"
#include "settings/SystemRename.h"

namespace tnr {
namespace {

using testing::kUser;
using testing::SettingsRig;

// The registry section that holds slot names, keyed "0" to "4".
constexpr const char* kNames = "Multi\\SysIdTxt";

struct NamesRig : SettingsRig {
  testing::TempFolder folder;
  SystemDataStore store;
  // The configuration is built over the rig's store and temporary folder.
  Configuration configuration{store, settings.user(), folder.Str(), folder.Str()};

  // Each call makes a new dialog that reads the stored names again, which is how the tests check
  // what the next opening shows.
  std::unique_ptr<SystemRename> Open() {
    auto d = std::make_unique<SystemRename>(reg(), configuration, font, themes);
    d->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    return d;
  }
  static void Press(Button* b) {
    QTest::mouseMove(b, QPoint(5, 5));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  }
  // Selecting all and pressing Delete empties the box first, so an empty text leaves it blank.
  static void Retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (QChar c : text) {
      // Characters up to 127 are typed as keys. Others are inserted whole.
      if (c.unicode() < 128) QTest::keyClicks(box, QString(c));
      else box->insert(QString(c));  // as an input method gives it
    }
  }
  // The stored names by slot; "-" for none.
  std::vector<std::string> Stored() {
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) {
      std::string v;
      // "-" marks a slot with no stored value, kept apart from "", a stored empty name.
      out.push_back(reg().GetRegValue(kUser, kNames, std::to_string(i), v) ? v : "-");
    }
    return out;
  }
};

TEST(SystemRename, WithNoNamesStoredItShowsTheDefaultsAndOkWritesNothing) {
  NamesRig r;
  auto d = r.Open();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d->Number(i)->text(), QStringLiteral("%1.").arg(i + 1));
    EXPECT_EQ(d->NameBox(i)->text(), QStringLiteral("Configuration %1").arg(i + 1));
    EXPECT_TRUE(d->Names().ShowsDefault(i));
  }
  NamesRig::Press(d->OkButton());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  // With no box edited, OK stores nothing at all.
  EXPECT_EQ(r.Stored(), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
}

TEST(SystemRename, OkWritesTheEditedBoxesOnly) {
  NamesRig r;
  r.reg().SetRegValue(kUser, kNames, "1", std::string("Studio"), false);
  auto d = r.Open();
  EXPECT_EQ(d->NameBox(1)->text(), QStringLiteral("Studio"));
  NamesRig::Retype(d->NameBox(3), QStringLiteral("B\u00fchne \u20ac"));   // edited
  NamesRig::Retype(d->NameBox(1), QString());                              // emptied
  NamesRig::Retype(d->NameBox(4), QStringLiteral("Configuration 5"));      // the default, typed again
  NamesRig::Press(d->OkButton());
  // Slots 0 and 2 were never touched and stay unstored. Slot 1 is stored as an empty name, and
  // slot 4 stores the default text typed again.
  EXPECT_EQ(r.Stored(), (std::vector<std::string>{"-", "", "-", "B\xFChne \x80", "Configuration 5"}));

  // The emptied slot shows its default again, and counts as one.
  auto again = r.Open();
  // An empty stored name shows the slot's default text.
  EXPECT_EQ(again->NameBox(1)->text(), QStringLiteral("Configuration 2"));
  EXPECT_TRUE(again->Names().ShowsDefault(1));
  EXPECT_EQ(again->NameBox(3)->text(), QStringLiteral("B\u00fchne \u20ac"));
  // SlotName returns the stored bytes as they stand.
  EXPECT_EQ(r.configuration.SlotName(3), "B\xFChne \x80");
}

TEST(SystemRename, CancelWritesNothing) {
  NamesRig r;
  r.reg().SetRegValue(kUser, kNames, "0", std::string("Home"), false);
  auto d = r.Open();
  NamesRig::Retype(d->NameBox(0), QStringLiteral("Away"));
  NamesRig::Retype(d->NameBox(2), QStringLiteral("Live"));
  NamesRig::Press(d->CancelButton());
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_EQ(r.Stored(), (std::vector<std::string>{"Home", "-", "-", "-", "-"}));
}

TEST(SystemRename, TheCurrentSlotIsMarkedAndHasTheCaretAtItsEnd) {
  NamesRig r;
  // Copying into slot 2 makes it the current slot.
  r.configuration.CopyConfiguration(2);
  ASSERT_EQ(r.configuration.CurrentSlot(), 2);
  r.reg().SetRegValue(kUser, kNames, "2", std::string("Live rig"), false);
  auto d = r.Open();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  // Only the current slot has this colour, on its number text and its box background.
  const QColor marked(47, 68, 128);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const bool current = i == 2;
    EXPECT_EQ(d->Number(i)->font().bold(), current);
    EXPECT_EQ(d->Number(i)->palette().color(QPalette::WindowText) == marked, current);
    EXPECT_EQ(d->NameBox(i)->palette().color(QPalette::Base) == marked, current);
    EXPECT_EQ(d->NameBox(i)->palette().color(QPalette::Text) == QColor(Qt::white), current);
  }
  EXPECT_EQ(QApplication::focusWidget(), d->NameBox(2));
  // The caret is at 8, the length of "Live rig", and no text is selected.
  EXPECT_EQ(d->NameBox(2)->cursorPosition(), 8);
  EXPECT_FALSE(d->NameBox(2)->hasSelectedText());
  testing::SavePicture(*d, "settings-configuration-names.png");
}

}  // namespace
}  // namespace tnr
