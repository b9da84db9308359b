// The editor loses no edit, on the user's path over the real bank window and its document: a
// patch double-clicked into the editor and changed there, then its bank window closed, the patch
// renamed in the window, another patch double-clicked, a plug-in ending, the patch deleted,
// replaced or converted in the window, or OK pressed again after a save. Questions are answered
// through the program's message boxes.
#include <QApplication>
#include <QInputDialog>
#include <QWheelEvent>

#include "../bank/PictureRig.h"
#include "../files/FilesTestSupport.h"
#include "../support/TempFolder.h"
#include "EditorRig.h"
#include "controls/Button.h"
#include "controls/Heading.h"
#include "controls/RKnob.h"

namespace tnr::testing {
namespace {

namespace fs = std::filesystem;
using Buffer = std::array<uint8_t, kPatchBytes>;

// Turns the page's first knob one notch with the wheel, as the user does.
void TurnFirstKnob(EditForm& e) {
  RKnob* knob = e.RKnob1[0];
  ASSERT_TRUE(knob->isVisible());
  const QPoint over(10, 10);
  QMouseEvent move(QEvent::MouseMove, over, knob->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(knob, &move);
  const Buffer before = e.State().EditBuffer;
  const QPointF at(200, 200);
  QWheelEvent wheel(at, e.mapToGlobal(at), QPoint(), QPoint(0, knob->Value() < knob->Max() ? 120 : -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&e, &wheel);
  ASSERT_NE(e.State().EditBuffer, before);
}

// Renames the window's selected patch through its Rename command.
void RenameSelected(TestForm& f, const QString& name) {
  WhenDialogOpens<QInputDialog>([name](QInputDialog& d) {
    d.setTextValue(name);
    d.accept();
  });
  f.Commands().ExecuteCommand(kCmdRename);
}

// A bank window of `model` with the patches at `places`, the first double-clicked into the
// editor and changed there with a knob.
struct ChangedInEditor {
  EditorRig rig;
  TestForm& form;
  Buffer held{};    // the patch as its window holds it
  Buffer edited{};  // the editor's buffer after the change

  ChangedInEditor(int32_t model, const std::vector<Place>& places) : form(rig.UserForm(model, places)) {
    rig.Open(form, Doc().BankToSlot(Patch(1).Bank()), Patch(1).num());
    Doc().SetFileChanged(false);
    held = Patch(1).Patch();
    TurnFirstKnob(E());
    edited = E().State().EditBuffer;
    rig.unit.sent.clear();
  }
  EditForm& E() { return rig.editor; }
  BankDocument& Doc() { return form.Document(); }
  cPatch& Patch(int position) { return *Doc().AllPatches()[static_cast<size_t>(position - 1)]; }
  std::string KeepQuestion(int position) {
    return "Keep the changes made in the editor to patch " + Patch(position).Number() + " \"" +
           Patch(position).Name() + "\"?";
  }
  // What left the editor's MIDI output since the last look.
  size_t SentOnLink() {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    const size_t n = rig.midi.bus.SentMessages().size();
    rig.midi.bus.ClearSent();
    return n;
  }
};

// Closing the bank window asks first, the editor's change counting as a change of the set;
// Cancel keeps the window and the editor as they are, Yes writes the change into the patch and
// saves it, No drops it and has the unit play the patch as the window holds it.
TEST(KeptEdits, ClosingTheBankWindowAsksFirstAndEndsTheEditingOnlyWhenItCloses) {
  for (MessageAnswer answer : {MessageAnswer::kCancel, MessageAnswer::kYes, MessageAnswer::kNo}) {
    ChangedInEditor w(kGT8, {{0, 0, false, "CLOSING"}, {0, 1}});
    TempFolder folder;
    const std::string saved = folder / "closed.syx";
    w.form.dialog.answerPath = saved;
    w.rig.messages.answer = answer;
    const std::string question = "Save " + w.form.windowTitle().toStdString();
    const bool closed = w.form.close();
    ASSERT_EQ(w.rig.messages.asked.size(), 1u);
    EXPECT_EQ(w.rig.messages.asked[0].text, question);
    EXPECT_EQ(closed, answer != MessageAnswer::kCancel);
    EXPECT_EQ(w.rig.host.closeCancelled, answer == MessageAnswer::kCancel);
    if (answer == MessageAnswer::kCancel) {
      EXPECT_TRUE(w.E().isVisible());
      EXPECT_EQ(w.E().Owner(), &w.Doc());
      EXPECT_EQ(w.E().State().EditBuffer, w.edited);
      EXPECT_EQ(w.Patch(1).Patch(), w.held);
      EXPECT_TRUE(w.rig.unit.sent.empty());
      // The change is still there for OK.
      QTest::mouseClick(w.E().Save, Qt::LeftButton);
      EXPECT_EQ(w.Patch(1).Patch(), w.edited);
      EXPECT_TRUE(w.Doc().FileChanged());
      w.Doc().SetFileChanged(false);
      continue;
    }
    EXPECT_FALSE(w.E().isVisible());
    if (answer == MessageAnswer::kYes) {
      Targets file;
      CountingQuestion yes;
      ASSERT_TRUE(file.Parse(ReadFile(saved), yes));
      ASSERT_EQ(file.patches.size(), 2u);
      EXPECT_EQ(file.patches[0]->Patch(), w.edited);
      // Nothing to undo on the unit: it plays the patch as saved.
      EXPECT_TRUE(w.rig.unit.sent.empty());
    } else {
      EXPECT_FALSE(fs::exists(saved));
      ASSERT_EQ(w.rig.unit.sent.size(), 1u);
      EXPECT_EQ(w.rig.unit.sent[0].bytes, w.held);
    }
  }
}

// OK marks the patch it writes; once the set is saved, OK or a step without a change, on that
// patch or another, after Restore too, marks nothing.
TEST(KeptEdits, OKWithoutAChangeAfterASaveMarksNothing) {
  ChangedInEditor w(kGT6, {{0, 0}, {0, 1}});
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  ASSERT_TRUE(w.Patch(1).Modified());
  ASSERT_TRUE(w.Doc().FileChanged());
  TempFolder folder;
  w.form.dialog.answerPath = folder / "set.syx";
  ASSERT_TRUE(w.form.Commands().SaveBankWindow(true));
  ASSERT_FALSE(w.Doc().FileChanged());

  auto unmarked = [&](const char* step) {
    EXPECT_FALSE(w.Doc().FileChanged()) << step;
    EXPECT_FALSE(w.Patch(1).Modified()) << step;
    EXPECT_FALSE(w.Patch(2).Modified()) << step;
  };
  w.rig.Open(w.form, 0, 0);
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  unmarked("OK on the same patch");
  w.rig.Open(w.form, 0, 1);
  QTest::mouseClick(w.E().Restore, Qt::LeftButton);
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  unmarked("Restore and OK on another patch");
  w.rig.Open(w.form, 0, 0);
  QTest::mouseClick(w.E().GoToNext, Qt::LeftButton);
  unmarked(">>");
  QTest::mouseClick(w.E().Restore, Qt::LeftButton);
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  unmarked("Restore and OK after >>");
}

// The patch renamed in the bank window while the editor holds it: OK or >> writes only what the
// editor changed, so the new name stays; the editor's caption shows it at once.
TEST(KeptEdits, ARenameInTheBankWindowSurvivesOKAndTheCaptionFollowsIt) {
  for (bool step : {false, true}) {
    ChangedInEditor w(kGT10, {{0, 0, false, "OLD NAME"}, {0, 1}});
    RenameSelected(w.form, "NEW NAME");
    EXPECT_EQ(w.E().windowTitle().toStdString(),
              "  " + w.Doc().Caption() + "  :  Patch " + w.Patch(1).Number() + "  :  NEW NAME");
    QTest::mouseClick(step ? w.E().GoToNext : w.E().Save, Qt::LeftButton);
    EXPECT_EQ(w.Patch(1).Name(), "NEW NAME") << step;
    Buffer expected = w.edited;
    w.Patch(1).MoveDataToArray(0, 15, expected, 0);
    EXPECT_EQ(w.Patch(1).Patch(), expected) << step;
    EXPECT_TRUE(w.Patch(1).Modified()) << step;
  }
}

// A double click on another patch, of the same window or another, while the editor holds a
// change: Yes writes it into its patch and loads the other, No drops it, Cancel leaves the editor
// as it was. Nothing but the clicked patch reaches the unit.
TEST(KeptEdits, ADoubleClickOnAnotherPatchAsksAboutTheChange) {
  for (bool otherWindow : {false, true}) {
    for (MessageAnswer answer : {MessageAnswer::kYes, MessageAnswer::kNo, MessageAnswer::kCancel}) {
      ChangedInEditor w(kGT8, {{0, 0}, {0, 1, false, "SECOND"}});
      TestForm& other = w.rig.UserForm(kGT8, {{0, 0, false, "ELSEWHERE"}});
      TestForm& to = otherWindow ? other : w.form;
      const cPatch& target = *to.Document().AllPatches()[otherWindow ? 0 : 1];
      w.rig.messages.answer = answer;
      w.rig.Open(to, 0, otherWindow ? 0 : 1);
      const std::string row = std::to_string(otherWindow) + " " + std::to_string(static_cast<int>(answer));
      ASSERT_EQ(w.rig.messages.asked.size(), 1u) << row;
      EXPECT_EQ(w.rig.messages.asked[0].text, w.KeepQuestion(1)) << row;
      EXPECT_EQ(w.rig.messages.asked[0].icon, MessageIcon::kQuestion);
      ASSERT_EQ(w.rig.unit.sent.size(), 1u) << row;
      EXPECT_EQ(w.rig.unit.sent[0].bytes, target.Patch()) << row;
      const bool kept = answer == MessageAnswer::kYes;
      EXPECT_EQ(w.Patch(1).Patch(), kept ? w.edited : w.held) << row;
      EXPECT_EQ(w.Patch(1).Modified(), kept) << row;
      EXPECT_EQ(w.Doc().FileChanged(), kept) << row;
      if (answer == MessageAnswer::kCancel) {
        EXPECT_EQ(w.E().State().SourcePatch(), &w.Patch(1)) << row;
        EXPECT_EQ(w.E().State().EditBuffer, w.edited) << row;
        EXPECT_TRUE(w.E().isVisible());
      } else {
        EXPECT_EQ(w.E().State().SourcePatch(), &target) << row;
        EXPECT_EQ(w.E().State().EditBuffer, target.Patch()) << row;
      }
    }
  }
}

// A plug-in or sub-window changed the patch while the editor holds a change of it: the editor
// asks before it loads the patch again. Yes keeps both changes, No only the plug-in's; Cancel
// leaves the editor as it was, and its OK then keeps both.
TEST(KeptEdits, APlugInsChangeAsksBeforeTheEditorLoadsThePatchAgain) {
  for (MessageAnswer answer : {MessageAnswer::kYes, MessageAnswer::kNo, MessageAnswer::kCancel}) {
    ChangedInEditor w(kGT10, {{0, 0}});
    int byte = 0;
    while (w.edited[static_cast<size_t>(byte)] != w.held[static_cast<size_t>(byte)]) ++byte;
    const uint8_t value = static_cast<uint8_t>(w.held[static_cast<size_t>(byte)] ^ 1);
    Buffer both = w.edited;
    both[static_cast<size_t>(byte)] = value;
    Buffer plugInOnly = w.held;
    plugInOnly[static_cast<size_t>(byte)] = value;
    w.rig.messages.answer = answer;
    w.Doc().SetData(byte, value);
    w.form.PlugInExiting();
    w.Doc().SetSaveStatus(false);
    ASSERT_EQ(w.rig.messages.asked.size(), 1u);
    EXPECT_EQ(w.rig.messages.asked[0].text, w.KeepQuestion(1));
    const EditorState& s = w.E().State();
    switch (answer) {
      case MessageAnswer::kYes:
        EXPECT_EQ(w.Patch(1).Patch(), both);
        EXPECT_EQ(s.EditBuffer, both);
        break;
      case MessageAnswer::kNo:
        EXPECT_EQ(w.Patch(1).Patch(), plugInOnly);
        EXPECT_EQ(s.EditBuffer, plugInOnly);
        break;
      case MessageAnswer::kCancel:
        EXPECT_EQ(w.Patch(1).Patch(), plugInOnly);
        EXPECT_EQ(s.EditBuffer, w.edited);
        QTest::mouseClick(w.E().Save, Qt::LeftButton);
        EXPECT_EQ(w.Patch(1).Patch(), both);
        break;
    }
    EXPECT_TRUE(w.Patch(1).Modified());
  }
}

// OK after the bank window deleted, replaced or converted the edited patch: one line says so,
// nothing is written into any patch and nothing is sent.
TEST(KeptEdits, OKAfterTheEditedPatchLeftItsWindowSaysSoAndSendsNothing) {
  for (const char* change : {"deleted", "replaced", "converted"}) {
    ChangedInEditor w(kGT8, {{0, 0}, {0, 1}});
    BankCommands& c = w.form.Commands();
    const std::string what(change);
    if (what == "deleted") {
      c.ExecuteCommand(kCmdDelete);
    } else if (what == "replaced") {
      c.ClickPatch(0, 1);
      c.ExecuteCommand(kCmdCopy);
      c.ClickPatch(0, 0);
      c.ExecuteCommand(kCmdPaste);
    } else {
      w.Doc().ConvertFileFormat(kGT10);
    }
    ASSERT_EQ(w.E().Commands().commands.PatchInPlace(), nullptr) << change;
    std::vector<Buffer> before;
    for (const auto& p : w.Doc().AllPatches()) before.push_back(p->Patch());
    w.rig.unit.sent.clear();
    w.SentOnLink();
    QTest::mouseClick(w.E().Save, Qt::LeftButton);
    EXPECT_EQ(w.rig.messages.shown.size(), 1u) << change;
    for (const ShownMessage& m : w.rig.messages.shown) {
      EXPECT_EQ(m.text, "The edited patch is no longer in its bank window: the editor's changes were not written back.");
      EXPECT_EQ(m.icon, MessageIcon::kExclamation);
    }
    EXPECT_TRUE(w.rig.unit.sent.empty()) << change;
    EXPECT_EQ(w.SentOnLink(), 0u) << change;
    for (size_t k = 0; k < before.size(); ++k) EXPECT_EQ(w.Doc().AllPatches()[k]->Patch(), before[k]) << change;
    EXPECT_FALSE(w.E().isVisible());
  }
}

// A preset's mark in the page heading belongs to the patch it was applied to: the next patch
// loaded shows none.
TEST(KeptEdits, AnotherPatchLoadedShowsNoPresetMark) {
  WithEditor<WithProgramLook<WithDetailsPanel<FormRig>>> rig;
  TestForm& f = rig.UserForm(kGT8, {{0, 0}, {0, 1}});
  rig.Open(f, 0, 0);
  EditForm& e = rig.editor;
  EditorState& s = e.State();
  std::vector<uint8_t>& rom = rig.data.models[ModelSlot(kGT8)].romBlock;
  for (int j = 0; j < 12; ++j) rom[static_cast<size_t>(4063 + j)] = static_cast<uint8_t>("Warm Clean  "[j]);
  s.EditBuffer[160] = 0;  // channel A
  s.SelectedBlock = -1;
  RunHook(s.hooks.OnOff2_Click, static_cast<int16_t>(5));
  ASSERT_EQ(s.PageCode, 827);
  e.PresetSelection->setCurrentIndex(12);  // the user's choice
  emit e.PresetSelection->activated(12);
  ASSERT_TRUE(e.Heading1->Text().endsWith("   [P1: Warm Clean]")) << e.Heading1->Text().toStdString();

  rig.messages.answer = MessageAnswer::kNo;
  rig.Open(f, 0, 1);
  ASSERT_EQ(s.SourcePatch(), f.Document().onePatch(2));
  EXPECT_EQ(s.SelectedBlock, 5);
  EXPECT_FALSE(e.Heading1->Text().endsWith("]")) << e.Heading1->Text().toStdString();
  for (const std::string& mark : s.BlockPresetText) EXPECT_EQ(mark, "");
}

}  // namespace
}  // namespace tnr::testing
