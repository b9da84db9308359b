#pragma once
// A page of the tests' own with every kind of page control: knobs of the five pictures and both
// value-box widths, one of them off; faders of every value-box width; a check box and radio
// groups of two to five choices; captions with and without rule lines; both dividers and the four
// vertical lines; the two go buttons with their captions. It binds GT-8 FX1 bytes (the humaniser,
// phaser, touch wah, vibrato and compressor's), whose radio groups are named with their choices
// in the program's data files.
#include "editor/PageLayout.h"

namespace tnr::testing {

inline constexpr PageRow kEveryControlRows[] = {
    page::Frame(),
    page::Offset(),
    page::Base(),
    page::HLine(0, 1800, 0),
    page::VLine(0, 3300),
    page::VLine(1, 7560),
    page::VLine(2, 3300),
    page::VLine(3, 7125),
    page::Check(kCheck3a, page::B(0), 210, 780),
    page::Check(kCheck5a, page::B(1), 1230, 390),
    page::Check(kCheck5b, page::B(2), 2340, 390),
    page::Caption(0, "Knobs", 3510, 300, 3975),
    page::Knob(0, page::B(3), 3420, 660, 0, 1),
    page::Knob(1, page::B(4), 4260, 660, 1),
    page::Knob(2, page::B(5), 5100, 660, 2),
    page::Knob(3, page::B(6), 5940, 660, 3),  // off: the manual applies to the auto mode only
    page::Knob(4, page::B(7), 6780, 660, 4),
    page::Caption(1, "Effect", 7740, 300, 615, page::kNoLines),
    page::Knob(5, page::At(1), 7650, 660, 1, 1),
    page::Check(kCheck4a, page::At(41), 210, 2010),
    page::Check(kCheck2a, page::At(14), 1230, 2070),
    page::Check(kCheck2b, page::At(15), 2220, 2070),
    page::HLine2(1140, 2880, 5280),
    page::Check(kCheck1a, page::At(62), 1230, 2970),
    page::Slider(0, page::At(18), 3390, 2160, 0),
    page::Slider(1, page::At(10), 4290, 2160, 1),
    page::Slider(2, page::At(53), 5190, 2160, 2),
    page::Slider(3, page::At(7), 6090, 2160, 3),
    page::Slider(4, page::At(4), 7320, 2160, 4),
    page::Set(PageTarget::kGoButtonTag, 0, page::Const(0)),
    page::Set(PageTarget::kGoButtonLeft, 0, page::Const(1230)),
    page::Set(PageTarget::kGoButtonTop, 0, page::Const(3150)),
    page::Set(PageTarget::kGoButtonVisible, 0, page::Const(1)),
    page::Set(PageTarget::kGoLabelLeft, 0, page::Const(1560)),
    page::Set(PageTarget::kGoLabelTop, 0, page::Const(3180)),
    page::Set(PageTarget::kGoLabelVisible, 0, page::Const(1)),
    page::SetText(PageTarget::kGoLabelCaption, 0, "Edit"),
    page::Set(PageTarget::kGoButtonTag, 1, page::Const(2)),
    page::Set(PageTarget::kGoButtonLeft, 1, page::Const(210)),
    page::Set(PageTarget::kGoButtonTop, 1, page::Const(3150)),
    page::Set(PageTarget::kGoButtonVisible, 1, page::Const(1)),
    page::Set(PageTarget::kGoLabelLeft, 1, page::Const(540)),
    page::Set(PageTarget::kGoLabelTop, 1, page::Const(3180)),
    page::Set(PageTarget::kGoLabelVisible, 1, page::Const(1)),
    page::SetText(PageTarget::kGoLabelCaption, 1, "Back"),
};

// Routed as the GT-8's humaniser in its FX1 block.
inline constexpr PageRoute kEveryControlPage{818, kGT8, 0, 14, "HU : Humaniser", 8505, 3525, 100, 0,
                                             kEveryControlRows};

}  // namespace tnr::testing
