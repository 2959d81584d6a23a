// Browse on the project-files step: the chosen project file checked and opened twice (source
// and target), every earlier destination choice discarded.
#include "modprojectmove.h"

#include "repository/generalservices/projectfile.h"
#include "repository/project/databaseupgrade.h"
#include "repository/project/datastoreservices.h"

#include <QFileInfo>

namespace datatransport::modProjectMove {
namespace {

// States of the database behind the project file: ready and accepted let it through, and the
// others select the warning.
constexpr int32_t kStateReady = 0;
constexpr int32_t kStateAccepted = 5;
constexpr int32_t kStateTablesMissing = 4;
constexpr int32_t kStateCannotOpen = 99;
constexpr int32_t kFileDatabaseType = 1;

constexpr int32_t kNeedsUpgrade = 5041;
constexpr int32_t kCannotOpen = 5042;
constexpr int32_t kOtherState = 5057;
constexpr int32_t kOtherStateFileDatabase = 5058;
constexpr int32_t kNoLinkFile = 5038;
constexpr int32_t kSecondOpenFailed = 5039;
constexpr int32_t kProjectFileReadOnly = 5054;
constexpr int32_t kLinkFileReadOnly = 5055;
constexpr int32_t kMakeWritable = 5056;
constexpr int32_t kCannotReadProjectFile = 5013;

// Judges by the owner's write permission alone.
bool readOnly(const QString& path) {
    return !QFileInfo(path).permission(QFileDevice::WriteOwner);
}

// ("Project", "Directory") takes the file's own location.
void noteDirectory(repository::ProjectFile& file) {
    file.setValue(QStringLiteral("Project"), QStringLiteral("Directory"), file.location(), {}, {});
}

// Checks in order: database state, link file, write permission, then the two openings of the
// project file. The first failed check shows its warning and returns false; values stored in move
// and selection up to then stay, and Browse decides which of them to drop.
bool examine(MoveContext& move, ProjectSelection& selection, const QString& path) {
    const int32_t state = repository::DatabaseUpgrade().getDatabaseState(path);
    // Opened before the state is judged, because both the warning for other states and the
    // creation of a link file need it.
    const com::Ptr<repository::Datastore> datastore = repository::DatastoreServices().openDatastore(path);
    if (state != kStateReady && state != kStateAccepted) {
        if (state == kStateTablesMissing)
            ShowWarning(move, ResourceText(kNeedsUpgrade));
        else if (state == kStateCannotOpen)
            ShowWarning(move, ResourceText(kCannotOpen));
        else
            ShowWarning(move, ResourceText(datastore && datastore->type() == kFileDatabaseType ? kOtherStateFileDatabase : kOtherState,
                                               {QFileInfo(path).fileName()}));
        return false;
    }
    // From here the path counts as the source location, even when a later check fails.
    selection.sourceLocation = path;
    selection.chooseEnabled = true;
    move.sourceLinkFile = GetVLL(path);
    // When GetVLL finds no link file, the datastore is asked to create one; the warning follows
    // only if that gives nothing either.
    if (!move.sourceLinkFile && datastore)
        move.sourceLinkFile = datastore->createDBLinkFile(true);
    if (!move.sourceLinkFile) {
        ShowWarning(move, ResourceText(kNoLinkFile, {path}));
        return false;
    }
    if (readOnly(path)) {
        ShowWarning(move, ResourceText(kProjectFileReadOnly, {path}) + ResourceText(kMakeWritable));
        return false;
    }
    if (readOnly(move.sourceLinkFile->location())) {
        ShowWarning(move, ResourceText(kLinkFileReadOnly, {move.sourceLinkFile->location()}) + ResourceText(kMakeWritable));
        return false;
    }
    move.sourceProjectFile = GetVLS(path);
    if (!move.sourceProjectFile) {
        ShowWarning(move, ResourceText(kCannotReadProjectFile));
        return false;
    }
    noteDirectory(*move.sourceProjectFile);
    // The destination starts from the same path as the source. Choose later passes this file's
    // location to the database dialog.
    move.destProjectFile = GetVLS(path);
    if (!move.destProjectFile) {
        ShowWarning(move, ResourceText(kSecondOpenFailed, {path}));
        return false;
    }
    noteDirectory(*move.destProjectFile);
    return true;
}

}  // namespace

// An empty chosenPath skips the examination and its failure handling, so the project files already
// held mostly stay, but the destination choice is discarded all the same.
bool Browse(MoveContext& move, ProjectSelection& selection, const QString& chosenPath) {
    bool passed = false;
    if (!chosenPath.isEmpty()) {
        try {
            passed = examine(move, selection, chosenPath);
        } catch (const com::Error& e) {
            ReportError(move, QStringLiteral("Browse"), e);
        }
    }
    // The source file is dropped only while no location has been stored.
    if (selection.sourceLocation.isEmpty() && !passed)
        move.sourceProjectFile = nullptr;
    if (!chosenPath.isEmpty() && !passed) {
        selection.chooseEnabled = false;
        move.destProjectFile = nullptr;
    }
    selection.nextEnabled = false;
    selection.destinationTypeText.clear();
    // Has to run before the kind and the link file are cleared: it acts only for the Access kind,
    // and it spares a database that a link file still names.
    DeleteTempFiles(move);
    move.destKind = 0;
    move.destLinkFile = nullptr;
    return passed;
}

}  // namespace datatransport::modProjectMove
