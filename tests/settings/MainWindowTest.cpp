// The settings panels and the configuration names dialog opened from the real main window by
// their commands, as the program registers them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

#include "../shell/MainWindowFakes.h"
#include "SettingsRig.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "midi/LinkTimer.h"
#include "midi/MidiLink.h"
#include "midi/MidiLog.h"
#include "model/Configuration.h"
#include "settings/ColoursControl.h"
#include "platform/LoopbackMidi.h"
#include "settings/FileFolderControl.h"
#include "settings/SettingsPanels.h"
#include "settings/SystemRename.h"
#include "settings/UserInfoControl.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"
#include "shell/ShutdownState.h"
#include "shell/SystemOpen.h"
#include "shell/WebFavourites.h"

namespace tnr {
namespace {

using testing::kUser;
using testing::SettingsRig;

// The fixture builds the real MenuForm over the document rig and the settings rig, so the panels
// it opens read and write the same temporary settings that Text and Number check here.
class SettingsMainWindowTest : public ::testing::Test, protected testing::DocumentRig, protected SettingsRig {
 protected:
  SettingsMainWindowTest() {
    // Both registrations fill the registry that the context below hands to the form, so the menu
    // commands in the tests find these panels. The colours panel gets an empty third member.
    RegisterSettingsPanels(panels, Services(), documents, dialogs);
    RegisterColoursPanel(panels, Services(), ColoursPanelServices{themes, appearance, {}});
    form = std::make_unique<MenuForm>(context);
    // Each rename dialog is built over the fixture's registry, configuration, font and themes,
    // with the window the form passes as its owner.
    form->makeRenameDialog = [this](QWidget* owner) -> QDialog* {
      return new SystemRename(reg(), configuration, font, themes, owner);
    };
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  ~SettingsMainWindowTest() override {
    // The form is dropped in the body, before CloseAll and before any member is destroyed, so it
    // never outlives the members it was built over.
    form.reset();
    CloseAll();
  }

  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings midiStore;
  MidiSettings midiSettings;
  MidiLog log;
  SystemDataStore systemData;
  // Members start in declaration order, so the link comes after the bus, clock, stores and log it
  // takes.
  MidiLink link{bus.Ports(), clock, midiStore, midiSettings, log, systemData};
  Configuration configuration{systemData, settings.user(), folder.Str(), folder.Str()};
  Favourites favourites;
  PanelRegistry panels;
  Appearance appearance{themes, loaded};
  ShutdownState shutdown;
  // The callback returns true for any URL and opens nothing.
  SystemOpener opener{[](const QUrl&) { return true; }};
  // This context is declared after every member it names, so all of them exist when it is made.
  MainWindowContext context{link,   files, windows, reg(),    configuration, recent, favourites, themes,
                            loaded, font,  dialogs, panels,   shutdown,      opener, folder.Str()};
  std::unique_ptr<MenuForm> form;
};

TEST_F(SettingsMainWindowTest, TheirCommandsOpenThePanelsAndAnotherCommandCancelsThem) {
  reg().SetRegValue(kUser, "Settings", "UserName", std::string("Mara"), true);
  form->BuildMenus(1);
  // Menu set 1, command 1.
  form->MenuControl2Command(1);  // "User info"
  QPointer<UserInfoControl> creator = dynamic_cast<UserInfoControl*>(form->MenuPanel());
  ASSERT_TRUE(creator);
  EXPECT_EQ(form->DetailTitle(), "User settings");
  EXPECT_TRUE(creator->isVisible());
  EXPECT_EQ(creator->NameText()->text(), QStringLiteral("Mara"));
  creator->NameText()->setText(QStringLiteral("Mara K."));
  // Its own command again: the same panel, with what the user typed.
  form->MenuControl2Command(1);
  // The same object as before, not a fresh panel.
  EXPECT_EQ(form->MenuPanel(), creator.data());
  EXPECT_EQ(creator->NameText()->text(), QStringLiteral("Mara K."));

  // Another panel's command cancels it: nothing is stored.
  form->MenuControl2Command(2);  // "Folder & file"
  // The QPointer is null if the panel was deleted, so a hidden panel and a deleted one both pass.
  EXPECT_TRUE(creator.isNull() || !creator->isVisible());
  QPointer<FileFolderControl> folders = dynamic_cast<FileFolderControl*>(form->MenuPanel());
  ASSERT_TRUE(folders);
  EXPECT_EQ(form->DetailTitle(), "Folder & File settings");
  // The edit to "Mara K." was never stored.
  EXPECT_EQ(Text("Settings", "UserName"), "Mara");
  // The window's right edge is the panel's right edge plus a 6 pixel margin.
  EXPECT_EQ(form->width(), folders->x() + folders->width() + 6);

  // Its OK closes it and the window shrinks to its menus.
  QTest::mouseMove(folders->OkButton(), QPoint(5, 5));
  QTest::mouseClick(folders->OkButton(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(form->MenuPanel(), nullptr);
  EXPECT_EQ(Number("Multi", "FileSavePrompts"), 7);

  // Closing the main window with a panel shown cancels it.
  form->MenuControl2Command(1);
  ASSERT_NE(dynamic_cast<UserInfoControl*>(form->MenuPanel()), nullptr);
  // The ASSERT above has already checked the type.
  static_cast<UserInfoControl*>(form->MenuPanel())->NameText()->setText(QStringLiteral("Nobody"));
  // This aborts the panels as closing the window does.
  form->AbortPanels();
  EXPECT_EQ(form->MenuPanel(), nullptr);
  EXPECT_EQ(Text("Settings", "UserName"), "Mara");
}

TEST_F(SettingsMainWindowTest, TheColourSchemeCommandShowsItsChoicesOnTheMainWindowUntilCancelled) {
  // Loads the stored colour settings first, so the panel opens on the current theme, 2 here.
  themes.LoadColourSettings();
  form->BuildMenus(1);
  form->MenuControl2Command(3);  // "Colour scheme"
  QPointer<ColoursControl> colours = dynamic_cast<ColoursControl*>(form->MenuPanel());
  ASSERT_TRUE(colours);
  EXPECT_EQ(form->DetailTitle(), "Colour settings");
  EXPECT_EQ(form->width(), colours->x() + colours->width() + 6);
  EXPECT_EQ(colours->Picture(ColourSettings::kPanelTheme, 2)->Glyph(), 1);

  // "Office XP": the main window's menus take it at once.
  CheckLabel* officeXp = colours->Caption(5);
  const QPoint at(officeXp->width() / 2, officeXp->height() / 2);
  QTest::mouseMove(officeXp, at);
  QTest::mouseClick(officeXp, Qt::LeftButton, {}, at);
  // The window takes the theme at the click, with no OK.
  EXPECT_EQ(themes.CurrentPanelTheme, 1);
  EXPECT_EQ(colours->Picture(ColourSettings::kPanelTheme, 1)->Glyph(), 1);

  // Another panel's command cancels it: the theme the panel opened with comes back.
  form->MenuControl2Command(1);
  EXPECT_TRUE(colours.isNull() || !colours->isVisible());
  EXPECT_EQ(themes.CurrentPanelTheme, 2);
  std::string stored;
  // Nothing is stored under ColourSchemeX.
  EXPECT_FALSE(reg().GetRegValue(kUser, "Multi", "ColourSchemeX", stored));
}

TEST_F(SettingsMainWindowTest, RenameConfigurationsOpensTheNamesDialogAndTheListFollows) {
  form->BuildMenus(2);
  // Menu set 2, command 1, brings up the configuration list that item 6 belongs to.
  form->MenuControl1Command(1);  // "System Configuration"
  bool opened = false;
  // The handler is set before ActivateListItem opens the dialog, so it runs while the dialog is
  // up.
  testing::WhenDialogOpens<SystemRename>([&](SystemRename& d) {
    opened = true;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("System Configurations..."));
    EXPECT_TRUE(d.isModal());
    d.NameBox(1)->selectAll();
    QTest::keyClicks(d.NameBox(1), QStringLiteral("Studio"));
    QTest::mouseMove(d.OkButton(), QPoint(5, 5));
    QTest::mouseClick(d.OkButton(), Qt::LeftButton, {}, QPoint(5, 5));
  });
  form->ActivateListItem(6);  // " Rename configurations"
  EXPECT_TRUE(opened);
  EXPECT_EQ(Text("Multi\\SysIdTxt", "1"), "Studio");
  // List texts carry a leading space, so the renamed slot reads " Studio".
  EXPECT_EQ(form->FileList()->topLevelItem(1)->text(0), QStringLiteral(" Studio"));
}

}  // namespace
}  // namespace tnr
