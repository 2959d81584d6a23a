/*
 * Settles the journal of a move that was killed. settleMoveJournal() compares the project's
 * current connection with the journal's destination to learn how far the move came, then opens the
 * database on the other side. Before the switch it takes the copied rows out of the destination by
 * their journaled keys; after it, it deletes the project from the source. The journal file stays
 * in place for the caller to remove, so a settlement that fails can be tried again.
 */
#include "repository/project/movesettlement.h"

#include "repository/database/connectionsettings.h"
#include "repository/database/database.h"
#include "repository/database/deleteproject.h"
#include "repository/database/errors.h"
#include "repository/project/projectfile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace repository {
namespace {

// Bounds the length of one statement: 1200 keys run as 500, 500 and 200.
constexpr size_t kKeysPerStatement = 500;

// Runs `sql` with "%1" replaced by runs of the keys (whole numbers only).
void runForKeys(Database& db, const QString& sql, const std::vector<int32_t>& keys) {
    // An empty key list runs no statement, so an empty IN list does not arise.
    for (size_t first = 0; first < keys.size(); first += kKeysPerStatement) {
        QStringList run;
        for (size_t i = first; i < std::min(keys.size(), first + kKeysPerStatement); ++i)
            run.append(QString::number(keys[i]));
        // The keys go in as text. They come from int32_t values and need no quoting; keys 3 and 8
        // give (3,8).
        db.run(sql.arg(u'(' + run.join(u',') + u')'));
    }
}

// A statement runs for all key batches before the next one starts, so the order of the list is the
// order in which tables are cleared.
void runEachForKeys(Database& db, std::initializer_list<const char*> statements, const std::vector<int32_t>& keys) {
    for (const char* sql : statements)
        runForKeys(db, QString::fromLatin1(sql), keys);
}

// The journal's key classes, as the move names them.
DrawnKeys drawnKeysOf(const MoveJournal::Entries& entries) {
    // Pairs a key class with the vector it fills, by pointer to member. The names must match those
    // recorded in the journal: a class not listed here is passed over without an error, and its
    // rows would stay.
    const std::pair<const char*, std::vector<int32_t> DrawnKeys::*> classes[] = {
        {"Group", &DrawnKeys::groups},       {"User", &DrawnKeys::users},
        {"Project", &DrawnKeys::projects},   {"RequirementType", &DrawnKeys::requirementTypes},
        {"UserDefinedField", &DrawnKeys::fields}, {"DocumentType", &DrawnKeys::documentTypes},
        {"Document", &DrawnKeys::documents}, {"Requirement", &DrawnKeys::requirements},
        {"Discussion", &DrawnKeys::discussions}, {"Query", &DrawnKeys::queries},
        {"View", &DrawnKeys::views},         {"Package", &DrawnKeys::packages}};
    DrawnKeys keys;
    // Keys of zero or less are left out, so a damaged entry cannot select rows stored under key 0.
    for (const auto& [keyClass, key] : entries.keys)
        for (const auto& [name, member] : classes)
            if (keyClass == QLatin1String(name) && key > 0)
                (keys.*member).push_back(key);
    return keys;
}

// The rows a killed move wrote under the keys its journal names.
void removeJournaledRows(Database& db, const MoveJournal::Entries& entries) {
    const DrawnKeys keys = drawnKeysOf(entries);
    // Whole-project deletion comes first; the removal by drawn keys below then picks up rows that
    // were not yet linked to the project.
    if (!keys.projects.empty())
        deleteProject(db, keys.projects.front());
    // A project row that the deletion left (its key not journaled) goes by its GUID.
    if (const QVariant left = db.scalar(QStringLiteral("SELECT ID FROM VLPROJECTS WHERE VLGUID = ?"), {entries.guid}); left.isValid() && !left.isNull())
        deleteProject(db, left.toInt());
    // removeRowsOfDrawnKeys() neither begins nor commits a transaction, so its many statements are
    // bracketed here.
    Transaction transaction(db);
    removeRowsOfDrawnKeys(db, keys);
    transaction.commit();
}

// Whether `connection` names a SQLite database whose file is no longer there.
bool databaseFileGone(const QString& connection) {
    try {
        const ConnectionSettings settings = ConnectionSettings::fromConnectionText(connection);
        // Only a named SQLite file can be found gone this way. A PostgreSQL database gives false
        // and has to be opened, so an unreachable server leads to an error and not to a dropped
        // journal.
        return settings.engine == Engine::SQLite && !settings.databasePath.isEmpty() && !QFileInfo::exists(settings.databasePath);
    } catch (const com::Error&) {
        return false;  // a connection that does not read is reported when it is opened
    }
}

}  // namespace

// Goes from dependent rows to the rows they refer to. Within a list, link and detail tables are
// cleared before the table that owns the key, so a new table that refers to one of these belongs
// ahead of it.
void removeRowsOfDrawnKeys(Database& db, const DrawnKeys& keys) {
    // VLOVERFLOWHISTORY holds requirement and document keys in one column, told apart by
    // OVERFLOWTYPE; without that test, a document with the same number would lose its history. The
    // relationship deletes are held to an external project key of 0, so rows with another value
    // stay even when the number matches a drawn key.
    runEachForKeys(db,
                   {"DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID IN %1", "DELETE FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID IN %1",
                    "DELETE FROM VLOVERFLOWTEXT WHERE OVERFLOWID IN %1", "DELETE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID IN %1",
                    "DELETE FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 1 AND OVERFLOWID IN %1", "DELETE FROM VLREQUIREMENTHISTORY WHERE ID IN %1",
                    "DELETE FROM VLRESOURCES WHERE REQUIREMENTID IN %1", "DELETE FROM VLDISCUSSIONREQUIREMENTS WHERE REQUIREMENTID IN %1",
                    "DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID IN %1",
                    "DELETE FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTID = 0 AND REQUIREMENTID IN %1",
                    "DELETE FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTTOID = 0 AND TOID IN %1",
                    "DELETE FROM VLPROJECTREQUIREMENTS WHERE REQUIREMENTID IN %1", "DELETE FROM VLREQUIREMENTS WHERE ID IN %1"},
                   keys.requirements);
    runEachForKeys(db,
                   {"DELETE FROM VLDOCUMENTHISTORY WHERE ID IN %1", "DELETE FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 2 AND OVERFLOWID IN %1",
                    "DELETE FROM VLPACKAGEELEMENTS WHERE DOCUMENTID IN %1", "DELETE FROM VLPROJECTDOCUMENTS WHERE DOCUMENTID IN %1",
                    "DELETE FROM VLDOCUMENTS WHERE ID IN %1"},
                   keys.documents);
    // VLDISCUSSIONREQUIREMENTS was cleared by requirement above; here it goes by discussion, which
    // also catches a drawn discussion tied to a requirement that was not drawn.
    runEachForKeys(db,
                   {"DELETE FROM VLDISCUSSIONGROUPS WHERE DISCUSSIONID IN %1", "DELETE FROM VLDISCUSSIONUSERS WHERE DISCUSSIONID IN %1",
                    "DELETE FROM VLDISCUSSIONSREAD WHERE DISCUSSIONID IN %1", "DELETE FROM VLDISCUSSIONREQUIREMENTS WHERE DISCUSSIONID IN %1",
                    "DELETE FROM VLPROJECTDISCUSSIONS WHERE DISCUSSIONID IN %1", "DELETE FROM VLDISCUSSIONS WHERE ID IN %1"},
                   keys.discussions);
    // VLPACKAGEELEMENTS names requirements, documents, views and packages in separate columns, so
    // it is cleared once for each of these key kinds.
    runEachForKeys(db, {"DELETE FROM VLPACKAGEELEMENTS WHERE VIEWID IN %1", "DELETE FROM VLVIEWS WHERE ID IN %1"}, keys.views);
    runEachForKeys(db, {"DELETE FROM VLQUERYDEFINITIONS WHERE ID IN %1"}, keys.queries);
    runEachForKeys(db,
                   {"DELETE FROM VLPACKAGEUSERS WHERE PACKAGEID IN %1", "DELETE FROM VLPACKAGEELEMENTS WHERE PACKAGEID IN %1",
                    "DELETE FROM VLPACKAGES WHERE ID IN %1"},
                   keys.packages);
    runEachForKeys(db,
                   {"DELETE FROM VLREQUIREMENTTYPESTYLES WHERE REQUIREMENTTYPEID IN %1",
                    "DELETE FROM VLREQUIREMENTTYPEFIELDS WHERE REQUIREMENTTYPEID IN %1",
                    "DELETE FROM VLPROJECTREQUIREMENTTYPES WHERE REQUIREMENTTYPEID IN %1", "DELETE FROM VLREQUIREMENTTYPES WHERE ID IN %1"},
                   keys.requirementTypes);
    runEachForKeys(db, {"DELETE FROM VLPROJECTDOCUMENTTYPES WHERE DOCUMENTTYPEID IN %1", "DELETE FROM VLDOCUMENTTYPES WHERE ID IN %1"},
                   keys.documentTypes);
    // The field key is part of the view's name, so an IN list cannot reach these. Field 42 drops
    // VLATTRVALUESVIEW_42 and VLATTRVALUESSORTVIEW_42; IF EXISTS covers a move that stopped before
    // creating them. SQLite and PostgreSQL both undo a dropped view on rollback.
    for (const int32_t field : keys.fields) {
        db.run(QStringLiteral("DROP VIEW IF EXISTS VLATTRVALUESVIEW_%1").arg(field));
        db.run(QStringLiteral("DROP VIEW IF EXISTS VLATTRVALUESSORTVIEW_%1").arg(field));
    }
    // The links between types and fields are cleared again, now by field, for a drawn field
    // attached to a type that was not drawn.
    runEachForKeys(db,
                   {"DELETE FROM VLUSERDEFINEDLISTITEMS WHERE FIELDID IN %1", "DELETE FROM VLREQUIREMENTTYPEFIELDS WHERE USERDEFINEDFIELDID IN %1",
                    "DELETE FROM VLUSERDEFINEDFIELDS WHERE ID IN %1"},
                   keys.fields);
    // Users go before groups, because a user row carries the key of its group.
    runEachForKeys(db, {"DELETE FROM VLUSERS WHERE ID IN %1"}, keys.users);
    runEachForKeys(db, {"DELETE FROM VLPROJECTUSERS WHERE USERGROUPID IN %1", "DELETE FROM VLUSERGROUPS WHERE ID IN %1"}, keys.groups);
    // Has to precede the next statement, which looks in this table for external projects that are
    // still linked.
    runEachForKeys(db, {"DELETE FROM VLPROJECTEXTERNALPROJECTS WHERE PROJECTID IN %1"}, keys.projects);
    // Not limited to drawn keys: it drops external project rows that no link names and that are
    // not projects of this database. One still linked by another project stays.
    db.run(QStringLiteral("DELETE FROM VLEXTERNALPROJECTS WHERE ID NOT IN (SELECT EXTERNALPROJECTID FROM VLPROJECTEXTERNALPROJECTS) AND ID NOT IN "
                          "(SELECT ID FROM VLPROJECTS)"));
}

QString connectionWithoutPassword(QString connection) {
    // The value is either braced, with a doubled closing brace standing for a literal one, or runs
    // to the next semicolon. "Host=a;PWD={x;y}};z};UID=b" becomes "Host=a;UID=b"; stopping at the
    // first semicolon would leave part of the password behind.
    static const QRegularExpression password(QStringLiteral("PWD=(\\{(?:[^}]|\\}\\})*\\}|[^;]*);?"), QRegularExpression::CaseInsensitiveOption);
    return connection.remove(password);
}

QString MoveSettlement::droppedLine() const {
    // The two-argument form of arg() fills both places at once, so a percent sign in the
    // connection text is not taken for a place marker.
    return QStringLiteral("The destination %1 of an earlier move of this project that did not end is gone; its journal %2 is dropped.")
        .arg(connection, journal);
}

std::optional<MoveSettlement> settleMoveJournal(const QString& projectFile, const MoveDatabaseOpener& open) {
    MoveSettlement settlement;
    settlement.journal = MoveJournal::pathFor(projectFile);
    // Tracks what an error message should point to: the journal until the database is known, then
    // that database's connection.
    QString where = settlement.journal;
    try {
        const std::optional<MoveJournal::Entries> entries = MoveJournal::read(settlement.journal);
        if (!entries)
            return std::nullopt;
        // The project files name the destination once the move rewrote them.
        const QString current = connectionWithoutPassword(readLinkFile(linkFilePathOf(projectFile)).toConnectionText());
        // An exact text comparison. The password was stripped from the current connection because
        // the journal stores its connections without one.
        const bool moved = current == entries->destination;
        // Cleaning up happens on the side the project does not use: the source after the switch,
        // the destination before it.
        settlement.connection = moved ? entries->source : entries->destination;
        where = settlement.connection;
        // With the destination file gone there are no copied rows left to remove, so nothing is
        // opened. This is asked only before the switch.
        if (!moved && databaseFileGone(settlement.connection)) {
            settlement.outcome = MoveSettlement::Outcome::DestinationGone;
            return settlement;
        }
        const std::shared_ptr<Database> db = open(settlement.connection);
        // An opener may return null instead of raising; turning that into an error sends both
        // cases through the handler below.
        if (!db)
            throw DbError(dberr::Unspecified, QStringLiteral("The database %1 does not open.").arg(settlement.connection));
        if (moved) {
            // Key and GUID must both match, so another project under the same key is left alone.
            // If an earlier attempt already deleted the project, the count is 0 and the move still
            // ends as finished.
            if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = ? AND VLGUID = ?"), {entries->sourceKey, entries->guid}).toInt() > 0)
                deleteProject(*db, entries->sourceKey);
            settlement.outcome = MoveSettlement::Outcome::Finished;
            // Empty when the journal holds no revision line.
            settlement.revision = entries->revision;
        } else {
            // The outcome keeps its initial value, TakenBack.
            removeJournaledRows(*db, *entries);
        }
        return settlement;
    } catch (const com::Error& e) {
        // Keeps the number and source of the first error, so callers can still tell its kind, and
        // adds where the move is left.
        throw com::Error(e.number(), e.source(),
                         QStringLiteral("%1 An earlier move of this project that did not end is left in %2; its journal %3 is settled "
                                        "before the project moves again. Make %2 reachable and move the project again, or remove "
                                        "what that move copied there and then the journal %3.")
                             .arg(e.description(), where, settlement.journal));
    }
}

}  // namespace repository
