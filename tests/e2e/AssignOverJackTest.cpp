// The assign and pedal pages over a real MIDI bus: a patch double-clicked in a bank window opens in
// the editor; on each assign and pedal page of its model the user picks a target block, a type
// group and a target, chooses the source and the trigger and drags both range faders, and the
// simulated unit's temporary patch follows every choice byte for byte.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <gtest/gtest.h>

#include "../bank/SyxFormTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitLink.h"
#include "UnitPatch.h"
#include "bank/UnitSender.h"
#include "controls/CheckGlyph.h"
#include "controls/DblVSlider.h"
#include "controls/ValueArt.h"
#include "editor/AssignEditor.h"
#include "editor/AssignTargets.h"
#include "editor/EditForm.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/PatchLayout.h"
#include "platform/QtLinkTimers.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

using testing::FormRig;
using testing::TestForm;

// The user's pick of a list entry.
void Pick(EditCombo* c, int index) {
  ASSERT_TRUE(c->isVisible());
  ASSERT_TRUE(c->isEnabled());
  ASSERT_LT(index, c->count());
  c->setCurrentIndex(index);
  emit c->activated(index);
}

// The user drags one end of a range fader (0 lower, 1 upper) by `dy` pixels.
void Drag(DblVSlider* d, int end, int dy) {
  ASSERT_TRUE(d->isVisible());
  const QPoint from = TwipsToPixelRect(d->Model().Cap(end)).translated(d->FaderPos() - d->pos()).center();
  QTest::mousePress(d, Qt::LeftButton, {}, from);
  QTest::mouseMove(d, from + QPoint(0, dy));
  QTest::mouseRelease(d, Qt::LeftButton, {}, from + QPoint(0, dy));
}

struct AssignPage {
  int32_t code;
  int32_t choice;  // -2 EXP pedal, -1 CTL pedal, 0.. assign
  int32_t block;   // a target block with type groups
};

std::vector<AssignPage> PagesOf(int32_t model) {
  switch (model) {
    case kGT3: return {{329, -2, 6}, {330, -1, 0}, {331, 0, 6}};
    case kGT5: return {{526, -2, 8}, {527, -1, 8}, {528, 1, 8}};
    case kGT6: return {{636, -1, 5}};
    case kGT8: return {{867, 2, 7}};
    default: return {{1081, 3, 5}};
  }
}

// The block selector's place of the assign block.
int AssignBlockOf(int32_t model) {
  switch (model) {
    case kGT3: return 11;
    case kGT5: return 14;
    case kGT6: return 10;
    case kGT8: return 12;
    default: return 13;
  }
}

// The type selector's choice of a pedal or an assign.
int ChoiceOf(int32_t model, int32_t choice) {
  if (model == kGT8) return choice + 1;
  if (model == kGT10) return choice;
  return choice + 2;
}

// The user opens the page of a pedal or an assign: the assign block in the block selector (a click
// on the block already selected would switch it), then the pedal or assign in the type selector.
void ShowAssignPage(EditForm& editor, int32_t model, const AssignPage& page) {
  EditorState& s = editor.State();
  const int block = AssignBlockOf(model);
  if (s.SelectedBlock != block) QTest::mouseClick(editor.OnOff2[static_cast<size_t>(block)], Qt::LeftButton);
  ASSERT_EQ(s.SelectedBlock, block);
  const int choice = ChoiceOf(model, page.choice);
  if (s.SubFxChecks->Selected() != choice) {
    e2e::Wait(EditorState::kLockOutMs + 50);
    CheckGlyph* image = editor.SubFxImage[static_cast<size_t>(choice)];
    ASSERT_TRUE(image->isVisible());
    e2e::MoveOver(image, QPoint(5, 5));
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
  }
  ASSERT_EQ(s.AssignChoice, page.choice);
}

class AssignOverJack : public ::testing::TestWithParam<int32_t> {};

TEST_P(AssignOverJack, TheUnitFollowsEveryChoiceOfTheAssignAndPedalPages) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const int32_t model = GetParam();
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  const QString name = QString("gtsim-assign%1").arg(model);
  e2e::UnitLink u(model, name, "tnr-e2e-assign", true);
  ASSERT_EQ(u.Open(), "");
  e2e::SimProcess& sim = u.sim;
  QtTimerFactory& timers = u.timers;
  MidiLink& link = u.link;
  bool& empty = u.empty;
  const std::string& query = u.query;

  FormRig rig;
  LinkUnitSender sender(link);
  EditForm editor(EditFormServices{link, timers, rig.data, rig.labelFont, rig.windows});
  // The windows' commands reach the link and the editor of this test while both live.
  const e2e::Forwarding wiring(rig, sender, editor);

  TestForm& file = rig.NewForm(model);
  const testing::Bytes bytes = testing::ReadFixture(e2e::FixtureOf(model));
  SyxLoadRequest request;
  request.path = std::string(TNR_FIXTURES_DIR) + "/" + e2e::FixtureOf(model);
  request.name = request.path;
  request.bytes = bytes;
  request.newWindowFormat = model;
  ASSERT_TRUE(file.LoadSyxFile(request));
  cPatch& patch = *file.Document().AllPatches().front();
  const int32_t line = file.Document().BankToSlot(patch.Bank());
  file.show();

  // The double click: the first click plays the patch, the second opens it in the editor.
  empty = false;
  const QPoint box = file.Grid().BoxRect(line, patch.num()).center();
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseDClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseRelease(&file.Grid(), Qt::LeftButton, {}, box);
  ASSERT_TRUE(editor.isVisible());
  ASSERT_TRUE(editor.Edits(file.Document()));
  QElapsedTimer clock;
  clock.start();
  while (!empty && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(empty);
  std::string before = e2e::UnitHex(editor.State().EditBuffer, model);
  ASSERT_EQ(e2e::TempPatchDiff(sim, query, before, model), "");

  const AssignRecordLayout& record = *AssignRecordOf(model);
  for (const AssignPage& page : PagesOf(model)) {
    SCOPED_TRACE(page.code);
    ShowAssignPage(editor, model, page);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(editor.State().PageCode, page.code);
    // A block with type groups, one of its groups, a parameter of the group.
    Pick(editor.Combo1, page.block);
    ASSERT_EQ(editor.Combo2->count(), AssignGroupCount(model, page.block));
    Pick(editor.Combo2, 2);
    Pick(editor.Combo3, std::min(3, editor.Combo3->count() - 1));
    if (page.choice >= 0) {
      // The internal pedal with a trigger; the source's active range narrowed from both ends.
      Pick(editor.Combo4, record.internalPedal);
      Pick(editor.Combo5, 2);
      Drag(editor.DblVSlider1, 0, -30);
      Drag(editor.DblVSlider1, 1, 40);
    }
    // The target range's upper end down, its lower end up.
    Drag(editor.DblVSlider2, 1, 50);
    Drag(editor.DblVSlider2, 0, -20);

    // The patch holds what the page shows.
    const EditorState& st = editor.State();
    auto field = [&](AssignField f) { return AssignFieldIndex(model, page.choice, f); };
    auto pair = [&](int32_t i) { return st.EditBuffer[static_cast<size_t>(i)] * 128 + st.EditBuffer[static_cast<size_t>(i) + 1]; };
    const int32_t picked = editor.Combo3->itemData(editor.Combo3->currentIndex()).toInt();
    const int32_t target = field(AssignField::kTarget);
    EXPECT_EQ(record.oneByteTarget ? st.EditBuffer[static_cast<size_t>(target)] : pair(target), picked);
    EXPECT_EQ(pair(field(AssignField::kTargetMin)), editor.DblVSlider2->MinValue());
    EXPECT_EQ(pair(field(AssignField::kTargetMax)), editor.DblVSlider2->MaxValue());
    if (page.choice >= 0) {
      EXPECT_EQ(st.EditBuffer[static_cast<size_t>(field(AssignField::kSource))], record.internalPedal);
      EXPECT_EQ(st.EditBuffer[static_cast<size_t>(field(AssignField::kTrigger))], 2);
      EXPECT_EQ(st.EditBuffer[static_cast<size_t>(field(AssignField::kActiveLow))], editor.DblVSlider1->MinValue());
      EXPECT_EQ(st.EditBuffer[static_cast<size_t>(field(AssignField::kActiveHigh))], editor.DblVSlider1->MaxValue());
    }
    const std::string edited = e2e::UnitHex(st.EditBuffer, model);
    EXPECT_NE(edited, before) << "the page's choices changed the patch";
    EXPECT_EQ(e2e::TempPatchDiff(sim, query, edited, model), "");
    before = edited;
  }
}

INSTANTIATE_TEST_SUITE_P(EachModel, AssignOverJack, ::testing::Values(kGT3, kGT5, kGT6, kGT8, kGT10),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "GT" + std::to_string(i.param); });

}  // namespace
}  // namespace tnr
