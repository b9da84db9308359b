/*
 * Tests the progress arithmetic and the three status windows that use it, saving a screenshot of
 * each window with SavePicture. ProgressCount turns a done count and a total into a percentage.
 * StartupStatusForm moves its bar one step per status line. ProgressForm shows its bar only while
 * a total is known and not yet reached. ExportProgressWindow makes its ProgressForm only after
 * Open and lets it be deleted after Close.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include "ShellTestSupport.h"
#include "controls/ProgressBar.h"
#include "foundation/ProgramArt.h"
#include "shell/ExportProgressWindow.h"
#include "shell/ProgressForm.h"
#include "shell/StartupStatusForm.h"

namespace tnr {
namespace {

using testing::SavePicture;

TEST(ProgressCount, UpdateStatusRows) {
  ProgressCount c;
  EXPECT_FALSE(c.UpdateStatus(3, -1));  // no total yet: only the text changes
  EXPECT_EQ(c.UpdateStatus(3, 8), 38.0f);  // 3 * 100 / 8 + 0.5
  EXPECT_EQ(c.UpdateStatus(3, -1), 38.0f);  // -1 keeps the total
  EXPECT_EQ(c.Total, 8);
  // 1 * 100 / 3 is 33.333, and the same half added gives 33.8333; the float result is compared
  // with a tolerance because it is not exact.
  EXPECT_NEAR(*c.UpdateStatus(1, 3), 33.8333f, 1e-3);
  // A total of 0 gives no percentage and, as the next line shows, replaces the stored total rather
  // than being kept like -1.
  EXPECT_FALSE(c.UpdateStatus(2, 0));
  EXPECT_EQ(c.Total, 0);
  // 2000000000 * 100 lies outside the int32 range, so the expected 100 + 0.5 holds only if the
  // product is not formed in 32-bit int.
  EXPECT_EQ(c.UpdateStatus(2000000000, 2000000000), 100.5f);  // no overflow on large counts

  StartupProgress s;
  for (int i = 0; i < 9; ++i) s.SetStatus();
  // Each SetStatus adds 100 / 11, so nine calls give 900 / 11, about 81.8.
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
  // Five status lines at 100 / 11 each give about 45.45, and the caption follows the latest line.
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
  // Nine lines in all give 900 / 11, still short of full, so the bar stays until HideProgress.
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
  // The form opens centred on the frame of the window passed as its owner.
  EXPECT_EQ(form.frameGeometry().center(), main.frameGeometry().center());
  EXPECT_EQ(form.Label1()->font().family(), QStringLiteral("Sans Serif"));
  form.show();
  form.UpdateStatus(QStringLiteral("Preparing the workbook"), 0, -1);
  EXPECT_EQ(form.Label1()->text(), QStringLiteral("Preparing the workbook"));
  EXPECT_EQ(form.Total(), 0);
  // With the total still 0 there is nothing to measure, so the bar is hidden and only the label
  // shows.
  EXPECT_FALSE(form.ProgressBar1()->isVisible());
  form.UpdateStatus(QStringLiteral("Writing bank 3 of 8"), 3, 8);
  EXPECT_EQ(form.ProgressBar1()->Value(), 38.0f);
  EXPECT_TRUE(form.ProgressBar1()->isVisible());
  form.UpdateStatus(QStringLiteral("Writing bank 6 of 8"), 6, -1);
  // -1 keeps the total of 8: 6 * 100 / 8 is 75, plus 0.5 gives 75.5.
  EXPECT_EQ(form.ProgressBar1()->Value(), 75.5f);
  SavePicture(form, "progress.png");

  // The frame is shaded from white at the top to the panel end colour at the bottom.
  const QImage picture = form.grab().toImage();
  // (Inside its one-pixel border: the first and last rows are one step into the gradient.)
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
  };
  // Row 9 sits inside the border at the top, row 86 at the bottom, and row 8 is the grey border
  // itself; a tolerance of 2 per channel allows for gradient rounding.
  EXPECT_TRUE(near(picture.pixelColor(12, 9), QColor(255, 255, 255))) << picture.pixelColor(12, 9).name().toStdString();
  EXPECT_TRUE(near(picture.pixelColor(12, 86), QColor(193, 212, 239))) << picture.pixelColor(12, 86).name().toStdString();
  EXPECT_EQ(picture.pixelColor(12, 8), QColor(178, 178, 178));
  // Reaching the total hides the bar again.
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
  // An update before Open is dropped, and no form is made for it.
  progress.UpdateStatus("Writing 1: nothing shown", 1, 2);  // before Open: no window appears
  EXPECT_EQ(progress.Form(), nullptr);
  progress.Open();
  ASSERT_NE(progress.Form(), nullptr);
  EXPECT_TRUE(progress.Form()->isVisible());
  // The text arrives as Windows-1252 bytes, and the expected label holds the matching Unicode
  // characters.
  progress.UpdateStatus("Writing 2: Caf\xe9 \x93Lead\x94", 2, 4);  // names are ANSI
  EXPECT_EQ(progress.Form()->Label1()->text(), QStringLiteral("Writing 2: Caf\u00e9 \u201cLead\u201d"));
  // 2 * 100 / 4 is 50, plus 0.5 gives 50.5.
  EXPECT_EQ(progress.Form()->ProgressBar1()->Value(), 50.5f);
  QPointer<ProgressForm> form = progress.Form();
  progress.Close();
  // Close leaves the form for deferred deletion; sending those events deletes it, so the QPointer
  // becomes null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(progress.Form(), nullptr);
  EXPECT_TRUE(form.isNull());
}

}  // namespace tnr
