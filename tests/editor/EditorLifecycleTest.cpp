// The editor window's life: its set-up, activation and the type selector's lock-out, keys,
// painting, the close box, the bank windows it edits for (reloads, closing), and the unload.
#include <QCloseEvent>
#include <QLineEdit>
#include <algorithm>
#include <set>

#include "EditorRig.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/RKnob.h"
#include "files/HelpTopics.h"
#include "midi/PatchSenders.h"
#include "foundation/ShellPainting.h"

namespace tnr::testing {
namespace {

bool SameImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

TEST(EditorLifecycle, TheSetUpMakesTheWindowHiddenWithItsControlsAndStartValues) {
  EditorRig rig;
  EditForm& e = rig.editor;
  const EditorState& s = e.State();
  EXPECT_FALSE(e.isVisible());
  EXPECT_EQ(e.size(), QSize(575, 330));
  EXPECT_EQ(e.Owner(), nullptr);
  EXPECT_EQ(s.SourcePatch(), nullptr);
  EXPECT_EQ(s.PageCode, -998);
  EXPECT_EQ(s.PreviousPageCode, -999);
  EXPECT_EQ(s.AssignChoice, -2);
  EXPECT_EQ(s.TypeSelectorKind, -1);
  EXPECT_EQ(s.SelectedBlock, 0);
  EXPECT_EQ(s.PreviousModel, 0);
  // The range picture in whole pixels; its polygon spans its width.
  EXPECT_EQ(s.RangePictureHeight, 156);
  EXPECT_EQ(s.RangePictureWidth, 71);
  EXPECT_EQ(e.Picture1->size(), QSize(71, 156));
  EXPECT_EQ(s.RangePolygon[0].x, 0);
  EXPECT_EQ(s.RangePolygon[1].x, 71);
  EXPECT_EQ(s.RangePolygon[2].x, 71);
  EXPECT_EQ(s.RangePolygon[3].x, 0);
  EXPECT_EQ(e.FXFrame->palette().color(QPalette::Window), QColor(0xAA, 0xAA, 0xAA));
  for (ClickLabel* marker : e.FxDropImage) EXPECT_TRUE(SameImage(marker->pixmap(), e.ChainInsert[0]));

  // The type selector and the twelve check objects over their pictures and captions.
  ASSERT_NE(s.SubFxChecks, nullptr);
  EXPECT_EQ(e.SubFxImage.size(), 11u);
  const int choices[kPageChecks] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  const auto checks = s.PageChecks();
  for (int k = 0; k < kPageChecks; ++k) {
    ASSERT_NE(checks[k], nullptr);
    EXPECT_EQ(checks[k]->Last(), choices[k] - 1) << k;
    EXPECT_EQ(checks[k]->HSpacing(), choices[k] == 1 ? 720 : 0) << k;
    EXPECT_EQ(checks[k]->VSpacing(), 210) << k;
    EXPECT_EQ(e.CheckImages[k].size(), static_cast<size_t>(choices[k])) << k;
    EXPECT_EQ(e.CheckLabels[k].size(), static_cast<size_t>(choices[k] == 1 ? 1 : choices[k] + 1)) << k;
  }
  EXPECT_EQ(e.CheckImages[4][1]->objectName(), "CImage2a");
  EXPECT_EQ(e.CheckLabels[11][5]->objectName(), "Clabel5b");

  // The pools of the pages, the design texts and the buttons.
  EXPECT_EQ(e.RKnob1.size(), 13u);
  EXPECT_EQ(e.VSlider1.size(), 11u);
  EXPECT_EQ(e.AssLabel[0]->text(), "Trigger source");
  EXPECT_EQ(e.AssLabel[11]->text(), "Amp Control Switch");
  EXPECT_EQ(e.FxIn->text(), "In");
  EXPECT_EQ(e.FxOut->text(), "Out");
  EXPECT_EQ(e.FxMasterName->text(), "Patch name :");
  EXPECT_EQ(e.FxDragInfoLabel->text(), "Drag patch boxes to change position in chain");
  const std::vector<std::tuple<Button*, const char*, const char*>> buttons = {
      {e.AddPreset, "Add", "Save as user preset"},
      {e.Restore, "Restore", "Undo all changes"},
      {e.GTEdit, "GT edit", "Edit with GT EXP/CTL pedals"},
      {e.GoToPrev, "<<", "Save changes and go to previous patch"},
      {e.GoToNext, ">>", "Save changes and go to next patch"},
      {e.Save, "OK", "Save changes and exit editor"},
      {e.Cancel, "Cancel", "Undo changes and exit editor"}};
  for (const auto& [b, text, tip] : buttons) {
    EXPECT_EQ(b->ButtonText(), text);
    EXPECT_EQ(b->toolTip(), tip);
  }
  // The program font goes everywhere but on the block selector's small captions.
  const QString programFace = QString::fromStdString(rig.labelFont.FontName);
  EXPECT_EQ(e.FxMasterName->font().family(), programFace);
  EXPECT_EQ(e.NameEntry->font().family(), programFace);
  EXPECT_NE(e.FxSelLabel[0]->font().family(), programFace);
  EXPECT_LT(e.FxSelLabel[0]->font().pointSizeF(), e.FxMasterName->font().pointSizeF());
}

TEST(EditorLifecycle, ActivationEndsTheEditorLinkAndLocksTheTypeSelectorFor750ms) {
  EditorRig rig;
  EditForm& e = rig.editor;
  EditorState& s = e.State();
  auto& w = rig.UserForm(kGT8, {{0, 0}});
  rig.Open(w, 0, 0);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
  ASSERT_FALSE(s.SubFxChecks->Clickable());
  rig.midi.clock.Advance(750);
  ASSERT_TRUE(s.SubFxChecks->Clickable());

  // The user switches the editor link on, and its pedals have a control in focus.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w) || QTest::qWaitForWindowActive(&e));
  e.hide();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  bool on = true;
  rig.midi.link.SetEditLink(on, s.EditBuffer, s.Model);
  ASSERT_TRUE(rig.midi.link.editLink);
  ASSERT_TRUE(rig.midi.InputOpen());
  e.GTEdit->SetButtonLockedDown(true);
  s.LiveTimer().Start();
  s.WheelTarget = {PageControlKind::kKnob, 0};
  std::vector<int16_t> typeClicks;
  s.SubFxChecks->SetStyle(11, 720, 0);
  s.SubFxChecks->Click = [&](int16_t k) { typeClicks.push_back(k); };
  const size_t sentBefore = rig.midi.bus.SentMessages().size();

  e.show();
  e.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
  EXPECT_FALSE(rig.midi.link.editLink);
  EXPECT_FALSE(rig.midi.InputOpen());
  EXPECT_FALSE(e.GTEdit->ButtonLockedDown());
  EXPECT_FALSE(s.LiveTimer().IsActive());
  EXPECT_TRUE(s.WheelTarget.Empty());
  // The unit is told that editing ends: the pedal parameters get their values back.
  rig.midi.clock.Advance(MidiLink::kLiveMs);
  EXPECT_GT(rig.midi.bus.SentMessages().size(), sentBefore);
  // A click on the type selector changes nothing until 750 ms have passed since the activation.
  rig.midi.clock.Advance(749 - MidiLink::kLiveMs);
  s.SubFxChecks->ClickOn(3);
  EXPECT_TRUE(typeClicks.empty());
  rig.midi.clock.Advance(1);
  EXPECT_TRUE(s.SubFxChecks->Clickable());
  EXPECT_FALSE(s.LockOutTimer().IsActive());
  s.SubFxChecks->ClickOn(3);
  EXPECT_EQ(typeClicks, std::vector<int16_t>{3});
}

TEST(EditorLifecycle, AVisibleEditorTakesTheFocusFromABankWindow) {
  EditorRig rig;
  auto& w = rig.UserForm(kGT6, {{0, 0}});
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  rig.Open(w, 0, 0);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.editor));
  // The bank window comes forward, and the editor takes the focus back from it.
  bool bankFocused = false;
  const QMetaObject::Connection focus =
      QObject::connect(qApp, &QGuiApplication::focusWindowChanged,
                       [&](QWindow* now) { bankFocused = bankFocused || now == w.windowHandle(); });
  w.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return bankFocused && rig.editor.isActiveWindow(); }, 5000))
      << (bankFocused ? "the editor did not take the focus back" : "the bank window never came forward");
  QObject::disconnect(focus);
  // A hidden editor leaves the window the focus.
  rig.editor.hide();
  w.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST(EditorLifecycle, KeysOnTheWindowDoNothingButF1ShowsItsHelp) {
  EditorRig rig;
  auto& w = rig.UserForm(kGT3, {{0, 0}});
  rig.Open(w, 0, 0);
  rig.calls.clear();
  const std::array<uint8_t, kPatchBytes> buffer = rig.editor.State().EditBuffer;
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_PageDown, Qt::Key_F1, Qt::Key_Return})
    QTest::keyClick(&rig.editor, key);
  EXPECT_TRUE(rig.editor.isVisible());
  EXPECT_TRUE(rig.calls.empty());
  EXPECT_EQ(rig.editor.State().EditBuffer, buffer);
  EXPECT_TRUE(rig.host.keys.empty());
  EXPECT_EQ(rig.helps, std::vector<int32_t>{kHelpEditor});
  // Also while the name entry has the focus.
  rig.editor.show();
  rig.editor.NameEntry->setFocus();
  QTest::keyClick(rig.editor.NameEntry, Qt::Key_F1);
  EXPECT_EQ(rig.helps, (std::vector<int32_t>{kHelpEditor, kHelpEditor}));
}

// The help a right click asks for: the type selector's and the assign selector's own topics,
// the editor's on every other control; each a topic of the program (which has its page).
TEST(EditorLifecycle, ARightClickShowsTheHelpOfTheControl) {
  EditorRig rig;
  auto& w = rig.UserForm(kGT8, {{0, 0}});
  rig.Open(w, 0, 0);
  EditForm& e = rig.editor;
  e.show();
  auto rightClick = [&rig](QWidget* c) {
    rig.helps.clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(c, &move);
    QTest::mouseClick(c, Qt::RightButton, {}, QPoint(5, 5));
    return rig.helps;
  };
  // An FX-1 page: the type selector above it.
  ASSERT_EQ(e.State().TypeSelectorKind, 14);
  EXPECT_EQ(rightClick(e.SubFxImage[1]), std::vector<int32_t>{kHelpEditorTypes});
  EXPECT_EQ(rightClick(e.Save), std::vector<int32_t>{kHelpEditor});
  ASSERT_TRUE(e.RKnob1[0]->isVisible());
  EXPECT_EQ(rightClick(e.RKnob1[0]), std::vector<int32_t>{kHelpEditor});
  QTest::mouseClick(e.OnOff2[12], Qt::LeftButton);
  ASSERT_EQ(e.State().TypeSelectorKind, 12);
  EXPECT_EQ(rightClick(e.SubFxImage[2]), std::vector<int32_t>{kHelpEditorAssigns});
  std::set<int32_t> topics;
  for (const SkinnedControl* c : e.findChildren<SkinnedControl*>()) topics.insert(c->HelpId());
  for (int32_t topic : topics)
    EXPECT_NE(std::find(std::begin(kHelpTopics), std::end(kHelpTopics), topic), std::end(kHelpTopics)) << topic;
}

TEST(EditorLifecycle, TheCloseBoxIsTheCancelButtonAndTheWindowStaysLoaded) {
  EditorRig rig;
  auto& w = rig.UserForm(kGT10, {{0, 0}, {1, 0}});
  rig.Open(w, 0, 0);
  rig.editor.SetSource(w.Document(), *w.Document().onePatch(1), 8);
  rig.editor.State().AssignChoice = 4;
  rig.calls.clear();
  EXPECT_FALSE(rig.editor.close());
  EXPECT_EQ(rig.calls, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(rig.editor.State().Unloaded());
  EXPECT_FALSE(rig.editor.isVisible());
  // The Cancel button does the same.
  rig.editor.show();
  QTest::mouseClick(rig.editor.Cancel, Qt::LeftButton);
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"cancel", "cancel"}));
  // Hidden by the Cancel action, it comes back for the next patch on the same block and assign.
  EXPECT_FALSE(rig.editor.isVisible());
  rig.Open(w, 1, 0);
  EXPECT_TRUE(rig.editor.isVisible());
  EXPECT_EQ(rig.LastClick(), "click 8");
  EXPECT_EQ(rig.editor.State().AssignChoice, 4);
  EXPECT_EQ(rig.editor.State().Model, kGT10);
}

TEST(EditorLifecycle, ItsBandsKeepTheirGreysWhateverTheShadingColours) {
  EditorRig rig;
  auto& w = rig.UserForm(kGT5, {{0, 0}});
  rig.Open(w, 0, 0);
  const QImage before = rig.editor.grab().toImage();
  // The fixed greys: the upper band from the type selector's top, the lower from the divider.
  const int divider = rig.editor.FxLine[0]->Y1() / kTwipsPerPixel;
  EXPECT_EQ(before.pixelColor(2, rig.editor.SubFxFrame->y()), QColor(0x80, 0x80, 0x80));
  EXPECT_NEAR(before.pixelColor(2, divider + 1).red(), 0xB8, 3);
  EXPECT_EQ(before.pixelColor(2, before.height() - 1), QColor(0x42, 0x42, 0x42));
  rig.themes.CurrentShadingScheme = 3;
  rig.themes.SetShadingColours();
  Appearance(rig.themes, rig.windows).ShowShading();
  EXPECT_EQ(rig.editor.grab().toImage(), before);
}

// A bank window's plug-in or sub-window changed its patch: an editor showing that patch takes it.
TEST(EditorLifecycle, PlugInExitingReloadsOnlyAVisibleEditorOfThatWindow) {
  EditorRig rig;
  auto& a = rig.UserForm(kGT6, {{0, 0}});
  auto& b = rig.UserForm(kGT6, {{0, 0}});
  rig.Open(a, 0, 0);
  rig.editor.SetSource(a.Document(), *a.Document().onePatch(1), 3);
  auto change = [](SyxForm& f, uint8_t value) {
    f.Document().SetData(20, value);
    f.PlugInExiting();
    f.Document().SetSaveStatus(false);
  };
  rig.calls.clear();
  change(a, 91);
  EXPECT_EQ(rig.editor.State().EditBuffer[20], 91);
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"block states", "click 3"}));
  // Another window's change, or a hidden editor, loads nothing.
  rig.calls.clear();
  change(b, 92);
  rig.editor.hide();
  change(a, 93);
  EXPECT_TRUE(rig.calls.empty());
  EXPECT_EQ(rig.editor.State().EditBuffer[20], 91);
  // A plug-in that wrote nothing reloads nothing either.
  rig.editor.show();
  a.PlugInExiting();
  EXPECT_TRUE(rig.calls.empty());
}

// The window whose patch is edited closes: the editor keeps nothing of it.
TEST(EditorLifecycle, ABankWindowClosedWhileEditedLeavesNoOwnerBehind) {
  EditorRig rig;
  auto& a = rig.UserForm(kGT8, {{0, 0}});
  auto& b = rig.UserForm(kGT8, {{0, 0, false, "OTHER"}});
  rig.Open(a, 0, 0);
  rig.calls.clear();
  EXPECT_TRUE(a.close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Closing ended the editing as Cancel does, then the window went.
  EXPECT_EQ(rig.calls, std::vector<std::string>{"cancel"});
  EXPECT_EQ(rig.editor.Owner(), nullptr);
  EXPECT_EQ(rig.editor.State().SourcePatch(), nullptr);
  EXPECT_FALSE(rig.editor.Edits(b.Document()));
  // Its close box and the next load go on as ever.
  rig.editor.close();
  rig.Open(b, 0, 0);
  EXPECT_EQ(rig.editor.Owner(), &b.Document());
  EXPECT_EQ(rig.editor.State().SourcePatch()->Name(), "OTHER");
}

// A window that replaces its patch records (a revert reads the file anew) no longer holds the
// loaded patch: the editor does not hand it out.
TEST(EditorLifecycle, TheLoadedPatchIsKnownOnlyWhileItsWindowHoldsIt) {
  EditorRig rig;
  auto& a = rig.UserForm(kGT3, {{0, 0}});
  rig.Open(a, 0, 0);
  ASSERT_NE(rig.editor.State().SourcePatch(), nullptr);
  BankDocument& fresh = rig.NewDocument();
  SyxLoadRequest r;
  r.SetCreator = true;
  r.newWindowFormat = kGT3;
  ASSERT_TRUE(fresh.LoadSyxFile(r));
  fresh.AppendPatch(MakeBankPatch(kGT3, 0, 0, "REREAD"));
  a.Document().TakeContentsOf(fresh);
  EXPECT_EQ(rig.editor.Owner(), &a.Document());
  EXPECT_EQ(rig.editor.State().SourcePatch(), nullptr);
}

TEST(EditorLifecycle, TheUnloadSwitchesTheUpdateLinkOffAndWritesNothingBack) {
  EditorRig rig;
  auto& w = rig.UserForm(kGT10, {{0, 0}});
  rig.Open(w, 0, 0);
  ASSERT_TRUE(rig.midi.link.updateLink);
  EditorState& s = rig.editor.State();
  s.EditBuffer[30] = 5;  // an edit that was never saved
  s.PageValueControls[0] = {PageControlKind::kKnob, 0};
  s.WheelTarget = {PageControlKind::kKnob, 1};
  const std::array<uint8_t, kPatchBytes> patch = w.Document().onePatch(1)->Patch();
  const size_t listed = rig.windows.All().size();

  rig.editor.Unload();
  EXPECT_FALSE(rig.midi.link.updateLink);
  EXPECT_EQ(s.SubFxChecks, nullptr);
  for (cCheckRadio* c : s.PageChecks()) EXPECT_EQ(c, nullptr);
  EXPECT_TRUE(s.PageValueControls[0].Empty());
  EXPECT_TRUE(s.WheelTarget.Empty());
  EXPECT_FALSE(rig.editor.isVisible());
  EXPECT_EQ(rig.windows.All().size(), listed - 1);
  EXPECT_EQ(w.Document().onePatch(1)->Patch(), patch);
  EXPECT_FALSE(w.Document().SaveStatus());
  EXPECT_FALSE(w.Document().FileChanged());
  // The program's own close goes on now.
  EXPECT_TRUE(rig.editor.close());
}

}  // namespace
}  // namespace tnr::testing
