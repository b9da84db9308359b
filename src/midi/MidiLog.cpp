/*
 * Turns MIDI traffic and port events into tab-separated text lines and passes them to the log
 * window, writing nothing while no window is attached. The hex helpers underneath zero-pad numbers
 * to a minimum width.
 */
#include "midi/MidiLog.h"

namespace tnr {
namespace detail {

// Builds the digits from the lowest nibble upward, inserting each at the front. The do-while
// yields "0" for zero. Padding only widens: Hex(0x5, 2) gives "05", while Hex(0x1F3, 2) keeps
// "1F3".
std::string Hex(uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
  return s;
}

}  // namespace detail

namespace {
// A number in hex, at least two digits (larger values keep all their digits).
std::string HH(int v) { return detail::Hex(static_cast<uint32_t>(v), 2); }
}  // namespace

// The window check comes first, so no hex text is built when nothing would show it.
void MidiLog::LogMidi(const std::string& label, std::span<const uint8_t> bytes) {
  if (!window) return;
  window->AddText(label + "\t" + HexBytes(bytes, 2, " "));
}

void MidiLog::Line(const std::string& text) {
  if (window) window->AddText(text);
}

std::string HexByte(uint8_t b) { return detail::Hex(b, 2); }

std::string BankSelectLine(int status, int bank) { return "CC\t" + HH(status) + ", 00, " + HH(bank); }

std::string ProgramChangeLine(int status, int program) { return "PC\t" + HH(status) + ", " + HH(program); }

std::string ReceivedControlLine(int status, int data1, int data2) {
  return "Rx CC\t" + HH(status) + ", " + HH(data1) + ", " + HH(data2);
}

std::string ReceivedProgramLine(int status, int data1) { return "Rx PC\t" + HH(status) + ", " + HH(data1); }

std::string PortOpenedLine(bool input, int index, const std::string& deviceName) {
  return std::string(input ? "Opened MIDI input device number " : "Opened MIDI output device number ") +
         std::to_string(index) + " (" + deviceName + ")";
}

std::string PortClosedLine(bool input) { return input ? "Closed MIDI in" : "Closed MIDI out"; }

// Rethrows only to read the message. A null pointer or a non-std exception leaves "unknown error".
std::string CallbackErrorLine(const std::string& call, std::exception_ptr error) {
  std::string what = "unknown error";
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  return "Error\t" + call + ": " + what;
}

}  // namespace tnr
