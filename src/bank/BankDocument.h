#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "bank/BankGrid.h"
#include "bank/UnitSender.h"
#include "convert/ConversionPath.h"
#include "files/FileStamp.h"
#include "files/FileTypes.h"
#include "files/TextSink.h"
#include "files/UserMessages.h"
#include "midi/FileInfoBlock.h"
#include "midi/SysExParser.h"
#include "midi/SystemImage.h"
#include "model/BankContents.h"
#include "model/DataTables.h"
#include "model/DateValue.h"
#include "model/Patch.h"
#include "model/SystemDataStore.h"

namespace tnr {

class BankDocument;

// What the views of a bank window (the window, its grid and its details panel) learn of its
// document. Each event says what to show again; the view reads the rest from the document.
class BankObserver {
 public:
  virtual ~BankObserver() = default;
  // The set was loaded or converted: model, grid lines and columns and every box.
  virtual void LayoutChanged() {}
  virtual void CaptionChanged() {}
  // The current cell moved on from (oldBank, oldPatch) (-1, -1: there was none): mark the new
  // one and draw the old box again.
  virtual void CurrentCellChanged(int32_t oldBank, int32_t oldPatch) {
    (void)oldBank;
    (void)oldPatch;
  }
  // Typing not yet handed to the document (the notes of the details panel) is to be handed on
  // now: a save, a copy, a drag or the close prompt is about to read the patches.
  virtual void CommitTyping() {}
  // One box (bank line, patch) is to be drawn again.
  virtual void BoxChanged(int32_t bank, int32_t patch) {
    (void)bank;
    (void)patch;
  }
  virtual void AllBoxesChanged() {}
  // The details of the current patch (cleared when there is none) and the command states are to
  // be shown again, and the box (bank line, patch) drawn again; (-1, -1) when there is no box.
  virtual void DetailsChanged(int32_t bank, int32_t patch) {
    (void)bank;
    (void)patch;
  }
  // The dustbin: full while deleted patches remain.
  virtual void BinStateChanged(bool full) { (void)full; }
  // The current patch was changed from outside the window (a plug-in, a sub-window, the
  // editor): an editor that edits this window's patch loads it again.
  virtual void CurrentPatchChanged(const cPatch& patch) { (void)patch; }
  // The same news, asked of an observer that may answer for the unit: true when it has the unit
  // play a version of its own of the patch (an editor that kept its changes, or that took the
  // patch as changed), which the window then does not send over. By default it is
  // CurrentPatchChanged, and false.
  virtual bool CurrentPatchChangedKeepsUnit(const cPatch& patch) {
    CurrentPatchChanged(patch);
    return false;
  }
  // The window now holds another model: it is no longer the last window of `fromModel`.
  virtual void ModelConverted(int32_t fromModel) { (void)fromModel; }
  // The command states are to be computed again: the selection, the clipboard or the file
  // changed without the details being shown again.
  virtual void CommandsChanged() {}
};

// The captions of the program's open windows, for making a new caption unique.
class WindowCaptions {
 public:
  virtual ~WindowCaptions() = default;
  // True when an open window other than `self` has exactly this caption.
  virtual bool CaptionInUse(const std::string& caption, const BankDocument& self) const = 0;
  // The caption of an open window other than `self` that shows the file `path`; "" when none does.
  virtual std::string WindowShowingFile(const std::string& path, const BankDocument& self) const = 0;
};

// The SysEx reader's question when data has checksum errors: Yes loads the data anyway. It names
// the file, however that came to be opened (several may open at once, each asking in turn); data
// from the unit it asks about as it is.
class AskedChecksumQuestion : public ChecksumQuestion {
 public:
  explicit AskedChecksumQuestion(UserMessages& messages) : messages_(messages) {}
  bool LoadAnyway(const std::string& file) override {
    const std::string text = file.empty() ? kChecksumQuestionText : AboutFile(file, kChecksumQuestionText);
    return messages_.AskYesNo(text, MessageIcon::kQuestion, 0);
  }

 private:
  UserMessages& messages_;
};

// What a bank window uses of the program: one object each, owned by the application.
struct BankServices {
  const ProgramData& data;
  SystemDataStore& store;
  UserMessages& messages;
  TextSink& reports;
  UnitSender& unit;
  WindowCaptions& captions;
  ChecksumQuestion& checksumQuestion;
  std::function<std::string()> userName = [] { return std::string(); };
  std::function<double()> now = DateValueNow;
};

// One load of a bank window from a file, from data received from the unit, or as a new set.
struct SyxLoadRequest {
  std::string path;              // the file's full path (DiskName); empty for none
  std::string name;              // the name shown (FileName); empty for none
  bool AlreadyInMemory = false;  // the bytes were received from the unit
  bool SetCreator = false;       // stamp the file information; the bytes came from the unit
  FileTypeCode FileFormat = FileTypeCode::kPatch;  // MIDI file, librarian file, else SysEx
  int32_t newWindowFormat = 0;   // the model of a new set, and of a file without patches
  std::span<const uint8_t> bytes;  // the file or the received data; not read for a new set
};

// A patch that a load or a conversion had to move: the new model has no box at its number.
struct PatchMove {
  int32_t position = 0;  // in AllPatches
  std::string from;      // its number before, as its old model shows it
  bool toDustbin = false;  // no free user box was left: it was deleted
};

// The outcome of a load. The messages that must be shown at once (a wrong librarian file,
// patches that could not be placed) are shown by the load itself.
struct BankLoadResult {
  bool loaded = false;
  // What the walk of SysEx data met: damaged messages and the patches they left incomplete,
  // for the window to tell the user (ReportDamagedFile); empty for librarian files.
  ParseResult parsed;
  // Patches of a model that cannot be converted to the window's: they were not taken.
  int refusedPatches = 0;
  std::vector<PatchMove> moved;
  explicit operator bool() const { return loaded; }
};

// The document of a bank window: the patches, the bank/patch map, the system data and the file
// information of a patch file, a dump received from the unit, a new set, or a model's presets
// (read-only). Views follow it through BankObserver. Cells are (bank line, patch); -1, -1 is no
// cell. Positions in AllPatches count from 1; patches keep their position when deleted.
class BankDocument {
 public:
  static constexpr int32_t kMapLines = BankContents::kMapBanks;
  static constexpr int32_t kMapColumns = BankContents::kMapColumns;
  using Map = std::array<std::array<int32_t, kMapColumns>, kMapLines>;

  explicit BankDocument(BankServices& services);
  BankDocument(const BankDocument&) = delete;
  BankDocument& operator=(const BankDocument&) = delete;

  // The program's objects the window works with, for the commands built on the document.
  BankServices& Services() const { return services_; }

  void AddObserver(BankObserver& observer);
  void RemoveObserver(BankObserver& observer);

  // Loading.
  // Reads the request's bytes into the window or, with an empty path, AlreadyInMemory off and
  // SetCreator on, makes a new empty set; then sets the window up again. Patches of other models
  // are converted to the window's model, which the first patch decides in a new window; those
  // that cannot be are left out and the user is told. A window that holds a set already keeps
  // its model and takes the patches in addition: each in its place, the patch it had going to
  // the dustbin. Not loaded, and the window as it was, when the user refuses the data or it holds
  // nothing the window can take.
  BankLoadResult LoadSyxFile(const SyxLoadRequest& request);
  // Takes the contents of `loaded`, a document loaded apart (a revert reads the file into one so
  // that a failed read leaves this window as it was): patches, map, system data, file
  // information, names and marks. The window then has no current and no selected cell; `loaded`
  // is left empty. Every patch record of this window is replaced.
  void TakeContentsOf(BankDocument& loaded);
  // Makes the window the read-only preset window of the model (a negative code counts as its
  // absolute value). False, with nothing changed, for a code that names no model.
  bool LoadPresets(int32_t newWindowFormat);
  // Puts the patch the unit sent for the requested cell into that cell, in place of the patch
  // it held; the caller frees the file buffer afterwards. Only the patch of the requested place
  // is taken. Not loaded when the bytes hold no patch of that place (the user is told), the user
  // refused their checksums, or no converter leads to the window's model.
  BankLoadResult LoadPatchDone(std::span<const uint8_t> received);
  // The map from the patches: a live patch wins its cell over deleted ones, and of deleted ones
  // the earliest.
  void RebuildPatchMap();
  void SetWindowCaption();
  // The caption, or the caption with " (1)", " (2)", ... when another window has it already.
  std::string MakeCaptionUnique(const std::string& caption) const;

  // Model conversion.
  // The patch at `index` holds data of model `source`: marks it and converts it to the
  // window's model. False when no converter leads there; the patch keeps its data then.
  bool ConvertPatch(int32_t index, int32_t source);
  // Converts every patch, deleted ones included, to `target`, moves those whose number the new
  // model lacks, and opens the report of warnings and moves. Nothing in a preset window, without
  // a live patch, or when no converter leads from the window's model to `target`.
  void ConvertFileFormat(int32_t target);

  // Members of the window that other windows, panels and plug-ins use.
  std::string PatchNumName() const;
  bool PatchModified(int32_t bank, int32_t patch) const;
  bool PatchNotSaved(int32_t bank, int32_t patch) const;
  // The GT-10 category of a cell (-2 none, 0..19), -1 in windows of other models.
  int32_t PatchCategory(int32_t bank, int32_t patch) const;
  // Byte i (block i, offset j when j is not -1) of the current patch; 255 without one.
  uint8_t Data(int i, int j = -1) const;
  void SetData(int i, int j, uint8_t b);
  void SetData(int i, uint8_t b) { SetData(i, -1, b); }
  bool SaveStatus() const { return !isPresets_ && saveStatus_; }
  void SetSaveStatus(bool b);
  int32_t PatchFormat() const { return patchFormat_; }
  // System data bytes 1..2488; 255 outside them and in preset windows.
  uint8_t SysData(int i) const;
  void SetSysData(int i, uint8_t b);
  // File information; empty in preset windows. Items 0 and 2 are dates, 1, 3 and 4 texts.
  double SysInfoDate(int i) const;
  std::string SysInfoText(int i) const;
  void SetSysInfoDate(int i, double d);
  void SetSysInfoText(int i, const std::string& s);
  bool IsVisible(int i) const;
  // Makes patch i current; stepping past either end wraps round. Without `play` the patch is
  // only shown, as SelectPatch shows it.
  void SetPatchIndex(int32_t i, bool play = true);
  // The number of patches (deleted ones included) and the current position; in a preset
  // window the number of presets and the shown preset's position among them.
  int32_t PatchIndexCount() const;
  int32_t PatchIndexPosition() const;
  PatchCollection& AllPatches() { return patches_; }
  const PatchCollection& AllPatches() const { return patches_; }
  // Patch i, or the current patch when i is outside the collection; nullptr without one. A
  // preset window answers its preset patch.
  cPatch* onePatch(int32_t i = 0);
  const cPatch* onePatch(int32_t i = 0) const;
  std::string FileName() const;
  std::string DiskName() const;
  bool IsPresets() const { return isPresets_; }
  // Sends the current patch to the unit's temporary patch.
  void ReSendData();
  // The unit plays the current patch as the window holds it: sent, unless the unit holds every byte
  // of it already; then it is played without a send, and the record names it as the window's.
  void PlayCurrent();
  // The selected cell becomes the current one, is shown and is sent to the unit. Without `play`
  // it is shown but not sent: it is unplayed (ShowUnplayed), as a start brings back a patch the
  // unit did not play when the program closed.
  void SelectPatch(bool play = true);
  // After an outside change of the current patch: a pending change note marks the patch and
  // the set changed, and is cleared; a changed patch is shown and, with `send`, sent, unless an
  // observer keeps the unit playing its own version (CurrentPatchChangedKeepsUnit).
  void PlugInExiting(bool send = true);
  void UndeletePatch(int32_t dIndex = -1);
  int32_t patchCount() const;
  int32_t PatchDataPresent(int32_t bank, int32_t patch) const;
  void SetPatchDataPresent(int32_t bank, int32_t patch, int32_t value);
  int32_t BankToSlot(int32_t bank) const { return tnr::BankToSlot(patchFormat_, bank); }
  int32_t SlotToBank(int32_t line) const { return tnr::SlotToBank(patchFormat_, line); }

  // The details of the current patch, the box of (bank, patch) (bank -1: the current patch's
  // own), and with `send` the current patch to the unit's temporary patch.
  void ShowPatchDetails(int32_t bank, int32_t patch, bool send);

  // State that the commands, the grid and the window read and set.
  int32_t currentPatchIndex() const { return currentPatchIndex_; }
  int32_t CurrentBank() const { return currentBank_; }
  int32_t CurrentPatch() const { return currentPatch_; }
  // Moves the current cell (the grid marks it); the current patch stays, played or not as it was.
  void SetCurrentCell(int32_t bank, int32_t patch);
  void SetCurrentPatchIndex(int32_t i);
  // No current patch and no selected cell.
  void ClearCurrent();
  // The current patch went to the dustbin: the window has no current patch, and the patch becomes
  // current again as it was, played or only shown, when it is undeleted before another patch is
  // made current (UndeletePatch).
  void CurrentDeleted();
  // The window closes: the record of what the unit plays names none of its patches any more.
  void Closed();
  // Patch i (a live one) becomes current and selected and its details are shown, but it is not
  // sent: a load shows its first patch this way. Until it is played (a click on it selects it as
  // a click on any patch does) it is "unplayed", and returning to the window sends nothing.
  // The current patch counts as played only by the output that played it: once another output
  // is chosen it is unplayed too, and a click on it sends it to the unit now connected.
  void ShowUnplayed(int32_t i);
  bool CurrentUnplayed() const;
  // The unit plays `patch` as the window holds it: it is the current patch, played on the output
  // chosen now, and every byte the unit of the window's model holds is the patch's (whoever sent
  // them: a copy of the patch in another window plays it as well).
  bool UnitPlays(const cPatch& patch) const;
  // The unit of the window's model plays a version of the current patch: as the window holds it
  // (UnitPlays), or as the record of what the unit plays names it, the window (or the editor, for the
  // patch it edits) having had the unit play it, and whatever was sent to the unit since went into
  // that patch (the editor's or a plug-in's changes); another patch sent, a patch change or another
  // output ends it. A command that changes the current patch sends it again only then: any other
  // patch is the user's to play by a click.
  bool UnitPlaysCurrent() const;
  // The unit plays the current patch as the window holds it, and as this window's: of two windows
  // with the same patch only the one the record names. What the close writes as played.
  bool UnitPlaysAsNamed() const;
  // The window's patch record `patch` as the record of what the unit plays names it.
  UnitPlaying::Source SourceOf(const cPatch& patch) const { return {this, &patch}; }
  int32_t SelectedBank() const { return selectedBank_; }
  int32_t SelectedPatch() const { return selectedPatch_; }
  void SetSelectedCell(int32_t bank, int32_t patch) {
    selectedBank_ = bank;
    selectedPatch_ = patch;
  }
  int32_t RequestedBank() const { return requestedBank_; }
  int32_t RequestedPatch() const { return requestedPatch_; }
  void SetRequestedCell(int32_t bank, int32_t patch) {
    requestedBank_ = bank;
    requestedPatch_ = patch;
  }
  bool FileChanged() const { return fileChanged_; }
  void SetFileChanged(bool b) { fileChanged_ = b; }
  // Where a patch record stands in the window's file as the window last read or wrote it: its
  // place (PatchOrderKey) and its position among the records a read of the file gives.
  struct FilePlace {
    int32_t key = 0;
    int32_t position = 0;
  };
  // The file place of `patch`; none for a record made since (pasted, dropped, received, new).
  std::optional<FilePlace> FilePlaceOf(const cPatch& patch) const;
  // A save wrote the window's live patches to its file as `type`: a read gives them in the order
  // its reader keeps (a SysEx or MIDI file by bank and number; a librarian file as written, each
  // patch in the next box).
  void Saved(FileTypeCode type);
  // The position the current patch will have once the window's file is read again, as the next
  // start reads it (moves and deletions since the read or the save leave the file as it was); its
  // position in the window for a patch the file does not hold.
  int32_t PositionWhenReadAgain() const;
  bool DetailsStale() const { return detailsStale_; }
  bool IsUntitled() const { return isUntitled_; }
  void SetUntitled(bool b) { isUntitled_ = b; }
  // Hands on what the views hold typed and not yet committed (BankObserver::CommitTyping).
  void CommitTyping() {
    Notify([](BankObserver& o) { o.CommitTyping(); });
  }
  bool WasConverted() const { return wasConverted_; }
  int32_t ConvertedFromFormat() const { return convertedFromFormat_; }
  FileTypeCode SaveFormat() const { return saveFormat_; }
  void SetSaveFormat(FileTypeCode f) { saveFormat_ = f; }
  void SetDiskName(const std::string& path) { diskName_ = path; }
  // What the window read from its file on disk, or last wrote there; unknown without one.
  const FileStamp& DiskStamp() const { return diskStamp_; }
  void SetDiskStamp(const FileStamp& stamp) { diskStamp_ = stamp; }
  void SetFileName(const std::string& name) { fileName_ = name; }
  // For a set taken out of an archive: the folder of the user's archive, where the set's first
  // save starts; empty for any other.
  const std::string& OriginFolder() const { return originFolder_; }
  void SetOriginFolder(const std::string& folder) { originFolder_ = folder; }
  int32_t FirstPresetBank() const { return firstPresetBank_; }
  int32_t LastPatchInBank() const { return lastPatchInBank_; }
  int32_t BankLineCount() const { return bankLineCount_; }
  // UTF-8: it holds the file's name as the file system gives it.
  const std::string& Caption() const { return caption_; }
  // The system data and file information as the file writers take them.
  SystemImage& SysDataImage() { return sysData_; }
  const SystemImage& SysDataImage() const { return sysData_; }
  FileInfo& SysInfo() { return sysInfo_; }
  const FileInfo& SysInfo() const { return sysInfo_; }
  // The messages of the window's file that the program neither reads nor writes itself (another
  // editor's, data at addresses no window takes), as they stand and in file order: a save writes
  // them back after the patches. Only a file brings them; received data, patches dropped in and
  // conversions leave them as they are.
  const SysExMessages& UnreadMessages() const { return unread_; }
  const Map& PatchMap() const { return map_; }
  // The read-only view that the clip-block packer and the bank list take.
  BankContents Contents() const;

  // Adds a patch at the end of the collection and answers its position.
  int32_t AppendPatch(std::unique_ptr<cPatch> patch);
  // Draws a box, every box, or the dustbin again.
  void UpdatePatchBox(int32_t bank, int32_t patch);
  void DrawPatchBoxes();
  void UpdateBinState();
  // Tells the views to compute the command states again.
  void RefreshCommands();
  // Sets the current patch's notes; a change marks the patch modified and the window changed.
  void SetPatchInfoText(const std::string& text);

  // Set by the details view for the shown patch, read by the harmonist and auto-riff windows:
  // the user scales and the user phrase it uses, -1 none.
  int32_t LoadHR1 = -1;
  int32_t LoadHR2 = -1;
  int32_t LoadAR = -1;
  std::string MyKey;

 private:
  cPatch* CurrentLivePatch();
  const cPatch* CurrentLivePatch() const;
  const cPatch* CellPatch(int32_t bank, int32_t patch) const;
  bool InMap(int32_t bank, int32_t patch) const;
  void FillPatchList();
  void FillPresetPatch();
  // The current patch is the unit's (sent, or taken as heard) on the output chosen now.
  void TakeAsPlayed();
  // The window's records are what a read of its file gives, each at its own position.
  void NoteReadPlaces();

  void SetUpAfterLoad();
  void ConvertLoadedPatches(BankLoadResult& result);
  BankLoadResult AddToSet(const SyxLoadRequest& request);
  bool ConvertToWindowModel(cPatch& patch, OriginalFormat original);
  std::vector<PatchMove> PlaceStrayPatches(const std::vector<std::string>& oldNumbers);
  void WriteConversionReport(const std::vector<PatchMove>& moves);
  template <typename F>
  void Notify(F f) {
    for (BankObserver* o : std::vector<BankObserver*>(observers_)) f(*o);
  }

  BankServices& services_;
  std::vector<BankObserver*> observers_;

  PatchCollection patches_;
  Map map_{};
  SystemImage sysData_;
  FileInfo sysInfo_;
  SysExMessages unread_;
  std::string fileName_;
  std::string diskName_;
  std::string originFolder_;
  FileStamp diskStamp_;
  std::string caption_;
  FileTypeCode saveFormat_ = FileTypeCode::kNone;
  int32_t patchFormat_ = 0;
  int32_t convertedFromFormat_ = 0;
  int32_t currentPatchIndex_ = 0;
  int32_t currentBank_ = -1, currentPatch_ = -1;
  int32_t selectedBank_ = -1, selectedPatch_ = -1;
  int32_t requestedBank_ = -1, requestedPatch_ = -1;
  int32_t firstPresetBank_ = 0;
  int32_t lastPatchInBank_ = 0;
  int32_t bankLineCount_ = 0;
  bool isUntitled_ = false;
  bool detailsStale_ = false;
  // The output the current patch was played on; none while a load only shows it (ShowUnplayed).
  std::optional<std::string> playedOn_ = std::string();
  // The current patch that went to the dustbin (CurrentDeleted), and the output it was played on.
  const cPatch* deletedCurrent_ = nullptr;
  // The file places of the records that the window's file holds (FilePlaceOf).
  std::unordered_map<const cPatch*, FilePlace> filePlaces_;
  std::optional<std::string> deletedPlayedOn_;
  bool saveStatus_ = false;
  bool wasConverted_ = false;
  bool fileChanged_ = false;
  bool isPresets_ = false;
};

// Copies the bytes the preset table keeps of preset place (bank line, patch) into the patch, from
// byte 0 on; the other bytes stay. False, with nothing copied, when the table lacks the place.
bool CopyPresetBytes(const ModelTables& tables, int32_t bank, int32_t patch, cPatch& into);

// The conversion warnings of a patch as the Errors button and the conversion report show them:
// the texts of each converter run of its last conversion, in order.
std::string PatchWarningText(const cPatch& patch);
// True when any run of the patch's last conversion left a warning.
bool PatchHasWarnings(const cPatch& patch);

}  // namespace tnr
