#pragma once

#include "ipos.h"

#include "repository/model/testing/samplemodel.h"

#include "com/activation.h"
#include "testing/regsvr.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vlipos::testing {

// Registers the outside services the library starts by identifier (resource, general and
// data services, ADO) into the test's registry with the real regsvr.
void registerServices();

// Serves "Veltra40.Application" from this process with one given application object.
class ApplicationRegistration {
public:
    explicit ApplicationRegistration(com::Ptr<com::Dispatchable> application);
    ~ApplicationRegistration();

private:
    com::ClassObjectCookie m_cookie;
};

// A service object of this process whose repository application is the given one.
com::Ptr<IPOS> createIPOS(com::Ptr<com::Dispatchable> application = {});

// The sample pair in one database, so that the partner is an internal related project.
class SharedDatabaseSample {
public:
    explicit SharedDatabaseSample(repository::Engine engine);
    ~SharedDatabaseSample();

    const repository::sample::SampleSet& set() const { return m_set; }
    repository::Database& database() { return *m_database; }
    const com::Ptr<repository::Application>& application() const { return m_application; }
    com::Ptr<repository::Project> open();

private:
    repository::testing::TestDatabases m_databases;
    QTemporaryDir m_folder;
    std::shared_ptr<repository::Database> m_database;
    repository::sample::SampleSet m_set;
    com::Ptr<repository::Application> m_application;
};

// A golden text of web/viewdata/golden: compared with `actual`; with VL_UPDATE_GOLDEN=1 it is written instead.
QString goldenPath(const QString& name);
::testing::AssertionResult matchesGolden(const QString& name, const QString& actual);

// xmllint's exit code and its messages for a file.
struct LintResult {
    int exitCode = -1;
    QString messages;
};
LintResult xmllint(const QStringList& options, const QString& path);

}  // namespace vlipos::testing
