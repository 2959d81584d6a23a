#pragma once

#include <QPoint>

class QAction;
class QMenu;

namespace ui {

// Shows a pop-up menu and returns once it has closed, after the chosen
// entry's action has been triggered; nullptr when it was dismissed.
class PopupMenuService {
public:
    virtual ~PopupMenuService() = default;
    virtual QAction* popup(QMenu& menu, const QPoint& globalPosition) = 0;
};

}  // namespace ui
