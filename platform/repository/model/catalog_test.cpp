// Types, attributes, documents, users and groups of a project, each collection by every
// lookup kind it takes.
#include "repository/model/reqtypes.h"

#include "repository/database/database.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/doctype.h"
#include "repository/model/doctypes.h"
#include "repository/model/document.h"
#include "repository/model/documents.h"
#include "repository/model/group.h"
#include "repository/model/groups.h"
#include "repository/model/listitems.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/user.h"
#include "repository/model/users.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/printers.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Each test gets its own sample and opened project, once per engine. The project is opened from
// sample, so the order of these two members matters.
class CatalogTest : public ::testing::TestWithParam<Engine> {
protected:
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

// One type is fetched by prefix, key, name, GUID and position, and each way must lead to the same
// type.
TEST_P(CatalogTest, RequirementTypesByEveryKind) {
    const com::Ptr<ReqTypes> types = project->reqTypes();
    ASSERT_EQ(types->count(), 4);
    // The prefix is given in lower case on purpose: kind 4 compares without case.
    const com::Ptr<ReqType> sr = types->item(QStringLiteral("sr"), 4);
    ASSERT_TRUE(sr);
    EXPECT_EQ(sr->name(), QStringLiteral("Software Requirement"));
    EXPECT_EQ(sr->key(), sample.main().requirementTypes.value(QStringLiteral("SR")));
    EXPECT_EQ(types->item(sr->key(), 1)->reqPrefix(), QStringLiteral("SR"));
    EXPECT_EQ(types->item(QStringLiteral("Software Requirement"), 2)->key(), sr->key());
    EXPECT_EQ(types->item(sr->guid(), 5)->key(), sr->key());
    EXPECT_EQ(types->item(1, 3)->reqPrefix(), QStringLiteral("FEAT"));
    // Four types, so position 5 is past the end and answers Nothing rather than raising.
    EXPECT_FALSE(types->item(5, 3));
    // FEAT is a prefix, not a name: the kinds do not fall back on each other.
    EXPECT_FALSE(types->item(QStringLiteral("FEAT"), 2));
    // An unknown kind raises, unlike a value that is merely absent.
    EXPECT_EQ(errorOf([&] { types->item(1, 6); }), com::kErrInvalidProcedureCall);
    EXPECT_TRUE(sr->allowExternalReferences());
    EXPECT_FALSE(types->item(QStringLiteral("UC"), 4)->allowExternalReferences());
    EXPECT_EQ(sr->reqStyle(), 3);
    EXPECT_EQ(sr->mustContain(), QString());
    // Compares the objects: the type leads back to the project it was read from, not to a second
    // one.
    EXPECT_EQ(sr->project(), project);
    EXPECT_EQ(types->newEnum().elementCount(), 4);
}

// Reads one attribute by label, position and key, then changes its hidden flag and follows the
// change into the database.
TEST_P(CatalogTest, AttributesByKeyPositionAndLabel) {
    const com::Ptr<ReqType> feat = project->reqType(QStringLiteral("FEAT"), 4);
    const com::Ptr<Attrs> attrs = feat->attrs();
    ASSERT_EQ(attrs->count(), 9);
    const com::Ptr<Attr> platforms = attrs->item(QStringLiteral("Platforms"), 4);
    EXPECT_EQ(platforms->dataType(), 10);
    // Position 3 and the label must name the same attribute, which fixes the order of the list.
    EXPECT_EQ(attrs->item(3, 3)->key(), platforms->key());
    EXPECT_EQ(feat->attr(platforms->key(), 1)->label(), QStringLiteral("Platforms"));
    EXPECT_FALSE(platforms->hidden());
    EXPECT_FALSE(platforms->isCustom());
    EXPECT_TRUE(attrs->item(QStringLiteral("Defect"), 4)->isCustom());
    // No Save follows: the setter itself has to store the flag.
    platforms->setHidden(true);
    // The type is fetched again, so the new flag must be visible beyond the object that was
    // changed.
    EXPECT_TRUE(project->reqType(QStringLiteral("FEAT"), 4)->attr(platforms->key(), 1)->hidden());
    // Only the lowest bit of FLAGS is tested, so other flags in the column do not affect the
    // result.
    EXPECT_EQ(sample.mainDatabase().scalar(QStringLiteral("SELECT FLAGS FROM VLUSERDEFINEDFIELDS WHERE ID = ?"), {platforms->key()}).toInt() & 1, 1);
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    // The same attribute reached through a read-only project refuses the change.
    EXPECT_EQ(errorOf([&] { readOnly->reqType(QStringLiteral("FEAT"), 4)->attr(platforms->key(), 1)->setHidden(false); }),
              modelerr::WriteRefused);
}

// Document types and documents by their lookup kinds, the paths of offline documents, and the
// links from a document to its type, package and user.
TEST_P(CatalogTest, DocumentsAndTheirTypes) {
    // The kinds are passed as a variable because the value is checked after the call: dropObjects
    // must leave 12 as it was. The collections read below must then still be complete.
    com::Variant kinds(int32_t(12));
    project->dropObjects(kinds);
    EXPECT_EQ(kinds.toLong(), 12);
    const com::Ptr<DocTypes> docTypes = project->docTypes();
    ASSERT_EQ(docTypes->count(), 3);
    EXPECT_EQ(docTypes->item(2, 3)->extension(), QStringLiteral("srs"));
    EXPECT_EQ(docTypes->item(QStringLiteral("Vision"), 2)->defReqTypeKey(), sample.main().requirementTypes.value(QStringLiteral("FEAT")));
    const com::Ptr<Documents> documents = project->documents();
    ASSERT_EQ(documents->count(), 4);
    const com::Ptr<Document> security = documents->item(QStringLiteral("Security Requirements"), 3);
    EXPECT_TRUE(security->isOffline());
    // For an offline document the offline path is the full path; for one that is not offline, as
    // below, it is empty.
    EXPECT_EQ(security->fullOfflinePath(), security->fullPath());
    EXPECT_EQ(security->fullPath(), sample.folder() + QStringLiteral("/security.srs"));
    const com::Ptr<Document> first = documents->item(1, 2);
    EXPECT_FALSE(first->isOffline());
    EXPECT_EQ(first->fullOfflinePath(), QString());
    EXPECT_EQ(documents->item(first->key(), 1)->name(), first->name());
    EXPECT_EQ(documents->item(first->guid(), 7)->key(), first->key());
    // Four documents, so position 5 answers Nothing.
    EXPECT_FALSE(documents->item(5, 2));
    EXPECT_FALSE(documents->item(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), 7));
    // An unknown name raises NotFound, whereas a position past the end only answers Nothing.
    // Callers looking up by name have to handle the error.
    EXPECT_EQ(errorOf([&] { documents->item(QStringLiteral("No such document"), 3); }), modelerr::NotFound);
    EXPECT_EQ(first->docType()->key(), first->docTypeKey());
    EXPECT_EQ(first->package()->name(), QStringLiteral("Documents"));
    EXPECT_TRUE(first->versionUser());
    EXPECT_TRUE(first->isPermitted(3));
    // With the kind left out, a document's key still finds that document.
    EXPECT_EQ(project->document(first->key(), std::nullopt)->name(), first->name());
}

// Users and groups by key and by name, with inactive users still part of the collection.
TEST_P(CatalogTest, UsersAndGroups) {
    const com::Ptr<Users> users = project->users();
    EXPECT_EQ(users->count(), 6);
    // The account is named bob: user names are compared without case, as are group names below.
    const com::Ptr<User> bob = users->item(QStringLiteral("BOB"), 2);
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->fullName(), QStringLiteral("Bob O'Brien"));
    EXPECT_EQ(bob->emailAddress(), QStringLiteral("bob@example.org"));
    EXPECT_EQ(bob->groupKey(), sample.main().groups.value(QStringLiteral("Users")));
    EXPECT_TRUE(bob->isActive());
    EXPECT_FALSE(users->item(QStringLiteral("erin"), 2)->isActive());
    EXPECT_EQ(project->user(bob->key(), 1)->name(), QStringLiteral("bob"));
    // A key no user has answers Nothing.
    EXPECT_FALSE(project->user(999999, 1));
    const com::Ptr<Groups> groups = project->groups();
    EXPECT_EQ(groups->count(), 3);
    EXPECT_EQ(groups->item(sample.main().groups.value(QStringLiteral("Reviewers")), 1)->name(), QStringLiteral("Reviewers"));
    EXPECT_EQ(project->group(QStringLiteral("administrators"), 2)->key(), sample.main().groups.value(QStringLiteral("Administrators")));
    // Kind 3, which documents accept, is refused here: each collection has its own set of kinds.
    EXPECT_EQ(errorOf([&] { users->item(1, 3); }), com::kErrInvalidProcedureCall);
}

// An open project keeps the values it read until Refresh, even when the rows change beneath it.
TEST_P(CatalogTest, RefreshReadsTheProjectAgain) {
    // Written by SQL rather than through the project, so the project object is not told of the
    // change.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET NAME = 'Renamed', FLAGS = 17 WHERE ID = ?"), {project->key()});
    sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTTYPES SET NAME = 'Features' WHERE ID = ?"),
                              {sample.main().requirementTypes.value(QStringLiteral("FEAT"))});
    // Still the old name and setting: reading a property does not go back to the database.
    EXPECT_EQ(project->name(), QStringLiteral("Sample Project"));
    EXPECT_FALSE(project->docTextEditEnabled());
    project->refresh(true);
    EXPECT_EQ(project->name(), QStringLiteral("Renamed"));
    EXPECT_TRUE(project->docTextEditEnabled());
    EXPECT_EQ(project->reqType(QStringLiteral("FEAT"), 4)->name(), QStringLiteral("Features"));
    // With document text editing on, a document-based requirement's text may change.
    const com::Ptr<Requirement> inDocument = project->getRequirement(sample.main().requirements.value(QStringLiteral("SR1")), 1);
    // An error code of 0 means the call raised nothing.
    EXPECT_EQ(errorOf([&] { inDocument->setText(QStringLiteral("edited in the dialog")); }), 0);
}

// Refresh keeps the types it read while no type, attribute, list entry or document type was
// written since; each such write by another connection is seen after the next Refresh.
TEST_P(CatalogTest, RefreshReadsTheTypesAgainOnlyAfterTheyChanged) {
    // Writes go through this connection, not through the project under test.
    Database& other = sample.mainDatabase();
    const int32_t feat = sample.main().requirementTypes.value(QStringLiteral("FEAT"));
    const int32_t uc = sample.main().requirementTypes.value(QStringLiteral("UC"));
    // Looked up anew on each call, since a Refresh may replace the types and an attribute kept
    // from before could show the old list.
    const auto platforms = [&] { return project->reqType(feat, 1)->attrs()->item(QStringLiteral("Platforms"), 4); };
    // One kind of write, with the value the project shows before and after it. The functions run
    // inside the loop, not when the table is built.
    struct Case {
        const char* change;
        std::function<void()> write;
        std::function<QString()> seen;  // read through the project
        QString before;
        QString after;
    };
    // The cases share one project and database, so their changes add up and the order counts.
    // Types are found by key, so the rename in the first case does not disturb the later ones.
    const Case cases[] = {
        {"a type renamed",
         [&] { other.run(QStringLiteral("UPDATE VLREQUIREMENTTYPES SET NAME = 'Features' WHERE ID = ?"), {feat}); },
         [&] { return project->reqType(feat, 1)->name(); }, QStringLiteral("Feature"), QStringLiteral("Features")},
        {"an attribute added to a type",
         [&] { sample::addTextAttribute(other, sample.main(), QStringLiteral("Risk Note"), {QStringLiteral("FEAT")}); },
         [&] { return QString::number(project->reqType(feat, 1)->attrs()->count()); }, QStringLiteral("9"), QStringLiteral("10")},
        {"a list entry added",
         [&] {
             other.run(QStringLiteral("INSERT INTO VLUSERDEFINEDLISTITEMS (ITEMID, FIELDID, ITEMRANK, ITEMTEXT) VALUES (?, ?, 99, 'Tablet')"),
                       {other.nextKey(QStringLiteral("UserDefinedListItem")), platforms()->key()});
         },
         [&] { return QString::number(platforms()->listItems()->count()); }, QStringLiteral("3"), QStringLiteral("4")},
        {"a document type added",
         [&] {
             // Two rows are written: the type itself and its link to this project.
             const int32_t key = other.nextKey(QStringLiteral("DocumentType"));
             other.run(QStringLiteral("INSERT INTO VLDOCUMENTTYPES (ID, NAME, FILEEXTENSION) VALUES (?, 'Release Notes', 'rel')"), {key});
             other.run(QStringLiteral("INSERT INTO VLPROJECTDOCUMENTTYPES (PROJECTID, DOCUMENTTYPEID) VALUES (?, ?)"),
                       {project->key(), key});
         },
         [&] { return QString::number(project->docTypes()->count()); }, QStringLiteral("3"), QStringLiteral("4")},
        {"a type removed from the project",
         [&] { other.run(QStringLiteral("DELETE FROM VLPROJECTREQUIREMENTTYPES WHERE REQUIREMENTTYPEID = ?"), {uc}); },
         [&] { return QString::number(project->reqTypes()->count()); }, QStringLiteral("4"), QStringLiteral("3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        EXPECT_EQ(c.seen(), c.before);
        // Holding this pointer keeps the old catalogue alive, so a new one cannot take its address
        // and the comparison after the write is reliable.
        const std::shared_ptr<const TypeCatalog> read = project->catalog();
        project->refresh(true);
        // Compares pointers, not contents: a Refresh that read equal types again would fail here.
        EXPECT_EQ(project->catalog(), read) << "nothing changed: the types are kept";
        c.write();
        // The write alone must not show, which proves the next value comes from the Refresh.
        EXPECT_EQ(c.seen(), c.before) << "kept until the next Refresh";
        project->refresh(true);
        // A different object shows that the types were read again; the value after it shows that
        // the change arrived.
        EXPECT_NE(project->catalog(), read);
        EXPECT_EQ(c.seen(), c.after);
    }
}

// A new requirement raises its type's last number without touching the stamp: the types stay
// read, and LastReqNumber answers the number in the database, after this project's requirement
// and another's.
TEST_P(CatalogTest, NewRequirementsLeaveTheTypesReadAndTheLastNumberLive) {
    const int32_t feat = sample.main().requirementTypes.value(QStringLiteral("FEAT"));
    // Reads the number straight from the table, for comparison with what the type object answers.
    const auto stored = [&] {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT LASTREQNUMBER FROM VLREQUIREMENTTYPES WHERE ID = ?"), {feat}).toInt();
    };
    // The stamp is compared before and after as text; its format does not matter to the test.
    const auto stamp = [&] { return sample.mainDatabase().scalar(QStringLiteral("SELECT STAMP FROM VLCATALOGSTAMP")).toString(); };
    // This object is kept through both creations, so its later answers cannot come from a fresh
    // lookup.
    const com::Ptr<ReqType> type = project->reqType(feat, 1);
    const int32_t first = type->lastReqNumber();
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, stored());
    const QString stampBefore = stamp();
    const std::shared_ptr<const TypeCatalog> read = project->catalog();
    project->createRequirement(QString(), QStringLiteral("Made here"), feat, 1)->save();
    // A second project on the same database stands for another user, whose requirement the first
    // project is not told of.
    const com::Ptr<Project> elsewhere = sample.open();
    elsewhere->createRequirement(QString(), QStringLiteral("Made elsewhere"), feat, 1)->save();
    // Each saved requirement raises the number by one: if it was 5, it is now 7.
    EXPECT_EQ(stored(), first + 2);
    // Asked before any Refresh, so the number has to be read live and not from the kept types.
    EXPECT_EQ(type->lastReqNumber(), first + 2);
    EXPECT_EQ(stamp(), stampBefore);
    project->refresh(true);
    // The same pointer as before: with the stamp unchanged, Refresh keeps the types.
    EXPECT_EQ(project->catalog(), read);
    EXPECT_EQ(project->reqType(feat, 1)->lastReqNumber(), first + 2);
}

// Runs every test above once per engine; the label of the engine becomes the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(, CatalogTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
