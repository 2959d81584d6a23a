#pragma once

#include "com/dispatch.h"
#include "com/oledate.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace metrics {

class MetricsWindow;
struct RunCache;

// The program-wide values of the metrics program, one instance per process: the resource
// service, the desktop client, the repository application, the project the report counts,
// the batch flags and the time settings. The start-up, the engine and the main window read
// and write it directly.
struct MetricsState {
    com::Ptr<com::Dispatchable> resource;       // g_oResource
    com::Ptr<com::Dispatchable> guiApp;         // g_oGUIApp
    com::Ptr<com::Dispatchable> veltraApp;      // g_oVeltraApp
    com::Ptr<com::Dispatchable> project;        // g_oProject
    QString projectPath;                        // g_sProjectPath
    bool batchMode = false;                     // g_bBatchMode
    bool saveWorkbook = false;                  // g_bSaveWorkbook
    QString savePath;                           // g_sSavePath
    bool excelCreated = false;                  // g_bExcelCreated
    bool reportChanged = false;                 // g_bReportChanged
    QString reportPath;                         // g_sReportPath
    QString baseTypePrefix;                     // g_sBaseTypePrefix
    QString reportTitle;                        // g_sReportTitle
    int32_t baseReqTypeKey = -1;                // g_lBaseReqTypeKey (-1: all types)
    com::Ptr<com::Dispatchable> baseAttrs;      // g_oBaseAttrs
    com::Ptr<com::Dispatchable> excelApp;       // g_oExcelApp (during one output)
    // The last output's workbook file (saved, or written to be shown) and whether it was shown.
    QString workbookPath;
    bool workbookShown = false;

    // Time settings.
    bool relativeInterval = true;               // g_bRelativeInterval
    int32_t relativePeriod = 0;                 // g_iRelativePeriod
    bool absoluteInterval = false;              // g_bAbsoluteInterval
    QString dateOperator = QStringLiteral("="); // g_sDateOperator
    com::Date date1;                            // g_dtDate1
    com::Date date2;                            // g_dtDate2
    int32_t ticksValue = 0;                     // g_iTicksValue
    int32_t tickSize = 0;                       // g_iTickSize
    bool ticks = false;                         // g_bTicks
    bool dailyTicks = true;                     // g_bDailyTicks
    bool cumulativeCount = false;               // g_bCumulativeCount

    // The event window of the last run (kept between runs).
    com::Date windowStart;                      // g_dtWindowStart
    com::Date windowEnd;                        // g_dtWindowEnd

    // The main window (not owned); the engine reaches it only through this.
    MetricsWindow* window = nullptr;
    // What one report run has read once (attribute data types, revisions); only during a run.
    std::shared_ptr<RunCache> runCache;

    MetricsState();
    // The default time settings (also restored by the window's reset).
    void resetTimeSettings();

    // Resource texts through `resource`; without it the fallback "Message <id>".
    QString text(int32_t id) const;
    QString textS(int32_t id, const QString& value) const;
    // The program's title (message box titles).
    QString title() const;
    // A message box with the program's title; returns the answer.
    int showMessage(const QString& prompt, int style) const;
};

// The process's one state.
MetricsState& state();

// modMain::VerifyCurrentProject: true when the program may go on with `project`; a
// windowHandle > 0 is raised above the others while the user is warned of a switch.
bool VerifyCurrentProject(MetricsState& s, int32_t windowHandle);
// modMain::RefreshCurrentProject: re-reads the desktop client's current project.
bool RefreshCurrentProject(MetricsState& s);

}  // namespace metrics
