/*
 * Shows the session's active schedule as a table and carries the selection both ways between the
 * two. A change to the session arrives through changed, which updates the caption at once and
 * queues a single rebuild of the rows; flush runs that rebuild early. Clicks arrive through
 * takeSelection. refresh and selectRows alter the table's selection themselves, so they set
 * m_refreshing to keep takeSelection out. m_order remembers the order of choosing, which the
 * table's own selection does not give.
 */
#include "projectwindow.h"

#include "office/project/projectapplication.h"

#include "ui/processwindowdirectory.h"
#include "ui/services.h"
#include "ui/userwindowdirectory.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>

#include <algorithm>

namespace office::project {
namespace {
constexpr int kColumnId = 0;
constexpr int kColumnName = 1;
constexpr int kColumnUniqueId = 2;
constexpr int kIndentSpaces = 4;
constexpr QSize kInitialSize(720, 420);
}  // namespace

ProjectWindow::ProjectWindow(std::shared_ptr<ProjectSession> session) : m_session(std::move(session)) {
    setProperty(ui::kWindowClassProperty, QString::fromLatin1(kProjectWindowClass));
    m_rows = new QTableWidget(0, 3, this);
    m_rows->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Task Name"), QStringLiteral("Unique ID")});
    m_rows->verticalHeader()->hide();
    m_rows->horizontalHeader()->setSectionResizeMode(kColumnName, QHeaderView::Stretch);
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCentralWidget(m_rows);
    resize(kInitialSize);
    connect(m_rows->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { takeSelection(); });
    refresh();
}

void ProjectWindow::changed() {
    showState();
    if (m_rebuildPending)
        return;
    // Set before queuing, so further changes in the same burst return above. If flush rebuilds the
    // rows first, the queued call finds the flag cleared and does nothing.
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
}

void ProjectWindow::flush() {
    if (m_rebuildPending)
        refresh();
}

void ProjectWindow::showState() {
    const QString caption = m_session->caption();
    if (caption != windowTitle()) {
        setWindowTitle(caption);
        // Other processes find the window by its title before this call has answered.
        if (auto* shared = dynamic_cast<ui::UserWindowDirectory*>(&ui::Services::current().windows()))
            shared->publish();
    }
    // Only the minimised bit is changed, so a maximised window is still maximised when it is
    // restored.
    if (m_session->windowState() == WindowState::Minimized && !isMinimized())
        setWindowState(windowState() | Qt::WindowMinimized);
    else if (m_session->windowState() == WindowState::Normal && isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
}

void ProjectWindow::refresh() {
    m_rebuildPending = false;
    // Without this, clearSelection below would reach takeSelection and write an empty selection
    // into the schedule before it is read back into m_order.
    m_refreshing = true;
    showState();
    Schedule* schedule = m_session->active();
    const int count = schedule ? schedule->rowCount() : 0;
    m_rows->clearSelection();
    m_rows->setRowCount(count);
    for (int id = 1; id <= count; ++id) {
        const TaskRow& row = schedule->row(id);
        // Level 1 has no indent, level 3 has 4 * 2 = 8 spaces.
        const QString indent(kIndentSpaces * (row.level - 1), QLatin1Char(' '));
        const QString name = row.blank ? QString() : indent + row.name;
        m_rows->setItem(id - 1, kColumnId, new QTableWidgetItem(QString::number(id)));
        m_rows->setItem(id - 1, kColumnName, new QTableWidgetItem(name));
        m_rows->setItem(id - 1, kColumnUniqueId, new QTableWidgetItem(row.blank ? QString() : QString::number(row.uid)));
    }
    m_order = schedule ? schedule->selectedRows() : std::vector<int>();
    for (int id : m_order)
        m_rows->selectionModel()->select(m_rows->model()->index(id - 1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_refreshing = false;
}

void ProjectWindow::selectRows(const std::vector<int>& rows) {
    // The table may still lack rows added a moment ago, and an index past its end would select
    // nothing.
    flush();
    m_refreshing = true;
    m_rows->clearSelection();
    for (int id : rows)
        m_rows->selectionModel()->select(m_rows->model()->index(id - 1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_refreshing = false;
    // Taken from the argument, not from the table, so that 3, 1, 5 stays in that order.
    m_order = rows;
    if (Schedule* schedule = m_session->active())
        schedule->select(m_order);
}

void ProjectWindow::takeSelection() {
    if (m_refreshing)
        return;
    std::vector<int> now;
    for (const QModelIndex& index : m_rows->selectionModel()->selectedRows())
        now.push_back(index.row() + 1);
    // Keep the order of what stays selected, then the rows just added.
    std::erase_if(m_order, [&](int id) { return std::find(now.begin(), now.end(), id) == now.end(); });
    // Rows added by one action, such as a shift-click, have no order of their own and go in from
    // top to bottom. With m_order 5, 2 and rows 2, 3, 5, 7 now selected, the result is 5, 2, 3, 7.
    std::sort(now.begin(), now.end());
    for (int id : now)
        if (std::find(m_order.begin(), m_order.end(), id) == m_order.end())
            m_order.push_back(id);
    if (Schedule* schedule = m_session->active())
        schedule->select(m_order);
}

}  // namespace office::project
