/*
 * Turns the update server's status file into the rows of the update lists, and decides whether an
 * update is offered. ReadUpdateStatusFile splits the bytes into lines, and ReadLine sorts each
 * line by its kind letter into an UpdateStatusFile, using ReadStatusDate, ReadVersion, ReadNumber
 * and HashOf for the parts. BuildStatusRows pairs each entry with what InstalledFiles reports of
 * this computer, and looks files up only by bare names. BuildInstalledRows lists the installed
 * side alone. DecideUpdateOffer weighs the R line's package number and hash against the installed
 * package, and HandOverUpdate shuts the program down before the launcher starts the installer.
 */
#include "settings/UpdateStatus.h"

#include <array>
#include <cstdio>
#include <limits>

#include "files/FileHelpers.h"
#include "files/UserMessages.h"
#include "model/Ansi.h"
#include "platform/PackageLauncher.h"

namespace tnr {

namespace {

// Fewer characters than this left in the file end the reading.
constexpr size_t kShortestLine = 10;
// A SHA-256 in hex is 64 digits long. HashOf accepts only fields of exactly this length, and
// DecideUpdateOffer treats a hash as known only by the same length.
constexpr size_t kHashDigits = 64;

// Only space and tab are trimmed. Any other character, a CR included, stays in the text and makes
// a number or a date unreadable.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Decimal digits only (blanks around them allowed); anything else, or a number too large, is 0.
int32_t ReadNumber(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return 0;
  int64_t n = 0;
  for (char c : text) {
    if (!IsDigit(c)) return 0;
    n = n * 10 + (c - '0');
    // The total is kept in 64 bits and checked after each digit, so it is at most the int32
    // maximum before the next multiply and cannot overflow. "2147483647" is read as is, while
    // "2147483648" gives 0.
    if (n > std::numeric_limits<int32_t>::max()) return 0;
  }
  return static_cast<int32_t>(n);
}

// Up to three numbers separated by "."; missing parts are 0.
void ReadVersion(std::string_view field, StatusFileEntry& e) {
  // The parts are filled in order through these pointers. Parts the field does not reach keep the
  // entry's 0, and anything after a third dot is ignored: "1..3.9" gives 1, 0, 3.
  std::array<int32_t*, 3> parts{&e.major, &e.minor, &e.revision};
  for (int32_t* part : parts) {
    const size_t dot = field.find('.');
    *part = ReadNumber(field.substr(0, dot));
    if (dot == std::string_view::npos) break;
    field.remove_prefix(dot + 1);
  }
}

// One to `most` digits, at least `least`.
std::optional<int32_t> Digits(std::string_view s, size_t least, size_t most) {
  // The callers only ask for one to four digits, so n stays far from overflow. An empty part
  // always fails, because `least` is at least 1.
  if (s.size() < least || s.size() > most) return std::nullopt;
  int32_t n = 0;
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // This is the Gregorian rule: 2000-02-29 is a date and 1900-02-29 is not. The month must be
  // 1..12 to index kDays.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The three parts of a date split at `sep`; false unless there are exactly three.
bool SplitDate(std::string_view text, char sep, std::array<std::string_view, 3>& parts) {
  // "2009-03-07" split at '-' gives "2009", "03", "07". "2009-03" fails at the second part, and
  // "1-2-3-4" fails because a separator is still left in the third part.
  for (size_t k = 0; k < 3; ++k) {
    const size_t at = text.find(sep);
    if (k < 2) {
      if (at == std::string_view::npos) return false;
      parts[k] = text.substr(0, at);
      text.remove_prefix(at + 1);
    } else {
      if (at != std::string_view::npos) return false;
      parts[k] = text;
    }
  }
  return true;
}

// The result is either 64 lower-case hex digits, with upper case folded to lower, or an empty text
// for any other length or character.
std::string HashOf(std::string_view field) {
  field = Trim(field);
  if (field.size() != kHashDigits) return {};
  std::string hash;
  for (char c : field) {
    if (IsDigit(c) || (c >= 'a' && c <= 'f')) hash += c;
    else if (c >= 'A' && c <= 'F') hash += static_cast<char>(c - 'A' + 'a');
    else return {};
  }
  return hash;
}

// The kind letter is line[0] and the name starts at index 1. For example,
// "AGt.exe%2.1.0%2009-03-07" gives kind A, name "Gt.exe", field "2.1.0" and the date 7 Mar 2009.
void ReadLine(std::string_view line, UpdateStatusFile& status) {
  if (line.empty()) return;
  const size_t first = line.find('%', 1);
  if (first == std::string_view::npos) return;
  const size_t second = line.find('%', first + 1);
  if (second == std::string_view::npos) return;
  // The date is checked first, so a line whose date does not read is dropped whatever its kind,
  // before any entry is made.
  const std::optional<StatusDate> date = ReadStatusDate(line.substr(second + 1));
  if (!date) return;
  const std::string_view name = line.substr(1, first - 1);
  const std::string_view field = line.substr(first + 1, second - first - 1);

  StatusFileEntry e;
  e.name = AnsiToUtf8(name);
  e.date = *date;
  // Kind letters match in either case. A and H keep only the last such line; S, I, P and Q keep
  // every line in file order. Other letters are ignored.
  switch (line[0]) {
    case 'A': case 'a':
      ReadVersion(field, e);
      status.a = e;
      break;
    case 'S': case 's':
      e.major = ReadNumber(field);
      status.s.push_back(e);
      break;
    case 'H': case 'h':
      status.h = e;
      break;
    case 'I': case 'i':
      status.i.push_back(e);
      break;
    case 'P': case 'p':
      ReadVersion(field, e);
      status.p.push_back(e);
      break;
    case 'Q': case 'q':
      status.q.push_back(e);
      break;
    case 'R': case 'r':
      // The name field holds the installer's SHA-256; a later R line replaces both.
      status.newestPackage = ReadNumber(field);
      // A bad hash leaves the text empty even when the package number was read, and
      // DecideUpdateOffer then never offers the button.
      status.packageHash = HashOf(name);
      break;
    default:
      break;
  }
}

// Only ASCII a..z are folded to upper case; every other byte must match exactly. This lets
// "GTinit.ui" match "GTINIT.UI" however the status file writes it.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    char x = a[k], y = b[k];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string VersionText(const StatusFileEntry& e) {
  return std::to_string(e.major) + "." + std::to_string(e.minor) + "." + std::to_string(e.revision);
}

}  // namespace

UpdateStatusFile ReadUpdateStatusFile(std::string_view bytes) {
  UpdateStatusFile status;
  std::string_view rest = bytes;
  // A file saved as UTF-8 by an editor may begin with a byte-order mark: it is no kind letter.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  // A kind of line end that is not in the rest is not looked for again: the rest only shrinks.
  bool crLfLeft = true, lfLeft = true, crLeft = true;
  // For example, "A...\r\nB...\r\n" is split at each CR LF. Once no CR LF is left, the rest is
  // split at LF, then at CR, and a last line with no end takes everything that remains (breakSize
  // 0).
  while (rest.size() >= kShortestLine) {
    size_t end = std::string_view::npos, breakSize = 1;
    if (crLfLeft && (end = rest.find("\r\n")) != std::string_view::npos) {
      breakSize = 2;
    } else {
      crLfLeft = false;
      if (lfLeft && (end = rest.find('\n')) == std::string_view::npos) lfLeft = false;
      // While an LF is still found, lfLeft stays true and this CR search is skipped.
      if (!lfLeft && crLeft && (end = rest.find('\r')) == std::string_view::npos) crLeft = false;
      if (!lfLeft && !crLeft) {
        end = rest.size();
        breakSize = 0;
      }
    }
    ReadLine(rest.substr(0, end), status);
    // The loop tests what remains, not the line, so a line shorter than kShortestLine is still
    // read when enough follows it.
    rest.remove_prefix(end + breakSize);
  }
  return status;
}

// " 3/7/2009 " and "2009-3-7" both give 7 Mar 2009. "09-03-07" fails because the year needs four
// digits, and "2009-02-30" fails the day count.
std::optional<StatusDate> ReadStatusDate(std::string_view text) {
  text = Trim(text);
  std::array<std::string_view, 3> parts;
  std::optional<int32_t> y, m, d;
  if (SplitDate(text, '-', parts)) {
    y = Digits(parts[0], 4, 4);
    m = Digits(parts[1], 1, 2);
    d = Digits(parts[2], 1, 2);
  } else if (SplitDate(text, '/', parts)) {
    m = Digits(parts[0], 1, 2);
    d = Digits(parts[1], 1, 2);
    y = Digits(parts[2], 4, 4);
  }
  // The month range is tested before DaysInMonth is called, so its table is never indexed outside
  // 1..12.
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(*y, *m)) return std::nullopt;
  return StatusDate{*y, *m, *d};
}

std::string FormatStatusDate(const StatusDate& date) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month out of range gives the blank cell instead of reading past kMonths.
  if (date.month < 1 || date.month > 12) return " ";
  // 32 bytes hold any int values: at most 11 + 1 + 3 + 1 + 11 characters plus the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%02d %s %04d", date.day, kMonths[date.month - 1], date.year);
  return text;
}

bool IsBareFileName(std::string_view name) {
  // A name with an embedded NUL is refused before SafeBaseName sees it. Any other name counts as
  // bare only when SafeBaseName hands it back unchanged.
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  return SafeBaseName(name) == name;
}

namespace {

// The date of an installed file, for a bare file name only.
std::optional<StatusDate> InstalledDate(const InstalledFiles& installed, StatusFolder folder, const std::string& name) {
  // An unset fileDate gives no date, the same as a file that is not there.
  if (!IsBareFileName(name) || !installed.fileDate) return std::nullopt;
  return installed.fileDate(folder, name);
}

// A date cell: the date, or a blank.
std::string DateCell(const std::optional<StatusDate>& d) { return d ? FormatStatusDate(*d) : std::string(" "); }

// The date cell of an installed file.
std::string InstalledDateCell(const InstalledFiles& installed, StatusFolder folder, const std::string& name) {
  return DateCell(InstalledDate(installed, folder, name));
}

}  // namespace

std::vector<StatusRow> BuildStatusRows(const UpdateStatusFile& status, const InstalledFiles& installed) {
  std::vector<StatusRow> rows;
  // A separator row has a blank in all five cells, not an empty text.
  const auto blank = [&rows] { rows.push_back({" ", " ", " ", " ", " "}); };

  // The program, then the data files.
  const StatusFileEntry noEntry;
  // Without an A line the program row still comes first, with an empty name (so no date lookup,
  // and a blank date cell) and empty web cells.
  const StatusFileEntry& a = status.a ? *status.a : noEntry;
  rows.push_back({a.name, installed.programVersion, InstalledDateCell(installed, StatusFolder::kProgram, a.name),
                  status.a ? VersionText(a) : std::string(), status.a ? FormatStatusDate(a.date) : std::string()});
  blank();
  for (const StatusFileEntry& s : status.s) {
    const bool ui = SameNameIgnoringCase(s.name, "GTINIT.UI");
    const bool sys = SameNameIgnoringCase(s.name, "GTINIT.SYS");
    const std::string have = ui ? std::to_string(installed.uiVersion)
                             : sys ? std::to_string(installed.sysVersion)
                                   : std::string("-");
    // "GTinit.ui" with field 5 shows the loaded UI version and "5". "Extra.dat" shows "-" as its
    // installed version, plus "-" for field 0 or "3" for field 3.
    const std::string web = ui || sys || s.major != 0 ? std::to_string(s.major) : std::string("-");
    rows.push_back(
        {s.name, have, InstalledDateCell(installed, StatusFolder::kProgram, s.name), web, FormatStatusDate(s.date)});
  }
  // The H row is always listed; it has an empty name when there is no H line, and its version
  // cells are always "-".
  const StatusFileEntry& h = status.h ? *status.h : noEntry;
  rows.push_back({h.name, "-", InstalledDateCell(installed, StatusFolder::kProgram, h.name), "-",
                  status.h ? FormatStatusDate(h.date) : std::string()});

  if (!status.i.empty()) {
    blank();
    for (const StatusFileEntry& e : status.i)
      rows.push_back(
          {e.name, "-", InstalledDateCell(installed, StatusFolder::kProgram, e.name), "-", FormatStatusDate(e.date)});
  }
  // The plug-in libraries (P) and the other plug-in files (Q) share one group and one blank row.
  if (!status.p.empty() || !status.q.empty()) {
    blank();
    for (const StatusFileEntry& p : status.p) {
      // The date is looked up once; it decides whether the library is asked for its version and
      // also fills the date cell.
      const std::optional<StatusDate> date = InstalledDate(installed, StatusFolder::kPlugInLibrary, p.name);
      // A plug-in is asked for its version only when its library is there.
      const std::string have = date && installed.plugInVersion ? installed.plugInVersion(p.name) : std::string();
      rows.push_back({p.name, have, DateCell(date), VersionText(p), FormatStatusDate(p.date)});
    }
    for (const StatusFileEntry& q : status.q)
      rows.push_back(
          {q.name, "-", InstalledDateCell(installed, StatusFolder::kPlugIns, q.name), "-", FormatStatusDate(q.date)});
  }
  return rows;
}

// The web cells are empty texts here. The data files are listed under fixed names, whatever a
// status file might call them.
std::vector<StatusRow> BuildInstalledRows(const InstalledFiles& installed) {
  std::vector<StatusRow> rows;
  rows.push_back({installed.programName, installed.programVersion,
                  InstalledDateCell(installed, StatusFolder::kProgram, installed.programName), "", ""});
  rows.push_back({" ", " ", " ", " ", " "});
  rows.push_back({"GTinit.sys", std::to_string(installed.sysVersion),
                  InstalledDateCell(installed, StatusFolder::kProgram, "GTinit.sys"), "", ""});
  rows.push_back({"GTinit.ui", std::to_string(installed.uiVersion),
                  InstalledDateCell(installed, StatusFolder::kProgram, "GTinit.ui"), "", ""});
  if (!installed.plugIns.empty()) rows.push_back({" ", " ", " ", " ", " "});
  for (const std::string& name : installed.plugIns) {
    const std::optional<StatusDate> date = InstalledDate(installed, StatusFolder::kPlugInLibrary, name);
    const std::string have = date && installed.plugInVersion ? installed.plugInVersion(name) : std::string();
    rows.push_back({name, have, DateCell(date), "", ""});
  }
  return rows;
}

// With an R line of 36 and an installed package of 35, the result is the newer-version text. The
// button also needs admin rights, a launcher and a 64-digit hash. An installed package of 0 makes
// any R number above 0 newer, and an R number read as 0 counts as no information.
UpdateOffer DecideUpdateOffer(const UpdateStatusFile& status, int32_t installedPackage, bool hasAdminRights,
                              bool canLaunch) {
  if (status.newestPackage == 0) return {kNoUpdateInfoText, false};
  if (status.newestPackage <= installedPackage) return {kUpToDateText, false};
  const bool hashKnown = status.packageHash.size() == kHashDigits;
  return {kNewerVersionText, hasAdminRights && canLaunch && hashKnown};
}

std::string PackageFileName(int32_t package) {
  char name[32];
  std::snprintf(name, sizeof name, "upd%04d.exe", static_cast<int>(package));
  return name;
}

std::vector<std::string> PackageArguments(const std::string& programFolder) {
  return {"/SP-", "/silent", "/noicons", "/dir=" + programFolder};
}

// 66051 (0x010203) gives "1.2.3": the major part is everything above bit 15, and the minor part
// and the revision are one byte each.
std::string PlugInVersionText(int32_t version) {
  return std::to_string(version / 65536) + "." + std::to_string((version & 0xFF00) >> 8) + "." +
         std::to_string(version & 0xFF);
}

bool HandOverUpdate(const UpdatePackage& package, const std::function<bool()>& shutDown, PackageLauncher& launcher,
                    UserMessages& messages) {
  // An unset shutDown counts as a refusal. The installer is not started, and nothing is shown to
  // the user.
  if (!shutDown || !shutDown()) return false;
  if (launcher.Start(package.path, package.arguments, package.folder)) return true;
  // Only a launcher failure is reported, naming the installer's path; shutDown has already
  // returned true at this point.
  messages.ShowMessage("The update could not be started\r\n" + package.path, MessageIcon::kExclamation, 0);
  return false;
}

}  // namespace tnr
