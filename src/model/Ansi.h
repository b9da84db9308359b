#pragma once
#include <string>
#include <string_view>

namespace tnr {

// Windows-1252 ("ANSI") is the one text coding of names, information texts, data files, clip
// blocks and text files. The core keeps such texts as byte strings; these convert at the edges.
// File names are not ANSI: they stay as the file system gives them (UTF-8 here), and so do the
// window captions, titles and messages that show them; only an ANSI text (a report) that names a
// file converts it.

// ANSI bytes -> UTF-8. The five codes that Windows-1252 leaves undefined map to the C1 controls of
// the same number, as Windows does, so every byte survives a round trip.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 -> ANSI bytes; a character that Windows-1252 cannot hold becomes "?". Malformed UTF-8
// sequences become "?" too.
std::string Utf8ToAnsi(std::string_view utf8);

// One character each way: the Unicode code point of an ANSI byte, and the ANSI byte of a code
// point (or -1 when it has none).
char32_t AnsiToUnicode(unsigned char c);
int UnicodeToAnsi(char32_t u);

}  // namespace tnr
