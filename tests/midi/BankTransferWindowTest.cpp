#include "midi/BankTransferWindow.h"

#include <gtest/gtest.h>

#include "../bank/BankTestSupport.h"
#include "TransferRig.h"
#include "midi/BulkFromPc.h"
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
