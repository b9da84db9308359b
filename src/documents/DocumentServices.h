#pragma once
#include "documents/DocumentHost.h"
#include "files/OpenFile.h"
#include "midi/LinkTimer.h"
#include "foundation/Appearance.h"
#include "foundation/CommonDialogs.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"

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
