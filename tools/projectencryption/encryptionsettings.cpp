/*
 * Opens a project with the given logon, reads or changes its encryption, and closes it before
 * returning. Both methods hold an OpenedProject as a local, so its destructor closes the project
 * on return and on a raised error alike.
 */
#include "encryptionsettings.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace projectencryption {
namespace {

constexpr int32_t kByProjectFile = 1;
constexpr int32_t kNoRelatedProjects = 2;
constexpr int32_t kNoUserInterface = 1;

// The project of a logon, closed when this goes.
class OpenedProject {
public:
    explicit OpenedProject(const ProjectLogon& logon)
        : m_application(com::makeObject<repository::Application>()),
          m_project(m_application->openProject(logon.projectPath, kByProjectFile, logon.user, logon.password,
                                               kNoUserInterface, kNoRelatedProjects)) {}
    // An exception leaving a destructor would end the process, so whatever closeProject raises
    // stops here.
    ~OpenedProject() {
        try {
            if (m_project)
                m_project->closeProject();
        } catch (...) {
            // Closing is best effort; the objects go regardless.
        }
    }
    OpenedProject(const OpenedProject&) = delete;
    OpenedProject& operator=(const OpenedProject&) = delete;
    repository::Project& operator*() const { return *m_project; }

private:
    // Declared before m_project, because openProject is called on it during initialisation; it is
    // also released after the project.
    com::Ptr<repository::Application> m_application;
    com::Ptr<repository::Project> m_project;
};

}  // namespace

QString EncryptionSettings::setMethod(const ProjectLogon& logon, int32_t method) {
    const OpenedProject project(logon);
    (*project).setEncryptionMethod(method);
    // The path is read while the project is still open; the local's destructor closes it
    // afterwards.
    return (*project).vlsFilePath();
}

bool EncryptionSettings::updateKeyLabel(const ProjectLogon& logon, QString currentLabel, QString newLabel) {
    const OpenedProject project(logon);
    if ((*project).encryptionMethod() == kLegacyMethod)
        return false;
    (*project).updateAes128Encryption(currentLabel, newLabel);
    return true;
}

}  // namespace projectencryption
