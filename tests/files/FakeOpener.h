/*
 * Each DocumentOpener call is logged into a public field, and tests inspect those fields
 * afterwards. Every window the opener makes is a FakeWindow owned by `windows`. LoadSyxFile and
 * OpenTextWindow copy the buffer's bytes at the moment of the call, so a test sees what the window
 * would have read. loadResult and zipOpens set what the load and the zip opening report back.
 */
#pragma once
// A stand-in for the main window's opening of documents: it records every call and keeps what
// each window would have read from the file buffer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/FileBuffer.h"
#include "files/OpenFile.h"

namespace tnr::testing {

using Bytes = std::vector<uint8_t>;

// kind is "bank", "text" or "zip", set by the call that made the window. key is set only by
// NewBankWindow. shown and unloaded are set by ShowWindow and UnloadWindow.
struct FakeWindow : DocumentWindow {
  std::string kind, key;
  bool shown = false, unloaded = false;
};

// Records every call, and keeps what the windows would have read from the buffer.
struct FakeOpener : DocumentOpener {
  explicit FakeOpener(FileBuffer& b) : buffer(b) {}
  DocumentWindow* RequestingWindow() override { return requesting; }
  // cleared counts the calls, so a test can check that the requesting window was dropped and how
  // many times.
  void ClearRequestingWindow() override {
    requesting = nullptr;
    ++cleared;
  }
  DocumentWindow* NewBankWindow(const std::string& key) override {
    windows.push_back(std::make_unique<FakeWindow>());
    windows.back()->kind = "bank";
    windows.back()->key = key;
    return windows.back().get();
  }
  bool LoadSyxFile(DocumentWindow& w, const std::string& path, const std::string& name,
                   bool inMemory, bool setCreator, FileTypeCode type) override {
    // The bytes and the busy code are copied now because the caller may release or refill the
    // buffer once the load returns.
    loads.push_back({&w, path, name, inMemory, setCreator, type,
                     Bytes(buffer.Bytes().begin(), buffer.Bytes().end()), buffer.FileBufferBusy()});
    return loadResult;
  }
  // The cast requires the window to be one this opener made.
  void ShowWindow(DocumentWindow& w) override { static_cast<FakeWindow&>(w).shown = true; }
  void UnloadWindow(DocumentWindow& w) override { static_cast<FakeWindow&>(w).unloaded = true; }
  DocumentWindow* OpenTextWindow(const std::string& realName, const std::string& displayName,
                                 bool inMemory, bool fixedFont) override {
    windows.push_back(std::make_unique<FakeWindow>());
    windows.back()->kind = "text";
    // Only the latest text window is kept; a second call overwrites the first.
    text = {realName, displayName, inMemory, fixedFont,
            Bytes(buffer.Bytes().begin(), buffer.Bytes().end())};
    return windows.back().get();
  }
  DocumentWindow* OpenZipWindow(const std::string& realName, const std::string& displayName,
                                bool fromMemory) override {
    windows.push_back(std::make_unique<FakeWindow>());
    windows.back()->kind = "zip";
    zip = {realName, displayName, fromMemory};
    // The window is stored even when zipOpens is false, so windows.size() counts attempts rather
    // than windows that came up.
    return zipOpens ? windows.back().get() : nullptr;
  }
  void CheckWindow(DocumentKind kind) override { checked.push_back(kind); }

  struct Load {
    DocumentWindow* window;
    std::string path, name;
    bool inMemory, setCreator;
    FileTypeCode type;
    Bytes seen;
    int32_t busy;
  };
  struct Text {
    std::string realName, displayName;
    bool inMemory = false, fixedFont = false;
    Bytes seen;
  };
  struct Zip {
    std::string realName, displayName;
    bool fromMemory = false;
  };
  // This is a reference, so the buffer must outlive the opener; OpenEnv declares the buffer first
  // for this reason.
  FileBuffer& buffer;
  DocumentWindow* requesting = nullptr;
  bool loadResult = true;
  bool zipOpens = true;  // false: the zip window fails to come up
  int cleared = 0;
  std::vector<std::unique_ptr<FakeWindow>> windows;
  std::vector<Load> loads;
  std::optional<Text> text;
  std::optional<Zip> zip;
  std::vector<DocumentKind> checked;
};

}  // namespace tnr::testing
