#include "modprojectmove.h"
#include "moveinterruption.h"

#include "repository/database/database.h"

namespace datatransport::modProjectMove {

void RunMoveSequence(MoveContext& move, const std::function<void()>& afterWait, const std::function<void()>& afterMove) {
    const MoveInterruption interruption;
    ExecuteMove(move);
    if (!move.moveFailed && move.moveCompleted)
        PerformExternalProjectModifications(move);
    if (move.moveFailed)
        move.moveCompleted = false;
    // Wait for the destination: its open transactions are ended, the external repointing held
    // on the move's own connection aside.
    if (move.destData) {
        int32_t held = 0;
        for (const PendingExternalWrite& write : move.pendingExternalWrites)
            held += write.data == move.destData ? 1 : 0;
        while (move.destData->transactionCount() > held) {
            move.destData->endTransaction();
            move.window->processEvents();
        }
    }
    if (afterWait)
        afterWait();
    if (!move.moveCompleted) {
        FinishExternalProjectModifications(move, false);
        RemovePartialCopy(move);
    }
    if (!move.moveFailed) {
        if (IsProjectMSAccess(move, move.sourceData))
            PerformAccessFileModifications(move);
        reachKillPoint(QStringLiteral("copied"));
        // The last check of an interruption: after the rewrite the move finishes. What the
        // revision says is journaled first, so that a run settling a kill after the rewrite
        // writes it.
        try {
            MoveInterruption::stopIfInterrupted();
        } catch (const com::Error& e) {
            ReportError(move, QStringLiteral("RunMoveSequence"), e);
        }
        try {
            if (move.journal && !move.moveFailed)
                move.journal->recordRevision(move.window->caption(), move.window->preReport());
        } catch (const com::Error& e) {
            ReportError(move, QStringLiteral("WriteVLSModifications"), e);
        }
        if (!move.moveFailed)
            WriteVLSModifications(move);
        if (!move.moveFailed)
            reachKillPoint(QStringLiteral("rewritten"));
        if (move.moveFailed) {
            FinishExternalProjectModifications(move, false);
            RemovePartialCopy(move);
        } else {
            FinishExternalProjectModifications(move, true);
            RemoveProjectFromSource(move);
            EndMoveJournal(move);
            if (!move.moveFailed)
                WriteRevision(move, move.window->caption(), move.window->preReport());
        }
    }
    if (!move.moveFailed && move.destKind != kKindMSAccess)
        DeleteDestinationMDBFiles(move);
    if (!move.moveFailed)
        DeleteNTDFile(move);
    // The closing report tells what happened, rewrite and source removal included.
    if (afterMove)
        afterMove();
    // Released whatever happens, every failure passed over.
    FinishExternalProjectModifications(move, false);
    ReleaseSourceLock(move);
    for (com::Ptr<repository::DataServices>* data : {&move.sourceData, &move.destData}) {
        try {
            if (*data)
                (*data)->closeDatabase();
        } catch (const com::Error&) {
        }
        *data = nullptr;
    }
    move.sourceProjectFile = nullptr;
    move.destProjectFile = nullptr;
}

}  // namespace datatransport::modProjectMove
