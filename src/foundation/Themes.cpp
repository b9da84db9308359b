/*
 * Holds the colour arithmetic and the stored looks of the program. BlendColours, ContrastText and
 * ReadableTextOver work on packed colours, and the tables give eleven numbered colours and four
 * shading pairs. Themes reads and writes its settings for the current user under "Multi" through
 * registry_. LoadColourSettings fills the theme numbers, custom colours and bars, and
 * SetShadingColours derives the shading from CurrentShadingScheme. LoadPatchListSettings fills the
 * list colours and font, and moves older settings to their newer names on the way. The list font
 * is kept as a little-endian byte record and the custom colours as sixteen four-byte colours.
 */
#include "foundation/Themes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "foundation/LittleEndian.h"

namespace tnr {

namespace {

constexpr std::string_view kMulti = "Multi";
constexpr RegRoot kUser = RegRoot::CurrentUser;

constexpr std::array<OleColour, 11> kColourTable = {
    Rgb(221, 221, 221), Rgb(255, 255, 255), Rgb(204, 238, 255), Rgb(204, 255, 238),
    Rgb(238, 255, 204), Rgb(255, 238, 204), Rgb(255, 204, 238), Rgb(238, 204, 255),
    Rgb(85, 255, 85),   Rgb(255, 85, 85),   Rgb(85, 85, 255)};

struct ShadingPair {
  OleColour start;
  OleColour end;
};
constexpr ShadingPair kBluePair{Rgb(213, 226, 247), Rgb(168, 192, 224)};
// Shading schemes 0 to 3 pick a pair by index. Scheme -1 reads its own pair from the settings and
// falls back to the blue pair.
constexpr std::array<ShadingPair, 4> kShadingPairs = {
    kBluePair,
    ShadingPair{Rgb(223, 247, 209), Rgb(155, 217, 183)},
    ShadingPair{Rgb(247, 209, 223), Rgb(217, 125, 155)},
    ShadingPair{Rgb(236, 236, 236), Rgb(192, 192, 192)}};

// In the list font record, the first 54 bytes carry fields, and an encoded record is padded with
// zeros to 64.
constexpr size_t kFontRecordUsed = 54;
constexpr size_t kFontRecordSize = 64;
constexpr size_t kFontNameBytes = 32;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::clamp(v, lo, hi); }

int32_t ReadLE32(std::string_view b, size_t at) { return static_cast<int32_t>(GetLE32(b, at)); }

// Halves to the even neighbour.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

OleColour BlendColours(OleColour a, OleColour b, int32_t amount) {
  // Amounts below 100 are percent of a, and from 100 on they are per mille of a; the rest is b.
  // Each channel rounds half up: an amount of 50 over channels 240 and 255 gives (12000 + 12750 +
  // 50) / 100 = 248.
  const int64_t d = amount < 100 ? 100 : 1000;
  auto mix = [&](int32_t ca, int32_t cb) {
    return static_cast<int32_t>((ca * int64_t{amount} + cb * (d - amount) + d / 2) / d);
  };
  return Rgb(mix(RedPart(a), RedPart(b)), mix(GreenPart(a), GreenPart(b)),
             mix(BluePart(a), BluePart(b)));
}

OleColour ContrastText(OleColour c) {
  // Rgb(100, 120, 140) sums to 360, under 384, so it gets white text.
  return RedPart(c) + GreenPart(c) + BluePart(c) < 384 ? kWhite : kBlack;
}

namespace {

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(OleColour c) {
  auto linear = [](int32_t channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedPart(c)) + 0.7152 * linear(GreenPart(c)) + 0.0722 * linear(BluePart(c));
}

// How far apart two colours read: the ratio of their relative luminances (sRGB), each plus 0.05,
// the lighter over the darker; 1 for two alike, 21 for black and white.
double ContrastRatio(OleColour a, OleColour b) {
  const double la = Luminance(a) + 0.05, lb = Luminance(b) + 0.05;
  return la > lb ? la / lb : lb / la;
}

}  // namespace

OleColour ReadableTextOver(std::span<const OleColour> grounds) {
  // Each text colour keeps its worst contrast over all the grounds, and the better worst case
  // wins. White wins a tie, and also wins when there are no grounds, since both stay at 21.
  double white = 21, black = 21;
  for (OleColour g : grounds) {
    white = std::min(white, ContrastRatio(kWhite, g));
    black = std::min(black, ContrastRatio(kBlack, g));
  }
  return black > white ? kBlack : kWhite;
}

OleColour TableColour(int32_t i) {
  // Indices outside 0 to 10 give 0.
  return i >= 0 && i < static_cast<int32_t>(kColourTable.size()) ? kColourTable[static_cast<size_t>(i)] : 0;
}

WindowBars WindowBars::FromBits(int32_t bits) {
  WindowBars w;
  // The flags use bits 1, 2, 4, 8, 16 and 32 in this order, and higher bits are ignored. ToBits
  // gives back the same six bits, so 63 sets every flag.
  w.BankMenus = (bits & 1) != 0;
  w.BankToolbar = (bits & 2) != 0;
  w.TextMenus = (bits & 4) != 0;
  w.TextToolbar = (bits & 8) != 0;
  w.ZipMenus = (bits & 16) != 0;
  w.ZipToolbar = (bits & 32) != 0;
  return w;
}

int32_t WindowBars::ToBits() const {
  return (BankMenus ? 1 : 0) | (BankToolbar ? 2 : 0) | (TextMenus ? 4 : 0) | (TextToolbar ? 8 : 0) |
         (ZipMenus ? 16 : 0) | (ZipToolbar ? 32 : 0);
}

PatchListFont DefaultFont() {
  PatchListFont f;
  f.Charset = 0;
  f.Name = "MS Sans Serif";
  f.Weight = 400;
  f.Italic = false;
  f.Size = 8.25f;
  return f;
}

PatchListFont DecodePatchListFont(std::string_view bytes) {
  // The record is cut or zero-padded to 54 bytes so that every field offset can be read, and
  // fields a short record lacks read as zero.
  std::string b(bytes.substr(0, kFontRecordUsed));
  b.resize(kFontRecordUsed, '\0');
  PatchListFont f;
  f.Charset = ReadLE32(b, 0);
  std::string name = b.substr(4, kFontNameBytes);
  // The name is cut at its first zero byte and trimmed of spaces at both ends, so a name of spaces
  // only becomes empty.
  name = name.substr(0, name.find('\0'));
  const size_t first = name.find_first_not_of(' ');
  const size_t last = name.find_last_not_of(' ');
  f.Name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
  f.Weight = ReadLE32(b, 36);
  f.Italic = ReadLE32(b, 40) != 0;
  // The size is a 32-bit float stored as its bit pattern.
  f.Size = std::bit_cast<float>(static_cast<uint32_t>(ReadLE32(b, 44)));
  f.Colour = static_cast<OleColour>(ReadLE32(b, 48));
  f.Strikethrough = static_cast<uint8_t>(b[52]);
  f.Underline = static_cast<uint8_t>(b[53]);
  return f;
}

std::string EncodePatchListFont(const PatchListFont& font) {
  std::string b(kFontRecordSize, '\0');
  PutLE32(b, 0, static_cast<uint32_t>(font.Charset));
  // Names longer than 32 bytes are cut. A full 32-byte name has no zero byte after it, which
  // decoding allows, since it reads at most 32 bytes.
  const std::string name = font.Name.substr(0, kFontNameBytes);
  std::copy(name.begin(), name.end(), b.begin() + 4);
  PutLE32(b, 36, static_cast<uint32_t>(font.Weight));
  // Italic is written with all bits set, and decoding takes any nonzero value as italic.
  PutLE32(b, 40, font.Italic ? 0xFFFFFFFFu : 0u);
  PutLE32(b, 44, std::bit_cast<uint32_t>(font.Size));
  PutLE32(b, 48, font.Colour);
  b[52] = static_cast<char>(font.Strikethrough);
  b[53] = static_cast<char>(font.Underline);
  return b;
}

PatchListColours DefaultColours() {
  PatchListColours c;
  c.Ex = TableColour(0);
  c.Px = TableColour(2);
  c.Sx = TableColour(3);
  c.Dx = TableColour(8);
  c.Fx = TableColour(2);
  c.FxH = false;
  c.FxH2 = false;
  c.Gx = Rgb(0, 224, 0);
  c.Gx2 = Rgb(224, 0, 0);
  return c;
}

void Themes::LoadColourSettings() {
  int32_t v = 0;
  // Absent settings give 2, 2, 4 and 0, and stored ones are clamped into 0..2, 0..5, 0..5 and
  // -1..3.
  CurrentPanelTheme = registry_.GetRegValue(kUser, kMulti, "ColourSchemeX", v) ? Clamp(v, 0, 2) : 2;
  CurrentMenuTheme = registry_.GetRegValue(kUser, kMulti, "ColourSchemeX2", v) ? Clamp(v, 0, 5) : 2;
  CurrentSystemTheme = registry_.GetRegValue(kUser, kMulti, "ColourSchemeX3", v) ? Clamp(v, 0, 5) : 4;
  CurrentShadingScheme = registry_.GetRegValue(kUser, kMulti, "ColourSchemeX4", v) ? Clamp(v, -1, 3) : 0;
  std::string custom;
  if (registry_.GetRegValue(kUser, kMulti, "CustomColours", custom)) {
    // A shorter stored string is padded with spaces, and only as many bytes as CustomColours holds
    // are copied, so any excess is dropped.
    custom.resize(std::max(custom.size(), CustomColours.size()), ' ');
    std::copy_n(custom.begin(), CustomColours.size(), CustomColours.begin());
  }
  Bars = WindowBars::FromBits(registry_.GetRegValue(kUser, kMulti, "MenusToolbars", v) ? v : 63);
}

bool Themes::SaveColourSettings() {
  // Each write comes before && ok, so a failed write does not skip the later ones, and the result
  // is true only when all of them succeed.
  bool ok = registry_.SetRegValue(kUser, kMulti, "ColourSchemeX", CurrentPanelTheme);
  ok = registry_.SetRegValue(kUser, kMulti, "ColourSchemeX2", CurrentMenuTheme) && ok;
  ok = registry_.SetRegValue(kUser, kMulti, "ColourSchemeX3", CurrentSystemTheme) && ok;
  ok = registry_.SetRegValue(kUser, kMulti, "ColourSchemeX4", CurrentShadingScheme) && ok;
  // The own pair is stored only for scheme -1, since the fixed schemes find theirs in the table.
  if (CurrentShadingScheme == -1) {
    ok = registry_.SetRegValue(kUser, kMulti, "ColourSchemeX4A", static_cast<int32_t>(ShadingColourMenuStart)) && ok;
    ok = registry_.SetRegValue(kUser, kMulti, "ColourSchemeX4B", static_cast<int32_t>(ShadingColourMenuEnd)) && ok;
  }
  const std::string custom(CustomColours.begin(), CustomColours.end());
  ok = registry_.SetRegValue(kUser, kMulti, "CustomColours", custom, true) && ok;
  ok = registry_.SetRegValue(kUser, kMulti, "MenusToolbars", Bars.ToBits()) && ok;
  return ok;
}

OleColour Themes::SetShadingColours() {
  // For a scheme outside -1..3, the start and end colours keep what they held before, and only the
  // panel end is worked out again.
  if (CurrentShadingScheme == -1) {
    int32_t v = 0;
    ShadingColourMenuStart = registry_.GetRegValue(kUser, kMulti, "ColourSchemeX4A", v)
                                 ? static_cast<OleColour>(v) : kBluePair.start;
    ShadingColourMenuEnd = registry_.GetRegValue(kUser, kMulti, "ColourSchemeX4B", v)
                               ? static_cast<OleColour>(v) : kBluePair.end;
  } else if (CurrentShadingScheme >= 0 && CurrentShadingScheme <= 3) {
    const ShadingPair& p = kShadingPairs[static_cast<size_t>(CurrentShadingScheme)];
    ShadingColourMenuStart = p.start;
    ShadingColourMenuEnd = p.end;
  }
  // The panel end lies between the pair, nearer the start colour.
  const OleColour s = ShadingColourMenuStart;
  const OleColour e = ShadingColourMenuEnd;
  // Each channel moves from the end toward the start by its share, rounded half to even. For the
  // blue pair: red 168 + 45 * 0.55 = 192.75 -> 193, green 192 + 34 * 0.6 = 212.4 -> 212, blue 224
  // + 23 * 0.65 = 238.95 -> 239.
  auto toward = [](int32_t start, int32_t end, double share) {
    return RoundEven(end + (start - end) * share);
  };
  ShadingColourPanelEnd = Rgb(toward(RedPart(s), RedPart(e), 0.55), toward(GreenPart(s), GreenPart(e), 0.6),
                              toward(BluePart(s), BluePart(e), 0.65));
  return ShadingColourPanelEnd;
}

OleColour Themes::PanelBackColour() {
  switch (CurrentSystemTheme) {
    case 1:
    case 5: panelBackColour_ = Rgb(221, 236, 254); break;
    case 2: panelBackColour_ = Rgb(243, 242, 231); break;
    case 3: panelBackColour_ = Rgb(238, 238, 244); break;
    // The other system themes, 0 and 4 among them, take the even blend of the palette's button
    // face and window background.
    default: panelBackColour_ = BlendColours(system_.buttonFace, system_.windowBackground, 50); break;
  }
  return panelBackColour_;
}

void Themes::LoadPatchListSettings() {
  // The defaults are set first, so each colour missing from the settings keeps its default.
  PatchColours = DefaultColours();
  int32_t v = 0;
  // A colour stored under its new name, else under its older name as a table index, converted
  // and written under the new name at once. Gives the older index when it migrated one.
  auto migrated = [&](std::string_view name, std::string_view older,
                      OleColour& colour) -> std::optional<int32_t> {
    if (registry_.GetRegValue(kUser, kMulti, name, v)) {
      colour = static_cast<OleColour>(v);
      return std::nullopt;
    }
    // The older index goes through TableColour, so an index outside the table becomes 0, and that
    // 0 is then written under the new name.
    if (!registry_.GetRegValue(kUser, kMulti, older, v)) return std::nullopt;
    colour = TableColour(v);
    registry_.SetRegValue(kUser, kMulti, name, static_cast<int32_t>(colour));
    return v;
  };
  migrated("ColourSchemeEx", "ColourSchemeP", PatchColours.Ex);
  migrated("ColourSchemePx", "ColourSchemeB", PatchColours.Px);
  migrated("ColourSchemeSx", "ColourSchemeF", PatchColours.Sx);
  migrated("ColourSchemeDx", "ColourSchemeD", PatchColours.Dx);
  // These two are read before the ColourSchemeFx migration, which overrides them when it moves an
  // older index.
  if (registry_.GetRegValue(kUser, kMulti, "ColourSchemeFxH", v)) PatchColours.FxH = v != 0;
  if (registry_.GetRegValue(kUser, kMulti, "ColourSchemeFxH2", v)) PatchColours.FxH2 = v != 0;
  if (const auto oldIndex = migrated("ColourSchemeFx", "ColourSchemeP2", PatchColours.Fx)) {
    // The older setting's index 1 (white) meant hidden presets.
    PatchColours.FxH = *oldIndex == 1;
    PatchColours.FxH2 = false;
    registry_.SetRegValue(kUser, kMulti, "ColourSchemeFxH", PatchColours.FxH ? -1 : 0);
    registry_.SetRegValue(kUser, kMulti, "ColourSchemeFxH2", 0);
  }
  if (registry_.GetRegValue(kUser, kMulti, "ColourSchemeGx", v)) PatchColours.Gx = static_cast<OleColour>(v);
  if (registry_.GetRegValue(kUser, kMulti, "ColourSchemeGx2", v)) PatchColours.Gx2 = static_cast<OleColour>(v);
  std::string record;
  ListFont = registry_.GetRegValue(kUser, kMulti, "Font", record) ? DecodePatchListFont(record) : DefaultFont();
}

std::array<OleColour, 16> Themes::CustomColourList() const {
  std::array<OleColour, 16> out{};
  const std::string_view bytes(reinterpret_cast<const char*>(CustomColours.data()), CustomColours.size());
  // Colour i is read from bytes 4i to 4i + 3, least significant first.
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<OleColour>(ReadLE32(bytes, i * 4));
  return out;
}

void Themes::SetCustomColourList(const std::array<OleColour, 16>& colours) {
  std::string bytes(CustomColours.size(), '\0');
  for (size_t i = 0; i < colours.size(); ++i) PutLE32(bytes, i * 4, colours[i]);
  // The sixteen colours are packed, four little-endian bytes each, into a string as long as
  // CustomColours, which is then copied over it.
  std::copy(bytes.begin(), bytes.end(), CustomColours.begin());
}

}  // namespace tnr
