#pragma once
// The editor window's pictures, painted in code.
#include <QPixmap>

namespace tnr {

// Sizes in pixels.
constexpr int kBlockSwitchWidth = 16, kBlockSwitchHeight = 11;
constexpr int kChainBoxWidth = 27, kChainBoxHeight = 18;
constexpr int kDropMarkerWidth = 35, kDropMarkerHeight = 43;
constexpr int kScrollArrowSize = 16;

// The block selector's switch: 0 off, 1 on.
QPixmap BlockSwitchPicture(int k);
// A box of the effect chain: 0 block off, 1 block on.
QPixmap ChainBoxPicture(int k);
// The marker between chain boxes: 0 none (see-through), 1 insert here, 2 not allowed, 3 no change.
QPixmap ChainInsertPicture(int k);
// The type selector's arrows: 0 left inactive, 1 right inactive, 2 left active, 3 right active.
QPixmap ScrollArrowPicture(int k);

}  // namespace tnr
