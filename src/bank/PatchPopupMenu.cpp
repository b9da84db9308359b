/*
 * Builds the grid's context menu from the window's rows and runs it. ShowPatchPopup selects the
 * cell, lets the chooser show the menu, and runs a chosen action's command by its id. It then puts
 * the selection back on the current cell.
 */
#include "bank/PatchPopupMenu.h"

#include <QAction>
#include <QMenu>

namespace tnr {

std::unique_ptr<QMenu> BuildPopupMenu(const std::vector<PopupRow>& rows, QWidget* parent) {
  auto menu = std::make_unique<QMenu>(parent);
  menu->setObjectName(QStringLiteral("Popup"));
  for (const PopupRow& row : rows) {
    if (row.separatorBefore) menu->addSeparator();
    QAction* action = menu->addAction(QString::fromUtf8(row.caption.c_str()));
    // The command id travels on the action, so the chosen action alone is enough to name the
    // command to run.
    action->setData(row.id);
  }
  return menu;
}

PopupChooser PopupAt(QPoint globalPosition) {
  return [globalPosition](QMenu& menu) { return menu.exec(globalPosition); };
}

void ShowPatchPopup(BankCommands& commands, int32_t bank, int32_t patch, QWidget* parent,
                    const PopupChooser& choose) {
  BankDocument& doc = commands.Document();
  doc.SetSelectedCell(bank, patch);
  const std::unique_ptr<QMenu> menu = BuildPopupMenu(commands.PopupRows(bank, patch), parent);
  if (QAction* chosen = choose(*menu)) commands.ExecuteCommand(chosen->data().toInt());
  doc.SetSelectedCell(doc.CurrentBank(), doc.CurrentPatch());
}

}  // namespace tnr
