/*
 * Carries out the application object's late-bound commands by passing them to a shared session,
 * which holds the open schedules, the dialogs and the window state. Commands that need a schedule
 * fetch it through activeSchedule(), which raises when none is open, while a cancelled dialog
 * comes back as False. Both save commands end in saveTo(), and fileClose() may run fileSave()
 * first. The functions at the end create the single session and the single application built on
 * it.
 */
#include "office/project/projectapplication.h"

#include "office/project/projecterrors.h"
#include "office/project/projectschedule.h"
#include "office/project/projecttasks.h"

#include <QCoreApplication>

namespace office::project {

// The reference carries no ownership, so use it within the current call and not after the session
// has closed the schedule.
Schedule& ProjectApplication::activeSchedule() const {
    Schedule* active = session()->active();
    if (!active)
        raise(kErrNoSchedule, QStringLiteral("No project is open."));
    return *active;
}

// Asks the session directly instead of through activeSchedule(), because having no open schedule
// is a valid answer here and must not raise.
com::Variant ProjectApplication::activeProject() const {
    const std::shared_ptr<Schedule> active = session()->activeShared();
    if (!active)
        return com::Variant::nothing();
    return com::Variant(com::Ptr<com::Dispatchable>(com::makeObject<ProjectDocument>(session(), active)));
}

// With no schedule open this still returns an object, built on an empty weak pointer. A selection
// the client keeps does not hold a closed schedule alive.
com::Ptr<com::Dispatchable> ProjectApplication::activeSelection() const {
    return com::makeObject<ProjectSelection>(session(), std::weak_ptr<Schedule>(session()->activeShared()));
}

com::Ptr<com::Dispatchable> ProjectApplication::projects() const { return com::makeObject<ProjectDocuments>(session()); }

// Neither argument is read, so the effect is the same as appRestore().
bool ProjectApplication::appExecute(const com::Variant&, const com::Variant&) {
    session()->setWindowState(WindowState::Normal);
    return true;
}

bool ProjectApplication::appRestore() {
    session()->setWindowState(WindowState::Normal);
    return true;
}

bool ProjectApplication::appMinimize() {
    session()->setWindowState(WindowState::Minimized);
    return true;
}

bool ProjectApplication::fileNew(com::Optional<bool> summaryInfo) {
    // A missing argument counts as False. The question comes before newSchedule() so that Cancel
    // leaves the session as it was.
    if (summaryInfo.value_or(false)) {
        if (!session()->askSummaryInfo())
            return false;  // cancelled: nothing changes
    }
    session()->newSchedule();
    return true;
}

bool ProjectApplication::fileOpen(const com::Variant& name, const com::Variant&) {
    const com::Variant& given = name.value();
    std::optional<QString> path;
    // A missing, empty or zero-length name leads to the dialog; any other text is taken as the
    // path without asking.
    if (given.isMissing() || given.isEmpty() || given.toString().isEmpty())
        path = session()->askOpen();
    else
        path = given.toString();
    if (!path || path->isEmpty())
        return false;
    session()->open(*path);
    return true;
}

// Takes an optional so that the result of askSave() can be passed straight in: no path means the
// dialog was cancelled, and nothing is written.
bool ProjectApplication::saveTo(Schedule& schedule, std::optional<QString> path) {
    if (!path || path->isEmpty())
        return false;
    session()->save(schedule, *path);
    return true;
}

bool ProjectApplication::fileSave() {
    Schedule& schedule = activeSchedule();
    // A read-only schedule is treated like one without a file: the dialog asks for a path instead
    // of writing to its own.
    if (schedule.path().isEmpty() || schedule.readOnly())
        return saveTo(schedule, session()->askSave(schedule.name()));
    return saveTo(schedule, schedule.path());
}

bool ProjectApplication::fileSaveAs(const com::Variant& name) {
    Schedule& schedule = activeSchedule();
    const com::Variant& given = name.value();
    if (given.isMissing() || given.isEmpty() || given.toString().isEmpty())
        return saveTo(schedule, session()->askSave(schedule.name()));
    return saveTo(schedule, given.toString());
}

bool ProjectApplication::fileClose(com::Optional<int32_t> save, com::Optional<bool>) {
    constexpr int32_t kSave = 1;
    Schedule& schedule = activeSchedule();
    // Only 1 saves; 0, 2 and a missing argument close at once. Saving must come before close(),
    // and a cancelled save dialog leaves the schedule open.
    if (save.value_or(0) == kSave && !fileSave())
        return false;
    session()->close(schedule);
    return true;
}

bool ProjectApplication::outlineShowAllTasks() {
    // Called only for its check: it raises when no schedule is open.
    activeSchedule();
    return true;  // the model shows every row at all times
}

bool ProjectApplication::selectRow(com::Optional<int32_t> row, com::Optional<bool> rowRelative) {
    Schedule& schedule = activeSchedule();
    int target = row.value_or(0);
    if (rowRelative.value_or(true)) {
        // A relative move counts from the first selected row, or from row 1 when nothing is
        // selected. With row 4 first, an argument of 2 gives 6; with no selection it gives 3.
        const std::vector<int> selected = schedule.selectedRows();
        target += selected.empty() ? 1 : selected.front();
    }
    // Checked before select(), so a target outside the schedule leaves the selection unchanged.
    if (!schedule.isRow(target))
        raise(kErrArgument, QStringLiteral("The argument value is not valid."));
    schedule.select({target});
    session()->notify();
    return true;
}

void ProjectApplication::quit(const com::Variant&) {
    // Closes without saving. The loop relies on close() taking the schedule out of the active
    // place; otherwise it would not end.
    while (Schedule* active = session()->active())
        session()->close(*active);
    // Queued, so the event loop is told to quit only after this call has returned to it.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

const com::DispatchTable& ProjectApplication::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectApplication>(QStringLiteral("Application"))
        .get("Name", &ProjectApplication::name, com::kDispIdValue)
        .get("Version", &ProjectApplication::version)
        .get("Caption", &ProjectApplication::caption)
        .get("ActiveProject", &ProjectApplication::activeProject)
        .get("ActiveSelection", &ProjectApplication::activeSelection)
        .get("Projects", &ProjectApplication::projects)
        .method("AppExecute", &ProjectApplication::appExecute)
        .method("AppRestore", &ProjectApplication::appRestore)
        .method("AppMinimize", &ProjectApplication::appMinimize)
        .method("FileNew", &ProjectApplication::fileNew)
        .method("FileOpen", &ProjectApplication::fileOpen)
        .method("FileSave", &ProjectApplication::fileSave)
        .method("FileSaveAs", &ProjectApplication::fileSaveAs)
        .method("FileClose", &ProjectApplication::fileClose)
        .method("OutlineShowAllTasks", &ProjectApplication::outlineShowAllTasks)
        .method("SelectRow", &ProjectApplication::selectRow)
        .method("Quit", &ProjectApplication::quit);
    return table;
}

std::shared_ptr<ProjectSession> processSession() {
    static const std::shared_ptr<ProjectSession> session = std::make_shared<ProjectSession>();
    return session;
}

// Built on processSession(), so code that uses the session directly works on the same schedules as
// the automation client.
com::Ptr<ProjectApplication> processApplication() {
    static const com::Ptr<ProjectApplication> application = com::makeObject<ProjectApplication>(processSession());
    return application;
}

}  // namespace office::project
