// The three transfer panels as the user sees them, driven by the simulated unit on the loopback
// bus; pictures of each for GT-8 and GT-10 go to the build folder.
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "TransferRig.h"
#include "controls/Button.h"
#include "controls/ProgressBar.h"
#include "transfer/BulkFromPcControl.h"
#include "transfer/BulkToPcControl.h"
#include "transfer/LoadOnePatchControl.h"
#include "midi/PatchSenders.h"
#include "platform/Registry.h"
#include "foundation/SystemFont.h"

namespace tnr {
namespace {

using testing::FakeBankWindow;
using testing::FakeReceiveHost;
using testing::TransferRig;

// Grabs the widget as it is drawn now and saves it under TNR_PICTURE_DIR, making the folder first;
// a failed save is only an EXPECT failure, so the test's later checks still run.
void SavePicture(QWidget& w, const QString& name) {
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(w.grab().save(QString(TNR_PICTURE_DIR) + "/" + name));
}

// The rig with the program's look: the blue shading and a plain font.
struct PanelRig {
  // Declared first because members are built in declaration order: the services below take the
  // rig's link, input, buffer, settings, store, messages and clock, so the rig must exist before
  // them.
  TransferRig r;
  MemorySettings user, machine;
  Registry registry{user, machine};
  // Themes needs the registry, and the registry needs both settings stores, so these declarations
  // have to stay in this order.
  Themes themes{registry, {}};
  ProgramFont font;
  TransferServices services{r.link, r.input, r.buffer, r.settings, r.store, r.messages, r.clock, themes, font};

  // Shading and font are set after every member is built; tests that need another size change
  // FontSize afterwards, as the lost-output test does.
  explicit PanelRig(int32_t model) : r(model) {
    themes.CurrentShadingScheme = 0;
    themes.SetShadingColours();
    font.FontName = "DejaVu Sans";
    font.FontSize = 8;
  }
};

// ASSERT_TRUE in a helper returns only from Click, not from the test, so a hidden button skips the
// click and the test goes on and fails on its next checks.
void Click(Button* b) {
  ASSERT_TRUE(b->isVisible());
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
}

TEST(TransferPanels, LoadOnePatchShowsTheModeTheProgressAndDone) {
  // The same steps run for each model; only kGT5 shows the unit's steps.
  for (int32_t model : {kGT8, kGT10, kGT5}) {
    SCOPED_TRACE(model);
    PanelRig t(model);
    t.r.unit.Fill(4);
    FakeBankWindow window(model, "Bank");
    // The panel reaches its window through this callback; window is declared before the panel, so
    // it is destroyed after it and the pointer stays valid.
    LoadOnePatchControl panel(t.services, [&]() -> TransferWindow* { return &window; });
    QSignalSpy finished(&panel, &LoadOnePatchControl::Finished);
    panel.show();
    panel.Transfer().RequestPatch(1, 2, model);
    EXPECT_EQ(panel.PatchLine()->text(), "Loading patch " + QString::fromStdString(RequestPatchID(model, 1, 2)));
    EXPECT_EQ(panel.UnitStepsShown(), model == kGT5);
    EXPECT_FALSE(panel.DoneButton()->isVisible());
    // Part of the reply after 200 units of the fake clock is enough to bring up Done and the
    // progress bar.
    t.r.clock.Advance(200);  // part of the reply
    EXPECT_TRUE(panel.DoneButton()->isVisible());
    EXPECT_TRUE(panel.ProgressBar1()->isVisible());
    if (model == kGT8) SavePicture(panel, "load-one-patch-gt8.png");
    if (model == kGT5) SavePicture(panel, "load-one-patch-gt5.png");
    // A further 1100 with no reply moves the panel on to checking, with the bar at 100%.
    t.r.clock.Advance(1100);  // the unit has fallen quiet for a while
    EXPECT_EQ(panel.PatchLine()->text(), "Checking data...");
    EXPECT_EQ(panel.ProgressBar1()->Caption(), "100%");
    if (model == kGT10) SavePicture(panel, "load-one-patch-gt10.png");
    // Finished comes from the Done click, not from the end of the reply, and the window's
    // loadPatchDone runs once.
    EXPECT_EQ(finished.count(), 0);
    Click(panel.DoneButton());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(window.loadPatchDoneCalls, 1);
  }
  // Cancel ends the panel too.
  PanelRig t(kGT8);
  FakeBankWindow window(kGT8, "Bank");
  LoadOnePatchControl panel(t.services, [&]() -> TransferWindow* { return &window; });
  QSignalSpy finished(&panel, &LoadOnePatchControl::Finished);
  panel.show();
  panel.Transfer().RequestPatch(0, 0, kGT8);
  // Cancel also emits Finished, but the window is never told a patch was loaded.
  Click(panel.CancelButton());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(window.loadPatchDoneCalls, 0);
}

TEST(TransferPanels, APortThatWillNotOpenIsSaidInThePanel) {
  {
    PanelRig t(kGT10);
    // With the output failing, the request cannot be sent, and the panel shows
    // LoadOnePatch::kOutputFailed in its patch line.
    t.r.bus.SetOutputFails(true);
    FakeBankWindow window(kGT10, "Bank");
    LoadOnePatchControl panel(t.services, [&]() -> TransferWindow* { return &window; });
    panel.show();
    panel.Transfer().RequestPatch(1, 2, kGT10);
    EXPECT_TRUE(panel.PatchLine()->isVisible());
    EXPECT_EQ(panel.PatchLine()->text(), LoadOnePatch::kOutputFailed);
    SavePicture(panel, "load-one-patch-gt10-no-output.png");
  }
  PanelRig t(kGT8);
  t.r.bus.SetOutputFails(true);
  FakeBankWindow window(kGT8, "Bank");
  // One patch gives the bulk send something to send.
  auto& p = window.patches.emplace_back(std::make_unique<cPatch>());
  p->SetPatchFormat(kGT8);
  p->SetName("Lead");
  BulkFromPcControl panel(t.services, [&]() -> TransferWindow* { return &window; });
  panel.CalcNumMessages();
  panel.show();
  Click(panel.OkButton());
  EXPECT_TRUE(panel.OkButton()->isVisible());
  // Found by object name; ASSERT stops the test before a null label is used.
  const QLabel* said = panel.findChild<QLabel*>(QStringLiteral("EndLine"));
  ASSERT_TRUE(said);
  EXPECT_TRUE(said->isVisible());
  EXPECT_EQ(said->text(), BulkFromPc::kOutputFailed);
  SavePicture(panel, "bulk-send-gt8-no-output.png");
}

TEST(TransferPanels, BulkSendGuidesTheUserAndShowsEachPatchAndTheEnd) {
  for (int32_t model : {kGT8, kGT10}) {
    SCOPED_TRACE(model);
    PanelRig t(model);
    FakeBankWindow window(model, "Bank");
    // Three patches in banks 0 to 2, each at number 1; labels count from one, so bank 1 number 1
    // shows as "2-2".
    for (int k = 0; k < 3; ++k) {
      auto& p = window.patches.emplace_back(std::make_unique<cPatch>());
      p->SetPatchFormat(model);
      p->SetBank(k);
      p->SetNum(1);
      p->SetName("Lead " + std::to_string(k + 1));
    }
    BulkFromPcControl panel(t.services, [&]() -> TransferWindow* { return &window; });
    QSignalSpy finished(&panel, &BulkFromPcControl::Finished);
    panel.CalcNumMessages();
    panel.show();
    EXPECT_EQ(panel.Line(0)->text(), model == kGT8 ? "1. Press System a few times to display the MIDI menu,"
                                                   : "1. Press Utility a few times to display the MIDI menu,");
    EXPECT_EQ(panel.Line(3)->text(), "on the GT-" + QString::number(model) + " to save the data.");
    EXPECT_EQ(panel.Line(4)->isVisible(), model == kGT8);
    EXPECT_EQ(panel.OkButton()->ButtonText(), "Start");
    EXPECT_FALSE(panel.SendingLabel()->isVisible());
    SavePicture(panel, model == kGT8 ? "bulk-send-gt8-ready.png" : "bulk-send-gt10-ready.png");

    Click(panel.OkButton());
    // The test steps the clock 52 for each message, so one patch's messages plus five puts the
    // send inside the second patch.
    t.r.clock.Advance((MessagesPerPatch(model) + 5) * 52);  // into the second patch
    EXPECT_FALSE(panel.OkButton()->isVisible());
    EXPECT_TRUE(panel.SendingLabel()->isVisible());
    EXPECT_EQ(panel.PatchLabel()->text(), "2-2: Lead 2");
    EXPECT_TRUE(panel.ProgressBar1()->isVisible());
    SavePicture(panel, model == kGT8 ? "bulk-send-gt8-sending.png" : "bulk-send-gt10-sending.png");

    // 10000 is enough for all three patches; afterwards the buttons read Re-send and Done, and the
    // bar and sending label are hidden.
    t.r.clock.Advance(10000);
    EXPECT_EQ(panel.OkButton()->ButtonText(), "Re-send");
    EXPECT_EQ(panel.CancelButton()->ButtonText(), "Done");
    EXPECT_FALSE(panel.ProgressBar1()->isVisible());
    EXPECT_FALSE(panel.SendingLabel()->isVisible());
    // The end is said in words, in the place of the patch being sent.
    EXPECT_TRUE(panel.EndLine()->isVisible());
    EXPECT_EQ(panel.EndLine()->text(), "Send complete: 3 patches reached the GT-" + QString::number(model) + ".");
    // The end text takes the sending label's place, at the same height.
    EXPECT_EQ(panel.EndLine()->y(), panel.SendingLabel()->y());
    if (model == kGT8) {
      SavePicture(panel, "bulk-send-gt8-complete.png");
      // Re-send, and the output port is given up while the first patch leaves: the two patches
      // after it never reach the unit, and the panel names them.
      Click(panel.OkButton());
      // Five messages into the re-send, the saved output port is dropped; the first patch is
      // counted as reached, and 2-2 and 3-2 are named as not whole.
      t.r.clock.Advance(5 * 52);
      t.r.settings.outPort = kNoPortSaved;
      t.r.clock.Advance(10000);
      EXPECT_EQ(panel.OkButton()->ButtonText(), "Re-send");
      EXPECT_TRUE(panel.EndLine()->isVisible());
      EXPECT_EQ(panel.EndLine()->text(), "Send complete: 1 of 3 patches reached the GT-8. Did not reach the GT-8 "
                                         "whole: 2-2, 3-2. Press Re-send to send again.");
      SavePicture(panel, "bulk-send-gt8-not-whole.png");
    }
    // Cancel, now labelled Done, ends the panel: one Finished for each model.
    Click(panel.CancelButton());
    EXPECT_EQ(finished.count(), 1);
  }
}

// The unit's MIDI device is unplugged while a bulk send runs: the send ends, naming the patches
// that did not reach the unit, and once the device is back Re-send sends them all. The font is a
// quarter larger than the rig's: the panel makes room for the whole of what it says.
TEST(TransferPanels, ABulkSendWhoseOutputIsLostEndsAndReSendsOnceItIsBack) {
  PanelRig t(kGT8);
  // 10 is a quarter larger than the rig's 8 (8 × 1.25 = 10).
  t.font.FontSize = 10;
  // A saved output port 0 named "Out", together with the device poll, lets the link notice when
  // that device goes and when it comes back.
  t.r.store.CreateSection("Output");
  t.r.store.SetNumber("Output", "Port ID", 0);
  t.r.store.SetText("Output", "Port Name", "Out");
  t.r.link.StartDevicePoll();
  FakeBankWindow window(kGT8, "Bank");
  constexpr int kPatches = 20;
  for (int k = 0; k < kPatches; ++k) {
    auto& p = window.patches.emplace_back(std::make_unique<cPatch>());
    p->SetPatchFormat(kGT8);
    p->SetBank(k);
    p->SetNum(0);
    p->SetName("Lead " + std::to_string(k + 1));
  }
  BulkFromPcControl panel(t.services, [&]() -> TransferWindow* { return &window; });
  panel.CalcNumMessages();
  panel.show();
  Click(panel.OkButton());
  t.r.clock.Advance(3 * 52);
  // All output devices vanish three messages into the send; after a poll the port reads kPortGone
  // and the send has ended as kComplete.
  t.r.bus.SetOutputDevices({});
  t.r.clock.Advance(3000);  // the device lists are polled, then the ports checked again
  EXPECT_EQ(t.r.settings.outPort, kPortGone);
  EXPECT_EQ(panel.Transfer().GetState(), BulkFromPc::State::kComplete);
  EXPECT_EQ(panel.OkButton()->ButtonText(), "Re-send");
  EXPECT_FALSE(panel.SendingLabel()->isVisible());
  ASSERT_TRUE(panel.EndLine()->isVisible());
  const std::string said = panel.EndLine()->text().toStdString();
  // rfind with position 0 can only match at the start, so this checks that the text begins with
  // the prefix.
  EXPECT_EQ(said.rfind("Send complete: 1 of 20 patches reached the GT-8. The MIDI output was lost. Not sent to "
                       "the GT-8: ",
                       0),
            0u)
      << said;
  // The whole paragraph has room above the panel's foot.
  EXPECT_LE(panel.EndLine()->heightForWidth(panel.EndLine()->width()), panel.EndLine()->height());
  EXPECT_NE(said.find(" more. Press Re-send once it is back."), std::string::npos) << said;
  // Patch 1-1 (bank 0, number 0) was the one that reached the unit, so it must not be among the
  // names.
  EXPECT_EQ(said.find(" 1-1,"), std::string::npos) << said;
  SavePicture(panel, "bulk-send-gt8-output-lost.png");

  // When "Out" is listed again, the next poll restores port 0 from the saved Port ID.
  t.r.bus.SetOutputDevices({{"Out", true}});
  t.r.clock.Advance(3000);
  EXPECT_EQ(t.r.settings.outPort, 0);
  // Clearing the bus first means only the re-send is counted: 20 patches times the messages per
  // patch, each sent as DT1.
  t.r.bus.ClearSent();
  Click(panel.OkButton());
  // Two extra message slots per patch leave room to finish.
  t.r.clock.Advance(kPatches * (MessagesPerPatch(kGT8) + 2) * 52);
  EXPECT_EQ(panel.Transfer().GetState(), BulkFromPc::State::kComplete);
  EXPECT_EQ(panel.EndLine()->text(), "Send complete: 20 patches reached the GT-8.");
  EXPECT_EQ(t.r.Sent(kDT1).size(), static_cast<size_t>(kPatches * MessagesPerPatch(kGT8)));
}

// Every instruction line of the Bulk Load panel shows whole above its status strip, at the
// program font the system gives and at one a quarter larger; the list keeps a few rows.
TEST(TransferPanels, BulkLoadLinesFitAboveTheStatusStripAtTheProgramFontAndALargerOne) {
  ProgramFont systemFont;
  // The real system font is used, so the check depends on the machine; a size of zero would make
  // the scaling meaningless.
  GetSystemFont(systemFont, nullptr);
  ASSERT_GT(systemFont.FontSize, 0);
  for (const float scale : {1.0f, 1.25f}) {
    SCOPED_TRACE(systemFont.FontName + " " + std::to_string(systemFont.FontSize * scale));
    PanelRig t(kGT8);
    t.font = systemFont;
    t.font.FontSize = systemFont.FontSize * scale;
    FakeReceiveHost host(t.r.buffer);
    FakeBankWindow mine(kGT8, "My Sounds.syx");
    host.windows = {&mine};
    ASSERT_TRUE(t.r.link.OpenMIDIInput());
    BulkToPcControl panel(t.services, host);
    panel.show();
    // With a row chosen, the instruction lines are shown and can be measured.
    panel.SyxList()->setCurrentRow(1);
    const int strip = 3870 / 15;  // the status strip's frame
    // Each of the first twelve lines that is visible and has text must end above the strip, fit
    // its text in width and height, and stay inside the panel.
    for (int i = 0; i < 12; ++i) {
      const QLabel* line = panel.Line(i);
      if (!line->isVisibleTo(&panel) || line->text().isEmpty()) continue;
      SCOPED_TRACE(line->text().toStdString());
      const QFontMetrics metrics(line->font());
      EXPECT_LE(line->geometry().bottom(), strip);
      EXPECT_LE(metrics.horizontalAdvance(line->text()), line->contentsRect().width());
      EXPECT_LE(metrics.height(), line->contentsRect().height());
      EXPECT_LE(line->geometry().right(), panel.width());
    }
    // At either font size the list still shows at least three rows.
    EXPECT_GE(panel.SyxList()->height(), 3 * panel.SyxList()->sizeHintForRow(0));
    // The height stays at 324 for both font sizes; only the layout inside changes.
    EXPECT_EQ(panel.height(), 324);  // the main window is as high as the design
    SavePicture(panel, scale == 1.0f ? "bulk-receive-font-100.png" : "bulk-receive-font-125.png");
  }
}

TEST(TransferPanels, BulkReceiveListsTheWindowsAndTakesEnterAndEscape) {
  for (int32_t model : {kGT8, kGT10}) {
    SCOPED_TRACE(model);
    PanelRig t(model);
    FakeReceiveHost host(t.r.buffer);
    // One window of another model and a presets window are listed as well; the list keeps the
    // host's order, with row 0 current at first.
    FakeBankWindow mine(model, "My Sounds.syx"), other(kGT6, "Untitled 1"), presets(model, "Presets", true);
    host.windows = {&other, &presets, &mine};
    ASSERT_TRUE(t.r.link.OpenMIDIInput());
    BulkToPcControl panel(t.services, host);
    QSignalSpy finished(&panel, &BulkToPcControl::Finished);
    panel.show();
    ASSERT_EQ(panel.SyxList()->count(), 3);
    EXPECT_EQ(panel.SyxList()->item(2)->text(), "My Sounds.syx  (GT-" + QString::number(model) + ")");
    EXPECT_EQ(panel.SyxList()->currentRow(), 0);
    // OK and the last-message line stay hidden until data comes in.
    EXPECT_FALSE(panel.OkButton()->isVisible());
    EXPECT_FALSE(panel.LastMessage()->isVisible());
    panel.SyxList()->setCurrentRow(2);  // the user chooses the window
    EXPECT_EQ(panel.Line(0)->text(), model == kGT8 ? "2. Press System a few times to display the MIDI menu,"
                                                   : "2. Press System and scroll right to the MIDI menu,");
    EXPECT_EQ(panel.FirstArrow()->isVisible(), model == kGT8);
    SavePicture(panel, model == kGT8 ? "bulk-receive-gt8.png" : "bulk-receive-gt10.png");

    // The unit's bulk dump arrives on the bus; after 1500 the OK button and last message show, and
    // the status text has moved from "0".
    t.r.unit.Fill(3);
    t.r.Schedule(t.r.unit.BulkDump());
    t.r.clock.Advance(1500);
    EXPECT_TRUE(panel.OkButton()->isVisible());
    EXPECT_TRUE(panel.LastMessage()->isVisible());
    EXPECT_NE(panel.StatusText()->text(), "0");
    if (model == kGT8) SavePicture(panel, "bulk-receive-gt8-receiving.png");
    // Return in the list finishes the panel and loads once into the chosen window, mine.
    QTest::keyClick(panel.SyxList(), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(host.loads, 1);
    EXPECT_EQ(host.loadedInto, &mine);
  }
  // Escape with the list in the focus cancels.
  PanelRig t(kGT8);
  FakeReceiveHost host(t.r.buffer);
  ASSERT_TRUE(t.r.link.OpenMIDIInput());
  BulkToPcControl panel(t.services, host);
  QSignalSpy finished(&panel, &BulkToPcControl::Finished);
  panel.show();
  // Escape emits Finished without any load.
  QTest::keyClick(panel.SyxList(), Qt::Key_Escape);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(host.loads, 0);
}

}  // namespace
}  // namespace tnr
