#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "ShellTestSupport.h"
#include "controls/ProgressBar.h"
#include "shell/ProgramArt.h"
#include "shell/ExportProgressWindow.h"
#include "shell/ProgressForm.h"
#include "shell/StartupStatusForm.h"

namespace tnr {
namespace {

using testing::SavePicture;

struct Piece {
  int32_t left, width;
  bool shown;
};

TEST(ProgressBarModel, FilledWidthsAndPieces) {
  struct Case {
    float value;
    int32_t drawn;
    Piece left, middle, right;
  } cases[] = {
      {50, 1800, {15, 480, true}, {495, 840, true}, {1335, 480, true}},
      {20, 720, {15, 360, true}, {0, 0, false}, {375, 360, true}},
      {0.3f, 15, {15, 7, true}, {0, 0, false}, {22, 7, true}},
      {26.875f, 975, {15, 480, true}, {495, 15, true}, {510, 480, true}},
      {99.9f, 3600, {15, 480, true}, {495, 2640, true}, {3135, 480, true}},
  };
  for (const Case& c : cases) {
    ProgressBarModel m;
    m.Resize(3630, 255, 15, 15);
    ASSERT_EQ(m.Track().width, 3600);
    EXPECT_TRUE(m.SetValue(c.value)) << c.value;
    EXPECT_TRUE(m.Visible()) << c.value;
    EXPECT_EQ(m.DrawnWidth(), c.drawn) << c.value;
    const Piece expected[] = {c.left, c.middle, c.right};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(m.Pieces()[i].shown, expected[i].shown) << c.value << " piece " << i;
      if (!expected[i].shown) continue;
      EXPECT_EQ(m.Pieces()[i].left, expected[i].left) << c.value << " piece " << i;
      EXPECT_EQ(m.Pieces()[i].width, expected[i].width) << c.value << " piece " << i;
      EXPECT_EQ(m.Pieces()[i].top, 15);
      EXPECT_EQ(m.Pieces()[i].height, 225);
    }
  }
}

TEST(ProgressBarModel, RedrawsOnlyWhatChanges) {
  ProgressBarModel m;
  m.Resize(3630, 255, 15, 15);
  EXPECT_FALSE(m.Visible());  // a new bar stands at 100
  EXPECT_EQ(m.Value(), 100);
  EXPECT_TRUE(m.SetValue(50));
  EXPECT_FALSE(m.SetValue(50));      // the same value again
  EXPECT_FALSE(m.SetValue(50.2f));   // the same whole pixels
  EXPECT_TRUE(m.SetValue(60));
  m.SetCaption("Sending");
  EXPECT_TRUE(m.SetValue(0));  // the pieces go, the bar stays
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(m.Caption(), "");
  for (const BarPiece& p : m.Pieces()) EXPECT_FALSE(p.shown);
  m.SetCaption("Done");
  EXPECT_TRUE(m.SetValue(140));
  EXPECT_FALSE(m.Visible());
  EXPECT_EQ(m.Value(), 100);
  EXPECT_EQ(m.Caption(), "");
  EXPECT_TRUE(m.SetValue(10));  // shown again
  EXPECT_TRUE(m.Visible());
  // A width at which nothing changes still counts when it shows the bar.
  EXPECT_TRUE(m.SetValue(100));
  EXPECT_TRUE(m.SetValue(10));
  // A new size lays the filled part out anew.
  m.Resize(1830, 255, 15, 15);
  EXPECT_EQ(m.DrawnWidth(), 180);
  EXPECT_EQ(m.Pieces()[2].left, 15 + 90);
}

TEST(ProgressBar, LetsPendingEventsRunWhenItChanges) {
  QWidget window;
  window.resize(300, 60);
  auto* bar = new ProgressBar(&window);
  bar->setGeometry(10, 10, 242, 17);
  window.show();
  EXPECT_FALSE(bar->isVisible());

  int ran = 0;
  QTimer::singleShot(0, [&ran] { ++ran; });
  bar->SetValue(30);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(ran, 1);
  QTimer::singleShot(0, [&ran] { ++ran; });
  bar->SetValue(30);  // nothing to draw: no turn of the event loop
  EXPECT_EQ(ran, 1);
  bar->SetValue(100);
  EXPECT_EQ(ran, 2);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->Value(), 100);
  bar->SetValue(10);
  EXPECT_TRUE(bar->isVisible());
}

TEST(ProgressCount, UpdateStatusRows) {
  ProgressCount c;
  EXPECT_FALSE(c.UpdateStatus(3, -1));  // no total yet: only the text changes
  EXPECT_EQ(c.UpdateStatus(3, 8), 38.0f);  // 3 * 100 / 8 + 0.5
  EXPECT_EQ(c.UpdateStatus(3, -1), 38.0f);  // -1 keeps the total
  EXPECT_EQ(c.Total, 8);
  EXPECT_NEAR(*c.UpdateStatus(1, 3), 33.8333f, 1e-3);
  EXPECT_FALSE(c.UpdateStatus(2, 0));
  EXPECT_EQ(c.Total, 0);
  EXPECT_EQ(c.UpdateStatus(2000000000, 2000000000), 100.5f);  // no overflow on large counts

  StartupProgress s;
  for (int i = 0; i < 9; ++i) s.SetStatus();
  EXPECT_NEAR(s.ProgressPercent, 900.0f / 11.0f, 1e-3);
}

TEST(StatusWindows, StartupStatusWindow) {
  ProgramFont font;
  StartupStatusForm form(font);
  EXPECT_FALSE(font.FontName.empty());  // taken when the window loads
  EXPECT_GT(font.FontSize, 0);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.ProgressPercent(), 0);
  EXPECT_EQ(form.ProgressBar1()->Caption(), QStringLiteral("Initialising"));
  form.show();
  EXPECT_FALSE(form.BackImage()->isVisible());  // no background picture
  const char* steps[] = {"Initialising data...", "Retrieving program settings...", "Checking MIDI settings...",
                         "Looking for add-ins...", "Loading web shortcuts..."};
  for (const char* s : steps) form.SetStatus(QString::fromLatin1(s));
  EXPECT_NEAR(form.ProgressBar1()->Value(), 500.0f / 11.0f, 1e-3);
  EXPECT_EQ(form.ProgressBar1()->Caption(), QStringLiteral("Loading web shortcuts..."));
  EXPECT_TRUE(form.ProgressBar1()->isVisible());
  SavePicture(form, "startup-status.png");

  QPixmap back(300, 200);
  back.fill(QColor(60, 70, 90));
  form.ShowBackImage(back);
  EXPECT_TRUE(form.BackImage()->isVisible());
  EXPECT_EQ(form.BackImage()->size(), QSize(292, 194));
  SavePicture(form, "startup-status-backimage.png");

  for (const char* s : {"Initialising editor...", "Initialising editor graphics...", "Loading previous windows...",
                        "Ready."})
    form.SetStatus(QString::fromLatin1(s));
  EXPECT_TRUE(form.ProgressBar1()->isVisible());  // about 82 %
  form.HideProgress();
  EXPECT_FALSE(form.ProgressBar1()->isVisible());
}

TEST(StatusWindows, ProgressWindowOverTheMainWindow) {
  MemorySettings user, machine;
  Registry reg(user, machine);
  Themes themes(reg, {});
  themes.CurrentShadingScheme = 0;
  themes.SetShadingColours();
  ProgramFont font;
  font.FontName = "Sans Serif";
  font.FontSize = 9;
  QWidget main;
  main.setWindowIcon(ProgramIcon());
  main.setGeometry(100, 100, 800, 600);
  main.show();

  ProgressForm form(&main, themes, font);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.frameGeometry().center(), main.frameGeometry().center());
  EXPECT_EQ(form.Label1()->font().family(), QStringLiteral("Sans Serif"));
  form.show();
  form.UpdateStatus(QStringLiteral("Preparing the workbook"), 0, -1);
  EXPECT_EQ(form.Label1()->text(), QStringLiteral("Preparing the workbook"));
  EXPECT_EQ(form.Total(), 0);
  EXPECT_FALSE(form.ProgressBar1()->isVisible());
  form.UpdateStatus(QStringLiteral("Writing bank 3 of 8"), 3, 8);
  EXPECT_EQ(form.ProgressBar1()->Value(), 38.0f);
  EXPECT_TRUE(form.ProgressBar1()->isVisible());
  form.UpdateStatus(QStringLiteral("Writing bank 6 of 8"), 6, -1);
  EXPECT_EQ(form.ProgressBar1()->Value(), 75.5f);
  SavePicture(form, "progress.png");

  // The frame is shaded from white at the top to the panel end colour at the bottom.
  const QImage picture = form.grab().toImage();
  // (Inside its one-pixel border: the first and last rows are one step into the gradient.)
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
  };
  EXPECT_TRUE(near(picture.pixelColor(12, 9), QColor(255, 255, 255))) << picture.pixelColor(12, 9).name().toStdString();
  EXPECT_TRUE(near(picture.pixelColor(12, 86), QColor(193, 212, 239))) << picture.pixelColor(12, 86).name().toStdString();
  EXPECT_EQ(picture.pixelColor(12, 8), QColor(178, 178, 178));
  form.UpdateStatus(QStringLiteral("Done"), 8, -1);
  EXPECT_FALSE(form.ProgressBar1()->isVisible());
}

}  // namespace
TEST(StatusWindows, AnExportShowsItsProgressInTheProgressWindow) {
  MemorySettings user, machine;
  Registry reg(user, machine);
  Themes themes(reg, {});
  themes.SetShadingColours();
  ProgramFont font;
  QWidget owner;
  owner.show();

  ExportProgressWindow progress(&owner, themes, font);
  EXPECT_EQ(progress.Form(), nullptr);
  progress.UpdateStatus("Writing 1: nothing shown", 1, 2);  // before Open: no window appears
  EXPECT_EQ(progress.Form(), nullptr);
  progress.Open();
  ASSERT_NE(progress.Form(), nullptr);
  EXPECT_TRUE(progress.Form()->isVisible());
  progress.UpdateStatus("Writing 2: Caf\xe9 \x93Lead\x94", 2, 4);  // names are ANSI
  EXPECT_EQ(progress.Form()->Label1()->text(), QStringLiteral("Writing 2: Caf\u00e9 \u201cLead\u201d"));
  EXPECT_EQ(progress.Form()->ProgressBar1()->Value(), 50.5f);
  QPointer<ProgressForm> form = progress.Form();
  progress.Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(progress.Form(), nullptr);
  EXPECT_TRUE(form.isNull());
}

}  // namespace tnr
