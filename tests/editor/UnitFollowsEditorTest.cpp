// The unit plays what the editor shows whenever the editor sends. The editor holds patch A while
// the unit hears something else (another patch clicked in the grid, another bank window's, a
// preset window's, a plug-in's change, a transfer stepping the unit to a patch, another output
// chosen): the editor's next send of any kind has the unit play A with the change, never the
// other patch with it. A click on the current patch of a grid then plays that patch again. The
// editor's commands (Restore, OK, Cancel, the close box, << and >>) act on the patch it holds,
// not on the one the window made current since; in a preset window on the preset it was opened
// on, not on the one a click refilled the window's preset patch with. Whatever the unit heard, it
// ends with what the editor shows once a patch is opened or stepped to, and with the window's
// current patch once the editing ends. On the real bank windows, document and editor; the unit's
// temporary patch as the messages that left the output wrote it.
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <functional>

#include "../support/QtTestSupport.h"
#include "EditorRig.h"
#include "UnitTempPatch.h"
#include "bank/BankCommandState.h"
#include "bank/PatchPopupMenu.h"
#include "bank/SyxDetails.h"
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
  // The selected block switched and switched back: the editor sent a change and its undoing.
  void SwitchBlockTwice() {
    const Buffer before = S().EditBuffer;
    ClickBlock(S().SelectedBlock);
    ASSERT_NE(S().EditBuffer, before);
    ClickBlock(S().SelectedBlock);
    ASSERT_EQ(S().EditBuffer, before);
  }
  // A right click on the box at (bank, patch) and Rename from its menu, answered with `name`.
  void RenameFromMenu(int32_t bank, int32_t patch, const QString& name) {
    WhenDialogOpens<QInputDialog>([name](QInputDialog& d) {
      d.setTextValue(name);
      d.accept();
    });
    ShowPatchPopup(form.Commands(), bank, patch, &form, [](QMenu& menu) -> QAction* {
      for (QAction* a : menu.actions())
        if (a->data().toInt() == kCmdRename) return a;
      return nullptr;
    });
  }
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

// The output's port gone while the unit plays B: a click on A reaches no unit. Once the port is
// back, a click on A, now current, has the unit play A; so does A opened in the editor again, and
// the editor's next change on A then lands in A, not alone onto B. (A knob turned at once would
// send the whole of A whatever the record said: the changed patch is no patch the unit plays.)
TEST(UnitFollowsEditor, AClickThatReachedNoUnitIsNotTakenAsPlayed) {
  for (const bool clickAgain : {true, false}) {
    SCOPED_TRACE(clickAgain ? "A clicked again" : "A opened in the editor again, a knob turned");
    EditorOnA w(kGT8);
    w.PlayB();
    w.rig.midi.link.CloseMIDIOutput();
    w.rig.midi.bus.SetOutputFails(true);
    w.form.Commands().ClickPatch(0, 0);
    EXPECT_EQ(w.Sent(), 0u);
    ASSERT_EQ(w.S().EditBuffer, w.A());
    w.rig.midi.bus.SetOutputFails(false);
    if (clickAgain) {
      w.form.Commands().ClickPatch(0, 0);
      EXPECT_EQ(w.UnitHolds(w.A()), "");
    } else {
      w.form.Commands().DblClickPatch(0, 0);
      ASSERT_EQ(w.S().SourcePatch(), w.Doc().AllPatches()[0].get());
      TurnFirstKnob(w.E());
      EXPECT_EQ(w.UnitHolds(w.S().EditBuffer), "");
    }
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
      // The window renames the editor's patch, which is not its current one, and sends nothing:
      // the editor shows the new name, which the unit then plays with the change.
      {kGT8, "its patch renamed in the window after a change", none,
       [](EditorOnA& w) {
         TurnFirstKnob(w.E());
         const Buffer changed = w.S().EditBuffer;
         w.RenameFromMenu(0, 0, "NEW NAME");
         ASSERT_EQ(w.E().NameEntry->text(), "NEW NAME");
         ASSERT_NE(w.S().EditBuffer, changed);
         ASSERT_EQ(w.Doc().CurrentPatch(), 1);
       }},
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

// While the pedals edit ("GT edit" down) the unit holds the editor's patch with the link's
// parameters at 0, also after the editor had it play the patch whole again: a click on the current
// patch of another window, a copy of the editor's patch, then plays that patch whole. Where the
// editor's window had the unit play the patch whole, the unit holds it whole, and the click on the
// copy sends nothing.
TEST(UnitFollowsEditor, WhileThePedalsEditAClickOnACopyOfTheEditorsPatchPlaysItWhole) {
  const auto gtEdit = [](EditorOnA& w) { QTest::mouseClick(w.E().GTEdit, Qt::LeftButton); };
  const struct {
    const char* what;
    std::function<void(EditorOnA&)> steps;
    bool pedalsAtZero;  // the unit then holds A with the link's parameters at 0; else A whole
  } rows[] = {
      {"GT edit pressed", gtEdit, true},
      {"the editor's patch sent whole again",
       [&](EditorOnA& w) {
         gtEdit(w);
         w.PlayB();
         QTest::mouseClick(w.E().Restore, Qt::LeftButton);
       },
       true},
      {"the editor's patch sent by its window, then clicked again",
       [&](EditorOnA& w) {
         gtEdit(w);
         w.PlayB();
         w.form.Commands().ClickPatch(0, 0);
         w.form.Commands().ClickPatch(0, 0);
       },
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EditorOnA w(kGT8);
    TestForm& other = w.rig.UserForm(kGT8, {{0, 0, false, "PATCH A"}});
    const Buffer copy = other.Document().AllPatches()[0]->Patch();
    ASSERT_EQ(copy, w.A());
    other.Commands().ClickPatch(0, 0);
    ASSERT_EQ(w.UnitHolds(copy), "");
    row.steps(w);
    ASSERT_TRUE(w.rig.midi.link.editLink);
    ASSERT_EQ(w.UnitHolds(row.pedalsAtZero ? EditLinkHeld(w.A(), kGT8) : w.A()), "");
    other.Commands().ClickPatch(0, 0);
    EXPECT_EQ(w.Sent() > 0, row.pedalsAtZero);
    EXPECT_EQ(w.unit.Holds(copy), "");
  }
}

// The editor's commands act on the patch the editor holds, also after a click on B made B the
// window's current patch: Restore goes back to A as its window holds it (with a change kept into
// it), OK and the close box's Yes write into A, >> goes on from A, Cancel leaves A as it was. The
// unit ends playing what the editor then shows, also B opened or stepped to after the editor had
// the unit play A again; once the editor is gone, the window's current patch.
TEST(UnitFollowsEditor, AfterAClickOnAnotherPatchTheEditorsCommandsActOnItsOwn) {
  using Step = std::function<void(EditorOnA&)>;
  const Step none = [](EditorOnA&) {};
  const Step knob = [](EditorOnA& w) { TurnFirstKnob(w.E()); };
  const Step keptAndKnob = [](EditorOnA& w) {
    TurnFirstKnob(w.E());
    // A double click on A answered Yes keeps the change in A and loads A again.
    w.rig.messages.answer = MessageAnswer::kYes;
    w.rig.Open(w.form, 0, 0);
    ASSERT_EQ(w.rig.messages.asked.size(), 1u);
    TurnFirstKnob(w.E());
  };
  const struct {
    const char* what;
    Step before;  // made before the click on B
    Step command;
    bool written;      // A takes the editor's change
    bool editorOpen;
    int editorOn;      // the patch the editor then holds: 1 A, 2 B
    bool unitOnB;      // the unit then plays B; else A as its window then holds it
  } rows[] = {
      {"Restore without a change", none, [](EditorOnA& w) { QTest::mouseClick(w.E().Restore, Qt::LeftButton); },
       false, true, 1, false},
      {"Restore after a change kept into A", keptAndKnob,
       [](EditorOnA& w) { QTest::mouseClick(w.E().Restore, Qt::LeftButton); }, false, true, 1, false},
      {"OK", knob, [](EditorOnA& w) { QTest::mouseClick(w.E().Save, Qt::LeftButton); }, true, false, 1, false},
      // The double click's first click has the unit play A as stored; the change kept into A then
      // is played too.
      {"A double-clicked again, its change kept", knob,
       [](EditorOnA& w) {
         w.rig.messages.answer = MessageAnswer::kYes;
         w.rig.Open(w.form, 0, 0);
         EXPECT_EQ(w.rig.messages.asked.size(), 1u);
       },
       true, true, 1, false},
      {"the close box answered Yes", knob,
       [](EditorOnA& w) {
         w.rig.messages.answer = MessageAnswer::kYes;
         EXPECT_FALSE(w.E().close());
       },
       true, false, 1, false},
      {">>", knob, [](EditorOnA& w) { QTest::mouseClick(w.E().GoToNext, Qt::LeftButton); }, true, true, 2, true},
      {"Cancel", knob, [](EditorOnA& w) { QTest::mouseClick(w.E().Cancel, Qt::LeftButton); }, false, false, 1, true},
      // The editor had the unit play A whole again and then holds no change: Cancel, OK and the
      // close box leave the unit with B, the window's current patch.
      {"Cancel after Restore", none,
       [](EditorOnA& w) {
         QTest::mouseClick(w.E().Restore, Qt::LeftButton);
         ASSERT_EQ(w.UnitHolds(w.A()), "");
         QTest::mouseClick(w.E().Cancel, Qt::LeftButton);
       },
       false, false, 1, true},
      {"Cancel after a change turned back", none,
       [](EditorOnA& w) {
         w.SwitchBlockTwice();
         QTest::mouseClick(w.E().Cancel, Qt::LeftButton);
       },
       false, false, 1, true},
      {"OK after GT edit", none,
       [](EditorOnA& w) {
         QTest::mouseClick(w.E().GTEdit, Qt::LeftButton);
         ASSERT_TRUE(w.rig.midi.link.editLink);
         QTest::mouseClick(w.E().Save, Qt::LeftButton);
       },
       false, false, 1, true},
      {"the close box after Restore", none,
       [](EditorOnA& w) {
         QTest::mouseClick(w.E().Restore, Qt::LeftButton);
         EXPECT_FALSE(w.E().close());
         EXPECT_TRUE(w.rig.messages.asked.empty());
       },
       false, false, 1, true},
      // B, the window's current patch, opened in the editor after the unit played A again: the
      // unit plays B as the editor shows it.
      {"B opened with Edit after Restore", none,
       [](EditorOnA& w) {
         QTest::mouseClick(w.E().Restore, Qt::LeftButton);
         w.form.Commands().ExecuteCommand(kCmdEdit);
       },
       false, true, 2, true},
      {"B opened from a block of the details panel after a change turned back", none,
       [](EditorOnA& w) {
         w.SwitchBlockTwice();
         QTest::mouseClick(EditorRig::Panel(w.form).RowName(0), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
       },
       false, true, 2, true},
      // >> from A goes to B, which the window already shows and sends no more.
      {">> after Restore", none,
       [](EditorOnA& w) {
         QTest::mouseClick(w.E().Restore, Qt::LeftButton);
         QTest::mouseClick(w.E().GoToNext, Qt::LeftButton);
       },
       false, true, 2, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EditorOnA w(kGT8);
    row.before(w);
    if (::testing::Test::HasFatalFailure()) return;
    w.rig.messages.asked.clear();
    const Buffer a = w.A(), b = w.B(), edited = w.S().EditBuffer;
    w.PlayB();
    row.command(w);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(w.A(), row.written ? edited : a);
    EXPECT_EQ(w.B(), b);
    EXPECT_EQ(w.E().isVisible(), row.editorOpen);
    EXPECT_EQ(w.S().SourcePatch(), w.Doc().AllPatches()[static_cast<size_t>(row.editorOn - 1)].get());
    if (row.editorOpen) {
      const cPatch& held = *w.S().SourcePatch();
      EXPECT_EQ(w.S().EditBuffer, held.Patch());
      EXPECT_EQ(w.E().windowTitle().toStdString(),
                "  " + w.Doc().Caption() + "  :  Patch " + held.Number() + "  :  " + held.Name());
    }
    EXPECT_EQ(w.UnitHolds(row.unitOnB ? w.B() : w.A()), "");
  }
}

// OK after a change the unit heard as it was made: the unit plays the patch as OK writes it
// already and is sent nothing more.
TEST(UnitFollowsEditor, OKSendsNothingWhileTheUnitPlaysTheEditorsPatch) {
  EditorOnA w(kGT8);
  TurnFirstKnob(w.E());
  const Buffer edited = w.S().EditBuffer;
  ASSERT_EQ(w.UnitHolds(edited), "");
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  EXPECT_EQ(w.A(), edited);
  EXPECT_EQ(w.Sent(), 0u);
}

// The bank window of the editor's patch closes, its changes dropped: the unit that plays them gets
// the patch back as the window held it; one that plays another window's patch since keeps it.
TEST(UnitFollowsEditor, AClosingBankWindowTakesBackOnlyTheEditorsChangesTheUnitPlays) {
  const struct {
    const char* what;
    bool change;       // a knob turned in the editor
    bool otherWindow;  // then a click in another bank window of the model
  } rows[] = {
      {"the unit plays the editor's change", true, false},
      {"the unit plays another window's patch after a change", true, true},
      {"the unit plays another window's patch, no change", false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EditorOnA w(kGT8);
    const Buffer a = w.A();
    if (row.change) TurnFirstKnob(w.E());
    Buffer playing = w.S().EditBuffer;
    if (row.otherWindow) {
      TestForm& other = w.rig.UserForm(kGT8, {{2, 3, false, "ELSEWHERE"}});
      other.Commands().ClickPatch(2, 3);
      playing = other.Document().onePatch()->Patch();
    }
    ASSERT_EQ(w.UnitHolds(playing), "");
    w.form.Document().SetFileChanged(false);
    w.rig.messages.answer = MessageAnswer::kNo;
    EXPECT_TRUE(w.form.close());
    EXPECT_EQ(w.rig.messages.asked.size(), row.change ? 1u : 0u);
    EXPECT_FALSE(w.E().isVisible());
    EXPECT_EQ(w.UnitHolds(row.otherWindow ? playing : a), "");
  }
}

// The editor on preset X of a preset window, whose one preset patch a click then refills with
// preset Y: the unit plays Y, the editor stays on X under X's title.
struct EditorOnPreset {
  EditorRig rig;
  LinkUnitSender toLink{rig.midi.link};
  TestForm& presets;
  UnitTempPatch unit{kGT8};
  int32_t firstLine = 0;
  int32_t x = 0;  // X's position in the window
  Buffer stored{};
  std::string title;
  std::vector<std::vector<uint8_t>> steps;  // the patch changes that stepped the unit to X

  EditorOnPreset() : presets(rig.PresetForm(kGT8)) {
    rig.unit.forward = &toLink;
    rig.midi.settings.syncPatchNum = true;
    firstLine = Doc().FirstPresetBank();
    rig.Open(presets, firstLine + 1, 2);
    E().show();
    E().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&E()));
    x = Doc().PatchIndexPosition();
    stored = Doc().onePatch()->Patch();
    title = E().windowTitle().toStdString();
    EXPECT_EQ(S().EditBuffer, stored);
    EXPECT_EQ(UnitHolds(stored), "");
  }
  ~EditorOnPreset() { rig.unit.forward = nullptr; }
  EditForm& E() { return rig.editor; }
  EditorState& S() { return rig.editor.State(); }
  BankDocument& Doc() { return presets.Document(); }
  std::string UnitHolds(const Buffer& patch) {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    steps.clear();
    for (const LoopbackMidi::Sent& s : rig.midi.bus.SentMessages())
      if (!s.bytes.empty() && ((s.bytes[0] & 0xF0) == 0xB0 || (s.bytes[0] & 0xF0) == 0xC0)) steps.push_back(s.bytes);
    unit.Take(rig.midi.link, rig.midi.bus.SentMessages());
    rig.midi.bus.ClearSent();
    return unit.Holds(patch);
  }
  // Another type chosen on the FX1 block's type selector: a change of X the unit plays.
  void ChooseType() {
    QTest::mouseClick(E().OnOff2[0], Qt::LeftButton);
    ASSERT_EQ(S().TypeSelectorKind, 14);
    rig.midi.clock.Advance(EditorState::kLockOutMs);
    QWidget* type = E().SubFxImage[S().EditBuffer[2] == S().FirstVisibleType ? 1 : 0];
    const QPoint at(5, 5);
    QMouseEvent over(QEvent::MouseMove, at, type->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(type, &over);
    QTest::mouseClick(type, Qt::LeftButton, {}, at);
    ASSERT_NE(S().EditBuffer, stored);
  }
  // A click on preset Y, far from X: the unit plays Y.
  void PlayY() {
    const std::vector<std::vector<uint8_t>> toX = steps;
    presets.Commands().ClickPatch(firstLine + 3, 0);
    ASSERT_NE(Doc().onePatch()->Patch(), stored);
    ASSERT_EQ(UnitHolds(Doc().onePatch()->Patch()), "");
    ASSERT_NE(steps, toX);
    steps = toX;
  }
  // The preset at a position of the window, as the preset table holds it.
  Buffer PresetAt(int32_t position) {
    const int32_t perLine = Doc().LastPatchInBank() + 1;
    cPatch p;
    const int32_t line = firstLine + (position - 1) / perLine;
    EXPECT_TRUE(CopyPresetBytes(*rig.data.Tables(kGT8), line, (position - 1) % perLine, p));
    return p.Patch();
  }
};

// In a preset window the editor keeps the preset it was opened on after a click on another preset:
// >> and << step from it, Cancel and the close box send nothing where the editor changed nothing,
// Restore (whose button a preset window leaves off) goes back to it, and a change made after the
// click has the unit play it whole, stepped to its own number.
TEST(UnitFollowsEditor, InAPresetWindowTheEditorKeepsThePresetItHolds) {
  for (bool forwards : {true, false}) {
    SCOPED_TRACE(forwards ? ">>" : "<<");
    EditorOnPreset w;
    w.PlayY();
    QTest::mouseClick(forwards ? w.E().GoToNext : w.E().GoToPrev, Qt::LeftButton);
    const int32_t to = w.x + (forwards ? 1 : -1);
    EXPECT_EQ(w.Doc().PatchIndexPosition(), to);
    EXPECT_EQ(w.S().EditBuffer, w.PresetAt(to));
    EXPECT_EQ(w.UnitHolds(w.PresetAt(to)), "");
  }
  // Ended after a click on Y, the editor leaves the unit with Y; after a change of X, the unit
  // plays X as the window holds it (a preset's changes are never written; OK is off).
  const struct {
    const char* what;
    std::function<void(EditorOnPreset&)> end;
  } ends[] = {
      {"Cancel", [](EditorOnPreset& w) { QTest::mouseClick(w.E().Cancel, Qt::LeftButton); }},
      {"the close box", [](EditorOnPreset& w) { EXPECT_FALSE(w.E().close()); }},
  };
  for (const auto& end : ends)
    for (bool changed : {false, true}) {
      SCOPED_TRACE(std::string(end.what) + (changed ? " after a change" : " after a click on Y"));
      EditorOnPreset w;
      if (changed) w.ChooseType();
      else w.PlayY();
      if (::testing::Test::HasFatalFailure()) return;
      const Buffer y = w.Doc().onePatch()->Patch();
      ASSERT_EQ(w.UnitHolds(changed ? w.S().EditBuffer : y), "");
      w.rig.unit.sent.clear();
      end.end(w);
      EXPECT_FALSE(w.E().isVisible());
      EXPECT_TRUE(w.rig.messages.asked.empty());
      if (changed) EXPECT_EQ(w.UnitHolds(w.stored), "");
      else EXPECT_TRUE(w.rig.unit.sent.empty());
    }
  {
    SCOPED_TRACE("Restore");
    EditorOnPreset w;
    w.ChooseType();
    w.PlayY();
    const Buffer y = w.Doc().onePatch()->Patch();
    const Buffer changed = w.S().EditBuffer;
    ASSERT_FALSE(w.E().Restore->Enabled());
    QTest::mouseClick(w.E().Restore, Qt::LeftButton);
    EXPECT_EQ(w.S().EditBuffer, changed);
    EXPECT_EQ(w.UnitHolds(y), "");
    w.E().Commands().commands.Restore_Click();
    EXPECT_EQ(w.S().EditBuffer, w.stored);
    EXPECT_EQ(w.E().windowTitle().toStdString(), w.title);
    EXPECT_EQ(w.UnitHolds(w.stored), "");
  }
  {
    SCOPED_TRACE("a type chosen after the click");
    EditorOnPreset w;
    const std::vector<std::vector<uint8_t>> toX = w.steps;
    ASSERT_EQ(toX.size(), 2u);
    w.PlayY();
    w.ChooseType();
    EXPECT_EQ(w.UnitHolds(w.S().EditBuffer), "");
    EXPECT_EQ(w.steps, toX);
    EXPECT_EQ(w.E().windowTitle().toStdString(), w.title);
  }
}

}  // namespace
}  // namespace tnr::testing
