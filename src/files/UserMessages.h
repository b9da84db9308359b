#pragma once
#include <string>

#include "files/HelpTopics.h"

namespace tnr {

enum class MessageIcon { kInformation, kExclamation, kQuestion, kCritical };

enum class MessageAnswer { kYes, kNo, kCancel };

// Message boxes titled "Tonarium". The program shows them; tests record them. Texts are UTF-8, so
// that a file name shows as the file system names it; a part of a text that is ANSI (a patch name,
// a category or configuration name, a text of the data files) is converted with AnsiToUtf8 where
// the message is made.
class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // helpContext: the topic of the help button, 0 for a box without one.
  virtual void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) = 0;
  // A question with the buttons Retry and Cancel: true for Retry.
  virtual bool AskRetryCancel(const std::string& text, MessageIcon icon, int helpContext) = 0;
  // A question with the buttons Yes, No and Cancel; closing the box answers Cancel.
  virtual MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon, int helpContext) = 0;
  // A question with the buttons Yes and No: true for Yes.
  virtual bool AskYesNo(const std::string& text, MessageIcon icon, int helpContext) = 0;
  // A question with the buttons OK and Cancel: true for OK. Where it is not asked, the answer is
  // Cancel: nothing goes ahead unasked.
  virtual bool AskOkCancel(const std::string& text, MessageIcon icon, int helpContext) {
    (void)text, (void)icon, (void)helpContext;
    return false;
  }
};

// A message or question about a file the user may not have in mind as it comes (one of several
// opening, or one the program opens by itself): the file on its first line, a blank line, then
// the text.
inline std::string AboutFile(const std::string& file, const std::string& text) {
  return file + "\r\n\r\n" + text;
}

// Told when a file's content is damaged or not laid out as the program reads it.
inline constexpr const char* kFormatDifferentText = "File format different to expected";

// Told when a file holds neither a GT patch nor a GT unit's system data; nothing is opened.
inline constexpr const char* kNoGtPatchesText = "No GT patches in this file";

}  // namespace tnr
