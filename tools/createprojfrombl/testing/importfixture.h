#pragma once

// What the import tests share: the sample project of one engine with passwords, its baseline
// written by the export engine, a new empty project of the same engine opened through the
// model, and an import context on the baseline folder.

#include "plainimportcontext.h"

#include "repository/dataservices/dataservices.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace createprojfrombl::testing {

// Registers the export and query engines once per process.
void registerExportEngine();

// Another new, empty project of the engine in a folder of its own, opened as "admin": an
// external project of a run.
struct ExternalProject {
    ExternalProject(repository::Engine engine, repository::Application& application);
    QString folder() const { return dir.path(); }

    repository::testing::TestDatabases databases;
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<repository::Database> database;
    com::Ptr<repository::Project> project;
};

class ImportFixture {
public:
    enum class Source { Main, Partner };

    // The secured sample's main project into a new project of the engine.
    explicit ImportFixture(repository::Engine engine, bool withHistory = true);
    // One project of a shared, unsecured sample into a new project named `name` in the
    // database `target` (a SQLite file beside the project when none).
    ImportFixture(std::shared_ptr<repository::testing::SampleModel> sample, Source source, const QString& name,
                  std::optional<repository::ConnectionSettings> target);

    repository::testing::SampleModel& sample() { return *m_sample; }
    // Writes the whole sample project's baseline into the context's baseline folder.
    void writeBaseline();
    // The new project (opened as "admin") and its data services, made afresh by reopen().
    repository::Project& project() { return *m_project; }
    repository::DataServices& data() { return *m_data; }
    repository::Database& database() { return *m_database; }
    void reopen();
    QString projectPath() const { return m_projectDir.filePath(m_name + QStringLiteral(".vls")); }
    QString baselineFolder() const { return m_baselineDir.path(); }
    PlainImportContext& context() { return m_context; }

    // The steps of a creation run in their order up to the document types, each only when the
    // one before succeeded, with the reopens between them.
    bool importUpToStructure();
    // The steps after it: the structure, a reopen, the group rights, then the packages with their
    // documents and requirements.
    bool importStructureAndPackages();
    // Its two halves, between which a run imports the external projects.
    bool importStructure();
    bool importPackages();
    // The query definitions.
    bool importQueryDefinitions();
    // The trace step, with the package views.
    bool importTraces();
    // The discussion step.
    bool importDiscussions();
    // A file for every document of the baseline's package files ("<FileName>.doc"), its bytes
    // made from the file name.
    void writeDocumentCopies();
    static QByteArray documentBytes(const QString& fileName);

private:
    void create(const QString& prefix, std::optional<repository::ConnectionSettings> target, bool withHistory);

    std::shared_ptr<repository::testing::SampleModel> m_sample;
    Source m_source = Source::Main;
    QString m_name = QStringLiteral("Imported");
    repository::testing::TestDatabases m_databases;
    QTemporaryDir m_baselineDir;
    QTemporaryDir m_projectTemp;
    QDir m_projectDir{m_projectTemp.path()};
    std::shared_ptr<repository::Database> m_database;
    com::Ptr<repository::Project> m_project;
    com::Ptr<repository::DataServices> m_data;
    PlainImportContext m_context;
    // The administrator's password: the sample's once its users are imported.
    QString m_password;
    QString m_importedPassword;
};

}  // namespace createprojfrombl::testing
