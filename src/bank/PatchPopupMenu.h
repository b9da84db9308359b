#pragma once
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bank/BankCommands.h"

class QAction;
class QMenu;
class QWidget;

namespace tnr {

// The grid's context menu of the rows: an action per row, holding its command id as its data,
// and the separators between the groups.
std::unique_ptr<QMenu> BuildPopupMenu(const std::vector<PopupRow>& rows, QWidget* parent);

// Shows the menu and answers the action chosen, nullptr for none.
using PopupChooser = std::function<QAction*(QMenu&)>;
// The menu, modal, at a point of the screen.
PopupChooser PopupAt(QPoint globalPosition);

// The window's answer to the grid's context-menu request on (bank line, patch): the cell is the
// selected one while the menu shows, a chosen command runs through the window's dispatch, and
// then the selection goes back to the current cell.
void ShowPatchPopup(BankCommands& commands, int32_t bank, int32_t patch, QWidget* parent,
                    const PopupChooser& choose);

}  // namespace tnr
