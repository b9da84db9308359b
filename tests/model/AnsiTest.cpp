/*
 * Tests AnsiToUtf8 and Utf8ToAnsi on three properties: all 256 byte values survive a round trip,
 * single-byte codes map to the expected Unicode characters in both directions, and characters or
 * malformed UTF-8 that have no single-byte code come back as one "?" each.
 */
#include <gtest/gtest.h>

#include "model/Ansi.h"

namespace tnr {
namespace {

TEST(AnsiTest, EveryByteRoundTrips) {
  std::string all;
  // Byte 0 is included; std::string keeps it, so the comparison covers all 256 values.
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiTest, KnownCharacters) {
  struct Case { const char* ansi; const char* utf8; };
  const Case cases[] = {
      {"\x80", "\u20AC"}, {"\x99", "\u2122"}, {"\xBB", "\u00BB"}, {"\xAB", "\u00AB"},
      {"\xE9t\xE9", "\u00E9t\u00E9"}, {"\x9F", "\u0178"}, {"Plain", "Plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
  }
}

TEST(AnsiTest, CharactersWithoutAnAnsiCodeBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("\u4E2D!"), "?!");
  EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x8E\xB8"), "?");  // a guitar emoji
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");            // truncated sequence
  EXPECT_EQ(Utf8ToAnsi("\xFF\x41"), "?A");         // invalid lead byte
}

}  // namespace
}  // namespace tnr
