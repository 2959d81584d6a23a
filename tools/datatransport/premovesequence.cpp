// The step driver's sequence on entering the pre-move report with Next: the checks, the
// project logon, the write test, the lock, the external projects and the Ostrel question.
#include "modprojectmove.h"

#include "repository/generalservices/projectfile.h"

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kNoProjectChosen = 5003;
constexpr int32_t kProjectInUse = 5000;
constexpr int32_t kOtherUsersPresent = 5002;
constexpr int32_t kCloseEverywhere = 5006;
constexpr int32_t kOpenInProgram = 5061;
constexpr int32_t kOpen = 5062;
constexpr int32_t kNoSessionFile = 5063;
constexpr int32_t kLogonRefused = 5009;
constexpr int32_t kCannotWrite = 5013;
constexpr int32_t kGuidMismatch = 5014;
constexpr int32_t kExternalProjectsFailed = 5022;
constexpr auto kLineBreak = "\r\n";

// The project logon, asked again after each refusal until it passes or is cancelled.
bool logOn(MoveContext& move) {
    WizardWindow& window = *move.window;
    window.CurrentProject = move.sourceProjectFile->folder() + move.sourceProjectFile->fileName();
    for (;;) {
        window.showLogonDialog();
        window.processEvents();
        if (window.LoginCanceled)
            return false;
        if (IsLoginOK(move, move.sourceProjectFile))
            return true;
        ShowInformation(move, ResourceText(kLogonRefused));
    }
}

// One line for each entry: who has which project open in which program.
QString sessionLines(const std::vector<repository::SessionMarker::Session>& sessions) {
    QString lines;
    for (const repository::SessionMarker::Session& session : sessions) {
        const QString project = session.projectFile.isEmpty() ? session.fileName : session.projectFile;
        if (!session.marker || !session.readable)
            lines += ResourceText(kNoSessionFile, {session.fileName});
        else if (session.program.isEmpty())
            lines += ResourceText(kOpen, {session.user, project});
        else
            lines += ResourceText(kOpenInProgram, {session.user, project, session.program});
        lines += QLatin1String(kLineBreak);
    }
    return lines;
}

}  // namespace

void ReleaseExternalProjects(MoveContext& move) {
    for (clsExternalProject& project : move.externalProjects) {
        try {
            if (project.oProject)
                project.oProject.call("CloseProject");
        } catch (const com::Error&) {
            // A project that will not close is released with the collection.
        }
    }
    move.externalProjects.clear();
}

namespace {

// Text 5000 with who has which project of the folder open, when anyone has.
bool NoOtherUsersPresent(MoveContext& move, const QString& path) {
    const std::vector<repository::SessionMarker::Session> sessions = SessionsInProjectFolder(move, path);
    if (sessions.empty())
        return true;
    ShowInformation(move, ResourceText(kProjectInUse) + QLatin1String(kLineBreak) + ResourceText(kOtherUsersPresent) +
                              QLatin1String(kLineBreak) + sessionLines(sessions) + ResourceText(kCloseEverywhere));
    return false;
}

}  // namespace

bool SelectStepOK(MoveContext& move) {
    const QString path = move.window->sourceLocation();
    if (path.isEmpty()) {
        ShowInformation(move, ResourceText(kNoProjectChosen));
        return false;
    }
    return NoOtherUsersPresent(move, path);
}

bool RunPreMoveSequence(MoveContext& move) {
    // A new attempt starts clear of an earlier attempt's failure.
    move.moveFailed = false;
    move.errorText.clear();
    move.sourceKeptText.clear();
    WizardWindow& window = *move.window;
    const QString path = window.sourceLocation();

    bool goOn = SelectStepOK(move);
    if (goOn)
        goOn = SettleMoveJournal(move, path);
    if (goOn && !PerformGUIDCheck(move)) {
        ShowInformation(move, ResourceText(kGuidMismatch));
        goOn = false;
    }
    if (goOn && PerformGUIDExistsCheck(move))
        goOn = false;
    if (goOn) {
        if (IsSecurityEnabled(move, move.sourceProjectFile)) {
            goOn = logOn(move);
        } else {
            // No logon: the move opens the project under the tools' account, as it opens partners.
            window.VeltraUID = UnsecuredProjectLogin();
            window.VeltraPW.clear();
        }
    }
    if (goOn) {
        window.PW = window.VeltraPW;
        window.UserID = window.VeltraUID;
        // The revision of an earlier move settled above, written under this logon.
        if (move.owedRevision) {
            WriteRevision(move, move.owedRevision->first, move.owedRevision->second);
            move.owedRevision.reset();
        }
        if (!CanWriteProjectFile(path)) {
            ShowInformation(move, ResourceText(kCannotWrite));
            goOn = false;
        }
    }
    if (goOn) {
        move.sourceLock = LockProject(move, path);
        goOn = bool(move.sourceLock);
        // A session that opened after the first look and before the lock is found now: from
        // here on every other open for writing sees the lock and is refused.
        if (goOn)
            goOn = NoOtherUsersPresent(move, path);
    }
    if (goOn) {
        bool canceled = false;
        if (!BuildExternalProjectCollection(move, move.sourceProjectFile, canceled)) {
            if (!canceled)
                ShowInformation(move, ResourceText(kExternalProjectsFailed));
            goOn = false;
        }
    }
    if (goOn && !PerformOstrelIntegrationCheck(move))
        goOn = false;
    if (!goOn) {
        ReleaseExternalProjects(move);
        DeleteTempFiles(move);
        ReleaseSourceLock(move);
        return false;
    }
    window.setPreReport(PreparePreReport(move));
    return true;
}

}  // namespace datatransport::modProjectMove
