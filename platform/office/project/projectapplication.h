#pragma once

// The schedule application ("MSProject.Application"): Version, Caption, the active schedule and
// selection, the open schedules, the file commands with their own dialogs, the outline and row
// commands, and the main window's minimise and restore.

#include "office/project/projectobject.h"

#include "com/guid.h"

namespace office::project {

inline constexpr com::Guid kClsidProjectApplication = com::Guid::literal("{7C2E5A40-9B1D-4F63-8E27-3D6A1B0C5F21}");
inline constexpr com::Guid kClsidProjectApplication8 = com::Guid::literal("{7C2E5A40-9B1D-4F63-8E27-3D6A1B0C5F22}");
inline constexpr com::Guid kClsidProjectApplication41 = com::Guid::literal("{7C2E5A40-9B1D-4F63-8E27-3D6A1B0C5F23}");
inline constexpr char kProgIdProjectApplication[] = "MSProject.Application";
inline constexpr char kProgIdProjectApplication8[] = "MSProject.Application.8";
inline constexpr char kProgIdProjectApplication41[] = "MSProject.Application.4_1";
inline constexpr char kProjectWindowClass[] = "JWinproj-WhimperMainClass";

class ProjectApplication final : public ProjectObject<ProjectApplication> {
public:
    explicit ProjectApplication(std::shared_ptr<ProjectSession> session) : ProjectObject(std::move(session)) {}

    QString name() const { return QStringLiteral("Microsoft Project"); }
    QString version() const { return session()->version(); }
    QString caption() const { return session()->caption(); }
    // Nothing when no schedule is open.
    com::Variant activeProject() const;
    com::Ptr<com::Dispatchable> activeSelection() const;
    com::Ptr<com::Dispatchable> projects() const;

    // Window: AppExecute brings it up (the window text is taken as given), AppRestore restores,
    // AppMinimize minimises.
    bool appExecute(const com::Variant& window, const com::Variant& command);
    bool appRestore();
    bool appMinimize();

    // FileNew(True) asks the summary information (the file name) first; Cancel makes nothing.
    bool fileNew(com::Optional<bool> summaryInfo);
    // Without a name the open dialog asks; Cancel opens nothing (False).
    bool fileOpen(const com::Variant& name, const com::Variant& readOnly);
    // A schedule without a file asks for one (Cancel: False, nothing saved).
    bool fileSave();
    bool fileSaveAs(const com::Variant& name);
    // save: 0 do not save, 1 save, 2 ask (taken as do not save).
    bool fileClose(com::Optional<int32_t> save, com::Optional<bool> noAuto);
    bool outlineShowAllTasks();
    // Selects a row: absolute (rowRelative False) or relative to the first row selected.
    bool selectRow(com::Optional<int32_t> row, com::Optional<bool> rowRelative);
    void quit(const com::Variant& saveChanges);

    static const com::DispatchTable& dispatchTable();

private:
    Schedule& activeSchedule() const;
    bool saveTo(Schedule& schedule, std::optional<QString> path);
};

// Every creation of the class gives the one application of the process (one application per
// user: a client's creation attaches to the running one).
com::Ptr<ProjectApplication> processApplication();
std::shared_ptr<ProjectSession> processSession();

}  // namespace office::project
