#pragma once
// Shared by the patch file tests: recorded messages, a scripted save dialog, patches and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/SavePatchFile.h"
#include "files/UserMessages.h"
#include "midi/SysExParser.h"
#include "model/PatchLayout.h"
#include "../support/PatchMessages.h"
#include "../support/TempFolder.h"

namespace tnr::testing {

using Bytes = std::vector<uint8_t>;

struct ShownMessage {
  std::string text;
  MessageIcon icon;
  int help;
};

class RecordedMessages : public UserMessages {
 public:
  void ShowMessage(const std::string& text, MessageIcon icon, int help) override {
    shown.push_back({text, icon, help});
  }
  bool AskRetryCancel(const std::string& text, MessageIcon icon, int help) override {
    asked.push_back({text, icon, help});
    if (onAsk) onAsk();
    return retries-- > 0;
  }
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon, int help) override {
    asked.push_back({text, icon, help});
    if (onAsk) onAsk();
    return answer;
  }
  bool AskYesNo(const std::string& text, MessageIcon icon, int help) override {
    asked.push_back({text, icon, help});
    if (onAsk) onAsk();
    return yes;
  }
  std::vector<ShownMessage> shown;
  std::vector<ShownMessage> asked;
  int retries = 0;                // Retry this many times, then Cancel
  MessageAnswer answer = MessageAnswer::kCancel;  // the answer to a Yes/No/Cancel question
  bool yes = false;               // the answer to a Yes/No question
  std::function<void()> onAsk;    // runs while the question is shown
};

// What a save says before it writes over a file another window shows, and asks before it writes
// over its own file changed on disk since the window read or last saved it.
inline std::string AnotherWindowsFileText(const std::string& path, const std::string& window) {
  return "Cannot save over \"" + path + "\": the window \"" + window +
         "\" shows that file.\r\nSave under another name, or close that window first.";
}
inline std::string ChangedOnDiskQuestion(const std::string& path) {
  return "\"" + path + "\" was changed on disk after this window read or last saved it.\r\n"
         "Save over it? No keeps the file as it is now, and this window's changes.";
}

// Answers the save dialog with a path and a filter, or cancels; remembers what it was shown.
class ScriptedDialog : public SaveFileDialog {
 public:
  bool AskFileName(std::string& path, int kind, int& filterIndex) override {
    ++shown;
    shownKind = kind;
    shownPath = path;
    if (cancel) return false;
    path = answerPath;
    filterIndex = answerFilter;
    return true;
  }
  bool cancel = false;
  std::string answerPath;
  int answerFilter = 1;
  int shown = 0;
  int shownKind = -1;
  std::string shownPath;
};

// A patch of `model` with random 7-bit values in every byte the model uses.
inline std::unique_ptr<cPatch> RandomPatch(int32_t model, int32_t bank, int32_t num,
                                           std::mt19937& rng) {
  auto p = std::make_unique<cPatch>();
  p->SetPatchFormat(model);
  p->SetOriginalPatchFormat(model);
  p->SetBank(bank);
  p->SetNum(num);
  std::uniform_int_distribution<int> value(0, 127);
  for (int i = 0; i <= LastByteOf(model); ++i) p->SetData(i, static_cast<uint8_t>(value(rng)));
  return p;
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The SysEx messages of a file, F0 to F7 each.
inline std::vector<Bytes> SplitMessages(const Bytes& file) {
  std::vector<Bytes> out;
  size_t p = 0;
  while (p < file.size()) {
    if (file[p] != 0xF0) {
      ADD_FAILURE() << "byte between messages at " << p;
      return out;
    }
    size_t e = p + 1;
    while (e < file.size() && file[e] != 0xF7) ++e;
    if (e == file.size()) {
      ADD_FAILURE() << "message without F7 at " << p;
      return out;
    }
    out.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(p),
                     file.begin() + static_cast<std::ptrdiff_t>(e) + 1);
    p = e + 1;
  }
  return out;
}

}  // namespace tnr::testing
