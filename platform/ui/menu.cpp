/*
 * Builds menu entries whose object names serve as lookup keys: the two add methods set the name,
 * and item returns the first entry bearing it, or null.
 */
#include "ui/menu.h"

namespace ui {

Menu::Menu(QWidget* parent) : QMenu(parent) {}

QAction* Menu::addItem(const QString& name, const QString& caption) {
    QAction* action = addAction(caption);
    action->setObjectName(name);
    return action;
}

QAction* Menu::addSeparatorItem(const QString& name) {
    QAction* action = addSeparator();
    action->setObjectName(name);
    return action;
}

QAction* Menu::item(const QString& name) const {
    for (QAction* a : actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

}  // namespace ui
