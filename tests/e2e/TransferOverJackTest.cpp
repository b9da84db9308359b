#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "../bank/BankTestSupport.h"
#include "GtSim.h"
#include "bank/UnitSender.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "bank/BankTransferWindow.h"
#include "transfer/BulkFromPc.h"
#include "transfer/BulkToPc.h"
#include "transfer/LoadOnePatch.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "platform/QtLinkTimers.h"
#include "model/AddressMap.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

using testing::BankRig;

std::string ModelHex(const cPatch& p) {
  return e2e::HexText(std::span<const uint8_t>(p.Patch()).first(static_cast<size_t>(LastByteOf(p.PatchFormat()) + 1)));
}

// Runs the event loop until `done` holds (at most `ms`).
bool RunUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The bulk receive's way into bank documents, as opening received data makes or fills a window.
class DocumentHost : public BulkReceiveHost {
 public:
  DocumentHost(BankRig& bank, FileBuffer& buffer) : bank_(bank), buffer_(buffer) {}
  std::vector<TransferWindow*> OpenWindows() override {
    std::vector<TransferWindow*> out;
    for (auto& w : windows) out.push_back(w.get());
    return out;
  }
  std::optional<ParseResult> OpenReceived(TransferWindow* target) override {
    BankTransferWindow* window = static_cast<BankTransferWindow*>(target);
    if (!window) window = windows.emplace_back(std::make_unique<BankTransferWindow>(bank_.NewDocument())).get();
    loadedInto = &window->Document();
    SyxLoadRequest request;
    request.AlreadyInMemory = true;
    request.SetCreator = true;
    request.bytes = buffer_.Bytes();
    const BankLoadResult result = window->Document().LoadSyxFile(request);
    buffer_.Release(buffer_.FileBufferBusy());
    if (!result.loaded) return std::nullopt;
    return result.parsed;
  }
  std::vector<std::unique_ptr<BankTransferWindow>> windows;
  BankDocument* loadedInto = nullptr;

 private:
  BankRig& bank_;
  FileBuffer& buffer_;
};

// The program's MIDI side on the JACK bus with a simulated unit of one model, both ports open
// and connected, and the bank windows around it.
class TransferOverJack : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
    model_ = GetParam();
    // JACK client names are short: the test's name stands as a number.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string name = "gtsim-tx" + std::to_string(model_) + "-" + std::to_string(std::hash<std::string>{}(test) % 100000);
    sim_ = std::make_unique<e2e::SimProcess>(model_, QString::fromStdString(name), MidiLink::kSysExInterval);
    ASSERT_TRUE(sim_->Ready());
    settings_.outPort = e2e::FindDevice(midi_.Output(), name + ":in");
    settings_.inPort = e2e::FindDevice(midi_.Input(), name + ":out");
    ASSERT_GE(settings_.outPort, 0);
    ASSERT_GE(settings_.inPort, 0);
    settings_.outPortName = midi_.Output().DeviceName(settings_.outPort);
    settings_.inPortName = midi_.Input().DeviceName(settings_.inPort);
    link_ = std::make_unique<MidiLink>(midi_.Ports(), timers_, store_, settings_, log_, systemData_);
    input_ = std::make_unique<MidiInput>(midi_.Input(), timers_, settings_, log_, buffer_, store_);
    wiring_ = ConnectMidiInput(*link_, *input_);
    ASSERT_TRUE(link_->OpenMIDIOutput());
    ASSERT_TRUE(link_->OpenMIDIInput());
    ASSERT_TRUE(sim_->WaitConnected());
    ASSERT_TRUE(sim_->WaitHeard());
  }
  void TearDown() override {
    if (link_) link_->CloseMIDIInput();
  }
  // A bank document holding the patches, read from a patch file.
  BankDocument& Document(std::vector<std::unique_ptr<cPatch>> patches) {
    testing::Bytes file;
    for (const auto& p : patches) testing::AppendPatchFile(file, *p);
    BankDocument& doc = bank_.NewDocument();
    SyxLoadRequest request;
    request.path = request.name = "bank.syx";
    request.bytes = file;
    EXPECT_TRUE(doc.LoadSyxFile(request).loaded);
    return doc;
  }
  // The input opens again after a transfer closed it; JACK connects it a little later.
  void OpenInput() {
    if (midi_.Input().State() >= PortState::kOpen) return;
    ASSERT_TRUE(link_->OpenMIDIInput());
    ASSERT_TRUE(sim_->WaitHeard());
  }
  const cPatch* InCell(BankDocument& doc, int32_t line, int32_t num) {
    const int32_t at = doc.PatchDataPresent(line, num);
    return at > 0 ? doc.AllPatches()[static_cast<size_t>(at - 1)].get() : nullptr;
  }
  // Asks the unit for the patch of a cell through the single-patch panel, to its end.
  void LoadOne(BankDocument& doc, int32_t line, int32_t num, bool cancel = false) {
    OpenInput();
    BankTransferWindow window(doc);
    doc.SetRequestedCell(line, num);
    LoadOnePatch load(*link_, *input_, buffer_, bank_.messages, [&]() -> TransferWindow* { return &window; });
    load.RequestPatch(line, num, model_);
    if (cancel) {
      RunUntil([] { return false; }, 600);
      load.Cancel();
    }
    EXPECT_TRUE(RunUntil([&] { return !load.Active(); }, 20000));
  }
  int PerBank() const { return model_ == kGT5 ? 5 : 4; }

  int32_t model_ = 0;
  e2e::TestApp app_;
  std::unique_ptr<e2e::SimProcess> sim_;
  RtMidiSystem midi_{"tnr-e2e-tx"};
  QtTimerFactory timers_;
  MemorySettings store_;
  MidiSettings settings_;
  MidiLog log_;
  FileBuffer buffer_;
  SystemDataStore systemData_;
  std::unique_ptr<MidiLink> link_;
  std::unique_ptr<MidiInput> input_;
  MidiInputConnection wiring_;  // goes before the link and the input
  BankRig bank_;
};

TEST_P(TransferOverJack, LoadOneFillsTheCellByteForByteAndACutOrCancelledLoadLeavesIt) {
  const uint32_t seed = 60 + static_cast<uint32_t>(model_);
  ASSERT_EQ(sim_->Ask("fill " + std::to_string(seed)), "ok");
  std::vector<std::unique_ptr<cPatch>> patches;
  patches.push_back(testing::MakeBankPatch(model_, 3, 1, "Old"));
  BankDocument& doc = Document(std::move(patches));

  // A user place.
  LoadOne(doc, 3, 1);
  const cPatch* user = InCell(doc, 3, 1);
  ASSERT_TRUE(user);
  EXPECT_EQ(ModelHex(*user), sim_->Ask("patch user " + std::to_string(3 * PerBank() + 1)));

  // The temporary patch, after a patch was sent there.
  const int32_t tempBank = TemporaryPatchBank(model_);
  const int32_t tempAddress = RequestAddress(model_, tempBank, 0);
  cPatch edited = *testing::MakeBankPatch(model_, kTempBank, 0, "Edited");
  if (model_ == kGT8) edited.SetData(522, 0);  // no send carries it; the unit keeps 0
  SendPatch(*link_, edited, tempAddress);
  ASSERT_TRUE(RunUntil([&] { return link_->TxQueueCount() == 0; }, 10000));
  QThread::msleep(200);
  LoadOne(doc, tempBank, 0);
  const cPatch* temp = InCell(doc, tempBank, 0);
  ASSERT_TRUE(temp);
  EXPECT_EQ(ModelHex(*temp), ModelHex(edited));
  const gtsim::Unit shape(model_);
  const auto temps = shape.TempPatchAddresses();
  const auto tempIndex = std::find(temps.begin(), temps.end(), tempAddress) - temps.begin();
  EXPECT_EQ(ModelHex(*temp), sim_->Ask("patch temp " + std::to_string(tempIndex)));
  EXPECT_TRUE(bank_.messages.shown.empty());

  // A reply cut off: the cell keeps its patch and the user hears which patch was cut.
  const std::string before = ModelHex(*InCell(doc, 3, 1));
  ASSERT_EQ(sim_->Ask("cut " + std::to_string(ExpectedMessagesOf(model_) - 2)), "ok");
  LoadOne(doc, 3, 1);
  EXPECT_EQ(ModelHex(*InCell(doc, 3, 1)), before);
  ASSERT_EQ(bank_.messages.shown.size(), 1u);
  cPatch place;
  place.SetPatchFormat(model_);
  place.SetBank(3);
  place.SetNum(1);
  EXPECT_NE(bank_.messages.shown[0].text.find("\r\n" + place.Number()), std::string::npos);

  // Cancelled before the unit answered.
  ASSERT_EQ(sim_->Ask("cut -1"), "ok");
  ASSERT_EQ(sim_->Ask("silent 1"), "ok");
  LoadOne(doc, 3, 1, true);
  EXPECT_EQ(ModelHex(*InCell(doc, 3, 1)), before);
  EXPECT_EQ(buffer_.FileBufferBusy(), FileBuffer::kFree);
}

TEST_P(TransferOverJack, BulkSendWritesEveryLivePatchToItsPlaceAndNothingElse) {
  std::vector<std::unique_ptr<cPatch>> patches;
  for (auto [bank, num] : {std::pair{0, 0}, {1, 2}, {4, 1}, {7, 3}, {kTempBank, 0}}) {
    auto p = testing::MakeBankPatch(model_, bank, num);
    if (model_ == kGT8) p->SetData(522, 0);
    patches.push_back(std::move(p));
  }
  BankDocument& doc = Document(std::move(patches));
  ASSERT_TRUE(InCell(doc, 4, 1));
  doc.AllPatches()[static_cast<size_t>(doc.PatchDataPresent(4, 1) - 1)]->SetDeleted(true);
  BankTransferWindow window(doc);
  BulkFromPc send(*link_, timers_, [&]() -> TransferWindow* { return &window; });
  send.CalcNumMessages();
  send.Start();
  ASSERT_TRUE(RunUntil([&] { return send.GetState() == BulkFromPc::State::kComplete; }, 30000));
  const int sent = 4 * MessagesPerPatch(model_) + (model_ == kGT5 ? 1 : 0);
  sim_->WaitSysEx(sent);
  const std::string n = std::to_string(sent);
  EXPECT_EQ(sim_->Findings(),
            "received " + n + " sysex " + n + " stored " + n + " answered 0 rejected 0 stray 0 lost 0 tooclose 0")
      << sim_->LastReport();
  const gtsim::Unit shape(model_);
  const auto temps = shape.TempPatchAddresses();
  for (const auto& p : doc.AllPatches()) {
    const int32_t place = PatchPlaceAddress(model_, p->Bank(), p->num());
    const std::string query =
        p->Bank() == kTempBank
            ? "patch temp " + std::to_string(std::find(temps.begin(), temps.end(), place) - temps.begin())
            : "patch user " + std::to_string(p->Bank() * PerBank() + p->num());
    const std::string held = sim_->Ask(query);
    if (p->Deleted())
      EXPECT_EQ(held, std::string(held.size(), '0')) << query;
    else
      EXPECT_EQ(held, ModelHex(*p)) << query;
  }
}

TEST_P(TransferOverJack, AClickDuringABulkSendLeavesEveryPatchWholeInTheUnit) {
  std::vector<std::unique_ptr<cPatch>> patches;
  for (auto [bank, num] : {std::pair{0, 0}, {1, 2}, {3, 1}}) {
    auto p = testing::MakeBankPatch(model_, bank, num);
    if (model_ == kGT8) p->SetData(522, 0);
    patches.push_back(std::move(p));
  }
  BankDocument& doc = Document(std::move(patches));
  // The window's own sends (a click, a key step) go to the unit over the same link.
  LinkUnitSender sender(*link_);
  bank_.unit.forward = &sender;
  BankTransferWindow window(doc);
  BulkFromPc send(*link_, timers_, [&]() -> TransferWindow* { return &window; });
  send.CalcNumMessages();
  send.Start();
  // Half of the second patch has left when the user clicks the third patch's box.
  const int per = MessagesPerPatch(model_);
  ASSERT_TRUE(RunUntil([&] { return send.PatchesStarted() == 2; }, 10000));
  RunUntil([] { return false; }, per / 2 * MidiLink::kSysExInterval);
  const cPatch& clicked = *doc.AllPatches()[2];
  doc.SetSelectedCell(doc.BankToSlot(clicked.Bank()), clicked.num());
  doc.SelectPatch();
  ASSERT_EQ(bank_.unit.sent.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return send.GetState() == BulkFromPc::State::kComplete; }, 30000));
  EXPECT_EQ(send.View().notSentLine, "");

  // The bulk's three patches and the click's, which the GT-3 writes after ten blocks of its own
  // and the GT-5 takes with one byte more.
  const int total = 4 * per + (model_ == kGT3 ? 10 : 0) + (model_ == kGT5 ? 1 : 0);
  RunUntil([] { return false; }, 500);
  sim_->WaitSysEx(total);
  const std::string n = std::to_string(total);
  EXPECT_EQ(sim_->Findings(),
            "received " + n + " sysex " + n + " stored " + n + " answered 0 rejected 0 stray 0 lost 0 tooclose 0")
      << sim_->LastReport();
  for (const auto& p : doc.AllPatches())
    EXPECT_EQ(sim_->Ask("patch user " + std::to_string(p->Bank() * PerBank() + p->num())), ModelHex(*p))
        << p->Number();
  // The clicked patch plays from the temporary patch, whole.
  const gtsim::Unit shape(model_);
  const auto temps = shape.TempPatchAddresses();
  const auto at = std::find(temps.begin(), temps.end(), EditTempAddress(model_));
  ASSERT_NE(at, temps.end());
  const std::string temp = sim_->Ask("patch temp " + std::to_string(at - temps.begin()));
  EXPECT_EQ(temp, ModelHex(clicked));
}

TEST_P(TransferOverJack, ADumpWithPedalChangesReachesANewAndAChosenWindowWholeAndACutOneIsNamed) {
  const uint32_t seed = 80 + static_cast<uint32_t>(model_);
  ASSERT_EQ(sim_->Ask("fill " + std::to_string(seed)), "ok");
  gtsim::Unit twin(model_);
  twin.Fill(seed);
  DocumentHost host(bank_, buffer_);
  std::vector<std::unique_ptr<cPatch>> own;
  own.push_back(testing::MakeBankPatch(model_, 0, 0, "Kept"));
  BankDocument& chosenDoc = Document(std::move(own));
  host.windows.push_back(std::make_unique<BankTransferWindow>(chosenDoc));

  // Every live patch of a window that took the dump equals the unit's patch at its place.
  auto expectUnitPatches = [&](BankDocument& doc, int count) {
    int live = 0;
    for (const auto& p : doc.AllPatches()) {
      if (p->Deleted()) continue;
      ++live;
      ASSERT_EQ(ModelHex(*p), e2e::HexText(twin.PatchBytes(twin.UserPatchAddress(p->Bank() * PerBank() + p->num()))))
          << p->Number();
    }
    EXPECT_EQ(live, count) << (bank_.messages.shown.empty() ? "" : bank_.messages.shown.back().text);
  };
  // The user presses OK once the unit has sent everything: a busy machine that holds the
  // unit back for longer than the receive's quiet time would end it early otherwise.
  settings_.autoEnd = false;
  auto receiveOnce = [&](bool chooseOpenWindow) {
    OpenInput();
    BulkToPc rx(*link_, *input_, buffer_, settings_, store_, bank_.messages, host);
    if (chooseOpenWindow) rx.Select(1);
    ASSERT_EQ(sim_->Ask("dump 10 7 11"), "ok");
    ASSERT_TRUE(RunUntil([&] { return sim_->Ask("pending") == "0"; }, 90000));
    RunUntil([] { return false; }, 300);
    rx.Ok();
    ASSERT_FALSE(rx.Active());
  };
  // A dump that lost data while the bus ran late periods is the machine's fault, not the
  // program's (which names what is missing): it is received once more.
  auto receive = [&](bool chooseOpenWindow) {
    const int late = sim_->LatePeriods();
    const size_t said = bank_.messages.shown.size();
    receiveOnce(chooseOpenWindow);
    if (bank_.messages.shown.size() > said && sim_->LatePeriods() > late) {
      std::cout << "the bus ran late and lost data: " << bank_.messages.shown.back().text << "\n";
      bank_.messages.shown.resize(said);
      receiveOnce(chooseOpenWindow);
    }
  };

  receive(false);
  ASSERT_NE(host.loadedInto, &chosenDoc);
  ASSERT_TRUE(host.loadedInto);
  expectUnitPatches(*host.loadedInto, twin.UserPatchCount());
  receive(true);
  ASSERT_EQ(host.loadedInto, &chosenDoc);
  expectUnitPatches(chosenDoc, twin.UserPatchCount());
  EXPECT_TRUE(bank_.messages.shown.empty()) << bank_.messages.shown[0].text;

  ASSERT_EQ(sim_->Ask("cut " + std::to_string(ExpectedMessagesOf(model_) * 5 + 2)), "ok");
  receive(false);
  expectUnitPatches(*host.loadedInto, 5);
  ASSERT_EQ(bank_.messages.shown.size(), 1u);
  cPatch sixth;
  sixth.SetPatchFormat(model_);
  sixth.SetBank(5 / PerBank());
  sixth.SetNum(5 % PerBank());
  EXPECT_NE(bank_.messages.shown[0].text.find("\r\n" + sixth.Number()), std::string::npos)
      << bank_.messages.shown[0].text;
  EXPECT_EQ(settings_.pdlCC, 11);
}

INSTANTIATE_TEST_SUITE_P(EachModel, TransferOverJack, ::testing::ValuesIn(kAllModels),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "GT" + std::to_string(i.param); });

}  // namespace
}  // namespace tnr
