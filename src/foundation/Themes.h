#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace tnr {

// Colours as the settings and the plug-ins keep them: 0x00BBGGRR, red in the low byte.
using OleColour = uint32_t;

constexpr OleColour Rgb(int r, int g, int b) {
  return static_cast<OleColour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr OleColour kWhite = Rgb(255, 255, 255);
constexpr OleColour kBlack = 0;

inline int32_t RedPart(OleColour c) { return static_cast<int32_t>(c & 0xFF); }
inline int32_t GreenPart(OleColour c) { return static_cast<int32_t>((c >> 8) & 0xFF); }
inline int32_t BluePart(OleColour c) { return static_cast<int32_t>((c >> 16) & 0xFF); }

// Per channel amount/d of a and the rest of b, rounded half up; d is 100 for an amount below 100,
// else 1000 (50 is half and half, 600 is 60 % of a).
OleColour BlendColours(OleColour a, OleColour b, int32_t amount);

// The text colour readable on a background: white on a dark one (channel sum below 384), else black.
OleColour ContrastText(OleColour c);

// Of white and black, the text colour whose contrast with the least favourable of `grounds` (the
// colours the text is written over) is the greater; white when there are none.
OleColour ReadableTextOver(std::span<const OleColour> grounds);

// The fixed eleven-colour table that older settings index into; 0 outside 0..10.
OleColour TableColour(int32_t i);

// The system colours the plain panel back colour is blended from (the platform reads its palette).
struct SystemColours {
  OleColour buttonFace = Rgb(240, 240, 240);
  OleColour windowBackground = kWhite;
};

// Menu bar and toolbar shown, per window kind; kept in the settings as the bits 1, 2, 4, 8, 16, 32.
struct WindowBars {
  bool BankMenus = false;
  bool BankToolbar = false;
  bool TextMenus = false;
  bool TextToolbar = false;
  bool ZipMenus = false;
  bool ZipToolbar = false;

  static WindowBars FromBits(int32_t bits);
  int32_t ToBits() const;
};

// The font of the bank windows' patch list, and its settings record "Font": 64 bytes, of which the
// first 54 carry Charset (0-3), Name (4-35, ANSI, up to the first zero), Weight (36-39), Italic
// (40-43, -1 true), Size (44-47, IEEE single), Colour (48-51), Strikethrough (52), Underline (53).
struct PatchListFont {
  int32_t Charset = 0;
  std::string Name;
  int32_t Weight = 0;
  bool Italic = false;
  float Size = 0;
  OleColour Colour = 0;
  uint8_t Strikethrough = 0;
  uint8_t Underline = 0;

  bool operator==(const PatchListFont&) const = default;
};
PatchListFont DefaultFont();
// A record shorter than 54 bytes is taken as padded with zero bytes; the name loses its blanks.
PatchListFont DecodePatchListFont(std::string_view bytes);
std::string EncodePatchListFont(const PatchListFont& font);

// The patch boxes' colours and the two options of the empty boxes.
struct PatchListColours {
  OleColour Ex = 0;  // empty
  OleColour Px = 0;  // stored
  OleColour Sx = 0;  // current
  OleColour Dx = 0;  // copy and move
  OleColour Fx = 0;  // presets
  bool FxH = false;   // hide presets
  bool FxH2 = false;  // clear presets
  OleColour Gx = 0;   // mark of added patches, not yet saved
  OleColour Gx2 = 0;  // mark of modified patches

  bool operator==(const PatchListColours&) const = default;
};
PatchListColours DefaultColours();

// The program's appearance state: theme choices, shading colours, the panel back colour, the
// colour dialog's custom colours, the menu bar and toolbar flags and the patch-list colours and
// font. One object for the program, read and written through the settings section "Multi".
struct Themes {
  Themes(Registry& registry, SystemColours system) : registry_(registry), system_(system) {}

  int32_t CurrentPanelTheme = 0;     // 0..2: the main window's menu panel look
  int32_t CurrentMenuTheme = 0;      // 0..5: command-bar theme of bank, text and zip windows
  int32_t CurrentSystemTheme = 0;    // 0..5: colour scheme of panels, scroll bars, command bars
  int32_t CurrentShadingScheme = 0;  // -1 custom, 0 blue, 1 green, 2 red, 3 silver
  OleColour ShadingColourMenuStart = 0;
  OleColour ShadingColourMenuEnd = 0;
  OleColour ShadingColourPanelEnd = 0;
  std::array<uint8_t, 64> CustomColours{};  // sixteen colours, four bytes each, little-endian
  WindowBars Bars;
  PatchListColours PatchColours;
  PatchListFont ListFont;

  // Reads the four theme numbers (each clamped), CustomColours and MenusToolbars; a value that
  // is missing leaves its default.
  void LoadColourSettings();
  // Writes the four theme numbers, the custom shading pair when the scheme is custom,
  // CustomColours and MenusToolbars. False when a write failed.
  bool SaveColourSettings();
  // Sets the shading pair from the scheme (a custom colour that cannot be read falls back to
  // blue's) and returns the derived panel end colour; a scheme outside -1..3 changes nothing.
  OleColour SetShadingColours();
  // Recomputes the plain back colour of dialogs and text and zip windows from the system theme.
  OleColour PanelBackColour();
  OleColour StoredPanelBackColour() const { return panelBackColour_; }
  // The patch-list colours and font: defaults first, then the stored values; a colour kept under
  // its older name (an index into the colour table) is converted and written under the new one.
  void LoadPatchListSettings();

  // The custom colours as colours, in dialog order, and back.
  std::array<OleColour, 16> CustomColourList() const;
  void SetCustomColourList(const std::array<OleColour, 16>& colours);

 private:
  Registry& registry_;
  SystemColours system_;
  OleColour panelBackColour_ = 0;
};

}  // namespace tnr
