#pragma once
#include <QKeySequence>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "bank/BankCommandState.h"
#include "bank/BankAddIns.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace tnr {

// How a window's bars start out.
struct BankBarsSetup {
  bool presets = false;       // a preset window: the commands that change patches are hidden
  bool menusShown = true;     // the bank windows' menu bar setting
  bool toolbarShown = true;   // the bank windows' toolbar setting
  std::vector<AddInCommand> plugIns;  // the patch plug-ins' commands, in table order
};

// The menu bar ("&File", "&Edit", "&View", "&Tools", "&Help") and the toolbar "Patch Toolbar" of
// a bank window, with its keys. Every control reports its command id; the split buttons' own
// parts report theirs too. A command may have a control on each bar.
class BankBars {
 public:
  BankBars(QMainWindow& window, const BankBarsSetup& setup, std::function<void(int)> onCommand);

  QMenuBar* MenuBar() const { return menuBar_; }
  QToolBar* ToolBar() const { return toolBar_; }

  // The control of a command on the menu bar (searched through every menu) or on the toolbar
  // (split buttons' lists included); nullptr when the bar has none.
  QAction* MenuItem(int id) const;
  QAction* ToolItem(int id) const;
  // The toolbar's split button of a command (100, 118, 124, 200), or nullptr.
  QToolButton* SplitButton(int id) const;
  // The keys bound to commands, in the order they were bound.
  const std::vector<std::pair<QKeySequence, int>>& Keys() const { return keys_; }

  // Applies the enabled, shown and caption states computed for the window.
  void Apply(const CommandStates& states);
  // Shows or hides a command on both bars.
  void SetVisible(int id, bool visible);
  // Ticks the theme entry of the theme and gives the bars its look.
  void ApplyTheme(int32_t menuTheme);
  // The tool tip of the toolbar's menus button; its caption stays as it was made.
  void SetMenusTip(const QString& tip);
  void SetToolbarItemChecked(bool checked);
  void SetMenusButtonChecked(bool checked);

 private:
  struct Control {
    QAction* action = nullptr;  // the command's action
    QAction* holder = nullptr;  // on the toolbar, the place of a split button
  };
  QAction* Add(QMenu& menu, int id, const QString& caption, bool group);
  QAction* AddTool(int id, const QString& caption, bool group);
  QMenu* AddSplit(int id, const QString& caption, bool group);
  QAction* Track(std::map<int, Control>& bar, int id, QAction* action, QAction* holder = nullptr);
  void ApplyRow(std::map<int, Control>& bar, const CommandState& row);
  void BindKey(const QKeySequence& key, int id);

  QMainWindow& window_;
  std::function<void(int)> onCommand_;
  QMenuBar* menuBar_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  std::map<int, Control> menu_;
  std::map<int, Control> tool_;
  std::map<int, QToolButton*> splits_;
  std::vector<std::pair<QKeySequence, int>> keys_;
};

}  // namespace tnr
