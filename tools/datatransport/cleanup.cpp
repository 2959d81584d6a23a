/*
 * Cleans up around a move: it deletes the project from the source, takes a partial copy out of the
 * destination, removes or backs up database files, and settles the journal that can outlast a run.
 * Projects are deleted through one stored procedure, and a partial copy also loses the rows whose
 * keys the key maps recorded. The .mdb files are deleted only if no link file of the move still
 * names them. Failed database deletions are reported or shown to the user instead of being thrown.
 */
#include "modprojectmove.h"

#include "data/command.h"
#include "data/constants.h"
#include "data/parameters.h"
#include "data/recordset.h"

#include "repository/dataservices/dataconnection.h"

#include "repository/database/connectionsettings.h"
#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/project/movesettlement.h"

#include <QFile>
#include <QFileInfo>

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kKeyParameterSize = 3;
constexpr int32_t kExecuteDefault = -1;
constexpr int32_t kSourceKept = 5064;
constexpr int32_t kDescriptionText = 5047;
constexpr int32_t kNumberText = 5048;

// Folder and name are joined without a separator, so folder() has to end with one.
QString projectBase(MoveContext& move, const com::Ptr<repository::ProjectFile>& file) {
    return file->folder() + RemoveFileExtension(move, com::Variant(file->fileName()));
}

// Whether a link file of the move names `path` in its connection (a database that still lives there).
bool namedByALinkFile(MoveContext& move, const QString& path) {
    const QString canonical = QFileInfo(path).absoluteFilePath();
    for (const com::Ptr<repository::ProjectFile>* link : {&move.sourceLinkFile, &move.destLinkFile}) {
        if (!*link)
            continue;
        const QString connection = BuildConnectString(move, *link);
        // The bare file name is enough for a match, which errs towards keeping the file: for
        // /a/Base.mdb, a connection to /b/base.mdb also prevents the deletion.
        if (connection.contains(canonical, Qt::CaseInsensitive) || connection.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void removeUnlessNamed(MoveContext& move, const QString& path) {
    if (QFileInfo::exists(path) && !namedByALinkFile(move, path))
        QFile::remove(path);
}

// The stored procedure VLDELETE_PROJECT with the key, on the connection the data services hand out.
void runDeleteProject(const com::Ptr<repository::DataServices>& data, int32_t projectKey) {
    const com::Ptr<data::Command> command = com::makeObject<data::Command>();
    command->setActiveConnection(com::Variant(data->connection()));
    command->setCommandText(QStringLiteral("VLDELETE_PROJECT"));
    command->setCommandType(data::adCmdStoredProc);
    command->parameters()->append(command->createParameter(com::Variant(QString()), com::Variant(int32_t(data::adInteger)),
                                                           com::Variant(int32_t(data::adParamInput)), com::Variant(kKeyParameterSize),
                                                           com::Variant(projectKey)));
    com::Variant affected;
    // Errors pass to the callers, which differ in what they tell the user about the project left
    // behind.
    command->execute(affected, com::Variant::missing(), com::Variant(kExecuteDefault));
}

// Keys of 0 or below are left out, so that only positive keys reach the removal: new keys 12, 0
// and 15 give 12 and 15.
std::vector<int32_t> newKeys(const clsKeys& map) {
    std::vector<int32_t> keys;
    map.forEach([&](const clsKeyMap& m) {
        if (m.newKey() > 0)
            keys.push_back(m.newKey());
    });
    return keys;
}

// One list for each kind of object. A key map that is not copied here would have its rows left in
// the destination by RemovePartialCopy.
repository::DrawnKeys drawnKeys(const KeyMaps& maps) {
    repository::DrawnKeys keys;
    keys.groups = newKeys(maps.GroupKeyMap);
    keys.users = newKeys(maps.UserKeyMap);
    keys.projects = newKeys(maps.ProjectKeyMap);
    keys.requirementTypes = newKeys(maps.ReqTypeKeyMap);
    keys.fields = newKeys(maps.FieldKeyMap);
    keys.documentTypes = newKeys(maps.DocTypeKeyMap);
    keys.documents = newKeys(maps.DocumentKeyMap);
    keys.requirements = newKeys(maps.RequirementKeyMap);
    keys.discussions = newKeys(maps.DiscussionKeyMap);
    keys.queries = newKeys(maps.QueryKeyMap);
    keys.views = newKeys(maps.ViewKeyMap);
    keys.packages = newKeys(maps.PackageKeyMap);
    return keys;
}

}  // namespace

// Works in two steps: the stored procedure with the project's key, then the rows of the recorded
// keys in one transaction. If either step fails, the remains are reported and the journal is kept.
// Without a destination database there is nothing to undo.
void RemovePartialCopy(MoveContext& move) {
    if (!move.destData)
        return;
    // Takes the first new key in the project map and ignores later ones. With an empty map the
    // procedure is skipped, and a message shows "-" in place of the key.
    std::optional<int32_t> project;
    move.keyMaps.ProjectKeyMap.forEach([&](const clsKeyMap& m) {
        if (!project)
            project = m.newKey();
    });
    const auto leftBehind = [&](const com::Error& e) {
        // What is left names the destination, the key and the GUID, so that it can be removed by hand.
        const QString destination = DatabaseDescription(move, move.destLinkFile);
        const QString guid = move.sourceProjectFile ? move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID")) : QString();
        // The number and source of the original error are kept; only the description grows.
        ReportError(move, QStringLiteral("DeleteProjectFromDatasource"),
                    com::Error(e.number(), e.source(),
                               QStringLiteral("%1 The partly moved project is left in %2 under the key %3 and the GUID %4.")
                                   .arg(e.description(), destination, project ? QString::number(*project) : QStringLiteral("-"), guid)));
    };
    if (project) {
        try {
            runDeleteProject(move.destData, *project);
        } catch (const com::Error& e) {
            leftBehind(e);
            return;
        }
    }
    try {
        repository::Database& db = *move.destData->database();
        repository::Transaction transaction(db);
        repository::removeRowsOfDrawnKeys(db, drawnKeys(move.keyMaps));
        // Reached only when the removal raised no error, so a removal that fails halfway is not
        // committed.
        transaction.commit();
    } catch (const com::Error& e) {
        leftBehind(e);
        return;
    }
    // Nothing of the move is left to settle; a journal that stays is settled by the next run.
    EndMoveJournal(move);
}

QString DatabaseDescription(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile) {
    // This text ends up in messages, so the connection string loses its password first. A null
    // link file is treated as an empty connection string.
    return repository::connectionWithoutPassword(linkFile ? BuildConnectString(move, linkFile) : QString());
}

void RemoveProjectFromSource(MoveContext& move) {
    // A project in an Access database is not deleted from its source here.
    if (IsProjectMSAccess(move, move.sourceData))
        return;
    // Both values are read before the try block because the message in the catch block needs them
    // too.
    const QString guid = move.sourceProjectFile->keyValue(QStringLiteral("PROJECT"), QStringLiteral("GUID"));
    const QString key = move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("KEY"));
    try {
        // An integrated project gets its change log entry before the deletion. If writing the
        // entry fails, the deletion is skipped and the project stays in the source.
        if (move.ostrelIntegrated) {
            com::Variant out;
            move.sourceData->addChangeLogEntry(QStringLiteral("1;") + guid, QStringLiteral("VLPROJECTS"), guid, out);
        }
        runDeleteProject(move.sourceData, key.toInt());
    } catch (const com::Error& e) {
        // The move stands (the files name the destination); the copy left in the source is named.
        move.sourceKeptText = ResourceText(kSourceKept, {DatabaseDescription(move, move.destLinkFile),
                                                         DatabaseDescription(move, move.sourceLinkFile), key, guid}) +
                              QStringLiteral("\r\n\r\n") + ResourceText(kDescriptionText, {e.description()}) + QStringLiteral("\r\n") +
                              ResourceText(kNumberText, {QString::number(e.number())});
        ShowWarning(move, move.sourceKeptText);
    }
}

void EndMoveJournal(MoveContext& move) {
    if (!move.journal)
        return;
    // A journal file that cannot be removed gives only a notice. The reference is dropped in
    // either case, so a second call returns at once.
    try {
        MoveJournal::remove(move.journal->path());
    } catch (const com::Error& e) {
        ReportNotice(move, QStringLiteral("EndMoveJournal"), e);
    }
    move.journal.reset();
}

// Finishes what an earlier run left in a journal for this project file. True means that there was
// no journal or that it is settled; false follows a reported error.
bool SettleMoveJournal(MoveContext& move, const QString& projectFile) {
    try {
        // The settlement opens its databases through this callback; a null result says that the
        // service could not be created or the database did not open.
        const auto open = [&](const QString& connection) -> std::shared_ptr<repository::Database> {
            const com::Ptr<repository::DataServices> data = CreateDataService(move);
            return data && data->openDatabase(connection) ? data->database() : nullptr;
        };
        const std::optional<repository::MoveSettlement> settled = repository::settleMoveJournal(projectFile, open);
        if (!settled)
            return true;
        // The journal goes only after the settlement has returned, so an error during the
        // settlement leaves it in place for another try.
        MoveJournal::remove(settled->journal);
        if (settled->outcome == repository::MoveSettlement::Outcome::DestinationGone)
            ShowInformation(move, settled->droppedLine());
        // The revision of the settled move is written under the logon of this run.
        if (settled->revision)
            move.owedRevision = settled->revision;
        return true;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("SettleMoveJournal"), e);
        return false;
    }
}

void ReleaseSourceLock(MoveContext& move) {
    try {
        // Giving up the reference is the whole release; an error raised by that is reported and
        // goes no further.
        move.sourceLock = nullptr;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ReleaseSourceLock"), e);
    }
}

// Acts only while destKind is still the Access kind, so callers have to run it before they reset
// that field, as Browse and Choose do. Errors are dropped, since a leftover file should not stop
// the step.
void DeleteTempFiles(MoveContext& move) {
    try {
        if (move.destKind == kKindMSAccess && move.destProjectFile)
            removeUnlessNamed(move, projectBase(move, move.destProjectFile) + QStringLiteral(".mdb"));
    } catch (const com::Error&) {
    }
}

// The same deletion for a database of the caller's choice, with a plain report on failure; unlike
// RemovePartialCopy it leaves the rows of the recorded keys and the journal alone.
void DeleteProjectFromDatasource(MoveContext& move, const com::Ptr<repository::DataServices>& data, int32_t projectKey) {
    try {
        runDeleteProject(data, projectKey);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("DeleteProjectFromDatasource"), e);
    }
}

void CloseDatasources(MoveContext& move, const com::Ptr<repository::DataServices>& data) {
    try {
        // A data service that was never created is accepted and skipped.
        if (data)
            data->closeDatabase();
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("CloseDatasources"), e);
    }
}

void PerformAccessFileModifications(MoveContext& move) {
    QString database;
    try {
        database = projectBase(move, move.sourceProjectFile) + QStringLiteral(".mdb");
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("PerformAccessFileModifications"), e);
        return;
    }
    // The old database is kept beside itself, owner-only, before the project lives elsewhere.
    const QString copy = database + QStringLiteral(".moved");
    // QFile::copy does not overwrite, so an earlier copy has to go first. For the base name Base
    // the database is Base.mdb and the copy Base.mdb.moved.
    QFile::remove(copy);
    // The copy takes over the permissions of the original, so they are narrowed once it exists.
    if (QFile::copy(database, copy))
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void DeleteDestinationMDBFiles(MoveContext& move) {
    try {
        // Unlike DeleteTempFiles this does not ask for the kind of the destination; a database
        // named by a link file is still spared.
        if (move.destProjectFile)
            removeUnlessNamed(move, projectBase(move, move.destProjectFile) + QStringLiteral(".mdb"));
    } catch (const com::Error&) {
    }
}

void DeleteNTDFile(MoveContext& move) {
    try {
        if (!move.destProjectFile)
            return;
        // completeBaseName cuts only the last suffix: a project file plan.v2.abc leads to
        // plan.v2.NTD.
        const QString path = move.destProjectFile->folder() + QFileInfo(move.destProjectFile->fileName()).completeBaseName() +
                             QStringLiteral(".NTD");
        if (!QFileInfo::exists(path))
            return;
        // Windows refuses to delete a read-only file, so the owner's write permission is added to
        // the existing ones first.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
    } catch (const com::Error&) {
    }
}

}  // namespace datatransport::modProjectMove
