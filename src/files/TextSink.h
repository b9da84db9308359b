#pragma once
#include <string>

namespace tnr {

// Where a finished text report goes: the program opens it as a new, unsaved text window in a
// fixed-pitch font; tests keep it.
class TextSink {
 public:
  virtual ~TextSink() = default;
  // `text` is ANSI with CR LF line ends; `title` names the window (UTF-8, as a file name is: a
  // patch's name in it is converted from ANSI).
  virtual void OpenText(const std::string& title, const std::string& text) = 0;
};

}  // namespace tnr
