/*
 * Runs the menu at a screen position until it closes.
 */
#include "ui/desktoppopupmenus.h"

#include <QMenu>

namespace ui {

// Returns the chosen action, or null when the menu is dismissed.
QAction* DesktopPopupMenus::popup(QMenu& menu, const QPoint& globalPosition) { return menu.exec(globalPosition); }

}  // namespace ui
