// The unit plays what the editor shows whenever the editor sends. The editor holds patch A while
// the unit hears something else (another patch clicked in the grid, another bank window's, a
// preset window's, a plug-in's change, a transfer stepping the unit to a patch, another output
// chosen): the editor's next send of any kind has the unit play A with the change, never the
// other patch with it. A click on the current patch of a grid then plays that patch again. On the
// real bank windows, document and editor; the unit's temporary patch as the messages that left
// the output wrote it.
#include <QLineEdit>
#include <QScrollBar>
#include <functional>

#include "EditorRig.h"
#include "UnitTempPatch.h"
#include "bank/UnitSender.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "editor/BlockSelector.h"
#include "editor/EffectChain.h"
#include "editor/EditorTables.h"
#include "editor/PatchNaming.h"
#include "model/AddressMap.h"

namespace tnr::testing {
namespace {

using Buffer = std::array<uint8_t, kPatchBytes>;

// A bank window of `model` with patch A at (0, 0) and patch B at (0, 1), which differ in every
// byte; A double-clicked into the shown, active editor, unchanged. What the windows send leaves
// the editor's MIDI link, as in the program.
struct EditorOnA {
  EditorRig rig;
  LinkUnitSender toLink{rig.midi.link};
  TestForm& form;
  UnitTempPatch unit;

  explicit EditorOnA(int32_t model)
      : form(rig.UserForm(model, {{0, 0, false, "PATCH A"}, {0, 1, false, "PATCH B"}})), unit(model) {
    rig.unit.forward = &toLink;
    rig.Open(form, 0, 0);
    E().show();
    E().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&E()));
    // The name entry stands on the chain frame of the master pages.
    E().MasterFrame->show();
    EXPECT_EQ(UnitHolds(A()), "");
  }
  // The windows close with the rig, after the sender.
  ~EditorOnA() { rig.unit.forward = nullptr; }
  EditForm& E() { return rig.editor; }
  EditorState& S() { return rig.editor.State(); }
  BankDocument& Doc() { return form.Document(); }
  Buffer A() { return Doc().AllPatches()[0]->Patch(); }
  Buffer B() { return Doc().AllPatches()[1]->Patch(); }
  // Once everything waiting has left: where the unit holds other bytes than `patch`; empty when
  // it holds the patch whole.
  std::string UnitHolds(const Buffer& patch) {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    unit.Take(rig.midi.link, rig.midi.bus.SentMessages());
    rig.midi.bus.ClearSent();
    return unit.Holds(patch);
  }
  // A click on B in the grid: the unit plays B, the editor stays on A.
  void PlayB() {
    form.Commands().ClickPatch(0, 1);
    ASSERT_EQ(UnitHolds(B()), "");
    ASSERT_EQ(S().SourcePatch(), Doc().AllPatches()[0].get());
  }
  // Messages that left the output since the last look.
  size_t Sent() {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    unit.Take(rig.midi.link, rig.midi.bus.SentMessages());
    const size_t n = rig.midi.bus.SentMessages().size();
    rig.midi.bus.ClearSent();
    return n;
  }
  // Types `text` into an entry as the user does, then leaves it with Enter.
  void Type(QLineEdit* entry, const QString& text) {
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
  }
  // A click on block selector `block`: a new block is selected (nothing is sent), the selected one
  // is switched.
  void ClickBlock(int block) { QTest::mouseClick(E().OnOff2[static_cast<size_t>(block)], Qt::LeftButton); }
  // The pointer over a widget, as a move of the user's mouse.
  static void MoveOver(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
};

int Differences(const Buffer& a, const Buffer& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// The path the user took: the editor shows A without a change, a click on B in the grid has the
// unit play B while the editor stays on A under A's title, and a knob turned in the editor then
// has the unit play A with that one change, not B with it. Every model: the GT-5's live path
// sends its whole patch anyway.
TEST(UnitFollowsEditor, AKnobTurnedAfterAClickOnAnotherPatchChangesTheEditorsPatch) {
  for (int32_t model : kAllModels) {
    SCOPED_TRACE("GT-" + std::to_string(model));
    EditorOnA w(model);
    const Buffer a = w.A(), b = w.B();
    const QString title = w.E().windowTitle();
    w.PlayB();
    EXPECT_EQ(w.E().windowTitle(), title);
    TurnFirstKnob(w.E());
    const Buffer edited = w.S().EditBuffer;
    const int changed = Differences(edited, a);
    EXPECT_GE(changed, 1);
    EXPECT_LE(changed, 2);  // a two-byte parameter
    EXPECT_EQ(w.UnitHolds(edited), "");
    // The windows' patches are as they were.
    EXPECT_EQ(w.A(), a);
    EXPECT_EQ(w.B(), b);
  }
}

// Whatever the unit heard meanwhile, the editor's next change lands in the editor's patch: the
// patch goes whole before the change. A patch change has the unit load a patch of its own, and
// another output's unit heard nothing of the editor: either must get every byte.
TEST(UnitFollowsEditor, WhateverTheUnitHeardTheEditorsNextChangeLandsInItsPatch) {
  const struct {
    const char* what;
    std::function<void(EditorOnA&)> hear;
  } rows[] = {
      {"a click on another patch of the window", [](EditorOnA& w) { w.form.Commands().ClickPatch(0, 1); }},
      {"a click in another bank window of the model",
       [](EditorOnA& w) {
         TestForm& other = w.rig.UserForm(kGT8, {{2, 3, false, "ELSEWHERE"}});
         other.Commands().ClickPatch(2, 3);
       }},
      {"a preset of the preset window",
       [](EditorOnA& w) {
         TestForm& presets = w.rig.PresetForm(kGT8);
         presets.Commands().ClickPatch(presets.Document().FirstPresetBank(), 1);
       }},
      {"a plug-in's live change",
       [](EditorOnA& w) {
         w.rig.midi.link.SendLiveParameter(30, kGT8EditTemp, w.A()[30] ^ 1, kGT8);
       }},
      {"a transfer stepping the unit to the patch it writes",
       [](EditorOnA& w) {
         w.rig.midi.settings.syncPatchNum = true;
         MidiLink& link = w.rig.midi.link;
         const MidiLink::QueueTagScope scope(link, link.NewQueueTag());
         const cPatch& b = *w.Doc().AllPatches()[1];
         SendPatch(link, b, PatchPlaceAddress(kGT8, b.Bank(), b.num()));
       }},
      {"another output chosen",
       [](EditorOnA& w) {
         w.rig.midi.bus.SetOutputDevices({{"Out", true}, {"Other", true}});
         w.rig.midi.link.CloseMIDIOutput();
         w.rig.midi.settings.outPort = 1;
         w.rig.midi.settings.outPortName = "Other";
         // The unit there has heard nothing yet.
         w.unit = UnitTempPatch(kGT8);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EditorOnA w(kGT8);
    row.hear(w);
    w.Sent();
    TurnFirstKnob(w.E());
    EXPECT_EQ(w.UnitHolds(w.S().EditBuffer), "");
    // From then on the unit plays the editor's patch: a change goes alone.
    TurnFirstKnob(w.E());
    EXPECT_EQ(w.Sent(), 1u);
    EXPECT_EQ(w.unit.Holds(w.S().EditBuffer), "");
  }
}

// Every kind of send of the editor, made after a click on B: the unit ends with the editor's
// patch (with the pedals' parameters at 0 while "GT edit" is down; after Restore, A as its
// window holds it).
TEST(UnitFollowsEditor, EverySendOfTheEditorAfterAnotherPatchLandsInTheEditorsPatch) {
  using Step = std::function<void(EditorOnA&)>;
  const Step none = [](EditorOnA&) {};
  const Step knob = [](EditorOnA& w) { TurnFirstKnob(w.E()); };
  const Step switchBlock = [](EditorOnA& w) { w.ClickBlock(w.S().SelectedBlock); };
  const Step typeName = [](EditorOnA& w) { w.Type(w.E().NameEntry, "NEW NAME"); };
  const struct {
    int32_t model;
    const char* what;
    Step before;  // made before the click on B: a block chosen, which sends nothing, or a change
    Step send;
  } rows[] = {
      {kGT8, "a knob turned", none, knob},
      {kGT8, "the selected block switched", none, switchBlock},
      {kGT8, "the name typed", none, typeName},
      {kGT8, "a type chosen",
       [](EditorOnA& w) {
         w.ClickBlock(7);
         w.rig.midi.clock.Advance(EditorState::kLockOutMs);
       },
       [](EditorOnA& w) {
         EditorOnA::MoveOver(w.E().SubFxImage[3], QPoint(5, 5));
         QTest::mouseClick(w.E().SubFxImage[3], Qt::LeftButton, {}, QPoint(5, 5));
       }},
      {kGT8, "a page preset chosen", [](EditorOnA& w) { w.ClickBlock(5); },
       [](EditorOnA& w) {
         QComboBox* list = w.E().PresetSelection;
         ASSERT_GT(list->count(), 12);
         list->setCurrentIndex(12);
         emit list->activated(12);
       }},
      // The GT-8's block selector 11 is the master block, whose page shows the chain.
      {kGT8, "a chain box dropped elsewhere", [](EditorOnA& w) { w.ClickBlock(11); },
       [](EditorOnA& w) {
         EffectChain& chain = w.E().Commands().chain;
         const ChainBytes* bytes = ChainBytesOf(kGT8);
         for (int16_t s = 0; s < bytes->positions; ++s)
           for (int16_t t = 0; t <= bytes->positions; ++t)
             if ((t < s || t > s + 1) && chain.ChainMoveAllowed(s, t)) {
               chain.FxDropImage_DragDrop(t, s);
               return;
             }
         FAIL() << "no chain box can move";
       }},
      {kGT8, "an assign's target block picked",
       [](EditorOnA& w) {
         // Assign 1's page.
         w.S().AssignChoice = 0;
         w.ClickBlock(BlockPagesOf(kGT8)->assignBlock);
       },
       [](EditorOnA& w) {
         QComboBox* blocks = w.E().Combo1;
         ASSERT_TRUE(blocks->isVisible());
         const int pick = (blocks->currentIndex() + 1) % blocks->count();
         blocks->setCurrentIndex(pick);
         emit blocks->activated(pick);
       }},
      {kGT8, "GT edit pressed", none, [](EditorOnA& w) { QTest::mouseClick(w.E().GTEdit, Qt::LeftButton); }},
      {kGT8, "Restore after a change", knob, [](EditorOnA& w) { QTest::mouseClick(w.E().Restore, Qt::LeftButton); }},
      {kGT5, "a GT-5 block switched", none, switchBlock},
      {kGT5, "a GT-5 name typed", none, typeName},
      {kGT10, "the GT-10 category stepped", none,
       [](EditorOnA& w) { w.E().CategorySelect->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EditorOnA w(row.model);
    row.before(w);
    w.PlayB();
    const Buffer before = w.S().EditBuffer;
    row.send(w);
    if (::testing::Test::HasFatalFailure()) return;
    Buffer expected = w.S().EditBuffer;
    if (w.rig.midi.link.editLink)
      for (int i : EditLinkBytes(row.model)) expected[static_cast<size_t>(i)] = 0;
    else
      ASSERT_NE(expected, before);
    EXPECT_EQ(w.UnitHolds(expected), "");
  }
}

// A click on the current patch of the grid plays it again once the editor had the unit play its
// own: B after the editor's change. On the patch the editor edits, the click keeps the editor's
// change playing, sends nothing while the unit plays it, and has the editor's patch played whole
// after a plug-in's change or on another output.
TEST(UnitFollowsEditor, AClickOnTheCurrentPatchPlaysItAsTheGridOrTheEditorShowsIt) {
  {
    EditorOnA w(kGT8);
    w.PlayB();
    TurnFirstKnob(w.E());
    ASSERT_EQ(w.UnitHolds(w.S().EditBuffer), "");
    w.form.Commands().ClickPatch(0, 1);
    EXPECT_EQ(w.UnitHolds(w.B()), "");
  }
  EditorOnA w(kGT8);
  TurnFirstKnob(w.E());
  const Buffer edited = w.S().EditBuffer;
  ASSERT_EQ(w.UnitHolds(edited), "");
  w.form.Commands().ClickPatch(0, 0);
  EXPECT_EQ(w.Sent(), 0u);
  w.rig.midi.link.SendLiveParameter(30, kGT8EditTemp, edited[30] ^ 1, kGT8);
  w.Sent();
  w.form.Commands().ClickPatch(0, 0);
  EXPECT_EQ(w.UnitHolds(edited), "");
  w.rig.midi.bus.SetOutputDevices({{"Out", true}, {"Other", true}});
  w.rig.midi.link.CloseMIDIOutput();
  w.rig.midi.settings.outPort = 1;
  w.rig.midi.settings.outPortName = "Other";
  w.unit = UnitTempPatch(kGT8);
  w.form.Commands().ClickPatch(0, 0);
  EXPECT_EQ(w.UnitHolds(edited), "");
  EXPECT_EQ(w.S().EditBuffer, edited);
}

}  // namespace
}  // namespace tnr::testing
