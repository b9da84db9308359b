// The patch edit commands of a bank window: copy, cut, paste, delete, undelete, insert, add,
// rename, open in the editor, load one from the unit and send again.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bank/BankCommands.h"
#include "model/Ansi.h"
#include "model/PresetNames.h"

namespace tnr {
namespace {

constexpr const char* kRenamePrompt = "Enter new patch name :";

// A name goes to the unit inside a SysEx message and shows in the grid: characters that are no
// characters there become "?", as the patch does with those past 127.
std::string PrintableName(std::string name) {
  for (char& c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) c = '?';
  }
  return name;
}

// Which patches of the window are in the dustbin, in collection order.
std::vector<bool> DeletedMarks(const PatchCollection& all) {
  std::vector<bool> marks;
  marks.reserve(all.size());
  for (const auto& p : all) marks.push_back(p->Deleted());
  return marks;
}

// Whole twips, halves to the even neighbour.
int64_t Nearest(double v) {
  const double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) return static_cast<int64_t>(2.0 * std::round(v / 2.0));
  return static_cast<int64_t>(r);
}

}  // namespace

EditorPlace PlaceEditor(const BankWindowFrame& frame, double editorWidth, double editorHeight) {
  // Integer division truncates toward zero, also for an editor wider than the grid area.
  EditorPlace at;
  at.x = Nearest(frame.left + static_cast<double>(Nearest(frame.detailsLeft - editorWidth) / 2));
  at.y = Nearest(frame.top + static_cast<double>(Nearest(frame.height - editorHeight) / 2));
  if (at.x < 0) at.x = 0;
  if (static_cast<double>(at.x) + editorWidth > frame.screenWidth)
    at.x = Nearest(frame.screenWidth - editorWidth);
  if (at.y < 0) at.y = 0;
  if (static_cast<double>(at.y) + editorHeight > frame.screenHeight)
    at.y = Nearest(frame.screenHeight - editorHeight);
  return at;
}

std::string EditorCaption(const BankDocument& window, const cPatch& patch) {
  return EditorCaption(window, patch, patch.Name());
}

std::string EditorCaption(const BankDocument& window, const cPatch& patch, const std::string& name) {
  const std::string shown = window.Caption() + AnsiToUtf8("  :  Patch " + patch.Number() + "  :  " + name);
  return window.IsPresets() ? "  Viewing " + shown : "  " + shown;
}

bool BankCommands::HasSelection() const {
  return doc_.SelectedBank() != -1 && doc_.SelectedPatch() != -1;
}

cPatch* BankCommands::LivePatchAt(int32_t bank, int32_t patch) {
  const int32_t k = doc_.PatchDataPresent(bank, patch);
  auto& all = doc_.AllPatches();
  if (k < 1 || static_cast<size_t>(k) > all.size()) return nullptr;
  return all[k - 1].get();
}

void BankCommands::DeletePatchAt(int32_t index, int32_t bank, int32_t patch, bool redraw) {
  if (doc_.IsPresets()) return;
  if (bank == -1) bank = doc_.SelectedBank();
  if (patch == -1) patch = doc_.SelectedPatch();
  if (bank < 0 || bank >= BankDocument::kMapLines || patch < 0 ||
      patch >= BankDocument::kMapColumns)
    return;
  if (index == kPatchOfCell) index = doc_.PatchDataPresent(bank, patch);
  index = std::abs(index);
  auto& all = doc_.AllPatches();
  if (index < 1 || static_cast<size_t>(index) > all.size()) return;
  doc_.SetPatchDataPresent(bank, patch, -index);
  all[index - 1]->SetDeleted(true);
  doc_.SetFileChanged(true);
  if (bank == doc_.CurrentBank() && patch == doc_.CurrentPatch()) doc_.CurrentDeleted();
  if (redraw) doc_.ShowPatchDetails(bank, patch, false);
  else doc_.RefreshCommands();
  doc_.UpdateBinState();
}

void BankCommands::CopySelection() {
  if (!HasSelection()) return;
  doc_.CommitTyping();
  context_.drag.SetDragIsBankLine(false);
  const int32_t bank = doc_.SelectedBank(), patch = doc_.SelectedPatch();
  const BankServices& s = doc_.Services();
  context_.clipboard.SetBlock(doc_.IsPresets() ? PackRawPatchData(s.data, bank, patch,
                                                                  doc_.PatchFormat(), s.now())
                                               : PackPatchData(doc_.Contents(), bank, patch));
  doc_.RefreshCommands();
}

void BankCommands::CutSelection() {
  if (doc_.IsPresets() || !HasSelection()) return;
  doc_.CommitTyping();
  const int32_t bank = doc_.SelectedBank(), patch = doc_.SelectedPatch();
  const int32_t k = doc_.PatchDataPresent(bank, patch);
  if (k == 0) return;
  context_.drag.SetDragIsBankLine(false);
  context_.clipboard.SetBlock(PackPatchData(doc_.Contents(), bank, patch));
  DeletePatchAt(k, bank, patch, true);
  doc_.RefreshCommands();
}

void BankCommands::DeleteSelection() {
  if (doc_.IsPresets() || !HasSelection()) return;
  const int32_t bank = doc_.SelectedBank(), patch = doc_.SelectedPatch();
  const int32_t k = doc_.PatchDataPresent(bank, patch);
  if (k != 0) DeletePatchAt(k, bank, patch, true);
}

void BankCommands::PasteSelection() {
  if (doc_.IsPresets() || !context_.clipboard.HoldsBlock() || !HasSelection()) return;
  const PatchClipBlock& block = context_.clipboard.Block();
  // Pasting follows the rule of dropping: a patch the window's model can't take, or an empty
  // first slot, pastes nothing rather than a patch of the wrong layout or of no model.
  const std::optional<ClipBlockHead> head = ReadClipBlockHead(block);
  if (!head || !ClipFlagSet(block, 0) || !DropAllowed(head->model, doc_.PatchFormat())) return;
  const int32_t bank = doc_.SelectedBank(), patch = doc_.SelectedPatch();
  if (!HasUserBox(doc_.PatchFormat(), doc_.SlotToBank(bank), patch)) return;
  if (const int32_t k = doc_.PatchDataPresent(bank, patch); k > 0) {
    DeletePatchAt(k, bank, patch, false);
    doc_.SetSelectedCell(bank, patch);
  }
  NewPatchFromPreset();
  const int32_t k = doc_.PatchDataPresent(bank, patch);
  if (k < 1) return;
  const int32_t model = UnpackPatchData(*doc_.AllPatches()[k - 1], block, 0);
  doc_.ConvertPatch(k, model);
  const bool send = view_.IsActiveDocument() && bank == doc_.CurrentBank() &&
                    patch == doc_.CurrentPatch();
  doc_.ShowPatchDetails(bank, patch, send);
}

void BankCommands::NewPatchFromPreset() {
  if (doc_.IsPresets() || !HasSelection()) return;
  const int32_t bank = doc_.SelectedBank(), patch = doc_.SelectedPatch();
  const int32_t model = doc_.PatchFormat();
  // A second live patch in one cell would be hidden from the grid and still be saved.
  if (!HasUserBox(model, doc_.SlotToBank(bank), patch) || doc_.PatchDataPresent(bank, patch) > 0)
    return;
  const BankServices& s = doc_.Services();
  auto p = std::make_unique<cPatch>();
  p->SetBank(doc_.SlotToBank(bank));
  p->SetNum(patch);
  p->SetPatchFormat(model);
  p->SetOriginalPatchFormat(model);
  p->SetCreateDate(s.now());
  p->SetCreator(s.userName());
  int32_t presetBank = bank, presetPatch = patch;
  PresetSlot(model, presetBank, presetPatch);
  if (const ModelTables* tables = s.data.Tables(model))
    CopyPresetBytes(*tables, presetBank, presetPatch, *p);
  p->SetNotSaved(true);
  const int32_t k = doc_.AppendPatch(std::move(p));
  doc_.SetPatchDataPresent(bank, patch, k);
  doc_.SetFileChanged(true);
  doc_.UpdatePatchBox(bank, patch);
  doc_.RefreshCommands();
}

void BankCommands::InsertPatches(int32_t count) {
  if (doc_.IsPresets() || !HasSelection()) return;
  const int32_t last = doc_.LastPatchInBank();
  if (count < 1 || count > last + 1) return;
  const int32_t model = doc_.PatchFormat();
  // Positions count five boxes a line for every model.
  const int32_t start = doc_.SelectedBank() * 5 + doc_.SelectedPatch();
  auto& all = doc_.AllPatches();
  for (size_t i = 0; i < all.size(); ++i) {
    cPatch& p = *all[i];
    if (p.Deleted()) continue;
    const int32_t line = doc_.BankToSlot(p.Bank());
    if (line * 5 + p.num() < start) continue;
    int32_t newLine = line, newNum = p.num() + count;
    if (newNum > last) {
      newNum -= last + 1;
      ++newLine;
    }
    const bool current = static_cast<int32_t>(i + 1) == doc_.currentPatchIndex();
    // Past the temporary patch's one box there is no place: the dustbin keeps the patch.
    if (!HasUserBox(model, doc_.SlotToBank(newLine), newNum)) {
      p.SetDeleted(true);
      p.SetNotSaved(true);
      if (current) doc_.CurrentDeleted();
      continue;
    }
    p.SetBank(doc_.SlotToBank(newLine));
    p.SetNum(newNum);
    if (current) doc_.SetCurrentCell(newLine, newNum);
  }
  doc_.RebuildPatchMap();
  doc_.DrawPatchBoxes();
  doc_.SetFileChanged(true);
  doc_.UpdateBinState();
}

void BankCommands::RenameSelected() {
  if (!HasSelection() || doc_.PatchDataPresent(doc_.SelectedBank(), doc_.SelectedPatch()) <= 0)
    return;
  int32_t bank = -1, patch = -1;
  RenamePatch(bank, patch);
}

void BankCommands::RenamePatch(int32_t& bank, int32_t& patch) {
  if (doc_.IsPresets()) return;
  if (bank == -1) bank = doc_.SelectedBank();
  if (patch == -1) patch = doc_.SelectedPatch();
  if (bank == -1 || patch == -1 || doc_.PatchDataPresent(bank, patch) <= 0) return;
  cPatch* p = LivePatchAt(bank, patch);
  if (!p) return;
  const std::string answer = view_.InputBox(kRenamePrompt, p->Name());
  if (answer.empty()) return;
  p->SetName(PrintableName(answer));
  p->SetModified(true);
  doc_.SetFileChanged(true);
  // The editor names the patch it edits as the window does.
  const bool edited = context_.editor.EditedPatch() == p;
  if (edited) context_.editor.SetCaption(EditorCaption(doc_, *p));
  const bool current = bank == doc_.CurrentBank() && patch == doc_.CurrentPatch();
  // The unit hears the new name only where it plays the patch: renaming plays nothing.
  const bool send = current && doc_.UnitPlaysCurrent();
  if (current)
    doc_.ShowPatchDetails(-1, 0, false);
  else
    doc_.UpdatePatchBox(bank, patch);
  if (send) doc_.PlayCurrent();
  if (edited) context_.editor.PatchRenamed(send);
}

void BankCommands::EditUndelete() {
  if (doc_.IsPresets()) return;
  if (doc_.patchCount() < static_cast<int32_t>(doc_.AllPatches().size())) {
    const std::vector<bool> before = DeletedMarks(doc_.AllPatches());
    view_.ShowUndeleteDialog();
    // A dialog that brought nothing back (Cancel) sends nothing; one that did sends the shown
    // patch again only where the unit plays a version of it that differs from it.
    const bool undeleted = DeletedMarks(doc_.AllPatches()) != before;
    doc_.ShowPatchDetails(-1, 0, false);
    if (undeleted && doc_.UnitPlaysCurrent()) doc_.PlayCurrent();
  }
  doc_.UpdateBinState();
}

void BankCommands::OpenInEditor(int32_t initFxNum) {
  if (!HasSelection()) return;
  const int32_t bank = doc_.SelectedBank(), patch = doc_.SelectedPatch();
  // The editor only ever loads a live patch of the window: a selected cell without one opens
  // nothing and leaves the shown patch as it is.
  if (!doc_.IsPresets() && doc_.PatchDataPresent(bank, patch) <= 0) return;
  if (bank != doc_.CurrentBank() || patch != doc_.CurrentPatch()) doc_.SelectPatch();
  cPatch* p = nullptr;
  if (doc_.IsPresets()) p = doc_.currentPatchIndex() != 0 ? doc_.onePatch() : nullptr;
  else p = LivePatchAt(doc_.CurrentBank(), doc_.CurrentPatch());
  if (!p) return;

  PatchEditorWindow& editor = context_.editor;
  // Changes the editor holds are not dropped unasked; Cancel leaves the editor as it is.
  if (!editor.ReleaseEdits()) return;
  // A patch the editor cannot take opens nothing.
  if (!editor.SetSource(doc_, *p, initFxNum)) return;
  // The unit plays the patch the editor now shows: sent unless the unit plays it already (a click
  // on the cell already current sends nothing, and the unit may have heard the editor's changes,
  // another patch the editor sent whole, or another window's patch since).
  editor.PlayLoaded();
  editor.SetCaption(EditorCaption(doc_, *p));
  if (editor.IsMinimized()) editor.ShowNormal();
  const EditorPlace at = PlaceEditor(view_.Frame(), editor.Width(), editor.Height());
  editor.ShowAt(at.x, at.y);
}

void BankCommands::RequestSelectedPatch() {
  if (!HasSelection() || doc_.IsPresets()) return;
  if (context_.midi.inPort == MidiSettings::kPortNotSaved ||
      context_.midi.outPort == MidiSettings::kPortNotSaved)
    return;
  if (!context_.loadOne.ShowLoadOnePatch(doc_)) return;
  doc_.SetRequestedCell(doc_.SelectedBank(), doc_.SelectedPatch());
  context_.loadOne.RequestPatch(doc_.RequestedBank(), doc_.RequestedPatch(), doc_.PatchFormat());
}

void BankCommands::ReSendSelected() {
  if (doc_.patchCount() >= 1 && doc_.currentPatchIndex() != 0) doc_.ReSendData();
}

}  // namespace tnr
