#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/Settings.h"

namespace tnr {

// The two settings roots: the user's own settings, and the machine-wide defaults copied to a
// user on the first run.
enum class RegRoot { CurrentUser, LocalMachine };

// Every section is a key below this path.
inline constexpr std::string_view kRegKeyPrefix = "SOFTWARE\\Kelvarin\\Sonvault\\";

// The five registry routines over two settings stores (user and machine-wide). They never throw
// and report through their result. A key path is either a full path below kRegKeyPrefix or a
// section name such as "Multi\\SysIdTxt".
class Registry {
 public:
  Registry(SettingsStore& user, SettingsStore& machine) : user_(user), machine_(machine) {}

  // Reads a number. False, with value 0, when the value is missing or no number (also a text
  // that is no number: the caller applies its default).
  bool GetRegValue(RegRoot root, std::string_view keyPath, std::string_view name, int32_t& value) const;
  // Reads a text. A byte record loses the one zero byte that SetRegValue appended; a stored
  // number reads as its decimal text. False, with an empty value, when the value is missing.
  bool GetRegValue(RegRoot root, std::string_view keyPath, std::string_view name, std::string& value) const;
  bool RegKeyExists(RegRoot root, std::string_view keyPath) const;
  // Writes into an existing key only: false, and nothing written, when the key is missing.
  bool SetRegValue(RegRoot root, std::string_view keyPath, std::string_view name, int32_t value);
  // A text; with `binary` a byte record, stored with one zero byte appended.
  bool SetRegValue(RegRoot root, std::string_view keyPath, std::string_view name,
                   const std::string& value, bool binary);
  // Numbers and flags are 32-bit numbers here (true is -1): a Boolean is not written by mistake.
  bool SetRegValue(RegRoot, std::string_view, std::string_view, bool) = delete;
  // A text that is a file's or folder's path, kept in the file system's coding (not ANSI): as
  // the texts above, otherwise.
  bool GetRegPath(RegRoot root, std::string_view keyPath, std::string_view name, std::string& path) const;
  // A path as above, saved by this release or an earlier one. Earlier releases kept paths as ANSI
  // texts, so that a path beyond ASCII went in with its UTF-8 bytes taken for Windows-1252
  // characters, and reads as a path that names nothing. When `names` refuses the value read as a
  // path but takes its earlier reading (the text taken back to its bytes: valid UTF-8 with at
  // least one character beyond ASCII), that reading is the path and `earlierForm`, when given, is
  // set. A value that `names` takes as it reads is never read otherwise.
  bool GetRegPath(RegRoot root, std::string_view keyPath, std::string_view name, std::string& path,
                  const std::function<bool(const std::string&)>& names, bool* earlierForm = nullptr) const;
  bool SetRegPath(RegRoot root, std::string_view keyPath, std::string_view name, const std::string& path);
  // Removes one value; true when it is gone afterwards.
  bool DeleteRegValue(RegRoot root, std::string_view keyPath, std::string_view name);
  // Creates the key and any missing parent keys; true when it exists afterwards.
  bool CreateRegKey(RegRoot root, std::string_view keyPath);
  // Copies one value of a section from the machine-wide defaults to the user's settings when it
  // is there: numbers stay numbers, texts and byte records arrive as texts.
  void CopyRegValueFromHKLM(std::string_view section, std::string_view name);
  // The first-run rule for one section: when the user has no such section, create it and copy
  // the listed values from the machine-wide defaults. True when the section was created.
  bool CopySectionFromHKLM(std::string_view section, std::span<const std::string_view> names);

 private:
  SettingsStore& Root(RegRoot root) const { return root == RegRoot::CurrentUser ? user_ : machine_; }

  SettingsStore& user_;
  SettingsStore& machine_;
};

// The section that a key path names, or empty when it names none of ours.
std::string SectionOfKeyPath(std::string_view keyPath);

}  // namespace tnr
