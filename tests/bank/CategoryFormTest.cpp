// The GT-10 category window: the filter it sets for every grid and the user categories it renames.
#include <QLineEdit>
#include <QTest>

#include "PictureRig.h"
#include "SyxFormTestSupport.h"
#include "bank/CategoryForm.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "controls/HoverCapture.h"
#include "model/ModelCodes.h"
#include "model/ValueFormatter.h"

namespace tnr::testing {
namespace {

// Tests the GT-10 category window, which keeps its ticked boxes apart from the shared
// CategoryFilter until Apply or OK copies them over, and which renames user categories in the
// store. CategoryRig wires the form to a real filter, store and formatter, plus two callbacks: one
// records every send and one counts redraws while redrawing each grid registered in open. The
// tests check the boxes, the filter, the faded grid pixels, the stored names and what was sent.
// The last two tests install the window into full bank forms, so that every GT-10 form shares one
// window, held in rig.categories.FilterForm, until a deferred delete clears it.
struct Sent {
  int32_t address;
  std::string bytes;
};

// A dialog rig whose services record everything the form does to the unit and to the grids, so a
// test can read it back.
struct CategoryRig : DialogRig {
  ValueFormatter names{data, store};
  CategoryFilter filter;
  std::vector<Sent> sent;
  int redraws = 0;
  std::vector<TestGrid*> open;
  // The send callback copies the span into a string so sent bytes compare as text; the redraw
  // callback redraws only the grids a test has pushed into open.
  CategoryFormServices services{filter,
                                store,
                                names,
                                themes,
                                font,
                                hover,
                                showHelp,
                                [this](int32_t a, std::span<const uint8_t> b) { sent.push_back({a, std::string(b.begin(), b.end())}); },
                                [this] {
                                  ++redraws;
                                  for (TestGrid* g : open) g->DrawPatchBoxes();
                                }};

  // Pointing the rig's look at the filter is what makes the test grids fade by it.
  CategoryRig() {
    look.fading = &filter;
    // Ten user names of 8 bytes each, starting at store index 19361; for i = 3 that is
    // 19385..19392 holding "USER 4  ", the first 8 characters of the padded name.
    for (int i = 0; i < 10; ++i) {
      const std::string name = "USER " + std::to_string(i + 1) + std::string(8, ' ');
      for (int k = 0; k < 8; ++k) store.Set(19361 + 8 * i + k, static_cast<uint8_t>(name[static_cast<size_t>(k)]));
    }
  }
  // The stored name of user category i with its padding, e.g. "ABCD    " after a rename to ABCD.
  std::string Name(int i) const {
    std::string s;
    for (int k = 0; k < 8; ++k) s += static_cast<char>(store.Get(19361 + 8 * i + k));
    return s;
  }
};

// The pointer comes over a control and a button is clicked there.
void ClickOver(QWidget* w, Qt::MouseButton button) {
  // A move before the click, so the control has seen the pointer arrive before the button goes
  // down.
  QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QTest::mouseClick(w, button, Qt::NoModifier, QPoint(3, 3));
}

// Box and column-button changes touch neither the filter nor the grids until Apply copies every
// box at once; Apply also leaves the window open.
TEST(CategoryForm, BoxesReachTheFilterOnlyOnApply) {
  CategoryRig rig;
  rig.filter.SetFaded(3, true);
  rig.filter.SetFaded(15, true);
  CategoryForm form(rig.services);
  form.show();
  EXPECT_EQ(form.CheckBox(3).Selected(), 0);
  EXPECT_EQ(form.CheckBox(4).Selected(), 1);
  EXPECT_EQ(form.Label1(0)->text(), "USER 1");
  // A system category's label is the formatter's text for its value (12 here) of GT-10 parameter
  // 216.
  EXPECT_EQ(form.Label1(12)->text().toStdString(), rig.names.FormatValueText(12, kGT10, 216));
  emit form.ColumnButton(true, true)->Click();  // "All" of the user column
  EXPECT_EQ(form.CheckBox(3).Selected(), 1);
  EXPECT_EQ(form.CheckBox(15).Selected(), 0);
  EXPECT_TRUE(rig.filter.Faded(3));
  EXPECT_EQ(rig.redraws, 0);
  emit form.ColumnButton(false, false)->Click();  // "None" of the system column
  for (int i = 10; i < 20; ++i) EXPECT_EQ(form.CheckBox(i).Selected(), 0) << i;
  EXPECT_FALSE(rig.filter.Faded(12));
  emit form.ApplyButton()->Click();
  EXPECT_FALSE(rig.filter.Faded(3));
  EXPECT_TRUE(rig.filter.Faded(12));
  EXPECT_TRUE(rig.filter.Faded(-2));
  EXPECT_FALSE(rig.filter.Faded(-1));
  EXPECT_EQ(rig.redraws, 1);
  EXPECT_TRUE(form.isVisible());
}

// Patches whose byte 16 holds a faded category are drawn blended toward the grid background at 600
// in every registered GT-10 grid, while others keep the stored colour.
TEST(CategoryForm, ApplyFadesEveryGT10GridAndCancelGoesBack) {
  CategoryRig rig;
  auto grid = [&](CommandRig::Window& w) -> TestGrid& {
    TestGrid& g = rig.Grid(w);
    g.show();
    rig.open.push_back(&g);
    return g;
  };
  auto& first = rig.UserWindow(kGT10, {{0, 0}, {0, 1}});
  auto& second = rig.UserWindow(kGT10, {{3, 2}});
  // Patch 1 at 0,0 and patch 2 at 0,1 in the first grid get categories 12 and 5, so after Apply
  // only 0,0 fades.
  first.doc.onePatch(1)->SetData(16, 12);
  first.doc.onePatch(2)->SetData(16, 5);
  second.doc.onePatch(1)->SetData(16, 12);
  TestGrid& g1 = grid(first);
  TestGrid& g2 = grid(second);
  const QColor stored = ToQColor(rig.colours.Px);
  const QColor faded = ToQColor(BlendColours(rig.colours.Px, kGridBackground, 600));
  EXPECT_EQ(Pixel(g1, FillPoint(g1, 0, 0)), stored);

  CategoryForm form(rig.services);
  form.show();
  ClickOver(form.CheckImage(12), Qt::LeftButton);
  EXPECT_EQ(form.CheckBox(12).Selected(), 0);
  EXPECT_EQ(Pixel(g1, FillPoint(g1, 0, 0)), stored);
  emit form.ApplyButton()->Click();
  EXPECT_EQ(Pixel(g1, FillPoint(g1, 0, 0)), faded);
  EXPECT_EQ(Pixel(g2, FillPoint(g2, 3, 2)), faded);
  EXPECT_EQ(Pixel(g1, FillPoint(g1, 0, 1)), stored);
  SavePicture(g2, "categories-faded-grid.png");

  // Cancel puts back the filter and the boxes as they were before Apply, redraws the grids and
  // hides the window.
  emit form.CancelButton()->Click();
  EXPECT_FALSE(rig.filter.Faded(12));
  EXPECT_EQ(form.CheckBox(12).Selected(), 1);
  EXPECT_EQ(Pixel(g1, FillPoint(g1, 0, 0)), stored);
  EXPECT_EQ(Pixel(g2, FillPoint(g2, 3, 2)), stored);
  EXPECT_FALSE(form.isVisible());
}

// A right click on a user label opens the edit box 3 pixels above that label; Return stores the
// name padded to 8 characters and sends it, Escape drops it.
TEST(CategoryForm, RenamingAUserCategoryStoresAndSendsIt) {
  CategoryRig rig;
  CategoryForm form(rig.services);
  form.show();
  QLineEdit* box = form.Text1();
  auto rename = [&](const QString& text, Qt::Key key) {
    ClickOver(form.Label1(3), Qt::RightButton);
    EXPECT_TRUE(box->isVisible());
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, key);
  };

  ClickOver(form.Label1(3), Qt::RightButton);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "USER 4");
  EXPECT_EQ(box->y(), form.Label1(3)->y() - 3);
  box->clear();
  QTest::keyClicks(box, "ABCD");
  SavePicture(form, "categories-rename.png");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(rig.Name(3), "ABCD    ");
  ASSERT_EQ(rig.sent.size(), 1u);
  // The send address is 0x200 plus 8 per category: 0x200 + 8 * 3 = 0x218.
  EXPECT_EQ(rig.sent[0].address, 0x218);
  EXPECT_EQ(rig.sent[0].bytes, "ABCD    ");
  EXPECT_EQ(form.Label1(3)->text(), "ABCD");

  // Renaming to the name already stored sends nothing, so the count stays at one.
  rename("ABCD", Qt::Key_Return);  // the same name: nothing sent
  EXPECT_EQ(rig.sent.size(), 1u);
  // A character the unit cannot take is stored and sent as '?'.
  rename("AB~D", Qt::Key_Return);
  EXPECT_EQ(rig.Name(3), "AB?D    ");
  ASSERT_EQ(rig.sent.size(), 2u);
  EXPECT_EQ(rig.sent[1].bytes, "AB?D    ");
  EXPECT_EQ(form.Label1(3)->text(), "AB?D");
  rename("Other", Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(rig.Name(3), "AB?D    ");
  EXPECT_EQ(rig.sent.size(), 2u);
  // A click elsewhere takes the name typed.
  ClickOver(form.Label1(0), Qt::RightButton);
  box->clear();
  QTest::keyClicks(box, "Clean");
  // A left click at a point of the form away from the box ends the edit and keeps its text; user 0
  // goes to 0x200.
  QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(200, 225));
  EXPECT_EQ(rig.Name(0), "Clean   ");
  EXPECT_EQ(rig.sent.back().address, 0x200);

  // A system category's name shows its help instead.
  ClickOver(form.Label1(14), Qt::RightButton);
  // For a system category no box opens; its help number 1427 is shown instead.
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(rig.helps, std::vector<int32_t>{1427});
  SavePicture(form, "categories.png");
}

// The program's bank windows: "Show category..." of either GT-10 window opens the one window,
// and Apply fades the category in both grids.
TEST(CategoryForm, BankWindowsShareTheWindowAndTheFilter) {
  // The installed window is shared: a second "Show category..." hands back the same form rather
  // than a new one.
  FormRig rig;
  ValueFormatter names{rig.data, rig.store};
  CategoryFilter filter;
  HoverCapture hover;
  ProgramFont font;
  CategoryFormServices services{filter, rig.store, names, rig.themes, font, hover, {}, {}, {}};
  InstallCategoryWindow(rig.formServices, services);
  TestForm& first = rig.UserForm(kGT10, {{0, 0}});
  TestForm& second = rig.UserForm(kGT10, {{1, 1}});
  first.Document().onePatch(1)->SetData(16, 12);
  second.Document().onePatch(1)->SetData(16, 12);
  PatchList& g1 = first.Grid();
  PatchList& g2 = second.Grid();
  const QColor before1 = Pixel(g1, FillPoint(g1, 0, 0));
  const QColor before2 = Pixel(g2, FillPoint(g2, 1, 1));

  first.Commands().ExecuteCommand(kCmdCategories);
  auto* form = qobject_cast<CategoryForm*>(rig.categories.FilterForm.data());
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  second.Commands().ExecuteCommand(kCmdCategories);
  EXPECT_EQ(rig.categories.FilterForm.data(), form);
  ClickOver(form->CheckImage(12), Qt::LeftButton);
  // OK applies the boxes to the filter, which redraws both grids, and then leaves the window to a
  // deferred delete.
  emit form->OkButton()->Click();
  EXPECT_TRUE(filter.Faded(12));
  EXPECT_NE(Pixel(g1, FillPoint(g1, 0, 0)), before1);
  EXPECT_EQ(Pixel(g1, FillPoint(g1, 0, 0)), ToQColor(BlendColours(ToOleColour(before1), kGridBackground, 600)));
  EXPECT_EQ(Pixel(g2, FillPoint(g2, 1, 1)), ToQColor(BlendColours(ToOleColour(before2), kGridBackground, 600)));
  // Only once the posted deletes run does the shared pointer become empty.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(rig.categories.FilterForm.data(), nullptr);
}

// The window belongs to no bank window: closing the GT-10 window that opened it hands it on to
// the other one, and it stays open and working when no GT-10 window is left.
TEST(CategoryForm, OutlivesTheWindowThatOpenedIt) {
  FormRig rig;
  ValueFormatter names{rig.data, rig.store};
  CategoryFilter filter;
  HoverCapture hover;
  ProgramFont font;
  CategoryFormServices services{filter, rig.store, names, rig.themes, font, hover, {}, {}, {}};
  InstallCategoryWindow(rig.formServices, services);
  TestForm& first = rig.UserForm(kGT10, {{0, 0}});
  first.move(100, 50);
  TestForm& second = rig.UserForm(kGT10, {{1, 1}});
  second.move(300, 80);
  first.Commands().ExecuteCommand(kCmdCategories);
  const QPointer<CategoryForm> form = qobject_cast<CategoryForm*>(rig.categories.FilterForm.data());
  ASSERT_NE(form, nullptr);
  // The window opens against the right edge of the frame of the form that asked for it.
  EXPECT_EQ(form->x(), first.frameGeometry().x() + first.frameGeometry().width());

  first.Document().SetFileChanged(false);
  ASSERT_TRUE(first.close());
  // Running the posted deletes destroys the closed form for real before the window is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(rig.categories.FilterForm.data(), form.data());
  EXPECT_TRUE(form->isVisible());
  // After its opener closes, the window moves to the right edge of the remaining GT-10 form.
  EXPECT_EQ(form->x(), second.frameGeometry().x() + second.frameGeometry().width());

  second.Document().SetFileChanged(false);
  ASSERT_TRUE(second.close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(form, nullptr);
  // With no GT-10 form left, the window still stays open and OK still applies to the filter.
  EXPECT_TRUE(form->isVisible());
  ClickOver(form->CheckImage(12), Qt::LeftButton);
  emit form->OkButton()->Click();
  EXPECT_TRUE(filter.Faded(12));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The guarded pointer reads null once OK's deferred delete has run.
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(rig.categories.FilterForm.data(), nullptr);
}

}  // namespace
}  // namespace tnr::testing
