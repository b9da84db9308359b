// The EQ library: its class on a fake host, a fake bank window and a fake EQ window; its stand-in
// window; and the built library run by the program's host on a real bank window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../bank/SyxFormTestSupport.h"
#include "../support/PlugInRig.h"
#include "bank/BankCommandState.h"
#include "files/UserMessages.h"
#include "platform/QtLinkTimers.h"
#include "plugins/common/FakeHostObject.h"
#include "plugins/eq/CurvexPlugIn.h"
#include "plugins/eq/EQForm.h"
#include "shell/PlugInContract.h"
#include "shell/PlugInHost.h"

namespace tnr {
namespace {

using curvex::CurvexState;
using curvex::PlugIn;

// ---- fakes ----

// The host object, also noting which of its properties were read, and the patch that each
// SetGTEdit carried. The bank window and the EQ window below write into its call log, so that one
// log shows the order of everything.
class LoggingHost : public plugins::FakeHostObject {
  Q_OBJECT
  Q_PROPERTY(bool GTUpdate READ ReadGTUpdate)
  Q_PROPERTY(bool GTEdit READ ReadGTEdit)
  Q_PROPERTY(int FontFamily READ ReadFontFamily)
  Q_PROPERTY(QString FontName READ ReadFontName)
  Q_PROPERTY(float FontSize READ ReadFontSize)
  Q_PROPERTY(bool FontBold READ ReadFontBold)
  Q_PROPERTY(bool FontItalic READ ReadFontItalic)
  Q_PROPERTY(bool FontUnderline READ ReadFontUnderline)
  Q_PROPERTY(bool FontStrikethrough READ ReadFontStrikethrough)

 public:
  // Keeps each patch before the base class handles the call. The call-log entry the tests expect,
  // such as "SetGTEdit 1 [1693 bytes] 10", is not written here, so the base writes it.
  Q_INVOKABLE void SetGTEdit(bool on, const QByteArray& patch, int model) {
    patches.push_back(patch);
    FakeHostObject::SetGTEdit(on, patch, model);
  }
  // Each getter passes its value through Note, so `reads` lists the properties in the order the
  // plug-in asked for them. The Interface test checks that order name by name.
  bool ReadGTUpdate() const { return Note("GTUpdate", gtUpdate); }
  bool ReadGTEdit() const { return Note("GTEdit", gtEdit); }
  int ReadFontFamily() const { return Note("FontFamily", fontFamily); }
  QString ReadFontName() const { return Note("FontName", fontName); }
  float ReadFontSize() const { return Note("FontSize", fontSize); }
  bool ReadFontBold() const { return Note("FontBold", fontBold); }
  bool ReadFontItalic() const { return Note("FontItalic", fontItalic); }
  bool ReadFontUnderline() const { return Note("FontUnderline", fontUnderline); }
  bool ReadFontStrikethrough() const { return Note("FontStrikethrough", fontStrikethrough); }

  // It is mutable because the const Read getters must append to it.
  mutable QStringList reads;
  // Holds one entry per SetGTEdit call, in call order. Tests compare these bytes with
  // PatchCacheBytes of the state.
  std::vector<QByteArray> patches;

 private:
  // Appends the property's name and returns the value unchanged, in the getter's own type, so each
  // getter stays a single expression.
  template <typename T>
  T Note(const char* name, T value) const {
    reads << QLatin1String(name);
    return value;
  }
};

// The bank window's four members; byte i of its patch is i % 127 + 1, never 0.
class FakeOwner : public QObject {
  Q_OBJECT
 public:
  // The log is held by reference and, in ClassRig, is the host's call log. Owner requests and host
  // calls therefore interleave in one list, and that list must outlive this object.
  explicit FakeOwner(QStringList& log) : log_(log) {}

  // The entry is logged before the throw, so a failed model read still shows as one PatchFormat
  // line.
  Q_INVOKABLE int PatchFormat() {
    log_ << QStringLiteral("PatchFormat");
    if (formatFails) throw std::runtime_error("no model");
    return format;
  }
  // Every request is logged with j, which stays -1 when the caller passes one argument. An index
  // listed in `failing` throws after being logged, so a test can see the plug-in move on to the
  // next byte.
  Q_INVOKABLE int Data(int i, int j = -1) {
    log_ << QStringLiteral("Data %1 %2").arg(i).arg(j);
    if (failing.count(i)) throw std::runtime_error("no byte");
    return ByteAt(i);
  }
  Q_INVOKABLE void SetData(int i, int j, int b) { log_ << QStringLiteral("SetData %1 %2 %3").arg(i).arg(j).arg(b); }
  Q_INVOKABLE void PlugInExiting() { log_ << QStringLiteral("PlugInExiting"); }

  // For example, byte 0 reads 1, byte 126 reads 127 and byte 127 wraps back to 1. Because a read
  // byte is never 0, a cache byte of 0 proves it was never read.
  static int ByteAt(int i) { return i % 127 + 1; }

  // This is the model code PatchFormat answers. Tests change it between runs on the same owner.
  int format = 10;
  bool formatFails = false;
  // Holds the indices whose Data call throws instead of answering.
  std::set<int> failing;

 private:
  QStringList& log_;
};

// Stands in for the window that CurvexState::makeWindow builds. Each override only writes its name
// into the host's call log; ShowModal also records whether the update link is on at the moment the
// window would show.
class FakeWindow : public curvex::EQWindow {
 public:
  FakeWindow(LoggingHost& host, int max) : host_(host), max_(max) {}
  QWidget& Widget() override { return widget; }
  void Setup() override { host_.calls << QStringLiteral("Setup"); }
  void ShowModal() override {
    host_.calls << QStringLiteral("ShowModal, update link %1").arg(host_.gtUpdate ? "on" : "off");
  }
  void RestoreKnob() override { host_.calls << QStringLiteral("RestoreKnob"); }
  void ToggleKnob() override { host_.calls << QStringLiteral("ToggleKnob"); }
  void SetKnob(uchar v) override { host_.calls << QStringLiteral("SetKnob %1").arg(v); }
  void GTedit_Click(bool toggle) override { host_.calls << QStringLiteral("GTedit_Click %1").arg(int{toggle}); }
  // Answers the value fixed at construction, which ClassRig takes from maxControl when the window
  // is made.
  int maxLiveEditControl() const override { return max_; }

  QWidget widget;

 private:
  LoggingHost& host_;
  int max_;
};

// makeWindow captures `this`, so a rig must stay where it was built. maxControl is read only when
// the window is made, so a test must set it before Title or Start.
struct ClassRig {
  ClassRig() {
    state.makeWindow = [this](CurvexState&) { return std::make_unique<FakeWindow>(host, maxControl); };
  }
  LoggingHost host;
  // The owner is declared after the host so that host.calls already exists when the owner binds
  // its log to it.
  FakeOwner owner{host.calls};
  CurvexState state;
  int maxControl = 8;
};

// Joins the runs end to end in the given order, keeping any repeats.
std::vector<int> Concat(std::initializer_list<std::vector<int>> runs) {
  std::vector<int> out;
  for (const auto& r : runs) out.insert(out.end(), r.begin(), r.end());
  return out;
}
// Both ends are inclusive when the step lands on `last`. For example, Span(246, 358, 16) gives
// eight values, 246, 262, and so on up to 358.
std::vector<int> Span(int first, int last, int step = 1) {
  std::vector<int> out;
  for (int i = first; i <= last; i += step) out.push_back(i);
  return out;
}

// ---- the class ----

TEST(Curvex, KeepsTheContractWithoutFormatAndQueueEmpty) {
  // The class meets the host's contract except for the two methods ContractProblems names.
  EXPECT_EQ(ContractProblems(PlugIn::staticMetaObject, kPlugInMembers),
            (QStringList{"missing method Format(int)", "missing method QueueEmpty()"}));
  CurvexState state;
  PlugIn p(state);
  // Compatibility must carry the patch add-in flag, as AddInFlags reads it.
  EXPECT_EQ(p.property("Compatibility").toInt(), 0x400);
  EXPECT_EQ(AddInFlags(p.property("Compatibility").toInt()), kPatchAddIn);
  EXPECT_EQ(p.property("About").toString(), QStringLiteral("Tonecurve"));
  EXPECT_EQ(p.property("MenuEntry").toString(), QStringLiteral("Tonecurve"));
  EXPECT_GE(p.property("Version").toInt(), PackVersion(0, 1, 0));
}

TEST(Curvex, EachNewObjectBuildsTheTablesAndDropsTheLiveEditControl) {
  CurvexState state;
  // Set before construction to show that building a PlugIn resets the live-edit control to -1.
  state.LiveEditIndex = 4;
  PlugIn p(state);
  EXPECT_EQ(state.LiveEditIndex, -1);
  // Spot checks show the constructor fills the tables it shares through the state.
  EXPECT_EQ(state.tables.FreqAxis[238], 1000.0f);
  EXPECT_EQ(state.tables.QTable[5], 16.0f);
  EXPECT_DOUBLE_EQ(state.TwoPi, 2 * 3.14159265358979323846);
  EXPECT_EQ(state.helpFile, QCoreApplication::applicationDirPath() + QStringLiteral("/Curvex.hlp"));
}

TEST(Curvex, HelpFilePath) {
  // One slash joins folder and name whether or not the folder already ends in one.
  EXPECT_EQ(curvex::HelpFilePath("Curvex.hlp", "/opt/tnr/Plugins"), "/opt/tnr/Plugins/Curvex.hlp");
  EXPECT_EQ(curvex::HelpFilePath("Curvex.chm", "/opt/tnr/Plugins/"), "/opt/tnr/Plugins/Curvex.chm");
}

TEST(Curvex, OwnerReadsTheModelsBytesOneCallEach) {
  struct Row {
    int model;
    std::vector<int> bytes;
    int32_t eq, slot1, seq1, slot2, seq2;
    uint8_t seqType;
    int32_t freqOffset;
  };
  // Each row gives the bytes Owner must request for that model in request order, then the
  // addresses, SEQ type and frequency offset it must derive. Every byte not listed must stay 0.
  const Row rows[] = {
      {3, Concat({{231, 238}, Span(246, 358, 16), Span(67, 76), Span(77, 78), Span(120, 128)}), 0x0C000500, 0x0C000600,
       0x0C00062B, 0, 0, 4, 7},
      {5, Span(0, 353), 0x0A000000, 0x0A000000, 0x0A000000, 0, 0, 3, 7},
      {6, Concat({{277, 280, 289}, Span(298, 382, 12), Span(82, 92), Span(93, 95), Span(208, 216)}), 0x0B000400,
       0x0B000500, 0x0B000573, 0, 0, 15, 7},
      {8,
       Concat({{516, 518, 520}, Span(523, 642, 17), Span(0, 2), Span(119, 129), Span(197, 209), Span(210, 212),
              Span(329, 339)}),
       0x0D000800, 0x0D000900, 0x0D000977, 0x0D000000, 0x0D000077, 21, 0},
      {10,
       Concat({Span(1279, 1282), Span(1370, 1482, 16), Span(240, 251), Span(256, 257), Span(344, 354), Span(726, 727),
              Span(814, 824)}),
       0x60000170, 0x60000600, 0x60000658, 0x60000200, 0x60000258, 6, 0},
  };
  // A single rig and state serve every row, so each row also proves that Owner leaves nothing
  // behind from the model before it.
  ClassRig rig;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    rig.host.calls.clear();
    rig.owner.format = row.model;
    PlugIn p(rig.state);
    p.Interface(&rig.host);
    p.Owner(&rig.owner);
    QStringList expected{"PatchFormat"};
    // Data is called with one argument, so each entry carries the default -1.
    for (int i : row.bytes) expected << QStringLiteral("Data %1 -1").arg(i);
    EXPECT_EQ(rig.host.calls, expected);
    const std::set<int> listed(row.bytes.begin(), row.bytes.end());
    for (int i = 0; i < curvex::kPatchCacheSize; ++i)
      ASSERT_EQ(rig.state.PatchCache[size_t(i)], listed.count(i) ? FakeOwner::ByteAt(i) : 0) << i;
    EXPECT_EQ(rig.state.ModelCode, row.model);
    EXPECT_EQ(rig.state.EQAddress, row.eq);
    EXPECT_EQ(rig.state.Slot1Address, row.slot1);
    EXPECT_EQ(rig.state.SEQ1Address, row.seq1);
    EXPECT_EQ(rig.state.Slot2Address, row.slot2);
    EXPECT_EQ(rig.state.SEQ2Address, row.seq2);
    EXPECT_EQ(rig.state.SEQType, row.seqType);
    EXPECT_EQ(rig.state.FreqOffset, row.freqOffset);
    // Quit ends each run before the next PlugIn binds the same state.
    p.Quit();
  }
}

TEST(Curvex, AnUnknownModelOrAFailedCallLeavesNothingOfAnEarlierPatch) {
  ClassRig rig;
  {
    PlugIn p(rig.state);
    // The default model 10 fills byte 1279, among others, so the cache holds data before the next
    // runs.
    p.Owner(&rig.owner);  // a GT-10 patch
    ASSERT_NE(rig.state.PatchCache[1279], 0);
    p.Quit();
  }
  // Model 7 has no row in the table. Only PatchFormat is asked, the code is kept, and the
  // addresses and every cache byte are cleared.
  rig.owner.format = 7;
  rig.host.calls.clear();
  {
    PlugIn p(rig.state);
    p.Owner(&rig.owner);
    EXPECT_EQ(rig.host.calls, QStringList{"PatchFormat"});
    EXPECT_EQ(rig.state.ModelCode, 7);
    EXPECT_EQ(rig.state.EQAddress | rig.state.SEQ1Address | rig.state.Slot2Address | rig.state.FreqOffset, 0);
    EXPECT_EQ(rig.state.SEQType, 0);
    for (uint8_t b : rig.state.PatchCache) ASSERT_EQ(b, 0);
    p.Quit();
  }
  // The model cannot be read: nothing is.
  rig.owner.formatFails = true;
  rig.host.calls.clear();
  {
    PlugIn p(rig.state);
    p.Owner(&rig.owner);
    EXPECT_EQ(rig.host.calls, QStringList{"PatchFormat"});
    // When PatchFormat throws, the model code ends at 0 and no byte is requested.
    EXPECT_EQ(rig.state.ModelCode, 0);
    p.Quit();
  }
  // A byte that cannot be read stays 0 and the next one is read.
  rig.owner.formatFails = false;
  rig.owner.format = 3;
  // Byte 238 is the second byte model 3 requests. Its failure leaves it 0, while later bytes, 246
  // in the same run and 128 at the end, are still read.
  rig.owner.failing = {238};
  PlugIn p(rig.state);
  p.Owner(&rig.owner);
  EXPECT_EQ(rig.state.PatchCache[238], 0);
  EXPECT_EQ(rig.state.PatchCache[246], FakeOwner::ByteAt(246));
  EXPECT_EQ(rig.state.PatchCache[128], FakeOwner::ByteAt(128));
  p.Quit();
}

TEST(Curvex, InterfaceStartAndQuitCallTheHostInOrder) {
  struct Row {
    bool update, edit;  // the host's links when the run begins
    bool title;         // the window made by Title, else by Start
  };
  // One run starts with both links off and the window made by Title. The other starts with both
  // links on and leaves the window to Start.
  for (const Row& row : {Row{false, false, true}, Row{true, true, false}}) {
    SCOPED_TRACE(row.update);
    ClassRig rig;
    rig.host.gtUpdate = row.update;
    rig.host.gtEdit = row.edit;
    rig.host.fontName = QStringLiteral("Shared Sans");
    PlugIn p(rig.state);
    p.Interface(&rig.host);
    EXPECT_EQ(rig.host.reads, (QStringList{"GTUpdate", "GTEdit", "FontFamily", "FontName", "FontItalic", "FontBold",
                                           "FontSize", "FontUnderline", "FontStrikethrough"}));
    EXPECT_EQ(rig.state.hostFont.FontName, QStringLiteral("Shared Sans"));
    // Interface reads properties only and makes no call.
    EXPECT_TRUE(rig.host.calls.isEmpty());
    p.Owner(&rig.owner);
    // The log is cleared after Owner's reads, so only Title, Start and Quit are compared.
    rig.host.calls.clear();
    if (row.title) {
      p.Title(QStringLiteral("set.syx > U01-1 Lead"));
      ASSERT_NE(rig.state.EQForm, nullptr);
      EXPECT_EQ(rig.state.EQForm->Widget().windowTitle(), QStringLiteral("Tonecurve: set.syx > U01-1 Lead"));
    }
    p.Start();
    p.Quit();
    // Start turns the update link on and shows the window with it on. Quit tells the bank window
    // first, then sets both links back to what Interface read, so row.update and row.edit decide
    // the last two entries.
    const QStringList calls{"Setup",
                            "SetGTUpdate 1 10",
                            "GTedit_Click 0",
                            "ShowModal, update link on",
                            "PlugInExiting",
                            QStringLiteral("SetGTUpdate %1 10").arg(int{row.update}),
                            QStringLiteral("SetGTEdit %1 [1693 bytes] 10").arg(int{row.edit})};
    EXPECT_EQ(rig.host.calls, calls);
    ASSERT_EQ(rig.host.patches.size(), 1u);
    // The one patch given to SetGTEdit is the cache as PatchCacheBytes builds it; byte 1279 came
    // from the owner.
    EXPECT_EQ(rig.host.patches[0], curvex::PatchCacheBytes(rig.state));
    EXPECT_EQ(rig.host.patches[0][1279], char(FakeOwner::ByteAt(1279)));
    EXPECT_EQ(rig.host.gtUpdate, row.update);
    // After Quit the state holds no window, no host and no owner.
    EXPECT_EQ(rig.state.EQForm, nullptr);
    EXPECT_EQ(rig.state.host.Object(), nullptr);
    EXPECT_EQ(rig.state.ownerWindow, nullptr);
  }
}

TEST(Curvex, QuitAfterInterfaceAloneOnlyLetsGoOfTheHost) {
  ClassRig rig;
  rig.host.gtUpdate = true;
  PlugIn p(rig.state);
  p.Interface(&rig.host);
  p.Quit();
  // With no Owner and no window, Quit makes no host call and leaves the update link as it found
  // it.
  EXPECT_TRUE(rig.host.calls.isEmpty());
  EXPECT_EQ(rig.state.host.Object(), nullptr);
  EXPECT_EQ(rig.state.EQForm, nullptr);
  EXPECT_TRUE(rig.host.gtUpdate);
}

TEST(Curvex, ThePedalsStepRoundTheControls) {
  struct Row {
    int max, from;
    bool forwards;
    int to;
  };
  // Forwards from the last control or from -1 ends at 0. Backwards from 0 or -1 ends at max.
  // Otherwise the index moves by one; for example, max 8 from 5 backwards ends at 4.
  const Row rows[] = {
      {8, 8, true, 0},   {8, -1, true, 0},   {8, 3, true, 4},   {8, 0, false, 8},    {8, -1, false, 8},
      {8, 5, false, 4},  {10, 10, true, 0},  {10, 9, true, 10}, {10, 0, false, 10},  {10, -1, false, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.max << " " << row.from << " " << row.forwards);
    ClassRig rig;
    rig.maxControl = row.max;
    PlugIn p(rig.state);
    p.Interface(&rig.host);
    // Title makes the window that the pedal calls act on.
    p.Title(QStringLiteral("x"));
    rig.state.LiveEditIndex = static_cast<int16_t>(row.from);
    rig.host.calls.clear();
    if (row.forwards)
      p.EditForwards();
    else
      p.EditBackwards();
    EXPECT_EQ(rig.state.LiveEditIndex, row.to);
    // Each step restores the old knob's look before toggling the new one.
    EXPECT_EQ(rig.host.calls, (QStringList{"RestoreKnob", "ToggleKnob"}));
  }
  ClassRig rig;
  PlugIn p(rig.state);
  // No window: the pedals reach nothing.
  p.EditForwards();
  p.EditValue(5);
  EXPECT_EQ(rig.state.LiveEditIndex, -1);
  EXPECT_TRUE(rig.host.calls.isEmpty());
  // After Center a window exists, so EditValue reaches SetKnob with the value unchanged.
  p.Center(3000, 2000);
  rig.host.calls.clear();
  p.EditValue(64);
  EXPECT_EQ(rig.host.calls, QStringList{"SetKnob 64"});
  p.Quit();
}

// The window as far as it is built: its last pedal control by model, and the editor link as the
// class asks for it.
TEST(Curvex, TheWindowKeepsTheEditorLink) {
  // A plain fake host serves here, since only its links and calls are checked.
  plugins::FakeHostObject host;
  CurvexState state;
  PlugIn p(state);
  p.Interface(&host);
  // Models 8 and 10 have 10 as their last pedal control; the other three have 8.
  const std::pair<int, int> lastControls[] = {{3, 8}, {5, 8}, {6, 8}, {8, 10}, {10, 10}};
  for (const auto& [model, max] : lastControls) {
    state.ModelCode = model;
    curvex::EQForm form(state);
    form.Setup();
    EXPECT_EQ(form.maxLiveEditControl(), max) << model;
  }
  state.ModelCode = 8;
  curvex::EQForm form(state);
  form.Setup();
  // The update link is off: nothing happens.
  host.gtEdit = true;
  form.GTedit_Click(false);
  EXPECT_TRUE(host.calls.isEmpty());
  EXPECT_EQ(state.LiveEditIndex, -1);
  // Applied again as it is: the first control is selected.
  host.gtUpdate = true;
  // gtEdit is already true and the toggle flag is false, so the link is sent on again rather than
  // flipped.
  form.GTedit_Click(false);
  EXPECT_EQ(host.calls, QStringList{"SetGTEdit 1 [1693 bytes] 8"});
  EXPECT_EQ(state.LiveEditIndex, 0);
  // Switched off.
  form.GTedit_Click(true);
  EXPECT_FALSE(host.gtEdit);
  EXPECT_EQ(state.LiveEditIndex, -1);
  p.Quit();
}

// ---- the built library, run by the program's host ----

class RecordedMessages : public UserMessages {
 public:
  // Keeps each message with its help number. Every question gets its negative answer, so no run
  // goes on past a question.
  void ShowMessage(const std::string& text, MessageIcon, int help) override { shown.emplace_back(text, help); }
  bool AskRetryCancel(const std::string&, MessageIcon, int) override { return false; }
  MessageAnswer AskYesNoCancel(const std::string&, MessageIcon, int) override { return MessageAnswer::kCancel; }
  bool AskYesNo(const std::string&, MessageIcon, int) override { return false; }
  std::vector<std::pair<std::string, int>> shown;
};

class MainWindowStandIn : public AddInMainWindow {
 public:
  QObject* AddInOwner() override { return &owner; }
  // The fixed frame gives the host a stable geometry to place windows against.
  QRect FrameGeometry() const override { return {100, 50, 600, 500}; }
  void RestoreFocus() override {}
  QObject owner;
};

struct CurvexHostRig {
  CurvexHostRig() {
    // The loaded folder holds this one plug-in, which the tests then find at index 1 of
    // AddInTable.
    folder.Add(QStringLiteral("Curvex"));
    host.LoadPlugIns(folder.Path());
  }
  // A GT-10 window holding one patch of the field, selected.
  testing::TestForm& GT10Window() {
    testing::TestForm& f = forms.NewForm(kGT10);
    testing::Bytes file;
    // Loads one fixture patch as a file so the form has a single selected patch.
    testing::AppendPatchFile(file, testing::FixturePatch("gt10/patch-1784-1.syx", 0, 0));
    SyxLoadRequest r;
    r.path = "/sets/tube.syx";
    r.name = "tube.syx";
    r.bytes = file;
    EXPECT_TRUE(f.LoadSyxFile(r));
    f.show();
    return f;
  }
  // Runs `act` on a modal window that opens, and closes one that stays open; tells whether one
  // opened.
  template <typename Run>
  bool WithWindow(std::function<void(QDialog&)> act, Run run) {
    bool opened = false;
    // A zero-delay timer fires inside the event loop of any modal dialog that run() opens, so the
    // dialog is then the active modal widget. If run() opens none, the timer fires in
    // processEvents below and finds nothing.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      opened = true;
      act(*d);
      // Rejected only if act left it open, so act may close the dialog itself.
      if (d->isVisible()) d->reject();
    });
    run();
    // Lets a timer that found no dialog fire before `opened` is read.
    QCoreApplication::processEvents();
    return opened;
  }

  // Members build in this order: the timer factory feeds the host rig, and the rig's host feeds
  // PlugInHost.
  QtTimerFactory timers;
  testing::HostRig rig{timers};
  testing::PlugInsFolder folder;
  RecordedMessages messages;
  PlugInHost host{rig.host, messages};
  testing::FormRig forms;
};

TEST(Curvex, TheHostOffersItInBankWindowsOnly) {
  CurvexHostRig r;
  ASSERT_EQ(r.host.AddInCount(), 1);
  EXPECT_EQ(r.host.AddInTable()[1].flags, kPatchAddIn);
  const std::vector<AddInCommand> commands = r.host.PatchAddInCommands();
  ASSERT_EQ(commands.size(), 1u);
  // The one command takes the first id after kCmdTools.
  EXPECT_EQ(commands[0].id, kCmdTools + 1);
  EXPECT_EQ(commands[0].caption, QStringLiteral("Tonecurve"));
  // Chosen from the main window's Add-ins list, it does nothing.
  MainWindowStandIn main;
  // Run from the main window's list, it opens no dialog, leaves the update link off and opens no
  // output.
  EXPECT_FALSE(r.WithWindow([](QDialog&) {}, [&] { r.host.RunAddIn(main, 1, -1); }));
  EXPECT_FALSE(r.rig.link.updateLink);
  EXPECT_EQ(r.rig.bus.OutputOpens(), 0);
}

TEST(Curvex, RunOnAPatchOfABankWindow) {
  CurvexHostRig r;
  testing::TestForm& form = r.GT10Window();
  ASSERT_NE(form.Document().onePatch(), nullptr);
  const std::array<uint8_t, kPatchBytes> patch = form.Document().onePatch()->Patch();
  // Starting from saved and unchanged lets the final FileChanged check show that PlugInExiting
  // reached the window.
  form.Document().SetSaveStatus(true);  // as a write-back leaves it
  form.Document().SetFileChanged(false);
  const QString caption = QStringLiteral("Tonecurve: ") + QString::fromStdString(form.AddIns().Caption()) +
                          QStringLiteral(" > ") + QString::fromStdString(form.AddIns().PatchNumName());
  // Matches the 1693-byte patch size given to the edit link.
  const std::vector<uint8_t> zeros(1693, 0);

  bool updateDuring = false;
  const bool opened = r.WithWindow(
      [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), caption);
        EXPECT_TRUE(d.font().italic());  // the host font, read before the window was made
        // Read while the dialog is open, so it shows the link as Start left it.
        updateDuring = r.rig.link.updateLink;
        // Meanwhile the unit's editor link was switched on.
        bool on = true;
        r.rig.link.SetEditLink(on, zeros, kGT10);
        EXPECT_TRUE(on);
        // Flushing and then clearing leaves the bus holding only what Quit sends.
        r.rig.link.FlushLiveValue();
        r.rig.bus.ClearSent();
      },
      [&] { r.host.RunAddInOnPatch(form.AddIns(), 1); });
  ASSERT_TRUE(opened);
  EXPECT_TRUE(updateDuring);
  EXPECT_FALSE(r.rig.link.updateLink);  // as before the run
  EXPECT_TRUE(r.messages.shown.empty());
  // The window was told the plug-in ended.
  EXPECT_TRUE(form.Document().FileChanged());
  // Quit gave the editor link back as it was, and the unit's pedal settings went back to the
  // patch's own values, read by Owner.
  EXPECT_FALSE(r.rig.link.editLink);
  r.rig.link.FlushLiveValue();
  std::vector<std::vector<uint8_t>> byQuit;
  for (const auto& m : r.rig.bus.SentMessages()) byQuit.push_back(m.bytes);

  // The same change is made by hand: the link on with zeros, then off with the patch read at the
  // start. What goes out must match what Quit sent.
  bool on = true;
  r.rig.link.SetEditLink(on, zeros, kGT10);
  r.rig.link.FlushLiveValue();
  r.rig.bus.ClearSent();
  bool off = false;
  r.rig.link.SetEditLink(off, patch, kGT10);
  r.rig.link.FlushLiveValue();
  std::vector<std::vector<uint8_t>> fromThePatch;
  for (const auto& m : r.rig.bus.SentMessages()) fromThePatch.push_back(m.bytes);
  EXPECT_EQ(fromThePatch.size(), 12u);  // the GT-10's twelve editor-link parameters
  EXPECT_EQ(byQuit, fromThePatch);
}

TEST(Curvex, WithoutASelectedPatchTheHostRefusesAfterInterface) {
  CurvexHostRig r;
  // A form with no patches has no selected patch to hand the plug-in.
  testing::TestForm& empty = r.forms.UserForm(kGT10, {});
  ASSERT_EQ(empty.Document().onePatch(), nullptr);
  EXPECT_FALSE(r.WithWindow([](QDialog&) {}, [&] { r.host.RunAddInOnPatch(empty.AddIns(), 1); }));
  ASSERT_EQ(r.messages.shown.size(), 1u);
  // The text and help number come from the host, which refuses after Interface and before any
  // window or output.
  EXPECT_EQ(r.messages.shown[0],
            std::make_pair(std::string("Click on a patch to select it\r\nbefore running the plug-in"), 2013));
  EXPECT_FALSE(r.rig.link.updateLink);
  EXPECT_EQ(r.rig.bus.OutputOpens(), 0);
}

}  // namespace
}  // namespace tnr

#include "CurvexTest.moc"
