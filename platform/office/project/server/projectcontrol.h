#pragma once

// VlMSProject.Control: what tests in other processes set and read of the schedule application
// of this process.
//   Load(path): opens a schedule file, as FileOpen with a name.
//   Select(rows): the user selects these rows in the window (text "3,1,5" or an array), in order.
//   ScriptDialog(answer): the next dialog's answer, a path (OK) or Empty/Null (Cancel).
//   Fault(object, member, number, times): the next `times` calls (-1: all) raise the number,
//     e.g. ("Tasks", "UniqueID", 1101, -1), ("Task", "SetField", 1101, 1), ("Application",
//     "FileSave", 1004, 1), ("Application", "Version", 438, 1); ClearFaults.
//   Busy(times): the next `times` calls from other processes are turned away as busy;
//     BusyFor(ms): all of them for that long. Calls are turned away while a dialog is open too.
//   Version (let): what Application.Version answers.
//   WindowState ("Normal", "Minimized"), WindowEnabled, WindowTopMost, WindowTitle,
//     WindowRows (the rows the window lists, one a line: "<id> <name as shown>").
//   Calls (one call a line, "Object.Member"), ClearCalls, ProcessId.
//   Screenshot(path): the window as a PNG file.

#include "com/dispatch.h"
#include "com/guid.h"

#include <QString>

namespace office::project {

inline constexpr com::Guid kClsidProjectControl = com::Guid::literal("{7C2E5A40-9B1D-4F63-8E27-3D6A1B0C5F24}");
inline constexpr char kProgIdProjectControl[] = "VlMSProject.Control";

class ProjectWindow;

// Set once by the program: the window, when it shows one.
void setControlWindow(ProjectWindow* window);
// Whether a call that reaches the process now is turned away as busy.
bool serverBusy();

class ProjectControl final : public com::AutomationObject<ProjectControl> {
public:
    void load(const QString& path);
    void select(const com::Variant& rows);
    void scriptDialog(const com::Variant& answer);
    void fault(const QString& object, const QString& member, int32_t number, int32_t times);
    void clearFaults();
    void busy(int32_t times);
    void busyFor(int32_t milliseconds);
    void setVersion(const QString& version);
    QString windowState() const;
    bool windowEnabled() const;
    bool windowTopMost() const;
    QString windowTitle() const;
    QString windowRows() const;
    QString calls() const;
    void clearCalls();
    int32_t processId() const;
    void screenshot(const QString& path) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace office::project
