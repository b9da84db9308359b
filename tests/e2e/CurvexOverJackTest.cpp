// The EQ plug-in over a real MIDI bus: a real patch in its bank window is played on the unit's
// temporary patch, the built Curvex library is run on it by the program's plug-in host, a drag of
// the low-mid gain reaches the unit at once and alone (a GT-5 gets its whole patch, its effect slot
// as stored), and Cancel puts the unit's temporary patch back byte for byte.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

#include "../bank/SyxFormTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitLink.h"
#include "UnitPatch.h"
#include "files/UserMessages.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/ValueFormatter.h"
#include "platform/QtLinkTimers.h"
#include "platform/RtMidiPorts.h"
#include "shell/HostInterface.h"
#include "shell/PlugInContract.h"
#include "shell/PlugInHost.h"
#include "shell/WebFavourites.h"

namespace tnr {
namespace {

struct CurvexCase {
  int32_t model;
  const char* fixture;
  int gainByte;  // the patch EQ's low-mid gain: the second gain knob
};

constexpr CurvexCase kCurvexCases[] = {
    {kGT8, "gt8/patch-1241-1.syx", 203},
    {kGT5, "gt5/patch-654-1.syx", 75},
};

void PrintTo(const CurvexCase& c, std::ostream* os) { *os << "GT-" << c.model; }

class NoMessages : public UserMessages {
 public:
  void ShowMessage(const std::string& text, MessageIcon, int) override { ADD_FAILURE() << text; }
  bool AskRetryCancel(const std::string& text, MessageIcon, int) override {
    ADD_FAILURE() << text;
    return false;
  }
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon, int) override {
    ADD_FAILURE() << text;
    return MessageAnswer::kCancel;
  }
  bool AskYesNo(const std::string& text, MessageIcon, int) override {
    ADD_FAILURE() << text;
    return false;
  }
};

class CurvexOverJack : public ::testing::TestWithParam<CurvexCase> {};

TEST_P(CurvexOverJack, ADragReachesTheUnitAndCancelPutsThePatchBack) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const CurvexCase& c = GetParam();
  const int32_t model = c.model;
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  const QString name = QString("gtsim-curvex%1").arg(model);
  e2e::UnitLink u(model, name, "tnr-e2e-curvex");
  ASSERT_EQ(u.Open(), "");
  e2e::SimProcess& sim = u.sim;
  SystemDataStore& systemData = u.systemData;
  MidiLink& link = u.link;
  bool& empty = u.empty;
  const std::string& query = u.query;

  // The fixture in a bank window, selected, and played on the unit's temporary patch.
  testing::FormRig rig;
  testing::TestForm& file = rig.NewForm(model);
  const testing::Bytes fileBytes = testing::ReadFixture(c.fixture);
  SyxLoadRequest request;
  request.path = std::string(TNR_FIXTURES_DIR) + "/" + c.fixture;
  request.name = request.path;
  request.bytes = fileBytes;
  request.newWindowFormat = model;
  ASSERT_TRUE(file.LoadSyxFile(request));
  cPatch& patch = *file.Document().AllPatches().front();
  file.Document().SetSelectedCell(file.Document().BankToSlot(patch.Bank()), patch.num());
  file.Document().SelectPatch();
  ASSERT_EQ(file.Document().onePatch(), &patch);
  file.show();
  empty = false;
  SendPatch(link, patch, EditTempAddress(model));
  QElapsedTimer clock;
  clock.start();
  while (!empty && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(empty);
  const std::string opened = e2e::UnitHex(patch.Patch(), model);
  ASSERT_EQ(e2e::TempPatchDiff(sim, query, opened, model), "");

  // The program's host with the built library in a "Plugins" folder of its own.
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("Plugins"));
  const QString library = QStringLiteral(TNR_CURVEX_LIBRARY);
  ASSERT_TRUE(QFile::copy(library, QDir(dir.path()).filePath("Plugins/" + QFileInfo(library).fileName())));
  ValueFormatter formatter(rig.data, systemData);
  ProgramFont font;
  Favourites favourites;
  cInterface hostObject(HostServices{formatter, link, systemData, rig.data, rig.themes, font, favourites},
                        PackVersion(2, 7, 1));
  NoMessages messages;
  PlugInHost host(hostObject, messages);
  host.LoadPlugIns(QDir(dir.path()).filePath("Plugins"));
  ASSERT_EQ(host.AddInCount(), 1);

  // What the drag leaves on the unit: the new gain, and nothing else; a GT-5's whole patch leaves
  // the slot that holds another effect as stored.
  const int before = patch.Data(c.gainByte);
  const int top = 45 + static_cast<int>(std::floor((40 - before) * (159.0 / 40) + 0.5));
  const float p = static_cast<float>(top - 40 - 45);
  const int after = p < 0 ? 40 : static_cast<int>(std::floor(40 - 40 * p / 159 + 0.5));
  ASSERT_NE(after, before);
  std::array<uint8_t, kPatchBytes> dragged = patch.Patch();
  dragged[size_t(c.gainByte)] = uint8_t(after);
  if (model == kGT5) {
    ASSERT_NE(dragged[81], 3);  // the fixture's slot holds another effect
  }

  bool shown = false;
  std::string heard = "not run";
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    shown = true;
    auto* levels = d->findChild<QWidget*>(QStringLiteral("LevelSlider"));
    auto* cancel = d->findChild<QWidget*>(QStringLiteral("CtrlButton2"));
    if (!levels || !cancel) {
      d->reject();
      return;
    }
    const QPoint knob(27 + 6, top + 6);
    QTest::mousePress(levels, Qt::LeftButton, {}, knob);
    QTest::mouseMove(levels, knob - QPoint(0, 20));
    QTest::mouseMove(levels, knob - QPoint(0, 40));
    QTest::mouseRelease(levels, Qt::LeftButton, {}, knob - QPoint(0, 40));
    heard = e2e::TempPatchDiff(sim, query, e2e::UnitHex(dragged, model), model);
    QTest::mousePress(cancel, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(cancel, Qt::LeftButton, {}, QPoint(10, 10));
  });
  host.RunAddInOnPatch(file.AddIns(), 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(heard, "");
  // Cancel: the unit holds the patch as it is stored, and the patch is unchanged.
  EXPECT_EQ(e2e::TempPatchDiff(sim, query, opened, model), "");
  EXPECT_EQ(e2e::UnitHex(patch.Patch(), model), opened);
  EXPECT_FALSE(patch.Modified());
}

INSTANTIATE_TEST_SUITE_P(Models, CurvexOverJack, ::testing::ValuesIn(kCurvexCases),
                         [](const auto& info) { return "GT" + std::to_string(info.param.model); });

}  // namespace
}  // namespace tnr
