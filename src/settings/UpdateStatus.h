#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tnr {

class PackageLauncher;
class UserMessages;

// A calendar date read from the status file or taken from a file on disk.
struct StatusDate {
  int32_t year = 0;
  int32_t month = 0;  // 1..12
  int32_t day = 0;    // 1..31
  bool operator==(const StatusDate&) const = default;
};

// One line of the status file: a name, three numbers (major version or number, minor version,
// revision) and a date. Names are UTF-8 here (Windows-1252 in the file).
struct StatusFileEntry {
  std::string name;
  int32_t major = 0;
  int32_t minor = 0;
  int32_t revision = 0;
  StatusDate date;
};

// What the maker's status file says: the program (A) and one more file (H), the data files (S),
// other files of the program folder (I), the plug-in libraries (P), other files of the plug-ins
// folder (Q), and the newest release package (R) with the SHA-256 of its installer.
struct UpdateStatusFile {
  std::optional<StatusFileEntry> a;
  std::optional<StatusFileEntry> h;
  std::vector<StatusFileEntry> s, i, p, q;
  int32_t newestPackage = 0;  // 0: no R line
  std::string packageHash;    // 64 lower-case hex digits; empty when the R line gave none or a bad one
};

// Reads the status file: Windows-1252 text (a UTF-8 byte-order mark before it is skipped), lines
// ended by CR LF, LF or CR; reading stops when
// fewer than 10 characters remain. A line is a kind letter, a name up to the first "%", a field
// up to the second "%" and a date (yyyy-mm-dd or m/d/yyyy, whatever the user's locale). A line
// without two "%", with a date that is no date or of another kind is skipped; numbers and version
// parts that cannot be read count as 0.
UpdateStatusFile ReadUpdateStatusFile(std::string_view bytes);

// "yyyy-mm-dd" or "m/d/yyyy" (blanks around it allowed); nothing when it is no real date.
std::optional<StatusDate> ReadStatusDate(std::string_view text);

// "dd mmm yyyy", months in English: "07 Mar 2009".
std::string FormatStatusDate(const StatusDate& date);

// A name that the rows may look up in a folder: a bare file name, never a path, a drive, "." or
// "..". Names from the server are never joined to a folder otherwise.
bool IsBareFileName(std::string_view name);

// The folders the rows look files up in.
enum class StatusFolder {
  kProgram,        // the program's own folder
  kPlugIns,        // the plug-ins folder
  kPlugInLibrary,  // a plug-in library in the plug-ins folder, named as on Windows ("Curvex.dll")
};

// What the rows need to know of this computer.
struct InstalledFiles {
  std::string programName;     // the running program's file
  std::string programVersion;  // "major.minor.revision" of the running program
  int32_t uiVersion = 0;       // of the loaded "GTinit.ui"
  int32_t sysVersion = 0;      // of the loaded "GTinit.sys"
  // The last-modified date of a file of a folder; only ever asked for bare names.
  std::function<std::optional<StatusDate>(StatusFolder, const std::string& name)> fileDate;
  // The version a plug-in library reports ("1.2.3"), or empty; asked only when its file exists.
  std::function<std::string(const std::string& name)> plugInVersion;
  // The plug-in libraries in use, named as on Windows ("Curvex.dll").
  std::vector<std::string> plugIns;
};

// One row of the five lists.
struct StatusRow {
  std::string name;
  std::string installedVersion;
  std::string installedDate;
  std::string webVersion;
  std::string webDate;
  bool operator==(const StatusRow&) const = default;
};

// The rows in list order: the program, a blank row, the data files, the H file, then the I
// files and the plug-ins' files, each group after a blank row when it has any.
std::vector<StatusRow> BuildStatusRows(const UpdateStatusFile& status, const InstalledFiles& installed);

// The rows when no status file came: what is installed (the program, its two data files, then
// the plug-in libraries after a blank row), the web side empty.
std::vector<StatusRow> BuildInstalledRows(const InstalledFiles& installed);

// The texts of the status line after a check.
inline constexpr const char* kUpToDateText = "Tonarium is up to date";
inline constexpr const char* kNewerVersionText = "Newer version is available";
inline constexpr const char* kNoUpdateInfoText = "No update information available";

// What the check offers once the rows are listed.
struct UpdateOffer {
  std::string statusText;
  bool offerUpdate = false;  // the Update button is shown
};

// installedPackage: "pkginfo" of the machine-wide settings, 0 when missing. The button only for a
// newer package with a good hash, to a user allowed to install, where an installer can run.
UpdateOffer DecideUpdateOffer(const UpdateStatusFile& status, int32_t installedPackage, bool hasAdminRights,
                              bool canLaunch);

// "upd" + the package number with at least four digits + ".exe": upd0036.exe, upd12345.exe.
std::string PackageFileName(int32_t package);

// The installer's arguments: silent, no icons, into the program folder (one argument each).
std::vector<std::string> PackageArguments(const std::string& programFolder);

// A plug-in's version number as text: major (v / 65536), minor (bits 8..15), revision (bits 0..7).
std::string PlugInVersionText(int32_t version);

// An installer written to the program folder, whose hash matched.
struct UpdatePackage {
  std::string path;
  std::vector<std::string> arguments;
  std::string folder;  // the program folder, where it runs
};

// The program shuts down first (window states saved; a window may refuse, and then nothing
// starts); only then the installer starts. A start that fails is told. True when it runs.
bool HandOverUpdate(const UpdatePackage& package, const std::function<bool()>& shutDown, PackageLauncher& launcher,
                    UserMessages& messages);

}  // namespace tnr
