/*
 * Keeps the links between the moved project and the external projects in step with the move.
 * BuildExternalProjectCollection first fills move.externalProjects with the linked projects it can
 * open; ProcessCPTEntries then writes their records and links at the destination and stores each
 * NewKey. PerformExternalProjectModifications turns to the external projects' own databases and
 * redirects their references to the moved project, which needs NewKey and the requirement key map,
 * so it comes after the copy. Its transactions stay open in move.pendingExternalWrites until
 * FinishExternalProjectModifications commits them or rolls them back.
 */
#include "clssc.h"
#include "modprojectmove.h"

#include "repository/database/database.h"
#include "repository/project/projectfile.h"

#include <QFileInfo>

namespace datatransport::modProjectMove {
namespace {

// The repository refuses to list the projects.
constexpr int32_t kProjectListRefused = int32_t(0x80042CF9);
// Tells where an external project's database stands: for kEntryOtherDatabase a new key is also
// taken there, for kEntryDestination the destination's own is enough.
constexpr int32_t kEntryOtherDatabase = 1;
constexpr int32_t kEntryDestination = 2;
constexpr int32_t kCannotOpenExternal = 5060;

QString T(const char* table) { return markedTable(QString::fromLatin1(table)); }

// A connection text without its password: upper case, cut before "PWD=" (all of it without one).
QString withoutPassword(MoveContext& move, const com::Ptr<repository::ProjectFile>& file) {
    // Upper case makes the comparison in SameDatabase blind to case, and the cut drops whatever
    // follows the password too: "Server=a;Pwd=x;Port=5" gives "SERVER=A;".
    const QString text = BuildConnectString(move, file).toUpper();
    const qsizetype password = text.indexOf(QStringLiteral("PWD="));
    return password < 0 ? text : text.left(password);
}

// Only reads the next key, a LASTKEY of 41 giving 42; taking it is left to UseProjectKey. 0 means
// that there is no row for projects.
int32_t nextProjectKey(repository::Database& db) {
    const QVariant last = db.scalar(QStringLiteral("SELECT LASTKEY FROM ") + T("VLKEYS") + QStringLiteral(" WHERE KEYCLASS = ?"),
                                    {QStringLiteral("Project")});
    return last.isValid() ? last.toInt() + 1 : 0;
}

// The data services of a file's database: the move's own for the source or the destination,
// else a connection of its own (nothing when it does not open).
PendingExternalWrite databaseOf(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile, const QString& name) {
    // The second value says whether the connection was opened here and must be closed by
    // FinishExternalProjectModifications. The destination is tested first, so its connection is
    // the one used when source and destination are the same database.
    if (SameDatabase(move, linkFile, move.destLinkFile))
        return {move.destData, false, name};
    if (SameDatabase(move, linkFile, move.sourceLinkFile))
        return {move.sourceData, false, name};
    return {OpenDataSource(move, linkFile), true, name};
}

// An external project's project file: its folder (either separator) and its name, which the
// records hold without the extension.
QString externalProjectPath(QString directory, const QString& fileName) {
    // For example, "C:\Proj" and "Lib" give "C:/Proj/Lib.vls". An empty directory leaves the bare
    // name, without a leading separator that would point to the root.
    directory.replace(u'\\', u'/');
    if (!directory.isEmpty() && !directory.endsWith(u'/'))
        directory += u'/';
    return directory + fileName + (QFileInfo(fileName).suffix().isEmpty() ? QStringLiteral(".vls") : QString());
}

}  // namespace

QString UnsecuredProjectLogin() { return QStringLiteral("dtcw"); }

bool SameDatabase(MoveContext& move, const com::Ptr<repository::ProjectFile>& a, const com::Ptr<repository::ProjectFile>& b) {
    // A missing file matches nothing, not even another missing one.
    if (!a || !b)
        return false;
    return withoutPassword(move, a) == withoutPassword(move, b);
}

int32_t DetermineNextProjectKeyExternal(MoveContext& move, const com::Ptr<repository::ProjectFile>& a,
                                        const com::Ptr<repository::ProjectFile>& b) {
    try {
        int32_t key = 0;
        for (const com::Ptr<repository::ProjectFile>& file : {a, b}) {
            const com::Ptr<repository::DataServices> data = OpenDataSource(move, file);
            if (!data)
                continue;
            // The higher of the two wins, so the key lies beyond the last one of either database:
            // last keys 41 and 57 give 42 and 58, and the result is 58. A database that does not
            // open is left out.
            key = std::max(key, nextProjectKey(*data->database()));
            data->closeDatabase();
        }
        return key;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("DetermineNextProjectKeyExternal"), e);
        return 0;
    }
}

// Gives the external project its key at the destination. If the project itself already lives
// there, its own ID is used; otherwise a new key is taken above the last project keys of both
// databases. The key is returned after a failure as well, so callers have to test moveFailed.
int32_t MakeVlExternalProjectEntry(MoveContext& move, const ExternalProjectRecord& record, const com::Ptr<repository::ProjectFile>& vllFile,
                                   int32_t entryType) {
    int32_t key = 0;
    try {
        repository::Database& dest = *move.destData->database();
        const QVariant inProjects = dest.scalar(QStringLiteral("SELECT ID FROM ") + T("VLPROJECTS") + QStringLiteral(" WHERE VLGUID = ?"),
                                                {record.guid});
        const bool inRecords = dest.scalar(QStringLiteral("SELECT ID FROM ") + T("VLEXTERNALPROJECTS") + QStringLiteral(" WHERE VLGUID = ?"),
                                           {record.guid})
                                   .isValid();
        clsSC copier(move);
        if (inProjects.isValid()) {
            key = inProjects.toInt();
        } else {
            key = DetermineNextProjectKeyExternal(move, move.destLinkFile, vllFile);
            copier.UseProjectKey(key, move.destLinkFile);
            // PerformExternalProjectModifications later uses the same number as a record's ID in
            // the other database, so it is taken there too.
            if (entryType == kEntryOtherDatabase)
                copier.UseProjectKey(key, vllFile);
        }
        if (move.moveFailed)
            return key;
        // Skipped only if the destination holds both the project and a record of it; a project
        // without a record still gets one.
        if (!(inProjects.isValid() && inRecords))
            dest.run(QStringLiteral("INSERT INTO ") + T("VLEXTERNALPROJECTS") +
                         QStringLiteral(" (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) VALUES (?, ?, ?, ?, ?, ?)"),
                     {key, record.name, record.prefix, record.guid, record.directory, record.fileName});
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("MakeVlExternalProjectEntry"), e);
    }
    return key;
}

void ProcessCPTEntries(MoveContext& move) {
    try {
        const int32_t sourceKey = move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
        const int32_t destKey = move.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
        const repository::ResultSet rows = move.sourceData->database()->run(
            QStringLiteral("SELECT E.ID, E.NAME, E.PREFIX, E.VLGUID, E.DIRECTORY, E.FILENAME, L.CONNECTATOPEN FROM %1 E, %2 L "
                           "WHERE E.ID = L.EXTERNALPROJECTID AND L.PROJECTID = ?")
                .arg(T("VLEXTERNALPROJECTS"), T("VLPROJECTEXTERNALPROJECTS")),
            {sourceKey});
        const auto text = [&](qsizetype r, int c) { return rows.at(r, c).isNull() ? QString() : rows.at(r, c).toString(); };
        for (qsizetype r = 0; r < rows.rowCount() && !move.moveFailed; ++r) {
            // A folder relative to the source project is named whole at the destination.
            const ExternalProjectRecord record{rows.at(r, 0).toInt(), text(r, 1), text(r, 2), text(r, 3),
                                               repository::resolvedPath(text(r, 4), move.sourceProjectFile->folder()), text(r, 5)};
            // By reference, because NewKey is stored in the collection for
            // PerformExternalProjectModifications. A row with no item of the same GUID and key
            // gets neither record nor link.
            for (clsExternalProject& item : move.externalProjects) {
                if (item.VlGUID.compare(record.guid, Qt::CaseInsensitive) != 0 || item.OriginalKey != record.id)
                    continue;
                const int32_t entryType = SameDatabase(move, item.oVLLFile, move.destLinkFile) ? kEntryDestination : kEntryOtherDatabase;
                item.NewKey = MakeVlExternalProjectEntry(move, record, item.oVLLFile, entryType);
                if (move.moveFailed)
                    return;
                move.keyMaps.ExtProjectKeyMap.add(item.OriginalKey, item.NewKey, QString::number(item.OriginalKey));
                // A null counts as connect, and any value but 0 is stored as 1, including the -1
                // that Access uses for true.
                const bool connectAtOpen = rows.at(r, 6).isNull() || rows.at(r, 6).toInt() != 0;
                move.destData->database()->run(QStringLiteral("INSERT INTO ") + T("VLPROJECTEXTERNALPROJECTS") +
                                                   QStringLiteral(" (PROJECTID, EXTERNALPROJECTID, CONNECTATOPEN) VALUES (?, ?, ?)"),
                                               {destKey, item.NewKey, connectAtOpen ? 1 : 0});
                break;
            }
        }
    } catch (const com::Error& e) {
        if (e.number() != kNoCurrentRecord)
            ReportError(move, QStringLiteral("ProcessCPTEntries"), e);
    }
}

// Rewrites, in an external project's database, the relationships that cross to the moved project.
// Both the record they point through and the requirement at the moved end change: with pointer 7
// becoming 12 and requirement 300 now 845, a row with TOID 300 and EXTERNALPROJECTTOID 7 gets 845
// and 12. The lookups need RequirementKeyMap filled by the copy of the requirements.
void ModifyVlRelationshipsExternalProjectReferences(MoveContext& move, repository::Database& db, int32_t newPointer, int32_t oldPointer,
                                                    int32_t projectKey) {
    clsSC copier(move);
    // Relationships of the external project to the moved project, then from it.
    const struct {
        // own is the column with the external project's requirement, moved the one whose key is
        // translated, and pointer the column naming the project at the moved end.
        const char* own;
        const char* moved;
        const char* pointer;
    } passes[] = {{"REQUIREMENTID", "TOID", "EXTERNALPROJECTTOID"}, {"TOID", "REQUIREMENTID", "EXTERNALPROJECTID"}};
    for (const auto& pass : passes) {
        const repository::ResultSet rows = db.run(
            QStringLiteral("SELECT R.ID, R.%1 FROM VLTORELATIONSHIPS R, VLPROJECTREQUIREMENTS P WHERE R.%2 = P.REQUIREMENTID AND P.PROJECTID = ? "
                           "AND R.%3 = ?")
                .arg(QLatin1String(pass.moved), QLatin1String(pass.own), QLatin1String(pass.pointer)),
            {projectKey, oldPointer});
        for (qsizetype r = 0; r < rows.rowCount(); ++r)
            db.run(QStringLiteral("UPDATE VLTORELATIONSHIPS SET %1 = ?, %2 = ? WHERE ID = ?").arg(QLatin1String(pass.pointer), QLatin1String(pass.moved)),
                   {newPointer, copier.GetNewKey(move.keyMaps.RequirementKeyMap, rows.at(r, 1).toString()), rows.at(r, 0)});
    }
}

void PerformExternalProjectModifications(MoveContext& move) {
    const QString movedGuid = move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID"));
    for (clsExternalProject& item : move.externalProjects) {
        if (move.moveFailed)
            return;
        const QString name = item.oVLSFile ? item.oVLSFile->location() : QString();
        PendingExternalWrite target = databaseOf(move, item.oVLLFile, name);
        if (!target.data) {
            ReportError(move, QStringLiteral("PerformExternalProjectModifications"),
                        com::Error(repository::kProjectCannotBeOpened, QStringLiteral("PerformExternalProjectModifications"),
                                   QStringLiteral("The database of the external project %1 does not open.").arg(name)));
            return;
        }
        repository::Database& db = *target.data->database();
        // Begun before the entry is listed, so FinishExternalProjectModifications ends only
        // transactions that did begin. An error further down returns with the entry still listed
        // and leaves the rollback to that function.
        target.data->beginTransaction();
        move.pendingExternalWrites.push_back(target);
        try {
            const repository::ResultSet rows = db.run(
                QStringLiteral("SELECT E.ID, E.NAME, E.PREFIX, E.VLGUID, E.DIRECTORY, E.FILENAME, L.CONNECTATOPEN FROM %1 E, %2 L "
                               "WHERE E.ID = L.EXTERNALPROJECTID AND L.PROJECTID = ? AND E.VLGUID = ?")
                    .arg(T("VLEXTERNALPROJECTS"), T("VLPROJECTEXTERNALPROJECTS")),
                {item.ProjectKey, movedGuid});
            const auto text = [&](qsizetype r, int c) { return rows.at(r, c).isNull() ? QString() : rows.at(r, c).toString(); };
            for (qsizetype r = 0; r < rows.rowCount(); ++r) {
                if (rows.at(r, 0).toInt() != item.OriginalPointerKey)
                    continue;
                // Access keeps true as -1; the sign is dropped so that 1 is stored.
                const int32_t connect = std::abs(rows.at(r, 6).toInt());
                db.run(QStringLiteral("DELETE FROM ") + T("VLPROJECTEXTERNALPROJECTS") + QStringLiteral(" WHERE EXTERNALPROJECTID = ? AND PROJECTID = ?"),
                       {item.OriginalPointerKey, item.ProjectKey});
                // In the destination's database the record takes the moved project's own new key.
                // Elsewhere it takes NewKey, the number MakeVlExternalProjectEntry returned for
                // this external project.
                item.NewPointerKey = SameDatabase(move, item.oVLLFile, move.destLinkFile)
                                         ? move.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt()
                                         : item.NewKey;
                // The record may exist already, for instance when an earlier item in the same
                // database has made it; then only the link is added.
                if (!db.scalar(QStringLiteral("SELECT ID FROM ") + T("VLEXTERNALPROJECTS") + QStringLiteral(" WHERE ID = ?"), {item.NewPointerKey})
                         .isValid())
                    db.run(QStringLiteral("INSERT INTO ") + T("VLEXTERNALPROJECTS") +
                               QStringLiteral(" (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) VALUES (?, ?, ?, ?, ?, ?)"),
                           {item.NewPointerKey, text(r, 1), text(r, 2), movedGuid, text(r, 4), text(r, 5)});
                ModifyVlRelationshipsExternalProjectReferences(move, db, item.NewPointerKey, item.OriginalPointerKey, item.ProjectKey);
                if (!db.scalar(QStringLiteral("SELECT PROJECTID FROM ") + T("VLPROJECTEXTERNALPROJECTS") +
                                   QStringLiteral(" WHERE PROJECTID = ? AND EXTERNALPROJECTID = ?"),
                               {item.ProjectKey, item.NewPointerKey})
                         .isValid())
                    db.run(QStringLiteral("INSERT INTO ") + T("VLPROJECTEXTERNALPROJECTS") +
                               QStringLiteral(" (PROJECTID, EXTERNALPROJECTID, CONNECTATOPEN) VALUES (?, ?, ?)"),
                           {item.ProjectKey, item.NewPointerKey, connect});
                // Has to follow the new link, or the new record would count as unused and go. It
                // clears every record in this database that no project links to, including the old
                // one if the link deleted above was its last.
                db.run(QStringLiteral("DELETE FROM VLEXTERNALPROJECTS WHERE ID NOT IN (SELECT DISTINCT EXTERNALPROJECTID FROM VLPROJECTEXTERNALPROJECTS)"));
                ModifyCPSavedViews(move, target.data, item);
            }
        } catch (const com::Error& e) {
            ReportError(move, QStringLiteral("PerformExternalProjectModifications"), e);
            return;
        }
    }
}

// Ends what PerformExternalProjectModifications began, one database after the other. Each commits
// on its own: a failed commit is reported and the rest still go ahead. A failed rollback is passed
// over in silence.
void FinishExternalProjectModifications(MoveContext& move, bool commit) {
    // The list is emptied first, so a second call finds nothing to end twice.
    std::vector<PendingExternalWrite> pending = std::exchange(move.pendingExternalWrites, {});
    for (PendingExternalWrite& write : pending) {
        try {
            if (commit)
                write.data->endTransaction();
            else
                write.data->rollbackTransaction();
        } catch (const com::Error& e) {
            if (commit)
                ReportError(move, QStringLiteral("PerformExternalProjectModifications"), e);
        }
        // The move's own source and destination connections stay open.
        if (write.own) {
            try {
                write.data->closeDatabase();
            } catch (const com::Error&) {
            }
        }
    }
}

// A true result may come with an empty collection, as for a project without external links. False
// means that the source did not open, the listing was refused, the user gave up the logon, or none
// of the linked projects was collected; canceled tells the third from the others.
bool BuildExternalProjectCollection(MoveContext& move, const com::Ptr<repository::ProjectFile>& sourceFile, bool& canceled) {
    canceled = false;
    move.externalProjects.clear();
    try {
        const com::Ptr<repository::ProjectFile> link = GetVLL(sourceFile->location());
        const com::Ptr<repository::DataServices> data = link ? OpenDataSource(move, link) : nullptr;
        if (!data)
            return false;
        // Closes the source's database on every way out, including a cancel and a thrown error.
        // The destructor swallows its own errors, since one leaving it while another is unwinding
        // would end the program.
        struct Closer {
            repository::DataServices& data;
            ~Closer() {
                try {
                    data.closeDatabase();
                } catch (const com::Error&) {
                }
            }
        } closer{*data};
        const int32_t key = sourceFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
        const QString guid = sourceFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID"));
        const repository::ResultSet rows = data->database()->run(
            QStringLiteral("SELECT E.ID, E.DIRECTORY, E.FILENAME FROM %1 E, %2 L WHERE E.ID = L.EXTERNALPROJECTID AND L.PROJECTID = ?")
                .arg(T("VLEXTERNALPROJECTS"), T("VLPROJECTEXTERNALPROJECTS")),
            {key});
        if (rows.rowCount() == 0)
            return true;
        for (qsizetype r = 0; r < rows.rowCount(); ++r) {
            const QString path =
                externalProjectPath(repository::resolvedPath(rows.at(r, 1).toString(), sourceFile->folder()), rows.at(r, 2).toString());
            const com::Ptr<repository::ProjectFile> vls = GetVLS(path);
            // A link whose project file does not load is passed over, not treated as an error.
            if (!vls)
                continue;
            QString login = UnsecuredProjectLogin();
            QString password;
            if (IsSecurityEnabled(move, vls)) {
                move.window->CurrentProject = path;
                // Asks until the logon is accepted or canceled; a cancel gives up the whole
                // collection, not just this project.
                for (;;) {
                    move.window->showLogonDialog();
                    if (move.window->LoginCanceled) {
                        canceled = true;
                        return false;
                    }
                    if (IsLoginOK(move, vls))
                        break;
                    ShowInformation(move, ResourceText(5009) + u' ' + ResourceText(5016) + ResourceText(5044));
                }
                login = move.window->VeltraUID;
                password = move.window->VeltraPW;
            }
            com::LateBound project;
            try {
                project = Application(move).object("OpenProject", vls->folder() + vls->fileName(), kProjectOptionPath, login, password,
                                                   int32_t(0), kRelatedProjects);
            } catch (const com::Error& e) {
                // The outer catch sorts out these two numbers, so they pass unchanged; other
                // errors keep their number and source but gain the path and login in their text.
                if (e.number() == kNoCurrentRecord || e.number() == kProjectListRefused)
                    throw;
                // Which project would not open, and under which account.
                throw com::Error(e.number(), e.source(), ResourceText(kCannotOpenExternal, {path, login}) + u' ' + e.description());
            }
            if (!project)
                continue;
            clsExternalProject item;
            item.oVLSFile = vls;
            item.oVLLFile = GetVLL(path);
            item.oProject = project;
            item.ProjectKey = int32_t(project.get("Key").toLong());
            item.VlGUID = project.get("GUID").toString();
            item.OriginalKey = rows.at(r, 0).toInt();
            // The external project's record of the moved project.
            if (const com::Ptr<repository::DataServices> own = OpenDataSource(move, item.oVLLFile)) {
                const QVariant pointer = own->database()->scalar(
                    QStringLiteral("SELECT E.ID FROM %1 E, %2 L WHERE E.ID = L.EXTERNALPROJECTID AND L.PROJECTID = ? AND E.VLGUID = ?")
                        .arg(T("VLEXTERNALPROJECTS"), T("VLPROJECTEXTERNALPROJECTS")),
                    {item.ProjectKey, guid});
                // 0 when the external project has no record of the moved one;
                // PerformExternalProjectModifications then finds no row to change.
                item.OriginalPointerKey = pointer.isValid() ? pointer.toInt() : 0;
                own->closeDatabase();
            }
            move.externalProjects.push_back(item);
        }
        return !move.externalProjects.empty();
    } catch (const com::Error& e) {
        if (e.number() == kNoCurrentRecord)
            return true;
        if (e.number() == kProjectListRefused)
            return false;
        ReportError(move, QStringLiteral("BuildExternalProjectCollection"), e);
        return !move.externalProjects.empty();
    }
}

}  // namespace datatransport::modProjectMove
