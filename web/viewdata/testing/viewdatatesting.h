#pragma once

#include "service/ipos.h"

#include "repository/model/testing/samplemodel.h"

#include "com/activation.h"
#include "testing/regsvr.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace vlipos::testing {

// Registers the outside services the library starts by identifier (resource, general and
// data services, ADO) into the test's registry with the real regsvr.
void registerServices();

// A benchmark's fixture for an engine, made by `make(engine)` on first use (the outside services
// registered once before) and kept for the run: a large sample takes a while to build.
template <class Fixture, class Make>
Fixture& keptFixture(repository::Engine engine, Make&& make) {
    static std::map<repository::Engine, std::unique_ptr<Fixture>> fixtures;
    std::unique_ptr<Fixture>& made = fixtures[engine];
    if (!made) {
        static const bool registered = (registerServices(), true);
        (void)registered;
        made = make(engine);
        // Released at exit before whatever the making set up first (a database driver's state).
        std::atexit([] { fixtures.clear(); });
    }
    return *made;
}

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

// The sample pair in one database, so that the partner is an internal related project; `scale`
// multiplies the number of requirements (a few hundred at 1).
class SharedDatabaseSample {
public:
    explicit SharedDatabaseSample(repository::Engine engine, int scale = 1);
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

// The sample pair in one database with its relationships replaced by those a test adds, then
// opened with a service object for the builders.
class RelationGraph {
public:
    explicit RelationGraph(repository::Engine engine);

    // A main-project requirement by tag ("SR1"), a partner requirement by position.
    int32_t req(const QString& tag) const;
    int32_t partnerReq(size_t index) const;
    // The key under which the main project knows the partner.
    int32_t partnerKey() const;
    // A relationship row: type 0 a trace from `from` to `to`, 1 `from` the parent of `to`.
    void relate(int32_t from, int32_t to, int32_t type = 0, int32_t state = 0, int32_t fromProject = 0, int32_t toProject = 0);
    void trace(int32_t from, int32_t to, int32_t state = 0) { relate(from, to, 0, state); }

    // Opens the main project (once) and returns the service object whose application holds it.
    const com::Ptr<IPOS>& ipos();
    const com::Ptr<repository::Project>& project() const { return m_project; }
    SharedDatabaseSample& sample() { return m_sample; }

private:
    SharedDatabaseSample m_sample;
    com::Ptr<repository::Project> m_project;
    com::Ptr<IPOS> m_ipos;
};

// A test on a relation graph of its engine, main-project requirements named by tag. No trace
// tree is left waiting for the next test of the thread.
class GraphTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    int32_t r(const char* tag) const { return m_graph->req(QString::fromLatin1(tag)); }
    std::vector<int32_t> keys(std::initializer_list<const char*> tags) const;

    std::unique_ptr<RelationGraph> m_graph;
};

// Requirement keys as the Long array of base keys a view is built for.
com::Variant keyArray(const std::vector<int32_t>& keys);

// A golden text of web/viewdata/golden: compared with `actual`; with VL_UPDATE_GOLDEN=1 it is written instead.
QString goldenPath(const QString& name);
::testing::AssertionResult matchesGolden(const QString& name, const QString& actual);

// xmllint's exit code and its messages for a file.
struct LintResult {
    int exitCode = -1;
    QString messages;
};
LintResult xmllint(const QStringList& options, const QString& path);
// A golden text that xmllint --noout reads without a message.
::testing::AssertionResult goldenParses(const QString& name);

// The error `call` raises (a failure of the test when it raises none).
com::Error errorOf(const std::function<void()>& call);
// The lines of an error's source that name a procedure of this library, outermost first.
QStringList procedureTags(const QString& source);

}  // namespace vlipos::testing
