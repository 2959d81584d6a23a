/*
 * Opens, locks and releases the project files and databases that a move works on. OpenDataSource
 * takes its connect string from BuildConnectString and its service from CreateDataService, and
 * returns null if either is empty or the database does not open. A com::Error is caught where it
 * arises and becomes a report, a message box or a log entry, so callers have to test for an empty
 * or null result. UnloadObjects is the counterpart that empties the MoveContext again.
 */
#include "modprojectmove.h"
#include "silentanswers.h"

#include "repository/generalservices/files.h"
#include "repository/generalservices/veltratools.h"

#include "vb/conversions.h"


namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kTitle = 106;
constexpr int32_t kProjectInUse = 5000;
constexpr int32_t kCloseAndRetry = 5006;
const QString kLockToolCode = QStringLiteral("DTCW");
constexpr int32_t kLockMode = 2;

}  // namespace

// BuildConnectString passes this marker on and markedTable puts it before table names; both take
// it from here so that they agree.
QString marker() { return QStringLiteral("\x05\x01\x06"); }

QString markedTable(const QString& table) { return marker() + table; }

com::Ptr<repository::DataServices> CreateDataService(MoveContext& move) {
    try {
        return com::makeObject<repository::DataServices>();
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("CreateDataService"), e);
        return {};
    }
}

QString BuildConnectString(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile) {
    try {
        const repository::Files files;
        return files.getConnectString(com::Variant(linkFile), com::Variant(marker()), 0, 0, 0, 0);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("BuildConnectString"), e);
        return {};
    }
}

com::Ptr<repository::DataServices> OpenDataSource(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile) {
    try {
        const QString connection = BuildConnectString(move, linkFile);
        // An empty string ends the attempt before a service is created. If an error caused it,
        // BuildConnectString has already reported that.
        if (connection.isEmpty())
            return {};
        com::Ptr<repository::DataServices> data = CreateDataService(move);
        // A plain false from openDatabase gives null without a report here; only a thrown error is
        // reported.
        if (data && data->openDatabase(connection))
            return data;
        return {};
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("OpenDataSource"), e);
        return {};
    }
}

// Can be called on a context that is only partly filled or already emptied, since null data
// services are skipped.
void UnloadObjects(MoveContext& move) {
    try {
        for (com::Ptr<repository::DataServices>* data : {&move.sourceData, &move.destData}) {
            // The connection is closed explicitly, because dropping this pointer would not end it
            // while another holder remains.
            if (*data)
                (*data)->closeDatabase();
            *data = nullptr;
        }
        move.sourceProjectFile = nullptr;
        move.destProjectFile = nullptr;
        move.sourceLinkFile = nullptr;
        move.destLinkFile = nullptr;
        // The lock and the external projects the checks opened go with the rest.
        move.sourceLock = nullptr;
        ReleaseExternalProjects(move);
        // Old mappings must not be applied to the keys of a later move that uses the same context.
        move.keyMaps = KeyMaps{};
        move.overflowHistoryWritten.clear();
        move.pendingThreadLinks.clear();
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("UnloadObjects"), e);
    }
}

bool IsProjectMSAccess(MoveContext& move, const com::Ptr<repository::DataServices>& data) {
    try {
        // A missing data service counts as Access here, whereas an error while asking for the kind
        // gives false.
        return !data || data->databaseKind() == kKindMSAccess;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("IsProjectMSAccess"), e);
        return false;
    }
}

// Cuts the path after its last slash of either kind, so "C:\plans\a.vls" gives "C:\plans\". A bare
// file name means the current folder. An error is reported under the name of
// OtherUsersPresentInProject and gives an empty list.
std::vector<repository::SessionMarker::Session> SessionsInProjectFolder(MoveContext& move, const QString& projectFilePath) {
    try {
        const qsizetype slash = std::max(projectFilePath.lastIndexOf(u'\\'), projectFilePath.lastIndexOf(u'/'));
        return repository::SessionMarker::liveEntries(slash < 0 ? QStringLiteral(".") : projectFilePath.left(slash + 1));
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("OtherUsersPresentInProject"), e);
        return {};
    }
}

bool OtherUsersPresentInProject(MoveContext& move, const QString& projectFilePath) {
    return !SessionsInProjectFolder(move, projectFilePath).empty();
}

// Returns the locked project file, or null if no lock was obtained. Whatever com::Error the lock
// raises, the user is told that the project is in use and asked to close it and retry.
com::Ptr<repository::ProjectFile> LockProject(MoveContext& move, const QString& projectFilePath) {
    try {
        const repository::VeltraTools tools;
        return tools.lockProjectFile(projectFilePath, kLockToolCode, kLockMode, 0, QString(), com::Variant());
    } catch (const com::Error&) {
        // The message callback may be unset; the null result is then the only sign of the failure.
        if (move.showMessage)
            move.showMessage(ResourceText(kTitle), ResourceText(kProjectInUse) + QStringLiteral("\r\n") + ResourceText(kCloseAndRetry),
                             ui::msgbox::Information);
        return {};
    }
}

// Takes no MoveContext, so an error cannot be reported to the move; it goes to the silent log with
// the path, and the caller gets null.
com::Ptr<repository::ProjectFile> GetVLS(const QString& projectFilePath) {
    try {
        return repository::Files().retrieveVlsFile(projectFilePath);
    } catch (const com::Error& error) {
        logSilentFailure(QStringLiteral("GetVLS"), projectFilePath, error);
        return {};
    }
}

com::Ptr<repository::ProjectFile> GetVLL(const QString& projectFilePath) {
    try {
        return repository::Files().projectFileFromText(projectFilePath);
    } catch (const com::Error& error) {
        logSilentFailure(QStringLiteral("GetVLL"), projectFilePath, error);
        return {};
    }
}

// Cuts at the last dot, so "plan.old.vls" gives "plan.old". A name without a dot gives an empty
// text, not the name itself.
QString RemoveFileExtension(MoveContext& move, const com::Variant& name) {
    try {
        const QString text = vb::cStr(name);
        const qsizetype dot = text.lastIndexOf(u'.');
        return dot < 0 ? QString() : text.left(dot);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("RemoveFileExtension"), e);
        return {};
    }
}

}  // namespace datatransport::modProjectMove
