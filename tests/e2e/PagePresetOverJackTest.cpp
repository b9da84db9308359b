// Page presets over a real MIDI bus: a patch opened from its bank window, a block's page shown, a
// factory preset chosen in the preset list; the preset's bytes and the block's switch land in the
// unit's temporary patch (a GT-5 takes its switch bits as one message and then the preset's bytes).
#include <QApplication>
#include <gtest/gtest.h>

#include "../bank/SyxFormTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitLink.h"
#include "UnitPatch.h"
#include "bank/UnitSender.h"
#include "editor/EditForm.h"
#include "files/FileBuffer.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "model/AddressMap.h"
#include "platform/QtLinkTimers.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

using testing::FormRig;
using testing::TestForm;

// Per model: a real patch, the block, its page, the factory record's place and length.
struct PresetCase {
  int32_t model;
  const char* fixture;
  int block;
  int32_t page;
  int32_t record;
  int32_t length;
  int32_t romSize;
  int32_t switchByte;  // the block's switch: the byte and its bit
  uint8_t switchBit;
};

constexpr PresetCase kPresetCases[] = {
    {kGT8, "gt8/patch-1241-1.syx", 5, 827, 1179, 17, 4783, 157, 1},
    {kGT5, "gt5/patch-654-1.syx", 7, 510, 465, 10, 5108, 2, 8},
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << "GT-" << c.model; }

class PagePresetOverJack : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PagePresetOverJack, APresetAppliedLandsInTheUnitsTemporaryPatch) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const PresetCase& c = GetParam();
  const int32_t model = c.model;
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  const QString name = QString("gtsim-preset%1").arg(model);
  e2e::SimProcess sim(model, name, MidiLink::kSysExInterval);
  ASSERT_TRUE(sim.Ready());
  RtMidiSystem midi("tnr-e2e-preset");
  MemorySettings store;
  MidiSettings settings;
  ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), (name + ":in").toStdString(), settings));
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link(midi.Ports(), timers, store, settings, log, systemData);
  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(sim.WaitConnected());

  const gtsim::Unit unit(model);
  const auto temps = unit.TempPatchAddresses();
  const auto at = std::find(temps.begin(), temps.end(), EditTempAddress(model));
  ASSERT_NE(at, temps.end());
  const std::string query = "patch temp " + std::to_string(at - temps.begin());

  FormRig rig;
  // The factory record: values a neutral patch does not hold.
  std::vector<uint8_t>& rom = rig.data.models[ModelSlot(model)].romBlock;
  rom.resize(static_cast<size_t>(c.romSize));
  for (int32_t j = 0; j < c.length; ++j) rom[static_cast<size_t>(c.record + j)] = static_cast<uint8_t>(5 + j);
  LinkUnitSender sender(link);
  EditForm editor(EditFormServices{link, timers, rig.data, rig.labelFont, rig.windows, nullptr, nullptr, nullptr,
                                   nullptr, &systemData});
  // The windows' commands reach the link and the editor of this test while both live.
  const e2e::Forwarding wiring(rig, sender, editor);

  TestForm& file = rig.NewForm(model);
  const testing::Bytes fileBytes = testing::ReadFixture(c.fixture);
  SyxLoadRequest request;
  request.path = std::string(TNR_FIXTURES_DIR) + "/" + c.fixture;
  request.name = request.path;
  request.bytes = fileBytes;
  request.newWindowFormat = model;
  ASSERT_TRUE(file.LoadSyxFile(request));
  cPatch& patch = *file.Document().AllPatches().front();
  if (model == kGT8) patch.SetData(160, 0);  // the pre-amp's channel A shown
  // The block off: the preset switches it on.
  patch.SetData(c.switchByte, static_cast<uint8_t>(patch.Data(c.switchByte) & ~c.switchBit));
  const int32_t line = file.Document().BankToSlot(patch.Bank());
  file.show();
  const QPoint box = file.Grid().BoxRect(line, patch.num()).center();
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseDClick(&file.Grid(), Qt::LeftButton, {}, box);
  QTest::mouseRelease(&file.Grid(), Qt::LeftButton, {}, box);
  ASSERT_TRUE(editor.isVisible());
  EditorState& s = editor.State();
  if (s.SelectedBlock != c.block) QTest::mouseClick(editor.OnOff2[c.block], Qt::LeftButton);
  ASSERT_EQ(s.PageCode, c.page);
  ASSERT_EQ(e2e::TempPatchDiff(sim, query, e2e::UnitHex(s.EditBuffer, model), model), "");

  // The user opens the list and chooses the first factory preset.
  const int entry = editor.PresetSelection->findText(QStringLiteral("P1: "), Qt::MatchStartsWith);
  ASSERT_GT(entry, 0);
  const auto before = s.EditBuffer;
  editor.PresetSelection->setCurrentIndex(entry);
  emit editor.PresetSelection->activated(entry);
  ASSERT_NE(s.EditBuffer, before);
  EXPECT_EQ(s.EditBuffer[static_cast<size_t>(s.BlockBaseIndex)], 5);
  EXPECT_EQ(s.EditBuffer[static_cast<size_t>(c.switchByte)] & c.switchBit, c.switchBit);
  EXPECT_EQ(e2e::TempPatchDiff(sim, query, e2e::UnitHex(s.EditBuffer, model), model), "");
}

INSTANTIATE_TEST_SUITE_P(TwoModels, PagePresetOverJack, ::testing::ValuesIn(kPresetCases),
                         [](const ::testing::TestParamInfo<PresetCase>& i) { return "GT" + std::to_string(i.param.model); });

}  // namespace
}  // namespace tnr
