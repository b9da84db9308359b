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

}  // namespace
}  // namespace tnr::testing
