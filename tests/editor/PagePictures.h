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
#include "controls/RKnob.h"
#include "controls/VSlider.h"

namespace tnr::testing {

using PagePictureRig = WithEditor<WithProgramFont<WithProgramLook<WithDetailsPanel<FormRig>>>>;

// The knobs and faders write their values with the program's value texts.
inline void UseProgramValueTexts(EditForm& e, const ValueFormatter& formatter) {
  const ValueTextFunction text = ProgramValueText(formatter);
  for (RKnob* k : e.RKnob1) k->SetValueText(text);
  for (VSlider* v : e.VSlider1) v->SetValueText(text);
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

// The knob and fader names of the page shown that are set smaller than the window's font though,
// in that font, they would keep clear of every other caption of the page (the window's six
// pixels and one for rounding) and of its edges.
inline std::vector<std::string> NeedlesslySmallNames(EditForm& e, int32_t code) {
  std::vector<const QLabel*> all;
  auto add = [&](const QLabel* l) {
    if (l && !l->isHidden() && !l->text().isEmpty()) all.push_back(l);
  };
  for (QLabel* l : e.Label1) add(l);
  for (QLabel* l : e.Label3) add(l);
  for (QLabel* l : e.Label2) add(l);
  for (const auto& labels : e.CheckLabels)
    for (CheckLabel* l : labels) add(l);
  for (CheckLabel* l : e.GoLabel) add(l);
  for (QLabel* l : e.AssLabel) add(l);
  std::vector<std::string> out;
  const size_t names = std::count_if(e.Label1.begin(), e.Label1.end(), [](QLabel* l) { return !l->isHidden(); }) +
                       std::count_if(e.Label3.begin(), e.Label3.end(), [](QLabel* l) { return !l->isHidden(); });
  for (size_t i = 0; i < names && i < all.size(); ++i) {
    const QLabel* l = all[i];
    if (l->font().pointSizeF() >= e.font().pointSizeF()) continue;
    QFont full = l->font();
    full.setPointSizeF(e.font().pointSizeF());
    const QFontMetrics m(full);
    const int w = m.horizontalAdvance(l->text());
    const QRect r(l->geometry().center().x() - w / 2, l->geometry().y() + (l->height() - m.height()) / 2, w, m.height());
    bool crowded = r.left() < 0 || r.right() >= e.FXFrame->width();
    for (const QLabel* o : all) {
      if (o == l) continue;
      const QRect both = r.adjusted(-7, 0, 7, 0).intersected(PageTextRect(*o));
      crowded = crowded || (both.width() > 0 && both.height() > 2);
    }
    if (!crowded)
      out.push_back(std::to_string(code) + ": \"" + l->text().toStdString() + "\" is set smaller than it needs");
  }
  return out;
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
