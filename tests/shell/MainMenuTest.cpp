// The main window's menu rules over a recording view: sections, the command run rules, the key
// table with its zones, and the section-row pictures under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/KeyTable.h"
#include "shell/MainMenu.h"

namespace tnr {
namespace {

class RecordingView : public MainMenuView {
 public:
  // What the menu rules asked for, as short texts in order.
  std::vector<std::string> calls;
  std::vector<int32_t> commandsRun;  // DoCommandWork
  std::vector<std::string> items[2];
  MenuConditions conditions;
  bool initiated = false;
  int covered = 0;
  bool busy = false;  // the menu panel has data under way  // under a bank window's panel: 1 a list, 2 the menu panel
  bool timerOn = false;
  bool listVisible = false;
  bool panelShown = false;  // a menu panel in the detail area
  bool panelKept = true;    // a hidden panel is still there to show again
  int detailCount = 0;
  int detailSelection = 0;
  int highlighted[2] = {-1, -1};
  MainMenu* menu = nullptr;  // for ActivateMenu, which runs the highlighted item

  void ClearMenus() override {
    items[0].clear();
    items[1].clear();
    highlighted[0] = highlighted[1] = -1;
  }
  void ShowSectionHeadings(int section) override { calls.push_back("headings " + std::to_string(section)); }
  void AddMenuItem(int list, const SectionItem& item) override {
    items[list].push_back(item.text + (item.enabled ? "" : " [off]"));
  }
  void SetMenuItemText(int list, int n, const std::string& text) override {
    if (n < static_cast<int>(items[list].size())) items[list][static_cast<size_t>(n)] = text;
  }
  void LayoutMenus(int rows) override { calls.push_back("layout " + std::to_string(rows)); }
  void SelectMenu(int list, int direction) override {
    calls.push_back("select " + std::to_string(list) + " " + std::to_string(direction));
    int& h = highlighted[list];
    const int last = static_cast<int>(items[list].size()) - 1;
    if (direction == -99) h = -1;
    else if (h == -1) h = last >= 0 ? 0 : -1;
    else if (direction == 1 && h < last) ++h;
    else if (direction == -1 && h > 0) --h;
  }
  void ActivateMenu(int list) override {
    if (highlighted[list] < 0) return;
    list == kUpperList ? menu->MenuControl1Command(highlighted[list]) : menu->MenuControl2Command(highlighted[list]);
  }
  void ShowSelection(int row, RowPicture picture) override {
    calls.push_back("sel " + std::to_string(row) + " " + std::to_string(static_cast<int>(picture)));
  }
  void SetSelectionPicture(RowPicture picture) override {
    calls.push_back("selpic " + std::to_string(static_cast<int>(picture)));
  }
  void ShowPointer(int row) override { calls.push_back("over " + std::to_string(row)); }
  void HidePointer() override { calls.push_back("over hidden"); }
  void SetMenuTimer(bool on) override { timerOn = on; }
  bool MenuTimerOn() const override { return timerOn; }
  MenuConditions Conditions() const override { return conditions; }
  bool InitiatedPanelShown() const override { return initiated; }
  void AbortPanel() override { calls.push_back("abort"); }
  void ProcessEvents() override {}
  void ClearDetail() override {
    calls.push_back("clear");
    listVisible = false;
  }
  void HidePanelHeader() override { calls.push_back("hide header"); }
  bool DoCommandWork(int32_t command) override {
    commandsRun.push_back(command);
    return true;
  }
  void PlaceDetail() override { calls.push_back("place"); }
  void ShrinkToMenus() override {
    calls.push_back("shrink");
    listVisible = false;
  }
  bool MenuPanelShown() const override { return panelShown; }
  void HideMenuPanel() override {
    calls.push_back("hide panel");
    panelShown = false;
  }
  bool ShowHiddenMenuPanel() override {
    calls.push_back("show panel again");
    panelShown = panelKept;
    return panelKept;
  }
  bool CoversMenuPanel() const override { return covered == 2; }
  bool MenuPanelBusy() const override { return busy; }
  void UncoverDetail() override {
    calls.push_back("uncover");
    covered = 0;
  }
  bool CoverHiddenMenuPanel() override {
    calls.push_back("cover panel");
    if (panelKept) covered = 2;
    return panelKept;
  }
  void FocusMainWindow() override {}
  void WarnNoMidiInput() override { calls.push_back("warn"); }
  void CloseMainWindow() override { calls.push_back("close"); }
  void RefreshBulkReceiveList() override { calls.push_back("bulk list"); }
  bool DetailListVisible() const override { return listVisible; }
  int DetailCount() const override { return detailCount; }
  int DetailSelection() const override { return detailSelection; }
  void SelectDetailEntry(int i) override { detailSelection = i; }
  void ActivateListItem(int i) override { calls.push_back("activate " + std::to_string(i)); }
  void NewBankWindow(int32_t model) override { calls.push_back("new GT-" + std::to_string(model)); }

  bool Called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
};

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    view.menu = &menu;
    view.conditions.midiInPort = 0;
    menu.Load();
    view.calls.clear();
  }
  RecordingView view;
  MainMenu menu{view};
};

TEST_F(MainMenuTest, LoadShowsTheFileSectionWithZoneTwoAndTheHoverTimer) {
  RecordingView v;
  MainMenu m(v);
  m.Load();
  EXPECT_EQ(m.CurrentSection(), 0);
  EXPECT_EQ(m.CurrentCommand(), 0);
  EXPECT_EQ(m.KeyboardZone(), MainMenu::kZoneSections);
  EXPECT_TRUE(v.timerOn);
  EXPECT_EQ(v.calls, (std::vector<std::string>{"headings 0", "layout 5"}));
  EXPECT_EQ(v.items[0], (std::vector<std::string>{"&New", "&Open...", "&Load (bulk dump) [off]", "&Recent files",
                                                  "E&xit"}));
  EXPECT_EQ(v.items[1], (std::vector<std::string>{"&Patch", "&Text", "&Zip"}));
  // Applying the panel theme draws the selection on row 0.
  m.MenuHoverDraw(true);
  EXPECT_EQ(v.calls.back(), "sel 0 2");
}

TEST_F(MainMenuTest, SectionsShowTheirItemsAndLayout) {
  view.conditions.windowCounts = {2, 0, 1};
  struct Row {
    int section;
    int32_t systemDataAddIn;
    std::vector<std::string> upper, lower;
    std::string layout;
  };
  const Row rows[] = {
      {1, 0, {"&Check for updates", "&Add-ins"}, {"Co&nnections", "User &info", "F&older && file", "Co&lour scheme"}, "layout 4"},
      {2, 0, {"&Presets", "System &Configuration"}, {}, "layout 9"},
      {2, 4, {"&Presets", "S&ystem Data", "System &Configuration"}, {}, "layout 9"},
      {3, 0, {"&Contents", "&About..."}, {"&Kelvarin HomePage", "&Web pages", "&Documents"}, "layout 3"},
      {0, 0, {"&New", "&Open...", "&Load (bulk dump)", "&Recent files", "E&xit"}, {"&Patch  (2)", "&Text", "&Zip  (1)"}, "layout 5"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.section);
    view.conditions.systemDataAddIn = r.systemDataAddIn;
    menu.BuildMenus(r.section == 2 && r.systemDataAddIn ? 0 : r.section);  // section 2 twice: build anew
    menu.BuildMenus(r.section);
    EXPECT_EQ(view.items[0], r.upper);
    EXPECT_EQ(view.items[1], r.lower);
    EXPECT_EQ(view.calls.back(), r.layout);
  }
}

TEST_F(MainMenuTest, ItemPositionsRunTheirCommands) {
  struct Row {
    int section;
    int list;
    int position;
    int32_t systemDataAddIn;
    int32_t expected;  // 0: nothing runs
  };
  const Row rows[] = {
      {0, kUpperList, 0, 0, kCmdNew},           {0, kUpperList, 1, 0, kCmdOpen},
      {0, kUpperList, 2, 0, kCmdBulkLoad},      {0, kUpperList, 3, 0, kCmdRecentFiles},
      {0, kUpperList, 5, 0, 0},                 {0, kLowerList, 0, 0, kCmdBankWindows},
      {0, kLowerList, 1, 0, kCmdTextWindows},   {0, kLowerList, 2, 0, kCmdZipWindows},
      {0, kLowerList, 3, 0, 0},                 {1, kUpperList, 0, 0, kCmdCheckUpdates},
      {1, kUpperList, 1, 0, kCmdAddIns},        {1, kLowerList, 0, 0, kCmdConnections},
      {1, kLowerList, 1, 0, kCmdUserInfo},      {1, kLowerList, 2, 0, kCmdFolderFile},
      {1, kLowerList, 3, 0, kCmdColours},       {2, kUpperList, 0, 0, kCmdPresets},
      {2, kUpperList, 1, 0, kCmdConfiguration}, {2, kUpperList, 2, 0, 0},
      {2, kUpperList, 1, 7, kCmdSystemData},    {2, kUpperList, 2, 7, kCmdConfiguration},
      {2, kLowerList, 0, 7, 0},                 {3, kUpperList, 0, 0, kCmdHelpContents},
      {3, kUpperList, 1, 0, kCmdAbout},         {3, kLowerList, 0, 0, kCmdHomePage},
      {3, kLowerList, 1, 0, kCmdWebPages},      {3, kLowerList, 2, 0, kCmdDocuments},
      {3, kUpperList, -1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.section) + "/" + std::to_string(r.list) + "/" + std::to_string(r.position));
    view.conditions.systemDataAddIn = r.systemDataAddIn;
    menu.BuildMenus(r.section == 0 ? 1 : 0);
    menu.BuildMenus(r.section);
    view.commandsRun.clear();
    r.list == kUpperList ? menu.MenuControl1Command(r.position) : menu.MenuControl2Command(r.position);
    if (r.expected == 0)
      EXPECT_TRUE(view.commandsRun.empty());
    else
      EXPECT_EQ(view.commandsRun, std::vector<int32_t>{r.expected});
  }
}

TEST_F(MainMenuTest, ACommandClearsTheDetailAreaFirstAndBecomesCurrent) {
  menu.MenuControl1Command(0);  // New
  EXPECT_EQ(view.calls, (std::vector<std::string>{"abort", "clear", "place"}));
  EXPECT_EQ(menu.CurrentCommand(), kCmdNew);

  // The command shown is not run again, until another section was shown.
  view.calls.clear();
  menu.MenuControl1Command(0);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(view.commandsRun.size(), 1u);
  menu.BuildMenus(1);
  EXPECT_EQ(menu.CurrentCommand(), 0);
  menu.BuildMenus(0);
  menu.MenuControl1Command(0);
  EXPECT_EQ(view.commandsRun.size(), 2u);
}

// Nothing of one section stays beside another's menus: a list closes; a panel (its settings not
// yet taken, a transfer under way) is hidden as it is and comes back with its section, until the
// next command of another section ends it.
TEST_F(MainMenuTest, AnotherSectionClosesTheListAndKeepsThePanelForItsSection) {
  menu.MenuControl1Command(3);  // Recent files
  view.listVisible = true;
  view.calls.clear();
  menu.BuildMenus(1);
  ASSERT_GE(view.calls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(view.calls.begin(), view.calls.begin() + 2),
            (std::vector<std::string>{"clear", "shrink"}));
  EXPECT_FALSE(view.listVisible);
  EXPECT_FALSE(view.Called("abort"));

  menu.MenuControl2Command(0);  // Connections
  view.panelShown = true;
  view.calls.clear();
  menu.BuildMenus(3);
  EXPECT_EQ(view.calls.front(), "hide panel");
  EXPECT_FALSE(view.panelShown);
  EXPECT_EQ(menu.CurrentCommand(), kCmdNone);
  // Closing the (empty) detail area there leaves the hidden panel alone.
  menu.HideButtonClick();
  EXPECT_FALSE(view.Called("abort"));
  menu.BuildMenus(2);
  EXPECT_FALSE(view.Called("show panel again"));
  // Back in its section it shows again, as the current command.
  menu.BuildMenus(1);
  EXPECT_TRUE(view.panelShown);
  EXPECT_EQ(menu.CurrentCommand(), kCmdConnections);
  view.commandsRun.clear();
  menu.MenuControl2Command(0);
  EXPECT_TRUE(view.commandsRun.empty());

  // A command of another section does not end it unseen while data is under way in it: its section
  // shows again with it, and the command is not run.
  menu.BuildMenus(3);
  view.busy = true;
  view.commandsRun.clear();
  view.calls.clear();
  menu.MenuControl1Command(1);  // About
  EXPECT_FALSE(view.Called("abort"));
  EXPECT_TRUE(view.commandsRun.empty());
  EXPECT_TRUE(view.panelShown);
  EXPECT_EQ(menu.CurrentCommand(), kCmdConnections);
  view.busy = false;

  // A command of another section ends it as it ends a shown panel; its section then shows none.
  menu.BuildMenus(3);
  view.calls.clear();
  menu.MenuControl1Command(1);  // About
  EXPECT_EQ(view.calls.front(), "abort");
  view.panelKept = false;
  menu.BuildMenus(1);
  EXPECT_FALSE(view.Called("show panel again"));
  EXPECT_EQ(menu.CurrentCommand(), kCmdNone);

  // A panel that ended by itself while hidden leaves the section shown as it is, and is not shown
  // again.
  menu.MenuControl2Command(1);  // User info
  view.panelShown = true;
  menu.BuildMenus(0);
  view.calls.clear();
  view.panelKept = false;
  menu.MenuPanelFinished();
  EXPECT_TRUE(view.calls.empty()) << view.calls.front();
  menu.BuildMenus(1);
  EXPECT_FALSE(view.Called("show panel again"));
  EXPECT_FALSE(view.panelShown);
  EXPECT_EQ(menu.CurrentCommand(), kCmdNone);
  // A shown panel's finish closes the detail area.
  menu.MenuControl2Command(1);  // User info
  view.panelShown = true;
  view.calls.clear();
  menu.MenuPanelFinished();
  EXPECT_TRUE(view.Called("shrink"));
  EXPECT_EQ(menu.CurrentCommand(), kCmdNone);

  // A bank window's panel covering the area: what it covers follows the sections as a shown panel
  // does. Another section drops it from under the bank window's panel, which would otherwise show
  // it again beside that section when it closes; back in its section it is covered again.
  menu.MenuControl2Command(2);  // Folder & file
  const int32_t folders = menu.CurrentCommand();
  view.panelShown = false;
  view.panelKept = true;
  view.initiated = true;
  view.covered = 2;
  view.calls.clear();
  menu.BuildMenus(3);
  EXPECT_FALSE(view.Called("hide panel"));
  EXPECT_FALSE(view.Called("clear"));
  EXPECT_EQ(view.covered, 0);
  EXPECT_EQ(menu.CurrentCommand(), kCmdNone);
  menu.BuildMenus(1);
  EXPECT_EQ(view.covered, 2);
  EXPECT_EQ(menu.CurrentCommand(), folders);
  // Kept while the bank window's panel closes, it shows when its section does.
  menu.BuildMenus(3);
  view.initiated = false;
  view.calls.clear();
  menu.BuildMenus(1);
  EXPECT_TRUE(view.Called("show panel again"));
  EXPECT_EQ(menu.CurrentCommand(), folders);
  // A list under the bank window's panel is dropped with its section.
  menu.BuildMenus(0);
  menu.MenuControl1Command(3);  // Recent files
  view.initiated = true;
  view.covered = 1;
  menu.BuildMenus(2);
  EXPECT_EQ(view.covered, 0);
}

TEST_F(MainMenuTest, OpenHelpAndHomePageActAtOnceAndLeaveTheDetailArea) {
  menu.MenuControl1Command(3);  // Recent files
  view.calls.clear();
  menu.MenuControl1Command(1);  // Open
  menu.MenuControl1Command(1);  // again: it is never "current"
  menu.BuildMenus(3);
  menu.MenuControl1Command(0);  // Contents
  menu.MenuControl2Command(0);  // home page
  EXPECT_EQ(view.commandsRun, (std::vector<int32_t>{kCmdRecentFiles, kCmdOpen, kCmdOpen, kCmdHelpContents, kCmdHomePage}));
  EXPECT_FALSE(view.Called("clear"));
  EXPECT_FALSE(view.Called("abort"));
}

TEST_F(MainMenuTest, BulkLoadWithoutAUsableInputWarnsAndClosesTheDetailArea) {
  for (int32_t port : {-99, -999}) {
    SCOPED_TRACE(port);
    view.conditions.midiInPort = port;
    menu.BuildMenus(1);
    menu.BuildMenus(0);
    EXPECT_EQ(view.items[0][2], port == -99 ? "&Load (bulk dump) [off]" : "&Load (bulk dump)");
    menu.MenuControl1Command(0);  // a list is shown
    view.calls.clear();
    view.commandsRun.clear();
    menu.MenuControl1Command(2);  // the disabled item still reports its click
    EXPECT_EQ(view.calls, (std::vector<std::string>{"abort", "clear", "shrink", "abort", "hide header", "warn"}));
    EXPECT_TRUE(view.commandsRun.empty());
    EXPECT_EQ(menu.CurrentCommand(), 0);
  }
  view.conditions.midiInPort = 1;
  view.calls.clear();
  menu.MenuControl1Command(2);
  EXPECT_EQ(view.commandsRun, std::vector<int32_t>{kCmdBulkLoad});
  EXPECT_EQ(menu.CurrentCommand(), kCmdBulkLoad);
}

TEST_F(MainMenuTest, ExitClosesTheWindowWithNoCurrentCommand) {
  menu.MenuControl1Command(0);
  menu.MenuControl1Command(4);
  EXPECT_TRUE(view.Called("close"));
  EXPECT_EQ(menu.CurrentCommand(), 0);
  EXPECT_EQ(view.commandsRun, std::vector<int32_t>{kCmdNew});
}

TEST_F(MainMenuTest, NoItemRunsWhileABankWindowsPanelIsShown) {
  view.initiated = true;
  menu.MenuControl1Command(0);
  menu.MenuControl1Command(1);
  int key = 'N';
  menu.HandleKey(key, 0);
  EXPECT_EQ(key, 0);  // the hot key was taken, and nothing ran
  EXPECT_TRUE(view.commandsRun.empty());
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(MainMenuTest, HotKeysOfTheShownSectionWithoutModifiers) {
  struct Row {
    int section;
    int key;
    int shift;
    int32_t expected;  // 0: nothing ran
    bool used;
  };
  const Row rows[] = {
      {0, 'O', 0, kCmdOpen, true},   {1, 'O', 0, kCmdFolderFile, true}, {3, 'O', 0, 0, false},
      {0, 'X', 0, kCmdExit, true},   {0, 'P', 0, kCmdBankWindows, true}, {0, 'N', kCtrlKey, 0, false},
      {2, 'C', 0, kCmdConfiguration, true}, {3, 'K', 0, kCmdHomePage, true}, {3, 'K', kShiftKey, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(1, static_cast<char>(r.key)) + " in " + std::to_string(r.section));
    menu.BuildMenus(r.section == 0 ? 1 : 0);
    menu.BuildMenus(r.section);
    view.commandsRun.clear();
    view.calls.clear();
    int key = r.key;
    menu.HandleKey(key, r.shift);
    EXPECT_EQ(key == 0, r.used);
    if (r.expected == kCmdExit)
      EXPECT_TRUE(view.Called("close"));
    else if (r.expected)
      EXPECT_EQ(view.commandsRun, std::vector<int32_t>{r.expected});
    else
      EXPECT_TRUE(view.commandsRun.empty());
  }
}

TEST_F(MainMenuTest, KeyTableWithAllowedAndRefusedModifiers) {
  struct Row {
    int key;
    int shift;
    std::string effect;  // a call the view saw, or "" for a key passed on
    int section = 0;     // the section shown afterwards
  };
  menu.BuildMenus(3);
  const Row rows[] = {
      {vk::kF3, 0, "new GT-3", 3},        {vk::kF3, kShiftKey, "", 3},
      {vk::kF5, 0, "new GT-5", 3},        {vk::kF5, kCtrlKey, "", 3},
      {vk::kF6, 0, "new GT-6", 3},        {vk::kF6, kAltKey, "", 3},
      {vk::kF8, 0, "new GT-8", 3},        {vk::kF8, kShiftKey, "", 3},
      {vk::kF10, 0, "new GT-10", 3},      {vk::kF10, kShiftKey, "", 3},
      {'F', kCtrlKey, "headings 0", 0},   {'S', kShiftKey, "headings 1", 1},
      {'G', kCtrlKey | kAltKey, "headings 2", 2}, {'H', 0, "headings 3", 3},
      {vk::kDelete, kCtrlKey, "hide header", 3}, {vk::kComma, 0, "hide header", 3},
      {vk::kBackspace, kShiftKey, "hide header", 3}, {vk::kEscape, 0, "hide header", 3},
      {vk::kTab, 0, "", 3},               {'Q', 0, "", 3},
      {'L', 0, "", 3},                    {'O', kCtrlKey | kShiftKey, "", 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.key) + "+" + std::to_string(r.shift));
    view.calls.clear();
    int key = r.key;
    menu.HandleKey(key, r.shift);
    if (r.effect.empty()) {
      EXPECT_EQ(key, r.key);
      EXPECT_TRUE(view.calls.empty());
    } else {
      EXPECT_EQ(key, 0);
      EXPECT_TRUE(view.Called(r.effect));
    }
    EXPECT_EQ(menu.CurrentSection(), r.section);
  }
}

TEST_F(MainMenuTest, CtrlOAndCtrlLShowTheFileSectionAndRunTheirCommand) {
  menu.BuildMenus(2);
  int key = 'O';
  menu.HandleKey(key, kCtrlKey);
  EXPECT_EQ(menu.CurrentSection(), 0);
  EXPECT_EQ(view.commandsRun, std::vector<int32_t>{kCmdOpen});

  // Ctrl+L reaches command 3 with the item disabled, which then warns.
  view.conditions.midiInPort = -99;
  menu.BuildMenus(2);
  view.calls.clear();
  key = 'L';
  menu.HandleKey(key, kCtrlKey);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(menu.CurrentSection(), 0);
  EXPECT_TRUE(view.Called("warn"));
}

TEST_F(MainMenuTest, SpaceWalksTheZonesAndSkipsAHiddenList) {
  auto space = [this] {
    int key = vk::kSpace;
    menu.HandleKey(key, 0);
    return menu.KeyboardZone();
  };
  EXPECT_EQ(menu.KeyboardZone(), 2);
  EXPECT_EQ(space(), 0);
  EXPECT_EQ(view.highlighted[0], 0);
  EXPECT_EQ(space(), 1);
  EXPECT_EQ(view.highlighted[0], -1);
  EXPECT_EQ(view.highlighted[1], 0);
  view.timerOn = true;
  EXPECT_EQ(space(), 2);
  EXPECT_EQ(view.highlighted[1], -1);
  EXPECT_EQ(menu.HoverSection(), 0);
  EXPECT_FALSE(view.timerOn);
  EXPECT_EQ(space(), 0);
  view.listVisible = true;
  space();
  EXPECT_EQ(space(), 2);
  EXPECT_EQ(space(), 3);
  EXPECT_EQ(space(), 0);
}

TEST_F(MainMenuTest, ArrowsAndEnterActOnTheZoneNotOnTheFocus) {
  // Zone 2: Down moves the section mark; Enter shows the marked section.
  menu.PanelMouseMove(100, 2000, 2000, 1950);  // pointer off the rows
  ASSERT_EQ(menu.HoverSection(), -1);
  menu.BuildMenus(3);
  int key = vk::kDown;
  menu.HandleKey(key, 0);
  EXPECT_EQ(menu.HoverSection(), -1);  // from section 3 there is no row below
  menu.BuildMenus(1);
  key = vk::kDown;
  menu.HandleKey(key, 0);
  EXPECT_EQ(menu.HoverSection(), 2);
  EXPECT_FALSE(view.timerOn);
  key = vk::kUp;
  menu.HandleKey(key, 0);
  EXPECT_EQ(menu.HoverSection(), 1);
  key = vk::kEnter;
  menu.HandleKey(key, 0);
  EXPECT_EQ(menu.CurrentSection(), 1);
  key = vk::kDown;
  menu.HandleKey(key, 0);
  key = vk::kSeparator;
  menu.HandleKey(key, 0);
  EXPECT_EQ(menu.CurrentSection(), 2);

  // Enter with no row marked marks row 0 and starts the hover timer.
  menu.PanelMouseMove(-5, 100, 2000, 1950);
  key = vk::kEnter;
  menu.HandleKey(key, 0);
  EXPECT_EQ(menu.HoverSection(), 0);
  EXPECT_TRUE(view.timerOn);
  EXPECT_EQ(menu.CurrentSection(), 2);

  // The detail list's selection does not move while zone 2 is current.
  view.listVisible = true;
  view.detailCount = 3;
  view.detailSelection = 2;
  key = vk::kDown;
  menu.HandleKey(key, 0);
  EXPECT_EQ(view.detailSelection, 2);
}

TEST_F(MainMenuTest, TheDetailListZone) {
  view.listVisible = true;
  view.detailCount = 3;
  int key = vk::kSpace;
  menu.HandleKey(key, 0);  // from the section rows straight to the shown list
  ASSERT_EQ(menu.KeyboardZone(), 3);

  // Nothing selected: Up, Down and Enter do nothing.
  for (int k : {vk::kDown, vk::kUp, vk::kEnter}) {
    key = k;
    menu.HandleKey(key, 0);
    EXPECT_EQ(key, 0);
  }
  EXPECT_EQ(view.detailSelection, 0);
  EXPECT_FALSE(view.Called("activate 1"));

  view.detailSelection = 1;
  key = vk::kUp;
  menu.HandleKey(key, 0);
  EXPECT_EQ(view.detailSelection, 1);  // first entry: nothing
  for (int expected : {2, 3, 3}) {
    key = vk::kDown;
    menu.HandleKey(key, 0);
    EXPECT_EQ(view.detailSelection, expected);
  }
  key = vk::kEnter;
  menu.HandleKey(key, 0);
  EXPECT_TRUE(view.Called("activate 3"));
}

TEST_F(MainMenuTest, MenuZonesMoveAndRunTheHighlightedItem) {
  int key = vk::kSpace;
  menu.HandleKey(key, 0);  // zone 0, item 0 highlighted
  for (int k : {vk::kDown, vk::kDown, vk::kDown, vk::kUp}) {
    key = k;
    menu.HandleKey(key, 0);
  }
  EXPECT_EQ(view.highlighted[0], 2);
  key = vk::kEnter;
  menu.HandleKey(key, 0);
  EXPECT_EQ(view.commandsRun, std::vector<int32_t>{kCmdBulkLoad});
}

TEST_F(MainMenuTest, PointerRowsAndPresses) {
  // A press 490 twips down shows section 1; the pointer there marks row 0.
  menu.PanelMouseDown(490);
  EXPECT_EQ(menu.CurrentSection(), 1);
  menu.PanelMouseMove(100, 490, 2000, 1950);
  EXPECT_EQ(menu.HoverSection(), 0);
  EXPECT_TRUE(view.timerOn);
  // A press in the last 30 twips asks for section 4 and shows 3.
  menu.PanelMouseDown(1935);
  EXPECT_EQ(menu.CurrentSection(), 3);
  // Above the first row, below the last and beside the panel: no row, the timer stops.
  for (auto [x, y] : {std::pair{100.0, 29.0}, std::pair{100.0, 1921.0}, std::pair{-1.0, 500.0}, std::pair{2001.0, 500.0}}) {
    menu.PanelMouseMove(100, 500, 2000, 1950);
    menu.PanelMouseMove(x, y, 2000, 1950);
    EXPECT_EQ(menu.HoverSection(), -1);
    EXPECT_FALSE(view.timerOn);
  }
  // A click on the caption of the shown section does nothing; another section is shown.
  view.calls.clear();
  menu.LabelClick(3);
  EXPECT_TRUE(view.calls.empty());
  menu.LabelClick(2);
  EXPECT_EQ(menu.CurrentSection(), 2);
}

TEST_F(MainMenuTest, TheHoverTimerClearsTheMarkOnceThePointerLeftItsRow) {
  menu.LabelMouseMove(2);
  ASSERT_TRUE(view.timerOn);
  // Inside row 2 (990 .. 1470 twips): the mark stays.
  menu.MenuTimerTick(true, 10, 1000, 2000);
  menu.MenuTimerTick(true, 10, 1470, 2000);
  menu.MenuTimerTick(false, 0, 0, 2000);  // no pointer position: nothing happens
  EXPECT_EQ(menu.HoverSection(), 2);
  menu.MenuTimerTick(true, 0, 1000, 2000);  // x below 1
  EXPECT_EQ(menu.HoverSection(), -1);
  EXPECT_FALSE(view.timerOn);
  menu.LabelMouseMove(1);
  menu.MenuTimerTick(true, 10, 991, 2000);
  EXPECT_EQ(menu.HoverSection(), -1);
}

TEST_F(MainMenuTest, SectionRowPicturesAreDrawnOnlyOnAChange) {
  menu.MenuHoverDraw(true);  // the panel theme at load: selection on row 0 while pointed at
  EXPECT_EQ(view.calls, (std::vector<std::string>{"over hidden", "sel 0 2"}));
  struct Step {
    const char* what;
    int row;  // -1: the pointer leaves
    std::vector<std::string> drawn;
  };
  // The drawn pointer row stays unknown, so the next draw marks the selection as pointed at.
  view.calls.clear();
  menu.MenuHoverDraw(false);
  EXPECT_EQ(view.calls, std::vector<std::string>{"selpic 3"});
  view.calls.clear();
  menu.MenuHoverDraw(false);
  EXPECT_TRUE(view.calls.empty());
  const Step steps[] = {
      {"leave", -1, {"over hidden", "selpic 2"}},
      {"row 2", 2, {"over 2"}},
      {"row 2 again", 2, {}},
      {"row 0", 0, {"over hidden", "selpic 3"}},
      {"row 3", 3, {"over 3", "selpic 2"}},
      {"leave again", -1, {"over hidden"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    view.calls.clear();
    if (s.row == -1)
      menu.PanelMouseMove(-1, 0, 2000, 1950);
    else
      menu.LabelMouseMove(s.row);
    EXPECT_EQ(view.calls, s.drawn);
  }
  // Showing another section moves the selection; the pointer's row is drawn on the next change.
  menu.LabelMouseMove(1);
  view.calls.clear();
  menu.LabelClick(1);
  EXPECT_EQ(view.calls.front(), "over hidden");
  EXPECT_EQ(view.calls[1], "sel 1 3");
  view.calls.clear();
  menu.LabelMouseMove(2);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"over 2", "selpic 2"}));
}

TEST_F(MainMenuTest, WindowCountsAndTheirListsFollowTheWindows) {
  menu.MenuControl2Command(1);  // the text-window list
  ASSERT_EQ(menu.CurrentCommand(), kCmdTextWindows);
  view.commandsRun.clear();

  // A bank window opens: the counts change, the text list is not rebuilt.
  view.conditions.windowCounts = {2, 1, 0};
  menu.CheckWindow(1);
  EXPECT_EQ(view.items[1], (std::vector<std::string>{"&Patch  (2)", "&Text  (1)", "&Zip"}));
  EXPECT_TRUE(view.Called("bulk list"));
  EXPECT_TRUE(view.commandsRun.empty());
  // A text window opens: the shown text list is built again.
  menu.CheckWindow(2);
  EXPECT_EQ(view.commandsRun, std::vector<int32_t>{kCmdTextWindows});
  EXPECT_EQ(menu.CurrentCommand(), kCmdTextWindows);
  // A window closes: the shown list is built again whatever kind went.
  view.conditions.windowCounts = {1, 1, 0};
  menu.FormCountTick();
  EXPECT_EQ(view.commandsRun.size(), 2u);
  EXPECT_EQ(view.items[1][0], "&Patch  (1)");

  // In another section only the bulk-receive panel hears of it.
  menu.BuildMenus(1);
  const std::vector<std::string> tools = view.items[1];
  view.calls.clear();
  menu.CheckWindow(1);
  EXPECT_EQ(view.calls, std::vector<std::string>{"bulk list"});
  EXPECT_EQ(view.items[1], tools);
}

TEST_F(MainMenuTest, RecentFilesAreRebuiltOnlyWhileShown) {
  menu.UpdateRecentFiles();
  EXPECT_TRUE(view.commandsRun.empty());
  menu.MenuControl1Command(3);
  menu.UpdateRecentFiles();
  EXPECT_EQ(view.commandsRun, (std::vector<int32_t>{kCmdRecentFiles, kCmdRecentFiles}));
  EXPECT_EQ(menu.CurrentCommand(), kCmdRecentFiles);
  menu.BuildMenus(1);
  menu.UpdateRecentFiles();
  EXPECT_EQ(view.commandsRun.size(), 2u);
}

}  // namespace
}  // namespace tnr
