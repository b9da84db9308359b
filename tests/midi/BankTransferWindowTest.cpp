#include "bank/BankTransferWindow.h"

#include <gtest/gtest.h>

#include "../bank/BankTestSupport.h"
#include "TransferRig.h"
#include "bank/UnitSender.h"
#include "transfer/BulkFromPc.h"
#include "transfer/BulkToPc.h"
#include "transfer/LoadOnePatch.h"
#include "midi/PatchSenders.h"
#include "midi/SysExMessage.h"

namespace tnr {
namespace {

using testing::BankRig;
using testing::ModelBytes;
using testing::TransferRig;

// A bank document of `model` holding the given patches, read as a patch file.
BankDocument& Document(BankRig& bank, std::vector<std::unique_ptr<cPatch>> patches) {
  testing::Bytes file;
  for (const auto& p : patches) testing::AppendPatchFile(file, *p);
  BankDocument& doc = bank.NewDocument();
  SyxLoadRequest request;
  request.path = "bank.syx";
  request.name = "bank.syx";
  request.bytes = file;
  EXPECT_TRUE(doc.LoadSyxFile(request).loaded);
  return doc;
}

// More patches for a window that holds a set, as a patch file dropped on it brings them.
void AddPatches(BankDocument& doc, std::vector<std::unique_ptr<cPatch>> patches) {
  testing::Bytes file;
  for (const auto& p : patches) testing::AppendPatchFile(file, *p);
  SyxLoadRequest request;
  request.path = request.name = "more.syx";
  request.bytes = file;
  EXPECT_TRUE(doc.LoadSyxFile(request).loaded);
}

TEST(BankTransferWindow, TheUnitsPatchReplacesTheRequestedCellAndACutOneLeavesIt) {
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "whole");
    TransferRig r(kGT8);
    r.unit.Fill(21);
    BankRig bank;
    std::vector<std::unique_ptr<cPatch>> patches;
    patches.push_back(testing::MakeBankPatch(kGT8, 0, 0, "First"));
    patches.push_back(testing::MakeBankPatch(kGT8, 2, 1, "Old"));
    BankDocument& doc = Document(bank, std::move(patches));
    BankTransferWindow window(doc);
    doc.SetRequestedCell(2, 1);
    if (cut) r.unit.behaviour.cutAfter = 20;
    LoadOnePatch load(r.link, r.input, r.buffer, r.messages, [&]() -> TransferWindow* { return &window; });
    load.RequestPatch(2, 1, kGT8);
    r.clock.Advance(4000);
    ASSERT_FALSE(load.Active());
    const int32_t at = doc.PatchDataPresent(2, 1);
    ASSERT_GT(at, 0);
    const cPatch& inCell = *doc.AllPatches()[static_cast<size_t>(at - 1)];
    if (cut) {
      EXPECT_EQ(inCell.Name(), "Old");
      EXPECT_EQ(doc.AllPatches().size(), 2u);
      EXPECT_EQ(r.messages.shown.size(), 1u);
    } else {
      EXPECT_EQ(ModelBytes(inCell), r.unit.PatchBytes(r.unit.UserPatchAddress(9)));
      EXPECT_EQ(doc.AllPatches().size(), 3u);  // the old one went to the dustbin
      EXPECT_TRUE(r.messages.shown.empty());
      EXPECT_TRUE(bank.messages.shown.empty());
    }
  }
}

// The bulk receive's way into bank documents: a new one for what arrives, as opening received
// data makes a window.
class DocumentHost : public BulkReceiveHost {
 public:
  DocumentHost(BankRig& bank, FileBuffer& buffer) : bank_(bank), buffer_(buffer) {}
  std::vector<TransferWindow*> OpenWindows() override { return {}; }
  std::optional<ParseResult> OpenReceived(TransferWindow*) override {
    BankDocument& doc = bank_.NewDocument();
    SyxLoadRequest request;
    request.AlreadyInMemory = true;
    request.SetCreator = true;
    request.bytes = buffer_.Bytes();
    const BankLoadResult result = doc.LoadSyxFile(request);
    buffer_.Release(buffer_.FileBufferBusy());
    if (!result.loaded) return std::nullopt;
    made.push_back(&doc);
    return result.parsed;
  }
  std::vector<BankDocument*> made;

 private:
  BankRig& bank_;
  FileBuffer& buffer_;
};

TEST(BankTransferWindow, LoadOneWhileADumpArrivesAsksNothingAndTheDumpArrivesWhole) {
  for (bool cancelDuringDump : {false, true}) {
    SCOPED_TRACE(cancelDuringDump ? "cancelled during the dump" : "cancelled after it");
    TransferRig r(kGT8);
    r.unit.Fill(33);
    BankRig bank;
    std::vector<std::unique_ptr<cPatch>> patches;
    patches.push_back(testing::MakeBankPatch(kGT8, 2, 1, "Mine"));
    BankDocument& doc = Document(bank, std::move(patches));
    BankTransferWindow window(doc);
    DocumentHost host(bank, r.buffer);
    ASSERT_TRUE(r.link.OpenMIDIInput());
    BulkToPc rx(r.link, r.input, r.buffer, r.settings, r.store, r.messages, host);
    r.Schedule(r.unit.BulkDump({.speed = 10}));
    r.clock.Advance(300);
    ASSERT_GT(r.input.Receive().bytesReceived, 0);
    ASSERT_TRUE(r.UnitSending());

    // The user asks for patch 3-2 meanwhile: the panel says why it asks nothing.
    doc.SetRequestedCell(2, 1);
    LoadOnePatch load(r.link, r.input, r.buffer, r.messages, [&]() -> TransferWindow* { return &window; });
    load.RequestPatch(2, 1, kGT8);
    EXPECT_EQ(load.View().patchLine, LoadOnePatch::kBulkReceiveRunning);
    if (cancelDuringDump) load.Cancel();
    for (int k = 0; k < 1200 && rx.Active(); ++k) r.clock.Advance(100);
    EXPECT_FALSE(rx.Active());
    if (!cancelDuringDump) {
      EXPECT_TRUE(load.Active());
      load.Cancel();
    }
    EXPECT_FALSE(load.Active());
    EXPECT_TRUE(r.Sent(0x11).empty());

    // The cell keeps its patch, and the dump reached its own window whole.
    ASSERT_EQ(doc.AllPatches().size(), 1u);
    EXPECT_EQ(doc.AllPatches()[0]->Name(), "Mine");
    EXPECT_FALSE(doc.AllPatches()[0]->Deleted());
    ASSERT_EQ(host.made.size(), 1u);
    const BankDocument& got = *host.made[0];
    ASSERT_EQ(got.patchCount(), r.unit.UserPatchCount());
    for (const auto& p : got.AllPatches())
      ASSERT_EQ(ModelBytes(*p), r.unit.PatchBytes(PatchPlaceAddress(kGT8, p->Bank(), p->num()))) << p->Number();
    EXPECT_TRUE(r.messages.shown.empty());
    EXPECT_TRUE(bank.messages.shown.empty());
    EXPECT_EQ(r.buffer.FileBufferBusy(), FileBuffer::kFree);
  }
}

TEST(BankTransferWindow, ABulkSendTakesTheDocumentsLivePatchesInOrder) {
  TransferRig r(kGT6);
  BankRig bank;
  std::vector<std::unique_ptr<cPatch>> patches;
  for (int k = 0; k < 4; ++k) patches.push_back(testing::MakeBankPatch(kGT6, k, 2));
  BankDocument& doc = Document(bank, std::move(patches));
  doc.AllPatches()[1]->SetDeleted(true);
  BankTransferWindow window(doc);
  EXPECT_EQ(window.PatchIndexCount(), 4);
  EXPECT_EQ(window.patchCount(), 3);
  EXPECT_EQ(window.PatchAt(0), nullptr);
  EXPECT_EQ(window.PatchAt(5), nullptr);
  BulkFromPc send(r.link, r.clock, [&]() -> TransferWindow* { return &window; });
  send.CalcNumMessages();
  send.Start();
  for (int k = 0; k < 100 && send.GetState() == BulkFromPc::State::kSending; ++k) r.clock.Advance(100);
  ASSERT_EQ(send.GetState(), BulkFromPc::State::kComplete);
  for (int k = 0; k < 4; ++k) {
    const cPatch& p = *doc.AllPatches()[static_cast<size_t>(k)];
    const auto held = r.unit.PatchBytes(PatchPlaceAddress(kGT6, p.Bank(), p.num()));
    if (k == 1)
      EXPECT_EQ(std::count(held.begin(), held.end(), 0), static_cast<long>(held.size()));
    else
      EXPECT_EQ(held, ModelBytes(p)) << k;
  }
}

// A bank document whose patches the bulk send writes, its own patch sends (a click, a key step,
// the window's activation) going out on the same link, with the unit at the far end.
struct DocumentSend {
  TransferRig r;
  BankRig bank;
  LinkUnitSender sender{r.link};
  BankDocument& doc;
  BankTransferWindow window;
  BulkFromPc send;

  DocumentSend(int32_t model, const std::vector<std::pair<int32_t, int32_t>>& places)
      : r(model), doc(Document(bank, Patches(model, places))), window(doc),
        send(r.link, r.clock, [this]() -> TransferWindow* { return &window; }) {
    bank.unit.forward = &sender;
  }
  static std::vector<std::unique_ptr<cPatch>> Patches(int32_t model,
                                                      const std::vector<std::pair<int32_t, int32_t>>& places) {
    std::vector<std::unique_ptr<cPatch>> out;
    for (auto [b, n] : places) out.push_back(testing::MakeBankPatch(model, b, n));
    return out;
  }
  int32_t Model() const { return doc.PatchFormat(); }
  size_t DataSets() const { return r.Sent(kDT1).size(); }
  // Runs the clock until `n` data sets have left (at most a minute).
  void RunUntilSent(size_t n) {
    for (int k = 0; k < 60000 && DataSets() < n; ++k) r.clock.Advance(1);
  }
  void RunToEnd() {
    for (int k = 0; k < 600 && send.GetState() == BulkFromPc::State::kSending; ++k) r.clock.Advance(100);
    r.clock.Advance(2000);  // anything still queued behind the send
  }
  // A click on the patch's box, as the grid hands it to the window.
  void Click(const cPatch& p) {
    doc.SetSelectedCell(doc.BankToSlot(p.Bank()), p.num());
    doc.SelectPatch();
  }
  // Every byte that a patch send carries of `p` is in the unit at `base`.
  bool UnitHolds(const cPatch& p, int32_t base) const {
    const auto bytes = r.unit.PatchBytes(base);
    for (const SendBlock& b : SendBlocksOf(p.PatchFormat()))
      for (int i = b.first; i <= b.last; ++i)
        if (bytes[static_cast<size_t>(i)] != p.Data(i)) return false;
    return true;
  }
  bool UnitHoldsAtItsPlace(const cPatch& p) const {
    return UnitHolds(p, PatchPlaceAddress(p.PatchFormat(), p.Bank(), p.num()));
  }
  const cPatch& Patch(size_t i) const { return *doc.AllPatches()[i]; }
};

TEST(BankTransferWindow, AClickDuringABulkSendWaitsBehindItsPatchAndEveryPatchArrivesWhole) {
  for (int32_t model : {kGT8, kGT3, kGT5, kGT10}) {
    SCOPED_TRACE(model);
    DocumentSend s(model, {{0, 0}, {1, 2}, {3, 1}});
    s.send.CalcNumMessages();
    s.send.Start();
    // Part of the second patch has left when the user clicks the third patch's box.
    const size_t per = static_cast<size_t>(MessagesPerPatch(model));
    s.RunUntilSent(per + per / 2);
    ASSERT_EQ(s.send.View().patchLabel.substr(0, 2), model == kGT5 ? "1-" : "2-");
    s.Click(s.Patch(2));
    ASSERT_EQ(s.bank.unit.sent.size(), 1u);
    s.RunToEnd();
    ASSERT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(s.UnitHoldsAtItsPlace(s.Patch(i))) << i;
    // The clicked patch plays, whole, from the unit's temporary patch.
    EXPECT_TRUE(s.UnitHolds(s.Patch(2), EditTempAddress(model)));
    EXPECT_EQ(s.r.unit.rejected, 0);
    EXPECT_EQ(s.send.View().notSentLine, "");
    EXPECT_EQ(s.send.View().progressCaption, "100%");
  }
}

TEST(BankTransferWindow, TwoClicksDuringABulkSendSendTheLaterPatchAndLeaveTheBulkWhole) {
  DocumentSend s(kGT8, {{0, 0}, {1, 2}, {3, 1}});
  s.send.CalcNumMessages();
  s.send.Start();
  s.RunUntilSent(10);
  s.Click(s.Patch(2));
  s.Click(s.Patch(1));  // the first click's patch is replaced before the rest of it leaves
  s.RunToEnd();
  ASSERT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(s.UnitHoldsAtItsPlace(s.Patch(i))) << i;
  EXPECT_TRUE(s.UnitHolds(s.Patch(1), EditTempAddress(kGT8)));
  // Three patches, and the second click's whole; of the first click's nothing had left.
  EXPECT_EQ(s.DataSets(), 4u * 29u);
}

TEST(BankTransferWindow, ABulkSendWhoseMessagesAreDroppedSendsThePatchAgain) {
  DocumentSend s(kGT8, {{0, 0}, {1, 2}, {3, 1}});
  s.send.CalcNumMessages();
  s.send.Start();
  s.RunUntilSent(29 + 10);
  s.r.link.ClearTxQueue();  // another party empties the queue under the send
  s.RunToEnd();
  ASSERT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(s.UnitHoldsAtItsPlace(s.Patch(i))) << i;
  EXPECT_EQ(s.DataSets(), 29u + 10u + 29u + 29u);
  EXPECT_EQ(s.send.View().notSentLine, "");
}

TEST(BankTransferWindow, PatchesTheOutputRefusesAreNamedAndTheProgressStopsShort) {
  DocumentSend s(kGT8, {{0, 0}, {1, 2}, {3, 1}});
  s.send.CalcNumMessages();
  s.send.Start();
  s.RunUntilSent(5);
  // The output port is given up while the first patch leaves: nothing more is queued.
  s.r.settings.outPort = kNoPortSaved;
  s.RunToEnd();
  ASSERT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
  EXPECT_TRUE(s.UnitHoldsAtItsPlace(s.Patch(0)));
  EXPECT_FALSE(s.UnitHoldsAtItsPlace(s.Patch(1)));
  EXPECT_EQ(s.send.View().endLine, "Send complete: 1 of 3 patches reached the GT-8.");
  EXPECT_EQ(s.send.View().notSentLine, "Did not reach the GT-8 whole: 2-3, 4-2. Press Re-send to send again.");
  EXPECT_EQ(s.send.View().progressCaption, "33%");
  EXPECT_EQ(s.send.View().okText, "Re-send");

  s.r.settings.outPort = 0;
  s.send.Start();
  s.RunToEnd();
  ASSERT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(s.UnitHoldsAtItsPlace(s.Patch(i))) << i;
  EXPECT_EQ(s.send.View().notSentLine, "");
  EXPECT_EQ(s.send.View().progressCaption, "100%");
}

TEST(BankTransferWindow, ABulkSendCountsTheWindowsPatchesAgainAtStartAndReSend) {
  DocumentSend s(kGT6, {{0, 0}});
  s.send.CalcNumMessages();
  EXPECT_EQ(s.send.TotalMessages(), 23);
  // A file dropped on the window before Start brings two more.
  AddPatches(s.doc, DocumentSend::Patches(kGT6, {{2, 1}, {5, 3}}));
  ASSERT_EQ(s.doc.patchCount(), 3);
  s.send.Start();
  EXPECT_EQ(s.send.TotalMessages(), 3 * 23);
  s.RunToEnd();
  ASSERT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(s.UnitHoldsAtItsPlace(s.Patch(i))) << i;
  EXPECT_EQ(s.send.View().progressCaption, "100%");

  // Another before Re-send, and one deleted.
  AddPatches(s.doc, DocumentSend::Patches(kGT6, {{7, 0}}));
  s.doc.AllPatches()[0]->SetDeleted(true);
  const size_t before = s.DataSets();
  s.send.Start();
  EXPECT_EQ(s.send.TotalMessages(), 3 * 23);
  s.RunToEnd();
  EXPECT_TRUE(s.UnitHoldsAtItsPlace(s.Patch(3)));
  EXPECT_EQ(s.DataSets() - before, 3u * 23u);

  // A window left with no live patch sends nothing and says so.
  for (auto& p : s.doc.AllPatches()) p->SetDeleted(true);
  s.send.Start();
  EXPECT_EQ(s.send.View().notSentLine, BulkFromPc::kNothingToSend);
  EXPECT_EQ(s.send.GetState(), BulkFromPc::State::kComplete);
}

TEST(BankTransferWindow, WithoutBulkRxModeTheRequestIsNotRepeatedOnceTheReplyBegan) {
  TransferRig r(kGT10);
  r.settings.autoEnd = false;
  r.unit.Fill(12);
  BankRig bank;
  std::vector<std::unique_ptr<cPatch>> patches;
  patches.push_back(testing::MakeBankPatch(kGT10, 4, 2, "Old"));
  BankDocument& doc = Document(bank, std::move(patches));
  BankTransferWindow window(doc);
  doc.SetRequestedCell(4, 2);
  LoadOnePatch load(r.link, r.input, r.buffer, r.messages, [&]() -> TransferWindow* { return &window; });
  load.RequestPatch(4, 2, kGT10);
  r.clock.Advance(20000);
  EXPECT_EQ(r.Sent(kRQ1).size(), 1u);
  EXPECT_EQ(r.input.Receive().messagesReceived, 7);
  ASSERT_TRUE(load.Active());
  load.Done();
  const int32_t at = doc.PatchDataPresent(4, 2);
  ASSERT_GT(at, 0);
  EXPECT_EQ(ModelBytes(*doc.AllPatches()[static_cast<size_t>(at - 1)]),
            r.unit.PatchBytes(r.unit.UserPatchAddress(18)));
  EXPECT_TRUE(r.messages.shown.empty());
}

}  // namespace
}  // namespace tnr
