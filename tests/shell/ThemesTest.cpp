/*
 * Tests the colour helpers and the Themes settings object against a temporary settings store. The
 * free-standing tests cover plain functions: blending, contrast text, channel extraction, the
 * numbered colour table and window-bar bit packing. The fixture tests write values under the
 * current user's "Multi" section, usually reopen the store, and build a fresh Themes with the same
 * three load calls. That way each check sees only what was persisted. Migration of older value
 * names, clamping, the font and custom-colour byte records, and saving are each checked in memory
 * and, where it matters, as stored values.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "foundation/Themes.h"

namespace tnr {
namespace {

using testing::TempSettings;

// Section name used by every fixture read and write; SetUp creates it because saving fails when it
// is absent.
constexpr std::string_view kMulti = "Multi";
constexpr RegRoot kUser = RegRoot::CurrentUser;

TEST(ColourArithmetic, BlendColours) {
  const OleColour c = Rgb(12, 200, 77);
  struct Case {
    OleColour a, b;
    int32_t amount;
    OleColour expected;
  } cases[] = {
      {c, c, 50, c},
      {kWhite, kBlack, 100, Rgb(26, 26, 26)},  // from 100 on, tenths of a percent
      {kWhite, kBlack, 99, Rgb(252, 252, 252)},
      {kWhite, kBlack, 600, Rgb(153, 153, 153)},
      {Rgb(10, 20, 30), Rgb(30, 40, 50), 50, Rgb(20, 30, 40)},  // halves round up
      {Rgb(255, 0, 0), Rgb(0, 0, 255), 0, Rgb(0, 0, 255)},
  };
  for (const Case& t : cases)
    EXPECT_EQ(BlendColours(t.a, t.b, t.amount), t.expected) << std::hex << t.a << " " << t.b << " " << std::dec
                                                            << t.amount;
}

TEST(ColourArithmetic, ContrastTextAndParts) {
  // The threshold is on the channel sum: 383 and below gets white text, and 384 or more gets
  // black.
  EXPECT_EQ(ContrastText(Rgb(128, 128, 127)), kWhite);  // sum 383
  EXPECT_EQ(ContrastText(Rgb(128, 128, 128)), kBlack);  // sum 384
  EXPECT_EQ(ContrastText(kBlack), kWhite);
  EXPECT_EQ(ContrastText(Rgb(255, 0, 0)), kWhite);
  // Red sits in the low byte, so 0x00336699 splits into red 0x99, green 0x66 and blue 0x33.
  const OleColour c = 0x00336699;
  EXPECT_EQ(RedPart(c), 0x99);
  EXPECT_EQ(GreenPart(c), 0x66);
  EXPECT_EQ(BluePart(c), 0x33);
}

// Indices 0 to 10 are in the table; 11 and -1 both give 0 rather than failing.
TEST(ColourArithmetic, TableColour) {
  const std::pair<int32_t, OleColour> rows[] = {
      {0, Rgb(221, 221, 221)}, {1, kWhite},           {2, Rgb(204, 238, 255)}, {5, Rgb(255, 238, 204)},
      {8, Rgb(85, 255, 85)},   {10, Rgb(85, 85, 255)}, {11, 0},                 {-1, 0}};
  for (auto [i, colour] : rows) EXPECT_EQ(TableColour(i), colour) << i;
  // Ex and Dx come from table entries 0 and 8, while Gx and Gx2 are fixed greens and reds outside
  // the table.
  const PatchListColours d = DefaultColours();
  EXPECT_EQ(d.Ex, TableColour(0));
  EXPECT_EQ(d.Dx, TableColour(8));
  EXPECT_EQ(d.Gx, Rgb(0, 224, 0));
  EXPECT_EQ(d.Gx2, Rgb(224, 0, 0));
}

TEST(ColourArithmetic, MenusToolbarsBits) {
  // 5 is bits 0 and 2, which are BankMenus and TextMenus; the loop then checks the round trip for
  // all 64 six-bit values.
  const WindowBars five = WindowBars::FromBits(5);
  EXPECT_TRUE(five.BankMenus);
  EXPECT_FALSE(five.BankToolbar);
  EXPECT_TRUE(five.TextMenus);
  EXPECT_FALSE(five.TextToolbar);
  EXPECT_FALSE(five.ZipMenus);
  EXPECT_FALSE(five.ZipToolbar);
  EXPECT_EQ(five.ToBits(), 5);
  for (int32_t bits = 0; bits < 64; ++bits) EXPECT_EQ(WindowBars::FromBits(bits).ToBits(), bits);
}

class ThemesTest : public ::testing::Test {
 protected:
  // Without this section SaveColourSettings returns false, as the last test shows.
  void SetUp() override { ASSERT_TRUE(settings_.reg().CreateRegKey(kUser, "Multi")); }
  // Colour settings load first, so SetShadingColours works from the stored scheme number before
  // the patch-list values are read.
  Themes Load() {
    Themes t(settings_.reg(), SystemColours{Rgb(200, 200, 200), kWhite});
    t.LoadColourSettings();
    t.SetShadingColours();
    t.LoadPatchListSettings();
    return t;
  }
  void Set(std::string_view name, int32_t v) { ASSERT_TRUE(settings_.reg().SetRegValue(kUser, kMulti, name, v)); }
  // Gives nullopt when the value is absent, so a test can tell "never written" from a stored zero.
  std::optional<int32_t> Stored(std::string_view name) {
    int32_t v = 0;
    return settings_.reg().GetRegValue(kUser, kMulti, name, v) ? std::optional<int32_t>(v) : std::nullopt;
  }
  TempSettings settings_;
};

TEST_F(ThemesTest, MissingValuesTakeTheirDefaults) {
  const Themes t = Load();
  EXPECT_EQ(t.CurrentPanelTheme, 2);
  EXPECT_EQ(t.CurrentMenuTheme, 2);
  EXPECT_EQ(t.CurrentSystemTheme, 4);
  EXPECT_EQ(t.CurrentShadingScheme, 0);
  EXPECT_EQ(t.ShadingColourMenuStart, Rgb(213, 226, 247));
  EXPECT_EQ(t.Bars.ToBits(), 63);
  EXPECT_EQ(t.CustomColours, (std::array<uint8_t, 64>{}));
  EXPECT_EQ(t.PatchColours, DefaultColours());
  EXPECT_EQ(t.ListFont, DefaultFont());
  // No older value names exist here, so loading must not write their newer replacements.
  EXPECT_FALSE(Stored("ColourSchemeEx"));  // nothing to migrate, nothing written
}

TEST_F(ThemesTest, ThemeNumbersAreClamped) {
  struct Case {
    const char* name;
    int32_t stored;
    // A member pointer lets one table cover the four theme fields.
    int32_t Themes::*field;
    int32_t expected;
  } cases[] = {
      {"ColourSchemeX3", 7, &Themes::CurrentSystemTheme, 5},  {"ColourSchemeX", -3, &Themes::CurrentPanelTheme, 0},
      {"ColourSchemeX4", 3, &Themes::CurrentShadingScheme, 3}, {"ColourSchemeX4", 9, &Themes::CurrentShadingScheme, 3},
      {"ColourSchemeX4", -5, &Themes::CurrentShadingScheme, -1}, {"ColourSchemeX2", 6, &Themes::CurrentMenuTheme, 5},
      {"ColourSchemeX", 1, &Themes::CurrentPanelTheme, 1},
  };
  for (const Case& c : cases) {
    Set(c.name, c.stored);
    // Reopening makes Load read what was persisted, not what is cached. Values from earlier rows
    // stay, but each row checks only its own field.
    settings_.Reopen();
    EXPECT_EQ(Load().*c.field, c.expected) << c.name << " = " << c.stored;
  }
}

// Shading schemes run from -1 to 3, and 9 clamps to 3 above. SetShadingColours returns the panel
// end and also stores it in ShadingColourPanelEnd.
TEST_F(ThemesTest, ShadingPairsAndTheirPanelEnds) {
  struct Case {
    int32_t scheme;
    OleColour start, end, panelEnd;
  } cases[] = {
      {0, Rgb(213, 226, 247), Rgb(168, 192, 224), Rgb(193, 212, 239)},
      {1, Rgb(223, 247, 209), Rgb(155, 217, 183), Rgb(192, 235, 200)},
      {2, Rgb(247, 209, 223), Rgb(217, 125, 155), Rgb(234, 175, 199)},
      {3, Rgb(236, 236, 236), Rgb(192, 192, 192), Rgb(216, 218, 221)},
  };
  Themes t(settings_.reg(), {});
  for (const Case& c : cases) {
    t.CurrentShadingScheme = c.scheme;
    EXPECT_EQ(t.SetShadingColours(), c.panelEnd) << c.scheme;
    EXPECT_EQ(t.ShadingColourMenuStart, c.start) << c.scheme;
    EXPECT_EQ(t.ShadingColourMenuEnd, c.end) << c.scheme;
    EXPECT_EQ(t.ShadingColourPanelEnd, c.panelEnd) << c.scheme;
  }
  // Outside -1..3 the pair stays.
  t.CurrentShadingScheme = 7;
  // Scheme 7 is outside -1..3, so the pair from scheme 3, set last in the loop, stays.
  t.SetShadingColours();
  EXPECT_EQ(t.ShadingColourMenuStart, Rgb(236, 236, 236));
}

// Scheme -1 takes each colour of the pair from its own stored value. Only the start is stored
// here, so the end falls back to scheme 0's end colour.
TEST_F(ThemesTest, CustomShadingPairFallsBackPerColour) {
  Set("ColourSchemeX4", -1);
  Set("ColourSchemeX4A", static_cast<int32_t>(Rgb(10, 20, 30)));
  const Themes t = Load();
  EXPECT_EQ(t.ShadingColourMenuStart, Rgb(10, 20, 30));
  EXPECT_EQ(t.ShadingColourMenuEnd, Rgb(168, 192, 224));
}

TEST_F(ThemesTest, PanelBackColourFollowsTheSystemTheme) {
  Themes t(settings_.reg(), SystemColours{Rgb(200, 200, 200), kWhite});
  // Themes 1 and 5 share a colour, as do 0 and 4.
  const std::pair<int32_t, OleColour> rows[] = {{1, Rgb(221, 236, 254)}, {5, Rgb(221, 236, 254)},
                                                {2, Rgb(243, 242, 231)}, {3, Rgb(238, 238, 244)},
                                                {4, Rgb(228, 228, 228)}, {0, Rgb(228, 228, 228)}};
  for (auto [theme, colour] : rows) {
    t.CurrentSystemTheme = theme;
    EXPECT_EQ(t.PanelBackColour(), colour) << theme;
    EXPECT_EQ(t.StoredPanelBackColour(), colour) << theme;
  }
}

// Older values hold table indices; loading maps each one through TableColour into its newer field.
TEST_F(ThemesTest, EachOlderColourIsMigratedAndWrittenBack) {
  Set("ColourSchemeP", 8);
  Set("ColourSchemeB", 9);
  Set("ColourSchemeF", 10);
  Set("ColourSchemeD", 3);
  Set("ColourSchemeP2", 1);
  // FxH2 of -1 here with P2 of 1 ends as FxH true and FxH2 false.
  Set("ColourSchemeFxH2", -1);
  settings_.Reopen();
  const Themes t = Load();
  EXPECT_EQ(t.PatchColours.Ex, TableColour(8));
  EXPECT_EQ(t.PatchColours.Px, TableColour(9));
  EXPECT_EQ(t.PatchColours.Sx, TableColour(10));
  EXPECT_EQ(t.PatchColours.Dx, TableColour(3));
  EXPECT_EQ(t.PatchColours.Fx, TableColour(1));
  EXPECT_TRUE(t.PatchColours.FxH);    // the older value was 1
  EXPECT_FALSE(t.PatchColours.FxH2);  // and the migration clears this one

  // After a reopen the migrated values must be in the store: colours as plain integers, FxH true
  // as -1 and FxH2 as 0.
  settings_.Reopen();
  EXPECT_EQ(Stored("ColourSchemeEx"), static_cast<int32_t>(TableColour(8)));
  EXPECT_EQ(Stored("ColourSchemePx"), static_cast<int32_t>(TableColour(9)));
  EXPECT_EQ(Stored("ColourSchemeSx"), static_cast<int32_t>(TableColour(10)));
  EXPECT_EQ(Stored("ColourSchemeDx"), static_cast<int32_t>(TableColour(3)));
  EXPECT_EQ(Stored("ColourSchemeFx"), static_cast<int32_t>(TableColour(1)));
  EXPECT_EQ(Stored("ColourSchemeFxH"), -1);
  EXPECT_EQ(Stored("ColourSchemeFxH2"), 0);
}

// When a newer name is present, its older counterpart (P for Ex, P2 for Fx) is ignored, and the
// newer value is left as stored.
TEST_F(ThemesTest, NewerValuesWinOverOlderOnes) {
  Set("ColourSchemeEx", static_cast<int32_t>(Rgb(1, 2, 3)));
  Set("ColourSchemeP", 8);
  Set("ColourSchemeFx", static_cast<int32_t>(Rgb(4, 5, 6)));
  Set("ColourSchemeP2", 1);
  Set("ColourSchemeFxH", 0);
  Set("ColourSchemeGx", static_cast<int32_t>(Rgb(7, 8, 9)));
  const Themes t = Load();
  EXPECT_EQ(t.PatchColours.Ex, Rgb(1, 2, 3));
  EXPECT_EQ(t.PatchColours.Fx, Rgb(4, 5, 6));
  EXPECT_FALSE(t.PatchColours.FxH);
  EXPECT_EQ(t.PatchColours.Gx, Rgb(7, 8, 9));
  EXPECT_EQ(Stored("ColourSchemeEx"), static_cast<int32_t>(Rgb(1, 2, 3)));
}

TEST_F(ThemesTest, ShortFontRecord) {
  // The record is shorter than the 64-byte layout: the character set is at byte 0 and the name at
  // bytes 4 to 19, so only 16 of the 24 letters fit. Every field past the end reads as zero.
  std::string record(20, '\0');
  record[0] = 1;  // character set
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWX";
  std::copy(name.begin(), name.begin() + 16, record.begin() + 4);
  ASSERT_TRUE(settings_.reg().SetRegValue(kUser, kMulti, "Font", record, true));
  settings_.Reopen();
  const PatchListFont f = Load().ListFont;
  EXPECT_EQ(f.Charset, 1);
  EXPECT_EQ(f.Name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(f.Weight, 0);
  EXPECT_EQ(f.Size, 0.0f);
  EXPECT_EQ(f.Colour, 0u);
  EXPECT_FALSE(f.Italic);
}

TEST_F(ThemesTest, FontRecordRoundTrip) {
  PatchListFont f;
  f.Charset = 238;
  f.Name = "Arial Narrow";
  f.Weight = 700;
  f.Italic = true;
  f.Size = 9.5f;
  f.Colour = Rgb(0, 0, 128);
  f.Strikethrough = 1;
  f.Underline = 1;
  const std::string record = EncodePatchListFont(f);
  // Layout checks: the name starts at byte 4, Italic true is four 0xFF bytes at offset 40, and
  // bytes 54 to 63 stay zero.
  ASSERT_EQ(record.size(), 64u);
  EXPECT_EQ(record.substr(4, 12), "Arial Narrow");
  EXPECT_EQ(record.substr(40, 4), std::string(4, '\xFF'));  // Italic as -1
  EXPECT_EQ(record.substr(54), std::string(10, '\0'));
  ASSERT_TRUE(settings_.reg().SetRegValue(kUser, kMulti, "Font", record, true));
  settings_.Reopen();
  EXPECT_EQ(Load().ListFont, f);
  // Blanks around the name go; a name of 32 characters has no room for a zero.
  f.Name = std::string(32, 'N');
  // A 32-character name fills its field with no terminator and still decodes whole.
  EXPECT_EQ(DecodePatchListFont(EncodePatchListFont(f)).Name, f.Name);
  std::string padded = EncodePatchListFont(f);
  // This writes "  Ab " at offsets 4 to 8 and a zero at 9. Decoding stops at the zero and trims
  // the blanks, giving "Ab".
  padded.replace(4, 5, "  Ab ");
  padded[9] = '\0';
  EXPECT_EQ(DecodePatchListFont(padded).Name, "Ab");
}

TEST_F(ThemesTest, CustomColoursShortAndWhole) {
  // A 10-byte record is padded with spaces to 64 bytes. CustomColourList reads the bytes as 16
  // little-endian words, so "ABCD" becomes 0x44434241.
  ASSERT_TRUE(settings_.reg().SetRegValue(kUser, kMulti, "CustomColours", "ABCDEFGHIJ", true));
  settings_.Reopen();
  Themes t = Load();
  std::array<uint8_t, 64> expected;
  expected.fill(' ');
  std::string abc = "ABCDEFGHIJ";
  std::copy(abc.begin(), abc.end(), expected.begin());
  EXPECT_EQ(t.CustomColours, expected);
  EXPECT_EQ(t.CustomColourList()[0], 0x44434241u);
}

TEST_F(ThemesTest, SavedSettingsLoadBack) {
  Themes t(settings_.reg(), {});
  t.CurrentPanelTheme = 1;
  t.CurrentMenuTheme = 5;
  t.CurrentSystemTheme = 3;
  t.CurrentShadingScheme = -1;
  t.ShadingColourMenuStart = Rgb(1, 2, 3);
  t.ShadingColourMenuEnd = Rgb(4, 5, 6);
  // 42 is bits 1, 3 and 5, the three toolbar flags in the order FromBits uses.
  t.Bars = WindowBars::FromBits(42);
  std::array<OleColour, 16> custom{};
  for (size_t i = 0; i < custom.size(); ++i) custom[i] = Rgb(static_cast<int>(i), 0, 255 - static_cast<int>(i));
  custom[15] = 0;  // a record whose last byte is zero comes back whole
  t.SetCustomColourList(custom);
  ASSERT_TRUE(t.SaveColourSettings());
  settings_.Reopen();
  const Themes back = Load();
  EXPECT_EQ(back.CurrentPanelTheme, 1);
  EXPECT_EQ(back.CurrentMenuTheme, 5);
  EXPECT_EQ(back.CurrentSystemTheme, 3);
  EXPECT_EQ(back.CurrentShadingScheme, -1);
  EXPECT_EQ(back.ShadingColourMenuStart, Rgb(1, 2, 3));
  EXPECT_EQ(back.ShadingColourMenuEnd, Rgb(4, 5, 6));
  EXPECT_EQ(back.Bars.ToBits(), 42);
  EXPECT_EQ(back.CustomColourList(), custom);

  // A preset scheme leaves the stored custom pair alone.
  Themes blue(settings_.reg(), {});
  // Scheme 0 is a preset, so saving must leave ColourSchemeX4A holding the custom start saved
  // above.
  blue.CurrentShadingScheme = 0;
  blue.SetShadingColours();
  ASSERT_TRUE(blue.SaveColourSettings());
  EXPECT_EQ(Stored("ColourSchemeX4A"), static_cast<int32_t>(Rgb(1, 2, 3)));
}

TEST(ThemesWithoutSettings, SavingWithoutTheSectionFails) {
  // The store has no "Multi" section, so there is nowhere to save.
  MemorySettings user, machine;
  Registry reg(user, machine);
  Themes t(reg, {});
  EXPECT_FALSE(t.SaveColourSettings());
}

}  // namespace
}  // namespace tnr
