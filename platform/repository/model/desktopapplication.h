#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <QStringList>

namespace repository {

class Project;

// Veltra40.GUIApp: the stand-in of the running desktop application, bound to one project (its
// current project). While the project's fault switch does not make it absent it is in the
// running-object table under "Veltra40.GUIApp" and its main window, titled
// kMainWindowTitle, is in the window directory (where callers look for it by title). Its members record what a person would see
// (the requirement refreshed, the discussion printed) in calls(); once the project closes the
// members raise RPC_E_DISCONNECTED.
class DesktopApplication final : public ModelObject<DesktopApplication> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.GUIApp";
    static constexpr int32_t kClassId = 24;
    static constexpr const char16_t* kMainWindowTitle = u"Sefton Veltra Views";

    explicit DesktopApplication(com::Observer<Project> project);  // the project outlives the link
    ~DesktopApplication() override;

    QString name() const;
    void showToolPalette();
    QString currentProjectPath() const;
    com::Ptr<Project> currentProject() const;
    void refreshRequirement(int32_t requirementKey);
    void refreshRequirements();
    void refreshExplorer();
    void displayRequirement(int32_t requirementKey, int32_t hwnd);
    void refreshDiscussionIndicators();
    void printDiscussion(const com::Variant& keys, int32_t hwnd);

    // "RefreshRequirement(12)", "PrintDiscussion(3,4)", ... in call order.
    const QStringList& calls() const { return m_calls; }

    void registerRunning();
    void revokeRunning();
    // The project is closing: revoke and answer no more calls.
    void detach();

    static const com::DispatchTable& dispatchTable();

private:
    void record(const QString& call);
    void requireAttached(const char* member) const;

    com::Observer<Project> m_project;
    QStringList m_calls;
    uint32_t m_cookie = 0;
    int32_t m_window = 0;
    bool m_registered = false;
};

}  // namespace repository
