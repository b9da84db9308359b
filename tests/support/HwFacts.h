#pragma once
// The units' published facts (tests/data/hwfacts, at TNR_HWFACTS_DIR) as the tests of the model,
// the editor and the report read them: a model's rows by the patch byte whose address they name,
// the rows of one kind of its exceptions list ("target" for an assign target, "knob" for a knob's
// minimum), each with its reason last, the bytes it excuses, and the names a byte may be shown
// under.
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/AddressMap.h"
#include "model/Ansi.h"
#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/ParameterUtils.h"
#include "model/PatchLayout.h"

namespace tnr::testing {

struct FactsRow {
  std::string block, param;
  int min = 0, max = 0;
  std::string display;
};

struct FactsFile {
  int32_t model;
  const char* file;
  int32_t base;  // the temporary patch's address, which the rows name
};

inline constexpr FactsFile kFactsFiles[] = {
    {kGT3, "gt3", 0x0C000000}, {kGT5, "gt5", 0x0B000000}, {kGT6, "gt6", 0x0B000000},
    {kGT8, "gt8", 0x0D000000}, {kGT10, "gt10", 0x60000000},
};

inline const FactsFile* FactsFileOf(int32_t model) {
  for (const FactsFile& f : kFactsFiles)
    if (f.model == model) return &f;
  return nullptr;
}

inline std::vector<std::string> SplitFacts(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(s);
  while (std::getline(in, item, sep)) out.push_back(item);
  if (!s.empty() && s.back() == sep) out.emplace_back();
  return out;
}

inline std::string ReadFactsText(const std::string& name) {
  std::ifstream in(std::string(TNR_HWFACTS_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows of the model's patch facts by patch byte (a two-byte value on its first byte).
inline std::map<int, FactsRow> ReadFactsRows(int32_t model) {
  std::map<int, FactsRow> out;
  const FactsFile* f = FactsFileOf(model);
  if (!f) return out;
  std::map<int32_t, int> indexOf;
  for (int i = 0; i <= LastByteOf(model); ++i) indexOf[ParamIndexToAddress(i, f->base, model)] = i;
  std::istringstream in(ReadFactsText(std::string(f->file) + ".tsv"));
  std::string line;
  std::getline(in, line);  // the column names
  while (std::getline(in, line)) {
    const std::vector<std::string> cols = SplitFacts(line, '\t');
    if (cols.size() != 6) continue;
    int32_t address = 0;
    for (const std::string& b : SplitFacts(cols[0], ' ')) address = address * 256 + std::stoi(b, nullptr, 16);
    const auto it = indexOf.find(address);
    if (it == indexOf.end()) continue;
    out[it->second] = {cols[1], cols[2], std::stoi(cols[3]), std::stoi(cols[4]), cols[5]};
  }
  return out;
}

// The rows of the model's exceptions list that begin with `kind`, without it.
inline std::vector<std::vector<std::string>> ReadFactsExceptions(int32_t model, const std::string& kind) {
  std::vector<std::vector<std::string>> out;
  const FactsFile* f = FactsFileOf(model);
  if (!f) return out;
  std::istringstream in(ReadFactsText("exceptions-" + std::string(f->file) + ".tsv"));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cols = SplitFacts(line, '\t');
    if (cols.size() < 2 || cols[0] != kind) continue;
    cols.erase(cols.begin());
    out.push_back(std::move(cols));
  }
  return out;
}

// The bytes the model's exceptions list excuses from its facts, each with its reason.
inline std::map<int, std::string> ReadFactsByteExceptions(int32_t model) {
  std::map<int, std::string> out;
  const FactsFile* f = FactsFileOf(model);
  if (!f) return out;
  std::istringstream in(ReadFactsText("exceptions-" + std::string(f->file) + ".tsv"));
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> cols = SplitFacts(line, '\t');
    if (cols.size() < 3 || cols[0].empty() || !std::isdigit(static_cast<unsigned char>(cols[0][0]))) continue;
    out[std::stoi(cols[0])] = cols.back();
  }
  return out;
}

// A name as the checks compare it: without regard to case and blanks.
inline std::string NormalName(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    if (!std::isspace(c)) out += static_cast<char>(std::tolower(c));
  return out;
}

// The program's own name of patch byte i of the model (ANSI; a radio group's choices left out),
// as the editor and the report read it.
inline std::string ProgramNameOf(const ProgramData& data, int32_t model, int i) {
  static constexpr std::pair<int32_t, int> kTables[] = {{kGT3, 9}, {kGT5, 10}, {kGT6, 11}, {kGT8, 12}};
  TableText t = model == kGT10 ? ParamNameGT10(data, i) : std::nullopt;
  for (auto [m, table] : kTables)
    if (m == model) t = TextAt(data, table, i);
  return TextBeforeExclamation(t.value_or(""));
}

// The names (UTF-8) that byte i of the model may be shown under: its facts name, and the
// program's own name of each byte, of any unit, that the facts name alike and that unit's
// exceptions excuse (a shorter name, which the editor's pages also give other units' bytes).
// Empty for a byte the facts do not name (or call reserved).
inline std::vector<std::string> NamesOfByte(const ProgramData& data, int32_t model, int i) {
  struct Facts {
    std::map<int32_t, std::map<int, std::string>> names;                  // by model, byte
    std::map<std::string, std::vector<std::pair<int32_t, int>>> excused;  // by the facts name
  };
  static const Facts facts = [] {
    Facts f;
    for (const FactsFile& file : kFactsFiles) {
      const std::map<int, std::string> exceptions = ReadFactsByteExceptions(file.model);
      for (const auto& [j, row] : ReadFactsRows(file.model)) {
        if (row.param.rfind("(reserved)", 0) == 0) continue;
        f.names[file.model][j] = row.param;
        if (exceptions.count(j)) f.excused[row.param].emplace_back(file.model, j);
      }
    }
    return f;
  }();
  const auto m = facts.names.find(model);
  if (m == facts.names.end()) return {};
  const auto it = m->second.find(i);
  if (it == m->second.end()) return {};
  std::vector<std::string> out{it->second};
  if (const auto e = facts.excused.find(it->second); e != facts.excused.end())
    for (auto [unit, j] : e->second)
      if (std::string own = AnsiToUtf8(ProgramNameOf(data, unit, j)); !own.empty()) out.push_back(std::move(own));
  return out;
}

}  // namespace tnr::testing
