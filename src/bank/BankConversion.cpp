// Patches of another model in a bank window: one patch put into it, the whole window converted,
// and the patches that the new model has no box for.
#include <algorithm>
#include <array>

#include "bank/BankDocument.h"
#include "convert/ConversionPath.h"
#include "convert/ConversionWarnings.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

constexpr int32_t kWarningBits = 0x7FFFFFFF;  // bit 31 only chooses the text set
constexpr const char* kCrLf = "\r\n";

// System byte 1 follows the model between the GT-6 and the GT-3 and GT-5, whose value lists
// differ by two leading entries.
uint8_t RemapSystemByte1(uint8_t v, int32_t from, int32_t to) {
  if (to == kGT6 && (from == kGT3 || from == kGT5))
    return static_cast<uint8_t>(std::min(v + 2, 127));
  if ((to == kGT3 || to == kGT5) && from == kGT6) {
    if (v < 2) return 0;
    if (v <= 5) return static_cast<uint8_t>(v - 2);
    return 4;
  }
  return v;
}

std::string ConvertedText(int count, int32_t model) {
  return std::to_string(count) + (count == 1 ? " patch was" : " patches were") + " converted to the GT-" +
         std::to_string(model) + ".";
}

}  // namespace

std::string PatchWarningText(const cPatch& patch) {
  if (patch.WarningWords().empty()) return ConversionErrorText(patch.ErrorFlags());
  std::string text;
  for (int32_t word : patch.WarningWords()) text += ConversionErrorText(word);
  return text;
}

bool PatchHasWarnings(const cPatch& patch) {
  if (patch.WarningWords().empty()) return (patch.ErrorFlags() & kWarningBits) != 0;
  const auto& words = patch.WarningWords();
  return std::any_of(words.begin(), words.end(), [](int32_t w) { return (w & kWarningBits) != 0; });
}

bool BankDocument::ConvertToWindowModel(cPatch& patch, OriginalFormat original) {
  const ConversionResult r = ConvertToModel(patch, patchFormat_, services_.store, original);
  if (r.outcome == ConversionOutcome::kNoPath) return false;
  std::vector<int32_t> words;
  for (const ConversionStep& s : r.steps) words.push_back(s.flags);
  patch.SetWarningWords(std::move(words));
  return true;
}

bool BankDocument::ConvertPatch(int32_t index, int32_t source) {
  if (index < 1 || static_cast<size_t>(index) > patches_.size()) return false;
  cPatch& p = *patches_[index - 1];
  p.SetOriginalPatchFormat(source);
  p.SetPatchFormat(source);
  p.SetWarningWords({});
  fileChanged_ = true;
  p.SetNotSaved(true);
  if (source == patchFormat_ || !IsModelCode(patchFormat_)) return true;
  return ConvertToWindowModel(p, OriginalFormat::kRecord);
}

void BankDocument::ConvertFileFormat(int32_t target) {
  if (isPresets_ || patchCount() == 0) return;
  const int32_t old = patchFormat_;
  // A window holds one model: without converters all the way, nothing is converted.
  if (FindConversionPath(old, target).size() < 2) return;

  std::vector<std::string> numbers;
  numbers.reserve(patches_.size());
  for (const auto& p : patches_) numbers.push_back(p->Number());
  convertedFromFormat_ = old;
  patchFormat_ = target;

  bool warnings = false;
  int converted = 0;
  for (auto& p : patches_) {
    p->SetErrorFlags(0);
    // The patch keeps the model it first came from.
    ConvertToWindowModel(*p, OriginalFormat::kKeep);
    p->SetModified(true);
    if (!p->Deleted()) ++converted;
    if (!p->Deleted() && PatchHasWarnings(*p)) warnings = true;
  }
  const std::vector<PatchMove> moves = PlaceStrayPatches(numbers);
  RebuildPatchMap();

  // The current cell follows its patch into the new grid, unless the patch had to move.
  const cPatch* current = CurrentLivePatch();
  const bool moved = std::any_of(moves.begin(), moves.end(), [&](const PatchMove& m) {
    return m.position == currentPatchIndex_;
  });
  if (current && !moved) {
    selectedBank_ = BankToSlot(current->Bank());
    selectedPatch_ = current->num();
    SetCurrentCell(selectedBank_, selectedPatch_);
  } else {
    ClearCurrent();
  }

  sysData_.Set(1, RemapSystemByte1(sysData_.Get(1), old, target));
  fileChanged_ = true;
  wasConverted_ = true;

  FillPatchList();
  Notify([](BankObserver& o) { o.LayoutChanged(); });
  SetWindowCaption();
  // The patch shown is now of a model whose unit never played it: sent, it would step every unit
  // on the channel to its number and overwrite the new model's temporary patch. It is shown, and
  // a click plays it. What the old model's unit plays is no patch of this window any more.
  playedOn_.reset();
  deletedCurrent_ = nullptr;
  services_.unit.Playing().Forget(this);
  ShowPatchDetails(-1, 0, false);
  UpdateBinState();
  Notify([&](BankObserver& o) { o.ModelConverted(old); });
  if (warnings || !moves.empty()) {
    WriteConversionReport(moves);
  } else {
    // Without a report the user would see nothing but a new caption.
    services_.messages.ShowMessage(ConvertedText(converted, target), MessageIcon::kInformation, 0);
  }
}

// A patch numbered where the window's model has no box (the GT-5's fifth box in a four-box
// model; banks 20 to 34 in a GT-5, where line 20 is the temporary patch) would be hidden, and
// saved to another patch's address or to none. It moves to the first user box without a live
// patch; when none is left a live patch goes to the dustbin, from where the user can bring it
// back once there is room. Deleted patches follow so that Un-delete finds them a box.
std::vector<PatchMove> BankDocument::PlaceStrayPatches(const std::vector<std::string>& numbers) {
  std::vector<PatchMove> moves;
  const BankGridShape* shape = GridShapeOf(patchFormat_);
  if (!shape || isPresets_) return moves;
  std::array<std::array<bool, kMapColumns>, kMapLines> taken{};
  for (const auto& p : patches_)
    if (!p->Deleted() && HasUserBox(patchFormat_, p->Bank(), p->num()))
      taken[BankToSlot(p->Bank())][p->num()] = true;
  auto freeBox = [&](int32_t& line, int32_t& num) {
    for (line = 0; line < shape->userLines; ++line)
      for (num = 0; num <= shape->lastPatchInBank; ++num)
        if (!taken[line][num]) return true;
    return false;
  };
  for (const bool deletedPass : {false, true}) {
    for (size_t i = 0; i < patches_.size(); ++i) {
      cPatch& p = *patches_[i];
      if (p.Deleted() != deletedPass || HasUserBox(patchFormat_, p.Bank(), p.num())) continue;
      PatchMove move{static_cast<int32_t>(i + 1), i < numbers.size() ? numbers[i] : p.Number(),
                     false};
      int32_t line = 0, num = 0;
      if (freeBox(line, num)) {
        if (!deletedPass) taken[line][num] = true;
      } else {
        line = num = 0;
        if (!deletedPass) {
          p.SetDeleted(true);
          move.toDustbin = true;
        }
      }
      p.SetBank(line);
      p.SetNum(num);
      if (!deletedPass) moves.push_back(std::move(move));
    }
  }
  return moves;
}

// The report lists each live patch with warnings and each patch that had to move: its number,
// an empty line, the warning texts and the move, an empty line and a rule.
void BankDocument::WriteConversionReport(const std::vector<PatchMove>& moves) {
  const std::string model = "GT-" + std::to_string(patchFormat_);
  std::string text;
  for (size_t i = 0; i < patches_.size(); ++i) {
    const cPatch& p = *patches_[i];
    const auto position = static_cast<int32_t>(i + 1);
    const auto move = std::find_if(moves.begin(), moves.end(),
                                   [&](const PatchMove& m) { return m.position == position; });
    const bool listed = move != moves.end() || (!p.Deleted() && PatchHasWarnings(p));
    if (!listed) continue;
    const bool toDustbin = move != moves.end() && move->toDustbin;
    text += "Patch " + (toDustbin ? move->from : p.Number()) + kCrLf;
    text += kCrLf;
    text += PatchWarningText(p);
    if (move != moves.end()) {
      text += toDustbin ? "No free place on the " + model + ": moved to the dustbin"
                        : "Moved from " + move->from + ": the " + model + " has no such place";
      text += kCrLf;
    }
    text += kCrLf;
    text += std::string(20, '-') + kCrLf;
  }
  services_.reports.OpenText(caption_ + " conversion errors", text);
}

}  // namespace tnr
