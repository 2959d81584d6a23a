#pragma once

// The base of the schedule application's automation classes: one dispatch table per class
// (T::dispatchTable()); every late-bound call passes the session first (its call log and fault
// plan), named "<TypeName>.<member>".

#include "office/project/projectsession.h"

#include "com/dispatch.h"

#include <memory>

namespace office::project {

template <class T>
class ProjectObject : public com::AutomationObject<T> {
public:
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override {
        const com::DispatchTable::Member* member = T::dispatchTable().member(id);
        m_session->enter(this->typeName(), member ? QStringView(member->name) : QStringView(u"?"));
        return com::AutomationObject<T>::invoke(id, kind, args);
    }
    com::Variant invoke(const com::MemberName& name, com::InvokeKind kind, std::span<com::Variant> args) override {
        m_session->enter(this->typeName(), name.view());
        return com::AutomationObject<T>::invoke(name, kind, args);
    }
    const std::shared_ptr<ProjectSession>& session() const { return m_session; }

protected:
    explicit ProjectObject(std::shared_ptr<ProjectSession> session) : m_session(std::move(session)) {}

private:
    std::shared_ptr<ProjectSession> m_session;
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
