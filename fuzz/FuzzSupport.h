#pragma once
// Shared pieces of the fuzz targets: the program's data tables, and a stop that the fuzzer
// reports as a crash when a reader breaks one of its promises.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FixtureProgramData.h"
#include "files/UserMessages.h"
#include "midi/SysExParser.h"
#include "model/DataFiles.h"
#include "model/DataTables.h"

namespace tnr::fuzz {

#define TNR_FUZZ_CHECK(cond)                                                     \
  do {                                                                           \
    if (!(cond)) {                                                               \
      std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)

// Message boxes that count what they show and answer every question with Cancel.
struct QuietMessages : UserMessages {
  void ShowMessage(const std::string&, MessageIcon, int) override { ++shown; }
  bool AskRetryCancel(const std::string&, MessageIcon, int) override { return false; }
  bool AskYesNo(const std::string&, MessageIcon, int) override { return false; }
  MessageAnswer AskYesNoCancel(const std::string&, MessageIcon, int) override { return MessageAnswer::kCancel; }
  int shown = 0;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tables of the data files that mkdata built; the in-memory test tables when they are missing
// (TNR_FUZZ_DATA names another folder).
inline const ProgramData& Data() {
  static const ProgramData data = [] {
    const char* env = std::getenv("TNR_FUZZ_DATA");
    const std::string dir = env ? env : TNR_FUZZ_DATA_DIR;
    ProgramData d;
    if (ParseSystemDataFile(ReadBytes(dir + "/GTinit.sys"), d) == DataFilesResult::kOk &&
        ParseSystemInfoFile(ReadBytes(dir + "/GTinit.ui"), d) == DataFilesResult::kOk)
      return d;
    std::fprintf(stderr, "fuzz: no data files in %s, using test tables\n", dir.c_str());
    return testing::MakeFixtureProgramData();
  }();
  return data;
}

// A folder of this process for the files a target writes, removed with everything in it when the
// process ends.
inline const std::filesystem::path& ScratchFolder() {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      const auto base = std::filesystem::temp_directory_path();
      for (unsigned n = 0;; ++n) {
        path = base / ("tnr-fuzz-" + std::to_string(n));
        if (std::filesystem::create_directory(path)) break;
      }
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// A model code: mostly one of the five, sometimes anything.
inline int32_t PickModel(uint8_t b) {
  static constexpr int32_t kCodes[] = {3, 5, 6, 8, 10};
  if (b < 250) return kCodes[b % 5];
  static constexpr int32_t kOdd[] = {0, -1, 4, 11, 128, INT32_MIN};
  return kOdd[b - 250];
}

// The first patch of a ".syx" file, so that the fixtures seed the targets that take patch bytes.
inline bool PatchFromSyx(std::span<const uint8_t> file, cPatch& patch) {
  struct Yes : ChecksumQuestion {
    bool LoadAnyway(const std::string&) override { return true; }
  } yes;
  PatchCollection patches;
  SystemImage image;
  FileInfo info;
  SystemDataStore store;
  ParseSysExData(file, patches, image, info, store, yes, ParseOptions{});
  if (patches.empty()) return false;
  patch = *patches.front();
  return true;
}

}  // namespace tnr::fuzz
