// Choose on the project-files step: the destination database from the database set-up dialog.
#include "modprojectmove.h"

#include "repository/database/errors.h"
#include "repository/generalservices/projectfile.h"
#include "repository/project/projectfile.h"

#include <QDir>
#include <QFileInfo>

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kSameDatabase = 5037;
constexpr int32_t kSetUpFailed = 5043;
// The cast turns the unsigned hexadecimal value into the negative 32-bit number that an error's
// number() is compared with.
constexpr int32_t kSetUpFailedNumber = int32_t(0x8004426A);

constexpr int32_t kAccessKind = 1;
constexpr int32_t kOracleKind = 3;
constexpr int32_t kSqlServerKind = 5;
constexpr int32_t kProjectDatabaseKind = 7;
constexpr int32_t kSqliteDestination = 4015;

// The kind's text; kind 7 names the engine and the database the link file names.
QString kindText(int32_t kind, const repository::ProjectFile& linkFile) {
    switch (kind) {
    case kAccessKind:
        return QStringLiteral("Microsoft Access");
    case kOracleKind:
        return QStringLiteral("Oracle");
    case kSqlServerKind:
        return QStringLiteral("SQL Server");
    case kProjectDatabaseKind:
        // Settings that cannot be read only cost the description: the choice stands and the box
        // shows "Unknown".
        try {
            const repository::ConnectionSettings settings = repository::linkFileSettings(linkFile.profile());
            if (settings.engine != repository::Engine::SQLite)
                return settings.describe();
            // The file's name first: a long folder is what the box cuts.
            const QFileInfo file(settings.databasePath);
            // On Windows, C:/data/base.db gives the two values base.db and C:\data.
            return ResourceText(kSqliteDestination, {file.fileName(), QDir::toNativeSeparators(file.path())});
        } catch (const repository::DbError&) {
            return QStringLiteral("Unknown");
        }
    default:
        return QStringLiteral("Unknown");
    }
}

}  // namespace

bool Choose(MoveContext& move, ProjectSelection& selection, const DatabaseChooser& chooseDatabase) {
    // The old destination goes before the dialog opens, so a cancelled or failed dialog leaves
    // none behind. The files are deleted first because DeleteTempFiles still needs the old kind
    // and link file.
    DeleteTempFiles(move);
    move.destKind = 0;
    move.destLinkFile = nullptr;
    try {
        // The dialog reports the kind through this variable. If it raises an error, neither
        // assignment to move takes place, and kind 0 with no link file remains.
        int32_t kind = 0;
        move.destLinkFile = chooseDatabase(move.destProjectFile ? move.destProjectFile->location() : QString(), kind);
        move.destKind = kind;
    } catch (const com::Error& e) {
        ShowWarning(move, e.number() == kSetUpFailedNumber ? ResourceText(kSetUpFailed) : e.description());
        return false;
    }
    // No link file means that nothing was chosen, so this ends without a warning.
    if (!move.destLinkFile) {
        selection.nextEnabled = false;
        return false;
    }
    // A project cannot move into the database it already lives in. The refused link file stays in
    // move until the next Choose or Browse clears it; the disabled Next button and the false
    // result hold the user back.
    if (move.sourceLinkFile && IsSameDatabase(*move.sourceLinkFile, *move.destLinkFile)) {
        ShowWarning(move, ResourceText(kSameDatabase));
        selection.nextEnabled = false;
        return false;
    }
    selection.destinationTypeText = kindText(move.destKind, *move.destLinkFile);
    selection.nextEnabled = true;
    return true;
}

}  // namespace datatransport::modProjectMove
