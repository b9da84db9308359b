#include "shell/StartupRules.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "documents/OpenRules.h"
#include "midi/MidiSettings.h"
#include "model/Ansi.h"
#include "model/Configuration.h"
#include "platform/Registry.h"
#include "documents/RecentFiles.h"

namespace tnr {

namespace {

constexpr std::string_view kSettingsNames[] = {"UserName", "UserInfo"};
constexpr std::string_view kInputNames[] = {"Bulk Rx Mode", "Channel", "CTLCC",   "Global",
                                            "GT3 Device ID", "PDLCC", "Port ID", "Port Name"};
constexpr std::string_view kLumenNames[] = {"Click"};
constexpr std::string_view kMultiNames[] = {
    "ColourSchemeX",  "ColourSchemeX2", "ColourSchemeX3", "ColourSchemeX4",   "ColourSchemeX4A", "ColourSchemeX4B",
    "CustomColours",  "CtlPnlOnTop",    "FileSavePrompts", "MenusToolbars",   "SysLastDisp8",    "WinHeights",
    "ColourSchemeP",  "ColourSchemeF",  "ColourSchemeB",  "ColourSchemeD",    "ColourSchemeP2",  "Font",
    "TxRate",         "AutoCC",         "AutoID",         "SyncPatchNum"};
constexpr std::string_view kOutputNames[] = {"FilterDisp", "Port ID", "Port Name", "Channel"};
constexpr std::string_view kStartupFolder = "Directory";
constexpr std::string_view kWindowNames[] = {"Left", "Top"};

constexpr const char* kInitStateKey = "Multi\\InitState";
constexpr const char* kLastFilesKey = "Multi\\LastFiles";
constexpr int kRecentSlots = 11;

// A whole decimal number, perhaps with a decimal part (places are stored so), rounded.
std::optional<int32_t> Number(std::string_view field) {
  if (field.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) return std::nullopt;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(std::nearbyint(value));
}

std::vector<std::string_view> Fields(std::string_view entry, size_t count) {
  // The last field runs to the end: a path may hold the separator itself.
  std::vector<std::string_view> fields;
  while (fields.size() + 1 < count) {
    const size_t star = entry.find('*');
    if (star == std::string_view::npos) break;
    fields.push_back(entry.substr(0, star));
    entry.remove_prefix(star + 1);
  }
  fields.push_back(entry);
  return fields;
}

// Whether a window-state entry names its file: an entry without a file, or one that cannot be read,
// is taken as it stands.
FileExistsTest EntryNamesItsFile(const FileExistsTest& exists) {
  return [&exists](const std::string& entry) {
    SavedWindowState state;
    return ParseWindowState(entry, state) != EntryParse::kRestore || state.path.empty() || exists(state.path);
  };
}

// The machine-wide window states and recent files for a new user: the states as they stand, the
// recent files that still exist, without gaps. Paths an earlier release saved are read as the
// paths they name, and go to the user as the file system names them.
void CopyMultiLists(Registry& registry, const FileExistsTest& exists) {
  registry.CreateRegKey(RegRoot::CurrentUser, kInitStateKey);
  int32_t count = 0;
  if (registry.GetRegValue(RegRoot::LocalMachine, "Multi", "InitState", count) && count > 0) {
    const FileExistsTest named = EntryNamesItsFile(exists);
    for (int32_t i = 1; i <= count; ++i) {
      std::string entry;
      if (!registry.GetRegPath(RegRoot::LocalMachine, kInitStateKey, std::to_string(i), entry, named)) break;
      registry.SetRegPath(RegRoot::CurrentUser, kInitStateKey, std::to_string(i), entry);
    }
    registry.SetRegValue(RegRoot::CurrentUser, "Multi", "InitState", count);
  }
  registry.CreateRegKey(RegRoot::CurrentUser, kLastFilesKey);
  int kept = 0;
  for (int i = 1;; ++i) {
    std::string path;
    if (!registry.GetRegPath(RegRoot::LocalMachine, kLastFilesKey, std::to_string(i), path, exists)) break;
    if (exists(path)) registry.SetRegPath(RegRoot::CurrentUser, kLastFilesKey, std::to_string(++kept), path);
  }
}

}  // namespace

bool FirstRunCopy(Registry& registry, const FileExistsTest& exists, const FileExistsTest& folderExists) {
  const bool firstRun = registry.CopySectionFromHKLM("Settings", kSettingsNames);
  registry.CopySectionFromHKLM("Input", kInputNames);
  registry.CopySectionFromHKLM("Lumen\\Settings", kLumenNames);
  if (registry.CopySectionFromHKLM("Multi", kMultiNames)) CopyMultiLists(registry, exists);
  registry.CopySectionFromHKLM("Output", kOutputNames);
  // The start-up folder is a path: copied as the file system names it.
  if (registry.CopySectionFromHKLM("Startup", {})) {
    std::string folder;
    if (registry.GetRegPath(RegRoot::LocalMachine, "Startup", kStartupFolder, folder, folderExists))
      registry.SetRegPath(RegRoot::CurrentUser, "Startup", kStartupFolder, folder);
  }
  registry.CopySectionFromHKLM("Window", kWindowNames);
  registry.CopySectionFromHKLM("Multi\\SysIdTxt", {});
  return firstRun;
}

std::array<int32_t, 5> ParseWinHeights(std::string_view text) {
  std::array<int32_t, 5> heights;
  heights.fill(kDefaultWindowHeight);
  for (size_t i = 0; i < heights.size() && !text.empty(); ++i) {
    const size_t comma = text.find(',');
    const std::string_view field = text.substr(0, comma);
    // A height that is no number, or none a window could take, leaves the default.
    if (const std::optional<int32_t> n = Number(field); n && *n > 0) heights[i] = *n;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return heights;
}

std::string FormatWinHeights(const std::array<int32_t, 5>& heights) {
  std::string text;
  for (size_t i = 0; i < heights.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(heights[i]);
  }
  return text;
}

void ReadRecentFiles(const Registry& registry, RecentFiles& recent, const FileExistsTest& exists) {
  for (int i = 1; i <= kRecentSlots; ++i) {
    std::string path;
    if (!registry.GetRegPath(RegRoot::CurrentUser, kLastFilesKey, std::to_string(i), path, exists)) break;
    // An entry without its folder (saved so by an earlier release) names no file for certain.
    // An entry an earlier release kept unclean ("/a/../b") is listed as the file it names.
    if (const std::string whole = DocumentPath(path); !whole.empty() && exists(whole)) recent.Append(whole);
  }
}

std::vector<std::string> TakeWindowStates(Registry& registry, const FileExistsTest& exists) {
  std::vector<std::string> entries;
  int32_t count = 0;
  if (registry.GetRegValue(RegRoot::CurrentUser, "Multi", "InitState", count) && count >= 1) {
    const FileExistsTest named = EntryNamesItsFile(exists);
    for (int32_t i = 1; i <= count; ++i) {
      std::string entry;
      if (!registry.GetRegPath(RegRoot::CurrentUser, kInitStateKey, std::to_string(i), entry, named)) break;
      entries.push_back(std::move(entry));
    }
  }
  registry.SetRegValue(RegRoot::CurrentUser, "Multi", "InitState", 0);
  return entries;
}

EntryParse ParseWindowState(const std::string& entry, SavedWindowState& out) {
  const std::string_view kind = std::string_view(entry).substr(0, entry.find('*'));
  size_t count = 0;
  if (kind == "2" || kind == "3") count = 7;
  else if (kind == "5") count = 9;
  else if (kind == "6") count = 10;
  else if (kind == "1") count = 9;
  else return EntryParse::kSkip;
  // A preset window's entry may have a tenth field; the last field runs to the end.
  const std::vector<std::string_view> f = Fields(entry, kind == "5" ? count + 1 : count);
  if (f.size() < count) return EntryParse::kMalformed;
  SavedWindowState e;
  e.kind = kind[0];
  const auto left = Number(f[1]), top = Number(f[2]), width = Number(f[3]), height = Number(f[4]),
             state = Number(f[5]);
  if (!left || !top || !width || !height || !state) return EntryParse::kMalformed;
  e.left = *left;
  e.top = *top;
  e.state = *state;
  if (e.kind == '2' || e.kind == '3') {
    e.path = std::string(f[6]);
  } else if (e.kind == '5') {
    const auto model = Number(f[6]), index = Number(f[7]), scroll = Number(f[8]);
    if (!model || !index || !scroll) return EntryParse::kMalformed;
    e.model = *model;
    e.patchIndex = *index;
    e.scrollValue = *scroll;
    if (f.size() > 9) e.playedMark = std::string(f[9]);
  } else {
    const auto index = Number(f[6]), scroll = Number(f[7]);
    if (!index || !scroll) return EntryParse::kMalformed;
    e.patchIndex = *index;
    e.scrollValue = *scroll;
    // Kind 6 has a field before the path: "False" from earlier releases, which never read it, and
    // from windows whose patch the unit did not play.
    if (e.kind == '6') e.playedMark = std::string(f[8]);
    e.path = std::string(e.kind == '6' ? f[9] : f[8]);
  }
  out = std::move(e);
  return EntryParse::kRestore;
}

void SaveWinHeights(Registry& registry, const std::array<int32_t, 5>& heights) {
  registry.SetRegValue(RegRoot::CurrentUser, "Multi", "WinHeights", FormatWinHeights(heights), false);
}

void SaveRecentFiles(Registry& registry, const RecentFiles& recent) {
  registry.CreateRegKey(RegRoot::CurrentUser, kLastFilesKey);
  for (int i = 1; i <= kRecentSlots; ++i) {
    const std::string& path = recent.Entry(i);
    if (!path.empty())
      registry.SetRegPath(RegRoot::CurrentUser, kLastFilesKey, std::to_string(i), path);
    else
      registry.DeleteRegValue(RegRoot::CurrentUser, kLastFilesKey, std::to_string(i));
  }
}

std::string DataFilesFailureText(DataFilesResult result) {
  const char* reason = nullptr;
  switch (result) {
    case DataFilesResult::kSystemDataFileMissing: reason = "Unable to open system data file"; break;
    case DataFilesResult::kSystemInfoFileMissing: reason = "Unable to open system info file"; break;
    case DataFilesResult::kSystemDataFileWrongVersion: reason = "System data file is wrong version"; break;
    case DataFilesResult::kSystemInfoFileWrongVersion: reason = "System info file is wrong version"; break;
    case DataFilesResult::kConfigurationWrongVersion: reason = "System data file is wrong version"; break;
    default: return {};
  }
  return std::string("Error during initialisation\r\n") + reason + "\r\nCannot run program";
}

DataFilesStart LoadDataFilesForStart(ProgramData& data, Configuration& config, UserMessages& messages) {
  DataFilesResult result = LoadDataFiles(data, config);
  // Each file set aside is one fewer to find: a few rounds at most.
  for (int round = 0; result == DataFilesResult::kConfigurationWrongVersion && round < 8; ++round) {
    const ConfigurationProblem problem = config.Problem();
    if (problem.kind == ConfigurationProblem::Kind::kNone) break;
    const std::string named = problem.path + "\r\n" + problem.What();
    // The machine-wide defaults are not the user's to move: only their owner can mend them.
    if (!problem.usersOwn)
      return {false, "Error during initialisation\r\nThe default configuration file\r\n" + named +
                         "\r\nCannot run program"};
    const std::string cannotSetAside =
        "Error during initialisation\r\nYour configuration file\r\n" + named + "\r\nand cannot be set aside (";
    const std::string kept = Configuration::SetAsidePath(problem.path);
    if (kept.empty()) return {false, cannotSetAside + "no free name beside it)\r\nCannot run program"};
    // Without its file a slot other than the first gives way to the first, as at any start.
    const bool firstSlot = config.CurrentSlot() != 0 && problem.path == config.SlotPath(config.CurrentSlot()) &&
                           config.SlotHasFile(0);
    const std::string startWith =
        firstSlot ? "with " + AnsiToUtf8(config.SlotName(0)) : std::string("from the default configuration");
    if (!messages.AskYesNo("Your configuration file\r\n" + named + ".\r\n\r\nSet it aside and start " + startWith +
                               "?\r\nYes keeps it as\r\n" + kept +
                               "\r\nNo ends Tonarium and leaves the file as it is.",
                           MessageIcon::kExclamation, kDataFilesHelp))
      return {false, {}};
    std::string keptAs;
    if (const Outcome moved = config.SetAside(problem, keptAs); !moved)
      return {false, cannotSetAside + moved.Reason() + ")\r\nCannot run program"};
    config.ChooseSlotFile();
    result = config.LoadConfiguration();
  }
  if (result != DataFilesResult::kOk) return {false, DataFilesFailureText(result)};
  return {true, {}};
}

std::string VanishedPortMessage(const MidiSettings& s) {
  const bool inGone = s.inPort == MidiSettings::kPortMissing;
  const bool outGone = s.outPort == MidiSettings::kPortMissing;
  if (!inGone && !outGone) return {};
  std::string message, word;
  const bool device = inGone && outGone && s.inPortName == s.outPortName;
  // The ports' names are kept in ANSI, as the settings keep them.
  const std::string in = AnsiToUtf8(s.inPortName), out = AnsiToUtf8(s.outPortName);
  if (device) {
    message = "MIDI device (" + in + ") disconnected\r\n";
    word = "input and output";
  } else {
    if (inGone) {
      message = "MIDI input (" + in + ") " + (outGone ? "and " : "disconnected") + "\r\n";
      word = "input ";
    }
    if (outGone) {
      message += "MIDI output (" + out + ") disconnected\r\n";
      word += std::string(inGone ? "and " : "") + "output";
    }
  }
  return message + "Please reconnect, or select new " + word;
}

std::string HandOverNotTakenText(HandOverResult result, const std::vector<std::string>& paths) {
  if (result != HandOverResult::kNotYet && result != HandOverResult::kNotTaken) return {};
  const bool yet = result == HandOverResult::kNotYet;
  // A program that is asking something as it starts takes nothing until it is answered.
  const std::string why = yet ? " yet: it may be waiting for an answer in one of its windows." : ".";
  if (paths.empty())
    return yet ? "The running Tonarium has not come to the front" + why : "The running Tonarium could not come to the front.";
  const bool one = paths.size() == 1;
  std::string text = (yet ? "The running Tonarium has not taken " : "The running Tonarium could not take ") +
                     (one ? std::string("the file") : "the " + std::to_string(paths.size()) + " files") + why +
                     (one ? "\r\nThe file is still on disk at" : "\r\nThey are still on disk at");
  // A box taller than the screen hides its button.
  constexpr size_t kListed = 10;
  for (size_t i = 0; i < paths.size() && i < kListed; ++i) text += "\r\n" + paths[i];
  if (paths.size() > kListed) text += "\r\nand " + std::to_string(paths.size() - kListed) + " more";
  return text;
}

std::string CommandLinePath(const std::string& commandLine) {
  if (commandLine.empty() || commandLine[0] != '"') return commandLine;
  const size_t close = commandLine.find('"', 1);
  return commandLine.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

ScreenRect PlaceOnScreens(ScreenRect w, const std::vector<ScreenRect>& screens) {
  if (screens.empty()) return w;
  // Enough of the top edge to take hold of the window by its title.
  constexpr int kGrip = 40;
  const int gripWidth = std::min(kGrip, std::max(1, w.width));
  const int gripHeight = std::min(kGrip / 2, std::max(1, w.height));
  long long best = -1;
  const ScreenRect* nearest = nullptr;
  for (const ScreenRect& s : screens) {
    const int ix = std::max(0, std::min(w.x + w.width, s.x + s.width) - std::max(w.x, s.x));
    const int iy = std::max(0, std::min(w.y + gripHeight, s.y + s.height) - std::max(w.y, s.y));
    if (ix >= gripWidth && iy >= gripHeight) return w;
    // The distance from the window's top-left corner to the screen.
    const long long dx = w.x < s.x ? s.x - w.x : w.x > s.x + s.width ? w.x - (s.x + s.width) : 0;
    const long long dy = w.y < s.y ? s.y - w.y : w.y > s.y + s.height ? w.y - (s.y + s.height) : 0;
    const long long d = dx * dx + dy * dy;
    if (best < 0 || d < best) {
      best = d;
      nearest = &s;
    }
  }
  ScreenRect placed = w;
  placed.x = std::clamp(w.x, nearest->x, std::max(nearest->x, nearest->x + nearest->width - w.width));
  placed.y = std::clamp(w.y, nearest->y, std::max(nearest->y, nearest->y + nearest->height - w.height));
  return placed;
}

ScreenRect PlaceNewWindow(int width, int height, ScreenRect mainWindow, const std::vector<ScreenRect>& taken,
                          const std::vector<ScreenRect>& screens) {
  ScreenRect r{mainWindow.Right(), mainWindow.y, width, height};
  if (screens.empty()) return r;
  const ScreenRect& s = ScreenOf(mainWindow, screens);
  r.width = std::min(width, s.width);
  r.height = std::min(height, s.height);
  if (r.Right() > s.Right()) r.x = mainWindow.x - r.width >= s.x ? mainWindow.x - r.width : s.Right() - r.width;
  r = InsideScreen(r, s);
  // A window opened after another comes a step down and to the right of it, so that the title of
  // each shows; one that would reach past the screen's foot starts the cascade again at its top
  // (and at its left edge past the right one), so that every window lies wholly on the screen.
  constexpr int kStep = 28;
  ScreenRect candidate = r;
  for (size_t k = 0; k <= taken.size(); ++k) {
    const bool shared = std::any_of(taken.begin(), taken.end(), [&candidate](const ScreenRect& t) {
      return std::abs(t.x - candidate.x) < kStep / 2 && std::abs(t.y - candidate.y) < kStep / 2;
    });
    if (!shared) return candidate;
    candidate.x += kStep;
    candidate.y += kStep;
    if (candidate.Bottom() > s.Bottom()) candidate.y = s.y;
    if (candidate.Right() > s.Right()) candidate.x = s.x;
  }
  return r;
}

std::string FileNamedMessages::Named(const std::string& text) const {
  // A question that names its file itself (the checksum question) is not named twice.
  if (file_.empty() || text.starts_with(AboutFile(file_, ""))) return text;
  return AboutFile(file_, text);
}

void FileNamedMessages::ShowMessage(const std::string& text, MessageIcon icon, int helpContext) {
  shown_.ShowMessage(Named(text), icon, helpContext);
}

bool FileNamedMessages::AskRetryCancel(const std::string& text, MessageIcon icon, int helpContext) {
  return shown_.AskRetryCancel(Named(text), icon, helpContext);
}

MessageAnswer FileNamedMessages::AskYesNoCancel(const std::string& text, MessageIcon icon, int helpContext) {
  return shown_.AskYesNoCancel(Named(text), icon, helpContext);
}

bool FileNamedMessages::AskYesNo(const std::string& text, MessageIcon icon, int helpContext) {
  return shown_.AskYesNo(Named(text), icon, helpContext);
}

bool FileNamedMessages::AskOkCancel(const std::string& text, MessageIcon icon, int helpContext) {
  return shown_.AskOkCancel(Named(text), icon, helpContext);
}

}  // namespace tnr
