/*
 * Turns trace changes into revision text. The text is built per end of the trace and collected in
 * one map from requirement key to text, where later entries are appended to earlier ones. It
 * leaves the map in one of two ways: a caller takes the text of one requirement, and can put it
 * back if its own write is undone, or flush writes all that is left as separate revisions. The
 * ends' tags are read while the text is built, so for a removal that must happen while the
 * relationship can still be resolved.
 */
#include "repository/model/traceentries.h"

#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/requirement.h"
#include "repository/model/rowvalues.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {

// The tag of one end as the other end's entry names it: the short tag in this project, the
// qualified tag in a related one, the derived key part when that project is not open.
QString tagOf(const com::Ptr<Requirement>& end, int32_t projectKey, int32_t key) {
    // Project 3 and key 42 give "3.42".
    if (!end)
        return QStringLiteral("%1.%2").arg(projectKey).arg(key);
    return projectKey == 0 ? end->tag(2) : end->tag(1);
}

}  // namespace

void TraceEntries::created(Project& project, const RelationshipRow& row) {
    project.traceEntries().add(entriesOf(project, row, QStringLiteral("Created")));
}

void TraceEntries::deleted(Project& project, const RelationshipRow& row) {
    project.traceEntries().add(deletedEntries(project, row));
}

TraceEntries::Entries TraceEntries::deletedEntries(Project& project, const RelationshipRow& row) {
    return entriesOf(project, row, QStringLiteral("Deleted"));
}

// Gives an empty list when logging is off or the row is no trace, which makes the add that follows
// do nothing. An end counts as local when its project column is 0, so a trace inside the project
// yields two entries and one to or from a related project yields one.
TraceEntries::Entries TraceEntries::entriesOf(Project& project, const RelationshipRow& row, const QString& verb) {
    Entries entries;
    if (!project.logRelationshipRevisions() || row.type != kTraceRelationship)
        return entries;
    const com::Ptr<Relationship> relationship = com::makeObject<Relationship>(com::Ptr<Project>(&project), row);
    if (row.fromProject == 0)
        entries.emplace_back(row.fromKey, QStringLiteral("%1 trace relationship to %2.\r\n")
                                              .arg(verb, tagOf(relationship->destinationRequirement({}), row.toProject, row.toKey)));
    if (row.toProject == 0)
        entries.emplace_back(row.toKey, QStringLiteral("%1 trace relationship from %2.\r\n")
                                            .arg(verb, tagOf(relationship->sourceRequirement({}), row.fromProject, row.fromKey)));
    return entries;
}

void TraceEntries::add(const Entries& entries) {
    for (const auto& [key, entry] : entries)
        m_entries[key] += entry;
}

// Moves the text out and erases the slot, so a second take for the same key gets an empty string.
// A caller whose write does not last has to hand the text back through putBack.
QString TraceEntries::take(int32_t requirementKey) {
    const auto it = m_entries.find(requirementKey);
    if (it == m_entries.end())
        return {};
    QString entries = std::move(it->second);
    m_entries.erase(it);
    return entries;
}

// The returned text goes in front of whatever was queued since it was taken, which keeps the
// entries in time order. Empty text is ignored, since storing it would make holds report the key
// and flush write a revision for it.
void TraceEntries::putBack(int32_t requirementKey, const QString& entries) {
    if (!entries.isEmpty())
        m_entries[requirementKey] = entries + m_entries[requirementKey];
}

void TraceEntries::flush(Project& project) {
    // The map is emptied here, and the loop works on the local copy.
    std::map<int32_t, QString> pending = std::exchange(m_entries, {});
    if (pending.empty())
        return;
    Database& db = project.database();
    Transaction transaction(db);
    const int32_t user = project.sessionUser().key;
    for (const auto& [key, reason] : pending) {
        const ResultSet rows = db.run(QStringLiteral(
            "SELECT VERSIONNUMBER, FLAGS FROM VLREQUIREMENTS WHERE ID = ? AND COALESCE(DELETED, 0) = 0"), {key});
        if (rows.rowCount() == 0)
            continue;
        RowReader row(rows, 0);
        // RowReader hands out columns in the order of the SELECT, so the version number has to be
        // read before the flags.
        const QString version = followingVersionNumber(row.text());
        const int32_t flags = row.integer();
        const QDateTime now = wallClockNow();
        db.run(QStringLiteral(
            "UPDATE VLREQUIREMENTS SET VERSIONNUMBER = ?, VERSIONUSERID = ?, VERSIONDATETIME = ?, VERSIONREASON = ? WHERE ID = ?"),
            {version, user, now, reason, key});
        db.run(QStringLiteral(
            "INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, VERSIONREASON, "
            "FLAGS, OVERFLOWIND) VALUES (?, ?, '', ?, ?, ?, ?, 0)"), {key, version, user, now, reason, flags});
    }
    transaction.commit();
    project.noteWrite();
}

}  // namespace repository
