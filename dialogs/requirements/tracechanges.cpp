/*
 * Collects the traces added to and removed from one requirement as net changes per direction, and
 * reverses them on request. A record is read from the relationship first and then noted; an
 * addition and a removal with the same derived key cancel out, except where a suspect mark would
 * be lost. The undo works late-bound on the requirement's own trace lists and leaves both record
 * sets empty.
 */
#include "requirements/tracechanges.h"

#include "requirements/requirementlog.h"

#include "utilities/objectmodel.h"

#include <algorithm>

namespace vlrequirementgui {

namespace {

// Relationships::Add makes a trace, not a hierarchy link.
constexpr int32_t kTraceKind = 0;

const char* listOf(TraceDirection direction) {
    return direction == TraceDirection::From ? "TracesFrom" : "TracesTo";
}

const char* traceOf(TraceDirection direction) {
    return direction == TraceDirection::From ? "TraceFrom" : "TraceTo";
}

// Removes the first record with the key; false when there is none.
bool takeFirst(std::vector<TraceRecord>& records, const QString& derivedKey) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const TraceRecord& r) { return r.derivedKey == derivedKey; });
    if (found == records.end())
        return false;
    records.erase(found);
    return true;
}

// One step of the record or the undo; its failure is passed over and the log says why.
template <class F>
void ignoringFailure(F&& step) {
    passingOver(QStringLiteral("UndoChangedTraceability"), std::forward<F>(step));
}

void deleteIfPresent(const dialogs::LateBound& requirement, TraceDirection direction, const TraceRecord& record) {
    // The trace is looked up first, so that no Delete is sent for one that has gone in the
    // meantime.
    if (requirement.object(traceOf(direction), record.derivedKey, dialogs::lookup::kRelationshipByDerivedKey))
        requirement.object(listOf(direction)).call("Delete", record.derivedKey, dialogs::lookup::kRelationshipByDerivedKey);
}

void makeAgain(const dialogs::LateBound& requirement, TraceDirection direction, const TraceRecord& record) {
    const dialogs::LateBound traces = requirement.object(listOf(direction));
    // The object wins even when otherKey is filled. With crossProject true and other Nothing
    // neither branch runs, and the trace stays removed.
    if (record.other)
        traces.call("Add", record.other.ptr(), dialogs::lookup::kTraceEndAsObject, com::Variant::missing(), kTraceKind, record.suspect);
    else if (!record.crossProject)
        traces.call("Add", record.otherKey, dialogs::lookup::kTraceEndByKey, com::Variant::missing(), kTraceKind, record.suspect);
    // A key of another project's database would name a wrong requirement here.
}

}  // namespace

TraceRecord TraceRecord::of(const dialogs::LateBound& relationship, const dialogs::LateBound& requirement,
                            TraceDirection direction) {
    TraceRecord record;
    record.derivedKey = relationship.get("DerivedKey").toString();
    record.crossProject = relationship.get("IsCrossProject").toBool();
    record.otherKey =
        relationship.get(direction == TraceDirection::From ? "SourceKey" : "DestinationKey").toLong();
    // These two reads have a guard each: a failure leaves the default (Nothing, or not suspect)
    // and the record is still usable. The reads above have none, so their failure reaches the
    // caller and no record without an identity is made.
    ignoringFailure([&] { record.other = relationship.object("RelatedRequirement", requirement.ptr(), 0); });
    ignoringFailure([&] { record.suspect = relationship.get("Suspect").toBool(); });
    return record;
}

void TraceChanges::noteAdded(TraceDirection direction, TraceRecord record) {
    Records& r = records(direction);
    // Example: K is removed and then added again, so its removal is erased and undo does nothing
    // for K. Had the removed K been suspect, K would now stand in both lists.
    const auto removed = std::find_if(r.removed.begin(), r.removed.end(),
                                      [&](const TraceRecord& t) { return t.derivedKey == record.derivedKey; });
    // A suspect trace made again is not suspect: Cancel deletes it and makes the old one again.
    if (removed != r.removed.end() && !removed->suspect)
        r.removed.erase(removed);
    else
        r.added.push_back(std::move(record));
}

void TraceChanges::noteRemoved(TraceDirection direction, TraceRecord record) {
    Records& r = records(direction);
    // Where a suspect K was removed, added and removed again, only the addition is dropped here;
    // the first removal stays and undo still restores it.
    if (!takeFirst(r.added, record.derivedKey))
        r.removed.push_back(std::move(record));
}

void TraceChanges::undo(const dialogs::LateBound& requirement) {
    if (requirement) {
        // Deletions come first because one derived key can be in both lists: in the other order
        // the suspect trace would be made and then deleted by that same key. The guard sits inside
        // the loops, so one failed record does not stop the rest.
        for (const TraceDirection direction : {TraceDirection::From, TraceDirection::To})
            for (const TraceRecord& record : records(direction).added)
                ignoringFailure([&] { deleteIfPresent(requirement, direction, record); });
        for (const TraceDirection direction : {TraceDirection::To, TraceDirection::From})
            for (const TraceRecord& record : records(direction).removed)
                ignoringFailure([&] { makeAgain(requirement, direction, record); });
    }
    // Runs without a requirement too, so a second undo finds no records.
    clear();
}

void TraceChanges::clear() {
    m_from = {};
    m_to = {};
}

bool TraceChanges::isEmpty() const {
    return m_from.added.empty() && m_from.removed.empty() && m_to.added.empty() && m_to.removed.empty();
}

}  // namespace vlrequirementgui
