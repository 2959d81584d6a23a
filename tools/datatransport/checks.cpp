/*
 * Answers yes-or-no questions about a project and its databases: security, login, the project's
 * GUID in the source and in the destination, and Ostrel integration. The security and login checks
 * work through the application object and close the project again afterwards. The others open a
 * database for a single query, with a connection built from one of the move's link files. In those
 * queries kNoCurrentRecord is taken as an absent row and stays silent.
 */
#include "modprojectmove.h"
#include "silentanswers.h"

#include "repository/database/database.h"

#include "vb/conversions.h"

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kGuidExists = 5020;
constexpr int32_t kDatabaseError = 30002;
constexpr int32_t kAskOstrel = 5059;
constexpr int32_t kOstrelReadyBit = 0x2;
constexpr int32_t kReferenceGuid = 3;
constexpr int32_t kReferenceProject = 5;

QString pathOf(const com::Ptr<repository::ProjectFile>& file) { return file->folder() + file->fileName(); }

// A database of the move's link files, for one check (nothing when it does not open).
com::Ptr<repository::DataServices> openForCheck(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile) {
    // Nothing comes back when the service cannot be created or the database does not open. The
    // callers then return false or an empty text and show no message of their own.
    const com::Ptr<repository::DataServices> data = CreateDataService(move);
    if (!data || !data->openDatabase(BuildConnectString(move, linkFile)))
        return {};
    return data;
}

// The value of the first row's first column of a check's statement; invalid for no row.
QVariant firstValue(repository::DataServices& data, const QString& sql, std::initializer_list<QVariant> values) {
    // The values are bound to the ? marks of the statement, so a GUID needs no quoting in the SQL
    // text.
    return data.database()->scalar(sql, values);
}

// 3021 answers silently; a negative number (a database's or a component's) shows 30002.
bool handledQuietly(MoveContext& move, const com::Error& e) {
    // True means that the error needs no further report; the callers return false in either case.
    if (e.number() == kNoCurrentRecord)
        return true;
    if (e.number() < 0) {
        ShowWarning(move, ResourceText(kDatabaseError));
        return true;
    }
    return false;
}

}  // namespace

// Security counts as off when the properties cannot be opened or read. A read error is reported as
// well.
bool IsSecurityEnabled(MoveContext& move, const com::Ptr<repository::ProjectFile>& projectFile) {
    bool enabled = false;
    try {
        const com::LateBound properties = Application(move).object("OpenProjectProperties", pathOf(projectFile), kProjectOptionPath);
        if (properties)
            enabled = vb::cBool(com::Variant(properties.object("Item", QStringLiteral("SecurityEnabled")).get("Value").toString()));
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("IsSecurityEnabled"), e);
        enabled = false;
    }
    // Closing has its own try block, so it is attempted after a failed read too, and an error in
    // it cannot change the answer already found.
    try {
        // The project is closed by its GUID ("VLGUID" only where "GUID" is missing).
        QString guid = projectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID"));
        if (guid.isEmpty())
            guid = projectFile->keyValue(QStringLiteral("Project"), QStringLiteral("VLGUID"));
        Application(move).call("CloseProject", guid, kReferenceGuid);
    } catch (const com::Error&) {
    }
    return enabled;
}

bool IsLoginOK(MoveContext& move, const com::Ptr<repository::ProjectFile>& projectFile) {
    // Declared outside the try block so that a project which opened, but then failed the
    // administrator question, can still be closed below.
    com::LateBound project;
    bool ok = false;
    try {
        project = Application(move).object("OpenProject", pathOf(projectFile), kProjectOptionPath, move.window->VeltraUID,
                                           move.window->VeltraPW, kOpenFlags, kRelatedProjects);
        // Opening is not enough: the user given by the window must also be an administrator of the
        // project.
        ok = project && project.get("IsCurrentUserAdmin").toBool();
    } catch (const com::Error& error) {
        // A failed opening is written to the log instead of being shown, and the caller gets a
        // plain false.
        logSilentFailure(QStringLiteral("IsLoginOK"), pathOf(projectFile), error);
        ok = false;
    }
    try {
        if (project)
            Application(move).call("CloseProject", project.variant(), kReferenceProject);
    } catch (const com::Error&) {
    }
    return ok;
}

QString GetProjectGUID(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile, int32_t projectKey) {
    try {
        const com::Ptr<repository::DataServices> data = openForCheck(move, linkFile);
        if (!data)
            return {};
        const QVariant guid = firstValue(*data, QStringLiteral("Select VLGUID from ") + markedTable(QStringLiteral("VLPROJECTS")) +
                                                    QStringLiteral(" where ID = ?"),
                                         {projectKey});
        // A missing row and a Null VLGUID both become an empty text, which PerformGUIDCheck does
        // not accept as a match.
        return guid.isValid() && !guid.isNull() ? guid.toString() : QString();
    } catch (const com::Error& e) {
        if (e.number() != kNoCurrentRecord)
            ReportError(move, QStringLiteral("GetProjectGUID"), e);
        return {};
    }
}

bool PerformGUIDCheck(MoveContext& move) {
    try {
        const QString guid = move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID"));
        // A missing or non-numeric key becomes 0 here, and the query then looks for the ID 0.
        const int32_t key = move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
        // The test for an empty GUID comes first. Without it a project file that has no GUID would
        // equal the empty answer for a missing row, and the check would pass.
        return !guid.isEmpty() && GetProjectGUID(move, move.sourceLinkFile, key) == guid;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("PerformGUIDCheck"), e);
        return false;
    }
}

// Looks for the source project's GUID in the destination. True stands for a GUID already there and
// also for a negative error number, in both cases after a message; a database that does not open
// gives false.
bool PerformGUIDExistsCheck(MoveContext& move) {
    try {
        const QString guid = move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID"));
        const com::Ptr<repository::DataServices> data = openForCheck(move, move.destLinkFile);
        if (!data)
            return false;
        const QVariant count = firstValue(*data, QStringLiteral("SELECT COUNT(ID) AS REQCOUNT FROM ") + markedTable(QStringLiteral("VLPROJECTS")) +
                                                     QStringLiteral(" WHERE VLGUID = ?"),
                                          {guid});
        if (count.toInt() > 0) {
            ShowInformation(move, ResourceText(kGuidExists));
            return true;
        }
        return false;
    } catch (const com::Error& e) {
        if (e.number() == kNoCurrentRecord)
            return false;
        if (e.number() < 0) {
            ShowWarning(move, ResourceText(kDatabaseError));
            // Here a database error counts as a hit, unlike in the Ostrel checks, where
            // handledQuietly is followed by false.
            return true;
        }
        ReportError(move, QStringLiteral("PerformGUIDExistsCheck"), e);
        return false;
    }
}

bool IsDBOstrelIntegratedReady(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile) {
    try {
        const com::Ptr<repository::DataServices> data = openForCheck(move, linkFile);
        if (!data)
            return false;
        // Only one bit of the flags matters: 6 (binary 110) has it and gives true, 5 (binary 101)
        // lacks it and gives false. Without a row the invalid value converts to 0, which also
        // gives false.
        return (firstValue(*data, QStringLiteral("SELECT RESERVEDFLAGS FROM ") + markedTable(QStringLiteral("VLVELTRA")), {}).toInt() &
                kOstrelReadyBit) != 0;
    } catch (const com::Error& e) {
        if (!handledQuietly(move, e))
            ReportError(move, QStringLiteral("IsDBOstrelIntegratedReady"), e);
        return false;
    }
}

bool IsProjectIntegratedWithOstrel(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile, const QString& guid) {
    try {
        const com::Ptr<repository::DataServices> data = openForCheck(move, linkFile);
        if (!data)
            return false;
        // One row in the log map with the project's GUID is enough; the number of rows makes no
        // difference.
        return firstValue(*data, QStringLiteral("SELECT COUNT(ID) AS NUM_RECS FROM ") + markedTable(QStringLiteral("VLTLOGMAP")) +
                                     QStringLiteral(" WHERE OBJECTGUID = ?"),
                          {guid})
                   .toInt() > 0;
    } catch (const com::Error& e) {
        if (!handledQuietly(move, e))
            ReportError(move, QStringLiteral("IsProjectIntegratedWithOstrel"), e);
        return false;
    }
}

// True lets the caller go on. A database that is not ready or a project that is not integrated
// passes without a question; only an integrated project asks the user, and a "no" returns false.
bool PerformOstrelIntegrationCheck(MoveContext& move) {
    // Cleared first so that a repeated check does not keep an earlier result.
    // RemoveProjectFromSource reads this flag to decide whether to write a change log entry.
    move.ostrelIntegrated = false;
    if (!IsDBOstrelIntegratedReady(move, move.sourceLinkFile))
        return true;
    if (!IsProjectIntegratedWithOstrel(move, move.sourceLinkFile,
                                       move.sourceProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("GUID"))))
        return true;
    // Set before the question, so it stays true whichever way the user answers.
    move.ostrelIntegrated = true;
    return move.window->askYesNo(ResourceText(kAskOstrel));
}

}  // namespace datatransport::modProjectMove
