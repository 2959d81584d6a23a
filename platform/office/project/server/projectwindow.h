#pragma once

// The schedule application's main window, class "JWinproj-WhimperMainClass", titled
// "Microsoft Project - <name>": the active schedule's rows (Id, name indented by outline level,
// unique id; a blank row is empty). The rows a user selects there, in the order chosen, are the
// schedule's selection (ActiveSelection).

#include "office/project/projectsession.h"

#include <QMainWindow>

#include <memory>

class QTableWidget;

namespace office::project {

class ProjectWindow final : public QMainWindow {
public:
    explicit ProjectWindow(std::shared_ptr<ProjectSession> session);

    // Shows the session's state: title, rows, selection, minimised or not.
    void refresh();
    // After a change: the title and the window state at once, the rows once the calls of the
    // moment are done (a thousand SetField calls rebuild them once).
    void changed();
    // Rebuilds the rows now when a rebuild is pending.
    void flush();
    // What a user's clicks do: selects these rows (1-based, in this order), blank rows too.
    void selectRows(const std::vector<int>& rows);
    QTableWidget* rows() const { return m_rows; }

private:
    void takeSelection();
    void showState();

    std::shared_ptr<ProjectSession> m_session;
    QTableWidget* m_rows = nullptr;
    std::vector<int> m_order;  // rows in the order the user selected them
    bool m_refreshing = false;
    bool m_rebuildPending = false;
};

}  // namespace office::project
