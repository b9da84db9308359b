#pragma once
#include <string>

#include "files/FileStamp.h"
#include "files/UserMessages.h"

namespace tnr {

// A window's own file: its whole path and what the window read there or last wrote.
struct OwnFile {
  std::string path;
  FileStamp stamp;
};

// Asked before a window's save writes `target` (a whole path): a save never replaces bytes its
// window did not read. Refused, said in words, when another open window of the program shows that
// file (`otherWindow`: its caption; "" when none does): that window would later save over this one
// without a word. Asked, naming the file, when it is the window's own file and it changed on disk
// since the window read or last saved it; No keeps the file, and the window keeps its changes.
// True when the save may go on.
bool MayWriteFile(const std::string& target, const OwnFile& own, const std::string& otherWindow,
                  UserMessages& messages);

}  // namespace tnr
