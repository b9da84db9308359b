/*
 * Checks how Appearance carries theme, shading, menu and toolbar choices to the open windows. Each
 * FakeWindow appends "name: action" to one shared log, so a test can check which windows were
 * reached, what each was told and in what order across windows. The fixture builds a Registry over
 * two memory stores, Themes over that registry with fixed system colours, and Appearance over the
 * themes and a LoadedWindows list. It then adds six windows, one of each kind, in a fixed order.
 * Take() empties the log between steps, so each expectation sees only the calls since the last
 * one.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "foundation/Appearance.h"

namespace tnr {
namespace {

// A window that writes down what it is asked to do.
class FakeWindow : public AppearanceWindow {
 public:
  // The log is held by reference. The fixture declares log_ before the windows, so the log exists
  // when each window is constructed.
  FakeWindow(WindowKind kind, std::vector<std::string>& log, std::string name)
      : kind_(kind), log_(log), name_(std::move(name)) {}
  WindowKind Kind() const override { return kind_; }
  void SetCommandBarOptions() override { Note("bars"); }
  void ReDraw() override {
    // Throws before noting anything, so a failing window leaves no "redraw" entry in the log.
    if (failRedraw) throw std::runtime_error("no device");
    Note("redraw");
  }
  void SetBackColour(OleColour c) override { Note("back " + Hex(c)); }
  void SetScrollBarTheme(int32_t t) override { Note("scroll " + std::to_string(t)); }
  void SetMenuBarVisible(bool b) override { Note(std::string("menus ") + (b ? "on" : "off")); }
  void SetMenusButtonToolTip(const std::string& tip) override { Note("tip " + tip); }
  void SetToolbarVisible(bool b) override { Note(std::string("toolbar ") + (b ? "on" : "off")); }
  void SetToolbarItemChecked(bool b) override { Note(std::string("check ") + (b ? "on" : "off")); }
  int32_t HeightTwips() const override { return height; }
  void SetHeightTwips(int32_t h) override {
    height = h;
    Note("height " + std::to_string(h));
  }
  int32_t GridTopTwips() const override { return gridTop; }
  void ApplyPanelLook(const PanelLook& look) override { Note("look " + Hex(look.panelBack)); }
  void ResetMenuHover() override { Note("hover"); }

  int32_t height = 0;
  int32_t gridTop = 0;
  bool failRedraw = false;

 private:
  // Lower-case hex without zero padding: Rgb(202, 202, 202) is written "cacaca".
  static std::string Hex(OleColour c) {
    std::ostringstream s;
    s << std::hex << c;
    return s.str();
  }
  void Note(const std::string& what) { log_.push_back(name_ + ": " + what); }
  WindowKind kind_;
  std::vector<std::string>& log_;
  std::string name_;
};

class AppearanceTest : public ::testing::Test {
 protected:
  AppearanceTest()
      : reg_(user_, machine_),
        themes_(reg_, SystemColours{Rgb(200, 200, 200), kWhite}),
        appearance_(themes_, windows_) {
    // Windows are notified in the order they were added here, which fixes the order of the log
    // entries.
    for (FakeWindow* w : {&main_, &bank_, &text_, &zip_, &editor_, &dialog_}) windows_.Add(w);
  }
  using Log = std::vector<std::string>;
  // Returns everything logged so far and leaves the log empty.
  Log Take() { return std::exchange(log_, {}); }

  MemorySettings user_, machine_;
  Registry reg_;
  Themes themes_;
  LoadedWindows windows_;
  Appearance appearance_;
  Log log_;
  FakeWindow main_{WindowKind::Main, log_, "main"};
  FakeWindow bank_{WindowKind::Bank, log_, "bank"};
  FakeWindow text_{WindowKind::Text, log_, "text"};
  FakeWindow zip_{WindowKind::Zip, log_, "zip"};
  FakeWindow editor_{WindowKind::Editor, log_, "editor"};
  FakeWindow dialog_{WindowKind::Other, log_, "dialog"};
};

// Only indexes 0 to 2 have a look. Any other index, negative ones included, gives nullptr.
TEST_F(AppearanceTest, PanelLooks) {
  const PanelLook* office2000 = PanelLookOf(0);
  ASSERT_TRUE(office2000);
  EXPECT_EQ(office2000->panelBack, Rgb(127, 127, 127));
  EXPECT_FALSE(office2000->headerImagesShown);
  EXPECT_TRUE(office2000->headerShapesShown);
  EXPECT_EQ(office2000->labelColour, Rgb(224, 224, 224));
  EXPECT_EQ(PanelLookOf(1)->panelBack, Rgb(202, 202, 202));
  EXPECT_EQ(PanelLookOf(1)->separatorPicture, 2);
  EXPECT_EQ(PanelLookOf(1)->labelColour, kBlack);
  EXPECT_TRUE(PanelLookOf(2)->headerImagesShown);
  EXPECT_TRUE(PanelLookOf(2)->backPiecesShown);
  EXPECT_EQ(PanelLookOf(2)->borderColour, Rgb(127, 127, 127));
  EXPECT_EQ(PanelLookOf(2)->separatorPicture, 1);
  EXPECT_EQ(PanelLookOf(3), nullptr);
  EXPECT_EQ(PanelLookOf(-1), nullptr);
}

// The theme number is stored whatever it is. Only a known theme restyles the main window, with
// theme 1 giving the look whose panel colour logs as "cacaca". The hover reset happens in both
// cases. The stored panel colour follows the current system theme.
TEST_F(AppearanceTest, ShowPanelThemeRestylesOnlyForKnownThemes) {
  themes_.CurrentSystemTheme = 2;
  appearance_.ShowPanelTheme(1);
  EXPECT_EQ(themes_.CurrentPanelTheme, 1);
  EXPECT_EQ(Take(), (Log{"main: look cacaca", "main: hover"}));
  EXPECT_EQ(themes_.StoredPanelBackColour(), Rgb(243, 242, 231));

  themes_.CurrentSystemTheme = 3;
  appearance_.ShowPanelTheme(5);
  EXPECT_EQ(themes_.CurrentPanelTheme, 5);
  EXPECT_EQ(Take(), (Log{"main: hover"}));
  EXPECT_EQ(themes_.StoredPanelBackColour(), Rgb(238, 238, 244));
}

// Only the bank, text, zip and dialog windows are reached; the main window and the editor are not.
// The back colour follows the menu theme (3 gives feecdd, 0 gives e4e4e4). The bank scroll theme
// logs 0 for system theme 1 and 3 for system theme 4.
TEST_F(AppearanceTest, ShowMenuThemeReachesEachKindInLoadOrder) {
  appearance_.ShowMenuTheme(3, 1);
  EXPECT_EQ(themes_.CurrentMenuTheme, 3);
  EXPECT_EQ(themes_.CurrentSystemTheme, 1);
  EXPECT_EQ(Take(), (Log{"bank: bars", "bank: scroll 0", "text: bars", "text: back feecdd", "zip: bars",
                         "zip: back feecdd", "dialog: back feecdd"}));
  appearance_.ShowMenuTheme(0, 4);
  EXPECT_EQ(Take(), (Log{"bank: bars", "bank: scroll 3", "text: bars", "text: back e4e4e4", "zip: bars",
                         "zip: back e4e4e4", "dialog: back e4e4e4"}));
}

// The bank window's exception does not stop the loop: every other window is still redrawn, and the
// bank window logs nothing.
TEST_F(AppearanceTest, ShowShadingGoesOnPastAWindowThatFails) {
  bank_.failRedraw = true;
  appearance_.ShowShading();
  EXPECT_EQ(Take(), (Log{"main: redraw", "text: redraw", "zip: redraw", "editor: redraw", "dialog: redraw"}));
}

TEST_F(AppearanceTest, MenusAndToolbarsPerKind) {
  bank_.height = 4000;
  bank_.gridTop = 1200;
  // The tooltip is set before the menus are hidden. Hiding the menus leaves the height alone.
  appearance_.ShowHideMenus(false, kBarsBank);
  EXPECT_EQ(Take(), (Log{"bank: tip Show menus", "bank: menus off"}));
  EXPECT_EQ(bank_.height, 4000);

  appearance_.ShowHideToolbar(true, kBarsBank);
  // Showing the toolbar grows the bank window from 4000 to 6300 twips (its grid top is 1200).
  // Showing the menus afterwards finds it tall enough and leaves the height unchanged.
  EXPECT_EQ(Take(), (Log{"bank: toolbar on", "bank: check on", "bank: height 6300"}));
  appearance_.ShowHideMenus(true, kBarsBank);  // tall enough already
  EXPECT_EQ(Take(), (Log{"bank: tip Hide menus", "bank: menus on"}));

  text_.height = 100;  // only bank windows grow
  appearance_.ShowHideMenus(true, kBarsText);
  EXPECT_EQ(Take(), (Log{"text: tip Hide menus", "text: menus on"}));
  appearance_.ShowHideToolbar(false, kBarsZip);
  EXPECT_EQ(Take(), (Log{"zip: toolbar off", "zip: check off"}));

  // Codes 3 and -1 match no window kind, so nothing is told.
  appearance_.ShowHideMenus(true, 3);
  appearance_.ShowHideToolbar(true, -1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(AppearanceTest, ClosedWindowsAreNotReached) {
  // Adding an already listed window does not list it twice. A removed window is no longer told
  // anything.
  windows_.Add(&bank_);  // once only
  windows_.Remove(&text_);
  appearance_.ShowShading();
  EXPECT_EQ(Take(), (Log{"main: redraw", "bank: redraw", "zip: redraw", "editor: redraw", "dialog: redraw"}));
}

}  // namespace
}  // namespace tnr
