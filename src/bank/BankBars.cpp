/*
 * Builds a bank window's menu bar and toolbar from constant item tables, and sends every menu
 * item, toolbar button, split button and key shortcut to the one onCommand callback with its
 * command id. Each control is recorded by id in menu_ or tool_ as an action, which is triggered,
 * enabled and given captions, and a holder, which is shown or hidden (for a split button, the
 * toolbar's action for the button widget). Apply, SetVisible and the lookups can then reach a
 * command on either bar by id alone; a later entry with the same id on the same bar replaces the
 * earlier one. Preset windows hide the items marked notInPresets and get no save, cut or paste
 * keys.
 */
#include "bank/BankBars.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "foundation/BarThemes.h"
#include "foundation/ProgramArt.h"

namespace tnr {

namespace {

// A control of a bar: its command, caption, whether a separator goes before it, and whether it
// is left out of preset windows (they change no patch and have no file).
struct Item {
  int id;
  const char* caption;
  bool group;
  bool notInPresets;
};

// The menu tables give each command with an ampersand before its access key; the button tables
// below repeat commands for the toolbar's buttons and split menus with plain captions.
constexpr Item kFileMenu[] = {{kCmdSave, "&Save", false, true},
                              {kCmdSaveAs, "Save &As...", false, true},
                              {kCmdRevert, "&Revert", false, true},
                              {kCmdBulkSend, "Bulk send to G&T", true, true},
                              {kCmdClose, "&Close", false, false}};
constexpr Item kEditMenu[] = {
    {kCmdCut, "Cu&t", false, true},           {kCmdCopy, "&Copy", false, false},
    {kCmdPaste, "&Paste", false, true},       {kCmdEdit, "&Edit", true, false},
    {kCmdDelete, "&Delete", false, true},     {kCmdUndelete, "&Un-delete", false, true},
    {kCmdRename, "Re&name", false, true},     {kCmdInsertPatch, "&Insert patch", true, true},
    {kCmdInsertBank, "Insert &bank", false, true}, {kCmdLoadOne, "&Load one", true, true},
    {kCmdReSend, "&Re-send", false, false}};
constexpr Item kConvertMenu[] = {{kCmdToGT3, "...to GT-&3", false, false},
                                 {kCmdToGT5, "...to GT-&5", false, false},
                                 {kCmdToGT6, "...to GT-&6", false, false},
                                 {kCmdToGT8, "...to GT-&8", false, false},
                                 {kCmdToGT10, "...to GT-&10", false, false}};
// Close carries group, so a separator sets it apart inside the File split menu.
constexpr Item kFileButton[] = {{kCmdSave, "Save", false, true},
                                {kCmdSaveAs, "Save As...", false, true},
                                {kCmdRevert, "Revert", false, true},
                                {kCmdClose, "Close", true, false}};
// Cut carries group, so a separator parts the edit buttons from the File split button, and another
// one sets Load one apart.
constexpr Item kEditButtons[] = {
    {kCmdCut, "Cut", true, true},         {kCmdCopy, "Copy", false, false},
    {kCmdPaste, "Paste", false, true},    {kCmdEdit, "Edit", false, false},
    {kCmdDelete, "Delete", false, true},  {kCmdUndelete, "Un-delete", false, true},
    {kCmdRename, "Rename", false, true},  {kCmdLoadOne, "Load one", true, true}};
constexpr Item kSendButton[] = {{kCmdReSend, "Send this patch", false, false},
                                {kCmdBulkSend, "Send file (bulk)", false, true}};
constexpr Item kConvertButton[] = {{kCmdToGT3, "Convert to GT-3", false, false},
                                   {kCmdToGT5, "Convert to GT-5", false, false},
                                   {kCmdToGT6, "Convert to GT-6", false, false},
                                   {kCmdToGT8, "Convert to GT-8", false, false},
                                   {kCmdToGT10, "Convert to GT-10", false, false}};

// The pictures of the commands that have one, from the style's own set.
QIcon CommandIcon(int id) {
  // A linear search of this table; an id it does not list gets an empty icon, so its item shows
  // text alone.
  struct Row {
    int id;
    QStyle::StandardPixmap pixmap;
  };
  constexpr Row kIcons[] = {
      {kCmdFileButton, QStyle::SP_DirIcon},
      {kCmdSave, QStyle::SP_DialogSaveButton},
      {kCmdSaveAs, QStyle::SP_DriveFDIcon},
      {kCmdRevert, QStyle::SP_BrowserReload},
      {kCmdBulkSend, QStyle::SP_ArrowUp},
      {kCmdCut, QStyle::SP_DialogDiscardButton},
      {kCmdCopy, QStyle::SP_FileDialogNewFolder},
      {kCmdPaste, QStyle::SP_DialogApplyButton},
      {kCmdEdit, QStyle::SP_FileDialogContentsView},
      {kCmdDelete, QStyle::SP_TrashIcon},
      {kCmdUndelete, QStyle::SP_DialogResetButton},
      {kCmdRename, QStyle::SP_FileDialogDetailedView},
      {kCmdLoadOne, QStyle::SP_ArrowDown},
      {kCmdSendButton, QStyle::SP_MediaPlay},
      {kCmdConvertToText, QStyle::SP_FileIcon},
      {kCmdConvertMenu, QStyle::SP_BrowserStop},
      {kCmdInsertPatch, QStyle::SP_FileDialogStart},
      {kCmdInsertBank, QStyle::SP_FileDialogToParent},
      {kCmdShowPatchMap, QStyle::SP_FileDialogListView},
      {kCmdMenus, QStyle::SP_TitleBarShadeButton},
      {kCmdHelp, QStyle::SP_DialogHelpButton},
      {kCmdCategories, QStyle::SP_FileDialogInfoView},
      {kCmdTools, QStyle::SP_ComputerIcon},
  };
  for (const Row& r : kIcons)
    if (r.id == id) return StyleIcon(r.pixmap);
  return {};
}

}  // namespace

BankBars::BankBars(QMainWindow& window, const BankBarsSetup& setup,
                   std::function<void(int)> onCommand)
    : window_(window), onCommand_(std::move(onCommand)) {
  // v is true for ordinary windows and false for preset windows.
  const bool v = !setup.presets;
  auto addAll = [&](QMenu& menu, std::span<const Item> items) {
    for (const Item& i : items) {
      QAction* a = Add(menu, i.id, QString::fromLatin1(i.caption), i.group);
      // SetVisible acts on both bars, so this also hides the id on the other bar if it is already
      // recorded there.
      if (i.notInPresets && !v) SetVisible(i.id, false);
      (void)a;
    }
  };

  // The menu bar stays at the top, over the window's whole width.
  menuBar_ = new QMenuBar(&window);
  menuBar_->setObjectName(QStringLiteral("MenuBar"));
  window.setMenuBar(menuBar_);

  QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
  addAll(*file, kFileMenu);
  QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
  // The Edit menu's title action is recorded as kCmdEditMenu, so Apply can enable or hide the
  // whole menu by that id; Tools and Convert below are recorded the same way in menu_, while their
  // split buttons go into tool_.
  Track(menu_, kCmdEditMenu, edit->menuAction());
  addAll(*edit, kEditMenu);

  QMenu* view = menuBar_->addMenu(QStringLiteral("&View"));
  Add(*view, kCmdShowPatchMap, QStringLiteral("Show patch map"), true);
  Add(*view, kCmdCategories, QStringLiteral("Show category..."), false);
  view->addSeparator();
  QMenu* theme = view->addMenu(QStringLiteral("Theme"));
  // One checkable item for each theme; ApplyTheme keeps the check on the theme in use.
  for (const ThemeMenuEntry& e : ThemeMenuEntries())
    Add(*theme, e.id, QString::fromLatin1(e.caption), false)->setCheckable(true);
  QAction* toolbarItem = Add(*view, kCmdToolbar, QStringLiteral("&Toolbar"), true);
  toolbarItem->setCheckable(true);
  // The starting check comes from the setup; SetToolbarItemChecked keeps it in step later.
  toolbarItem->setChecked(setup.toolbarShown);
  Add(*view, kCmdOpenPresets, QStringLiteral("&Presets"), true);
  if (!v) {
    SetVisible(kCmdShowPatchMap, false);
    SetVisible(kCmdOpenPresets, false);
  }

  QMenu* tools = menuBar_->addMenu(QStringLiteral("&Tools"));
  Track(menu_, kCmdTools, tools->menuAction());
  // The plug-in commands come first, under the ids the setup gives them, ahead of Add-ins and
  // Convert to text.
  for (const AddInCommand& p : setup.plugIns) Add(*tools, p.id, p.caption, false);
  Add(*tools, kCmdShowAddIns, QStringLiteral("&Add-ins"), true);
  Add(*tools, kCmdConvertToText, QStringLiteral("Con&vert to text"), true);
  QMenu* convert = tools->addMenu(QStringLiteral("Convert &file format"));
  Track(menu_, kCmdConvertMenu, convert->menuAction());
  addAll(*convert, kConvertMenu);
  // The whole Convert submenu is hidden through its menu action.
  if (!v) convert->menuAction()->setVisible(false);

  QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
  Add(*help, kCmdHelp, QStringLiteral("&Help Topics"), false);

  toolBar_ = new QToolBar(QStringLiteral("Patch Toolbar"), &window);
  toolBar_->setObjectName(QStringLiteral("Patch Toolbar"));
  // The toolbar is fixed at the top and shows icons only.
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  window.addToolBar(Qt::TopToolBarArea, toolBar_);

  // The main part of the split button sends kCmdFileButton; its arrow opens Save, Save As, Revert
  // and Close.
  QMenu* fileButton = AddSplit(kCmdFileButton, QStringLiteral("File"), false);
  addAll(*fileButton, kFileButton);
  for (const Item& i : kEditButtons) {
    AddTool(i.id, QString::fromLatin1(i.caption), i.group);
    // AddTool has just recorded tool_[i.id], so this lookup finds the new button.
    if (i.notInPresets && !v) tool_[i.id].holder->setVisible(false);
  }
  QMenu* send = AddSplit(kCmdSendButton, QStringLiteral("Send"), false);
  addAll(*send, kSendButton);
  AddTool(kCmdShowPatchMap, QStringLiteral("Show patch map"), true);
  AddTool(kCmdCategories, QStringLiteral("Show category..."), false);
  // Its caption is chosen once; showing or hiding the menus later changes its tool tip only.
  QAction* menus = AddTool(
      kCmdMenus, QString::fromLatin1(setup.menusShown ? "Hide menus" : "Show menus"), false);
  menus->setCheckable(true);
  menus->setChecked(setup.menusShown);
  QMenu* toolsButton = AddSplit(kCmdTools, QStringLiteral("Tools"), true);
  for (const AddInCommand& p : setup.plugIns) Add(*toolsButton, p.id, p.caption, false);
  // The Tools button is disabled when there are no plug-ins, while the menu bar's Tools menu stays
  // usable because it also holds Add-ins and Convert to text.
  tool_[kCmdTools].action->setEnabled(!setup.plugIns.empty());
  AddTool(kCmdConvertToText, QStringLiteral("Convert to text"), false);
  QMenu* convertButton = AddSplit(kCmdConvertMenu, QStringLiteral("Convert"), false);
  addAll(*convertButton, kConvertButton);
  if (!v) {
    // Hiding the holder removes the whole split button, arrow included.
    tool_[kCmdShowPatchMap].holder->setVisible(false);
    tool_[kCmdConvertMenu].holder->setVisible(false);
  }

  // The bulk send waits for patches; the category filter is for GT-10 windows, which show it.
  for (auto* bar : {&menu_, &tool_}) {
    // find skips a bar on which the id is not recorded, where operator[] would add an empty entry.
    if (auto it = bar->find(kCmdBulkSend); it != bar->end()) it->second.action->setEnabled(false);
  }
  SetVisible(kCmdCategories, false);

  if (v) {
    // These keys match the notInPresets flags of their items: Save, Cut and Paste are left out of
    // preset windows, while Copy is bound in every window.
    BindKey(QKeySequence(Qt::CTRL | Qt::Key_S), kCmdSave);
    BindKey(QKeySequence(Qt::CTRL | Qt::Key_X), kCmdCut);
    BindKey(QKeySequence(Qt::CTRL | Qt::Key_V), kCmdPaste);
  }
  BindKey(QKeySequence(Qt::CTRL | Qt::Key_C), kCmdCopy);
}

QAction* BankBars::Track(std::map<int, Control>& bar, int id, QAction* action, QAction* holder) {
  // setData tags the action with its command id; a plain item is its own holder, and a split
  // button passes its widget action as holder.
  action->setData(id);
  bar[id] = {action, holder ? holder : action};
  return action;
}

QAction* BankBars::Add(QMenu& menu, int id, const QString& caption, bool group) {
  // The separator is added before the action, so it sits above the item it belongs to.
  QAction* separator = group ? menu.addSeparator() : nullptr;
  QAction* a = menu.addAction(CommandIcon(id), caption);
  // The window is the connection's context, so Qt drops the connection when the window is
  // destroyed.
  QObject::connect(a, &QAction::triggered, &window_, [this, id] { onCommand_(id); });
  // An item on the toolbar's lists belongs to the toolbar; on a menu to the menu bar.
  const bool onToolbar = menu.parent() == toolBar_ && toolBar_ != nullptr;
  Track(onToolbar ? tool_ : menu_, id, a);
  if (separator) {
    // The separator goes with its item: a hidden item takes its group line along.
    QObject::connect(a, &QAction::visibleChanged, separator,
                     [a, separator] { separator->setVisible(a->isVisible()); });
  }
  return a;
}

QAction* BankBars::AddTool(int id, const QString& caption, bool group) {
  // Like Add, but the action sits straight on the toolbar and is always recorded in tool_.
  QAction* separator = group ? toolBar_->addSeparator() : nullptr;
  QAction* a = toolBar_->addAction(CommandIcon(id), caption);
  QObject::connect(a, &QAction::triggered, &window_, [this, id] { onCommand_(id); });
  Track(tool_, id, a);
  if (separator)
    QObject::connect(a, &QAction::visibleChanged, separator,
                     [a, separator] { separator->setVisible(a->isVisible()); });
  return a;
}

// The button's default action sends the id from its main part, and in MenuButtonPopup mode its
// arrow opens the menu. Visibility is set through holder, the action addWidget returns, and the
// separator follows holder rather than the button's own action.
QMenu* BankBars::AddSplit(int id, const QString& caption, bool group) {
  QAction* separator = group ? toolBar_->addSeparator() : nullptr;
  auto* menu = new QMenu(toolBar_);
  auto* own = new QAction(CommandIcon(id), caption, toolBar_);
  QObject::connect(own, &QAction::triggered, &window_, [this, id] { onCommand_(id); });
  auto* button = new QToolButton(toolBar_);
  button->setObjectName(caption);
  button->setDefaultAction(own);
  button->setMenu(menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  QAction* holder = toolBar_->addWidget(button);
  Track(tool_, id, own, holder);
  // splits_ lets SplitButton give back the button itself for an id.
  splits_[id] = button;
  if (separator)
    QObject::connect(holder, &QAction::visibleChanged, separator,
                     [holder, separator] { separator->setVisible(holder->isVisible()); });
  return menu;
}

void BankBars::BindKey(const QKeySequence& key, int id) {
  // A QShortcut parented to the window works while that window is active, since that is its
  // default context.
  auto* shortcut = new QShortcut(key, &window_);
  QObject::connect(shortcut, &QShortcut::activated, &window_, [this, id] { onCommand_(id); });
  keys_.emplace_back(key, id);
}

// These lookups give null for an id that is not on the bar, which the setters below test for.
QAction* BankBars::MenuItem(int id) const {
  const auto it = menu_.find(id);
  return it == menu_.end() ? nullptr : it->second.action;
}

QAction* BankBars::ToolItem(int id) const {
  const auto it = tool_.find(id);
  return it == tool_.end() ? nullptr : it->second.action;
}

QToolButton* BankBars::SplitButton(int id) const {
  const auto it = splits_.find(id);
  return it == splits_.end() ? nullptr : it->second;
}

// Each optional field is applied only when it is set, and an id not on this bar is skipped.
// Enabling and caption go to the action and visibility to the holder, so a split button's caption
// changes the text of its own action.
void BankBars::ApplyRow(std::map<int, Control>& bar, const CommandState& row) {
  const auto it = bar.find(row.id);
  if (it == bar.end()) return;
  if (row.enabled) it->second.action->setEnabled(*row.enabled);
  if (row.visible) it->second.holder->setVisible(*row.visible);
  if (row.caption) it->second.action->setText(QString::fromStdString(*row.caption));
}

void BankBars::Apply(const CommandStates& states) {
  // The menu rows and toolbar rows are applied separately, so a command can be in a different
  // state on each bar.
  for (const CommandState& row : states.menu) ApplyRow(menu_, row);
  for (const CommandState& row : states.toolbar) ApplyRow(tool_, row);
}

void BankBars::SetVisible(int id, bool visible) {
  for (auto* bar : {&menu_, &tool_})
    if (auto it = bar->find(id); it != bar->end()) it->second.holder->setVisible(visible);
}

void BankBars::ApplyTheme(int32_t menuTheme) {
  // Checks each theme entry whose theme equals menuTheme and clears the others, then restyles both
  // bars.
  for (const ThemeMenuEntry& e : ThemeMenuEntries())
    if (QAction* a = MenuItem(e.id)) a->setChecked(e.theme == menuTheme);
  ApplyBarLook(*menuBar_, *toolBar_, menuTheme);
}

void BankBars::SetMenusTip(const QString& tip) {
  if (QAction* a = ToolItem(kCmdMenus)) a->setToolTip(tip);
}

void BankBars::SetToolbarItemChecked(bool checked) {
  if (QAction* a = MenuItem(kCmdToolbar)) a->setChecked(checked);
}

void BankBars::SetMenusButtonChecked(bool checked) {
  if (QAction* a = ToolItem(kCmdMenus)) a->setChecked(checked);
}

}  // namespace tnr
