/*
 * Builds a main window's menu bar, its toolbar and the toolbar's File drop-down, and sends every
 * action and key binding to one command callback as an integer id. Register tags each action with
 * its id and files it in controls_, so one id can own several controls (a File menu item and its
 * drop-down twin), and SetChecked, IsChecked and SetToolTip act on all of them. The theme table
 * ties menu ids to theme numbers, and ApplyTheme checks the matching item and styles both bars
 * from the look of that theme. The constructor creates the bars and menus that every Add call
 * uses.
 */
#include "files/DocumentBars.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <array>

#include "shell/ShellPainting.h"

namespace tnr {

namespace {

struct ThemeEntry {
  int id;
  const char* caption;
  int32_t theme;
};
// In the order of the menu.
constexpr std::array<ThemeEntry, 6> kThemeEntries = {{{143, "Windows &Standard", 3},
                                                      {144, "&Whidbey", 4},
                                                      {140, "Office 200&0", 0},
                                                      {141, "Office 200&3", 2},
                                                      {145, "Office 200&7", 5},
                                                      {142, "Office &XP", 1}}};

// The bars' colours per theme: the toolbar's gradient from top to bottom and the menu bar's
// back colour. Office 2000 and Windows Standard keep the system's own look.
struct BarLook {
  bool own;
  OleColour toolTop, toolBottom, menuBack;
};
// Indexed by theme number, so the rows follow the theme column of kThemeEntries (0 to 5), not the
// menu order; `own` false means the style sheets are cleared.
constexpr std::array<BarLook, 6> kBarLooks = {{
    {false, 0, 0, 0},                                                         // Office 2000
    {true, Rgb(252, 252, 249), Rgb(236, 233, 216), Rgb(246, 244, 236)},      // Office XP
    {true, Rgb(221, 236, 254), Rgb(129, 169, 226), Rgb(196, 218, 250)},      // Office 2003
    {false, 0, 0, 0},                                                         // Windows Standard
    {true, Rgb(250, 250, 247), Rgb(214, 212, 193), Rgb(239, 238, 229)},      // Whidbey
    {true, Rgb(227, 239, 255), Rgb(173, 209, 255), Rgb(208, 225, 247)},      // Office 2007
}};

QString Css(OleColour c) { return ToQColor(c).name(); }

}  // namespace

// A linear search of the table; -1 for an id that is no theme command.
int32_t ThemeOfCommand(int id) {
  for (const ThemeEntry& e : kThemeEntries)
    if (e.id == id) return e.theme;
  return -1;
}

// 0 when no table entry has that theme.
int CommandOfTheme(int32_t theme) {
  for (const ThemeEntry& e : kThemeEntries)
    if (e.theme == theme) return e.id;
  return 0;
}

DocumentBars::DocumentBars(QMainWindow& window, std::function<void(int)> onCommand)
    : window_(window), onCommand_(std::move(onCommand)) {
  // Every bar, menu and button is parented to the window, which deletes them with itself.
  menuBar_ = new QMenuBar(&window);
  menuBar_->setObjectName(QStringLiteral("MenuBar"));
  window.setMenuBar(menuBar_);
  fileMenu_ = menuBar_->addMenu(QStringLiteral("&File"));

  toolBar_ = new QToolBar(QStringLiteral("Patch Toolbar"), &window);
  toolBar_->setObjectName(QStringLiteral("Patch Toolbar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  window.addToolBar(Qt::TopToolBarArea, toolBar_);

  fileDropDown_ = new QMenu(&window);
  fileButton_ = new QToolButton(toolBar_);
  fileButton_->setText(QStringLiteral("File"));
  fileButton_->setObjectName(QStringLiteral("File"));
  fileButton_->setMenu(fileDropDown_);
  fileButton_->setPopupMode(QToolButton::InstantPopup);
  fileButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // addWidget returns the action that stands for the button; it carries kCmdFileDropDown as data
  // but is not registered, so it never calls onCommand_.
  toolBar_->addWidget(fileButton_)->setData(kCmdFileDropDown);
}

QAction* DocumentBars::Register(int id, QAction* action) {
  action->setData(id);
  // The window is the connection's context, so the connection ends with the window; the lambda
  // captures this, so the DocumentBars must live as long as the window's actions can fire.
  QObject::connect(action, &QAction::triggered, &window_, [this, id] { onCommand_(id); });
  controls_[id].push_back(action);
  return action;
}

void DocumentBars::AddFileCommand(int id, const QString& menuCaption, const QString& toolCaption,
                                  bool group) {
  // A group starts with a separator only when something stands above it, so the first item of an
  // empty menu gets none.
  if (group && !fileMenu_->isEmpty()) fileMenu_->addSeparator();
  Register(id, fileMenu_->addAction(menuCaption));
  if (group && !fileDropDown_->isEmpty()) fileDropDown_->addSeparator();
  Register(id, fileDropDown_->addAction(toolCaption));
}

void DocumentBars::AddViewTheme(bool toolbarShown) {
  if (!viewMenu_) viewMenu_ = menuBar_->addMenu(QStringLiteral("&View"));
  QMenu* themes = viewMenu_->addMenu(QStringLiteral("Theme"));
  // The theme items are checkable but not grouped exclusively; ApplyTheme keeps one of them
  // checked.
  for (const ThemeEntry& e : kThemeEntries) Register(e.id, themes->addAction(QString::fromLatin1(e.caption)))->setCheckable(true);
  AddViewItem(kCmdToolbar, QStringLiteral("&Toolbar"), true, true)->setChecked(toolbarShown);
}

QAction* DocumentBars::AddViewItem(int id, const QString& caption, bool group, bool checkable) {
  if (!viewMenu_) viewMenu_ = menuBar_->addMenu(QStringLiteral("&View"));
  if (group && !viewMenu_->isEmpty()) viewMenu_->addSeparator();
  QAction* a = Register(id, viewMenu_->addAction(caption));
  a->setCheckable(checkable);
  return a;
}

QAction* DocumentBars::AddToolButton(int id, const QString& caption, bool group, bool checkable) {
  // Unlike the menus, the toolbar gets a separator even when nothing stands before it.
  if (group) toolBar_->addSeparator();
  QAction* a = Register(id, toolBar_->addAction(caption));
  a->setCheckable(checkable);
  return a;
}

void DocumentBars::BindKey(const QKeySequence& key, int id) {
  auto* shortcut = new QShortcut(key, &window_);
  QObject::connect(shortcut, &QShortcut::activated, &window_, [this, id] { onCommand_(id); });
}

void DocumentBars::SetChecked(int id, bool checked) {
  for (QAction* a : Controls(id)) a->setChecked(checked);
}

bool DocumentBars::IsChecked(int id) const {
  const std::vector<QAction*>& c = Controls(id);
  // The first control answers for all, since SetChecked sets them together; false for an id with
  // no controls.
  return !c.empty() && c.front()->isChecked();
}

void DocumentBars::SetToolTip(int id, const QString& tip) {
  for (QAction* a : Controls(id)) {
    a->setToolTip(tip);
    // The text changes too, so a menu caption follows the tip.
    a->setText(tip);
  }
}

const std::vector<QAction*>& DocumentBars::Controls(int id) const {
  const auto it = controls_.find(id);
  // none_ stays empty, so the reference returned for an unknown id stays valid.
  return it == controls_.end() ? none_ : it->second;
}

void DocumentBars::ApplyTheme(int32_t menuTheme) {
  for (const ThemeEntry& e : kThemeEntries) SetChecked(e.id, e.theme == menuTheme);
  // A theme of -1 or 7 falls back to row 0, whose `own` is false, so both style sheets are
  // cleared; no theme item stays checked, since no entry has that theme.
  const bool known = menuTheme >= 0 && menuTheme < static_cast<int32_t>(kBarLooks.size());
  const BarLook& look = kBarLooks[known ? static_cast<size_t>(menuTheme) : 0];
  if (!look.own) {
    toolBar_->setStyleSheet({});
    menuBar_->setStyleSheet({});
    return;
  }
  toolBar_->setStyleSheet(
      QStringLiteral("QToolBar { border: none; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                     "stop:0 %1, stop:1 %2); }")
          .arg(Css(look.toolTop), Css(look.toolBottom)));
  menuBar_->setStyleSheet(QStringLiteral("QMenuBar { background: %1; }").arg(Css(look.menuBack)));
}

}  // namespace tnr
