// Rackdata's engine: the block tables walked whole against the program's own map of where the
// unit's system data lands, the transmission on a host that logs every call and on the program's
// real host object and transmit queue, and the working copy's four commands.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTest>
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "../support/PlugInRig.h"
#include "midi/SysExAddressMap.h"
#include "model/SystemDataStore.h"
#include "plugins/common/FakeHostObject.h"
#include "plugins/sysdata/RackdataPlugIn.h"
#include "plugins/sysdata/SysDataCommands.h"
#include "plugins/sysdata/SysDataTables.h"
#include "plugins/sysdata/TransmitEngine.h"

namespace tnr::rackdata {
namespace {

constexpr int32_t A(int b1, int b2, int b3, int b4) { return b1 << 24 | b2 << 16 | b3 << 8 | b4; }

// What the window would show, as it stands, and every change in order.
struct RecordingView : SysDataView {
  void ShowTxWarning(bool shown) override { warning = shown; }
  void ShowTxProgress(bool shown) override { progressShown = shown; }
  void SetTxProgress(const QString& text) override { progress = text; }
  void SetTransmitFace(TransmitFace f) override { face = f; }
  void RebuildPage() override { ++rebuilds; }
  void CloseWindow() override { ++closes; }

  bool warning = false;
  bool progressShown = false;
  QString progress = QStringLiteral("0%");
  TransmitFace face = TransmitFace::kIdle;
  int rebuilds = 0;
  int closes = 0;
};

struct RecordingMessages : SysDataMessages {
  bool AskYesNo(const QString& title, const QString& text) override {
    asked << title + QLatin1Char('|') + text;
    return answer;
  }
  void Tell(const QString& title, const QString& text) override { told << title + QLatin1Char('|') + text; }
  bool answer = false;
  QStringList asked, told;
};

// A byte of every place of the store, 7-bit as the unit's data are; the device ids behind the
// copied part are set apart.
uint8_t Seeded(int i) { return static_cast<uint8_t>((i * 37 + i / 127 + 11) & 0x7F); }

// The plug-in on the fake host, with the window's commands.
struct FakeRig {
  explicit FakeRig(int32_t model) {
    for (int i = 0; i < plugins::FakeHostObject::kSysDataSize; ++i)
      host.sysData[static_cast<size_t>(i)] = i < kSysDataBufferSize ? Seeded(i) : uint8_t{0x55};
    plugIn.Interface(&host);
    state.currentModel = model;
    commands.FillFromHost();
  }
  // The host's drained queue, called by name as the host calls it.
  void Drain() { ASSERT_TRUE(QMetaObject::invokeMethod(&plugIn, "QueueEmpty")); }
  std::vector<QString> Sends() const {
    std::vector<QString> out;
    for (const QString& c : host.calls)
      if (c.startsWith(QLatin1String("MIDISendEx"))) out.push_back(c);
    return out;
  }

  plugins::FakeHostObject host;
  RackdataState state;
  PlugIn plugIn{state};
  RecordingView view;
  RecordingMessages messages;
  SysDataCommands commands{state, view, messages};
};

// The sent message's address and model, from the fake host's log line.
struct LoggedSend {
  int32_t address;
  int32_t model;
};
LoggedSend ParseSend(const QString& line) {
  const QStringList w = line.split(QLatin1Char(' '));
  return {w[1].toInt(), w.last().toInt()};
}

// Where a data set of the unit lands in the store, by the program's receiving map: the stored
// bytes by index, each counted.
struct Landing {
  std::vector<int> writes = std::vector<int>(SystemDataStore::kSize, 0);
  std::vector<uint8_t> bytes = std::vector<uint8_t>(SystemDataStore::kSize, 0);
  QStringList problems;

  void Land(int32_t model, int32_t address, const QByteArray& data, int readFirst, int readCount) {
    const auto b = [address](int shift) { return static_cast<uint8_t>((address >> shift) & 0xFF); };
    const SysExTarget t = LookUpSysExAddress(model, true, b(24), b(16), b(8), b(0));
    const int stored = t.nibblePair ? static_cast<int>(data.size()) / 2 : static_cast<int>(data.size());
    if (t.kind != SysExTargetKind::kStore || t.skip != 0 || t.first != readFirst || stored != readCount ||
        t.first + stored - 1 > t.last) {
      problems << QStringLiteral("GT-%1 %2: read %3+%4, lands %5..%6 nibbles %7")
                      .arg(model)
                      .arg(address, 8, 16, QLatin1Char('0'))
                      .arg(readFirst)
                      .arg(readCount)
                      .arg(t.first)
                      .arg(t.last)
                      .arg(t.nibblePair);
      return;
    }
    for (int j = 0; j < stored; ++j) {
      const auto at = static_cast<size_t>(t.first + j);
      ++writes[at];
      bytes[at] = t.nibblePair ? static_cast<uint8_t>(static_cast<uint8_t>(data[2 * j]) * 16 + static_cast<uint8_t>(data[2 * j + 1]))
                               : static_cast<uint8_t>(data[j]);
    }
  }
};

// ---- the tables ----

struct Summary {
  int32_t model;
  int blocks;
  int messages;
  int first, last;  // the model's area of the store
  int sent;
  std::vector<int> unsent;
};

std::vector<int> GT10Unsent() {
  std::vector<int> out{20921};
  for (int q = 0; q < 10; ++q)
    for (int j = 2261; j <= 2292; ++j) out.push_back(20922 + 2293 * q + j);
  return out;
}

const Summary kSummaries[] = {
    {3, 68, 164, 0, 4361, 4362, {}},
    {5, 46, 166, 4362, 7021, 2655, {5607, 5739, 5871, 6003, 6135}},
    {6, 69, 69, 7022, 10399, 3378, {}},
    {8, 160, 604, 10400, 19104, 8705, {}},
    {10, 109, 109, 19105, 43851, 24426, GT10Unsent()},
};

TEST(SysDataTables, EveryByteOfTheAreaOnceToWhereTheUnitKeepsIt) {
  for (const Summary& s : kSummaries) {
    SCOPED_TRACE(s.model);
    const SystemDataStore::Area area = SystemDataStore::AreaOf(s.model);
    ASSERT_EQ(area.first, s.first);
    ASSERT_EQ(area.first + area.size - 1, s.last);
    EXPECT_EQ(TxBlockCountOf(s.model), s.blocks);
    std::vector<int> reads(kSysDataBufferSize, 0);
    int messages = 0;
    int outside = 0;
    Landing landing;
    for (int b = 0; b < TxBlockCountOf(s.model); ++b) {
      const std::vector<TxMessage> block = TxBlockMessages(s.model, b);
      EXPECT_FALSE(block.empty()) << "block " << b;
      for (const TxMessage& m : block) {
        ++messages;
        EXPECT_LE(m.DataSize(), 242) << "block " << b;
        for (int shift : {0, 8, 16, 24}) EXPECT_LE((m.address >> shift) & 0xFF, 0x7F) << "block " << b;
        for (int i = m.first; i < m.first + m.count; ++i) {
          if (i < s.first || i > s.last) ++outside;
          else ++reads[static_cast<size_t>(i)];
        }
        landing.Land(s.model, m.address, QByteArray(m.DataSize(), '\0'), m.first, m.count);
      }
    }
    EXPECT_TRUE(TxBlockMessages(s.model, s.blocks).empty());
    EXPECT_EQ(messages, s.messages);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(landing.problems.join(QLatin1Char('\n')).toStdString(), "");
    const std::set<int> unsent(s.unsent.begin(), s.unsent.end());
    int sent = 0;
    for (int i = s.first; i <= s.last; ++i) {
      const int want = unsent.count(i) ? 0 : 1;
      EXPECT_EQ(reads[static_cast<size_t>(i)], want) << "buffer byte " << i;
      EXPECT_EQ(landing.writes[static_cast<size_t>(i)], want) << "store byte " << i;
      sent += reads[static_cast<size_t>(i)];
    }
    EXPECT_EQ(sent, s.sent);
  }
  EXPECT_EQ(TxBlockCountOf(4), 0);
  EXPECT_TRUE(TxBlockMessages(4, 0).empty());
  EXPECT_TRUE(TxBlockMessages(8, -1).empty());
}

TEST(SysDataTables, TheExamplesOfTheTables) {
  struct Row {
    int32_t model;
    int block;
    int k;
    TxMessage message;
  };
  const Row rows[] = {
      {3, 60, 0, {A(3, 0, 0, 0), 3322, 10, true}},
      {3, 60, 6, {A(3, 0, 6, 0), 3372, 19, true}},
      {3, 60, 12, {A(3, 0, 12, 0), 3424, 15, true}},
      {3, 63, 12, {A(3, 3, 12, 0), 3775, 15, true}},
      {3, 67, 0, {A(5, 3, 0, 0), 4219, 11, false}},
      {3, 67, 12, {A(5, 3, 12, 0), 4351, 11, false}},
      {3, 19, 0, {A(1, 3, 0x17, 0x40), 984, 64, false}},
      {3, 58, 0, {A(1, 5, 0x12, 0), 3124, 192, false}},
      {5, 23, 0, {A(3, 0, 7, 0), 5585, 22, false}},
      {5, 23, 4, {A(3, 4, 7, 0), 6113, 22, false}},
      {5, 45, 4, {A(5, 4, 14, 0), 7011, 11, false}},
      {5, 9, 0, {A(1, 2, 0x15, 0), 5022, 128, false}},
      {6, 67, 0, {A(2, 8, 2, 0), 10389, 5, false}},
      {8, 1, 0, {A(1, 0, 0, 0), 10402, 1, false}},
      {8, 2, 0, {A(1, 0, 0, 1), 10403, 6, false}},
      {8, 106, 4, {A(4, 4, 0x20, 0), 14911, 4, true}},
      {8, 107, 0, {A(4, 0, 0x40, 0), 14915, 7, true}},
      {8, 107, 9, {A(4, 9, 0x40, 0), 14978, 7, true}},
      {8, 116, 9, {A(4, 9, 0x52, 0), 15910, 15, true}},
      {8, 159, 9, {A(6, 9, 0x52, 0), 19093, 12, false}},
      {10, 1, 0, {A(0, 0, 1, 0x71), 19346, 141, false}},
      {10, 7, 0, {A(0, 2, 5, 0x56), 20495, 242, false}},
      {10, 14, 0, {A(0x30, 0, 0x0A, 0), 22132, 241, false}},
      {10, 15, 0, {A(0x30, 0, 0x0B, 0x71), 22373, 242, false}},
      {10, 106, 0, {A(0x30, 9, 0x40, 0), 43252, 242, false}},
      {10, 107, 0, {A(0x30, 9, 0x41, 0x72), 43494, 242, false}},
      {10, 108, 0, {A(0x30, 9, 0x43, 0x64), 43736, 84, false}},
  };
  for (const Row& r : rows) {
    const std::vector<TxMessage> block = TxBlockMessages(r.model, r.block);
    ASSERT_LT(static_cast<size_t>(r.k), block.size()) << r.model << " " << r.block;
    const TxMessage& m = block[static_cast<size_t>(r.k)];
    EXPECT_EQ(m, r.message) << "GT-" << r.model << " block " << r.block << " message " << r.k << ": "
                            << std::hex << m.address << std::dec << " " << m.first << "+" << m.count;
  }
  // GT-3 block 60: thirteen messages of the record's fields, twice their bytes each.
  std::vector<int> sizes;
  for (const TxMessage& m : TxBlockMessages(3, 60)) sizes.push_back(m.DataSize());
  EXPECT_EQ(sizes, (std::vector<int>{20, 10, 18, 10, 24, 18, 38, 14, 12, 14, 12, 14, 30}));
  // GT-8 fields: each block's records follow the previous block's.
  for (int b = 74; b < 116; ++b) {
    const std::vector<TxMessage> block = TxBlockMessages(8, b);
    EXPECT_EQ(TxBlockMessages(8, b + 1).front().first, block.front().first + static_cast<int>(block.size()) * block.front().count)
        << b;
  }
}

TEST(SysDataTables, SevenBitAddressesAndNibbles) {
  struct AddCase {
    int32_t address, count, size, result;
  };
  const AddCase adds[] = {
      {A(0, 2, 0, 0), 242, 3, A(0, 2, 5, 0x56)},   {A(1, 3, 0x10, 0x40), 64, 1, A(1, 3, 0x11, 0)},
      {A(0x30, 9, 0x40, 0), 242, 2, A(0x30, 9, 0x43, 0x64)}, {A(0x30, 0, 0x40, 0), 484, 1, A(0x30, 0, 0x43, 0x64)},
      {A(1, 3, 0x10, 0x40), 0, 64, A(1, 3, 0x10, 0x40)}, {A(0, 0, 0x7F, 0x7F), 1, 1, A(0, 1, 0, 0)},
  };
  for (const AddCase& c : adds) EXPECT_EQ(AddAddress7(c.address, c.count, c.size), c.result) << std::hex << c.address;

  const uint8_t src[] = {0xA7, 0x7F, 0x00, 0x10};
  std::array<uint8_t, 6> dest{};
  dest.fill(0xEE);
  SplitNibbles(dest, src, 0, 2);
  EXPECT_EQ(dest, (std::array<uint8_t, 6>{0x0A, 0x07, 0x07, 0x0F, 0xEE, 0xEE}));
  SplitNibbles(dest, src, 2, 2);
  EXPECT_EQ(dest, (std::array<uint8_t, 6>{0x00, 0x00, 0x01, 0x00, 0xEE, 0xEE}));
  // Nothing for no bytes, for bytes outside the source, or for a destination too short.
  for (auto [start, count, size] : {std::array{0, 0, 6}, std::array{0, -1, 6}, std::array{3, 2, 6}, std::array{0, 4, 6}}) {
    std::array<uint8_t, 6> untouched{};
    untouched.fill(0xEE);
    SplitNibbles(std::span(untouched).first(static_cast<size_t>(size)), src, start, count);
    EXPECT_EQ(untouched[0], 0xEE) << start << " " << count;
  }
}

TEST(SysDataTables, ProgressInWholePerCentHalvesToEven) {
  struct Case {
    int block, count;
    const char* text;
  };
  for (const Case& c : {Case{1, 68, "2%"}, Case{17, 68, "26%"}, Case{34, 68, "50%"}, Case{68, 68, "100%"},
                        Case{1, 46, "3%"}, Case{1, 160, "1%"}, Case{109, 109, "100%"}, Case{0, 0, "0%"}})
    EXPECT_EQ(TxProgressText(c.block, c.count), QLatin1String(c.text)) << c.block << "/" << c.count;
}

// ---- the transmission on the fake host ----

TEST(SysDataTransmit, EachModelWholeOnceAndInTheTablesForm) {
  for (const Summary& s : kSummaries) {
    SCOPED_TRACE(s.model);
    FakeRig rig(s.model);
    rig.commands.TransmitOrStop();
    ASSERT_TRUE(rig.state.engine.Running());
    EXPECT_TRUE(rig.commands.Transmitted());
    EXPECT_TRUE(rig.view.warning);
    EXPECT_TRUE(rig.view.progressShown);
    EXPECT_EQ(rig.view.face, TransmitFace::kTransmitting);
    // The update link was off: it is tried, then switched off again.
    ASSERT_GE(rig.host.calls.size(), 3);
    EXPECT_EQ(rig.host.calls[0], QStringLiteral("SetGTUpdate 1 %1").arg(s.model));
    EXPECT_EQ(rig.host.calls[1], QStringLiteral("SetGTUpdate 0 %1").arg(s.model));
    int blocks = 1;
    size_t before = rig.Sends().size();
    QStringList progress{rig.view.progress};
    for (int drains = 0; rig.state.engine.Running() && drains < 1000; ++drains) {
      rig.Drain();
      if (rig.Sends().size() > before) ++blocks;
      before = rig.Sends().size();
      progress << rig.view.progress;
    }
    EXPECT_EQ(blocks, s.blocks);
    EXPECT_EQ(rig.Sends().size(), static_cast<size_t>(s.messages));
    EXPECT_EQ(progress[progress.size() - 2], QStringLiteral("100%"));
    EXPECT_FALSE(rig.view.warning);
    EXPECT_FALSE(rig.view.progressShown);
    EXPECT_EQ(rig.view.face, TransmitFace::kIdle);
    EXPECT_FALSE(rig.state.engine.WatchdogArmed());

    // Every message, placed where the program stores what the unit sends, gives back the buffer.
    // The blocks go in the table's order, but the one that carries the unit's device id last.
    Landing landing;
    const std::vector<QString> sends = rig.Sends();
    ASSERT_EQ(sends.size(), rig.host.sentData.size());
    size_t n = 0;
    for (int b = 0; b < s.blocks; ++b) {
      EXPECT_EQ(TxBlockInOrder(s.model, b), DeviceIdBlock(s.model) < 0 ? b
                                            : b == s.blocks - 1        ? DeviceIdBlock(s.model)
                                            : b < DeviceIdBlock(s.model) ? b
                                                                         : b + 1)
          << b;
      for (const TxMessage& m : TxBlockMessages(s.model, TxBlockInOrder(s.model, b))) {
        const LoggedSend sent = ParseSend(sends[n]);
        EXPECT_EQ(sent.model, s.model);
        EXPECT_EQ(sent.address, m.address);
        landing.Land(s.model, sent.address, rig.host.sentData[n], m.first, m.count);
        ++n;
      }
    }
    if (DeviceIdByte(s.model) >= 0) {
      const std::vector<TxMessage> last = TxBlockMessages(s.model, DeviceIdBlock(s.model));
      ASSERT_EQ(last.size(), 1u);  // the id's message ends the transmission, not one after it
      EXPECT_EQ(ParseSend(sends.back()).address, last[0].address);
      EXPECT_GE(DeviceIdByte(s.model), last[0].first);
      EXPECT_LT(DeviceIdByte(s.model), last[0].first + last[0].count);
    }
    EXPECT_EQ(landing.problems.join(QLatin1Char('\n')).toStdString(), "");
    int wrong = 0, twice = 0, outside = 0;
    for (int i = 0; i < SystemDataStore::kSize; ++i) {
      const int w = landing.writes[static_cast<size_t>(i)];
      if (i < s.first || i > s.last) outside += w;
      if (w > 1) ++twice;
      if (w == 1 && landing.bytes[static_cast<size_t>(i)] != Seeded(i)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(outside, 0);
  }
}

TEST(SysDataTransmit, NibblesAndBlockSizesAsTheUnitTakesThem) {
  FakeRig rig(3);
  rig.host.sysData[3322] = 0xA7;  // a byte beyond seven bits still splits into its two halves
  rig.state.buffer[3322] = 0xA7;
  rig.commands.TransmitOrStop();
  while (rig.state.engine.TxBlock() != 61) rig.Drain();  // blocks 0..60 handed over
  const std::vector<QString> sends = rig.Sends();
  ASSERT_EQ(sends.size(), 60u + 13u);
  const QByteArray first = rig.host.sentData[60];
  EXPECT_EQ(first.left(2), QByteArray("\x0A\x07", 2));
  EXPECT_EQ(ParseSend(sends[60]).address, A(3, 0, 0, 0));
  EXPECT_EQ(ParseSend(sends[72]).address, A(3, 0, 12, 0));
  EXPECT_EQ(rig.view.progress, QStringLiteral("90%"));
}

TEST(SysDataTransmit, QueueEmptyWhileIdleSendsNothingAndShowsIdle) {
  FakeRig rig(8);
  rig.view.warning = rig.view.progressShown = true;
  rig.view.face = TransmitFace::kTransmitting;
  rig.Drain();
  EXPECT_TRUE(rig.host.calls.isEmpty());
  EXPECT_FALSE(rig.view.warning);
  EXPECT_FALSE(rig.view.progressShown);
  EXPECT_EQ(rig.view.face, TransmitFace::kIdle);
}

TEST(SysDataTransmit, ARefusedLinkSendsNothing) {
  FakeRig rig(10);
  rig.host.outputOpens = false;
  rig.commands.TransmitOrStop();
  EXPECT_EQ(rig.host.calls.join(QStringLiteral("; ")).toStdString(), "SetGTUpdate 1 10; SetGTUpdate 0 10");
  EXPECT_FALSE(rig.state.engine.Running());
  EXPECT_FALSE(rig.commands.Transmitted());
  EXPECT_FALSE(rig.view.warning);
  EXPECT_EQ(rig.view.face, TransmitFace::kIdle);
  EXPECT_FALSE(rig.state.engine.WatchdogArmed());
  // No host at all: refused as well.
  rig.plugIn.Quit();
  rig.host.outputOpens = true;
  rig.commands.TransmitOrStop();
  EXPECT_FALSE(rig.state.engine.Running());
  // A link already on is not tested again.
  rig.plugIn.Interface(&rig.host);
  rig.host.gtUpdate = true;
  rig.host.calls.clear();
  rig.commands.TransmitOrStop();
  EXPECT_TRUE(rig.state.engine.Running());
  EXPECT_TRUE(rig.host.calls.first().startsWith(QLatin1String("MIDISendEx 0 [241 bytes] 10")));
}

TEST(SysDataTransmit, KeepsItsModelWhenTheWindowSwitches) {
  FakeRig rig(8);
  rig.commands.TransmitOrStop();
  for (int i = 0; i < 5; ++i) rig.Drain();
  rig.state.currentModel = 3;
  EXPECT_FALSE(rig.state.engine.StartTransmit(3));  // one runs
  while (rig.state.engine.Running()) rig.Drain();
  ASSERT_EQ(rig.Sends().size(), 604u);
  for (const QString& s : rig.Sends()) ASSERT_EQ(ParseSend(s).model, 8) << s.toStdString();
  EXPECT_EQ(ParseSend(rig.Sends().back()).address, A(1, 4, 0, 0));  // the block of its device id
  // The next transmission takes the window's model.
  rig.host.calls.clear();
  rig.commands.TransmitOrStop();
  EXPECT_EQ(rig.state.engine.TxModel(), 3);
  EXPECT_EQ(rig.state.engine.TxBlockCount(), 68);
}

TEST(SysDataTransmit, ANewPlugInObjectOrQuitEndsTheTransmission) {
  FakeRig rig(6);
  rig.commands.TransmitOrStop();
  rig.Drain();
  EXPECT_EQ(rig.state.engine.TxBlock(), 2);
  PlugIn next(rig.state);
  EXPECT_EQ(rig.state.engine.TxBlock(), 0);
  EXPECT_FALSE(rig.state.engine.WatchdogArmed());
  rig.commands.TransmitOrStop();
  rig.plugIn.Quit();
  EXPECT_FALSE(rig.state.engine.Running());
  const size_t sent = rig.Sends().size();
  rig.Drain();
  EXPECT_EQ(rig.Sends().size(), sent);
}

// The host dropped the messages (no output port): no drained queue follows.
TEST(SysDataTransmit, TheWatchdogEndsATransmissionTheOutputNeverTook) {
  FakeRig rig(5);
  rig.commands.TransmitOrStop();
  ASSERT_TRUE(rig.state.engine.WatchdogArmed());
  EXPECT_EQ(rig.state.engine.WatchdogInterval(), 2000);
  // A drained queue in time hands the next block and watches that one.
  rig.Drain();
  EXPECT_TRUE(rig.state.engine.WatchdogArmed());
  EXPECT_EQ(rig.state.engine.TxBlock(), 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.state.engine.Running(); }, 4000));
  EXPECT_EQ(rig.messages.told, QStringList{"Rackdata|Transmission stopped: the MIDI output took no data."});
  EXPECT_FALSE(rig.view.warning);
  EXPECT_FALSE(rig.view.progressShown);
  EXPECT_EQ(rig.view.face, TransmitFace::kIdle);
  const size_t sent = rig.Sends().size();
  rig.Drain();  // a late drain sends nothing more
  EXPECT_EQ(rig.Sends().size(), sent);
  EXPECT_EQ(rig.messages.told.size(), 1);
}

// ---- on the program's host object and transmit queue ----

struct RealRig {
  RealRig() {
    for (int i = 0; i < kSysDataBufferSize; ++i) host.systemData.Set(i, Seeded(i));
    plugIn.Interface(&host.host);
    listener = host.link.AddQueueEmptyListener([this] { QMetaObject::invokeMethod(&plugIn, "QueueEmpty"); });
  }
  ManualClock clock;
  testing::HostRig host{clock};
  RackdataState state;
  PlugIn plugIn{state};
  RecordingView view;
  RecordingMessages messages;
  SysDataCommands commands{state, view, messages};
  int listener = 0;
};

TEST(SysDataOnTheHost, StopLetsTheQueuedBlockLeaveAndSendsNoMore) {
  RealRig rig;
  rig.state.currentModel = 8;
  rig.commands.FillFromHost();
  rig.commands.TransmitOrStop();
  ASSERT_TRUE(rig.state.engine.Running());
  // 107 blocks handed over, the device id's block held back: the last of them is block 107.
  while (rig.state.engine.TxBlock() != 107 && rig.clock.NowMs() < 120000) rig.clock.Advance(1);
  ASSERT_EQ(rig.host.link.TxQueueCount(), 10);  // block 107: ten messages wait
  const size_t sentBefore = rig.host.bus.SentMessages().size();
  const QString progress = rig.view.progress;
  rig.commands.TransmitOrStop();  // Stop
  EXPECT_FALSE(rig.state.engine.Running());
  EXPECT_FALSE(rig.view.warning);
  EXPECT_EQ(rig.view.face, TransmitFace::kIdle);
  EXPECT_TRUE(rig.view.progressShown);  // until the queue has drained
  EXPECT_EQ(rig.view.progress, progress);
  rig.clock.RunUntilIdle(10000);
  const auto& sent = rig.host.bus.SentMessages();
  ASSERT_EQ(sent.size(), sentBefore + 10);
  EXPECT_FALSE(rig.view.progressShown);
  // The ten are block 107's: 04 kk 40 00, fourteen data bytes each.
  for (size_t k = 0; k < 10; ++k) {
    const std::vector<uint8_t>& m = sent[sentBefore + k].bytes;
    ASSERT_GE(m.size(), 13u);
    EXPECT_EQ(std::vector<uint8_t>(m.begin() + 7, m.begin() + 11), (std::vector<uint8_t>{0x04, uint8_t(k), 0x40, 0x00}));
    EXPECT_EQ(m.size(), 13u + 14u);
  }
  EXPECT_EQ(rig.host.link.TxQueueCount(), 0);
}

TEST(SysDataOnTheHost, AMessageTheHostDropsLeavesTheWatchdogToTell) {
  RealRig rig;
  rig.state.currentModel = 6;
  rig.commands.FillFromHost();
  rig.host.link.updateLink = true;  // on, so not tested again
  rig.host.settings.outPort = -1;   // and no output chosen: the host drops every message
  rig.commands.TransmitOrStop();
  ASSERT_TRUE(rig.state.engine.Running());
  rig.clock.RunUntilIdle(5000);
  EXPECT_TRUE(rig.host.bus.SentMessages().empty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.state.engine.Running(); }, 4000));
  EXPECT_EQ(rig.messages.told.size(), 1);
  EXPECT_FALSE(rig.view.warning);
  EXPECT_FALSE(rig.view.progressShown);
}

// ---- the working copy's commands ----

TEST(SysDataCommands, FillAndExitTouchOnlyTheCopiedBytesInOrder) {
  FakeRig rig(8);
  for (int i = 0; i < kSysDataBufferSize; ++i) ASSERT_EQ(rig.state.buffer[static_cast<size_t>(i)], Seeded(i)) << i;
  ASSERT_EQ(rig.state.buffer.size(), static_cast<size_t>(kSysDataBufferSize));
  rig.state.buffer[10500] = 0x11;
  rig.host.sysData[12000] = 0x22;  // the host changed meanwhile: Exit writes the copy over it
  rig.commands.WriteBackSysData();
  EXPECT_EQ(rig.view.closes, 1);
  ASSERT_EQ(rig.host.calls.size(), kSysDataBufferSize);
  for (int i = 0; i < kSysDataBufferSize; ++i) {
    const uint8_t want = i == 10500 ? 0x11 : Seeded(i);
    ASSERT_EQ(rig.host.calls[i], QStringLiteral("LetSysData %1 %2").arg(i).arg(want));
  }
  EXPECT_EQ(rig.host.sysData[12000], Seeded(12000));
  for (int i = kSysDataBufferSize; i < plugins::FakeHostObject::kSysDataSize; ++i)
    EXPECT_EQ(rig.host.sysData[static_cast<size_t>(i)], 0x55);
}

// Cancel asks whenever this window transmitted, changed copy or not: the unit may hold other data
// than the program even when the copy does not. The question names every model transmitted to.
TEST(SysDataCommands, CancelAsksWheneverThisWindowTransmitted) {
  struct Case {
    bool transmit, change;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.transmit << c.change);
    FakeRig rig(8);
    if (c.transmit) {
      rig.commands.TransmitOrStop();
      rig.commands.TransmitOrStop();  // stopped again: Transmitted stays
    }
    if (c.change) rig.state.buffer[kSysDataBufferSize - 1] ^= 1;
    rig.host.calls.clear();
    rig.commands.AskCancelSysData();
    ASSERT_EQ(rig.messages.asked.size(), c.transmit ? 1 : 0);
    EXPECT_EQ(rig.view.closes, c.transmit ? 0 : 1);  // No: the window stays
    if (c.transmit) {
      EXPECT_EQ(rig.messages.asked[0].toStdString(),
                "Rackdata|Are you sure you want to cancel?\r\nThis will discard the changes you made in Tonarium,\r\n"
                "but you transmitted new data to the GT-8.\r\nClick on 'Yes' to cancel anyway.");
      rig.messages.answer = true;
      rig.commands.AskCancelSysData();
      EXPECT_EQ(rig.view.closes, 1);
    }
    EXPECT_TRUE(rig.host.calls.filter(QStringLiteral("LetSysData")).isEmpty());
    EXPECT_EQ(rig.host.sysData[kSysDataBufferSize - 1], Seeded(kSysDataBufferSize - 1));
  }
  // Transmitted to the GT-8, then to the GT-3, while the GT-10 is shown.
  FakeRig rig(8);
  rig.commands.TransmitOrStop();
  rig.commands.TransmitOrStop();
  rig.state.currentModel = 3;
  rig.commands.TransmitOrStop();
  rig.commands.TransmitOrStop();
  rig.state.currentModel = 10;
  rig.commands.AskCancelSysData();
  ASSERT_EQ(rig.messages.asked.size(), 1);
  EXPECT_TRUE(rig.messages.asked[0].contains(QStringLiteral("data to the GT-8 and the GT-3.\r\n")));
  EXPECT_TRUE(CancelQuestion(10).contains(QStringLiteral("data to the GT-10.\r\n")));
}

// Restore while a transmission runs asks to stop it first: No changes nothing and the blocks go on
// with the copy as it is; Yes stops it and takes the host's data again.
TEST(SysDataCommands, RestoreStopsARunningTransmissionFirst) {
  FakeRig rig(5);
  rig.commands.TransmitOrStop();
  rig.state.buffer[5000] = 0x00;
  rig.host.sysData[6000] = 0x01;  // what the host holds now
  rig.commands.ReloadSysData();
  EXPECT_EQ(rig.messages.asked,
            QStringList{QStringLiteral("Rackdata|") + StopQuestion(5, QStringLiteral("restore"))});
  EXPECT_TRUE(rig.state.engine.Running());
  EXPECT_EQ(rig.state.buffer[5000], 0x00);
  EXPECT_EQ(rig.view.rebuilds, 0);
  rig.messages.answer = true;
  rig.commands.ReloadSysData();
  EXPECT_FALSE(rig.state.engine.Running());
  EXPECT_FALSE(rig.view.warning);
  EXPECT_EQ(rig.view.rebuilds, 1);
  EXPECT_EQ(rig.state.buffer[5000], Seeded(5000));
  EXPECT_EQ(rig.state.buffer[6000], 0x01);
  const size_t sent = rig.Sends().size();
  rig.Drain();
  EXPECT_EQ(rig.Sends().size(), sent);  // no block of the restored copy
  // Not running: Restore asks nothing.
  rig.messages.asked.clear();
  rig.commands.ReloadSysData();
  EXPECT_TRUE(rig.messages.asked.isEmpty());
  EXPECT_EQ(rig.view.rebuilds, 2);
}

}  // namespace
}  // namespace tnr::rackdata
