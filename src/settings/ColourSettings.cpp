/*
 * Runs the appearance panel's rules over the program's shared Themes and Appearance state, and
 * reaches the window only through the optional callbacks. Start snapshots the settings and selects
 * the thirteen options; each option's Click then goes to ApplyOption, which shows the choice at
 * once. The Pick methods and ModifyFont change colours and the font through the dialog callbacks.
 * Ok writes to the registry only what differs from the snapshot, plus picked marks and
 * keep-on-top, while Cancel puts the snapshot back into Themes and the visible bars. Every entry
 * point returns early once Done() reports the panel finished.
 */
#include "settings/ColourSettings.h"

#include <cmath>
#include <limits>

namespace tnr {

namespace {

constexpr RegRoot kUser = RegRoot::CurrentUser;
constexpr std::string_view kMulti = "Multi";
constexpr size_t kFaceNameLength = 32;

// Maps a window kind and bar to its flag in a WindowBars; any kind other than bank or text lands
// on the zip pair. The same kind also serves as an offset into each row of grid boxes.
bool& FlagOf(WindowBars& bars, bool menuBar, int32_t kind) {
  switch (kind) {
    case kBarsBank: return menuBar ? bars.BankMenus : bars.BankToolbar;
    case kBarsText: return menuBar ? bars.TextMenus : bars.TextToolbar;
    default: return menuBar ? bars.ZipMenus : bars.ZipToolbar;
  }
}

// Besides the five box colours and both empty-box options, the two mark colours are compared too,
// so a changed mark alone makes Cancel restore the whole set.
bool SameBoxes(const PatchListColours& c, const SettingsSnapshot& s) {
  return c.Ex == s.Ex && c.Px == s.Px && c.Sx == s.Sx && c.Dx == s.Dx && c.Fx == s.Fx && c.FxH == s.FxH &&
         c.FxH2 == s.FxH2 && c.Gx == s.Gx && c.Gx2 == s.Gx2;
}

}  // namespace

ColourSettings::ColourSettings(Registry& registry, Themes& themes, Appearance& appearance)
    : registry_(registry), themes_(themes), appearance_(appearance) {
  // Each Click carries its own option index, so one handler serves all thirteen options.
  for (int o = 0; o < kOptionCount; ++o)
    options_[static_cast<size_t>(o)].Click = [this, o](int16_t choice) { ApplyOption(static_cast<Option>(o), choice); };
}

// Clears the shared flag rather than freeing it: a dialog still running holds its own copy of the
// pointer and reads false when it returns.
ColourSettings::~ColourSettings() { *alive_ = false; }

ColourSettings::Answer ColourSettings::AskColour(OleColour& colour) {
  if (!chooseColour) return Answer::kCancelled;
  // The copy taken before the dialog runs keeps the flag readable even if the panel is destroyed
  // inside the dialog's event loop.
  const std::shared_ptr<bool> alive = alive_;
  const bool chosen = chooseColour(colour);
  // kGone tells the caller to touch no member at all, since the object may no longer exist.
  if (!*alive || Done()) return Answer::kGone;
  return chosen ? Answer::kChosen : Answer::kCancelled;
}

ColourSettings::Answer ColourSettings::AskFont(LogFont& font, OleColour& colour) {
  if (!chooseFont) return Answer::kCancelled;
  const std::shared_ptr<bool> alive = alive_;
  const bool chosen = chooseFont(font, colour);
  if (!*alive || Done()) return Answer::kGone;
  return chosen ? Answer::kChosen : Answer::kCancelled;
}

void ColourSettings::Start(const Parts& parts) {
  const PatchListColours& c = themes_.PatchColours;
  snapshot_.Ex = c.Ex;
  snapshot_.Px = c.Px;
  snapshot_.Sx = c.Sx;
  snapshot_.Dx = c.Dx;
  snapshot_.Fx = c.Fx;
  snapshot_.FxH = c.FxH;
  snapshot_.FxH2 = c.FxH2;
  snapshot_.SystemTheme = themes_.CurrentSystemTheme;
  snapshot_.MenuTheme = themes_.CurrentMenuTheme;
  snapshot_.PanelTheme = themes_.CurrentPanelTheme;
  snapshot_.ShadingScheme = themes_.CurrentShadingScheme;
  snapshot_.Bars = themes_.Bars;

  const OptionStyle check{1, 720, 210};
  // The four list options get their own styles, in Option order; the nine options after them share
  // the check style.
  const std::array<OptionStyle, kOptionCount> styles{
      OptionStyle{5, 0, 240}, OptionStyle{3, 0, 270}, OptionStyle{6, 0, 240}, OptionStyle{5, 0, 240},
      check, check, check, check, check, check, check, check, check};
  // Pictures, captions and styles; the selections follow once everything is copied.
  BindOptions(options_, parts, styles, {});

  snapshot_.Font = themes_.ListFont;

  if (applyFont) applyFont();
  Refresh();
  Redraw();

  int32_t onTop = 0;
  // A missing value reads as off; any nonzero stored value means on, so both the -1 that Ok writes
  // and a 1 count.
  keepOnTop_ = registry_.GetRegValue(kUser, kMulti, "CtlPnlOnTop", onTop) && onTop != 0;
  options_[kKeepOnTop].SetSelected(keepOnTop_ ? 1 : 0);
  for (int32_t kind : {kBarsBank, kBarsText, kBarsZip}) {
    options_[kShowMenuSyx + kind].SetSelected(FlagOf(themes_.Bars, true, kind) ? 1 : 0);
    options_[kShowTbarSyx + kind].SetSelected(FlagOf(themes_.Bars, false, kind) ? 1 : 0);
  }
  options_[kMenuTheme].SetSelected(themes_.CurrentMenuTheme);
  options_[kPanelTheme].SetSelected(themes_.CurrentPanelTheme);
  // The shading schemes count from -1 (Custom) while the option counts from 0: scheme -1 selects
  // option 0 and scheme 2 selects option 3; ApplyOption subtracts the one again.
  options_[kShadeTheme].SetSelected(themes_.CurrentShadingScheme + 1);
  options_[kHidePresets].SetSelected(c.FxH ? 1 : 0);
  options_[kClearPresets].SetSelected(c.FxH2 ? 1 : 0);

  // The custom pair as stored, else the shading in use.
  int32_t v = 0;
  // v is reused, but a failed read makes the ternary take the shading colour in use, whatever v
  // holds.
  shadeShown_[0] = registry_.GetRegValue(kUser, kMulti, "ColourSchemeX4A", v) ? static_cast<OleColour>(v)
                                                                              : themes_.ShadingColourMenuStart;
  shadeShown_[1] = registry_.GetRegValue(kUser, kMulti, "ColourSchemeX4B", v) ? static_cast<OleColour>(v)
                                                                              : themes_.ShadingColourMenuEnd;
  for (int i = 0; i < 2; ++i)
    if (showShadeColour) showShadeColour(i, shadeShown_[static_cast<size_t>(i)]);

  snapshot_.Gx = c.Gx;
  snapshot_.Gx2 = c.Gx2;
  markShown_ = {c.Gx, c.Gx2};
  for (int i = 0; i < 2; ++i)
    if (showMarkColour) showMarkColour(i, markShown_[static_cast<size_t>(i)]);

  // The emulation option sits one below CurrentSystemTheme: system theme 1 selects option 0, and
  // ApplyOption adds the one back.
  options_[kEmulation].SetSelected(themes_.CurrentSystemTheme - 1);
}

std::array<SwatchLook, ColourSettings::kSwatchCount> ColourSettings::Swatches() const {
  const PatchListColours& c = themes_.PatchColours;
  std::array<SwatchLook, kSwatchCount> looks;
  // The empty box's text is paler than the others: halfway from the font colour to white.
  looks[kEmptySwatch] = {c.Ex, BlendColours(kWhite, themes_.ListFont.Colour, 500), c.FxH2, c.FxH ? "" : "Empty"};
  looks[kStoredSwatch] = {c.Px, kBlack, false, "Stored"};
  looks[kCurrentSwatch] = {c.Sx, kBlack, false, "Current"};
  // Only the copy-and-move box takes its text colour from its back colour; the others keep black
  // text.
  looks[kCopyMoveSwatch] = {c.Dx, ContrastText(c.Dx), false, "Copy & Move"};
  looks[kPresetsSwatch] = {c.Fx, kBlack, false, "Presets"};
  return looks;
}

OleColour& ColourSettings::SwatchSetting(int index) {
  PatchListColours& c = themes_.PatchColours;
  switch (index) {
    case kEmptySwatch: return c.Ex;
    case kStoredSwatch: return c.Px;
    case kCurrentSwatch: return c.Sx;
    case kCopyMoveSwatch: return c.Dx;
    // Any index outside the five falls to the presets colour; PickSwatchColour checks the range
    // before calling.
    default: return c.Fx;
  }
}

bool& ColourSettings::BarFlag(bool menuBar, int32_t kind) { return FlagOf(themes_.Bars, menuBar, kind); }

void ColourSettings::Refresh() {
  if (refreshSwatches) refreshSwatches();
}

void ColourSettings::Redraw() {
  if (redrawPatchBoxes) redrawPatchBoxes();
}

void ColourSettings::Write(const char* name, int32_t value) { registry_.SetRegValue(kUser, kMulti, name, value); }

void ColourSettings::ShowBar(bool menuBar, bool shown, int32_t kind) {
  if (menuBar)
    appearance_.ShowHideMenus(shown, kind);
  else
    appearance_.ShowHideToolbar(shown, kind);
}

void ColourSettings::ApplyOption(Option o, int16_t choice) {
  if (Done()) return;
  switch (o) {
    case kShadeTheme:
      // Choice 0, "Custom", gives scheme -1, the only scheme under which PickShadeColour acts.
      themes_.CurrentShadingScheme = choice - 1;
      themes_.SetShadingColours();
      if (repaint) repaint();
      appearance_.ShowShading();
      break;
    case kPanelTheme: appearance_.ShowPanelTheme(choice); break;
    case kMenuTheme: appearance_.ShowMenuTheme(choice, themes_.CurrentSystemTheme); break;
    case kEmulation: appearance_.ShowMenuTheme(themes_.CurrentMenuTheme, choice + 1); break;
    case kHidePresets:
    case kClearPresets:
      (o == kHidePresets ? themes_.PatchColours.FxH : themes_.PatchColours.FxH2) = options_[o].Selected() == 1;
      Refresh();
      Redraw();
      break;
    case kKeepOnTop: break;  // taken at OK
    case kShowMenuSyx:
    case kShowMenuTxt:
    // The option's distance from its row's first box is the window kind: kShowMenuTxt gives kind
    // 1.
    case kShowMenuZip: GridClick(o - kShowMenuSyx, true); break;
    case kShowTbarSyx:
    case kShowTbarTxt:
    case kShowTbarZip: GridClick(o - kShowTbarSyx, false); break;
    case kOptionCount: break;
  }
}

void ColourSettings::GridClick(int32_t kind, bool menuBox) {
  cCheckRadio& own = options_[(menuBox ? kShowMenuSyx : kShowTbarSyx) + kind];
  cCheckRadio& other = options_[(menuBox ? kShowTbarSyx : kShowMenuSyx) + kind];
  bool& flag = BarFlag(menuBox, kind);
  const bool shown = own.Selected() == 1;
  // The flag and the bar change only when the box disagrees with the flag, so a repeated click
  // shows nothing twice.
  if (flag != shown) {
    flag = shown;
    ShowBar(menuBox, flag, kind);
  }
  // A window with neither bar could not be commanded: the other bar comes back.
  if (own.Selected() == 0 && other.Selected() == 0) {
    // Example: unchecking the text toolbar box while the text menu box is already off checks the
    // menu box again and shows the menu bar; SetSelected raises no Click, so this does not
    // re-enter GridClick.
    BarFlag(!menuBox, kind) = true;
    other.SetSelected(1);
    ShowBar(!menuBox, true, kind);
  }
}

void ColourSettings::CaptionClick(int k) {
  if (Done()) return;
  switch (k) {
    case kShowMenusCaption:
    case kShowToolbarsCaption: {
      const int first = k == kShowMenusCaption ? kShowMenuSyx : kShowTbarSyx;
      // A row caption passes ClickOn(0) to each of its three boxes in turn: bank, text, then zip.
      for (int32_t kind : {kBarsBank, kBarsText, kBarsZip}) options_[static_cast<size_t>(first + kind)].ClickOn(0);
      break;
    }
    case kSyxCaption:
    case kSyxCaption + 1:
    case kSyxCaption + 2: {
      const int32_t kind = k - kSyxCaption;
      cCheckRadio& menus = options_[kShowMenuSyx + kind];
      (menus.Selected() == 1 ? menus : options_[kShowTbarSyx + kind]).ClickOn(0);
      break;
    }
    case kAddedCaption:
    case kModifiedCaption: PickMarkColour(k - kAddedCaption); break;
    default: break;
  }
}

void ColourSettings::PickSwatchColour(int index) {
  if (Done() || index < 0 || index >= kSwatchCount) return;
  OleColour colour = Swatches()[static_cast<size_t>(index)].back;
  const Answer answer = AskColour(colour);
  // Refresh and Redraw still run after a cancelled dialog, but not once the panel is gone.
  if (answer == Answer::kGone) return;
  if (answer == Answer::kChosen) SwatchSetting(index) = colour;
  Refresh();
  Redraw();
}

void ColourSettings::PickMarkColour(int index) {
  if (Done() || index < 0 || index > 1) return;
  OleColour colour = index == 0 ? themes_.PatchColours.Gx : themes_.PatchColours.Gx2;
  const Answer answer = AskColour(colour);
  if (answer == Answer::kGone) return;
  if (answer == Answer::kChosen) {
    (index == 0 ? themes_.PatchColours.Gx : themes_.PatchColours.Gx2) = colour;
    // Setting markStored_ is what makes Ok and Cancel write this key again later, whatever they
    // find in the colours.
    markShown_[Index2(index)] = colour;
    if (showMarkColour) showMarkColour(index, colour);
    Write(index == 0 ? "ColourSchemeGx" : "ColourSchemeGx2", static_cast<int32_t>(colour));
    markStored_[Index2(index)] = true;
  }
  Redraw();
}

void ColourSettings::PickShadeColour(int index) {
  if (Done() || index < 0 || index > 1 || themes_.CurrentShadingScheme != -1) return;
  OleColour colour = index == 0 ? themes_.ShadingColourMenuStart : themes_.ShadingColourMenuEnd;
  const Answer answer = AskColour(colour);
  if (answer == Answer::kGone) return;
  if (answer == Answer::kChosen) {
    shadeShown_[Index2(index)] = colour;
    if (showShadeColour) showShadeColour(index, colour);
    (index == 0 ? themes_.ShadingColourMenuStart : themes_.ShadingColourMenuEnd) = colour;
    Write(index == 0 ? "ColourSchemeX4A" : "ColourSchemeX4B", static_cast<int32_t>(colour));
  }
  // The custom pair is read back from the settings.
  themes_.SetShadingColours();
  if (repaint) repaint();
  appearance_.ShowShading();
}

void ColourSettings::ModifyFont() {
  if (Done()) return;
  // Without a resolution callback dpi is 0: the height goes out as 0 and the size comes back
  // unchanged.
  const int dpi = pixelsPerInch ? pixelsPerInch() : 0;
  const PatchListFont& now = themes_.ListFont;
  // Each field that cannot be carried over (a size beyond any height, a character set beyond a
  // byte) is left at zero.
  LogFont lf;
  lf.lfHeight = 0;
  if (dpi > 0) {
    // Points become a negative character height: 9 points at 96 dpi gives -12.
    const double height = std::nearbyint(-static_cast<double>(now.Size) * dpi / 72.0);
    if (std::isfinite(height) && std::fabs(height) <= std::numeric_limits<int32_t>::max())
      lf.lfHeight = static_cast<int32_t>(height);
  }
  lf.lfWeight = now.Weight;
  // Italic goes out as 255, and any nonzero value comes back as italic.
  lf.lfItalic = static_cast<uint8_t>(now.Italic ? 255 : 0);
  lf.lfUnderline = now.Underline;
  lf.lfStrikeOut = now.Strikethrough;
  if (now.Charset >= 0 && now.Charset <= 255) lf.lfCharSet = static_cast<uint8_t>(now.Charset);
  lf.lfFaceName = now.Name.substr(0, kFaceNameLength);
  OleColour colour = now.Colour;
  // Whether the dialog was cancelled or the panel is gone, the font stays as it was.
  if (AskFont(lf, colour) != Answer::kChosen) return;

  PatchListFont& f = themes_.ListFont;
  f.Charset = lf.lfCharSet;
  // The face name ends at its first NUL and is then cut to 32 characters.
  f.Name = lf.lfFaceName.substr(0, lf.lfFaceName.find('\0')).substr(0, kFaceNameLength);
  f.Weight = lf.lfWeight;
  f.Italic = lf.lfItalic != 0;
  // Whole points: the division truncates.
  if (dpi > 0) f.Size = static_cast<float>(-72 * static_cast<int64_t>(lf.lfHeight) / dpi);
  f.Strikethrough = lf.lfStrikeOut;
  f.Underline = lf.lfUnderline;
  f.Colour = colour;
  Refresh();
  Redraw();
}

void ColourSettings::SetDefaults() {
  if (Done()) return;
  const PatchListColours d = DefaultColours();
  // The snapshot is untouched, so Cancel can still undo the defaults.
  themes_.PatchColours = d;
  themes_.ListFont = DefaultFont();
  Refresh();
  Redraw();
  // SetSelected raises no Click: both flags were already set with the colours above, and here only
  // the boxes follow.
  options_[kHidePresets].SetSelected(d.FxH ? 1 : 0);
  options_[kClearPresets].SetSelected(d.FxH2 ? 1 : 0);
  markShown_ = {d.Gx, d.Gx2};
  for (int i = 0; i < 2; ++i)
    if (showMarkColour) showMarkColour(i, markShown_[static_cast<size_t>(i)]);
}

void ColourSettings::Ok() {
  if (Done()) return;
  const PatchListColours& c = themes_.PatchColours;
  const SettingsSnapshot& s = snapshot_;
  auto colour = [this](const char* name, OleColour now, OleColour then) {
    if (now != then) Write(name, static_cast<int32_t>(now));
  };
  auto flag = [this](const char* name, bool now, bool then) {
    // Flags are stored as -1 for true and 0 for false, the same form CtlPnlOnTop takes below.
    if (now != then) Write(name, now ? -1 : 0);
  };
  colour("ColourSchemePx", c.Px, s.Px);
  colour("ColourSchemeSx", c.Sx, s.Sx);
  colour("ColourSchemeEx", c.Ex, s.Ex);
  colour("ColourSchemeDx", c.Dx, s.Dx);
  colour("ColourSchemeFx", c.Fx, s.Fx);
  flag("ColourSchemeFxH", c.FxH, s.FxH);
  flag("ColourSchemeFxH2", c.FxH2, s.FxH2);
  // A mark colour picked was stored at once: what the panel shows now is stored over it, even
  // when that is the colour it opened with (Defaults after a pick).
  const auto mark = [this](const char* name, OleColour now, OleColour then, bool stored) {
    if (now != then || stored) Write(name, static_cast<int32_t>(now));
  };
  mark("ColourSchemeGx", c.Gx, s.Gx, markStored_[0]);
  mark("ColourSchemeGx2", c.Gx2, s.Gx2, markStored_[1]);
  // The font key is written only when the font differs from the snapshot.
  if (!(themes_.ListFont == s.Font))
    registry_.SetRegValue(kUser, kMulti, "Font", EncodePatchListFont(themes_.ListFont), true);
  themes_.SaveColourSettings();
  // Keep-on-top takes effect only here, and it is written every time, changed or not.
  keepOnTop_ = options_[kKeepOnTop].Selected() == 1;
  if (setAlwaysOnTop) setAlwaysOnTop(keepOnTop_);
  Write("CtlPnlOnTop", keepOnTop_ ? -1 : 0);
  Finish();
}

void ColourSettings::Cancel() {
  if (Done()) return;
  const SettingsSnapshot& s = snapshot_;
  WindowBars opened = s.Bars;
  for (int32_t kind : {kBarsBank, kBarsText, kBarsZip}) {
    for (bool menuBar : {true, false}) {
      bool& flag = BarFlag(menuBar, kind);
      const bool then = FlagOf(opened, menuBar, kind);
      // A bar changes only if it differs from how it opened, so an untouched bar is left alone.
      if (flag == then) continue;
      flag = then;
      ShowBar(menuBar, flag, kind);
    }
  }
  // The menu theme and the emulation are shown by one call, so a change in either restores and
  // shows both.
  if (themes_.CurrentSystemTheme != s.SystemTheme || themes_.CurrentMenuTheme != s.MenuTheme) {
    themes_.CurrentSystemTheme = s.SystemTheme;
    themes_.CurrentMenuTheme = s.MenuTheme;
    appearance_.ShowMenuTheme(themes_.CurrentMenuTheme, themes_.CurrentSystemTheme);
  }
  if (themes_.CurrentPanelTheme != s.PanelTheme) {
    themes_.CurrentPanelTheme = s.PanelTheme;
    appearance_.ShowPanelTheme(themes_.CurrentPanelTheme);
  }
  if (themes_.CurrentShadingScheme != s.ShadingScheme) {
    themes_.CurrentShadingScheme = s.ShadingScheme;
    themes_.SetShadingColours();
    appearance_.ShowShading();
  }
  PatchListColours& c = themes_.PatchColours;
  // Box colours, empty-box options, font and marks go back together as one set, followed by a
  // single Redraw.
  if (!SameBoxes(c, s) || !(themes_.ListFont == s.Font)) {
    c.Ex = s.Ex;
    c.Px = s.Px;
    c.Sx = s.Sx;
    c.Dx = s.Dx;
    c.Fx = s.Fx;
    c.FxH = s.FxH;
    c.FxH2 = s.FxH2;
    themes_.ListFont = s.Font;
    c.Gx = s.Gx;
    c.Gx2 = s.Gx2;
    Redraw();
  }
  // A picked mark colour was stored at once; the one in use again is stored in its place, or the
  // next start would bring back what Cancel took away.
  if (markStored_[0]) Write("ColourSchemeGx", static_cast<int32_t>(s.Gx));
  if (markStored_[1]) Write("ColourSchemeGx2", static_cast<int32_t>(s.Gx2));
  Finish();
}

}  // namespace tnr
