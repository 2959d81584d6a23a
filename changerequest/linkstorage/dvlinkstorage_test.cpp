// The public classes through the registered component library, late-bound as their callers
// use them, and the project queries and key lookups, on both engines.
#include "projectqueries.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"
#include "testing/regsvr.h"

#include "com/activation.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using common::testing::raised;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// Runs its tests once per database engine, each on a sample repository and a tracker database of
// that engine. The test bodies reach the component through com::createObject, so they depend on
// the registration done for the suite.
class LinkStorageLibrary : public ::testing::TestWithParam<Engine> {
protected:
    // Registration happens once for the suite, before its tests create objects by their ProgIDs.
    // regsvr answers 0 on success, and the ASSERT reports a failed registration here instead of
    // leaving it to the later object creation.
    static void SetUpTestSuite() {
        common::testing::registerComponents();
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_PLEXORLINKSTORAGE)}), 0);
    }

    com::Ptr<repository::Requirement> requirement(const char* tag) const {
        return project->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
    }
    // The requirement's "Defect" attribute value, which is where the requirement side keeps the
    // IDs of linked defects: after the YLLinkStorage call, its Text equals the defect's ID.
    com::Ptr<com::Dispatchable> linkValue(const char* tag) const {
        return requirement(tag)->attrValue(QStringLiteral("Defect"), 4);
    }
    // Commits a new defect and returns its "id" field, the record ID that the link calls and
    // getEntity take. It is not the dbid, which is what the tests compare for proxies.
    QString defect() const {
        return fieldText(*commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("D")}}), QStringLiteral("id"));
    }

    // The declaration order matters, since C++ initializes members in that order: project is
    // opened from sample, and session is logged on through tracker.
    repository::testing::SampleModel sample{GetParam()};
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
};

// Creates the classes by ProgID and checks what they report about themselves. The two link storage
// classes share the ID 601, and the three setup classes share 603.
TEST_P(LinkStorageLibrary, TheRegisteredClassesAndTheirIdentity) {
    // absolutePath() returns the folder without a trailing slash, while ClassPath is expected to
    // end with one.
    const QString folder = QFileInfo(QStringLiteral(VL_LIB_PLEXORLINKSTORAGE)).absolutePath() + QLatin1Char('/');
    for (const auto& [progId, id] : {std::pair{"PlexorLinkStorage.YLLinkStorage", 601}, std::pair{"PlexorLinkStorage.DVLinkStorage", 601},
                                     std::pair{"PlexorLinkStorage.SetupStorage", 603}, std::pair{"PlexorLinkStorage.Setup", 603},
                                     std::pair{"PlexorLinkStorage.YLSetup", 603}}) {
        const com::Ptr<com::Dispatchable> object = com::createObject(QString::fromLatin1(progId));
        // An ASSERT rather than an EXPECT, because the lines below dereference the object.
        ASSERT_TRUE(object) << progId;
        EXPECT_EQ(com::getProperty(*object, u"ClassName").toString(), QString::fromLatin1(progId));
        EXPECT_EQ(com::getProperty(*object, u"ClassDescription").toString(), QString::fromLatin1(progId));
        EXPECT_EQ(com::getProperty(*object, u"ClassID").toLong(), id);
        EXPECT_EQ(com::getProperty(*object, u"ClassFilename").toString(), QStringLiteral("PlexorLinkStorage.DLL"));
        EXPECT_EQ(com::getProperty(*object, u"ClassPath").toString(), folder);
    }
}

// One long scenario whose steps build on each other: the proxy made first supplies the key that
// CreateLink stores, and the defect linked there is reused for the requirement side. Moving a step
// changes what the later ones find.
TEST_P(LinkStorageLibrary, BothSidesLateBound) {
    const com::Ptr<com::Dispatchable> dv = com::createObject(u"PlexorLinkStorage.DVLinkStorage");
    const com::Ptr<com::Dispatchable> yl = com::createObject(u"PlexorLinkStorage.YLLinkStorage");
    const QString id = defect();
    com::Variant value(linkValue("FEAT1"));

    // Without a session the older generation makes the proxy: no type name is written.
    com::Variant proxy;
    EXPECT_TRUE(com::callMethod(*dv, u"CreateFromVeltra", com::Variant(session), value, com::Variant::byRef(proxy), QString())
                    .toBool());
    ASSERT_TRUE(proxy.toObject());
    EXPECT_EQ(fieldText(*proxy.toObject(), QStringLiteral("Req_TypeName")), QString());
    // The session passed to CreateFromVeltra was used for that call and not kept. CreateLink looks
    // at the stored session, finds none and raises 5109 on top of the object error base.
    EXPECT_EQ(raised([&] {
                  com::callMethod(*dv, u"CreateLink", value, id, trackerschema::kDefect, QStringLiteral("Requirements_List"),
                                  QStringLiteral("RepoProject"), QStringLiteral("Modify"), QStringLiteral("Sample Project"),
                                  QStringLiteral("/projects/sample"));
              }).number(),
              com::kObjectErrorBase | 5109);

    // This assignment checks the database and stores the session; the same CreateLink arguments
    // succeed from here on.
    com::setProperty(*dv, u"DovrelOleServerSession", session);
    EXPECT_TRUE(com::callMethod(*dv, u"CreateLink", com::Variant::byRef(value), id, trackerschema::kDefect,
                                QStringLiteral("Requirements_List"), QStringLiteral("RepoProject"), QStringLiteral("Modify"),
                                QStringLiteral("Sample Project"), QStringLiteral("/projects/sample"))
                    .toBool());
    // CreateLink left the defect open with an uncommitted change. The next check needs that change
    // in the database, so Commit has to come first.
    EXPECT_TRUE(com::callMethod(*dv, u"Commit", com::Variant()).toBool());
    const QString key = fieldText(*proxy.toObject(), QStringLiteral("dbid"));
    // Read through a second logon, so the value must come from what was committed and not from the
    // first session's open record. The list holds the proxy's dbid, not the requirement's GUID.
    EXPECT_EQ(fieldText(*tracker.logon(QStringLiteral("bob"))->getEntity(trackerschema::kDefect, id),
                        QStringLiteral("Requirements_List")),
              key);
    EXPECT_TRUE(com::callMethod(*dv, u"TestLink", value, id, trackerschema::kDefect, QStringLiteral("Requirements_List")).toBool());
    com::Variant record;
    // The record comes back through the by-reference argument, while the return value tells
    // whether it was found.
    EXPECT_TRUE(com::callMethod(*dv, u"RecordExist", com::Variant::byRef(record), trackerschema::kDefect, id).toBool());
    EXPECT_TRUE(record.toObject());
    EXPECT_EQ(raised([&] { com::callMethod(*dv, u"UpdateLink", com::Variant(), id, QString(), QString(), QString()); }).number(),
              int32_t(0x80004001));

    // The refresh: a dbid without a proxy is raised under the member's name.
    com::Variant dbid(QStringLiteral("99999"));
    const com::Error e = raised([&] {
        com::callMethod(*dv, u"RefreshYLRequirement", com::Variant(session), com::Variant(requirement("FEAT1")),
                        com::Variant::byRef(dbid));
    });
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.DVLinkStorage.RefreshYLRequirement"))) << e.source().toStdString();
    // Starts as an empty string, so the proxy has to be looked up. The call answers False because
    // nothing needed changing, yet it still fills in the key of the proxy it found.
    com::Variant found{QString()};
    EXPECT_FALSE(com::callMethod(*dv, u"RefreshDVRequirement", com::Variant(session), com::Variant(requirement("FEAT1")),
                                 com::Variant::byRef(found))
                     .toBool());  // same version as written
    EXPECT_EQ(found.toString(), key);
    // Which refreshes are due, the dbids as a String array or as Variants: a dbid without a proxy is.
    const std::pair<const char*, com::SafeArray> dbidArrays[] = {
        {"String array", com::SafeArray::fromValues<QString>({QStringLiteral("99999")})},
        {"Variant array", com::SafeArray::fromList({com::Variant(QStringLiteral("99999"))})},
    };
    for (const auto& [kind, dbids] : dbidArrays) {
        const com::Variant due = com::callMethod(*dv, u"DVRefreshesDue", com::Variant(session),
                                                 com::SafeArray::fromList({com::Variant(requirement("FEAT1"))}), dbids);
        EXPECT_EQ(due.toArray().get(0), com::Variant(true)) << kind;
    }
    com::callMethod(*dv, u"Unload");

    // The requirement side: the link list and the proxy's key.
    com::setProperty(*yl, u"VeltraProject", project);
    com::Variant keys{QString()};
    // The YLLinkStorage calls name the attribute by its GUID, whereas DVLinkStorage names the list
    // field by its text name.
    const QString attrGuid = requirement("FEAT2")->attrValue(QStringLiteral("Defect"), 4)->attr()->guid();
    // The roles are swapped compared with the defect side: the tracker record is passed as an
    // object and the requirement by GUIDs. The proxy's key comes back in `keys`.
    EXPECT_TRUE(com::callMethod(*yl, u"CreateLink", com::Variant(session->getEntity(trackerschema::kDefect, id)),
                                requirement("FEAT2")->guid(), requirement("FEAT2")->reqType()->guid(), attrGuid,
                                com::Variant::byRef(keys))
                    .toBool());
    EXPECT_FALSE(keys.toString().isEmpty());
    EXPECT_TRUE(com::callMethod(*yl, u"Commit", com::Variant()).toBool());
    com::Variant attrValue;
    EXPECT_TRUE(com::callMethod(*yl, u"RecordExist", com::Variant::byRef(attrValue), attrGuid, requirement("FEAT2")->guid()).toBool());
    // The link list on the requirement side holds the defect's record ID, the counterpart of the
    // proxy key held by the defect.
    EXPECT_EQ(com::getProperty(*attrValue.toObject(), u"Text").toString(), id);

    // UpdateLink rewrites the proxy (the older generation); an unknown requirement: False.
    com::Variant updated{QString()};
    EXPECT_TRUE(com::callMethod(*yl, u"UpdateLink", com::Variant(session->getEntity(trackerschema::kDefect, id)),
                                requirement("FEAT2")->guid(), QString(), attrGuid, com::Variant::byRef(updated))
                    .toBool());
    EXPECT_EQ(updated.toString(), keys.toString());
    EXPECT_FALSE(com::callMethod(*yl, u"UpdateLink", com::Variant(session->getEntity(trackerschema::kDefect, id)),
                                 QStringLiteral("{00000000-0000-0000-0000-000000000000}"), QString(), attrGuid,
                                 com::Variant::byRef(updated))
                     .toBool());

    // RemoveLinkAtSource deletes "<id> <text>" per blank-separated ID from the setup's list.
    const auto source = session->getEntity(trackerschema::kDefect, id);
    // The record must be open for editing before a field can be set. The edit is reverted below,
    // so these list values do not reach the database.
    session->editEntity(source, QStringLiteral("Modify"));
    // setFieldValue answers with an empty text on success and with a message otherwise.
    ASSERT_EQ(source->setFieldValue(QStringLiteral("Requirements_List"), com::Variant(QStringLiteral("A1 P\nA2 P\nA3 P"))),
              QString());
    const com::Ptr<com::Dispatchable> setup = com::createObject(u"PlexorLinkStorage.Setup");
    com::letProperty(*setup, u"DVReqListAttName", QStringLiteral("Requirements_List"));
    // The IDs "A1 A3" and the text "P" form the entries "A1 P" and "A3 P". Deleting them from the
    // three lines leaves "A2 P".
    com::callMethod(*yl, u"RemoveLinkAtSource", com::Variant(source), com::Variant(setup), QStringLiteral("A1 A3"), QStringLiteral("P"));
    EXPECT_EQ(fieldText(*source, QStringLiteral("Requirements_List")), QStringLiteral("A2 P"));
    // An empty ID list removes nothing, so the field keeps "A2 P".
    com::callMethod(*yl, u"RemoveLinkAtSource", com::Variant(source), com::Variant(setup), QString(), QStringLiteral("P"));
    EXPECT_EQ(fieldText(*source, QStringLiteral("Requirements_List")), QStringLiteral("A2 P"));
    source->revert();
    com::callMethod(*yl, u"Unload");
}

TEST_P(LinkStorageLibrary, ProjectQueriesAndKeyLookups) {
    // This lambda hides the fixture's `project` member, which is why the key lookups below write
    // this->project.
    const auto project = [&](const char* name, const char* path) {
        commitRecord(*session, trackerschema::kRepositoryProject,
                     {{"Name", QString::fromLatin1(name)}, {"YLProjectPath", QString::fromLatin1(path)}});
    };
    project("One", "/p/one");
    project("Two", "/p/two");
    // A second record with the same path, which makes the lookup of "/p/two" ambiguous.
    project("Two again", "/p/two");
    struct Case {
        const char* path;
        bool associated;
        const char* name;  // after the query, from "kept"
    };
    // One match gives True and its name. Two matches give False, yet the name has been overwritten
    // with "Two again". No match gives False and leaves the caller's "kept" alone. A caller should
    // therefore use the name only after True.
    for (const Case& c : {Case{"/p/one", true, "One"}, Case{"/p/two", false, "Two again"}, Case{"/p/none", false, "kept"}}) {
        QString name = QStringLiteral("kept");
        EXPECT_EQ(queryIsYLProjectAssociated(session, QString::fromLatin1(c.path), name), c.associated) << c.path;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.path;
    }
    QString name;
    // A null session is refused with the same number as a link call without a stored session.
    EXPECT_EQ(raised([&] { queryIsYLProjectAssociated({}, QStringLiteral("/p/one"), name); }).number(), com::kObjectErrorBase | 5109);

    // The two proxies differ in their admin project, so the query for "KA" has one to return and
    // one to leave out.
    commitRecord(*session, trackerschema::kRequirement, {{"Req_GUID", QStringLiteral("{A}")}, {"Req_AdminProject", QStringLiteral("KA")}});
    commitRecord(*session, trackerschema::kRequirement, {{"Req_GUID", QStringLiteral("{B}")}, {"Req_AdminProject", QStringLiteral("Other")}});
    const com::Ptr<com::Dispatchable> rows = queryAllYLprojectRequirements(session, QStringLiteral("KA"));
    // Columns are counted from 1, and MoveNext answers 1 while it lands on a row. The last check
    // expects another answer after "{A}", which proves that the proxy of "Other" was filtered out.
    EXPECT_EQ(com::callMethod(*rows, u"GetColumnLabel", int32_t(1)).toString(), QStringLiteral("Req_GUID"));
    ASSERT_EQ(com::callMethod(*rows, u"MoveNext").toLong(), 1);
    EXPECT_EQ(com::callMethod(*rows, u"GetColumnValue", int32_t(1)).toString(), QStringLiteral("{A}"));
    EXPECT_NE(com::callMethod(*rows, u"MoveNext").toLong(), 1);

    const auto type = requirement("FEAT1")->reqType();
    com::Ptr<com::Dispatchable> found;
    EXPECT_EQ(getYLReqTypeKey(this->project, type->guid(), found), type->key());
    EXPECT_TRUE(found);
    // An unknown GUID gives the key 0 and also clears `found`, which still held the type from the
    // call before.
    EXPECT_EQ(getYLReqTypeKey(this->project, QStringLiteral("{00000000-0000-0000-0000-000000000000}"), found), 0);
    EXPECT_FALSE(found);
    const auto attr = requirement("FEAT1")->attrValue(QStringLiteral("Defect"), 4)->attr();
    EXPECT_EQ(getYLAttrKey(type, attr->guid()), attr->key());
    // The GUID is compared with regard to case: the lower-case form of an existing attribute's
    // GUID is not found and gives 0.
    EXPECT_EQ(getYLAttrKey(type, attr->guid().toLower()), 0);
}

// The prefix is left empty, and the engine's label becomes the suffix that tells the two runs
// apart.
INSTANTIATE_TEST_SUITE_P(, LinkStorageLibrary, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
