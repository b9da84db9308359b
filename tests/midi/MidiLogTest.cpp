/*
 * Checks three things: the MIDI log's hex formatting helpers, the fixed text lines it builds for
 * sent and received messages and port events, and the rule that output reaches a sink only while a
 * window is attached and logging is on. The Lines sink records every line so that order and exact
 * text can be compared.
 */
#include "midi/MidiLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tnr {
namespace {

// Keeps each line that MidiLog hands to AddText, in arrival order.
struct Lines : MidiLogSink {
  std::vector<std::string> lines;
  void AddText(const std::string& line) override { lines.push_back(line); }
};

// Each element is padded to two hex digits per byte of its type: uint8_t gives 2, uint16_t gives 4
// and int32_t gives 8, and -1 shows as FFFFFFFF. A width argument sets the digit count, but a
// longer value still prints whole: width 2 gives 01 and BEEF.
TEST(MidiLog, HexBytesPadsPerWidthAndNeverCuts) {
  const uint8_t bytes[] = {0x0F, 0xA0};
  const uint16_t words[] = {0x1, 0xBEEF};
  const int32_t longs[] = {0x2A, -1};
  EXPECT_EQ(HexBytes(std::span<const uint8_t>(bytes), std::nullopt, " "), "0F A0");
  EXPECT_EQ(HexBytes(std::span<const uint16_t>(words), std::nullopt, ","), "0001,BEEF");
  EXPECT_EQ(HexBytes(std::span<const int32_t>(longs), std::nullopt, " "), "0000002A FFFFFFFF");
  EXPECT_EQ(HexBytes(std::span<const uint16_t>(words), 2, "-"), "01-BEEF");
  // An empty span gives an empty string, with no separator.
  EXPECT_EQ(HexBytes(std::span<const uint8_t>(), std::nullopt, " "), "");
  // A single value gets the separator after it, even with nothing following.
  EXPECT_EQ(HexBytes(uint8_t{0x7}, std::nullopt, ";"), "07;");
  EXPECT_EQ(HexBytes(int16_t{0x12C}, std::nullopt, ""), "012C");
  EXPECT_EQ(HexBytes(int32_t{0x12C}, 1, " "), "12C ");
  EXPECT_EQ(HexByte(0x05), "05");
  EXPECT_EQ(HexByte(0xF7), "F7");
}

TEST(MidiLog, LineFormats) {
  // The value prints in hex at least two digits wide, so 300 becomes 12C and 1 becomes 01.
  EXPECT_EQ(BankSelectLine(0xB2, 300), "CC\tB2, 00, 12C");
  EXPECT_EQ(BankSelectLine(0xB0, 1), "CC\tB0, 00, 01");
  EXPECT_EQ(ProgramChangeLine(0xC2, 11), "PC\tC2, 0B");
  EXPECT_EQ(ReceivedControlLine(0xB0, 0x50, 0x7F), "Rx CC\tB0, 50, 7F");
  EXPECT_EQ(ReceivedProgramLine(0xCF, 0), "Rx PC\tCF, 00");
  EXPECT_EQ(PortOpenedLine(true, 2, "BOSS GT-10"), "Opened MIDI input device number 2 (BOSS GT-10)");
  EXPECT_EQ(PortOpenedLine(false, 0, "Out"), "Opened MIDI output device number 0 (Out)");
  EXPECT_EQ(PortClosedLine(true), "Closed MIDI in");
  EXPECT_EQ(PortClosedLine(false), "Closed MIDI out");
  // A std::exception contributes its what() text; anything else thrown, here an int, becomes
  // "unknown error".
  EXPECT_EQ(CallbackErrorLine("EditValue", std::make_exception_ptr(std::runtime_error("gone"))),
            "Error\tEditValue: gone");
  EXPECT_EQ(CallbackErrorLine("QueueEmpty", std::make_exception_ptr(42)),
            "Error\tQueueEmpty: unknown error");
}

TEST(MidiLog, WritesOnlyToAnOpenWindowAndClosingSwitchesOff) {
  MidiLog log;
  const uint8_t msg[] = {0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0xF7};
  // With no window set, LogMidi and Line write nothing and do not fail.
  log.LogMidi("Tx", msg);  // no window: nothing, no crash
  log.Line("Closed MIDI out");

  Lines window;
  log.window = &window;
  log.logIn = log.logOut = true;
  log.LogMidi("Tx", msg);
  // An empty message still gives its label and the tab.
  log.LogMidi("Edit", std::span<const uint8_t>());
  log.Line("Closed MIDI out");
  ASSERT_EQ(window.lines.size(), 3u);
  EXPECT_EQ(window.lines[0], "Tx\tF0 41 10 00 46 12 F7");
  EXPECT_EQ(window.lines[1], "Edit\t");
  EXPECT_EQ(window.lines[2], "Closed MIDI out");

  // After WindowClosed both flags are false, and nothing more reaches the sink even though window
  // still points at it.
  log.WindowClosed();
  EXPECT_FALSE(log.logIn);
  EXPECT_FALSE(log.logOut);
  log.LogMidi("Tx", msg);
  EXPECT_EQ(window.lines.size(), 3u);
}

}  // namespace
}  // namespace tnr
