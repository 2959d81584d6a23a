/*
 * Holds the schedule's data and rules: an ordered list of rows whose outline is given only by each
 * row's level, plus resources, assignments and the selection. Rows are addressed by 1-based
 * position, while assignments and the selection refer to tasks by unique id and so survive rows
 * moving. A lazily rebuilt index links the two, and code that adds or removes rows must mark it
 * stale. Edits end in changed(), whereas the appendRead() overloads used for loading skip it and
 * only report the ids they bring in.
 */
#include "office/project/schedule.h"

#include "office/project/projecterrors.h"
#include "office/project/projectfields.h"

#include <QFileInfo>

#include <algorithm>
#include <unordered_set>

namespace office::project {
namespace {

// The next id of records held in `records` (each with a `uid`); kErrArgument when none is left.
template <typename Records>
int32_t nextIdOf(UniqueIds& ids, const Records& records, const char* what) {
    std::optional<std::unordered_set<int32_t>> held;
    const std::optional<int32_t> id = ids.next([&](int32_t candidate) {
        // The set of ids in use is built at the first candidate that has to be checked and then
        // reused, so the records are walked at most once per call.
        if (!held) {
            held.emplace();
            for (const auto& record : records)
                held->insert(record.uid);
        }
        return held->contains(candidate);
    });
    if (!id)
        raise(kErrArgument, QStringLiteral("No unique id is left for another %1.").arg(QLatin1String(what)));
    return *id;
}

}  // namespace

Schedule::Schedule(int number) : m_untitled(QStringLiteral("Project%1").arg(number)) {}

QString Schedule::name() const { return m_path.isEmpty() ? m_untitled : QFileInfo(m_path).fileName(); }

int Schedule::rowOfUid(int32_t uid) const {
    // Rebuilt only at the first lookup after rows changed, so a run of insertions costs one
    // rebuild. The result 0 means no such row, which works because rows start at 1.
    if (m_rowIndexStale) {
        m_rowOfUid.clear();
        for (int id = 1; id <= rowCount(); ++id)
            m_rowOfUid.emplace(row(id).uid, id);  // the first row of an id counts
        m_rowIndexStale = false;
    }
    const auto found = m_rowOfUid.find(uid);
    return found == m_rowOfUid.end() ? 0 : found->second;
}

int Schedule::previousTask(int id) const {
    for (int before = id - 1; before >= 1; --before)
        if (!row(before).blank)
            return before;
    return 0;
}

// Last row of the task's subtree, or the task's own row if it has no subtasks. Blank rows inside
// are spanned but trailing ones are not: with levels 1, 2, blank, 2, blank, 1 the subtree of row 1
// ends at row 4.
int Schedule::subtreeEnd(int id) const {
    const int level = row(id).level;
    int end = id;
    for (int next = id + 1; next <= rowCount(); ++next) {
        if (row(next).blank)
            continue;
        if (row(next).level <= level)
            break;
        end = next;
    }
    return end;
}

int Schedule::addTask(const QString& name, int rowNumber) {
    // Anything outside the existing rows means append.
    if (rowNumber <= 0 || rowNumber > rowCount())
        rowNumber = rowCount() + 1;
    // The id is settled before the insert, so running out of ids leaves the rows untouched.
    const std::optional<int32_t> uid = m_taskIds.next([this](int32_t candidate) { return rowOfUid(candidate) != 0; });
    if (!uid)
        raise(kErrArgument, QStringLiteral("No unique id is left for another task."));
    TaskRow task;
    task.uid = *uid;
    task.name = name;
    const int above = previousTask(rowNumber);
    if (above) {
        // A new task becomes a sibling of the task above it. With levels 1, 2, 1, one inserted
        // before row 3 gets level 2. With no task above, the default level stays.
        task.level = row(above).level;
        for (int below = rowNumber; below <= rowCount(); ++below) {
            if (row(below).blank)
                continue;
            if (row(below).level > task.level)
                task.level += 1;  // between a task and its first subtask: the first subtask now
            // Only the first row below that is not blank decides; blank ones are passed over.
            break;
        }
    }
    m_rows.insert(m_rows.begin() + (rowNumber - 1), std::move(task));
    m_rowIndexStale = true;
    changed();
    return rowNumber;
}

void Schedule::appendRead(TaskRow task) {
    // Reports the id from the file to the id source, so that ids handed out later can take it into
    // account.
    m_taskIds.noteRead(task.uid);
    m_rows.push_back(std::move(task));
    m_rowIndexStale = true;
}

void Schedule::removeRow(int id) {
    // Copied first, since the row is gone after the erase and the id is still needed to clean up
    // what refers to it.
    const int32_t uid = row(id).uid;
    m_rows.erase(m_rows.begin() + (id - 1));
    m_taskIds.retire(uid);
    m_rowIndexStale = true;
    // Assignments to the task go with it, and each one's id is retired on the way out. The
    // predicate runs once per element, so no id is retired twice.
    std::erase_if(m_assignments, [&](const ScheduleAssignment& a) {
        if (a.taskUid != uid)
            return false;
        m_assignmentIds.retire(a.uid);
        return true;
    });
    std::erase(m_selection, uid);
    changed();
}

void Schedule::setName(int id, const QString& name) {
    // Setting the same name again is not an edit, so changed() is not reached.
    if (row(id).name == name)
        return;
    at(id).name = name;
    changed();
}

QString Schedule::field(int id, int number) const {
    const TaskRow& task = row(id);
    if (number == kFieldName)
        return task.name;
    if (number == kFieldUniqueId)
        return QString::number(task.uid);
    // A field never set reads as empty text, the same as one that was cleared.
    const auto slot = task.slotTexts.find(number);
    return slot == task.slotTexts.end() ? QString() : slot->second;
}

void Schedule::setField(int id, int number, const QString& text) {
    if (number == kFieldName) {
        setName(id, text);
        return;
    }
    TaskRow& task = at(id);
    const auto slot = task.slotTexts.find(number);
    // Empty text is never stored: it removes the entry, and clearing a field that has none is no
    // change.
    if (text.isEmpty()) {
        if (slot == task.slotTexts.end())
            return;
        task.slotTexts.erase(slot);
    } else {
        if (slot != task.slotTexts.end() && slot->second == text)
            return;
        task.slotTexts[number] = text;
    }
    changed();
}

// A task may go at most one level below the task above it. With levels 1 and 1, row 2 can be
// indented to 2, but a second try is refused because 2 is already greater than 1.
bool Schedule::indent(int id) {
    const int above = previousTask(id);
    if (row(id).blank || !above || row(id).level > row(above).level)
        return false;
    // Taken before any level changes, because the end of the subtree is worked out from those
    // levels.
    const int end = subtreeEnd(id);
    // Checks the whole subtree before touching it, so one subtask at the deepest level blocks the
    // move and none is left half indented.
    for (int r = id; r <= end; ++r)
        if (!row(r).blank && row(r).level >= kMaxOutlineLevel)
            return false;
    for (int r = id; r <= end; ++r)
        if (!row(r).blank)
            at(r).level += 1;
    changed();
    return true;
}

bool Schedule::outdent(int id) {
    if (row(id).blank || row(id).level <= 1)
        return false;
    const int end = subtreeEnd(id);
    // The subtasks move along and keep their depth relative to the task. They lie deeper than the
    // task, itself at level 2 or more, so none falls below 1.
    for (int r = id; r <= end; ++r)
        if (!row(r).blank)
            at(r).level -= 1;
    changed();
    return true;
}

std::vector<int> Schedule::children(int id) const {
    std::vector<int> result;
    if (row(id).blank)
        return result;
    const int level = row(id).level;
    const int end = subtreeEnd(id);
    // Takes direct subtasks only: with levels 1, 2, 3, 2 the children of row 1 are rows 2 and 4.
    for (int r = id + 1; r <= end; ++r)
        if (!row(r).blank && row(r).level == level + 1)
            result.push_back(r);
    return result;
}

// Numbers the whole schedule to answer for one row, so a caller that needs many should use
// outlineNumbers(). A row out of range makes at() throw.
QString Schedule::outlineNumber(int id) const { return outlineNumbers().at(size_t(id - 1)); }

// Keeps one counter per outline depth. Levels 1, 2, 2, 1 give 1, 1.1, 1.2 and 2. Blank rows keep
// an empty string, so the result stays aligned with the rows.
std::vector<QString> Schedule::outlineNumbers() const {
    std::vector<QString> numbers(m_rows.size());
    std::vector<int> counters;
    for (int r = 1; r <= rowCount(); ++r) {
        if (row(r).blank)
            continue;
        const size_t depth = size_t(std::max(1, row(r).level));
        if (counters.size() >= depth) {
            // Drops the counters of deeper levels, so numbering under the next task starts again
            // at 1.
            counters.resize(depth);
            counters.back() += 1;
        } else {
            // Going deeper adds counters that start at 1, and a jump from level 1 to 3 fills the
            // gap: 1 is followed by 1.1.1.
            counters.resize(depth, 1);
        }
        QString& number = numbers[size_t(r - 1)];
        for (size_t i = 0; i < counters.size(); ++i) {
            if (i)
                number += QLatin1Char('.');
            number += QString::number(counters[i]);
        }
    }
    return numbers;
}

// Stores unique ids in the order given, so the selection follows its tasks when rows shift.
// Numbers that are no row are dropped.
void Schedule::select(const std::vector<int>& rows) {
    m_selection.clear();
    for (int id : rows)
        if (isRow(id))
            m_selection.push_back(row(id).uid);
}

// Translates the ids back to current rows, in selection order rather than row order.
std::vector<int> Schedule::selectedRows() const {
    std::vector<int> rows;
    for (int32_t uid : m_selection)
        if (const int id = rowOfUid(uid))
            rows.push_back(id);
    return rows;
}

int Schedule::addResource(const QString& name) {
    const int32_t uid = nextIdOf(m_resourceIds, m_resources, "resource");
    m_resources.push_back({uid, name, {}});
    changed();
    // The new resource's 1-based position, not its unique id.
    return int(m_resources.size());
}

void Schedule::appendRead(ScheduleResource resource) {
    m_resourceIds.noteRead(resource.uid);
    m_resources.push_back(std::move(resource));
}

std::vector<int32_t> Schedule::assignmentsOf(int32_t taskUid) const {
    std::vector<int32_t> result;
    for (const ScheduleAssignment& a : m_assignments)
        if (a.taskUid == taskUid)
            result.push_back(a.uid);
    return result;
}

// Takes unique ids, not row numbers, and returns the unique id of the new assignment.
int32_t Schedule::assign(int32_t taskUid, int32_t resourceUid) {
    const int32_t uid = nextIdOf(m_assignmentIds, m_assignments, "assignment");
    m_assignments.push_back({uid, taskUid, resourceUid, {}});
    changed();
    return uid;
}

void Schedule::appendRead(ScheduleAssignment assignment) {
    m_assignmentIds.noteRead(assignment.uid);
    m_assignments.push_back(std::move(assignment));
}

void Schedule::removeAssignment(int32_t uid) {
    m_assignmentIds.retire(uid);
    std::erase_if(m_assignments, [uid](const ScheduleAssignment& a) { return a.uid == uid; });
    changed();
}

}  // namespace office::project
