#pragma once
// What the tests of the text and zip windows share: the program-wide objects the windows are
// made with, and a main window's opening of documents that makes the real windows.
#include <QWidget>
#include <vector>

#include "../support/QtTestSupport.h"
#include "DocumentTestSupport.h"
#include "documents/FileWindows.h"
#include "documents/TextForm.h"
#include "documents/ZipForm.h"
#include "foundation/SystemFont.h"

namespace tnr::testing {

// Records like the fake, and opens the real windows.
struct WindowOpener : FakeOpener {
  using FakeOpener::FakeOpener;
  DocumentWindow* OpenTextWindow(const std::string& realName, const std::string& displayName,
                                 bool inMemory, bool fixedFont) override {
    FakeOpener::OpenTextWindow(realName, displayName, inMemory, fixedFont);
    return make->OpenTextWindow(realName, displayName, inMemory, fixedFont);
  }
  DocumentWindow* OpenZipWindow(const std::string& realName, const std::string& displayName,
                                bool fromMemory) override {
    FakeOpener::OpenZipWindow(realName, displayName, fromMemory);
    return make->OpenZipWindow(realName, displayName, fromMemory);
  }
  FileWindows* make = nullptr;
};

struct WindowEnv {
  FileBuffer buffer;
  DocumentNames names;
  WindowOpener opener{buffer};
  RecordedMessages messages;
  int32_t newWindowFormat = 0;
  TempFolder temp{"tnr-window-temp-"};
  TempFolder dir;
  OpenFileContext files{buffer, names, opener, messages, newWindowFormat, dir.Str(), temp.Str()};
  DocumentFakeHost host;
  RecordedStates states;
  MemorySettings user, machine;
  Registry registry{user, machine};
  Themes themes{registry, {}};
  LoadedWindows windows;
  Appearance appearance{themes, windows};
  FileDialogs dialogs{registry};
  ProgramFont font;
  ManualClock clock;
  DocumentServices services{host, files, states, themes, appearance, windows, dialogs, font, clock};
  FileWindows make{services};

  WindowEnv() {
    GetSystemFont(font, nullptr);
    themes.Bars = WindowBars::FromBits(63);  // every bar shown, as by default
    themes.CurrentMenuTheme = 2;
    opener.make = &make;
  }
  // Windows still open go before what they work with.
  ~WindowEnv() {
    const std::vector<AppearanceWindow*> open = windows.All();
    for (AppearanceWindow* w : open) delete dynamic_cast<QWidget*>(w);
  }

  // The windows of a kind that are open, oldest first.
  template <typename Form>
  std::vector<Form*> Open() const {
    std::vector<Form*> out;
    for (AppearanceWindow* w : windows.All())
      if (auto* f = dynamic_cast<Form*>(w)) out.push_back(f);
    return out;
  }
  // The text window over `text` (ANSI), held in memory under `title`, or read from `path`.
  TextForm* Text(const std::string& text, const std::string& title = "Report",
                 const std::string& path = "") {
    buffer.Acquire(FileBuffer::kFileRead);
    buffer.Assign(FileBuffer::kFileRead, std::vector<uint8_t>(text.begin(), text.end()));
    TextForm* form = make.OpenTextWindow(path, path.empty() ? title : path, path.empty(), false);
    buffer.Release(FileBuffer::kFileRead);
    return form;
  }
};

}  // namespace tnr::testing
