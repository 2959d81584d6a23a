#pragma once

#include "basecomp/interfaces.h"

#include "com/dispatch.h"

namespace basecomp {

class Catalog;
class Project;

// VlBaseComp.BaseCompYLX: how the baseline pages reach a project: a project file opened for
// an administrator with exclusive access, whether a project file has security on, the
// project open in the running desktop application, the personal catalogue, the last folder
// the user worked in, and help. A project it drops is closed.
class BaseCompYLX final : public com::AutomationObject<BaseCompYLX, IBaseCompYLX> {
public:
    // Binds the component's resource texts; their failure fails the creation.
    BaseCompYLX();
    ~BaseCompYLX() override;

    com::Ptr<Project> openProject(const QString& vlsFileName, const QString& userId, const QString& userPassword);
    bool isProjectSecure(const QString& vlsFileName);
    com::Ptr<Project> getProject();
    com::Ptr<Catalog> catalog();
    QString lastDirectory();
    void openHelp(int32_t hwnd, int32_t helpTopic);

    static const com::DispatchTable& dispatchTable();

private:
    // Closes the held project, ignoring failures, and drops it.
    void dropProject();

    com::Ptr<Project> m_project;
    com::Ptr<Catalog> m_catalog;
};

}  // namespace basecomp
