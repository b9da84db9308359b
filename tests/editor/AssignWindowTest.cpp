// The assign and pedal pages on the real editor window: the lists show what the assign editor
// fills, a pick and a drag of the user reach the patch, and pictures of the pages of each model,
// drawn with the program's data files and font.
#include <QSignalSpy>
#include <QWheelEvent>

#include "../bank/PictureRig.h"
#include "EditorRig.h"
#include "controls/DblVSlider.h"
#include "controls/Heading.h"
#include "controls/ValueArt.h"
#include "editor/AssignEditor.h"

namespace tnr::testing {
namespace {

using AssignWindowRig = WithEditor<WithProgramLook<WithDetailsPanel<FormRig>>>;

const char* AssignFixtureOf(int32_t model) {
  switch (model) {
    case kGT3: return "gt3/patch-650-2.syx";
    case kGT5: return "gt5/patch-654-1.syx";
    case kGT6: return "gt6/patch-898-1.syx";
    case kGT8: return "gt8/patch-1241-1.syx";
    default: return "gt10/patch-1763-1.syx";
  }
}

// The editor with a patch of the model from a bank window, as a double click opens it.
struct AssignWindow {
  AssignWindowRig rig;
  explicit AssignWindow(int32_t model) {
    TestForm& f = rig.UserForm(model, {});
    f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(AssignFixtureOf(model), 0, 0)));
    f.Document().RebuildPatchMap();
    f.Document().SetWindowCaption();
    rig.Open(f, 0, 0);
    EXPECT_TRUE(rig.editor.isVisible());
  }
  EditorState& State() { return rig.editor.State(); }
  EditForm& E() { return rig.editor; }
  uint8_t& Byte(int32_t i) { return State().EditBuffer[static_cast<size_t>(i)]; }
  void Show(int32_t code, int32_t choice) {
    State().AssignChoice = choice;
    State().PreviousPageCode = State().PageCode;
    State().PageCode = code;
    State().page.ShowPage(-1);
  }
};

TEST(AssignWindow, TheListsShowTheAssignAndTheUsersPicksReachThePatch) {
  AssignWindow w(kGT8);
  w.Show(867, 0);
  EditForm& e = w.E();
  const ListPart& params = w.State().page.combos[AssignEditor::kParamList];
  // The delay's parameters, the first selected, with their target numbers.
  EXPECT_EQ(e.Combo1->currentText(), "Delay");
  EXPECT_FALSE(e.Combo2->isEnabled());
  ASSERT_EQ(e.Combo3->count(), static_cast<int>(params.entries.size()));
  EXPECT_EQ(e.Combo3->itemData(0).toInt(), 417);
  EXPECT_EQ(e.Combo3->currentIndex(), 0);
  EXPECT_EQ(e.Combo3->itemText(0).toStdString(), params.entries[0].text);
  EXPECT_FALSE(e.Combo3->itemText(0).isEmpty());
  EXPECT_EQ(e.Combo4->currentText(), "CTL PEDAL");
  EXPECT_FALSE(e.Combo5->isEnabled());
  EXPECT_EQ(e.Combo3->Tag(), "8x-1False");
  EXPECT_TRUE(Shown(e.Picture1));
  EXPECT_TRUE(Shown(e.DblVSlider1) && Shown(e.DblVSlider2));
  EXPECT_EQ(e.Heading1->Text(), "ASSIGN 1");

  // The user steps the block list down to the chorus: its first parameter becomes the target.
  e.Combo1->setFocus();
  QTest::keyClick(e.Combo1, Qt::Key_Down);
  EXPECT_EQ(e.Combo1->currentText(), "Chorus");
  EXPECT_EQ(e.Combo3->itemData(e.Combo3->currentIndex()).toInt(), 439);
  EXPECT_EQ(w.Byte(525) * 128 + w.Byte(526), 439);

  // The user picks the FX-2 block (its switch becomes the target), its sixth type group (whose
  // list holds the switch too) and a parameter of the group.
  e.Combo1->setCurrentIndex(7);
  emit e.Combo1->activated(7);
  ASSERT_TRUE(e.Combo2->isEnabled());
  EXPECT_EQ(e.Combo2->count(), 33);
  EXPECT_EQ(w.Byte(525) * 128 + w.Byte(526), 203);
  e.Combo2->setCurrentIndex(5);
  emit e.Combo2->activated(5);
  EXPECT_EQ(e.Combo3->itemData(2).toInt(), 235);
  EXPECT_EQ(e.Combo3->currentIndex(), 0);
  e.Combo3->setCurrentIndex(3);
  emit e.Combo3->activated(3);
  EXPECT_EQ(w.Byte(525) * 128 + w.Byte(526), 236);

  // The internal pedal as source opens the trigger list.
  emit e.Combo4->activated(6);
  EXPECT_EQ(w.Byte(531), 6);
  EXPECT_TRUE(e.Combo5->isEnabled());

  // The user drags the target range's upper end from the top down to the groove's middle.
  DblVSlider* d = e.DblVSlider2;
  ASSERT_GT(d->Max(), 1);
  ASSERT_EQ(d->MaxValue(), d->Max());
  // (The control reaches left of the fader, where its value boxes may grow.)
  const QRect cap = TwipsToPixelRect(d->Model().Cap(1)).translated(d->FaderPos() - d->pos());
  const QPoint middle(cap.center().x(), TwipsToPixelRect(DblVSliderModel::kGroove).center().y());
  QTest::mousePress(d, Qt::LeftButton, {}, cap.center());
  QTest::mouseMove(d, middle);
  QTest::mouseRelease(d, Qt::LeftButton, {}, middle);
  EXPECT_GT(d->MaxValue(), 0);
  EXPECT_LT(d->MaxValue(), d->Max());
  EXPECT_EQ(w.State().page.ranges[1].maxValue, d->MaxValue());
  EXPECT_EQ(w.Byte(529) * 128 + w.Byte(530), d->MaxValue());
}

// A wheel notch over a closed list (the page presets, the assign page's lists) picks nothing: a
// list applies only what the user chose with a click or the keys. The wheel is the knob's or
// fader's under the pointer; over a list without one it does nothing.
TEST(AssignWindow, AWheelNotchOverAClosedListChangesAndSendsNothing) {
  AssignWindow w(kGT8);
  EditForm& e = w.E();
  e.show();
  auto notch = [](QWidget* over, int delta) {
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
  };
  auto sent = [&w] {
    w.rig.midi.clock.Advance(MidiLink::kLiveMs);
    w.rig.midi.clock.RunUntilIdle(60000);
    const size_t n = w.rig.midi.bus.SentMessages().size();
    w.rig.midi.bus.ClearSent();
    return n;
  };
  // The pre-amp page's presets: the next entry would copy the other channel, the one after that
  // apply an empty user slot.
  RunHook(w.State().hooks.OnOff2_Click, int16_t{5});
  ASSERT_EQ(w.State().PageCode, 827);
  ASSERT_GT(e.PresetSelection->count(), 3);
  ASSERT_TRUE(e.PresetSelection->isEnabled());
  sent();
  const std::array<uint8_t, kPatchBytes> buffer = w.State().EditBuffer;
  const std::string heading = e.Heading1->Text().toStdString();
  for (int delta : {-120, -120, 120}) notch(e.PresetSelection, delta);
  EXPECT_EQ(e.PresetSelection->currentIndex(), 0);
  EXPECT_EQ(w.State().EditBuffer, buffer);
  EXPECT_EQ(e.Heading1->Text().toStdString(), heading);
  EXPECT_EQ(sent(), 0u);

  // The assign page's target, parameter and source lists.
  w.Show(867, 0);
  sent();
  for (EditCombo* list : {e.Combo1, e.Combo3, e.Combo4}) {
    ASSERT_TRUE(Shown(list) && list->isEnabled()) << list->objectName().toStdString();
    const int index = list->currentIndex();
    notch(list, -120);
    notch(list, 120);
    notch(list, 120);
    EXPECT_EQ(list->currentIndex(), index) << list->objectName().toStdString();
  }
  EXPECT_EQ(w.State().EditBuffer, buffer);
  EXPECT_EQ(sent(), 0u);
}

// The pages as a user sees them: each assign page with a band between its ranges, each pedal page
// with its target; saved for a person to look at.
TEST(AssignWindow, PicturesOfTheAssignAndPedalPages) {
  struct Page {
    int32_t model, code, choice;
    const char* name;
  };
  const Page pages[] = {
      {kGT3, 331, 2, "assign-gt3.png"},     {kGT5, 528, 0, "assign-gt5.png"},
      {kGT8, 867, 0, "assign-gt8.png"},     {kGT10, 1081, 0, "assign-gt10.png"},
      {kGT3, 329, -2, "pedal-exp-gt3.png"}, {kGT5, 527, -1, "pedal-ctl-gt5.png"},
      {kGT6, 636, -1, "pedal-ctl-gt6.png"},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    AssignWindow w(p.model);
    const AssignRecordLayout& r = *AssignRecordOf(p.model);
    if (p.choice >= 0) {
      // A band that narrows: the source's middle to the target's whole range.
      const int32_t base = r.base + p.choice * r.stride;
      w.Byte(base + 8) = 32;
      w.Byte(base + 9) = 100;
    }
    w.Show(p.code, p.choice);
    for (const PageBuildStep& s : w.State().page.LastBuild()) EXPECT_FALSE(s.skipped) << s.row << " " << s.why;
    EXPECT_EQ(Shown(w.E().Picture1), p.choice >= 0);
    EXPECT_EQ(w.State().page.rangeBandShown, p.choice >= 0 && w.State().page.ranges[1].max > 0);
    // The page's vertical line keeps clear of the type selector the page frame meets: it neither
    // runs into the selector's row nor joins its border.
    EditForm& e = w.E();
    ASSERT_TRUE(e.SubFxFrame->isVisibleTo(&e));
    ASSERT_TRUE(e.Line2[0]->isVisibleTo(&e));
    const int lineTop = e.Line2[0]->mapTo(&e, QPoint(0, 0)).y();
    EXPECT_GE(lineTop, e.SubFxFrame->geometry().bottom() + 4);
    EXPECT_GE(e.Line2[0]->geometry().bottom(), e.FXFrame->height() - 1);
    SavePicture(w.E(), p.name);
  }
}

}  // namespace
}  // namespace tnr::testing
