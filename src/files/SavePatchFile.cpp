/*
 * Saves a bank window's patches in the format the user picks. SavePatchFile refuses a bank with no
 * undeleted patch, asks for a name through context.dialog when the path, the type or askName calls
 * for it, and maps the chosen filter and any typed extension to a FileTypeCode. The bytes are
 * built for that type and written through context.writeFile, or atomically when no hook is set.
 * Only a patch, raw SysEx or MIDI save then gives the window its new path and type and returns
 * true.
 */
#include "files/SavePatchFile.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "files/AtomicFile.h"
#include "files/LibrarianFile.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

void ShowSaveError(UserMessages& messages, const std::string& why) {
  messages.ShowMessage("Error while trying to save file\r\n(" + why + ")",
                       MessageIcon::kExclamation, kHelpSaveError);
}

}  // namespace

// A typed extension that belongs to another filter overrides the chosen one: kind 3 with filter 1
// and "song.MID" gives the MIDI type. Two filters share syx, so a .syx name keeps a raw SysEx
// choice, while with any other filter chosen it takes the first syx filter, the patch file.
FileTypeCode FileTypeOfTypedName(int kind, int filterIndex, std::string_view name) {
  const FileTypeCode chosen = FileTypeOfFilter(kind, filterIndex);
  const size_t dot = name.rfind('.');
  const size_t slash = name.find_last_of("/\\");
  // No dot, or a dot only in a directory name, means the name has no typed extension, so the
  // chosen filter decides.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return chosen;
  std::string typed(name.substr(dot + 1));
  std::transform(typed.begin(), typed.end(), typed.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::vector<SaveFilter> filters = SaveDialogFilters(kind);
  if (filterIndex >= 1 && static_cast<size_t>(filterIndex) <= filters.size() &&
      filters[static_cast<size_t>(filterIndex) - 1].extension == typed)
    return chosen;
  for (size_t i = 0; i < filters.size(); ++i)
    if (filters[i].extension == typed) return FileTypeOfFilter(kind, static_cast<int>(i) + 1);
  return chosen;
}

FileTypeCode FileTypeOfFilter(int kind, int filterIndex) {
  // The older models' filters are the types 1 to 4 in order; the GT-10's put the librarian file
  // second.
  constexpr FileTypeCode kFormats[] = {FileTypeCode::kPatch, FileTypeCode::kRawSysEx,
                                       FileTypeCode::kMidi, FileTypeCode::kWorkbook};
  constexpr FileTypeCode kGT10Formats[] = {FileTypeCode::kPatch, FileTypeCode::kLibrarian,
                                           FileTypeCode::kRawSysEx, FileTypeCode::kMidi,
                                           FileTypeCode::kWorkbook};
  auto pick = [filterIndex](std::span<const FileTypeCode> types) {
    return filterIndex >= 1 && static_cast<size_t>(filterIndex) <= types.size()
               ? types[static_cast<size_t>(filterIndex) - 1]
               : FileTypeCode::kNone;
  };
  switch (kind) {
    case kSaveDialogFormats: return pick(kFormats);
    case kSaveDialogGT10Formats: return pick(kGT10Formats);
    default:
      // Kind 0, and any kind other than 3 and 4, knows only the patch filter; every out-of-range
      // index gives kNone.
      return filterIndex == 1 ? FileTypeCode::kPatch : FileTypeCode::kNone;
  }
}

bool SavePatchFile(std::string& path, const PatchCollection& patches, const SystemImage& sysData,
                   FileInfo& sysInfo, bool askName, bool stampCreator, int32_t model,
                   FileTypeCode& fileType, SaveContext& context,
                   std::span<const std::vector<uint8_t>> unread) {
  bool any = false;
  // Null slots and deleted patches do not count as patch data.
  for (const auto& p : patches) any = any || (p && !p->Deleted());
  if (!any) {
    context.messages.ShowMessage("No patch data to save", MessageIcon::kExclamation,
                                 kHelpNoPatchToSave);
    return false;
  }

  std::string target = path;
  FileTypeCode type = fileType;
  // The dialog offers every format only when askName is set; a missing path or type without
  // askName gets the patch-only dialog.
  if (path.empty() || askName || fileType == FileTypeCode::kNone) {
    const int kind = !askName ? kSaveDialogPatchOnly
                     : model == kGT10 ? kSaveDialogGT10Formats
                                      : kSaveDialogFormats;
    // The dialog starts on its first filter.
    int filterIndex = 1;
    if (!context.dialog.AskFileName(target, kind, filterIndex)) return false;
    context.askedName = true;
    type = FileTypeOfTypedName(kind, filterIndex, target);
  }
  if (target.empty()) {
    ShowSaveError(context.messages, "No file name");
    return false;
  }
  // An optional hook can veto writing to this path, which ends the save with no message from this
  // function.
  if (context.mayWrite && !context.mayWrite(target)) return false;

  std::vector<uint8_t> bytes;
  FileInfo info = sysInfo;  // stamped only into the copy until the file is written
  // kNone, or any type not handled below, ends with this error.
  Outcome built = Outcome::Failed("Unknown file type");
  switch (type) {
    case FileTypeCode::kPatch:
    case FileTypeCode::kRawSysEx: {
      const PatchFileOptions options{context.deviceId, context.userName, context.now,
                                     stampCreator, unread};
      // Only kPatch writes information blocks and system data; a raw SysEx file gets the DT1
      // messages alone.
      built = BuildPatchFile(patches, sysData, info, model, type == FileTypeCode::kPatch, options,
                             bytes);
      break;
    }
    case FileTypeCode::kMidi:
      built = BuildMidiFile(patches, model, context.deviceId, bytes, unread);
      break;
    case FileTypeCode::kLibrarian:
      // The notice is shown before the file is built or written.
      context.messages.ShowMessage(kLibrarianCopyText, MessageIcon::kInformation, 0);
      built = BuildGxgFile(patches, model, bytes);
      break;
    case FileTypeCode::kWorkbook: {
      // A workbook is an export: the window keeps its path and type and stays unsaved.
      if (!context.workbook) {
        ShowSaveError(context.messages, "Workbook export is not available");
        return false;
      }
      const Outcome exported = context.workbook->ExportWorkbook(target, patches, sysInfo, model,
                                                                context.userName, context.now);
      // A successful export has no reason and shows nothing, but the save still returns false.
      if (!exported.Reason().empty()) ShowSaveError(context.messages, exported.Reason());
      return false;
    }
    default:
      break;
  }
  if (!built) {
    ShowSaveError(context.messages, built.Reason());
    return false;
  }

  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A writeFile hook, when set, replaces the atomic write.
  const Outcome written = context.writeFile ? context.writeFile(target, content)
                                            : WriteFileAtomically(target, content);
  if (!written) {
    ShowSaveError(context.messages, written.Reason());
    return false;
  }
  // These are set before the librarian return, so a librarian copy is recorded as written too.
  context.writtenTo = target;
  context.written = StampOfBytes(content);
  // A librarian file is a copy for another program, like a workbook: it keeps no places, notes
  // or bytes past 1500, so the window keeps its own name, type and unsaved edits.
  if (type == FileTypeCode::kLibrarian) return false;
  // Only a patch file carries the information stamps, so only a patch save passes them back to the
  // window.
  if (type == FileTypeCode::kPatch) sysInfo = info;
  path = target;
  fileType = type;
  return true;
}

}  // namespace tnr
