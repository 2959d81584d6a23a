#include "repository/model/projectopener.h"

#include "repository/database/connectionsettings.h"
#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/toollock.h"
#include "repository/project/movesettlement.h"

#include <QFile>
#include <QLoggingCategory>

namespace repository {
namespace {

Q_LOGGING_CATEGORY(lcMoveSettle, "vl.repository.model.open")

// The settling finishes the data transport's move, and holds the project under its code.
const QString kDataTransportCode = QStringLiteral("DTCW");

std::shared_ptr<Database> openMoveDatabase(const QString& connection) {
    return Database::open(ConnectionSettings::fromConnectionText(connection));
}

}  // namespace

void ProjectOpener::settleKilledMove(Project& project, const QString& path) {
    const QString journal = MoveJournal::pathFor(path);
    if (!QFile::exists(journal) || MoveJournal::writtenHere(journal))
        return;
    // Held while it settles, so that another process's open for writing meanwhile is refused as
    // during the move. A lock this process holds already (one of its tools) is enough.
    std::unique_ptr<ToolLock> hold;
    try {
        hold = ToolLock::take(path, kDataTransportCode);
    } catch (const com::Error&) {
        refuseWhileToolHolds(path);
    }
    try {
        const std::optional<MoveSettlement> settled = settleMoveJournal(path, openMoveDatabase);
        if (!settled)
            return;
        // The revision the killed move owed, written into the project as it now opens, before the
        // journal goes, so that a failed save leaves the journal for the next open.
        if (settled->revision) {
            project.setVersionLabel(settled->revision->first);
            project.setVersionReason(settled->revision->second);
            project.save();
        }
        MoveJournal::remove(settled->journal);
        if (settled->outcome == MoveSettlement::Outcome::DestinationGone)
            qCWarning(lcMoveSettle).noquote() << settled->droppedLine();
    } catch (const com::Error& e) {
        raiseModelError(modelerr::ProjectCannotOpen, "Application", "OpenProject",
                        QStringLiteral("The project %1 cannot be opened: %2").arg(path, e.description()));
    }
}

}  // namespace repository
