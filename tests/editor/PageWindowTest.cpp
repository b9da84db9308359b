// The page on the real editor window: what the page model says the controls show, the window's
// own mouse (wheel, hover clicks and help, presses and moves on the bare window), and a picture
// of a page with every kind of control on the program's data files and font.
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>

#include "../bank/PictureRig.h"
#include "EditorRig.h"
#include "PageValidator.h"
#include "TestPages.h"
#include "controls/CheckGlyph.h"
#include "controls/DblVSlider.h"
#include "controls/Heading.h"
#include "controls/ImageButton.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "foundation/SystemFont.h"

namespace tnr::testing {
namespace {

using namespace page;

int Px(int32_t twips) { return twips / kTwipsPerPixel; }

// The pointer moved over a widget without a button held, as the window system reports it.
void MoveOver(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// The window with a GT-8 patch loaded and the test's page routed.
struct PageWindow {
  EditorRig rig;
  std::vector<PageRoute> routes{kEveryControlPage};

  PageWindow() {
    // Names with their choices for the groups, as the program's files hold them.
    ProgramData& d = rig.data;
    d.textTables[12].resize(660);
    d.textTables[12][100] = "Mode!Picking!Auto!Random";
    d.textTables[12][18] = "Peak";
    auto& f = rig.UserForm(kGT8, {{0, 0}});
    rig.Open(f, 0, 0);
    rig.editor.show();
    State().page.SetRoutes(routes);
  }
  EditorState& State() { return rig.editor.State(); }
  EditForm& E() { return rig.editor; }
  void Show(int32_t code, int32_t mode = -1) {
    State().PreviousPageCode = State().PageCode;
    State().PageCode = code;
    State().page.ShowPage(mode);
  }
};

TEST(PageWindow, TheControlsShowWhatThePageModelBinds) {
  PageWindow w;
  w.State().EditBuffer[18] = 100;
  w.State().EditBuffer[100] = 0;
  w.Show(818);
  const PageModel& p = w.State().page;
  EditForm& e = w.E();
  // Knob 3 is on the manual, which the picking mode leaves without effect.
  for (int i : {0, 3}) {
    SCOPED_TRACE(i);
    const KnobPart& k = p.knobs[static_cast<size_t>(i)];
    EXPECT_TRUE(Shown(e.RKnob1[i]));
    EXPECT_EQ(e.RKnob1[i]->pos(), QPoint(Px(k.left), Px(k.top)));
    EXPECT_EQ(e.RKnob1[i]->TFormat(), k.tFormat);
    EXPECT_EQ(e.RKnob1[i]->Color(), i);
    EXPECT_EQ(e.RKnob1[i]->Off(), i == 3);
    EXPECT_EQ(e.Label1[i]->pos(), QPoint(Px(k.nameLeft), Px(k.nameTop)));
    EXPECT_TRUE(Shown(e.Label1[i]));
  }
  EXPECT_EQ(e.VSlider1[0]->Value(), 100);
  EXPECT_EQ(e.VSlider1[0]->Max(), 127);
  EXPECT_EQ(e.VSlider1[0]->Min(), 0);
  EXPECT_EQ(e.Label3[0]->text(), "Peak");
  EXPECT_EQ(e.CheckLabels[kCheck3a][0]->text(), "Picking");
  EXPECT_EQ(e.CheckLabels[kCheck3a][3]->text(), "Mode");
  EXPECT_TRUE(Shown(e.CheckImages[kCheck3a][2]));
  EXPECT_EQ(e.Label2[0]->text(), "Knobs");
  EXPECT_TRUE(Shown(e.Label2[1]));
  EXPECT_TRUE(Shown(e.Line1[0]) && Shown(e.Line1[10]));
  EXPECT_FALSE(Shown(e.Line1[1]) || Shown(e.Line1[11]));
  EXPECT_TRUE(Shown(e.Line3) && Shown(e.Line2[0]) && Shown(e.Line2[3]));
  EXPECT_TRUE(Shown(e.GoButton[1]));
  EXPECT_EQ(e.GoButton[1]->Tag(), 2);
  EXPECT_EQ(e.GoLabel[1]->text(), "Back");
  EXPECT_EQ(e.FXFrame->geometry(), QRect(Px(p.frame.left), Px(p.frame.top), Px(8505), Px(3435)));
  EXPECT_EQ(e.BackImage->size(), QSize(Px(8475), Px(3405)));
  EXPECT_TRUE(Shown(e.FXFrame));
  EXPECT_FALSE(Shown(e.MasterFrame));
  EXPECT_EQ(e.Heading1->Text(), "FX1 HU : Humaniser");
}

// The page switch hides what belongs to the page and nothing of the window.
TEST(PageWindow, ASwitchHidesThePagesControlsAndKeepsTheWindows) {
  PageWindow w;
  EditForm& e = w.E();
  w.Show(818);
  e.Combo1->show();
  e.AssLabel[3]->show();
  e.DblVSlider2->show();
  e.PresetSelection->show();
  e.SubFxLabel[2]->show();
  w.Show(862);
  EXPECT_FALSE(Shown(e.Combo1) || Shown(e.AssLabel[3]) || Shown(e.DblVSlider2));
  EXPECT_FALSE(Shown(e.RKnob1[0]) || Shown(e.Label1[0]) || Shown(e.Label2[0]) || Shown(e.Label3[0]));
  EXPECT_FALSE(Shown(e.CheckImages[kCheck5a][4]) || Shown(e.CheckLabels[kCheck5a][5]) || Shown(e.GoButton[0]));
  EXPECT_TRUE(Shown(e.PresetSelection));
  EXPECT_TRUE(Shown(e.SubFxLabel[2]));
  EXPECT_TRUE(Shown(e.FxSelLabel[0]));
  EXPECT_TRUE(Shown(e.FxLine[0]));
  EXPECT_TRUE(Shown(e.FXFrame));
}

// What the user turned stays when the page shows the control again (a refresh greying it out).
TEST(PageWindow, AKnobTheUserTurnedKeepsItsValueThroughARefresh) {
  PageWindow w;
  w.State().EditBuffer[103] = 20;
  w.Show(818);
  EditForm& e = w.E();
  e.RKnob1[0]->Scroll(5);
  ASSERT_EQ(e.RKnob1[0]->Value(), 25);
  EXPECT_EQ(w.State().page.knobs[0].value, 25);
  const int32_t before = e.VSlider1[1]->Value();
  e.VSlider1[1]->Scroll(3);
  w.State().EditBuffer[100] = 2;
  w.State().page.RefreshPage();
  EXPECT_TRUE(e.RKnob1[0]->Off());
  EXPECT_EQ(e.RKnob1[0]->Value(), 25);
  EXPECT_EQ(e.VSlider1[1]->Value(), before + 3);
  EXPECT_EQ(w.State().page.sliders[1].value, before + 3);
}

TEST(PageWindow, TwoHalfNotchesOfTheWheelScrollOneStep) {
  PageWindow w;
  std::vector<int32_t> scrolls;
  w.State().hooks.Scroll = [&](int32_t n) { scrolls.push_back(n); };
  const QPointF at(200, 200);
  for (int k = 0; k < 2; ++k) {
    QWheelEvent wheel(at, w.E().mapToGlobal(at), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w.E(), &wheel);
  }
  EXPECT_EQ(scrolls, std::vector<int32_t>{1});
}

// A hovered choice takes its clicks from the window: the left button chooses it, the right one
// asks for its help and chooses nothing.
TEST(PageWindow, ARightReleaseOnAChoiceShowsHelpAndSelectsNothing) {
  PageWindow w;
  w.Show(818);
  EditForm& e = w.E();
  cCheckRadio& group = *w.State().Check3a;
  std::vector<int16_t> clicks;
  group.Click = [&](int16_t k) { clicks.push_back(k); };
  ASSERT_EQ(group.Selected(), 0);
  CheckGlyph* choice = e.CheckImages[kCheck3a][2];
  choice->SetHelpId(1805);
  MoveOver(choice, QPoint(5, 5));
  ASSERT_EQ(w.rig.hover.HoveredGroup(), &group);
  QTest::mousePress(choice, Qt::RightButton, {}, QPoint(5, 5));
  QTest::mouseRelease(choice, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(group.Selected(), 0);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(w.rig.helps, std::vector<int32_t>{1805});
  MoveOver(choice, QPoint(6, 6));
  ASSERT_EQ(w.rig.hover.HoveredGroup(), &group);
  ASSERT_EQ(group.MouseOver(), 2);
  QTest::mousePress(choice, Qt::LeftButton, {}, QPoint(6, 6));
  ASSERT_EQ(w.rig.hover.HoveredGroup(), &group);
  QTest::mouseRelease(choice, Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_EQ(group.Selected(), 2);
  EXPECT_EQ(clicks, std::vector<int16_t>{2});
}

TEST(PageWindow, AGoButtonCallsItsClickWithItsIndex) {
  PageWindow w;
  w.Show(818);
  std::vector<int16_t> clicks;
  w.State().hooks.GoButton_Click = [&](int16_t i) { clicks.push_back(i); };
  MoveOver(w.E().GoButton[1], QPoint(8, 8));
  QTest::mouseClick(w.E().GoButton[1], Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_EQ(clicks, std::vector<int16_t>{1});
}

// A point of the window where no control stands.
QPoint BarePoint(const EditForm& e) {
  for (int y = 0; y < e.height(); y += 3)
    for (int x = 0; x < e.width(); x += 3)
      if (!e.childAt(x, y)) return {x, y};
  return {-1, -1};
}

TEST(PageWindow, APressOnTheBareWindowCommitsTheNameEntry) {
  PageWindow w;
  EditForm& e = w.E();
  w.Show(818);
  e.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
  e.NameEntry->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), e.NameEntry);
  QTest::keyClicks(e.NameEntry, "X");
  QSignalSpy committed(e.NameEntry, &QLineEdit::editingFinished);
  const QPoint bare = BarePoint(e);
  ASSERT_NE(bare, QPoint(-1, -1));
  QTest::mousePress(&e, Qt::LeftButton, {}, bare);
  QTest::mouseRelease(&e, Qt::LeftButton, {}, bare);
  EXPECT_EQ(QApplication::focusWidget(), e.Heading1);
  EXPECT_EQ(committed.count(), 1);
}

TEST(PageWindow, AMoveOverTheBareWindowOrThePagesBackgroundLeavesNoWheelTarget) {
  PageWindow w;
  EditForm& e = w.E();
  w.Show(818);
  // The activation leaves no wheel target either.
  e.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
  EditorState& s = w.State();
  s.WheelTarget = {PageControlKind::kKnob, 2};
  MoveOver(e.RKnob1[2], QPoint(10, 10));
  EXPECT_FALSE(s.WheelTarget.Empty());
  MoveOver(&e, BarePoint(e));
  EXPECT_TRUE(s.WheelTarget.Empty());
  s.WheelTarget = {PageControlKind::kKnob, 2};
  // Right of the "Edit" button: only the page's background.
  const QPoint background = e.BackImage->mapTo(&e, QPoint(Px(2785), Px(3285)));
  ASSERT_EQ(e.childAt(background), e.BackImage);
  MoveOver(e.BackImage, e.BackImage->mapFrom(&e, background));
  EXPECT_TRUE(s.WheelTarget.Empty());
}

using PagePictureRig = WithEditor<WithProgramFont<WithProgramLook<WithDetailsPanel<FormRig>>>>;

TEST(PageWindowPicture, APageWithEveryKindOfControl) {
  PagePictureRig rig;
  EditForm& e = rig.editor;
  const ValueTextFunction text = ProgramValueText(rig.formatter);
  for (RKnob* k : e.RKnob1) k->SetValueText(text);
  for (VSlider* v : e.VSlider1) v->SetValueText(text);
  auto& f = rig.UserForm(kGT8, {});
  f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch("gt8/patch-1241-1.syx", 0, 0)));
  f.Document().RebuildPatchMap();
  rig.Open(f, 0, 0);
  EditorState& s = e.State();
  const std::vector<PageRoute> routes{kEveryControlPage};
  s.page.SetRoutes(routes);
  // Picking vowels, the manual off; the faders at their largest, smallest and in between.
  for (auto [i, v] : {std::pair{100, 0}, {101, 1}, {102, 3}, {18, 100}, {10, 0}, {53, 50}, {7, 100}, {4, 100}, {41, 3}})
    s.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
  s.PreviousPageCode = s.PageCode;
  s.PageCode = 818;
  s.page.ShowPage(-1);
  for (const PageBuildStep& step : s.page.LastBuild()) EXPECT_FALSE(step.skipped) << step.row << " " << step.why;
  // The narrowest value box holds "100".
  VSlider* narrow = e.VSlider1[0];
  ASSERT_EQ(narrow->LabelWidth(), 0);
  EXPECT_EQ(narrow->Text(), "100");
  EXPECT_LE(QFontMetrics(narrow->font()).horizontalAdvance("100"), Px(narrow->Model().Label().width) - 2);
  EXPECT_TRUE(e.RKnob1[3]->Off());
  e.show();
  SavePicture(e, "page-every-control.png");
}

}  // namespace
}  // namespace tnr::testing
