/*
 * Gives late-bound callers a schedule's resources and a task's assignments, as collections and as
 * single items. Collections take positions counted from 1 and turn them into uids; an item keeps
 * only its uid and looks its record up again when asked. Access to the data goes through
 * schedule(), which raises once the schedule is closed, and changes are followed by
 * session()->notify().
 */
#include "office/project/projectresources.h"

#include "office/project/projecterrors.h"

namespace office::project {
namespace {
[[noreturn]] void badArgument() { raise(kErrArgument, QStringLiteral("The argument value is not valid.")); }

// Returns null for an unknown uid, which callers must check. The pointer leads into the schedule's
// own list, so do not keep it across a change to the resources.
const ScheduleResource* resourceOf(const Schedule& schedule, int32_t uid) {
    for (const ScheduleResource& r : schedule.resources())
        if (r.uid == uid)
            return &r;
    return nullptr;
}
}  // namespace

com::Ptr<com::Dispatchable> ProjectResources::item(int32_t index) const {
    const auto& all = schedule().resources();
    // The test for less than 1 comes first, so the cast never sees a negative number. With three
    // resources, 1 to 3 are valid and 3 reads element 2.
    if (index < 1 || size_t(index) > all.size())
        badArgument();
    return com::makeObject<ProjectResource>(session(), std::weak_ptr<Schedule>(scheduleShared()),
                                            all[size_t(index - 1)].uid);
}

com::Ptr<com::Dispatchable> ProjectResources::add(const QString& name) {
    Schedule& s = schedule();
    // The returned index counts from 1, hence the subtraction below when the new resource's uid is
    // read.
    const int index = s.addResource(name);
    session()->notify();
    return com::makeObject<ProjectResource>(session(), std::weak_ptr<Schedule>(scheduleShared()),
                                            s.resources()[size_t(index - 1)].uid);
}

const com::DispatchTable& ProjectResources::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectResources>(QStringLiteral("Resources"))
        .method("Item", &ProjectResources::item, com::kDispIdValue)
        .get("Count", &ProjectResources::count)
        .method("Add", &ProjectResources::add);
    return table;
}

QString ProjectResource::name() const {
    const ScheduleResource* r = resourceOf(schedule(), m_uid);
    // Reached when the schedule no longer has a resource with this uid.
    if (!r)
        badArgument();
    return r->name;
}

// The ID is the current position in the list, not a stored value: a resource with uid 7 in second
// place gives 2.
int32_t ProjectResource::id() const {
    const auto& all = schedule().resources();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].uid == m_uid)
            return int32_t(i + 1);
    badArgument();
}

const com::DispatchTable& ProjectResource::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectResource>(QStringLiteral("Resource"))
        .get("Name", &ProjectResource::name, com::kDispIdValue)
        .get("ID", &ProjectResource::id)
        .get("UniqueID", &ProjectResource::uniqueId);
    return table;
}

// The index counts within this task's assignments only. If they have uids 5 and 9, index 2 gives
// the one with uid 9.
com::Ptr<com::Dispatchable> ProjectAssignments::item(int32_t index) const {
    const std::vector<int32_t> uids = schedule().assignmentsOf(m_taskUid);
    if (index < 1 || size_t(index) > uids.size())
        badArgument();
    return com::makeObject<ProjectAssignment>(session(), std::weak_ptr<Schedule>(scheduleShared()),
                                              uids[size_t(index - 1)]);
}

com::Ptr<com::Dispatchable> ProjectAssignments::add(int32_t taskId, int32_t resourceId) {
    Schedule& s = schedule();
    // isRow() must come before row(), which needs a valid number. A blank row holds no task, so it
    // is refused as well.
    if (!s.isRow(taskId) || s.row(taskId).blank || resourceId < 1 || size_t(resourceId) > s.resources().size())
        badArgument();
    // The caller passes a row number and a resource position, but the assignment is recorded
    // between their uids.
    const int32_t uid = s.assign(s.row(taskId).uid, s.resources()[size_t(resourceId - 1)].uid);
    session()->notify();
    return com::makeObject<ProjectAssignment>(session(), std::weak_ptr<Schedule>(scheduleShared()), uid);
}

// Item carries the default dispatch id, so a client can write Assignments(1) for
// Assignments.Item(1).
const com::DispatchTable& ProjectAssignments::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectAssignments>(QStringLiteral("Assignments"))
        .method("Item", &ProjectAssignments::item, com::kDispIdValue)
        .get("Count", &ProjectAssignments::count)
        .method("Add", &ProjectAssignments::add);
    return table;
}

// Goes from the assignment's uid to its resource's uid and then to the name. If either is gone the
// result is an empty string, whereas ProjectResource::name() raises.
QString ProjectAssignment::resourceName() const {
    for (const ScheduleAssignment& a : schedule().assignments())
        if (a.uid == m_uid)
            if (const ScheduleResource* r = resourceOf(schedule(), a.resourceUid))
                return r->name;
    return QString();
}

// The automation object outlives the assignment it removes and still holds the old uid.
void ProjectAssignment::remove() {
    schedule().removeAssignment(m_uid);
    session()->notify();
}

const com::DispatchTable& ProjectAssignment::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectAssignment>(QStringLiteral("Assignment"))
        .get("UniqueID", &ProjectAssignment::uniqueId)
        .get("ResourceName", &ProjectAssignment::resourceName)
        .method("Delete", &ProjectAssignment::remove);
    return table;
}

}  // namespace office::project
