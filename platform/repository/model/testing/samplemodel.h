#pragma once

#include "repository/database/connectionsettings.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/testdatabases.h"
#include "testing/userprojectfolder.h"

#include <QString>

#include <memory>

namespace repository::testing {

// The sample pair of projects (sample/samplebuilder.h) in two fresh databases of one engine,
// with their project files "Sample.vls" and "Partner.vls" in a folder named as a user's
// ("~/Veltra Projects/Sample" in a test's own home), and an application to open them with.
class SampleModel {
public:
    explicit SampleModel(Engine engine, int scale = 1);
    ~SampleModel();

    const sample::SampleSet& set() const { return m_set; }
    const sample::SampleProject& main() const { return m_set.main; }
    const sample::SampleProject& partner() const { return m_set.partner; }
    QString mainPath() const;
    QString partnerPath() const;
    QString folder() const { return m_folder.path(); }
    Database& mainDatabase() { return *m_main; }
    Database& partnerDatabase() { return *m_partner; }
    const com::Ptr<Application>& application() const { return m_application; }

    // Opens the main project (or the partner) as a user.
    com::Ptr<Project> open(const QString& login = QStringLiteral("admin"), const QString& password = QString(), int32_t flags = 0,
                           int32_t relatedOption = 2);
    com::Ptr<Project> openPartner(const QString& login = QStringLiteral("admin"));

    // Turns security on for the main project and gives users passwords ("<login>-pw").
    void secureMainProject();

private:
    TestDatabases m_databases;
    testing_env::UserProjectFolder m_folder;
    std::shared_ptr<Database> m_main;
    std::shared_ptr<Database> m_partner;
    sample::SampleSet m_set;
    com::Ptr<Application> m_application;
};

// Counts the statements a database runs while it lives.
class StatementCounter {
public:
    explicit StatementCounter(Database& database);
    ~StatementCounter();
    int count() const { return *m_count; }
    void reset() { *m_count = 0; }

private:
    Database& m_database;
    std::shared_ptr<int> m_count;
};

// The number of the com::Error a call raises; 0 when it raises none.
int32_t errorOf(const std::function<void()>& call);

// The sample scale that gives the main project's requirement type `typePrefix` at least
// `wanted` requirements.
int scaleForRequirements(const QString& typePrefix, int wanted);

}  // namespace repository::testing
