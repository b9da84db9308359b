#include "transfer/MIDIConnectionsControl.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QWhatsThis>

#include "../support/QtTestSupport.h"
#include "GtSim.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/HSlider.h"
#include "controls/HoverCapture.h"
#include "../support/FixtureProgramData.h"
#include "model/DataTables.h"
#include "model/ValueFormatter.h"
#include "platform/LoopbackMidi.h"
#include "platform/Registry.h"
#include "shell/MainMenuTables.h"
#include "foundation/SystemFont.h"
#include "foundation/Themes.h"

namespace tnr {
namespace {

using Rules = MidiConnections;

// The panel over the loopback bus with two inputs and three outputs, one of them software.
struct PanelRig {
  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings store, machine;
  Registry registry{store, machine};
  MidiSettings settings;
  MidiLog log;
  SystemDataStore systemData;
  MidiLink link{bus.Ports(), clock, store, settings, log, systemData};
  ProgramData data = testing::MakeFixtureProgramData();
  ValueFormatter formatter{data, systemData};
  ProgramFont font;
  Themes themes{registry, {}};
  HoverCapture hover;
  std::unique_ptr<MIDIConnectionsControl> panel;

  PanelRig() {
    bus.SetClock([this] { return clock.NowMs(); });
    bus.SetInputDevices({"USB MIDI Interface", "BOSS GT-8 MIDI 1"});
    bus.SetOutputDevices({{"USB MIDI Interface", true}, {"Software Synth", false}, {"BOSS GT-8 MIDI 1", true}});
    settings.inPort = settings.outPort = 1;
    settings.inPortName = "BOSS GT-8 MIDI 1";
    settings.outPort = 2;
    settings.outPortName = "BOSS GT-8 MIDI 1";
    themes.CurrentShadingScheme = 0;
    themes.SetShadingColours();
    font.FontName = "Sans Serif";
    font.FontSize = 8;
  }
  MIDIConnectionsControl& Make() {
    panel = std::make_unique<MIDIConnectionsControl>(
        MidiConnectionsContext{link, settings, log, systemData, store, formatter, font, themes, hover});
    panel->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    // A move is reported only when the pointer really goes somewhere: start from a corner.
    QTest::mouseMove(panel.get(), QPoint(panel->width() - 1, panel->height() - 1));
    return *panel;
  }
  // The window system routes each event to the widget under the pointer: positions are the panel's.
  QPoint RowCentre(QListWidget* list, int row) {
    return list->viewport()->mapTo(panel.get(), list->visualItemRect(list->item(row)).center());
  }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(panel.get(), at);
    QTest::mouseClick(panel.get(), button, {}, at);
  }
  void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    Click(w->mapTo(panel.get(), QPoint(w->width() / 2, w->height() / 2)), button);
  }
};

QStringList Rows(QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

TEST(MIDIConnectionsControl, ShowsTheSettingsAndSavesPictures) {
  PanelRig r;
  r.settings.outChannel = 16;
  MIDIConnectionsControl& panel = r.Make();
  // As high as the design; as wide as the design or wider where the captions need it.
  EXPECT_EQ(panel.height(), 324);
  EXPECT_GE(panel.width(), 617);
  EXPECT_EQ(Rows(panel.List(true)), (QStringList{"USB MIDI Interface", "BOSS GT-8 MIDI 1"}));
  EXPECT_EQ(Rows(panel.List(false)), (QStringList{"USB MIDI Interface", "BOSS GT-8 MIDI 1"}));
  EXPECT_EQ(panel.List(true)->currentRow(), 1);
  EXPECT_EQ(panel.List(false)->currentRow(), 1);
  EXPECT_EQ(panel.Slider(Rules::kDeviceSlider)->Text(), QStringLiteral("1"));
  EXPECT_EQ(panel.Slider(Rules::kCtlSlider)->Text(), QStringLiteral("80"));
  EXPECT_EQ(panel.Slider(Rules::kExpSlider)->Text(), QStringLiteral("7"));
  EXPECT_EQ(panel.Slider(Rules::kInChannelSlider)->Text(), QStringLiteral("1"));
  EXPECT_EQ(panel.Slider(Rules::kOutChannelSlider)->Text(), QStringLiteral("Rx"));
  EXPECT_FALSE(panel.Picture(Rules::kGlobalDevice)->isVisible());
  EXPECT_EQ(panel.Caption(Rules::kDevSelect, 0)->text(), QStringLiteral("Global"));
  EXPECT_EQ(panel.Caption(Rules::kDevSelect, 5)->text(), QStringLiteral("10"));
  EXPECT_EQ(panel.Caption(Rules::kListAll)->text(), QStringLiteral("List all ports"));
  EXPECT_EQ(panel.List(true)->font().family(), QStringLiteral("Sans Serif"));
  EXPECT_EQ(panel.Caption(Rules::kSyncMode)->font().family(), QStringLiteral("Sans Serif"));
  testing::SavePicture(panel, "midi-connections.png");

  // "List all ports" by a click on its caption: the software port joins, the choice stays shown.
  r.Click(panel.Caption(Rules::kListAll));
  EXPECT_TRUE(panel.Rules().ListAll());
  EXPECT_EQ(Rows(panel.List(false)),
            (QStringList{"USB MIDI Interface", "Software Synth", "BOSS GT-8 MIDI 1"}));
  EXPECT_EQ(panel.List(false)->currentRow(), 2);
  // A model on the global id: its id on a disabled slider, "Use global setting" ticked.
  panel.Rules().OptionObject(Rules::kDevSelect).ClickOn(4);
  EXPECT_TRUE(panel.Picture(Rules::kGlobalDevice)->isVisible());
  EXPECT_FALSE(panel.Slider(Rules::kDeviceSlider)->Enabled());
  testing::SavePicture(panel, "midi-connections-list-all.png");
}

// Every caption of the panel with the text it must show in full.
std::vector<std::pair<QLabel*, QString>> Captions(MIDIConnectionsControl& panel) {
  std::vector<std::pair<QLabel*, QString>> captions = {
      {panel.Caption(Rules::kAutoID), "Auto detect Device ID"},
      {panel.Caption(Rules::kGlobalDevice), "Use global setting"},
      {panel.Caption(Rules::kAutoCC), "Auto detect CTL CC and EXP CC"},
      {panel.Caption(Rules::kOmniMode), "Accept input on any channel (Omni mode)"},
      {panel.Caption(Rules::kAutoEnd), "Auto-detect end of Bulk Dump"},
      {panel.Caption(Rules::kListAll), "List all ports"},
      {panel.Caption(Rules::kLogIn), "Log MIDI in messages"},
      {panel.Caption(Rules::kLogOut), "Log MIDI out messages"},
      {panel.Caption(Rules::kSyncMode), "Keep selected patch number synchronised"},
  };
  const char* slotTexts[] = {"Global", "3", "5", "6", "8", "10"};
  for (int s = 0; s < Rules::kSlots; ++s) captions.push_back({panel.Caption(Rules::kDevSelect, s), slotTexts[s]});
  for (const char* text : {"Device ID", "CTL CC#", "EXP CC#", "MIDI In Channel", "MIDI Out Channel"}) {
    QLabel* found = nullptr;
    for (QLabel* label : panel.findChildren<QLabel*>())
      if (label->text() == text) found = label;
    captions.push_back({found, text});
  }
  return captions;
}

// No two controls of the panel share a pixel, and each lies on the panel.
void ExpectNoOverlaps(MIDIConnectionsControl& panel) {
  QList<QWidget*> controls;
  for (QWidget* w : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisibleTo(&panel)) controls << w;
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QRect a = controls[i]->geometry();
    EXPECT_TRUE(panel.rect().contains(a)) << controls[i]->metaObject()->className() << " leaves the panel";
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(a.intersects(controls[j]->geometry()))
          << controls[i]->metaObject()->className() << " " << qPrintable(controls[i]->property("text").toString())
          << " overlaps " << controls[j]->metaObject()->className() << " "
          << qPrintable(controls[j]->property("text").toString());
  }
}

// The captions show whole, unshortened, at the program font the system gives and at a font a
// quarter larger, with the panel grown where it must.
TEST(MIDIConnectionsControl, EveryCaptionShowsWholeAtTheProgramFontAndALargerOne) {
  ProgramFont systemFont;
  GetSystemFont(systemFont, nullptr);
  ASSERT_GT(systemFont.FontSize, 0);
  struct Case {
    const char* picture;
    float scale;
  };
  for (const Case& c : {Case{"midi-connections-font-100.png", 1.0f}, Case{"midi-connections-font-125.png", 1.25f}}) {
    SCOPED_TRACE(std::string(c.picture) + " over " + systemFont.FontName + " " + std::to_string(systemFont.FontSize));
    PanelRig r;
    r.font = systemFont;
    r.font.FontSize = systemFont.FontSize * c.scale;
    MIDIConnectionsControl& panel = r.Make();
    panel.Rules().OptionObject(Rules::kDevSelect).ClickOn(2);  // shows "Use global setting"
    for (const auto& [label, text] : Captions(panel)) {
      ASSERT_NE(label, nullptr) << qPrintable(text);
      EXPECT_EQ(label->text().toStdString(), text.toStdString());
      EXPECT_TRUE(label->isVisibleTo(&panel)) << qPrintable(text);
      EXPECT_EQ(label->font().pointSizeF(), r.font.FontSize) << qPrintable(text);
      const QFontMetrics metrics(label->font());
      EXPECT_LE(metrics.horizontalAdvance(text), label->contentsRect().width()) << qPrintable(text);
      EXPECT_LE(metrics.height(), label->contentsRect().height()) << qPrintable(text);
    }
    ExpectNoOverlaps(panel);
    EXPECT_GE(panel.width(), 617);
    EXPECT_EQ(panel.height(), 324);  // the main window is as high as the design
    testing::SavePicture(panel, c.picture);
  }
}

// With no MIDI port at all the panel says so and what to check; the poll of the devices finds the
// interface once it is plugged in, and the message gives way to the filled lists.
TEST(MIDIConnectionsControl, SaysWhenNoPortsWereFoundUntilTheyAppear) {
  PanelRig r;
  r.bus.SetInputDevices({});
  r.bus.SetOutputDevices({});
  r.settings.inPort = r.settings.outPort = MidiSettings::kPortNotSaved;
  r.settings.inPortName = r.settings.outPortName = "";
  r.link.StartDevicePoll();
  MIDIConnectionsControl& panel = r.Make();
  auto message = [&panel]() -> QLabel* {
    for (QLabel* label : panel.findChildren<QLabel*>())
      if (label->text().contains("No MIDI ports were found")) return label;
    return nullptr;
  };
  ASSERT_NE(message(), nullptr);
  EXPECT_TRUE(message()->isVisibleTo(&panel));
  EXPECT_TRUE(message()->text().contains("plugged in"));
  EXPECT_TRUE(message()->text().contains("driver"));
  EXPECT_EQ(panel.List(true)->count(), 0);
  EXPECT_EQ(panel.List(false)->count(), 0);
  ExpectNoOverlaps(panel);
  testing::SavePicture(panel, "midi-connections-no-ports.png");

  r.bus.SetInputDevices({"USB MIDI Interface"});
  r.bus.SetOutputDevices({{"USB MIDI Interface", true}});
  r.clock.Advance(2100);  // the one-second poll sees the change and the ports are checked a second later
  EXPECT_FALSE(message() && message()->isVisibleTo(&panel));
  EXPECT_EQ(Rows(panel.List(true)), QStringList{"USB MIDI Interface"});
  EXPECT_EQ(Rows(panel.List(false)), QStringList{"USB MIDI Interface"});
  ExpectNoOverlaps(panel);
  testing::SavePicture(panel, "midi-connections-ports-found.png");

  // Unplugged again, with only the machine's own software port left (as on every Linux machine):
  // nothing leads to the unit, and the message comes back.
  r.bus.SetInputDevices({"Midi Through Port-0"});
  r.bus.SetOutputDevices({{"Midi Through Port-0", false}});
  r.clock.Advance(2100);
  EXPECT_EQ(Rows(panel.List(true)), QStringList{"Midi Through Port-0"});
  EXPECT_EQ(panel.List(false)->count(), 0);
  ASSERT_NE(message(), nullptr);
  EXPECT_TRUE(message()->isVisibleTo(&panel));
  ExpectNoOverlaps(panel);
}

TEST(MIDIConnectionsControl, OnlyALeftClickOnAListChoosesItsPort) {
  PanelRig r;
  MIDIConnectionsControl& panel = r.Make();
  QListWidget* inputs = panel.List(true);
  inputs->setFocus();
  QTest::keyClick(inputs, Qt::Key_Up);
  EXPECT_EQ(inputs->currentRow(), 0);
  EXPECT_EQ(panel.Rules().Port(true), 1);  // the keys move the selection, not the choice
  r.Click(r.RowCentre(inputs, 1), Qt::RightButton);
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode() || QApplication::activePopupWidget());  // the list's help
  QWhatsThis::hideText();
  EXPECT_EQ(panel.Rules().Port(true), 1);
  r.Click(r.RowCentre(inputs, 0));
  EXPECT_EQ(panel.Rules().Port(true), 0);
  EXPECT_EQ(panel.Rules().PortName(true), "USB MIDI Interface");
}

TEST(MIDIConnectionsControl, OkAppliesAndFinishes) {
  PanelRig r;
  MIDIConnectionsControl& panel = r.Make();
  QSignalSpy finished(&panel, &MIDIConnectionsControl::Finished);
  QListWidget* outputs = panel.List(false);
  r.Click(r.RowCentre(outputs, 0));
  HSlider* ctl = panel.Slider(Rules::kCtlSlider);
  // A click on the value text steps the slider down: 80 becomes 79.
  r.Click(ctl->mapTo(&panel, QPoint(ctl->width() - 10, ctl->height() / 2)));
  EXPECT_EQ(ctl->Text(), QStringLiteral("79"));
  r.Click(panel.OkButton());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(r.settings.outPort, 0);
  EXPECT_EQ(r.settings.ctlCC, 79);
  EXPECT_EQ(r.store.GetNumber("Input", "CTLCC"), 79);

  PanelRig again;
  MIDIConnectionsControl& second = again.Make();
  QSignalSpy cancelled(&second, &MIDIConnectionsControl::Finished);
  second.Abort();
  second.Abort();
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_FALSE(again.store.SectionExists("Input"));
}

TEST(MIDIConnectionsControl, TheMainWindowMakesItByNameAndAbortsIt) {
  PanelRig r;
  PanelRegistry registry;
  RegisterMidiPanels(registry, MidiConnectionsContext{r.link, r.settings, r.log, r.systemData, r.store, r.formatter,
                                                      r.font, r.themes, r.hover});
  QWidget area;
  PanelHost host(registry, area);
  int finished = 0;
  host.menuPanelFinished = [&] { ++finished; };
  auto* panel = dynamic_cast<MIDIConnectionsControl*>(host.Add(PanelHost::Slot::Menu, kConnectionsPanel));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->height(), 324);
  // A device change while it is shown refills its lists.
  r.bus.SetInputDevices({"USB MIDI Interface", "BOSS GT-8 MIDI 1", "New Interface"});
  r.link.ReCheckTick();
  EXPECT_EQ(panel->List(true)->count(), 3);
  EXPECT_EQ(panel->List(true)->currentRow(), 1);
  host.AbortPanel();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(host.MenuPanel(), nullptr);
  EXPECT_FALSE(r.store.GetNumber("Input", "GT3 Device ID"));  // written by OK only
}

}  // namespace
}  // namespace tnr
