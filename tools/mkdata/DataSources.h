#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/DataTables.h"
#include "model/Outcome.h"

namespace tnr::mkdata {

// Readers of the text sources in data/ (see data/README.md). Each fails on the first fault with a
// reason that names the line; nothing is guessed or filled in.

// "versions.txt": the version numbers written into the two files.
Outcome ParseVersions(std::string_view text, int16_t& sysVersion, int16_t& uiVersion);

// "params.tsv" of a model: one row per patch byte, indexes 0 .. count-1 in order. The names of the
// rows go to `names` when it is given.
Outcome ParseParams(std::string_view text, int count, std::vector<uint8_t>& formatCodes,
                    std::vector<int16_t>& maxValues, std::vector<std::string>* names = nullptr);

// A ".hex" byte file: two-digit hex bytes, "HH*N" for N copies, "\"text\"" for ASCII bytes and
// "#" comments.
Outcome ParseHexBytes(std::string_view text, std::vector<uint8_t>& bytes);

// A text table: one entry per line, UTF-8 in the source, Windows-1252 bytes out.
Outcome ParseTextTable(std::string_view text, std::vector<std::string>& entries);

// The same, with lines that take their entries from elsewhere so that no list is written twice:
// "\from N A B" (entries A to B of text table N) and "\names MODEL" (the parameter names of a
// model's params.tsv, gt3 .. gt10). `directive` receives such a line and appends its entries.
using TextDirective =
    std::function<Outcome(std::string_view line, std::vector<std::string>& entries)>;
Outcome ParseTextTable(std::string_view text, std::vector<std::string>& entries,
                       const TextDirective& directive);

// Text table 111 from the GT-10 parameter names (by patch byte): each byte that the GT-10 name lookup
// names gives its entry; two bytes that share an entry must have the same name; an entry that no
// byte gives stays empty.
Outcome GT10NameTable(const std::vector<std::string>& names, std::vector<std::string>& entries);

// Reads everything below `dataDir` into `data`.
// The factory presets of the editor's pages (a model's "page-presets.txt") placed in its fixed unit
// block `rom`.
Outcome PlacePagePresets(std::string_view text, int32_t model, std::vector<uint8_t>& rom);

Outcome BuildProgramData(const std::string& dataDir, ProgramData& data);

// The bytes of "GTinit.sys" and "GTinit.ui" built from `dataDir`.
Outcome BuildDataFiles(const std::string& dataDir, std::string& sys, std::string& ui);

}  // namespace tnr::mkdata
