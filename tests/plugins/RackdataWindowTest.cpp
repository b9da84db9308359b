// The system-settings window over the program's host object: the page it opens on, the model
// buttons and tabs with their faces, the hover of the option groups, and pictures of every page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWhatsThis>
#include <memory>
#include <stdexcept>

#include "../support/PlugInRig.h"
#include "../support/ProgramDataFiles.h"
#include "../support/QtTestSupport.h"
#include "controls/SkinnedControl.h"
#include "foundation/ShellPainting.h"
#include "platform/QtLinkTimers.h"
#include "GtSim.h"
#include "plugins/common/FakeHostObject.h"
#include "plugins/sysdata/RackdataPlugIn.h"
#include "plugins/sysdata/SysDataCommands.h"
#include "plugins/sysdata/SysForm.h"

namespace tnr::rackdata {
namespace {

class RackdataWindow : public ::testing::Test {
 protected:
  RackdataWindow() {
    rig.font.FontName = "DejaVu Sans";
    rig.font.FontItalic = false;
    rig.font.FontStrikethrough = false;
    EXPECT_TRUE(settings.user().CreateSection(kSettingsSection));
    EXPECT_TRUE(settings.reg().CreateRegKey(RegRoot::LocalMachine, "Multi"));
    // A seed in every model's system data, so that the pages show values of all kinds.
    uint32_t x = 0x5EEDu;
    for (int i = 0; i < kSysDataBufferSize; ++i) {
      x = x * 1664525u + 1013904223u;
      rig.systemData.Set(i, static_cast<uint8_t>((x >> 24) % 3));
    }
    state.openStore = [](SettingsScope scope) -> std::unique_ptr<SettingsStore> {
      return std::make_unique<QtSettingsStore>(
          scope == SettingsScope::kUser ? QSettings::UserScope : QSettings::SystemScope, QSettings::IniFormat);
    };
  }
  ~RackdataWindow() override {
    if (plugIn) plugIn->Quit();
  }

  PlugIn& New() {
    if (plugIn) plugIn->Quit();
    plugIn = std::make_unique<PlugIn>(state);
    plugIn->Interface(&rig.host);
    return *plugIn;
  }
  // Start, with `act` run on the open window; the close box closes it when `act` leaves it open.
  void Start(const std::function<void(SysForm&)>& act) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      ran = true;
      ASSERT_NE(state.window, nullptr);
      act(*state.window);
      if (state.window->isVisible()) state.window->close();
    });
    plugIn->Start();
    EXPECT_TRUE(ran);
  }
  std::optional<int32_t> Stored(int32_t model) {
    settings.Reopen();
    return settings.user().GetNumber(kSettingsSection, LastPageName(model).toStdString());
  }
  void Store(int32_t model, int32_t page) {
    ASSERT_TRUE(settings.user().SetNumber(kSettingsSection, LastPageName(model).toStdString(), page));
  }
  SysForm& Window() { return *state.window; }

  static void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(w, button, {}, QPoint(5, 5));
    QTest::mouseRelease(w, button, {}, QPoint(5, 5));
  }

  testing::TempSettings settings;
  QtTimerFactory timers;
  testing::HostRig rig{timers};
  RackdataState state;
  std::unique_ptr<PlugIn> plugIn;
};

// The page Start opens: the stored one when the model has its tab, else page 1; every close stores
// the page shown for the model.
TEST_F(RackdataWindow, StartOpensTheStoredPageWhenTheModelHasItsTab) {
  struct Case {
    int32_t format;  // 0: none given
    std::optional<int32_t> stored;
    int32_t model;
    int page;
  };
  const Case cases[] = {
      {0, std::nullopt, 10, 1}, {0, 13, 10, 13}, {5, 6, 5, 1},  {5, 8, 5, 8},  {8, 0, 8, 1},
      {8, 300, 8, 1},           {8, 7, 8, 7},    {3, 9, 3, 1},  {10, 6, 10, 1}, {6, 10, 6, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "format " << c.format << " stored " << c.stored.value_or(-1));
    state.currentModel = 0;  // a freshly loaded library
    state.window.reset();
    settings.user().RemoveValue(kSettingsSection, LastPageName(c.model).toStdString());
    if (c.stored) Store(c.model, *c.stored);
    New();
    if (c.format) plugIn->Format(c.format);
    Start([&](SysForm& w) {
      EXPECT_EQ(state.currentModel, c.model);
      EXPECT_EQ(w.windowTitle(), QStringLiteral("System: GT-%1").arg(c.model));
      EXPECT_EQ(w.Pages().CurrentPage(), c.page);
    });
    EXPECT_EQ(Stored(c.model), c.page);
  }
}

TEST_F(RackdataWindow, ALibraryStillOnTheGT8OpensTheGT8AndANewObjectFindsNoTransmission) {
  New().Format(8);
  Start([](SysForm&) {});
  New();
  EXPECT_EQ(state.engine.TxBlock(), 0);
  Start([&](SysForm& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("System: GT-8"));
    EXPECT_EQ(w.ModeButton[3]->Face(), 23);
  });
}

TEST_F(RackdataWindow, AModelCodeOfNoUnitSelectsTheGT10) {
  New();
  for (int code : {4, 7, 0, 11}) {
    plugIn->Format(code);
    EXPECT_EQ(state.currentModel, 10) << code;
    EXPECT_EQ(Window().ModeButton[4]->Face(), 24);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Window().ModeButton[size_t(i)]->Face(), i);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("System: GT-10"));
  }
}

// The tab row of each model is gapless from Left 60; a tab whose page the model lacks is shown
// but takes no press.
TEST_F(RackdataWindow, EachModelHasItsTabRowAndTabsWithoutAPageDoNotReact) {
  struct Row {
    int32_t model;
    std::vector<int> tabs;  // left to right
    std::vector<int> dead;
  };
  const Row rows[] = {{3, {0, 1, 2, 3, 4, 5, 6}, {4, 5, 6}},
                      {5, {0, 1, 2, 3, 4, 5, 6}, {3, 6}},
                      {6, {0, 1, 2, 3, 4, 5, 6}, {}},
                      {8, {0, 7, 8, 1, 2, 3, 4, 5, 6}, {}},
                      {10, {0, 1, 8, 5, 9, 10, 11, 12}, {}}};
  New();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.model);
    plugIn->Format(r.model);
    Window().ShowTab(1);
    int shown = 0;
    for (int t = 0; t < kTabCount; ++t) shown += Window().TabButton[size_t(t)]->isVisibleTo(&Window());
    EXPECT_EQ(shown, static_cast<int>(r.tabs.size()));
    for (size_t k = 0; k < r.tabs.size(); ++k) {
      SysPicture* tab = Window().TabButton[size_t(r.tabs[k])];
      EXPECT_TRUE(tab->isVisibleTo(&Window())) << r.tabs[k];
      EXPECT_EQ(tab->x(), Px(60 + 495 * static_cast<int>(k))) << r.tabs[k];
    }
    for (int t : r.dead) {
      SysPicture* tab = Window().TabButton[size_t(t)];
      QTest::mousePress(tab, Qt::LeftButton, {}, QPoint(5, 5));
      EXPECT_EQ(tab->Face(), t);
      QTest::mouseRelease(tab, Qt::LeftButton, {}, QPoint(5, 5));
      EXPECT_EQ(Window().Pages().CurrentPage(), 1) << t;
    }
    Window().ShowTab(1);
  }
}

// The host font on the window: its knobs, faders and push button take the host's face and size,
// as the program's own controls take the program font; its captions take the face and keep the
// size the window gives them.
TEST_F(RackdataWindow, TheControlsTakeTheHostFontsSizeAndTheCaptionsKeepTheirs) {
  rig.font.FontSize = 14;
  New().Format(10);
  Window().ShowTab(1);
  const QList<SkinnedControl*> controls = Window().findChildren<SkinnedControl*>();
  ASSERT_FALSE(controls.isEmpty());
  for (SkinnedControl* c : controls) {
    EXPECT_EQ(c->font().family(), QStringLiteral("DejaVu Sans")) << c->objectName().toStdString();
    EXPECT_DOUBLE_EQ(c->font().pointSizeF(), 14) << c->objectName().toStdString();
  }
  std::vector<QLabel*> captions(Window().KnobLabel.begin(), Window().KnobLabel.end());
  captions.insert(captions.end(), Window().SliderLabel.begin(), Window().SliderLabel.end());
  for (QLabel* l : captions) {
    EXPECT_EQ(l->font().family(), QStringLiteral("DejaVu Sans")) << l->objectName().toStdString();
    EXPECT_NE(l->font().pointSizeF(), 14) << l->objectName().toStdString();
  }
}

TEST_F(RackdataWindow, APressMovedOffAButtonDoesNothingOnRelease) {
  New().Format(8);
  Window().ShowTab(4);
  SysPicture* gt3 = Window().ModeButton[0];
  QTest::mousePress(gt3, Qt::RightButton, {}, QPoint(5, 5));  // any button counts
  EXPECT_EQ(gt3->Face(), 10);
  QTest::mouseMove(gt3, QPoint(gt3->width() + 3, 5));
  EXPECT_EQ(gt3->Face(), 0);
  QTest::mouseRelease(gt3, Qt::RightButton, {}, QPoint(gt3->width() + 3, 5));
  EXPECT_EQ(state.currentModel, 8);
  EXPECT_EQ(Window().Pages().CurrentPage(), 4);

  SysPicture* restore = Window().CButton[1];
  QTest::mousePress(restore, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(restore->Face(), 9);
  QTest::mouseMove(restore, QPoint(-2, 5));
  EXPECT_EQ(restore->Face(), 5);

  SysPicture* midi = Window().TabButton[0];
  QTest::mousePress(midi, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(midi->Face(), 20);
  QTest::mouseMove(midi, QPoint(5, -1));
  EXPECT_EQ(midi->Face(), 0);
  QTest::mouseRelease(midi, Qt::LeftButton, {}, QPoint(5, -1));
  EXPECT_EQ(Window().Pages().CurrentPage(), 4);
  // The selected model's button takes no press.
  QTest::mousePress(Window().ModeButton[3], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Window().ModeButton[3]->Face(), 23);
}

TEST_F(RackdataWindow, SwitchingModelsKeepsThePageWhenTheNewModelHasItsTab) {
  New().Format(10);
  Window().ShowTab(1);
  Click(Window().TabButton[9]);
  ASSERT_EQ(Window().Pages().CurrentPage(), 12);
  EXPECT_EQ(Window().TabButton[9]->Face(), 49);
  Click(Window().ModeButton[3]);
  EXPECT_EQ(state.currentModel, 8);
  EXPECT_EQ(Window().ModeButton[3]->Face(), 23);
  EXPECT_EQ(Window().ModeButton[4]->Face(), 4);
  EXPECT_EQ(Window().Pages().CurrentPage(), 1);
  EXPECT_EQ(Window().TabButton[0]->Face(), 40);

  Click(Window().TabButton[1]);
  ASSERT_EQ(Window().Pages().CurrentPage(), 4);
  EXPECT_EQ(Window().RKnob1[1]->MemLoc(), 10430);  // the GT-8's "Tx channel"
  Click(Window().ModeButton[4]);
  EXPECT_EQ(Window().Pages().CurrentPage(), 4);
  EXPECT_EQ(Window().RKnob1[1]->MemLoc(), 19771);  // the GT-10's
  EXPECT_EQ(Window().KnobLabel[1]->text(), QStringLiteral("Tx channel"));
  EXPECT_TRUE(Window().RKnob1[1]->isVisibleTo(&Window()));
}

// A choice is clicked through its hover: a left release selects it and edits its byte, a right
// release asks for its help and changes nothing. The hover holds up to the edges of glyph and
// caption and ends one twip beyond.
TEST_F(RackdataWindow, AChoiceIsClickedThroughItsHover) {
  New().Format(8);
  Window().ShowTab(1);
  Window().show();
  int group = -1;
  for (int g = 0; g < kOptionGroupCount && group < 0; ++g)
    if (Window().Pages().Group(g).visible) group = g;
  ASSERT_GE(group, 0);
  const ControlPlacement& p = Window().Pages().Group(group);
  const int before = p.selected;
  const int other = before == 0 ? 1 : 0;
  const int first = group < 6 ? 2 * group : group == 6 ? 12 : group == 7 ? 16 : 19;
  CheckGlyph* glyph = Window().Check2[size_t(first + other)];
  ASSERT_TRUE(glyph->isVisibleTo(&Window()));

  QTest::mouseMove(glyph, QPoint(6, 6));
  ASSERT_TRUE(state.hover.Active());
  EXPECT_EQ(state.hover.HoveredGroup(), &Window().groups[size_t(group)]);
  const TwipsRect g = glyph->Bounds();
  const TwipsRect l = Window().CheckLabels[size_t(first + other)]->Bounds();
  const HoverCapture::Rect& area = state.hover.Area();
  EXPECT_EQ(area.left, std::min(g.left, l.left));
  EXPECT_EQ(area.top, std::min(g.top, l.top));
  EXPECT_EQ(area.right, std::max(g.left + g.width, l.left + l.width));
  EXPECT_EQ(area.bottom, std::max(g.top + g.height, l.top + l.height));
  state.hover.CheckHover(float(area.right), float(area.bottom));
  EXPECT_TRUE(state.hover.Active());
  state.hover.CheckHover(float(area.right + 1), float(area.top));
  EXPECT_FALSE(state.hover.Active());

  // (Qt passes on no move to the point the pointer is already at.)
  QTest::mouseMove(glyph, QPoint(5, 5));
  QTest::mouseClick(glyph, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(Window().LastHelp(), p.options.value(other));
  EXPECT_EQ(Window().Pages().Group(group).selected, before);
  EXPECT_FALSE(state.hover.Active());
  QWhatsThis::hideText();

  const uint8_t byte = state.buffer[size_t(p.memLoc)];
  QTest::mouseMove(glyph, QPoint(7, 7));
  ASSERT_TRUE(state.hover.Active());
  EXPECT_EQ(Window().groups[size_t(group)].MouseOver(), other);
  EXPECT_TRUE(Window().groups[size_t(group)].Enabled() && Window().groups[size_t(group)].Clickable());
  QTest::mouseClick(glyph, Qt::LeftButton, {}, QPoint(7, 7));
  EXPECT_EQ(Window().Pages().Group(group).selected, other);
  EXPECT_EQ(Window().groups[size_t(group)].Selected(), other);
  EXPECT_NE(state.buffer[size_t(p.memLoc)], byte);
  EXPECT_EQ(rig.systemData.Get(p.memLoc), byte);  // the host's store waits for Exit
}

// Pressing Transmit while a transmission runs shows face 13, releasing shows 12 and stops it,
// which gives the idle face back; the labels hide.
TEST_F(RackdataWindow, TransmitShowsItsGreenFacesAndStops) {
  New().Format(8);
  Window().ShowTab(1);
  Window().show();
  Click(Window().CButton[0]);
  ASSERT_TRUE(state.engine.Running());
  EXPECT_EQ(Window().CButton[0]->Face(), 13);
  EXPECT_TRUE(Window().TxWarning->isVisible());
  EXPECT_TRUE(Window().TxProgress->isVisible());
  testing::SavePicture(Window(), "rackdata-transmitting-gt8.png");
  QTest::mousePress(Window().CButton[0], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Window().CButton[0]->Face(), 13);
  QTest::mouseRelease(Window().CButton[0], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(state.engine.Running());
  EXPECT_EQ(Window().CButton[0]->Face(), 4);
  EXPECT_FALSE(Window().TxWarning->isVisible());
  Window().hide();
}

void PressOn(QWidget* w) {
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// The three ways to leave without Exit.
enum class Leave { kCancel, kCloseBox, kEsc };

void LeaveBy(SysForm& w, Leave way) {
  switch (way) {
    case Leave::kCancel:
      PressOn(w.CButton[2]);
      break;
    case Leave::kCloseBox:
      w.close();
      break;
    case Leave::kEsc:
      QTest::keyClick(&w, Qt::Key_Escape);
      break;
  }
}

// Without a transmission from this window, Cancel closes at once, edited or not; the close box and
// Esc ask first when the copy holds a change (No keeps the window and the edit), and close at once
// when it holds none, also after an edit put back by hand or by Restore. After a transmission all
// three ask, even when the copy equals the program's data (the unit may not), naming the model
// transmitted to rather than the one shown now. Nothing is written back either way.
TEST_F(RackdataWindow, TheCloseBoxAndEscAskBeforeDroppingChangesAndAllThreeAskAfterATransmission) {
  std::vector<uint8_t> host(kSysDataBufferSize);
  for (int i = 0; i < kSysDataBufferSize; ++i) host[size_t(i)] = rig.systemData.Get(i);
  for (const Leave way : {Leave::kCancel, Leave::kCloseBox, Leave::kEsc}) {
    SCOPED_TRACE(int(way));
    QStringList asked;
    bool answer = false;
    const auto open = [&]() -> SysForm& {
      New().Format(8);
      Window().ShowTab(1);
      Window().show();
      Window().answerQuestion = [&](const QString& text) {
        asked << text;
        return answer;
      };
      return Window();
    };
    const bool asks = way != Leave::kCancel;
    SysForm& edited = open();
    RKnob* knob = edited.RKnob1[0];
    const int stored = knob->Value();
    knob->Scroll(1);
    LeaveBy(edited, way);
    EXPECT_EQ(asked, asks ? QStringList{DiscardQuestion()} : QStringList{});
    EXPECT_EQ(edited.isVisible(), asks);
    if (asks) {
      EXPECT_EQ(knob->Value(), stored + 1);  // No: the edit stays
      answer = true;
      LeaveBy(edited, way);
      EXPECT_FALSE(edited.isVisible());
      answer = false;
    }
    asked.clear();

    // Put back by hand, or by Restore: nothing to lose.
    for (const bool restore : {false, true}) {
      SysForm& back = open();
      back.RKnob1[0]->Scroll(1);
      if (restore)
        Click(back.CButton[1]);
      else
        back.RKnob1[0]->Scroll(-1);
      LeaveBy(back, way);
      EXPECT_FALSE(back.isVisible());
      EXPECT_TRUE(asked.isEmpty());
    }

    SysForm& w = open();
    Click(w.CButton[0]);  // Transmit
    ASSERT_TRUE(state.engine.Running());
    Click(w.CButton[0]);  // and Stop, the copy unchanged
    ASSERT_FALSE(state.engine.Running());
    Click(w.ModeButton[4]);  // the GT-10 shown now
    ASSERT_EQ(state.currentModel, 10);
    w.RKnob1[0]->Scroll(1);  // a change after the transmission: the one question covers it
    LeaveBy(w, way);
    EXPECT_EQ(asked, QStringList{CancelQuestion(8)});
    EXPECT_TRUE(w.isVisible());
    answer = true;
    LeaveBy(w, way);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(w.isVisible());
  }
  for (int i = 0; i < kSysDataBufferSize; ++i) ASSERT_EQ(rig.systemData.Get(i), host[size_t(i)]) << i;
}

// The GT-10's tuner pitch turned up and Esc pressed: the question comes, and only Yes drops the
// change; the next open shows the program's pitch again. The question is a real message box
// over the window.
TEST_F(RackdataWindow, AnUntransmittedPitchIsNotDroppedByEscWithoutAWord) {
  testing::LoadProgramData(rig.data);
  rig.systemData.Set(19153, 0);  // 435 Hz
  New().Format(10);
  QString asked;
  bool shownOverTheWindow = false;
  Start([&](SysForm& w) {
    w.ShowTab(1);
    RKnob* pitch = w.RKnob1[0];
    ASSERT_EQ(w.KnobLabel[0]->text(), QStringLiteral("Pitch"));
    ASSERT_EQ(pitch->Text(), QStringLiteral("435Hz"));
    pitch->Scroll(7);
    ASSERT_EQ(pitch->Text(), QStringLiteral("442Hz"));
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      QTimer::singleShot(0, [&, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = box->text();
        shownOverTheWindow = box->parentWidget() == &w && box->isVisible();
        box->button(answer)->click();
      });
      QTest::keyClick(&w, Qt::Key_Escape);
      EXPECT_EQ(asked, DiscardQuestion());
      EXPECT_TRUE(shownOverTheWindow);
      EXPECT_EQ(w.isVisible(), answer == QMessageBox::No);
      EXPECT_EQ(pitch->Text(), QStringLiteral("442Hz"));
      asked.clear();
    }
  });
  EXPECT_EQ(rig.systemData.Get(19153), 0);
  New().Format(10);
  Start([&](SysForm& w) {
    w.ShowTab(1);
    EXPECT_EQ(w.RKnob1[0]->Text(), QStringLiteral("435Hz"));
  });
}

// Under a window manager (openbox; run by scripts/with-window-manager, skipped offscreen): the
// question of an untransmitted change is the active window and is seen in front of the Rackdata
// window, the screen showing at its place what the box itself draws.
TEST_F(RackdataWindow, UnderAWindowManagerTheCloseQuestionIsSeenInFrontOfTheWindow) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  New().Format(10);
  bool checked = false;
  Start([&](SysForm& w) {
    // Managed and given the focus by the window manager. (Its frame is not waited for: under load
    // Qt may read the frame while openbox is still building it and keep that reading.)
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 5000));
    w.ShowTab(1);
    w.RKnob1[0]->Scroll(1);
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), DiscardQuestion());
      EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 5000));
      QTest::qWait(200);  // settled where the window manager puts it
      const QRect at = box->geometry();
      EXPECT_TRUE(w.geometry().contains(at.center()));
      const QImage seen = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
      const QImage own = box->grab().toImage().convertToFormat(seen.format());
      ASSERT_EQ(seen.size(), own.size());
      int same = 0;
      for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) same += (seen.pixel(x, y) & 0xFFFFFF) == (own.pixel(x, y) & 0xFFFFFF);
      EXPECT_GT(same, seen.width() * seen.height() * 95 / 100);
      QDir().mkpath(TNR_PICTURE_DIR);
      EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(TNR_PICTURE_DIR) +
                                                                        "/rackdata-close-question-on-screen.png"));
      checked = true;
      box->button(QMessageBox::Yes)->click();
    });
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(checked);
}

// The GT-10's "Knob 4" at 1: its cap's top lies within the pixel row it is painted from, and a
// press on that row takes the cap: the box goes on saying 1 and the copy holds 1, not 2.
TEST_F(RackdataWindow, APressOnKnob4sCapLeavesItsValue) {
  testing::LoadProgramData(rig.data);
  rig.systemData.Set(19225, 0);
  rig.systemData.Set(19226, 1);
  New().Format(10);
  Window().ShowTab(1);
  Window().show();
  VSlider* knob4 = Window().VSlider1[10];
  ASSERT_EQ(Window().SliderLabel[10]->text(), QStringLiteral("Knob 4"));
  ASSERT_EQ(knob4->Text(), QStringLiteral("1"));
  ASSERT_NE(knob4->Model().CapTop() % kTwipsPerPixel, 0);
  const QPoint top(Px(knob4->Model().DrawnCap().left) + 2, Px(knob4->Model().DrawnCap().top));
  QTest::mousePress(knob4, Qt::LeftButton, {}, top);
  QTest::mouseRelease(knob4, Qt::LeftButton, {}, top);
  EXPECT_EQ(knob4->Text(), QStringLiteral("1"));
  EXPECT_EQ(ReadParam(state.buffer, 19225, 10), 1);
  Window().hide();
}

// While a transmission runs, Restore, Exit, Cancel, the close box and Esc first ask to stop it,
// naming the model it sends to. No leaves the transmission, the window and the edit as they were;
// Yes stops it, so that no further block goes out, and then does the command.
TEST_F(RackdataWindow, CommandsDuringATransmissionAskToStopItFirst) {
  struct Case {
    const char* what;
    std::function<void(SysForm&)> act;
    QString question;
    bool closes, restores, writes;
  };
  const QString cancel = StopAndCancelQuestion(8, {8});
  const Case cases[] = {
      {"Restore", [](SysForm& w) { Click(w.CButton[1]); }, StopQuestion(8, QStringLiteral("restore")), false, true,
       false},
      {"Exit", [](SysForm& w) { Click(w.CButton[3]); }, StopQuestion(8, QStringLiteral("exit")), true, false, true},
      {"Cancel", [](SysForm& w) { LeaveBy(w, Leave::kCancel); }, cancel, true, false, false},
      {"close box", [](SysForm& w) { LeaveBy(w, Leave::kCloseBox); }, cancel, true, false, false},
      {"Esc", [](SysForm& w) { LeaveBy(w, Leave::kEsc); }, cancel, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    New().Format(8);
    SysForm& w = Window();
    w.ShowTab(4);
    w.show();
    QStringList asked;
    bool answer = false;
    w.answerQuestion = [&](const QString& text) {
      asked << text;
      return answer;
    };
    RKnob* tx = w.RKnob1[1];
    const int memLoc = tx->MemLoc();
    const uint8_t stored = rig.systemData.Get(memLoc);
    tx->Scroll(1);
    const uint8_t edited = state.buffer[size_t(memLoc)];
    ASSERT_NE(edited, stored);
    Click(w.CButton[0]);
    ASSERT_TRUE(state.engine.Running());
    Click(w.ModeButton[4]);  // the GT-10 shown now; the GT-8's data still going out
    c.act(w);
    EXPECT_EQ(asked, QStringList{c.question});
    EXPECT_TRUE(state.engine.Running());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(state.buffer[size_t(memLoc)], edited);
    answer = true;
    c.act(w);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(state.engine.Running());
    EXPECT_FALSE(w.TxWarning->isVisible());
    EXPECT_EQ(w.isVisible(), !c.closes);
    EXPECT_EQ(state.buffer[size_t(memLoc)], c.restores ? stored : edited);
    EXPECT_EQ(rig.systemData.Get(memLoc), c.writes ? edited : stored);
    rig.systemData.Set(memLoc, stored);
    w.hide();
  }
}

// A host whose system data cannot be read, from the start or once the window is open.
class UnreadableHost : public plugins::FakeHostObject {
  Q_OBJECT
 public:
  Q_INVOKABLE uchar SysData(int i) const {
    if (failing) throw std::runtime_error("no system data");
    return FakeHostObject::SysData(i);
  }
  bool failing = true;
};

// A copy that could not be read is not shown: the window says so instead of opening. One that
// could not be read again by Restore is told, and neither Transmit nor Exit passes on bytes that
// never came.
TEST_F(RackdataWindow, AFailedReadOfTheProgramsDataIsToldAndNeverSent) {
  UnreadableHost host;
  QStringList told;
  plugIn = std::make_unique<PlugIn>(state);
  plugIn->Interface(&host);
  plugIn->Format(8);
  Window().showNotice = [&](const QString& text) { told << text; };
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (!state.window || !state.window->isVisible()) return;
    shown = true;
    state.window->hide();  // ends the modal loop
  });
  plugIn->Start();
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(told, QStringList{ReadFailedText()});

  host.failing = false;
  New();
  plugIn->Interface(&host);
  plugIn->Format(8);
  SysForm& w = Window();
  w.showNotice = [&](const QString& text) { told << text; };
  w.ShowTab(1);
  w.show();
  ASSERT_TRUE(w.Commands().CopyRead());
  host.failing = true;
  told.clear();
  Click(w.CButton[1]);  // Restore
  Click(w.CButton[0]);  // Transmit
  EXPECT_FALSE(state.engine.Running());
  Click(w.CButton[3]);  // Exit
  EXPECT_EQ(told, (QStringList{ReadFailedText(), ReadFailedText()}));
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(host.calls.filter(QStringLiteral("MIDISendEx")).isEmpty());
  EXPECT_TRUE(host.calls.filter(QStringLiteral("LetSysData")).isEmpty());
  plugIn->Quit();
  plugIn.reset();
}

TEST_F(RackdataWindow, RestoreBringsBackTheProgramsDataOnThePageShown) {
  New().Format(8);
  Window().ShowTab(4);
  RKnob* tx = Window().RKnob1[1];
  const int memLoc = tx->MemLoc();
  const int before = tx->Value();
  tx->Scroll(1);
  ASSERT_NE(state.buffer[size_t(memLoc)], before);
  ASSERT_EQ(tx->Value(), before + 1);
  Click(Window().CButton[1]);
  EXPECT_EQ(state.buffer[size_t(memLoc)], before);
  EXPECT_EQ(tx->Value(), before);
  EXPECT_EQ(Window().Pages().CurrentPage(), 4);
  EXPECT_EQ(Window().CButton[1]->Face(), 5);
}

// The popup's theme is the machine-wide "ColourSchemeX2", 2 without one; the user's own value of
// the same name is the program's windows' and is not read here.
TEST_F(RackdataWindow, ThePopupTakesTheMachineWideTheme) {
  ASSERT_TRUE(settings.user().SetNumber(kSettingsSection, "ColourSchemeX2", 5));
  New();
  plugIn->Format(8);
  EXPECT_EQ(Window().MenuTheme(), 2);
  plugIn->Quit();
  ASSERT_TRUE(settings.reg().SetRegValue(RegRoot::LocalMachine, "Multi", "ColourSchemeX2", 0));
  New();
  plugIn->Format(8);
  EXPECT_EQ(Window().MenuTheme(), 0);
  Window().ShowTab(6);
  QString sheet = QStringLiteral("unset");
  Window().runNoteMenu = [&](QMenu& menu) {
    sheet = menu.styleSheet();
    return 0;  // dismissed: nothing changes
  };
  const QString caption = Window().ARBox[20]->text();
  Click(Window().ARBox[20]);
  EXPECT_TRUE(sheet.isEmpty());  // Office 2000 keeps the system's look
  EXPECT_EQ(Window().ARBox[20]->text(), caption);
}

// Pictures of every page of every model, of the note popup and of the sub-pages, to look at.
TEST_F(RackdataWindow, PicturesOfEveryPage) {
  // The program's own value lists, so that every value reads as the user sees it.
  testing::LoadProgramData(rig.data);
  New();
  for (int32_t model : {3, 5, 6, 8, 10}) {
    plugIn->Format(model);
    Window().show();
    for (int tab = 0; tab < kTabCount; ++tab) {
      if (!Window().TabButton[size_t(tab)]->isVisibleTo(&Window()) || !Window().Pages().TabAvailable(tab)) continue;
      Window().ShowTab(PageOfTab(tab));
      ASSERT_EQ(Window().Pages().CurrentTab(), tab);
      testing::SavePicture(Window(), QStringLiteral("rackdata-gt%1-page%2.png").arg(model).arg(PageOfTab(tab)));
      // The sub-pages of a selector.
      const ControlPlacement& sel = Window().Pages().Selector();
      if (sel.visible && PageOfTab(tab) != 5 && PageOfTab(tab) != 6)
        for (int option = 1; option < sel.count; ++option) {
          Window().selector.ClickOn(static_cast<int16_t>(option));
          ASSERT_EQ(Window().Pages().Selector().selected, option);
          testing::SavePicture(Window(),
                               QStringLiteral("rackdata-gt%1-page%2-sub%3.png").arg(model).arg(PageOfTab(tab)).arg(option));
        }
    }
    Window().hide();
  }
  // The note popup of a phrase box.
  plugIn->Format(8);
  Window().show();
  Window().ShowTab(6);
  bool popped = false;
  Window().runNoteMenu = [&](QMenu& menu) {
    popped = true;
    menu.popup(Window().mapToGlobal(QPoint(120, 80)));
    QApplication::processEvents();
    EXPECT_FALSE(menu.styleSheet().isEmpty());  // theme 2, the default
    EXPECT_TRUE(menu.grab().save(QStringLiteral(TNR_PICTURE_DIR) + "/rackdata-note-popup.png"));
    const QList<QAction*> actions = menu.actions();
    QMenu* sub = actions.value(0) ? actions.value(0)->menu() : nullptr;
    EXPECT_NE(sub, nullptr);
    menu.close();
    return sub ? sub->actions().value(1)->data().toInt() : 0;
  };
  Click(Window().ARBox[0]);
  EXPECT_TRUE(popped);
  testing::SavePicture(Window(), "rackdata-gt8-page6-after-note.png");
  Window().hide();
}

// ---- the device id ----

// A GT-8 or GT-10 window on the program's host, its queue and the test's clock, the model's system
// data seeded and the unit's id in them (`stored`); Tonarium reaches the unit with `programId`.
struct HostTransmission {
  HostTransmission(int32_t model, uint8_t stored, uint8_t programId, std::optional<uint8_t> ownId = std::nullopt)
      : model(model) {
    const SystemDataStore::Area area = SystemDataStore::AreaOf(model);
    for (int i = area.first; i < area.first + area.size; ++i) rig.systemData.Set(i, uint8_t(i * 7 % 5));
    rig.systemData.Set(DeviceIdByte(model), stored);
    rig.settings.deviceId = programId;
    if (ownId) {
      // The model's own id in the program's settings, used in place of the program's.
      rig.systemData.Set(SystemDataStore::DeviceIdIndex(model), *ownId);
      rig.systemData.Set(SystemDataStore::UseOwnIdIndex(model), 1);
    }
    plugIn.Interface(&rig.host);
    listener = rig.link.AddQueueEmptyListener([this] { QMetaObject::invokeMethod(&plugIn, "QueueEmpty"); });
    plugIn.Format(model);
    w().showNotice = [this](const QString& text) { told << text; };
    w().ShowTab(4);
  }
  ~HostTransmission() {
    rig.link.RemoveQueueEmptyListener(listener);
    plugIn.Quit();
  }
  SysForm& w() { return *state.window; }
  RKnob* IdKnob() {
    for (int k = 0; k < kKnobCount; ++k)
      if (w().RKnob1[size_t(k)]->isVisibleTo(&w()) && w().RKnob1[size_t(k)]->MemLoc() == DeviceIdByte(model))
        return w().RKnob1[size_t(k)];
    return nullptr;
  }
  // A unit at device `id` that takes a new id at once, given everything the program sent.
  std::unique_ptr<gtsim::Unit> Unit(uint8_t id) {
    auto unit = std::make_unique<gtsim::Unit>(model, id);
    unit->behaviour.takesDeviceId = true;
    for (const auto& m : rig.bus.SentMessages()) unit->Receive(m.bytes, 0);
    return unit;
  }

  int32_t model;
  ManualClock clock;
  testing::HostRig rig{clock};
  RackdataState state;
  PlugIn plugIn{state};
  int listener = 0;
  QStringList told;
};

// The unit's id goes last, so every block reaches it; when the id sent differs from the one the
// program's messages go with (its Connections setting, or the model's own id), the window says
// that the program's setting must follow, and only then.
TEST(RackdataOnTheHost, TheDeviceIdGoesLastAndTheWindowSaysTheProgramMustFollow) {
  struct Case {
    const char* what;
    uint8_t stored, program;
    std::optional<uint8_t> own;  // the model's own id in the program's settings
    int steps;                   // of the Device ID knob
    const char* told;            // the id the word names; none
  };
  const Case cases[] = {
      {"all at 17, the knob to 18", 0x10, 0x10, std::nullopt, 1, "18"},
      {"all at 17, the knob untouched", 0x10, 0x10, std::nullopt, 0, nullptr},
      {"the program at 18, the copy at 17, the knob untouched", 0x10, 0x11, std::nullopt, 0, "17"},
      {"the program at 18, the copy at 17, the knob to 18", 0x10, 0x11, std::nullopt, 1, nullptr},
      {"the model's own id 18, the copy at 17, the knob untouched", 0x10, 0x10, 0x11, 0, "17"},
  };
  for (const int32_t model : {8, 10})
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "GT-" << model << ", " << c.what);
      HostTransmission t(model, c.stored, c.program, c.own);
      const uint8_t used = c.own.value_or(c.program);
      RKnob* id = t.IdKnob();
      ASSERT_NE(id, nullptr);
      if (c.steps) id->Scroll(c.steps);
      const uint8_t sent = t.state.buffer[size_t(DeviceIdByte(model))];
      ASSERT_EQ(sent, c.stored + c.steps);
      PressOn(t.w().CButton[0]);
      ASSERT_TRUE(t.state.engine.Running());
      t.clock.RunUntilIdle(600000);
      QCoreApplication::processEvents();
      EXPECT_FALSE(t.state.engine.Running());

      const auto unit = t.Unit(used);
      EXPECT_EQ(unit->rejected, 0);
      EXPECT_EQ(unit->DeviceId(), sent);
      int wrong = 0;
      for (int b = 0; b < TxBlockCountOf(model); ++b)
        for (const TxMessage& m : TxBlockMessages(model, b))
          if (!m.nibbles && unit->Read(m.address) != t.state.buffer[size_t(m.first)] && ++wrong <= 3)
            ADD_FAILURE() << "block " << b << " not held";
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(t.told, c.told ? QStringList{TransmitEngine::DeviceIdText(model, QLatin1String(c.told))} : QStringList{});
    }
}

// A Stop while the device id's block waits in the program's queue (it goes last) cannot take it
// back: it reaches the unit, so the window says at once, before a Cancel closes it, that the
// program's id must follow. A Stop before that block was handed over says nothing, and the unit
// keeps its id.
TEST(RackdataOnTheHost, AStopAfterTheDeviceIdsBlockWasHandedOverStillSaysTheProgramMustFollow) {
  enum class How { kStop, kCancel };
  for (const int32_t model : {8, 10})
    for (const bool handed : {true, false})
      for (const How how : {How::kStop, How::kCancel}) {
        SCOPED_TRACE(::testing::Message() << "GT-" << model << (handed ? ", the id's block handed over" : ", halfway")
                                          << (how == How::kCancel ? ", by Cancel" : ", by Stop"));
        HostTransmission t(model, 0x10, 0x10);
        t.w().answerQuestion = [](const QString&) { return true; };
        t.w().show();
        ASSERT_NE(t.IdKnob(), nullptr);
        t.IdKnob()->Scroll(1);  // to 18
        PressOn(t.w().CButton[0]);
        const int count = TxBlockCountOf(model);
        const int at = handed ? count : count / 2;
        while (t.state.engine.TxBlock() != at && t.clock.NowMs() < 600000) t.clock.Advance(1);
        ASSERT_EQ(t.state.engine.TxBlock(), at);
        ASSERT_GT(t.rig.link.TxQueueCount(), 0);
        PressOn(t.w().CButton[how == How::kStop ? 0 : 2]);
        EXPECT_FALSE(t.state.engine.Running());
        EXPECT_EQ(t.w().isVisible(), how == How::kStop);
        const QStringList word =
            handed ? QStringList{TransmitEngine::StoppedDeviceIdText(model, QStringLiteral("18"))} : QStringList{};
        EXPECT_EQ(t.told, word);
        t.clock.RunUntilIdle(60000);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.told, word);  // once
        const auto unit = t.Unit(0x10);
        EXPECT_EQ(unit->DeviceId(), handed ? 0x11 : 0x10);
        EXPECT_EQ(unit->rejected, 0);
      }
}

// The MIDI output goes (its device unplugged) while blocks wait in the program's queue: the
// transmission ends at once and says which blocks did not reach the unit. A device id whose block
// never left is no id the unit took: no word that the program must follow it.
TEST(RackdataOnTheHost, AnOutputLostUnderABlockEndsTheTransmissionAndNamesWhatDidNotArrive) {
  for (const int32_t model : {8, 10})
    for (const bool last : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "GT-" << model << (last ? ", under the last block" : ", halfway"));
      HostTransmission t(model, 0x10, 0x10);
      ASSERT_NE(t.IdKnob(), nullptr);
      t.IdKnob()->Scroll(1);  // to 18
      PressOn(t.w().CButton[0]);
      ASSERT_TRUE(t.state.engine.Running());
      const int count = TxBlockCountOf(model);
      const int at = last ? count : count / 2;
      while (t.state.engine.TxBlock() != at && t.clock.NowMs() < 600000) t.clock.Advance(1);
      ASSERT_EQ(t.state.engine.TxBlock(), at);
      ASSERT_GT(t.rig.link.TxQueueCount(), 0);
      t.rig.bus.SetOutputDevices({});
      t.rig.link.CloseMIDIOutput();
      t.clock.RunUntilIdle(10000);
      QCoreApplication::processEvents();
      EXPECT_FALSE(t.state.engine.Running());
      EXPECT_FALSE(t.state.engine.WatchdogArmed());
      EXPECT_TRUE(t.w().TxWarning->isHidden());
      EXPECT_TRUE(t.w().TxProgress->isHidden());
      EXPECT_EQ(t.told, QStringList{TransmitEngine::OutputLostText(model, at, count)});
      const auto unit = t.Unit(0x10);
      EXPECT_EQ(unit->DeviceId(), 0x10);  // it never got the new id
      EXPECT_EQ(unit->rejected, 0);
    }
  EXPECT_EQ(TransmitEngine::OutputLostText(10, 109, 109),
            QStringLiteral("Transmission stopped: the MIDI output was lost.\r\nBlock 109 of 109 did not reach the "
                           "GT-10. Transmit again once the output is back."));
  EXPECT_EQ(TransmitEngine::OutputLostText(8, 80, 160),
            QStringLiteral("Transmission stopped: the MIDI output was lost.\r\nBlocks 80 to 160 of 160 did not reach "
                           "the GT-8. Transmit again once the output is back."));
}

}  // namespace
}  // namespace tnr::rackdata

#include "RackdataWindowTest.moc"
