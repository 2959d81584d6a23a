#pragma once

// One schedule of the schedule application: its rows (a task or a blank row each), unique ids
// that are never handed out twice, the outline, the task fields, resources and assignments, the
// user's selection, and what it knows about its file. Rows are numbered from 1 (a task's Id);
// a task's unique id stays with it through inserts, deletes and saves.

#include "office/project/uniqueids.h"

#include "xml/node.h"

#include "win/filelock.h"

#include "com/object.h"

#include <QString>

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace office::project {

// The deepest outline level a schedule holds: real schedules nest a few dozen levels, and every
// outline number stays short (a file of many deep tasks is no larger than its tasks).
constexpr int kMaxOutlineLevel = 100;

struct TaskRow {
    int32_t uid = 0;
    bool blank = false;
    QString name;
    int level = 1;
    std::map<int, QString> slotTexts;  // the text slots that hold a value
    com::Ptr<xml::Node> source;    // the element read from the file: what the model does not read stays
};

struct ScheduleResource {
    int32_t uid = 0;
    QString name;
    com::Ptr<xml::Node> source;
};

struct ScheduleAssignment {
    int32_t uid = 0;
    int32_t taskUid = 0;
    int32_t resourceUid = 0;
    com::Ptr<xml::Node> source;
};

class Schedule {
public:
    // A new schedule, named "Project<number>" until it is saved.
    explicit Schedule(int number);

    // ---- file ----
    QString name() const;
    // The file's absolute path once it has one, else the name.
    QString fullName() const { return m_path.isEmpty() ? m_untitled : m_path; }
    const QString& path() const { return m_path; }
    void setPath(const QString& absolutePath) { m_path = absolutePath; }
    bool saved() const { return m_saved; }
    void setSaved(bool value) { m_saved = value; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    // The file held while the schedule is open read-write (others then open it read only).
    void hold(win::ExclusiveFile file) { m_hold = std::move(file); }
    void releaseFile() { m_hold.close(); }
    // The document the schedule was read from: the project's other elements are written back.
    const com::Ptr<xml::Node>& source() const { return m_source; }
    void setSource(com::Ptr<xml::Node> projectElement) { m_source = std::move(projectElement); }

    // ---- rows ----
    int rowCount() const { return int(m_rows.size()); }
    bool isRow(int id) const { return id >= 1 && id <= rowCount(); }
    const TaskRow& row(int id) const { return m_rows.at(size_t(id - 1)); }
    // The row of a unique id; 0 when no row has it.
    int rowOfUid(int32_t uid) const;
    // Appends (row 0 or rowCount()+1) or inserts a task as that row; its outline level is that
    // of the task above, one deeper when that task's subtasks follow. Returns its row. Raises
    // kErrArgument, adding nothing, when no unique id is left.
    int addTask(const QString& name, int row = 0);
    // A row read from a file (its unique id as read; a later new task gets a higher one).
    void appendRead(TaskRow row);
    void removeRow(int id);
    void setName(int id, const QString& name);
    void setField(int id, int number, const QString& text);
    QString field(int id, int number) const;

    // ---- outline ----
    // One level deeper or shallower, with the task's subtasks; false (and nothing changed) where
    // the outline does not allow it: a first task, a task already one deeper than the one above,
    // a task at level 1.
    bool indent(int id);
    bool outdent(int id);
    // The rows directly below a task in the outline.
    std::vector<int> children(int id) const;
    // "1", "1.2", "1.2.1": the task's place in the outline; "" for a blank row.
    QString outlineNumber(int id) const;
    // The outline numbers of every row at once, index 0 for row 1.
    std::vector<QString> outlineNumbers() const;

    // ---- selection (by unique id, so it follows its rows) ----
    void select(const std::vector<int>& rows);
    std::vector<int> selectedRows() const;

    // ---- resources and assignments ----
    const std::vector<ScheduleResource>& resources() const { return m_resources; }
    int addResource(const QString& name);
    void appendRead(ScheduleResource resource);
    const std::vector<ScheduleAssignment>& assignments() const { return m_assignments; }
    std::vector<int32_t> assignmentsOf(int32_t taskUid) const;
    int32_t assign(int32_t taskUid, int32_t resourceUid);
    void appendRead(ScheduleAssignment assignment);
    void removeAssignment(int32_t uid);

private:
    TaskRow& at(int id) { return m_rows.at(size_t(id - 1)); }
    // The last row of a task's subtree (the task itself when it has none).
    int subtreeEnd(int id) const;
    // The nearest task row before a row; 0 when none.
    int previousTask(int id) const;
    void changed() { m_saved = false; }

    QString m_untitled;
    QString m_path;
    bool m_saved = true;
    bool m_readOnly = false;
    com::Ptr<xml::Node> m_source;
    win::ExclusiveFile m_hold;
    std::vector<TaskRow> m_rows;
    // The row of each unique id, made again after rows are added or removed.
    mutable std::unordered_map<int32_t, int> m_rowOfUid;
    mutable bool m_rowIndexStale = true;
    UniqueIds m_taskIds{1};  // 0 is the project's summary task
    std::vector<int32_t> m_selection;
    std::vector<ScheduleResource> m_resources;
    UniqueIds m_resourceIds{1};
    std::vector<ScheduleAssignment> m_assignments;
    UniqueIds m_assignmentIds{1};
};

}  // namespace office::project
