#pragma once

// Project (one open schedule: its file's name and state, Tasks, Resources) and Projects (the
// open schedules).

#include "office/project/projectobject.h"

namespace office::project {

class ProjectDocument final : public ScheduleObject<ProjectDocument> {
public:
    ProjectDocument(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule);
    QString name() const { return schedule().name(); }
    QString fullName() const { return schedule().fullName(); }
    bool saved() const { return schedule().saved(); }
    bool readOnly() const { return schedule().readOnly(); }
    com::Ptr<com::Dispatchable> tasks() const;
    com::Ptr<com::Dispatchable> resources() const;
    void activate();
    static const com::DispatchTable& dispatchTable();
};

class ProjectDocuments final : public ProjectObject<ProjectDocuments> {
public:
    explicit ProjectDocuments(std::shared_ptr<ProjectSession> session) : ProjectObject(std::move(session)) {}
    // By 1-based position or by name.
    com::Ptr<com::Dispatchable> item(const com::Variant& index) const;
    int32_t count() const { return int32_t(session()->schedules().size()); }
    static const com::DispatchTable& dispatchTable();
};

}  // namespace office::project
