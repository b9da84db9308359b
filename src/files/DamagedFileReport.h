#pragma once
#include <string>

#include "files/UserMessages.h"
#include "midi/SysExParser.h"

namespace tnr {

// What the user is told after loading SysEx data (a ".syx" or MIDI file, or a receive) whose walk
// passed over damaged messages: the file is not as expected, and these patches hold zeros where
// the damaged messages' bytes belong, or were not loaded. A message text (UTF-8: the patches' ANSI
// names converted). Empty when the walk met no damage.
std::string DamagedFileText(const ParseResult& result);

// Shows that text as the librarian reader shows a damaged librarian file; nothing without damage.
void ReportDamagedFile(const ParseResult& result, UserMessages& messages);

}  // namespace tnr
