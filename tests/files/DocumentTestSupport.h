#pragma once
// What the text and zip window tests share: a main window that records what the windows ask of
// it, a recorder of window-state entries, archives made with libzip, and the program-wide objects
// that the windows are made with.
#include <zip.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FakeOpener.h"
#include "FilesTestSupport.h"
#include "documents/DocumentHost.h"
#include "files/OpenFile.h"

namespace tnr::testing {

struct DocumentFakeHost : DocumentHost {
  void HandleKey(int& keyCode, int shift) override {
    keys.push_back({keyCode, shift});
    if (usesKeys) keyCode = 0;
  }
  void WindowActivated(DocumentWindow& w) override { active = &w; }
  void WindowDeactivated(DocumentWindow& w) override {
    if (active == &w) active = nullptr;
  }
  void WindowUnloaded(DocumentWindow& w) override {
    if (active == &w) active = nullptr;
    unloaded.push_back(&w);
  }
  bool ClosingAll() const override { return closingAll; }
  void SetCloseCancelled() override { ++closeCancelled; }
  void AddRecentFile(const std::string& path) override { recent.push_back(path); }
  int32_t FileSavePrompts() const override { return savePrompts; }
  std::string WindowShowingFile(const std::string& path, const DocumentWindow&) const override {
    const auto it = otherFiles.find(path);
    return it == otherFiles.end() ? std::string() : it->second;
  }
  bool ZipSingleClick() const override { return singleClick; }

  std::vector<std::pair<int, int>> keys;  // key code and shift state
  bool usesKeys = true;
  DocumentWindow* active = nullptr;
  std::vector<DocumentWindow*> unloaded;
  bool closingAll = false;
  int closeCancelled = 0;
  std::vector<std::string> recent;
  std::map<std::string, std::string> otherFiles;  // path: the caption of another window showing it
  int32_t savePrompts = 7;
  bool singleClick = false;
};

// Answers the text save dialog with a path, or cancels; remembers the names it was given.
struct ScriptedTextDialog : TextSaveDialog {
  bool AskTextFileName(std::string& path) override {
    proposed.push_back(path);
    if (cancel) return false;
    path = answer;
    return true;
  }
  std::vector<std::string> proposed;
  std::string answer;
  bool cancel = false;
};

struct RecordedStates : WindowStateWriter {
  void WriteWindowState(const std::string& entry) override { entries.push_back(entry); }
  std::vector<std::string> entries;
};

// One member of an archive made for a test.
struct ZipEntrySpec {
  std::string name;
  std::string bytes;
  std::string password;  // encrypted with it when not empty
  bool folder = false;
  bool cp437 = false;  // the name in the old DOS coding, as archivers without UTF-8 write it
};

// Writes the archive with libzip, each member deflated.
inline void MakeZip(const std::filesystem::path& path, const std::vector<ZipEntrySpec>& entries) {
  int code = 0;
  zip_t* z = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(z, nullptr) << "cannot create " << path;
  std::deque<std::string> kept;  // the data stays until the archive is written
  for (const ZipEntrySpec& e : entries) {
    if (e.folder) {
      ASSERT_GE(zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0);
      continue;
    }
    kept.push_back(e.bytes);
    zip_source_t* source = zip_source_buffer(z, kept.back().data(), kept.back().size(), 0);
    const zip_int64_t at = zip_file_add(z, e.name.c_str(), source, e.cp437 ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8);
    ASSERT_GE(at, 0) << zip_strerror(z);
    ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 0), 0);
    if (!e.password.empty()) {
      ASSERT_EQ(zip_file_set_encryption(z, static_cast<zip_uint64_t>(at), ZIP_EM_TRAD_PKWARE,
                                        e.password.c_str()),
                0);
    }
  }
  ASSERT_EQ(zip_close(z), 0);
}

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below the folder, by path relative to it.
inline std::vector<std::string> FilesBelow(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), folder).string());
  return out;
}

// A file buffer, the recorded opening of documents and messages, and where copies of archives
// go: what opening a zip member works with.
struct OpenEnv {
  FileBuffer buffer;
  DocumentNames names;
  FakeOpener opener{buffer};
  RecordedMessages messages;
  int32_t newWindowFormat = 0;
  TempFolder temp{"tnr-zip-temp-"};
  TempFolder start{"tnr-zip-start-"};
  OpenFileContext files{buffer, names, opener, messages, newWindowFormat, start.Str(), temp.Str()};
};

}  // namespace tnr::testing
