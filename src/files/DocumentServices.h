#pragma once
#include "files/DocumentHost.h"
#include "files/OpenFile.h"
#include "midi/LinkTimer.h"
#include "shell/Appearance.h"
#include "shell/CommonDialogs.h"
#include "shell/SystemInfo.h"
#include "shell/Themes.h"

namespace tnr {

// The program-wide objects that the text and zip windows work with, and the main window's part.
struct DocumentServices {
  DocumentHost& host;
  OpenFileContext& files;  // the file buffer, the messages, and opening a zip member
  WindowStateWriter& states;
  Themes& themes;
  Appearance& appearance;
  LoadedWindows& windows;
  FileDialogs& dialogs;
  const ProgramFont& font;
  TimerFactory& timers;
};

}  // namespace tnr
