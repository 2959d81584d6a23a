#pragma once

#include "ui/popupmenuservice.h"

#include <QList>
#include <QString>

#include <deque>

namespace ui::testing {

struct ShownMenuEntry {
    QString name;
    QString caption;
    bool enabled = true;
    bool visible = true;
    bool separator = false;
};

struct ShownMenu {
    QString name;
    QPoint position;
    QList<ShownMenuEntry> entries;
    QString chosen;  // empty: dismissed
    const ShownMenuEntry* entry(const QString& entryName) const;
};

// Pop-up menus answered by the test: a menu takes the next queued choice (an
// entry's object name) and triggers it; with none queued it is dismissed.
// Choosing an entry that is missing, hidden or disabled fails the test.
class ScriptedPopupMenus final : public PopupMenuService {
public:
    void queueChoice(const QString& entryName);
    QAction* popup(QMenu& menu, const QPoint& globalPosition) override;

    const QList<ShownMenu>& shown() const { return m_shown; }
    int pendingChoices() const { return int(m_choices.size()); }

private:
    std::deque<QString> m_choices;
    QList<ShownMenu> m_shown;
};

}  // namespace ui::testing
