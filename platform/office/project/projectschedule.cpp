/*
 * Exposes open schedules to automation, singly and as a collection. The collection looks a
 * schedule up in the session's list and wraps it in an object holding only a weak reference; that
 * object in turn hands out task and resource collections bound to the same schedule. The session
 * remains the owner throughout.
 */
#include "office/project/projectschedule.h"

#include "office/project/projecterrors.h"
#include "office/project/projectresources.h"
#include "office/project/projecttasks.h"

namespace office::project {

ProjectDocument::ProjectDocument(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule)
    : ScheduleObject(std::move(session), std::move(schedule)) {}

com::Ptr<com::Dispatchable> ProjectDocument::tasks() const {
    // Called for its check alone: it raises once the schedule is closed, so no collection is made
    // over a schedule that is gone.
    schedule();
    return com::makeObject<ProjectTasks>(session(), std::weak_ptr<Schedule>(scheduleShared()));
}

com::Ptr<com::Dispatchable> ProjectDocument::resources() const {
    schedule();
    return com::makeObject<ProjectResources>(session(), std::weak_ptr<Schedule>(scheduleShared()));
}

// The session stores this as a plain pointer, so it has to be a schedule from its own list.
void ProjectDocument::activate() { session()->activate(&schedule()); }

const com::DispatchTable& ProjectDocument::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectDocument>(QStringLiteral("Project"))
        .get("Name", &ProjectDocument::name, com::kDispIdValue)
        .get("FullName", &ProjectDocument::fullName)
        .get("Saved", &ProjectDocument::saved)
        .get("ReadOnly", &ProjectDocument::readOnly)
        .get("Tasks", &ProjectDocument::tasks)
        .get("Resources", &ProjectDocument::resources)
        .method("Activate", &ProjectDocument::activate);
    return table;
}

// The variant's type picks the lookup: the string "2" is compared as a name, the number 2 is a
// position. Names match without regard to case, and the first match in list order wins.
com::Ptr<com::Dispatchable> ProjectDocuments::item(const com::Variant& index) const {
    const auto& open = session()->schedules();
    const com::Variant& v = index.value();
    if (v.type() == com::VarType::String) {
        for (const std::shared_ptr<Schedule>& s : open)
            if (s->name().compare(v.toString(), Qt::CaseInsensitive) == 0)
                return com::makeObject<ProjectDocument>(session(), std::weak_ptr<Schedule>(s));
    } else {
        const int32_t position = v.toLong();
        // The lower bound is tested first, because a negative position cast to size_t would become
        // huge. Position 1 maps to open[0].
        if (position >= 1 && size_t(position) <= open.size())
            return com::makeObject<ProjectDocument>(session(), std::weak_ptr<Schedule>(open[size_t(position - 1)]));
    }
    raise(kErrArgument, QStringLiteral("The argument value is not valid."));
}

const com::DispatchTable& ProjectDocuments::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectDocuments>(QStringLiteral("Projects"))
        .method("Item", &ProjectDocuments::item, com::kDispIdValue)
        .get("Count", &ProjectDocuments::count);
    return table;
}

}  // namespace office::project
