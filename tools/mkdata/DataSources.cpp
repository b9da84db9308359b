/*
 * Builds the program's data from a folder of text sources and checks it as it goes. The sources
 * are a versions file, one folder per model (params.tsv, rom.hex, page-presets.txt, presets.txt
 * and the patch files it names) and numbered text tables under texts/. BuildProgramData reads them
 * in a fixed order into a local ProgramData and hands it to the caller only when every file has
 * parsed, and BuildDataFiles then writes the two system files from it. The parsers share the line,
 * trim, split and integer helpers and report a fault as "line N: why", which ParseFile prefixes
 * with the file's path. The byte names collected from each params.tsv are kept until the text
 * tables are built, because a "\names" line pulls them in.
 */
#include "DataSources.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <functional>

#include "model/Ansi.h"
#include "model/DataFiles.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/PagePresetTables.h"

namespace tnr::mkdata {

namespace {

// Lines without their end (LF or CRLF), counted from 1.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // With no newline left this is the last line. A trailing newline empties the text and ends the
    // loop, so "a\n" gives one line, "a\n\nb" gives three (the middle one empty), and numbers
    // match what an editor shows.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Also drops a stray CR, while Trim's left side strips only spaces and tabs.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimRight(s);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Only a '#' as the first non-blank character makes a comment line; a '#' later in the line is
// left to the caller.
bool IsCommentOrBlank(std::string_view line) {
  line = Trim(line);
  return line.empty() || line.front() == '#';
}

Outcome LineError(size_t line, const std::string& why) {
  return Outcome::Failed("line " + std::to_string(line) + ": " + why);
}

// Accepts only a whole decimal number, with an optional leading minus and surrounding blanks.
// "12x", "+3", an empty field and a value too large for long all fail.
bool ToInt(std::string_view s, long& v) {
  s = Trim(s);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// Keeps empty fields, so "a\t\tb" gives three fields with an empty middle one and an empty line
// gives one empty field; callers can then count columns exactly.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return fields;
}

// Runs of blanks separate words and no empty word is kept, so leading or trailing blanks add
// nothing and an empty line gives no words.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Returns -1 for any character that is no hex digit; callers check both digits of a byte before
// combining them.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads in binary mode, 64 KiB at a time, until fread returns nothing; a read error makes the
// result false even if some text was appended.
bool ReadFile(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, got);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

// Reads a source file and runs a parser on it; a fault names the file.
template <typename Parse>
Outcome ParseFile(const std::string& path, Parse parse) {
  std::string text;
  if (!ReadFile(path, text)) return Outcome::Failed(path + ": cannot be read");
  // The parser's reason usually starts with "line N", so the result reads "path: line N: why".
  if (Outcome parsed = parse(text); !parsed) return Outcome::Failed(path + ": " + parsed.Reason());
  return Outcome::Done();
}

// Indexed by the model slot, the same index used with FileLayoutOfSlot and kAllModels in
// BuildProgramData.
constexpr const char* kModelFolders[] = {"gt3", "gt5", "gt6", "gt8", "gt10"};

}  // namespace

// "page-presets.txt": the factory presets of the editor's pages, one record a line:
// PAGE[@FIRST] NUMBER "NAME" BYTES. The page names its row of the preset tables, which place the
// record and its name in the fixed unit block (GT-10: row NUMBER - 1, the values in the columns
// from FIRST, the page's first byte by default; on the other units FIRST only says which patch
// byte the record's first value is). Every preset of every row is needed once; a byte that two
// lines write must agree.
Outcome PlacePagePresets(std::string_view text, int32_t model, std::vector<uint8_t>& rom) {
  // Marks each byte some record has set. A later line may write it again only with the same value,
  // and bytes no record writes keep what rom.hex gave.
  std::vector<int8_t> written(rom.size(), 0);
  // Holds each (row, preset number) given. A repeated record is allowed when its bytes agree; the
  // completeness check at the end uses this set.
  std::set<std::pair<const PagePresetRow*, long>> seen;
  const int32_t nameLength = PresetNameLength(model);
  // Rejects an index outside the block first, then a byte that an earlier line set to another
  // value.
  auto put = [&](size_t line, long at, uint8_t b, const char* what) -> Outcome {
    if (at < 0 || static_cast<size_t>(at) >= rom.size()) return LineError(line, std::string(what) + " outside the block");
    if (written[static_cast<size_t>(at)] && rom[static_cast<size_t>(at)] != b)
      return LineError(line, std::string(what) + " at " + std::to_string(at) + " differs from a line before");
    rom[static_cast<size_t>(at)] = b;
    written[static_cast<size_t>(at)] = 1;
    return Outcome::Done();
  };
  const auto lines = Lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    const size_t line = n + 1;
    std::string_view l = Trim(lines[n]);
    if (IsCommentOrBlank(l)) continue;
    // The name is whatever lies between the first two quotes, so it cannot hold a quote. The two
    // words before the name are the head, and everything after it is the byte list.
    const size_t q1 = l.find('"'), q2 = q1 == std::string_view::npos ? q1 : l.find('"', q1 + 1);
    if (q2 == std::string_view::npos) return LineError(line, "a record needs PAGE NUMBER \"NAME\" BYTES");
    const auto head = SplitSpaces(l.substr(0, q1));
    const std::string_view name = l.substr(q1 + 1, q2 - q1 - 1);
    const auto bytes = SplitSpaces(l.substr(q2 + 1));
    if (head.size() != 2) return LineError(line, "a record needs PAGE NUMBER \"NAME\" BYTES");
    std::string_view pageWord = head[0];
    long code = 0, first = -1, k = 0;
    // "PAGE@FIRST" is split at '@'; without it, first stays -1.
    if (size_t at = pageWord.find('@'); at != std::string_view::npos) {
      if (!ToInt(pageWord.substr(at + 1), first)) return LineError(line, "bad first byte");
      pageWord = pageWord.substr(0, at);
    }
    if (!ToInt(pageWord, code) || !ToInt(head[1], k)) return LineError(line, "bad page or number");
    const PagePresetRow* row = PresetRowOfPage(model, static_cast<int32_t>(code));
    if (!row || !row->HasPresets()) return LineError(line, "page " + std::to_string(code) + " has no presets");
    // Preset numbers are 1-based, up to the row's factory count.
    if (k < 1 || k > row->info.FactoryCount)
      return LineError(line, "page " + std::to_string(code) + " has presets 1 to " + std::to_string(row->info.FactoryCount));
    if (name.empty() || name.size() > static_cast<size_t>(nameLength))
      return LineError(line, "a name has 1 to " + std::to_string(nameLength) + " characters");
    std::vector<uint8_t> values;
    for (std::string_view b : bytes) {
      if (b.size() != 2 || HexDigit(b[0]) < 0 || HexDigit(b[1]) < 0) return LineError(line, "bad byte \"" + std::string(b) + "\"");
      values.push_back(static_cast<uint8_t>(HexDigit(b[0]) * 16 + HexDigit(b[1])));
    }
    // On the GT-10 a record may hold as many values as the page has parameters; on the other
    // models it holds at most the row's stride between records.
    const int32_t room = model == kGT10 ? row->info.ParameterCount : row->FactoryStride();
    if (values.empty() || values.size() > static_cast<size_t>(room))
      return LineError(line, "a record of this page has 1 to " + std::to_string(room) + " bytes");
    seen.insert({row, k});
    // The name is padded with spaces to the model's fixed length, so with length 8, "Lead" becomes
    // "Lead    ".
    std::string padded(name);
    padded.resize(static_cast<size_t>(nameLength), ' ');
    // The GT-10 block is column-major with kGT10PresetRows rows: row r, column c sits at r +
    // kGT10PresetRows * c. For example, preset 3 (r = 2) with first 10 puts its second value at 2
    // + kGT10PresetRows * 11.
    if (model == kGT10) {
      if (first < 0) {
        const PresetPage* page = PresetPageOf(static_cast<int32_t>(code));
        if (!page) return LineError(line, "page " + std::to_string(code) + " has no first byte");
        first = page->base;
      }
      const long r = k - 1;
      for (size_t j = 0; j < values.size(); ++j) {
        const long column = first + static_cast<long>(j);
        // Columns from kGT10NameColumn on hold the names, so values must end before that column.
        if (column >= kGT10NameColumn) return LineError(line, "values run into the names");
        if (Outcome o = put(line, r + kGT10PresetRows * column, values[j], "value"); !o) return o;
      }
      // Each name character goes into the same row r, in the name columns selected by the row's
      // FactoryNameOffset, one column per character.
      for (int32_t j = 0; j < nameLength; ++j)
        if (Outcome o = put(line, r + kGT10PresetRows * (kGT10NameColumn + 12 * row->info.FactoryNameOffset + j),
                            static_cast<uint8_t>(padded[static_cast<size_t>(j)]), "name");
            !o)
          return o;
      continue;
    }
    // The values where the row stores them: a byte two records share must agree.
    const long at = row->info.FactoryValueOffset + (k - 1) * row->FactoryStride();
    for (size_t j = 0; j < values.size(); ++j)
      if (Outcome o = put(line, at + row->FactoryValueByte(static_cast<int32_t>(j)), values[j], "value"); !o) return o;
    // Names are packed back to back, so preset k's name starts at FactoryNameOffset + (k - 1) *
    // nameLength.
    const long nameAt = row->info.FactoryNameOffset + (k - 1) * nameLength;
    for (int32_t j = 0; j < nameLength; ++j)
      if (Outcome o = put(line, nameAt + j, static_cast<uint8_t>(padded[static_cast<size_t>(j)]), "name"); !o) return o;
  }
  // Every row of this model must have every preset from 1 to its factory count. The first one
  // missing is reported with the row's first page code.
  for (const PagePresetRow& row : PagePresetRows())
    if (row.model == model)
      for (long k = 1; k <= row.info.FactoryCount; ++k)
        if (!seen.count({&row, k}))
          return Outcome::Failed("page " + std::to_string(row.firstCode) + " lacks preset " + std::to_string(k));
  return Outcome::Done();
}

namespace {

// "presets.txt": "default FILE" and "BANK PATCH FILE" lines; every preset place needs a patch.
Outcome BuildPresets(const std::string& folder, const ModelFileLayout& l,
                     std::vector<uint8_t>& table) {
  std::string path = folder + "/presets.txt";
  std::string text;
  if (!ReadFile(path, text)) return Outcome::Failed(path + ": cannot be read");
  // Each patch file is parsed once, however many places name it. Pointers into the map stay valid
  // as it grows, because std::map nodes do not move.
  std::map<std::string, std::vector<uint8_t>> patches;
  auto patchOf = [&](std::string_view file, const std::vector<uint8_t>*& out) {
    std::string name(file);
    // A file name with a slash, a backslash or a leading dot is refused, so only files inside the
    // model's folder are read. SplitSpaces never yields an empty word, so front() has a character.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.front() == '.')
      return Outcome::Failed("patch file \"" + name + "\" must be a plain name in the model's folder");
    auto it = patches.find(name);
    if (it == patches.end()) {
      std::vector<uint8_t> bytes;
      // A patch file must hold exactly presetPatchBytes hex bytes, none above 7F.
      const Outcome read = ParseFile(folder + "/" + name, [&](const std::string& t) {
        if (Outcome parsed = ParseHexBytes(t, bytes); !parsed) return parsed;
        if (bytes.size() != static_cast<size_t>(l.presetPatchBytes))
          return Outcome::Failed(std::to_string(bytes.size()) + " bytes, a preset patch has " +
                                 std::to_string(l.presetPatchBytes));
        for (size_t i = 0; i < bytes.size(); ++i)
          if (bytes[i] > 127)
            return Outcome::Failed("byte " + std::to_string(i) +
                                   " is above 7F: patch bytes are 7-bit");
        return Outcome::Done();
      });
      if (!read) return read;
      it = patches.emplace(name, std::move(bytes)).first;
    }
    out = &it->second;
    return Outcome::Done();
  };

  auto fail = [&](size_t line, const std::string& why) {
    return Outcome::Failed(path + ": line " + std::to_string(line) + ": " + why);
  };
  // The "default" patch fills every place no line names. A second "default" line fails.
  const std::vector<uint8_t>* fallback = nullptr;
  std::map<std::pair<int, int>, const std::vector<uint8_t>*> placed;
  auto lines = Lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    if (IsCommentOrBlank(lines[n])) continue;
    auto words = SplitSpaces(lines[n]);
    if (words.size() == 2 && words[0] == "default") {
      if (fallback) return fail(n + 1, "a second default");
      if (Outcome found = patchOf(words[1], fallback); !found) return fail(n + 1, found.Reason());
      continue;
    }
    long bank = 0, patch = 0;
    if (words.size() != 3 || !ToInt(words[0], bank) || !ToInt(words[1], patch))
      return fail(n + 1, "expected \"default FILE\" or \"BANK PATCH FILE\"");
    // Valid places are banks firstPresetBank to firstPresetBank + presetBankCount - 1, and patches
    // 0 to patchesPerBank - 1.
    if (bank < l.firstPresetBank || bank >= l.firstPresetBank + l.presetBankCount || patch < 0 ||
        patch >= l.patchesPerBank)
      return fail(n + 1, "no preset place " + std::to_string(bank) + " " + std::to_string(patch));
    const std::vector<uint8_t>* bytes = nullptr;
    if (Outcome found = patchOf(words[2], bytes); !found) return fail(n + 1, found.Reason());
    // Naming a place twice fails, even with the same file.
    if (!placed.emplace(std::make_pair(int(bank), int(patch)), bytes).second)
      return fail(n + 1, "place given twice");
  }

  table.assign(l.PresetTableSize(), 0);
  for (int b = 0; b < l.presetBankCount; ++b) {
    for (int p = 0; p < l.patchesPerBank; ++p) {
      auto it = placed.find({l.firstPresetBank + b, p});
      const std::vector<uint8_t>* bytes = it != placed.end() ? it->second : fallback;
      if (!bytes)
        return Outcome::Failed(path + ": preset place " + std::to_string(l.firstPresetBank + b) +
                               " " + std::to_string(p) + " has no patch and there is no default");
      // The file keeps bank fastest, then patch, then byte.
      for (int i = 0; i < l.presetPatchBytes; ++i)
        table[b + static_cast<size_t>(l.presetBankCount) * (p + static_cast<size_t>(l.patchesPerBank) * i)] =
            (*bytes)[i];
    }
  }
  return Outcome::Done();
}

}  // namespace

// Expects exactly one line for each of the two system files, each with a version from 0 to 32767
// that fits int16_t and is no lower than that file's minimum. A version is stored as soon as its
// line passes, even if a later line fails.
Outcome ParseVersions(std::string_view text, int16_t& sysVersion, int16_t& uiVersion) {
  bool haveSys = false, haveUi = false;
  auto lines = Lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    if (IsCommentOrBlank(lines[n])) continue;
    auto words = SplitSpaces(lines[n]);
    long v = 0;
    if (words.size() != 2 || !ToInt(words[1], v) || v < 0 || v > 32767)
      return LineError(n + 1, "expected a file name and a version number");
    // A second line for a file already seen falls through to the else branch and is rejected as
    // repeated.
    if (words[0] == kSystemDataFileName && !haveSys) {
      if (v < kMinSystemDataVersion)
        return LineError(n + 1, "GTinit.sys needs version " + std::to_string(kMinSystemDataVersion) + " or more");
      sysVersion = static_cast<int16_t>(v);
      haveSys = true;
    } else if (words[0] == kSystemInfoFileName && !haveUi) {
      if (v < kMinSystemInfoVersion)
        return LineError(n + 1, "GTinit.ui needs version " + std::to_string(kMinSystemInfoVersion) + " or more");
      uiVersion = static_cast<int16_t>(v);
      haveUi = true;
    } else {
      return LineError(n + 1, "unknown or repeated file \"" + std::string(words[0]) + "\"");
    }
  }
  if (!haveSys || !haveUi) return Outcome::Failed("both GTinit.sys and GTinit.ui need a version");
  return Outcome::Done();
}

// The first non-comment row must name the five columns, with each field trimmed. Then exactly
// `count` rows must follow, numbered 0, 1, 2 and so on. The outputs are replaced only when the
// whole text passes.
Outcome ParseParams(std::string_view text, int count, std::vector<uint8_t>& formatCodes,
                    std::vector<int16_t>& maxValues, std::vector<std::string>* names) {
  static constexpr std::string_view kHeader[] = {"index", "name", "format", "max", "comment"};
  std::vector<uint8_t> formats;
  std::vector<int16_t> maxima;
  std::vector<std::string> rowNames;
  bool header = false;
  auto lines = Lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    if (IsCommentOrBlank(lines[n])) continue;
    // Trailing tabs are trimmed off, so a row whose comment is empty ends up with four fields;
    // that is why four fields are accepted as well as five.
    auto fields = SplitTabs(TrimRight(lines[n]));
    if (!header) {
      bool same = fields.size() == std::size(kHeader);
      for (size_t i = 0; same && i < fields.size(); ++i) same = Trim(fields[i]) == kHeader[i];
      if (!same) return LineError(n + 1, "the first row must name the columns: index, name, format, max, comment (tab separated)");
      header = true;
      continue;
    }
    if (fields.size() < 4 || fields.size() > 5)
      return LineError(n + 1, "a row has 4 or 5 tab-separated fields");
    long index = 0, format = 0, max = 0;
    // Each index must equal the number of rows already read, so rows come in order with no gap or
    // repeat.
    if (!ToInt(fields[0], index) || index != static_cast<long>(formats.size()))
      return LineError(n + 1, "index must be " + std::to_string(formats.size()));
    // Checked before appending, so the row count can never go past the model's patch byte count.
    if (index >= count) return LineError(n + 1, "more rows than the " + std::to_string(count) + " patch bytes");
    if (Trim(fields[1]).empty()) return LineError(n + 1, "the parameter name is empty");
    if (!ToInt(fields[2], format) || format < 0 || format > 255)
      return LineError(n + 1, "display-format code must be 0 to 255");
    if (!ToInt(fields[3], max) || max < 0 || max > 32767)
      return LineError(n + 1, "largest value must be 0 to 32767");
    formats.push_back(static_cast<uint8_t>(format));
    maxima.push_back(static_cast<int16_t>(max));
    rowNames.emplace_back(Trim(fields[1]));
  }
  if (formats.size() != static_cast<size_t>(count))
    return Outcome::Failed(std::to_string(formats.size()) + " rows, the model has " +
                           std::to_string(count) + " patch bytes");
  formatCodes = std::move(formats);
  maxValues = std::move(maxima);
  if (names) *names = std::move(rowNames);
  return Outcome::Done();
}

// A token is two hex digits with an optional "*N" repeat, or quoted printable ASCII taken byte by
// byte. For example, "7F*3" gives three 7F bytes, and "00*" fails because the count after '*' is
// empty.
Outcome ParseHexBytes(std::string_view text, std::vector<uint8_t>& bytes) {
  // Large enough for every block of the data files, small enough to stop a slip in a count.
  constexpr long kMaxRun = 1 << 20;
  std::vector<uint8_t> out;
  auto lines = Lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    size_t i = 0;
    while (i < line.size()) {
      char c = line[i];
      if (c == ' ' || c == '\t') { ++i; continue; }
      // Quoted text is scanned to its closing quote as a whole, so a '#' inside quotes is kept as
      // text; anywhere else it ends the line's bytes.
      if (c == '#') break;
      if (c == '"') {
        size_t end = line.find('"', i + 1);
        if (end == std::string_view::npos) return LineError(n + 1, "text without its closing quote");
        for (size_t k = i + 1; k < end; ++k) {
          unsigned char ch = static_cast<unsigned char>(line[k]);
          if (ch < 32 || ch > 126) return LineError(n + 1, "quoted text holds printable ASCII only");
          out.push_back(ch);
        }
        i = end + 1;
        continue;
      }
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') ++i;
      std::string_view token = line.substr(start, i - start);
      std::string_view hex = token.substr(0, token.find('*'));
      if (hex.size() != 2 || HexDigit(hex[0]) < 0 || HexDigit(hex[1]) < 0)
        return LineError(n + 1, "\"" + std::string(token) + "\" is no two-digit hex byte");
      long run = 1;
      if (hex.size() < token.size() &&
          (!ToInt(token.substr(3), run) || run < 1 || run > kMaxRun))
        return LineError(n + 1, "\"" + std::string(token) + "\": the count after * must be 1 to 1048576");
      out.insert(out.end(), static_cast<size_t>(run), static_cast<uint8_t>(HexDigit(hex[0]) * 16 + HexDigit(hex[1])));
    }
  }
  // The output is replaced only after the whole text has parsed.
  bytes = std::move(out);
  return Outcome::Done();
}

// Without a directive, a "\from" or "\names" line falls to the escape parser, where "\f" or "\n"
// is an unknown escape and fails.
Outcome ParseTextTable(std::string_view text, std::vector<std::string>& entries) {
  return ParseTextTable(text, entries, nullptr);
}

Outcome ParseTextTable(std::string_view text, std::vector<std::string>& entries,
                       const TextDirective& directive) {
  constexpr size_t kMaxEntries = 32768;
  constexpr size_t kMaxLength = 32767;
  std::vector<std::string> out;
  auto lines = Lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    // Each line left after trimming is one entry. Trailing blanks are cut off, so an entry can end
    // in a space only through "\s".
    std::string_view line = TrimRight(lines[n]);
    if (line.empty() || line.front() == '#') continue;
    // A directive line appends whole runs of entries where it stands, among the table's other
    // entries.
    if (directive && (line.starts_with("\\from ") || line.starts_with("\\names "))) {
      if (Outcome taken = directive(line, out); !taken) return LineError(n + 1, taken.Reason());
    } else if (line == "\\e") {
      out.emplace_back();
    } else {
      std::string utf8;
      for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
          utf8 += line[i];
          continue;
        }
        char e = i + 1 < line.size() ? line[i + 1] : '\0';
        if (e == '\\' || e == '#') {
          utf8 += e;
          ++i;
        } else if (e == 's') {
          utf8 += ' ';
          ++i;
        } else if (e == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 && HexDigit(line[i + 3]) >= 0) {
          // One Windows-1252 byte, written as its own character so that it survives conversion.
          unsigned char b = static_cast<unsigned char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
          utf8 += AnsiToUtf8(std::string(1, static_cast<char>(b)));
          i += 3;
        } else {
          return LineError(n + 1, "unknown escape; write \\\\ for a backslash, \\# \\s \\xHH, or \\e alone for an empty entry");
        }
      }
      // The entry is stored as Windows-1252. Literal '?' characters are counted on both sides, so
      // only a '?' the converter added makes the counts differ.
      std::string ansi = Utf8ToAnsi(utf8);
      // The converter writes "?" for what Windows-1252 cannot hold.
      if (std::count(ansi.begin(), ansi.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
        return LineError(n + 1, "holds a character that Windows-1252 cannot hold, or malformed UTF-8");
      if (ansi.size() > kMaxLength) return LineError(n + 1, "entry longer than 32767 bytes");
      out.push_back(std::move(ansi));
    }
    // Checked after every line, so entries a directive appends count toward the limit as well.
    if (out.size() > kMaxEntries) return LineError(n + 1, "more than 32768 entries");
  }
  // An empty table fails and leaves `entries` as it was.
  if (out.empty()) return Outcome::Failed("a text table needs at least one entry");
  entries = std::move(out);
  return Outcome::Done();
}

// Maps each GT-10 patch byte to its name entry through ParamNameEntryGT10, skipping bytes with a
// negative entry. Bytes that share an entry must carry the same name; for example, bytes 5 and 9
// both named "Level" at entry 3 give one entry. Entries no byte maps to stay empty strings.
Outcome GT10NameTable(const std::vector<std::string>& names, std::vector<std::string>& entries) {
  std::vector<std::string> out;
  std::vector<int> givenBy;  // the byte that gave each entry, -1 for none yet
  for (size_t i = 0; i < names.size(); ++i) {
    int32_t entry = ParamNameEntryGT10(static_cast<int32_t>(i));
    if (entry < 0) continue;
    if (static_cast<size_t>(entry) >= out.size()) {
      out.resize(entry + 1);
      givenBy.resize(entry + 1, -1);
    }
    if (givenBy[entry] >= 0 && out[entry] != names[i])
      return Outcome::Failed("GT-10 bytes " + std::to_string(givenBy[entry]) + " and " +
                             std::to_string(i) + " share name entry " + std::to_string(entry) +
                             " but are named \"" + out[entry] + "\" and \"" + names[i] + "\"");
    out[entry] = names[i];
    givenBy[entry] = static_cast<int>(i);
  }
  entries = std::move(out);
  return Outcome::Done();
}

namespace {

// Builds the text tables, following "\from" and "\names" lines to the tables and names they read.
class TextTableBuilder {
 public:
  // Holds references to the data folder, the names and the output, so it must not outlive them.
  TextTableBuilder(const std::string& dataDir, const std::vector<std::string> (&names)[5],
                   ProgramData& data)
      : dataDir_(dataDir), names_(names), data_(data) {}

  // A table already built is not read again. A table still marked busy means a "\from" chain has
  // led back to it, as when 001 takes from 2 and 002 takes from 1.
  Outcome Build(int n) {
    if (state_[n] == kDone) return Outcome::Done();
    if (state_[n] == kBusy)
      return Outcome::Failed("text table " + std::to_string(n) + " takes entries from itself");
    state_[n] = kBusy;
    char name[16];
    // The file name has three digits, so table 7 is read from texts/007.txt.
    std::snprintf(name, sizeof name, "%03d.txt", n);
    TextDirective directive = [&](std::string_view line, std::vector<std::string>& out) {
      return Directive(line, out);
    };
    const Outcome read = ParseFile(dataDir_ + "/texts/" + name, [&](const std::string& t) {
      // Parses straight into the table's slot, which ParseTextTable sets only on success; the
      // state stays busy after a failure, and the whole build fails anyway.
      return ParseTextTable(t, data_.textTables[n], directive);
    });
    if (!read) return read;
    state_[n] = kDone;
    return Outcome::Done();
  }

 private:
  Outcome Directive(std::string_view line, std::vector<std::string>& out) {
    auto words = SplitSpaces(line);
    // Directive runs only for lines that start with "\from " or "\names ", so words[0] is one of
    // the two.
    if (words[0] == "\\from") {
      long n = 0, first = 0, last = 0;
      // The table must be 1 to kTextTableCount and FIRST no more than LAST. LAST is checked
      // against the table's size only after that table is built.
      if (words.size() != 4 || !ToInt(words[1], n) || !ToInt(words[2], first) || !ToInt(words[3], last) ||
          n < 1 || n > ProgramData::kTextTableCount || first < 0 || last < first)
        return Outcome::Failed("expected \"\\from TABLE FIRST LAST\" with a table 1 to " +
                               std::to_string(ProgramData::kTextTableCount) + " and FIRST <= LAST");
      if (Outcome inner = Build(static_cast<int>(n)); !inner) return inner;
      const auto& from = data_.textTables[n];
      if (static_cast<size_t>(last) >= from.size())
        return Outcome::Failed("text table " + std::to_string(n) + " has no entry " +
                               std::to_string(last));
      // Copies FIRST to LAST inclusive, so "\from 3 2 4" appends entries 2, 3 and 4 of table 3.
      out.insert(out.end(), from.begin() + first, from.begin() + last + 1);
      return Outcome::Done();
    }
    static constexpr std::string_view kFolders[] = {"gt3", "gt5", "gt6", "gt8", "gt10"};
    int slot = -1;
    // The folder word picks the slot, so "\names gt8" selects slot 3.
    for (int s = 0; s < 5; ++s)
      if (words.size() == 2 && words[1] == kFolders[s]) slot = s;
    if (slot < 0) return Outcome::Failed("expected \"\\names gt3\" .. \"\\names gt10\"");
    // The names are UTF-8 in params.tsv and stored as Windows-1252 like every entry.
    std::vector<std::string> ansi;
    for (size_t i = 0; i < names_[slot].size(); ++i) {
      std::string e;
      const std::string& utf8 = names_[slot][i];
      std::string converted = Utf8ToAnsi(utf8);
      if (std::count(converted.begin(), converted.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
        return Outcome::Failed(std::string(kFolders[slot]) + " byte " + std::to_string(i) +
                               ": the name holds a character that Windows-1252 cannot hold");
      ansi.push_back(std::move(converted));
    }
    // GT-10 names are merged through GT10NameTable, so bytes sharing an entry give one entry. The
    // other models get one entry per patch byte, in byte order.
    if (slot == ModelSlot(kGT10)) {
      std::vector<std::string> table;
      if (Outcome named = GT10NameTable(ansi, table); !named) return named;
      out.insert(out.end(), table.begin(), table.end());
    } else {
      out.insert(out.end(), ansi.begin(), ansi.end());
    }
    return Outcome::Done();
  }

  enum State { kTodo, kBusy, kDone };
  const std::string& dataDir_;
  const std::vector<std::string> (&names_)[5];
  ProgramData& data_;
  // Indexed by table number from 1 to kTextTableCount, with slot 0 unused; every table starts as
  // kTodo.
  State state_[ProgramData::kTextTableCount + 1] = {};
};

}  // namespace

Outcome BuildProgramData(const std::string& dataDir, ProgramData& data) {
  // Everything is built into a local copy, so `data` changes only when every source has passed.
  ProgramData built;
  Outcome read = ParseFile(dataDir + "/versions.txt", [&](const std::string& t) {
    return ParseVersions(t, built.sysVersion, built.uiVersion);
  });
  if (!read) return read;
  std::vector<std::string> names[5];
  for (int slot = 0; slot < 5; ++slot) {
    const ModelFileLayout& l = FileLayoutOfSlot(slot);
    ModelTables& m = built.models[slot];
    std::string folder = dataDir + "/" + kModelFolders[slot];
    m.firstPresetBank = l.firstPresetBank;
    m.presetBankCount = l.presetBankCount;
    m.patchesPerBank = l.patchesPerBank;
    m.presetPatchBytes = l.presetPatchBytes;
    read = ParseFile(folder + "/params.tsv", [&](const std::string& t) {
      return ParseParams(t, l.tableSize, m.formatCodes, m.maxValues, &names[slot]);
    });
    if (!read) return read;
    // rom.hex must give exactly the model's block size before the page presets are written into
    // it.
    read = ParseFile(folder + "/rom.hex", [&](const std::string& t) {
      if (Outcome parsed = ParseHexBytes(t, m.romBlock); !parsed) return parsed;
      if (m.romBlock.size() == static_cast<size_t>(l.romSize)) return Outcome::Done();
      return Outcome::Failed(std::to_string(m.romBlock.size()) + " bytes, the block has " +
                             std::to_string(l.romSize));
    });
    if (!read) return read;
    // Page presets overwrite bytes of the block rom.hex just gave, so this step must follow
    // rom.hex.
    read = ParseFile(folder + "/page-presets.txt", [&](const std::string& t) {
      return PlacePagePresets(t, kAllModels[slot], m.romBlock);
    });
    if (!read) return read;
    if (read = BuildPresets(folder, l, m.presetBanks); !read) return read;
  }
  TextTableBuilder texts(dataDir, names, built);
  // Builds tables in number order; a table already built through an earlier "\from" returns at
  // once.
  for (int n = 1; n <= ProgramData::kTextTableCount; ++n)
    if (read = texts.Build(n); !read) return read;
  data = std::move(built);
  return Outcome::Done();
}

Outcome BuildDataFiles(const std::string& dataDir, std::string& sys, std::string& ui) {
  ProgramData data;
  if (Outcome built = BuildProgramData(dataDir, data); !built) return built;
  // The info file is written only after the system data file has been written successfully.
  if (Outcome written = WriteSystemDataFile(data, sys); !written) return written;
  return WriteSystemInfoFile(data, ui);
}

}  // namespace tnr::mkdata
