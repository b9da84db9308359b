#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileStamp.h"
#include "files/FileTypes.h"
#include "files/PatchFileWriter.h"
#include "files/SaveFilters.h"
#include "files/UserMessages.h"
#include "model/Outcome.h"

namespace tnr {

// Said before a librarian file is written: it is a copy for another program, not the window's file.
inline constexpr const char* kLibrarianCopyText =
    "GT10 Librarian files carry no places, notes or patch bytes past 1500: the window stays "
    "unsaved.";

// The file type that the 1-based filter index of a dialog kind stands for; kNone for none.
FileTypeCode FileTypeOfFilter(int kind, int filterIndex);

// The file type of a name typed into the dialog of `kind` with filter filterIndex left selected:
// an extension that belongs to another of the offered types chooses the first filter of that type
// (a typed "bank.mid" is a MIDI file whatever filter stood); any other name keeps the filter's type.
FileTypeCode FileTypeOfTypedName(int kind, int filterIndex, std::string_view name);

// The save dialog (titled "Save Patch File As", default extension "syx"): the bank window shows
// the system dialog, tests answer themselves.
class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  // Shows the dialog of `kind` with `path` as the initial name. On OK: true, `path` receives the
  // chosen full path and `filterIndex` the 1-based index of the filter left selected.
  virtual bool AskFileName(std::string& path, int kind, int& filterIndex) = 0;
};

// The workbook export (SpreadsheetExport); without one, saving as a workbook fails with a message.
class WorkbookExport {
 public:
  virtual ~WorkbookExport() = default;
  // Writes the patches that are not deleted. Failed when the workbook could not be written (told,
  // when the export has told the user itself). `userName` and `now` are stamped into the header.
  virtual Outcome ExportWorkbook(const std::string& path, const PatchCollection& patches,
                                 const FileInfo& info, int32_t model, const std::string& userName,
                                 double now) = 0;
};

// Writes the whole file or leaves the old one as it was.
using FileWriter = std::function<Outcome(const std::string& path, std::string_view bytes)>;

// What a save needs besides the window's own data.
struct SaveContext {
  SaveContext(SaveFileDialog& d, UserMessages& m) : dialog(d), messages(m) {}
  SaveFileDialog& dialog;
  UserMessages& messages;
  WorkbookExport* workbook = nullptr;
  FileWriter writeFile;       // empty: WriteFileAtomically
  uint8_t deviceId = 0x10;    // the effective device id of the window's model
  std::string userName;       // the user name setting
  double now = 0;             // the moment of saving
  // Asked with the whole path chosen, before anything is written there (a copy for another
  // program too): false stops the save, the user having been told why. Empty: any path.
  std::function<bool(const std::string& target)> mayWrite;
  bool askedName = false;     // set by the save: the file was named in the dialog
  // Set once the bytes are on the disk (a librarian copy's too): the file and what it holds now.
  std::string writtenTo;
  FileStamp written;
};

// Saves the window's patches that are not deleted: asks for name and type with the dialog for
// Save As (askName), for a window without a name or without a remembered type; else keeps them.
// The file is written whole beside the target and then put in its place, so a failed save never
// harms the old file; the window's path, remembered type and file information change only when
// the file was written. True when a patch, raw SysEx or MIDI file, the window's own, was
// written. A librarian file and a workbook are copies for other programs: written (a librarian
// file after saying what it leaves out), they answer false and change nothing of the window.
// The `unread` messages of the window's file go after the patches of a patch, raw SysEx or MIDI
// file; a librarian file and a workbook have no room for them.
bool SavePatchFile(std::string& path, const PatchCollection& patches, const SystemImage& sysData,
                   FileInfo& sysInfo, bool askName, bool stampCreator, int32_t model,
                   FileTypeCode& fileType, SaveContext& context,
                   std::span<const std::vector<uint8_t>> unread = {});

}  // namespace tnr
