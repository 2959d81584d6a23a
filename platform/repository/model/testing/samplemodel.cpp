/*
 * Builds the paired sample databases and project files for model tests, and gives tests ways to
 * open, secure and measure them. The constructor fills both databases first, then writes a project
 * file for each from the keys and names that building returned. Statement counting and error
 * capture work on their own, while the scale calculation builds a throwaway sample to count its
 * rows.
 */
#include "repository/model/testing/samplemodel.h"

#include "repository/database/database.h"
#include "repository/model/passwordform.h"
#include "repository/project/projectfile.h"

#include "com/error.h"

namespace repository::testing {

SampleModel::SampleModel(Engine engine, int scale) : m_application(com::makeObject<Application>()) {
    m_main = m_databases.newDatabase(engine);
    m_partner = m_databases.newDatabase(engine);
    sample::SampleOptions options;
    options.scale = scale;
    options.folder = m_folder.path();
    m_set = sample::buildSampleDatabases(*m_main, *m_partner, options);
    // The tuples hold pointers into m_set, so the loop has to follow the assignment that fills it.
    for (const auto& [path, project, database] : {std::tuple{mainPath(), &m_set.main, m_main.get()},
                                                   std::tuple{partnerPath(), &m_set.partner, m_partner.get()}}) {
        ProjectFileInfo info;
        info.path = path;
        info.name = project->name;
        info.key = project->project.projectKey;
        info.guid = project->project.guid;
        info.prefix = project->prefix;
        info.ownerKey = project->project.creatorUserKey;
        info.database = database->settings();
        writeProjectFiles(info);
    }
}

SampleModel::~SampleModel() = default;

QString SampleModel::mainPath() const {
    return m_folder.filePath(QStringLiteral("Sample.vls"));
}

QString SampleModel::partnerPath() const {
    return m_folder.filePath(QStringLiteral("Partner.vls"));
}

com::Ptr<Project> SampleModel::open(const QString& login, const QString& password, int32_t flags, int32_t relatedOption) {
    return m_application->openProject(mainPath(), 1, login, password, flags, relatedOption);
}

com::Ptr<Project> SampleModel::openPartner(const QString& login) {
    return m_application->openProject(partnerPath(), 1, login, QString(), 0, 2);
}

void SampleModel::secureMainProject() {
    m_main->run(QStringLiteral("UPDATE VLPROJECTS SET SECURITYENABLED = 1 WHERE ID = ?"), {m_set.main.project.projectKey});
    // The map runs from login to VLUSERS ID, so user ann gets the stored form of ann-pw; the
    // partner database is left alone.
    for (auto it = m_set.main.users.cbegin(); it != m_set.main.users.cend(); ++it)
        m_main->run(QStringLiteral("UPDATE VLUSERS SET PASSWORD = ? WHERE ID = ?"), {makeStoredPassword(it.key() + QStringLiteral("-pw")), it.value()});
}

StatementCounter::StatementCounter(Database& database) : m_database(database), m_count(std::make_shared<int>(0)) {
    std::shared_ptr<int> count = m_count;
    // The observer owns a share of the counter, so the integer it increments lives as long as the
    // function does.
    m_database.setStatementObserver([count](const QString&) { ++*count; });
}

StatementCounter::~StatementCounter() {
    // Uses the stored reference, so the database must outlive its counter.
    m_database.setStatementObserver({});
}

int scaleForRequirements(const QString& typePrefix, int wanted) {
    SampleModel probe(Engine::SQLite);
    const int perScale = probe.mainDatabase()
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"),
                                     {probe.main().requirementTypes.value(typePrefix)})
                             .toInt();
    // Rounds up: with 10 requirements at scale 1, wanting 25 gives (25 + 9) / 10 = 3, taking the
    // number to grow in step with the scale.
    return (wanted + perScale - 1) / perScale;
}

int32_t errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        // Only com::Error is turned into a number; another exception type passes on to the caller.
        return e.number();
    }
    return 0;
}

}  // namespace repository::testing
