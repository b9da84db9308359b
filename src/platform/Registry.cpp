#include "platform/Registry.h"

#include <cctype>

namespace tnr {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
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
  if (auto bytes = store.GetBinary(section, key)) {
    if (bytes->empty()) return false;
    if (bytes->back() == '\0') bytes->pop_back();
    value = std::move(*bytes);
    return true;
  }
  if (auto text = store.GetText(section, key)) {
    value = std::move(*text);
    return true;
  }
  if (auto n = store.GetNumber(section, key)) {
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
  if (RegKeyExists(RegRoot::CurrentUser, section)) return false;
  CreateRegKey(RegRoot::CurrentUser, section);
  for (std::string_view name : names) CopyRegValueFromHKLM(section, name);
  return true;
}

}  // namespace tnr
