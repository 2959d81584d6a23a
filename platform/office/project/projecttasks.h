#pragma once

// Tasks, Task and Selection: the rows of a schedule (or the rows selected, or a task's
// subtasks) as automation objects. A blank row is no object (Nothing).

#include "office/project/projectobject.h"

#include "com/dispatch.h"

namespace office::project {

// Rows by position (Item, the default member; 1-based). Over the whole schedule it also finds
// by unique id and adds; over a selection or a task's subtasks it lists a fixed set of rows.
class ProjectTasks final : public ScheduleObject<ProjectTasks> {
public:
    ProjectTasks(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule,
                 std::optional<std::vector<int32_t>> uids = std::nullopt);
    com::Variant item(int32_t index) const;
    int32_t count() const;
    com::Ptr<com::Dispatchable> uniqueId(const com::Variant& id) const;
    com::Ptr<com::Dispatchable> add(const QString& name, com::Optional<int32_t> before);
    static const com::DispatchTable& dispatchTable();

private:
    bool isWholeSchedule() const { return !m_uids.has_value(); }
    std::optional<std::vector<int32_t>> m_uids;  // a fixed set of rows, by unique id
};

class ProjectTask final : public ScheduleObject<ProjectTask> {
public:
    ProjectTask(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule, int32_t uid);
    QString name() const;
    void setName(const QString& name);
    int32_t id() const;
    int32_t uniqueId() const { return m_uid; }
    int16_t outlineLevel() const;
    void outlineIndent();
    void outlineOutdent();
    com::Ptr<com::Dispatchable> outlineChildren() const;
    com::Ptr<com::Dispatchable> outlineParent() const;
    QString getField(int32_t number) const;
    void setField(int32_t number, const com::Variant& value);
    com::Ptr<com::Dispatchable> assignments() const;
    com::Ptr<com::Dispatchable> parent() const;
    void remove();
    static const com::DispatchTable& dispatchTable();

private:
    int row() const;  // raises once the task was deleted
    int32_t m_uid;
};

// The user's selection: its number value is the count of rows selected (blank rows included),
// Tasks lists them in selection order.
class ProjectSelection final : public ScheduleObject<ProjectSelection> {
public:
    ProjectSelection(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule);
    int32_t value() const;
    com::Ptr<com::Dispatchable> tasks() const;
    static const com::DispatchTable& dispatchTable();
};

}  // namespace office::project
