// The bank window with the program's own details panel: what selecting a patch shows and sends,
// the info buttons and their windows, the dustbin's undelete, the lamp, the notes' keys, and
// pictures of whole windows.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTest>
#include <cmath>

#include "../support/DoubleClicks.h"
#include "PictureRig.h"
#include "SyxFormTestSupport.h"
#include "bank/GlobalsForm.h"
#include "bank/PatchInfoForm.h"
#include "bank/UndeleteForm.h"
#include "controls/Button.h"
#include "controls/XPSlider.h"

namespace tnr::testing {
namespace {

using DetailsRig = WithDetailsPanel<FormRig>;

// The window's "Patch imported from GT-n" lines that are shown.
std::vector<QString> ShownImportLines(SyxForm& f) {
  std::vector<QString> shown;
  for (QLabel* l : f.findChildren<QLabel*>())
    if (l->text().startsWith("Patch imported from") && l->isVisible()) shown.push_back(l->text());
  return shown;
}

// A window opened from the panel that writes a byte of the current patch through the window's
// bytes and closes, as the harmonist and auto-riff windows do.
class PatchWriter : public InfoSubWindow {
 public:
  explicit PatchWriter(QWidget* owner) : InfoSubWindow(owner) {}
  void SetInfo(BankDocument& w) override { window_ = &w; }
  bool EditsPatch() const override { return true; }
  int exec() override {
    if (window_) window_->SetData(5, 99);
    return 0;
  }

 private:
  BankDocument* window_ = nullptr;
};

TEST(SyxFormDetails, SelectingAPatchFillsThePanelAndSendsIt) {
  DetailsRig rig;
  TestForm& f = rig.UserForm(kGT8, {{0, 0, false, "Clean"}, {0, 1, false, "Lead"}});
  f.Document().onePatch(2)->SetInfoText("neck pickup");
  f.Document().onePatch(2)->SetOriginalPatchFormat(kGT6);
  SyxDetails& panel = DetailsRig::Panel(f);
  EXPECT_EQ(panel.ModelCaption()->text(), "GT-8");
  EXPECT_FALSE(panel.Notes()->isEnabled());  // nothing selected yet

  rig.unit.sent.clear();
  f.Commands().ClickPatch(0, 1);
  const cPatch& lead = *f.Document().onePatch(2);
  EXPECT_EQ(panel.NameLine()->text(), QString::fromStdString(" " + lead.Number() + ": Lead"));
  EXPECT_EQ(panel.Notes()->toPlainText(), "neck pickup");
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].name, "Lead");
  EXPECT_EQ(rig.unit.sent[0].bytes, lead.Patch());
  EXPECT_EQ(ShownImportLines(f), std::vector<QString>{"Patch imported from GT-6"});
  // A right click on the line shows its help.
  for (QLabel* l : f.findChildren<QLabel*>())
    if (l->text() == "Patch imported from GT-6") QTest::mouseClick(l, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(rig.helps, std::vector<int32_t>{1706});

  // The next patch is the unit's own model: the line goes.
  f.Commands().ClickPatch(0, 0);
  EXPECT_EQ(panel.NameLine()->text(), QString::fromStdString(" " + f.Document().onePatch(1)->Number() + ": Clean"));
  EXPECT_TRUE(ShownImportLines(f).empty());
  EXPECT_EQ(rig.unit.sent.size(), 2u);
}

// A "Patch imported from" line shown in a window already laid out stands in the strip below the
// grid, as wide as its letters, and follows the strip as the window grows.
TEST(SyxFormDetails, AnImportedFromLineShownLaterStandsInTheStripBelowTheGrid) {
  DetailsRig rig;
  TestForm& f = rig.UserForm(kGT8, {{0, 0, false, "Lead"}, {0, 1, false, "Clean"}});
  f.Document().onePatch(1)->SetOriginalPatchFormat(kGT6);
  f.Document().onePatch(2)->SetOriginalPatchFormat(kGT5);
  f.resize(f.width(), 480);
  const auto lineOf = [&f](const QString& text) {
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->text() == text) return l;
    return static_cast<QLabel*>(nullptr);
  };
  const auto expectInStrip = [&f](QLabel* line) {
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->isVisible());
    const QRect grid = f.Grid().geometry();
    EXPECT_GT(line->y(), grid.bottom()) << "the line lies over the grid";
    EXPECT_LE(line->geometry().bottom(), line->parentWidget()->height() - 1);
    EXPECT_GE(line->height(), 1);
    EXPECT_GE(line->width(), QFontMetrics(line->font()).horizontalAdvance(line->text()));
  };
  for (const auto& [num, text] : {std::pair{0, "Patch imported from GT-6"}, std::pair{1, "Patch imported from GT-5"}}) {
    SCOPED_TRACE(text);
    f.Commands().ClickPatch(0, num);
    EXPECT_EQ(ShownImportLines(f), std::vector<QString>{text});
    expectInStrip(lineOf(text));
  }
  f.resize(f.width(), 560);
  expectInStrip(lineOf("Patch imported from GT-5"));
}

// How far apart two colours read: the ratio of their relative luminances (sRGB), each plus 0.05.
double ReadingContrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
  };
  const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
}

// The "Patch imported from" line reads over the window's shading in each colour scheme (the four
// of the program and custom pairs from dark to light), at the program font and at one a quarter
// larger: measured on the window as drawn, its letters stand whole in the window and keep a
// contrast ratio of at least 4.5 with every pixel of the ground around them (and so keep off the
// grid above them).
TEST(SyxFormDetails, TheImportedFromLineReadsInEveryColourScheme) {
  struct Scheme {
    const char* name;
    int32_t number;
    QColor start, end;  // a custom pair
  };
  const Scheme schemes[] = {{"blue", 0, {}, {}},
                            {"green", 1, {}, {}},
                            {"red", 2, {}, {}},
                            {"silver", 3, {}, {}},
                            {"custom-dark", -1, QColor(10, 20, 60), QColor(40, 40, 40)},
                            {"custom-grey", -1, QColor(119, 119, 119), QColor(119, 119, 119)},
                            {"custom-white-to-black", -1, QColor(255, 255, 255), QColor(0, 0, 0)},
                            {"custom-black-to-white", -1, QColor(0, 0, 0), QColor(255, 255, 255)}};
  const QFont programFont = QApplication::font();
  const struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{programFont};
  for (const double scale : {1.0, 1.25}) {
    QFont font = programFont;
    font.setPointSizeF(programFont.pointSizeF() * scale);
    QApplication::setFont(font);
    for (const Scheme& scheme : schemes) {
      SCOPED_TRACE(::testing::Message() << scheme.name << " at " << font.pointSizeF() << " pt");
      DetailsRig rig;
      rig.themes.CurrentShadingScheme = scheme.number;
      if (scheme.number == -1) {
        rig.settings.reg().SetRegValue(RegRoot::CurrentUser, "Multi", "ColourSchemeX4A",
                                       static_cast<int32_t>(ToOleColour(scheme.start)));
        rig.settings.reg().SetRegValue(RegRoot::CurrentUser, "Multi", "ColourSchemeX4B",
                                       static_cast<int32_t>(ToOleColour(scheme.end)));
      }
      rig.themes.SetShadingColours();
      TestForm& f = rig.UserForm(kGT8, {{0, 0, false, "Lead"}});
      f.Document().onePatch(1)->SetOriginalPatchFormat(kGT6);
      f.Commands().ClickPatch(0, 0);
      f.resize(f.width(), 480);
      QLabel* line = nullptr;
      for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text() == "Patch imported from GT-6") line = l;
      ASSERT_NE(line, nullptr);
      ASSERT_TRUE(line->isVisible());
      // The window with the line and without it: the pixels that differ are its letters.
      const QImage shown = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
      line->hide();
      const QImage ground = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
      line->show();
      const QRect area = QRect(line->mapTo(&f, QPoint(0, 0)), line->size()).intersected(f.rect());
      QRect letters;
      QColor text;
      double strongest = 0;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
          if (shown.pixel(x, y) == ground.pixel(x, y)) continue;
          letters |= QRect(x, y, 1, 1);
          // The letters' colour: where a stroke covers its pixel wholly, the most unlike the ground.
          if (const double c = ReadingContrast(shown.pixelColor(x, y), ground.pixelColor(x, y)); c > strongest) {
            strongest = c;
            text = shown.pixelColor(x, y);
          }
        }
      ASSERT_FALSE(letters.isNull());
      // Whole: the letters end inside the window, and inside the line's own box.
      const QRect client(f.centralWidget()->mapTo(&f, QPoint(0, 0)), f.centralWidget()->size());
      EXPECT_TRUE(client.adjusted(0, 0, 0, -1).contains(letters)) << "the letters are cut by the window's edge";
      EXPECT_GE(line->width(), QFontMetrics(line->font()).horizontalAdvance(line->text()));
      double weakest = 21;
      const QRect around = letters.adjusted(-1, -1, 1, 1);
      for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
          weakest = std::min(weakest, ReadingContrast(text, ground.pixelColor(x, y)));
      EXPECT_GE(weakest, 4.5) << "the letters in " << text.name().toStdString();
      if (scheme.number == 0)
        SavePicture(f, QString("bank-imported-from-%1.png").arg(qRound(scale * 100)));
    }
  }
}

TEST(SyxFormDetails, LampBlinksInTheColourOfTheOpenPorts) {
  DetailsRig rig;
  TestForm& f = rig.UserForm(kGT3, {{0, 0}});
  SyxDetails& panel = DetailsRig::Panel(f);
  f.ShowMIDIIO();  // no port open: no lamp
  EXPECT_TRUE(panel.Lamp()->isHidden());
  EXPECT_FALSE(f.MIDIStatusTimer().isActive());

  rig.midi.SetOutputDevices({{"GT-3", true}});
  rig.midi.Output().Open(0);
  f.ShowMIDIIO();
  EXPECT_EQ(panel.LampPicture(), 2);  // the output alone
  EXPECT_FALSE(panel.Lamp()->isHidden());
  EXPECT_TRUE(f.MIDIStatusTimer().isActive());
  rig.midi.Output().Close();
  // The lamp's timer finds the port closed on a tick of its own.
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Lamp()->isHidden() && !f.MIDIStatusTimer().isActive(); }, 5000));
}

TEST(SyxFormDetails, InfoKeysOpenTheFileInformationAndTheSystemSettings) {
  DetailsRig rig;
  LoadProgramData(rig.data);
  TestForm& f = rig.UserForm(kGT3, {{0, 0}});
  f.Document().SysInfo().createdBy = "Ann";
  f.Document().SetSysData(5, 50);
  f.Document().SetFileChanged(false);
  f.Commands().ClickPatch(0, 0);

  bool infoSeen = false;
  WhenDialogOpens<PatchInfoForm>([&](PatchInfoForm& d) {
    infoSeen = true;
    EXPECT_EQ(d.parentWidget(), &f);
    EXPECT_EQ(d.Value(1)->text(), " Ann");
    SavePicture(d, "bank-file-information.png");
    emit d.MyInfoButton()->Click();
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  QTest::keyClick(&f, Qt::Key_I);
  EXPECT_TRUE(infoSeen);
  EXPECT_EQ(f.Document().SysInfoText(4), "My own info");
  EXPECT_TRUE(f.Document().FileChanged());
  EXPECT_EQ(DetailsRig::Panel(f).popUpForm(), nullptr);

  bool globalsSeen = false;
  WhenDialogOpens<GlobalsForm>([&](GlobalsForm& d) {
    globalsSeen = true;
    EXPECT_EQ(d.Value(4)->text(), "100%");
    // A right click on a box shows its help through the program's help.
    QTest::mouseClick(d.Value(4), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    SavePicture(d, "bank-globals-gt3.png");
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  emit DetailsRig::Panel(f).InfoButton(1)->Click();
  EXPECT_TRUE(globalsSeen);
  EXPECT_EQ(rig.helps.size(), 1u);
}

// The harmonist and auto-riff windows write the patch through the window's bytes: the patch is
// marked, sent again, and closing the window asks to save.
TEST(SyxFormDetails, APatchWindowsEditIsKeptAndAskedForOnClose) {
  DetailsRig rig;
  rig.patchSubWindows = [](int32_t button, QWidget* owner) -> std::unique_ptr<InfoSubWindow> {
    if (button != 2) return nullptr;
    return std::make_unique<PatchWriter>(owner);
  };
  TestForm& f = rig.UserForm(kGT3, {{0, 0}});
  cPatch& p = *f.Document().onePatch(1);
  p.SetData(77, 1);  // Mod on, harmonist, voice 1 on user scale 1
  p.SetData(78, 0);
  p.SetData(83, 29);
  f.Commands().ClickPatch(0, 0);
  SyxDetails& panel = DetailsRig::Panel(f);
  ASSERT_FALSE(panel.InfoButton(2)->isHidden());
  f.Document().SetFileChanged(false);
  p.SetModified(false);
  rig.unit.sent.clear();

  QTest::keyClick(&f, Qt::Key_H);
  EXPECT_EQ(p.Data(5), 99);
  EXPECT_TRUE(p.Modified());
  EXPECT_TRUE(f.Document().FileChanged());
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].bytes[5], 99);

  rig.messages.answer = MessageAnswer::kCancel;
  EXPECT_FALSE(f.close());
  ASSERT_EQ(rig.messages.asked.size(), 1u);
  EXPECT_EQ(rig.messages.asked[0].text.rfind("Save ", 0), 0u);
  f.Document().SetFileChanged(false);
}

// A second call of an info button while its window is still in its loop (a key, or the rest of a
// double click once the window has closed but its loop has not yet returned) leaves that window
// as it is: the open window comes forward, a closed one is not opened again, and no second window
// takes its place under the loop. The program's own windows, on a GT-3 patch that shows the
// harmonist or the auto-riff button.
TEST(SyxFormDetails, AnInfoButtonAgainWhileItsWindowIsUpKeepsThatWindow) {
  struct Case {
    int button;
    std::vector<std::pair<int, uint8_t>> bytes;  // what makes the button show
  };
  const Case cases[] = {{0, {}},
                        {1, {}},
                        {2, {{77, 1}, {78, 0}, {83, 29}}},  // harmonist, voice 1 on user scale 1
                        {3, {{77, 1}, {78, 3}, {111, 30}}}};  // auto riff on user phrase 1
  for (const Case& c : cases) {
    SCOPED_TRACE("info button " + std::to_string(c.button));
    DetailsRig rig;
    LoadProgramData(rig.data);
    TestForm& f = rig.UserForm(kGT3, {{0, 0}});
    for (auto [i, b] : c.bytes) f.Document().onePatch(1)->SetData(i, b);
    f.Commands().ClickPatch(0, 0);
    SyxDetails& panel = DetailsRig::Panel(f);
    Button* button = panel.InfoButton(c.button);
    ASSERT_FALSE(button->isHidden());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QPoint onButton = button->mapTo(&f, button->rect().center());

    QPointer<QDialog> first;
    bool ran = false;
    QTimer::singleShot(0, [&] {
      ran = true;
      first = dynamic_cast<InfoSubWindow*>(QApplication::activeModalWidget());
      ASSERT_FALSE(first.isNull());
      EXPECT_EQ(panel.popUpForm(), dynamic_cast<BankSubWindow*>(first.data()));
      // A window that opens now is a fault: closed, so that its loop ends.
      UnexpectedModalWatch watch("by the button pressed again", first);
      // The bank window in front, and the button pressed again.
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }));
      panel.PressButton(c.button);
      ASSERT_FALSE(first.isNull()) << "the window was replaced under its loop";
      EXPECT_EQ(panel.popUpForm(), dynamic_cast<BankSubWindow*>(first.data()));
      EXPECT_TRUE(first->isVisible());
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == first; }))
          << "the open window did not come forward";
      // Closed, its loop still to return: a click on the button, through the window system, does
      // nothing.
      first->reject();
      ASSERT_FALSE(first->isVisible());
      QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, onButton);
      ASSERT_FALSE(first.isNull()) << "the window was replaced under its loop";
      QTest::qWait(100);
      watch.Check();
      EXPECT_FALSE(first->isVisible());
    });
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, onButton);
    EXPECT_TRUE(ran) << "no window opened";
    EXPECT_EQ(panel.popUpForm(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    f.Document().SetFileChanged(false);
  }
}

TEST(SyxFormDetails, DustbinBringsBackTheTickedPatch) {
  DetailsRig rig;
  TestForm& f = rig.UserForm(kGT6, {{0, 0, false, "Live"}, {1, 2, true, "Gone"}, {2, 3, true, "Kept"}});
  SyxDetails& panel = DetailsRig::Panel(f);
  f.Document().UpdateBinState();
  EXPECT_TRUE(panel.BinFull());

  WhenDialogOpens<UndeleteForm>([&](UndeleteForm& d) {
    ASSERT_EQ(d.List()->count(), 2);
    SavePicture(d, "bank-undelete.png");
    d.List()->item(0)->setCheckState(Qt::Checked);
    emit d.findChildren<Button*>()[0]->Click();  // OK
  });
  QTest::mouseClick(panel.Dustbin(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(f.Document().onePatch(2)->Deleted());
  EXPECT_TRUE(f.Document().onePatch(3)->Deleted());
  EXPECT_EQ(f.Document().PatchDataPresent(1, 2), 2);
  EXPECT_TRUE(panel.BinFull());  // "Kept" is still in the bin

  WhenDialogOpens<UndeleteForm>([&](UndeleteForm& d) {
    ASSERT_EQ(d.List()->count(), 1);
    d.List()->item(0)->setCheckState(Qt::Checked);
    emit d.findChildren<Button*>()[0]->Click();
  });
  f.Commands().EditUndelete();
  EXPECT_FALSE(f.Document().onePatch(3)->Deleted());
  EXPECT_FALSE(panel.BinFull());
}

// While notes are typed the window's keys are no commands; once the box has lost the focus they
// are again.
TEST(SyxFormDetails, NotesKeepTheKeysWhileTheyHaveTheFocus) {
  DetailsRig rig;
  TestForm& f = rig.UserForm(kGT10, {{0, 0}});
  f.Commands().ClickPatch(0, 0);
  QPlainTextEdit* notes = DetailsRig::Panel(f).Notes();
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(notes, &in);
  QTest::keyClick(notes, Qt::Key_F5);  // a key the box does not take itself
  EXPECT_TRUE(rig.host.keys.empty());
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(notes, &out);
  QTest::keyClick(notes, Qt::Key_F5);
  EXPECT_EQ(rig.host.keys.size(), 1u);
}

using DetailsPictureRig = WithDetailsPanel<WithProgramLook<FormRig>>;

// Whole bank windows of each model with their details panel, a patch selected and the lamp lit,
// and a GT-10 preset window.
TEST(SyxFormDetails, PicturesOfWindowsWithTheirPanel) {
  DetailsPictureRig rig;
  rig.themes.SetShadingColours();
  rig.midi.SetOutputDevices({{"GT", true}});
  rig.midi.Output().Open(0);
  const std::pair<int32_t, const char*> files[] = {{kGT3, "gt3/patch-650-1.syx"},
                                                   {kGT5, "gt5/patch-654-1.syx"},
                                                   {kGT6, "gt6/patch-670-1.syx"},
                                                   {kGT8, "gt8/patch-1010-1.syx"},
                                                   {kGT10, "gt10/patch-1763-1.syx"}};
  for (auto [model, file] : files) {
    TestForm& f = rig.UserForm(model, {{1, 2, true, "Gone"}});
    f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(file, 0, 0)));
    f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(file, 0, 2)));
    f.Document().onePatch(2)->SetInfoText("Bridge pickup, gain on 7");
    f.Document().onePatch(2)->SetCreateDate(39510.75);
    if (model == kGT8) {  // brought over from a GT-6, with a warning
      f.Document().onePatch(2)->SetOriginalPatchFormat(kGT6);
      f.Document().onePatch(2)->SetErrorFlags(4);
    }
    f.Document().RebuildPatchMap();
    f.Document().DrawPatchBoxes();
    f.Commands().ClickPatch(0, 0);
    f.Document().UpdateBinState();
    f.ShowMIDIIO();
    f.resize(f.width(), 480);
    SyxDetails& panel = DetailsRig::Panel(f);
    EXPECT_TRUE(panel.BinFull());
    EXPECT_EQ(panel.LampPicture(), 2);
    // The panel lies whole inside the window, right of the scroll bar.
    EXPECT_GE(panel.x(), f.ScrollBar().x() + f.ScrollBar().width());
    EXPECT_LE(panel.x() + panel.width(), f.centralWidget()->width());
    EXPECT_LE(panel.y() + panel.height(), f.centralWidget()->height());
    for (int i = 0; i < 10; ++i) EXPECT_NE(panel.RowState(i)->text(), "?") << model << " row " << i;
    EXPECT_EQ(panel.InfoButton(4)->isVisible(), model == kGT8);
    EXPECT_EQ(ShownImportLines(f).size(), model == kGT8 ? 1u : 0u);
    SavePicture(f, QString("bank-with-details-gt%1.png").arg(model));
  }
  TestForm& presets = rig.PresetForm(kGT10);
  presets.SetPatchIndex(6);
  presets.resize(presets.width(), 480);
  SyxDetails& panel = DetailsRig::Panel(presets);
  EXPECT_FALSE(panel.PresetMark()->isHidden());
  EXPECT_TRUE(panel.Dustbin()->isHidden());
  SavePicture(presets, "bank-with-details-presets-gt10.png");
}

}  // namespace
}  // namespace tnr::testing

namespace tnr::testing {
namespace {

// Where the letters of a label land in its window, drawn by the label itself with room to spare
// beyond its box on the sides its text may spread to: letters that reach past the box, which the
// screen cuts off there, show here outside it. Null for a label that draws no letters.
QRect DrawnLetters(QLabel& label) {
  constexpr int kRoom = 40;
  const QRect box = label.geometry();
  const Qt::Alignment align = label.alignment();
  const int left = align & Qt::AlignLeft ? 0 : kRoom, right = align & Qt::AlignRight ? 0 : kRoom;
  const QRect roomy = box.adjusted(-left, -kRoom, right, kRoom);
  label.setGeometry(roomy);
  const QImage shown = label.grab().toImage();
  const QString text = label.text();
  label.setText(QString());
  const QImage bare = label.grab().toImage();
  label.setText(text);
  label.setGeometry(box);
  QRect ink;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != bare.pixel(x, y)) ink |= QRect(x, y, 1, 1);
  return ink.isNull() ? ink : ink.translated(roomy.topLeft());
}

std::string Describe(const QRect& r) {
  return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// What a row of the panel covers: what it draws (a framed box, or only its letters), where its
// letters may go uncut (inside the frame) and the letters drawn.
struct PanelRow {
  std::string name;
  QRect drawn;
  QRect room;
  QRect letters;
};

// The panel's lines of text as they stand: the caption, the notes box, the date and name lines,
// each shown block row's name and state, the model and preset captions, and the shown buttons.
std::vector<PanelRow> RowsOf(SyxDetails& panel) {
  std::vector<PanelRow> rows;
  const auto add = [&](const std::string& name, QLabel* l) {
    if (l->isHidden()) return;
    const QRect letters = DrawnLetters(*l);
    EXPECT_EQ(letters.isNull(), l->text().isEmpty()) << name << " \"" << l->text().toStdString() << "\"";
    // A caption without a frame draws nothing but its letters.
    const QRect drawn = l->frameShape() == QFrame::NoFrame ? letters : l->geometry();
    rows.push_back({name + " \"" + l->text().toStdString() + "\"", drawn,
                    l->contentsRect().translated(l->pos()), letters});
  };
  for (QLabel* l : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->text() == "Notes / Date / Patch ID") add("caption", l);
  rows.push_back({"notes", panel.Notes()->geometry(), {}, {}});
  add("date", panel.DateLine());
  add("name", panel.NameLine());
  for (int i = 0; i < SyxDetails::kRows; ++i) {
    add("row " + std::to_string(i), panel.RowName(i));
    add("state " + std::to_string(i), panel.RowState(i));
  }
  add("model", panel.ModelCaption());
  add("presets", panel.PresetMark());
  for (int i = 0; i < SyxDetails::kButtons; ++i)
    if (!panel.InfoButton(i)->isHidden()) rows.push_back({"button " + std::to_string(i), panel.InfoButton(i)->geometry(), {}, {}});
  return rows;
}

// Rows whose letters leave their box or that lie over one another.
std::vector<std::string> Crossings(SyxDetails& panel) {
  std::vector<std::string> found;
  const std::vector<PanelRow> rows = RowsOf(panel);
  for (const PanelRow& r : rows) {
    if (!r.letters.isNull() && !r.room.contains(r.letters))
      found.push_back(r.name + ": letters " + Describe(r.letters) + " leave the room " + Describe(r.room));
  }
  // The notes box shows two whole lines: the second one's letters end inside it.
  QPlainTextEdit* notes = panel.Notes();
  QTextCursor second(notes->document());
  if (second.movePosition(QTextCursor::NextBlock)) {
    const QRect line = notes->cursorRect(second);
    if (line.bottom() >= notes->viewport()->height())
      found.push_back("notes: the second line " + Describe(line) + " is cut by the box's foot at " +
                      std::to_string(notes->viewport()->height()));
  }
  for (size_t a = 0; a < rows.size(); ++a)
    for (size_t b = a + 1; b < rows.size(); ++b) {
      const QRect first = rows[a].drawn | rows[a].letters, second = rows[b].drawn | rows[b].letters;
      if (first.intersects(second))
        found.push_back(rows[a].name + " " + Describe(first) + " lies over " + rows[b].name + " " + Describe(second));
    }
  return found;
}

// Every line of the details panel stands clear of every other, its letters whole inside its box,
// for every kind of patch the panel shows: real patches of each model with notes, creator and a
// long date and without them, the temporary patch, a converted patch, a name holding line
// breaks and other bytes that are no letters (as a unit or a file may send), and a preset of
// each model; at the program font and at one a quarter larger.
TEST(SyxFormDetails, NoLineOfThePanelLiesOverAnother) {
  const QFont programFont = QApplication::font();
  const struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{programFont};
  const std::pair<int32_t, const char*> files[] = {{kGT3, "gt3/patch-650-1.syx"},
                                                   {kGT5, "gt5/patch-654-1.syx"},
                                                   {kGT6, "gt6/patch-670-1.syx"},
                                                   {kGT8, "gt8/patch-1010-1.syx"},
                                                   {kGT10, "gt10/patch-1763-1.syx"}};
  // A Wednesday in September, late in the evening: the longest date the panel shows.
  const double longDate = QDate(1899, 12, 30).daysTo(QDate(2027, 9, 29)) + (23 * 3600 + 48 * 60 + 58) / 86400.0;
  std::vector<std::string> crossings;
  for (const int percent : {100, 125}) {
    QFont font = programFont;
    font.setPointSizeF(programFont.pointSizeF() * percent / 100.0);
    QApplication::setFont(font);
    DetailsPictureRig rig;
    rig.themes.SetShadingColours();
    for (auto [model, file] : files) {
      TestForm& f = rig.UserForm(model, {{0, 1, false, "Plain"}});
      BankDocument& doc = f.Document();
      doc.AppendPatch(std::make_unique<cPatch>(FixturePatch(file, 0, 0)));
      doc.AppendPatch(std::make_unique<cPatch>(FixturePatch(file, 128, 0)));
      auto odd = MakeBankPatch(model, 0, 2);
      odd->SetName(std::string("<i>A\nB\r\x01\t"));
      doc.AppendPatch(std::move(odd));
      auto converted = std::make_unique<cPatch>(FixturePatch(file, 0, 3));
      converted->SetOriginalPatchFormat(model == kGT6 ? kGT8 : kGT6);
      converted->SetErrorFlags(4);
      doc.AppendPatch(std::move(converted));
      for (int i = 2; i <= doc.patchCount(); ++i) {
        cPatch& p = *doc.onePatch(i);
        if (p.Bank() != 0 || p.num() == 1) continue;
        p.SetInfoText("Bridge pickup, gain on 7\nneck for the solo");
        p.SetCreator("Ann");
        p.SetCreateDate(longDate);
      }
      doc.RebuildPatchMap();
      doc.DrawPatchBoxes();
      f.resize(f.width(), 480);
      SyxDetails& panel = DetailsRig::Panel(f);
      const std::pair<int32_t, int32_t> cells[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {doc.BankLineCount(), 0}};
      for (auto [line, num] : cells) {
        f.Commands().ClickPatch(line, num);
        ASSERT_NE(panel.NameLine()->text(), "") << model << " " << line << "-" << num;
        // The name's bytes that are no characters read as blanks, as the patch's name gives them,
        // on the one line and never as markup.
        if (num == 2 && line == 0)
          EXPECT_TRUE(panel.NameLine()->text().endsWith(": <i>A B")) << panel.NameLine()->text().toStdString();
        for (std::string& c : Crossings(panel))
          crossings.push_back("GT-" + std::to_string(model) + " " + std::to_string(line) + "-" +
                              std::to_string(num) + " at " + std::to_string(percent) + " %: " + c);
        if (num == 2 || line != 0)
          SavePicture(f, QString("details-lines-gt%1-%2-%3-%4.png").arg(model).arg(line).arg(num).arg(percent));
      }
      TestForm& presets = rig.PresetForm(model);
      presets.SetPatchIndex(6);
      presets.resize(presets.width(), 480);
      SyxDetails& presetPanel = DetailsRig::Panel(presets);
      ASSERT_NE(presetPanel.NameLine()->text(), "") << model;
      for (std::string& c : Crossings(presetPanel))
        crossings.push_back("GT-" + std::to_string(model) + " presets at " + std::to_string(percent) + " %: " + c);
      SavePicture(presets, QString("details-lines-gt%1-presets-%2.png").arg(model).arg(percent));
    }
  }
  for (const std::string& c : crossings) ADD_FAILURE() << c;
}

}  // namespace
}  // namespace tnr::testing
