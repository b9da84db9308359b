// The harmonist and auto-riff windows over bank windows of the GT-6, GT-8 and GT-10, offscreen.
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTest>

#include "PictureRig.h"
#include "SyxFormTestSupport.h"
#include "bank/AutoRiffForm.h"
#include "bank/HarmonistForm.h"
#include "bank/PatchDetailsView.h"
#include "bank/SyxDetails.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/HoverCapture.h"
#include "controls/XPSlider.h"
#include "model/ModelCodes.h"
#include "model/ValueFormatter.h"

namespace tnr::testing {
namespace {

// A popup that is not shown: the test keeps its entries and may choose one.
template <typename Form>
class Driven : public Form {
 public:
  using Form::Form;
  std::vector<QMenu*> shown;
  // Chosen when the popup comes up: (submenu, entry), or an entry of the popup itself (-1, entry).
  std::optional<std::pair<int, int>> choose;

 protected:
  void PopUp(QMenu& menu) override {
    shown.push_back(&menu);
    if (!choose) return;
    QMenu* from = choose->first < 0 ? &menu : menu.actions()[choose->first]->menu();
    QList<QAction*> entries;
    for (QAction* a : from->actions())
      if (!a->isSeparator()) entries.push_back(a);
    entries[choose->second]->trigger();
  }
};
using TestHarmonist = Driven<HarmonistForm>;
using TestAutoRiff = Driven<AutoRiffForm>;

struct StepRig : DialogRig {
  StepWindowServices services{themes, font, hover, showHelp};

  // A window of the model with one patch at 1-1, which is current.
  Window& OnePatch(int32_t model) {
    Window& w = UserWindow(model, {{0, 0, false, "Solo"}});
    w.doc.SetSelectedCell(w.doc.BankToSlot(0), 0);
    w.doc.SelectPatch();
    return w;
  }
};

std::string Text(QLabel* l) { return l->text().toStdString(); }

std::string Step(const StepRig& rig, int32_t step, int32_t note) { return StepText(rig.data, step, note); }

void ClickBox(QLabel* box) { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }

QList<QAction*> Entries(QMenu& menu) {
  QList<QAction*> out;
  for (QAction* a : menu.actions())
    if (!a->isSeparator()) out.push_back(a);
  return out;
}

TEST(HarmonistForm, SystemScalesOfAGT6AreShownReadOnly) {
  StepRig rig;
  auto& w = rig.OnePatch(kGT6);
  for (int i = 0; i < 12; ++i) w.doc.SetSysData(31 + i, static_cast<uint8_t>(20 + i));
  w.doc.SetSysData(35, 24);  // box 4, note E: E itself
  w.doc.LoadHR1 = 2;
  w.doc.LoadHR2 = -1;
  TestHarmonist form(rig.services);
  form.SetInfo(w.doc);
  form.show();
  EXPECT_EQ(Text(form.Title(0)), "HR1 : Scale 3");
  EXPECT_EQ(Text(form.Title(1)), "HR2 : not used");
  for (int k = 0; k < 12; ++k) EXPECT_EQ(Text(form.Box(k)), Step(rig, w.doc.SysData(31 + k), k)) << k;
  EXPECT_EQ(Text(form.Box(4)), " E");
  for (int k = 12; k < 24; ++k) EXPECT_EQ(Text(form.Box(k)), "") << k;
  EXPECT_TRUE(form.FxImage(0)->isHidden());
  SavePicture(form, "harmonist-gt6.png");
  w.doc.SetSysData(35, 29);
  form.SetInfo(w.doc);
  EXPECT_EQ(Text(form.Box(4)), "+A");
  // No popup, nothing written; a right click is the box's help.
  w.doc.SetSaveStatus(false);
  ClickBox(form.Box(5));
  form.Execute(8192 + 3);
  EXPECT_TRUE(form.shown.empty());
  EXPECT_FALSE(w.doc.SaveStatus());
  QTest::mouseClick(form.Box(5), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(rig.helps, std::vector<int32_t>{1790});
}

TEST(HarmonistForm, GT10TitlesFollowTheChosenBlock) {
  StepRig rig;
  auto& w = rig.OnePatch(kGT10);
  cPatch& p = *w.doc.onePatch(1);
  for (auto [i, b] : {std::pair{726, 1}, {727, 16}, {826, 29}, {830, 3}, {256, 0}}) p.SetData(i, static_cast<uint8_t>(b));
  for (int k = 0; k < 24; ++k) p.SetData(726 + 110 + k, static_cast<uint8_t>(24 + k % 12));
  TestHarmonist form(rig.services);
  form.SetInfo(w.doc);
  form.show();
  EXPECT_FALSE(form.FxImage(1)->isHidden());
  EXPECT_EQ(Text(form.Title(0)), "FX-1: HR1 (off)");
  // FX-2 chosen with the mouse on its picture.
  QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), form.FxImage(1)->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.FxImage(1), &move);
  QTest::mouseClick(form.FxImage(1), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(form.Scales()->Fx(), 1);
  EXPECT_EQ(Text(form.Title(0)), "FX-2: HR1 (on)");
  EXPECT_EQ(Text(form.Title(1)), "FX-2: HR2 (off)");
  EXPECT_EQ(Text(form.Box(7)), Step(rig, 31, 7));
  SavePicture(form, "harmonist-gt10.png");
  p.SetData(727, 17);
  form.FXsel_Click(1);
  EXPECT_EQ(Text(form.Title(0)), "FX-2: HR1 (off)");
  EXPECT_EQ(Text(form.Box(7)), Step(rig, 31, 7));
}

TEST(HarmonistForm, GT10PopupSetsANoteAndFillsInFromC) {
  StepRig rig;
  auto& w = rig.OnePatch(kGT10);
  cPatch& p = *w.doc.onePatch(1);
  constexpr int b = 256;
  for (int i = 0; i < 30; ++i) p.SetData(b + 110 + i, 24);
  p.SetData(b + 122, 31);
  TestHarmonist form(rig.services);
  form.SetInfo(w.doc);
  form.show();

  // Box 5 (F of HR1): twelve notes from E (11 semitones above F) down, no fill-in.
  form.choose = {{0, 0}};
  ClickBox(form.Box(5));
  ASSERT_EQ(form.shown.size(), 1u);
  QMenu& menu = *form.shown.back();
  const QList<QAction*> subs = Entries(menu);
  ASSERT_EQ(subs.size(), 12);
  EXPECT_EQ(subs[0]->text().toStdString(), Step(rig, 24, 5 + 11));
  EXPECT_EQ(subs[11]->text().toStdString(), " F");
  for (QAction* a : subs) EXPECT_NE(a->text(), "fill-in  ->>");
  EXPECT_EQ(Entries(*subs[0]->menu())[0]->text().toStdString(), Step(rig, 47, 5));
  EXPECT_EQ(p.Data(b + 115), 47);
  EXPECT_EQ(Text(form.Box(5)), Step(rig, 47, 5));
  EXPECT_TRUE(w.doc.SaveStatus());
  // Fill-in is for the C boxes, and the ids of other popups are not steps: box 5 keeps its
  // neighbours.
  form.Execute(HarmonistScales::kFillInId);
  form.Execute(4146);
  EXPECT_EQ(p.Data(b + 115), 47);
  EXPECT_EQ(p.Data(b + 116), 24);

  // Fill-in from box 12 (C of HR2) changes HR2's other notes only.
  form.choose = {{-1, 12}};
  ClickBox(form.Box(12));
  EXPECT_EQ(Entries(*form.shown.back()).back()->text(), "fill-in  ->>");
  for (int i = b + 110; i <= b + 121; ++i) EXPECT_EQ(p.Data(i), i == b + 115 ? 47 : 24) << i;
  for (int i = b + 123; i <= b + 133; ++i) EXPECT_EQ(p.Data(i), 31) << i;
  EXPECT_EQ(p.Data(b + 134), 24);
  for (int k = 13; k < 24; ++k) EXPECT_EQ(Text(form.Box(k)), Step(rig, 31, k)) << k;
}

// A click on another box that comes once a box's popup has closed but before the popup's loop has
// returned opens nothing: the popup in that loop is kept, and no second one opens over it. Once the
// loop has returned the box opens its popup as ever.
TEST(HarmonistForm, ABoxClickedBeforeAPopupsLoopReturnsOpensNothing) {
  StepRig rig;
  auto& w = rig.OnePatch(kGT10);
  HarmonistForm form(rig.services);
  form.SetInfo(w.doc);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QLabel* other = form.Box(7);
  const QPoint onOther = other->mapTo(&form, QPoint(5, 5));

  // A second popup would wait in its loop for ever: each one that is not the first is a fault,
  // and is closed.
  QPointer<QMenu> first;
  int others = 0;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* up = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!up || up == first) return;
    ++others;
    up->close();
  });
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    first = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_FALSE(first.isNull()) << "the popup did not open";
    watch.start();
    // The popup closes, and a click on box 7 comes before its loop returns.
    first->close();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, onOther);
    QTest::qWait(100);
    EXPECT_FALSE(first.isNull()) << "the popup was deleted in its loop";
  });
  ClickBox(form.Box(5));
  watch.stop();
  EXPECT_TRUE(ran);
  EXPECT_EQ(others, 0) << "a second popup opened over the first";
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // Once the loop has returned, the box's own click opens its popup.
  QTimer::singleShot(0, [&] {
    auto* up = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(up, nullptr) << "box 7 opened no popup";
    if (up) up->close();
  });
  ClickBox(other);
}

TEST(HarmonistForm, PresetWindowKeepsItsBytes) {
  StepRig rig;
  auto& w = rig.PresetWindow(kGT10);
  w.doc.SetSelectedCell(50, 0);
  w.doc.SelectPatch();
  const cPatch before = *w.doc.onePatch();
  TestHarmonist form(rig.services);
  form.SetInfo(w.doc);
  form.choose = {{0, 0}};
  ClickBox(form.Box(0));
  form.Execute(8345);
  EXPECT_EQ(w.doc.onePatch()->Patch(), before.Patch());
  EXPECT_FALSE(w.doc.SaveStatus());
}

TEST(AutoRiffForm, GT8SystemPhraseScrolls) {
  StepRig rig;
  auto& w = rig.OnePatch(kGT8);
  for (int i = 0; i < 192; ++i) w.doc.SetSysData(355 + 384 + i, static_cast<uint8_t>(i % 51));
  w.doc.SetSysData(755, 29);
  w.doc.SetSysData(763, 49);
  w.doc.LoadAR = 2;
  TestAutoRiff form(rig.services);
  form.SetInfo(w.doc);
  form.show();
  EXPECT_EQ(Text(form.Title()), "Phrase Number 3");
  EXPECT_EQ(Text(form.Box(8)), Step(rig, 29, 1));
  EXPECT_EQ(Text(form.StepHead(0)), "Step 1");
  EXPECT_TRUE(form.FillInButton()->isHidden());
  SavePicture(form, "auto-riff-gt8.png");
  form.ARScroll()->SetValue(8);
  emit form.ARScroll()->Change(8);
  EXPECT_EQ(Text(form.Box(8)), "repeat");
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Text(form.StepHead(r)), "Step " + std::to_string(9 + r));
  EXPECT_EQ(Text(form.Box(95)), Step(rig, w.doc.SysData(355 + 384 + 16 * 11 + 15), 11));
  ClickBox(form.Box(8));
  EXPECT_TRUE(form.shown.empty());
}

TEST(AutoRiffForm, GT10PopupWritesTheStepAtTheScrollPosition) {
  StepRig rig;
  auto& w = rig.OnePatch(kGT10);
  cPatch& p = *w.doc.onePatch(1);
  for (auto [i, b] : {std::pair{256, 1}, {257, 17}, {468, 30}}) p.SetData(i, static_cast<uint8_t>(b));
  for (int i = 476; i < 476 + 192; ++i) p.SetData(i, 24);
  TestAutoRiff form(rig.services);
  form.SetInfo(w.doc);
  form.show();
  EXPECT_EQ(Text(form.Title()), "FX-1 (on)");
  EXPECT_FALSE(form.FillInButton()->isHidden());
  form.ARScroll()->SetValue(3);
  emit form.ARScroll()->Change(3);
  form.choose = {{-1, 13}};  // after the twelve notes: "repeat", "end"
  ClickBox(form.Box(21));
  ASSERT_EQ(form.shown.size(), 1u);
  EXPECT_EQ(Entries(*form.shown.back()).back()->text(), "end");
  EXPECT_EQ(p.Data(516), 50);
  EXPECT_EQ(Text(form.Box(21)), "end");

  // Column E: the first note is D sharp, step 48 only under E itself.
  form.choose.reset();
  ClickBox(form.Box(32));
  const QList<QAction*> subs = Entries(*form.shown.back());
  EXPECT_EQ(subs[0]->text().toStdString(), Step(rig, 24, 4 + 11));
  EXPECT_EQ(subs[11]->text(), " E");
  EXPECT_EQ(Entries(*subs[11]->menu()).size(), 5);
  EXPECT_EQ(Entries(*subs[11]->menu())[0]->text().toStdString(), Step(rig, 48, 4));
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Entries(*subs[i]->menu()).size(), 4) << i;
  SavePicture(form, "auto-riff-gt10.png");

  // Fill in copies all sixteen C steps, shown or not.
  for (int k = 0; k < 16; ++k) p.SetData(476 + k, 50);
  p.SetData(476 + 192, 7);
  emit form.FillInButton()->Click();
  for (int i = 476; i < 476 + 192; ++i) EXPECT_EQ(p.Data(i), 50) << i;
  for (int k = 0; k < 96; ++k) EXPECT_EQ(Text(form.Box(k)), "end") << k;
  EXPECT_EQ(p.Data(468), 30);  // the bytes before the phrase stay
  EXPECT_EQ(p.Data(476 + 192), 7);
}

// The details panel hands a GT-10 edit on when the window closes: the bank window is changed and
// the patch modified and sent again.
TEST(StepWindows, GT10EditMarksThePatchWhenTheWindowCloses) {
  StepRig rig;
  auto& w = rig.OnePatch(kGT10);
  ValueFormatter formatter{rig.data, rig.store};
  TestHarmonist* open = nullptr;
  SyxDetailsServices panelServices{rig.themes, rig.font, [] { return 0; }, [](int32_t) {},
                                   [&](int32_t button, QWidget* owner) -> std::unique_ptr<InfoSubWindow> {
                                     if (button != 2) return nullptr;
                                     auto form = std::make_unique<TestHarmonist>(rig.services, owner);
                                     open = form.get();
                                     return form;
                                   }};
  SyxDetails panel(panelServices, w.doc);
  PatchDetailsView view(w.doc, panel, w.commands, formatter, [](int32_t) {});
  view.SetUp();
  w.doc.SelectPatch();
  w.doc.SetFileChanged(false);
  w.doc.SetSaveStatus(false);
  rig.unit.sent.clear();
  const uint8_t old = w.doc.Data(256 + 110 + 3);
  panel.SetButtonVisible(2, true);
  WhenDialogOpens<HarmonistForm>([&](HarmonistForm& form) {
    open->choose = {{0, 1}};
    ClickBox(form.Box(3));
    emit form.CloseButton()->Click();
  });
  panel.PressButton(2);
  ASSERT_NE(open, nullptr);
  EXPECT_NE(w.doc.Data(256 + 110 + 3), old);
  EXPECT_EQ(w.doc.Data(256 + 110 + 3), 35);  // the second step under the first note
  EXPECT_TRUE(w.doc.FileChanged());
  EXPECT_TRUE(w.doc.onePatch(1)->Modified());
  EXPECT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(panel.popUpForm(), nullptr);
}

// In a GT-10 bank window the harmonist button opens the program's harmonist window; a note set
// there is kept when the window closes: the patch is marked, sent again, and closing the bank
// window asks to save.
TEST(StepWindows, BankWindowOpensTheHarmonistAndKeepsItsEdit) {
  WithDetailsPanel<FormRig> rig;
  TestForm& f = rig.UserForm(kGT10, {{0, 0}, {0, 1}});
  cPatch& p = *f.Document().onePatch(1);
  for (auto [i, b] : {std::pair{256, 1}, {257, 16}, {356, 29}}) p.SetData(i, static_cast<uint8_t>(b));
  f.Commands().ClickPatch(0, 0);
  ASSERT_FALSE(WithDetailsPanel<FormRig>::Panel(f).InfoButton(2)->isHidden());
  f.Document().SetFileChanged(false);
  p.SetModified(false);
  rig.unit.sent.clear();

  bool chosen = false;
  WhenDialogOpens<HarmonistForm>([&](HarmonistForm& d) {
    EXPECT_EQ(d.Title(0)->text(), "FX-1: HR1 (on)");
    // The popup of box 3: the second step under its first note.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      menu->actions()[0]->menu()->actions()[1]->trigger();
      menu->close();
      chosen = true;
    });
    ClickBox(d.Box(3));
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  QTest::keyClick(&f, Qt::Key_H);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(p.Data(256 + 110 + 3), 35);
  EXPECT_TRUE(p.Modified());
  EXPECT_TRUE(f.Document().FileChanged());
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].bytes[256 + 110 + 3], 35);
  rig.messages.answer = MessageAnswer::kCancel;
  EXPECT_FALSE(f.close());
  EXPECT_EQ(rig.messages.asked.size(), 1u);
  f.Document().SetFileChanged(false);

  // The edit is marked: nothing is left noted, so a plug-in that ends later, with another patch
  // current and nothing written, marks nothing.
  EXPECT_FALSE(f.Document().SaveStatus());
  f.Commands().ClickPatch(0, 1);
  cPatch& other = *f.Document().onePatch(2);
  ASSERT_EQ(f.Document().onePatch(), &other);
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "PlugInExiting"));
  EXPECT_FALSE(other.Modified());
  EXPECT_FALSE(f.Document().FileChanged());
}

}  // namespace
}  // namespace tnr::testing
