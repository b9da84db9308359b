#include "shell/HostInterface.h"

#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "PlugInTestSupport.h"
#include "midi/PatchSenders.h"
#include "model/Ansi.h"
#include "shell/PlugInContract.h"
#include "shell/PlugInHost.h"

namespace tnr {
namespace {

using testing::HostRig;
using testing::PlugInsFolder;

std::vector<std::string> Std(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

// Every member is called as a plug-in calls it: by name.
template <typename R, typename... A>
R CallByName(QObject& o, const char* member, A... args) {
  R result{};
  EXPECT_TRUE(QMetaObject::invokeMethod(&o, member, Qt::DirectConnection,
                                        QGenericReturnArgument(QMetaType::fromType<R>().name(), &result),
                                        QGenericArgument(QMetaType::fromType<A>().name(), &args)...))
      << member;
  return result;
}

// A plug-in class with its first two members the wrong way round and a property of another type.
class MisorderedPlugIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Version READ Version)
  Q_PROPERTY(QString Compatibility READ Compatibility)
  Q_PROPERTY(QString About READ About)
  Q_PROPERTY(QString MenuEntry READ MenuEntry)

 public:
  Q_INVOKABLE void Owner(QObject*) {}
  Q_INVOKABLE void Interface(QObject*) {}
  Q_INVOKABLE void Center(int, int) {}
  Q_INVOKABLE void Title(const QString&) {}
  Q_INVOKABLE void Format(int) {}
  Q_INVOKABLE void Start() {}
  Q_INVOKABLE void Quit() {}
  int Version() const { return 0; }
  QString Compatibility() const { return {}; }
  QString About() const { return {}; }
  QString MenuEntry() const { return {}; }
  Q_INVOKABLE void EditForwards() {}
  Q_INVOKABLE void EditBackwards() {}
  Q_INVOKABLE void EditValue(uchar) {}
  Q_INVOKABLE void QueueEmpty() {}
};

std::unique_ptr<QObject> PlugInOf(const QString& file) {
  QPluginLoader loader(file);
  auto* factory = qobject_cast<PlugInFactory*>(loader.instance());
  return std::unique_ptr<QObject>(factory ? factory->CreatePlugIn() : nullptr);
}

TEST(PlugInContract, TheHostAndTheTestPlugInKeepIt) {
  EXPECT_EQ(Std(ContractProblems(cInterface::staticMetaObject, kHostMembers)), std::vector<std::string>{});
  EXPECT_EQ(Std(ContractProblems(FavouritesCollection::staticMetaObject, kFavouritesMembers)),
            std::vector<std::string>{});

  PlugInsFolder folder;
  folder.Add(QStringLiteral("TestPatch"));
  folder.Add(QStringLiteral("TestBare"));
  const auto full = PlugInOf(folder.File(QStringLiteral("TestPatch")));
  ASSERT_TRUE(full);
  EXPECT_EQ(Std(ContractProblems(*full->metaObject(), kPlugInMembers)), std::vector<std::string>{});

  const auto bare = PlugInOf(folder.File(QStringLiteral("TestBare")));
  ASSERT_TRUE(bare);
  EXPECT_EQ(Std(ContractProblems(*bare->metaObject(), kPlugInMembers)),
            (std::vector<std::string>{"missing method Center(int,int)", "missing method Title(QString)",
                                      "missing method Format(int)", "missing property Version",
                                      "missing property About", "missing method EditForwards()",
                                      "missing method EditBackwards()", "missing method EditValue(uchar)",
                                      "missing method QueueEmpty()"}));

  EXPECT_EQ(Std(ContractProblems(MisorderedPlugIn::staticMetaObject, kPlugInMembers)),
            (std::vector<std::string>{"Owner(QObject*) out of order",
                                      "property Compatibility is QString, not int"}));
}

TEST(cInterface, SystemDataWithinTheStoreOnly) {
  ManualClock clock;
  HostRig rig(clock);
  rig.systemData.Set(SystemDataStore::kSize - 1, 0x5A);
  struct Case {
    int index;
    uchar read;
    bool writes;
  };
  const Case cases[] = {{43861, 0x5A, true}, {0, 0, true}, {43862, 255, false}, {-1, 255, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CallByName<uchar>(rig.host, "SysData", c.index), c.read) << c.index;
    const std::array<uint8_t, SystemDataStore::kSize> before = [&] {
      std::array<uint8_t, SystemDataStore::kSize> a{};
      std::copy(rig.systemData.Bytes().begin(), rig.systemData.Bytes().end(), a.begin());
      return a;
    }();
    EXPECT_TRUE(QMetaObject::invokeMethod(&rig.host, "LetSysData", Q_ARG(int, c.index), Q_ARG(uchar, 0x21)));
    if (c.writes) {
      EXPECT_EQ(rig.systemData.Get(c.index), 0x21) << c.index;
    } else {
      EXPECT_TRUE(std::equal(before.begin(), before.end(), rig.systemData.Bytes().begin())) << c.index;
    }
  }
}

TEST(cInterface, PresetImagesByteByByte) {
  ManualClock clock;
  HostRig rig(clock);
  struct Case {
    const char* member;
    int32_t model;
    int last;
  };
  for (const Case& c : {Case{"GT3ROM", kGT3, 5360}, Case{"GT5ROM", kGT5, 5107}, Case{"GT6ROM", kGT6, 5287}}) {
    const auto& rom = rig.data.Tables(c.model)->romBlock;
    for (int i : {0, 1, c.last}) EXPECT_EQ(CallByName<uchar>(rig.host, c.member, i), rom[static_cast<size_t>(i)]);
    for (int i : {c.last + 1, -1}) EXPECT_EQ(CallByName<uchar>(rig.host, c.member, i), 0) << c.member << " " << i;
  }
}

TEST(cInterface, ValueTextWithoutAModelIsTheGT3s) {
  ManualClock clock;
  HostRig rig(clock);
  int differs = 0;
  for (int code : {0, 1, 5, 13, 18, 30, 100, 123, 204, -5}) {
    for (int value : {0, 3, 64, 127}) {
      int32_t c3 = code;
      const std::string gt3 = rig.formatter.FormatValueText(value, std::nullopt, kGT3, c3);
      int32_t c10 = code;
      differs += gt3 != rig.formatter.FormatValueText(value, std::nullopt, kGT10, c10);
      const QString expected = QString::fromUtf8(AnsiToUtf8(gt3));
      EXPECT_EQ(CallByName<QString>(rig.host, "ValueText", value, code), expected) << code << " " << value;
      EXPECT_EQ(CallByName<QString>(rig.host, "ValueText", value, code, -1), expected) << code << " " << value;
      EXPECT_EQ(CallByName<QString>(rig.host, "ValueText", value, code, 3), expected) << code << " " << value;
    }
  }
  // Some of these texts depend on the model, so a model not passed on would show.
  EXPECT_GT(differs, 0);
  int32_t code = 0;
  EXPECT_EQ(CallByName<QString>(rig.host, "ValueText", 77, 0, 10),
            QString::fromStdString(rig.formatter.FormatValueText(77, std::nullopt, kGT10, code)));
}

TEST(cInterface, SendsGoThroughTheLink) {
  ManualClock clock;
  HostRig rig(clock);
  rig.settings.deviceId = 0x11;
  const QByteArray block("\x10\x7F\x80", 3);
  QMetaObject::invokeMethod(&rig.host, "MIDISendEx", Q_ARG(int, 0x0D001000), Q_ARG(QByteArray, block), Q_ARG(int, 8));
  ASSERT_EQ(rig.link.TxQueueCount(), 1);
  // Nothing for an empty block or a model the units do not have.
  QMetaObject::invokeMethod(&rig.host, "MIDISendEx", Q_ARG(int, 0x0D001000), Q_ARG(QByteArray, QByteArray()),
                            Q_ARG(int, 8));
  QMetaObject::invokeMethod(&rig.host, "MIDISendEx", Q_ARG(int, 0x0D001000), Q_ARG(QByteArray, block), Q_ARG(int, 7));
  EXPECT_EQ(rig.link.TxQueueCount(), 1);
  rig.link.SendNextQueued();
  ASSERT_EQ(rig.bus.SentMessages().size(), 1u);
  // F0 41 dev 00 00 06 12, the address, the data bytes each within 7 bits, the checksum, F7.
  const std::vector<uint8_t> expected{0xF0, 0x41, 0x11, 0x00, 0x00, 0x06, 0x12, 0x0D, 0x00, 0x10,
                                      0x00, 0x10, 0x7F, 0x00, 0x54, 0xF7};
  EXPECT_EQ(rig.bus.SentMessages()[0].bytes, expected);

  QMetaObject::invokeMethod(&rig.host, "MIDISend", Q_ARG(int, 0x0D000203), Q_ARG(int, 42), Q_ARG(int, 8));
  EXPECT_EQ(rig.link.Pending().address, 0x0D000203);
  EXPECT_EQ(rig.link.Pending().value, 42);
  EXPECT_EQ(rig.link.Pending().model, kGT8);
}

// A plug-in's GT-5 temporary patch, written whole message by message, replaces what its previous
// one left waiting; nothing else gives way: another party's messages, a plug-in's other blocks,
// and a write of the temporary patch that does not start a whole one.
TEST(cInterface, AGT5TemporaryPatchReplacesTheOneStillWaiting) {
  ManualClock clock;
  HostRig rig(clock);
  const auto send = [&](int address, int size) {
    QMetaObject::invokeMethod(&rig.host, "MIDISendEx", Q_ARG(int, address), Q_ARG(QByteArray, QByteArray(size, '\x01')),
                              Q_ARG(int, kGT5));
  };
  const auto patch = [&] {
    for (const SendBlock& b : SendBlocksOf(kGT5)) send(kGT5EditTemp + b.offset, b.last - b.first + 1);
    send(kGT5EditTemp + 0x600, 1);
  };
  rig.link.SendSysExMessage(0x01000000, std::vector<uint8_t>{1, 2}, 0, 1, kGT5, MidiLink::kDataSet);  // the program's
  send(0x01000000, 6);  // a plug-in's system data
  patch();
  ASSERT_EQ(rig.link.TxQueueCount(), 2 + 7);
  send(kGT5EditTemp, 3);  // a part of the temporary patch: no whole patch starts here
  EXPECT_EQ(rig.link.TxQueueCount(), 2 + 7 + 1);
  patch();  // the next whole patch makes both wait no longer
  EXPECT_EQ(rig.link.TxQueueCount(), 2 + 7);
  clock.RunUntilIdle(10000);
  ASSERT_EQ(rig.bus.SentMessages().size(), 9u);
  // The two system-data messages, then the last patch whole (F0 41 dev 00 04 12, the address).
  const auto high = [&](size_t k) { return rig.bus.SentMessages()[k].bytes[6]; };
  EXPECT_EQ(high(0), 0x01);
  EXPECT_EQ(high(1), 0x01);
  for (size_t k = 2; k < 9; ++k) EXPECT_EQ(high(k), 0x0A) << k;
  EXPECT_EQ(rig.bus.SentMessages()[2].bytes.size(), 10u + 24u + 2u);
  // Once the queue has taken the first messages of a patch, the next one replaces only the rest.
  rig.bus.ClearSent();
  patch();
  clock.Advance(150);
  const size_t gone = rig.bus.SentMessages().size();
  ASSERT_GE(gone, 1u);
  patch();
  clock.RunUntilIdle(10000);
  EXPECT_EQ(rig.bus.SentMessages().size(), gone + 7);
}

// The device id a model's messages go with: the program's (Connections), or the model's own where
// the settings give it one; -1 for no model of the units. Each id is the one the messages carry.
TEST(cInterface, DeviceIDIsTheOneTheMessagesGoWith) {
  ManualClock clock;
  HostRig rig(clock);
  rig.settings.deviceId = 0x11;
  rig.systemData.Set(SystemDataStore::DeviceIdIndex(kGT10), 0x05);
  rig.systemData.Set(SystemDataStore::UseOwnIdIndex(kGT10), 1);
  rig.systemData.Set(SystemDataStore::DeviceIdIndex(kGT8), 0x06);  // its own id, not in use
  for (const auto& [model, id] : {std::pair{kGT8, 0x11}, {kGT10, 0x05}, {kGT3, 0x11}, {7, -1}, {0, -1}}) {
    SCOPED_TRACE(model);
    EXPECT_EQ(CallByName<int>(rig.host, "DeviceID", int{model}), id);
    if (id < 0) continue;
    QMetaObject::invokeMethod(&rig.host, "MIDISendEx", Q_ARG(int, 0), Q_ARG(QByteArray, QByteArray(1, '\0')),
                              Q_ARG(int, model));
    clock.RunUntilIdle(1000);
    ASSERT_FALSE(rig.bus.SentMessages().empty());
    EXPECT_EQ(rig.bus.SentMessages().back().bytes[2], id);
  }
}

// MIDILost counts a plug-in's messages that never left: refused while no output opens, and
// dropped when the output is lost with them waiting. A GT-5 temporary patch that a newer one
// replaced, and the program's own messages, are not counted.
TEST(cInterface, MIDILostCountsThePlugInsMessagesThatNeverLeft) {
  ManualClock clock;
  HostRig rig(clock);
  const auto lost = [&] { return rig.host.property("MIDILost").toInt(); };
  const auto send = [&](int address, int size, int model) {
    QMetaObject::invokeMethod(&rig.host, "MIDISendEx", Q_ARG(int, address), Q_ARG(QByteArray, QByteArray(size, '\x01')),
                              Q_ARG(int, model));
  };
  const auto patch = [&] {
    for (const SendBlock& b : SendBlocksOf(kGT5)) send(kGT5EditTemp + b.offset, b.last - b.first + 1, kGT5);
    send(kGT5EditTemp + 0x600, 1, kGT5);
  };
  patch();
  patch();  // replaces the first
  send(0x01000000, 2, kGT8);
  clock.RunUntilIdle(10000);
  EXPECT_EQ(rig.bus.SentMessages().size(), 8u);
  EXPECT_EQ(lost(), 0);

  // Three wait when the output's device goes: all three are lost, and the program's own too.
  send(0x01000000, 2, kGT8);
  send(0x01000100, 2, kGT8);
  send(kGT5EditTemp, 3, kGT5);
  rig.link.SendSysExMessage(0x01000000, std::vector<uint8_t>{1, 2}, 0, 1, kGT8, MidiLink::kDataSet);
  int emptied = 0;
  const int listener = rig.link.AddQueueEmptyListener([&] { ++emptied; });
  rig.bus.SetOutputDevices({});
  rig.link.CloseMIDIOutput();
  clock.RunUntilIdle(10000);
  EXPECT_EQ(emptied, 1);
  EXPECT_EQ(rig.link.TxQueueCount(), 0);
  EXPECT_EQ(lost(), 3);
  // One refused: no output opens.
  send(0x01000000, 2, kGT8);
  EXPECT_EQ(lost(), 4);
  rig.link.RemoveQueueEmptyListener(listener);
}

TEST(cInterface, LinksSwitchOnlyThroughTheirMethods) {
  ManualClock clock;
  HostRig rig(clock);
  const QByteArray patch(1693, '\0');

  // The editor link as it is: nothing is sent, the input stays shut.
  QMetaObject::invokeMethod(&rig.host, "SetGTEdit", Q_ARG(bool, false), Q_ARG(QByteArray, patch), Q_ARG(int, 8));
  EXPECT_TRUE(rig.bus.SentMessages().empty());
  EXPECT_EQ(rig.link.Pending().model, 0);
  EXPECT_EQ(rig.bus.InputOpens(), 0);

  QMetaObject::invokeMethod(&rig.host, "SetGTEdit", Q_ARG(bool, true), Q_ARG(QByteArray, patch), Q_ARG(int, 8));
  EXPECT_TRUE(rig.host.property("GTEdit").toBool());
  const size_t sent = rig.bus.SentMessages().size();
  const PendingLiveValue pending = rig.link.Pending();
  EXPECT_TRUE(sent > 0 || pending.model != 0);  // the start messages
  QMetaObject::invokeMethod(&rig.host, "SetGTEdit", Q_ARG(bool, true), Q_ARG(QByteArray, patch), Q_ARG(int, 8));
  EXPECT_EQ(rig.bus.SentMessages().size(), sent);
  EXPECT_EQ(rig.link.Pending().address, pending.address);
  EXPECT_EQ(rig.bus.InputOpens(), 1);

  // The properties' writes change nothing.
  EXPECT_TRUE(rig.host.setProperty("GTEdit", false));
  EXPECT_TRUE(rig.host.setProperty("GTUpdate", true));
  EXPECT_TRUE(rig.host.property("GTEdit").toBool());
  EXPECT_FALSE(rig.host.property("GTUpdate").toBool());

  // SetGTUpdate answers whether the link is on.
  EXPECT_TRUE(CallByName<bool>(rig.host, "SetGTUpdate", true, 8));
  EXPECT_TRUE(rig.host.property("GTUpdate").toBool());
  EXPECT_FALSE(CallByName<bool>(rig.host, "SetGTUpdate", false, 8));
  EXPECT_FALSE(rig.link.updateLink);
  rig.link.CloseMIDIOutput();
  rig.bus.SetOutputFails(true);
  EXPECT_FALSE(CallByName<bool>(rig.host, "SetGTUpdate", true, 8));
  EXPECT_FALSE(rig.host.property("GTUpdate").toBool());
}

TEST(cInterface, ColoursFontAndVersion) {
  ManualClock clock;
  HostRig rig(clock);
  EXPECT_EQ(rig.host.property("ShadingColourMenuStart").toInt(), 0x030201);
  EXPECT_EQ(rig.host.property("ShadingColourMenuEnd").toInt(), 0x060504);
  EXPECT_EQ(rig.host.property("ShadingColourPanelEnd").toInt(), 0xFCFBFA);
  EXPECT_EQ(rig.host.property("FontFamily").toInt(), 0);
  EXPECT_EQ(rig.host.property("FontName").toString(), QStringLiteral("Caf\u00e9 Sans"));
  EXPECT_EQ(rig.host.property("FontSize").toFloat(), 9.0f);
  EXPECT_FALSE(rig.host.property("FontBold").toBool());
  EXPECT_TRUE(rig.host.property("FontItalic").toBool());
  EXPECT_FALSE(rig.host.property("FontUnderline").toBool());
  EXPECT_TRUE(rig.host.property("FontStrikethrough").toBool());
  EXPECT_EQ(AddInVersionText(rig.host.property("Version").toInt()), QStringLiteral("   2.7.1   "));
}

TEST(cInterface, FavouritesTakeRecordsOfAnyClass) {
  ManualClock clock;
  HostRig rig(clock);
  QObject* list = rig.host.property("Favourites").value<QObject*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(rig.host.property("Favourites").value<QObject*>(), list);

  // A record of the plug-in's own making: only its property names count.
  auto* record = new QObject;
  record->setProperty("Name", QStringLiteral("Boss"));
  record->setProperty("URL", QStringLiteral("https://example.org"));
  EXPECT_TRUE(CallByName<bool>(*list, "Add", static_cast<QObject*>(record)));
  EXPECT_FALSE(CallByName<bool>(*list, "Add", static_cast<QObject*>(record)));  // already in
  QWidget window;
  EXPECT_FALSE(CallByName<bool>(*list, "Add", static_cast<QObject*>(&window)));
  EXPECT_EQ(CallByName<int>(*list, "Count"), 1);
  EXPECT_EQ(rig.favourites.Count(), 1);
  EXPECT_EQ(CallByName<QObject*>(*list, "Item", 1), record);
  EXPECT_EQ(CallByName<QObject*>(*list, "Item", 2), nullptr);
  EXPECT_EQ(rig.favourites.Item(1)->property("URL").toString(), QStringLiteral("https://example.org"));
  EXPECT_TRUE(CallByName<bool>(*list, "Remove", 1));
  EXPECT_EQ(rig.favourites.Count(), 0);
}

}  // namespace
}  // namespace tnr

#include "HostInterfaceTest.moc"
