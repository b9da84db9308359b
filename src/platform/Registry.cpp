/*
 * Maps registry-style reads and writes onto two SettingsStore objects, the user's and the
 * machine-wide one, which Root picks by RegRoot. Each call first turns its key path into a section
 * name with SectionOfKeyPath, and an empty section fails the call without touching a store. Writes
 * go only into sections that already exist, so CreateRegKey has to come before SetRegValue or
 * SetRegPath. A text read tries a byte record, then a text, then a number; CopySectionFromHKLM
 * builds on these reads to seed a user section from the machine-wide one.
 */
#include "platform/Registry.h"

#include <cctype>

namespace tnr {

namespace {

// Compares only the first prefix.size() bytes with ASCII case folded; a shorter s fails before any
// index could pass its end, and bytes go through unsigned char because std::tolower takes values
// in that range.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// Well-formed UTF-8 (no overlong form, surrogate or code point past U+10FFFF) holding at least one
// sequence of more than one byte.
bool IsUtf8BeyondAscii(std::string_view s) {
  bool beyond = false;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    char32_t u = 0;
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 to FF only code points
    // past U+10FFFF, so these ranges leave them out; stray continuation bytes 80 to BF also reach
    // the else.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      u = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      u = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      u = c & 0x07u;
    } else {
      return false;
    }
    // A sequence cut short by the end of the string fails.
    if (s.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      u = (u << 6) | (t & 0x3Fu);
    }
    // Example: E0 80 80 decodes to 0 and fails as overlong (below 0x800); ED A0 80 decodes to
    // 0xD800 and fails as a surrogate.
    if ((length == 3 && (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))) || (length == 4 && (u < 0x10000 || u > 0x10FFFF)))
      return false;
    beyond = true;
    i += length;
  }
  // Pure ASCII, the empty string included, gives false.
  return beyond;
}

}  // namespace

std::string SectionOfKeyPath(std::string_view keyPath) {
  if (StartsWithNoCase(keyPath, kRegKeyPrefix)) keyPath.remove_prefix(kRegKeyPrefix.size());
  while (!keyPath.empty() && keyPath.back() == '\\') keyPath.remove_suffix(1);
  return std::string(keyPath);
}

bool Registry::GetRegValue(RegRoot root, std::string_view keyPath, std::string_view name,
                           int32_t& value) const {
  std::string section = SectionOfKeyPath(keyPath);
  // A missing value or an empty section leaves value at 0 and returns false.
  auto n = section.empty() ? std::nullopt : Root(root).GetNumber(section, std::string(name));
  value = n.value_or(0);
  return n.has_value();
}

bool Registry::GetRegValue(RegRoot root, std::string_view keyPath, std::string_view name,
                           std::string& value) const {
  value.clear();
  std::string section = SectionOfKeyPath(keyPath);
  if (section.empty()) return false;
  const SettingsStore& store = Root(root);
  std::string key(name);
  // Byte records are tried first, so a value written with binary set reads back as its bytes. An
  // empty record returns false at once, and no other form is tried.
  if (auto bytes = store.GetBinary(section, key)) {
    if (bytes->empty()) return false;
    // Only one trailing zero goes: a stored record "ab" plus two zeros reads as "ab" plus one
    // zero.
    if (bytes->back() == '\0') bytes->pop_back();
    value = std::move(*bytes);
    return true;
  }
  if (auto text = store.GetText(section, key)) {
    value = std::move(*text);
    return true;
  }
  if (auto n = store.GetNumber(section, key)) {
    // Example: a stored -1 reads as the text "-1".
    value = std::to_string(*n);
    return true;
  }
  return false;
}

bool Registry::RegKeyExists(RegRoot root, std::string_view keyPath) const {
  std::string section = SectionOfKeyPath(keyPath);
  return !section.empty() && Root(root).SectionExists(section);
}

bool Registry::SetRegValue(RegRoot root, std::string_view keyPath, std::string_view name,
                           int32_t value) {
  std::string section = SectionOfKeyPath(keyPath);
  SettingsStore& store = Root(root);
  // No section is created here, so an unknown key fails and nothing is written.
  if (section.empty() || !store.SectionExists(section)) return false;
  return store.SetNumber(section, std::string(name), value);
}

bool Registry::SetRegValue(RegRoot root, std::string_view keyPath, std::string_view name,
                           const std::string& value, bool binary) {
  std::string section = SectionOfKeyPath(keyPath);
  SettingsStore& store = Root(root);
  if (section.empty() || !store.SectionExists(section)) return false;
  // The appended zero lets a record whose own last byte is zero come back whole: the reader
  // drops exactly one.
  if (binary) return store.SetBinary(section, std::string(name), value + '\0');
  return store.SetText(section, std::string(name), value);
}

bool Registry::GetRegPath(RegRoot root, std::string_view keyPath, std::string_view name,
                          std::string& path) const {
  path.clear();
  const std::string section = SectionOfKeyPath(keyPath);
  if (section.empty()) return false;
  std::optional<std::string> text = Root(root).GetPath(section, std::string(name));
  if (!text) return false;
  path = std::move(*text);
  return true;
}

bool Registry::GetRegPath(RegRoot root, std::string_view keyPath, std::string_view name, std::string& path,
                          const std::function<bool(const std::string&)>& names, bool* earlierForm) const {
  if (earlierForm) *earlierForm = false;
  if (!GetRegPath(root, keyPath, name, path)) return false;
  // Without a names check, or when names accepts the path as read, the earlier reading is never
  // tried.
  if (!names || names(path)) return true;
  // Read as a text, a value the earlier releases saved gives back the bytes they were given.
  std::optional<std::string> earlier = Root(root).GetText(SectionOfKeyPath(keyPath), std::string(name));
  // The text read replaces path only when it differs, decodes as UTF-8 with a non-ASCII character,
  // and names accepts it. Otherwise path keeps the value read as a path, and the call still
  // returns true.
  if (earlier && *earlier != path && IsUtf8BeyondAscii(*earlier) && names(*earlier)) {
    path = std::move(*earlier);
    if (earlierForm) *earlierForm = true;
  }
  return true;
}

bool Registry::SetRegPath(RegRoot root, std::string_view keyPath, std::string_view name,
                          const std::string& path) {
  const std::string section = SectionOfKeyPath(keyPath);
  SettingsStore& store = Root(root);
  if (section.empty() || !store.SectionExists(section)) return false;
  return store.SetPath(section, std::string(name), path);
}

bool Registry::DeleteRegValue(RegRoot root, std::string_view keyPath, std::string_view name) {
  std::string section = SectionOfKeyPath(keyPath);
  return !section.empty() && Root(root).RemoveValue(section, std::string(name));
}

bool Registry::CreateRegKey(RegRoot root, std::string_view keyPath) {
  std::string section = SectionOfKeyPath(keyPath);
  return !section.empty() && Root(root).CreateSection(section);
}

void Registry::CopyRegValueFromHKLM(std::string_view section, std::string_view name) {
  std::string key(name);
  std::string s(section);
  // The form in the machine store decides the copy. Byte records and texts go through the text
  // reader, which drops a byte record's appended zero; any other value is tried as a number, and a
  // value missing in both forms is skipped.
  if (machine_.GetBinary(s, key) || machine_.GetText(s, key)) {
    std::string text;
    if (GetRegValue(RegRoot::LocalMachine, section, name, text))
      SetRegValue(RegRoot::CurrentUser, section, name, text, false);
    return;
  }
  int32_t number = 0;
  if (GetRegValue(RegRoot::LocalMachine, section, name, number))
    SetRegValue(RegRoot::CurrentUser, section, name, number);
}

bool Registry::CopySectionFromHKLM(std::string_view section, std::span<const std::string_view> names) {
  // An existing user section is left untouched, even when it lacks some of the listed values.
  if (RegKeyExists(RegRoot::CurrentUser, section)) return false;
  // SetRegValue writes only into existing sections, so the section is created before any value is
  // copied.
  CreateRegKey(RegRoot::CurrentUser, section);
  for (std::string_view name : names) CopyRegValueFromHKLM(section, name);
  return true;
}

}  // namespace tnr
