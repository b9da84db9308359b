/*
 * Tests for the panel that receives a bulk dump from the unit and loads it into a bank window or a
 * new file. Each `Receive` rig opens the MIDI input the way the main window would, then builds the
 * panel over the rig's link, input, file buffer, settings, store and message sink. A fake host
 * lists the bank windows and records every load. The simulated unit then sends patch data on a
 * scheduled timeline, and the clock is advanced until the panel finishes by itself or the test
 * presses Ok or Cancel. The tests check the file list, the instruction lines, the counters shown,
 * where the data was loaded, and that the input and the file buffer are released.
 */
#include "transfer/BulkToPc.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "TransferRig.h"
#include "platform/QtSettingsStore.h"

namespace tnr {
namespace {

using testing::FakeBankWindow;
using testing::FakeReceiveHost;
using testing::ModelBytes;
using testing::TransferRig;

// A bulk-receive panel shown after the main window opened the input, on the rig.
struct Receive {
  TransferRig r;
  // The fake host holds the window list the panel reads and counts the loads; it works on the
  // rig's file buffer.
  FakeReceiveHost host{r.buffer};
  // Created only in `Show`, after the input is open.
  std::unique_ptr<BulkToPc> rx;
  int finished = 0;

  // `deviceId` sets the device id the simulated unit answers with.
  explicit Receive(int32_t model, uint8_t deviceId = 0) : r(model, deviceId) {}
  void Show(SettingsStore* store = nullptr) {
    // The panel is built over an input that is already open, so a failure here stops the test
    // before the panel exists.
    ASSERT_TRUE(r.link.OpenMIDIInput());
    // A store given by the caller replaces the rig's own store; the AutoId test uses this to write
    // to an INI file.
    rx = std::make_unique<BulkToPc>(r.link, r.input, r.buffer, r.settings, store ? *store : r.store, r.messages, host);
    rx->finished = [this] { ++finished; };
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (const FileListItem& i : rx->View().items) out.push_back(i.text);
    return out;
  }
  // The text of the selected list item; this assumes `selected` is a valid index.
  std::string Chosen() const { return rx->View().items[static_cast<size_t>(rx->View().selected)].text; }
  // The unit dumps its user memory; the receive ends by itself after it fell quiet.
  void Dump(const gtsim::DumpOptions& options = {}) {
    // Queues the unit's whole dump on the rig's timeline.
    r.Schedule(r.unit.BulkDump(options));
    // Up to 1200 × 100 ms = 120 s of clock, stopping as soon as the panel reports it has finished.
    for (int k = 0; k < 1200 && finished == 0; ++k) r.clock.Advance(100);
  }
  // The port counts as open at `kOpen` or any later state.
  bool InputOpen() { return r.link.Input().State() >= PortState::kOpen; }
};

TEST(BulkToPc, ListsTheOpenBankWindowsAndKeepsTheChoiceWhileWindowsComeAndGo) {
  Receive t(kGT8);
  t.Show();
  // "<new file>" is always the first item and is selected by default.
  EXPECT_EQ(t.Items(), (std::vector<std::string>{"<new file>"}));
  EXPECT_EQ(t.rx->View().selected, 0);

  // The third constructor argument marks the GT-6 window as one that is not offered. The listing
  // below leaves it out, along with the null entry.
  FakeBankWindow alpha(kGT8, "Alpha"), presets(kGT6, "GT-6 Presets", true), beta(kGT10, "Beta"), gamma(kGT3, "Gamma");
  t.host.windows = {&alpha, &presets, nullptr, &beta};
  t.rx->MakeFileList();
  EXPECT_EQ(t.Items(), (std::vector<std::string>{"<new file>", "Alpha  (GT-8)", "Beta  (GT-10)"}));
  // Item data is the window's index in the host list × 256 + the model number. Alpha is at index 0
  // and is a GT-8, so its data is 8.
  EXPECT_EQ(t.rx->View().items[1].data, 0 * 256 + 8);
  // Beta sits at index 3 and is a GT-10: 3 × 256 + 10 = 778.
  EXPECT_EQ(t.rx->View().items[2].data, 3 * 256 + 10);
  EXPECT_EQ(t.rx->View().selected, 0);

  t.rx->Select(2);
  // Gamma at the front moves Beta to index 4. The selection follows the window, not the list
  // position.
  t.host.windows = {&gamma, &alpha, &presets, nullptr, &beta};  // a window opened
  t.rx->MakeFileList();
  EXPECT_EQ(t.Chosen(), "Beta  (GT-10)");
  EXPECT_EQ(t.rx->View().items[static_cast<size_t>(t.rx->View().selected)].data, 4 * 256 + 10);

  // When the chosen window leaves the list, the choice falls back to "<new file>".
  t.host.windows = {&gamma, &alpha, &presets};  // the chosen one closed
  t.rx->MakeFileList();
  EXPECT_EQ(t.Chosen(), "<new file>");
}

TEST(BulkToPc, OnlyWindowsWhoseModelCanTakeTheDumpAreOffered) {
  // The unit's GT-8 patches convert to the GT-10, not to the GT-3 or GT-6.
  for (const char* chosen : {"Three  (GT-3)", "Ten  (GT-10)"}) {
    SCOPED_TRACE(chosen);
    Receive t(kGT8);
    FakeBankWindow eight(kGT8, "Eight"), ten(kGT10, "Ten"), three(kGT3, "Three"), six(kGT6, "Six");
    t.host.windows = {&eight, &ten, &three, &six};
    t.Show();
    // Before any data arrives, all four windows are listed together with "<new file>".
    EXPECT_EQ(t.Items().size(), 5u);  // before anything arrived, every window
    for (size_t k = 0; k < t.Items().size(); ++k)
      if (t.Items()[k] == chosen) t.rx->Select(static_cast<int>(k));
    // Fills the simulated unit's memory with seeded data to dump.
    t.r.unit.Fill(4);
    t.Dump({.speed = 10});
    ASSERT_EQ(t.finished, 1);
    // Once the dump is in, only windows whose model can take it remain; the GT-3 and GT-6 windows
    // are dropped.
    EXPECT_EQ(t.Items(), (std::vector<std::string>{"<new file>", "Eight  (GT-8)", "Ten  (GT-10)"}));
    const bool taken = std::string(chosen) == "Ten  (GT-10)";
    EXPECT_EQ(t.Chosen(), taken ? chosen : "<new file>");
    ASSERT_EQ(t.host.loads, 1);
    // A choice that was dropped loads into a new window, which is recorded as null.
    EXPECT_EQ(t.host.loadedInto, taken ? &ten : nullptr);
  }
}

TEST(BulkToPc, TheInstructionsFollowTheChosenModelAndAreNeverPutBack) {
  Receive t(kGT8);
  t.Show();
  std::array<std::string, 12> lines;
  // Before anything is chosen, the lines are the panel's default set.
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = BulkToPc::kLines[i];
  EXPECT_EQ(t.rx->View().lines, lines);
  EXPECT_TRUE(t.rx->View().firstArrowShown);

  FakeBankWindow gt8(kGT8, "Eight"), gt10(kGT10, "Ten"), gt6(kGT6, "Six");
  t.host.windows = {&gt8, &gt10, &gt6};
  t.rx->MakeFileList();
  t.rx->Select(1);
  // Choosing the GT-8 window changes only the first line.
  lines[0] = "2. Press System a few times to display the MIDI menu,";
  EXPECT_EQ(t.rx->View().lines, lines);
  t.rx->Select(2);
  // The GT-10 choice changes three lines, empties a fourth and hides the first arrow.
  lines[0] = "2. Press System and scroll right to the MIDI menu,";
  lines[7] = "then scroll right to Bulk Dump";
  lines[3] = "Include System data for global settings.";
  lines[5] = "";
  EXPECT_EQ(t.rx->View().lines, lines);
  EXPECT_FALSE(t.rx->View().firstArrowShown);
  t.rx->Select(3);
  t.rx->Select(0);
  // Choosing the GT-6 window and then "<new file>" does not restore the earlier lines; they stay
  // as the GT-10 choice left them.
  EXPECT_EQ(t.rx->View().lines, lines);
  EXPECT_FALSE(t.rx->View().firstArrowShown);
}

TEST(BulkToPc, ShowsWhatArrivesAndOffersDoneFromTheFirstCount) {
  Receive t(kGT8);
  t.Show();
  EXPECT_FALSE(t.rx->View().okShown);
  EXPECT_FALSE(t.rx->View().lastMessageShown);
  // Nothing has arrived yet, so the panel is not receiving.
  EXPECT_FALSE(t.rx->Receiving());  // waiting: a Cancel loses nothing
  t.r.unit.Fill(2);
  // One data message for user patch 6, sent right away.
  t.r.Schedule({{0, t.r.unit.DataSet(t.r.unit.UserPatchAddress(6), std::vector<uint8_t>(10, 1))}});
  t.r.clock.Advance(110);
  const BulkToPcView& v = t.rx->View();
  // The last-message line names the model and the patch the address falls in.
  EXPECT_EQ(v.lastMessage, "GT-8: Patch 2-3");
  EXPECT_TRUE(v.lastMessageShown);
  // The count is 23 after this first message; it reaches 46 after a second message of the same
  // size. Ok is offered as soon as a count is shown.
  EXPECT_EQ(v.statusText, "23");
  EXPECT_TRUE(v.okShown && v.statusShown && !v.checkingShown);
  // Five progress ticks of 104 ms with nothing arriving switch the view to "Checking data... ".
  t.r.clock.Advance(5 * 104);  // quiet: the count gives way to "Checking data... "
  EXPECT_TRUE(v.checkingShown);
  EXPECT_FALSE(v.statusShown || v.lastMessageShown);
  t.r.Schedule({{0, t.r.unit.DataSet(t.r.unit.UserPatchAddress(7), std::vector<uint8_t>(10, 1))}});
  // New data brings the count back and hides the checking line again.
  t.r.clock.Advance(104);
  EXPECT_TRUE(v.statusShown && !v.checkingShown);
  EXPECT_EQ(v.statusText, "46");
  EXPECT_TRUE(t.rx->Receiving());
  // Cancel while data is arriving ends the receive.
  t.rx->Cancel();
  EXPECT_FALSE(t.rx->Receiving());
}

TEST(BulkToPc, DoneWithNothingReceivedCancels) {
  // Enter and Escape both act as Done when nothing has arrived.
  for (int key : {BulkToPc::kEnter, BulkToPc::kEscape}) {
    Receive t(kGT5);
    t.Show();
    // Any other key is ignored.
    t.rx->KeyPress('a');
    EXPECT_EQ(t.finished, 0);
    t.rx->KeyPress(key);
    EXPECT_EQ(t.finished, 1);
    EXPECT_EQ(t.host.loads, 0);
    // The file buffer is handed back, the input is closed and the panel is inactive, with no load
    // made.
    EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
    EXPECT_FALSE(t.InputOpen());
    EXPECT_FALSE(t.rx->Active());
  }
}

// The dump is interleaved with other messages, and every patch must still arrive whole, whether it
// goes to a new window or to the chosen one.
TEST(BulkToPc, ADumpWithPedalChangesReachesANewOrTheChosenWindowWhole) {
  for (bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "chosen window" : "new window");
    Receive t(kGT5);
    FakeBankWindow open(kGT5, "Open");
    t.host.windows = {&open};
    t.Show();
    if (chosen) t.rx->Select(1);
    t.r.unit.Fill(11);
    // Mixes in other messages every 5 patch messages of the dump.
    t.Dump({.mixEvery = 5});
    ASSERT_EQ(t.finished, 1);
    ASSERT_EQ(t.host.loads, 1);
    EXPECT_EQ(t.host.loadedInto, chosen ? &open : nullptr);
    // The loaded window holds exactly as many patches as the unit has user places.
    ASSERT_EQ(static_cast<int>(t.host.lastWindow->patches.size()), t.r.unit.UserPatchCount());
    // Each patch is compared with the unit's user place bank × 5 + num.
    for (const auto& p : t.host.lastWindow->patches)
      ASSERT_EQ(ModelBytes(*p), t.r.unit.PatchBytes(t.r.unit.UserPatchAddress(p->Bank() * 5 + p->num())));
    // A complete dump shows no message to the user.
    EXPECT_TRUE(t.r.messages.shown.empty());
    EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
    EXPECT_FALSE(t.InputOpen());
  }
}

// The choice is tied to the window's caption. Renaming the window after choosing it sends the data
// to a new window.
TEST(BulkToPc, AChosenWindowThatWasRenamedGivesANewWindow) {
  Receive t(kGT3);
  FakeBankWindow open(kGT3, "Open");
  t.host.windows = {&open};
  t.Show();
  t.rx->Select(1);
  open.SetCaption("Open (1)");
  t.r.Schedule({{0, t.r.unit.DataSet(0x00000000, std::vector<uint8_t>(4, 1))}});
  t.r.clock.Advance(300);
  // Ok after data has arrived loads it.
  t.rx->Ok();
  EXPECT_EQ(t.host.loads, 1);
  EXPECT_EQ(t.host.loadedInto, nullptr);
}

// Each case stops the unit's dump at a given point. Only complete patches are loaded, and a patch
// that was cut part way is named in a message.
TEST(BulkToPc, ADumpCutOffLoadsTheWholePatchesAndNamesTheCutOne) {
  struct Case {
    int cutAfter;
    size_t loaded;
    const char* named;  // nullptr: nothing to tell
  } cases[] = {{27 * 3 + 10, 3, "\r\n1-4"}, {27 * 3, 3, nullptr}, {12, 0, "\r\n1-1"}};
  // A cut 10 past 27 × 3 leaves three whole patches and part of a fourth, named "1-4". A cut at
  // exactly 27 × 3 leaves three whole patches and nothing to tell. A cut at 12 completes no patch,
  // and "1-1" is named.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cutAfter);
    Receive t(kGT8);
    t.Show();
    t.r.unit.Fill(9);
    // Makes the simulated unit stop its dump at this point.
    t.r.unit.behaviour.cutAfter = c.cutAfter;
    t.Dump();
    ASSERT_EQ(t.finished, 1);
    // A dump that completes no patch may produce no window, so zero patches are counted then.
    const size_t loaded = t.host.lastWindow ? t.host.lastWindow->patches.size() : 0;
    EXPECT_EQ(loaded, c.loaded);
    for (size_t k = 0; k < loaded; ++k)
      EXPECT_EQ(ModelBytes(*t.host.lastWindow->patches[k]), t.r.unit.PatchBytes(t.r.unit.UserPatchAddress(static_cast<int>(k))));
    if (c.named) {
      ASSERT_EQ(t.r.messages.shown.size(), 1u);
      // The message text is printed when the search fails.
      EXPECT_NE(t.r.messages.shown[0].text.find(c.named), std::string::npos) << t.r.messages.shown[0].text;
    } else {
      EXPECT_TRUE(t.r.messages.shown.empty());
    }
    EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
  }
}

// While the editor link is on, the input is needed after the receive ends, so neither Ok nor
// Cancel closes it.
TEST(BulkToPc, TheEditorLinkKeepsTheInputOpenAfterDoneAndCancel) {
  for (bool done : {true, false}) {
    Receive t(kGT8);
    cPatch patch;
    bool on = true;
    // Turns the editor link on for a GT-8 patch; the test then checks that the link did turn on.
    t.r.link.SetEditLink(on, patch.Bytes(), kGT8);
    ASSERT_TRUE(on);
    t.Show();
    t.r.Schedule({{0, t.r.unit.DataSet(0x00000000, std::vector<uint8_t>(4, 1))}});
    t.r.clock.Advance(300);
    if (done)
      t.rx->Ok();
    else
      t.rx->Cancel();
    EXPECT_EQ(t.finished, 1);
    // The input is still open, whichever way the panel ended.
    EXPECT_TRUE(t.InputOpen());
    // Only Ok loads the received data.
    EXPECT_EQ(t.host.loads, done ? 1 : 0);
    EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
  }
}

// The settings in an INI file below a fresh folder, read back through a new store.
class AutoIdTest : public ::testing::Test {
 protected:
  // Each test writes its settings to an INI file inside a new temporary folder, so nothing outside
  // the test is touched.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Points QSettings' user-scope INI files at the temporary folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    store_ = std::make_unique<QtSettingsStore>(QSettings::UserScope, QSettings::IniFormat);
  }
  std::optional<int32_t> StoredId() const {
    // A new store reads what was written to the file, not a value held in `store_`.
    return QtSettingsStore(QSettings::UserScope, QSettings::IniFormat).GetNumber("Input", "GT3 Device ID");
  }
  QTemporaryDir dir_;
  std::unique_ptr<QtSettingsStore> store_;
};

// With AutoID on, the panel copies the unit's device id into the global settings and the INI file.
// The cases check that this happens only when the load was accepted, the data holds a message from
// the unit, the id differs from the current one, and the settings can keep it.
TEST_F(AutoIdTest, TheDeviceIdOfALoadThatUsedOneBecomesTheGlobalId) {
  struct Case {
    const char* name;
    bool autoId;
    uint8_t unitId;
    bool refuse;
    bool roland;  // the data holds a message of the unit
    uint8_t globalAfter;
    bool written;
  } cases[] = {
      {"adopted", true, 0x10, false, true, 0x10, true},
      {"AutoID off", false, 0x10, false, true, 0, false},
      {"load refused", true, 0x10, true, true, 0, false},
      {"no message of the unit", true, 0x10, false, false, 0, false},
      {"the same id", true, 0x00, false, true, 0, false},
      {"an id the settings cannot keep", true, 0x7E, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleting the file and making a new store starts each case with no stored id.
    QFile::remove(store_->FileName());
    store_ = std::make_unique<QtSettingsStore>(QSettings::UserScope, QSettings::IniFormat);
    // The simulated unit answers with the case's device id.
    Receive t(kGT6, c.unitId);
    t.r.settings.autoId = c.autoId;
    // The global id starts at 0, so an id of 0x00 from the unit counts as the same id.
    t.r.settings.deviceId = 0;
    // The host refuses the load in the "load refused" case.
    t.host.refuse = c.refuse;
    t.Show(store_.get());
    // One data message from the unit, or a SysEx message that is not from the unit.
    if (c.roland)
      t.r.Schedule({{0, t.r.unit.DataSet(0x00000000, std::vector<uint8_t>(8, 2))}});
    else
      t.r.Schedule({{0, {0xF0, 0x43, 0x10, 0x01, 0x02, 0xF7}}});
    t.r.clock.Advance(300);
    t.rx->Ok();
    EXPECT_EQ(t.finished, 1);
    EXPECT_EQ(t.host.loads, 1);
    // `globalAfter` is the id that the running settings hold after Ok.
    EXPECT_EQ(t.r.settings.deviceId, c.globalAfter);
    // The id is written to the file only in the "adopted" case.
    EXPECT_EQ(StoredId(), c.written ? std::optional<int32_t>(c.globalAfter) : std::nullopt);
  }
}

}  // namespace
}  // namespace tnr
