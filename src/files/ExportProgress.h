#pragma once
#include <cstdint>
#include <string>

namespace tnr {

// The small progress window of a long export: a line of text over a bar. The program shows its
// progress window over the bank window; tests record the calls.
class ExportProgress {
 public:
  virtual ~ExportProgress() = default;
  // Shows the window (modeless) before the first status.
  virtual void Open() = 0;
  // Shows `text` (ANSI) and sets the bar to done of total; a total of -1 keeps the one given
  // before. Lets the window repaint.
  virtual void UpdateStatus(const std::string& text, int32_t done, int32_t total) = 0;
  // Closes the window; called once after Open, however the export ends.
  virtual void Close() = 0;
};

}  // namespace tnr
