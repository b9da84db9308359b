/*
 * Makes text and zip windows on the heap, loads them and shows them at once; the MIDI debug window
 * is loaded but left hidden. OpenText hands the report's string in as bytes and then tells the
 * opener that a text window opened.
 */
#include "documents/FileWindows.h"

#include "documents/TextForm.h"
#include "documents/ZipForm.h"

namespace tnr {

TextForm* FileWindows::OpenTextWindow(const std::string& realName, const std::string& displayName,
                                      bool inMemory, bool fixedFont) {
  auto* form = new TextForm(services_);
  // The content is the file buffer's bytes, so the buffer must already hold this file when the
  // call is made.
  form->LoadTxtFile(realName, displayName, inMemory, fixedFont, services_.files.buffer.Bytes());
  form->show();
  return form;
}

ZipForm* FileWindows::OpenZipWindow(const std::string& realName, const std::string& displayName,
                                    bool fromMemory) {
  auto* form = new ZipForm(services_);
  form->LoadFile(realName, displayName, fromMemory);
  form->show();
  return form;
}

void FileWindows::OpenText(const std::string& title, const std::string& text) {
  auto* form = new TextForm(services_);
  // An empty real name and inMemory true mean the report has no file; the string's bytes are
  // viewed in place as its content.
  form->LoadTxtFile("", title, true, true,
                    {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  form->show();
  services_.files.opener.CheckWindow(DocumentKind::kText);
}

MidiLogSink* FileWindows::MakeMidiDebugWindow(MidiLog& log) {
  auto* form = new TextForm(services_);
  form->MakeMidiDebugWindow(log);
  // The link shows it, unless a plug-in runs.
  return form;
}

}  // namespace tnr
