// The pre-amp type fader of each unit on its page of the real window: every type name stands whole
// in the fader's value box, at the program font and at a font a quarter larger, and the page's
// captions keep clear of the wider box.
#include "PageNavigation.h"
#include "PagePictures.h"

namespace tnr::testing {
namespace {

TEST(PreampTypeBox, EveryTypeNameStandsWholeInItsBox) {
  constexpr std::pair<int32_t, int32_t> kPreampPages[] = {
      {kGT3, 311}, {kGT5, 508}, {kGT6, 613}, {kGT8, 827}, {kGT10, 1003}};
  PagePictureRig rig;
  EditForm& e = rig.editor;
  UseProgramValueTexts(e, rig.formatter);
  rig.messages.answer = MessageAnswer::kNo;
  std::vector<std::string> cut;
  for (const auto& [model, code] : kPreampPages) {
    SCOPED_TRACE(code);
    ASSERT_NO_FATAL_FAILURE(ShowFieldPatch(rig, model));
    const auto route = std::find_if(ProgramPageRoutes().begin(), ProgramPageRoutes().end(),
                                    [&](const PageRoute& r) { return r.code == code; });
    ASSERT_NE(route, ProgramPageRoutes().end());
    ASSERT_EQ(ReachPage(e, *route), "");
    for (std::string& c : CrowdedCaptions(e, code)) cut.push_back(std::move(c));
    VSlider& type = *e.VSlider1[0];
    ASSERT_TRUE(type.isVisible());
    const QRect box = type.DrawnParts().back();
    const QFont programFont = type.font();
    QFont larger = programFont;
    larger.setPointSizeF(programFont.pointSizeF() * 1.25);
    int32_t longest = type.Min();
    int widest = 0;
    for (int32_t v = type.Min(); v <= type.Max(); ++v) {
      type.SetValue(v);
      const QString name = type.Text();
      for (const QFont& font : {programFont, larger})
        if (std::string c = ValueBoxCut(font, name, box); !c.empty()) cut.push_back(std::to_string(code) + ": " + c);
      if (const int w = QFontMetrics(programFont).horizontalAdvance(name); w > widest) {
        widest = w;
        longest = v;
      }
    }
    type.SetValue(longest);
    SavePicture(*e.FXFrame, QString("preamp-type-%1.png").arg(code));
    type.setFont(larger);
    SavePicture(*e.FXFrame, QString("preamp-type-%1-125.png").arg(code));
    type.setFont(programFont);
  }
  for (const std::string& c : cut) ADD_FAILURE() << c;
}

// Where a caption's letters stand on the page as drawn (pixels of the page, which holds the
// captions and the controls): what changes when the caption is hidden.
QRect DrawnLetters(EditForm& e, const QLabel& caption) {
  QLabel& label = const_cast<QLabel&>(caption);
  const QImage shown = e.FXFrame->grab().toImage();
  label.hide();
  const QImage without = e.FXFrame->grab().toImage();
  label.show();
  QRect ink;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
  return ink;
}

// On the GT-8's and GT-10's pre-amp pages of the real window, at the program font and at fonts up
// to half as large again, every caption keeps at least three pixels of the page between its
// letters and the type fader's value box beside it ("Ch. Select" below the channel mode), measured
// on the page as drawn.
TEST(PreampTypeBox, TheCaptionsKeepClearOfTheTypeBoxAtEveryFontScale) {
  const QFont programFont = QApplication::font();
  const struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{programFont};
  std::vector<std::string> touching;
  for (int percent = 100; percent <= 150; percent += 5) {
    QFont font = programFont;
    font.setPointSizeF(programFont.pointSizeF() * percent / 100.0);
    QApplication::setFont(font);
    for (const auto& [model, code] : {std::pair{kGT8, 827}, std::pair{kGT10, 1003}}) {
      SCOPED_TRACE(::testing::Message() << code << " at " << percent << " %");
      PagePictureRig rig;
      EditForm& e = rig.editor;
      UseProgramValueTexts(e, rig.formatter);
      rig.messages.answer = MessageAnswer::kNo;
      ASSERT_NO_FATAL_FAILURE(ShowFieldPatch(rig, model));
      const auto route = std::find_if(ProgramPageRoutes().begin(), ProgramPageRoutes().end(),
                                      [&](const PageRoute& r) { return r.code == code; });
      ASSERT_NE(route, ProgramPageRoutes().end());
      ASSERT_EQ(ReachPage(e, *route), "");
      const VSlider& type = *e.VSlider1[0];
      ASSERT_TRUE(type.isVisible());
      ASSERT_EQ(type.parentWidget(), e.FXFrame);
      const QRect box = type.DrawnParts().back().translated(type.pos());
      for (const QLabel* caption : PageCaptions(e)) {
        ASSERT_EQ(caption->parentWidget(), e.FXFrame);
        const QRect letters = DrawnLetters(e, *caption);
        if (!letters.isNull() && letters.adjusted(-3, -1, 3, 1).intersects(box))
          touching.push_back(std::to_string(code) + " at " + std::to_string(percent) + " %: \"" +
                             caption->text().toStdString() + "\" ends " + std::to_string(box.left() - letters.right() - 1) +
                             " pixels from the type box");
      }
      if (percent == 100 || percent == 125)
        SavePicture(*e.FXFrame, QString("preamp-captions-%1-%2.png").arg(code).arg(percent));
    }
  }
  for (const std::string& t : touching) ADD_FAILURE() << t;
}

}  // namespace
}  // namespace tnr::testing
