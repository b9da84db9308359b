// The page presets on the real editor window, on the user's path: a patch opened from its bank
// window, a block's page shown, a preset chosen in the list (its bytes and the block switch leave
// the output), an edit clearing the mark, and "Add" opening the user preset dialog, where Enter
// stores and Esc closes. Pictures of the dialog and of an open preset list.
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "../bank/PictureRig.h"
#include "EditorRig.h"
#include "controls/Button.h"
#include "controls/Heading.h"
#include "editor/PresetDialog.h"
#include "model/AddressMap.h"

namespace tnr::testing {
namespace {

using PresetWindowRig = WithEditor<WithProgramLook<WithDetailsPanel<FormRig>>>;

struct PresetWindow {
  PresetWindowRig rig;
  explicit PresetWindow(int32_t model) {
    TestForm& f = rig.UserForm(model, {{0, 0}});
    rig.Open(f, 0, 0);
    rig.editor.show();
  }
  EditForm& E() { return rig.editor; }
  EditorState& S() { return rig.editor.State(); }
  void Select(int block, int32_t assignChoice = 0) {
    S().AssignChoice = assignChoice;
    S().SelectedBlock = -1;
    RunHook(S().hooks.OnOff2_Click, static_cast<int16_t>(block));
  }
  std::vector<uint8_t>& Rom() { return rig.data.models[ModelSlot(S().Model)].romBlock; }
  std::vector<std::vector<uint8_t>> Sent() {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    std::vector<std::vector<uint8_t>> out;
    for (const auto& m : rig.midi.bus.SentMessages()) out.push_back(m.bytes);
    rig.midi.bus.ClearSent();
    return out;
  }
  std::vector<uint8_t> DT1(int32_t index, std::vector<uint8_t> data) {
    return rig.midi.link.BuildMessage(ParamIndexToAddress(index, S().PatchBaseAddress, S().Model), data, S().Model,
                                      MidiLink::kDataSet);
  }
  std::vector<std::string> List() { return Items(*E().PresetSelection); }
  std::string Heading() { return E().Heading1->Text().toStdString(); }
  // Opens the dialog by "Add" and runs `with` on it while it is open.
  void WithDialog(const std::function<void(AddUserPreset&)>& with) {
    bool opened = false;
    E().Presets().dialogOpened = [&](AddUserPreset& d) {
      opened = true;
      with(d);
    };
    emit E().AddPreset->Click();
    E().Presets().dialogOpened = nullptr;
    EXPECT_TRUE(opened);
  }
};

TEST(PresetWindow, AGT8PreampPresetIsChosenSentAndMarkedUntilTheNextEdit) {
  PresetWindow w(kGT8);
  for (int j = 0; j < 12; ++j) w.Rom()[4063 + j] = static_cast<uint8_t>("Warm Clean  "[j]);
  std::vector<uint8_t> record(17);
  for (int j = 0; j < 17; ++j) record[j] = static_cast<uint8_t>(j + 3);
  std::copy(record.begin(), record.end(), w.Rom().begin() + 1179);
  w.S().EditBuffer[160] = 0;  // channel A
  w.Select(5);
  ASSERT_EQ(w.S().PageCode, 827);
  const auto list = w.List();
  ASSERT_EQ(list.size(), 22u);
  EXPECT_EQ(list[0], "Presets --------");
  EXPECT_EQ(list[1], "Copy from PreAmp B");
  EXPECT_EQ(list[2].substr(0, 4), "U1: ");
  EXPECT_EQ(list[12], "P1: Warm Clean  ");
  EXPECT_TRUE(w.E().AddPreset->Enabled());
  w.Sent();

  w.E().PresetSelection->setCurrentIndex(12);  // the user's choice
  emit w.E().PresetSelection->activated(12);
  EXPECT_EQ(std::vector<uint8_t>(w.S().EditBuffer.begin() + 163, w.S().EditBuffer.begin() + 180), record);
  EXPECT_EQ(w.S().EditBuffer[157], 1);
  const auto sent = w.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], w.DT1(163, record));
  EXPECT_EQ(sent[1], w.DT1(157, {1}));
  EXPECT_EQ(w.E().PresetSelection->currentIndex(), 12);
  EXPECT_TRUE(w.Heading().ends_with("   [P1: Warm Clean]")) << w.Heading();

  // A knob turned: the mark goes and the list shows its header; the next turn changes no more.
  w.E().Editing().live.RKnob1_Change(0, 5);
  EXPECT_FALSE(w.Heading().ends_with("]")) << w.Heading();
  EXPECT_EQ(w.E().PresetSelection->currentIndex(), 0);
  EXPECT_EQ(w.S().BlockPresetText[5], "");
}

TEST(PresetWindow, TheDialogListsTheSlotsAndStoresOnEnter) {
  PresetWindow w(kGT8);
  w.Select(5);
  for (int j = 0; j < 12; ++j) w.rig.store.Set(17905 + 4 * 120 + j, static_cast<uint8_t>("Old Name    "[j]));
  w.Select(4);
  w.Select(5);
  w.WithDialog([&](AddUserPreset& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "User presets...");
    EXPECT_EQ(d.List1()->count(), 10);
    EXPECT_EQ(d.List1()->currentRow(), 0);
    EXPECT_EQ(d.Text1()->text().toStdString(), "Old Name    ");
    EXPECT_EQ(d.Text1()->maxLength(), 12);
    // The hint names the program's own system data editor and where the main window offers it,
    // all of it in view.
    EXPECT_EQ(d.Label1(1)->text().toStdString(),
              "Use Rackdata to send the data to the GT-8 (in the main window: GT System Data, then System Data)");
    const QLabel* hint = d.Label1(1);
    EXPECT_LE(hint->heightForWidth(hint->width()), hint->height());
    EXPECT_LE(hint->geometry().right(), d.width());
    EXPECT_LT(hint->geometry().bottom(), d.OkButton()->y());
    EXPECT_EQ(d.Label1(0)->text().toStdString(), "Select preset to replace :");
    EXPECT_EQ(d.Label1(2)->text().toStdString(), "New preset name :");
    SavePicture(d, "preset-dialog-gt8.png");
    d.List1()->setCurrentRow(2);
    d.Text1()->setText("Crunchy");
    QTest::keyClick(d.Text1(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(w.rig.store.Get(17905 + 4 * 120 + 2 * 12), 'C');
  EXPECT_EQ(w.rig.store.Get(17905 + 4 * 120 + 2 * 12 + 11), ' ');
  EXPECT_EQ(w.List()[4], "U3: Crunchy     ");
  EXPECT_TRUE(w.Heading().ends_with("   [Crunchy]")) << w.Heading();

  // Esc in the list or in the name box closes without storing.
  for (bool inList : {true, false})
    w.WithDialog([&](AddUserPreset& d) {
      d.List1()->setCurrentRow(2);
      d.Text1()->setText("Gone");
      QTest::keyClick(inList ? static_cast<QWidget*>(d.List1()) : d.Text1(), Qt::Key_Escape);
      EXPECT_FALSE(d.isVisible());
    });
  EXPECT_EQ(w.rig.store.Get(17905 + 4 * 120 + 2 * 12), 'C');

  // The picture of the open list.
  w.E().PresetSelection->showPopup();
  SavePicture(*w.E().PresetSelection->view()->window(), "preset-list-gt8.png");
  w.E().PresetSelection->hidePopup();
}

TEST(PresetWindow, TheSlotsOfEachModelAndNoAddOnTheGT6) {
  struct Case {
    int32_t model;
    int block;
    int slotCount;
    int nameLength;
  };
  for (const Case c : {Case{kGT3, 3, 4, 11}, Case{kGT5, 4, 5, 11}, Case{kGT8, 0, 5, 12}, Case{kGT8, 4, 10, 12},
                       Case{kGT10, 1, 10, 12}}) {
    PresetWindow w(c.model);
    w.Select(c.block);
    ASSERT_TRUE(w.E().AddPreset->Enabled()) << c.model << " " << c.block;
    w.WithDialog([&](AddUserPreset& d) {
      EXPECT_EQ(d.List1()->count(), c.slotCount) << c.model << " " << c.block;
      EXPECT_EQ(d.Text1()->maxLength(), c.nameLength);
      d.CancelClick();
    });
  }
  PresetWindow w(kGT6);
  w.Select(2);
  EXPECT_GT(w.List().size(), 1u);
  EXPECT_FALSE(w.E().AddPreset->Enabled());
}

TEST(PresetWindow, PagesWithoutPresetsShowAnEmptyListAndNoAdd) {
  PresetWindow w(kGT10);
  w.Select(2);
  ASSERT_EQ(w.S().PageCode, 1003);
  ASSERT_EQ(w.List().size(), 22u);
  RunHook(w.S().hooks.GoButton_Click, int16_t{0});
  ASSERT_EQ(w.S().PageCode, 1004);
  EXPECT_TRUE(w.List().empty());
  EXPECT_FALSE(w.E().AddPreset->Enabled());
  w.Select(12);
  ASSERT_EQ(w.S().PageCode, 1080);
  EXPECT_TRUE(w.List().empty());
  EXPECT_FALSE(w.E().AddPreset->Enabled());
}

}  // namespace
}  // namespace tnr::testing
