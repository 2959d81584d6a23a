/*
 * Runs a whole project move, from opening the two databases to marking the move complete.
 * ExecuteMove walks the list MovePhases gives for the source project's key, and runPhase copies a
 * phase's table through AddTable before doing the phase's own follow-up. The steps share their
 * state through MoveContext: a phase may use what an earlier one left there, as the query
 * conversion uses the definitions read for the views. Failure travels as moveFailed, tested
 * between the steps, or as a com::Error, which ExecuteMove reports.
 */
#include "modprojectmove.h"
#include "moveinterruption.h"
#include "movephases.h"

#include "repository/database/database.h"
#include "repository/project/projectfile.h"

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kFipsBit = 0x10;

void advance(MoveContext& move, int32_t steps = 1) {
    // Capped at the maximum, so extra steps never push the bar past its end.
    move.window->setProgressValue(std::min(move.window->progressValue() + steps, move.window->progressMax()));
}

int32_t sourceProjectKey(const MoveContext& move) {
    return move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
}

// Phase 34: the source's query definitions in prefixed form, then the definitions the views use
// and the views. Without the definitions nothing of them moves and the move stops.
void copyQueriesAndViews(MoveContext& move, int32_t key) {
    const QString path = move.sourceProjectFile->folder() + move.sourceProjectFile->fileName();
    const com::LateBound project = Application(move).object("OpenProject", path, kProjectOptionPath, move.window->UserID,
                                                            move.window->PW, kOpenFlags, kRelatedProjects);
    if (!project)
        throw com::Error(repository::kProjectCannotBeOpened, QStringLiteral("ExecuteMove"),
                         QStringLiteral("The project %1 does not open for its query definitions.").arg(path));
    move.queryDefinitions = BuildQueryDefinations(move, move.sourceData, key, project);
    // Closed before the result is tested, so the project does not stay open when no definitions
    // came back.
    project.call("CloseProject");
    if (!move.queryDefinitions) {
        // BuildQueryDefinations may have failed the move itself; a report is added only when it
        // has not.
        if (!move.moveFailed)
            ReportError(move, QStringLiteral("BuildQueryDefinations"),
                        com::Error(kCannotCreateObject, QStringLiteral("BuildQueryDefinations"),
                                   QStringLiteral("The project's query definitions could not be read.")));
        return;
    }
    AddTable(move, markedTable(QStringLiteral("VLQUERYDEFINITIONS")), QueryDefinitionsQuery(key));
    // These two steps come on top of the one ExecuteMove has already taken for this phase.
    advance(move, 2);
    if (!move.moveFailed)
        AddTable(move, markedTable(QStringLiteral("VLVIEWS")), ViewsQuery(key));
}

void runPhase(MoveContext& move, const MovePhase& phase, int32_t key) {
    using Op = MovePhase::Operation;
    // A phase without a table consists of its operation alone.
    if (!phase.table.isEmpty())
        AddTable(move, markedTable(phase.table), phase.query);
    if (move.moveFailed)
        return;
    switch (phase.operation) {
    case Op::Copy: break;
    case Op::CopyThenProjectFlags:
        // Needs the project's row at the destination, where it is looked up by its GUID, and so
        // has to follow the copy.
        UpdateProjectFlags(move, markedTable(QStringLiteral("VLPROJECTS")),
                           move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID")));
        break;
    case Op::CopyThenListDefaults: ChangeDefaultListItemValues(move); break;
    case Op::CopyThenNumericValues:
        if (move.destKind == kKindOracle)
            UpdateNumericValueField(move);
        break;
    case Op::ExternalProjects: ProcessCPTEntries(move); break;
    case Op::QueriesAndViews: copyQueriesAndViews(move, key); break;
    case Op::Packages: ExchangePackageValues(move, key); break;
    case Op::ConvertQueries:
        // Set by copyQueriesAndViews, so the conversion has to come in a later phase; without
        // definitions it is skipped.
        if (move.queryDefinitions)
            ConvertDestQueryStrings(move, *move.queryDefinitions, move.destData);
        break;
    case Op::AttributeViewsAndKeyLog:
        CreateAttrViews(move);
        advance(move);
        if (!move.moveFailed)
            WriteKeyConversionLog(move);
        break;
    }
}

bool advancesProgress(const MovePhase& phase) {
    return phase.operation != MovePhase::Operation::ExternalProjects && phase.operation != MovePhase::Operation::ConvertQueries;
}

}  // namespace

// Finds the moved project by its GUID and settles bit 0x10 of its flags by the two database kinds.
// From Access to Oracle, DB2 or SQL Server the bit is set, so 0x05 becomes 0x15; to Access it is
// cleared, so 0x15 becomes 0x05. Other pairs leave the flags alone and just read the bit.
// fipsProject follows the resulting bit, and a com::Error ends the step without a report.
void UpdateProjectFlags(MoveContext& move, const QString& table, const QString& projectGuid) {
    try {
        repository::Database& db = *move.destData->database();
        const QVariant id = db.scalar(QStringLiteral("Select ") + table + QStringLiteral(".ID from ") + table + QStringLiteral(" where ") + table +
                                          QStringLiteral(".VLGUID = ?"),
                                      {projectGuid});
        const int32_t flags =
            db.scalar(QStringLiteral("Select ") + table + QStringLiteral(".Flags from ") + table + QStringLiteral(" where ") + table +
                          QStringLiteral(".ID = ?"),
                      {id})
                .toInt();
        const int32_t sourceKind = move.sourceData->databaseKind();
        const int32_t destKind = move.destData->databaseKind();
        const auto store = [&](int32_t value) {
            db.run(QStringLiteral("Update ") + table + QStringLiteral(" set Flags = ? where ID = ?"), {value, id});
        };
        if (sourceKind == kKindMSAccess && (destKind == kKindOracle || destKind == kKindDB2 || destKind == kKindSqlServer)) {
            store(flags | kFipsBit);
            move.fipsProject = true;
        } else if (destKind == kKindMSAccess) {
            store(flags & ~kFipsBit);
            move.fipsProject = false;
        } else {
            move.fipsProject = (flags & kFipsBit) != 0;
        }
    } catch (const com::Error&) {
    }
}

void ExecuteMove(MoveContext& move) {
    try {
        if (!move.sourceData)
            move.sourceData = OpenDataSource(move, move.sourceLinkFile);
        if (move.sourceData && !move.destData)
            move.destData = OpenDataSource(move, move.destLinkFile);
        if (!move.sourceData || !move.destData) {
            // OpenDataSource can come back empty without having failed the move; only then is the
            // error reported here.
            if (!move.moveFailed)
                ReportError(move, QStringLiteral("ExecuteMove"),
                            com::Error(repository::kProjectCannotBeOpened, QStringLiteral("ExecuteMove"),
                                       QStringLiteral("The source or the destination database does not open.")));
            return;
        }
        move.moveStarted = true;
        move.window->EnableWizardButtons(false);
        move.window->setProgressMax(kMoveProgressMax);
        move.window->setProgressValue(0);
        if (move.moveFailed)
            return;
        const QString projectFile = move.window->sourceLocation();
        // The journal's head names both databases and the source project before any row is copied;
        // without a source location no journal is made.
        if (!projectFile.isEmpty()) {
            MoveJournal::Entries head;
            head.destination = DatabaseDescription(move, move.destLinkFile);
            head.source = DatabaseDescription(move, move.sourceLinkFile);
            head.guid = move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID"));
            head.sourceKey = sourceProjectKey(move);
            move.journal = std::make_shared<MoveJournal>(MoveJournal::pathFor(projectFile), head);
        }
        GetOverflowLimits(move);
        const int32_t key = sourceProjectKey(move);
        bool first = true;
        for (const MovePhase& phase : MovePhases(key)) {
            if (move.moveFailed)
                return;
            if (advancesProgress(phase))
                advance(move, first ? 2 : 1);
            first = false;
            if (phase.status != 0)
                move.window->setStatus(ResourceText(phase.status));
            // Checked between phases, before the next one writes anything.
            MoveInterruption::stopIfInterrupted();
            runPhase(move, phase, key);
            move.window->processEvents();
        }
        // The loop tests for failure at the start of a phase, so a failure in the last one is
        // caught here and moveCompleted stays unset.
        if (move.moveFailed)
            return;
        move.moveCompleted = true;
        move.window->setProgressValue(move.window->progressMax());
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ExecuteMove"), e);
    }
}

}  // namespace datatransport::modProjectMove
