// The editor loses no edit, on the user's path over the real bank window and its document: a
// patch double-clicked into the editor and changed there, then its bank window closed, the patch
// renamed in the window, another patch double-clicked, a plug-in ending, the patch deleted,
// replaced or converted in the window, or OK pressed again after a save. Questions are answered
// through the program's message boxes.
#include <QApplication>
#include <QInputDialog>
#include <algorithm>

#include "../bank/PictureRig.h"
#include "../files/FilesTestSupport.h"
#include "../support/TempFolder.h"
#include "EditorRig.h"
#include "UnitTempPatch.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/Heading.h"
#include "midi/PatchSenders.h"
#include "model/Ansi.h"

namespace tnr::testing {
namespace {

namespace fs = std::filesystem;
using Buffer = std::array<uint8_t, kPatchBytes>;

// Renames the window's selected patch through its Rename command.
void RenameSelected(TestForm& f, const QString& name) {
  WhenDialogOpens<QInputDialog>([name](QInputDialog& d) {
    d.setTextValue(name);
    d.accept();
  });
  f.Commands().ExecuteCommand(kCmdRename);
}

// A bank window of `model` with the patches at `places`, the first double-clicked into the
// editor and changed there with a knob. What the window sends goes out through the editor's MIDI
// link, as in the program.
struct ChangedInEditor {
  EditorRig rig;
  LinkUnitSender toLink{rig.midi.link};
  TestForm& form;
  UnitTempPatch unit;
  Buffer held{};    // the patch as its window holds it
  Buffer edited{};  // the editor's buffer after the change

  ChangedInEditor(int32_t model, const std::vector<Place>& places) : form(rig.UserForm(model, places)), unit(model) {
    rig.unit.forward = &toLink;
    rig.Open(form, Doc().BankToSlot(Patch(1).Bank()), Patch(1).num());
    Doc().SetFileChanged(false);
    held = Patch(1).Patch();
    TurnFirstKnob(E());
    edited = E().State().EditBuffer;
    // The window's send and the live change have reached the unit.
    EXPECT_EQ(UnitPlaysOtherThan(edited), "");
    EXPECT_NE(unit.OtherThan(held), "");
    rig.unit.sent.clear();
  }
  // The windows close with the rig, after the sender.
  ~ChangedInEditor() { rig.unit.forward = nullptr; }
  EditForm& E() { return rig.editor; }
  BankDocument& Doc() { return form.Document(); }
  cPatch& Patch(int position) { return *Doc().AllPatches()[static_cast<size_t>(position - 1)]; }
  // Messages are UTF-8; patch names ANSI.
  std::string KeepQuestion(int position) {
    return "Keep the changes made in the editor to patch " + Patch(position).Number() + " \"" +
           AnsiToUtf8(Patch(position).Name()) + "\"?";
  }
  // What left the editor's MIDI output since the last look.
  size_t SentOnLink() {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    const size_t n = rig.midi.bus.SentMessages().size();
    unit.Take(rig.midi.link, rig.midi.bus.SentMessages());
    rig.midi.bus.ClearSent();
    return n;
  }
  // The bank window takes the edited patch away: "deleted", "replaced" by a pasted copy of the
  // patch at `source`, or "converted" with the whole set to the GT-10.
  void TakeTheEditedPatchAway(const std::string& how, int source) {
    BankCommands& c = form.Commands();
    if (how == "deleted") {
      c.ExecuteCommand(kCmdDelete);
    } else if (how == "replaced") {
      c.ClickPatch(0, source);
      c.ExecuteCommand(kCmdCopy);
      c.ClickPatch(0, 0);
      c.ExecuteCommand(kCmdPaste);
    } else {
      Doc().ConvertFileFormat(kGT10);
    }
  }
  // Where the unit, once everything waiting has left, plays other bytes than `patch`.
  std::string UnitPlaysOtherThan(const Buffer& patch) {
    SentOnLink();
    return unit.OtherThan(patch);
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

// The editor's own close box with a change asks as a double click on another patch does: Yes
// writes the change into its patch as OK does, No drops it as Cancel does and the unit plays the
// patch as its window holds it, Cancel leaves the editor open with its change, which the unit
// goes on playing and OK still writes. Without a change it closes as Cancel, unasked.
TEST(KeptEdits, TheEditorsCloseBoxAsksAboutItsChange) {
  for (MessageAnswer answer : {MessageAnswer::kYes, MessageAnswer::kNo, MessageAnswer::kCancel}) {
    const auto row = static_cast<int>(answer);
    // A name with the unit's arrows (ANSI "»" and "«") reads right in the question.
    ChangedInEditor w(kGT8, {{0, 0, false, "\xBBLEAD\xAB"}, {0, 1}});
    w.rig.messages.answer = answer;
    EXPECT_FALSE(w.E().close()) << row;
    ASSERT_EQ(w.rig.messages.asked.size(), 1u) << row;
    EXPECT_EQ(w.rig.messages.asked[0].text,
              "Keep the changes made in the editor to patch " + w.Patch(1).Number() + " \"\xC2\xBBLEAD\xC2\xAB\"?");
    EXPECT_EQ(w.rig.messages.asked[0].icon, MessageIcon::kQuestion);
    const bool kept = answer == MessageAnswer::kYes;
    EXPECT_EQ(w.Patch(1).Patch(), kept ? w.edited : w.held) << row;
    EXPECT_EQ(w.Patch(1).Modified(), kept) << row;
    EXPECT_EQ(w.Doc().FileChanged(), kept) << row;
    EXPECT_EQ(w.UnitPlaysOtherThan(answer == MessageAnswer::kNo ? w.held : w.edited), "") << row;
    EXPECT_EQ(w.E().isVisible(), answer == MessageAnswer::kCancel) << row;
    if (answer == MessageAnswer::kCancel) {
      EXPECT_EQ(w.E().State().EditBuffer, w.edited);
      QTest::mouseClick(w.E().Save, Qt::LeftButton);
      EXPECT_EQ(w.Patch(1).Patch(), w.edited);
    }
  }
  {
    // A click on another patch of the grid has the unit play that one; Cancel leaves the editor
    // with its change, which the unit then plays again.
    ChangedInEditor w(kGT8, {{0, 0}, {0, 1}});
    w.form.Commands().ClickPatch(0, 1);
    ASSERT_EQ(w.UnitPlaysOtherThan(w.Patch(2).Patch()), "");
    w.rig.messages.answer = MessageAnswer::kCancel;
    EXPECT_FALSE(w.E().close());
    EXPECT_TRUE(w.E().isVisible());
    EXPECT_EQ(w.UnitPlaysOtherThan(w.edited), "");
  }
  ChangedInEditor w(kGT8, {{0, 0}, {0, 1}});
  QTest::mouseClick(w.E().Restore, Qt::LeftButton);
  w.SentOnLink();
  w.rig.unit.sent.clear();
  EXPECT_FALSE(w.E().close());
  EXPECT_TRUE(w.rig.messages.asked.empty());
  EXPECT_FALSE(w.E().isVisible());
  EXPECT_EQ(w.Patch(1).Patch(), w.held);
  EXPECT_FALSE(w.Doc().FileChanged());
  EXPECT_EQ(w.UnitPlaysOtherThan(w.held), "");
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
// as it was. The click before has the unit play the clicked patch, and the answer has it play
// what the editor shows: after Yes or No the loaded patch, which the unit plays already, after
// Cancel the editor's patch again.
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
      ASSERT_EQ(w.rig.unit.sent.size(), answer == MessageAnswer::kCancel ? 2u : 1u) << row;
      EXPECT_EQ(w.rig.unit.sent[0].bytes, target.Patch()) << row;
      const bool kept = answer == MessageAnswer::kYes;
      EXPECT_EQ(w.Patch(1).Patch(), kept ? w.edited : w.held) << row;
      EXPECT_EQ(w.Patch(1).Modified(), kept) << row;
      EXPECT_EQ(w.Doc().FileChanged(), kept) << row;
      if (answer == MessageAnswer::kCancel) {
        EXPECT_EQ(w.E().State().SourcePatch(), &w.Patch(1)) << row;
        EXPECT_EQ(w.E().State().EditBuffer, w.edited) << row;
        EXPECT_TRUE(w.E().isVisible());
        EXPECT_EQ(w.rig.unit.sent[1].bytes, w.edited) << row;
        EXPECT_EQ(w.rig.unit.sent[1].address, EditTempAddress(kGT8)) << row;
        EXPECT_EQ(w.UnitPlaysOtherThan(w.edited), "") << row;
      } else {
        EXPECT_EQ(w.E().State().SourcePatch(), &target) << row;
        EXPECT_EQ(w.E().State().EditBuffer, target.Patch()) << row;
        EXPECT_EQ(w.UnitPlaysOtherThan(target.Patch()), "") << row;
      }
    }
  }
}

// A plug-in or sub-window changed the patch while the editor holds a change of it: the editor
// asks before it loads the patch again. Yes keeps both changes, No only the plug-in's; Cancel
// leaves the editor as it was, and its OK then keeps both. The unit ends playing what the editor
// shows.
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
        EXPECT_EQ(w.UnitPlaysOtherThan(both), "");
        break;
      case MessageAnswer::kNo:
        EXPECT_EQ(w.Patch(1).Patch(), plugInOnly);
        EXPECT_EQ(s.EditBuffer, plugInOnly);
        EXPECT_EQ(w.UnitPlaysOtherThan(plugInOnly), "");
        break;
      case MessageAnswer::kCancel:
        EXPECT_EQ(w.Patch(1).Patch(), plugInOnly);
        EXPECT_EQ(s.EditBuffer, w.edited);
        EXPECT_EQ(w.UnitPlaysOtherThan(w.edited), "");
        QTest::mouseClick(w.E().Save, Qt::LeftButton);
        EXPECT_EQ(w.Patch(1).Patch(), both);
        break;
    }
    EXPECT_TRUE(w.Patch(1).Modified());
  }
}

// A plug-in wrote the patch the editor shows: the editor takes the patch as written, and its
// Restore then notes no change of the patch, so that the next plug-in, writing nothing on
// another patch, marks nothing.
TEST(KeptEdits, RestoreAfterAPlugInWroteThePatchNotesNoChange) {
  EditorRig rig;
  TestForm& f = rig.UserForm(kGT8, {{0, 0}, {0, 1}});
  BankDocument& doc = f.Document();
  rig.Open(f, 0, 0);
  const auto value = static_cast<uint8_t>(doc.onePatch(1)->Data(30) ^ 1);
  doc.SetData(30, value);
  f.PlugInExiting();
  ASSERT_EQ(rig.editor.State().EditBuffer[30], value);
  EXPECT_TRUE(doc.onePatch(1)->Modified());
  QTest::mouseClick(rig.editor.Restore, Qt::LeftButton);
  EXPECT_FALSE(doc.SaveStatus());
  f.Commands().ClickPatch(0, 1);
  f.PlugInExiting();
  EXPECT_FALSE(doc.onePatch(2)->Modified());
}

// A plug-in changed the window's shown patch, which the window only shows (as it shows a patch
// received from the unit), while the editor shows another of its patches: the editor takes the
// changed patch, and the unit, which plays the editor's patch, hears nothing of it.
TEST(KeptEdits, APlugInsChangeOfAPatchOnlyShownIsNotSentWhenTheEditorTakesIt) {
  EditorRig rig;
  TestForm& f = rig.UserForm(kGT8, {{0, 0}, {0, 1}});
  BankDocument& doc = f.Document();
  rig.Open(f, 0, 0);
  ASSERT_TRUE(rig.editor.isVisible());
  doc.ShowUnplayed(2);
  rig.unit.sent.clear();
  const auto value = static_cast<uint8_t>(doc.onePatch(2)->Data(30) ^ 1);
  doc.SetData(30, value);
  f.PlugInExiting();
  EXPECT_EQ(rig.editor.State().SourcePatch(), doc.onePatch(2));
  EXPECT_EQ(rig.editor.State().EditBuffer[30], value);
  EXPECT_TRUE(doc.onePatch(2)->Modified());
  EXPECT_TRUE(rig.unit.sent.empty());
}

// OK after the bank window deleted, replaced or converted the edited patch: one line says so,
// nothing is written into any patch and nothing is sent. With no change left to lose (Restore
// first), OK says nothing.
TEST(KeptEdits, OKAfterTheEditedPatchLeftItsWindowSaysSoAndSendsNothing) {
  for (const char* change : {"deleted", "replaced", "converted"}) {
    ChangedInEditor w(kGT8, {{0, 0}, {0, 1}});
    w.TakeTheEditedPatchAway(change, 1);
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
  ChangedInEditor w(kGT8, {{0, 0}, {0, 1}});
  QTest::mouseClick(w.E().Restore, Qt::LeftButton);
  w.TakeTheEditedPatchAway("deleted", 1);
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  EXPECT_TRUE(w.rig.messages.shown.empty());
  EXPECT_FALSE(w.E().isVisible());
}

// Cancel after the bank window deleted, replaced or converted the edited patch: the window then
// shows no patch, or one that nobody played (a conversion only shows it): nothing is sent.
TEST(KeptEdits, CancelAfterTheEditedPatchLeftItsWindowSendsNothing) {
  for (const char* change : {"deleted", "replaced", "converted"}) {
    ChangedInEditor w(kGT8, {{0, 0}, {0, 1}});
    w.TakeTheEditedPatchAway(change, 1);
    w.rig.unit.sent.clear();
    w.SentOnLink();
    QTest::mouseClick(w.E().Cancel, Qt::LeftButton);
    EXPECT_FALSE(w.E().isVisible()) << change;
    EXPECT_TRUE(w.rig.unit.sent.empty()) << change;
    EXPECT_EQ(w.SentOnLink(), 0u) << change;
  }
}

// >> after the bank window deleted, replaced or converted the edited patch: the same line as OK
// says the editor's change was not written back, nothing is written into any patch and nothing
// is sent for the gone patch; the step then goes on from the gone patch's place to the next one,
// which the unit plays.
TEST(KeptEdits, AStepFromAPatchGoneFromItsWindowSaysSoAndGoesOn) {
  for (const char* change : {"deleted", "replaced", "converted"}) {
    ChangedInEditor w(kGT8, {{0, 0, false, "FIRST"}, {0, 1, false, "SECOND"}, {0, 2, false, "THIRD"}});
    w.TakeTheEditedPatchAway(change, 2);
    ASSERT_EQ(w.E().Commands().commands.PatchInPlace(), nullptr) << change;
    std::vector<Buffer> before;
    for (const auto& p : w.Doc().AllPatches()) before.push_back(p->Patch());
    w.rig.unit.sent.clear();
    w.SentOnLink();
    QTest::mouseClick(w.E().GoToNext, Qt::LeftButton);
    ASSERT_EQ(w.rig.messages.shown.size(), 1u) << change;
    EXPECT_EQ(w.rig.messages.shown[0].text,
              "The edited patch is no longer in its bank window: the editor's changes were not written back.");
    EXPECT_EQ(w.rig.messages.shown[0].icon, MessageIcon::kExclamation);
    EXPECT_TRUE(w.rig.messages.asked.empty()) << change;
    for (size_t k = 0; k < before.size(); ++k) EXPECT_EQ(w.Doc().AllPatches()[k]->Patch(), before[k]) << change;
    const cPatch& second = w.Patch(2);
    ASSERT_EQ(second.Name(), "SECOND");
    EXPECT_EQ(w.E().State().SourcePatch(), &second) << change;
    EXPECT_EQ(w.E().State().EditBuffer, second.Patch()) << change;
    ASSERT_EQ(w.rig.unit.sent.size(), 1u) << change;
    EXPECT_EQ(w.rig.unit.sent[0].bytes, second.Patch()) << change;
    EXPECT_TRUE(w.E().isVisible());
  }
}

// A rename in the bank window while the editor holds the patch: the name entry shows the new name
// and the unit, which the window's send gave the patch without the editor's change, plays the
// editor's patch with the new name. A name the editor gave the patch is the editor's change: it
// stays in the entry, on the unit, and OK writes it.
TEST(KeptEdits, TheNameEntryFollowsARenameUnlessTheEditorNamedThePatch) {
  for (bool namedInEditor : {false, true}) {
    ChangedInEditor w(kGT10, {{0, 0, false, "OLD NAME"}, {0, 1}});
    EditForm& e = w.E();
    if (namedInEditor) {
      e.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
      e.NameEntry->setFocus();
      e.NameEntry->selectAll();
      QTest::keyClicks(e.NameEntry, "MY NAME");
      QTest::keyClick(e.NameEntry, Qt::Key_Return);
      ASSERT_EQ(e.NameEntry->text(), "MY NAME");
    }
    RenameSelected(w.form, "NEW NAME");
    const std::string name = namedInEditor ? "MY NAME" : "NEW NAME";
    EXPECT_EQ(e.NameEntry->text().toStdString(), name) << namedInEditor;
    Buffer shown = w.edited;
    cPatch named;
    named.SetPatchFormat(kGT10);
    named.MoveDataFromArray(0, kPatchBytes - 1, shown, 0);
    named.SetName(name);
    shown = named.Patch();
    EXPECT_EQ(e.State().EditBuffer, shown) << namedInEditor;
    EXPECT_EQ(w.UnitPlaysOtherThan(shown), "") << namedInEditor;
    QTest::mouseClick(e.Save, Qt::LeftButton);
    EXPECT_EQ(w.Patch(1).Patch(), shown) << namedInEditor;
  }
}

// A double click on the patch the editor holds, while the editor holds a change of it: the cell
// is already current, so the click sends nothing; the answer still leaves the unit playing what
// the editor then shows (No: the patch as the window holds it; Yes: with the change written in).
TEST(KeptEdits, ADoubleClickOnTheEditedPatchLeavesTheUnitPlayingWhatTheEditorShows) {
  for (MessageAnswer answer : {MessageAnswer::kYes, MessageAnswer::kNo}) {
    ChangedInEditor w(kGT8, {{0, 0}, {0, 1}});
    w.rig.messages.answer = answer;
    w.rig.Open(w.form, 0, 0);
    ASSERT_EQ(w.rig.messages.asked.size(), 1u);
    EXPECT_EQ(w.rig.messages.asked[0].text, w.KeepQuestion(1));
    const Buffer shown = answer == MessageAnswer::kYes ? w.edited : w.held;
    EXPECT_EQ(w.E().State().EditBuffer, shown);
    EXPECT_EQ(w.Patch(1).Patch(), shown);
    EXPECT_EQ(w.UnitPlaysOtherThan(shown), "") << static_cast<int>(answer);
  }
}

// The editor on a preset of a preset window: a type chosen on its type selector reaches the unit,
// which then plays other than the stored preset. A double click on the same preset shows the
// stored preset in the editor again and has the unit play it again too.
TEST(KeptEdits, ADoubleClickOnTheSamePresetHasTheUnitPlayWhatTheEditorShows) {
  struct PresetInEditor {
    EditorRig rig;
    LinkUnitSender toLink{rig.midi.link};
    PresetInEditor() { rig.unit.forward = &toLink; }
    ~PresetInEditor() { rig.unit.forward = nullptr; }
  } w;
  EditorRig& rig = w.rig;
  TestForm& presets = rig.PresetForm(kGT8);
  const int32_t bank = presets.Document().FirstPresetBank();
  rig.Open(presets, bank, 0);
  EditForm& e = rig.editor;
  const Buffer stored = presets.Document().onePatch()->Patch();
  ASSERT_EQ(e.State().EditBuffer, stored);
  // The FX1 block's types; the one after the stored one chosen once the window takes clicks.
  QTest::mouseClick(e.OnOff2[0], Qt::LeftButton);
  ASSERT_EQ(e.State().TypeSelectorKind, 14);
  rig.midi.clock.Advance(EditorState::kLockOutMs);
  QWidget* type = e.SubFxImage[stored[2] == e.State().FirstVisibleType ? 1 : 0];
  const QPoint at(5, 5);
  QMouseEvent over(QEvent::MouseMove, at, type->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(type, &over);
  QTest::mouseClick(type, Qt::LeftButton, {}, at);
  ASSERT_NE(e.State().EditBuffer, stored);
  UnitTempPatch unit(kGT8);
  auto unitPlaysOtherThan = [&](const Buffer& patch) {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    unit.Take(rig.midi.link, rig.midi.bus.SentMessages());
    rig.midi.bus.ClearSent();
    return unit.OtherThan(patch);
  };
  EXPECT_NE(unitPlaysOtherThan(stored), "");

  rig.Open(presets, bank, 0);
  EXPECT_TRUE(rig.messages.asked.empty());
  EXPECT_EQ(e.State().EditBuffer, stored);
  EXPECT_EQ(unitPlaysOtherThan(stored), "");
}

// A name typed in the editor and not yet taken with Enter is a change like any other: a double
// click on another patch asks about it, closing the bank window asks to save it, and the editor's
// close box asks to keep it; Yes keeps it.
TEST(KeptEdits, ANameStillBeingTypedIsAChange) {
  auto typeName = [](EditForm& e, const char* name) {
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.NameEntry->setFocus();
    e.NameEntry->selectAll();
    QTest::keyClicks(e.NameEntry, name);
  };
  {
    ChangedInEditor w(kGT10, {{0, 0, false, "OLD NAME"}, {0, 1}});
    QTest::mouseClick(w.E().Restore, Qt::LeftButton);
    typeName(w.E(), "TYPED");
    const std::string question = w.KeepQuestion(1);
    w.rig.messages.answer = MessageAnswer::kYes;
    w.rig.Open(w.form, 0, 1);
    ASSERT_EQ(w.rig.messages.asked.size(), 1u);
    EXPECT_EQ(w.rig.messages.asked[0].text, question);
    EXPECT_EQ(w.Patch(1).Name(), "TYPED");
  }
  {
    ChangedInEditor w(kGT10, {{0, 0, false, "OLD NAME"}, {0, 1}});
    QTest::mouseClick(w.E().Restore, Qt::LeftButton);
    typeName(w.E(), "CLOSING");
    TempFolder folder;
    w.form.dialog.answerPath = folder / "closed.syx";
    w.rig.messages.answer = MessageAnswer::kYes;
    const std::string question = "Save " + w.form.windowTitle().toStdString();
    EXPECT_TRUE(w.form.close());
    ASSERT_EQ(w.rig.messages.asked.size(), 1u);
    EXPECT_EQ(w.rig.messages.asked[0].text, question);
    Targets file;
    CountingQuestion yes;
    ASSERT_TRUE(file.Parse(ReadFile(folder / "closed.syx"), yes));
    ASSERT_EQ(file.patches.size(), 2u);
    EXPECT_EQ(file.patches[0]->Name(), "CLOSING");
  }
  {
    ChangedInEditor w(kGT10, {{0, 0, false, "OLD NAME"}, {0, 1}});
    QTest::mouseClick(w.E().Restore, Qt::LeftButton);
    typeName(w.E(), "CLOSE BOX");
    const std::string question = w.KeepQuestion(1);
    w.rig.messages.answer = MessageAnswer::kYes;
    EXPECT_FALSE(w.E().close());
    ASSERT_EQ(w.rig.messages.asked.size(), 1u);
    EXPECT_EQ(w.rig.messages.asked[0].text, question);
    EXPECT_EQ(w.Patch(1).Name(), "CLOSE BOX");
  }
}

// The editor's title names the patch it holds by the name it holds: a name taken in the editor,
// which a rename in the bank window then leaves the editor's, Restore's name, and after a
// plug-in's end has loaded another patch of the window into the editor (the grid's current patch
// had moved on), that patch, which OK then writes.
TEST(KeptEdits, TheTitleNamesThePatchTheEditorHolds) {
  ChangedInEditor w(kGT10, {{0, 0, false, "VAN HALEN"}, {0, 1, false, "SECOND"}});
  EditForm& e = w.E();
  auto titleOf = [&](int position, const std::string& name) {
    return "  " + w.Doc().Caption() + "  :  Patch " + w.Patch(position).Number() + "  :  " + name;
  };
  ASSERT_EQ(e.windowTitle().toStdString(), titleOf(1, "VAN HALEN"));
  e.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
  e.NameEntry->setFocus();
  e.NameEntry->selectAll();
  QTest::keyClicks(e.NameEntry, "VH Brown Sound");
  QTest::keyClick(e.NameEntry, Qt::Key_Return);
  EXPECT_EQ(e.windowTitle().toStdString(), titleOf(1, "VH Brown Sound"));
  RenameSelected(w.form, "NEW NAME");
  EXPECT_EQ(e.windowTitle().toStdString(), titleOf(1, "VH Brown Sound"));
  QTest::mouseClick(e.Restore, Qt::LeftButton);
  EXPECT_EQ(e.windowTitle().toStdString(), titleOf(1, "NEW NAME"));

  w.form.Commands().ClickPatch(0, 1);
  w.Doc().SetData(30, static_cast<uint8_t>(w.Patch(2).Data(30) ^ 1));
  w.form.PlugInExiting();
  ASSERT_EQ(e.State().SourcePatch(), &w.Patch(2));
  EXPECT_EQ(e.windowTitle().toStdString(), titleOf(2, "SECOND"));
  TurnFirstKnob(e);
  const Buffer edited = e.State().EditBuffer;
  QTest::mouseClick(e.Save, Qt::LeftButton);
  EXPECT_EQ(w.Patch(2).Patch(), edited);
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
