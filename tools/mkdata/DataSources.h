#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/DataTables.h"

namespace tnr::mkdata {

// Readers of the text sources in data/ (see data/README.md). Each returns false and a message
// naming the line on the first fault; nothing is guessed or filled in.

// "versions.txt": the version numbers written into the two files.
bool ParseVersions(std::string_view text, int16_t& sysVersion, int16_t& uiVersion, std::string& error);

// "params.tsv" of a model: one row per patch byte, indexes 0 .. count-1 in order.
bool ParseParams(std::string_view text, int count, std::vector<uint8_t>& formatCodes,
                 std::vector<int16_t>& maxValues, std::string& error);

// A ".hex" byte file: two-digit hex bytes, "HH*N" for N copies, "\"text\"" for ASCII bytes and
// "#" comments.
bool ParseHexBytes(std::string_view text, std::vector<uint8_t>& bytes, std::string& error);

// A text table: one entry per line, UTF-8 in the source, Windows-1252 bytes out.
bool ParseTextTable(std::string_view text, std::vector<std::string>& entries, std::string& error);

// Reads everything below `dataDir` into `data`.
bool BuildProgramData(const std::string& dataDir, ProgramData& data, std::string& error);

// The bytes of "GTinit.sys" and "GTinit.ui" built from `dataDir`.
bool BuildDataFiles(const std::string& dataDir, std::string& sys, std::string& ui, std::string& error);

}  // namespace tnr::mkdata
