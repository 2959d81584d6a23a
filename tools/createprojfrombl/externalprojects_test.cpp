// External projects from a hand-made "ExternalProjects.xml": a located project is opened,
// recorded in both databases and taken out of its "UnResExtProjs.xml"; an unlocated one and one
// that does not open stay listed in the new project's; both engines, each project in a
// database of its own.
#include "insextprojinfo.h"
#include "testing/importfixture.h"

#include "repository/model/rowvalues.h"
#include "repository/testing/printers.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QFile>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;

class VlCreateProjFromBLExternalProjects : public ::testing::TestWithParam<Engine> {
protected:
    // The QFile closes on return, so the import finds the complete text.
    static void write(const QString& path, const QString& body) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body.toUtf8());
    }
    PlainImportContext& context() { return fixture.context(); }
    std::string messages() { return context().messages.join(u'\n').toStdString(); }

    testing::ImportFixture fixture{GetParam()};
};

// Two projects name each other as external. The import must link them in both directions, while
// the two other entries show what happens without a known location and with a location that leads
// nowhere.
TEST_P(VlCreateProjFromBLExternalProjects, LocatedUnlocatedAndUnopened) {
    // Built on the sample's application object, but with a folder and a database of its own, which
    // the checks below read separately.
    testing::ExternalProject other(GetParam(), *fixture.sample().application());
    // The other project's list knows this one by its baseline GUID, not by the GUID of the newly
    // created project.
    const QString self = context().settings.baselineGuid;
    // These three are baseline GUIDs as well. The real GUID of an opened project differs, which is
    // why projGuidMap is checked below.
    const QString located = QStringLiteral("{0A0A0A0A-0A0A-4A0A-8A0A-0A0A0A0A0A0A}");
    const QString unlocated = QStringLiteral("{0B0B0B0B-0B0B-4B0B-8B0B-0B0B0B0B0B0B}");
    const QString unopened = QStringLiteral("{0C0C0C0C-0C0C-4C0C-8C0C-0C0C0C0C0C0C}");
    // The other project was made from its baseline and still waits for this one.
    write(QDir(other.folder()).filePath(QStringLiteral("UnResExtProjs.xml")),
          QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><PROJECT GUID=\"%1\"><ExternalProject GUID=\"%2\" Name=\"This\" "
                         "ConnectAtOpen=\"1\"/></PROJECT>").arg(located, self));
    write(QDir(fixture.baselineFolder()).filePath(QStringLiteral("ExternalProjects.xml")),
          QStringLiteral("<PROJECT GUID=\"%1\"><ExternalProject GUID=\"%2\" Name=\"Other\" ConnectAtOpen=\"-1\"/>"
                         "<ExternalProject GUID=\"%3\" Name=\"Later\"/><ExternalProject GUID=\"%4\" Name=\"Gone\"/></PROJECT>")
              .arg(self, located, unlocated, unopened));
    // The unlocated project has no entry at all; the unopened one has an entry whose file does not
    // exist.
    context().settings.externalProjectLocations = {{located, other.path},
                                                   {unopened, QDir(other.folder()).filePath(QStringLiteral("missing.vls"))}};

    // A project that cannot be opened does not fail the import: the call still returns true and
    // leaves one message.
    EXPECT_TRUE(InsExtProjInfo(context()).CopyXMLExtProjInfo(fixture.data(), fixture.project(), QStringLiteral("admin"), QString()));
    // The project that did not open is reported.
    ASSERT_EQ(context().messages.size(), 1) << messages();

    ASSERT_EQ(context().openExtProjects.size(), 1u);
    EXPECT_EQ(context().openExtProjects.front().guid, other.project->guid());
    // The map leads from a baseline GUID to the GUID of the actual project, for the located
    // project and for the new project itself.
    EXPECT_EQ(context().projGuidMap.find(located), other.project->guid());
    EXPECT_EQ(context().projGuidMap.find(self), fixture.project().guid());

    // Two databases: one new key serves both rows.
    const QStringList here = repository::testing::rowTexts(fixture.database(), QStringLiteral(
        "SELECT E.ID, E.NAME, E.VLGUID, E.PREFIX, E.FILENAME, L.PROJECTID, L.CONNECTATOPEN FROM VLEXTERNALPROJECTS E "
        "JOIN VLPROJECTEXTERNALPROJECTS L ON L.EXTERNALPROJECTID = E.ID"));
    // The same query on the other database, where the roles are swapped and the new project is the
    // external one.
    const QStringList there = repository::testing::rowTexts(*other.database, QStringLiteral(
        "SELECT E.ID, E.NAME, E.VLGUID, E.PREFIX, E.FILENAME, L.PROJECTID, L.CONNECTATOPEN FROM VLEXTERNALPROJECTS E "
        "JOIN VLPROJECTEXTERNALPROJECTS L ON L.EXTERNALPROJECTID = E.ID"));
    ASSERT_EQ(here.size(), 1);
    ASSERT_EQ(there.size(), 1);
    // The key is not known beforehand, so it is taken from this side's first column and then
    // expected in both rows.
    const QString key = here.first().section(u'|', 0, 0);
    // ConnectAtOpen="-1" in the baseline's file is stored as 1.
    EXPECT_EQ(here.first(), QStringList({key, QStringLiteral("External"), other.project->guid(), QStringLiteral("EXT"), QStringLiteral("External"),
                                         QString::number(fixture.project().key()), QStringLiteral("1")}).join(u'|'));
    // The link in the other database has 0, although that project's list had ConnectAtOpen="1" for
    // this one.
    EXPECT_EQ(there.first(), QStringList({key, QStringLiteral("Imported"), fixture.project().guid(), QStringLiteral("IMP"), QStringLiteral("Imported"),
                                          QString::number(other.project->key()), QStringLiteral("0")}).join(u'|'));
    // The shared key must lie above the project keys of both databases. Text that is not a number
    // would convert to 0 and fail here too.
    EXPECT_GT(key.toInt(), std::max(fixture.project().key(), other.project->key()));

    // This baseline was the last the other project waited for.
    EXPECT_FALSE(QFileInfo::exists(QDir(other.folder()).filePath(QStringLiteral("UnResExtProjs.xml"))));
    // The new project's own list must exist and load; it holds what is still to be connected.
    auto left = com::makeObject<xml::Document>();
    ASSERT_TRUE(left->load(com::Variant(QDir(context().settings.projectFolder).filePath(QStringLiteral("UnResExtProjs.xml")))));
    QStringList listed;
    const com::Ptr<xml::NodeList> elements = left->getElementsByTagName(QStringLiteral("ExternalProject"));
    for (int32_t i = 0; i < elements->length(); ++i)
        listed << elements->item(i)->getAttribute(QStringLiteral("GUID")).toString();
    // The order is that of the baseline's file, and the located project is no longer among the
    // entries.
    EXPECT_EQ(listed, QStringList({unlocated, unopened}));
}

// Having nothing to connect is a success: the map gets a single entry and no list file is created.
TEST_P(VlCreateProjFromBLExternalProjects, NoExternalProjectsWritesNoList) {
    write(QDir(fixture.baselineFolder()).filePath(QStringLiteral("ExternalProjects.xml")), QStringLiteral("<PROJECT/>"));
    EXPECT_TRUE(InsExtProjInfo(context()).CopyXMLExtProjInfo(fixture.data(), fixture.project(), QString(), QString())) << messages();
    EXPECT_EQ(context().projGuidMap.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(context().settings.projectFolder).filePath(QStringLiteral("UnResExtProjs.xml"))));
}

// Runs each test once per engine, with the engine's label in the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLExternalProjects, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
