#pragma once
#include <QKeySequence>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "documents/CommandIds.h"
#include "foundation/BarThemes.h"
#include "foundation/Themes.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace tnr {

// Command ids shared by the document windows' menu bars, toolbars and keys.
constexpr int kCmdFileDropDown = 100;
constexpr int kCmdThemeFirst = 140;  // 140..145: the six theme entries
constexpr int kCmdThemeLast = 145;
constexpr int kCmdPrint = 160;
constexpr int kCmdWrapButton = 170;
constexpr int kCmdWrapItem = 171;

// The menu bar ("&File", "&View" with its "Theme" sub-menu) and the toolbar "Patch Toolbar" of
// a document window, whose first control is the drop-down "File". Every control reports its
// command id; a command may have a control in both bars, and ticks and captions go to both.
class DocumentBars {
 public:
  DocumentBars(QMainWindow& window, std::function<void(int)> onCommand);

  // A command of the File menu (menu caption) and of the toolbar's File drop-down (toolbar
  // caption); `group` starts a group in both.
  void AddFileCommand(int id, const QString& menuCaption, const QString& toolCaption, bool group);
  // View > Theme with its six entries, then View > "&Toolbar" (ticked while `toolbarShown`).
  void AddViewTheme(bool toolbarShown);
  QAction* AddViewItem(int id, const QString& caption, bool group, bool checkable);
  QAction* AddToolButton(int id, const QString& caption, bool group, bool checkable);
  // A key that gives the command whether or not the bars are shown.
  void BindKey(const QKeySequence& key, int id);

  void SetChecked(int id, bool checked);
  bool IsChecked(int id) const;
  void SetToolTip(int id, const QString& tip);
  // The controls of a command, menu bar's first.
  const std::vector<QAction*>& Controls(int id) const;

  // Ticks the entry of the theme and gives both bars the theme's look.
  void ApplyTheme(int32_t menuTheme);

  QMenuBar* MenuBar() const { return menuBar_; }
  QToolBar* ToolBar() const { return toolBar_; }

 private:
  QAction* Register(int id, QAction* action);

  QMainWindow& window_;
  std::function<void(int)> onCommand_;
  QMenuBar* menuBar_;
  QToolBar* toolBar_;
  QMenu* fileMenu_;
  QMenu* viewMenu_ = nullptr;
  QMenu* fileDropDown_;
  QToolButton* fileButton_;
  std::map<int, std::vector<QAction*>> controls_;
  std::vector<QAction*> none_;
};

}  // namespace tnr
