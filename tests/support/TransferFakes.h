#pragma once
// Bank windows and the program's file-opening path as the transfer panels see them, for the
// MIDI and end-to-end tests.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/FileBuffer.h"
#include "transfer/BulkToPc.h"
#include "midi/SysExParser.h"
#include "transfer/TransferWindow.h"
#include "model/Patch.h"
#include "model/SystemDataStore.h"

namespace tnr::testing {

// Loads data with checksum errors without asking.
class LoadAll : public ChecksumQuestion {
 public:
  bool LoadAnyway(const std::string&) override { return true; }
};

// A bank window: its patches in collection order, and the cell a single patch from the unit
// replaces, which keeps the patch it had unless the unit's reply held one.
class FakeBankWindow : public TransferWindow {
 public:
  FakeBankWindow(int32_t model, std::string caption, bool presets = false)
      : model_(model), caption_(std::move(caption)), presets_(presets) {}

  int32_t PatchFormat() const override { return model_; }
  std::string Caption() const override { return caption_; }
  bool IsPresets() const override { return presets_; }
  int32_t PatchIndexCount() const override { return static_cast<int32_t>(patches.size()); }
  const cPatch* PatchAt(int32_t position) const override {
    return position >= 1 && position <= PatchIndexCount() ? patches[static_cast<size_t>(position - 1)].get() : nullptr;
  }
  int32_t patchCount() const override {
    int32_t n = 0;
    for (const auto& p : patches) n += !p->Deleted();
    return n;
  }
  bool LoadPatchDone(std::span<const uint8_t> received) override {
    ++loadPatchDoneCalls;
    PatchCollection got;
    SystemImage image;
    FileInfo info;
    LoadAll yes;
    ParseOptions options;
    options.FromUnit = true;
    if (!ParseSysExData(received, got, image, info, store, yes, options, &lastParse) || got.empty()) return false;
    cell = std::move(got.back());
    return true;
  }
  // Loads data into the window as a bank load does: the patches are added.
  ParseResult Load(std::span<const uint8_t> bytes) {
    SystemImage image;
    FileInfo info;
    LoadAll yes;
    ParseOptions options;
    options.FromUnit = true;
    ParseResult result;
    ParseSysExData(bytes, patches, image, info, store, yes, options, &result);
    return result;
  }

  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  PatchCollection patches;
  std::unique_ptr<cPatch> cell;  // the requested cell's patch
  int loadPatchDoneCalls = 0;
  ParseResult lastParse;
  SystemDataStore store;

 private:
  int32_t model_;
  std::string caption_;
  bool presets_;
};

// The program's open windows and its file-opening path: a load adds the received patches to
// the chosen window or to a new one, and frees the file buffer, as opening a file does.
class FakeReceiveHost : public BulkReceiveHost {
 public:
  explicit FakeReceiveHost(FileBuffer& buffer) : buffer_(buffer) {}

  std::vector<TransferWindow*> OpenWindows() override { return windows; }
  std::optional<ParseResult> OpenReceived(TransferWindow* target) override {
    ++loads;
    loadedInto = target;
    received.assign(buffer_.Bytes().begin(), buffer_.Bytes().end());
    std::optional<ParseResult> result;
    if (!refuse) {
      FakeBankWindow* window = nullptr;
      for (auto& w : made)
        if (w.get() == target) window = w.get();
      if (!window) {
        for (TransferWindow* w : windows)
          if (w == target) window = static_cast<FakeBankWindow*>(w);
      }
      if (!window) window = made.emplace_back(std::make_unique<FakeBankWindow>(0, "Syx")).get();
      result = window->Load(received);
      lastWindow = window;
    }
    if (buffer_.FileBufferBusy() != FileBuffer::kFree) buffer_.Release(buffer_.FileBufferBusy());
    return result;
  }

  std::vector<TransferWindow*> windows;  // nullptr: a window that is no bank window
  std::vector<std::unique_ptr<FakeBankWindow>> made;
  bool refuse = false;  // the load is refused (the user declined, or no window could be made)
  int loads = 0;
  TransferWindow* loadedInto = nullptr;
  FakeBankWindow* lastWindow = nullptr;
  std::vector<uint8_t> received;

 private:
  FileBuffer& buffer_;
};

}  // namespace tnr::testing
