// The EQ window: its rules on a fake host and a fake bank window (sections, claiming, sends,
// pedals, plot scale, readout, Restore, Cancel, OK), its own sliders and knob, and the window
// itself, painted and grabbed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "../support/PlugInRig.h"
#include "../support/ProgramDataFiles.h"
#include "../support/QtTestSupport.h"
#include "GtSim.h"
#include "foundation/SystemFont.h"
#include "midi/PatchSenders.h"
#include "plugins/common/FakeHostObject.h"
#include "plugins/eq/CurvexPlugIn.h"
#include "plugins/eq/EQControls.h"
#include "plugins/eq/EQForm.h"
#include "plugins/eq/EQRules.h"

namespace tnr {
namespace {

using curvex::ControlKnob;
using curvex::CurvexState;
using curvex::EQControl;
using curvex::EQRules;

using Patch = std::array<uint8_t, curvex::kPatchCacheSize>;

// The bank window: a patch to read, and the writes it was given (block and offset as asked).
class Owner : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE int PatchFormat() { return model; }
  Q_INVOKABLE int Data(int i, int j = -1) { return j < 0 && i >= 0 && i < int(patch.size()) ? patch[size_t(i)] : 255; }
  Q_INVOKABLE void SetData(int i, int j, int b) { writes << QStringLiteral("%1 %2 %3").arg(i).arg(j).arg(b); }
  Q_INVOKABLE void PlugInExiting() { writes << QStringLiteral("PlugInExiting"); }

  int model = 8;
  Patch patch{};
  QStringList writes;
};

class FakeView : public curvex::EQView {
 public:
  void ShowValue(ControlKnob c, int value) override { shown[Key(c)] = value; }
  void ShowPictures() override {}
  void StartPlotTimer() override { log << QStringLiteral("PlotTimer"); }
  void DrawPlot() override { log << QStringLiteral("DrawPlot"); }
  void ShowSlotInUse(const QString& text) override { log << QStringLiteral("Message ") + text; }
  uint8_t AskRestoreMask(uint8_t offered) override {
    log << QStringLiteral("AskRestore %1").arg(offered);
    return restoreAnswer;
  }
  void CloseWindow() override { log << QStringLiteral("Close"); }
  curvex::CloseAnswer AskKeepChanges(const QString&) override {
    log << QStringLiteral("AskKeep");
    return closeAnswer;
  }
  void HighlightControl(ControlKnob c, bool toggle) override {
    log << QStringLiteral("Highlight %1 %2").arg(Key(c)).arg(int{toggle});
  }
  void SetLEDTimer(bool on) override { log << QStringLiteral("LED %1").arg(int{on}); }

  static int Key(ControlKnob c) { return int(c.control) * 10 + c.knob; }
  std::map<int, int> shown;
  QStringList log;
  uint8_t restoreAnswer = 0;
  curvex::CloseAnswer closeAnswer = curvex::CloseAnswer::kStay;
};

// The rules of a window opened on a patch of `model`, bound as the host binds the plug-in.
struct Rig {
  explicit Rig(int model, const std::function<void(Patch&)>& fill = {}) {
    owner.model = model;
    if (fill) fill(owner.patch);
    plugIn = std::make_unique<curvex::PlugIn>(state);
    plugIn->Interface(&host);
    plugIn->Owner(&owner);
    rules = std::make_unique<EQRules>(state, view);
    rules->Load();
    rules->Setup();
    host.calls.clear();
    host.sentData.clear();
    view.log.clear();
  }
  EQRules& r() { return *rules; }

  plugins::FakeHostObject host;
  Owner owner;
  CurvexState state;
  FakeView view;
  std::unique_ptr<curvex::PlugIn> plugIn;
  std::unique_ptr<EQRules> rules;
};

QString Send(int32_t addr, int v, int model) { return QStringLiteral("MIDISend %1 %2 %3").arg(addr).arg(v).arg(model); }
QString SendEx(int32_t addr, int n, int model) {
  return QStringLiteral("MIDISendEx %1 [%2 bytes] %3").arg(addr).arg(n).arg(model);
}
QByteArray Data(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(char(b));
  return out;
}

// A GT-8 patch: EQ on and flat, FX2's slot (byte 210) and FX1's slot (byte 0) as given.
void GT8Patch(Patch& p, int sw1, int type1, int sw2, int type2) {
  p[197] = 1;
  for (int k = 0; k < 11; ++k) p[size_t(199 + k)] = k == 0 ? 0 : k == 9 ? 9 : 20;
  p[210] = uint8_t(sw1);
  p[212] = uint8_t(type1);
  for (int k = 0; k < 11; ++k) p[size_t(329 + k)] = 3;
  p[0] = uint8_t(sw2);
  p[2] = uint8_t(type2);
  for (int k = 0; k < 11; ++k) p[size_t(119 + k)] = 5;
}

// ---- reading and claiming ----

TEST(CurvexRules, ASwitchedOffSlotIsClaimedFlatAndOneInUseIsLeftAlone) {
  // FX2 off with another effect: a flat SEQ, off; FX1 holds the SEQ, on.
  Rig a(8, [](Patch& p) { GT8Patch(p, 0, 5, 1, 21); });
  EXPECT_EQ(a.r().Slot1Type, 21);
  EXPECT_EQ(a.r().SEQ1Bytes, (EQRules::SetBytes{3, 20, 3, 3, 20, 3, 3, 20, 20, 3, 3}));
  EXPECT_FALSE(a.r().SetOn[1]);
  EXPECT_TRUE(a.r().SetOn[2]);
  EXPECT_TRUE(a.r().CurveShown[2]);
  EXPECT_FALSE(a.r().CurveShown[1]);
  EXPECT_TRUE(a.r().GraphOn[1]);  // the one SEQ button follows FX1
  // Switching the claimed slot on writes the switch and the SEQ type.
  a.r().PressSeqOn();
  EXPECT_EQ(a.host.calls, (QStringList{Send(0x0D000900, 1, 8), Send(0x0D000902, 21, 8)}));
  EXPECT_TRUE(a.r().SetOn[1]);
  EXPECT_EQ(a.r().EditSet, 1);
  EXPECT_EQ(a.view.shown[FakeView::Key({EQControl::Level, 1})], 20);

  // FX2 on with another effect: its selector and switch say so and send nothing.
  Rig b(8, [](Patch& p) { GT8Patch(p, 1, 5, 0, 7); });
  EXPECT_EQ(b.r().Slot1Type, 5);
  b.r().PressSelector(1);
  b.r().PressSeqOn();
  const QString text = QStringLiteral("Message 5/129/-1 is already being used for FX2");
  EXPECT_EQ(b.view.log, (QStringList{text, text}));
  EXPECT_TRUE(b.host.calls.isEmpty());
  EXPECT_EQ(b.r().EditSet, 0);
  // FX1 was off with another effect: claimed; its selector works.
  b.r().PressSelector(2);
  EXPECT_EQ(b.r().EditSet, 2);
  EXPECT_TRUE(b.r().CurveShown[2]);

  // The GT-5: the EQ switch is bit 3 of byte 2, the slot's bit 0 of byte 1; no set 2.
  Rig c(5, [](Patch& p) {
    p[2] = 8 | 2;
    p[1] = 1 | 4;
    p[81] = 3;
  });
  EXPECT_TRUE(c.r().SetOn[0]);
  EXPECT_TRUE(c.r().SetOn[1]);
  EXPECT_EQ(c.r().Slot2Type, 255);
  c.r().PressSEQ2On();
  c.r().PressSelector(2);
  EXPECT_TRUE(c.host.calls.isEmpty());
}

TEST(CurvexRules, TheOpeningCurvesAreCopiedOnce) {
  Rig a(8, [](Patch& p) {
    GT8Patch(p, 1, 21, 0, 0);
    p[201] = 17;  // low-mid at 1 kHz
    p[203] = 32;  // +12 dB
  });
  EXPECT_NEAR(a.r().curves.Peak(0), 12, 0.01);
  EXPECT_EQ(a.r().curves.Peak(3), a.r().curves.Peak(0));
  a.r().Change({EQControl::Level, 1}, 20);
  a.r().PlotTimerFired();
  EXPECT_EQ(a.r().curves.Peak(0), 0);
  EXPECT_NEAR(a.r().curves.Peak(3), 12, 0.01);
  EXPECT_NEAR(a.r().curves(3, 238), 12, 0.01);
}

// ---- live sends ----

TEST(CurvexRules, EachChangeGoesToItsByteOnTheUnit) {
  struct Row {
    int model, set;
    ControlKnob control;
    int value;
    int32_t address;
  };
  const Row rows[] = {
      {8, 0, {EQControl::Level, 1}, 30, 0x0D000806},
      {8, 2, {EQControl::Level, 1}, 30, 0x0D00007B},
      // Offsets past 7Fh carry into the next address byte as the unit counts.
      {8, 1, {EQControl::Cut, 3}, 4, 0x0D000A00},
      {8, 2, {EQControl::Gain, 0}, 33, 0x0D000101},
      {3, 0, {EQControl::Freq, 0}, 12, 0x0C000502},
      {3, 1, {EQControl::Q, 1}, 4, 0x0C000630},
      {6, 0, {EQControl::Level, 0}, 25, 0x0B000402},
      {6, 1, {EQControl::Gain, 0}, 25, 0x0B00057B},
      {10, 0, {EQControl::Cut, 0}, 2, 0x60000171},
      {10, 1, {EQControl::Level, 3}, 10, 0x60000660},
      {10, 2, {EQControl::Q, 0}, 1, 0x6000025B},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.model << " set " << row.set << " value " << row.value);
    Rig r(row.model);  // every slot off: both claimed
    if (row.set) {
      r.r().PressSelector(row.set);
      ASSERT_EQ(r.r().EditSet, row.set);
      r.view.log.clear();
    }
    r.r().Change(row.control, row.value);
    EXPECT_EQ(r.host.calls, QStringList{Send(row.address, row.value, row.model)});
    const std::optional<int> k = r.r().ByteOf(row.control);
    ASSERT_TRUE(k);
    EXPECT_EQ(r.r().BytesOf(row.set)[size_t(*k)], row.value);
    // The level shapes no curve and starts no redraw.
    EXPECT_EQ(r.view.log.contains("PlotTimer"), row.control.control != EQControl::Gain);
  }
}

TEST(CurvexRules, TheSwitchesSendTheirModelsMessages) {
  struct Row {
    int model;
    void (EQRules::*press)();
    QStringList calls;
    std::vector<QByteArray> data;
  };
  const Row rows[] = {
      {3, &EQRules::PressEqOn, {Send(0x0C000500, 1, 3)}, {}},
      {3, &EQRules::PressSeqOn, {SendEx(0x0C000600, 2, 3)}, {Data({1, 4})}},
      {6, &EQRules::PressSeqOn, {Send(0x0B000500, 1, 6), Send(0x0B000502, 15, 6)}, {}},
      {8, &EQRules::PressEqOn, {Send(0x0D000800, 1, 8)}, {}},
      {8, &EQRules::PressSEQ2On, {Send(0x0D000000, 1, 8), Send(0x0D000002, 21, 8)}, {}},
      {10, &EQRules::PressSeqOn, {SendEx(0x60000600, 2, 10)}, {Data({1, 6})}},
      {10, &EQRules::PressSEQ2On, {SendEx(0x60000200, 2, 10)}, {Data({1, 6})}},
      {10, &EQRules::PressEqOn, {Send(0x60000170, 1, 10)}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    Rig r(row.model);
    (r.r().*row.press)();
    EXPECT_EQ(r.host.calls, row.calls);
    EXPECT_EQ(r.host.sentData, row.data);
  }
}

TEST(CurvexRules, AGT5GetsItsWholePatchInSevenMessages) {
  Rig r(5, [](Patch& p) {
    for (int i = 0; i <= 353; ++i) p[size_t(i)] = uint8_t(i % 100 + 1);
    p[1] = 0;  // the slot off with another effect: claimed
    p[2] = 0;  // the EQ off
  });
  r.r().Change({EQControl::Level, 2}, 33);
  QStringList expected;
  const int sizes[] = {24, 128, 48, 128, 14, 12, 1};
  for (int b = 0; b < 7; ++b) expected << SendEx(0x0A000000 + b * 0x100, sizes[b], 5);
  EXPECT_EQ(r.host.calls, expected);
  QByteArray whole;
  for (int b = 0; b < 6; ++b) whole += r.host.sentData[size_t(b)];
  ASSERT_EQ(whole.size(), 354);
  EXPECT_EQ(r.host.sentData[6], QByteArray(1, '\0'));
  // The edited gain (EQ byte 6); the slot, claimed but not switched on, as stored.
  for (int i = 0; i <= 353; ++i) ASSERT_EQ(uint8_t(whole[i]), i == 78 ? 33 : r.owner.patch[size_t(i)]) << i;
  // Switching the EQ on sets its bit in byte 2.
  r.host.sentData.clear();
  r.r().PressEqOn();
  ASSERT_EQ(r.host.sentData.size(), 7u);
  EXPECT_EQ(r.host.sentData[0][2], char(8));
  // The SEQ switched on in the claimed slot: its bit, its type and its flat gains.
  r.host.sentData.clear();
  r.r().PressSeqOn();
  ASSERT_EQ(r.host.sentData.size(), 7u);
  whole.clear();
  for (int b = 0; b < 6; ++b) whole += r.host.sentData[size_t(b)];
  EXPECT_EQ(whole[1], char(1));
  EXPECT_EQ(whole[81], char(3));
  for (int k : {0, 3, 6, 7}) EXPECT_EQ(whole[115 + k], char(20)) << k;
  // And off again: the slot as stored once more.
  r.host.sentData.clear();
  r.r().PressSeqOn();
  whole.clear();
  for (int b = 0; b < 6; ++b) whole += r.host.sentData[size_t(b)];
  for (int i : {1, 81, 115, 118}) EXPECT_EQ(uint8_t(whole[i]), r.owner.patch[size_t(i)]) << i;

  // A slot on with another effect plays on: its switch bit stays in every whole patch.
  Rig on(5, [](Patch& p) {
    for (int i = 0; i <= 353; ++i) p[size_t(i)] = uint8_t(i % 100 + 1);
    p[1] = 1 | 4;
    p[81] = 9;
  });
  on.r().Change({EQControl::Level, 0}, 25);
  ASSERT_EQ(on.host.sentData.size(), 7u);
  EXPECT_EQ(on.host.sentData[0][1], char(1 | 4));
  EXPECT_EQ(on.host.sentData[1][81 - 24], char(9));
}

// ---- pedals ----

TEST(CurvexRules, APedalValueSetsTheSelectedControlWithinItsRange) {
  struct Row {
    int model, index, v;
    QStringList calls;
  };
  const Row rows[] = {
      {8, 0, 127, {Send(0x0D000803, 40, 8)}},  // the low gain, Max 40
      {8, 0, 0, {Send(0x0D000803, 0, 8)}},
      {8, 0, 64, {}},                          // Int(41 * 64 / 128) = 20, as it stands
      {8, 0, 255, {Send(0x0D000803, 40, 8)}},  // no byte beyond 127 goes past the top
      {8, 7, 255, {}},                         // the high cut stands at its top, 9
      {8, 4, 200, {Send(0x0D000802, 10, 8)}},  // the low cut, Max 10
      {3, 4, 127, {Send(0x0C000502, 20, 3)}},  // a mid frequency, Max 20
      {3, 8, 127, {Send(0x0C000509, 40, 3)}},  // the level
      {3, 6, 255, {Send(0x0C000503, 5, 3)}},   // a Q, Max 5
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.model << " control " << row.index << " v " << row.v);
    Rig r(row.model, [&](Patch& p) {
      for (int i = 0; i < 1693; ++i) p[size_t(i)] = 0;
      if (row.model == 8) GT8Patch(p, 0, 0, 0, 0);
      if (row.model == 3)
        for (int k = 0; k < 9; ++k) p[size_t(68 + k)] = k == 2 || k == 5 ? 0 : k == 1 || k == 4 ? 0 : 20;
    });
    r.state.LiveEditIndex = int16_t(row.index);
    r.r().SetKnob(row.v);
    EXPECT_EQ(r.host.calls, row.calls);
  }
}

TEST(CurvexRules, TheEditorLinkSelectsTheFirstControlAndBlinksIt) {
  Rig r(10);
  r.host.gtUpdate = true;
  r.r().GTedit_Click(true);
  EXPECT_EQ(r.state.LiveEditIndex, 0);
  EXPECT_EQ(r.view.log, (QStringList{"LED 1", "Highlight 0 1"}));
  r.state.LiveEditIndex = 10;
  r.view.log.clear();
  r.r().GTedit_Click(true);
  EXPECT_EQ(r.view.log, (QStringList{"LED 0", "Highlight 40 0"}));
  EXPECT_EQ(r.state.LiveEditIndex, -1);
  // Without the update link nothing happens.
  r.host.gtUpdate = false;
  r.host.calls.clear();
  r.r().GTedit_Click(true);
  EXPECT_TRUE(r.host.calls.isEmpty());
}

// ---- plot and readout ----

TEST(CurvexRules, TheScaleFollowsTheLargestCurveShown) {
  struct Row {
    float peak;
    bool shown;
    int scale;
  };
  const Row rows[] = {{10, true, 0}, {10.1f, true, 1}, {15, true, 1}, {15.5f, true, 2},
                      {25, true, 3}, {35, true, 4},    {35, false, 0}};
  for (const Row& row : rows) {
    Rig r(8);
    r.r().CurveShown.fill(false);
    r.r().CurveShown[0] = true;
    r.r().curves(0, -1) = 3;
    r.r().curves(4, -1) = row.peak;
    r.r().CurveShown[4] = row.shown;
    EXPECT_EQ(r.r().PlotScale(), row.scale) << row.peak << " " << row.shown;
  }
}

TEST(CurvexRules, FormatDB) {
  const std::pair<float, const char*> rows[] = {{3.5f, " +3.5dB"},   {-3.5f, " -3.5dB"}, {12.5f, "+12.5dB"},
                                                {0, "  0.0dB"},      {-0.04f, " -0.0dB"}, {-12.34f, "-12.3dB"},
                                                {0.26f, " +0.3dB"},  {20, "+20.0dB"}};
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const auto& [v, text] : rows) EXPECT_EQ(EQRules::FormatDB(v), QLatin1String(text)) << v;
}

TEST(CurvexRules, TheReadoutReadsTheCurvesShownAtTheClickedColumn) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Rig r(8, [](Patch& p) {
    GT8Patch(p, 1, 21, 0, 0);
    p[334] = 20;  // FX2 high-mid at 2 kHz
    p[336] = 26;  // +6 dB
  });
  r.r().CurveShown.fill(false);
  r.r().CurveShown[6] = true;
  const QStringList sumOnly = r.r().Readout(32).split(QStringLiteral("\r\n"));
  ASSERT_EQ(sumOnly.size(), 2);
  EXPECT_EQ(sumOnly[0], QStringLiteral("f = 20Hz"));
  EXPECT_TRUE(sumOnly[1].startsWith(QStringLiteral(" Sum "))) << sumOnly[1].toStdString();
  EXPECT_TRUE(r.r().Readout(452).startsWith(QStringLiteral("f = 20,000Hz\r\n Sum ")));
  EXPECT_TRUE(r.r().Readout(31).isEmpty());
  EXPECT_TRUE(r.r().Readout(453).isEmpty());
  // Every curve with its opening one, in the window's order.
  r.r().CurveShown.fill(true);
  const QString all = r.r().Readout(32 + 238);
  EXPECT_EQ(all.split(QStringLiteral("\r\n")).size(), 5);
  EXPECT_TRUE(all.startsWith(QStringLiteral("f = 1,000Hz\r\n EQ    0.0dB (  0.0dB) \r\n FX1 ")));
  EXPECT_TRUE(all.contains(QStringLiteral("\r\n FX2 ")));
  EXPECT_FALSE(all.endsWith(QStringLiteral("\r\n")));
  r.r().CurveShown.fill(false);
  EXPECT_TRUE(r.r().Readout(100).isEmpty());
}

// ---- restore, cancel, OK ----

TEST(CurvexRules, RestoreOffersTheSectionsThatHoldTheSEQ) {
  // A GT-3 slot in use by another effect: no question, the EQ alone goes back.
  Rig a(3, [](Patch& p) {
    p[67] = 1;
    for (int k = 0; k < 9; ++k) p[size_t(68 + k)] = uint8_t(10 + k);
    p[77] = 1;
    p[78] = 7;
  });
  a.r().Change({EQControl::Level, 0}, 33);
  a.host.calls.clear();
  a.host.sentData.clear();
  a.r().AskRestore();
  EXPECT_FALSE(a.view.log.join(";").contains("AskRestore"));
  EXPECT_EQ(a.host.calls, (QStringList{Send(0x0C000500, 1, 3), SendEx(0x0C000501, 9, 3)}));
  EXPECT_EQ(a.host.sentData[0], Data({10, 11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(a.r().EQBytes[0], 10);

  // GT-8, both slots the SEQ's: the dialog is asked; cancelled, nothing goes back.
  Rig b(8, [](Patch& p) { GT8Patch(p, 1, 21, 0, 3); });
  b.r().AskRestore();
  EXPECT_EQ(b.view.log, (QStringList{"AskRestore 7", "DrawPlot"}));
  EXPECT_TRUE(b.host.calls.isEmpty());
  // FX1 only: its switch and type as stored, then its values.
  b.view.restoreAnswer = 4;
  b.r().AskRestore();
  EXPECT_EQ(b.host.calls, (QStringList{Send(0x0D000000, 0, 8), Send(0x0D000002, 3, 8), SendEx(0x0D000077, 11, 8)}));
  // While set 2 was claimed, its values went back flat; the controls stay on the set edited.
  EXPECT_EQ(b.host.sentData[0], Data({5, 20, 5, 5, 20, 5, 5, 20, 20, 5, 5}));
  EXPECT_EQ(b.r().EditSet, 0);
}

TEST(CurvexRules, CancelSwitchesTheLinkOffAndSendsThePatchAsStored) {
  Rig r(8, [](Patch& p) { GT8Patch(p, 0, 5, 1, 21); });
  r.host.gtUpdate = true;
  r.host.gtEdit = true;
  r.r().PressSeqOn();  // the claimed slot switched on
  r.r().Change({EQControl::Level, 1}, 33);
  r.host.calls.clear();
  r.host.sentData.clear();
  r.r().CancelEdit();
  EXPECT_EQ(r.host.calls, (QStringList{"SetGTEdit 0 [1693 bytes] 8", Send(0x0D000800, 1, 8), SendEx(0x0D000802, 11, 8),
                                       Send(0x0D000900, 0, 8), Send(0x0D000902, 5, 8), SendEx(0x0D000977, 11, 8),
                                       Send(0x0D000000, 1, 8), Send(0x0D000002, 21, 8), SendEx(0x0D000077, 11, 8)}));
  // The slot that was claimed gets its own bytes back, not a flat SEQ.
  EXPECT_EQ(r.host.sentData[1], QByteArray(11, char(3)));
  EXPECT_EQ(r.view.log.last(), QStringLiteral("Close"));
  EXPECT_TRUE(r.owner.writes.isEmpty());

  // The GT-5: the whole patch as stored, once for the EQ and once for the slot.
  Rig g(5, [](Patch& p) {
    for (int i = 0; i <= 353; ++i) p[size_t(i)] = uint8_t(i % 90);
    p[1] = 0;
    p[81] = 9;
  });
  g.r().PressSeqOn();
  g.host.sentData.clear();
  g.r().CancelEdit();
  ASSERT_EQ(g.host.sentData.size(), 14u);
  for (int pass = 0; pass < 2; ++pass) {
    QByteArray whole;
    for (int b = 0; b < 6; ++b) whole += g.host.sentData[size_t(pass * 7 + b)];
    for (int i = 0; i <= 353; ++i) ASSERT_EQ(uint8_t(whole[i]), g.owner.patch[size_t(i)]) << i;
  }
}

TEST(CurvexRules, OKWritesTheEditsIntoThePatch) {
  // A claimed FX2 switched on: switch, type and values into block 9.
  Rig a(8, [](Patch& p) { GT8Patch(p, 0, 5, 1, 21); });
  a.r().PressSeqOn();
  a.r().Change({EQControl::Level, 0}, 30);
  a.r().ApplyToPatch();
  QStringList want{"9 0 1", "9 2 21"};
  for (int k = 0; k < 11; ++k) {
    const int v = k == 1 ? 30 : (k == 4 || k == 7 || k == 8) ? 20 : 3;
    if (v != 3) want << QStringLiteral("9 %1 %2").arg(119 + k).arg(v);
  }
  EXPECT_EQ(a.owner.writes, want);
  EXPECT_EQ(a.view.log.last(), QStringLiteral("Close"));

  // Claimed but left off: the slot is not touched; an EQ edit is written.
  Rig b(8, [](Patch& p) { GT8Patch(p, 0, 5, 1, 21); });
  b.r().Change({EQControl::Level, 1}, 31);
  b.r().ApplyToPatch();
  EXPECT_EQ(b.owner.writes, QStringList{"8 6 31"});

  // FX1 holds the SEQ and goes off; FX2 is on with another effect: block 9 is not touched and
  // block 0 keeps its type.
  Rig c(8, [](Patch& p) { GT8Patch(p, 1, 5, 1, 21); });
  c.r().PressSEQ2On();
  c.r().ApplyToPatch();
  EXPECT_EQ(c.owner.writes, QStringList{"0 0 0"});

  // A GT-5 with the editor link on: the link hands back the edited patch.
  Rig g(5, [](Patch& p) {
    p[2] = 8;
    for (int k = 0; k < 9; ++k) p[size_t(72 + k)] = 20;
  });
  g.host.gtUpdate = true;
  g.host.gtEdit = true;
  g.r().Change({EQControl::Level, 1}, 35);
  g.host.calls.clear();
  g.r().ApplyToPatch();
  EXPECT_EQ(g.owner.writes, QStringList{"75 -1 35"});
  ASSERT_EQ(g.host.calls, QStringList{"SetGTEdit 0 [1693 bytes] 5"});
  EXPECT_EQ(g.state.PatchCache[75], 35);
}

TEST(CurvexRules, APatchOfAll127IsReadSafelyAndLeftAsStored) {
  for (int model : {3, 5, 6, 8, 10}) {
    SCOPED_TRACE(model);
    Rig r(model, [](Patch& p) { p.fill(127); });
    for (int row : {0, 1, 2, 6})
      for (int i = -1; i < curvex::kFreqPoints; ++i) ASSERT_TRUE(std::isfinite(r.r().curves(row, i))) << row << " " << i;
    // Every control of the pedal order, set from the top of the pedal range, stays within its range.
    for (int index = 0; index <= r.r().maxLiveEditControl(); ++index) {
      r.state.LiveEditIndex = int16_t(index);
      r.host.calls.clear();
      r.r().SetKnob(127);
      const ControlKnob c = *r.r().LiveControl(index);
      if (model != 5) {
        ASSERT_EQ(r.host.calls.size(), 1);
        EXPECT_TRUE(r.host.calls[0].endsWith(QStringLiteral(" %1 %2").arg(r.r().MaxOf(c)).arg(model)));
      }
    }
    // OK without an edit writes nothing of it back... the pedal edits above aside.
    Rig untouched(model, [](Patch& p) { p.fill(127); });
    untouched.r().ApplyToPatch();
    EXPECT_TRUE(untouched.owner.writes.isEmpty()) << untouched.owner.writes.join(";").toStdString();
    // Cancel sends the bytes as stored.
    Rig cancel(model, [](Patch& p) { p.fill(127); });
    cancel.r().CancelEdit();
    for (const QByteArray& d : cancel.host.sentData)
      for (char b : d) ASSERT_EQ(uint8_t(b) == 127 || (model == 5 && d.size() == 1), true);
  }
}

// ---- the sliders and the knob ----

TEST(CurvexControls, GeometryTables) {
  using namespace curvex;
  EXPECT_EQ(RKnobPointerAt(20, 40), QPoint(21, 8));
  EXPECT_EQ(RKnobPointerAt(0, 40), QPoint(14, 33));
  EXPECT_EQ(RKnobPointerAt(40, 40), QPoint(28, 33));
  EXPECT_EQ(HSliderKnobLeft(0, 20), 26);
  EXPECT_EQ(HSliderKnobLeft(20, 20), 306);
  EXPECT_EQ(VSliderKnobTop(40, 40), 45);
  EXPECT_EQ(VSliderKnobTop(0, 40), 204);
  EXPECT_EQ(QSliderKnobAt(1, 5), QPoint(64, 10));
  EXPECT_EQ(QSliderKnobAt(0, 0), QPoint(18, 70));
  for (int v = 0; v <= 10; ++v) EXPECT_EQ(HSliderGT8KnobLeft(0, v, 10), kLowCutStops[size_t(v)] - 6);
  for (int v = 0; v <= 9; ++v) EXPECT_EQ(HSliderGT8KnobLeft(3, v, 9), kHighCutStops[size_t(v)] - 6);
  // Past the stops: on the last one.
  EXPECT_EQ(HSliderGT8KnobLeft(0, 40, 10), 241);
  EXPECT_EQ(HSliderGT8KnobLeft(3, 127, 9), 416);
  EXPECT_EQ(HSliderGT8KnobLeft(1, 27, 27), 395);
  // Drags past the ends.
  EXPECT_EQ(HorizontalDragValue(-3, 280, 20), 0);
  EXPECT_EQ(HorizontalDragValue(400, 280, 20), 20);
  EXPECT_EQ(HorizontalDragValue(140, 280, 20), 10);
  EXPECT_EQ(VSliderDragValue(-1, 159, 40), 40);
  EXPECT_EQ(VSliderDragValue(170, 159, 40), 0);
  EXPECT_EQ(QSliderDragValue(-1), 5);
  EXPECT_EQ(QSliderDragValue(61), 0);
  // The knob's gap: 0 on the left, Max on the right, never across it.
  EXPECT_EQ(RKnobDragStep(20, 50, 10, 40).candidate, 0);
  EXPECT_EQ(RKnobDragStep(32, 50, 10, 40).candidate, 40);
  EXPECT_FALSE(RKnobDragStep(32, 50, 0, 40).acts);
  EXPECT_FALSE(RKnobDragStep(20, 50, 40, 40).acts);
  EXPECT_FALSE(RKnobDragStep(26, 0, 0, 40).acts);  // the top from 0: a jump
  EXPECT_EQ(RKnobDragStep(26, 0, 18, 40).candidate, 20);
  EXPECT_FALSE(RKnobDragStep(28, 27, 18, 40).acts);  // within 5 pixels of the centre
}

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  // A move carries the left button held, as a drag does.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                : type == QEvent::MouseMove        ? Qt::MouseButtons(Qt::LeftButton)
                                                                   : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Presses, moves and releases on a widget, in its pixels.
void Drag(QWidget* w, QPoint from, QPoint to) {
  Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, from);
  Mouse(w, QEvent::MouseMove, Qt::NoButton, (from + to) / 2);
  Mouse(w, QEvent::MouseMove, Qt::NoButton, to);
  Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, to);
}

TEST(CurvexControls, DragsAndLabelClicksRaiseChangeOnlyForTheUser) {
  curvex::VSlider levels;
  curvex::HSliderGT8 cuts;
  curvex::RKnob knob;
  levels.SetValueText([](int v, int f) { return QStringLiteral("%1:%2").arg(v).arg(f); });
  levels.SetTFormat(6);
  knob.SetMax(40);
  std::vector<std::pair<int, int>> changes;
  QObject::connect(&levels, &curvex::SliderGroup::Change, [&](int i, int v) { changes.emplace_back(i, v); });
  QObject::connect(&cuts, &curvex::SliderGroup::Change, [&](int i, int v) { changes.emplace_back(10 + i, v); });
  QObject::connect(&knob, &curvex::RKnob::Change, [&](int v) { changes.emplace_back(20, v); });
  levels.SetValue(1, 20);
  knob.SetValue(20);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(levels.ValueLabel(1)->text(), QStringLiteral("20:6"));
  // Knob 1 dragged far above the top and far below the bottom.
  const QPoint grab = levels.KnobRect(1).center();
  Drag(&levels, grab, grab - QPoint(0, 400));
  EXPECT_EQ(levels.Value(1), 40);
  Drag(&levels, levels.KnobRect(1).center(), levels.KnobRect(1).center() + QPoint(0, 400));
  EXPECT_EQ(levels.Value(1), 0);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 40}, {1, 0}}));
  // A left click on a label at 0 changes nothing; a right click steps up.
  changes.clear();
  Mouse(levels.ValueLabel(1), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 3));
  Mouse(levels.ValueLabel(1), QEvent::MouseButtonPress, Qt::RightButton, QPoint(3, 3));
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 1}}));
  // The low cut dragged past its last stop sits on it with its top value.
  changes.clear();
  Drag(&cuts, cuts.KnobRect(0).center(), cuts.KnobRect(0).center() + QPoint(300, 0));
  EXPECT_EQ(cuts.Value(0), 10);
  EXPECT_EQ(cuts.KnobRect(0).left(), curvex::kLowCutStops[10] - 6);
  // The knob dragged from the top through the lower right to its end.
  Drag(&knob, QPoint(26, 6), QPoint(32, 50));
  EXPECT_EQ(knob.Value(), 40);
  EXPECT_EQ(changes.back(), std::make_pair(20, 40));
  // Off: "off" in every label, no input.
  levels.SetEnabled(false);
  EXPECT_EQ(levels.ValueLabel(3)->text(), QStringLiteral("off"));
  changes.clear();
  Drag(&levels, levels.KnobRect(0).center(), levels.KnobRect(0).center() - QPoint(0, 50));
  EXPECT_TRUE(changes.empty());
  // The highlight alternates its two bars; Restore hides it.
  cuts.ToggleColour(2);
  EXPECT_EQ(cuts.HighlightedKnob(), 2);
  const int first = cuts.HighlightIndex();
  cuts.ToggleColour(2);
  EXPECT_NE(cuts.HighlightIndex(), first);
  cuts.RestoreColour(2);
  EXPECT_EQ(cuts.HighlightedKnob(), -1);
  knob.SetTFormat(262);
  knob.SetValue(35);
  EXPECT_EQ(knob.ValueLabel()->text(), QStringLiteral("35"));
}

// ---- the window ----

struct WindowRig {
  explicit WindowRig(int model, const std::function<void(Patch&)>& fill) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    owner.model = model;
    fill(owner.patch);
    plugIn = std::make_unique<curvex::PlugIn>(state);
    plugIn->Interface(&host);
    plugIn->Owner(&owner);
    plugIn->Title(QStringLiteral("set.syx > U01-1 Lead"));
    form = dynamic_cast<curvex::EQForm*>(state.EQForm.get());
  }
  ~WindowRig() { plugIn->Quit(); }
  plugins::FakeHostObject host;
  Owner owner;
  CurvexState state;
  std::unique_ptr<curvex::PlugIn> plugIn;
  curvex::EQForm* form = nullptr;
};

TEST(CurvexWindow, ThePlotPutsZeroAt130AndA12dBPeak96PixelsAbove) {
  WindowRig w(8, [](Patch& p) {
    GT8Patch(p, 0, 0, 0, 0);
    p[201] = 17;  // low-mid at 1 kHz
    p[203] = 32;  // +12 dB
  });
  ASSERT_NE(w.form, nullptr);
  w.form->show();
  const QImage plot = w.form->EQplot->grab().toImage();
  const QColor eq(0xF0, 0xF0, 0x60);
  EXPECT_EQ(w.form->Rules().PlotScale(), 1);
  EXPECT_EQ(plot.pixelColor(32 + 238, 130 - 96), eq);
  EXPECT_EQ(plot.pixelColor(32, 130), eq);  // 20 Hz: flat
  EXPECT_NE(plot.pixelColor(32 + 238, 130), eq);
  testing::SavePicture(*w.form, "curvex-window-gt8-peak.png");
}

TEST(CurvexWindow, PicturesOfTheWindowTheReadoutAndTheDialog) {
  WindowRig six(6, [](Patch& p) {
    p[82] = 1;
    for (int k = 0; k < 9; ++k) p[size_t(84 + k)] = k == 1 ? 8 : k == 2 || k == 5 ? 2 : k == 4 ? 15 : 20;
    p[84] = 26;  // low +6
    p[90] = 12;  // high-mid -8
    p[93] = 1;
    p[95] = 15;  // the SEQ, on
    for (int k = 0; k < 9; ++k) p[size_t(208 + k)] = k == 1 ? 3 : k == 4 ? 12 : k == 2 || k == 5 ? 1 : 20;
    p[211] = 30;
  });
  ASSERT_NE(six.form, nullptr);
  six.form->show();
  EXPECT_TRUE(six.form->FreqSlider->isVisible());
  EXPECT_FALSE(six.form->CutSlider->isVisible());
  EXPECT_EQ(six.form->height(), 399);
  six.form->Rules().PressCurveButton(3);  // the opening curves too
  testing::SavePicture(*six.form, "curvex-window-gt6.png");

  WindowRig ten(10, [](Patch& p) {
    p[240] = 1;
    const int eq[] = {3, 24, 8, 2, 28, 22, 1, 14, 20, 6, 20};
    for (int k = 0; k < 11; ++k) p[size_t(241 + k)] = uint8_t(eq[k]);
    p[726] = 1;
    p[727] = 6;
    const int seq[] = {0, 20, 12, 3, 32, 17, 2, 20, 16, 9, 20};
    for (int k = 0; k < 11; ++k) p[size_t(814 + k)] = uint8_t(seq[k]);
    p[256] = 0;
    p[257] = 4;
  });
  ASSERT_NE(ten.form, nullptr);
  ten.form->show();
  EXPECT_TRUE(ten.form->CutSlider->isVisible());
  EXPECT_EQ(ten.form->height(), 445);
  testing::SavePicture(*ten.form, "curvex-window-gt10.png");
  // The readout of a click on the plot.
  QTest::mouseClick(ten.form->EQplot, Qt::LeftButton, {}, QPoint(300, 100));
  ASSERT_TRUE(ten.form->EQLabel->isVisible());
  EXPECT_TRUE(ten.form->EQLabel->toPlainText().startsWith(QStringLiteral("f = ")));
  testing::SavePicture(*ten.form, "curvex-window-gt10-readout.png");
  // The restore dialog, FX2 ticked.
  bool asked = false;
  ten.form->runRestoreDialog = [&](curvex::RestoreDialog& d) {
    asked = true;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tonecurve"));
    EXPECT_TRUE(d.boxes[2].Enabled());
    EXPECT_TRUE(d.boxes[1].Enabled());  // FX1: claimed
    d.boxes[2].ClickOn(0);
    testing::SavePicture(d, "curvex-restore-dialog-gt10.png");
    QTest::mouseClick(d.OKButton, Qt::LeftButton, {}, QPoint(10, 10));
    return d.Mask();
  };
  QTest::mousePress(ten.form->CtrlButton[1], Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(ten.form->CtrlButton[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(asked);
  EXPECT_EQ(ten.state.RestoreMask, 2);
  EXPECT_EQ(ten.host.calls, (QStringList{SendEx(0x60000600, 2, 10), SendEx(0x60000658, 11, 10)}));
}

// ---- closing the window, OK on a slot switched off ----

void ClickPicture(QWidget* w) {
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// Knob `knob` of the gains taken by its middle and moved `pixels` up.
int DragGain(curvex::EQForm& form, int knob, int pixels) {
  const QPoint at = form.LevelSlider->KnobRect(knob).center();
  Drag(form.LevelSlider, at, at - QPoint(0, pixels));
  return form.LevelSlider->Value(knob);
}

// While nothing went to the unit, the close box and Esc close at once. After a drag they ask: Yes
// writes the edit into the patch as OK does, No sends the patch's own values back as Cancel does,
// Cancel keeps the window open and sends nothing.
TEST(CurvexWindow, TheCloseBoxAndEscAskOnceSomethingWentToTheUnit) {
  const auto fill = [](Patch& p) { GT8Patch(p, 1, 21, 0, 0); };
  // With the editor link on and nothing moved, the close ends the link as Cancel does.
  for (const bool linkOn : {false, true}) {
    for (const bool esc : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (esc ? "Esc" : "close box") << (linkOn ? ", link on" : ""));
      WindowRig w(8, fill);
      w.host.gtUpdate = linkOn;
      w.form->show();
      if (linkOn) w.form->Rules().GTedit_Click(true);
      ASSERT_EQ(w.host.gtEdit, linkOn);
      w.host.calls.clear();
      int asked = 0;
      w.form->answerClose = [&](const QString&) {
        ++asked;
        return curvex::CloseAnswer::kStay;
      };
      if (esc)
        QTest::keyClick(w.form, Qt::Key_Escape);
      else
        w.form->close();
      EXPECT_FALSE(w.form->isVisible());
      EXPECT_EQ(asked, 0);
      EXPECT_FALSE(w.host.gtEdit);
      if (linkOn) {
        ASSERT_FALSE(w.host.calls.isEmpty());
        EXPECT_TRUE(w.host.calls[0].startsWith(QStringLiteral("SetGTEdit 0 ")));
      } else {
        EXPECT_TRUE(w.host.calls.isEmpty());
      }
      EXPECT_TRUE(w.owner.writes.isEmpty());
    }
  }
  struct Case {
    bool esc;
    curvex::CloseAnswer answer;
  };
  for (const Case c : {Case{true, curvex::CloseAnswer::kKeep}, Case{false, curvex::CloseAnswer::kKeep},
                       Case{true, curvex::CloseAnswer::kDiscard}, Case{false, curvex::CloseAnswer::kDiscard},
                       Case{true, curvex::CloseAnswer::kStay}, Case{false, curvex::CloseAnswer::kStay}}) {
    SCOPED_TRACE(::testing::Message() << (c.esc ? "Esc " : "close box ") << int(c.answer));
    WindowRig w(8, fill);
    w.form->show();
    const int v = DragGain(*w.form, 1, 40);
    ASSERT_NE(v, 20);
    ASSERT_TRUE(w.host.calls.contains(Send(0x0D000806, v, 8)));
    w.host.calls.clear();
    w.host.sentData.clear();
    QStringList asked;
    w.form->answerClose = [&](const QString& text) {
      asked << text;
      return c.answer;
    };
    if (c.esc)
      QTest::keyClick(w.form, Qt::Key_Escape);
    else
      w.form->close();
    EXPECT_EQ(asked, QStringList{EQRules::KeepChangesQuestion()});
    switch (c.answer) {
      case curvex::CloseAnswer::kKeep:
        EXPECT_FALSE(w.form->isVisible());
        EXPECT_EQ(w.owner.writes, QStringList{QStringLiteral("8 6 %1").arg(v)});
        EXPECT_TRUE(w.host.calls.isEmpty());
        break;
      case curvex::CloseAnswer::kDiscard:
        EXPECT_FALSE(w.form->isVisible());
        EXPECT_TRUE(w.owner.writes.isEmpty());
        ASSERT_GE(w.host.calls.size(), 2);
        EXPECT_EQ(w.host.calls[0], Send(0x0D000800, 1, 8));
        EXPECT_EQ(w.host.calls[1], SendEx(0x0D000802, 11, 8));
        EXPECT_EQ(w.host.sentData[0][4], char(20));  // the low-mid gain as stored
        break;
      case curvex::CloseAnswer::kStay:
        EXPECT_TRUE(w.form->isVisible());
        EXPECT_TRUE(w.owner.writes.isEmpty());
        EXPECT_TRUE(w.host.calls.isEmpty());
        w.form->hide();
        break;
    }
  }
}

// Restore sends the patch's own values back: once every set that was moved went back, the close
// box closes without asking, and a move after Restore makes it ask again. A set Restore left out
// still plays as edited, so the close box asks.
TEST(CurvexWindow, AfterRestoreTheCloseBoxAsksOnlyForWhatTheUnitStillPlaysAsEdited) {
  const auto fill = [](Patch& p) { GT8Patch(p, 1, 21, 0, 0); };  // FX2 holds the SEQ
  struct Case {
    const char* what;
    bool seqMoved;     // the SEQ's gain was moved as well as the EQ's
    uint8_t restored;  // the sets ticked in the restore dialog
    bool moveAfter;    // the EQ's gain moved again after Restore
    bool asks;
  };
  const Case cases[] = {
      {"EQ moved, EQ restored", false, 1, false, false},
      {"both moved, both restored", true, 3, false, false},
      {"EQ moved, EQ restored, moved again", false, 1, true, true},
      {"both moved, only the EQ restored", true, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowRig w(8, fill);
    w.form->show();
    ASSERT_NE(DragGain(*w.form, 1, 40), 20);
    if (c.seqMoved) {
      ClickPicture(w.form->EQSEQSel[1]);
      ASSERT_EQ(w.form->Rules().EditSet, 1);
      ASSERT_NE(DragGain(*w.form, 1, 30), 3);
      ClickPicture(w.form->EQSEQSel[0]);
    }
    int offered = 0;
    w.form->runRestoreDialog = [&](curvex::RestoreDialog&) {
      ++offered;
      return c.restored;
    };
    ClickPicture(w.form->CtrlButton[1]);
    ASSERT_EQ(offered, 1);
    ASSERT_EQ(w.form->LevelSlider->Value(1), 20);  // the EQ's low-mid gain as stored
    if (c.moveAfter) {
      ASSERT_NE(DragGain(*w.form, 1, 40), 20);
    }
    w.host.calls.clear();
    int asked = 0;
    w.form->answerClose = [&](const QString&) {
      ++asked;
      return curvex::CloseAnswer::kStay;
    };
    w.form->close();
    EXPECT_EQ(asked, c.asks ? 1 : 0);
    EXPECT_EQ(w.form->isVisible(), c.asks);
    EXPECT_TRUE(w.host.calls.isEmpty());
    EXPECT_TRUE(w.owner.writes.isEmpty());
    w.form->hide();
  }
}

// OK on a slot that held the SEQ and was switched off here writes its switch and also the SEQ
// values edited and sent to the unit before: the patch plays as the unit did when the SEQ goes on.
TEST(CurvexWindow, OKOnASEQSwitchedOffKeepsItsEditedValues) {
  struct Case {
    int model;
    std::function<void(Patch&)> fill;
    int set;
    QString switchWrite;
    QString valueWrite;  // %1: the dragged value
  };
  const Case cases[] = {
      {8, [](Patch& p) { GT8Patch(p, 1, 21, 0, 0); }, 1, QStringLiteral("9 0 0"), QStringLiteral("9 123 %1")},
      {10,
       [](Patch& p) {
         p[240] = 1;
         for (int k = 0; k < 11; ++k) p[size_t(241 + k)] = k == 0 ? 0 : k == 9 ? 9 : 20;
         p[726] = 1;
         p[727] = 3;  // FX2 on with another effect
         p[256] = 1;
         p[257] = 6;  // FX1: the SEQ, on
         for (int k = 0; k < 11; ++k) p[size_t(344 + k)] = k == 0 ? 0 : k == 9 ? 9 : 20;
       },
       2, QStringLiteral("0 256 0"), QStringLiteral("0 348 %1")},
      {5,
       [](Patch& p) {
         p[2] = 8;
         p[1] = 1;  // the slot on
         p[81] = 3;  // with the SEQ
         for (int k = 0; k < 9; ++k) p[size_t(72 + k)] = p[size_t(115 + k)] = 20;
       },
       1, QStringLiteral("1 -1 0"), QStringLiteral("118 -1 %1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    WindowRig w(c.model, c.fill);
    w.form->show();
    ClickPicture(w.form->EQSEQSel[size_t(c.set)]);
    ASSERT_EQ(w.form->Rules().EditSet, c.set);
    const int v = DragGain(*w.form, 1, 40);
    ASSERT_NE(v, 20);
    ClickPicture(c.set == 1 ? w.form->SeqOn : w.form->SEQ2On);
    ASSERT_FALSE(w.form->Rules().SetOn[size_t(c.set)]);
    ClickPicture(w.form->CtrlButton[3]);
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_TRUE(w.owner.writes.contains(c.switchWrite)) << w.owner.writes.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(w.owner.writes.contains(c.valueWrite.arg(v)))
        << w.owner.writes.join(QStringLiteral("; ")).toStdString();
  }
}

// ---- the window over the program's host object ----

// The EQ window run on a patch of `model` through the program's host object, its transmit queue
// on a loopback bus and the test's clock; the program's own value texts.
struct HostWindowRig {
  HostWindowRig(int model, const std::function<void(Patch&)>& fill, float fontScale = 1) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    testing::LoadProgramData(rig.data);
    GetSystemFont(rig.font, nullptr);
    rig.font.FontSize *= fontScale;
    owner.model = model;
    fill(owner.patch);
    plugIn.Interface(&rig.host);
    plugIn.Owner(&owner);
    plugIn.Title(QStringLiteral("set.syx > U01-1 Lead"));
    form = dynamic_cast<curvex::EQForm*>(state.EQForm.get());
  }
  ~HostWindowRig() { plugIn.Quit(); }
  // What the unit holds after everything queued has gone out.
  std::vector<uint8_t> TempPatch() {
    clock.RunUntilIdle(60000);
    for (size_t k = fed; k < rig.bus.SentMessages().size(); ++k) unit.Receive(rig.bus.SentMessages()[k].bytes, 0);
    fed = rig.bus.SentMessages().size();
    return unit.PatchBytes(kGT5EditTemp);
  }

  ManualClock clock;
  testing::HostRig rig{clock};
  gtsim::Unit unit{kGT5};
  size_t fed = 0;
  Owner owner;
  CurvexState state;
  curvex::PlugIn plugIn{state};
  curvex::EQForm* form = nullptr;
};

// A GT-5 gets every step of a drag as a whole temporary patch, seven messages at its slow pace. A
// newer patch replaces the one still waiting in the program's queue: a drag of twenty steps leaves
// one patch to send, the unit ends with the last step, and Cancel does not wait behind the drag.
TEST(CurvexOnTheHost, AGT5DragLeavesOneWholePatchWaiting) {
  const auto fill = [](Patch& p) {
    for (int i = 0; i <= 353; ++i) p[size_t(i)] = uint8_t(i % 90);
    p[2] = 8;
    p[1] = 1;
    p[81] = 3;
    for (int k = 0; k < 9; ++k) p[size_t(72 + k)] = 20;
  };
  HostWindowRig w(5, fill);
  w.form->show();
  curvex::VSlider* levels = w.form->LevelSlider;
  const QPoint at = levels->KnobRect(1).center();
  Mouse(levels, QEvent::MouseButtonPress, Qt::LeftButton, at);
  int steps = 0, last = levels->Value(1);
  for (int y = 4; y <= 80; y += 4) {
    Mouse(levels, QEvent::MouseMove, Qt::NoButton, at - QPoint(0, y));
    if (levels->Value(1) != last) ++steps;
    last = levels->Value(1);
  }
  Mouse(levels, QEvent::MouseButtonRelease, Qt::LeftButton, at - QPoint(0, 80));
  ASSERT_GE(steps, 15);
  EXPECT_EQ(w.rig.link.TxQueueCount(), 7);
  std::vector<uint8_t> held = w.TempPatch();
  EXPECT_EQ(w.rig.bus.SentMessages().size(), 7u);
  EXPECT_EQ(held[75], last);
  EXPECT_EQ(w.unit.rejected, 0);

  // Another drag, and Cancel right after it: the patch as stored replaces the drag's.
  DragGain(*w.form, 1, 40);
  ClickPicture(w.form->CtrlButton[2]);
  EXPECT_FALSE(w.form->isVisible());
  EXPECT_EQ(w.rig.link.TxQueueCount(), 7);
  held = w.TempPatch();
  for (int i = 0; i <= 353; ++i) ASSERT_EQ(held[size_t(i)], w.owner.patch[size_t(i)]) << i;
}

// A GT-5 whose effect slot holds another effect, off or on: the whole patches of the live edits
// leave the slot as stored (its switch, type and values), and Restore of every set, or Cancel,
// leaves the unit's temporary patch equal to the stored patch byte for byte, so that the close box
// may close without asking.
TEST(CurvexOnTheHost, AGT5UnitEndsWithTheStoredPatchAfterRestoreOrCancel) {
  for (const bool slotOn : {false, true})
    for (const bool restore : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (slotOn ? "slot on" : "slot off") << " with another effect, "
                                        << (restore ? "Restore" : "Cancel"));
      const auto fill = [slotOn](Patch& p) {
        for (int i = 0; i <= 353; ++i) p[size_t(i)] = uint8_t(i % 90);
        p[2] = 8;                   // the EQ on
        p[1] = slotOn ? 1 | 4 : 4;  // the slot's bit, and another block's
        p[81] = 9;                  // another effect in the slot
        for (int k = 0; k < 9; ++k) p[size_t(72 + k)] = 20;
      };
      HostWindowRig w(5, fill);
      const Patch stored = w.owner.patch;
      w.form->show();
      ASSERT_NE(DragGain(*w.form, 1, 40), 20);
      std::vector<uint8_t> held = w.TempPatch();
      EXPECT_EQ(held[75], w.form->LevelSlider->Value(1));
      for (int i : {1, 81, 115, 116, 118, 121, 122, 123}) EXPECT_EQ(held[size_t(i)], stored[size_t(i)]) << i;
      if (!slotOn) {
        // The SEQ switched on in the free slot is heard, then switched off again.
        ClickPicture(w.form->SeqOn);
        ASSERT_TRUE(w.form->Rules().SetOn[1]);
        ASSERT_NE(DragGain(*w.form, 1, 30), 20);
        held = w.TempPatch();
        EXPECT_EQ(held[81], 3);
        EXPECT_EQ(held[1] & 1, 1);
        ClickPicture(w.form->SeqOn);
      }
      int offered = 0;
      w.form->runRestoreDialog = [&](curvex::RestoreDialog&) {
        ++offered;
        return uint8_t(3);
      };
      int asked = 0;
      w.form->answerClose = [&](const QString&) {
        ++asked;
        return curvex::CloseAnswer::kStay;
      };
      ClickPicture(w.form->CtrlButton[restore ? 1 : 2]);
      EXPECT_EQ(offered, restore && !slotOn ? 1 : 0);
      held = w.TempPatch();
      for (int i = 0; i <= 353; ++i) ASSERT_EQ(held[size_t(i)], stored[size_t(i)]) << i;
      if (restore) {
        w.form->close();
        EXPECT_EQ(asked, 0);
      }
      EXPECT_FALSE(w.form->isVisible());
      EXPECT_EQ(w.unit.rejected, 0);
    }
}

// Every value that a control of the window can show fits its box, at the program font the system
// gives and at one a quarter larger; pictures of both. The values take the host font's face and
// size, a smaller size only where some value of their control would not fit its box at a pixel
// more: at the larger font no value is smaller, and those with room are larger.
TEST(CurvexOnTheHost, EveryValueCaptionFitsAtTheProgramFontAndALargerOne) {
  std::map<std::string, int> atProgramFont;
  int grown = 0;
  for (const float scale : {1.0f, 1.25f})
    for (const int model : {6, 8}) {
      SCOPED_TRACE(::testing::Message() << "GT-" << model << " font x" << scale);
      // The widest gains on the four knobs and the level at its top, the EQ on.
      HostWindowRig w(
          model,
          [model](Patch& p) {
            GT8Patch(p, 1, 21, 0, 0);
            const int eq = model == 6 ? 84 : 199;
            p[size_t(model == 6 ? 82 : 197)] = 1;
            const int gains[] = {model == 6 ? 0 : 1, model == 6 ? 3 : 4, model == 6 ? 6 : 7, model == 6 ? 7 : 8};
            for (int i = 0; i < 4; ++i) p[size_t(eq + gains[i])] = i % 2 == 0 ? 30 : 2;
            // Two mid frequencies and their Q.
            const int mids[] = {model == 6 ? 1 : 2, model == 6 ? 4 : 5};
            for (int i = 0; i < 2; ++i) {
              p[size_t(eq + mids[i])] = uint8_t(model == 6 ? 8 + 7 * i : 15 + 7 * i);
              p[size_t(eq + mids[i] + 1)] = 2;
            }
            p[size_t(eq + (model == 6 ? 8 : 10))] = 40;
          },
          scale);
      w.form->show();
      testing::SavePicture(*w.form, QStringLiteral("curvex-window-gt%1-font-%2.png").arg(model).arg(int(scale * 100)));
      const int hostPixels = qRound(w.rig.font.FontSize * w.form->logicalDpiY() / 72.0);
      const QString hostFace = QString::fromStdString(w.rig.font.FontName);
      // A label and every text its control shows: each stands whole in the box at the label's
      // size, which is the host's or the largest below it at which they all do.
      const auto check = [&](const std::string& name, QLabel* l, const QStringList& texts) {
        const QRect room = l->contentsRect();
        const auto fitsAt = [&](int pixels) {
          QFont f = l->font();
          f.setPixelSize(pixels);
          const QFontMetrics m(f);
          return m.height() <= room.height() &&
                 std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return m.horizontalAdvance(t) <= room.width(); });
        };
        const int pixels = l->font().pixelSize();
        EXPECT_EQ(l->font().family(), hostFace) << name;
        EXPECT_TRUE(fitsAt(pixels)) << name << " at " << pixels << " px: " << texts.join(' ').toStdString();
        EXPECT_LE(pixels, hostPixels) << name;
        if (pixels < hostPixels) EXPECT_FALSE(fitsAt(pixels + 1)) << name << " is smaller than its box needs";
        const std::string key = std::to_string(model) + " " + name;
        if (scale == 1.0f) {
          atProgramFont[key] = pixels;
        } else {
          EXPECT_GE(pixels, atProgramFont.at(key)) << name;
          grown += pixels > atProgramFont.at(key);
        }
      };
      for (curvex::SliderGroup* s : std::initializer_list<curvex::SliderGroup*>{
               w.form->LevelSlider, w.form->FreqSlider, w.form->QSlider1, w.form->CutSlider}) {
        if (!s->isVisible()) continue;
        for (int i = 0; i < s->KnobCount(); ++i) {
          QStringList texts;
          for (int v = 0; v <= s->Max(i); ++v) {
            s->SetValue(i, v);
            ASSERT_FALSE(s->ValueLabel(i)->text().isEmpty());
            texts << s->ValueLabel(i)->text();
          }
          check(s->objectName().toStdString() + " " + std::to_string(i), s->ValueLabel(i), texts);
        }
      }
      QStringList gains;
      for (int v = 0; v <= w.form->GainKnob->Max(); ++v) {
        w.form->GainKnob->SetValue(v);
        gains << w.form->GainKnob->ValueLabel()->text();
      }
      check("GainKnob", w.form->GainKnob->ValueLabel(), gains);
      w.form->hide();
    }
  EXPECT_GT(grown, 0) << "no value is larger at the larger font";
}

// The strip of the screen just above a window's own top edge, as wide as the window: where the
// window manager draws its title bar.
QImage TitleStrip(const QWidget& w) {
  const QRect at = w.geometry();
  return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y() - 30, at.width(), 30).toImage().convertToFormat(
      QImage::Format_RGB32);
}

// The caption as a title bar shows it: the letters in the middle of the strip (clear of the
// frame's icon and buttons), much lighter than the ground of their row, and the ground around
// them; null while no letters show.
QImage CaptionPicture(const QImage& strip) {
  QRect letters;
  for (int y = 0; y < strip.height(); ++y) {
    std::map<QRgb, int> counts;
    for (int x = 60; x < strip.width() - 60; ++x) ++counts[strip.pixel(x, y)];
    if (counts.empty()) continue;
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                        })->first;
    for (int x = 60; x < strip.width() - 60; ++x)
      if (qGray(strip.pixel(x, y)) > qGray(ground) + 40) letters |= QRect(x, y, 1, 1);
  }
  return letters.isNull() ? QImage() : strip.copy(letters.adjusted(-1, -1, 1, 1));
}

// True when `picture` stands somewhere in `strip`, pixel for pixel.
bool Holds(const QImage& strip, const QImage& picture) {
  for (int top = 0; top + picture.height() <= strip.height(); ++top)
    for (int left = 0; left + picture.width() <= strip.width(); ++left) {
      bool same = true;
      for (int y = 0; same && y < picture.height(); ++y)
        for (int x = 0; same && x < picture.width(); ++x) {
          const QRgb a = strip.pixel(left + x, top + y), b = picture.pixel(x, y);
          same = std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
                 std::abs(qBlue(a) - qBlue(b)) <= 8;
        }
      if (same) return true;
    }
  return false;
}

// Under a window manager (openbox; run by scripts/with-window-manager, skipped offscreen): the
// restore dialog's title bar shows "Tonecurve" whole, at the program font and at one a quarter
// larger. What the whole caption looks like is taken from the title bar of a wide window of the
// same caption; the dialog's title bar must hold that picture.
TEST(CurvexWindow, UnderAWindowManagerTheRestoreDialogShowsItsWholeTitle) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  QDir().mkpath(TNR_PICTURE_DIR);
  QImage whole;
  {
    QDialog wide;
    wide.setWindowTitle(QStringLiteral("Tonecurve"));
    wide.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    wide.setFixedSize(480, 100);
    wide.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wide, 5000));
    // The frame is drawn in the window manager's own time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(whole = CaptionPicture(TitleStrip(wide))).isNull(); }, 5000));
    QTest::qWait(200);
    whole = CaptionPicture(TitleStrip(wide));
    ASSERT_GT(whole.width(), 30);
  }
  const QFont programFont = QApplication::font();
  const struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{programFont};
  for (const double scale : {1.0, 1.25}) {
    SCOPED_TRACE(::testing::Message() << "font x" << scale);
    QFont font = programFont;
    font.setPointSizeF(programFont.pointSizeF() * scale);
    QApplication::setFont(font);
    HostWindowRig w(10, [](Patch& p) { GT8Patch(p, 1, 21, 1, 21); });
    w.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form, 5000));
    bool seen = false;
    w.form->runRestoreDialog = [&](curvex::RestoreDialog& d) {
      d.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 5000));
      seen = QTest::qWaitFor([&] { return Holds(TitleStrip(d), whole); }, 3000);
      QGuiApplication::primaryScreen()->grabWindow(0).save(
          QStringLiteral(TNR_PICTURE_DIR "/curvex-restore-dialog-on-screen-%1.png").arg(int(scale * 100)));
      // The dialog's own parts lie within it.
      for (QWidget* part : std::initializer_list<QWidget*>{d.OKButton, d.CancelButton, d.Label1[0], d.Label1[1], d.Label1[2]})
        EXPECT_TRUE(d.rect().contains(part->geometry())) << part->objectName().toStdString();
      return uint8_t(0);
    };
    ClickPicture(w.form->CtrlButton[1]);
    EXPECT_TRUE(seen) << "the title bar does not show the whole caption";
  }
}

}  // namespace
}  // namespace tnr

#include "CurvexWindowTest.moc"
