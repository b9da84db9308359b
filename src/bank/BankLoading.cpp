// Filling a bank window: from a file or a dump, as a new set, as a model's presets, and with one
// patch requested from the unit; and what every load shares: the map, the grid and the caption.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "bank/BankDocument.h"
#include "files/FileHelpers.h"
#include "files/FileTypes.h"
#include "files/LibrarianFile.h"
#include "files/UserMessages.h"
#include "midi/MidiLog.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

constexpr const char* kNotLoadedText = "Some patches have not been loaded";
constexpr const char* kOtherPlaceText =
    "The unit sent no patch for the place asked for. The cell was left as it was.";

// "GT-10 data at addresses the program does not know (the first is 30 00 00 00)"
std::string UnknownAddressesData(int32_t model, const std::array<uint8_t, 4>& first) {
  const std::string address = HexBytes(std::span<const uint8_t>(first), 2, " ");
  return "GT-" + std::to_string(model) + " data at addresses the program does not know (the first is " + address +
         ")";
}

std::string UnknownAddressesText(const ParseResult& parsed) {
  return "This file holds " + UnknownAddressesData(parsed.unknownAddressModel, *parsed.firstUnknownAddress) +
         ", so nothing was opened.";
}

// A file that also held data the load could place opens with it, and says what became of the
// rest: whole messages that the window keeps (`kept`) go back into the file at a save; damaged
// ones, which nothing keeps, and whole ones a window that holds a set already does not take, are
// left out.
void TellUnplaced(const ParseResult& parsed, bool kept, std::string& told) {
  if (parsed.placedMessages == 0) return;
  auto line = [&told](const std::string& text) { told += (told.empty() ? "" : "\r\n") + text; };
  if (parsed.firstUnknownAddress)
    line(UnknownAddressesData(parsed.unknownAddressModel, *parsed.firstUnknownAddress) +
         (kept ? " is shown nowhere but kept in the file: a save writes it back." : " was left out."));
  if (parsed.firstDamagedUnknownAddress)
    line("Damaged " + UnknownAddressesData(parsed.damagedUnknownModel, *parsed.firstDamagedUnknownAddress) +
         " was left out.");
}

// The file a load reads, as its messages name it: its path, or the name an archive's entry is
// shown by; none for data from the unit.
std::string FileOf(const SyxLoadRequest& request) {
  if (request.SetCreator) return {};
  return request.path.empty() ? request.name : request.path;
}

}  // namespace

BankLoadResult BankDocument::LoadSyxFile(const SyxLoadRequest& request) {
  // An empty path with SetCreator on and nothing received asks for a new empty set: whatever
  // the file buffer holds then belongs to somebody else.
  const bool newSet = request.path.empty() && !request.AlreadyInMemory && request.SetCreator;
  if (!newSet && !isPresets_ && IsModelCode(patchFormat_)) return AddToSet(request);
  BankLoadResult result;
  fileName_ = request.name;
  diskName_ = request.path;
  // A save compares the file with what was read from it here.
  diskStamp_ = request.path.empty() || request.AlreadyInMemory ? FileStamp{} : StampOfBytes(request.bytes);
  firstPresetBank_ = 0;
  saveFormat_ = request.FileFormat;
  const std::string userName = services_.userName();
  const double now = services_.now();

  int32_t messageModel = 0;
  if (!newSet) {
    if (request.FileFormat == FileTypeCode::kLibrarian) {
      const GxgLoadOptions options{userName, now};
      if (!LoadGxgFile(request.bytes, patches_, map_, options, services_.messages)) return result;
    } else {
      ParseOptions options;
      options.FromUnit = request.SetCreator;
      options.MidiFile = request.FileFormat == FileTypeCode::kMidi;
      options.userName = userName;
      options.now = now;
      options.file = FileOf(request);
      const bool read = ParseSysExData(request.bytes, patches_, sysData_, sysInfo_, services_.store,
                                       services_.checksumQuestion, options, &result.parsed);
      if (!read) return result;
      messageModel = result.parsed.model;
    }
  }

  if (!patches_.empty()) {
    fileChanged_ = request.AlreadyInMemory;  // received data starts unsaved
    patchFormat_ = patches_.front()->PatchFormat();
  } else {
    fileChanged_ = false;
    // Received data comes with SetCreator; an archive's entry is in memory without it.
    const bool received = request.AlreadyInMemory && request.SetCreator;
    if (newSet) {
      patchFormat_ = IsModelCode(request.newWindowFormat) ? request.newWindowFormat : kGT3;
      BuildMemoryImage(patchFormat_, sysData_, services_.store);
    } else if (received) {
      return result;  // nothing usable was received
    } else if (result.parsed.placedMessages == 0 && result.parsed.firstUnknownAddress) {
      // A unit's data that landed nowhere: guessing where it belongs could misplace it, and an
      // empty window would look like a file that lost its patches.
      services_.messages.ShowMessage(UnknownAddressesText(result.parsed), MessageIcon::kExclamation, 0);
      return result;
    } else if (messageModel != 0) {
      // A file of system data only: its messages name the model, and its data stays.
      patchFormat_ = messageModel;
    } else {
      // Another maker's data, or none: an empty window would look like a file that lost its
      // patches.
      services_.messages.ShowMessage(kNoGtPatchesText, MessageIcon::kExclamation, 0);
      return result;
    }
  }

  if (request.SetCreator) {
    sysInfo_.createdOn = now;
    sysInfo_.createdBy = userName;
  } else {
    // What the program does not read of a file stays part of it: a save writes it back.
    unread_ = result.parsed.unreadMessages;
  }

  ConvertLoadedPatches(result);
  NoteReadPlaces();
  std::string told;
  if (result.refusedPatches > 0) told = kNotLoadedText;
  // Every whole message at an address the program does not know is among the unread ones kept
  // above.
  if (!request.SetCreator) TellUnplaced(result.parsed, true, told);

  convertedFromFormat_ = patchFormat_;
  currentBank_ = currentPatch_ = selectedBank_ = selectedPatch_ = -1;
  currentPatchIndex_ = 0;
  SetUpAfterLoad();
  if (!told.empty()) services_.messages.ShowMessage(told, MessageIcon::kExclamation, 0);
  result.loaded = true;
  return result;
}

// Every patch ends in the window's model: converted along the converters that lead there, or,
// when none do, left out, since a patch of another layout would be sent and saved as if it were
// of this one. Patches then numbered outside the model's grid are moved.
void BankDocument::ConvertLoadedPatches(BankLoadResult& result) {
  std::vector<std::string> numbers;
  numbers.reserve(patches_.size());
  for (auto it = patches_.begin(); it != patches_.end();) {
    cPatch& p = **it;
    std::string number = p.Number();
    if (p.PatchFormat() != patchFormat_) {
      // Either way the window no longer holds what its file holds: saving asks for a name, so
      // that the file with the patches left out is not overwritten unasked.
      wasConverted_ = true;
      if (!ConvertToWindowModel(p, OriginalFormat::kRecord)) {
        it = patches_.erase(it);
        ++result.refusedPatches;
        continue;
      }
    }
    numbers.push_back(std::move(number));
    ++it;
  }
  result.moved = PlaceStrayPatches(numbers);
}

// Data loaded into a window that holds a set (a dump received into a chosen window) is read apart
// first: the window's own collection is in no place order once patches were added or moved, and
// a load the user refuses must leave the window as it was. The window keeps its model; the
// incoming patches are converted to it or left out, each takes its place and the patch that held
// it goes to the dustbin.
BankLoadResult BankDocument::AddToSet(const SyxLoadRequest& request) {
  BankLoadResult result;
  const std::string userName = services_.userName();
  const double now = services_.now();
  PatchCollection got;
  SystemImage image = sysData_;
  FileInfo info = sysInfo_;
  if (request.FileFormat == FileTypeCode::kLibrarian) {
    Map places{};
    const GxgLoadOptions options{userName, now};
    if (!LoadGxgFile(request.bytes, got, places, options, services_.messages)) return result;
  } else {
    ParseOptions options;
    options.FromUnit = request.SetCreator;
    options.MidiFile = request.FileFormat == FileTypeCode::kMidi;
    options.userName = userName;
    options.now = now;
    options.file = FileOf(request);
    if (!ParseSysExData(request.bytes, got, image, info, services_.store, services_.checksumQuestion,
                        options, &result.parsed))
      return result;
  }

  std::vector<std::string> numbers;  // each incoming patch's number as its own model shows it
  int converted = 0;
  for (auto it = got.begin(); it != got.end();) {
    cPatch& p = **it;
    std::string number = p.Number();
    if (p.PatchFormat() != patchFormat_) {
      if (!ConvertToWindowModel(p, OriginalFormat::kRecord)) {
        it = got.erase(it);
        ++result.refusedPatches;
        continue;
      }
      ++converted;
    }
    numbers.push_back(std::move(number));
    ++it;
  }
  const std::string model = "GT-" + std::to_string(patchFormat_);
  std::string told;
  if (converted > 0)
    told = std::to_string(converted) + (converted == 1 ? " patch was" : " patches were") +
           " converted to the " + model + " of this window";
  if (result.refusedPatches > 0)
    told += (told.empty() ? "" : "\r\n") + std::string(kNotLoadedText) + "\r\n(" +
            std::to_string(result.refusedPatches) + " of a model that cannot be converted to the " + model + ")";
  if (got.empty() && result.parsed.placedMessages == 0 && result.parsed.firstUnknownAddress) {
    services_.messages.ShowMessage(UnknownAddressesText(result.parsed), MessageIcon::kExclamation, 0);
    return result;
  }
  // The set keeps the unread messages of its own file only.
  if (!request.SetCreator) TellUnplaced(result.parsed, false, told);
  // System data is the window's only when it is of the window's model.
  const bool ownSystemData = result.parsed.model == patchFormat_;
  if (got.empty() && (patches_.empty() || !ownSystemData)) {
    if (!told.empty()) services_.messages.ShowMessage(told, MessageIcon::kExclamation, 0);
    return result;
  }

  // From here on the window changes. An edit pending on the current patch is kept as its mark.
  if (saveStatus_) {
    if (cPatch* cur = CurrentLivePatch()) cur->SetModified(true);
    saveStatus_ = false;
  }
  fileName_ = request.name;
  diskName_ = request.path;
  firstPresetBank_ = 0;
  saveFormat_ = request.FileFormat;
  // The window's file is another now, or none.
  filePlaces_.clear();
  fileChanged_ = true;
  if (ownSystemData) sysData_ = image;
  sysInfo_ = info;
  if (request.SetCreator) {
    sysInfo_.createdOn = now;
    sysInfo_.createdBy = userName;
  }
  if (converted > 0) wasConverted_ = true;

  std::vector<std::string> allNumbers;
  allNumbers.reserve(patches_.size() + got.size());
  for (const auto& p : patches_) allNumbers.push_back(p->Number());
  for (size_t i = 0; i < got.size(); ++i) {
    std::unique_ptr<cPatch>& in = got[i];
    if (!in->Deleted() && HasUserBox(patchFormat_, in->Bank(), in->num())) {
      for (const auto& own : patches_)
        if (!own->Deleted() && own->Bank() == in->Bank() && own->num() == in->num()) own->SetDeleted(true);
    }
    allNumbers.push_back(numbers[i]);
    AppendPatch(std::move(in));
  }
  // Incoming patches numbered where this model has no box go to free boxes.
  result.moved = PlaceStrayPatches(allNumbers);
  if (!result.moved.empty()) {
    const size_t moved = result.moved.size();
    const auto binned = std::count_if(result.moved.begin(), result.moved.end(),
                                      [](const PatchMove& m) { return m.toDustbin; });
    told += (told.empty() ? "" : "\r\n") + std::to_string(moved) +
            (moved == 1 ? " patch was numbered where the " : " patches were numbered where the ") + model +
            (moved == 1 ? " has no place: moved to the first free one" : " has no place: moved to the first free ones");
    if (binned > 0) told += ", " + std::to_string(binned) + " to the dustbin as no place was free";
  }

  convertedFromFormat_ = patchFormat_;
  const int32_t oldBank = currentBank_, oldPatch = currentPatch_;
  currentBank_ = currentPatch_ = selectedBank_ = selectedPatch_ = -1;
  currentPatchIndex_ = 0;
  Notify([&](BankObserver& o) { o.CurrentCellChanged(oldBank, oldPatch); });
  SetUpAfterLoad();
  if (!told.empty()) services_.messages.ShowMessage(told, MessageIcon::kExclamation, 0);
  result.loaded = true;
  return result;
}

void BankDocument::SetUpAfterLoad() {
  RebuildPatchMap();
  FillPatchList();
  Notify([](BankObserver& o) { o.LayoutChanged(); });
  SetWindowCaption();
  ShowPatchDetails(-1, 0, true);
  UpdateBinState();
}

void BankDocument::TakeContentsOf(BankDocument& loaded) {
  // The patch records the unit may play go: what it plays is nobody's patch of this window now.
  services_.unit.Playing().Forget(this);
  deletedCurrent_ = nullptr;
  const int32_t oldModel = patchFormat_;
  patches_ = std::move(loaded.patches_);
  filePlaces_ = std::move(loaded.filePlaces_);
  loaded.filePlaces_.clear();
  loaded.patches_.clear();
  sysData_ = loaded.sysData_;
  sysInfo_ = loaded.sysInfo_;
  unread_ = std::move(loaded.unread_);
  loaded.unread_.clear();
  fileName_ = loaded.fileName_;
  diskName_ = loaded.diskName_;
  diskStamp_ = loaded.diskStamp_;
  saveFormat_ = loaded.saveFormat_;
  patchFormat_ = loaded.patchFormat_;
  convertedFromFormat_ = loaded.convertedFromFormat_;
  firstPresetBank_ = loaded.firstPresetBank_;
  wasConverted_ = loaded.wasConverted_;
  fileChanged_ = loaded.fileChanged_;
  isPresets_ = loaded.isPresets_;
  // The edit pending on the current patch went with it.
  saveStatus_ = false;
  detailsStale_ = false;
  const int32_t oldBank = currentBank_, oldPatch = currentPatch_;
  currentBank_ = currentPatch_ = selectedBank_ = selectedPatch_ = -1;
  currentPatchIndex_ = 0;
  Notify([&](BankObserver& o) { o.CurrentCellChanged(oldBank, oldPatch); });
  SetUpAfterLoad();
  if (patchFormat_ != oldModel) Notify([&](BankObserver& o) { o.ModelConverted(oldModel); });
}

bool BankDocument::LoadPresets(int32_t newWindowFormat) {
  const int32_t model = std::abs(newWindowFormat);
  const BankGridShape* shape = GridShapeOf(model);
  if (!shape) return false;
  patchFormat_ = model;
  firstPresetBank_ = shape->firstPresetLine;
  BuildMemoryImage(model, sysData_, services_.store);
  currentPatchIndex_ = 0;
  // Two entries, as the members that count patches expect: the first is the shown preset, the
  // second the one a report is made of.
  patches_.clear();
  filePlaces_.clear();
  for (int k = 0; k < 2; ++k) {
    auto p = std::make_unique<cPatch>();
    p->SetIsPreset(true);
    p->SetPatchFormat(model);
    p->SetOriginalPatchFormat(model);
    patches_.push_back(std::move(p));
  }
  currentBank_ = currentPatch_ = selectedBank_ = selectedPatch_ = -1;
  isPresets_ = true;
  fileChanged_ = false;
  SetUpAfterLoad();
  return true;
}

BankLoadResult BankDocument::LoadPatchDone(std::span<const uint8_t> received) {
  BankLoadResult result;
  if (isPresets_) return result;
  // The received patch goes into a collection of its own: read into the window's, it would be
  // sorted in among the others and shift the positions that the current patch and the map name.
  // Its system data goes to the program's store only; the window keeps what its file holds.
  PatchCollection got;
  SystemImage image;
  FileInfo info;
  ParseOptions options;
  options.FromUnit = true;
  options.userName = services_.userName();
  options.now = services_.now();
  if (!ParseSysExData(received, got, image, info, services_.store, services_.checksumQuestion,
                      options, &result.parsed) ||
      got.empty())
    return result;
  // Only the patch of the place asked for: the data may hold others the unit sent meanwhile.
  auto chosen = got.begin();
  if (InMap(requestedBank_, requestedPatch_)) {
    chosen = std::find_if(got.begin(), got.end(), [&](const std::unique_ptr<cPatch>& p) {
      return !p->Deleted() && BankToSlot(p->Bank()) == requestedBank_ && p->num() == requestedPatch_;
    });
    if (chosen == got.end()) {
      services_.messages.ShowMessage(kOtherPlaceText, MessageIcon::kExclamation, 0);
      return result;
    }
  }
  std::unique_ptr<cPatch> patch = std::move(*chosen);
  if (patch->PatchFormat() != patchFormat_ && !ConvertToWindowModel(*patch, OriginalFormat::kRecord)) {
    result.refusedPatches = 1;
    services_.messages.ShowMessage(kNotLoadedText, MessageIcon::kExclamation, 0);
    return result;
  }
  int32_t bank = requestedBank_, num = requestedPatch_;
  if (InMap(bank, num)) {
    patch->SetBank(SlotToBank(bank));
    patch->SetNum(num);
  } else {
    bank = BankToSlot(patch->Bank());
    num = patch->num();
  }
  fileChanged_ = true;
  const int32_t occupant = PatchDataPresent(bank, num);
  if (occupant > 0) patches_[occupant - 1]->SetDeleted(true);
  const int32_t position = AppendPatch(std::move(patch));
  RebuildPatchMap();
  // The patch that arrived is the window's current patch from now on, and the details show it.
  // Nothing is sent: the unit holds it in its place already, though it may be playing another
  // patch; a click on it sends it.
  ShowUnplayed(position);
  UpdateBinState();
  requestedBank_ = requestedPatch_ = -1;
  result.loaded = true;
  return result;
}

void BankDocument::RebuildPatchMap() {
  for (auto& line : map_) line.fill(0);
  if (isPresets_) {
    SetPatchDataPresent(0, 0, 1);
    return;
  }
  for (size_t i = 0; i < patches_.size(); ++i) {
    const cPatch& p = *patches_[i];
    const int32_t line = BankToSlot(p.Bank());
    const int32_t num = p.num();
    if (!InMap(line, num)) continue;
    const auto k = static_cast<int32_t>(i + 1);
    int32_t& cell = map_[line][num];
    if (!p.Deleted()) cell = k;
    else if (cell == 0) cell = -k;
  }
}

void BankDocument::FillPatchList() {
  const BankGridShape* shape = GridShapeOf(patchFormat_);
  if (!shape) return;
  lastPatchInBank_ = shape->lastPatchInBank;
  bankLineCount_ = isPresets_ ? shape->presetLines : shape->userLines;
}

void BankDocument::SetWindowCaption() {
  const std::string model = std::to_string(patchFormat_);
  if (isPresets_) {
    caption_ = "GT-" + model + " Presets (read only)";
  } else {
    const size_t count = patches_.size();
    std::string caption;
    if (!fileName_.empty()) {
      const std::string file = FileNameOfPath(fileName_);
      caption = count == 0 ? "New " + file : count == 1 ? "Patch - " + file : "Patch Set - " + file;
    } else {
      isUntitled_ = true;
      const std::string from = wasConverted_
                                   ? "converted from GT-" + std::to_string(convertedFromFormat_)
                                   : "from GT-" + model;
      caption = count == 0   ? "New GT-" + model
                : count == 1 ? "Patch - " + from
                             : "Patch Set - " + from;
    }
    caption_ = MakeCaptionUnique(caption);
  }
  Notify([](BankObserver& o) { o.CaptionChanged(); });
}

std::string BankDocument::MakeCaptionUnique(const std::string& caption) const {
  std::string candidate = caption;
  for (int n = 1; services_.captions.CaptionInUse(candidate, *this); ++n)
    candidate = caption + " (" + std::to_string(n) + ")";
  return candidate;
}

}  // namespace tnr
