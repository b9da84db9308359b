// The editor holds patch A unchanged while a click on patch B in the grid has the unit play B; a
// knob turned in the editor then has the unit play A with the change, not B with it. A click on B,
// the current patch of the grid, plays B again. Over a real MIDI bus, with the user's mouse and
// wheel on the bank window and the editor.
#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "../bank/SyxFormTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitLink.h"
#include "UnitPatch.h"
#include "bank/UnitSender.h"
#include "controls/RKnob.h"
#include "editor/EditForm.h"
#include "midi/MidiLink.h"

namespace tnr {
namespace {

using testing::FormRig;
using testing::TestForm;

class UnitFollowsEditorOverJack : public ::testing::TestWithParam<int32_t> {};

TEST_P(UnitFollowsEditorOverJack, AKnobTurnedAfterAClickOnAnotherPatchChangesTheEditorsPatch) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const int32_t model = GetParam();
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  e2e::UnitLink u(model, QString("gtsim-follow%1").arg(model), "tnr-e2e-follow");
  ASSERT_EQ(u.Open(), "");
  FormRig rig;
  LinkUnitSender sender(u.link);
  EditForm editor(EditFormServices{u.link, u.timers, rig.data, rig.labelFont, rig.windows});
  const e2e::Forwarding wiring(rig, sender, editor);

  TestForm& file = rig.UserForm(model, {{0, 0, false, "PATCH A"}, {0, 1, false, "PATCH B"}});
  const auto& patches = file.Document().AllPatches();
  const std::string a = e2e::UnitHex(patches[0]->Patch(), model);
  const std::string b = e2e::UnitHex(patches[1]->Patch(), model);
  file.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&file));
  const QPoint boxA = file.Grid().BoxRect(0, 0).center();
  const QPoint boxB = file.Grid().BoxRect(0, 1).center();

  // A double-clicked: the editor shows it and the unit plays it.
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, boxA);
  QTest::mouseDClick(&file.Grid(), Qt::LeftButton, {}, boxA);
  QTest::mouseRelease(&file.Grid(), Qt::LeftButton, {}, boxA);
  ASSERT_TRUE(editor.isVisible());
  ASSERT_EQ(e2e::TempPatchDiff(u.sim, u.query, a, model), "");
  const QString title = editor.windowTitle();

  // A click on B: the unit plays B, the editor still shows A.
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, boxB);
  ASSERT_EQ(e2e::TempPatchDiff(u.sim, u.query, b, model), "");
  EXPECT_EQ(editor.windowTitle(), title);
  EXPECT_EQ(e2e::UnitHex(editor.State().EditBuffer, model), a);

  // A knob turned in the editor: the unit plays A with the change.
  RKnob* knob = editor.RKnob1[0];
  ASSERT_TRUE(knob->isVisible());
  e2e::MoveOver(knob, QPoint(10, 10));
  const QPointF at(200, 200);
  QWheelEvent wheel(at, editor.mapToGlobal(at), QPoint(), QPoint(0, knob->Value() < knob->Max() ? 120 : -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&editor, &wheel);
  const std::string edited = e2e::UnitHex(editor.State().EditBuffer, model);
  ASSERT_NE(edited, a);
  EXPECT_EQ(e2e::TempPatchDiff(u.sim, u.query, edited, model), "");

  // B, still the grid's current patch, clicked again: the unit plays B.
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, boxB);
  EXPECT_EQ(e2e::TempPatchDiff(u.sim, u.query, b, model), "");
}

INSTANTIATE_TEST_SUITE_P(ThreeModels, UnitFollowsEditorOverJack, ::testing::Values(kGT8, kGT5, kGT10),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "GT" + std::to_string(i.param); });

}  // namespace
}  // namespace tnr
