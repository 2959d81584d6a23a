#pragma once

// The base of the schedule application's automation classes: one dispatch table per class
// (T::dispatchTable()); every late-bound call passes the session first (its call log and fault
// plan), named "<TypeName>.<member>".

#include "office/project/projectsession.h"
#include "office/sessionobject.h"

#include <memory>

namespace office::project {

template <class T>
class ProjectObject : public SessionObject<T, ProjectSession> {
protected:
    using SessionObject<T, ProjectSession>::SessionObject;
};

// An object of one open schedule: raises once the schedule is closed.
template <class T>
class ScheduleObject : public ProjectObject<T> {
public:
    Schedule& schedule() const {
        std::shared_ptr<Schedule> open = m_schedule.lock();
        if (!open)
            throw com::Error(1101, QStringLiteral("MSProject"), QStringLiteral("The project has been closed."));
        return *open;
    }
    std::shared_ptr<Schedule> scheduleShared() const { return m_schedule.lock(); }

protected:
    ScheduleObject(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule)
        : ProjectObject<T>(std::move(session)), m_schedule(std::move(schedule)) {}

private:
    std::weak_ptr<Schedule> m_schedule;
};

}  // namespace office::project
