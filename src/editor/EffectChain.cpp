/*
 * Draws a model's effect chain from the edit buffer through a ChainView and reorders it by drag
 * and drop. DrawEffectChain uses the GT-10's branched layout or, for the other models, one box per
 * position in a row; it then ends any running drag and shows the name entry. A drag starts in
 * FxBox_MouseMove, DragEnter shows each marker's picture, and DragDrop shifts the chain bytes,
 * redraws the chain and sends it. The GT-10 drawing records SplitPosition, MergePosition and
 * BranchBStart, and the move rule and the drop read them later, so a drop relies on the most
 * recent drawing.
 */
#include "editor/EffectChain.h"

#include <algorithm>

#include "bank/BankDocument.h"
#include "editor/BlockSelector.h"
#include "editor/EditorState.h"
#include "editor/LiveEditing.h"
#include "editor/PatchNaming.h"
#include "midi/MidiLink.h"
#include "model/ParameterUtils.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"

namespace tnr {
namespace {

// Each row is model, first chain byte, positions and caption table; for example, the GT-10's chain
// occupies bytes 1338 to 1355.
constexpr ChainBytes kChains[] = {
    {kGT3, 208, 12, 5}, {kGT5, 8, 15, 6}, {kGT6, 250, 11, 7}, {kGT8, 486, 14, 8}, {kGT10, 1338, 18, 110},
};

// The GT-10's chain codes: the low six bits name the effect (16 the split, 17 the merge); bit
// value 64 puts it on the lower branch. Pre-amp channel A sits on the upper branch, B (with the
// bit) on the lower one.
constexpr int32_t kSplit = 16, kMerge = 17;
constexpr int32_t kLowerBranch = 64;
// Channel B's code on the lower branch is 3 | 64 = 67.
constexpr int32_t kChannelA = 2, kChannelBLower = 3 | kLowerBranch;

// Where the GT-10's boxes stand against the point of their position, and their captions.
constexpr int32_t kMarkerDX = -300, kMarkerDY = -345;
// Offsets in twips from a box's point: its marker sits 300 left and 345 up, and its caption sits
// 225 above or 300 below.
constexpr int32_t kCaptionDX = -300, kCaptionAboveDY = -225, kCaptionBelowDY = 300;

}  // namespace

// Returns nullptr for a model without a chain row, and every caller then does nothing.
const ChainBytes* ChainBytesOf(int32_t model) {
  for (const ChainBytes& c : kChains)
    if (c.model == model) return &c;
  return nullptr;
}

EffectChain::EffectChain(EditorState& state, MidiLink& link, const ProgramData& data, BlockSelector& blocks,
                         PatchNaming& naming, LiveEditing& live)
    : s_(state), link_(link), data_(data), blocks_(blocks), naming_(naming), live_(live) {}

void EffectChain::Install() {
  s_.hooks.DrawEffectChain = [this] { DrawEffectChain(); };
  s_.hooks.EndChainDrag = [this] { EndChainDrag(); };
}

uint8_t EffectChain::Byte(int32_t i) const {
  // An index outside the patch reads as 0 rather than touching memory past the buffer.
  return i >= 0 && i < kPatchBytes ? s_.EditBuffer[static_cast<size_t>(i)] : 0;
}

// Returns -1 when there is no chain or the position lies outside it, which no stored byte can
// equal. For example, the GT-10's end marker 18 gives -1.
int32_t EffectChain::ChainByte(int32_t position) const {
  const ChainBytes* chain = ChainBytesOf(s_.Model);
  if (!chain || position < 0 || position >= chain->positions) return -1;
  return Byte(chain->first + position);
}

std::string EffectChain::ChainBoxCaption(uint8_t code) const {
  const ChainBytes* chain = ChainBytesOf(s_.Model);
  if (!chain) return {};
  const int32_t c = code;
  int32_t k = 0;
  switch (s_.Model) {
    case kGT3:
      // k indexes the caption table. Codes with a selectable type add that type's byte from the
      // patch, fixed codes map to a fixed index, and anything past the last code maps to one final
      // entry. For example, GT-10 code 3 gives 4 and code 5 gives 6 + Byte(257).
      k = c == 0 ? Byte(1) : c == 1 ? 6 + Byte(27) : c == 2 ? 8 + Byte(37) : c <= 5 ? c + 7 : c == 6 ? 13 + Byte(78)
          : c <= 11 ? c + 18 : 30;
      break;
    case kGT5:
      k = c == 0 ? Byte(24) : c == 1 ? 2 + Byte(33) : c == 2 ? 4 + Byte(42) : c <= 7 ? c + 3 : c == 8 ? 11 + Byte(81)
          : c <= 10 ? c + 12 : c == 11 ? 23 + Byte(183) : c <= 14 ? c + 13 : 28;
      break;
    case kGT6:
      k = c == 0 ? Byte(2) : c == 1 ? 9 + Byte(44) : c <= 4 ? c + 10 : c == 5 ? 15 + Byte(95) : c <= 10 ? c + 25 : 36;
      break;
    case kGT8:
      k = c == 0 ? Byte(2) : c == 1 ? 22 + Byte(132) : c <= 6 ? c + 22 : c == 7 ? 29 + Byte(212) : c <= 13 ? c + 54
          : 68;
      break;
    case kGT10:
      k = c == 0 ? Byte(65) : c <= 4 ? c + 1 : c == 5 ? 6 + Byte(257) : c == 6 ? 6 + Byte(727) : c <= 17 ? c + 33 : 50;
      break;
    default: return {};
  }
  // A missing table entry yields an empty caption.
  return TextAt(data_, chain->nameTable, k).value_or(std::string());
}

bool EffectChain::ChainCodeIsOn(uint8_t code) const {
  // Masking off bit 64 makes a box on either branch read the same switch. For channels A and B,
  // with Byte(129) = 0 only the channel Byte(130) names counts: Byte(130) = 1 turns code 2 off and
  // leaves code 3 on whenever Byte(128) is nonzero.
  switch (code & 63) {
    case 0: return Byte(64) != 0;
    case 1: return Byte(112) != 0;
    case 2: return !(Byte(129) == 0 && Byte(130) != 0) && Byte(128) != 0;
    case 3: return !(Byte(129) == 0 && Byte(130) != 1) && Byte(128) != 0;
    // Codes 4 to 9 read blocks 3 to 8.
    case 4: case 5: case 6: case 7: case 8: case 9: return blocks_.BlockIsOn((code & 63) - 1);
    case 10: return Byte(1274) != 0;
    case 11: return Byte(1274) == 0 && Byte(1279) != 0;
    case 12: return Byte(1323) != 0;
    case 13: return Byte(1327) != 0;
    case 14: return Byte(1331) != 0;
    default: return true;
  }
}

bool EffectChain::ChainEntryIsOn(uint8_t code) const {
  const int32_t c = code;
  switch (s_.Model) {
    case kGT10: return ChainCodeIsOn(code);
    case kGT5:
      // Packed switches: four blocks a byte, from byte 3 down.
      if (c < 14) return (Byte(3 - c / 4) & kBitMasks[c % 4]) != 0;
      return true;
    default: {
      // An element without a switch is always on.
      const int32_t i = c < static_cast<int32_t>(s_.OnOffByteIndex.size()) ? s_.OnOffByteIndex[static_cast<size_t>(c)] : -1;
      return i == -1 || Byte(i) != 0;
    }
  }
}

void EffectChain::DrawEffectChain() {
  const ChainBytes* chain = ChainBytesOf(s_.Model);
  if (!chain) return;
  if (s_.Model == kGT10) {
    DrawGT10(*chain);
  } else if (view_) {
    for (int i = 0; i < chain->positions; ++i) {
      const uint8_t c = Byte(chain->first + i);
      view_->ShowChainCaption(i, ChainBoxCaption(c));
      view_->ShowChainBox(i, true, ChainEntryIsOn(c));
    }
  }
  if (view_) view_->ChainDrawn();
  // A redraw during a drag sends the markers back and clears the drag flag.
  if (s_.ChainDragging) {
    if (view_) view_->DropMarkersToFront(false);
    s_.ChainDragging = false;
  }
  // PageLoading is left false afterwards, whatever it was on entry.
  s_.PageLoading = true;
  naming_.ShowNameEntry();
  s_.PageLoading = false;
}

void EffectChain::DrawGT10(const ChainBytes& chain) {
  // These are reset on every drawing, so a chain without a split leaves all three at -1 for
  // ChainMoveAllowed and the drop.
  SplitPosition = MergePosition = BranchBStart = -1;
  // Each box advances x by 465 twips; the third main-line box stands at 360 + 2 × 465 = 1290.
  int32_t x = kFirstX, y = kMainY;
  // upperEnd is x where the upper branch stopped; lowerStart is x just past the split, so both
  // branches begin in the same column.
  int32_t upperEnd = 0, lowerStart = 0;
  bool captionAbove = true, lowerStarted = false;
  auto marker = [&](int t) {
    if (view_) view_->PlaceDropMarker(t, x + kMarkerDX, y + kMarkerDY);
  };
  auto line = [&](int i, std::optional<int32_t> x1, std::optional<int32_t> x2) {
    if (view_) view_->SetChainLineX(i, x1, x2);
  };
  // The lower branch begins at position i: the upper branch ends where x stands.
  auto startLower = [&](int32_t i) {
    marker(kUpperEndMarker);
    upperEnd = x;
    x = lowerStart;
    y = kLowerY;
    captionAbove = true;
    BranchBStart = i;
    lowerStarted = true;
  };
  for (int32_t i = 0; i < chain.positions; ++i) {
    const uint8_t c = Byte(chain.first + i);
    const int32_t c6 = c & 63;
    // The split sends the following boxes to the upper row.
    if (c6 == kSplit) {
      SplitPosition = i;
      marker(i);
      y = kUpperY;
      line(0, std::nullopt, x);
      line(1, x, x + 330);
      line(2, x, x + 330);
      line(3, x + 315, std::nullopt);
      line(4, x + 330, std::nullopt);
      x += kPitch;
      lowerStart = x;
      captionAbove = true;
      if (view_) view_->ShowChainBox(i, false, false);
    } else if (c6 == kMerge) {
      // An empty lower branch still begins here, so that a box can be dropped onto it.
      if (SplitPosition >= 0 && !lowerStarted) startLower(i);
      MergePosition = i;
      marker(i);
      y = kMainY;
      // The merge follows the longer branch. With three upper boxes and one lower box from L,
      // upperEnd = L + 1395 and x = L + 465, so m = L + 1395.
      const int32_t m = std::max(upperEnd, x);
      line(3, std::nullopt, m + 15);
      line(4, std::nullopt, m + 15);
      line(5, m + 15, m + 345);
      line(6, m + 15, m + 345);
      line(7, m + 345, std::nullopt);
      x = m + kPitch;
      captionAbove = true;
      if (view_) view_->ShowChainBox(i, false, false);
    } else if (c6 < kSplit) {
      const bool on = ChainCodeIsOn(c);
      // Only between the split and the merge does the bit lead to the lower branch.
      if ((c & kLowerBranch) && SplitPosition >= 0 && MergePosition < 0 && !lowerStarted) startLower(i);
      if (view_) {
        view_->ShowChainCaption(i, ChainBoxCaption(static_cast<uint8_t>(c6)));
        view_->PlaceChainBox(i, x, y);
        view_->PlaceChainCaption(i, x + kCaptionDX, y + (captionAbove ? kCaptionAboveDY : kCaptionBelowDY));
        view_->ShowChainBox(i, true, on);
      }
      marker(i);
      x += kPitch;
      // Captions alternate above and below from box to box, and restart above at the split, the
      // merge and the branch start.
      captionAbove = !captionAbove;
    } else {
      // A code the unit does not have: no box, a place to drop before.
      marker(i);
      if (view_) view_->ShowChainBox(i, false, false);
    }
    // After the last position come the output, placed at x, and the end marker.
    if (i == chain.positions - 1) {
      line(7, std::nullopt, x - 240);
      if (view_) view_->PlaceChainOut(x);
      marker(kEndMarker);
    }
  }
}

// Pending name edits commit, and the press point becomes the drag's origin.
void EffectChain::FxBox_MouseDown(int16_t, double x, double y) {
  if (view_) view_->CommitNameEntries();
  DragStartX = x;
  DragStartY = y;
}

bool EffectChain::FxBox_MouseMove(int16_t, bool leftDown, double x, double y) {
  if (!leftDown || s_.ChainDragging) return false;
  // A factory preset is only looked at.
  if (const BankDocument* owner = s_.OwnerForm(); owner && owner->IsPresets()) return false;
  const double dx = x - DragStartX, dy = y - DragStartY;
  // A move of (30, 30) gives 1800 and does not start a drag; a move of (30, 40) gives 2500 and
  // does.
  if (dx * dx + dy * dy < kDragStartSquared) return false;
  BeginChainDrag();
  return true;
}

void EffectChain::BeginChainDrag() {
  if (view_) view_->DropMarkersToFront(true);
  s_.ChainDragging = true;
}

void EffectChain::EndChainDrag() {
  // A second call does nothing.
  if (!s_.ChainDragging) return;
  if (view_) {
    view_->DropMarkersToFront(false);
    for (int t = 0; t < kDropMarkers; ++t) view_->ShowDropMarker(t, kMarkerNone);
  }
  s_.ChainDragging = false;
}

int32_t EffectChain::TargetPosition(int16_t t) const {
  // The GT-10's upper-end marker stands for the lower branch's first position; with no branch
  // drawn, that is -1, and the drop stops at its range check.
  return s_.Model == kGT10 && t == kUpperEndMarker ? BranchBStart : t;
}

void EffectChain::FxDropImage_DragEnter(int16_t t, int16_t s) {
  if (!s_.ChainDragging) BeginChainDrag();
  if (!view_) return;
  const int32_t p = TargetPosition(t);
  // Dropping just before or just after the box itself (markers s and s + 1) leaves the order as it
  // is.
  ChainMarker picture = kMarkerNoChange;
  if (!ChainMoveAllowed(s, t)) picture = kMarkerRefused;
  else if (p < s || p > s + 1) picture = kMarkerInsert;
  view_->ShowDropMarker(t, picture);
}

void EffectChain::FxDropImage_DragLeave(int16_t t) {
  if (view_) view_->ShowDropMarker(t, kMarkerNone);
}

bool EffectChain::ChainMoveAllowed(int16_t from, int16_t to) const {
  if (s_.Model != kGT10) return true;
  const int32_t c = ChainByte(from);
  // Markers are compared with positions here. Channel A may go only to the upper-end marker or
  // strictly between the split and the lower branch. Channel B may go only onto the merge or a
  // lower-flagged position.
  if (c == kChannelA) return to == kUpperEndMarker || (SplitPosition < to && to < BranchBStart);
  // Past the chain there is no byte: no position there is on the lower branch.
  if (c == kChannelBLower) return to == MergePosition || (ChainByte(to) >= 0 && (ChainByte(to) & kLowerBranch));
  return true;
}

void EffectChain::FxDropImage_DragDrop(int16_t t, int16_t s) {
  if (view_) view_->ShowDropMarker(t, kMarkerNone);
  EndChainDrag();
  const ChainBytes* chain = ChainBytesOf(s_.Model);
  if (!chain || s < 0 || s >= chain->positions) return;
  int32_t code = ChainByte(s);
  const int32_t p = TargetPosition(t);
  if (s_.Model == kGT10) {
    // The moved code takes bit 64 inside [BranchBStart, MergePosition]; otherwise it keeps its
    // six-bit code, so 67 becomes 3.
    if (t != kUpperEndMarker && BranchBStart >= 0 && BranchBStart <= p && p <= MergePosition) code |= kLowerBranch;
    else code %= kLowerBranch;
  }
  // p may equal positions, which appends the code at the end.
  if (p < 0 || p > chain->positions) return;
  if (!ChainMoveAllowed(s, t)) return;
  if (p == s || p == s + 1) return;
  auto at = [&](int32_t position) -> uint8_t& { return s_.EditBuffer[static_cast<size_t>(chain->first + position)]; };
  // Moving forward, for s = 2 and p = 5, positions 3 and 4 slide to 2 and 3 and the code lands at
  // 4. Moving back, for s = 5 and p = 2, positions 2 to 4 slide to 3 to 5 and the code lands at 2.
  if (s < p) {
    for (int32_t i = s; i < p - 1; ++i) at(i) = at(i + 1);
    at(p - 1) = static_cast<uint8_t>(code);
  } else {
    for (int32_t i = s; i > p; --i) at(i) = at(i - 1);
    at(p) = static_cast<uint8_t>(code);
  }
  // The redraw comes first, so the view shows the new order and the GT-10's branch positions match
  // the bytes being sent.
  DrawEffectChain();
  SendChain(*chain);
}

// One data set of every chain byte through the queue; the GT-5 takes its whole temporary patch,
// as at its other live edits.
void EffectChain::SendChain(const ChainBytes& chain) {
  if (s_.Model == kGT5) {
    live_.SendGT5Patch();
    return;
  }
  const EditorSend send(s_);
  // One data set covers first to first + positions - 1 (the GT-8's 486 to 499) and is addressed by
  // the first byte, while the EditorSend above stays in scope.
  link_.SendSysExMessage(ParamIndexToAddress(chain.first, s_.PatchBaseAddress, s_.Model), s_.EditBuffer, chain.first,
                         chain.first + chain.positions - 1, s_.Model, MidiLink::kDataSet);
}

}  // namespace tnr
