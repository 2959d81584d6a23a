/*
 * Implements the root object a late-bound caller starts from: its members are found through
 * dispatchTable and work on one ExcelSession, which the workbook and chart objects made here
 * share. The session is also listed in the global ExcelEnvironment, whose mutex guards that list
 * and the fault plan. Quit ends the session's workbooks, though callers may still hold objects for
 * them.
 */
#include "office/excelapplication.h"

#include "office/excelcharts.h"
#include "office/excelenvironment.h"
#include "office/excelerrors.h"
#include "office/excelworkbook.h"
#include "office/excelworkbooks.h"
#include "office/workbookfile.h"

#include "ui/services.h"

#include <QDir>
#include <QTemporaryFile>

namespace office {

ExcelApplication::ExcelApplication() : ExcelObject(std::make_shared<ExcelSession>()) {
    ExcelEnvironment& environment = excelEnvironment();
    std::lock_guard lock(environment.mutex);
    // Checked before the session is listed, so a refused creation leaves no trace in the
    // environment.
    if (environment.faults.refuseCreation)
        throw com::Error(com::kErrCantCreateObject);
    environment.applications.push_back(session());
    // Drops the oldest entry from the list only; an application still in use keeps its own
    // reference to its session.
    if (environment.applications.size() > ExcelEnvironment::kKeptApplications)
        environment.applications.erase(environment.applications.begin());
}

QString ExcelApplication::version() const {
    ExcelEnvironment& environment = excelEnvironment();
    std::lock_guard lock(environment.mutex);
    return environment.faults.version.isEmpty() ? environment.version : environment.faults.version;
}

void ExcelApplication::setVisible(bool on) {
    ExcelSession& s = *session();
    // Taken before the flag is overwritten: setting True twice shows nothing the second time.
    const bool showing = on && !s.visible;
    s.visible = on;
    if (!showing)
        return;
    for (const auto& workbook : s.workbooks) {
        if (!workbook->path.isEmpty() || !workbook->shownFile.isEmpty())
            continue;
        QTemporaryFile file(QDir(QDir::tempPath()).filePath(workbook->name + QStringLiteral("-XXXXXX.xlsx")));
        // The file must outlive this object, because another program opens it later.
        file.setAutoRemove(false);
        if (!file.open())
            raiseRefused(QStringLiteral("No temporary file could be made to show %1.").arg(workbook->name));
        // Closed first, since writeWorkbookFile writes by name; the name stays available after
        // closing.
        file.close();
        writeWorkbookFile(*workbook, file.fileName());
        workbook->shownFile = file.fileName();
        s.shownFiles << file.fileName();
        // The path is recorded before this call, so a workbook whose program could not start
        // counts as shown and is not written again.
        if (!ui::Services::current().documents().open(file.fileName()))
            raiseRefused(QStringLiteral("No program could be started to show the workbook; it is saved as %1.")
                             .arg(file.fileName()));
    }
}

com::Ptr<com::Dispatchable> ExcelApplication::workbooks() { return com::makeObject<ExcelWorkbooks>(session()); }

com::Ptr<com::Dispatchable> ExcelApplication::charts() {
    std::shared_ptr<WorkbookModel> workbook = session()->activeWorkbook();
    if (!workbook)
        raiseRefused(QStringLiteral("Unable to get the Charts property of the Application class: no workbook is open."));
    return com::makeObject<ExcelCharts>(session(), std::move(workbook));
}

com::Ptr<com::Dispatchable> ExcelApplication::activeWorkbook() {
    std::shared_ptr<WorkbookModel> workbook = session()->activeWorkbook();
    if (!workbook)
        return {};
    return com::makeObject<ExcelWorkbook>(session(), std::move(workbook));
}

void ExcelApplication::quit() {
    // Objects held by callers share these models, so each is marked closed before the list lets go
    // of it.
    for (const auto& workbook : session()->workbooks)
        workbook->closed = true;
    session()->workbooks.clear();
    session()->quit = true;
}

const com::DispatchTable& ExcelApplication::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelApplication>(QStringLiteral("Application"))
        .get("Version", &ExcelApplication::version)
        .get("Visible", &ExcelApplication::visible)
        .let("Visible", &ExcelApplication::setVisible)
        .get("ScreenUpdating", &ExcelApplication::screenUpdating)
        .let("ScreenUpdating", &ExcelApplication::setScreenUpdating)
        .get("Workbooks", &ExcelApplication::workbooks)
        .get("DisplayAlerts", &ExcelApplication::displayAlerts)
        .let("DisplayAlerts", &ExcelApplication::setDisplayAlerts)
        .get("Charts", &ExcelApplication::charts)
        .get("ActiveWorkbook", &ExcelApplication::activeWorkbook)
        .method("Quit", &ExcelApplication::quit);
    return table;
}

}  // namespace office
