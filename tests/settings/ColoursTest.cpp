// The appearance panel as the user works it: options and captions clicked, colours and the font
// picked through stand-ins of the dialogs, OK and Cancel, over settings in temporary files and
// windows that record what they are asked to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ColoursRig.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"

namespace tnr {
namespace {

using testing::ColourAnswers;
using testing::ColoursRig;
using testing::kUser;
using testing::PanelHostWindow;
using S = ColourSettings;
using Calls = std::vector<std::string>;

// A click on caption k, or on a choice's picture.
struct Act {
  // Index of the caption to click; -1 makes Do click the picture named by option and index
  // instead.
  int caption = -1;
  // kOptionCount is the "no option" value; Cap leaves it there, and only Pic sets a real option.
  S::Option option = S::kOptionCount;
  // Which picture of the option to click, for options with more than one picture, such as the
  // shading's "Custom" at 0.
  int index = 0;
  // A right button on a caption or picture asks for help rather than making a choice (see the
  // right-click row below).
  Qt::MouseButton button = Qt::LeftButton;
};
// Builds a caption click; caption k is at least 0, so Do takes its caption branch.
Act Cap(int k, Qt::MouseButton b = Qt::LeftButton) { return {k, S::kOptionCount, 0, b}; }
// Builds a picture click; caption -1 sends Do to the picture of option o at index i.
Act Pic(S::Option o, int i = 0, Qt::MouseButton b = Qt::LeftButton) { return {-1, o, i, b}; }

// Chooses the caption or the picture by the sign of a.caption, then clicks with the act's mouse
// button.
void Do(PanelHostWindow& host, ColoursControl& panel, const Act& a) {
  if (a.caption >= 0)
    host.Click(panel.Caption(a.caption), a.button);
  else
    host.Click(panel.Picture(a.option, a.index), a.button);
}

// The same order as kOpening (panel, menu, system theme, shading), so one EXPECT_EQ compares all
// four.
std::array<int32_t, 4> ThemeValues(const Themes& t) {
  return {t.CurrentPanelTheme, t.CurrentMenuTheme, t.CurrentSystemTheme, t.CurrentShadingScheme};
}

// Menus of bank, text and zip windows, then their toolbars, as the grid's pictures show them.
int32_t GridShows(ColoursControl& panel) {
  // Rebuilds the bar bits from the panel's grid pictures alone, so they can be compared with the
  // themes and the windows.
  WindowBars b;
  // Glyph 1 is read as "shown"; any other glyph counts as hidden.
  b.BankMenus = panel.Picture(S::kShowMenuSyx)->Glyph() == 1;
  b.TextMenus = panel.Picture(S::kShowMenuTxt)->Glyph() == 1;
  b.ZipMenus = panel.Picture(S::kShowMenuZip)->Glyph() == 1;
  b.BankToolbar = panel.Picture(S::kShowTbarSyx)->Glyph() == 1;
  b.TextToolbar = panel.Picture(S::kShowTbarTxt)->Glyph() == 1;
  b.ZipToolbar = panel.Picture(S::kShowTbarZip)->Glyph() == 1;
  return b.ToBits();
}

// All six bar bits set: 1 + 2 + 4 + 8 + 16 + 32 = 63, every menu bar and toolbar shown.
constexpr int32_t kAll = 63;
constexpr int32_t kBankMenus = 1, kBankBar = 2, kTextMenus = 4, kTextBar = 8, kZipMenus = 16, kZipBar = 32;
// The theme values a fresh rig loads; every test expects them back after Cancel or Abort.
constexpr std::array<int32_t, 4> kOpening = {2, 2, 4, 0};  // panel, menu, system theme, shading

TEST(ColoursControl, OptionsAndCaptionsShowAtOnceAndCancelTakesThemBack) {
  // One scenario: the bars set before opening, the clicks, and everything expected after them.
  struct Row {
    const char* what;
    // Set into the themes and the recording windows before the panel opens.
    int32_t bars;  // shown when the panel opens
    std::vector<Act> acts;
    // Expected in the themes, the windows and the grid after the acts and before Cancel.
    int32_t barsAfter;
    std::array<int32_t, 4> themesAfter;
    // The recording windows' log, compared in order, so the order of requests matters.
    Calls calls;
    // Help topics the right clicks hand to the rig's help callback, in order.
    std::vector<int32_t> helps = {};
  };
  // For example, the first row starts at 63 - 2 = 61 (bank toolbar off); hiding the bank menu bar
  // would leave the bank window with no bar, so the toolbar comes back and the result is 63 - 1 =
  // 62.
  const Row rows[] = {
      {"the bank menu bar off, its toolbar being off, brings the toolbar back",
       kAll - kBankBar, {Pic(S::kShowMenuSyx)}, kAll - kBankMenus, kOpening,
       {"bank: tip Show menus", "bank: menus off", "bank: toolbar on", "bank: check on"}},
      {"the text toolbar off, its menu bar being off, brings the menu bar back",
       kAll - kTextMenus, {Pic(S::kShowTbarTxt)}, kAll - kTextBar, kOpening,
       {"text: toolbar off", "text: check off", "text: tip Hide menus", "text: menus on"}},
      {"a zip toolbar box on", kAll - kZipBar, {Pic(S::kShowTbarZip)}, kAll, kOpening,
       {"zip: toolbar on", "zip: check on"}},
      {"\"zip\" with the zip menu bar on hides it and brings the toolbar back",
       kAll - kZipBar, {Cap(27)}, kAll - kZipMenus, kOpening,
       {"zip: tip Show menus", "zip: menus off", "zip: toolbar on", "zip: check on"}},
      {"\"Show menus\" with all menu bars on and no toolbars swaps them all",
       kBankMenus + kTextMenus + kZipMenus, {Cap(2)}, kBankBar + kTextBar + kZipBar, kOpening,
       {"bank: tip Show menus", "bank: menus off", "bank: toolbar on", "bank: check on",
        "text: tip Show menus", "text: menus off", "text: toolbar on", "text: check on",
        "zip: tip Show menus", "zip: menus off", "zip: toolbar on", "zip: check on"}},
      {"\"Show toolbars\" with everything shown hides the toolbars", kAll, {Cap(3)},
       kBankMenus + kTextMenus + kZipMenus, kOpening,
       {"bank: toolbar off", "bank: check off", "text: toolbar off", "text: check off", "zip: toolbar off",
        "zip: check off"}},
      {"\"syx\" twice: the menu bar goes, then the toolbar, which brings the menu bar back", kAll,
       {Cap(25), Cap(25)}, kAll - kBankBar, kOpening,
       {"bank: tip Show menus", "bank: menus off", "bank: toolbar off", "bank: check off", "bank: tip Hide menus",
        "bank: menus on"}},
      {"a shading redraws every window", kAll, {Cap(22)}, kAll, {2, 2, 4, 1},
       {"main: redraw", "bank: redraw", "text: redraw", "zip: redraw"}},
      {"\"Custom\" shading", kAll, {Pic(S::kShadeTheme, 0)}, kAll, {2, 2, 4, -1},
       {"main: redraw", "bank: redraw", "text: redraw", "zip: redraw"}},
      {"a task panel theme restyles the main window", kAll, {Cap(5)}, kAll, {1, 2, 4, 0},
       {"main: look 2", "main: hover"}},
      {"a menu theme reaches every document window", kAll, {Cap(11)}, kAll, {2, 4, 4, 0},
       {"bank: bars", "bank: scroll 3", "text: bars", "text: back", "zip: bars", "zip: back"}},
      {"a system theme emulation reaches every document window", kAll, {Cap(19)}, kAll, {2, 2, 5, 0},
       {"bank: bars", "bank: scroll 4", "text: bars", "text: back", "zip: bars", "zip: back"}},
      {"choices already made change nothing", kAll, {Cap(21), Cap(6), Cap(9), Cap(18)}, kAll, kOpening, {}},
      {"right clicks show help and change nothing", kAll,
       {Pic(S::kShowMenuTxt, 0, Qt::RightButton), Cap(22, Qt::RightButton), Cap(2, Qt::RightButton),
        Cap(25, Qt::RightButton), Cap(11, Qt::RightButton)},
       kAll, kOpening, {}, {1430, 1431, 1427}},
  };
  // A fresh rig for each row, so no log, write or theme value carries over from one row to the
  // next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ColoursRig r;
    // The bars go into the themes first; ShowBars then copies them to the recording windows so
    // both agree before opening.
    r.themes.Bars = WindowBars::FromBits(row.bars);
    r.ShowBars();
    PanelHostWindow host;
    // Open clears the writes, the log and the redraw count, so only what the acts cause is
    // compared.
    ColoursControl& panel = r.Open(host);
    // Stops the row if the grid does not show the starting bars, since every later check would be
    // meaningless.
    ASSERT_EQ(GridShows(panel), row.bars);

    for (const Act& a : row.acts) Do(host, panel, a);
    // The exact requests, in order, that the acts sent to the windows.
    EXPECT_EQ(r.log, row.calls);
    // Themes, windows and grid pictures must all hold the same bits after the acts.
    EXPECT_EQ(r.themes.Bars.ToBits(), row.barsAfter);
    EXPECT_EQ(r.Shown(), row.barsAfter);
    EXPECT_EQ(GridShows(panel), row.barsAfter);
    // Only the rows that click a theme or shading caption move these four away from kOpening.
    EXPECT_EQ(ThemeValues(r.themes), row.themesAfter);
    EXPECT_EQ(r.helps, row.helps);
    // Nothing is written before OK, even though the windows already show the change.
    EXPECT_EQ(r.store.writes, Calls{});  // a preview, nothing stored

    // Cleared so the next check sees only what Cancel asks of the windows.
    r.log.clear();
    host.Click(panel.CancelButton());
    // The host must have seen the panel finish exactly once before the restored state is checked.
    ASSERT_EQ(host.finished, 1);
    // Cancel brings back the row's starting bars, whatever the acts did.
    EXPECT_EQ(r.themes.Bars.ToBits(), row.bars);
    EXPECT_EQ(r.Shown(), row.bars);
    // Every row's themes end at the opening values, whichever the acts changed.
    EXPECT_EQ(ThemeValues(r.themes), kOpening);
    // Only what changed is shown again.
    EXPECT_EQ(r.log.empty(), row.calls.empty());
    // Cancel itself writes nothing for these rows either.
    EXPECT_EQ(r.store.writes, Calls{});
  }
}

// Shows that the shading colours follow each scheme and that "Custom" starts from the colours in
// use.
TEST(ColoursControl, TheShadingColoursFollowTheChoiceAndCustomStartsAsBlue) {
  ColoursRig r;
  PanelHostWindow host;
  ColoursControl& panel = r.Open(host);
  // No answers, so every dialog call is recorded and cancelled.
  ColourAnswers answers;
  // std::ref makes the panel call this very object, so the test can read what it recorded; a copy
  // would keep its own record.
  panel.Rules().chooseColour = std::ref(answers);
  // Nothing stored: the custom swatches show the shading in use.
  EXPECT_EQ(panel.ShadeSwatch(0)->BackColour(), 0xF7E2D5u);
  EXPECT_EQ(panel.ShadeSwatch(1)->BackColour(), 0xE0C0A8u);

  // Choosing a named scheme sets both shading colours to that scheme's pair at once.
  host.Click(panel.Caption(24));  // "Silver"
  EXPECT_EQ(r.themes.ShadingColourMenuStart, 0xECECECu);
  EXPECT_EQ(r.themes.ShadingColourMenuEnd, 0xC0C0C0u);
  // The custom colours are picked only under "Custom".
  host.Click(panel.ShadeSwatch(0));
  EXPECT_TRUE(answers.asked.empty());

  // With nothing stored, "Custom" keeps the colours the swatches showed, and the scheme becomes
  // -1.
  host.Click(panel.Caption(20));  // "Custom", nothing stored
  EXPECT_EQ(r.themes.CurrentShadingScheme, -1);
  EXPECT_EQ(r.themes.ShadingColourMenuStart, 0xF7E2D5u);
  EXPECT_EQ(r.themes.ShadingColourMenuEnd, 0xE0C0A8u);

  // A pick is stored at once and shown everywhere.
  answers.answers = {Rgb(250, 230, 200)};
  // Cleared so only the redraws caused by the pick are counted.
  r.log.clear();
  host.Click(panel.ShadeSwatch(1));
  // The dialog starts at the swatch's current colour.
  EXPECT_EQ(answers.asked, std::vector<OleColour>{0xE0C0A8u});
  // Stored at once under ColourSchemeX4B, before any OK.
  EXPECT_EQ(r.Number("ColourSchemeX4B"), static_cast<int32_t>(Rgb(250, 230, 200)));
  EXPECT_EQ(r.themes.ShadingColourMenuEnd, Rgb(250, 230, 200));
  EXPECT_EQ(panel.ShadeSwatch(1)->BackColour(), Rgb(250, 230, 200));
  // Every loaded window, main included, redraws with the new shading.
  EXPECT_EQ(r.log, (Calls{"main: redraw", "bank: redraw", "text: redraw", "zip: redraw"}));
  // A cancelled pick still shows the shading again.
  r.log.clear();
  r.store.writes.clear();
  // The answers have run out (one given, a second asked), so ColourAnswers returns false as a
  // cancelled dialog would.
  host.Click(panel.ShadeSwatch(0));
  EXPECT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(r.store.writes, Calls{});
  // The four windows still redraw, though nothing is stored.
  EXPECT_EQ(r.log.size(), 4u);

  // Cancel takes the scheme back; the picked colour stays stored for "Custom".
  host.Click(panel.CancelButton());
  // Cancel restores scheme 0 and its colours.
  EXPECT_EQ(r.themes.CurrentShadingScheme, 0);
  EXPECT_EQ(r.themes.ShadingColourMenuEnd, 0xE0C0A8u);
  // The custom colour picked earlier stays stored, though the scheme was cancelled.
  EXPECT_EQ(r.Number("ColourSchemeX4B"), static_cast<int32_t>(Rgb(250, 230, 200)));
  // Setting the scheme to -1 and reloading the shading shows that "Custom" now reads the stored
  // colour.
  r.themes.CurrentShadingScheme = -1;
  r.themes.SetShadingColours();
  EXPECT_EQ(r.themes.ShadingColourMenuEnd, Rgb(250, 230, 200));
}

// Shows that a mark colour is written when picked and that Cancel writes the old value back.
TEST(ColoursControl, AMarkColourIsStoredAtOnceAndCancelStoresTheOldOneAgain) {
  ColoursRig r;
  // Captured before opening so the later checks compare against the colours in use before any
  // pick.
  const OleColour added = r.themes.PatchColours.Gx;
  const OleColour modified = r.themes.PatchColours.Gx2;
  PanelHostWindow host;
  ColoursControl& panel = r.Open(host);
  // One answer: the first pick gets it, any later pick is cancelled.
  ColourAnswers answers{{}, {Rgb(200, 0, 200)}};
  panel.Rules().chooseColour = std::ref(answers);
  EXPECT_EQ(panel.MarkSwatch(0)->BackColour(), added);
  EXPECT_EQ(panel.MarkSwatch(1)->BackColour(), modified);

  // Mark swatch 1 is the "modified" colour, Gx2.
  host.Click(panel.MarkSwatch(1));
  EXPECT_EQ(answers.asked, std::vector<OleColour>{modified});
  EXPECT_EQ(r.themes.PatchColours.Gx2, Rgb(200, 0, 200));
  EXPECT_EQ(panel.MarkSwatch(1)->BackColour(), Rgb(200, 0, 200));
  // Exactly one write: only the picked mark colour, not the other settings.
  EXPECT_EQ(r.store.writes, Calls{"Multi\\ColourSchemeGx2"});
  EXPECT_EQ(r.Number("ColourSchemeGx2"), static_cast<int32_t>(Rgb(200, 0, 200)));
  // The rig's grid callback ran once for the pick.
  EXPECT_EQ(r.redraws, 1);
  // "Added" picks the other one; cancelled, it changes nothing but the grids still redraw.
  host.Click(panel.Caption(28));
  EXPECT_EQ(answers.asked.back(), added);
  EXPECT_EQ(r.themes.PatchColours.Gx, added);
  EXPECT_EQ(r.redraws, 2);
  // The cancelled pick wrote nothing.
  EXPECT_EQ(r.store.writes.size(), 1u);

  // Cancel writes the old Gx2 back and has the grids redrawn.
  host.Click(panel.CancelButton());
  EXPECT_EQ(r.themes.PatchColours.Gx2, modified);
  EXPECT_EQ(r.log.back(), "grids");
  // The next start shows what Cancel left.
  EXPECT_EQ(r.store.writes, (Calls{"Multi\\ColourSchemeGx2", "Multi\\ColourSchemeGx2"}));
  // Reopening the settings files and loading fresh Themes reads what a new start would read.
  r.settings.Reopen();
  Themes again(r.settings.reg(), {});
  again.LoadPatchListSettings();
  EXPECT_EQ(again.PatchColours.Gx2, modified);
  EXPECT_EQ(again.PatchColours.Gx, added);
}

// A mark colour picked (and stored at once), then Defaults, then OK: the next start shows the
// default the panel showed, not the picked colour.
TEST(ColoursControl, OkAfterDefaultsStoresTheMarkColoursThePanelShows) {
  // Shows that OK stores the defaults on show, not colours written earlier by picks.
  ColoursRig r;
  const OleColour added = r.themes.PatchColours.Gx;
  const OleColour modified = r.themes.PatchColours.Gx2;
  // The rig must start from the defaults, so "added" and "modified" are also the values Defaults
  // brings.
  ASSERT_EQ(added, DefaultColours().Gx);
  ASSERT_EQ(modified, DefaultColours().Gx2);
  PanelHostWindow host;
  ColoursControl& panel = r.Open(host);
  // One answer for each of the two mark swatches, in click order.
  ColourAnswers answers{{}, {Rgb(200, 0, 200), Rgb(10, 10, 250)}};
  panel.Rules().chooseColour = std::ref(answers);
  host.Click(panel.MarkSwatch(0));
  host.Click(panel.MarkSwatch(1));
  // The first pick is already on disk before Defaults and OK.
  ASSERT_EQ(r.Number("ColourSchemeGx"), static_cast<int32_t>(Rgb(200, 0, 200)));
  // Defaults changes only the panel's state here, and the swatches show it.
  host.Click(panel.DefaultsButton());
  EXPECT_EQ(panel.MarkSwatch(0)->BackColour(), added);
  EXPECT_EQ(panel.MarkSwatch(1)->BackColour(), modified);
  // OK must store the defaults over the colours the picks wrote.
  host.Click(panel.OkButton());
  ASSERT_EQ(host.finished, 1);
  r.settings.Reopen();
  Themes next(r.settings.reg(), {});
  next.LoadPatchListSettings();
  EXPECT_EQ(next.PatchColours.Gx, added);
  EXPECT_EQ(next.PatchColours.Gx2, modified);
}

// The panel is destroyed from inside a dialog callback; it must not then apply the dialog's
// answer.
TEST(ColoursControl, APanelClosedWhileItsDialogIsOpenTakesNothingFromIt) {
  // 0 opens the mark colour dialog, 1 a custom shading swatch's dialog, 2 the font dialog.
  for (int what = 0; what < 3; ++what) {
    SCOPED_TRACE(what);
    ColoursRig r;
    // Copies taken before opening, to show that nothing reaches the themes.
    const PatchListColours colours = r.themes.PatchColours;
    const PatchListFont font = r.themes.ListFont;
    PanelHostWindow host;
    ColoursControl& panel = r.Open(host);
    // A QPointer becomes null when the panel is destroyed, which is how the test sees the abort.
    QPointer<ColoursControl> alive(&panel);
    r.themes.CurrentShadingScheme = -1;  // so that the custom swatches ask
    // The main window closes the panel (and destroys it) while the dialog is up; the user then
    // confirms the dialog.
    panel.Rules().chooseColour = [&panel](OleColour& c) {
      panel.Abort();
      c = Rgb(1, 2, 3);
      return true;
    };
    // The same for the font dialog, with a face name that must never reach the list font.
    panel.Rules().chooseFont = [&panel](LogFont& f, OleColour&) {
      panel.Abort();
      f.lfFaceName = "Elsewhere";
      return true;
    };
    // The signals are emitted directly on the swatch or button.
    if (what == 0) emit panel.MarkSwatch(1)->Clicked();
    if (what == 1) emit panel.ShadeSwatch(0)->Clicked();
    if (what == 2) emit panel.FontButton()->Click();
    // The panel no longer exists after its own dialog returned.
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(host.finished, 1);
    // Neither colours, font nor settings carry anything from the answer given after the abort.
    EXPECT_EQ(r.themes.PatchColours, colours);
    EXPECT_EQ(r.themes.ListFont, font);
    EXPECT_EQ(r.store.writes, Calls{});
  }
}

// The panel opens over stored choices that are not the program's own.
void StoreOwnLook(ColoursRig& r) {
  // Seven stored colours, each different from the program's defaults, so Cancel or Defaults can be
  // told apart from them.
  for (const auto& [name, colour] : std::initializer_list<std::pair<const char*, OleColour>>{
           {"ColourSchemeEx", Rgb(230, 230, 200)}, {"ColourSchemePx", Rgb(200, 230, 200)},
           {"ColourSchemeSx", Rgb(250, 200, 200)}, {"ColourSchemeDx", Rgb(40, 40, 120)},
           {"ColourSchemeFx", Rgb(200, 220, 250)}, {"ColourSchemeGx", Rgb(0, 120, 255)},
           {"ColourSchemeGx2", Rgb(255, 120, 0)}})
    r.reg.SetRegValue(kUser, "Multi", name, static_cast<int32_t>(colour));
  // ColourSchemeFxH is stored as -1.
  r.reg.SetRegValue(kUser, "Multi", "ColourSchemeFxH", -1);
  // A stored list font that differs from the default in face, weight, italic, size and colour.
  PatchListFont f{0, "DejaVu Serif", 700, true, 10, Rgb(0, 0, 128), 0, 1};
  // The last argument true stores the encoded record through the binary path.
  r.reg.SetRegValue(kUser, "Multi", "Font", EncodePatchListFont(f), true);
  // Reloads the themes from these values, as a start would, so the panel opens over them.
  r.Load();
}

// For each kind of change, Cancel must restore the list colours and font in memory and on disk.
TEST(ColoursControl, CancelAfterEachKindOfChangeBringsBackWhatThePanelOpenedWith) {
  using Change = std::function<void(PanelHostWindow&, ColoursControl&, ColourAnswers&)>;
  // Each change gets the host, the panel and the rig's dialog answers.
  const std::pair<const char*, Change> changes[] = {
      {"one box colour",
       [](PanelHostWindow& host, ColoursControl& p, ColourAnswers& a) {
         // One answer for the one swatch clicked.
         a.answers = {Rgb(1, 2, 3)};
         host.Click(p.BoxSwatch(S::kCurrentSwatch));
       }},
      {"every box colour",
       [](PanelHostWindow& host, ColoursControl& p, ColourAnswers& a) {
         // One answer for each box swatch, in the order the loop clicks them.
         a.answers = {Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3), Rgb(4, 4, 4), Rgb(5, 5, 5)};
         for (int i = 0; i < S::kSwatchCount; ++i) host.Click(p.BoxSwatch(i));
       }},
      {"both empty-box options",
       [](PanelHostWindow& host, ColoursControl& p, ColourAnswers&) {
         // Caption 1 is "No text"; together with the kClearPresets picture both empty-box options
         // change.
         host.Click(p.Caption(1));
         host.Click(p.Picture(S::kClearPresets));
       }},
      {"the font",
       [](PanelHostWindow& host, ColoursControl& p, ColourAnswers&) {
         // A font dialog that confirms a different face, size and colour.
         p.Rules().chooseFont = [](LogFont& f, OleColour& c) {
           f.lfFaceName = "DejaVu Sans";
           f.lfHeight = -16;
           c = Rgb(128, 0, 0);
           return true;
         };
         host.Click(p.FontButton());
       }},
      {"Defaults", [](PanelHostWindow& host, ColoursControl& p, ColourAnswers&) { host.Click(p.DefaultsButton()); }},
      {"a mark colour, then Defaults",
       [](PanelHostWindow& host, ColoursControl& p, ColourAnswers& a) {
         // The mark pick is the only change here that writes before Cancel.
         a.answers = {Rgb(9, 9, 9)};
         host.Click(p.MarkSwatch(0));
         host.Click(p.DefaultsButton());
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    ColoursRig r;
    StoreOwnLook(r);
    const PatchListColours colours = r.themes.PatchColours;
    const PatchListFont font = r.themes.ListFont;
    PanelHostWindow host;
    ColoursControl& panel = r.Open(host);
    ColourAnswers answers;
    panel.Rules().chooseColour = std::ref(answers);
    // A fixed 96 dots per inch keeps the point-to-pixel conversion the same on any machine.
    panel.Rules().pixelsPerInch = [] { return 96; };
    change(host, panel, answers);
    // The change must alter something, or the Cancel checks would prove nothing.
    EXPECT_TRUE(r.themes.PatchColours != colours || !(r.themes.ListFont == font));
    // Every change had the grids redrawn before Cancel.
    EXPECT_GT(r.redraws, 0);
    // Only a mark pick writes before Cancel, so a write here marks that case.
    const bool markPicked = !r.store.writes.empty();

    r.log.clear();
    host.Click(panel.CancelButton());
    EXPECT_EQ(r.themes.PatchColours, colours);
    EXPECT_EQ(r.themes.ListFont, font);
    // Cancel redraws the grids once and asks nothing else of the windows.
    EXPECT_EQ(r.log, Calls{"grids"});
    // For the mark case, the pick wrote Gx and Cancel writes the old value back, two writes in
    // all.
    EXPECT_EQ(r.store.writes, markPicked ? (Calls{"Multi\\ColourSchemeGx", "Multi\\ColourSchemeGx"}) : Calls{});
    // And so the next start.
    r.settings.Reopen();
    Themes next(r.settings.reg(), {});
    next.LoadPatchListSettings();
    EXPECT_EQ(next.PatchColours, colours);
    EXPECT_EQ(next.ListFont, font);
  }
}

// Shows that Defaults resets the box colours, marks and font and leaves themes, bars and
// keep-on-top alone.
TEST(ColoursControl, DefaultsSetOnlyTheBoxesTheMarksAndTheFont) {
  ColoursRig r;
  StoreOwnLook(r);
  // Every bar shown but the zip toolbar, so a reset of the bars would show.
  r.themes.Bars = WindowBars::FromBits(kAll - kZipBar);
  r.ShowBars();
  PanelHostWindow host;
  ColoursControl& panel = r.Open(host);
  host.Click(panel.Caption(23));  // "Red" shading
  host.Click(panel.Caption(10));  // "Windows" menus
  host.Click(panel.Caption(0));   // keep on top
  // Cleared so only what Defaults asks of the windows is seen.
  r.log.clear();
  host.Click(panel.DefaultsButton());
  EXPECT_EQ(r.themes.PatchColours, DefaultColours());
  EXPECT_EQ(r.themes.ListFont, DefaultFont());
  EXPECT_EQ(r.log, Calls{"grids"});
  // Defaults, like the other previews, writes nothing before OK.
  EXPECT_EQ(r.store.writes, Calls{});
  // The kHidePresets picture is back at glyph 0.
  EXPECT_EQ(panel.Picture(S::kHidePresets)->Glyph(), 0);
  EXPECT_EQ(panel.MarkSwatch(0)->BackColour(), Rgb(0, 224, 0));
  EXPECT_EQ(panel.MarkSwatch(1)->BackColour(), Rgb(224, 0, 0));
  EXPECT_EQ(panel.BoxSwatch(S::kCopyMoveSwatch)->BackColour(), Rgb(85, 255, 85));
  // The rest stays as chosen.
  EXPECT_EQ(ThemeValues(r.themes), (std::array<int32_t, 4>{2, 3, 4, 2}));
  EXPECT_EQ(r.themes.Bars.ToBits(), kAll - kZipBar);
  // Keep on top stays chosen, though it is not applied before OK.
  EXPECT_EQ(panel.Rules().OptionObject(S::kKeepOnTop).Selected(), 1);
  // Abort, like Cancel, brings the themes back to the opening values.
  panel.Abort();
  EXPECT_EQ(host.finished, 1);
  EXPECT_EQ(ThemeValues(r.themes), kOpening);
}

// Shows which settings OK writes when nothing changed and when much did, and what a new start
// reads back.
TEST(ColoursControl, OkWritesTheThemesAlwaysAndTheRestOnlyWhenChanged) {
  {
    SCOPED_TRACE("nothing changed");
    ColoursRig r;
    PanelHostWindow host;
    ColoursControl& panel = r.Open(host);
    host.Click(panel.OkButton());
    ASSERT_EQ(host.finished, 1);
    // With nothing changed, OK still writes the four scheme values, the custom colours, the bars
    // and keep-on-top.
    EXPECT_EQ(r.store.writes, (Calls{"Multi\\ColourSchemeX", "Multi\\ColourSchemeX2", "Multi\\ColourSchemeX3",
                                     "Multi\\ColourSchemeX4", "Multi\\CustomColours", "Multi\\MenusToolbars",
                                     "Multi\\CtlPnlOnTop"}));
    // 0 stored for keep-on-top here; the case below, with it chosen, stores -1.
    EXPECT_EQ(r.Number("CtlPnlOnTop"), 0);
    EXPECT_EQ(r.Number("MenusToolbars"), kAll);
    EXPECT_FALSE(host.window.windowFlags() & Qt::WindowStaysOnTopHint);
  }
  {
    SCOPED_TRACE("colours, an option, custom shading, bars and keep on top");
    ColoursRig r;
    PanelHostWindow host;
    ColoursControl& panel = r.Open(host);
    // Three answers: the presets swatch, the stored swatch, then custom shading swatch 0.
    ColourAnswers answers{{}, {Rgb(10, 200, 10), Rgb(20, 20, 20), Rgb(240, 240, 255)}};
    panel.Rules().chooseColour = std::ref(answers);
    // The first answer is later read back as Fx.
    host.Click(panel.BoxSwatch(S::kPresetsSwatch));
    // The second answer is later read back as Px.
    host.Click(panel.BoxSwatch(S::kStoredSwatch));
    // "Transparent", stored by OK as ColourSchemeFxH2 = -1.
    host.Click(panel.Caption(13));  // "Transparent"
    host.Click(panel.Caption(20));  // "Custom"
    host.Click(panel.ShadeSwatch(0));
    host.Click(panel.Caption(26));  // "txt": its menu bar goes
    host.Click(panel.Caption(0));   // keep on top: not before OK
    EXPECT_FALSE(host.window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Only the custom shading pick has been written before OK.
    EXPECT_EQ(r.store.writes, Calls{"Multi\\ColourSchemeX4A"});
    r.store.writes.clear();
    host.Click(panel.OkButton());
    // OK writes the changed box colours and option, then the same always-written group as before,
    // now with both custom shading colours.
    EXPECT_EQ(r.store.writes,
              (Calls{"Multi\\ColourSchemePx", "Multi\\ColourSchemeFx", "Multi\\ColourSchemeFxH2",
                     "Multi\\ColourSchemeX", "Multi\\ColourSchemeX2", "Multi\\ColourSchemeX3", "Multi\\ColourSchemeX4",
                     "Multi\\ColourSchemeX4A", "Multi\\ColourSchemeX4B", "Multi\\CustomColours",
                     "Multi\\MenusToolbars", "Multi\\CtlPnlOnTop"}));
    EXPECT_EQ(r.Number("ColourSchemeFxH2"), -1);
    // -1 stores the "Custom" scheme.
    EXPECT_EQ(r.Number("ColourSchemeX4"), -1);
    EXPECT_EQ(r.Number("ColourSchemeX4A"), static_cast<int32_t>(Rgb(240, 240, 255)));
    // "txt" took the text menu bar away: 63 - 4 = 59.
    EXPECT_EQ(r.Number("MenusToolbars"), kAll - kTextMenus);
    EXPECT_EQ(r.Number("CtlPnlOnTop"), -1);
    // Keep on top reaches the host window only now, after OK.
    EXPECT_TRUE(host.window.windowFlags() & Qt::WindowStaysOnTopHint);
    // What the next start reads.
    r.settings.Reopen();
    Themes next(r.settings.reg(), {});
    next.LoadColourSettings();
    next.SetShadingColours();
    next.LoadPatchListSettings();
    EXPECT_EQ(next.PatchColours.Fx, Rgb(10, 200, 10));
    EXPECT_EQ(next.PatchColours.Px, Rgb(20, 20, 20));
    EXPECT_TRUE(next.PatchColours.FxH2);
    EXPECT_EQ(next.ShadingColourMenuStart, Rgb(240, 240, 255));
    EXPECT_EQ(next.Bars.ToBits(), kAll - kTextMenus);
  }
}

// Shows the font dialog's conversion between pixel heights and whole points, and what OK stores.
TEST(ColoursControl, TheFontDialogGivesWholePointsAndOkStoresTheRecord) {
  ColoursRig r;
  ASSERT_EQ(r.themes.ListFont, DefaultFont());
  PanelHostWindow host;
  ColoursControl& panel = r.Open(host);
  // 96 dots per inch, so 72 points make 96 pixels.
  panel.Rules().pixelsPerInch = [] { return 96; };
  std::vector<LogFont> given;
  std::vector<OleColour> givenColours;
  std::function<bool(LogFont&, OleColour&)> answer;
  // Records each dialog call and what it was handed, then answers with whatever answer holds at
  // that moment.
  panel.Rules().chooseFont = [&](LogFont& f, OleColour& c) {
    given.push_back(f);
    givenColours.push_back(c);
    return answer(f, c);
  };

  // Cancelled: nothing changes.
  answer = [](LogFont&, OleColour&) { return false; };
  host.Click(panel.FontButton());
  ASSERT_EQ(given.size(), 1u);
  // The default font as handed to the dialog: face, normal weight and a height of -11.
  LogFont expected;
  expected.lfHeight = -11;  // 8.25 points at 96 dots per inch
  expected.lfWeight = 400;
  expected.lfFaceName = "MS Sans Serif";
  EXPECT_EQ(given[0], expected);
  // The colour handed to the dialog with the default font is 0.
  EXPECT_EQ(givenColours[0], 0u);
  EXPECT_EQ(r.themes.ListFont, DefaultFont());
  EXPECT_EQ(r.redraws, 0);

  // Confirmed as it was: 792 / 96 is 8 points.
  answer = [](LogFont&, OleColour&) { return true; };
  host.Click(panel.FontButton());
  EXPECT_EQ(r.themes.ListFont.Size, 8.0f);
  EXPECT_EQ(r.themes.ListFont.Name, "MS Sans Serif");
  // Confirming, even unchanged, redraws the grids once.
  EXPECT_EQ(r.redraws, 1);

  // Another font: every field taken, the swatches follow (not underlined).
  answer = [](LogFont& f, OleColour& c) {
    // Only the part of the face name before the NUL is kept.
    f.lfFaceName = std::string("DejaVu Serif") + '\0' + "junk";
    // 19 * 72 / 96 = 14.25, kept as 14.
    f.lfHeight = -19;  // 14.25 points: 14 whole ones
    f.lfWeight = 700;
    // Any nonzero lfItalic is read as italic.
    f.lfItalic = 255;
    f.lfUnderline = 1;
    // The character set goes into the record's first field.
    f.lfCharSet = 238;
    c = Rgb(0, 0, 160);
    return true;
  };
  host.Click(panel.FontButton());
  // The third call hands in -11 for 8 points: 8 * 96 / 72 = 10.67 pixels, given as 11.
  EXPECT_EQ(given[2].lfHeight, -11);
  // The record expected from this dialog answer.
  const PatchListFont chosen{238, "DejaVu Serif", 700, true, 14, Rgb(0, 0, 160), 0, 1};
  EXPECT_EQ(r.themes.ListFont, chosen);
  // The stored-box swatch is drawn in the new font.
  const QFont shown = panel.BoxSwatch(S::kStoredSwatch)->font();
  EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(shown.pointSizeF(), 14);
  EXPECT_TRUE(shown.bold());
  EXPECT_TRUE(shown.italic());
  // Underline is in the record but the swatch is drawn without it.
  EXPECT_FALSE(shown.underline());
  // Halfway between the font colour and white: (0 + 255) / 2 gives 128 and (160 + 255) / 2 gives
  // 208.
  EXPECT_EQ(panel.BoxSwatch(S::kEmptySwatch)->TextColour(), Rgb(128, 128, 208));

  host.Click(panel.OkButton());
  // OK writes the font record exactly once.
  EXPECT_EQ(std::count(r.store.writes.begin(), r.store.writes.end(), "Multi\\Font"), 1);
  // Read raw from the user's settings rather than through the themes.
  const std::optional<std::string> record = r.settings.user().GetBinary("Multi", "Font");
  ASSERT_TRUE(record);
  // 65 bytes stored; the first 64 must match the encoded record.
  EXPECT_EQ(record->size(), 65u);
  EXPECT_EQ(record->substr(0, 64), EncodePatchListFont(chosen));
  // A new start reads the same record back.
  r.settings.Reopen();
  Themes next(r.settings.reg(), {});
  next.LoadPatchListSettings();
  EXPECT_EQ(next.ListFont, chosen);
}

// Shows that confirming the unchanged default font rounds its size down to whole points before OK
// stores it.
TEST(ColoursControl, TheFontConfirmedUnchangedIsStoredInWholePoints) {
  ColoursRig r;
  PanelHostWindow host;
  ColoursControl& panel = r.Open(host);
  panel.Rules().pixelsPerInch = [] { return 96; };
  // Confirms the dialog without touching what it was given.
  panel.Rules().chooseFont = [](LogFont&, OleColour&) { return true; };
  host.Click(panel.FontButton());
  host.Click(panel.OkButton());
  r.settings.Reopen();
  Themes next(r.settings.reg(), {});
  next.LoadPatchListSettings();
  // The default with only its size at 8 whole points is what a new start reads.
  PatchListFont eight = DefaultFont();
  eight.Size = 8;
  EXPECT_EQ(next.ListFont, eight);
}

}  // namespace
}  // namespace tnr
