// Two projects tracing into each other, made from their baselines one after the other: the first
// run parks what points into the second, which does not exist yet; the second locates the first,
// and the parked traces, query definitions and views land in both projects while the first
// project's parking files empty and go. In either order, in two SQLite files and in one shared
// PostgreSQL database.
#include "insextprojinfo.h"
#include "testing/importfixture.h"

#include "repository/model/rowvalues.h"
#include "repository/testing/testdatabases.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <tuple>

namespace createprojfrombl {
namespace {

using repository::Engine;
using Fixture = testing::ImportFixture;

constexpr int32_t kNoExternalEnd = 20107;

const QStringList kParkingFiles = {QStringLiteral("UnResExtProjs.xml"), QStringLiteral("UnResExtTraces.xml"),
                                   QStringLiteral("UnResQueryDefs.xml"), QStringLiteral("UnResViews.xml")};

// The counts a project's database holds: traces, traces across projects, query definitions,
// views, and traces written twice.
QList<int> countsOf(repository::Database& db) {
    QList<int> counts;
    for (const char* sql : {"SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0",
                            "SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0 AND (EXTERNALPROJECTID <> 0 OR EXTERNALPROJECTTOID <> 0)",
                            "SELECT COUNT(*) FROM VLQUERYDEFINITIONS", "SELECT COUNT(*) FROM VLVIEWS",
                            "SELECT COUNT(*) FROM (SELECT REQUIREMENTID, EXTERNALPROJECTID, TOID, EXTERNALPROJECTTOID FROM VLTORELATIONSHIPS "
                            "WHERE TYPE = 0 GROUP BY REQUIREMENTID, EXTERNALPROJECTID, TOID, EXTERNALPROJECTTOID HAVING COUNT(*) > 1) D"})
        counts << repository::toInt32(db.scalar(QString::fromLatin1(sql)));
    return counts;
}

QList<int> sum(const QList<int>& a, const QList<int>& b) {
    QList<int> total;
    for (qsizetype i = 0; i < a.size(); ++i)
        total << a[i] + b[i];
    return total;
}

// The run's steps from the groups to the traces (no document copies), the external projects
// located as given.
bool run(Fixture& f, const QHash<QString, QString>& locations) {
    f.context().settings.externalProjectLocations = locations;
    f.context().skipDocuments = true;
    return f.importUpToStructure() && f.importStructure() &&
           InsExtProjInfo(f.context()).CopyXMLExtProjInfo(f.data(), f.project(), QStringLiteral("admin"), QString()) &&
           f.importPackages() && f.importQueryDefinitions() && f.importTraces();
}

QStringList listedProjects(const QString& folder) {
    auto file = com::makeObject<xml::Document>();
    QStringList guids;
    if (!file->load(com::Variant(QDir(folder).filePath(kParkingFiles[0]))))
        return guids;
    const com::Ptr<xml::NodeList> listed = file->getElementsByTagName(QStringLiteral("ExternalProject"));
    for (int32_t i = 0; i < listed->length(); ++i)
        guids << listed->item(i)->getAttribute(QStringLiteral("GUID")).toString();
    return guids;
}

class VlCreateProjFromBLTwoProjects : public ::testing::TestWithParam<std::tuple<Engine, bool>> {};

TEST_P(VlCreateProjFromBLTwoProjects, TheSecondRunResolvesWhatTheFirstParked) {
    const auto [engine, mainFirst] = GetParam();
    testing::registerExportEngine();
    const auto sample = std::make_shared<repository::testing::SampleModel>(engine);
    // PostgreSQL: both projects in one database; SQLite: a file beside each project.
    repository::testing::TestDatabases databases;
    std::optional<repository::ConnectionSettings> shared;
    if (engine == Engine::PostgreSQL)
        shared = databases.newSettings(engine);
    Fixture p(sample, Fixture::Source::Main, QStringLiteral("Alpha"), shared);
    Fixture q(sample, Fixture::Source::Partner, QStringLiteral("Beta"), shared);
    p.writeBaseline();
    q.writeBaseline();
    Fixture& first = mainFirst ? p : q;
    Fixture& second = mainFirst ? q : p;
    const QString firstFolder = first.context().settings.projectFolder;

    ASSERT_TRUE(run(first, {})) << first.context().messages.join(u'\n').toStdString();
    EXPECT_EQ(listedProjects(firstFolder), QStringList{second.context().settings.baselineGuid});
    EXPECT_TRUE(QFileInfo::exists(QDir(firstFolder).filePath(kParkingFiles[1])));
    const qint64 parkedTraces = QFileInfo(QDir(firstFolder).filePath(kParkingFiles[1])).size();
    EXPECT_GT(parkedTraces, 0);

    ASSERT_TRUE(run(second, {{first.context().settings.baselineGuid, first.projectPath()}}))
        << second.context().messages.join(u'\n').toStdString();
    for (const QString& name : kParkingFiles) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(QFileInfo::exists(QDir(firstFolder).filePath(name)));
    }
    EXPECT_TRUE(listedProjects(second.context().settings.projectFolder).isEmpty());

    // Every trace, definition and view of the sample, none twice; but the second project's traces
    // into the first whose end the first did not park (it knows no trace from the second): each
    // is reported and left out, since its end in the first project is not known.
    QList<int> sampleMain = countsOf(sample->mainDatabase());
    QList<int> samplePartner = countsOf(sample->partnerDatabase());
    ASSERT_GT(sampleMain[1], 0);
    ASSERT_GT(samplePartner[1], 0);
    const QString unknownEnd = second.context().resourceText(kNoExternalEnd, {QStringLiteral("#"), QStringLiteral("#")}).section(u'#', -1);
    const int leftOut = int(second.context().resultsLines.filter(unknownEnd).size());
    EXPECT_LE(leftOut, (mainFirst ? samplePartner : sampleMain)[1]);
    for (const int counted : {0, 1})
        (mainFirst ? samplePartner : sampleMain)[counted] -= leftOut;
    if (shared) {
        EXPECT_EQ(countsOf(p.database()), sum(sampleMain, samplePartner));
    } else {
        EXPECT_EQ(countsOf(p.database()), sampleMain);
        EXPECT_EQ(countsOf(q.database()), samplePartner);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, VlCreateProjFromBLTwoProjects,
                         ::testing::Combine(::testing::Values(Engine::SQLite, Engine::PostgreSQL), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Engine::SQLite ? "TwoSqliteFiles" : "OnePostgresDatabase") +
                                    (std::get<1>(info.param) ? "MainFirst" : "PartnerFirst");
                         });

}  // namespace
}  // namespace createprojfrombl
