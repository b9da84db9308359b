/*
 * Maps a block selector click to a page code and flips a block's on/off switch in the edit buffer,
 * then sends it to the unit. Static per-model tables give each effect block's page (offset by its
 * type byte for multi-type blocks), the assign block's pedal and assign pages, and the bytes that
 * hold the pedal and assign switches. BlockPageCode and BlockIsOn read those tables against
 * EditorState's edit buffer. The click handlers update EditorState's selection, page codes and
 * BlockOn, then redraw through the view and the installed hooks.
 */
#include "editor/BlockSelector.h"

#include <cstdlib>

#include "bank/BankDocument.h"
#include "editor/ControllerEditing.h"
#include "editor/EditingView.h"
#include "editor/EditorState.h"
#include "midi/MidiLink.h"
#include "model/ParameterUtils.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// One block's page: the first page, and for a block of several types the type byte and the
// number of types (its pages follow the first).
struct BlockPage {
  int32_t first;
  int32_t typeByte = -1;
  int32_t types = 1;
};

// Worked example for block 0 here: if buffer[1] holds 2 the page is 302, and if it holds 7, which
// is not below 6 types, the page falls back to 300.
constexpr BlockPage kGT3Blocks[] = {{300, 1, 6}, {306, 27, 2}, {308, 37, 2}, {310}, {311}, {312},
                                    {313, 78, 12}, {325}, {326}, {327}, {328}};
constexpr BlockPage kGT5Blocks[] = {{500, 24, 2}, {502, 33, 2}, {504, 42, 2}, {506}, {507}, {508}, {509},
                                    {510}, {511, 81, 10}, {521}, {522}, {523}, {524}, {525}};
constexpr BlockPage kGT6Blocks[] = {{600, 2, 9}, {609, 44, 3}, {612}, {613}, {614},
                                    {615, 95, 16}, {631}, {632}, {633}, {634}};
constexpr BlockPage kGT8Blocks[] = {{800, 2, 22}, {822, 132, 2}, {824}, {825}, {826}, {827},
                                    {828}, {829, 212, 33}, {862}, {863}, {864}, {865}};
constexpr BlockPage kGT10Blocks[] = {{1000, 65, 2}, {1002}, {1003}, {1005}, {1006, 257, 34}, {1040, 727, 34},
                                     {1074}, {1075}, {1076}, {1077}, {1078}, {1079}, {1080}};

// The assign block's pages: the EXP pedal's, the CTL pedal's, an assign's.
struct ModelBlocks {
  BlockPages pages;
  std::span<const BlockPage> blocks;
  // These are page codes. kGT8 shares one code for both pedals and kGT10 one code for all three,
  // which the exp/ctl/assign tests in ToggleBlockOnOff and ShowAssignBlockState have to allow for.
  int32_t exp, ctl, assign;
};

constexpr ModelBlocks kModels[] = {
    {{kGT3, 11, 328, 300}, kGT3Blocks, 329, 330, 331},
    {{kGT5, 14, 525, 500}, kGT5Blocks, 526, 527, 528},
    {{kGT6, 10, 634, 600}, kGT6Blocks, 635, 636, 637},
    {{kGT8, 12, 865, 800}, kGT8Blocks, 866, 866, 867},
    {{kGT10, 13, 1080, 1000}, kGT10Blocks, 1081, 1081, 1081},
};

// Linear search over the short model table. Every caller returns early on nullptr, so an unknown
// model changes nothing.
const ModelBlocks* ModelOf(int32_t model) {
  for (const ModelBlocks& m : kModels)
    if (m.pages.model == model) return &m;
  return nullptr;
}

// The bit values of the GT-5's packed switches: block b in byte 3 - b \ 4, assign n in byte
// 5 - n \ 4, each at BitMasks(index mod 4); the EXP and CTL pedals are bits 1 and 2 of byte 7.
constexpr int32_t kGT5ExpCtlByte = 7;

// The bytes that switch the pedals and assigns on (assign k at first + stride x k).
struct AssignSwitches {
  int32_t model;
  int32_t exp, ctl;  // -1: the model's page has none
  int32_t first, stride;
  // What the assign selector shows on any other page: any of these on, with the assigns.
  int32_t others[3];
};
constexpr AssignSwitches kSwitches[] = {
    {kGT3, 231, 238, 246, 16, {231, 238, -1}},
    {kGT6, 277, 289, 298, 12, {277, 289, 280}},
    {kGT8, 520, -1, 523, 17, {516, 520, 518}},
    {kGT10, -1, -1, 1370, 16, {-1, -1, -1}},
};
const AssignSwitches* SwitchesOf(int32_t model) {
  for (const AssignSwitches& a : kSwitches)
    if (a.model == model) return &a;
  return nullptr;
}

// A stored switch flipped: 0 goes on, anything else (a file may hold more than 1) goes off.
uint8_t Flipped(uint8_t v) { return v == 0 ? 1 : 0; }

}  // namespace

// Points into a static table, so the pointer stays valid for the whole program.
const BlockPages* BlockPagesOf(int32_t model) {
  const ModelBlocks* m = ModelOf(model);
  return m ? &m->pages : nullptr;
}

std::optional<int32_t> BlockPageCode(int32_t model, int32_t block, int32_t assignChoice,
                                     std::span<const uint8_t> buffer) {
  const ModelBlocks* m = ModelOf(model);
  if (!m) return std::nullopt;
  // assignChoice -2 picks the EXP pedal page, -1 the CTL pedal page, and any other value the
  // assign page.
  if (block == m->pages.assignBlock) return assignChoice == -2 ? m->exp : assignChoice == -1 ? m->ctl : m->assign;
  if (block < 0 || block >= static_cast<int32_t>(m->blocks.size())) return m->pages.basePage;
  const BlockPage& p = m->blocks[static_cast<size_t>(block)];
  if (p.typeByte < 0) return p.first;
  // A type byte past the end of the buffer reads as 0, which gives the block's first page.
  const int32_t type = static_cast<size_t>(p.typeByte) < buffer.size() ? buffer[static_cast<size_t>(p.typeByte)] : 0;
  return type < p.types ? p.first + type : p.first;
}

BlockSelector::BlockSelector(EditorState& state, MidiLink& link, ControllerEditing& focus)
    : s_(state), link_(link), focus_(focus) {}

void BlockSelector::Install() {
  EditorHooks& h = s_.hooks;
  // The hooks hold `this`, so this selector has to outlive any call through them.
  h.OnOff2_Click = [this](int16_t index) { OnOff2_Click(index); };
  h.ShowBlockStates = [this] { ShowBlockStates(); };
  h.ShowAssignBlockState = [this] { ShowAssignBlockState(); };
  h.GoButton_Click = [this](int16_t index) { GoButton_Click(index); };
}

// An index outside the patch, such as a -1 table entry, reads as 0; SetByte ignores it.
uint8_t BlockSelector::Byte(int32_t i) const {
  return i >= 0 && i < kPatchBytes ? s_.EditBuffer[static_cast<size_t>(i)] : 0;
}

void BlockSelector::SetByte(int32_t i, uint8_t v) {
  if (i >= 0 && i < kPatchBytes) s_.EditBuffer[static_cast<size_t>(i)] = v;
}

void BlockSelector::ShowSwitch(int32_t block) {
  if (view_ && block >= 0 && block < kEditorBlocks) view_->ShowBlockSwitch(block, s_.BlockOn[static_cast<size_t>(block)]);
}

void BlockSelector::OnOff2_Click(int16_t index) {
  // A negative index never equals the selection, which is never negative, so it always takes the
  // selection path below.
  if (index == s_.SelectedBlock) {
    ToggleBlockOnOff();
    return;
  }
  // The old page is saved before PageCode changes. The blink is stopped before the captions move
  // and restarted only after ShowPage, using the link state read once at the start.
  s_.PreviousPageCode = s_.PageCode;
  const bool linked = link_.editLink;
  if (linked) focus_.StopBlink();
  if (view_ && s_.SelectedBlock >= 0 && s_.SelectedBlock < kEditorBlocks) view_->ShowBlockCaption(s_.SelectedBlock, false);
  s_.SelectedBlock = std::abs(int32_t{index});
  if (view_ && s_.SelectedBlock < kEditorBlocks) view_->ShowBlockCaption(s_.SelectedBlock, true);
  // If the model is unknown, PageCode keeps its old value and the old page is shown again.
  if (const auto code = BlockPageCode(s_.Model, s_.SelectedBlock, s_.AssignChoice, s_.EditBuffer)) s_.PageCode = *code;
  s_.page.ShowPage(-1);
  if (linked) focus_.StartEditFocusBlink();
}

void BlockSelector::ToggleBlockOnOff() {
  // A factory preset is only looked at.
  if (const BankDocument* owner = s_.OwnerForm(); owner && owner->IsPresets()) return;
  const BlockPages* pages = BlockPagesOf(s_.Model);
  if (!pages) return;
  const int32_t sel = s_.SelectedBlock;
  const int32_t g = pages->assignBlock;
  const bool assignBlock = sel == g;
  if (sel < 0 || sel >= kEditorBlocks) return;
  // The assign block has no on/off byte of its own, so it is exempt from this check.
  if (!assignBlock && s_.OnOffByteIndex[static_cast<size_t>(sel)] == -1) return;
  const int32_t a = s_.AssignChoice;
  const int32_t code = s_.PageCode;
  int32_t sent = -1;  // the byte sent live; GT-5 switches go as their four bytes

  if (s_.Model == kGT5) {
    int32_t byte = -1;
    uint8_t bit = 0;
    if (assignBlock) {
      if (code == 526) byte = kGT5ExpCtlByte, bit = 1;
      else if (code == 527) byte = kGT5ExpCtlByte, bit = 2;
      else if (code == 528 && a >= 0 && a < 8) byte = 5 - a / 4, bit = kBitMasks[a % 4];
    } else {
      // Blocks use bytes 3 down to 0. For example, block 6 is byte 2, bit kBitMasks[2].
      byte = 3 - sel / 4;
      bit = kBitMasks[sel % 4];
    }
    if (byte < 0) return;
    SetByte(byte, static_cast<uint8_t>(Byte(byte) ^ bit));
    if (!assignBlock) {
      s_.BlockOn[static_cast<size_t>(sel)] = (Byte(byte) & bit) != 0;
      ShowSwitch(sel);
    }
  } else if (assignBlock) {
    const AssignSwitches* sw = SwitchesOf(s_.Model);
    const auto* m = ModelOf(s_.Model);
    if (!sw || !m) return;
    int32_t byte = -1;
    if (code == m->exp && sw->exp >= 0) byte = sw->exp;
    else if (code == m->ctl && code != m->exp && sw->ctl >= 0) byte = sw->ctl;
    else if (code == m->assign && a >= 0 && a < 8) byte = sw->first + sw->stride * a;
    if (byte < 0) return;
    SetByte(byte, Flipped(Byte(byte)));
    sent = byte;
  } else {
    const int32_t i = s_.OnOffByteIndex[static_cast<size_t>(sel)];
    SetByte(i, Flipped(Byte(i)));
    s_.BlockOn[static_cast<size_t>(sel)] = Byte(i) != 0;
    ShowSwitch(sel);
    sent = i;
  }

  // Pages above the master page get the type indicators and every block's picture redrawn, which
  // includes the assign block's state.
  if (code == pages->masterPage) {
    RunHook(s_.hooks.DrawEffectChain);
  } else if (code > pages->masterPage) {
    RunHook(s_.hooks.ShowTypeIndicators);
    ShowBlockStates();
  }

  const EditorSend send(s_);
  if (s_.Model == kGT5) {
    // kGT5 sends the four packed bytes that hold the changed bit: 0..3 for effect blocks, 4..7 for
    // assigns and pedals.
    const int32_t first = assignBlock ? 4 : 0;
    link_.SendSysExMessage(s_.PatchBaseAddress + first, s_.EditBuffer, first, first + 3, kGT5, MidiLink::kDataSet);
    link_.SendTempByte(s_.PatchBaseAddress);
  } else {
    // Sends the byte just flipped at the block address.
    link_.SendLiveValue(s_.BlockAddress, Byte(sent), s_.Model);
  }
}

bool BlockSelector::BlockIsOn(int32_t n) const {
  if (n < 0 || n >= kEditorBlocks) return false;
  // The GT-5's switches are bits of its first bytes; its on/off entries only mark a switch.
  if (s_.Model == kGT5) return n < 14 && (Byte(3 - n / 4) & kBitMasks[n % 4]) != 0;
  if (const int32_t i = s_.OnOffByteIndex[static_cast<size_t>(n)]; i != -1) return Byte(i) != 0;
  // On kGT10, blocks without an on/off byte get their state from other patch bytes; on other
  // models they read as off.
  if (s_.Model != kGT10) return false;
  const bool pedal = Byte(1274) != 0;
  switch (n) {
    case 9: return pedal && (Byte(1279) == 2 || Byte(1279) == 4);
    case 10: return pedal && (Byte(1279) == 3 || Byte(1279) == 5);
    case 11: return true;
    case 12: return Byte(1327) != 0 || Byte(1323) != 0;
    default: return false;
  }
}

void BlockSelector::ShowBlockStates() {
  const BlockPages* pages = BlockPagesOf(s_.Model);
  if (!pages) return;
  const int32_t last = pages->assignBlock - 1;
  // BlockOn is filled for every effect block before ShowAssignBlockState runs and before any
  // picture is drawn.
  for (int32_t n = 0; n <= last; ++n) s_.BlockOn[static_cast<size_t>(n)] = BlockIsOn(n);
  ShowAssignBlockState();
  for (int32_t n = 0; n <= last; ++n) ShowSwitch(n);
}

void BlockSelector::ShowAssignBlockState() {
  const ModelBlocks* m = ModelOf(s_.Model);
  if (!m) return;
  const int32_t g = m->pages.assignBlock;
  const int32_t code = s_.PageCode;
  const int32_t a = s_.AssignChoice;
  // On a pedal or assign page the picture shows that one switch. On any other page it is on if any
  // switch counted here is nonzero.
  const bool assignShown = a >= 0 && a < 8;
  int32_t v = 0;
  if (s_.Model == kGT5) {
    if (code == 526) v = Byte(kGT5ExpCtlByte) & 1;
    else if (code == 527) v = Byte(kGT5ExpCtlByte) & 2;
    else if (code == 528 && assignShown) v = Byte(5 - a / 4) & kBitMasks[a % 4];
    else v = Byte(4) + Byte(5) + Byte(6) + Byte(7);
  } else if (const AssignSwitches* sw = SwitchesOf(s_.Model)) {
    if (code == m->exp && sw->exp >= 0) v = Byte(sw->exp);
    else if (code == m->ctl && code != m->exp && sw->ctl >= 0) v = Byte(sw->ctl);
    else if (code == m->assign && assignShown) v = Byte(sw->first + sw->stride * a);
    else {
      for (int32_t i : sw->others)
        if (i >= 0) v += Byte(i);
      for (int32_t k = 0; k < 8; ++k) v += Byte(sw->first + sw->stride * k);
    }
  }
  // If nothing matches, for example on an assign page while AssignChoice is outside 0..7, v stays
  // 0 and the picture shows off.
  s_.BlockOn[static_cast<size_t>(g)] = v != 0;
  ShowSwitch(g);
}

void BlockSelector::GoButton_Click(int16_t) {
  // No entry in the block tables yields 1004, so this button is the way between 1003 and 1004. Any
  // other page ignores the click.
  if (s_.PageCode != 1003 && s_.PageCode != 1004) return;
  s_.PreviousPageCode = s_.PageCode;
  s_.PageCode = s_.PageCode == 1003 ? 1004 : 1003;
  s_.page.ShowPage(-1);
}

}  // namespace tnr
