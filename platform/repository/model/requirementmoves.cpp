// Saving requirements whose only change is their document position: what
// Requirement::Save writes for each, for all of them with a constant number
// of statements (an inserted requirement moves every one after it).

#include "repository/database/database.h"
#include "repository/model/keyfilter.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirementstore.h"
#include "repository/model/requirementwriter.h"
#include "repository/model/rowvalues.h"
#include "repository/model/traceentries.h"
#include "repository/model/versionnumber.h"

#include <QHash>

#include <algorithm>

namespace repository {

namespace {

// Stores a batch of changed document positions in one transaction: a single read of the stored
// versions, then an UPDATE and an INSERT per group of rows. Requirement::storeMoves checks each
// object and turns it into a RequirementMove, the writer compares versions, writes rows and
// history and commits, and the objects then take freshly loaded records and lose their pending
// changes. Callers must pass only requirements for which isMoveOnly holds, because any other
// pending change would be dropped unsaved.
constexpr const char* kClass = "Requirement";

// Rows per statement: far within both engines' limits of bound parameters.
constexpr size_t kMovesPerStatement = 1000;

std::vector<int32_t> keysOf(std::span<const RequirementMove> moves) {
    std::vector<int32_t> keys;
    keys.reserve(moves.size());
    for (const RequirementMove& m : moves)
        keys.push_back(m.key);
    return keys;
}

}  // namespace

void RequirementWriter::storeMoves(std::span<const RequirementMove> moves) {
    if (moves.empty())
        return;
    Database& db = m_project.database();
    Transaction transaction(db);
    const std::vector<int32_t> keys = keysOf(moves);
    std::vector<QVariant> parameters;
    const QString live = KeyFilter::ofKeys(keys, db.engine()).condition(QStringLiteral("ID"), parameters);
    const ResultSet current =
        db.run(QStringLiteral("SELECT ID, VERSIONNUMBER FROM VLREQUIREMENTS WHERE COALESCE(DELETED, 0) = 0 AND ") + live, parameters);
    QHash<int32_t, QString> stored;
    for (qsizetype i = 0; i < current.rowCount(); ++i)
        stored.insert(toInt32(current.at(i, 0)), current.at(i, 1).toString());
    // versions[i] belongs to moves[i], and the write loop below relies on the two staying in step.
    // Every move is checked here before the first write, so a deleted or stale one raises before
    // any row changes.
    std::vector<QString> versions;
    versions.reserve(moves.size());
    for (const RequirementMove& m : moves) {
        const auto found = stored.constFind(m.key);
        if (found == stored.constEnd())
            raiseModelError(modelerr::ObjectDeleted, kClass, "Save", QStringLiteral("The requirement %1 no longer exists.").arg(m.key));
        if (*found != m.expectedVersion)
            raiseModelError(modelerr::Stale, kClass, "Save",
                            QStringLiteral("The requirement was changed by another user (version %1) since it was read.").arg(*found));
        versions.push_back(followingVersionNumber(*found));
    }

    const int32_t user = m_project.sessionUser().key;
    const QDateTime now = wallClockNow();
    // 2500 moves make three rounds, 0 to 999, 1000 to 1999 and 2000 to 2499, hence six writing
    // statements.
    for (size_t first = 0; first < moves.size(); first += kMovesPerStatement) {
        const size_t end = std::min(moves.size(), first + kMovesPerStatement);
        // The new positions and versions joined as a list of rows: a CASE over every key made
        // the statement's preparation and each row's update walk the whole list.
        QString rows, revisions;
        // The user and time go in first because their placeholders stand before the VALUES list in
        // the UPDATE. Three parameters per move follow, so a full round binds 3002 there and 6000
        // in the INSERT.
        std::vector<QVariant> rowParameters{user, now}, revisionParameters;
        for (size_t i = first; i < end; ++i) {
            const RequirementMove& m = moves[i];
            // The joined list has no table columns to take its types from, so the casts give them;
            // the INSERT's list needs none.
            rows += (i == first ? QStringLiteral("(CAST(? AS INT), CAST(? AS INT), CAST(? AS TEXT))")
                                : QStringLiteral(", (CAST(? AS INT), CAST(? AS INT), CAST(? AS TEXT))"));
            rowParameters.insert(rowParameters.end(), {m.key, m.docPosition, versions[i]});
            revisions += (i == first ? QStringLiteral("(?, ?, ?, ?, ?, '', ?, 0)") : QStringLiteral(", (?, ?, ?, ?, ?, '', ?, 0)"));
            revisionParameters.insert(revisionParameters.end(), {m.key, versions[i], m.versionLabel, user, now, m.flags});
        }
        // column1 to column3 are the names both engines give the columns of a VALUES list. Label
        // and flags are left out because a move does not change them, while the reason of the
        // previous version is emptied.
        db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET DOCUMENTPOSITION = M.column2, VERSIONNUMBER = M.column3, VERSIONUSERID = ?, "
                              "VERSIONDATETIME = ?, VERSIONREASON = '' FROM (VALUES ") +
                   rows + QStringLiteral(") AS M WHERE VLREQUIREMENTS.ID = M.column1"),
               rowParameters);
        db.run(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, "
                              "VERSIONREASON, FLAGS, OVERFLOWIND) VALUES ") +
                   revisions,
               revisionParameters);
    }
    transaction.commit();
    // A raised error skips this line, so the project is told only of committed moves.
    m_project.noteWrite();
}

// True when the position is the one pending change. Anything else pending, or a trace entry the
// project holds for this key, must rule the requirement out: storeMoves writes no name, text or
// values, stores an empty reason and then resets m_pending whole.
bool Requirement::isMoveOnly() const {
    const Pending& p = m_pending;
    return !isNew() && !m_deleted && p.docPosition && !p.name && !p.text && !p.versionLabel && !p.versionReason && !p.flags &&
           p.values.empty() && !p.richText && !m_project->traceEntries().holds(key());
}

void Requirement::storeMoves(Project& project, std::span<const com::Ptr<Requirement>> moved) {
    if (moved.empty())
        return;
    std::vector<RequirementMove> moves;
    moves.reserve(moved.size());
    // All requirements pass their checks before any is written, so one refusal stops the batch
    // with every pending position still in place.
    for (const com::Ptr<Requirement>& r : moved) {
        r->m_savedTraceEntries.clear();
        r->requireNotDeleted("Save");
        project.requireWritable(kClass, "Save");
        if (const auto& refusal = project.faults().saveRefusal())
            raiseModelError(refusal->number, kClass, "Save",
                            refusal->description.isEmpty() ? QStringLiteral("The requirement cannot be saved.") : refusal->description);
        r->checkSaveRights();
        moves.push_back(RequirementMove{r->key(), r->docPosition(), r->m_record->row.versionNumber, r->versionLabel(), r->tableFlag()});
    }
    RequirementWriter(project).storeMoves(moves);
    const std::vector<int32_t> keys = keysOf(moves);
    QHash<int32_t, RecordPtr> fresh;
    for (RecordPtr& record : RequirementStore(project).load(KeyFilter::ofKeys(keys, project.database().engine()), 0))
        fresh.insert(record->row.key, std::move(record));
    // The reload brings in the version, user and time that the writer set in the database only. A
    // key it did not return gives a null pointer here: that object keeps its old record, but its
    // pending move is still cleared.
    for (const com::Ptr<Requirement>& r : moved) {
        if (RecordPtr record = fresh.value(r->key()))
            r->m_record = std::move(record);
        r->m_pending = Pending();
    }
}

}  // namespace repository
