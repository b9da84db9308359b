// Live editing on the real editor window, on the user's path: a patch double-clicked in its bank
// window, its block's page built, then a knob dragged, the wheel turned, a caption clicked, a
// block selected and switched, a scroll arrow held; each move reaches the edit buffer and leaves
// the output as the unit takes it. The unit's pedals edit the page only while the window is
// shown. Pictures of a scrolled type selector and of a lit assign selector.
#include <QApplication>
#include <cmath>
#include <QLineEdit>
#include <QWheelEvent>

#include "../bank/PictureRig.h"
#include "EditorRig.h"
#include "TestPages.h"
#include "controls/CheckGlyph.h"
#include "controls/Heading.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "files/FileBuffer.h"
#include "midi/MidiInput.h"
#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "foundation/SystemFont.h"

namespace tnr::testing {
namespace {

void MoveOver(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

void Wheel(QWidget& w, int delta) {
  const QPointF at(200, 200);
  QWheelEvent wheel(at, w.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &wheel);
}

bool ShowsPixmap(const QLabel* l, const QPixmap& p) { return l->pixmap().cacheKey() == p.cacheKey(); }

// The program's page codes, the GT-8 FX1 humaniser's page laid out as the tests' page with every
// kind of control.
std::vector<PageRoute> TestRoutes() {
  std::vector<PageRoute> routes(ProgramPageRoutes().begin(), ProgramPageRoutes().end());
  for (PageRoute& r : routes)
    if (r.code == kEveryControlPage.code) r = kEveryControlPage;
  return routes;
}

// A patch of `model` opened from its bank window; `bytes` are set in the patch first.
template <typename Rig = EditorRig>
struct LiveWindow {
  Rig rig;
  std::vector<PageRoute> routes = TestRoutes();
  TestForm* form = nullptr;

  explicit LiveWindow(int32_t model, std::vector<std::pair<int, uint8_t>> bytes = {}) {
    form = &rig.UserForm(model, {{0, 0}});
    cPatch& p = *form->Document().AllPatches().front();
    for (auto [i, v] : bytes) p.SetData(i, v);
    E().State().page.SetRoutes(routes);
    rig.Open(*form, 0, 0);
    E().show();
    rig.midi.bus.ClearSent();
  }
  EditForm& E() { return rig.editor; }
  EditorState& S() { return rig.editor.State(); }
  std::vector<std::vector<uint8_t>> Sent() {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    std::vector<std::vector<uint8_t>> out;
    for (const auto& m : rig.midi.bus.SentMessages()) out.push_back(m.bytes);
    rig.midi.bus.ClearSent();
    return out;
  }
  std::vector<uint8_t> DT1(int32_t index, std::vector<uint8_t> data) {
    return rig.midi.link.BuildMessage(ParamIndexToAddress(index, S().PatchBaseAddress, S().Model), data, S().Model,
                                      MidiLink::kDataSet);
  }
};

// The humaniser in picking mode, its knob bytes at 0, both radio groups at their first choice.
const std::vector<std::pair<int, uint8_t>> kHumaniser{{2, 18}, {100, 0}, {103, 0}, {104, 0}, {14, 0}, {15, 0}};

TEST(LiveWindow, ADragOnAKnobReachesTheUnit) {
  LiveWindow w(kGT8, kHumaniser);
  ASSERT_EQ(w.S().PageCode, 818);
  RKnob* knob = w.E().RKnob1[0];
  ASSERT_TRUE(knob->isVisible());
  ASSERT_EQ(knob->TFormat(), 103);
  // Pressed left of its centre, dragged over the top round to the right.
  QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(10, 30));
  QTest::mouseMove(knob, QPoint(25, 6));
  QTest::mouseMove(knob, QPoint(45, 15));
  QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(45, 15));
  const int32_t v = knob->Value();
  ASSERT_GT(v, 64);
  EXPECT_EQ(w.S().EditBuffer[103], v);
  EXPECT_EQ(w.S().page.knobs[0].value, v);
  // The drag's steps leave as one message of the last value.
  EXPECT_EQ(w.Sent(), std::vector<std::vector<uint8_t>>{w.DT1(103, {static_cast<uint8_t>(v)})});
}

// The wheel turns the knob the pointer passed last; after a pass over the page's background it
// turns nothing.
TEST(LiveWindow, TheWheelTurnsTheKnobUnderThePointerAndNothingAfterTheBackground) {
  LiveWindow w(kGT8, kHumaniser);
  EditForm& e = w.E();
  MoveOver(e.RKnob1[1], QPoint(10, 10));
  Wheel(e, 120);
  Wheel(e, 120);
  EXPECT_EQ(e.RKnob1[1]->Value(), 2);
  EXPECT_EQ(w.S().EditBuffer[104], 2);
  EXPECT_EQ(w.Sent(), std::vector<std::vector<uint8_t>>{w.DT1(104, {2})});
  MoveOver(e.BackImage, QPoint(5, 5));
  const auto before = w.S().EditBuffer;
  Wheel(e, 120);
  Wheel(e, -240);
  EXPECT_EQ(e.RKnob1[1]->Value(), 2);
  EXPECT_EQ(w.S().EditBuffer, before);
  EXPECT_TRUE(w.Sent().empty());
}

// A GT-5 takes every live edit as its whole temporary patch, seven messages at its 100 ms pace,
// one patch each time the live timer ticks. A long drag keeps at most one whole patch of the
// editor waiting: a newer one replaces it, a patch that has begun to leave goes out to its end with
// its take byte, and what other parties queued before stays. The unit ends with the last value.
TEST(LiveWindow, AGT5DragKeepsOneWholePatchWaiting) {
  LiveWindow w(kGT5);
  EditForm& e = w.E();
  MidiLink& link = w.rig.midi.link;
  RKnob* knob = nullptr;
  for (RKnob* k : e.RKnob1)
    if (k->isVisible() && k->TFormat() >= 0 && k->Max() - k->Min() >= 40) {
      knob = k;
      break;
    }
  ASSERT_NE(knob, nullptr);
  // Another party's message and a tagged block of a bulk send, waiting before the drag.
  const std::vector<uint8_t> system{1, 2};
  link.SendSysExMessage(0x01000000, system, 0, 1, kGT5, MidiLink::kDataSet);
  const int bulk = link.NewQueueTag();
  {
    const MidiLink::QueueTagScope scope(link, bulk);
    link.SendSysExMessage(0x01000100, system, 0, 1, kGT5, MidiLink::kDataSet);
  }
  const std::vector<uint8_t> firstOther = link.BuildMessage(0x01000000, system, kGT5, MidiLink::kDataSet);
  const std::vector<uint8_t> secondOther = link.BuildMessage(0x01000100, system, kGT5, MidiLink::kDataSet);
  ASSERT_EQ(link.TxQueueCount(), 2);

  // Round over the top from Min to Max, a step each 60 ms: about five seconds of dragging.
  const QPoint centre(RKnobModel::kCentre / 15, RKnobModel::kCentre / 15);
  const auto at = [&](double degrees) {
    const double r = degrees * 3.14159265358979 / 180;
    return centre + QPoint(int(std::lround(18 * std::cos(r))), int(std::lround(-18 * std::sin(r))));
  };
  QTest::mousePress(knob, Qt::LeftButton, {}, at(235));
  int changes = 0, last = knob->Value();
  for (double a = 235; a >= -55; a -= 4) {
    QTest::mouseMove(knob, at(a));
    w.rig.midi.clock.Advance(60);
    if (knob->Value() != last) ++changes;
    last = knob->Value();
  }
  QTest::mouseRelease(knob, Qt::LeftButton, {}, at(-55));
  ASSERT_GE(changes, 30);
  // The last change's tick.
  w.rig.midi.clock.Advance(MidiLink::kLiveMs);
  const size_t patch = SendBlocksOf(kGT5).size() + 1;
  // At most the rest of the patch that is leaving and one whole patch.
  EXPECT_LE(link.TxQueueCount(), static_cast<int>(2 * patch - 1));
  w.rig.midi.clock.RunUntilIdle(60000);
  std::vector<std::vector<uint8_t>> sent;
  for (const auto& m : w.rig.midi.bus.SentMessages()) sent.push_back(m.bytes);
  // The other parties' messages, once each and first.
  ASSERT_GE(sent.size(), 2 + patch);
  EXPECT_EQ(sent[0], firstOther);
  EXPECT_EQ(sent[1], secondOther);
  // Whole patches only, each with its take byte: the same seven addresses in turn.
  const auto address = [](const std::vector<uint8_t>& m) {
    return std::vector<uint8_t>(m.begin() + 6, m.begin() + 10);
  };
  EXPECT_EQ((sent.size() - 2) % patch, 0u);
  for (size_t k = 2; k < sent.size(); ++k) ASSERT_EQ(address(sent[k]), address(sent[2 + (k - 2) % patch])) << k;
  // The last of them is the buffer with the final value.
  EXPECT_EQ(w.S().EditBuffer[static_cast<size_t>(knob->TFormat())], last);
  LoopLink expected;
  ASSERT_TRUE(expected.link.OpenMIDIOutput());
  SendTempPatchGT5(expected.link, w.S().EditBuffer, EditTempAddress(kGT5));
  expected.clock.RunUntilIdle(60000);
  std::vector<std::vector<uint8_t>> want;
  for (const auto& m : expected.bus.SentMessages()) want.push_back(m.bytes);
  ASSERT_EQ(want.size(), patch);
  EXPECT_EQ(std::vector<std::vector<uint8_t>>(sent.end() - static_cast<long>(patch), sent.end()), want);
  link.ForgetQueueTag(bulk);
}

// A click on a choice's caption, taken by the window from the hover, writes the choice; the name
// entry that had the focus gives it up first, so that it commits.
TEST(LiveWindow, AClickOnACaptionWritesItsChoiceAndTakesTheFocusFromTheName) {
  LiveWindow w(kGT8, kHumaniser);
  EditForm& e = w.E();
  e.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
  e.NameEntry->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), e.NameEntry);
  QLabel* caption = e.CheckLabels[kCheck2a][1];
  ASSERT_TRUE(caption->isVisible());
  MoveOver(caption, QPoint(4, 4));
  QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(w.S().EditBuffer[14], 1);
  EXPECT_EQ(QApplication::focusWidget(), e.Heading1);
  EXPECT_EQ(w.Sent(), std::vector<std::vector<uint8_t>>{w.DT1(14, {1})});
}

// A click on a block's picture or caption selects it; on the selected one it switches the block.
// A quick double click on another block only selects it.
TEST(LiveWindow, TheBlockSelectorsPictureAndCaptionSelectAndSwitch) {
  LiveWindow w(kGT10, {{256, 1}, {257, 2}, {726, 1}});
  EditForm& e = w.E();
  QTest::mouseClick(e.FxSelLabel[4], Qt::LeftButton);
  ASSERT_EQ(w.S().PageCode, 1008);
  EXPECT_EQ(e.FxSelLabel[4]->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_TRUE(e.FxSelLabel[4]->autoFillBackground());
  EXPECT_FALSE(e.FxSelLabel[0]->autoFillBackground());
  EXPECT_TRUE(ShowsPixmap(e.OnOff2[4], e.ButtPic[1]));
  EXPECT_TRUE(w.Sent().empty());
  QTest::mouseClick(e.OnOff2[4], Qt::LeftButton);
  EXPECT_EQ(w.S().EditBuffer[256], 0);
  EXPECT_TRUE(ShowsPixmap(e.OnOff2[4], e.ButtPic[0]));
  EXPECT_EQ(w.Sent(), std::vector<std::vector<uint8_t>>{w.DT1(256, {0})});
  QTest::mouseClick(e.FxSelLabel[4], Qt::LeftButton);
  EXPECT_EQ(w.S().EditBuffer[256], 1);
  EXPECT_EQ(w.Sent(), std::vector<std::vector<uint8_t>>{w.DT1(256, {1})});

  QTest::mouseClick(e.OnOff2[5], Qt::LeftButton);
  QTest::mouseDClick(e.OnOff2[5], Qt::LeftButton);
  QTest::mouseRelease(e.OnOff2[5], Qt::LeftButton);
  EXPECT_EQ(w.S().SelectedBlock, 5);
  EXPECT_EQ(w.S().EditBuffer[726], 1);
  EXPECT_TRUE(w.Sent().empty());
}

TEST(LiveWindow, APresetsBlocksAreNotSwitched) {
  EditorRig rig;
  TestForm& presets = rig.PresetForm(kGT8);
  rig.Open(presets, presets.Document().FirstPresetBank(), 0);
  EditForm& e = rig.editor;
  ASSERT_TRUE(e.isVisible());
  const int32_t block = e.State().SelectedBlock;
  const auto before = e.State().EditBuffer;
  rig.midi.bus.ClearSent();
  QTest::mouseClick(e.OnOff2[block], Qt::LeftButton);
  EXPECT_EQ(e.State().EditBuffer, before);
  rig.midi.clock.Advance(1000);
  EXPECT_TRUE(rig.midi.bus.SentMessages().empty());
}

// Held down, the right arrow scrolls a type every 104 ms to the end of the list; a double click
// scrolls two more than its first click.
TEST(LiveWindow, AHeldArrowScrollsToTheEndAndADoubleClickByThree) {
  LiveWindow w(kGT10, {{257, 2}});
  EditForm& e = w.E();
  QTest::mouseClick(e.OnOff2[4], Qt::LeftButton);
  ASSERT_EQ(w.S().PageCode, 1008);
  ASSERT_TRUE(e.RightScroll->isVisible());
  QTest::mouseClick(e.RightScroll, Qt::LeftButton);
  EXPECT_EQ(w.S().FirstVisibleType, 1);
  QTest::mouseDClick(e.RightScroll, Qt::LeftButton);
  QTest::mouseRelease(e.RightScroll, Qt::LeftButton);
  EXPECT_EQ(w.S().FirstVisibleType, 3);
  EXPECT_TRUE(ShowsPixmap(e.LeftScroll, e.ScrollImages[2]));

  QTest::mousePress(e.RightScroll, Qt::LeftButton);
  w.rig.midi.clock.Advance(EditorState::kScrollMs * 10);
  EXPECT_EQ(w.S().FirstVisibleType, 13);
  w.rig.midi.clock.Advance(EditorState::kScrollMs * 20);
  QTest::mouseRelease(e.RightScroll, Qt::LeftButton);
  EXPECT_EQ(w.S().FirstVisibleType, 23);
  EXPECT_FALSE(w.S().ScrollTimer().IsActive());
  EXPECT_TRUE(ShowsPixmap(e.RightScroll, e.ScrollImages[1]));
  EXPECT_EQ(e.SubFxLabel[10]->text(), "SDD");
  EXPECT_EQ(e.SubFxLabel[10]->toolTip(), "T112.33");
  EXPECT_EQ(e.SubFxImage[10]->toolTip(), "T112.33");
  // Scrolling chose nothing.
  EXPECT_EQ(w.S().EditBuffer[257], 2);
  EXPECT_TRUE(w.Sent().empty());
}

// A type chosen on the window: the type's page, its byte written and sent.
TEST(LiveWindow, ATypeChosenOnTheWindowShowsItsPage) {
  LiveWindow w(kGT8, {{212, 30}});
  EditForm& e = w.E();
  w.S().FirstVisibleType = 5;
  QTest::mouseClick(e.OnOff2[7], Qt::LeftButton);
  ASSERT_EQ(w.S().PageCode, 859);
  ASSERT_EQ(w.S().FirstVisibleType, 20);
  w.rig.midi.clock.Advance(EditorState::kLockOutMs);
  MoveOver(e.SubFxImage[3], QPoint(5, 5));
  QTest::mouseClick(e.SubFxImage[3], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(w.S().PageCode, 852);
  EXPECT_EQ(w.S().EditBuffer[212], 23);
  EXPECT_EQ(w.Sent(), std::vector<std::vector<uint8_t>>{w.DT1(212, {23})});
}

// A type byte outside its block's list (a field file's GT-6 FX-1 type 50) shows the block's first
// page with no choice marked, so that every choice can be picked, the first one too.
TEST(LiveWindow, ATypeOutsideTheListMarksNoChoice) {
  struct Row {
    int32_t model;
    int block, typeByte;
    uint8_t type;
    int32_t firstPage;
  } rows[] = {{kGT6, 0, 2, 50, 600}, {kGT8, 0, 2, 30, 800}, {kGT10, 5, 727, 60, 1040}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.model);
    LiveWindow w(r.model, {{r.typeByte, r.type}});
    EditForm& e = w.E();
    // A click on the block selected would switch it.
    if (w.S().SelectedBlock != r.block) QTest::mouseClick(e.OnOff2[static_cast<size_t>(r.block)], Qt::LeftButton);
    ASSERT_EQ(w.S().PageCode, r.firstPage);
    EXPECT_EQ(w.S().SubFxChecks->Selected(), -1);
    EXPECT_TRUE(w.Sent().empty());
    w.rig.midi.clock.Advance(EditorState::kLockOutMs);
    MoveOver(e.SubFxImage[0], QPoint(5, 5));
    QTest::mouseClick(e.SubFxImage[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.S().SubFxChecks->Selected(), 0);
    EXPECT_EQ(w.S().PageCode, r.firstPage);
    EXPECT_EQ(w.S().EditBuffer[static_cast<size_t>(r.typeByte)], 0);
    EXPECT_EQ(w.Sent(), std::vector<std::vector<uint8_t>>{w.DT1(r.typeByte, {0})});
  }
}

// The MIDI input of the program over the rig's loopback link, its pedals driving the editor while
// it is shown, and the bank windows' activation telling it the model of the window.
struct Pedals {
  EditorRig& rig;
  FileBuffer buffer;
  MidiInput input{rig.midi.link.Input(), rig.midi.clock, rig.midi.settings, rig.midi.log, buffer, rig.midi.store};
  MidiInputConnection wiring = ConnectMidiInput(rig.midi.link, input);

  explicit Pedals(EditorRig& r) : rig(r) {
    input.editTarget = [this] { return rig.editor.PedalTarget(); };
    rig.shared.ActiveWindowIsGT10Set = [this](bool gt10) { input.SetGT10Window(gt10); };
  }
  ~Pedals() { rig.shared.ActiveWindowIsGT10Set = nullptr; }
  // The editor link on (as the GT edit button switches it) and the focus blinking.
  void LinkOn() {
    bool on = true;
    rig.midi.link.SetEditLink(on, rig.editor.State().EditBuffer, rig.editor.State().Model);
    ASSERT_TRUE(on);
    rig.editor.Hooks().StartEditFocusBlink();
    // The link's own messages are out of the way.
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    rig.midi.bus.ClearSent();
  }
  void Send(uint8_t controller, uint8_t value) {
    rig.midi.bus.Inject({0xB0, controller, value});
    rig.midi.clock.Advance(MidiInput::kEditInterval);
  }
  // A switch pressed and let go.
  void Step(uint8_t controller) {
    Send(controller, 127);
    Send(controller, 0);
  }
};

// The unit's pedals reach the editor only while it is shown: a switch moves the blinking focus,
// the expression pedal sets the focused knob.
TEST(LiveWindow, ThePedalsEditThePageWhileTheWindowIsShown) {
  LiveWindow w(kGT8, kHumaniser);
  EditForm& e = w.E();
  Pedals pedals(w.rig);
  pedals.LinkOn();
  ASSERT_EQ(w.S().EditFocusIndex, 0);
  pedals.Step(80);
  EXPECT_EQ(w.S().EditFocusIndex, 1);
  pedals.Step(80);
  EXPECT_EQ(w.S().EditFocusIndex, 2);
  pedals.Send(7, 127);
  const int32_t max = e.RKnob1[2]->Max();
  EXPECT_EQ(e.RKnob1[2]->Value(), max);
  EXPECT_EQ(w.S().EditBuffer[105], max);
  EXPECT_EQ(w.Sent(), std::vector<std::vector<uint8_t>>{w.DT1(105, {static_cast<uint8_t>(max)})});

  // Hidden, the window takes no pedal.
  e.hide();
  pedals.Step(80);
  pedals.Send(7, 0);
  EXPECT_EQ(w.S().EditFocusIndex, 2);
  EXPECT_EQ(w.S().EditBuffer[105], max);
  EXPECT_TRUE(w.Sent().empty());
}

// Three knobs of the GT-10 overdrive page.
constexpr PageRow kThreeKnobs[] = {page::Frame(), page::Base(), page::Offset(),
                                   page::Knob(0, page::B(1), 600, 900, 0), page::Knob(1, page::B(2), 1500, 900, 0),
                                   page::Knob(2, page::B(3), 2400, 900, 0)};

// After a GT-10 bank window was activated the CTL pedal steps the focus backwards.
TEST(LiveWindow, OnAGT10WindowsPatchTheCTLPedalStepsBackwards) {
  EditorRig rig;
  Pedals pedals(rig);
  const std::vector<PageRoute> routes{{1002, kGT10, 1, 9, "OD/DS", 7545, 3525, 113, 112, kThreeKnobs}};
  rig.editor.State().page.SetRoutes(routes);
  TestForm& f = rig.UserForm(kGT10, {{0, 0}});
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_TRUE(pedals.input.EditLink().gt10Window);
  rig.Open(f, 0, 0);
  rig.editor.show();
  QTest::mouseClick(rig.editor.OnOff2[1], Qt::LeftButton);
  ASSERT_EQ(rig.editor.State().PageCode, 1002);
  ASSERT_EQ(rig.editor.State().PageValueCount, 3);
  pedals.LinkOn();
  ASSERT_EQ(rig.editor.State().EditFocusIndex, 0);
  pedals.Step(80);
  EXPECT_EQ(rig.editor.State().EditFocusIndex, 2);
  // Any other switch steps forwards.
  pedals.Step(81);
  EXPECT_EQ(rig.editor.State().EditFocusIndex, 0);
}

using LivePictureRig = WithEditor<WithProgramFont<WithProgramLook<WithDetailsPanel<FormRig>>>>;

TEST(LiveWindowPicture, TheGT8FX2SelectorScrolledToTwenty) {
  LiveWindow<LivePictureRig> w(kGT8, {{212, 30}});
  w.S().FirstVisibleType = 5;
  QTest::mouseClick(w.E().OnOff2[7], Qt::LeftButton);
  ASSERT_EQ(w.S().FirstVisibleType, 20);
  EXPECT_EQ(w.S().SubFxChecks->Selected(), 10);
  EXPECT_TRUE(w.E().LeftScroll->isVisible() && w.E().RightScroll->isVisible());
  SavePicture(w.E(), "type-selector-gt8-fx2.png");
}

TEST(LiveWindowPicture, AnAssignSelectorWithLitCaptions) {
  // The EXP pedal and assigns 2 and 5 on.
  std::vector<std::pair<int, uint8_t>> bytes{{520, 1}};
  for (int k = 0; k < 8; ++k) bytes.emplace_back(523 + 17 * k, k == 1 || k == 4 ? 1 : 0);
  LiveWindow<LivePictureRig> w(kGT8, bytes);
  w.S().AssignChoice = 1;
  QTest::mouseClick(w.E().OnOff2[12], Qt::LeftButton);
  ASSERT_EQ(w.S().PageCode, 867);
  EditForm& e = w.E();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(e.SubFxLabel[i]->autoFillBackground(), i == 0 || i == 2 || i == 5) << i;
  EXPECT_EQ(e.SubFxLabel[0]->text(), " EXP ");
  EXPECT_FALSE(e.SubFxImage[9]->isVisible());
  EXPECT_FALSE(e.LeftScroll->isVisible());
  SavePicture(e, "type-selector-gt8-assign.png");
}

}  // namespace
}  // namespace tnr::testing
