/*
 * Tests the single-patch load panel on a transfer rig. Each test builds a Load fixture, calls
 * RequestPatch for a bank and patch, and advances the fake clock while the simulated unit answers,
 * stays silent or cuts its reply short. It then checks the RQ1 request sent, the panel's view
 * lines and progress, and whether the bank window's cell was replaced. The LoadOnePatch under test
 * shares the rig's link, input, file buffer and message list, so checks on them show its cleanup:
 * the buffer back to free and the input closed unless something else still holds it.
 */
#include "transfer/LoadOnePatch.h"

#include <gtest/gtest.h>

#include "TransferRig.h"
#include "midi/SysExMessage.h"

namespace tnr {
namespace {

using testing::FakeBankWindow;
using testing::ModelBytes;
using testing::TransferRig;

// The address and size bytes of an RQ1 message.
int32_t RequestedAddress(const std::vector<uint8_t>& m) {
  // Byte 4 being zero selects a header one byte longer, so the address starts at offset 7 instead
  // of 6; the four address bytes are packed big-endian, e.g. 07 25 00 00 gives 0x07250000.
  const size_t h = m[4] == 0 ? 7 : 6;
  return m[h] << 24 | m[h + 1] << 16 | m[h + 2] << 8 | m[h + 3];
}
std::vector<uint8_t> RequestedSize(const std::vector<uint8_t>& m) {
  // The four size bytes follow the four address bytes directly, so they start four past the
  // address offset.
  const size_t h = m[4] == 0 ? 11 : 10;
  return {m.begin() + static_cast<long>(h), m.begin() + static_cast<long>(h + 4)};
}

// A single-patch panel serving one bank window, on the rig.
struct Load {
  TransferRig r;
  FakeBankWindow window;
  bool windowThere = true;
  LoadOnePatch load;
  int finished = 0;
  LoadOnePatchView atFinish;

  // The window lookup returns null once windowThere is cleared, which is how a test makes the bank
  // window disappear mid-load.
  explicit Load(int32_t model)
      : r(model),
        window(model, "Bank"),
        load(r.link, r.input, r.buffer, r.messages, [this]() -> TransferWindow* { return windowThere ? &window : nullptr; }) {
    // The view is copied when loading ends, so the checks see what was shown at that moment and
    // not what later calls leave behind.
    load.finished = [this] {
      ++finished;
      atFinish = load.View();
    };
    // The cell holds a patch of its own before the request.
    window.cell = std::make_unique<cPatch>();
    window.cell->SetPatchFormat(model);
    window.cell->SetName("Mine");
  }
  // Any state from kOpen upward, such as kStarted, counts as open; this relies on the order of the
  // PortState values.
  bool InputOpen() { return r.link.Input().State() >= PortState::kOpen; }
};

TEST(LoadOnePatch, AsksEachModelForTheCellsPlaceWithItsOwnSizeAndShowsItsMode) {
  const std::vector<uint8_t> one = {0, 0, 0, 1}, gt5 = {0, 0, 5, 0x0B}, big = {0, 1, 0, 0};
  const char* bulk = " must be in Bulk Load mode.";
  struct Case {
    int32_t model, bank, patch, address;
    std::vector<uint8_t> size;
    const char* id;
    std::string mode;
    bool steps;
  } cases[] = {
      {kGT5, 7, 2, 0x07250000, gt5, "2-3-3", bulk, true},
      {kGT5, 19, 4, 0x07630000, gt5, "4-5-5", bulk, true},
      {kGT3, 33, 1, 0x08050000, one, "34-2", bulk, true},
      {kGT3, 0, 0, 0x07000000, one, "1-1", bulk, true},
      {kGT6, 31, 3, 0x067F0000, one, "32-4", bulk, true},
      {kGT8, 32, 0, 0x09000000, big, "33-1", " can be in Bulk Load or Normal mode.", false},
      {kGT10, 49, 3, 0x11470000, big, "50-4", " should be in Normal mode.", false},
      // The temporary patch of each model.
      {kGT3, 35, 0, 0x0B000000, one, "temp", bulk, true},
      {kGT5, 20, 0, 0x0A000000, gt5, "temp", bulk, true},
      {kGT6, 35, 0, 0x0A000000, one, "temp", bulk, true},
      {kGT8, 35, 0, 0x0D000000, big, "temp", " can be in Bulk Load or Normal mode.", false},
      {kGT10, 50, 0, 0x60000000, big, "temp", " should be in Normal mode.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " " + c.id);
    Load t(c.model);
    // A silent unit keeps the panel waiting, so exactly one request is on the bus; 60 ms covers
    // the queue's first tick at 52 ms.
    t.r.unit.behaviour.silent = true;
    t.load.RequestPatch(c.bank, c.patch, c.model);
    t.r.clock.Advance(60);
    const auto sent = t.r.Sent(kRQ1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(RequestedAddress(sent[0]), c.address);
    EXPECT_EQ(RequestedSize(sent[0]), c.size);
    // The request must equal, byte for byte, what the link itself builds for that address, size
    // and model.
    EXPECT_EQ(sent[0], t.r.link.BuildMessage(c.address, c.size, c.model, kRQ1));
    EXPECT_EQ(t.load.View().patchLine, std::string("Loading patch ") + c.id);
    EXPECT_EQ(t.load.View().modeLine, "GT-" + std::to_string(c.model) + c.mode);
    EXPECT_EQ(t.load.View().unitStepsShown, c.steps);
    EXPECT_EQ(t.load.ExpectedMessages(), ExpectedMessagesOf(c.model));
  }
  EXPECT_EQ(LoadOnePatchTitle(kGT10), "Load Patch from GT-10");
}

TEST(LoadOnePatch, TheUnitsReplyLandsInTheCellByteForByte) {
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(model);
    for (bool temp : {false, true}) {
      Load t(model);
      t.r.unit.Fill(40 + static_cast<uint32_t>(model));
      const int32_t bank = temp ? TemporaryPatchBank(model) : 3;
      // Bank 3, patch 2 maps to user patch 14 on every model but the GT-5, where it is 17; the
      // temporary bank's address comes from RequestAddress.
      const int32_t address = temp ? RequestAddress(model, bank, 0) : t.r.unit.UserPatchAddress(model == kGT5 ? 17 : 14);
      if (temp) {
        // The unit's temporary patch holds the patch being edited there.
        const auto user = t.r.unit.PatchBytes(t.r.unit.UserPatchAddress(9));
        // Every byte from 0 to LastByteOf is copied through the address map, so the temporary area
        // holds a whole patch that differs from a plain fill.
        for (int i = 0; i <= LastByteOf(model); ++i)
          t.r.unit.Write(ParamIndexToAddress(i, address, model), user[static_cast<size_t>(i)]);
      }
      t.load.RequestPatch(bank, 2, model);
      t.r.clock.Advance(4000);
      ASSERT_EQ(t.finished, 1);
      ASSERT_TRUE(t.window.cell);
      EXPECT_EQ(ModelBytes(*t.window.cell), t.r.unit.PatchBytes(address));
      EXPECT_EQ(t.window.lastParse.damagedMessages, 0);
      EXPECT_EQ(t.r.Sent(kRQ1).size(), 1u);
      EXPECT_EQ(t.atFinish.progressCaption, "100%");
      // The caption reaches 100% while the bar's value stops at 99.9.
      EXPECT_FLOAT_EQ(t.atFinish.progressValue, 99.9f);
      EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
      EXPECT_FALSE(t.InputOpen());
      EXPECT_FALSE(t.load.Active());
      EXPECT_TRUE(t.r.messages.shown.empty());
    }
  }
}

TEST(LoadOnePatch, RepeatsTheRequestOnlyAfterSilence) {
  {
    Load t(kGT8);
    t.r.unit.behaviour.silent = true;
    t.load.RequestPatch(1, 1, kGT8);
    // The first request leaves at 52 ms and is repeated after 2496 ms of silence, so at 2547 ms
    // there is still one request and at 2548 ms there are two.
    t.r.clock.Advance(2496 + 51);  // the request leaves on the queue's first tick, 52 ms later
    EXPECT_EQ(t.r.Sent(kRQ1).size(), 1u);
    t.r.clock.Advance(1);
    EXPECT_EQ(t.r.Sent(kRQ1).size(), 2u);
    t.r.unit.behaviour.silent = false;  // the unit is put into Bulk Load mode
    t.r.clock.Advance(6000);
    EXPECT_EQ(t.r.Sent(kRQ1).size(), 3u);
    EXPECT_EQ(t.finished, 1);
    ASSERT_TRUE(t.window.cell);
    // Bank 1, patch 1 is user patch 5 (1 × 4 + 1).
    EXPECT_EQ(ModelBytes(*t.window.cell), t.r.unit.PatchBytes(t.r.unit.UserPatchAddress(5)));
  }
  {
    // An answer that starts within the interval is not asked for again.
    Load t(kGT8);
    // An answer that starts 2400 ms after the request comes inside the 2496 ms interval, so no
    // second request follows.
    t.r.unit.behaviour.answerDelayMs = 2400;
    t.load.RequestPatch(1, 1, kGT8);
    t.r.clock.Advance(8000);
    EXPECT_EQ(t.r.Sent(kRQ1).size(), 1u);
    EXPECT_EQ(t.finished, 1);
  }
}

TEST(LoadOnePatch, ProgressCountsMessagesAndStopsShortOfTheEnd) {
  Load t(kGT8);
  t.load.SetPatchFormat(kGT8);
  struct Step {
    int64_t count;
    const char* caption;
    float value;
    int32_t expected;
  } steps[] = {{1, "3%", 100.0f / 27, 27}, {13, "48%", 1300.0f / 27, 27}, {27, "100%", 99.9f, 27}, {28, "100%", 99.9f, 28}};
  for (const Step& s : steps) {
    t.load.Status(s.count);
    EXPECT_EQ(t.load.View().progressCaption, s.caption) << s.count;
    EXPECT_FLOAT_EQ(t.load.View().progressValue, s.value) << s.count;
    EXPECT_EQ(t.load.ExpectedMessages(), s.expected) << s.count;
  }
  // A hidden label leaves the patch line empty; once shown again it reads "Checking data...".
  t.load.LabelVisible(false);
  EXPECT_EQ(t.load.View().patchLine, "");
  t.load.LabelVisible(true);
  EXPECT_EQ(t.load.View().patchLine, "Checking data...");
}

TEST(LoadOnePatch, CancelKeepsTheCellAndClosesTheInputOnlyWhenNothingArrivedAndTheLinkIsOff) {
  struct Case {
    const char* name;
    bool editLink;
    int64_t cancelAt;  // ms after the request
    // Whether the input should still be open after Cancel: yes once part of the reply arrived, or
    // while the editor link holds it.
    bool inputOpen;
  } cases[] = {
      {"before any data", false, 40, false},
      {"after part of the reply", false, 200, true},
      {"before any data, editor link on", true, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load t(kGT8);
    t.r.unit.Fill(3);
    if (c.editLink) {
      bool on = true;
      // The link is started from the cell's own bytes, and the clock runs 1000 ms so its start
      // values are sent before the request.
      t.r.link.SetEditLink(on, t.window.cell->Bytes(), kGT8);
      ASSERT_TRUE(on);
      t.r.clock.Advance(1000);
    }
    t.load.RequestPatch(0, 0, kGT8);
    t.r.clock.Advance(c.cancelAt);
    t.load.Cancel();
    EXPECT_EQ(t.finished, 1);
    EXPECT_EQ(t.InputOpen(), c.inputOpen);
    EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
    EXPECT_FALSE(t.r.input.RequestTimer().IsActive());
    // The extra 8000 ms checks that a cancelled load neither repeats the request, nor writes the
    // cell late, nor finishes a second time.
    t.r.clock.Advance(8000);
    EXPECT_EQ(t.window.loadPatchDoneCalls, 0);
    EXPECT_EQ(t.window.cell->Name(), "Mine");
    EXPECT_EQ(t.r.Sent(kRQ1).size(), 1u);
    EXPECT_EQ(t.finished, 1);
  }
}

TEST(LoadOnePatch, AReplyCutOffIsNamedAndNeverReplacesTheCell) {
  Load t(kGT10);
  t.r.unit.Fill(8);
  // With bank 4, patch 2 the error text names the patch "U5-3", both numbers counted from one.
  t.r.unit.behaviour.cutAfter = 5;  // of 7
  t.load.RequestPatch(4, 2, kGT10);
  t.r.clock.Advance(4000);
  ASSERT_EQ(t.finished, 1);
  EXPECT_EQ(t.window.loadPatchDoneCalls, 0);
  EXPECT_EQ(t.window.cell->Name(), "Mine");
  ASSERT_EQ(t.r.messages.shown.size(), 1u);
  EXPECT_NE(t.r.messages.shown[0].text.find("\r\nU5-3"), std::string::npos) << t.r.messages.shown[0].text;
  EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
}

TEST(LoadOnePatch, AReplyForAWindowThatHasGoneIsDropped) {
  Load t(kGT6);
  t.load.RequestPatch(2, 0, kGT6);
  t.r.clock.Advance(100);
  // The window goes away after the request left but before the reply is complete.
  t.windowThere = false;
  t.r.clock.Advance(4000);
  EXPECT_EQ(t.finished, 1);
  EXPECT_EQ(t.window.loadPatchDoneCalls, 0);
  EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_FALSE(t.InputOpen());
  ASSERT_EQ(t.r.messages.shown.size(), 1u);
  EXPECT_EQ(t.r.messages.shown[0].text, LoadOnePatch::kWindowGoneText);
}

TEST(LoadOnePatch, DataWithoutAPatchIsToldAndLeavesTheCell) {
  Load t(kGT8);
  // With autoEnd off the Done button is shown and the user ends the receive; the injected message
  // carries no patch of the unit.
  t.r.settings.autoEnd = false;
  t.r.unit.behaviour.silent = true;
  t.load.RequestPatch(1, 2, kGT8);
  // Another maker's message: no patch of the unit.
  t.r.bus.Inject({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});
  t.r.clock.Advance(500);
  ASSERT_TRUE(t.load.View().doneShown);
  t.load.Done();
  EXPECT_EQ(t.finished, 1);
  EXPECT_EQ(t.window.loadPatchDoneCalls, 0);
  EXPECT_EQ(t.window.cell->Name(), "Mine");
  ASSERT_EQ(t.r.messages.shown.size(), 1u);
  EXPECT_EQ(t.r.messages.shown[0].text, LoadOnePatch::kNoPatchText);
  EXPECT_EQ(t.r.buffer.FileBufferBusy(), FileBuffer::kFree);
}

TEST(LoadOnePatch, WithoutBulkRxModeTheUserEndsTheReceiveWithDone) {
  Load t(kGT3);
  // Without automatic end detection the load does not finish at 2000 ms; it waits for Done. Bank
  // 6, patch 3 is user patch 27 (6 × 4 + 3).
  t.r.settings.autoEnd = false;
  t.r.unit.Fill(6);
  t.load.RequestPatch(6, 3, kGT3);
  EXPECT_FALSE(t.load.View().doneShown);
  t.r.clock.Advance(2000);
  EXPECT_EQ(t.finished, 0);
  EXPECT_TRUE(t.load.View().doneShown);
  t.load.Done();
  EXPECT_EQ(t.finished, 1);
  ASSERT_TRUE(t.window.cell);
  EXPECT_EQ(ModelBytes(*t.window.cell), t.r.unit.PatchBytes(t.r.unit.UserPatchAddress(27)));
  EXPECT_FALSE(t.InputOpen());
}

TEST(LoadOnePatch, NoRequestLeavesWhenAPortWillNotOpen) {
  {
    Load t(kGT8);
    t.r.bus.SetInputFails(true);
    t.load.RequestPatch(0, 0, kGT8);
    t.r.clock.Advance(3000);
    // A failed input stops the load before any request leaves, and the finished callback never
    // runs.
    EXPECT_TRUE(t.r.Sent(kRQ1).empty());
    EXPECT_EQ(t.load.View().modeLine, "");
    EXPECT_EQ(t.load.View().patchLine, LoadOnePatch::kInputFailed);
    EXPECT_EQ(t.finished, 0);
  }
  {
    // The input goes back to closed, as it was.
    Load t(kGT8);
    t.r.bus.SetOutputFails(true);
    t.load.RequestPatch(0, 0, kGT8);
    t.r.clock.Advance(3000);
    EXPECT_TRUE(t.r.Sent(kRQ1).empty());
    // When only the output fails, the input was opened once and is closed again.
    EXPECT_EQ(t.r.bus.InputOpens(), 1);
    EXPECT_FALSE(t.InputOpen());
    EXPECT_EQ(t.load.View().patchLine, LoadOnePatch::kOutputFailed);
  }
}

}  // namespace
}  // namespace tnr
