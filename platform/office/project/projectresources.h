/*
 * Wraps a schedule's resources and assignments as automation objects. Each object holds a weak
 * reference to its schedule, plus the unique id of the record it stands for where there is one, so
 * it owns no schedule data. The two counts are worked out from the schedule at the time of the
 * call. Each class supplies a dispatch table that maps automation names to its methods.
 */
#pragma once

// Resources (Count, Item, Add), Resource (Name, ID, UniqueID), a task's Assignments (Count,
// Item, Add(task id, resource id)) and Assignment (Delete).

#include "office/project/projectobject.h"

namespace office::project {

class ProjectResources final : public ScheduleObject<ProjectResources> {
public:
    ProjectResources(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule)
        : ScheduleObject(std::move(session), std::move(schedule)) {}
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    int32_t count() const { return int32_t(schedule().resources().size()); }
    com::Ptr<com::Dispatchable> add(const QString& name);
    static const com::DispatchTable& dispatchTable();
};

class ProjectResource final : public ScheduleObject<ProjectResource> {
public:
    ProjectResource(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule, int32_t uid)
        : ScheduleObject(std::move(session), std::move(schedule)), m_uid(uid) {}
    QString name() const;
    int32_t id() const;
    int32_t uniqueId() const { return m_uid; }
    static const com::DispatchTable& dispatchTable();

private:
    // Identifies the resource by unique id rather than by its position in the list. uniqueId()
    // returns it without reaching the schedule.
    int32_t m_uid;
};

class ProjectAssignments final : public ScheduleObject<ProjectAssignments> {
public:
    ProjectAssignments(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule, int32_t taskUid)
        : ScheduleObject(std::move(session), std::move(schedule)), m_taskUid(taskUid) {}
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    // Filters the schedule's whole assignment list on each call. Once the task's row is removed
    // its assignments go too, so an object still held then counts 0.
    int32_t count() const { return int32_t(schedule().assignmentsOf(m_taskUid).size()); }
    // taskId and resourceId are rows: the task's Id and the resource's ID.
    com::Ptr<com::Dispatchable> add(int32_t taskId, int32_t resourceId);
    static const com::DispatchTable& dispatchTable();

private:
    // A unique id, not a row: a task with id 7 in row 3 moves to row 2 when row 1 is removed, and
    // is still found by 7.
    int32_t m_taskUid;
};

class ProjectAssignment final : public ScheduleObject<ProjectAssignment> {
public:
    ProjectAssignment(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule, int32_t uid)
        : ScheduleObject(std::move(session), std::move(schedule)), m_uid(uid) {}
    int32_t uniqueId() const { return m_uid; }
    QString resourceName() const;
    void remove();
    static const com::DispatchTable& dispatchTable();

private:
    int32_t m_uid;
};

}  // namespace office::project
