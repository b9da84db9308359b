// The program on a laptop's screen of 1366 x 768 pixels (this test program runs on such a screen
// offscreen): bank windows opened at start-up and by a second start lie wholly on the screen, and
// the first one opens beside the main window. The pictures show the whole screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "../ShellTestSupport.h"
#include "../../support/TempFolder.h"
#include "bank/SyxForm.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/LoopbackMidi.h"
#include "shell/Application.h"
#include "shell/MenuForm.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::MessageLog;
using testing::TempFolder;
using testing::TempSettings;

constexpr RegRoot HKCU = RegRoot::CurrentUser;

class LaptopScreenTest : public ::testing::Test {
 protected:
  // Runs before Make: the start-up data files must already be in the program folder, and the bus
  // must have its devices before Application is handed bus.Ports().
  LaptopScreenTest() {
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
  }
  // The screen size is checked here rather than in the constructor, so that a wrong screen fails
  // the test before its body runs.
  void SetUp() override {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.size(), QSize(1366, 768)) << "the test program runs on a laptop-sized screen";
  }
  // Destroys the Application before the settings, folders, bus and log that it was given.
  ~LaptopScreenTest() override { app.reset(); }

  // Each test calls this before BankWindows or SaveScreen, since both read app. It sets the
  // folders first because the Application takes them at construction.
  Application& Make() {
    folders.programFolder = program.Str();
    folders.dataFolder = data.Str();
    app = std::make_unique<Application>(settings.user(), machine, bus.Ports(), folders, messages);
    return *app;
  }
  // Copies a model's fixture into the files folder, overwriting any earlier copy, and returns the
  // copy's full path. With `as` given, the copy takes that name instead.
  std::string Fixture(const std::string& model, const std::string& name, const std::string& as = {}) {
    const fs::path to = files.path() / (as.empty() ? name : as);
    fs::copy_file(fs::path(TNR_FIXTURES_DIR) / model / name, to, fs::copy_options::overwrite_existing);
    return to.string();
  }
  // Keeps only the open windows that are SyxForm bank windows, in the order Windows() lists them.
  std::vector<SyxForm*> BankWindows() {
    std::vector<SyxForm*> out;
    for (OpenDocumentWindow* w : app->Windows().Windows())
      if (auto* f = dynamic_cast<SyxForm*>(w)) out.push_back(f);
    return out;
  }
  // Gives a geometry as comparable text, so a failed EXPECT_EQ shows both rectangles. For example,
  // QRect(10, 20, 300, 400) becomes "10,20 300x400".
  static std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  }
  static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // The whole screen as the user sees it: the program's windows at their places, each outlined
  // by its frame.
  void SaveScreen(const QString& name) {
    // The canvas has the size asserted in SetUp. The main window is drawn first so bank windows
    // paint over it. Contents go at the client origin and the yellow outline at the frame, so the
    // frame border stays visible.
    QImage screen(1366, 768, QImage::Format_RGB32);
    screen.fill(QColor(40, 60, 90));
    QPainter p(&screen);
    std::vector<QWidget*> shown{app->MainWindow()};
    for (SyxForm* w : BankWindows()) shown.push_back(w);
    for (QWidget* w : shown) {
      if (!w->isVisible()) continue;
      p.drawPixmap(w->geometry().topLeft(), w->grab());
      p.setPen(QPen(Qt::yellow, 1));
      p.drawRect(w->frameGeometry().adjusted(0, 0, -1, -1));
    }
    p.end();
    QDir().mkpath(TNR_PICTURE_DIR);
    EXPECT_TRUE(screen.save(QString(TNR_PICTURE_DIR) + "/" + name));
  }

  TempSettings settings;
  MemorySettings machine;
  TempFolder program, data, files;
  LoopbackMidi bus;
  MessageLog messages;
  ApplicationFolders folders;
  std::unique_ptr<Application> app;
};

TEST_F(LaptopScreenTest, TheFirstBankWindowOpensBesideTheMainWindowWhollyOnTheScreen) {
  const std::string file = Fixture("gt10", "patch-1784-1.syx");
  Application& a = Make();
  // The path is quoted as a command line would quote it, and 0 is the start's success result.
  ASSERT_EQ(a.Start("\"" + file + "\""), 0);
  const std::vector<SyxForm*> banks = BankWindows();
  ASSERT_EQ(banks.size(), 1u);
  const QRect main = a.MainWindow()->frameGeometry();
  const QRect bank = banks[0]->frameGeometry();
  EXPECT_TRUE(Available().contains(main)) << main.x() << "," << main.y() << " " << main.width() << "x" << main.height();
  EXPECT_TRUE(Available().contains(bank)) << bank.x() << "," << bank.y() << " " << bank.width() << "x" << bank.height();
  EXPECT_FALSE(main.intersects(bank));
  // QRect::right() is left + width - 1. Together with the non-intersection above, this puts the
  // bank window to the right of the main window.
  EXPECT_GE(bank.left(), main.right());
  EXPECT_EQ(bank.top(), main.top());  // level with it
  SaveScreen("laptop-main-and-first-bank-window.png");
}

TEST_F(LaptopScreenTest, AWindowReopenedLowDownOrTallerThanTheScreenLiesWhollyOnIt) {
  const std::string low = Fixture("gt8", "patch-1010-1.syx");
  const std::string tall = Fixture("gt6", "patch-670-1.syx");
  // The GT-8 window left near the screen's foot, the GT-6 one remembered taller than the screen.
  Registry& r = settings.reg();
  // Both windows are remembered through registry values under Multi before Make, so that Start("")
  // reopens them.
  r.CreateRegKey(HKCU, "Settings");
  r.CreateRegKey(HKCU, "Multi\\InitState");
  r.SetRegValue(HKCU, "Multi", "WinHeights", std::string("5370,5370,16000,6000,5370"), false);
  r.SetRegValue(HKCU, "Multi", "InitState", 2);
  r.SetRegValue(HKCU, "Multi\\InitState", "1", "6*12000*9750*10335*6000*0*0*0*False*" + low, false);
  r.SetRegValue(HKCU, "Multi\\InitState", "2", "6*3000*1500*10335*16000*0*0*0*False*" + tall, false);
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  const std::vector<SyxForm*> banks = BankWindows();
  ASSERT_EQ(banks.size(), 2u);
  for (SyxForm* w : banks) {
    const QRect f = w->frameGeometry();
    EXPECT_TRUE(Available().contains(f)) << w->windowTitle().toStdString() << ": " << f.x() << "," << f.y() << " "
                                         << f.width() << "x" << f.height();
  }
  // Left where it was as far as the screen allows.
  const QRect low8 = banks[0]->frameGeometry();
  // The left stays at 800 unless the window would then pass the available area's right edge. In
  // that case it moves left until its right edge meets that edge. For example, with the area
  // spanning 0 to 1365 and a width of 700, 1366 - 700 = 666, and 666 is less than 800.
  EXPECT_EQ(low8.left(), std::min(800, Available().right() + 1 - low8.width()));
  // The low window is pushed up until its frame's bottom meets the available area's bottom.
  EXPECT_EQ(banks[0]->frameGeometry().bottom(), Available().bottom());
  // Placed by their frames at once: none moves once it has come on the screen.
  std::vector<QRect> placed;
  // The places are recorded before the windows are exposed and before 250 ms pass. A window
  // manager's late move would then show up as a difference.
  for (SyxForm* w : banks) placed.push_back(w->frameGeometry());
  for (SyxForm* w : banks) ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(250);
  for (size_t i = 0; i < banks.size(); ++i)
    EXPECT_EQ(Text(banks[i]->frameGeometry()), Text(placed[i])) << banks[i]->windowTitle().toStdString();
  SaveScreen("laptop-reopened-windows.png");
}

TEST_F(LaptopScreenTest, FourFilesOfASecondStartEachLieWhollyOnTheScreen) {
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  const std::vector<std::string> paths{Fixture("gt10", "patch-1784-1.syx"), Fixture("gt8", "patch-1010-1.syx"),
                                       Fixture("gt8", "patch-1010-2.syx"), Fixture("gt6", "patch-670-1.syx")};
  // Each path is handed over one at a time, as a second start of the program would pass them on.
  for (const std::string& p : paths) a.TakeHandedOverPath(p);
  const std::vector<SyxForm*> banks = BankWindows();
  ASSERT_EQ(banks.size(), 4u);
  for (SyxForm* w : banks) {
    const QRect f = w->frameGeometry();
    EXPECT_TRUE(Available().contains(f)) << w->windowTitle().toStdString() << ": " << f.x() << "," << f.y() << " "
                                         << f.width() << "x" << f.height();
  }
  // None hides another wholly: each has a corner of its own.
  for (size_t i = 0; i < banks.size(); ++i)
    for (size_t j = i + 1; j < banks.size(); ++j)
      EXPECT_NE(banks[i]->frameGeometry().topLeft(), banks[j]->frameGeometry().topLeft()) << i << " " << j;
  SaveScreen("laptop-four-handed-over-windows.png");
}

}  // namespace
}  // namespace tnr
