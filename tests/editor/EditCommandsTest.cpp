// The editor's header and commands on the real window over a real bank window: the patch name and
// the GT-10 category typed into their entries (what the edit buffer, the system data and the unit
// get), and OK, Cancel, Restore, << and >> and "GT edit" (what the bank window and the unit get).
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "EditorRig.h"
#include "UnitTempPatch.h"
#include "bank/UnitSender.h"
#include "controls/Button.h"
#include "controls/Heading.h"
#include "model/AddressMap.h"
#include "model/Ansi.h"

namespace tnr::testing {
namespace {

using Messages = std::vector<std::vector<uint8_t>>;

// A bank window of `model` with patches at `places`, the one at `open` (1-based) double-clicked
// into the shown, active editor. With `onLink` what the window sends leaves the editor's MIDI link
// too, as in the program: the unit then hears the window's patches and the editor's changes alike.
struct Editing {
  EditorRig rig;
  LinkUnitSender toLink{rig.midi.link};
  TestForm* form = nullptr;

  Editing(int32_t model, std::vector<Place> places, int open = 1, bool onLink = false) {
    if (onLink) rig.unit.forward = &toLink;
    form = &rig.UserForm(model, places);
    const cPatch& p = *Doc().AllPatches()[static_cast<size_t>(open - 1)];
    rig.Open(*form, Doc().BankToSlot(p.Bank()), p.num());
    E().show();
    E().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&E()));
    // The name entry stands on the chain frame of the master pages.
    E().MasterFrame->show();
    rig.midi.bus.ClearSent();
    rig.unit.sent.clear();
  }
  // The windows close with the rig, after the sender.
  ~Editing() { rig.unit.forward = nullptr; }
  EditForm& E() { return rig.editor; }
  EditorState& S() { return rig.editor.State(); }
  BankDocument& Doc() { return form->Document(); }
  EditCommands& Commands() { return rig.editor.Commands().commands; }
  Messages Sent() {
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    Messages out;
    for (const auto& m : rig.midi.bus.SentMessages()) out.push_back(m.bytes);
    rig.midi.bus.ClearSent();
    return out;
  }
  std::vector<uint8_t> At(int32_t address, std::vector<uint8_t> data) {
    return rig.midi.link.BuildMessage(address, data, S().Model, MidiLink::kDataSet);
  }
  std::vector<uint8_t> DT1(int32_t index, std::vector<uint8_t> data) {
    return At(ParamIndexToAddress(index, S().PatchBaseAddress, S().Model), data);
  }
  // Types `text` into an entry as the user does, then leaves it with Enter.
  void Type(QLineEdit* entry, const QString& text) {
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    // Each character as its own key, also those no key of the test's keyboard has.
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(entry, &press);
    }
    QTest::keyClick(entry, Qt::Key_Return);
  }
  std::string Bytes(int first, int n) const {
    std::string s;
    for (int i = first; i < first + n; ++i) s.push_back(static_cast<char>(rig.editor.State().EditBuffer[static_cast<size_t>(i)]));
    return s;
  }
};

std::vector<uint8_t> AsBytes(const std::string& s) { return {s.begin(), s.end()}; }

// ---- the name ----

TEST(PatchName, ATypedNameIsStoredPaddedAndSentOnceWhenItChanged) {
  Editing w(kGT3, {{0, 0, false, "OLD NAME"}});
  EditForm& e = w.E();
  EXPECT_EQ(e.NameEntry->text(), "OLD NAME");
  w.Type(e.NameEntry, "ABC");
  EXPECT_EQ(QApplication::focusWidget(), e.Heading1);
  EXPECT_EQ(w.Bytes(220, 11), "ABC        ");
  EXPECT_EQ(e.NameEntry->text(), "ABC");
  EXPECT_EQ(w.Sent(), Messages{w.DT1(220, AsBytes("ABC        "))});
  // Left again without typing (or with blanks added at the end): nothing goes.
  e.NameEntry->setFocus();
  QTest::keyClicks(e.NameEntry, "  ");
  e.Heading1->setFocus();
  EXPECT_TRUE(w.Sent().empty());
  // Esc puts the stored name back and sends nothing.
  e.NameEntry->setFocus();
  QTest::keyClicks(e.NameEntry, "XYZ");
  QTest::keyClick(e.NameEntry, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), e.Heading1);
  EXPECT_EQ(w.Bytes(220, 11), "ABC        ");
  EXPECT_EQ(e.NameEntry->text().trimmed(), "ABC");
  EXPECT_TRUE(w.Sent().empty());
  // Nothing reached the bank window.
  EXPECT_EQ(w.Doc().onePatch(1)->Name(), "OLD NAME");
}

TEST(PatchName, AStoredNameWithLeadingBlanksIsShownWithoutAndStoredWithoutOnLeaving) {
  Editing w(kGT8, {{0, 0, false, "  LEAD"}});
  EditForm& e = w.E();
  EXPECT_EQ(e.NameEntry->text(), "LEAD");
  e.NameEntry->setFocus();
  e.Heading1->setFocus();
  EXPECT_EQ(w.Bytes(500, 16), "LEAD            ");
  EXPECT_EQ(w.Sent(), Messages{w.DT1(500, AsBytes("LEAD            "))});
}

TEST(PatchName, AGT5RenameIsFollowedByTheTakeByte) {
  Editing w(kGT5, {{0, 0}});
  w.Type(w.E().NameEntry, "CRUNCH");
  EXPECT_EQ(w.Sent(), (Messages{w.DT1(342, AsBytes("CRUNCH     ")), w.At(0x0A000600, {0})}));
}

// The unit's names are 7-bit: the two guillemets are its codes 126 and 127, other characters past
// 127 are stored as "?", and a byte 255 reads as "?".
TEST(PatchName, CharactersBeyondTheUnitsAreMappedBothWays) {
  Editing w(kGT10, {{0, 0}});
  PatchNaming& naming = w.E().Commands().naming;
  struct Row {
    std::string typed;  // ANSI
    std::string stored;
  } rows[] = {
      {"a\xBB" "b", "a\x7E" "b"}, {"\xAB", "\x7F"}, {"\xFF", "?"}, {Utf8ToAnsi("caf\xC3\xA9"), "caf?"},
  };
  for (const Row& r : rows) {
    naming.SetPatchName(r.typed);
    EXPECT_EQ(w.Bytes(0, static_cast<int>(r.stored.size())), r.stored) << r.typed;
  }
  w.S().EditBuffer[0] = 127;
  w.S().EditBuffer[1] = 255;
  w.S().EditBuffer[2] = 126;
  EXPECT_EQ(naming.PatchName().substr(0, 3), "\xAB?\xBB");
  // Typed on the keyboard: "é" reaches the unit as "?", never as a masked byte.
  w.Type(w.E().NameEntry, QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
  EXPECT_EQ(w.Bytes(0, 3), "?t?");
  EXPECT_EQ(w.E().NameEntry->text(), "?t?");
  EXPECT_EQ(w.Sent(), Messages{w.DT1(0, AsBytes("?t?             "))});
}

// OK pressed while the name is still being typed: the name goes back with the patch.
TEST(PatchName, ANameStillBeingTypedIsKeptByOK) {
  Editing w(kGT6, {{0, 0}});
  w.E().NameEntry->setFocus();
  w.E().NameEntry->setText("TYPED");
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  EXPECT_EQ(w.Doc().onePatch(1)->Name(), "TYPED");
  EXPECT_FALSE(w.E().isVisible());
}

// ---- the GT-10 category ----

struct CategoryEditing : Editing {
  CategoryEditing() : Editing(kGT10, {{0, 0}}) {
    for (int c = 0; c < 10; ++c) {
      const std::string name = "USER " + std::to_string(c) + "  ";
      for (int k = 0; k < 8; ++k) rig.store.Set(19361 + 8 * c + k, static_cast<uint8_t>(name[k]));
    }
    rig.data.textTables[120] = {"FIXED 10", "FIXED 11"};
    S().EditBuffer[16] = 0;
    RunHook(E().Hooks().ShowPatchCategory);
    Sent();
  }
};

TEST(PatchCategory, TheSelectorStoresTheCategorySendsItLiveAndShowsItsName) {
  CategoryEditing w;
  EditForm& e = w.E();
  EXPECT_EQ(e.CategorySelect->value(), 19);
  EXPECT_EQ(e.Category->text(), "USER 0");
  // The arrow up raises the category.
  QTest::mouseClick(e.CategorySelect, Qt::LeftButton, {}, QPoint(e.CategorySelect->width() / 2, 3));
  EXPECT_EQ(e.CategorySelect->value(), 18);
  EXPECT_EQ(w.S().EditBuffer[16], 1);
  EXPECT_EQ(e.Category->text(), "USER 1");
  EXPECT_FALSE(e.Category->isReadOnly());
  EXPECT_EQ(e.Category->palette().color(QPalette::Text), QColor(0x10, 0x30, 0x88));
  EXPECT_EQ(w.Sent(), Messages{w.DT1(16, {1})});
  // The fixed categories are read-only and grey.
  e.CategorySelect->setValue(9);
  EXPECT_EQ(w.S().EditBuffer[16], 10);
  EXPECT_EQ(e.Category->text(), "FIXED 10");
  EXPECT_TRUE(e.Category->isReadOnly());
  EXPECT_EQ(e.Category->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Disabled, QPalette::Text));
  EXPECT_EQ(w.Sent(), Messages{w.DT1(16, {10})});
  // Esc in the entry runs the choice again.
  e.Category->setFocus();
  QTest::keyClick(e.Category, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), e.Heading1);
  // The same byte goes again, the patch unchanged.
  EXPECT_EQ(w.Sent(), Messages{w.DT1(16, {10})});
  EXPECT_EQ(w.S().EditBuffer[16], 10);
  // A fixed category's entry takes no rename.
  e.Category->setFocus();
  e.Category->setText("MINE");
  e.Heading1->setFocus();
  EXPECT_EQ(w.rig.store.Get(19361 + 80), 0);
  EXPECT_TRUE(w.Sent().empty());
}

TEST(PatchCategory, AUserCategoryRenameGoesToTheSystemDataAndOnceToTheUnit) {
  CategoryEditing w;
  EditForm& e = w.E();
  e.CategorySelect->setValue(16);
  ASSERT_EQ(w.S().EditBuffer[16], 3);
  w.Sent();
  w.Type(e.Category, "ABCD");
  std::string stored;
  for (int i = 19385; i <= 19392; ++i) stored.push_back(static_cast<char>(w.rig.store.Get(i)));
  EXPECT_EQ(stored, "ABCD    ");
  EXPECT_EQ(w.Sent(), Messages{w.rig.midi.link.BuildMessage(RolandAddress(0, 0, 2, 0x18), AsBytes("ABCD    "), kGT10,
                                                              MidiLink::kDataSet)});
  // Left again unchanged: nothing.
  e.Category->setFocus();
  QTest::keyClick(e.Category, Qt::Key_Return);
  EXPECT_TRUE(w.Sent().empty());
  // What a name cannot hold is stored as "?", and shown so.
  w.Type(e.Category, "A~B");
  EXPECT_EQ(w.rig.store.Get(19386), '?');
  EXPECT_EQ(e.Category->text(), "A?B");
  EXPECT_EQ(w.Sent().size(), 1u);
  // The patch itself is not changed by a rename.
  EXPECT_EQ(w.S().EditBuffer[16], 3);
}

// A user category whose name the system data holds as zeros (or has not yet received) shows an
// empty name, the same on every open; the user passing through its entry stores and sends nothing.
TEST(PatchCategory, AnEmptyUserCategoryNameShowsEmptyOnEveryOpen) {
  EditorRig rig;
  TestForm& form = rig.UserForm(kGT10, {{0, 0}, {0, 1}});
  for (int i : {1, 2}) form.Document().onePatch(i)->SetData(16, 4);
  EditForm& e = rig.editor;
  for (int i : {1, 2, 1}) {
    SCOPED_TRACE(i);
    rig.Open(form, 0, i - 1);
    e.show();
    // The category stands on the chain and noise suppressor page.
    if (e.State().PageCode != 1080) RunHook(e.Hooks().OnOff2_Click, int16_t{12});
    ASSERT_EQ(e.State().PageCode, 1080);
    // The user clicks into the entry and leaves it with Enter.
    e.Category->setFocus();
    QTest::keyClick(e.Category, Qt::Key_Return);
    EXPECT_EQ(e.Category->text(), "");
    for (int k = 0; k < 8; ++k) EXPECT_EQ(rig.store.Get(19361 + 32 + k), 0) << k;
    rig.midi.clock.Advance(MidiLink::kLiveMs);
    rig.midi.clock.RunUntilIdle(60000);
    EXPECT_TRUE(rig.midi.bus.SentMessages().empty());
    rig.midi.bus.ClearSent();
  }
  // A name that ends early shows what it has.
  for (int k = 0; k < 3; ++k) rig.store.Set(19361 + 32 + k, static_cast<uint8_t>("Fuz"[k]));
  rig.Open(form, 0, 1);
  ASSERT_EQ(e.State().PageCode, 1080);
  EXPECT_EQ(e.Category->text(), "Fuz");
}

// ---- the commands ----

// Five patches of a bank window, some deleted; the editor on patch `from` steps once.
struct StepRow {
  int from;
  bool forwards;
  std::vector<int> deleted;
  int to;
};

TEST(EditCommands, SteppingSkipsDeletedPatchesAndWrapsRound) {
  const StepRow rows[] = {
      {5, true, {}, 1},        {1, false, {}, 5},       {3, true, {4, 5}, 1},
      {3, true, {4, 5, 1}, 2}, {2, false, {1}, 5},      {3, false, {1, 2, 4, 5}, 3},
  };
  for (const StepRow& r : rows) {
    std::vector<Place> places{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}};
    Editing w(kGT8, places, r.from);
    for (int d : r.deleted) w.Doc().onePatch(d)->SetDeleted(true);
    QTest::mouseClick(r.forwards ? w.E().GoToNext : w.E().GoToPrev, Qt::LeftButton);
    EXPECT_EQ(w.Doc().PatchIndexPosition(), r.to) << r.from;
    EXPECT_EQ(w.S().SourcePatch(), w.Doc().onePatch(r.to)) << r.from;
    const cPatch& p = *w.Doc().onePatch(r.to);
    EXPECT_EQ(w.E().windowTitle().toStdString(),
              "  " + w.Doc().Caption() + "  :  Patch " + p.Number() + "  :  " + p.Name()) << r.from;
  }
}

// << and >> are there only while the bank window holds a second patch to step to: a deleted one
// does not count; a delete or an undelete in the bank window while the patch is edited shows when
// the user comes back to the editor.
TEST(EditCommands, TheStepButtonsNeedASecondPatchThatIsNotDeleted) {
  auto stepping = [](EditForm& e) {
    EXPECT_EQ(e.GoToPrev->Enabled(), e.GoToNext->Enabled());
    return e.GoToNext->Enabled();
  };
  Editing one(kGT8, {{0, 0}, {0, 1, true}});
  EXPECT_FALSE(stepping(one.E()));
  const auto before = one.Doc().onePatch(1)->Patch();
  QTest::mouseClick(one.E().GoToNext, Qt::LeftButton);
  EXPECT_EQ(one.S().SourcePatch(), one.Doc().onePatch(1));
  EXPECT_EQ(one.Doc().onePatch(1)->Patch(), before);

  Editing w(kGT8, {{0, 0}, {0, 1}});
  EXPECT_TRUE(stepping(w.E()));
  // The user deletes the other patch in the bank window and comes back.
  QWidget elsewhere;
  auto away = [&elsewhere] {
    elsewhere.show();
    elsewhere.activateWindow();
    return QTest::qWaitForWindowActive(&elsewhere);
  };
  auto back = [&w] {
    w.E().activateWindow();
    return QTest::qWaitForWindowActive(&w.E());
  };
  ASSERT_TRUE(away());
  w.form->Commands().DeletePatchAt(BankCommands::kPatchOfCell, 0, 1, true);
  ASSERT_TRUE(w.Doc().onePatch(2)->Deleted());
  ASSERT_TRUE(back());
  EXPECT_FALSE(stepping(w.E()));
  // And undeletes it.
  ASSERT_TRUE(away());
  w.Doc().onePatch(2)->SetDeleted(false);
  ASSERT_TRUE(back());
  EXPECT_TRUE(stepping(w.E()));
}

// Every patch deleted (also the edited one): the search stops after a round and the editing goes
// on where it was, nothing written.
TEST(EditCommands, SteppingWithEveryPatchDeletedStaysWithTheEdit) {
  Editing w(kGT8, {{0, 0}, {0, 1}, {0, 2}}, 2);
  const auto before = w.Doc().onePatch(2)->Patch();
  w.S().EditBuffer[20] ^= 1;
  for (int i = 1; i <= 3; ++i) w.Doc().onePatch(i)->SetDeleted(true);
  QTest::mouseClick(w.E().GoToNext, Qt::LeftButton);
  QTest::mouseClick(w.E().GoToPrev, Qt::LeftButton);
  EXPECT_EQ(w.S().SourcePatch(), w.Doc().onePatch(2));
  EXPECT_NE(w.S().EditBuffer[20], before[20]);
  EXPECT_EQ(w.Doc().onePatch(2)->Patch(), before);
}

// Positions past 255 step like any other.
TEST(EditCommands, SteppingInAWindowOfThreeHundredPatches) {
  std::vector<Place> places;
  for (int k = 0; k < 300; ++k) places.push_back({(k / 4) % 50, k % 4, k < 100});
  Editing w(kGT10, places, 290);
  ASSERT_EQ(w.Doc().PatchIndexPosition(), 290);
  QTest::mouseClick(w.E().GoToNext, Qt::LeftButton);
  EXPECT_EQ(w.Doc().PatchIndexPosition(), 291);
  EXPECT_EQ(w.S().SourcePatch(), w.Doc().onePatch(291));
  // From the last, round to the first that is not deleted.
  Editing last(kGT10, places, 300);
  QTest::mouseClick(last.E().GoToNext, Qt::LeftButton);
  EXPECT_EQ(last.Doc().PatchIndexPosition(), 101);
}

// >> writes back only the bytes that differ, the patch is marked changed and the file with it, so
// that closing the window asks to save; without an edit nothing is written.
TEST(EditCommands, SteppingWritesBackOnlyAnEdit) {
  Editing plain(kGT6, {{0, 0}, {0, 1}});
  const auto first = plain.Doc().onePatch(1)->Patch();
  QTest::mouseClick(plain.E().GoToNext, Qt::LeftButton);
  EXPECT_EQ(plain.Doc().onePatch(1)->Patch(), first);
  EXPECT_FALSE(plain.Doc().onePatch(1)->Modified());
  EXPECT_FALSE(plain.Doc().FileChanged());
  EXPECT_FALSE(plain.Doc().SaveStatus());

  Editing w(kGT6, {{0, 0}, {0, 1}});
  w.S().EditBuffer[30] = static_cast<uint8_t>(w.S().EditBuffer[30] ^ 3);
  const uint8_t edited = w.S().EditBuffer[30];
  QTest::mouseClick(w.E().GoToNext, Qt::LeftButton);
  EXPECT_EQ(w.Doc().onePatch(1)->Data(30), edited);
  EXPECT_TRUE(w.Doc().onePatch(1)->Modified());
  EXPECT_TRUE(w.Doc().FileChanged());
  // The second patch is edited now; Cancel on it loses nothing of the first.
  EXPECT_EQ(w.S().SourcePatch(), w.Doc().onePatch(2));
  QTest::mouseClick(w.E().Cancel, Qt::LeftButton);
  EXPECT_TRUE(w.Doc().FileChanged());
  EXPECT_EQ(w.Doc().onePatch(1)->Data(30), edited);
}

// A preset window is only looked at: >> shows the next preset and writes nothing.
TEST(EditCommands, SteppingInAPresetWindowShowsTheNextPresetAndWritesNothing) {
  EditorRig rig;
  TestForm& presets = rig.PresetForm(kGT8);
  BankDocument& doc = presets.Document();
  rig.Open(presets, doc.FirstPresetBank() + 1, 3);
  const int32_t at = doc.PatchIndexPosition();
  rig.editor.State().EditBuffer[40] ^= 1;
  QTest::mouseClick(rig.editor.GoToNext, Qt::LeftButton);
  EXPECT_EQ(doc.PatchIndexPosition(), at + 1);
  EXPECT_FALSE(doc.SaveStatus());
  const cPatch& p = *doc.onePatch();
  EXPECT_EQ(rig.editor.State().EditBuffer, p.Patch());
  EXPECT_EQ(rig.editor.windowTitle().toStdString(),
            "  Viewing " + doc.Caption() + "  :  Patch " + p.Number() + "  :  " + p.Name());
}

// OK writes the edit into the edited patch, even after the window made another patch current.
TEST(EditCommands, OKWritesIntoTheEditedPatchAndClosesTheEditor) {
  Editing w(kGT8, {{0, 0}, {0, 1}});
  w.S().EditBuffer[40] = static_cast<uint8_t>(w.S().EditBuffer[40] ^ 5);
  const auto edited = w.S().EditBuffer;
  const auto second = w.Doc().onePatch(2)->Patch();
  w.form->Commands().ClickPatch(0, 1);
  ASSERT_EQ(w.Doc().onePatch(), w.Doc().onePatch(2));
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  EXPECT_EQ(w.Doc().onePatch(1)->Patch(), edited);
  EXPECT_EQ(w.Doc().onePatch(2)->Patch(), second);
  EXPECT_TRUE(w.Doc().onePatch(1)->Modified());
  EXPECT_TRUE(w.Doc().FileChanged());
  EXPECT_FALSE(w.E().isVisible());
  EXPECT_FALSE(w.rig.midi.link.updateLink);
}

// Restore and Cancel have the unit play the patch as the bank window holds it, once, and only
// after an edit (which the unit heard); Restore keeps editing with the window's save status as it
// was at the load, Cancel ends it with the save status cleared.
TEST(EditCommands, RestoreAndCancelResendThePatchOnlyAfterAnEdit) {
  for (bool cancel : {false, true}) {
    for (bool edit : {false, true}) {
      Editing w(kGT10, {{0, 0}, {0, 1}}, 1, true);
      w.Doc().SetSaveStatus(true);
      w.S().InitialSaveStatus = true;
      const auto held = w.Doc().onePatch(1)->Patch();
      if (edit) TurnFirstKnob(w.E());
      QTest::mouseClick(cancel ? w.E().Cancel : w.E().Restore, Qt::LeftButton);
      ASSERT_EQ(w.rig.unit.sent.size(), edit ? 1u : 0u) << cancel << edit;
      if (edit) {
        EXPECT_EQ(w.rig.unit.sent[0].bytes, held);
      }
      EXPECT_EQ(w.Doc().onePatch(1)->Patch(), held);
      EXPECT_EQ(w.Doc().SaveStatus(), !cancel);
      EXPECT_EQ(w.E().isVisible(), !cancel);
      if (!cancel) {
        EXPECT_EQ(w.S().EditBuffer, held);
      }
      EXPECT_EQ(w.rig.midi.link.updateLink, !cancel);
    }
  }
}

// The bank window closes while its patch is edited: the edit counts as a change of the set, and
// answered No it is cancelled, its patch unchanged.
TEST(EditCommands, ClosingTheOwnersWindowCancelsTheEdit) {
  Editing w(kGT5, {{0, 0}}, 1, true);
  const auto held = w.Doc().onePatch(1)->Patch();
  TurnFirstKnob(w.E());
  w.form->Document().SetFileChanged(false);
  w.rig.messages.answer = MessageAnswer::kNo;
  EXPECT_TRUE(w.form->close());
  EXPECT_EQ(w.rig.messages.asked.size(), 1u);
  EXPECT_EQ(w.Doc().onePatch(1)->Patch(), held);
  EXPECT_FALSE(w.E().isVisible());
  ASSERT_EQ(w.rig.unit.sent.size(), 1u);
  EXPECT_EQ(w.rig.unit.sent[0].bytes, held);
  EXPECT_EQ(w.rig.calls.back(), "cancel");
}

// "GT edit" does nothing while the editor's output is closed; with it open the button stays down
// while the pedals edit, and OK lets them go first.
TEST(EditCommands, GTEditNeedsTheUpdateLink) {
  Editing w(kGT8, {{0, 0}});
  bool off = false;
  w.rig.midi.link.SetUpdateLink(off);
  QTest::mouseClick(w.E().GTEdit, Qt::LeftButton);
  EXPECT_FALSE(w.rig.midi.link.editLink);
  EXPECT_FALSE(w.E().GTEdit->ButtonLockedDown());
  bool on = true;
  w.rig.midi.link.SetUpdateLink(on);
  QTest::mouseClick(w.E().GTEdit, Qt::LeftButton);
  EXPECT_TRUE(w.rig.midi.link.editLink);
  EXPECT_TRUE(w.E().GTEdit->ButtonLockedDown());
  QTest::mouseClick(w.E().Save, Qt::LeftButton);
  EXPECT_FALSE(w.rig.midi.link.editLink);
  EXPECT_FALSE(w.E().GTEdit->ButtonLockedDown());
}

}  // namespace
}  // namespace tnr::testing
