// The main window offscreen: its width, the panel slots, keys by QTest, the lists it shows, drops,
// minimising together, and pictures of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "MainWindowFakes.h"
#include "controls/MenuControl.h"
#include "midi/LinkTimer.h"
#include "midi/MidiLink.h"
#include "midi/MidiLog.h"
#include "model/Configuration.h"
#include "model/SystemDataStore.h"
#include "platform/LoopbackMidi.h"
#include "foundation/CommonDialogs.h"
#include "shell/InfoControl.h"
#include "shell/MainWindowHost.h"
#include "shell/MenuForm.h"
#include "shell/ShutdownState.h"
#include "shell/SystemOpen.h"
#include "shell/WebFavourites.h"

namespace tnr {
namespace {

using testing::FakeDocument;
using testing::FakePanel;
using testing::SavePicture;
using testing::TempSettings;

int Px(int32_t twips) { return twips / 15; }

// The whole set of program-wide objects the main window works with, each a test's own.
class MenuFormTest : public ::testing::Test, protected testing::DocumentRig {
 protected:
  MenuFormTest() {
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    midiSettings.inPort = 0;
    const std::pair<const char*, int> panelWidths[] = {
        {kConnectionsPanel, 420}, {kUserInfoPanel, 300}, {kFolderFilePanel, 310}, {kColoursPanel, 320},
        {kBulkReceivePanel, 330}, {kUpdateCheckPanel, 340}, {kLoadOnePatchPanel, 260}, {kBulkSendPanel, 270}};
    for (auto [name, width] : panelWidths)
      panels.Register(name, [this, width, name = std::string(name)](QWidget* parent) {
        made.push_back(name);
        return new FakePanel(parent, width);
      });
    RegisterShellPanels(panels, font, themes);
    themes.SetShadingColours();
    form = std::make_unique<MenuForm>(context);
    host = std::make_unique<MainWindowHost>(*form, windows, shutdown, recent, documentSettings);
    maker.host = host.get();
  }
  // The windows go while the main window and its host are still there, as at a shut-down.
  ~MenuFormTest() override { CloseAll(); }

  int32_t ClientWidthTwips() const { return form->width() * 15; }
  template <typename T = FakePanel>
  T* Shown() const {
    return dynamic_cast<T*>(form->MenuPanel());
  }
  void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
  }
  // A click on an item of a list menu, by its position.
  void ClickItem(MenuControl* menu, int position) {
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(Px(600), Px(15 + 270 * position + 135)));
  }
  FakeDocument* OpenText(const std::string& path, const QString& caption) {
    auto* w = new FakeDocument(loaded, WindowKind::Text, path, caption, host.get());
    windows.CheckWindow(DocumentKind::kText);
    return w;
  }

  TempSettings settings;
  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings midiStore;
  MidiSettings midiSettings;
  MidiLog log;
  SystemDataStore systemData;
  MidiLink link{bus.Ports(), clock, midiStore, midiSettings, log, systemData};
  Configuration configuration{systemData, settings.user(), folder.Str(), folder.Str()};
  Favourites favourites;
  Themes themes{settings.reg(), {}};
  ProgramFont font;
  FileDialogs dialogs{settings.reg()};
  PanelRegistry panels;
  ShutdownState shutdown;
  std::vector<QUrl> systemOpened;
  SystemOpener opener{[this](const QUrl& url) {
    systemOpened.push_back(url);
    return true;
  }};
  MainWindowContext context{link,       files,  windows, settings.reg(), configuration, recent,    favourites, themes,
                            loaded,     font,   dialogs, panels,         shutdown,      opener,    folder.Str()};
  std::vector<std::string> made;
  std::unique_ptr<MenuForm> form;
  DocumentSettings documentSettings;
  std::unique_ptr<MainWindowHost> host;
};

TEST_F(MenuFormTest, TheWindowIsAsWideAsWhatItShows) {
  // Menus only: the upper list's right edge and 90 twips (the designed 2280 twips of the column,
  // or more when the font's captions need it).
  const int32_t menus = 45 + form->MenuWidthTwips() + 90;
  EXPECT_GE(form->MenuWidthTwips(), 2280);
  EXPECT_EQ(form->DetailLeftTwips(), 2400 + form->MenuWidthTwips() - 2280);
  EXPECT_EQ(form->WindowWidth(), menus);
  EXPECT_EQ(form->width(), Px(menus));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_EQ(form->height(), Px(MenuForm::kWindowHeight));

  // A list: from its left edge at 2400 to its right edge and 90.
  form->MenuControl1Command(0);
  ASSERT_TRUE(form->DetailListShown());
  const QWidget* list = form->FileList();
  EXPECT_EQ(list->x(), Px(form->DetailLeftTwips()));
  EXPECT_EQ(form->WindowWidth(), (list->x() + list->width()) * 15 + 90);
  EXPECT_EQ(form->width(), list->x() + list->width() + Px(90));
  EXPECT_TRUE(form->HideButtonShown());

  // A panel: the same rule with the panel.
  form->BuildMenus(1);
  form->MenuControl2Command(0);
  FakePanel* panel = Shown();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->pos(), QPoint(Px(form->DetailLeftTwips()), Px(420)));
  EXPECT_EQ(form->WindowWidth(), form->DetailLeftTwips() + 420 * 15 + 90);
  EXPECT_FALSE(form->DetailListShown());
  EXPECT_FALSE(form->HideButtonShown());
  EXPECT_EQ(form->minimumWidth(), form->maximumWidth());

  // Closed again: back to the menus.
  form->ShowMenuPanel();
  EXPECT_EQ(form->WindowWidth(), menus);
}

TEST_F(MenuFormTest, AMenuPanelFinishesOrIsAbortedByTheNextCommand) {
  form->BuildMenus(1);
  form->MenuControl2Command(1);  // User info
  QPointer<FakePanel> first = Shown();
  ASSERT_TRUE(first);
  EXPECT_EQ(form->DetailTitle(), "User settings");
  EXPECT_EQ(form->CurrentCommand(), kCmdUserInfo);

  // The next command asks it to stop; it goes before the next panel comes.
  form->MenuControl2Command(2);
  EXPECT_TRUE(first.isNull());
  FakePanel* second = Shown();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(made, (std::vector<std::string>{kUserInfoPanel, kFolderFilePanel}));

  // Finished by its own Done: removed, the window shrinks to the menus, nothing is current.
  second->Done();
  EXPECT_EQ(form->MenuPanel(), nullptr);
  EXPECT_EQ(form->WindowWidth(), 45 + form->MenuWidthTwips() + 90);
  EXPECT_EQ(form->CurrentCommand(), 0);

  // The same command twice shows one panel; a panel that is not registered leaves the area empty
  // with its command current.
  panels.Register(kColoursPanel, [](QWidget*) -> DetailPanel* { return nullptr; });
  form->MenuControl2Command(3);
  EXPECT_EQ(form->MenuPanel(), nullptr);
  EXPECT_EQ(form->CurrentCommand(), kCmdColours);
  EXPECT_EQ(form->WindowWidth(), 45 + form->MenuWidthTwips() + 90);
}

TEST_F(MenuFormTest, ABankWindowsPanelCoversTheAreaAndGivesItBack) {
  auto* bank = dynamic_cast<FakeDocument*>(static_cast<OpenDocumentWindow*>(
      dynamic_cast<OpenDocumentWindow*>(windows.NewBankWindow("Syx1"))));
  ASSERT_NE(bank, nullptr);
  bank->show();

  struct Row {
    const char* what;
    int before;  // 0 nothing, 1 a list, 2 a menu panel
  };
  for (const Row& r : {Row{"nothing", 0}, Row{"a list", 1}, Row{"a panel", 2}}) {
    SCOPED_TRACE(r.what);
    form->ShowMenuPanel();
    form->BuildMenus(r.before == 2 ? 1 : 0);
    if (r.before == 1) form->MenuControl1Command(0);
    if (r.before == 2) form->MenuControl2Command(0);
    const int32_t widthBefore = form->WindowWidth();
    const QString titleBefore = form->DetailTitle();
    QPointer<DetailPanel> menuPanel = form->MenuPanel();

    DetailPanel* panel = form->ShowInitiatedPanel(kLoadOnePatchPanel, QStringLiteral("Load Patch from GT-8"), bank, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pos(), QPoint(Px(form->DetailLeftTwips()), Px(450)));  // 30 twips lower than a menu panel
    EXPECT_EQ(form->DetailTitle(), "Load Patch from GT-8");
    EXPECT_FALSE(form->DetailListShown());
    EXPECT_FALSE(form->HideButtonShown());
    EXPECT_TRUE(!menuPanel || menuPanel->isHidden());
    EXPECT_EQ(form->WindowWidth(), form->DetailLeftTwips() + 260 * 15 + 90);
    EXPECT_EQ(windows.LoadOneWindow(), bank);
    EXPECT_EQ(windows.RequestingWindow(), nullptr);  // a file opened meanwhile gets its own window
    // No item runs meanwhile, and a second such panel is refused with a word on which to close.
    const int32_t current = form->CurrentCommand();
    form->MenuControl1Command(3);
    EXPECT_EQ(form->CurrentCommand(), current);
    messages.shown.clear();
    EXPECT_EQ(form->ShowInitiatedPanel(kBulkSendPanel, QStringLiteral("x"), bank, false), nullptr);
    EXPECT_EQ(messages.shown, std::vector<std::string>{InitiatedPanelOpenText("Load Patch from GT-8")});
    EXPECT_EQ(form->InitiatedPanel(), panel);
    EXPECT_EQ(windows.BulkSendWindow(), nullptr);

    static_cast<FakePanel*>(panel)->Done();
    EXPECT_EQ(form->InitiatedPanel(), nullptr);
    EXPECT_EQ(form->WindowWidth(), widthBefore);
    EXPECT_EQ(form->DetailTitle(), titleBefore);
    EXPECT_EQ(form->DetailListShown(), r.before == 1);
    EXPECT_EQ(form->HideButtonShown(), r.before == 1);
    EXPECT_TRUE(!menuPanel || !menuPanel->isHidden());
    EXPECT_EQ(windows.LoadOneWindow(), nullptr);
  }

  // A panel that cannot be made leaves everything as it was.
  form->ShowMenuPanel();
  form->BuildMenus(0);
  form->MenuControl1Command(0);
  EXPECT_EQ(form->ShowInitiatedPanel("Tonarium.Nothing", QStringLiteral("x"), bank, false), nullptr);
  EXPECT_TRUE(form->DetailListShown());
  EXPECT_EQ(windows.BulkSendWindow(), nullptr);
}

TEST_F(MenuFormTest, ItemsRunByClicksOnTheLists) {
  struct Row {
    int section;
    bool lower;
    int position;
    std::string title;  // the detail title afterwards
  };
  const Row rows[] = {{0, false, 0, "New Patch File"},       {0, false, 3, "Recent Files"},
                      {0, true, 2, "Zip files"},             {1, true, 0, "Connections"},
                      {2, false, 0, "Preset Patches"},       {2, false, 1, "System Configuration"},
                      {3, false, 1, "About Tonarium"},       {3, true, 1, "Web pages"},
                      {3, true, 2, "Information documents"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    form->BuildMenus(r.section);
    ClickItem(r.lower ? form->LowerMenu() : form->UpperMenu(), r.position);
    EXPECT_EQ(form->DetailTitle().toStdString(), r.title);
  }
  // The home page goes to the system as an address.
  form->BuildMenus(3);
  ClickItem(form->LowerMenu(), 0);
  ASSERT_EQ(systemOpened.size(), 1u);
  EXPECT_EQ(systemOpened[0].toString(), QString::fromLatin1(kHomePageAddress));
}

TEST_F(MenuFormTest, BulkLoadWithoutAnInputPort) {
  for (int32_t port : {-99, -999}) {
    SCOPED_TRACE(port);
    midiSettings.inPort = port;
    messages.shown.clear();
    form->BuildMenus(1);
    form->BuildMenus(0);
    form->MenuControl1Command(0);
    ClickItem(form->UpperMenu(), 2);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Can't bulk load - no MIDI device selected"});
    EXPECT_FALSE(form->DetailListShown());
    EXPECT_EQ(form->WindowWidth(), 45 + form->MenuWidthTwips() + 90);
    EXPECT_EQ(form->MenuPanel(), nullptr);
  }
}

// An input that will not open, or a busy file buffer the user gives up on, leaves no empty panel
// behind: the detail area closes, the input failure is told, and the next click tries again.
TEST_F(MenuFormTest, BulkLoadThatCannotStartCanBeChosenAgain) {
  midiSettings.inPortName = "In";
  form->BuildMenus(0);
  bus.SetInputFails(true);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    messages.shown.clear();
    ClickItem(form->UpperMenu(), 2);
    EXPECT_EQ(messages.shown, std::vector<std::string>{kMidiInputNotOpenedText});
    EXPECT_EQ(form->MenuPanel(), nullptr);
    EXPECT_EQ(form->CurrentCommand(), kCmdNone);
    EXPECT_EQ(form->WindowWidth(), 45 + form->MenuWidthTwips() + 90);
  }

  bus.SetInputFails(false);
  ASSERT_TRUE(files.buffer.Acquire(FileBuffer::kFileRead));
  messages.shown.clear();
  ClickItem(form->UpperMenu(), 2);  // Cancel to "System is busy"
  EXPECT_EQ(messages.shown, std::vector<std::string>{"System is busy, try MIDI input again?"});
  EXPECT_EQ(form->CurrentCommand(), kCmdNone);
  files.buffer.Release(FileBuffer::kFileRead);

  messages.shown.clear();
  ClickItem(form->UpperMenu(), 2);
  EXPECT_EQ(messages.shown, std::vector<std::string>{});
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(made.back(), kBulkReceivePanel);
  EXPECT_EQ(form->DetailTitle().toStdString(), "Bulk Load to PC");
  EXPECT_EQ(form->CurrentCommand(), kCmdBulkLoad);
}

// "No" to going online, or a busy file buffer, opens no update panel and leaves the command free:
// the next click asks again, and a Yes opens the panel.
TEST_F(MenuFormTest, AnUpdateCheckThatDidNotOpenCanBeChosenAgain) {
  form->online = [] { return false; };
  form->BuildMenus(kToolsSection);
  const std::string question = "An internet connection is made to check for updates\r\nDo you want to continue?";
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    messages.shown.clear();
    ClickItem(form->UpperMenu(), 0);  // No
    EXPECT_EQ(messages.shown, std::vector<std::string>{question});
    EXPECT_EQ(form->MenuPanel(), nullptr);
    EXPECT_EQ(form->CurrentCommand(), kCmdNone);
  }
  ASSERT_TRUE(files.buffer.Acquire(FileBuffer::kFileRead));
  messages.shown.clear();
  messages.yes = true;
  ClickItem(form->UpperMenu(), 0);  // busy: nothing asked, nothing opened
  EXPECT_EQ(messages.shown, std::vector<std::string>{});
  EXPECT_EQ(form->CurrentCommand(), kCmdNone);
  files.buffer.Release(FileBuffer::kFileRead);

  ClickItem(form->UpperMenu(), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{question});
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(made.back(), kUpdateCheckPanel);
  EXPECT_EQ(form->CurrentCommand(), kCmdCheckUpdates);
}

// On a first start no MIDI input was ever chosen: the greyed item tells what comes first.
TEST_F(MenuFormTest, TheGreyedBulkLoadSaysWhatComesFirst) {
  auto tipAt = [&](int row) {
    QToolTip::hideText();  // it goes after a short delay
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    const QPoint at(Px(600), Px(15 + 270 * row + 135));
    QHelpEvent help(QEvent::ToolTip, at, form->UpperMenu()->mapToGlobal(at));
    QApplication::sendEvent(form->UpperMenu(), &help);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  form->show();
  midiSettings.inPort = -99;
  form->BuildMenus(1);
  form->BuildMenus(0);
  ASSERT_FALSE(form->Menu().Items(kUpperList)[2].enabled);
  EXPECT_EQ(tipAt(2), kBulkLoadNeedsInputTip);
  EXPECT_EQ(tipAt(1), "");
  ClickItem(form->UpperMenu(), 2);
  EXPECT_EQ(form->MenuPanel(), nullptr);

  midiSettings.inPort = 0;
  form->BuildMenus(1);
  form->BuildMenus(0);
  EXPECT_EQ(tipAt(2), "");
}

TEST_F(MenuFormTest, KeysWithAllowedAndRefusedModifiers) {
  struct Row {
    Qt::Key key;
    Qt::KeyboardModifiers allowed;
    Qt::KeyboardModifiers refused;
    const char* made;  // the window the key makes
  };
  const Row rows[] = {{Qt::Key_F3, Qt::NoModifier, Qt::ShiftModifier, "bank Syx"},
                      {Qt::Key_F5, Qt::NoModifier, Qt::ControlModifier, "bank Syx"},
                      {Qt::Key_F6, Qt::NoModifier, Qt::AltModifier, "bank Syx"},
                      {Qt::Key_F8, Qt::NoModifier, Qt::ShiftModifier, "bank Syx"},
                      {Qt::Key_F10, Qt::NoModifier, Qt::ShiftModifier, "bank Syx"}};
  const int32_t models[] = {3, 5, 6, 8, 10};
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    maker.calls.clear();
    Key(form->FileList(), rows[i].key, rows[i].refused);
    EXPECT_TRUE(maker.calls.empty());
    Key(form.get(), rows[i].key, rows[i].allowed);
    ASSERT_EQ(maker.calls.size(), 2u);  // a new bank window, loaded empty
    EXPECT_EQ(maker.calls[0].rfind(rows[i].made, 0), 0u);
    EXPECT_EQ(newWindowFormat, models[i]);
  }

  // The section keys with any modifiers; item hot keys only without.
  const std::pair<Qt::Key, int> sections[] = {{Qt::Key_S, 1}, {Qt::Key_G, 2}, {Qt::Key_H, 3}, {Qt::Key_F, 0}};
  for (auto [key, section] : sections) {
    Key(form->UpperMenu(), key, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->CurrentSection(), section);
  }
  Key(form.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_FALSE(form->DetailListShown());
  Key(form.get(), Qt::Key_N);
  EXPECT_EQ(form->CurrentCommand(), kCmdNew);

  // Escape, Delete, Backspace and the comma close the detail area, from wherever they come.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Comma}) {
    form->MenuControl1Command(3);
    ASSERT_TRUE(form->DetailListShown());
    Key(form->UpperMenu(), key, Qt::ShiftModifier);
    EXPECT_FALSE(form->DetailListShown()) << key;
    EXPECT_EQ(form->CurrentCommand(), 0);
  }
  // Another window hands over a key it does not use.
  form->MenuControl1Command(0);
  EXPECT_TRUE(form->HandleKey(27, 0));
  EXPECT_FALSE(form->DetailListShown());
  EXPECT_FALSE(form->HandleKey(9, 0));  // Tab keeps its meaning
}

TEST_F(MenuFormTest, CtrlKeysReachTheirCommandsFromAnySection) {
  midiSettings.inPort = -99;
  form->BuildMenus(3);
  Key(form.get(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(form->CurrentSection(), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Can't bulk load - no MIDI device selected"});
  form->BuildMenus(3);
  Key(form.get(), Qt::Key_L);  // L alone: no item of this section has it
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(form->CurrentSection(), 3);

  form->BuildMenus(2);
  bool dialogShown = false;
  testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
    dialogShown = true;
    d.reject();
  });
  Key(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(form->CurrentSection(), 0);
  EXPECT_TRUE(maker.calls.empty());
}

TEST_F(MenuFormTest, SpaceWalksTheZonesArrowsAndEnterFollowThem) {
  auto space = [this] {
    Key(form.get(), Qt::Key_Space);
    return form->Menu().KeyboardZone();
  };
  EXPECT_EQ(space(), 0);
  EXPECT_EQ(space(), 1);
  EXPECT_EQ(space(), 2);
  EXPECT_EQ(space(), 0);
  // Zone 0: the arrows move the upper list's highlight, wherever the focus is; Enter runs it.
  Key(form->FileList(), Qt::Key_Down);
  Key(form.get(), Qt::Key_Down);
  EXPECT_EQ(form->UpperMenu()->Model().CurrentItem(), 2);
  Key(form.get(), Qt::Key_Down);
  Key(form.get(), Qt::Key_Up);
  Key(form.get(), Qt::Key_Down);
  Key(form.get(), Qt::Key_Return);
  EXPECT_EQ(form->CurrentCommand(), kCmdRecentFiles);

  // With a list shown the walk reaches it; Down and Enter act on its entries.
  form->MenuControl1Command(0);  // New: five entries, none selected
  while (space() != 3) {
  }
  Key(form.get(), Qt::Key_Return);
  EXPECT_TRUE(maker.calls.empty());  // nothing selected: nothing runs
  form->FileList()->setCurrentItem(form->FileList()->topLevelItem(0));
  Key(form.get(), Qt::Key_Down);
  Key(form.get(), Qt::Key_Down);
  Key(form.get(), Qt::Key_Enter);
  ASSERT_EQ(maker.calls.size(), 2u);
  EXPECT_EQ(newWindowFormat, 6);  // the third entry: GT-6
}

TEST_F(MenuFormTest, ListsSizedToTheirEntries) {
  // Eleven entries fit; the twelfth brings the scroll bar's width.
  const int scroll = form->FileList()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form->FileList());
  for (int i = 0; i < 11; ++i) Write("document " + std::to_string(i) + ".txt", "x");
  for (int n : {11, 12}) {
    SCOPED_TRACE(n);
    if (n == 12) Write("document 11.txt", "x");
    form->ShowMenuPanel();
    form->BuildMenus(3);
    form->MenuControl2Command(2);
    ASSERT_EQ(form->FileList()->topLevelItemCount(), n);
    EXPECT_EQ(form->FileList()->width(), form->FileList()->columnWidth(0) + (n == 12 ? scroll : 0));
  }

  // A short list of fixed entries: 3000 twips and the icon, the other columns hidden.
  form->BuildMenus(2);
  form->MenuControl1Command(0);
  EXPECT_EQ(form->FileList()->width(), Px(3000 + 360));
  for (int c = 1; c < 4; ++c) EXPECT_EQ(form->FileList()->columnWidth(c), 0);

  // Recent files: four columns, each as wide as its widest text.
  recent.Append(Write("A rather long patch file name.syx", std::string(5000, 'x')));
  form->BuildMenus(0);
  form->MenuControl1Command(3);
  const QTreeWidgetItem* entry = form->FileList()->topLevelItem(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(1), "Patch file");
  EXPECT_EQ(entry->text(2), "4KB");
  const QFontMetrics fm(form->font());
  EXPECT_EQ(form->FileList()->columnWidth(1), fm.horizontalAdvance(QStringLiteral("Patch filexxxx")));
  EXPECT_EQ(form->FileList()->columnWidth(0), fm.horizontalAdvance(entry->text(0) + QStringLiteral("xxxx")) + 24);
}

TEST_F(MenuFormTest, TheConfigurationListSwitchesAndRefreshesInPlace) {
  settings.user().CreateSection("Multi");
  settings.user().CreateSection("Multi\\SysIdTxt");
  settings.user().SetText("Multi\\SysIdTxt", "1", "Live rig");
  // Loaded as at the start: from no file, so nothing changed.
  configuration.ChooseSlotFile();
  ASSERT_EQ(configuration.LoadConfiguration(), DataFilesResult::kOk);
  form->BuildMenus(2);
  form->MenuControl1Command(1);
  QTreeWidget* list = form->FileList();
  ASSERT_EQ(list->topLevelItemCount(), 6);
  EXPECT_EQ(list->topLevelItem(0)->text(0), " Configuration 1 (current)");
  EXPECT_TRUE(list->topLevelItem(0)->font(0).bold());
  EXPECT_EQ(list->topLevelItem(1)->text(0), " Live rig");
  EXPECT_EQ(list->topLevelItem(5)->text(0), " Rename configurations");

  // A click on entry 3: the current configuration is saved (its slot has no file yet, and coming
  // back must find it), slot 2 is taken (it has no file yet either).
  const QRect third = list->visualItemRect(list->topLevelItem(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
  EXPECT_EQ(configuration.CurrentSlot(), 2);
  EXPECT_TRUE(std::filesystem::exists(folder / "GTinit_0.dat"));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Configuration 1 will be copied to Configuration 3"});
  EXPECT_EQ(list->topLevelItem(0)->text(0), " Configuration 1");
  EXPECT_FALSE(list->topLevelItem(0)->font(0).bold());
  EXPECT_EQ(list->topLevelItem(2)->text(0), " Configuration 3 (current)");
  EXPECT_TRUE(list->topLevelItem(2)->isSelected());
  EXPECT_EQ(list->topLevelItem(2)->foreground(0).color(), QColor(47, 68, 128));
  EXPECT_EQ(list->topLevelItemCount(), 6);
}

// The configurations' names are ANSI: the messages of a switch show their characters.
TEST_F(MenuFormTest, TheMessagesOfASwitchShowTheConfigurationsNamesRight) {
  settings.user().CreateSection("Multi");
  settings.user().CreateSection("Multi\\SysIdTxt");
  settings.user().SetText("Multi\\SysIdTxt", "0", "B\xFChne");
  settings.user().SetText("Multi\\SysIdTxt", "3", "Caf\xE9");
  // Slot 4 holds a file this program cannot read.
  std::ofstream(folder / "GTinit_3.dat", std::ios::binary) << "not a configuration";
  form->BuildMenus(2);
  form->MenuControl1Command(1);
  QTreeWidget* list = form->FileList();
  ASSERT_EQ(list->topLevelItem(3)->text(0), QString::fromUtf8(" Caf\xC3\xA9"));
  for (int entry : {2, 3}) {
    const QRect r = list->visualItemRect(list->topLevelItem(entry));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }
  EXPECT_EQ(configuration.CurrentSlot(), 2);
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{"B\xC3\xBChne will be copied to Configuration 3",
                                      "Caf\xC3\xA9 cannot be read and stays as it is: its file\r\n" +
                                          (folder / "GTinit_3.dat") +
                                          "\r\nis of an unknown version (544501614)"}));
}

TEST_F(MenuFormTest, WindowEntriesCountAndListTheOpenWindows) {
  windows.NewBankWindow("Syx1");
  windows.CheckWindow(DocumentKind::kBank);
  windows.NewBankWindow("Syx2");
  windows.CheckWindow(DocumentKind::kBank);
  EXPECT_EQ(form->Menu().Items(kLowerList)[0].text, "&Patch  (2)");

  // The text-window list is built again when a text window opens, with the new one in it.
  FakeDocument* notes = OpenText(folder / "notes.txt", QStringLiteral("notes.txt"));
  form->MenuControl2Command(1);
  ASSERT_EQ(form->FileList()->topLevelItemCount(), 1);
  OpenText(folder / "more.txt", QStringLiteral("more.txt"));
  ASSERT_EQ(form->FileList()->topLevelItemCount(), 2);
  EXPECT_EQ(form->FileList()->topLevelItem(1)->text(0), "more.txt");
  EXPECT_EQ(form->DetailEntries()[0].key, "WIN3");  // after the main window and two bank windows

  // An entry brings its window forward, restored from minimised.
  notes->showMinimized();
  QTest::mouseClick(form->FileList()->viewport(), Qt::RightButton, Qt::NoModifier,
                    form->FileList()->visualItemRect(form->FileList()->topLevelItem(0)).center());
  EXPECT_FALSE(notes->isMinimized());
  EXPECT_TRUE(notes->isVisible());

  // A window that closes leaves the list and the count shortly after.
  delete notes;
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->FileList()->topLevelItemCount() == 1; }, 5000));
  EXPECT_EQ(form->Menu().Items(kLowerList)[1].text, "&Text  (1)");
}

// The document windows' side of the main window: their keys, the active document, and the
// refresh after a window went, which a shut-down skips.
TEST_F(MenuFormTest, TheHostOfTheDocumentWindows) {
  form->MenuControl1Command(0);
  ASSERT_TRUE(form->DetailListShown());
  int code = 123;  // F12: no key of the main window
  host->HandleKey(code, 0);
  EXPECT_EQ(code, 123);
  code = 27;  // Escape closes the detail area and is used up
  host->HandleKey(code, 0);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(form->DetailListShown());

  FakeDocument* a = OpenText(folder / "a.txt", QStringLiteral("a.txt"));
  FakeDocument* b = OpenText(folder / "b.txt", QStringLiteral("b.txt"));
  host->WindowActivated(*a);
  EXPECT_EQ(windows.ActiveDocument(), a);
  host->WindowDeactivated(*b);  // another window's deactivation leaves the active one alone
  EXPECT_EQ(windows.ActiveDocument(), a);
  form->MenuControl2Command(1);
  ASSERT_EQ(form->FileList()->topLevelItemCount(), 2);

  shutdown.Closing = true;
  delete a;
  EXPECT_EQ(windows.ActiveDocument(), nullptr);
  // Not refreshed while shutting down: no count is due.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form->FormCountTimer().isActive(); }, 5000));
  EXPECT_EQ(form->FileList()->topLevelItemCount(), 2);
  EXPECT_TRUE(host->ClosingAll());
  host->SetCloseCancelled();
  EXPECT_TRUE(shutdown.CloseCancelled);

  shutdown.Closing = false;
  delete b;
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->FileList()->topLevelItemCount() == 0; }, 5000));
  EXPECT_EQ(form->Menu().Items(kLowerList)[1].text, "&Text");
  host->AddRecentFile(folder / "c.txt");
  EXPECT_EQ(recent.Count(), 1);
}

TEST_F(MenuFormTest, DroppedFilesOpenAndAnythingElseIsIgnored) {
  const std::string txt = Write("b.txt", "hello");
  const std::string syx = Write("a.syx", std::string("\xF0\x41\x10\x00\xF7", 5));
  OpenText(txt, QStringLiteral("b.txt"));
  maker.calls.clear();

  QMimeData text;
  text.setText(QStringLiteral("just text"));
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDropEvent dropText(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &dropText);
  EXPECT_TRUE(maker.calls.empty());

  QMimeData list;
  list.setUrls({QUrl::fromLocalFile(QString::fromStdString(syx)), QUrl::fromLocalFile(QString::fromStdString(txt)),
                QUrl(QStringLiteral("https://example.com/x.syx"))});
  QDragEnterEvent enterList(QPoint(10, 10), Qt::CopyAction, &list, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &enterList);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &list, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &drop);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"bank Syx1", "load a.syx"}));
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{syx});

  // A path from a second start opens the same way.
  const std::string zip = Write("c.zip", std::string("PK\x03\x04", 4));
  form->OpenHandedOverPath(zip);
  EXPECT_EQ(maker.calls.back(), "zip c.zip");
  EXPECT_EQ(recent.Entry(1), zip);
}

// A recent file named ".bin" or without an extension may be one the program opened by its
// content: it opens the same way, and what it cannot open it says; none goes to the system.
TEST_F(MenuFormTest, RecentFilesOfOtherNamesOpenByTheirContent) {
  const std::string dump = Write("dump.bin", std::string("\xF0\x41\x10\x00\xF7", 5));
  const std::string notes = Write("README", "set list");
  const std::string picture = Write("cover", "\x89PNG\r\n");
  for (const std::string& path : {dump, notes, picture}) recent.Append(path);
  form->BuildMenus(0);
  form->MenuControl1Command(3);
  ASSERT_EQ(form->DetailEntries().size(), 3u);
  maker.calls.clear();
  form->ActivateListItem(1);
  form->ActivateListItem(2);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"bank Syx1", "load dump.bin", "text README"}));
  EXPECT_TRUE(messages.shown.empty());
  form->ActivateListItem(3);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Unable to open the file.\r\nUnknown file type."});
  EXPECT_EQ(maker.calls.size(), 3u);
  EXPECT_TRUE(systemOpened.empty());
}

// A web shortcut typed as "www..." opens as https; one of any other kind of address is refused
// with a message that names it.
TEST_F(MenuFormTest, WebShortcutsOpenOrSayWhyNot) {
  auto add = [&](const char* name, const char* url) {
    auto fav = std::make_unique<cWebFav>();
    fav->SetName(QString::fromUtf8(name));
    fav->SetURL(QString::fromUtf8(url));
    favourites.Add(std::move(fav));
  };
  add("Example", "www.example.com");
  add("Script", "javascript:alert(1)");
  add("Files", "ftp://files.example/");
  add("Guitar", "ftp://files.example/\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC");  // "ギター": named whole
  add("Maker", "https://www.kelvarin.com/gt");
  form->BuildMenus(3);
  form->MenuControl2Command(1);
  ASSERT_EQ(form->DetailTitle().toStdString(), "Web pages");
  for (int i = 1; i <= 5; ++i) form->ActivateListItem(i);  // Example, Files, Guitar, Maker, Script
  ASSERT_EQ(systemOpened.size(), 2u);
  EXPECT_EQ(systemOpened[0].toString().toStdString(), "https://www.example.com");
  EXPECT_EQ(systemOpened[1].toString().toStdString(), "https://www.kelvarin.com/gt");
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{"Only http:// and https:// addresses are opened, not:\r\nftp://files.example/",
                                      "Only http:// and https:// addresses are opened, not:\r\nftp://files.example/"
                                      "\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC",
                                      "Only http:// and https:// addresses are opened, not:\r\njavascript:alert(1)"}));
}

TEST_F(MenuFormTest, OtherWindowsAreMinimisedAndRestoredWithTheMainWindow) {
  QWidget normal, maximised, hidden;
  normal.show();
  maximised.showMaximized();
  form->show();
  form->setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(normal.isMinimized());
  EXPECT_TRUE(maximised.isMinimized());
  EXPECT_FALSE(hidden.isVisible());
  form->setWindowState(Qt::WindowNoState);
  EXPECT_FALSE(normal.isMinimized());
  EXPECT_TRUE(maximised.isMaximized());
  EXPECT_FALSE(maximised.isMinimized());
  EXPECT_FALSE(hidden.isVisible());
}

TEST_F(MenuFormTest, TheInformationPage) {
  form->BuildMenus(3);
  form->MenuControl1Command(1);
  auto* info = dynamic_cast<InfoControl*>(form->MenuPanel());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->TitleText(), InfoTitle(CurrentProgramVersion()));
  EXPECT_EQ(InfoTitle({2, 1, 7}), "Tonarium  Version 2.1.7");
  EXPECT_EQ(form->WindowWidth(), form->DetailLeftTwips() + InfoControl::kWidth + 90);
  // Another command ends it as its hide button would.
  QPointer<InfoControl> watched = info;
  form->MenuControl2Command(1);
  EXPECT_TRUE(watched.isNull());
}

TEST_F(MenuFormTest, Pictures) {
  recent.Append(Write("Crunch.syx", std::string(3000, 'x')));
  recent.Append(Write("Set list.txt", "x"));
  recent.Append(Write("Manual.pdf", "x"));
  form->show();
  for (int section = 0; section < 4; ++section) {
    form->BuildMenus(section);
    SavePicture(*form, QStringLiteral("main-section-%1.png").arg(section));
  }
  form->BuildMenus(0);
  form->MenuControl1Command(3);
  SavePicture(*form, QStringLiteral("main-recent-files.png"));
  form->BuildMenus(2);
  form->MenuControl1Command(1);
  SavePicture(*form, QStringLiteral("main-configurations.png"));
  form->BuildMenus(3);
  form->MenuControl1Command(1);
  SavePicture(*form, QStringLiteral("main-about.png"));
  // The other two looks of the menu panel, with a row pointed at.
  form->ShowMenuPanel();
  form->BuildMenus(1);
  for (int32_t theme : {1, 2}) {
    themes.CurrentPanelTheme = theme;
    form->ApplyPanelLook(*PanelLookOf(theme));
    form->ResetMenuHover();
    form->Menu().LabelMouseMove(3);
    SavePicture(*form, QStringLiteral("main-panel-look-%1.png").arg(theme));
  }
}

}  // namespace
}  // namespace tnr
