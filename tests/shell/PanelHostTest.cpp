// The two panel slots of the detail area with fake panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "MainWindowFakes.h"

namespace tnr {
namespace {

using testing::FakePanel;

class PanelHostTest : public ::testing::Test {
 protected:
  PanelHostTest() {
    registry.Register("Tonarium.Fake", [this](QWidget* parent) {
      ++made;
      return new FakePanel(parent);
    });
    registry.Register("Tonarium.Broken", [](QWidget*) -> DetailPanel* { return nullptr; });
    host.menuPanelFinished = [this] { events.push_back("menu finished"); };
    host.initiatedPanelFinished = [this] { events.push_back("initiated finished"); };
  }
  QWidget area;
  PanelRegistry registry;
  PanelHost host{registry, area};
  int made = 0;
  std::vector<std::string> events;
};

TEST_F(PanelHostTest, UnknownNamesMakeNoPanel) {
  EXPECT_EQ(host.Add(PanelHost::Slot::Menu, "Tonarium.Nothing"), nullptr);
  EXPECT_EQ(host.Add(PanelHost::Slot::Menu, "Tonarium.Broken"), nullptr);
  EXPECT_EQ(host.MenuPanel(), nullptr);
  host.AbortPanel();  // with nothing shown: nothing happens
  EXPECT_TRUE(events.empty());
}

TEST_F(PanelHostTest, EachSlotAddsFinishesAndAborts) {
  for (PanelHost::Slot slot : {PanelHost::Slot::Menu, PanelHost::Slot::Initiated}) {
    const bool menu = slot == PanelHost::Slot::Menu;
    SCOPED_TRACE(menu ? "menu" : "initiated");
    events.clear();
    auto slotPanel = [&] { return menu ? host.MenuPanel() : host.InitiatedPanel(); };

    // Added hidden, in its slot, under its control name; a second one is refused while it is there.
    QPointer<DetailPanel> panel = host.Add(slot, "Tonarium.Fake");
    ASSERT_TRUE(panel);
    EXPECT_EQ(slotPanel(), panel);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), &area);
    EXPECT_EQ(panel->objectName(), menu ? "myctl" : "syxInitiatedCtl");
    EXPECT_EQ(host.Add(slot, "Tonarium.Fake"), nullptr);

    // Finished by itself: removed, the slot emptied, the window told; a second Finished is ignored.
    auto* fake = static_cast<FakePanel*>(panel.data());
    fake->Done();
    EXPECT_EQ(slotPanel(), nullptr);
    fake->Done();
    EXPECT_EQ(events, std::vector<std::string>{menu ? "menu finished" : "initiated finished"});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());

    // Aborted: the menu slot's panel goes the same way; AbortPanel leaves the other slot alone.
    panel = host.Add(slot, "Tonarium.Fake");
    host.AbortPanel();
    EXPECT_EQ(static_cast<FakePanel*>(panel.data())->aborts, menu ? 1 : 0);
    EXPECT_EQ(slotPanel() == nullptr, menu);
    if (!menu) {
      host.AbortAll();
      EXPECT_EQ(static_cast<FakePanel*>(panel.data())->aborts, 1);
      EXPECT_EQ(host.InitiatedPanel(), nullptr);
    }
    EXPECT_EQ(events.size(), 2u);
  }
}

TEST_F(PanelHostTest, ShutDownRemovesAPanelThatDoesNotStop) {
  auto* lingering = static_cast<FakePanel*>(host.Add(PanelHost::Slot::Initiated, "Tonarium.Fake"));
  lingering->finishOnAbort = false;
  QPointer<DetailPanel> watched = lingering;
  host.AbortAll();
  EXPECT_EQ(lingering->aborts, 1);
  EXPECT_EQ(host.InitiatedPanel(), nullptr);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

}  // namespace
}  // namespace tnr
