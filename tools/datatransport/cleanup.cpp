#include "modprojectmove.h"

#include "data/command.h"
#include "data/constants.h"
#include "data/parameters.h"
#include "data/recordset.h"

#include "repository/dataservices/dataconnection.h"

#include "repository/database/connectionsettings.h"
#include "repository/database/database.h"
#include "repository/database/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kKeyParameterSize = 3;
constexpr int32_t kExecuteDefault = -1;
constexpr int32_t kSourceKept = 5064;
constexpr int32_t kDescriptionText = 5047;
constexpr int32_t kNumberText = 5048;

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
        if (connection.contains(canonical, Qt::CaseInsensitive) || connection.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void removeUnlessNamed(MoveContext& move, const QString& path) {
    if (QFileInfo::exists(path) && !namedByALinkFile(move, path))
        QFile::remove(path);
}

constexpr qsizetype kKeysPerStatement = 500;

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
    command->execute(affected, com::Variant::missing(), com::Variant(kExecuteDefault));
}

std::vector<int32_t> newKeys(const clsKeys& map) {
    std::vector<int32_t> keys;
    map.forEach([&](const clsKeyMap& m) {
        if (m.newKey() > 0)
            keys.push_back(m.newKey());
    });
    return keys;
}

// Runs `sql` with "%1" replaced by runs of the keys (whole numbers only).
void runForKeys(repository::Database& db, const QString& sql, const std::vector<int32_t>& keys) {
    for (size_t first = 0; first < keys.size(); first += kKeysPerStatement) {
        QStringList run;
        for (size_t i = first; i < std::min(keys.size(), first + size_t(kKeysPerStatement)); ++i)
            run.append(QString::number(keys[i]));
        db.run(sql.arg(u'(' + run.join(u',') + u')'));
    }
}

// Rows the move wrote under keys it drew, which the project's deletion does not reach when the
// move stopped before their links to the project were copied.
void removeRowsOfDrawnKeys(const KeyMaps& maps, repository::Database& db) {
    const std::vector<int32_t> requirements = newKeys(maps.RequirementKeyMap);
    for (const char* sql : {"DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID IN %1", "DELETE FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID IN %1",
                            "DELETE FROM VLOVERFLOWTEXT WHERE OVERFLOWID IN %1", "DELETE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID IN %1",
                            "DELETE FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 1 AND OVERFLOWID IN %1", "DELETE FROM VLREQUIREMENTHISTORY WHERE ID IN %1",
                            "DELETE FROM VLRESOURCES WHERE REQUIREMENTID IN %1", "DELETE FROM VLDISCUSSIONREQUIREMENTS WHERE REQUIREMENTID IN %1",
                            "DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID IN %1",
                            "DELETE FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTID = 0 AND REQUIREMENTID IN %1",
                            "DELETE FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTTOID = 0 AND TOID IN %1", "DELETE FROM VLPROJECTREQUIREMENTS WHERE REQUIREMENTID IN %1",
                            "DELETE FROM VLREQUIREMENTS WHERE ID IN %1"})
        runForKeys(db, QString::fromLatin1(sql), requirements);
    const std::vector<int32_t> documents = newKeys(maps.DocumentKeyMap);
    for (const char* sql : {"DELETE FROM VLDOCUMENTHISTORY WHERE ID IN %1", "DELETE FROM VLOVERFLOWHISTORY WHERE OVERFLOWTYPE = 2 AND OVERFLOWID IN %1",
                            "DELETE FROM VLPACKAGEELEMENTS WHERE DOCUMENTID IN %1", "DELETE FROM VLPROJECTDOCUMENTS WHERE DOCUMENTID IN %1",
                            "DELETE FROM VLDOCUMENTS WHERE ID IN %1"})
        runForKeys(db, QString::fromLatin1(sql), documents);
    const std::vector<int32_t> discussions = newKeys(maps.DiscussionKeyMap);
    for (const char* sql : {"DELETE FROM VLDISCUSSIONGROUPS WHERE DISCUSSIONID IN %1", "DELETE FROM VLDISCUSSIONUSERS WHERE DISCUSSIONID IN %1",
                            "DELETE FROM VLDISCUSSIONSREAD WHERE DISCUSSIONID IN %1", "DELETE FROM VLDISCUSSIONREQUIREMENTS WHERE DISCUSSIONID IN %1",
                            "DELETE FROM VLPROJECTDISCUSSIONS WHERE DISCUSSIONID IN %1", "DELETE FROM VLDISCUSSIONS WHERE ID IN %1"})
        runForKeys(db, QString::fromLatin1(sql), discussions);
    runForKeys(db, QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE VIEWID IN %1"), newKeys(maps.ViewKeyMap));
    runForKeys(db, QStringLiteral("DELETE FROM VLVIEWS WHERE ID IN %1"), newKeys(maps.ViewKeyMap));
    runForKeys(db, QStringLiteral("DELETE FROM VLQUERYDEFINITIONS WHERE ID IN %1"), newKeys(maps.QueryKeyMap));
    const std::vector<int32_t> packages = newKeys(maps.PackageKeyMap);
    for (const char* sql : {"DELETE FROM VLPACKAGEUSERS WHERE PACKAGEID IN %1", "DELETE FROM VLPACKAGEELEMENTS WHERE PACKAGEID IN %1",
                            "DELETE FROM VLPACKAGES WHERE ID IN %1"})
        runForKeys(db, QString::fromLatin1(sql), packages);
    const std::vector<int32_t> types = newKeys(maps.ReqTypeKeyMap);
    for (const char* sql : {"DELETE FROM VLREQUIREMENTTYPESTYLES WHERE REQUIREMENTTYPEID IN %1", "DELETE FROM VLREQUIREMENTTYPEFIELDS WHERE REQUIREMENTTYPEID IN %1",
                            "DELETE FROM VLPROJECTREQUIREMENTTYPES WHERE REQUIREMENTTYPEID IN %1", "DELETE FROM VLREQUIREMENTTYPES WHERE ID IN %1"})
        runForKeys(db, QString::fromLatin1(sql), types);
    const std::vector<int32_t> documentTypes = newKeys(maps.DocTypeKeyMap);
    for (const char* sql : {"DELETE FROM VLPROJECTDOCUMENTTYPES WHERE DOCUMENTTYPEID IN %1", "DELETE FROM VLDOCUMENTTYPES WHERE ID IN %1"})
        runForKeys(db, QString::fromLatin1(sql), documentTypes);
    const std::vector<int32_t> fields = newKeys(maps.FieldKeyMap);
    for (const int32_t field : fields) {
        db.run(QStringLiteral("DROP VIEW IF EXISTS VLATTRVALUESVIEW_%1").arg(field));
        db.run(QStringLiteral("DROP VIEW IF EXISTS VLATTRVALUESSORTVIEW_%1").arg(field));
    }
    for (const char* sql : {"DELETE FROM VLUSERDEFINEDLISTITEMS WHERE FIELDID IN %1", "DELETE FROM VLREQUIREMENTTYPEFIELDS WHERE USERDEFINEDFIELDID IN %1",
                            "DELETE FROM VLUSERDEFINEDFIELDS WHERE ID IN %1"})
        runForKeys(db, QString::fromLatin1(sql), fields);
    runForKeys(db, QStringLiteral("DELETE FROM VLUSERS WHERE ID IN %1"), newKeys(maps.UserKeyMap));
    runForKeys(db, QStringLiteral("DELETE FROM VLPROJECTUSERS WHERE USERGROUPID IN %1"), newKeys(maps.GroupKeyMap));
    runForKeys(db, QStringLiteral("DELETE FROM VLUSERGROUPS WHERE ID IN %1"), newKeys(maps.GroupKeyMap));
    runForKeys(db, QStringLiteral("DELETE FROM VLPROJECTEXTERNALPROJECTS WHERE PROJECTID IN %1"), newKeys(maps.ProjectKeyMap));
    db.run(QStringLiteral("DELETE FROM VLEXTERNALPROJECTS WHERE ID NOT IN (SELECT EXTERNALPROJECTID FROM VLPROJECTEXTERNALPROJECTS) AND ID NOT IN "
                          "(SELECT ID FROM VLPROJECTS)"));
}

// Whether `connection` names a SQLite database whose file is no longer there.
bool databaseFileGone(const QString& connection) {
    try {
        const repository::ConnectionSettings settings = repository::ConnectionSettings::fromConnectionText(connection);
        return settings.engine == repository::Engine::SQLite && !settings.databasePath.isEmpty() && !QFileInfo::exists(settings.databasePath);
    } catch (const com::Error&) {
        return false;  // a connection that does not read is reported when it is opened
    }
}

// The rows a killed move wrote under the keys its journal names.
void removeJournaledRows(const MoveJournal::Entries& entries, const com::Ptr<repository::DataServices>& data) {
    KeyMaps maps;
    const std::pair<const char*, clsKeys KeyMaps::*> classes[] = {
        {"Group", &KeyMaps::GroupKeyMap}, {"User", &KeyMaps::UserKeyMap}, {"Project", &KeyMaps::ProjectKeyMap},
        {"RequirementType", &KeyMaps::ReqTypeKeyMap}, {"UserDefinedField", &KeyMaps::FieldKeyMap},
        {"UserDefinedListItem", &KeyMaps::ListItemKeyMap}, {"DocumentType", &KeyMaps::DocTypeKeyMap},
        {"Document", &KeyMaps::DocumentKeyMap}, {"Requirement", &KeyMaps::RequirementKeyMap},
        {"Discussion", &KeyMaps::DiscussionKeyMap}, {"Query", &KeyMaps::QueryKeyMap}, {"View", &KeyMaps::ViewKeyMap},
        {"Package", &KeyMaps::PackageKeyMap}};
    int32_t entry = 0;
    std::optional<int32_t> project;
    for (const auto& [keyClass, key] : entries.keys) {
        if (keyClass == u"Project" && !project)
            project = key;
        for (const auto& [name, map] : classes)
            if (keyClass == QLatin1String(name)) {
                ++entry;
                (maps.*map).add(-entry, key, QString::number(entry));
            }
    }
    repository::Database& db = *data->database();
    if (project)
        runDeleteProject(data, *project);
    // A project row that the deletion left (its key not journaled) goes by its GUID.
    if (const QVariant left = db.scalar(QStringLiteral("SELECT ID FROM VLPROJECTS WHERE VLGUID = ?"), {entries.guid}); left.isValid() && !left.isNull())
        runDeleteProject(data, left.toInt());
    repository::Transaction transaction(db);
    removeRowsOfDrawnKeys(maps, db);
    transaction.commit();
}

}  // namespace

void RemovePartialCopy(MoveContext& move) {
    if (!move.destData)
        return;
    std::optional<int32_t> project;
    move.keyMaps.ProjectKeyMap.forEach([&](const clsKeyMap& m) {
        if (!project)
            project = m.newKey();
    });
    const auto leftBehind = [&](const com::Error& e) {
        // What is left names the destination, the key and the GUID, so that it can be removed by hand.
        const QString destination = DatabaseDescription(move, move.destLinkFile);
        const QString guid = move.sourceProjectFile ? move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID")) : QString();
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
        removeRowsOfDrawnKeys(move.keyMaps, db);
        transaction.commit();
    } catch (const com::Error& e) {
        leftBehind(e);
        return;
    }
    // Nothing of the move is left to settle; a journal that stays is settled by the next run.
    EndMoveJournal(move);
}

QString DatabaseDescription(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile) {
    static const QRegularExpression password(QStringLiteral("PWD=(\\{(?:[^}]|\\}\\})*\\}|[^;]*);?"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString connection = linkFile ? BuildConnectString(move, linkFile) : QString();
    return connection.remove(password);
}

void RemoveProjectFromSource(MoveContext& move) {
    if (IsProjectMSAccess(move, move.sourceData))
        return;
    const QString guid = move.sourceProjectFile->keyValue(QStringLiteral("PROJECT"), QStringLiteral("GUID"));
    const QString key = move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("KEY"));
    try {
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
    try {
        MoveJournal::remove(move.journal->path());
    } catch (const com::Error& e) {
        ReportNotice(move, QStringLiteral("EndMoveJournal"), e);
    }
    move.journal.reset();
}

bool SettleMoveJournal(MoveContext& move, const QString& projectFile) {
    const QString path = MoveJournal::pathFor(projectFile);
    QString where = path;
    try {
        const std::optional<MoveJournal::Entries> entries = MoveJournal::read(path);
        if (!entries)
            return true;
        // The project files name the destination once the move rewrote them: the move is
        // completed by removing the project from the old source and writing its revision. Before,
        // the destination's rows under the keys the move drew are removed.
        const com::Ptr<repository::ProjectFile> link = GetVLL(projectFile);
        const QString current = link ? DatabaseDescription(move, link) : QString();
        if (move.moveFailed)
            return false;  // the project's link file was reported: what it names is not known
        const bool moved = current == entries->destination;
        const QString connection = moved ? entries->source : entries->destination;
        where = connection;
        if (!moved && databaseFileGone(connection)) {
            // Nothing the move wrote is left to remove.
            MoveJournal::remove(path);
            ShowInformation(move, QStringLiteral("The destination %1 of an earlier move of this project that did not end is gone; "
                                                 "its journal %2 is dropped.")
                                      .arg(connection, path));
            return true;
        }
        const com::Ptr<repository::DataServices> data = CreateDataService(move);
        if (!data || !data->openDatabase(connection))
            throw com::Error(repository::dberr::Unspecified, QStringLiteral("SettleMoveJournal"),
                             QStringLiteral("The database %1 does not open.").arg(connection));
        struct Closer {
            repository::DataServices& data;
            ~Closer() { data.closeDatabase(); }
        } closer{*data};
        repository::Database& db = *data->database();
        if (moved) {
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTS WHERE ID = ? AND VLGUID = ?"), {entries->sourceKey, entries->guid}).toInt() > 0)
                runDeleteProject(data, entries->sourceKey);
            if (entries->revision)
                move.owedRevision = entries->revision;
        } else {
            removeJournaledRows(*entries, data);
        }
        MoveJournal::remove(path);
        return true;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("SettleMoveJournal"),
                    com::Error(e.number(), e.source(),
                               QStringLiteral("%1 An earlier move of this project that did not end is left in %2; its journal %3 is settled "
                                              "before the project moves again. Make %2 reachable and move the project again, or remove "
                                              "what that move copied there and then the journal %3.")
                                   .arg(e.description(), where, path)));
        return false;
    }
}

void ReleaseSourceLock(MoveContext& move) {
    try {
        move.sourceLock = nullptr;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ReleaseSourceLock"), e);
    }
}

void DeleteTempFiles(MoveContext& move) {
    try {
        if (move.destKind == kKindMSAccess && move.destProjectFile)
            removeUnlessNamed(move, projectBase(move, move.destProjectFile) + QStringLiteral(".mdb"));
    } catch (const com::Error&) {
    }
}

void DeleteProjectFromDatasource(MoveContext& move, const com::Ptr<repository::DataServices>& data, int32_t projectKey) {
    try {
        runDeleteProject(data, projectKey);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("DeleteProjectFromDatasource"), e);
    }
}

void CloseDatasources(MoveContext& move, const com::Ptr<repository::DataServices>& data) {
    try {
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
    QFile::remove(copy);
    if (QFile::copy(database, copy))
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void DeleteDestinationMDBFiles(MoveContext& move) {
    try {
        if (move.destProjectFile)
            removeUnlessNamed(move, projectBase(move, move.destProjectFile) + QStringLiteral(".mdb"));
    } catch (const com::Error&) {
    }
}

void DeleteNTDFile(MoveContext& move) {
    try {
        if (!move.destProjectFile)
            return;
        const QString path = move.destProjectFile->folder() + QFileInfo(move.destProjectFile->fileName()).completeBaseName() +
                             QStringLiteral(".NTD");
        if (!QFileInfo::exists(path))
            return;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
    } catch (const com::Error&) {
    }
}

}  // namespace datatransport::modProjectMove
