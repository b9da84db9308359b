#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "controls/MenuControl.h"
#include "model/Settings.h"
#include "platform/Registry.h"

namespace tnr {
namespace {

using testing::Near;
using testing::Picture;

constexpr int32_t kWidth = 2250;

// A model with its events written down as text: "click 2", "remove", "cursor 38/1", "key 65/0".
struct Menu {
  MenuControlModel m;
  std::vector<std::string> events;
  Menu() {
    m.MenuClick = [this](int32_t n) { events.push_back("click " + std::to_string(n)); };
    m.RemoveMenu = [this] { events.push_back("remove"); };
    m.CursorPress = [this](int16_t k, int16_t s) { events.push_back("cursor " + std::to_string(k) + "/" + std::to_string(s)); };
    m.HandleKey = [this](int16_t k, int16_t s) { events.push_back("key " + std::to_string(k) + "/" + std::to_string(s)); };
  }
  // Rows: "Open", "Recent" (disabled), a separator, "Exit"; texts 600 twips wide.
  void Fill() {
    m.AddMenuItem(0, "&Open");
    m.AddMenuItem(0, "&Recent", false);
    m.AddMenuItem(0, "", true, 1);
    m.AddMenuItem(0, "E&xit");
    for (int32_t i = 0; i <= m.LastItem(); ++i) m.SetTextExtent(i, 600, 195);
  }
  void MoveToRow(int32_t row) { m.MouseMove(1500, 15 + 270 * row + 100, kWidth); }
};

TEST(MenuControlModel, PositionsByLevel) {
  Menu menu;
  menu.m.AddMenuItem(2, "First");  // the first row always stands at level 0
  for (int32_t lvl : {0, 1, 2}) menu.m.AddMenuItem(lvl, "Item");
  const int32_t iconLefts[] = {30, 30, 300, 570};
  const int32_t textLefts[] = {330, 330, 600, 870};
  ASSERT_EQ(menu.m.LastItem(), 3);
  for (int32_t i = 0; i < 4; ++i) {
    const MenuItem& item = menu.m.Items()[i];
    EXPECT_EQ(item.iconLeft, iconLefts[i]) << i;
    EXPECT_EQ(item.textLeft, textLefts[i]) << i;
    EXPECT_EQ(item.iconTop, 30 + 270 * i) << i;
    EXPECT_EQ(item.textTop, 45 + 270 * i) << i;
  }
  EXPECT_EQ(menu.m.NextRowTop(), 30 + 4 * 270);
  EXPECT_TRUE(menu.m.TimerOn());
}

TEST(MenuControlModel, HotKeys) {
  struct Case {
    const char* text;
    int32_t key;
  } cases[] = {
      {"E&xit", 88},        {"F&older && file", 79}, {"&&Save", 0},     {"&&a &b", 0},
      {"Plain", 0},         {"End&", 0},             {"&1 day", 49},    {"caf\xE9 &\xE9t\xE9", 0xC9},
      {"&recent files", 82},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuControlModel::HotKeyOf(c.text), c.key) << c.text;

  Menu menu;
  menu.Fill();
  int16_t key = 82;  // the disabled item is found too
  menu.m.CheckHotKeys(key);
  EXPECT_EQ(key, 0);
  key = 88;
  menu.m.CheckHotKeys(key);
  key = 65;
  menu.m.CheckHotKeys(key);
  EXPECT_EQ(key, 65);
  EXPECT_EQ(menu.events, (std::vector<std::string>{"click 1", "click 3"}));
  // The text may change; the hot key stays.
  menu.m.SetMenuItemText(3, "&Quit");
  key = 81;
  menu.m.CheckHotKeys(key);
  EXPECT_EQ(key, 81);
  EXPECT_EQ(menu.m.Items()[3].text, "&Quit");
}

TEST(MenuControlModel, PointerHighlightsRows) {
  Menu menu;
  menu.Fill();
  struct Case {
    int32_t y, current;
  } cases[] = {{14, -1}, {15, 0}, {284, 0}, {285, 1}, {15 + 270 * 2 + 10, -1}, {15 + 270 * 3, 3}, {15 + 270 * 4, -1}};
  for (const Case& c : cases) {
    menu.m.MouseMove(1500, c.y, kWidth);
    EXPECT_EQ(menu.m.CurrentItem(), c.current) << c.y;
    EXPECT_EQ(menu.m.BarVisible(), c.current >= 0) << c.y;
  }
  // Highlighted: white text, the lit icon; a disabled row stays light grey.
  menu.MoveToRow(0);
  EXPECT_EQ(menu.m.Items()[0].textColour, kWhite);
  EXPECT_EQ(menu.m.Items()[0].icon, 1);
  EXPECT_EQ(menu.m.BarTop(), 15);
  menu.MoveToRow(1);
  EXPECT_EQ(menu.m.Items()[0].textColour, kBlack);
  EXPECT_EQ(menu.m.Items()[0].icon, 0);
  EXPECT_EQ(menu.m.Items()[1].textColour, MenuControlModel::kDisabledText);
  EXPECT_EQ(menu.m.CurrentItem(), 1);
  EXPECT_TRUE(menu.events.empty());
}

TEST(MenuControlModel, ClicksReportEveryRow) {
  Menu menu;
  menu.Fill();
  // On the surface (nothing lit), on a text, a disabled row, a separator; none below the last.
  menu.m.MouseDown(1500, 15 + 100, kWidth);
  menu.m.MouseDown(400, 285 + 60, kWidth);
  menu.m.MouseDown(1500, 15 + 270 * 2 + 100, kWidth);
  menu.m.MouseDown(1500, 15 + 270 * 4 + 100, kWidth);
  EXPECT_EQ(menu.events, (std::vector<std::string>{"click 0", "click 1", "click 2"}));
  menu.events.clear();
  // The lit row's bar reports a whole click, on release over it; its text reports the press.
  menu.MoveToRow(3);
  menu.m.MouseDown(1500, 15 + 270 * 3 + 100, kWidth);
  EXPECT_TRUE(menu.events.empty());
  menu.m.MouseUp(1600, 15 + 270 * 3 + 120, kWidth);
  menu.m.MouseDown(1500, 15 + 270 * 3 + 100, kWidth);
  menu.m.MouseUp(1500, 15 + 270 * 5, kWidth);  // let go elsewhere: nothing
  menu.m.MouseDown(400, 15 + 270 * 3 + 60, kWidth);
  EXPECT_EQ(menu.events, (std::vector<std::string>{"click 3", "click 3"}));
  menu.events.clear();
  menu.m.ActivateMenu();
  EXPECT_EQ(menu.events, std::vector<std::string>{"click 3"});
}

TEST(MenuControlModel, SelectMenu) {
  struct Case {
    std::vector<int32_t> directions;
    int32_t current;
  } cases[] = {
      {{0}, 0},                    // no current item: item 0 whatever the direction
      {{-1}, 0},
      {{7}, 0},
      {{1, 1}, 1},
      {{1, 1, 1, 1, 1, 1}, 3},     // stops at the last, reaching the separator on the way
      {{1, -1, -1}, 0},            // stops at the first
      {{1, 1, 0}, 1},
      {{1, 1, 7}, 1},              // other values change nothing
      {{1, -99}, -1},
      {{-99}, -1},
  };
  for (const Case& c : cases) {
    Menu menu;
    menu.Fill();
    for (int32_t d : c.directions) menu.m.SelectMenu(d);
    EXPECT_EQ(menu.m.CurrentItem(), c.current) << c.directions.size() << " steps, last " << c.directions.back();
    EXPECT_FALSE(menu.m.TimerOn());  // the keyboard owns the highlight
  }
  Menu menu;
  menu.Fill();
  menu.m.SelectMenu(1);
  menu.m.SelectMenu(1);
  menu.m.SelectMenu(1);
  EXPECT_EQ(menu.m.CurrentItem(), 2);
  EXPECT_EQ(menu.m.Items()[2].icon, 7);  // the separator lit
  menu.MoveToRow(3);  // the pointer takes over again
  EXPECT_TRUE(menu.m.TimerOn());
  Menu empty;
  empty.m.SelectMenu(1);
  EXPECT_EQ(empty.m.CurrentItem(), -1);
  empty.m.ActivateMenu();
  EXPECT_TRUE(empty.events.empty());
}

TEST(MenuControlModel, LeaveTimerClearsOutside) {
  Menu menu;
  menu.Fill();
  const int32_t h = 1200;
  menu.m.TimerTick(std::make_pair(-10, -10), kWidth, h);  // nothing lit: stays on
  EXPECT_TRUE(menu.m.TimerOn());
  menu.MoveToRow(1);
  for (auto p : {std::pair{0, 0}, {kWidth, h}, {kWidth, 0}}) {  // the bounds count as inside
    menu.m.TimerTick(p, kWidth, h);
    EXPECT_EQ(menu.m.CurrentItem(), 1) << p.first << "," << p.second;
  }
  menu.m.TimerTick(std::nullopt, kWidth, h);  // no pointer position: nothing
  EXPECT_EQ(menu.m.CurrentItem(), 1);
  menu.m.TimerTick(std::make_pair(kWidth + 1, 300), kWidth, h);
  EXPECT_EQ(menu.m.CurrentItem(), -1);
  EXPECT_FALSE(menu.m.TimerOn());
  EXPECT_EQ(menu.m.Items()[1].icon, 0);
  menu.MoveToRow(0);
  menu.m.TimerTick(std::make_pair(100, -1), kWidth, h);
  EXPECT_EQ(menu.m.CurrentItem(), -1);
}

TEST(MenuControlModel, ItemsChangeAndClear) {
  Menu menu;
  menu.Fill();
  menu.m.SetMenuItemText(9, "x");
  menu.m.SetMenuItemText(-1, "x");
  menu.m.SetMenuItemIcon(4, 4);
  EXPECT_EQ(menu.m.Items()[3].text, "E&xit");
  menu.m.SetMenuItemIcon(0, 4);  // tick
  EXPECT_EQ(menu.m.Items()[0].kind, 4);
  EXPECT_EQ(menu.m.Items()[0].icon, 4);
  menu.MoveToRow(0);
  EXPECT_EQ(menu.m.Items()[0].icon, 5);
  menu.m.SetMenuItemIcon(0, 2);  // untick
  EXPECT_EQ(menu.m.Items()[0].icon, 2);

  // Item kinds and check values.
  Menu kinds;
  kinds.m.AddMenuItem(0, "a", true, 2, false);
  kinds.m.AddMenuItem(0, "b", true, 2, true);
  kinds.m.AddMenuItem(0, "c", true, 1);
  kinds.m.AddMenuItem(0, "d", true, 9);
  const int32_t expected[] = {2, 4, 6, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kinds.m.Items()[i].kind, expected[i]) << i;
  kinds.MoveToRow(2);  // a separator is never lit by the pointer
  EXPECT_EQ(kinds.m.CurrentItem(), -1);

  menu.m.ClearMenu();
  EXPECT_EQ(menu.m.LastItem(), -1);
  EXPECT_EQ(menu.m.CurrentItem(), -1);
  EXPECT_FALSE(menu.m.BarVisible());
  menu.m.AddMenuItem(1, "Again");
  EXPECT_EQ(menu.m.Items()[0].iconTop, 30);
  EXPECT_EQ(menu.m.Items()[0].iconLeft, 30);
  int16_t key = 88;
  menu.m.CheckHotKeys(key);
  EXPECT_EQ(key, 88);
}

TEST(MenuControlModel, TextColourFollowsTheShading) {
  struct Case {
    OleColour start, end, text;
  } cases[] = {
      {Rgb(213, 226, 247), Rgb(168, 192, 224), kBlack},
      {Rgb(60, 70, 110), Rgb(20, 24, 50), kWhite},
      {Rgb(128, 128, 128), Rgb(127, 127, 126), kWhite},  // 764
      {Rgb(128, 128, 128), Rgb(127, 127, 127), kBlack},  // 765
  };
  for (const Case& c : cases) {
    Menu menu;
    menu.Fill();
    menu.m.SetTextColour(c.start, c.end);
    for (const MenuItem& item : menu.m.Items()) EXPECT_EQ(item.textColour, c.text);  // disabled ones too
  }
  Menu menu;
  menu.Fill();
  menu.m.SetTextColour(Rgb(20, 20, 20), Rgb(0, 0, 0));
  menu.MoveToRow(1);
  menu.MoveToRow(0);
  EXPECT_EQ(menu.m.Items()[1].textColour, MenuControlModel::kDisabledText);  // the fixed colours again
  EXPECT_EQ(menu.m.Items()[3].textColour, kWhite);
}

TEST(MenuControlModel, KeysGoToTheirHandlers) {
  Menu menu;
  for (int16_t key : {37, 38, 39, 40}) menu.m.KeyDown(key, 1);
  menu.m.KeyDown(27, 0);
  menu.m.KeyDown(65, 2);
  menu.m.KeyDown(13, 0);
  EXPECT_EQ(menu.events, (std::vector<std::string>{"cursor 37/1", "cursor 38/1", "cursor 39/1", "cursor 40/1", "remove",
                                                   "key 65/2", "key 13/0"}));
}

// A window with a key handler of its own, as the main window has.
class KeyWindow : public QWidget {
  Q_OBJECT
 public:
  Q_INVOKABLE void HandleKey(int keyCode, int shift) { keys.push_back({keyCode, shift}); }
  std::vector<std::pair<int, int>> keys;
};

struct ThemedMenu {
  MemorySettings user, machine;
  Registry registry{user, machine};
  Themes themes{registry, {}};
  ThemedMenu() {
    themes.CurrentShadingScheme = 0;
    themes.SetShadingColours();
  }
};

TEST(MenuControl, PointerKeysAndDrops) {
  ThemedMenu t;
  testing::TestWindow window(QSize(200, 200));
  auto* menu = new MenuControl(t.themes, &window.window());
  menu->setGeometry(10, 10, 150, 160);
  menu->show();
  menu->AddMenuItem(0, QStringLiteral("&Open file..."));
  menu->AddMenuItem(0, QStringLiteral("&Recent files"));
  menu->AddMenuItem(0, QStringLiteral("E&xit"));
  QSignalSpy clicks(menu, &MenuControl::MenuClick);
  window.Move(QPoint(10 + 100, 10 + 1 + 18 + 8));  // row 1, beside its text
  EXPECT_EQ(menu->Model().CurrentItem(), 1);
  EXPECT_TRUE(menu->Timer1().isActive());
  window.Press(QPoint(110, 10 + 1 + 18 + 8));
  EXPECT_EQ(clicks.count(), 0);  // on the bar: a click counts on release
  window.Release(QPoint(110, 10 + 1 + 18 + 8));
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
  window.Press(QPoint(10 + 25, 10 + 1 + 36 + 6));  // the text of row 2
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_EQ(clicks.at(1).at(0).toInt(), 2);
  window.Release(QPoint(10 + 25, 10 + 1 + 36 + 6));

  // The pointer-leave check reads where the pointer is.
  QCursor::setPos(menu->mapToGlobal(QPoint(150, 20)));  // on the right edge: inside
  menu->Timer1Tick();
  EXPECT_EQ(menu->Model().CurrentItem(), 2);
  QCursor::setPos(menu->mapToGlobal(QPoint(151, 20)));
  menu->Timer1Tick();
  EXPECT_EQ(menu->Model().CurrentItem(), -1);
  EXPECT_FALSE(menu->Timer1().isActive());

  KeyWindow keyWindow;
  auto* keyed = new MenuControl(t.themes, &keyWindow);
  QSignalSpy cursor(keyed, &MenuControl::CursorPress);
  QSignalSpy removed(keyed, &MenuControl::RemoveMenu);
  QTest::keyClick(keyed, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(keyed, Qt::Key_Escape);
  QTest::keyClick(keyed, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(keyed, Qt::Key_F5);
  ASSERT_EQ(cursor.count(), 1);
  EXPECT_EQ(cursor.at(0).at(0).toInt(), 40);
  EXPECT_EQ(cursor.at(0).at(1).toInt(), 1);
  EXPECT_EQ(removed.count(), 1);
  // The shift keys themselves come first, as they go down.
  EXPECT_EQ(keyWindow.keys, (std::vector<std::pair<int, int>>{{16, 1}, {17, 2}, {65, 2}, {116, 0}}));
  // A window without a key handler is simply not called.
  QTest::keyClick(menu, Qt::Key_A);

  qRegisterMetaType<const QMimeData*>();
  QSignalSpy drops(menu, &MenuControl::DataDropped);
  QMimeData data;
  data.setText(QStringLiteral("/tmp/bank.syx"));
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(menu, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(menu, &drop);
  ASSERT_EQ(drops.count(), 1);
  EXPECT_EQ(drops.at(0).at(0).value<const QMimeData*>(), &data);
}

TEST(MenuControl, Pixels) {
  ThemedMenu t;
  MenuControl menu(t.themes);
  menu.resize(150, 100);
  menu.AddMenuItem(0, QStringLiteral("&Open"));
  menu.AddMenuItem(0, QStringLiteral("&Close"));
  menu.SelectMenu(1);
  menu.SelectMenu(1);
  const QImage image = Picture(menu);
  // The menu shading from top to bottom, the bar inside 1 pixel of margin on row 1.
  EXPECT_TRUE(Near(image.pixelColor(0, 0), QColor(213, 226, 247), 0));
  EXPECT_TRUE(Near(image.pixelColor(0, 99), QColor(168, 192, 224), 0));
  const int top = 1 + 18;
  EXPECT_TRUE(Near(image.pixelColor(1, top), QColor(79, 119, 192), 0));
  EXPECT_TRUE(Near(image.pixelColor(148, top + 17), QColor(79, 119, 192), 0));
  EXPECT_TRUE(Near(image.pixelColor(120, top + 1), QColor(194, 218, 242), 0));
  EXPECT_TRUE(Near(image.pixelColor(120, top + 16), QColor(94, 134, 223), 0));
  EXPECT_FALSE(Near(image.pixelColor(0, top + 8), QColor(79, 119, 192), 40));  // the margin shows the menu
  // The lit row's text is white, the other black.
  auto count = [&image](int y0, QColor c) {
    int n = 0;
    for (int y = y0; y < y0 + 13; ++y)
      for (int x = 22; x < 60; ++x)
        if (Near(image.pixelColor(x, y), c, 30)) ++n;
    return n;
  };
  EXPECT_GT(count(top + 2, Qt::white), 5);
  EXPECT_GT(count(3, Qt::black), 5);
  EXPECT_EQ(count(3, Qt::white), 0);
}

}  // namespace
}  // namespace tnr

#include "MenuControlTest.moc"
