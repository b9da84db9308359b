// Live editing over a real MIDI bus, for every model: a patch double-clicked in its bank window
// opens in the editor; a knob and a two-byte knob turned by the wheel at once, while the opened
// patch is still on its way, the block switched off on its selector and another type chosen land
// in the unit's temporary patch (a GT-5 gets its whole patch). With the editor link on, the
// unit's switches move the editor's focus (the CTL pedal backwards once a GT-10 bank window was
// activated) and its expression pedal sets the focused knob, which lands there too. The pages
// are test layouts: three knobs on the block's pages.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "../bank/SyxFormTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitLink.h"
#include "UnitPatch.h"
#include "bank/UnitSender.h"
#include "controls/CheckGlyph.h"
#include "controls/RKnob.h"
#include "editor/EditForm.h"
#include "editor/PageLayout.h"
#include "files/FileBuffer.h"
#include "midi/MidiInput.h"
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

// Per model: a real patch, a block with two types (its type byte and first page), and the bytes
// of a plain knob and of a two-byte knob shown on the block's pages.
struct LiveCase {
  int32_t model;
  const char* fixture;
  int block, typeByte, firstPage;
  int32_t knob, twoByte;
};

constexpr LiveCase kCases[] = {
    {kGT3, "gt3/patch-650-1.syx", 1, 27, 306, 28, 84},
    {kGT5, "gt5/patch-654-1.syx", 1, 33, 502, 34, 88},
    {kGT6, "gt6/patch-670-1.syx", 1, 44, 609, 45, 114},
    {kGT8, "gt8/patch-1241-1.syx", 1, 132, 822, 133, 342},
    {kGT10, "gt10/patch-2045-1.syx", 0, 65, 1000, 66, 357},
};

void Wheel(QWidget& w, int delta) {
  const QPointF at(200, 200);
  QWheelEvent wheel(at, w.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &wheel);
}

// The knob turned one step by the wheel, up unless it stands at its top.
void TurnByWheel(EditForm& e, RKnob* knob) {
  e2e::MoveOver(knob, QPoint(10, 10));
  Wheel(e, knob->Value() < knob->Max() ? 120 : -120);
}

void PrintTo(const LiveCase& c, std::ostream* os) { *os << "GT-" << c.model; }

class LiveEditOverJack : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveEditOverJack, EditsAndPedalsLandInTheUnitsTemporaryPatch) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const LiveCase& c = GetParam();
  const int32_t model = c.model;
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  const QString name = QString("gtsim-live%1").arg(model);
  e2e::UnitLink u(model, name, "tnr-e2e-live", true);
  ASSERT_EQ(u.Open(), "");
  e2e::SimProcess& sim = u.sim;
  RtMidiSystem& midi = u.midi;
  MemorySettings& store = u.store;
  MidiSettings& settings = u.settings;
  MidiLog& log = u.log;
  QtTimerFactory& timers = u.timers;
  MidiLink& link = u.link;
  const std::string& query = u.query;
  FileBuffer buffer;
  MidiInput input(midi.Input(), timers, settings, log, buffer, store);
  const MidiInputConnection inputWiring = ConnectMidiInput(link, input);
  ASSERT_TRUE(link.OpenMIDIInput());

  FormRig rig;
  LinkUnitSender sender(link);
  EditForm editor(EditFormServices{link, timers, rig.data, rig.labelFont, rig.windows});
  // The pedals drive the editor while it is shown; a bank window's activation tells them its model.
  input.editTarget = [&editor] { return editor.PedalTarget(); };
  rig.shared.ActiveWindowIsGT10Set = [&input](bool gt10) { input.SetGT10Window(gt10); };
  struct Wiring {
    FormRig& rig;
    ~Wiring() {
      rig.editor.forward = nullptr;
      rig.unit.forward = nullptr;
      rig.shared.ActiveWindowIsGT10Set = nullptr;
    }
  } wiring{rig};
  rig.unit.forward = &sender;
  rig.editor.forward = &editor;

  // The block's two pages show three knobs.
  const PageRow rows[] = {page::Frame(), page::Base(), page::Offset(), page::Knob(0, page::At(c.knob), 600, 900, 0),
                          page::Knob(1, page::At(c.twoByte), 1500, 900, 0),
                          page::Knob(2, page::At(c.knob + 1), 2400, 900, 0)};
  std::vector<PageRoute> routes(ProgramPageRoutes().begin(), ProgramPageRoutes().end());
  for (PageRoute& r : routes)
    if (r.model == model && (r.code == c.firstPage || r.code == c.firstPage + 1)) r.rows = rows;
  editor.State().page.SetRoutes(routes);

  TestForm& file = rig.NewForm(model);
  const testing::Bytes fileBytes = testing::ReadFixture(c.fixture);
  SyxLoadRequest request;
  request.path = std::string(TNR_FIXTURES_DIR) + "/" + c.fixture;
  request.name = request.path;
  request.bytes = fileBytes;
  request.newWindowFormat = model;
  ASSERT_TRUE(file.LoadSyxFile(request));
  cPatch& patch = *file.Document().AllPatches().front();
  patch.SetData(c.typeByte, 0);
  const int32_t line = file.Document().BankToSlot(patch.Bank());
  file.show();
  file.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&file));
  ASSERT_EQ(input.EditLink().gt10Window, model == kGT10);

  // The double click: the first click plays the patch, the second opens it in the editor.
  const QPoint box = file.Grid().BoxRect(line, patch.num()).center();
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseDClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseRelease(&file.Grid(), Qt::LeftButton, {}, box);
  ASSERT_TRUE(editor.isVisible());
  EditorState& s = editor.State();

  // The block selected (a click on the selected one would switch it), its page shows the knobs.
  if (s.SelectedBlock != c.block) QTest::mouseClick(editor.OnOff2[c.block], Qt::LeftButton);
  ASSERT_EQ(s.PageCode, c.firstPage);
  ASSERT_TRUE(editor.RKnob1[0]->isVisible() && editor.RKnob1[1]->isVisible());
  // The guitarist turns the knobs at once, while most of the opened patch still waits in the
  // queue: the rest of the patch must not undo the turns on the unit.
  ASSERT_GT(link.TxQueueCount(), MessagesPerPatch(model) / 2);
  const auto before = s.EditBuffer;
  TurnByWheel(editor, editor.RKnob1[0]);
  TurnByWheel(editor, editor.RKnob1[1]);
  EXPECT_NE(s.EditBuffer[static_cast<size_t>(c.knob)], before[static_cast<size_t>(c.knob)]);
  EXPECT_NE(std::vector<uint8_t>(s.EditBuffer.begin() + c.twoByte, s.EditBuffer.begin() + c.twoByte + 2),
            std::vector<uint8_t>(before.begin() + c.twoByte, before.begin() + c.twoByte + 2));
  const std::string turned = e2e::UnitHex(s.EditBuffer, model);
  EXPECT_EQ(e2e::TempPatchDiff(sim, query, turned, model), "");

  // The selected block's switch, then the block's second type.
  QTest::mouseClick(editor.OnOff2[c.block], Qt::LeftButton);
  const std::string switched = e2e::UnitHex(s.EditBuffer, model);
  ASSERT_NE(switched, turned);
  EXPECT_EQ(e2e::TempPatchDiff(sim, query, switched, model), "");
  e2e::Wait(EditorState::kLockOutMs + 50);
  ASSERT_TRUE(editor.SubFxImage[1]->isVisible());
  e2e::MoveOver(editor.SubFxImage[1], QPoint(5, 5));
  QTest::mouseClick(editor.SubFxImage[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(s.EditBuffer[static_cast<size_t>(c.typeByte)], 1);
  EXPECT_EQ(s.PageCode, c.firstPage + 1);
  const std::string typed = e2e::UnitHex(s.EditBuffer, model);
  EXPECT_EQ(e2e::TempPatchDiff(sim, query, typed, model), "");

  // The editor link on: the pedal parameters of the temporary patch go to 0 and the focus blinks.
  bool on = true;
  link.SetEditLink(on, s.EditBuffer, model);
  ASSERT_TRUE(on);
  editor.Hooks().StartEditFocusBlink();
  ASSERT_EQ(s.EditFocusIndex, 0);
  const auto linked = [&] {
    std::array<uint8_t, kPatchBytes> b = s.EditBuffer;
    for (int i : EditLinkBytes(model)) b[static_cast<size_t>(i)] = 0;
    return e2e::UnitHex(b, model);
  };
  ASSERT_EQ(e2e::TempPatchDiff(sim, query, linked(), model), "");
  // A switch other than the CTL pedal, pressed and let go, steps forwards.
  const auto press = [&](int controller) {
    ASSERT_EQ(sim.Ask("cc 0 " + std::to_string(controller) + " 127"), "ok");
    ASSERT_EQ(sim.Ask("cc 0 " + std::to_string(controller) + " 0"), "ok");
    e2e::Wait(MidiInput::kEditInterval * 4);
  };
  press(settings.ctlCC + 1);
  EXPECT_EQ(s.EditFocusIndex, 1);
  // The expression pedal all the way sets the focused two-byte knob to its top.
  ASSERT_EQ(sim.Ask("cc 0 " + std::to_string(settings.pdlCC) + " 127"), "ok");
  e2e::Wait(MidiInput::kEditInterval * 4);
  EXPECT_EQ(editor.RKnob1[1]->Value(), editor.RKnob1[1]->Max());
  EXPECT_EQ(e2e::TempPatchDiff(sim, query, linked(), model), "");
  // The CTL pedal steps backwards on a GT-10 window's patch, forwards on the others.
  press(settings.ctlCC);
  EXPECT_EQ(s.EditFocusIndex, model == kGT10 ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, LiveEditOverJack, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LiveCase>& i) { return "GT" + std::to_string(i.param.model); });

}  // namespace
}  // namespace tnr
