// The patch editor over a real MIDI bus: a patch double-clicked in a bank window opens in the
// editor, the editor link sets the unit's pedal parameters to 0 in its temporary patch, and
// activating the editor window ends the link, which gives the unit the editor's values back.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "../bank/SyxFormTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitLink.h"
#include "UnitPatch.h"
#include "bank/UnitSender.h"
#include "editor/EditForm.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "platform/QtLinkTimers.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

using testing::FormRig;
using testing::TestForm;

void Activate(QWidget& w) {
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

class EditorOverJack : public ::testing::TestWithParam<int32_t> {};

TEST_P(EditorOverJack, ActivatingTheEditorEndsTheEditorLinkOnTheUnit) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const int32_t model = GetParam();
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  const QString name = QString("gtsim-edit%1").arg(model);
  e2e::UnitLink u(model, name, "tnr-e2e-editor", true);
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
  // Every pedal parameter holds a value that the link's 0 differs from, so that its return shows.
  for (int i : EditLinkBytes(model))
    if (patch.Data(i) == 0) patch.SetData(i, 1);
  const int32_t line = file.Document().BankToSlot(patch.Bank());
  file.show();
  Activate(file);

  // The double click: the first click plays the patch, the second opens it in the editor.
  empty = false;
  const QPoint box = file.Grid().BoxRect(line, patch.num()).center();
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseDClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseRelease(&file.Grid(), Qt::LeftButton, {}, box);
  ASSERT_TRUE(editor.isVisible());
  ASSERT_TRUE(editor.Edits(file.Document()));
  EXPECT_TRUE(link.updateLink);
  QElapsedTimer clock;
  clock.start();
  while (!empty && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(empty);
  const std::string edited = e2e::UnitHex(editor.State().EditBuffer, model);
  ASSERT_EQ(e2e::TempPatch(sim, query, edited, model), edited);

  // The editor link: the pedal parameters of the temporary patch go to 0.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  bool on = true;
  link.SetEditLink(on, editor.State().EditBuffer, model);
  ASSERT_TRUE(on);
  std::array<uint8_t, kPatchBytes> zeroed = editor.State().EditBuffer;
  for (int i : EditLinkBytes(model)) zeroed[static_cast<size_t>(i)] = 0;
  const std::string linked = e2e::UnitHex(zeroed, model);
  ASSERT_NE(linked, edited);
  EXPECT_EQ(e2e::TempPatch(sim, query, linked, model), linked);

  // The user goes to another window and back to the editor: the link ends and the unit has the
  // editor's patch again.
  QWidget elsewhere;
  elsewhere.resize(200, 100);
  elsewhere.show();
  Activate(elsewhere);
  ASSERT_TRUE(link.editLink);
  Activate(editor);
  EXPECT_FALSE(link.editLink);
  EXPECT_EQ(e2e::TempPatch(sim, query, edited, model), edited);
}

INSTANTIATE_TEST_SUITE_P(TwoModels, EditorOverJack, ::testing::Values(kGT10, kGT8),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "GT" + std::to_string(i.param); });

}  // namespace
}  // namespace tnr
