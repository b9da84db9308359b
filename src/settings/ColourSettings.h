#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Registry.h"
#include "settings/SettingsPanelRules.h"
#include "foundation/Appearance.h"
#include "foundation/FontChoice.h"
#include "foundation/Themes.h"

namespace tnr {

// The appearance settings as they were when the panel opened: what Cancel puts back.
struct SettingsSnapshot {
  OleColour Ex = 0, Px = 0, Sx = 0, Dx = 0, Fx = 0;
  bool FxH = false, FxH2 = false;
  int32_t SystemTheme = 0;  // the command bars' colour scheme
  int32_t MenuTheme = 0;
  int32_t PanelTheme = 0;
  int32_t ShadingScheme = 0;
  WindowBars Bars;
  PatchListFont Font;
  OleColour Gx = 0, Gx2 = 0;
};

// How one of the five box swatches shows the patch boxes' look.
struct SwatchLook {
  OleColour back = 0;
  OleColour text = kBlack;
  bool transparent = false;  // the panel shows through
  std::string caption;
};

// The rules of the appearance panel, without a window. Every choice but keep-on-top is shown at
// once in every open window through the program's appearance state; OK stores the choices, Cancel
// takes the preview back. The mark colours and the custom shading colours are stored the moment
// they are picked; Cancel stores the opening mark colours again and OK the ones it shows, so the
// next start shows what the panel left.
class ColourSettings : public SettingsPanelRules {
 public:
  enum Option {
    kShadeTheme,    // 0 "Custom", 1 "Blue", 2 "Green", 3 "Red", 4 "Silver"
    kPanelTheme,    // 0 "Office 2000", 1 "Office XP", 2 "Office 2003"
    kMenuTheme,     // 0 "Office 2000", 1 "Office XP", 2 "Office 2003", 3 "Windows", 4 "Whidbey", 5 "Office 2007"
    kEmulation,     // 0 "Blue", 1 "Olive", 2 "Silver", 3 "Auto", 4 "Media"
    kHidePresets,   // "No text"
    kClearPresets,  // "Transparent"
    kKeepOnTop,
    kShowMenuSyx,
    kShowMenuTxt,
    kShowMenuZip,
    kShowTbarSyx,
    kShowTbarTxt,
    kShowTbarZip,
    kOptionCount
  };
  enum Swatch { kEmptySwatch, kStoredSwatch, kCurrentSwatch, kCopyMoveSwatch, kPresetsSwatch, kSwatchCount };
  using Parts = std::array<OptionParts, kOptionCount>;

  // The captions that do something when clicked themselves (the others light their option).
  static constexpr int kShowMenusCaption = 2;
  static constexpr int kShowToolbarsCaption = 3;
  static constexpr int kSyxCaption = 25;  // then "txt", "zip"
  static constexpr int kAddedCaption = 28;
  static constexpr int kModifiedCaption = 29;

  ColourSettings(Registry& registry, Themes& themes, Appearance& appearance);
  ~ColourSettings() override;

  // The window's side. Each may stay empty; a dialog left empty is a dialog cancelled.
  std::function<void()> applyFont;
  std::function<void()> refreshSwatches;  // shows Swatches() and the patch-list font
  std::function<void()> redrawPatchBoxes;  // every open bank window's grid
  std::function<void()> repaint;           // the panel, after a shading change
  std::function<void(int index, OleColour colour)> showMarkColour;   // 0 added, 1 modified
  std::function<void(int index, OleColour colour)> showShadeColour;  // 0 start, 1 end
  std::function<bool(OleColour& colour)> chooseColour;
  std::function<bool(LogFont& font, OleColour& colour)> chooseFont;
  std::function<int()> pixelsPerInch;  // the main window's vertical resolution
  std::function<void(bool onTop)> setAlwaysOnTop;

  // Copies the settings, binds the thirteen options and selects them; selecting raises no Click.
  void Start(const Parts& parts);

  std::array<SwatchLook, kSwatchCount> Swatches() const;
  OleColour MarkColour(int index) const { return markShown_[Index2(index)]; }
  OleColour ShadeColour(int index) const { return shadeShown_[Index2(index)]; }
  const SettingsSnapshot& Snapshot() const { return snapshot_; }
  cCheckRadio& OptionObject(Option o) { return options_[o]; }

  // The swatch's box colour, from the colour dialog.
  void PickSwatchColour(int index);
  // The added (0) or modified (1) mark colour; stored at once.
  void PickMarkColour(int index);
  // The custom shading start (0) or end (1); only while the shading is "Custom"; stored at once.
  void PickShadeColour(int index);
  // The patch-list font, from the font dialog, in whole points.
  void ModifyFont();
  // The box colours, both empty-box options, the marks and the font back to the program's own;
  // nothing is written.
  void SetDefaults();
  // A click on caption k of the panel.
  void CaptionClick(int k);

  void Ok();
  void Cancel() override;

 private:
  static size_t Index2(int index) { return index == 0 ? 0 : 1; }
  enum class Answer { kChosen, kCancelled, kGone };
  // The dialogs run their own event loops: by their end the panel may have been closed, or even
  // destroyed, and then nothing more is done.
  Answer AskColour(OleColour& colour);
  Answer AskFont(LogFont& font, OleColour& colour);
  void ApplyOption(Option o, int16_t choice);
  // The rule of the grid of menu bar and toolbar boxes of window kind k: a kind never shows
  // neither.
  void GridClick(int32_t kind, bool menuBox);
  void ShowBar(bool menuBar, bool shown, int32_t kind);
  bool& BarFlag(bool menuBar, int32_t kind);
  OleColour& SwatchSetting(int index);
  void Refresh();
  void Redraw();
  void Write(const char* name, int32_t value);

  Registry& registry_;
  Themes& themes_;
  Appearance& appearance_;
  SettingsSnapshot snapshot_;
  std::array<cCheckRadio, kOptionCount> options_;
  std::array<OleColour, 2> markShown_{};
  std::array<OleColour, 2> shadeShown_{};
  std::array<bool, 2> markStored_{};
  bool keepOnTop_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tnr
