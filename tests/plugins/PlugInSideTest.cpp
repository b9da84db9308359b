// The side every plug-in library shares: the host object reached by member name, the host font on
// a window, and the placement of a window on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <stdexcept>

#include "controls/Button.h"
#include "plugins/common/FakeHostObject.h"
#include "plugins/common/HostFont.h"
#include "plugins/common/HostObject.h"
#include "plugins/common/Placement.h"
#include "shell/PlugInContract.h"

namespace tnr::plugins {
namespace {

// A host object that has only some of the members, one of which throws.
class ThinHost : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString FontName READ FontName)

 public:
  Q_INVOKABLE uchar SysData(int) const { throw std::runtime_error("store gone"); }
  QString FontName() const { return QStringLiteral("Thin Sans"); }
};

TEST(HostObject, CallsTheHostByMemberName) {
  FakeHostObject fake;
  // ContractProblems compares the fake's meta-object with kHostMembers and lists every mismatch;
  // on failure the same list is printed one problem per line.
  EXPECT_TRUE(ContractProblems(FakeHostObject::staticMetaObject, kHostMembers).isEmpty())
      << ContractProblems(FakeHostObject::staticMetaObject, kHostMembers).join(QLatin1Char('\n')).toStdString();
  HostObject host(&fake);
  fake.sysData[43861] = 9;
  EXPECT_EQ(host.SysData(43861), 9);
  // An index the fake was never given must come back as 255.
  EXPECT_EQ(host.SysData(43862), 255);
  host.LetSysData(12, 0x7F);
  EXPECT_EQ(fake.sysData[12], 0x7F);
  EXPECT_EQ(host.ValueText(5, 80, 8), QStringLiteral("5/80/8"));
  // With the third argument left out, the fake formats it as -1.
  EXPECT_EQ(host.ValueText(5, 80), QStringLiteral("5/80/-1"));
  // SetGTUpdate gives back whether the link is on.
  EXPECT_TRUE(host.SetGTUpdate(true, 8));
  EXPECT_TRUE(host.GTUpdate());
  // With outputOpens off, the same call must report the link as off. The call is still logged, so
  // the log below shows SetGTUpdate twice.
  fake.outputOpens = false;
  EXPECT_FALSE(host.SetGTUpdate(true, 8));
  // The explicit size of 2 keeps the array at its two bytes. 0x0C000D00 is 201329920 in decimal,
  // which is how the log prints it.
  host.MIDISendEx(0x0C000D00, QByteArray("\x01\x02", 2), 3);
  EXPECT_EQ(fake.calls.join(QStringLiteral("; ")).toStdString(),
            "LetSysData 12 127; SetGTUpdate 1 8; SetGTUpdate 1 8; MIDISendEx 201329920 [2 bytes] 3");
  EXPECT_EQ(host.ShadingColourPanelEnd(), 0xFCFBFA);
  EXPECT_EQ(host.Version(), 0x20701);
  fake.deviceId = 0x11;
  EXPECT_EQ(host.DeviceID(8), 0x11);
  EXPECT_EQ(host.DeviceID(7), std::nullopt);  // no model of the units
  fake.lost = 3;
  EXPECT_EQ(host.MIDILost(), 3);

  // The favourites: Count, Item (1-based), Add, Remove.
  FavouritesList list = host.Favourites();
  // The list wraps the fake's own favourites object rather than a copy of its contents.
  ASSERT_EQ(list.Object(), &fake.favourites);
  auto* record = new QObject;
  record->setProperty("Name", QStringLiteral("Forum"));
  EXPECT_TRUE(list.Add(record, QStringLiteral("1W")));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(1), record);
  // Item is 1-based, so 2 is past Count and gives nullptr.
  EXPECT_EQ(list.Item(2), nullptr);
  EXPECT_TRUE(list.Remove(1));
  EXPECT_EQ(list.Count(), 0);
}

TEST(HostObject, AMissingOrFailingMemberIsSkippedWithItsFallback) {
  ThinHost thin;
  HostObject host(&thin);
  EXPECT_EQ(host.SysData(3), 255);  // throws inside the host
  // Each member ThinHost lacks must give its fallback: 0, false, an empty text, nullopt or 0.
  EXPECT_EQ(host.GT5ROM(3), 0);
  EXPECT_FALSE(host.SetGTUpdate(true, 8));
  EXPECT_TRUE(host.ValueText(1, 2, 3).isEmpty());
  EXPECT_EQ(host.DeviceID(8), std::nullopt);
  EXPECT_EQ(host.MIDILost(), 0);
  // Calls that return nothing must simply come back when the member is absent.
  host.LetSysData(1, 2);
  host.MIDISend(1, 2, 3);
  EXPECT_EQ(host.Favourites().Count(), 0);
  EXPECT_FALSE(host.Favourites().Add(nullptr));
  // The font: what the host has is read, the rest keeps its value.
  HostFont font;
  font.FontSize = 11;
  font.FontBold = true;
  // ThinHost has only FontName, so FontSize and FontBold must keep the values set just above.
  host.ReadFont(font);
  EXPECT_EQ(font.FontName, QStringLiteral("Thin Sans"));
  EXPECT_EQ(font.FontSize, 11);
  EXPECT_TRUE(font.FontBold);
  // No host object at all.
  HostObject none;
  EXPECT_EQ(none.SysData(0), 255);
  EXPECT_FALSE(none.GTEdit());
}

TEST(HostFont, LabelsAndButtonsTakeTheFaceAndStyleButKeepTheirSizeAndWeight) {
  FakeHostObject fake;
  fake.fontName = QStringLiteral("Caf\u00e9 Mono");
  fake.fontSize = 14;
  fake.fontBold = true;
  fake.fontItalic = true;
  fake.fontUnderline = true;
  HostFont font;
  HostObject(&fake).ReadFont(font);
  EXPECT_EQ(font.FontSize, 14);

  QWidget form;
  auto* label = new QLabel(QStringLiteral("Display name"), &form);
  // The label starts at 7 pt bold, so the checks below can show that the host's 14 pt bold does
  // not reach it.
  QFont bold = label->font();
  bold.setPointSize(7);
  bold.setBold(true);
  label->setFont(bold);
  auto* button = new Button(&form);
  // The button's size is taken before the host font is applied.
  const int buttonSize = button->font().pointSize();
  auto* box = new QLineEdit(&form);
  auto* picture = new QWidget(&form);
  const QFont boxFont = box->font();
  const QFont pictureFont = picture->font();

  ApplyHostFont(&form, font);
  for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(button)}) {
    EXPECT_EQ(w->font().family(), QStringLiteral("Caf\u00e9 Mono"));
    EXPECT_TRUE(w->font().italic());
    EXPECT_TRUE(w->font().underline());
    EXPECT_FALSE(w->font().strikeOut());
  }
  EXPECT_EQ(label->font().pointSize(), 7);
  EXPECT_TRUE(label->font().bold());
  EXPECT_EQ(button->font().pointSize(), buttonSize);
  // The button stays non-bold although the host font is bold.
  EXPECT_FALSE(button->font().bold());
  // The window's own font takes the face too.
  EXPECT_EQ(form.font().family(), QStringLiteral("Caf\u00e9 Mono"));
  // Text boxes and pictures keep theirs, although their window's font changed.
  EXPECT_EQ(box->font(), boxFont);
  EXPECT_EQ(picture->font(), pictureFont);
}

TEST(HostFont, FontNamesGoToWindows1252) {
  // Windows-1252 puts é at 0xE9, € at 0x80 and Œ at 0x8C.
  EXPECT_EQ(AnsiOf(QStringLiteral("Caf\u00e9 \u20ac\u0152")), std::string("Caf\xe9 \x80\x8c"));
  // A character outside the code page becomes "?".
  EXPECT_EQ(AnsiOf(QStringLiteral("\u4e2d")), "?");
}

TEST(Placement, CentresInsideTheScreenAndKeepsTheTitleBarOnIt) {
  struct Case {
    const char* what;
    QPoint centre;
    QSize window;
    QRect screen;
    QPoint expected;
  };
  // 15 units per pixel: 19200 / 1280 = 15.
  const QRect screen(0, 0, 19200, 14400);  // 1280 x 960 pixels
  const QRect right(19200, 0, 15000, 12000);  // a second screen right of it
  // Middle case: 8145 / 2 = 4072 (integer division), giving x = 9600 - 4072 = 5528. Near the
  // right, 18000 - 4072 + 8145 runs past 19200, so x is pulled back to 19200 - 8145. Negative
  // results clamp to the screen's origin. A window larger than the screen sits at the screen's
  // top-left, which for the second screen is 19200, 0.
  const Case cases[] = {
      {"in the middle", {9600, 7200}, {8145, 5880}, screen, {9600 - 4072, 7200 - 2940}},
      {"near the right edge", {18000, 7200}, {8145, 5880}, screen, {19200 - 8145, 7200 - 2940}},
      {"near the bottom edge", {9600, 14000}, {8145, 5881}, screen, {9600 - 4072, 14400 - 5881}},
      {"near the top left", {100, 200}, {8145, 5880}, screen, {0, 0}},
      {"wider and taller than the screen", {9600, 7200}, {30000, 20000}, screen, {0, 0}},
      {"on a second screen, beyond its right", {34000, 6000}, {8145, 5880}, right, {34200 - 8145, 6000 - 2940}},
      {"on a second screen, larger than it", {25000, 6000}, {16000, 13000}, right, {19200, 0}},
  };
  // The case's text names which case failed.
  for (const Case& c : cases) EXPECT_EQ(CenterPlacement(c.centre, c.window, c.screen), c.expected) << c.what;
}

TEST(Placement, CenterMovesTheWindowOnTheScreenOfThePoint) {
  // The test needs a real screen and stops if there is none.
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect s = screen->geometry();
  QWidget window;
  window.setFixedSize(100, 80);
  // Pixels are turned into units by multiplying by 15, as in the cases above.
  Center(window, (s.x() + s.width() / 2) * 15, (s.y() + s.height() / 2) * 15);
  // A 100 x 80 window centred on the point sits 50 left and 40 above it.
  EXPECT_EQ(window.pos(), QPoint(s.x() + s.width() / 2 - 50, s.y() + s.height() / 2 - 40));
  // A point 10 pixels from the right edge and 5 below the top clamps the window to the screen's
  // right edge and top.
  Center(window, (s.right() - 10) * 15, (s.y() + 5) * 15);
  EXPECT_EQ(window.pos(), QPoint(s.x() + s.width() - 100, s.y()));
}

}  // namespace
}  // namespace tnr::plugins

#include "PlugInSideTest.moc"
