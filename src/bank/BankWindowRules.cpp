/*
 * Plain rules behind a bank window: the grid's scroll range, wheel notches, key classification,
 * stepping through patches and presets, the saved window-state entry with its played mark, the
 * MIDI lamp's blink, and which window of each model the unit plays. The free functions only read a
 * BankDocument, while WheelNotches, MidiLamp and BankWindowsState keep state between calls.
 * BankWindowsState indexes its arrays through ModelSlot, so a model without a slot is never
 * recorded and its lookups give nullptr.
 */
#include "bank/BankWindowRules.h"

#include <cstdio>

#include "bank/BankDocument.h"
#include "model/ModelCodes.h"
#include "model/ModelFacts.h"

namespace tnr {

// Ten lines make 3450 twips; a 2000-twip grid leaves room 1970, so max is 1480 and extent 3450. A
// grid taller than the lines plus the slack gets the all-zero range.
ScrollRange GridScrollRange(int32_t gridHeight, int32_t numBankLines) {
  const int32_t lines = numBankLines * BankWindowLayout::kLineHeight;
  const int32_t room = gridHeight - BankWindowLayout::kGridSlack;
  if (room > lines) return {};
  return {lines - room, lines, BankWindowLayout::kLineHeight, BankWindowLayout::kScrollPage};
}

int32_t WheelNotches::Take(int32_t delta) {
  // A turn the other way drops what was left of the last direction.
  if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
  rest_ += delta;
  // Division truncates toward zero, so the remainder keeps the sign of the turn: rest 80 plus 60
  // gives one notch and keeps 20, and -140 gives -1 and keeps -20.
  const int32_t notches = rest_ / 120;
  rest_ -= notches * 120;
  return notches;
}

BankKey ClassifyBankKey(int keyCode, int shift, bool isPresets) {
  constexpr int kCtrlOnly = 2;
  switch (keyCode) {
    case 33: return {BankKeyAction::kPageUp, -1, true};
    case 34: return {BankKeyAction::kPageDown, -1, true};
    case 32: return {BankKeyAction::kShowAgain, -1, true};
    case 35:
      // Bit 1 of the shift state is Shift, so the step goes back whenever Shift is held, whatever
      // other keys are down.
      return {(shift & 1) ? BankKeyAction::kStepBack : BankKeyAction::kStepForward, -1, true};
    case 46:
      // A preset window deletes nothing; the key goes on to whoever else takes it.
      if (isPresets) return {BankKeyAction::kPassOn, -1, false};
      return {BankKeyAction::kDelete, -1, true};
    case 73: return {BankKeyAction::kPressButton, 0, true};  // I: file information
    case 71: return {BankKeyAction::kPressButton, 1, true};  // G: system settings
    case 72: return {BankKeyAction::kPressButton, 2, true};  // H: harmonist
    case 65: return {BankKeyAction::kPressButton, 3, true};  // A: auto-riff
    case 69: return {BankKeyAction::kPressButton, 4, true};  // E: errors
    case 87:
      // Ctrl+W closes, as in most document windows; W with anything else does nothing. Either
      // way the key stays for the focused control.
      return {shift == kCtrlOnly ? BankKeyAction::kClose : BankKeyAction::kIgnore, -1, false};
    default: return {BankKeyAction::kMainWindow, -1, false};
  }
}

int32_t NextLivePatch(const BankDocument& doc, bool back) {
  if (doc.patchCount() < 2) return 0;
  const auto& all = doc.AllPatches();
  const int32_t n = static_cast<int32_t>(all.size());
  int32_t i = doc.currentPatchIndex();
  for (int32_t tries = 0; tries < n; ++tries) {
    // Positions run from 1 to n and wrap: forward from n goes to 1, and back from 1 goes to n.
    // With no current patch (index 0), forward starts at 1. At most n tries keeps the loop finite.
    i = back ? (i <= 1 ? n : i - 1) : (i >= n ? 1 : i + 1);
    if (!all[static_cast<size_t>(i - 1)]->Deleted()) return i;
  }
  return 0;
}

GridPlace PresetStep(const BankDocument& doc, bool back) {
  const int32_t perLine = doc.LastPatchInBank() + 1;
  const int32_t count = perLine * doc.BankLineCount();
  if (count <= 0) return {};
  const int32_t first = doc.FirstPresetBank();
  int32_t k = -1;  // the current preset's place in line order
  if (doc.CurrentBank() >= first && doc.CurrentPatch() >= 0 && doc.CurrentPatch() < perLine)
    k = (doc.CurrentBank() - first) * perLine + doc.CurrentPatch();
  if (k >= count) k = -1;
  // With five cells a line and three lines, count is 15. Current bank first+2 and patch 4 give k
  // 14, so forward wraps to k 0 ({first, 0}) and back gives k 13 ({first+2, 3}).
  if (k < 0) k = back ? count - 1 : 0;
  else k = back ? (k + count - 1) % count : (k + 1) % count;
  return {first + k / perLine, k % perLine};
}

namespace {

constexpr std::string_view kPlayedPrefix = "Played:";

// FNV-1a over the model, the bank and number (what a program change names) and the bytes of the
// model (the only ones the unit hears).
uint32_t PlayedPrint(const cPatch& patch) {
  uint32_t h = 2166136261u;
  auto add = [&h](uint8_t b) {
    h ^= b;
    h *= 16777619u;
  };
  // Each of the three values goes in as four bytes, lowest first, through the FNV-1a offset basis
  // and prime.
  for (int32_t v : {patch.PatchFormat(), patch.Bank(), patch.num()})
    for (int shift = 0; shift < 32; shift += 8) add(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
  const ModelFacts* facts = FactsOf(patch.PatchFormat());
  const int used = facts ? facts->bytesUsed : kPatchBytes;
  for (int i = 0; i < used; ++i) add(patch.Bytes()[static_cast<size_t>(i)]);
  return h;
}

}  // namespace

std::string PlayedMark(const cPatch& patch) {
  char hex[9];
  // "%08X" pads to eight upper-case digits; the ninth char holds the terminator.
  std::snprintf(hex, sizeof hex, "%08X", PlayedPrint(patch));
  return std::string(kPlayedPrefix) + hex;
}

bool MarkNames(std::string_view mark, const cPatch& patch) {
  // The mark is computed again, so any change to the model, the bank, the number or the used bytes
  // stops it matching.
  return mark == PlayedMark(patch);
}

std::string BankWindowStateEntry(const BankDocument& doc, const WindowPlacement& p,
                                 int32_t scrollValue, bool played) {
  // The mark is written only when `played` is set and a current patch exists; otherwise the preset
  // entry drops the field and the file entry writes "False".
  const cPatch* current = played && doc.currentPatchIndex() > 0 ? doc.onePatch() : nullptr;
  if (doc.IsPresets()) {
    return WindowStateEntry(kPresetWindowState, p,
                            std::to_string(doc.PatchFormat()) + "*" +
                                std::to_string(doc.CurrentBank() * 5 + doc.CurrentPatch()) + "*" +
                                std::to_string(scrollValue) + (current ? "*" + PlayedMark(*current) : ""));
  }
  // A window with no disk name gives an empty entry.
  if (doc.DiskName().empty()) return {};
  return WindowStateEntry(kBankWindowState, p,
                          std::to_string(doc.PositionWhenReadAgain()) + "*" + std::to_string(scrollValue) +
                              "*" + (current ? PlayedMark(*current) : "False") + "*" + doc.DiskName());
}

int32_t PresetPositionOfEntry(const BankDocument& doc, int32_t cell) {
  const int32_t perLine = doc.LastPatchInBank() + 1;
  if (cell < 0) return 1;
  const int32_t line = cell / 5 - doc.FirstPresetBank();
  const int32_t patch = cell % 5;
  if (line < 0 || line >= doc.BankLineCount() || patch >= perLine) return 1;
  return line * perLine + patch + 1;
}

bool MidiLamp::Start(MidiIndicator& panel, bool timerRunning) {
  if (timerRunning) return false;
  if (!panel.SetMidiIndicator(false)) return false;
  lampOn_ = true;
  return true;
}

bool MidiLamp::Tick(MidiIndicator& panel) {
  // The lamp alternates on each tick; a false return from the panel (no port open) stops the timer
  // and leaves lampOn_ unchanged.
  if (!panel.SetMidiIndicator(lampOn_)) return false;
  lampOn_ = !lampOn_;
  return true;
}

void BankWindowsState::PatchSent(const BankDocument& doc) {
  const int slot = ModelSlot(doc.PatchFormat());
  if (slot >= 0) LastWindowOfModel[static_cast<size_t>(slot)] = &doc;
}

bool BankWindowsState::Activated(const BankDocument& doc) {
  const int slot = ModelSlot(doc.PatchFormat());
  if (slot < 0) return false;
  const cPatch* current = doc.currentPatchIndex() > 0 ? doc.onePatch() : nullptr;
  // A window without a live current patch neither takes the slot nor asks for a send.
  if (doc.patchCount() == 0 || !current || current->Deleted()) return false;
  const BankDocument*& last = LastWindowOfModel[static_cast<size_t>(slot)];
  if (last == &doc) return false;
  const bool another = last != nullptr;
  last = &doc;
  return another;
}

void BankWindowsState::Left(const BankDocument& doc, int32_t model) {
  const int slot = ModelSlot(model);
  // The slot is cleared only if `doc` still holds it, so a later window's claim survives.
  if (slot >= 0 && LastWindowOfModel[static_cast<size_t>(slot)] == &doc)
    LastWindowOfModel[static_cast<size_t>(slot)] = nullptr;
}

const BankDocument* BankWindowsState::WindowOfModel(int32_t model) const {
  const int slot = ModelSlot(model);
  return slot < 0 ? nullptr : LastWindowOfModel[static_cast<size_t>(slot)];
}

// Gives a pointer into the array, so callers can both read and store the height.
int32_t* BankWindowsState::HeightOf(int32_t model) {
  const int slot = ModelSlot(model);
  return slot < 0 ? nullptr : &BankWindowHeights[static_cast<size_t>(slot)];
}

}  // namespace tnr
