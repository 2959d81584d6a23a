/*
 * Replaces the interactive menu: popup() copies the entries, looks up the next queued choice by
 * object name, logs the outcome and then triggers the action. Since the queue holds names, a
 * choice can be queued before its menu exists.
 */
#include "ui/testing/scriptedpopupmenus.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace ui::testing {

// The result points into entries, so it is valid only while that list is unchanged and alive.
const ShownMenuEntry* ShownMenu::entry(const QString& entryName) const {
    for (const ShownMenuEntry& e : entries)
        if (e.name == entryName)
            return &e;
    return nullptr;
}

void ScriptedPopupMenus::queueChoice(const QString& entryName) { m_choices.push_back(entryName); }

QAction* ScriptedPopupMenus::popup(QMenu& menu, const QPoint& globalPosition) {
    ShownMenu shown;
    shown.name = menu.objectName();
    shown.position = globalPosition;
    for (QAction* a : menu.actions())
        shown.entries << ShownMenuEntry{a->objectName(), a->text(), a->isEnabled(), a->isVisible(), a->isSeparator()};
    QAction* chosen = nullptr;
    if (!m_choices.empty()) {
        const QString name = m_choices.front();
        m_choices.pop_front();
        // The search runs on after a match, so of several entries with one name the last is
        // chosen, whereas ShownMenu::entry() finds the first.
        for (QAction* a : menu.actions())
            if (a->objectName() == name)
                chosen = a;
        if (!chosen) {
            ADD_FAILURE() << "The menu \"" << shown.name.toStdString() << "\" has no entry \"" << name.toStdString() << "\"";
        } else if (!chosen->isEnabled() || !chosen->isVisible() || chosen->isSeparator()) {
            ADD_FAILURE() << "The entry \"" << name.toStdString() << "\" cannot be chosen (disabled or hidden)";
            // A refused choice is used up, and the menu is logged as dismissed.
            chosen = nullptr;
        }
    }
    if (chosen)
        shown.chosen = chosen->objectName();
    // Logged before trigger(), so a menu opened by the action's handler comes after this one in
    // the list.
    m_shown << shown;
    if (chosen)
        chosen->trigger();
    return chosen;
}

}  // namespace ui::testing
