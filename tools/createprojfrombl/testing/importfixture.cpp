#include "testing/importfixture.h"

#include "projectcalls.h"

#include "guidmapfile.h"
#include "insgroupinfo.h"
#include "insgroupsecinfo.h"
#include "insdiscinfo.h"
#include "inspkginfo.h"
#include "inspkgreqtraceinfo.h"
#include "insprojinfo.h"
#include "insprojstruinfo.h"
#include "insviewinfo.h"

#include "repository/exportengine/testing/baselinefolder.h"
#include "repository/model/rowvalues.h"
#include "repository/project/projectstore.h"
#include "testing/regsvr.h"
#include "xml/nodelist.h"

#include <QFile>

#include <gtest/gtest.h>

namespace createprojfrombl::testing {

void registerExportEngine() {
    static const bool registered = [] {
        return testing_env::regsvr({QStringLiteral(VL_EXPORTENGINE_COMPONENT)}) == 0 &&
               testing_env::regsvr({QStringLiteral(VL_QUERYENGINE_COMPONENT)}) == 0;
    }();
    ASSERT_TRUE(registered);
}

ImportFixture::ImportFixture(repository::Engine engine, bool withHistory)
    : m_sample(std::make_shared<repository::testing::SampleModel>(engine)), m_importedPassword(QStringLiteral("admin-pw")) {
    m_sample->secureMainProject();
    create(QStringLiteral("IMP"), m_databases.newSettings(engine), withHistory);
}

ImportFixture::ImportFixture(std::shared_ptr<repository::testing::SampleModel> sample, Source source, const QString& name,
                             std::optional<repository::ConnectionSettings> target)
    : m_sample(std::move(sample)), m_source(source), m_name(name) {
    create(name.left(3).toUpper(), std::move(target), true);
}

void ImportFixture::create(const QString& prefix, std::optional<repository::ConnectionSettings> target, bool withHistory) {
    repository::NewProject made;
    made.name = m_name;
    made.prefix = prefix;
    const repository::OpenedProject created = repository::createProject(projectPath(), made, std::move(target));
    m_database = created.database;
    const repository::sample::SampleProject& source = m_source == Source::Main ? m_sample->main() : m_sample->partner();
    m_context.settings.baselineFolder = m_baselineDir.path();
    m_context.settings.baselineGuid = source.project.guid;
    m_context.settings.baselineLabel = QStringLiteral("Release 1");
    m_context.settings.baselineDescription = QStringLiteral("First release");
    m_context.settings.projectFolder = m_projectDir.path();
    m_context.settings.createHistory = withHistory;
    m_context.settings.startDateTime = com::Date::fromDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    reopen();
}

ExternalProject::ExternalProject(repository::Engine engine, repository::Application& application)
    : path(QDir(dir.path()).filePath(QStringLiteral("External.vls"))) {
    repository::NewProject made;
    made.name = QStringLiteral("External");
    made.prefix = QStringLiteral("EXT");
    database = repository::createProject(path, made, databases.newSettings(engine)).database;
    project = application.openProject(com::Variant(path), 1, QStringLiteral("admin"), QString(), 0, 2);
}

void ImportFixture::reopen() {
    if (m_project)
        m_project->closeProject();
    m_project = m_sample->application()->openProject(com::Variant(projectPath()), 1, QStringLiteral("admin"), m_password, 0, 2);
    // The project's own data services, on its connection, as a creation run takes them.
    m_data = projectcalls::dataServicesOf(*m_project);
}

void ImportFixture::writeBaseline() {
    using namespace repository::exporttest;
    registerExportEngine();
    const bool main = m_source == Source::Main;
    const com::Ptr<repository::Project> source =
        main ? m_sample->open(QStringLiteral("admin"), m_importedPassword, 0, 1) : m_sample->openPartner();
    const com::Variant projectSource = openSource(main ? m_sample->mainPath() : m_sample->partnerPath());
    const repository::ResultSet rows = (main ? m_sample->mainDatabase() : m_sample->partnerDatabase()).run(
        QStringLiteral("SELECT ID, VLGUID FROM VLPACKAGES WHERE PROJECTID = ? ORDER BY CASE WHEN ID = ? THEN 0 ELSE 1 END, ID"),
        {source->key(), (main ? m_sample->main() : m_sample->partner()).project.rootPackageKey});
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        BaselineRequest r;
        r.project = com::Variant(com::Ptr<com::Dispatchable>(source));
        r.projectKey = source->key();
        r.history = r.discussion = r.cpt = r.traceability = true;
        r.label = m_context.settings.baselineLabel;
        r.description = m_context.settings.baselineDescription;
        r.elementKey = repository::toInt32(rows.at(i, 0));
        r.elementGuid = rows.at(i, 1).toString();
        baselinePass(projectSource, r, ElementKind::Project, baselineFolder());
    }
    source->closeProject();
}

bool ImportFixture::importUpToStructure() {
    InsGroupInfo groups(m_context);
    if (!groups.CopyXMLGroupInfo(data(), project()))
        return false;
    reopen();
    if (!groups.CopyXMLUserInfo(data(), project()))
        return false;
    m_password = m_importedPassword;
    reopen();
    InsProjInfo record(m_context);
    return record.CopyXMLProjInfo(data(), project());
}

bool ImportFixture::importStructureAndPackages() {
    return importStructure() && importPackages();
}

bool ImportFixture::importStructure() {
    InsProjStruInfo structure(m_context);
    if (!structure.CopyXMLAttrInfo(data(), project()) || !structure.CopyXMLReqTypeInfo(data(), project()) ||
        !structure.ConnectXMLReqTypeAttrs(data(), project()) || !structure.CopyXMLDocTypeInfo(data(), project()))
        return false;
    reopen();
    return true;
}

bool ImportFixture::importPackages() {
    InsGroupSecInfo rights(m_context);
    if (!rights.CopyXMLGroupSecInfo(data(), project()))
        return false;
    InsPkgInfo packages(m_context);
    return packages.CopyXMLPkgInfo(data(), project());
}

bool ImportFixture::importQueryDefinitions() {
    InsViewInfo queries(m_context);
    return queries.CopyXMLQueryDefs(data(), project());
}

bool ImportFixture::importTraces() {
    InsPkgReqTraceInfo traces(m_context);
    return traces.CopyXMLPkgTraceInfo(data(), project());
}

void ImportFixture::saveGuidMaps() {
    guidmapfile::write(m_projectDir.filePath(guidmapfile::kRequirements), m_context.reqGuidMap, m_context.settings.baselineGuid,
                       m_project->guid());
    guidmapfile::write(m_projectDir.filePath(guidmapfile::kStructure), m_context.guidMap, m_context.settings.baselineGuid,
                       m_project->guid());
}

bool ImportFixture::importDiscussions() {
    InsDiscInfo discussions(m_context);
    return discussions.CopyXMLDiscInfo(data(), project());
}

QByteArray ImportFixture::documentBytes(const QString& fileName) {
    QByteArray bytes = "document " + fileName.toUtf8();
    bytes.append('\0').append("\xff\r\n", 3);
    return bytes;
}

void ImportFixture::writeDocumentCopies() {
    const QDir folder(baselineFolder());
    for (const QString& name : folder.entryList({QStringLiteral("{*}.XML")}, QDir::Files)) {
        auto file = com::makeObject<xml::Document>();
        file->load(com::Variant(folder.filePath(name)));
        const com::Ptr<xml::NodeList> docs = file->getElementsByTagName(QStringLiteral("Doc"));
        for (int32_t i = 0; i < docs->length(); ++i) {
            const com::Ptr<xml::Node> fileName = docs->item(i)->selectSingleNode(QStringLiteral("FileName"));
            if (!fileName)
                continue;
            QFile copy(folder.filePath(fileName->text() + QStringLiteral(".doc")));
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
            copy.write(documentBytes(fileName->text()));
        }
    }
}

}  // namespace createprojfrombl::testing
