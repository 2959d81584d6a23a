/*
 * Runs the registration programs as child processes and prepares the sample project for tests.
 * Registration goes through runProgram, whose exit code and output end up in a gtest assertion.
 * Such an assertion leaves only the function it stands in, so a caller runs on after a failure
 * unless it checks for one. SampleProject holds an opened model and project, and writeDocumentFile
 * works on the paths that project answers.
 */
#include "dialogstesting.h"

#include "repository/model/application.h"
#include "repository/model/document.h"
#include "repository/model/documents.h"
#include "repository/model/project.h"
#include "testing/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace dialogs::testing {

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

Run runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished also answers false when the program could not be started, so a wrong path
    // ends here too, as -1 with the same text. The second wait gives the killed process up to 5
    // seconds to end before its QProcess is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return {-1, QStringLiteral("%1 did not finish").arg(program)};
    }
    // After a crash exitCode() means nothing, so -1 replaces it and a crash cannot pass as 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

}  // namespace

QString libraryPath(Component component) {
    switch (component) {
    case Component::Veltra: return QStringLiteral(VL_LIB_VELTRA);
    case Component::Utilities: return QStringLiteral(VL_LIB_UTILITIES);
    case Component::ResourceServices: return QStringLiteral(VL_LIB_RESOURCESERVICES);
    case Component::DataServices: return QStringLiteral(VL_LIB_DATASERVICES);
    case Component::DataConverter: return QStringLiteral(VL_LIB_DATACONVERTER);
    case Component::DocumentGUI: return QStringLiteral(VL_LIB_DOCUMENTGUI);
    case Component::PackagesGUI: return QStringLiteral(VL_LIB_PACKAGESGUI);
    case Component::RequirementGUI: return QStringLiteral(VL_LIB_REQUIREMENTGUI);
    case Component::DiscussionGUI: return QStringLiteral(VL_LIB_DISCUSSIONGUI);
    case Component::GeneralGuiServices: return QStringLiteral(VL_LIB_GENERALGUISERVICES);
    case Component::EmailServices: return QStringLiteral(VL_LIB_EMAILSERVICES);
    }
    return QString();
}

void registerComponents(std::initializer_list<Component> components) {
    for (const Component c : components) {
        const Run run = runProgram(QStringLiteral(VL_REGSVR_PATH), {libraryPath(c)});
        // A failure returns from the loop, so components later in the list stay unregistered.
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
}

void unregisterComponent(Component component) {
    const Run run = runProgram(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral("-u"), libraryPath(component)});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
}

// The member keeps its own copy for the destructor, because the array behind an initializer_list
// does not live as long as this object.
RegisteredComponents::RegisteredComponents(std::initializer_list<Component> components) : m_components(components) {
    registerComponents(components);
}

RegisteredComponents::~RegisteredComponents() {
    for (auto c = m_components.rbegin(); c != m_components.rend(); ++c)
        unregisterComponent(*c);
}

QString brokerProgramPath() { return QStringLiteral(VL_BROKER_PATH); }

void registerBroker() {
    const Run run = runProgram(brokerProgramPath(), {QStringLiteral("-RegServer")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
}

QString screenshotPath(const QString& fileName) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

// m_model is declared before m_project, so it is constructed first and can be opened here. It is
// also destroyed last, after the destructor has closed the project.
SampleProject::SampleProject() : m_model(repository::Engine::SQLite), m_project(m_model.open()) {}

SampleProject::~SampleProject() {
    if (m_project)
        m_project->closeProject();
}

void SampleProject::writeDocumentFile(const QString& documentName, bool exists) const {
    const com::Ptr<repository::Document> document =
        m_project->documents()->item(com::Variant(keys().documents.value(documentName)), 1);
    ASSERT_TRUE(document) << documentName.toStdString();
    const QString path = document->fullPath();
    // The result of remove is not looked at, so a file that is already absent is no failure.
    if (!exists) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("document");
}

}  // namespace dialogs::testing
