/*
 * Base of the text and zip windows: builds the command bars with Command as their callback, joins
 * the program's window list, and keeps the menu-bar and toolbar switches in the shared theme
 * settings, one pair per window kind. A subclass adds its bars, using AddViewBar and
 * AddMenusButton, then calls FinishLoad to apply font, theme and visibility. Activation is
 * reported to the host only while the window is listed, and keys are offered to the host before Qt
 * handles them.
 */
#include "documents/DocumentForm.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QToolBar>

#include "controls/KeyCodes.h"
#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

DocumentForm::DocumentForm(DocumentServices& services, WindowKind kind, int32_t minWidthTwips,
                           int32_t minHeightTwips)
    : services_(services), bars_(*this, [this](int id) { Command(id); }), kind_(kind) {
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(TwipsToPixels(minWidthTwips), TwipsToPixels(minHeightTwips));
  // listed_ starts true; LeaveWindowList removes the window at most once, however often it is
  // called.
  services.windows.Add(this);
}

DocumentForm::~DocumentForm() { LeaveWindowList(); }

bool DocumentForm::LeaveWindowList() {
  if (!listed_) return false;
  listed_ = false;
  services_.windows.Remove(this);
  return true;
}

bool& DocumentForm::MenusShown() {
  WindowBars& b = services_.themes.Bars;
  // A reference into the shared settings, so a toggle changes it for every window of this kind;
  // any kind but Text uses the zip fields.
  return kind_ == WindowKind::Text ? b.TextMenus : b.ZipMenus;
}

bool& DocumentForm::ToolbarShown() {
  WindowBars& b = services_.themes.Bars;
  return kind_ == WindowKind::Text ? b.TextToolbar : b.ZipToolbar;
}

void DocumentForm::AddViewBar() { bars_.AddViewTheme(ToolbarShown()); }

void DocumentForm::AddMenusButton(bool group) {
  const bool shown = MenusShown();
  bars_.AddToolButton(kCmdMenus, QString::fromLatin1(shown ? kHideMenusTip : kShowMenusTip), group, true)
      ->setChecked(shown);
}

void DocumentForm::FinishLoad() {
  SetFormFont(this, services_.font);
  SetCommandBarOptions();
  SetMenuBarVisible(MenusShown());
  SetToolbarVisible(ToolbarShown());
}

void DocumentForm::Command(int id) {
  if (id >= kCmdThemeFirst && id <= kCmdThemeLast) {
    services_.appearance.ShowMenuTheme(ThemeOfCommand(id), services_.themes.CurrentSystemTheme);
  } else if (id == kCmdToolbar) {
    bool& shown = ToolbarShown();
    shown = !shown;
    // The setting is flipped first, then handed on with BarsKind so the change reaches the windows
    // of this kind.
    services_.appearance.ShowHideToolbar(shown, BarsKind());
  } else if (id == kCmdMenus) {
    bool& shown = MenusShown();
    shown = !shown;
    services_.appearance.ShowHideMenus(shown, BarsKind());
    // The menus button is ticked here directly, unlike the "&Toolbar" item, which Command does not
    // tick.
    bars_.SetChecked(kCmdMenus, shown);
  } else if (id == kCmdClose) {
    close();
  }
}

void DocumentForm::SetCommandBarOptions() { bars_.ApplyTheme(services_.themes.CurrentMenuTheme); }

void DocumentForm::SetBackColour(OleColour colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(colour));
  setPalette(p);
}

void DocumentForm::SetMenuBarVisible(bool shown) { bars_.MenuBar()->setVisible(shown); }

void DocumentForm::SetMenusButtonToolTip(const std::string& tip) {
  bars_.SetToolTip(kCmdMenus, QString::fromStdString(tip));
}

void DocumentForm::SetToolbarVisible(bool shown) { bars_.ToolBar()->setVisible(shown); }

void DocumentForm::SetToolbarItemChecked(bool checked) { bars_.SetChecked(kCmdToolbar, checked); }

WindowPlacement DocumentForm::Placement() const {
  const QRect frame = frameGeometry();
  // Minimised is tested before maximised; each pixel value is multiplied by kTwipsPerPixel.
  return {frame.x() * kTwipsPerPixel, frame.y() * kTwipsPerPixel, frame.width() * kTwipsPerPixel,
          frame.height() * kTwipsPerPixel, isMinimized() ? 1 : isMaximized() ? 2 : 0};
}

void DocumentForm::changeEvent(QEvent* event) {
  // Once LeaveWindowList has run, activation changes are no longer reported to the host.
  if (event->type() == QEvent::ActivationChange && listed_) {
    if (isActiveWindow()) {
      services_.host.WindowActivated(*this);
      Activated();
    } else {
      services_.host.WindowDeactivated(*this);
    }
  }
  QMainWindow::changeEvent(event);
}

void DocumentForm::keyPressEvent(QKeyEvent* event) {
  int code = WindowsKeyCode(*event);
  // Shift, Ctrl and Alt alone are no command: they come with the key they modify.
  if (code == 16 || code == 17 || code == 18) code = 0;
  if (code != 0) {
    services_.host.HandleKey(code, ShiftState(*event));
    // HandleKey takes the code by reference and sets it to 0 when it used the key; the event is
    // then accepted and kept from QMainWindow.
    if (code == 0) {
      event->accept();
      return;
    }
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace tnr
