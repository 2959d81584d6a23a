/*
 * Builds the surroundings that the view-data tests run in and holds their common checks.
 * SharedDatabaseSample creates a main and a partner project in one database, with project files in
 * a temporary folder. RelationGraph wraps it, empties the relationship table and lets a test
 * insert its own rows, while GraphTest makes one graph per test. createIPOS starts a service
 * object against the sample's application through a short-lived class registration. The other
 * functions compare texts with golden files, run xmllint and take raised errors apart.
 */
#include "testing/viewdatatesting.h"

#include "xml/tracetree.h"

#include "repository/model/classids.h"
#include "repository/project/projectfile.h"
#include "testing/regsvr.h"

#include "com/classfactory.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace vlipos::testing {

namespace {

// Hands out the one object it holds on each request, so activating the class yields the test's own
// application and not a new one.
class HeldObjectFactory final : public com::ClassFactory {
public:
    explicit HeldObjectFactory(com::Ptr<com::Dispatchable> object) : m_object(std::move(object)) {}
    com::Ptr<com::Dispatchable> createInstance(const com::Ptr<com::Unknown>&) override { return m_object; }

private:
    com::Ptr<com::Dispatchable> m_object;
};

}  // namespace

void registerServices() {
    // The assertion leaves this function at the first library that does not return 0, so the
    // libraries after it in the list are not registered.
    for (const char* library :
         {VL_RESOURCESERVICES_LIBRARY, VL_GENERALSERVICES_LIBRARY, VL_ADODATA_LIBRARY, VL_QUERYENGINE_LIBRARY, VL_VLIPOS_LIBRARY})
        ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(library)}), 0) << library;
}

// The factory takes over the reference to the application; the cookie is what the destructor needs
// to withdraw exactly this registration.
ApplicationRegistration::ApplicationRegistration(com::Ptr<com::Dispatchable> application)
    : m_cookie(com::registerClassObject(repository::kClsidApplication, QStringLiteral("Veltra40.Application"),
                                        com::makeObject<HeldObjectFactory>(std::move(application)))) {}

ApplicationRegistration::~ApplicationRegistration() {
    com::revokeClassObject(m_cookie);
}

// Without an application the object is returned unstarted: startYLX() is not called.
com::Ptr<IPOS> createIPOS(com::Ptr<com::Dispatchable> application) {
    const com::Ptr<IPOS> ipos = com::makeObject<IPOS>();
    if (application) {
        // The registration must exist before startYLX() runs and ends with this block, so the
        // class is served from here only during the start.
        const ApplicationRegistration registration(application);
        ipos->startYLX();
    }
    return ipos;
}

SharedDatabaseSample::SharedDatabaseSample(repository::Engine engine, int scale)
    : m_application(com::makeObject<repository::Application>()) {
    m_database = m_databases.newDatabase(engine);
    repository::sample::SampleOptions options;
    options.folder = m_folder.path();
    options.scale = scale;
    // The same database is passed for both projects, which is what makes the partner an internal
    // project and not an external one.
    m_set = repository::sample::buildSampleDatabases(*m_database, *m_database, options);
    // Both projects get files that point to the same database settings; open() later uses
    // Sample.vls, the main one.
    for (const auto& [file, project] : {std::pair{QStringLiteral("Sample.vls"), &m_set.main}, std::pair{QStringLiteral("Partner.vls"), &m_set.partner}}) {
        repository::ProjectFileInfo info;
        info.path = m_folder.filePath(file);
        info.name = project->name;
        info.key = project->project.projectKey;
        info.guid = project->project.guid;
        info.prefix = project->prefix;
        info.ownerKey = project->project.creatorUserKey;
        info.database = m_database->settings();
        repository::writeProjectFiles(info);
    }
}

// Members go in reverse order of declaration: the application, the set and the database reference
// are released before the temporary folder is deleted, and m_databases goes last.
SharedDatabaseSample::~SharedDatabaseSample() = default;

com::Ptr<repository::Project> SharedDatabaseSample::open() {
    return m_application->openProject(m_folder.filePath(QStringLiteral("Sample.vls")), 1, QStringLiteral("admin"), QString(), 0, 1);
}

RelationGraph::RelationGraph(repository::Engine engine) : m_sample(engine) {
    // Both projects share this table, so afterwards it holds no sample rows and a test sees just
    // what relate() inserts.
    m_sample.database().run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS"));
}

int32_t RelationGraph::req(const QString& tag) const {
    const int32_t key = m_sample.set().main.requirements.value(tag);
    // An unknown tag reads as 0, which marks the test as failed but does not stop it; the 0 is
    // still returned.
    EXPECT_NE(key, 0) << tag.toStdString();
    return key;
}

int32_t RelationGraph::partnerReq(size_t index) const {
    return m_sample.set().partner.requirementKeys.at(index);
}

int32_t RelationGraph::partnerKey() const {
    return m_sample.set().main.externalProjectKey;
}

void RelationGraph::relate(int32_t from, int32_t to, int32_t type, int32_t state, int32_t fromProject, int32_t toProject) {
    // The bound values follow the column list, not the parameter order: the two projects come
    // before type and state. relate(a, b, 1) thus stores TYPE 1, STATE 0 and 0 for both projects.
    m_sample.database().run(QStringLiteral("INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, "
                                           "TYPE, STATE, VERSIONNUMBER) VALUES (?, ?, ?, ?, ?, ?, '1.0000')"),
                            {from, to, fromProject, toProject, type, state});
}

const com::Ptr<IPOS>& RelationGraph::ipos() {
    if (!m_ipos) {
        // The project is opened before the service object is created, so the application already
        // holds it at the start. Until the first call of ipos(), project() is null.
        m_project = m_sample.open();
        m_ipos = createIPOS(m_sample.application());
    }
    return m_ipos;
}

void GraphTest::SetUp() {
    registerServices();
    m_graph = std::make_unique<RelationGraph>(GetParam());
}

void GraphTest::TearDown() {
    // The graph, its project and its service object still exist here, since the fixture's members
    // are destroyed only after TearDown().
    while (traceTreeWaiting())
        resumeTraceTreeXML();
}

// Keeps the order of the tags and any duplicates; an unknown tag contributes 0 and a test failure
// through req().
std::vector<int32_t> GraphTest::keys(std::initializer_list<const char*> tags) const {
    std::vector<int32_t> found;
    for (const char* tag : tags)
        found.push_back(r(tag));
    return found;
}

com::Variant keyArray(const std::vector<int32_t>& keys) {
    std::vector<com::Variant> values(keys.begin(), keys.end());
    return com::Variant(com::SafeArray::fromVector(std::move(values), com::VarType::Long));
}

QString goldenPath(const QString& name) {
    // The directory macro must be a string literal, because it is joined with "/" at compile time.
    return QStringLiteral(VL_VIEWDATA_GOLDEN_DIR "/") + name;
}

::testing::AssertionResult matchesGolden(const QString& name, const QString& actual) {
    QFile file(goldenPath(name));
    // Only the value 1 switches to writing; the text is then stored without a comparison and the
    // check succeeds.
    if (qEnvironmentVariableIntValue("VL_UPDATE_GOLDEN") == 1) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << name.toStdString();
        file.write(actual.toUtf8());
        return ::testing::AssertionSuccess();
    }
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden text " << name.toStdString();
    // Neither open mode has the Text flag, so line ends are written and compared as they are:
    // "\r\n" and "\n" count as different.
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name.toStdString() << " differs:\n" << actual.toStdString();
}

LintResult xmllint(const QStringList& options, const QString& path) {
    QProcess process;
    // Error output is merged into the messages, which lets goldenParses() notice warnings as well.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xmllint"), QStringList(options) << path);
    LintResult result;
    // When the program cannot start or runs beyond 30 seconds, the result keeps exit code -1 and
    // empty messages.
    if (!process.waitForFinished(30000))
        return result;
    result.exitCode = process.exitCode();
    result.messages = QString::fromUtf8(process.readAll());
    return result;
}

::testing::AssertionResult goldenParses(const QString& name) {
    const LintResult result = xmllint({QStringLiteral("--noout")}, goldenPath(name));
    // Both conditions count: a run that exits with 0 but prints a warning is still a failure.
    if (result.exitCode == 0 && result.messages.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name.toStdString() << ": " << result.messages.toStdString();
}

com::Error errorOf(const std::function<void()>& call) {
    // Only com::Error is caught; any other exception passes on to the test framework.
    try {
        call();
    } catch (const com::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    // The failure above does not end the test, so the caller receives an error numbered 0 to go on
    // with.
    return com::Error(0);
}

QStringList procedureTags(const QString& source) {
    QStringList tags;
    for (const QString& line : source.split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("VlIPOS.")))
            tags << line;
    return tags;
}

}  // namespace vlipos::testing
