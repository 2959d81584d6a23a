/*
 * Turns schedule rows into task objects and carries automation calls through to the schedule. A
 * task is remembered by unique id and its row is looked up again on each use, so objects survive
 * rows moving and raise once their task is deleted. A task collection either follows the whole
 * schedule or lists a fixed set of ids, as handed out for a selection or for subtasks. Changes are
 * made in the schedule first, then the session is notified so the window can follow.
 */
#include "office/project/projecttasks.h"

#include "office/project/projecterrors.h"
#include "office/project/projectfields.h"
#include "office/project/projectresources.h"
#include "office/project/projectschedule.h"

namespace office::project {
namespace {
// The row must exist; callers check that first. A blank row gives Nothing instead of an error, so
// a loop from 1 to Count can pass over it.
com::Variant taskOrNothing(const std::shared_ptr<ProjectSession>& session, const std::shared_ptr<Schedule>& schedule,
                           int row) {
    if (schedule->row(row).blank)
        return com::Variant::nothing();
    return com::Variant(com::Ptr<com::Dispatchable>(
        com::makeObject<ProjectTask>(session, std::weak_ptr<Schedule>(schedule), schedule->row(row).uid)));
}
}  // namespace

// ---- Tasks ----

ProjectTasks::ProjectTasks(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule,
                           std::optional<std::vector<int32_t>> uids)
    : ScheduleObject(std::move(session), std::move(schedule)), m_uids(std::move(uids)) {}

int32_t ProjectTasks::count() const {
    const Schedule& s = schedule();
    if (isWholeSchedule())
        return s.rowCount();
    // Ids whose rows were deleted since the set was made no longer count, which keeps Count in
    // step with item().
    return int32_t(std::count_if(m_uids->begin(), m_uids->end(), [&](int32_t uid) { return s.rowOfUid(uid) != 0; }));
}

com::Variant ProjectTasks::item(int32_t index) const {
    const std::shared_ptr<Schedule> s = scheduleShared();
    // Has to precede any use of s, which is null once the schedule is gone.
    schedule();  // raises once closed
    int row = 0;
    if (isWholeSchedule()) {
        row = index;
    } else {
        int position = 0;
        for (int32_t uid : *m_uids) {
            const int r = s->rowOfUid(uid);
            // The position advances only for ids that still have a row. With ids 4, 9 and 12 and 9
            // deleted, index 2 gives 12.
            if (r && ++position == index) {
                row = r;
                break;
            }
        }
    }
    // In a fixed set, row is still 0 here when the index was out of range, so both kinds of
    // collection fail the same way.
    if (!s->isRow(row))
        raise(kErrArgument, QStringLiteral("The argument value is not valid."));
    return taskOrNothing(session(), s, row);
}

com::Ptr<com::Dispatchable> ProjectTasks::uniqueId(const com::Variant& id) const {
    const std::shared_ptr<Schedule> s = scheduleShared();
    schedule();
    bool ok = false;
    // Goes through text, so a number and a numeric string with spaces around it both work. Text
    // that is no integer leaves ok false and ends in the error below.
    const int32_t uid = id.toString().trimmed().toInt(&ok);
    const int row = ok ? s->rowOfUid(uid) : 0;
    if (!row || s->row(row).blank)
        raise(kErrArgument, QStringLiteral("The argument value is not valid."));
    return com::makeObject<ProjectTask>(session(), std::weak_ptr<Schedule>(s), uid);
}

com::Ptr<com::Dispatchable> ProjectTasks::add(const QString& name, com::Optional<int32_t> before) {
    const std::shared_ptr<Schedule> s = scheduleShared();
    schedule();
    if (!isWholeSchedule())
        raise(kErrArgument, QStringLiteral("Tasks are added to a project's Tasks."));
    // Leaving out the argument means 0, which appends. With 5 rows, 0 and 6 both append, 1 to 5
    // insert before that row, and anything else is refused.
    const int32_t row = before.value_or(0);
    if (row < 0 || row > s->rowCount() + 1)
        raise(kErrArgument, QStringLiteral("The argument value is not valid."));
    // The returned row is needed because the schedule replaces 0 with the real position.
    const int added = s->addTask(name, row);
    session()->notify();
    return com::makeObject<ProjectTask>(session(), std::weak_ptr<Schedule>(s), s->row(added).uid);
}

const com::DispatchTable& ProjectTasks::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectTasks>(QStringLiteral("Tasks"))
        .method("Item", &ProjectTasks::item, com::kDispIdValue)
        .get("Count", &ProjectTasks::count)
        .method("UniqueID", &ProjectTasks::uniqueId)
        .method("Add", &ProjectTasks::add);
    return table;
}

// ---- Task ----

ProjectTask::ProjectTask(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule, int32_t uid)
    : ScheduleObject(std::move(session), std::move(schedule)), m_uid(uid) {}

// Each access to the task's data goes through here, so a row number is never kept across calls. 0
// from the lookup means the id is no longer in the schedule.
int ProjectTask::row() const {
    const int r = schedule().rowOfUid(m_uid);
    if (!r)
        raise(kErrArgument, QStringLiteral("The task has been deleted."));
    return r;
}

QString ProjectTask::name() const { return schedule().row(row()).name; }

void ProjectTask::setName(const QString& name) {
    schedule().setName(row(), name);
    session()->notify();
}

// The ID is the current row and changes as rows are added or removed above; the unique id does
// not.
int32_t ProjectTask::id() const { return row(); }

int16_t ProjectTask::outlineLevel() const { return int16_t(schedule().row(row()).level); }

void ProjectTask::outlineIndent() {
    // A refused indent changes nothing, so the listener is not called.
    if (schedule().indent(row()))
        session()->notify();
}

void ProjectTask::outlineOutdent() {
    if (schedule().outdent(row()))
        session()->notify();
}

com::Ptr<com::Dispatchable> ProjectTask::outlineChildren() const {
    const Schedule& s = schedule();
    std::vector<int32_t> uids;
    for (int child : s.children(row()))
        uids.push_back(s.row(child).uid);
    // Passing the vector makes a fixed set even when it is empty, so a task without subtasks gives
    // an empty list and not the whole schedule. Subtasks added later do not join it.
    return com::makeObject<ProjectTasks>(session(), std::weak_ptr<Schedule>(scheduleShared()), std::move(uids));
}

// Walks up to the nearest task with a lower level. With levels 1, 2, 3, 3 the parent of row 4 is
// row 2: row 3 is skipped as an equal. A level 1 task has no parent and gives an empty pointer.
com::Ptr<com::Dispatchable> ProjectTask::outlineParent() const {
    const Schedule& s = schedule();
    const int level = s.row(row()).level;
    for (int r = row() - 1; r >= 1 && level > 1; --r)
        if (!s.row(r).blank && s.row(r).level < level)
            return com::makeObject<ProjectTask>(session(), std::weak_ptr<Schedule>(scheduleShared()), s.row(r).uid);
    return {};
}

QString ProjectTask::getField(int32_t number) const {
    if (!isField(number))
        raise(kErrArgument, QStringLiteral("The argument value is not valid."));
    return schedule().field(row(), number);
}

void ProjectTask::setField(int32_t number, const com::Variant& value) {
    if (!isField(number))
        raise(kErrArgument, QStringLiteral("The argument value is not valid."));
    // The unique id is readable through getField() but fixed here, since task objects, assignments
    // and the selection all refer to rows by it.
    if (number == kFieldUniqueId)
        raise(kErrReadOnlyField, QStringLiteral("The field is read only."));
    const com::Variant& v = value.value();
    // Empty and null values become empty text, which clears a field. The name is the exception and
    // is refused just below.
    const QString text = v.isEmpty() || v.isNull() ? QString() : v.toString();
    if (number == kFieldName && text.isEmpty())
        raise(kErrArgument, QStringLiteral("A task's name cannot be empty."));
    schedule().setField(row(), number, text);
    session()->notify();
}

com::Ptr<com::Dispatchable> ProjectTask::assignments() const {
    // Called only to raise for a deleted task; the assignments themselves are found by unique id.
    row();
    return com::makeObject<ProjectAssignments>(session(), std::weak_ptr<Schedule>(scheduleShared()), m_uid);
}

com::Ptr<com::Dispatchable> ProjectTask::parent() const {
    // Only the schedule is checked, not the row, so a deleted task still gives its project.
    schedule();
    return com::makeObject<ProjectDocument>(session(), std::weak_ptr<Schedule>(scheduleShared()));
}

void ProjectTask::remove() {
    // This object outlives the row; later calls that need the row raise.
    schedule().removeRow(row());
    session()->notify();
}

const com::DispatchTable& ProjectTask::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectTask>(QStringLiteral("Task"))
        .get("Name", &ProjectTask::name, com::kDispIdValue)
        .let("Name", &ProjectTask::setName, com::kDispIdValue)
        .get("ID", &ProjectTask::id)
        .get("UniqueID", &ProjectTask::uniqueId)
        .get("OutlineLevel", &ProjectTask::outlineLevel)
        .method("OutlineIndent", &ProjectTask::outlineIndent)
        .method("OutlineOutdent", &ProjectTask::outlineOutdent)
        .get("OutlineChildren", &ProjectTask::outlineChildren)
        .get("OutlineParent", &ProjectTask::outlineParent)
        .method("GetField", &ProjectTask::getField)
        .method("SetField", &ProjectTask::setField)
        .get("Assignments", &ProjectTask::assignments)
        .get("Parent", &ProjectTask::parent)
        .method("Delete", &ProjectTask::remove);
    return table;
}

// ---- Selection ----

ProjectSelection::ProjectSelection(std::shared_ptr<ProjectSession> session, std::weak_ptr<Schedule> schedule)
    : ScheduleObject(std::move(session), std::move(schedule)) {}

int32_t ProjectSelection::value() const {
    const std::shared_ptr<Schedule> s = scheduleShared();
    // A schedule that is gone counts as nothing selected, where task objects would raise.
    return s ? int32_t(s->selectedRows().size()) : 0;
}

com::Ptr<com::Dispatchable> ProjectSelection::tasks() const {
    const std::shared_ptr<Schedule> s = scheduleShared();
    std::vector<int32_t> uids;
    // No schedule leaves the list empty. As a fixed set it still differs from a collection over
    // the whole schedule.
    if (s)
        for (int row : s->selectedRows())
            uids.push_back(s->row(row).uid);
    return com::makeObject<ProjectTasks>(session(), std::weak_ptr<Schedule>(s), std::move(uids));
}

const com::DispatchTable& ProjectSelection::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectSelection>(QStringLiteral("Selection"))
        .get("Value", &ProjectSelection::value, com::kDispIdValue)
        .get("Tasks", &ProjectSelection::tasks);
    return table;
}

}  // namespace office::project
