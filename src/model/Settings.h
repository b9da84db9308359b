#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tnr {

// What a settings store tells of its place.
enum class SettingsTrouble {
  // A line of the settings file could not be read and was left out; the rest was read, and the
  // file has been written anew without it. Told once, at that write.
  kLineDropped,
  // A write did not reach the disk, so the settings' changes are lost when the program ends:
  kFileNotWritable,    // the settings file cannot be written (read-only, or a folder in its place)
  kFolderNotWritable,  // the folder that holds the file, or would hold it, takes no file
  kKeyNotWritable,     // the registry key that holds the settings cannot be written
};

// The settings the program keeps between runs, in named sections ("Settings", "Input", "Output",
// "Multi", "Multi\InitState", "Multi\LastFiles", "Multi\SysIdTxt", "Startup", "Window",
// "Lumen\Settings"). The core reaches them only through this interface: the platform layer
// keeps them in QSettings, tests in memory. Nothing here throws; a missing value is no error.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool SectionExists(const std::string& section) const = 0;
  virtual bool CreateSection(const std::string& section) = 0;
  // A number stored under the name, or nothing (also when the stored value is no number).
  virtual std::optional<int32_t> GetNumber(const std::string& section, const std::string& name) const = 0;
  virtual std::optional<std::string> GetText(const std::string& section, const std::string& name) const = 0;
  // Writes fail (false) when the section does not exist.
  virtual bool SetNumber(const std::string& section, const std::string& name, int32_t value) = 0;
  virtual bool SetText(const std::string& section, const std::string& name, const std::string& value) = 0;
  // Byte records (custom colours, the patch-list font) are kept as binary data, apart from texts:
  // the bytes exactly as given. A store that cannot hold them finds none and fails to write.
  virtual std::optional<std::string> GetBinary(const std::string& section, const std::string& name) const {
    (void)section;
    (void)name;
    return std::nullopt;
  }
  virtual bool SetBinary(const std::string& section, const std::string& name, const std::string& bytes) {
    (void)section;
    (void)name;
    (void)bytes;
    return false;
  }
  // A text holding a file's or folder's path, in the file system's coding (UTF-8 here) and not
  // ANSI: a store that converts its texts keeps such a one as the file system names the file.
  // Here, kept as any text.
  virtual std::optional<std::string> GetPath(const std::string& section, const std::string& name) const {
    return GetText(section, name);
  }
  virtual bool SetPath(const std::string& section, const std::string& name, const std::string& path) {
    return SetText(section, name, path);
  }
  // Removes one value; true when it is gone afterwards (also when there was none).
  virtual bool RemoveValue(const std::string& section, const std::string& name) = 0;

  // Told of a line dropped from the settings file and of each write that did not reach the disk,
  // with the place to name in a message (UTF-8): the settings file as the file system names it,
  // the folder that cannot take it, or a registry key. A write refused for a missing section is
  // no such trouble. May stay empty.
  std::function<void(SettingsTrouble what, const std::string& where)> trouble;
};

// Settings held in memory, for tests and for a run without a settings store.
class MemorySettings : public SettingsStore {
 public:
  bool SectionExists(const std::string& section) const override { return sections_.count(section) > 0; }
  bool CreateSection(const std::string& section) override {
    sections_[section];
    return true;
  }
  std::optional<int32_t> GetNumber(const std::string& section, const std::string& name) const override {
    const Value* v = Find(section, name);
    if (!v || !v->number) return std::nullopt;
    return v->number;
  }
  std::optional<std::string> GetText(const std::string& section, const std::string& name) const override {
    const Value* v = Find(section, name);
    if (!v || v->number || v->binary) return std::nullopt;
    return v->text;
  }
  std::optional<std::string> GetBinary(const std::string& section, const std::string& name) const override {
    const Value* v = Find(section, name);
    if (!v || !v->binary) return std::nullopt;
    return v->text;
  }
  bool SetNumber(const std::string& section, const std::string& name, int32_t value) override {
    auto s = sections_.find(section);
    if (s == sections_.end()) return false;
    s->second[name] = Value{value, {}, false};
    return true;
  }
  bool SetText(const std::string& section, const std::string& name, const std::string& value) override {
    auto s = sections_.find(section);
    if (s == sections_.end()) return false;
    s->second[name] = Value{std::nullopt, value, false};
    return true;
  }
  bool SetBinary(const std::string& section, const std::string& name, const std::string& bytes) override {
    auto s = sections_.find(section);
    if (s == sections_.end()) return false;
    s->second[name] = Value{std::nullopt, bytes, true};
    return true;
  }
  bool RemoveValue(const std::string& section, const std::string& name) override {
    auto s = sections_.find(section);
    if (s != sections_.end()) s->second.erase(name);
    return true;
  }

 private:
  struct Value {
    std::optional<int32_t> number;
    std::string text;  // a text, or the bytes of a binary record
    bool binary = false;
  };
  const Value* Find(const std::string& section, const std::string& name) const {
    auto s = sections_.find(section);
    if (s == sections_.end()) return nullptr;
    auto v = s->second.find(name);
    return v == s->second.end() ? nullptr : &v->second;
  }
  std::map<std::string, std::map<std::string, Value>> sections_;
};

}  // namespace tnr
