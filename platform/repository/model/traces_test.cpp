// What the schedule tools rely on: traces added the way they add them, the revision entries of
// trace changes, Requirement::Delete with its relationships, and the lookups around them.
#include "com/dispatch.h"
#include "com/safearray.h"
#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/revision.h"
#include "repository/model/revisions.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/versionnumber.h"
#include "repository/testing/printers.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Runs each test once per database engine, on a sample of its own with one project already open.
class TracesTest : public ::testing::TestWithParam<Engine> {
protected:
    int32_t keyOf(const char* tag) const { return sample.main().requirements.value(QString::fromLatin1(tag)); }
    com::Ptr<Requirement> get(const char* tag) { return project->getRequirement(keyOf(tag), 1); }
    com::Ptr<Requirement> get(int32_t key) { return project->getRequirement(key, 1); }
    // Reads the tables directly, so an assertion built on it checks what was written and not what
    // a model object still holds.
    int stored(const QString& sql, std::initializer_list<QVariant> params) {
        return sample.mainDatabase().scalar(sql, params).toInt();
    }
    // Revision 1 is the newest one, so this gives the reason of the latest write.
    QString newestReason(const com::Ptr<Requirement>& r) { return r->revisions()->item(1, 2)->versionReason(); }

    // Must stay above project: members are initialized in the order of declaration, and the
    // project is opened from the sample. On destruction the project reference goes first.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

// Follows one trace from SR50 to TC3 through its life. Adding it queues one entry for each end,
// the save of TC3 consumes only its own, and removing it queues one more for each. SR50 then saves
// with two entries pending, and TC3's last one is left for the close.
TEST_P(TracesTest, TraceChangesWriteTheirEntriesIntoTheNextRevisions) {
    com::letProperty(*project, u"LogRelationshipRevisions", true);
    const com::Ptr<Requirement> proxy = get("TC3");
    const com::Ptr<Requirement> real = get("SR50");
    const QString proxyVersion = proxy->versionNumber();

    // As the schedule tools trace a requirement to a proxy: Add(key, 1, missing, 0, 0), then Save.
    const com::Ptr<Relationships> from = proxy->tracesFrom();
    const com::Ptr<com::Dispatchable> added =
        com::callMethod(*from, u"Add", real->key(), 1, com::Variant::missing(), 0, 0).toObject();
    // Stops the test here on null, because the next lines dereference the object.
    ASSERT_TRUE(added);
    com::letProperty(*added, u"Suspect", false);
    proxy->save();
    // Only the relationship was edited, yet the save still makes a revision, exactly one step on,
    // and the queued entry becomes its reason.
    EXPECT_EQ(proxy->versionNumber(), followingVersionNumber(proxyVersion));
    EXPECT_EQ(newestReason(proxy), QStringLiteral("Created trace relationship from SR50.\r\n"));

    // The other end's entry waits for its own Save, or for the project's close.
    const QString realVersion = get("SR50")->versionNumber();
    // By now SR50 holds "Created ... to TC3" from the add, and this removal appends "Deleted ...
    // to TC3" to it. TC3 starts over with its "Deleted ... from SR50" alone.
    from->remove(com::getProperty(*added, u"DerivedKey").toString(), 1);
    const com::Ptr<Requirement> again = get("SR50");
    again->setVersionReason(QStringLiteral("Moved to the new schedule"));
    again->save();
    // The user's own reason comes first, then a line break, then the queued entries in the order
    // they arose.
    EXPECT_EQ(newestReason(again), QStringLiteral("Moved to the new schedule\r\nCreated trace relationship to TC3.\r\n"
                                                  "Deleted trace relationship to TC3.\r\n"));
    EXPECT_NE(again->versionNumber(), realVersion);
    project->closeProject();
    const com::Ptr<Project> reopened = sample.open();
    // TC3 was not saved again after the removal, so this revision can only come from the flush at
    // the close.
    EXPECT_EQ(reopened->getRequirement(keyOf("TC3"), 1)->revisions()->item(1, 2)->versionReason(),
              QStringLiteral("Deleted trace relationship from SR50.\r\n"));

    // Without the switch nothing is written.
    const com::Ptr<Requirement> quiet = reopened->getRequirement(keyOf("UC3"), 1);
    const int revisions = quiet->revisions()->count();
    // The switch is not set on the reopened project, so neither the add nor the close may produce
    // a revision, and the count taken before must still hold afterwards.
    quiet->tracesTo()->add(keyOf("SR50"), 1, com::Variant::missing(), 0, false);
    reopened->closeProject();
    EXPECT_EQ(sample.open()->getRequirement(keyOf("UC3"), 1)->revisions()->count(), revisions);
}

// A save of a collection takes the queued entries of its members, so when one member fails and the
// whole save is undone, the entries must return to the queue. SR50 has the entry here, and UC3 is
// the member that fails.
TEST_P(TracesTest, AnUndoneCollectionSaveKeepsTheTraceEntries) {
    com::letProperty(*project, u"LogRelationshipRevisions", true);
    get("SR50")->tracesTo()->add(keyOf("TC3"), 1, com::Variant::missing(), 0, false);
    const com::SafeArray keys = com::SafeArray::fromList({com::Variant(keyOf("SR50")), com::Variant(keyOf("UC3"))});
    const com::Ptr<Requirements> both = project->getRequirements(com::Variant(keys), 12, 2, 0);
    both->item(1, 3)->setName(QStringLiteral("First"));
    both->item(2, 3)->setName(QStringLiteral("Second"));
    // A second object of UC3, saved first, moves the stored version past the one the collection
    // read. UC3 has no queued entry, so this save does not touch the one under test.
    const com::Ptr<Requirement> elsewhere = get("UC3");
    elsewhere->setName(QStringLiteral("Changed meanwhile"));
    elsewhere->save();  // the collection's UC3 is stale now
    EXPECT_EQ(errorOf([&] { both->save(); }), modelerr::Stale);
    project->closeProject();
    // If the entry had been lost with the undone save, the close would have nothing to write for
    // SR50 and the newest reason would be an older one.
    EXPECT_EQ(sample.open()->getRequirement(keyOf("SR50"), 1)->revisions()->item(1, 2)->versionReason(),
              QStringLiteral("Created trace relationship to TC3.\r\n"));
}

// Gives SR1 one trace in each direction on top of its children, deletes it, then checks the
// tables, the children, the objects still held and the revisions of the two other ends.
TEST_P(TracesTest, DeleteTakesTheRelationshipsAlongAndLeavesNoDanglingTrace) {
    com::letProperty(*project, u"LogRelationshipRevisions", true);
    const com::Ptr<Requirement> doomed = get("SR1");
    doomed->tracesTo()->add(keyOf("TC3"), 1, com::Variant::missing(), 0, false);
    doomed->tracesFrom()->add(keyOf("UC3"), 1, com::Variant::missing(), 0, false);
    // The children's keys have to be collected before the delete, since the relationships that
    // name them go with it.
    std::vector<int32_t> children;
    for (int32_t i = 1; i <= doomed->children()->count(); ++i)
        children.push_back(doomed->children()->item(i, 2)->destinationKey());
    // With no children the loop further down would pass without checking anything.
    ASSERT_FALSE(children.empty());
    const int32_t key = doomed->key();

    com::callMethod(*doomed, u"Delete");
    // Counts rows where SR1 is either end. A project column of 0 means the end lies in this
    // project, so an equal key of a related project is not counted.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE (REQUIREMENTID = ? AND EXTERNALPROJECTID = 0) "
                                    "OR (TOID = ? AND EXTERNALPROJECTTOID = 0)"), {key, key}), 0);
    // No relationship of the project names a requirement that is gone.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS T JOIN VLREQUIREMENTS R ON "
                                    "(R.ID = T.REQUIREMENTID AND T.EXTERNALPROJECTID = 0) OR (R.ID = T.TOID AND T.EXTERNALPROJECTTOID = 0) "
                                    "WHERE R.DELETED = 1"), {}), 0);
    // The requirement's row stays in the table and is only marked, while its package element is
    // removed outright.
    EXPECT_EQ(stored(QStringLiteral("SELECT DELETED FROM VLREQUIREMENTS WHERE ID = ?"), {key}), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {key}), 0);
    // With these arguments a deleted requirement comes back as null and not as an error.
    EXPECT_FALSE(project->getRequirement(key, 1, 2, 0));
    // Children outlive their parent: they become requirements without one, and their tags no
    // longer start with "SR1.".
    for (const int32_t child : children) {
        const com::Ptr<Requirement> c = get(child);
        com::Variant n;
        EXPECT_FALSE(c->hasParent(n));
        EXPECT_FALSE(c->tag().startsWith(QStringLiteral("SR1.")));
    }

    // The object and any other object of it are stale from now on.
    for (const auto& call : std::vector<std::function<void()>>{[&] { doomed->save(); }, [&] { doomed->remove(); },
                                                                [&] { doomed->setName(QStringLiteral("x")); },
                                                                [&] { doomed->tracesTo()->add(keyOf("TC4"), 1, {}, 0, false); }})
        EXPECT_EQ(errorOf(call), modelerr::ObjectDeleted);
    project->closeProject();
    const com::Ptr<Project> reopened = sample.open();
    // Neither TC3 nor UC3 was saved between the add and the delete, so both entries of each end up
    // in a single revision, written at the close.
    EXPECT_EQ(reopened->getRequirement(keyOf("TC3"), 1)->revisions()->item(1, 2)->versionReason(),
              QStringLiteral("Created trace relationship from SR1.\r\nDeleted trace relationship from SR1.\r\n"));
    EXPECT_EQ(reopened->getRequirement(keyOf("UC3"), 1)->revisions()->item(1, 2)->versionReason(),
              QStringLiteral("Created trace relationship to SR1.\r\nDeleted trace relationship to SR1.\r\n"));
}

// Covers the ways a delete ends other than by removing a stored requirement: refused for want of
// rights, refused because another object already deleted it, and the plain drop of a draft.
TEST_P(TracesTest, DeleteIsRefusedWithoutTheRightAndOnAStaleObject) {
    sample.secureMainProject();
    const com::Ptr<Project> ann = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));
    const com::Ptr<Requirement> r = ann->getRequirement(keyOf("SR50"), 1);
    EXPECT_FALSE(r->isPermittedFor(15, 2));  // Users may create requirements of the type, not delete them
    EXPECT_EQ(errorOf([&] { r->remove(); }), modelerr::WriteRefused);
    // These objects come from the fixture's project and not from Ann's, so the refusal above does
    // not apply to them.
    const com::Ptr<Requirement> first = get("SR50");
    const com::Ptr<Requirement> second = get("SR50");
    first->remove();
    // The second object was loaded before the first one's delete, and both its remove and its save
    // have to find out that the row is gone.
    EXPECT_EQ(errorOf([&] { second->remove(); }), modelerr::ObjectDeleted);
    EXPECT_EQ(errorOf([&] { second->save(); }), modelerr::ObjectDeleted);
    // A relationship object of a deleted requirement is done already.
    const com::Ptr<Requirement> uc = get("UC3");
    // Uses UC3 and TC3 because SR50 is already deleted at this point.
    const com::Ptr<Relationship> trace = uc->tracesTo()->add(keyOf("TC3"), 1, com::Variant::missing(), 0, false);
    get("TC3")->remove();
    EXPECT_EQ(errorOf([&] { trace->remove(); }), modelerr::ObjectDeleted);
    // A new, unsaved requirement is only dropped.
    const com::Ptr<Requirement> draft = project->createRequirement(QStringLiteral("draft"), QString(), QStringLiteral("SR"), 4);
    // Raises nothing, as there is no stored row to delete, but the object counts as deleted from
    // here on.
    draft->remove();
    EXPECT_EQ(errorOf([&] { draft->save(); }), modelerr::ObjectDeleted);
}

// A relationship answers for the opposite end of whichever requirement it is given: SR50 yields
// TC3 and TC3 yields SR50.
TEST_P(TracesTest, TheOtherEndAndItsInfoThroughAnyWeight) {
    const com::Ptr<Requirement> sr = get("SR50");
    const com::Ptr<Relationship> trace = sr->tracesTo()->add(keyOf("TC3"), 1, com::Variant::missing(), 0, false);
    const com::Ptr<Requirement> tc = get("TC3");
    // The weight must not change which requirement is returned. It is streamed into the message so
    // that a failure names it.
    for (const int32_t weight : {0, 1, 28}) {
        EXPECT_EQ(trace->relatedRequirement(sr, weight)->key(), tc->key()) << weight;
        EXPECT_EQ(trace->relatedRequirement(tc, weight)->key(), sr->key()) << weight;
    }
    // The selector picks the fact about the other end: 1 its type key, 2 its key, 3 its tag. With
    // 4 the call raises an invalid procedure call.
    EXPECT_EQ(com::getProperty(*trace, u"RelatedRequirementInfo", sr, 1).toLong(), tc->reqTypeKey());
    EXPECT_EQ(trace->relatedRequirementInfo(sr, 2).toLong(), tc->key());
    EXPECT_EQ(trace->relatedRequirementInfo(tc, 3).toString(), QStringLiteral("SR50"));
    EXPECT_EQ(errorOf([&] { trace->relatedRequirementInfo(sr, 4); }), com::kErrInvalidProcedureCall);

    // A child's parent through Parent(1), and the relationships' cursor.
    const com::Ptr<Requirement> child = get(get("SR1")->children()->item(1, 2)->destinationKey());
    // The child is the destination of its parent relationship, so the related requirement seen
    // from it is SR1.
    EXPECT_EQ(child->parent(1)->relatedRequirement(child, 1)->key(), keyOf("SR1"));
    const com::Ptr<Relationships> traces = sr->tracesTo();
    QStringList walked;
    for (traces->moveFirst(); !traces->isEOF(); traces->moveNext())
        walked << traces->getCurrentRelationship()->derivedKey();
    // The cursor must visit as many relationships as the collection counts, so one skipped or
    // visited twice shows up here.
    EXPECT_EQ(walked.size(), traces->count());
    EXPECT_TRUE(walked.contains(trace->derivedKey()));
    // Past the end the cursor has no current relationship and gives null.
    EXPECT_FALSE(traces->getCurrentRelationship());
}

TEST_P(TracesTest, KeysetRightsAndAutoSuspectLookups) {
    const com::Ptr<Requirements> ofType = project->getRequirements(get("SR50")->reqTypeKey(), 1, 2, 0, 1000, 2);
    // SR50 belongs to the type that was fetched, while TC3 does not. One lookup goes by name
    // through dispatch and the other calls the method directly.
    EXPECT_TRUE(com::callMethod(*ofType, u"IsInKeyset", keyOf("SR50")).toBool());
    EXPECT_FALSE(ofType->isInKeyset(keyOf("TC3")));

    const com::Ptr<Requirement> sr = get("SR50");
    const com::Ptr<AttrValues> values = sr->attrValues();
    // The sample has one attribute with the flag and one without, so a lookup that ignored the
    // definition would fail one of the two.
    EXPECT_TRUE(values->item(QStringLiteral("Priority"), 4)->isAutoSuspect());
    EXPECT_FALSE(values->item(QStringLiteral("Owner"), 4)->isAutoSuspect());

    const int32_t owner = sample.main().attributes.value(QStringLiteral("Owner"));
    // Read before the project is secured, when all four low bits are granted.
    EXPECT_EQ(com::callMethod(*project, u"PermissionsForAttrType", sr->reqTypeKey(), owner).toLong(), 15);
    sample.secureMainProject();
    sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDUSERS SET ACCESSRIGHTS = 1 WHERE FIELDID = ? AND USERGROUPID = ?"),
                              {owner, sample.main().groups.value(QStringLiteral("Users"))});
    // Opened after the rights row was changed, so the new value is in place when Ann's project
    // reads it.
    const com::Ptr<Project> ann = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));
    // Only the two lowest bits are compared: 13 would pass, as 13 & 3 is 1, while the earlier 15
    // would give 3 and fail.
    EXPECT_EQ(ann->permissionsForAttrType(sr->reqTypeKey(), owner) & 3, 1);
}

// The prefix is left empty, so the engine's label alone tells the two runs of a test apart.
INSTANTIATE_TEST_SUITE_P(, TracesTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
