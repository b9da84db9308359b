/*
 * Path and name helpers, a file-existence check with wildcards, byte-order and compatibility-level
 * arithmetic, and text saving. Several build on one another: FileExistsIn uses MakeFilePath and
 * LastPathElement, SaveTextFile uses TextFileBytes and WriteFileAtomically, and SafeBaseName and
 * ReportFileName first cut their input at a NUL with TrimAtNull.
 */
#include "files/FileHelpers.h"

#include <cctype>
#include <filesystem>

#include "files/AtomicFile.h"

namespace tnr {

namespace fs = std::filesystem;

std::string LastPathElement(std::string_view path) {
  // Either separator counts: "a/b\\c" gives "c", and "dir/" gives the empty text.
  size_t k = path.find_last_of("\\/");
  return std::string(k == std::string_view::npos ? path : path.substr(k + 1));
}

std::string FileNameOfPath(std::string_view path) { return LastPathElement(path); }

std::string TrimAtNull(std::string_view s) {
  size_t k = s.find('\0');
  return std::string(k == std::string_view::npos ? s : s.substr(0, k));
}

std::string CleanPath(std::string_view path) {
  const fs::path given{std::string(path)};
  if (!given.is_absolute()) return std::string(path);
  fs::path out = given.root_path();
  for (const fs::path& part : given.relative_path()) {
    // Empty parts from doubled separators and "." parts are dropped.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      std::error_code ec;
      // When the folder reached so far is a link, it is replaced by its resolved target before
      // going up, so with /l leading to /x/y, "/l/.." gives "/x"; on an error the path stays as it
      // was.
      if (fs::is_symlink(out, ec)) {
        const fs::path target = fs::canonical(out, ec);
        if (!ec) out = target;
      }
      // The root is never left: "/.." stays "/".
      if (out.has_relative_path()) out = out.parent_path();
      continue;
    }
    out /= part;
  }
  return out.string();
}

std::string SafeBaseName(std::string_view name) {
  const std::string whole = TrimAtNull(name);
  // ":" counts too, so "C:name" gives "name".
  const size_t cut = whole.find_last_of("/\\:");
  std::string base = cut == std::string::npos ? whole : whole.substr(cut + 1);
  if (base == "." || base == "..") base.clear();
  return base;
}

std::string ReportFileName(std::string_view title) {
  constexpr std::string_view kTxt = ".txt";
  constexpr size_t kLongestName = 255;
  std::string name;
  for (const char ch : TrimAtNull(title)) {
    const auto c = static_cast<unsigned char>(ch);
    const bool refused = c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos;
    name += refused ? '-' : ch;
  }
  // A name beginning with "-" would be taken for an option by the tools a user passes it to.
  auto trim = [&name] {
    // Blanks, dots and dashes come off the front but only blanks and dots off the end: " -a.syx. "
    // gives "a.syx", then "a" once the extension is dropped, and finally "a.txt".
    const size_t first = name.find_first_not_of(" .-");
    if (first == std::string::npos) {
      name.clear();
      return;
    }
    name = name.substr(first, name.find_last_not_of(" .") - first + 1);
  };
  trim();
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  if (name.size() >= 4) {
    const std::string ext = lower(name.substr(name.size() - 4));
    if (ext == ".syx" || ext == ".mid" || ext == ".gxg" || ext == ".zip") {
      name.resize(name.size() - 4);
      trim();
    }
  }
  // An existing ".txt" is dropped so that it is not doubled by the one added at the end.
  if (name.size() >= 4 && lower(name.substr(name.size() - 4)) == kTxt) {
    name.resize(name.size() - 4);
    trim();
  }
  // The name may hold at most 251 bytes, leaving room for ".txt" within 255.
  if (name.size() > kLongestName - kTxt.size()) {
    size_t cut = kLongestName - kTxt.size();
    // Never in the middle of a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    trim();
  }
  if (name.empty()) name = "Report";
  return name + std::string(kTxt);
}

std::string MakeFilePath(std::string_view name, std::string_view folder,
                         std::string_view programFolder) {
  bool hasPath = name.find_first_of("\\/") != std::string_view::npos;
  if (hasPath && folder.empty()) return std::string(name);
  std::string base(folder.empty() ? programFolder : folder);
  // No separator is added when the base already ends with one.
  if (!base.empty() && IsPathSeparator(base.back())) return base + std::string(name);
  return base + "/" + std::string(name);
}

namespace {

// Each line end (LF, or CR LF) as `lineBreak`, and one more after the last line when the text
// does not end with a line end.
std::string TextFileBytes(std::string_view text, std::string_view lineBreak) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF is skipped and the LF then writes lineBreak; a lone CR is kept as it is.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n')
      out += lineBreak;
    else
      out.push_back(text[i]);
  }
  // An empty text gives a single lineBreak.
  if (text.empty() || text.back() != '\n') out += lineBreak;
  return out;
}

// Matching with backtracking: `star` remembers the last "*" seen and `mark` the text position it
// began at; on a mismatch the "*" takes one more character. For "a*c" against "abxc", the "*"
// grows over "b" and then "x" before "c" matches.
bool WildcardMatch(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool Counts(const fs::directory_entry& e, int attributes, std::error_code& ec) {
  // Folders count only with kAttrFolders; anything else that exists counts, not only plain files.
  if (e.is_directory(ec)) return (attributes & kAttrFolders) != 0;
  return e.exists(ec);
}

}  // namespace

bool FileExistsIn(std::string_view name, std::string_view folder, int attributes,
                  std::string_view programFolder) {
  std::string full = MakeFilePath(name, folder, programFolder);
  std::string leaf = LastPathElement(full);
  std::string dir = full.substr(0, full.size() - leaf.size());
  // A path that ends with a separator has no name to look for.
  if (leaf.empty()) return false;
  std::error_code ec;
  if (leaf.find_first_of("*?") == std::string::npos) {
    fs::directory_entry e(fs::path(full), ec);
    // The second check of ec catches an error set inside Counts.
    return !ec && Counts(e, attributes, ec) && !ec;
  }
  // A name with no folder part is searched for in the current folder.
  fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return false;
    if (WildcardMatch(leaf, it->path().filename().string()) && Counts(*it, attributes, ec))
      return true;
  }
  return false;
}

int32_t SwapLong(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  // 0x11223344 becomes 0x44332211.
  v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
  return static_cast<int32_t>(v);
}

bool IsCompatibleLevel(int32_t value) {
  int32_t v = value;
  for (int k = 1; k <= 3; ++k) {
    // For 0x00050000, the first step gives 0x0500 (level 0) and the second 0x05 (level 5), so the
    // value is compatible; the lowest byte is never looked at.
    v /= 256;  // truncates toward zero, as the level bytes are defined
    int level = v & 0xFF;
    if (level != 0) return level >= 4;
  }
  return false;
}

Outcome SaveTextFile(const std::string& path, std::string_view text, std::string_view lineBreak,
                     std::string* written) {
  std::string bytes = TextFileBytes(text, lineBreak);
  // `written` receives the bytes even when the save failed.
  const Outcome saved = WriteFileAtomically(path, bytes);
  if (written) *written = std::move(bytes);
  return saved;
}

}  // namespace tnr
