#pragma once
#include <QColor>
#include <QImage>

namespace tnr {

// amount of white (positive) or black (negative) mixed into c, -1..1.
QColor Tint(const QColor& c, double amount);

// Moves every pixel of the picture by the same amount so that its opaque pixels average the
// target colour: the controls' pictures are known by their average colours and shaded around
// them. See-through pixels stay; edge pixels move with the rest. Returns base moved by the same
// amount.
QColor EvenOut(QImage& image, const QColor& target, QColor base);

}  // namespace tnr
