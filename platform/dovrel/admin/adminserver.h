#pragma once

#include "com/dispatch.h"
#include "com/guid.h"

#include <optional>

namespace dovrel::admin {

inline constexpr com::Guid kClsidAdminServer = com::Guid::literal("{2BD8313E-2A61-4178-9274-56917E244BF5}");

// "Kadminserver.AdminServer": opens administration projects by path and lists those of the
// projects folder. It takes no credentials: opening a project is a lookup, never a logon.
class AdminServer final : public com::AutomationObject<AdminServer> {
public:
    // The administration project of the file (".adm" or ".rsp"), or Nothing.
    com::Ptr<com::Dispatchable> openProject(const QString& path, const com::Variant& unused);
    // The projects of projectsFolder() in file-name order: Count, Item from 1.
    com::Ptr<com::Dispatchable> projects();

    // VL_ADMIN_PROJECTS when set, else kadminserver/projects in the user's data folder.
    static QString projectsFolder();

    static const com::DispatchTable& dispatchTable();
};

// Test switches shared by the component library and the test.
class AdminFaults {
public:
    static AdminFaults& instance();
    // OpenProject gives Nothing (nullopt: normal; 0: Nothing; another number: raises it).
    void setOpenProjectAnswer(std::optional<int32_t> answer) { m_openProject = answer; }
    const std::optional<int32_t>& openProjectAnswer() const { return m_openProject; }

private:
    std::optional<int32_t> m_openProject;
};

}  // namespace dovrel::admin
