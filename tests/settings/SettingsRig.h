#pragma once
// What the settings tests share: settings in temporary files with the sections a first run
// makes, the program's font and shading, the hover record, the help topics asked for, and a
// stand-in main window that holds a panel and drops it the moment it finishes.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "../support/QtTestSupport.h"
#include "controls/Button.h"
#include "controls/HoverCapture.h"
#include "settings/SettingsPanel.h"
#include "foundation/CommonDialogs.h"
#include "shell/MainWindowHost.h"
#include "shell/StartupRules.h"
#include "foundation/SystemFont.h"
#include "foundation/Themes.h"

namespace tnr::testing {

constexpr RegRoot kUser = RegRoot::CurrentUser;

struct SettingsRig {
  TempSettings settings;
  Themes themes{settings.reg(), {}};
  ProgramFont font;
  HoverCapture hover;
  std::vector<int32_t> helps;
  DocumentSettings documents;
  FileDialogs dialogs{settings.reg()};

  SettingsRig() {
    FirstRunCopy(settings.reg(), [](const std::string&) { return false; }, [](const std::string&) { return false; });
    themes.SetShadingColours();
    GetSystemFont(font, nullptr);
  }
  Registry& reg() { return settings.reg(); }
  // What a panel works with, over the settings as they are now (a reopening makes them anew).
  SettingsPanelServices Services() {
    return {settings.reg(), font, themes, hover, [this](int32_t t) { helps.push_back(t); }};
  }
  int32_t Number(const char* section, const char* name) {
    int32_t v = 0;
    EXPECT_TRUE(reg().GetRegValue(kUser, section, name, v)) << section << "\\" << name << " not written";
    return v;
  }
  std::string Text(const char* section, const char* name) {
    std::string v;
    reg().GetRegValue(kUser, section, name, v);
    return v;
  }
};

// The main window as a panel sees it: it holds the panel, and on Finished it deletes it at once.
struct PanelHostWindow {
  QWidget window;
  DetailPanel* panel = nullptr;
  int finished = 0;
  // Runs inside Finished, before the panel goes (what must be done by then).
  std::function<void()> onFinished;

  template <typename Panel, typename... Args>
  Panel& Show(Args&&... args) {
    auto* p = new Panel(std::forward<Args>(args)..., &window);
    panel = p;
    QObject::connect(p, &DetailPanel::Finished, &window, [this, p] {
      ++finished;
      if (onFinished) onFinished();
      if (panel == p) panel = nullptr;
      delete p;
    });
    window.resize(p->size());
    p->show();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A move is reported only when the pointer really goes somewhere: start from a corner.
    QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));
    return *p;
  }
  // A click as the user makes it: the pointer moves there first.
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(&window, at);
    QTest::mouseClick(&window, button, {}, at);
  }
  void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) { Click(Centre(w), button); }
  QPoint Centre(QWidget* w) const { return w->mapTo(&window, QPoint(w->width() / 2, w->height() / 2)); }
};

}  // namespace tnr::testing
