#pragma once

#include "utilities/latebound.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vlrequirementgui {

// The two trace lists of a requirement; the numbers are the direction codes
// of the row texts. From: other requirements trace to it (TracesFrom); To: it
// traces to others (TracesTo).
enum class TraceDirection : int32_t { To = 0, From = 1 };

// One trace as the change records keep it: its identity, and what makes it
// again when Cancel puts back a removed trace.
struct TraceRecord {
    QString derivedKey;
    // The requirement at the other end as the repository gave it when the
    // record was made (Nothing when it could not be got); for a trace across
    // projects the only way to make the trace again.
    dialogs::LateBound other;
    // The other end's key, in the requirement's own project unless crossProject.
    int32_t otherKey = 0;
    bool crossProject = false;
    bool suspect = false;

    // Reads the record of a relationship of `requirement` in that direction
    // (before it is removed: the repository may forget a removed trace).
    static TraceRecord of(const dialogs::LateBound& relationship, const dialogs::LateBound& requirement,
                          TraceDirection direction);
};

// The traces added and removed while the properties window is open, per
// direction, so that Cancel can put the requirement's traces back. Records are
// matched by derived key (case-sensitive); the first match is the one taken.
class TraceChanges {
public:
    // A trace the window made; one the window removed before with the same
    // identity is simply back, so that removal is forgotten instead (unless
    // it was suspect: Cancel then puts back the suspect one).
    void newTraceFrom(TraceRecord record) { noteAdded(TraceDirection::From, std::move(record)); }
    void newTraceTo(TraceRecord record) { noteAdded(TraceDirection::To, std::move(record)); }
    // A trace the repository removed at the window's request; one the window
    // made itself is simply gone, so that addition is forgotten instead.
    void removeTraceFrom(TraceRecord record) { noteRemoved(TraceDirection::From, std::move(record)); }
    void removeTraceTo(TraceRecord record) { noteRemoved(TraceDirection::To, std::move(record)); }
    void noteAdded(TraceDirection direction, TraceRecord record);
    void noteRemoved(TraceDirection direction, TraceRecord record);

    // Deletes the added traces that still exist, then makes the removed ones
    // again (with their suspect mark), and forgets everything. A step that
    // fails is skipped. A removed trace into a project that is not open, whose
    // other end could not be got, cannot be made again.
    void undo(const dialogs::LateBound& requirement);
    // OK kept the changes: nothing is left to undo.
    void clear();

    const std::vector<TraceRecord>& added(TraceDirection direction) const { return records(direction).added; }
    const std::vector<TraceRecord>& removed(TraceDirection direction) const { return records(direction).removed; }
    bool isEmpty() const;

private:
    struct Records {
        std::vector<TraceRecord> added;
        std::vector<TraceRecord> removed;
    };
    Records& records(TraceDirection direction) { return direction == TraceDirection::From ? m_from : m_to; }
    const Records& records(TraceDirection direction) const { return direction == TraceDirection::From ? m_from : m_to; }

    Records m_from;
    Records m_to;
};

}  // namespace vlrequirementgui
