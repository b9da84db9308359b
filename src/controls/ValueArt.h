#pragma once
// The pictures of the knob and the faders, and the parts they all paint: the value box, the blink
// bars behind it and the knob's pointer dot.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "controls/Twips.h"

class QPainter;

namespace tnr {

class ValueBlink;

// The average colours of the knob faces 0..4: pale mauve, dark rose, green, blue, grey.
QColor KnobFaceColour(int32_t colour);
// A knob face: 51 x 48 pixels, round, on a see-through ground; its pixels average the colour.
QImage MakeKnobFace(int32_t colour);
// Where knob face `colour` draws, row by row, so that a caption may come as near its edge as the
// round allows.
const std::vector<QRect>& KnobFaceRows(int32_t colour);

// The fader's grey groove, 20 x 61 pixels, with its slot down the middle.
QImage MakeFaderGroove();
// The range fader's dark green groove, 22 x 165 pixels.
QImage MakeRangeGroove();
// The slider's grey groove, 117 x 21 pixels, its slot along the knob's middle.
QImage MakeSliderGroove();
// The faders' cap, 16 x 9 pixels, light grey with a blue index line across.
QImage MakeFaderCap();
// The slider's knob, 9 x 16 pixels: the cap stood on end.
QImage MakeSliderKnob();

// The bars' colours: the light one (bar 0) and the deeper one (bar 1).
QColor BlinkColour(int bar);

// Whole pixels of a rectangle or point in twips; parts of a pixel go towards minus infinity, so
// that a cap beyond the groove's top stays beyond it.
QRect TwipsToPixelRect(const TwipsRect& r);
QPoint TwipsToPixelPoint(const TwipsPoint& p);

// The bar that the blink shows, behind the value box.
void PaintBlink(QPainter& p, const QRect& area, const ValueBlink& blink);
// How a value box writes `text`: in `font`, or smaller where the text is wider than the box; on
// several lines where the box is tall enough and one line is not wide enough.
struct ValueBoxText {
  QFont font;
  QStringList lines;
  bool whole = false;  // every word within the box
};
ValueBoxText SetValueBoxText(const QFont& font, const QString& text, const QRect& box);
// A value box as fitted to its text, kept by the control that paints it: a paint (each blink, each
// pointer move) then only draws, and the text is fitted anew only when it, the font, the box or
// the box's room has changed.
struct ValueBoxFit {
  // What it was fitted for.
  bool fitted = false;
  QString text;
  QFont font;
  QRect box;
  QRect room;
  // The text as set, and the box as drawn: grown into its room where the text needs it.
  ValueBoxText set;
  QRect drawn;
};
// A value box: a one-pixel border round the text, centred; the ground filled unless see-through.
// A text too long for the box grows it into `room` (the box included), where one is given. The
// text is set in the painter's font, fitted through `fit`.
void PaintValueBox(QPainter& p, ValueBoxFit& fit, const QRect& box, const QString& text, const QColor& ground,
                   const QColor& ink, bool opaque, const QRect& room = {});
// The knob's pointer: an 11-pixel light grey dot with a black rim, its top-left corner at corner.
void PaintPointerDot(QPainter& p, QPoint corner);

}  // namespace tnr
