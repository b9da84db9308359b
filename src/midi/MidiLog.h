#pragma once
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>

namespace tnr {

// Where the lines of the MIDI debug log go: the text window captioned "MIDI debug" implements it.
class MidiLogSink {
 public:
  virtual ~MidiLogSink() = default;
  virtual void AddText(const std::string& line) = 0;
  // Brings the window onto the screen (it is made hidden).
  virtual void ShowLog() {}
};

// The two logging switches and the debug window. Senders and receivers test the switch of their
// direction before they write.
struct MidiLog {
  bool logIn = false;
  bool logOut = false;
  MidiLogSink* window = nullptr;

  // label, a tab, then the bytes as upper-case hex pairs separated by spaces; nothing without a window.
  void LogMidi(const std::string& label, std::span<const uint8_t> bytes);
  // A plain line (port opened or closed); nothing without a window.
  void Line(const std::string& text);
  // The user closed the window: both switches go off with it.
  void WindowClosed() {
    window = nullptr;
    logIn = logOut = false;
  }
};

namespace detail {
std::string Hex(uint64_t value, int digits);
}

// Upper-case hexadecimal of each element, left-padded with "0" to `digits` (default: two digits
// per byte of the element type; longer numbers are not cut), joined by `separator`.
template <std::integral T>
std::string HexBytes(std::span<const T> values, std::optional<int> digits, const std::string& separator) {
  int width = digits.value_or(static_cast<int>(2 * sizeof(T)));
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += separator;
    out += detail::Hex(static_cast<std::make_unsigned_t<T>>(values[i]), width);
  }
  return out;
}

// A single number: padded the same way, followed by the separator.
template <std::integral T>
std::string HexBytes(T value, std::optional<int> digits, const std::string& separator) {
  int width = digits.value_or(static_cast<int>(2 * sizeof(T)));
  return detail::Hex(static_cast<std::make_unsigned_t<T>>(value), width) + separator;
}

// Two upper-case hex digits.
std::string HexByte(uint8_t b);

// The log's lines other than the byte dumps.
std::string BankSelectLine(int status, int bank);                 // "CC"
std::string ProgramChangeLine(int status, int program);           // "PC"
std::string ReceivedControlLine(int status, int data1, int data2);  // "Rx CC"
std::string ReceivedProgramLine(int status, int data1);           // "Rx PC"
std::string PortOpenedLine(bool input, int index, const std::string& deviceName);
std::string PortClosedLine(bool input);
// What a party called back by the MIDI link or input threw, named by the call that failed:
// "Error", a tab, the call, ": " and the exception's own text. The link goes on after it.
std::string CallbackErrorLine(const std::string& call, std::exception_ptr error);

}  // namespace tnr
