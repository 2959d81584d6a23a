#pragma once

// What the tests of the dialog components share: registering the component
// libraries with the regsvr program into the test process's own registry,
// and the sample project built in the test's folder.

#include "com/object.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace dialogs::testing {

// The component libraries the dialogs reach by programmatic identifier.
enum class Component {
    Veltra,            // Veltra40.Application
    Utilities,         // VlUtilities.SystemUtilities, .HelpViewer, .GeneralUtilities
    ResourceServices,  // VlResourceServices.Resource
    DataServices,      // VlDataServices.Data
    DataConverter,     // VlDataConverter.DataConverter
    DocumentGUI,       // VlDocumentGUI.Application
    PackagesGUI,       // VlPackagesGUI.Application
    RequirementGUI,    // VlRequirementGUI.Application, .ReqBrowser
    DiscussionGUI,     // VlDiscussionGUI.Application
    GeneralGuiServices,  // VlGeneralGuiServices: fonts, cursor, help
    EmailServices,     // VlEmailServices.EmailManager
};

QString libraryPath(Component component);
// Runs regsvr (-u to unregister) on the library; a failure fails the test.
void registerComponents(std::initializer_list<Component> components);
void unregisterComponent(Component component);
// Components registered for as long as the object lives: it unregisters them
// again (last first), so that a suite leaves the registry as it found it.
class RegisteredComponents {
public:
    explicit RegisteredComponents(std::initializer_list<Component> components);
    ~RegisteredComponents();
    RegisteredComponents(const RegisteredComponents&) = delete;
    RegisteredComponents& operator=(const RegisteredComponents&) = delete;

private:
    std::vector<Component> m_components;
};

// The broker program, registered with its own -RegServer.
QString brokerProgramPath();
void registerBroker();

// Where tests write pictures of windows: VL_SCREENSHOT_DIR when set, else the
// test process's folder.
QString screenshotPath(const QString& fileName);

// The sample pair of projects on SQLite, with the main project opened by its
// administrator through the automation model.
class SampleProject {
public:
    SampleProject();
    ~SampleProject();
    SampleProject(const SampleProject&) = delete;
    SampleProject& operator=(const SampleProject&) = delete;

    const repository::sample::SampleProject& keys() const { return m_model.main(); }
    QString folder() const { return m_model.folder(); }
    QString projectFile() const { return m_model.mainPath(); }
    repository::Project& project() const { return *m_project; }
    com::Ptr<repository::Project> projectPtr() const { return m_project; }
    repository::Application& application() const { return *m_model.application(); }

    // Creates (or removes) the file of one of the project's documents.
    void writeDocumentFile(const QString& documentName, bool exists = true) const;

private:
    repository::testing::SampleModel m_model;
    com::Ptr<repository::Project> m_project;
};

}  // namespace dialogs::testing
