/*
 * Tests for the panel that sends the live patches of one bank window to the unit, run on a
 * simulated link, clock and unit. Each test builds a `Send` rig, fills the fake window with seeded
 * random patches, and calls `CalcNumMessages` before `Start`. The clock is then advanced so the
 * queued messages leave, and the test checks the unit's memory, the messages sent and the view's
 * texts. A deleted patch takes up a window entry but is never sent.
 */
#include "transfer/BulkFromPc.h"

#include <gtest/gtest.h>

#include <random>

#include "TransferRig.h"
#include "midi/PatchSenders.h"
#include "model/AddressMap.h"

namespace tnr {
namespace {

using testing::FakeBankWindow;
using testing::TransferRig;

// A bulk-send panel for one bank window, on the rig.
struct Send {
  // The simulated link, clock, bus and unit; the panel sends through its link and clock.
  TransferRig r;
  FakeBankWindow window;
  // The window getter passed to the panel returns null once this is cleared, which stands for the
  // window being closed.
  bool windowThere = true;
  BulkFromPc send;
  int finished = 0;
  // Filled by the `changed` callback. A label is added only when it differs from the one before,
  // so the list holds one entry for each patch reached.
  std::vector<std::string> labels;  // each patch label shown, in turn
  // The fixed seed makes the random patch data the same on every run.
  std::mt19937 rng{7};

  explicit Send(int32_t model)
      : r(model), window(model, "Bank"), send(r.link, r.clock, [this]() -> TransferWindow* {
          return windowThere ? &window : nullptr;
        }) {
    // Counts how often the panel reports that it has closed.
    send.finished = [this] { ++finished; };
    send.changed = [this] {
      const std::string& l = send.View().patchLabel;
      // `changed` fires many times while a patch is being sent. Skipping an empty label or a
      // repeat of the last one keeps the list to the distinct patches.
      if (!l.empty() && (labels.empty() || labels.back() != l)) labels.push_back(l);
    };
  }
  cPatch& Add(int32_t bank, int32_t num, bool deleted = false) {
    // Places the patch at the given bank and place, in the window's own model format.
    auto& p = window.patches.emplace_back(testing::RandomPatch(window.PatchFormat(), bank, num, rng));
    // Names are "P" plus the position in the window, so the third patch added is "P3".
    p->SetName("P" + std::to_string(window.patches.size()));
    p->SetDeleted(deleted);
    return *p;
  }
  // Runs the send to its end (at most a minute of clock).
  void RunToEnd() {
    // 600 steps of 100 ms is 60 s of clock. The loop stops early once the state leaves `kSending`.
    for (int k = 0; k < 600 && send.GetState() == BulkFromPc::State::kSending; ++k) r.clock.Advance(100);
  }
  // True when the unit holds every byte that a patch send carries of `p` at its place.
  bool UnitHolds(const cPatch& p) {
    const int32_t model = p.PatchFormat();
    // Reads back everything the unit stores at the patch's bank and place.
    const auto bytes = r.unit.PatchBytes(PatchPlaceAddress(model, p.Bank(), p.num()));
    // Only the byte ranges covered by a send are compared, and each range includes both `first`
    // and `last`. Bytes outside these ranges are not compared.
    for (const SendBlock& b : SendBlocksOf(model))
      for (int i = b.first; i <= b.last; ++i)
        if (bytes[static_cast<size_t>(i)] != p.Data(i)) return false;
    return true;
  }
  bool UnitPlaceEmpty(const cPatch& p) {
    const auto bytes = r.unit.PatchBytes(PatchPlaceAddress(p.PatchFormat(), p.Bank(), p.num()));
    // An untouched place reads as all zeros on the simulated unit.
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
  }
};

// The totals show the number of messages per patch. On the GT-8, 290 / 10 live patches = 29; on
// the GT-6, 69 / 3 = 23; on the GT-5, 24 / 4 = 6. Deleted patches add nothing to the total.
TEST(BulkFromPc, TellsTheUserTheStepsAndCountsTheMessagesOfTheLivePatches) {
  struct Case {
    int32_t model;
    int live, deleted;
    const char* first;
    int32_t total;
  } cases[] = {
      {kGT8, 10, 2, "1. Press System a few times to display the MIDI menu,", 290},
      {kGT6, 3, 0, "1. Press Utility a few times to display the MIDI menu,", 69},
      {kGT5, 4, 1, "1. Press Utility a few times to display the MIDI menu,", 24},
  };
  for (const Case& c : cases) {
    Send s(c.model);
    // Spreads the patches four to a bank; the last `deleted` entries are marked deleted.
    for (int k = 0; k < c.live + c.deleted; ++k) s.Add(k / 4, k % 4, k >= c.live);
    s.send.CalcNumMessages();
    EXPECT_EQ(s.send.View().firstLine, c.first);
    EXPECT_EQ(s.send.TotalMessages(), c.total);
    // `LastIndex` counts every window entry, deleted ones included.
    EXPECT_EQ(s.send.LastIndex(), c.live + c.deleted);
    EXPECT_EQ(s.send.View().saveLine, "on the GT-" + std::to_string(c.model) + " to save the data.");
    EXPECT_EQ(s.send.View().gt8Note, c.model == kGT8);
    EXPECT_EQ(s.send.GetState(), BulkFromPc::State::kReady);
    EXPECT_EQ(s.finished, 0);
  }
  // Nothing to send: the panel closes at once.
  Send empty(kGT10);
  // A window holding only a deleted patch has no messages to send.
  empty.Add(0, 0, true);
  empty.send.CalcNumMessages();
  // `CalcNumMessages` itself calls `finished`, without any `Start`.
  EXPECT_EQ(empty.finished, 1);
  EXPECT_EQ(BulkSendTitle(kGT8), "Bulk Send to GT-8");
}

// Each model gets a patch at the first place, a deleted one beside it, one at a distant place, one
// in the temporary bank, and a deleted last entry. The test checks that exactly the three live
// ones reach the unit.
TEST(BulkFromPc, WritesEveryLivePatchToItsPlaceAndNothingElse) {
  struct Case {
    int32_t model;
    int32_t bank, num;  // one patch at a place of its own
    const char* firstLabel;
    const char* label;
  } cases[] = {
      {kGT3, 33, 1, "1-1: P1", "34-2: P3"}, {kGT5, 7, 2, "1-1-1: P1", "2-3-3: P3"},
      {kGT6, 20, 3, "1-1: P1", "21-4: P3"}, {kGT8, 34, 3, "1-1: P1", "35-4: P3"},
      {kGT10, 49, 0, "1-1: P1", "50-1: P3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Send s(c.model);
    const cPatch& first = s.Add(0, 0);
    const cPatch& skipped = s.Add(0, 1, true);
    const cPatch& placed = s.Add(c.bank, c.num);
    // The patch in the temporary bank is sent and labelled "temp" instead of a bank-place number.
    const cPatch& temp = s.Add(kTempBank, 0);
    const cPatch& last = s.Add(2, 2, true);  // the window ends with a deleted patch
    s.send.CalcNumMessages();
    s.send.Start();
    EXPECT_TRUE(s.send.View().sendingShown);
    s.RunToEnd();
    ASSERT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
    EXPECT_TRUE(s.UnitHolds(first));
    EXPECT_TRUE(s.UnitHolds(placed));
    EXPECT_TRUE(s.UnitHolds(temp));
    EXPECT_TRUE(s.UnitPlaceEmpty(skipped));
    EXPECT_TRUE(s.UnitPlaceEmpty(last));
    // No byte arrived outside a patch place and no message was refused.
    EXPECT_EQ(s.r.unit.strayBytes, 0);
    EXPECT_EQ(s.r.unit.rejected, 0);
    // The GT-5 adds the byte that makes it take its temporary patch.
    EXPECT_EQ(s.r.Sent(0x12).size(), 3u * static_cast<size_t>(MessagesPerPatch(c.model)) + (c.model == kGT5));
    // The labels show numbers counted from 1: bank 33, place 1 is shown as "34-2".
    EXPECT_EQ(s.labels, (std::vector<std::string>{c.firstLabel, c.label, "temp: P4"}));
    const BulkFromPcView& v = s.send.View();
    EXPECT_EQ(v.okText, "Re-send");
    EXPECT_EQ(v.cancelText, "Done");
    EXPECT_TRUE(v.okShown && v.cancelShown);
    EXPECT_FALSE(v.sendingShown || v.patchLabelShown || v.progressShown);
    EXPECT_EQ(v.progressCaption, "100%");
    EXPECT_EQ(v.endLine, "Send complete: 3 patches reached the GT-" + std::to_string(c.model) + ".");
    EXPECT_EQ(v.notSentLine, "");
    // The index has walked past all five entries, including the two deleted ones.
    EXPECT_EQ(s.send.CurrentIndex(), 5);
    // A finished send stays open to offer Re-send, so `finished` is not called.
    EXPECT_EQ(s.finished, 0);
  }
}

// A DT1 message sent by something else on the link before `Start` must not be taken as a cue to
// send a patch.
TEST(BulkFromPc, OtherTrafficBeforeStartSendsNoPatch) {
  Send s(kGT8);
  s.Add(0, 0);
  s.send.CalcNumMessages();
  const uint8_t byte = 5;
  // A single data byte sent straight through the link as a DT1 message.
  s.r.link.SendSysExMessage(0x0D000000, std::span<const uint8_t>(&byte, 1), 0, 0, kGT8, kDT1);
  s.r.clock.Advance(2000);
  EXPECT_EQ(s.r.Sent(kDT1).size(), 1u);
  EXPECT_EQ(s.send.CurrentIndex(), 0);
  s.send.Start();
  s.RunToEnd();
  // 1 outside message + 29 for the one GT-8 patch = 30.
  EXPECT_EQ(s.r.Sent(kDT1).size(), 30u);
  // Once complete, traffic moves nothing either.
  s.r.link.SendSysExMessage(0x0D000000, std::span<const uint8_t>(&byte, 1), 0, 0, kGT8, kDT1);
  s.r.clock.Advance(2000);
  // Only the outside message is added: 30 + 1 = 31.
  EXPECT_EQ(s.r.Sent(kDT1).size(), 31u);
}

// Ten GT-8 patches make 290 messages.
TEST(BulkFromPc, ShowsProgressFromTheMessagesStillQueued) {
  Send s(kGT8);
  for (int k = 0; k < 10; ++k) s.Add(k, 0);
  s.send.CalcNumMessages();
  s.send.Start();
  EXPECT_EQ(s.send.View().progressCaption, "0%");
  // One message leaves every 52 ms, the progress is shown every 104 ms.
  s.r.clock.Advance(1040);
  // 1040 ms / 52 ms = 20 messages gone. 20 × 100 / 290 ≈ 6.9, shown as "6%", so the caption drops
  // the fraction.
  EXPECT_EQ(s.send.View().progressCaption, "6%");
  EXPECT_DOUBLE_EQ(s.send.View().progressValue, 20 * 100.0 / 290);
  // 20 messages is less than one GT-8 patch of 29, so only the first patch has started.
  EXPECT_EQ(s.send.PatchesStarted(), 1);
}

// Each GT-10 patch is 13 messages.
TEST(BulkFromPc, CancelLetsThePatchInProgressFinishAndSendsNoMore) {
  Send s(kGT10);
  for (int k = 0; k < 4; ++k) s.Add(k, 1);
  s.send.CalcNumMessages();
  s.send.Start();
  // 18 message slots: all 13 of the first patch and 5 of the second.
  s.r.clock.Advance(13 * 52 + 5 * 52);  // the first patch and part of the second
  ASSERT_EQ(s.send.PatchesStarted(), 2);
  // Cancel closes the panel at once, but the messages of the patch already started are still sent.
  s.send.Cancel();
  EXPECT_EQ(s.finished, 1);
  EXPECT_EQ(s.send.GetState(), BulkFromPc::State::kClosed);
  s.r.clock.Advance(10000);
  // 2 patches × 13 = 26. The third and fourth patches are never sent.
  EXPECT_EQ(s.r.Sent(kDT1).size(), 26u);
  EXPECT_TRUE(s.UnitHolds(*s.window.patches[1]));
  // The window's third patch never reached its place on the unit.
  EXPECT_TRUE(s.UnitPlaceEmpty(*s.window.patches[2]));
  EXPECT_EQ(s.finished, 1);
}

// A second `Start` after completion resets the view and the index, then sends the whole window
// again.
TEST(BulkFromPc, ReSendStartsOverFromTheFirstPatch) {
  Send s(kGT6);
  s.Add(1, 1);
  s.Add(1, 2);
  s.send.CalcNumMessages();
  s.send.Start();
  s.RunToEnd();
  // Clearing the labels lets the second pass be checked on its own.
  s.labels.clear();
  s.send.Start();
  EXPECT_EQ(s.send.View().cancelText, "Cancel");
  EXPECT_FALSE(s.send.View().okShown);
  EXPECT_EQ(s.send.View().endLine, "");  // the last send's end is no longer said
  s.RunToEnd();
  EXPECT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
  // Two GT-6 patches at 23 messages each, sent twice: 4 × 23.
  EXPECT_EQ(s.r.Sent(kDT1).size(), 4u * 23u);
  EXPECT_EQ(s.labels, (std::vector<std::string>{"2-2: P1", "2-3: P2"}));
}

// With the window gone, the send stops after the patch in progress, just as Cancel would.
TEST(BulkFromPc, ASendForAWindowThatHasGoneEndsAsOnCancel) {
  Send s(kGT8);
  for (int k = 0; k < 3; ++k) s.Add(k, 0);
  s.send.CalcNumMessages();
  s.send.Start();
  // 200 ms is inside the first patch, so that patch is in progress when the window goes.
  s.r.clock.Advance(200);
  s.windowThere = false;
  s.r.clock.Advance(10000);
  EXPECT_EQ(s.finished, 1);
  EXPECT_EQ(s.send.GetState(), BulkFromPc::State::kClosed);
  // Only the first GT-8 patch, 29 messages, was sent.
  EXPECT_EQ(s.r.Sent(kDT1).size(), 29u);
}

// When the output port fails to open, `Start` leaves the panel ready with the Ok button still
// offered, so the user can try again.
TEST(BulkFromPc, StartDoesNothingWhileTheOutputWillNotOpen) {
  Send s(kGT8);
  s.Add(0, 0);
  s.send.CalcNumMessages();
  // Makes the simulated bus refuse to open its output.
  s.r.bus.SetOutputFails(true);
  s.send.Start();
  EXPECT_EQ(s.send.GetState(), BulkFromPc::State::kReady);
  EXPECT_TRUE(s.send.View().okShown);
  EXPECT_EQ(s.send.View().notSentLine, BulkFromPc::kOutputFailed);
  EXPECT_TRUE(s.r.Sent(kDT1).empty());
  s.r.bus.SetOutputFails(false);
  s.send.Start();
  // A `Start` that succeeds clears the earlier failure line.
  EXPECT_EQ(s.send.View().notSentLine, "");
  s.RunToEnd();
  EXPECT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
}

}  // namespace
}  // namespace tnr
