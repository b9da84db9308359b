// The file side of a bank window: saving, reverting to the file, and the two text reports.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bank/BankCommands.h"
#include "documents/OpenRules.h"
#include "documents/SaveTarget.h"
#include "files/BankListReport.h"
#include "files/DamagedFileReport.h"
#include "files/FileHelpers.h"
#include "files/HelpTopics.h"
#include "files/PatchReport.h"
#include "midi/SysExMessage.h"
#include "model/Ansi.h"
#include "model/Outcome.h"

namespace tnr {
namespace {

constexpr const char* kUnableToOpen = "Unable to open the file.";
constexpr const char* kNoPatchToConvert = "You need to select a patch to convert";
// The system data a revert clears before reading; the bytes after it keep their values unless
// the file brings them.
constexpr int kRevertClearedSysData = 2360;

// Save As proposes a librarian or MIDI file's name as a patch file.
std::string ProposedSaveName(std::string path) {
  if (path.size() < 4) return path;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".gxg" || ext == ".mid") path.replace(path.size() - 3, 3, "syx");
  return path;
}

// The file whole, or why it can't be read.
Outcome ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec))
    return Outcome::Failed("The file doesn't exist any more");
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) return Outcome::Failed("The file cannot be read");
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return Outcome::Failed("The file cannot be read");
  return Outcome::Done();
}

// A window keeps the format its file was read in; the file is read again in that format.
FileTypeCode ReadFormatOf(FileTypeCode saveFormat) {
  return saveFormat == FileTypeCode::kMidi || saveFormat == FileTypeCode::kLibrarian
             ? saveFormat
             : FileTypeCode::kPatch;
}

}  // namespace

bool BankCommands::SaveBankWindow(bool saveAs) {
  if (doc_.IsPresets()) return false;
  doc_.CommitTyping();
  const BankServices& s = doc_.Services();
  const int32_t model = doc_.PatchFormat();
  SaveContext context(view_.SaveDialog(), s.messages);
  context.workbook = view_.Workbook();
  context.writeFile = context_.writeFile;
  context.deviceId = DeviceIdForModel(model, context_.midi.deviceId, s.store);
  context.userName = s.userName();
  context.now = s.now();
  // Never over another window's file, nor over bytes of its own file that it did not read.
  context.mayWrite = [this, &s](const std::string& target) {
    return MayWriteFile(target, OwnFile{doc_.DiskName(), doc_.DiskStamp()},
                        s.captions.WindowShowingFile(target, doc_), s.messages);
  };

  // A converted set is always saved under a name chosen anew, so that the file it came from is
  // not overwritten with another model's patches unasked.
  if (doc_.WasConverted()) saveAs = true;
  // The window takes the proposed name only with a written file: a cancelled Save As must not
  // leave a librarian window named ".syx" for the next plain save. A set without a file on disk
  // (received, new, or taken out of an archive) has at most a name to show: with no type known
  // the dialog asks where it goes, proposing that name, so that it is never written under it in
  // whatever folder the program happens to be in.
  const bool onDisk = !doc_.DiskName().empty();
  std::string path = onDisk ? doc_.DiskName() : doc_.FileName();
  // A set out of an archive is proposed beside the archive, not wherever a dialog last looked.
  if (!onDisk && !path.empty() && !doc_.OriginFolder().empty()) path = MakeFilePath(path, doc_.OriginFolder(), "");
  if (saveAs || !onDisk) path = ProposedSaveName(path);
  FileTypeCode type = onDisk ? doc_.SaveFormat() : FileTypeCode::kNone;
  if (!SavePatchFile(path, doc_.AllPatches(), doc_.SysDataImage(), doc_.SysInfo(), saveAs,
                     doc_.IsUntitled(), model, type, context, doc_.UnreadMessages())) {
    // A copy for another program written over the window's own file (the plain save of a
    // librarian set) is what the window last wrote there, not a change made on disk.
    if (!context.writtenTo.empty() && SameDocumentPath(context.writtenTo, doc_.DiskName())) {
      doc_.SetDiskStamp(context.written);
      doc_.Saved(doc_.SaveFormat());
    }
    return false;
  }

  doc_.SetDiskName(path);
  doc_.SetDiskStamp(context.written);
  doc_.SetSaveFormat(type);
  doc_.SetFileName(FileNameOfPath(path));
  // Created once: the later saves of the file keep the stamp of the first.
  doc_.SetUntitled(false);
  doc_.SetWindowCaption();
  doc_.SetFileChanged(false);
  doc_.Saved(type);
  for (const auto& p : doc_.AllPatches()) {
    p->SetModified(false);
    p->SetNotSaved(false);
    doc_.UpdatePatchBox(doc_.BankToSlot(p->Bank()), p->num());
  }
  // A file named in the dialog is one the user will look for again: a Save As, and the first
  // save of a set that had no file.
  if (context.askedName) context_.main.AddRecentFile(path);
  doc_.RefreshCommands();
  return true;
}

void BankCommands::RevertFile() {
  if (doc_.DiskName().empty() || !doc_.FileChanged()) return;
  const BankServices& s = doc_.Services();
  std::vector<uint8_t> bytes;
  if (const Outcome read = ReadWholeFile(doc_.DiskName(), bytes); !read) {
    s.messages.ShowMessage(std::string(kUnableToOpen) + "\r\n" + read.Reason(),
                           MessageIcon::kExclamation, 0);
    return;
  }
  // The file is read into a document of its own: the window changes only when it loads.
  BankDocument loaded(doc_.Services());
  loaded.SysDataImage() = doc_.SysDataImage();
  for (int i = SystemImage::kFirst; i <= kRevertClearedSysData; ++i)
    loaded.SysDataImage().Set(i, 0);
  SyxLoadRequest request;
  request.path = doc_.DiskName();
  request.name = doc_.FileName();
  request.FileFormat = ReadFormatOf(doc_.SaveFormat());
  request.newWindowFormat = doc_.PatchFormat();
  request.bytes = bytes;
  const BankLoadResult result = loaded.LoadSyxFile(request);
  if (!result) {
    s.messages.ShowMessage(kUnableToOpen, MessageIcon::kExclamation, 0);
    return;
  }

  // The editor's patch is about to go: its editing ends as when the window closes.
  if (context_.editor.Edits(doc_)) context_.editor.CancelEditing();
  int32_t bank = doc_.CurrentBank(), patch = doc_.CurrentPatch();
  const cPatch* current = doc_.currentPatchIndex() > 0 ? doc_.onePatch() : nullptr;
  const std::optional<BankDocument::FilePlace> place =
      current && !current->Deleted() ? doc_.FilePlaceOf(*current) : std::nullopt;
  // The shown patch comes back as the file has it, at its place in the file (a move since is
  // undone): played only where the unit of its model played a version of it, else only shown, as
  // the file's first patch is when it opens. A patch the file does not hold (pasted, dropped,
  // received) leaves its cell to the file's patch there, which the unit never played; a window
  // converted since reads its file's model back, whose unit never played the window's patch.
  const bool played = place && doc_.UnitPlaysCurrent() && loaded.PatchFormat() == doc_.PatchFormat();
  doc_.TakeContentsOf(loaded);
  ReportDamagedFile(result.parsed, s.messages);
  if (place) {
    bank = doc_.BankToSlot(place->key / 5);
    patch = place->key % 5;
  }
  if (bank != -1 && patch != -1 && doc_.PatchDataPresent(bank, patch) > 0) {
    doc_.SetSelectedCell(bank, patch);
    doc_.SelectPatch(false);
    if (played) doc_.PlayCurrent();
  }
}

void BankCommands::ConvertToText() {
  const BankServices& s = doc_.Services();
  const int32_t model = doc_.PatchFormat();
  cPatch preset;
  const cPatch* patch = nullptr;
  if (HasSelection()) {
    const int32_t bank = doc_.SelectedBank(), num = doc_.SelectedPatch();
    if (doc_.IsPresets()) {
      const ModelTables* tables = s.data.Tables(model);
      if (tables && CopyPresetBytes(*tables, bank, num, preset)) {
        preset.SetBank(bank);
        preset.SetNum(num);
        preset.SetPatchFormat(model);
        preset.SetOriginalPatchFormat(model);
        preset.SetIsPreset(true);
        patch = &preset;
      }
    } else {
      patch = LivePatchAt(bank, num);
    }
  }
  if (!patch) {
    s.messages.ShowMessage(kNoPatchToConvert, MessageIcon::kExclamation, kHelpNoPatchToConvert);
    return;
  }
  const std::string title =
      AnsiToUtf8("GT-" + std::to_string(model) + " " + patch->Number() + " " + patch->Name());
  const ReportFileInfo info{doc_.SysInfoDate(0), doc_.SysInfoText(1), doc_.SysInfoDate(2),
                            doc_.SysInfoText(3), doc_.SysInfoText(4)};
  // A formatter of its own: the report sets the pre-amp sign switch for its patch, which must not
  // change what the editor shows.
  ValueFormatter formatter(s.data, s.store);
  WritePatchInfo(title, *patch, info, context_.main.ReportListsAll(), formatter, s.reports);
}

void BankCommands::ShowPatchMap() {
  if (doc_.IsPresets()) return;
  const std::string title =
      doc_.FileName().empty() ? doc_.Caption() + " [not saved yet]" : doc_.FileName();
  WriteBankList(title, doc_.Contents(), doc_.Services().reports);
}

}  // namespace tnr
