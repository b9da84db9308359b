#include "GtSim.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "transfer/LoadOnePatch.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"

namespace tnr::gtsim {
namespace {

std::vector<uint8_t> ReadFile(const std::string& rel) {
  std::ifstream f(std::string(TNR_FIXTURES_DIR) + "/" + rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::vector<uint8_t>> SplitSysEx(const std::vector<uint8_t>& bytes) {
  std::vector<std::vector<uint8_t>> out;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0xF0) start = i;
    if (bytes[i] == 0xF7) out.emplace_back(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(i + 1));
  }
  return out;
}

// A Roland message the way a unit of `model` expects it: command, address, data, checksum.
std::vector<uint8_t> Roland(int32_t model, uint8_t command, int32_t address, std::vector<uint8_t> data,
                            uint8_t device = 0) {
  std::vector<uint8_t> m{0xF0, 0x41, device};
  if (model == kGT3) m.insert(m.end(), {0x00, 0x1B});
  if (model == kGT5) m.insert(m.end(), {0x00, 0x04});
  if (model == kGT6) m.insert(m.end(), {0x00, 0x46});
  if (model == kGT8) m.insert(m.end(), {0x00, 0x00, 0x06});
  if (model == kGT10) m.insert(m.end(), {0x00, 0x00, 0x2F});
  m.push_back(command);
  int sum = 0;
  for (int shift : {24, 16, 8, 0}) {
    m.push_back(static_cast<uint8_t>((address >> shift) & 0x7F));
    sum += (address >> shift) & 0x7F;
  }
  for (uint8_t b : data) {
    m.push_back(b);
    sum += b;
  }
  m.push_back(static_cast<uint8_t>((128 - sum % 128) % 128));
  m.push_back(0xF7);
  return m;
}

int32_t AddressOf(const std::vector<uint8_t>& m) {
  size_t h = m[4] == 0 ? 7 : 6;
  return m[h] << 24 | m[h + 1] << 16 | m[h + 2] << 8 | m[h + 3];
}
size_t DataLength(const std::vector<uint8_t>& m) { return m.size() - (m[4] == 0 ? 13 : 12); }

TEST(GtSim, TheUnitSendsAGt10PatchAsSevenLongMessagesLikeARealDump) {
  auto real = SplitSysEx(ReadFile("gt10/patch-1784-1.syx"));
  ASSERT_EQ(real.size(), 7u);
  Unit unit(kGT10);
  for (const auto& m : real) unit.Receive(m, 0);
  EXPECT_EQ(unit.writesStored, 7);
  EXPECT_EQ(unit.strayBytes, 0);
  auto answer = unit.Receive(Roland(kGT10, 0x11, 0x60000000, {0x00, 0x00, 0x0E, 0x00}), 1000);
  ASSERT_EQ(answer.size(), 7u);
  for (size_t k = 0; k < 7; ++k) EXPECT_EQ(answer[k].bytes, real[k]) << "message " << k;
}

TEST(GtSim, AnswersSplitAsEachModelDoes) {
  // Message count and the data length of each message of one patch sent by the unit.
  struct Case {
    int32_t model;
    std::vector<size_t> lengths;
  } cases[] = {
      {kGT3, {26, 10, 12, 6, 13, 10, 101, 8, 7, 8, 7, 12, 11, 7, 8, 16, 16, 16, 16, 16, 16, 16, 16}},
      {kGT5, {24, 128, 48, 128, 14, 12}},
      {kGT6, {42, 17, 7, 16, 11, 124, 9, 8, 9, 7, 11, 16, 3, 9, 9, 12, 12, 12, 12, 12, 12, 12, 12}},
      {kGT8, {130, 9, 5, 5, 8, 40, 13, 220, 26, 9, 10, 10, 1, 14, 16, 2, 2, 3, 17, 17, 17, 17, 17, 17, 17, 17, 1}},
      {kGT10, {242, 242, 242, 242, 242, 241, 242}},
  };
  for (const Case& c : cases) {
    Unit unit(c.model);
    int32_t base = unit.UserPatchAddress(5);
    auto answer = unit.Receive(Roland(c.model, 0x11, base, {0x00, 0x00, 0x40, 0x00}), 0);
    std::vector<size_t> lengths;
    size_t total = 0;
    for (const auto& o : answer) {
      lengths.push_back(DataLength(o.bytes));
      total += lengths.back();
    }
    EXPECT_EQ(lengths, c.lengths) << "model " << c.model;
    EXPECT_EQ(total, static_cast<size_t>(LastByteOf(c.model) + 1)) << "model " << c.model;
  }
}

TEST(GtSim, AnswersTheProgramsPatchRequestWithTheWholePatch) {
  for (int32_t model : kAllModels) {
    Unit unit(model);
    unit.Fill(3);
    // The last user patch and the temporary patch, asked as the single-patch request asks.
    for (auto [bank, patch] : {std::pair{unit.UserPatchCount() / (model == kGT5 ? 5 : 4) - 1, 3},
                               std::pair{TemporaryPatchBank(model), 0}}) {
      const int32_t address = RequestAddress(model, bank, patch);
      const auto size = RequestSize(model);
      auto answer = unit.Receive(Roland(model, 0x11, address, {size.begin(), size.end()}), 0);
      EXPECT_EQ(static_cast<int>(answer.size()), ExpectedMessagesOf(model)) << model << " bank " << bank;
      Unit copy(model);
      for (const auto& o : answer) copy.Receive(o.bytes, 0);
      EXPECT_EQ(copy.PatchBytes(address), unit.PatchBytes(address)) << model << " bank " << bank;
    }
    // Elsewhere a request is answered with what it names.
    const auto one = unit.Receive(Roland(model, 0x11, unit.UserPatchAddress(0) + 1, {0, 0, 0, 1}), 0);
    ASSERT_EQ(one.size(), 1u) << model;
    EXPECT_EQ(DataLength(one[0].bytes), 1u) << model;
  }
}

TEST(GtSim, CutsDumpsAndAnswersAfterTheAskedNumberOfMessages) {
  Unit unit(kGT8);
  unit.behaviour.cutAfter = 5;
  const auto dump = unit.BulkDump({.mixEvery = 2});
  size_t sysex = 0;
  for (const auto& o : dump) sysex += o.bytes[0] == 0xF0;
  EXPECT_EQ(sysex, 5u);
  EXPECT_EQ(dump.back().bytes[0], 0xF0);  // nothing goes out after the last one
  unit.behaviour.cutAfter = 3;
  EXPECT_EQ(unit.Receive(Roland(kGT8, 0x11, unit.UserPatchAddress(2), {0, 1, 0, 0}), 0).size(), 3u);
  unit.behaviour.cutAfter = -1;
  EXPECT_EQ(unit.Receive(Roland(kGT8, 0x11, unit.UserPatchAddress(2), {0, 1, 0, 0}), 0).size(), 27u);
}

TEST(GtSim, WritesLandInTheAddressedPatchOnly) {
  for (int32_t model : kAllModels) {
    Unit unit(model);
    const int last = LastByteOf(model);
    for (int32_t base : {unit.UserPatchAddress(0), unit.UserPatchAddress(unit.UserPatchCount() - 1),
                         unit.TempPatchAddresses().back()}) {
      // Write every patch byte singly, each with a value of its own.
      for (int i = 0; i <= last; ++i)
        unit.Receive(Roland(model, 0x12, ParamIndexToAddress(i, base, model), {static_cast<uint8_t>((i * 7 + 3) & 0x7F)}), 0);
      auto bytes = unit.PatchBytes(base);
      for (int i = 0; i <= last; ++i) ASSERT_EQ(bytes[static_cast<size_t>(i)], (i * 7 + 3) & 0x7F) << model << " byte " << i;
    }
    EXPECT_EQ(unit.strayBytes, 0) << model;
    // The neighbours stayed untouched.
    auto other = unit.PatchBytes(unit.UserPatchAddress(1));
    EXPECT_EQ(std::count(other.begin(), other.end(), 0), last + 1) << model;
  }
}

TEST(GtSim, RejectsWhatIsNotForItAndCountsStrayBytes) {
  Unit unit(kGT8, 0x10);
  const int32_t user = unit.UserPatchAddress(0);
  auto good = Roland(kGT8, 0x12, user, {0x11}, 0x10);
  auto badSum = good;
  badSum[badSum.size() - 2] ^= 1;
  auto otherDevice = Roland(kGT8, 0x12, user, {0x11}, 0x11);
  auto otherModel = Roland(kGT6, 0x12, user, {0x11}, 0x10);
  auto shortOne = std::vector<uint8_t>{0xF0, 0x41, 0x10, 0xF7};
  for (const auto& m : {badSum, otherDevice, otherModel, shortOne}) unit.Receive(m, 0);
  EXPECT_EQ(unit.rejected, 4);
  EXPECT_EQ(unit.Read(user), 0);
  unit.Receive(Roland(kGT8, 0x12, user, {0x11}, 0x7F), 0);  // broadcast id
  EXPECT_EQ(unit.Read(user), 0x11);
  // Offset 0x500 is no block of the GT-8 patch: the unit has no such byte.
  unit.Receive(Roland(kGT8, 0x12, user + 0x500, {1, 2}, 0x10), 0);
  EXPECT_EQ(unit.strayBytes, 2);
  EXPECT_FALSE(unit.Read(user + 0x500).has_value());
}

// Asked to, a unit takes a new device id written into its system data at once, in the middle of
// a message too; one that is not asked keeps its id.
TEST(GtSim, TakesANewDeviceIdWhenAsked) {
  for (const int32_t model : {kGT8, kGT10}) {
    SCOPED_TRACE(model);
    const int32_t id = Unit::DeviceIdAddress(model);
    Unit unit(model, 0x10);
    unit.behaviour.takesDeviceId = true;
    unit.Receive(Roland(model, 0x12, id - 3, {1, 2, 3, 0x11, 5}, 0x10), 0);
    EXPECT_EQ(unit.DeviceId(), 0x11);
    EXPECT_EQ(unit.Read(id + 1), 5);
    unit.Receive(Roland(model, 0x12, id + 1, {6}, 0x10), 0);
    EXPECT_EQ(unit.rejected, 1);
    unit.Receive(Roland(model, 0x12, id + 1, {6}, 0x11), 0);
    EXPECT_EQ(unit.Read(id + 1), 6);
    Unit keeps(model, 0x10);
    keeps.Receive(Roland(model, 0x12, id, {0x11}, 0x10), 0);
    EXPECT_EQ(keeps.DeviceId(), 0x10);
  }
  EXPECT_EQ(Unit::DeviceIdAddress(kGT6), -1);
}

// On its channel a bank select and a program change step the unit to a user patch: its temporary
// patches then hold that patch, and the step keeps what they held before. Another channel, or a
// unit that follows none, changes nothing.
TEST(GtSim, StepsToAUserPatchOnAProgramChangeOfItsChannel) {
  Unit unit(kGT10);
  unit.behaviour.channel = 2;
  unit.Fill(5);
  const int32_t temp = unit.TempPatchAddresses().front();
  unit.Receive(Roland(kGT10, 0x12, temp, {0x11, 0x22}), 0);
  const std::vector<uint8_t> played = unit.PatchBytes(temp);
  for (const std::vector<uint8_t>& m : std::vector<std::vector<uint8_t>>{{0xB3, 0x00, 0x01}, {0xC3, 0x05}}) unit.Receive(m, 0);
  EXPECT_TRUE(unit.steps.empty());  // another channel
  EXPECT_EQ(unit.PatchBytes(temp), played);
  for (const std::vector<uint8_t>& m : std::vector<std::vector<uint8_t>>{{0xB2, 0x00, 0x01}, {0xC2, 0x05}}) unit.Receive(m, 0);
  ASSERT_EQ(unit.steps.size(), 1u);
  EXPECT_EQ(unit.steps[0].patch, 105);
  ASSERT_EQ(unit.steps[0].before.size(), 1u);
  EXPECT_EQ(unit.steps[0].before[0], played);
  EXPECT_EQ(unit.PatchBytes(temp), unit.PatchBytes(unit.UserPatchAddress(105)));
  EXPECT_NE(unit.PatchBytes(temp), played);
  // A number beyond its user patches: the step is kept, the temporary patch stays.
  unit.Receive(std::vector<uint8_t>{0xB2, 0x00, 0x03}, 0);
  unit.Receive(std::vector<uint8_t>{0xC2, 0x00}, 0);
  ASSERT_EQ(unit.steps.size(), 2u);
  EXPECT_EQ(unit.steps[1].patch, -1);
  EXPECT_EQ(unit.PatchBytes(temp), unit.PatchBytes(unit.UserPatchAddress(105)));
  // A unit that follows no channel.
  Unit deaf(kGT10);
  deaf.Fill(5);
  deaf.Receive(std::vector<uint8_t>{0xC0, 0x05}, 0);
  EXPECT_TRUE(deaf.steps.empty());
  EXPECT_EQ(deaf.PatchBytes(temp), std::vector<uint8_t>(static_cast<size_t>(LastByteOf(kGT10) + 1), 0));
}

TEST(GtSim, TheGt10KeepsItsQuickSettingsAsSystemData) {
  Unit unit(kGT10);
  // Record 9's last bytes of each part, then one past each part.
  const int32_t kept[] = {0x30090555, 0x30090963, 0x30090D62, 0x30094457, 0x30000000};
  const int32_t lacked[] = {0x30090556, 0x30090964, 0x30090D63, 0x30094458, 0x300A0000, 0x31000000};
  for (int32_t a : kept) {
    unit.Receive(Roland(kGT10, 0x12, a, {0x21}), 0);
    EXPECT_EQ(unit.Read(a), 0x21) << std::hex << a;
  }
  for (int32_t a : lacked) {
    unit.Receive(Roland(kGT10, 0x12, a, {0x21}), 0);
    EXPECT_FALSE(unit.Read(a).has_value()) << std::hex << a;
  }
  EXPECT_EQ(unit.strayBytes, 6);
  // Not on another model.
  Unit gt8(kGT8);
  EXPECT_FALSE(gt8.Write(0x30000000, 1));
}

TEST(GtSim, MisbehavesOnRequest) {
  Unit unit(kGT6);
  auto request = Roland(kGT6, 0x11, unit.UserPatchAddress(0), {0, 0, 0x40, 0});
  unit.behaviour.answerDelayMs = 700;
  unit.behaviour.badChecksums = true;
  auto late = unit.Receive(request, 0);
  ASSERT_EQ(late.size(), 23u);
  EXPECT_EQ(late[0].delayMs, 700);
  EXPECT_NEAR(late[1].delayMs, late[0].bytes.size() / 3.125, 1e-9);
  Unit reader(kGT6);
  for (const auto& o : late) reader.Receive(o.bytes, 0);
  EXPECT_EQ(reader.rejected, 23);

  unit.behaviour.silent = true;
  EXPECT_TRUE(unit.Receive(request, 0).empty());
}

TEST(GtSim, FlagsSysExArrivingTooClose) {
  Unit unit(kGT3);
  unit.behaviour.minGapMs = 52;
  auto m = Roland(kGT3, 0x12, unit.UserPatchAddress(0), {1});
  unit.Receive(m, 0);
  unit.Receive(m, 52);
  unit.Receive(std::vector<uint8_t>{0xB0, 7, 1}, 60);  // control changes do not count
  unit.Receive(m, 100);
  unit.Receive(m, 200);
  ASSERT_EQ(unit.tooClose.size(), 1u);
  EXPECT_EQ(unit.tooClose[0].index, 2);
  EXPECT_DOUBLE_EQ(unit.tooClose[0].gapMs, 48);

  // Carried by a bus: the gap is measured from the earliest moment the earlier one can have left.
  unit.Receive(m, 300, 290);
  unit.Receive(m, 345, 335);  // at most 55 ms after the one before
  unit.Receive(m, 390, 380);  // at most 55 ms
  unit.Receive(m, 430, 420);  // at most 50 ms
  ASSERT_EQ(unit.tooClose.size(), 2u);
  EXPECT_EQ(unit.tooClose[1].index, 7);
  EXPECT_DOUBLE_EQ(unit.tooClose[1].gapMs, 50);
  EXPECT_DOUBLE_EQ(unit.closestGapMs, 48);
}

TEST(GtSim, BulkDumpCarriesSystemDataAndEveryUserPatch) {
  Unit unit(kGT8);
  unit.Receive(Roland(kGT8, 0x12, 0x00000000, {1, 2, 3}), 0);
  unit.Receive(Roland(kGT8, 0x12, unit.UserPatchAddress(139) + 0x1E00, {0x42}), 0);
  auto dump = unit.BulkDump();
  ASSERT_EQ(dump.size(), 1u + 140u * 27u);
  EXPECT_EQ(AddressOf(dump[0].bytes), 0);
  Unit copy(kGT8);
  for (const auto& o : dump) copy.Receive(o.bytes, 0);
  EXPECT_EQ(copy.rejected, 0);
  EXPECT_EQ(copy.Read(2), 3);
  EXPECT_EQ(copy.PatchBytes(copy.UserPatchAddress(139))[659], 0x42);
  EXPECT_EQ(Unit::PedalControl(2, 80, 127), (std::vector<uint8_t>{0xB2, 80, 127}));
}

TEST(GtSim, FilledDumpMixesPedalAndPatchChangesAtTheAskedPace) {
  Unit unit(kGT6);
  unit.Fill(7);
  Unit same(kGT6);
  same.Fill(7);
  EXPECT_EQ(unit.PatchBytes(unit.UserPatchAddress(80)), same.PatchBytes(same.UserPatchAddress(80)));
  EXPECT_NE(unit.PatchBytes(unit.UserPatchAddress(80)), unit.PatchBytes(unit.UserPatchAddress(81)));

  const auto plain = unit.BulkDump();
  const auto mixed = unit.BulkDump({.speed = 4, .mixEvery = 10, .mixController = 11});
  std::vector<std::vector<uint8_t>> sysex, others;
  for (const auto& o : mixed) (o.bytes[0] == 0xF0 ? sysex : others).push_back(o.bytes);
  ASSERT_EQ(sysex.size(), plain.size());
  for (size_t k = 0; k < sysex.size(); ++k) ASSERT_EQ(sysex[k], plain[k].bytes) << k;
  ASSERT_EQ(others.size(), 2 * (plain.size() / 10));
  EXPECT_EQ(others[0], (std::vector<uint8_t>{0xB0, 11, 2}));
  EXPECT_EQ(others[1], (std::vector<uint8_t>{0xC0, 1}));
  EXPECT_EQ(mixed[10].bytes, others[0]);
  // Each message waits for the one before it to cross the wire, four times as fast.
  EXPECT_DOUBLE_EQ(mixed[1].delayMs, plain[1].delayMs / 4);
}

}  // namespace
}  // namespace tnr::gtsim
