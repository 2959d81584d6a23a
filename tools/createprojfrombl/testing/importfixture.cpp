#include "testing/importfixture.h"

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

ImportFixture::ImportFixture(repository::Engine engine, bool withHistory) : m_sample(engine) {
    m_sample.secureMainProject();
    repository::NewProject made;
    made.name = QStringLiteral("Imported");
    made.prefix = QStringLiteral("IMP");
    const repository::OpenedProject created = repository::createProject(projectPath(), made, m_databases.newSettings(engine));
    m_database = created.database;
    m_context.settings.baselineFolder = m_baselineDir.path();
    m_context.settings.baselineGuid = m_sample.main().project.guid;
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
    m_project = m_sample.application()->openProject(com::Variant(projectPath()), 1, QStringLiteral("admin"), m_password, 0, 2);
    m_data = com::makeObject<repository::DataServices>(m_database);
}

void ImportFixture::writeBaseline() {
    using namespace repository::exporttest;
    registerExportEngine();
    const com::Ptr<repository::Project> source =
        m_sample.open(QStringLiteral("admin"), QStringLiteral("admin-pw"), 0, 1);
    const com::Variant projectSource = openSource(m_sample.mainPath());
    const repository::ResultSet rows = m_sample.mainDatabase().run(
        QStringLiteral("SELECT ID, VLGUID FROM VLPACKAGES WHERE PROJECTID = ? ORDER BY CASE WHEN ID = ? THEN 0 ELSE 1 END, ID"),
        {source->key(), m_sample.main().project.rootPackageKey});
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
    m_password = QStringLiteral("admin-pw");
    reopen();
    InsProjInfo record(m_context);
    return record.CopyXMLProjInfo(data(), project());
}

bool ImportFixture::importStructureAndPackages() {
    InsProjStruInfo structure(m_context);
    if (!structure.CopyXMLAttrInfo(data(), project()) || !structure.CopyXMLReqTypeInfo(data(), project()) ||
        !structure.ConnectXMLReqTypeAttrs(data(), project()) || !structure.CopyXMLDocTypeInfo(data(), project()))
        return false;
    reopen();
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
