// The patch editor over a real MIDI bus: a patch double-clicked in a bank window opens in the
// editor, the editor link sets the unit's pedal parameters to 0 in its temporary patch, and
// activating the editor window ends the link, which gives the unit the editor's values back. A
// box of the effect chain dragged to a new place: the unit plays the new order at once.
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
#include "editor/BlockSelector.h"
#include "editor/EditForm.h"
#include "editor/EffectChain.h"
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

// The first chain box that can go to another place, and a marker it may be dropped onto there;
// -1, -1 for none.
std::pair<int, int> AMove(EditForm& e) {
  EffectChain& chain = e.Commands().chain;
  const ChainBytes* bytes = ChainBytesOf(e.State().Model);
  for (int s = 0; s < bytes->positions; ++s) {
    if (e.FxBox[static_cast<size_t>(s)]->isHidden()) continue;
    for (int t = 0; t <= bytes->positions; ++t)
      if ((t < s || t > s + 1) && !e.FxDropImage[static_cast<size_t>(t)]->isHidden() &&
          chain.ChainMoveAllowed(static_cast<int16_t>(s), static_cast<int16_t>(t)))
        return {s, t};
  }
  return {-1, -1};
}

TEST_P(EditorOverJack, ADroppedChainBoxLandsInTheUnitsTemporaryPatch) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const int32_t model = GetParam();
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  e2e::UnitLink u(model, QString("gtsim-chain%1").arg(model), "tnr-e2e-chain");
  ASSERT_EQ(u.Open(), "");
  FormRig rig;
  LinkUnitSender sender(u.link);
  EditForm editor(EditFormServices{u.link, u.timers, rig.data, rig.labelFont, rig.windows});
  const e2e::Forwarding wiring(rig, sender, editor);

  TestForm& file = rig.NewForm(model);
  SyxLoadRequest request;
  request.path = std::string(TNR_FIXTURES_DIR) + "/" + e2e::FixtureOf(model);
  request.name = request.path;
  const std::vector<uint8_t> fileBytes = testing::ReadFixture(e2e::FixtureOf(model));
  request.bytes = fileBytes;
  request.newWindowFormat = model;
  ASSERT_TRUE(file.LoadSyxFile(request));
  cPatch& patch = *file.Document().AllPatches().front();
  // A chain as the unit sets it up (the GT-10's with both branches), each effect once.
  const ChainBytes* chain = ChainBytesOf(model);
  const std::vector<uint8_t> order =
      model == kGT10 ? std::vector<uint8_t>{0, 1, 16, 2, 4, 67, 69, 17, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
                     : std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  ASSERT_EQ(static_cast<int32_t>(order.size()), chain->positions);
  for (size_t i = 0; i < order.size(); ++i) patch.SetData(chain->first + static_cast<int>(i), order[i]);
  file.show();
  Activate(file);
  const QPoint cell = file.Grid().BoxRect(file.Document().BankToSlot(patch.Bank()), patch.num()).center();
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, cell);
  QTest::mouseDClick(&file.Grid(), Qt::LeftButton, {}, cell);
  QTest::mouseRelease(&file.Grid(), Qt::LeftButton, {}, cell);
  ASSERT_TRUE(editor.isVisible());
  const std::string opened = e2e::UnitHex(editor.State().EditBuffer, model);
  ASSERT_EQ(e2e::TempPatch(u.sim, u.query, opened, model), opened);

  // The master page shows the chain; the user drags a box onto another place.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  const BlockPages* pages = BlockPagesOf(model);
  for (size_t b = 0; b < editor.OnOff2.size() && editor.State().PageCode != pages->masterPage; ++b)
    if (editor.OnOff2[b] && !editor.OnOff2[b]->isHidden()) QTest::mouseClick(editor.OnOff2[b], Qt::LeftButton);
  ASSERT_EQ(editor.State().PageCode, pages->masterPage);
  const auto [s, t] = AMove(editor);
  ASSERT_GE(s, 0);
  const std::array<uint8_t, kPatchBytes> before = editor.State().EditBuffer;
  QWidget* box = editor.FxBox[static_cast<size_t>(s)];
  QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
  const QPoint over = box->mapFrom(editor.MasterFrame, editor.FxDropImage[static_cast<size_t>(t)]->geometry().center());
  QTest::mouseMove(box, over);
  QTest::mouseRelease(box, Qt::LeftButton, {}, over);
  ASSERT_NE(editor.State().EditBuffer, before);
  EXPECT_FALSE(editor.State().ChainDragging);

  // Nothing else sends the patch: the unit holds the new order because the drop sent it.
  const std::string dropped = e2e::UnitHex(editor.State().EditBuffer, model);
  EXPECT_EQ(e2e::TempPatchDiff(u.sim, u.query, dropped, model), "");
}

INSTANTIATE_TEST_SUITE_P(TwoModels, EditorOverJack, ::testing::Values(kGT10, kGT8),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "GT" + std::to_string(i.param); });

}  // namespace
}  // namespace tnr
