#include "controls/ValueArt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "controls/ControlShading.h"
#include "controls/ValueControl.h"

namespace tnr {

namespace {

const QColor kFaces[] = {{189, 157, 182}, {171, 105, 127}, {113, 171, 104}, {98, 128, 177}, {138, 138, 138}};
const QColor kGrooveGrey(150, 152, 156);
const QColor kGrooveGreen(44, 84, 52);
const QColor kCapGrey(222, 222, 226);
const QColor kCapBlue(40, 84, 196);
const QColor kSlot(30, 30, 32);

QImage Clear(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// A groove: a rounded body shaded across, with a dark slot where the cap's middle runs.
QImage Groove(int w, int h, const QColor& body, const QRectF& slot, bool across) {
  QImage image = Clear(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill = across ? QLinearGradient(0, 0, w, 0) : QLinearGradient(0, 0, 0, h);
  fill.setColorAt(0, Tint(body, 0.25));
  fill.setColorAt(0.5, body);
  fill.setColorAt(1, Tint(body, -0.3));
  p.setPen(QPen(Tint(body, -0.55), 1));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(kSlot);
  p.drawRoundedRect(slot, 1, 1);
  // The slot's far edge catches the light.
  p.setBrush(Tint(body, 0.45));
  if (across) p.drawRect(QRectF(slot.right(), slot.top() + 1, 1, slot.height() - 2));
  else p.drawRect(QRectF(slot.left() + 1, slot.bottom(), slot.width() - 2, 1));
  return image;
}

QImage DrawKnobFace(int32_t colour) {
  const QColor c = KnobFaceColour(colour);
  QImage image = Clear(51, 48);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The skirt, darker towards the lower right, and a raised top lit from the upper left.
  const QPointF centre(25.5, 24);
  QRadialGradient skirt(centre, 23.5, QPointF(18, 16));
  skirt.setColorAt(0, Tint(c, 0.2));
  skirt.setColorAt(1, Tint(c, -0.35));
  p.setPen(QPen(Tint(c, -0.6), 1));
  p.setBrush(skirt);
  p.drawEllipse(centre, 23, 23);
  QRadialGradient top(centre, 20, QPointF(19, 16));
  top.setColorAt(0, Tint(c, 0.45));
  top.setColorAt(0.7, c);
  top.setColorAt(1, Tint(c, -0.12));
  p.setPen(QPen(Tint(c, -0.3), 1));
  p.setBrush(top);
  p.drawEllipse(centre, 20, 20);
  p.end();
  EvenOut(image, c, c);
  return image;
}

}  // namespace

QColor KnobFaceColour(int32_t colour) { return kFaces[(colour >= 0 && colour <= 4) ? colour : 0]; }

// Drawn once for each colour: a page switch recolours a dozen knobs.
QImage MakeKnobFace(int32_t colour) {
  static QImage faces[5];
  QImage& face = faces[(colour >= 0 && colour <= 4) ? colour : 0];
  if (face.isNull()) face = DrawKnobFace(colour);
  return face;
}

// Found once for each colour: a page build places a dozen knobs.
const std::vector<QRect>& KnobFaceRows(int32_t colour) {
  static std::vector<QRect> found[5];
  const int32_t c = (colour >= 0 && colour <= 4) ? colour : 0;
  std::vector<QRect>& rows = found[c];
  if (!rows.empty()) return rows;
  const QImage face = MakeKnobFace(c);
  for (int y = 0; y < face.height(); ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < face.width(); ++x)
      if (qAlpha(face.pixel(x, y)) > 0) {
        if (first < 0) first = x;
        last = x;
      }
    if (first >= 0) rows.emplace_back(first, y, last - first + 1, 1);
  }
  return rows;
}

QImage MakeFaderGroove() { return Groove(20, 61, kGrooveGrey, QRectF(8.5, 3, 3, 55), true); }

QImage MakeRangeGroove() { return Groove(22, 165, kGrooveGreen, QRectF(9.5, 3, 3, 159), true); }

QImage MakeSliderGroove() { return Groove(117, 21, kGrooveGrey, QRectF(3, 7.5, 111, 3), false); }

QImage MakeFaderCap() {
  QImage image = Clear(16, 9);
  QPainter p(&image);
  QLinearGradient fill(0, 0, 0, 9);
  fill.setColorAt(0, Tint(kCapGrey, 0.5));
  fill.setColorAt(1, Tint(kCapGrey, -0.2));
  p.setPen(Tint(kCapGrey, -0.6));
  p.setBrush(fill);
  p.drawRect(0, 0, 15, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(kCapBlue);
  p.drawRect(1, 4, 14, 1);
  p.setBrush(Tint(kCapBlue, 0.45));
  p.drawRect(1, 3, 14, 1);
  p.end();
  for (QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 8), QPoint(15, 8)})
    image.setPixelColor(corner, Qt::transparent);
  return image;
}

QImage MakeSliderKnob() { return MakeFaderCap().transformed(QTransform().rotate(90)); }

QColor BlinkColour(int bar) { return bar == 0 ? QColor(198, 242, 186) : QColor(112, 198, 100); }

QRect TwipsToPixelRect(const TwipsRect& r) {
  const QPoint corner = TwipsToPixelPoint({r.left, r.top});
  return QRect(corner.x(), corner.y(), r.width / 15, r.height / 15);
}

QPoint TwipsToPixelPoint(const TwipsPoint& p) {
  return QPoint(static_cast<int>(std::floor(p.x / 15.0)), static_cast<int>(std::floor(p.y / 15.0)));
}

void PaintBlink(QPainter& p, const QRect& area, const ValueBlink& blink) {
  for (int bar : {0, 1})
    if (blink.Shown(bar)) p.fillRect(area, BlinkColour(bar));
}

namespace {

// The words of `text` on `count` lines, the widest of them as narrow as may be.
QStringList Wrapped(const QFontMetrics& m, const QStringList& words, int count) {
  QStringList best;
  int bestWidth = 0;
  // Each line starts at a word; the first at the first word.
  std::vector<int> starts(static_cast<size_t>(count));
  const std::function<void(int, int)> place = [&](int line, int from) {
    starts[static_cast<size_t>(line)] = from;
    if (line + 1 < count) {
      for (int next = from + 1; next + (count - line - 2) < words.size(); ++next) place(line + 1, next);
      return;
    }
    QStringList lines;
    int width = 0;
    for (int l = 0; l < count; ++l) {
      const int a = starts[static_cast<size_t>(l)];
      const int b = l + 1 < count ? starts[static_cast<size_t>(l + 1)] : static_cast<int>(words.size());
      lines.push_back(words.mid(a, b - a).join(QLatin1Char(' ')));
      width = std::max(width, m.horizontalAdvance(lines.back()));
    }
    if (best.isEmpty() || width < bestWidth) {
      best = lines;
      bestWidth = width;
    }
  };
  if (count >= 1 && count <= words.size()) place(0, 0);
  return best;
}

}  // namespace

ValueBoxText SetValueBoxText(const QFont& font, const QString& text, const QRect& box) {
  // A value text wider than its box is set smaller rather than lose its ends, down to a size still
  // easily read: 6.5 pt, or 9 pixels for a font sized in pixels. A box tall enough for more than
  // one line takes the words on several lines before it takes a smaller size.
  const int room = box.width() - 4;  // inside the border, a pixel clear of it each side
  const int height = box.height() - 2;
  QFont f = font;
  const bool inPixels = f.pointSizeF() <= 0;
  const auto smaller = [&] {
    if (inPixels) {
      if (f.pixelSize() - 1 < 9) return false;
      f.setPixelSize(f.pixelSize() - 1);
    } else {
      constexpr double kSmallestPoints = 6.5;
      if (f.pointSizeF() - 0.5 < kSmallestPoints) return false;
      f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    return true;
  };
  do {
    const QFontMetrics m(f);
    if (m.horizontalAdvance(text) <= room && m.tightBoundingRect(text).height() <= height) return {f, {text}, true};
    // As few lines as hold the words, each as even as may be.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int count = 2; count <= words.size() && count * m.lineSpacing() <= height; ++count) {
      QStringList lines = Wrapped(m, words, count);
      const bool fits = std::all_of(lines.begin(), lines.end(),
                                    [&](const QString& l) { return m.horizontalAdvance(l) <= room; });
      if (fits) return {f, lines, true};
    }
  } while (smaller());
  return {f, {text}, false};
}

namespace {

void Fit(ValueBoxFit& fit, const QFont& shown, const QString& text, const QRect& box, const QRect& room) {
  fit.fitted = true;
  fit.text = text;
  fit.font = shown;
  fit.box = box;
  fit.room = room;
  ValueBoxText& set = fit.set;
  QRect& drawn = fit.drawn;
  set = SetValueBoxText(shown, text, box);
  drawn = box;
  if (!set.whole && room.isValid() && room != box) {
    // The box grows into its room (which starts at the box's top) as far as the text needs:
    // about its middle where the room reaches both sides, else towards the side it reaches.
    set = SetValueBoxText(shown, text, room);
    const QFontMetrics m(set.font);
    int width = 0;
    for (const QString& l : set.lines) width = std::max(width, m.horizontalAdvance(l) + 4);
    width = std::min(std::max(width, box.width()), room.width());
    const int lines = static_cast<int>(set.lines.size());
    const int height = std::min(std::max(lines == 1 ? 0 : lines * m.lineSpacing() + 2, box.height()), room.height());
    drawn = QRect(box.center().x() - width / 2, box.top(), width, height);
    if (drawn.right() > room.right()) drawn.moveRight(room.right());
    if (drawn.left() < room.left()) drawn.moveLeft(room.left());
  }
}

}  // namespace

void PaintValueBox(QPainter& p, ValueBoxFit& fit, const QRect& box, const QString& text, const QColor& ground,
                   const QColor& ink, bool opaque, const QRect& room) {
  if (box.width() < 2 || box.height() < 2) return;
  const QFont shown = p.font();
  if (!fit.fitted || fit.text != text || fit.box != box || fit.room != room || fit.font != shown)
    Fit(fit, shown, text, box, room);
  const ValueBoxText& set = fit.set;
  const QRect& drawn = fit.drawn;
  if (opaque) p.fillRect(drawn, ground);
  p.setPen(ink);
  p.setBrush(Qt::NoBrush);
  p.drawRect(drawn.adjusted(0, 0, -1, -1));
  const QRect inner = drawn.adjusted(1, 1, -1, -1);
  p.setFont(set.font);
  if (set.lines.size() == 1) {
    p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, text);
  } else {
    // The lines as one block, centred up and down.
    const int spacing = QFontMetrics(set.font).lineSpacing();
    QRect line(inner.x(), inner.y() + (inner.height() - static_cast<int>(set.lines.size()) * spacing) / 2,
               inner.width(), spacing);
    for (const QString& l : set.lines) {
      p.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, l);
      line.translate(0, spacing);
    }
  }
  p.setFont(shown);
}

void PaintPointerDot(QPainter& p, QPoint corner) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(0xE0, 0xE0, 0xE0));
  p.drawEllipse(QRectF(corner.x() + 0.5, corner.y() + 0.5, 10, 10));
  p.restore();
}

}  // namespace tnr
