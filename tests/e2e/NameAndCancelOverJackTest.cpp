// The editor's header and Cancel over a real MIDI bus: a patch double-clicked in its bank window
// is renamed in the name entry, and the new name lands in the unit's temporary patch (a GT-5
// takes it with its closing byte); on a GT-10 a user category renamed in the category entry lands
// in the unit's system data, and Cancel after the edits leaves the unit playing the patch as the
// bank window holds it.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QThread>
#include <gtest/gtest.h>

#include "../bank/SyxFormTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitLink.h"
#include "UnitPatch.h"
#include "bank/UnitSender.h"
#include "controls/Button.h"
#include "controls/Heading.h"
#include "editor/EditForm.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "platform/QtLinkTimers.h"
#include "model/PatchLayout.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

using testing::FormRig;
using testing::TestForm;

// Asks until the unit answers `want` (or a few seconds went by); the last answer.
std::string AskUntil(e2e::SimProcess& sim, const std::string& query, const std::string& want) {
  QElapsedTimer t;
  t.start();
  std::string got;
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    got = sim.Ask(query);
    if (got == want) break;
    QThread::msleep(20);
  } while (t.elapsed() < 4000);
  return got;
}

struct NameCase {
  int32_t model;
  const char* fixture;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << "GT-" << c.model; }

class NameOverJack : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameOverJack, RenamesLandInTheUnitAndCancelPlaysTheBankWindowsPatch) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const int32_t model = GetParam().model;
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  const QString name = QString("gtsim-name%1").arg(model);
  e2e::UnitLink u(model, name, "tnr-e2e-name");
  ASSERT_EQ(u.Open(), "");
  e2e::SimProcess& sim = u.sim;
  QtTimerFactory& timers = u.timers;
  SystemDataStore& systemData = u.systemData;
  MidiLink& link = u.link;
  const std::string& query = u.query;

  FormRig rig;
  LinkUnitSender sender(link);
  EditForm editor(EditFormServices{link, timers, rig.data, rig.labelFont, rig.windows, nullptr, nullptr, nullptr,
                                   nullptr, &systemData});
  // The windows' commands reach the link and the editor of this test while both live.
  const e2e::Forwarding wiring(rig, sender, editor);

  TestForm& file = rig.NewForm(model);
  const testing::Bytes fileBytes = testing::ReadFixture(GetParam().fixture);
  SyxLoadRequest request;
  request.path = std::string(TNR_FIXTURES_DIR) + "/" + GetParam().fixture;
  request.name = request.path;
  request.bytes = fileBytes;
  request.newWindowFormat = model;
  ASSERT_TRUE(file.LoadSyxFile(request));
  cPatch& patch = *file.Document().AllPatches().front();
  const int32_t line = file.Document().BankToSlot(patch.Bank());
  file.show();

  // The double click plays the patch and opens it in the editor.
  const QPoint box = file.Grid().BoxRect(line, patch.num()).center();
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseDClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseRelease(&file.Grid(), Qt::LeftButton, {}, box);
  ASSERT_TRUE(editor.isVisible());
  EditorState& s = editor.State();
  const std::string held = e2e::UnitHex(patch.Patch(), model);
  ASSERT_EQ(AskUntil(sim, query, held), held);

  // The name typed on the master page's chain frame, committed by Enter.
  editor.MasterFrame->show();
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  editor.NameEntry->setFocus();
  editor.NameEntry->setText("RENAMED");
  QTest::keyClick(editor.NameEntry, Qt::Key_Return);
  EXPECT_NE(patch.Name(), "RENAMED");
  const std::string renamed = e2e::UnitHex(s.EditBuffer, model);
  ASSERT_NE(renamed, held);
  EXPECT_EQ(AskUntil(sim, query, renamed), renamed);

  if (model == kGT10) {
    // User category 3 chosen and renamed: the category byte in the temporary patch, the name in
    // the system data.
    for (int k = 0; k < 80; ++k) systemData.Set(19361 + k, ' ');
    editor.CategorySelect->setValue(16);
    ASSERT_EQ(s.EditBuffer[16], 3);
    editor.Category->setFocus();
    editor.Category->setText("ABCD");
    QTest::keyClick(editor.Category, Qt::Key_Return);
    EXPECT_EQ(AskUntil(sim, "read 00000218 8", "4142434420202020"), "4142434420202020");
    const std::string categorised = e2e::UnitHex(s.EditBuffer, model);
    EXPECT_EQ(AskUntil(sim, query, categorised), categorised);
  }

  // Cancel: the unit plays the patch as the bank window holds it again, which kept nothing.
  QTest::mouseClick(editor.Cancel, Qt::LeftButton);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(e2e::UnitHex(patch.Patch(), model), held);
  EXPECT_EQ(AskUntil(sim, query, held), held);
}

INSTANTIATE_TEST_SUITE_P(Models, NameOverJack,
                         ::testing::Values(NameCase{kGT5, "gt5/patch-654-1.syx"},
                                           NameCase{kGT10, "gt10/patch-2045-1.syx"}));

}  // namespace
}  // namespace tnr
