/*
 * Builds a document window's menu bar (File, then a View menu made on first use) and a fixed
 * toolbar whose first widget is a File drop-down button, and sends every control's trigger to one
 * command callback by integer id. Each Add method creates an action and passes it to Register,
 * which tags it with the id, connects it to the callback and appends it to that id's list in
 * controls_. SetChecked, SetToolTip and IsChecked then act through that list, so a command shown
 * in both bars stays in step. ApplyTheme ticks the chosen theme entry and restyles both bars.
 */
#include "documents/DocumentBars.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include "foundation/BarThemes.h"

namespace tnr {

DocumentBars::DocumentBars(QMainWindow& window, std::function<void(int)> onCommand)
    : window_(window), onCommand_(std::move(onCommand)) {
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
  // The drop-down's widget action carries kCmdFileDropDown as data but is not registered, so it
  // has no controls_ entry and no callback of its own.
  toolBar_->addWidget(fileButton_)->setData(kCmdFileDropDown);
}

QAction* DocumentBars::Register(int id, QAction* action) {
  action->setData(id);
  // The lambda captures this, and the window is the connection's context, so the connection ends
  // with the window.
  QObject::connect(action, &QAction::triggered, &window_, [this, id] { onCommand_(id); });
  // Append order is the order Controls returns; AddFileCommand registers the menu action before
  // the drop-down's.
  controls_[id].push_back(action);
  return action;
}

void DocumentBars::AddFileCommand(int id, const QString& menuCaption, const QString& toolCaption,
                                  bool group) {
  // The separator goes in only when the menu already has items, so `group` on the first command
  // adds no leading separator.
  if (group && !fileMenu_->isEmpty()) fileMenu_->addSeparator();
  Register(id, fileMenu_->addAction(menuCaption));
  if (group && !fileDropDown_->isEmpty()) fileDropDown_->addSeparator();
  Register(id, fileDropDown_->addAction(toolCaption));
}

void DocumentBars::AddViewTheme(bool toolbarShown) {
  if (!viewMenu_) viewMenu_ = menuBar_->addMenu(QStringLiteral("&View"));
  QMenu* themes = viewMenu_->addMenu(QStringLiteral("Theme"));
  for (const ThemeMenuEntry& e : ThemeMenuEntries())
    Register(e.id, themes->addAction(QString::fromLatin1(e.caption)))->setCheckable(true);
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
  // No emptiness test here: the File drop-down button is always the toolbar's first item.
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
  // An id with no controls does nothing.
  for (QAction* a : Controls(id)) a->setChecked(checked);
}

bool DocumentBars::IsChecked(int id) const {
  const std::vector<QAction*>& c = Controls(id);
  // Only the first control is read, which relies on SetChecked ticking all of them alike; an
  // unknown id gives false.
  return !c.empty() && c.front()->isChecked();
}

void DocumentBars::SetToolTip(int id, const QString& tip) {
  for (QAction* a : Controls(id)) {
    a->setToolTip(tip);
    // The caption is replaced as well, so the control's text shows the tip too.
    a->setText(tip);
  }
}

const std::vector<QAction*>& DocumentBars::Controls(int id) const {
  const auto it = controls_.find(id);
  // none_ is a member that stays empty, so an unknown id can still be answered with a reference.
  return it == controls_.end() ? none_ : it->second;
}

void DocumentBars::ApplyTheme(int32_t menuTheme) {
  // Every entry is set: the matching one ticked, all others cleared; a theme with no entry clears
  // all.
  for (const ThemeMenuEntry& e : ThemeMenuEntries()) SetChecked(e.id, e.theme == menuTheme);
  ApplyBarLook(*menuBar_, *toolBar_, menuTheme);
}

}  // namespace tnr
