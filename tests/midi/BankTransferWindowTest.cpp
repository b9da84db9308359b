#include "midi/BankTransferWindow.h"

#include <gtest/gtest.h>

#include "../bank/BankTestSupport.h"
#include "TransferRig.h"
#include "midi/BulkFromPc.h"
#include "midi/BulkToPc.h"
#include "midi/LoadOnePatch.h"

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

}  // namespace
}  // namespace tnr
