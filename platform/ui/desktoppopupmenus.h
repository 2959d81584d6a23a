/*
 * Declares the popup menu service that shows real menus on screen.
 */
#pragma once

#include "ui/popupmenuservice.h"

namespace ui {

class DesktopPopupMenus final : public PopupMenuService {
public:
    QAction* popup(QMenu& menu, const QPoint& globalPosition) override;
};

}  // namespace ui
