/*
 * Adds the Cancel role to Qt's push button, as a flag that a search through the window's buttons
 * finds.
 */
#include "ui/commandbutton.h"

namespace ui {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(true); }

void CommandButton::setDefaultButton(bool isDefault) { setDefault(isDefault); }

void CommandButton::setCancelButton(bool isCancel) {
    // The others lose the flag first, so the window does not end up with two.
    if (isCancel && window()) {
        for (CommandButton* other : window()->findChildren<CommandButton*>())
            other->m_cancel = false;
    }
    m_cancel = isCancel;
}

void CommandButton::press() { click(); }

void CommandButton::setPicture(const QIcon& picture) { setIcon(picture); }

CommandButton* CommandButton::cancelButtonOf(const QWidget* window) {
    // findChildren also goes into windows owned by this one, so the button's own window is
    // compared.
    for (CommandButton* b : window->findChildren<CommandButton*>())
        if (b->m_cancel && b->window() == window)
            return b;
    return nullptr;
}

}  // namespace ui
