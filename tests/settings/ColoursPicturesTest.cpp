// What the appearance panel shows and what it makes other windows show, read from grabbed
// images: its swatches, its shading, a bank window's patch boxes and the GT-10 category window.
// The pictures are saved for a person to look at.
#include <gtest/gtest.h>

#include <QImage>

#include "../bank/SyxFormTestSupport.h"
#include "ColoursRig.h"
#include "bank/CategoryForm.h"
#include "controls/CheckGlyph.h"
#include "controls/Button.h"
#include "model/ModelCodes.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

using testing::ColourAnswers;
using testing::ColoursRig;
using testing::PanelHostWindow;
using S = ColourSettings;

// Pixels of the image inside r (a frame of one pixel left out) within `tolerance` of a colour
// in every channel.
int CountNear(const QImage& image, const QRect& r, OleColour colour, int tolerance = 24) {
  const QColor c = ToQColor(colour);
  int n = 0;
  for (int y = r.top() + 1; y < r.bottom(); ++y)
    for (int x = r.left() + 1; x < r.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
          std::abs(p.blue() - c.blue()) <= tolerance)
        ++n;
    }
  return n;
}

OleColour At(const QImage& image, QPoint p) { return ToOleColour(image.pixelColor(p)); }

bool Near(OleColour a, OleColour b, int tolerance) {
  return std::abs(RedPart(a) - RedPart(b)) <= tolerance && std::abs(GreenPart(a) - GreenPart(b)) <= tolerance &&
         std::abs(BluePart(a) - BluePart(b)) <= tolerance;
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(ColoursPictures, TheSwatchesShowTheBoxColoursAndTheirTexts) {
  ColoursRig r;
  PatchListColours& c = r.themes.PatchColours;
  c.Ex = Rgb(240, 240, 160);
  c.Px = Rgb(160, 240, 160);
  c.Sx = Rgb(250, 160, 160);
  c.Dx = Rgb(30, 30, 110);
  c.Fx = Rgb(160, 200, 250);
  PanelHostWindow host;
  ColoursControl& panel = r.Open(host);
  QImage image = panel.grab().toImage();
  const OleColour backs[] = {c.Ex, c.Px, c.Sx, c.Dx, c.Fx};
  for (int i = 0; i < S::kSwatchCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(image, panel.BoxSwatch(i)->geometry().topLeft() + QPoint(3, 3)), backs[i]);
  }
  const QRect empty = panel.BoxSwatch(S::kEmptySwatch)->geometry();
  const QRect copyMove = panel.BoxSwatch(S::kCopyMoveSwatch)->geometry();
  const QRect stored = panel.BoxSwatch(S::kStoredSwatch)->geometry();
  // "Empty" is written halfway between the font colour and white, "Copy & Move" readable on its
  // colour, the others in black.
  const OleColour grey = Rgb(128, 128, 128);
  EXPECT_GT(CountNear(image, empty, grey), 5);
  EXPECT_EQ(CountNear(image, empty, kBlack), 0);
  EXPECT_GT(CountNear(image, copyMove, kWhite), 5);
  EXPECT_EQ(CountNear(image, copyMove, kBlack), 0);
  EXPECT_GT(CountNear(image, stored, kBlack), 5);
  testing::SavePicture(panel, "settings-colours-swatches.png");

  // "Transparent": the group's shading shows through "Empty".
  host.Click(panel.Caption(13));
  image = panel.grab().toImage();
  const QPoint inside = empty.topLeft() + QPoint(3, 3);
  EXPECT_EQ(At(image, inside), At(image, QPoint(empty.left() - 4, inside.y())));
  EXPECT_NE(At(image, inside), c.Ex);
  EXPECT_GT(CountNear(image, empty, grey), 5);
  // "No text": no caption on it.
  host.Click(panel.Caption(1));
  image = panel.grab().toImage();
  EXPECT_EQ(CountNear(image, empty, grey), 0);
  EXPECT_EQ(panel.BoxSwatch(S::kEmptySwatch)->text(), QString());
  testing::SavePicture(panel, "settings-colours-transparent-no-text.png");

  // The program's light green for "Copy & Move" takes black text.
  host.Click(panel.DefaultsButton());
  image = panel.grab().toImage();
  EXPECT_EQ(At(image, copyMove.topLeft() + QPoint(3, 3)), Rgb(85, 255, 85));
  EXPECT_GT(CountNear(image, copyMove, kBlack), 5);
  EXPECT_EQ(CountNear(image, copyMove, kWhite), 0);
  EXPECT_GT(CountNear(image, empty, grey), 5);
  panel.Abort();
}

TEST(ColoursPictures, ThePanelInThreeShadings) {
  ColoursRig r;
  PanelHostWindow host;
  ColoursControl& panel = r.Open(host);
  ColourAnswers answers{{}, {Rgb(255, 236, 200), Rgb(214, 160, 96)}};
  panel.Rules().chooseColour = std::ref(answers);
  auto check = [&](const char* picture) {
    const QImage image = panel.grab().toImage();
    // The button band ends in the shading's end colour, the groups in its panel end.
    EXPECT_EQ(At(image, QPoint(2, panel.height() - 1)), r.themes.ShadingColourMenuEnd);
    // (A row above the frame line of the group at the bottom left.)
    const QPoint groupBottom(panel.Picture(S::kKeepOnTop)->x(), (2430 + 1740) / 15 - 2);
    EXPECT_TRUE(Near(At(image, groupBottom), r.themes.ShadingColourPanelEnd, 3)) << picture;
    testing::SavePicture(panel, picture);
  };
  check("settings-colours-blue.png");
  host.Click(panel.Caption(22));  // "Green"
  check("settings-colours-green.png");
  host.Click(panel.Caption(20));  // "Custom"
  host.Click(panel.ShadeSwatch(0));
  host.Click(panel.ShadeSwatch(1));
  EXPECT_EQ(r.themes.ShadingColourMenuEnd, Rgb(214, 160, 96));
  check("settings-colours-custom.png");
  panel.Abort();
}

// Bank windows that draw their boxes from the program's appearance state, as the program's do,
// and the one GT-10 category window.
struct ProgramLookRig : testing::FormRig {
  HoverCapture hover;
  ProgramFont programFont;
  Appearance appearance{themes, windows};
  SyxFormServices programLook{services,
                              context,
                              host,
                              states,
                              themes,
                              windows,
                              dialogs,
                              labelFont,
                              shared,
                              PatchListLook{themes.PatchColours, themes.ListFont, labelFont, nullptr},
                              categories,
                              [this] { return plugIns; },
                              [this](SyxForm&, QWidget* parent) { return new testing::FakeDetails(parent, themes); },
                              {}};
  ValueFormatter names{data, store};
  CategoryFilter filter;
  CategoryFormServices categoryServices{filter, store, names, themes, programFont, hover, {}, {}, {}};

  ProgramLookRig() {
    themes.PatchColours = DefaultColours();
    themes.ListFont = DefaultFont();
    GetSystemFont(programFont, nullptr);
    InstallCategoryWindow(programLook, categoryServices);
  }
  // The windows go before the services they were made with.
  ~ProgramLookRig() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto& f : forms) delete f.data();
  }
  testing::TestForm& Open(int32_t model, const std::vector<testing::Place>& places) {
    forms.emplace_back(new testing::TestForm(programLook, model));
    testing::TestForm& f = *forms.back();
    captions.documents.push_back(&f.Document());
    SyxLoadRequest r;
    r.SetCreator = true;
    r.newWindowFormat = model;
    EXPECT_TRUE(f.LoadSyxFile(r));
    for (const testing::Place& p : places) f.Document().AppendPatch(testing::MakeBankPatch(model, p.bank, p.num, p.name));
    f.Document().RebuildPatchMap();
    f.Document().SetWindowCaption();
    f.Document().DrawPatchBoxes();
    f.UpdateCommands();
    f.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
    return f;
  }
  SettingsPanelServices Services() { return {settings.reg(), programFont, themes, hover, {}}; }
  ColoursPanelServices Colours() {
    return {themes, appearance, [this] { DrawAllBankGrids(windows); }};
  }
};

TEST(ColoursPictures, ABankWindowRedrawsItsBoxesInTheColourPicked) {
  ProgramLookRig rig;
  testing::TestForm& bank = rig.Open(kGT8, {{0, 0, false, "CLEAN"}, {0, 1, false, "CRUNCH"}, {2, 3, false, "LEAD"}});
  PatchList& grid = bank.Grid();
  const QPoint stored = testing::FillPoint(grid, 0, 1);
  EXPECT_EQ(ToOleColour(testing::Pixel(grid, stored)), Rgb(204, 238, 255));
  testing::SavePicture(bank, "settings-colours-bank-before.png");

  PanelHostWindow host;
  auto& panel = host.Show<ColoursControl>(rig.Services(), rig.Colours());
  ColourAnswers answers{{}, {Rgb(255, 200, 120)}};
  panel.Rules().chooseColour = std::ref(answers);
  PaintCounter counter(&grid);
  // A choice that is no box colour leaves the grid alone.
  host.Click(panel.Caption(0));
  QTest::qWait(50);
  counter.paints = 0;
  host.Click(panel.Caption(0));
  QTest::qWait(50);
  EXPECT_EQ(counter.paints, 0);

  host.Click(panel.BoxSwatch(S::kStoredSwatch));
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 1000));
  EXPECT_EQ(ToOleColour(testing::Pixel(grid, stored)), Rgb(255, 200, 120));
  testing::SavePicture(bank, "settings-colours-bank-after.png");

  counter.paints = 0;
  host.Click(panel.CancelButton());
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 1000));
  EXPECT_EQ(ToOleColour(testing::Pixel(grid, stored)), Rgb(204, 238, 255));
}

TEST(ColoursPictures, TheCategoryWindowIsShadedAnewOnAShadingChange) {
  ProgramLookRig rig;
  testing::TestForm& bank = rig.Open(kGT10, {{0, 0}});
  bank.Commands().ExecuteCommand(kCmdCategories);
  QPointer<CategoryForm> form = qobject_cast<CategoryForm*>(rig.categories.FilterForm.data());
  ASSERT_TRUE(form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
  const auto& all = rig.windows.All();
  EXPECT_NE(std::find(all.begin(), all.end(), static_cast<AppearanceWindow*>(form.data())), all.end());
  EXPECT_EQ(form->Kind(), WindowKind::Other);

  PanelHostWindow host;
  auto& panel = host.Show<ColoursControl>(rig.Services(), rig.Colours());
  PaintCounter counter(form.data());
  host.Click(panel.Caption(0));  // keep on top: nothing shown before OK
  QTest::qWait(50);
  counter.paints = 0;
  host.Click(panel.Caption(0));
  QTest::qWait(50);
  EXPECT_EQ(counter.paints, 0);

  host.Click(panel.Caption(22));  // "Green"
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 1000));
  const QImage image = form->grab().toImage();
  EXPECT_EQ(At(image, QPoint(2, form->height() - 1)), Rgb(155, 217, 183));
  testing::SavePicture(*form, "settings-colours-category-green.png");
  panel.Abort();

  // Closed, it is no longer among the loaded windows.
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  for (AppearanceWindow* w : rig.windows.All()) EXPECT_NE(w->Kind(), WindowKind::Other);
}

}  // namespace
}  // namespace tnr
