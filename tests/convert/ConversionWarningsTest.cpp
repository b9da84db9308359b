/*
 * Tests ConversionErrorText, which turns a 32-bit flag word into warning lines. The sign bit picks
 * a second set of texts, and each other set bit adds its set's text, ended by CRLF, in rising bit
 * order. A table checks empty words, bits with no text and bits shared by both sets, and a second
 * test lists all first-set texts at once.
 */
#include "convert/ConversionWarnings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tnr {
namespace {

// Shifting an unsigned 1 lets B(31) reach the sign bit without signed overflow.
constexpr int32_t B(int bit) { return static_cast<int32_t>(1u << bit); }

TEST(ConversionErrorText, GivesTheTextsOfTheSelectedSetInBitOrder) {
  struct Case {
    const char* name;
    int32_t flags;
    std::string text;
  };
  // INT32_MIN sets only bit 31, so OR-ing it in selects the second set.
  const Case cases[] = {
      {"no warning", 0, ""},
      {"second set, no warning", INT32_MIN, ""},
      {"first set, bits 0 and 1",
       3,
       "FB/SG and TR together -> only FB/SG selected\r\n"
       "EXT OD/DS and OD together -> only OD selected\r\n"},
      {"second set, bits 5 and 0", INT32_MIN | B(5) | B(0),
       "AW and FX1 and FX2 together -> only FX and FX2 selected\r\n"
       "One or more assign targets not supported\r\n"},
      {"second set, bits 1 and 2", INT32_MIN | B(2) | B(1),
       "Pedal SW target not supported\r\nCTL Pedal target not supported\r\n"},
      {"a bit without a second-set text", INT32_MIN | B(3), ""},
      {"second set, a hold delay and a trigger the target lacks", INT32_MIN | B(7) | B(4),
       "DD hold -> single\r\nI-PDL trig source not supported\r\n"},
      {"first-set bit 26 is the last effect text", B(26),
       "PAN and SFX together -> only SFX selected\r\n"},
      {"first-set bit 30 has no text", B(30), ""},
      {"a delay time given as the nearest, in either set", B(29), "Delay time not supported -> nearest time\r\n"},
      {"the same in the second set", INT32_MIN | B(29), "Delay time not supported -> nearest time\r\n"},
      {"damaged source, first set", B(27) | B(28),
       "Effect chain order not valid -> default order\r\n"
       "Values out of range -> default values\r\n"},
      {"damaged source and pedal bend, second set", INT32_MIN | B(28) | B(19),
       "PB not supported\r\nValues out of range -> default values\r\n"},
      {"the same bit reads differently in the two sets", B(1),
       "EXT OD/DS and OD together -> only OD selected\r\n"},
  };
  // Each failure is tagged with its case name.
  for (const Case& c : cases) EXPECT_EQ(ConversionErrorText(c.flags), c.text) << c.name;
}

TEST(ConversionErrorText, ListsEveryFirstSetWarningOnce) {
  // B(27) - 1 = 0x07FFFFFF; bit 31 is clear, so this is the first set.
  const std::string all = ConversionErrorText(B(27) - 1);  // bits 0..26
  int lines = 0;
  // Counts CRLF endings; stepping past each pair by two never counts it twice.
  for (size_t p = all.find("\r\n"); p != std::string::npos; p = all.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 27);
  // rfind from position 0 holds only when the text starts with bit 0's line.
  EXPECT_EQ(all.rfind("FB/SG and TR together", 0), 0u);
  // Two adjacent texts must appear in this order.
  EXPECT_NE(all.find("W-PDL not supported\r\nCS/LM & FB/SG together"), std::string::npos);
}

}  // namespace
}  // namespace tnr
