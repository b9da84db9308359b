#pragma once
// Pictures of the editor's pages on the real window, with the program's data files, value texts
// and font over a patch of each unit from the field; and the captions of a page that are cut or
// written over another's.
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "../bank/PictureRig.h"
#include "EditorRig.h"
#include "controls/CheckGlyph.h"
#include "controls/DblVSlider.h"
#include "controls/ImageButton.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "controls/ValueArt.h"
#include "editor/EditorShapes.h"

namespace tnr::testing {

using PagePictureRig = WithEditor<WithProgramFont<WithProgramLook<WithDetailsPanel<FormRig>>>>;

// The knobs and faders write their values with the program's value texts.
inline void UseProgramValueTexts(EditForm& e, const ValueFormatter& formatter) {
  const ValueTextFunction text = ProgramValueText(formatter);
  for (RKnob* k : e.RKnob1) k->SetValueText(text);
  for (VSlider* v : e.VSlider1) v->SetValueText(text);
  for (DblVSlider* d : {e.DblVSlider1, e.DblVSlider2}) d->SetValueText(text);
}

// The editor shown on a patch of the model from the field, as a double click opens it, past the
// window's lock-out after its activation: its type selector takes clicks.
inline void ShowFieldPatch(PagePictureRig& rig, int32_t model) {
  auto& f = rig.UserForm(model, {});
  f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(FixtureOf(model), 0, 0)));
  f.Document().RebuildPatchMap();
  rig.Open(f, 0, 0);
  ASSERT_EQ(rig.editor.State().Model, model);
  rig.editor.show();
  rig.midi.clock.Advance(EditorState::kLockOutMs);
}

// Where the ink of a label's text stands in the page frame, pixels.
inline QRect PageTextRect(const QLabel& l) {
  const QFontMetrics m(l.font());
  const int w = m.horizontalAdvance(l.text());
  const QRect g = l.geometry();
  const int left = l.alignment() & Qt::AlignHCenter ? g.x() + (g.width() - w) / 2 : g.x();
  const int baseline = g.y() + (g.height() - m.height()) / 2 + m.ascent();
  const QRect ink = m.tightBoundingRect(l.text());
  return {left, baseline + ink.top(), w, ink.height()};
}

// The captions of the page shown that are cut by their label or the page's edge, or that run into
// another's text (less than two pixels apart).
inline std::vector<std::string> CrowdedCaptions(EditForm& e, int32_t code) {
  struct Text {
    const QLabel* label;
    QRect rect;
  };
  std::vector<Text> texts;
  std::vector<std::string> out;
  auto add = [&](const QLabel* l) {
    if (!l || l->isHidden() || l->text().isEmpty()) return;
    const QRect r = PageTextRect(*l);
    if (r.width() > l->width())
      out.push_back(std::to_string(code) + ": \"" + l->text().toStdString() + "\" is cut to its " +
                    std::to_string(l->width()) + " pixels");
    if (r.left() < 0 || r.right() >= e.FXFrame->width())
      out.push_back(std::to_string(code) + ": \"" + l->text().toStdString() + "\" is cut by the page's edge");
    texts.push_back({l, r});
  };
  for (QLabel* l : e.Label1) add(l);
  for (QLabel* l : e.Label3) add(l);
  for (QLabel* l : e.Label2) add(l);
  for (const auto& labels : e.CheckLabels)
    for (CheckLabel* l : labels) add(l);
  for (CheckLabel* l : e.GoLabel) add(l);
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      // A caption's descenders may touch the names below it, as the layouts place them.
      if (const QRect both = texts[i].rect.adjusted(-1, 0, 1, 0).intersected(texts[j].rect.adjusted(-1, 0, 1, 0));
          both.width() > 0 && both.height() > 2)
        out.push_back(std::to_string(code) + ": \"" + texts[i].label->text().toStdString() + "\" runs into \"" +
                      texts[j].label->text().toStdString() + "\"");
  return out;
}

// What a part of the page draws (a knob, a fader, a list, a button, a check box, a line or box),
// taken from the part itself drawn alone on a clear ground, so that the clear corners of a knob or
// a fader do not count.
struct DrawnPart {
  std::string what;
  QRect place;
  QImage drawn;
  // True when the part draws anything within `r` (pixels of the page).
  bool Within(const QRect& r) const {
    const QRect both = r.intersected(place);
    for (int y = both.top(); y <= both.bottom(); ++y)
      for (int x = both.left(); x <= both.right(); ++x)
        if (qAlpha(drawn.pixel(x - place.x(), y - place.y())) > 0) return true;
    return false;
  }
};

inline std::vector<DrawnPart> DrawnParts(EditForm& e) {
  std::vector<DrawnPart> parts;
  auto part = [&](QWidget* w, const std::string& what) {
    if (!w || w->isHidden()) return;
    QImage drawn(w->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    w->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    parts.push_back({what, w->geometry(), std::move(drawn)});
  };
  for (size_t i = 0; i < e.RKnob1.size(); ++i) part(e.RKnob1[i], "knob " + std::to_string(i));
  for (size_t i = 0; i < e.VSlider1.size(); ++i) part(e.VSlider1[i], "fader " + std::to_string(i));
  part(e.DblVSlider1, "the first range fader");
  part(e.DblVSlider2, "the second range fader");
  part(e.Picture1, "the range picture");
  for (QWidget* c : std::initializer_list<QWidget*>{e.Combo1, e.Combo2, e.Combo3, e.Combo4, e.Combo5})
    part(c, "a list");
  for (size_t i = 0; i < e.GoButton.size(); ++i) part(e.GoButton[i], "go button " + std::to_string(i));
  for (const auto& images : e.CheckImages)
    for (CheckGlyph* g : images) part(g, "a check box");
  for (LineShape* l : e.Line1) part(l, "a line");
  for (LineShape* l : e.Line2) part(l, "a line");
  part(e.Line3, "a line");
  for (BoxShape* b : e.Image1) part(b, "a box");
  part(e.Shape1, "the page's frame");
  return parts;
}

// The captions of the page: the knob and fader names, the check boxes' and groups' captions, the
// page's captions, the go buttons' and the assign page's.
inline std::vector<const QLabel*> PageCaptions(EditForm& e) {
  std::vector<const QLabel*> all;
  auto add = [&](const QLabel* l) {
    if (l && !l->isHidden() && !l->text().isEmpty()) all.push_back(l);
  };
  for (QLabel* l : e.Label1) add(l);
  for (QLabel* l : e.Label3) add(l);
  for (const auto& labels : e.CheckLabels)
    for (CheckLabel* l : labels) add(l);
  for (QLabel* l : e.Label2) add(l);
  for (CheckLabel* l : e.GoLabel) add(l);
  for (QLabel* l : e.AssLabel) add(l);
  return all;
}

// The captions of the page shown whose text runs into what another part of the page draws, or
// touches it.
inline std::vector<std::string> CaptionsOverControls(EditForm& e, int32_t code) {
  const std::vector<DrawnPart> parts = DrawnParts(e);
  std::vector<std::string> out;
  for (const QLabel* l : PageCaptions(e))
    for (const DrawnPart& p : parts)
      if (p.Within(PageTextRect(*l)))
        out.push_back(std::to_string(code) + ": \"" + l->text().toStdString() + "\" runs into " + p.what);
  return out;
}

// The value boxes of the page's knobs and faders, pixels of the page.
inline std::vector<QRect> ValueBoxes(EditForm& e) {
  std::vector<QRect> boxes;
  auto add = [&boxes](const QWidget* w, const std::vector<QRect>& parts, size_t first, size_t count) {
    if (!w || w->isHidden()) return;
    for (size_t i = first; i < first + count && i < parts.size(); ++i) boxes.push_back(parts[i].translated(w->pos()));
  };
  for (const RKnob* k : e.RKnob1) add(k, k->DrawnParts(), k->DrawnParts().size() - 1, 1);
  for (const VSlider* v : e.VSlider1) add(v, v->DrawnParts(), v->DrawnParts().size() - 1, 1);
  for (const DblVSlider* d : {e.DblVSlider1, e.DblVSlider2}) add(d, d->DrawnParts(), 1, 2);
  return boxes;
}

// The knob and fader names and the check captions of the page shown that are set smaller than the
// window's font though, in that font, they would keep clear of every other caption of the page
// (the window's six pixels and one for rounding), of what the page draws and of its edges (two
// pixels and one), and of a value box beside them (four pixels and one).
inline std::vector<std::string> NeedlesslySmallNames(EditForm& e, int32_t code) {
  const std::vector<const QLabel*> all = PageCaptions(e);
  const std::vector<DrawnPart> parts = DrawnParts(e);
  std::vector<std::string> out;
  for (const QLabel* l : all) {
    const bool check = qobject_cast<const CheckLabel*>(l) && l->objectName().startsWith("Clabel");
    if (!check && !l->objectName().startsWith("Label1") && !l->objectName().startsWith("Label3")) continue;
    if (l->font().pointSizeF() >= e.font().pointSizeF()) continue;
    QFont full = l->font();
    full.setPointSizeF(e.font().pointSizeF());
    const QFontMetrics m(full);
    const int w = m.horizontalAdvance(l->text());
    const int left = check ? l->x() : l->geometry().center().x() - w / 2;
    const QRect r(left, l->geometry().y() + (l->height() - m.height()) / 2, w, m.height());
    bool crowded = r.left() < 3 || r.right() >= e.FXFrame->width() - 3;
    for (const QLabel* o : all) {
      if (o == l) continue;
      const QRect both = r.adjusted(-7, 0, 7, 0).intersected(PageTextRect(*o));
      crowded = crowded || (both.width() > 0 && both.height() > 2);
    }
    // The text's own rows only: its line spacing may reach over a line above or below it.
    const QRect ink(r.left(), r.top() + m.ascent() + m.tightBoundingRect(l->text()).top(), w,
                    m.tightBoundingRect(l->text()).height());
    for (const DrawnPart& p : parts) crowded = crowded || p.Within(ink.adjusted(-3, 0, 3, 0));
    for (const QRect& box : ValueBoxes(e)) crowded = crowded || ink.adjusted(-5, 0, 5, 0).intersects(box);
    if (!crowded)
      out.push_back(std::to_string(code) + ": \"" + l->text().toStdString() + "\" is set smaller than it needs");
  }
  return out;
}

// What a value box cuts of `text` in `font`, as it sets it (smaller, or on several lines where
// the box is tall enough): empty when every word stands whole within its border.
inline std::string ValueBoxCut(const QFont& font, const QString& text, const QRect& box) {
  const ValueBoxText set = SetValueBoxText(font, text, box);
  const QFontMetrics m(set.font);
  const QString size = QString::number(set.font.pointSizeF());
  if (set.lines.join(QLatin1Char(' ')) != text.simplified())
    return "\"" + text.toStdString() + "\" is written as \"" + set.lines.join(" / ").toStdString() + "\"";
  for (const QString& line : set.lines)
    if (const int w = m.horizontalAdvance(line); w > box.width() - 2)
      return "\"" + line.toStdString() + "\" needs " + std::to_string(w) + " pixels at " + size.toStdString() +
             " pt, its box holds " + std::to_string(box.width() - 2);
  // One line by the height of its letters, several by their spacing.
  const int h = set.lines.size() == 1 ? m.tightBoundingRect(text).height()
                                      : static_cast<int>(set.lines.size()) * m.lineSpacing();
  if (h > box.height() - 2)
    return "\"" + text.toStdString() + "\" needs " + std::to_string(h) + " pixels of height at " +
           size.toStdString() + " pt, its box holds " + std::to_string(box.height() - 2);
  return {};
}

// Pictures side by side, two a row, for a person to look through.
inline void SavePictureSheet(const std::vector<QImage>& pictures, const QString& name) {
  if (pictures.empty()) return;
  const QSize one = pictures.front().size();
  const int rows = static_cast<int>((pictures.size() + 1) / 2);
  QImage sheet(one.width() * 2 + 8, rows * (one.height() + 8), QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  for (size_t i = 0; i < pictures.size(); ++i)
    p.drawImage(static_cast<int>(i % 2) * (one.width() + 8), static_cast<int>(i / 2) * (one.height() + 8),
                pictures[i]);
  p.end();
  QDir().mkpath(QFileInfo(QString(TNR_PICTURE_DIR) + "/" + name).path());
  EXPECT_TRUE(sheet.save(QString(TNR_PICTURE_DIR) + "/" + name));
}

}  // namespace tnr::testing
