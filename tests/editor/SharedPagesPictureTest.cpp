// A picture of every shared effect page on the real editor window, with the program's data files,
// value texts and font, over a patch of the unit from the field, each page reached by its block
// and type selector as the user reaches it; and no caption of a page cut or written over another.
#include <QFontMetrics>
#include <QPainter>

#include "../bank/PictureRig.h"
#include "EditorRig.h"
#include "PageNavigation.h"
#include "controls/CheckGlyph.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "foundation/SystemFont.h"

namespace tnr::testing {
namespace {

using SharedPictureRig = WithEditor<WithProgramFont<WithProgramLook<WithDetailsPanel<FormRig>>>>;

bool Shared(const PageRoute& r) { return !IsModelOnlyGroup(r.group) && !IsAssignGroup(r.group); }

// Where the ink of a label's text stands in the page frame, pixels.
QRect TextRect(const QLabel& l) {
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
std::vector<std::string> Crowded(EditForm& e, int32_t code) {
  struct Text {
    const QLabel* label;
    QRect rect;
  };
  std::vector<Text> texts;
  std::vector<std::string> out;
  auto add = [&](const QLabel* l) {
    if (!l || l->isHidden() || l->text().isEmpty()) return;
    const QRect r = TextRect(*l);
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

// The pictures of a group's codes side by side, two a row, for a person to look through.
void SaveSheet(const std::vector<QImage>& pictures, const QString& name) {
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
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(sheet.save(QString(TNR_PICTURE_DIR) + "/" + name));
}

TEST(SharedPagesPicture, EveryCodeOnTheRealWindow) {
  SharedPictureRig rig;
  EditForm& e = rig.editor;
  const ValueTextFunction text = ProgramValueText(rig.formatter);
  for (RKnob* k : e.RKnob1) k->SetValueText(text);
  for (VSlider* v : e.VSlider1) v->SetValueText(text);
  std::map<int32_t, std::vector<QImage>> sheets;
  std::vector<std::string> crowded;
  int pictures = 0;
  for (int32_t model : kAllModels) {
    auto& f = rig.UserForm(model, {});
    f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(FixtureOf(model), 0, 0)));
    f.Document().RebuildPatchMap();
    rig.Open(f, 0, 0);
    ASSERT_EQ(e.State().Model, model);
    e.show();
    // The type selector takes clicks once the window's lock-out after its activation is over.
    rig.midi.clock.Advance(EditorState::kLockOutMs);
    for (const PageRoute& r : ProgramPageRoutes()) {
      if (r.model != model || !Shared(r)) continue;
      EditorState& s = e.State();
      const std::string reached = ReachPage(e, r);
      if (!reached.empty()) {
        ADD_FAILURE() << r.code << ": " << reached;
        continue;
      }
      for (const PageBuildStep& step : s.page.LastBuild()) EXPECT_FALSE(step.skipped) << r.code << " " << step.why;
      for (std::string& c : Crowded(e, r.code)) crowded.push_back(std::move(c));
      QImage shot = e.grab().toImage();
      QDir().mkpath(QString(TNR_PICTURE_DIR) + "/shared-pages");
      EXPECT_TRUE(shot.save(QString(TNR_PICTURE_DIR) + QString("/shared-pages/%1.png").arg(r.code)));
      sheets[r.group].push_back(shot);
      ++pictures;
    }
  }
  for (const auto& [group, shots] : sheets)
    SaveSheet(shots, QString("shared-pages/group-%1.png").arg(group, 2, 10, QChar('0')));
  for (const std::string& c : crowded) ADD_FAILURE() << c;
  std::printf("%d pictures of shared pages, captions in %s %.1f pt\n", pictures,
              e.Label1[0]->font().family().toStdString().c_str(), e.Label1[0]->font().pointSizeF());
}

}  // namespace
}  // namespace tnr::testing
