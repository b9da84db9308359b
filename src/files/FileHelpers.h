#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Outcome.h"

namespace tnr {

// Paths: both "\" and "/" separate folders, so that paths kept from Windows settings still work.
inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// The part after the last separator; the whole text without one; empty when it ends with one.
std::string FileNameOfPath(std::string_view path);
std::string LastPathElement(std::string_view path);

// The part of a name from outside (a zip member, a document title) that is safe to show and to
// propose as a file name: after the last "/", "\" or ":" (a drive), never "." or "..". Empty when
// nothing of it is left.
std::string SafeBaseName(std::string_view name);

// The name a text without a file of its own (a report, an entry of an archive) proposes when it is
// first saved: its title with every character that may not stand in a file name on one of the
// systems ("/", "\", ":", "*", "?", quotes, "<", ">", "|", control characters) as "-", blanks and
// dots taken off either end and "-" off its start, the extension of a patch file or archive
// (".syx", ".mid", ".gxg", ".zip") dropped, and ".txt" at the end: never a patch file's name, never
// cut at a "/" or a dot. At most 255 bytes, cut between characters; "Report.txt" when nothing of
// the title is left.
std::string ReportFileName(std::string_view title);

// The part before the first NUL character.
std::string TrimAtNull(std::string_view s);

// A full path without "." and ".." and without doubled separators, naming the file the system
// would: a ".." after a symbolic link leaves the folder the link leads to, as the system takes it,
// not the folder the link stands in. Any other text is given back as it is.
std::string CleanPath(std::string_view path);

// A name holding a separator, with no folder, is used as it is. Otherwise the base is `folder`,
// or `programFolder` when folder is empty, joined to the name with one separator.
std::string MakeFilePath(std::string_view name, std::string_view folder,
                         std::string_view programFolder);

// Attribute masks of FileExistsIn: 0 ordinary files, 16 folders too.
constexpr int kAttrFiles = 0;
constexpr int kAttrFolders = 16;

// True when a file (or, with mask 16, a folder) matches MakeFilePath(name, folder); "*" and "?" in
// the name are wildcards. Any error gives false.
bool FileExistsIn(std::string_view name, std::string_view folder, int attributes,
                  std::string_view programFolder);

// The four bytes of value in reverse order (for the big-endian fields of librarian files).
int32_t SwapLong(int32_t value);

// A compatibility word holds a level in byte 1, 2 or 3; the first of them that is not 0 decides,
// and a level of 4 or more is compatible.
bool IsCompatibleLevel(int32_t value);

// Writes the text with each line end (LF, or CR LF) as `lineBreak`, and one more after the last
// line when the text does not end with a line end, so that a file opened and saved comes out as it
// was. The file is written beside the target and renamed over it only when complete, so a failed
// write leaves an older file as it was. `written`, when given, receives the bytes of the file.
Outcome SaveTextFile(const std::string& path, std::string_view text, std::string_view lineBreak = "\r\n",
                     std::string* written = nullptr);

}  // namespace tnr
