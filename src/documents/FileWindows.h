#pragma once
#include <string>

#include "documents/DocumentServices.h"
#include "files/TextSink.h"
#include "midi/MidiLog.h"

namespace tnr {

class TextForm;
class ZipForm;

// Makes the text and zip windows, each shown and living until the user closes it: for the main
// window's opening of files, for the reports, and for the MIDI debug log.
class FileWindows : public TextSink {
 public:
  explicit FileWindows(DocumentServices& services) : services_(services) {}

  // A text window over what the file buffer holds (read from `realName`, or a document held only
  // in memory); `fixedFont` for reports.
  TextForm* OpenTextWindow(const std::string& realName, const std::string& displayName,
                           bool inMemory, bool fixedFont);
  // A zip window over the archive `realName`; `fromMemory`: a temporary copy it removes.
  ZipForm* OpenZipWindow(const std::string& realName, const std::string& displayName,
                         bool fromMemory);
  // A report: an unsaved text window in the fixed-pitch font.
  void OpenText(const std::string& title, const std::string& text) override;
  // The window "MIDI debug", for the MIDI link to write its log into; made hidden, the link
  // shows it.
  MidiLogSink* MakeMidiDebugWindow(MidiLog& log);

 private:
  DocumentServices& services_;
};

}  // namespace tnr
