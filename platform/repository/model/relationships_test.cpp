// Traces and hierarchy: relationships read per direction, added and removed at once with
// their refusals, traces into a related project, and parent changes with their new tags.
#include "repository/model/relationships.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/requirement.h"
#include "repository/model/revision.h"
#include "repository/model/revisions.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Each test runs once per engine, on a sample repository built for that engine. The tests work
// through model objects and check the outcome against the tables themselves, so a model that only
// updated its memory would fail.
class RelationshipsTest : public ::testing::TestWithParam<Engine> {
protected:
    int32_t keyOf(const char* tag) const { return sample.main().requirements.value(QString::fromLatin1(tag)); }
    com::Ptr<Requirement> get(const char* tag) { return project->getRequirement(keyOf(tag), 1); }
    // The condition is joined to the SQL text as it stands and the values are bound, so params
    // must follow the order of the question marks. Reading the table directly keeps the expected
    // number independent of Relationships.
    int storedCount(const QString& where, std::initializer_list<QVariant> params) {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE ") + where, params).toInt();
    }

    // Members are initialised in the order of declaration, and project is opened from sample, so
    // sample has to stay first.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

TEST_P(RelationshipsTest, DirectionsMatchTheStoredRows) {
    for (const char* tag : {"FEAT1", "SR30", "TC3"}) {
        const com::Ptr<Requirement> r = get(tag);
        // A requirement key is only meaningful together with its project, so each count also pins
        // the project column of the end it asks about: 0 for this project. The other end is left
        // open, which is why traces to or from a related project are counted too.
        EXPECT_EQ(r->tracesTo()->count(), storedCount(QStringLiteral("TYPE = 0 AND EXTERNALPROJECTID = 0 AND REQUIREMENTID = ?"), {r->key()})) << tag;
        EXPECT_EQ(r->tracesFrom()->count(), storedCount(QStringLiteral("TYPE = 0 AND EXTERNALPROJECTTOID = 0 AND TOID = ?"), {r->key()})) << tag;
    }
    const com::Ptr<Requirement> parent = get("SR1");
    const com::Ptr<Relationships> children = parent->children();
    com::Variant n;
    // hasChildren answers twice: the return value says whether there are children, and n receives
    // how many.
    EXPECT_EQ(parent->hasChildren(n), children->count() > 0);
    EXPECT_EQ(n.toLong(), children->count());
    if (children->count() > 0) {
        // A hierarchy row runs from parent to child, so the child is the destination of the
        // parent's row.
        const com::Ptr<Requirement> child = children->item(1, 2)->destinationRequirement(0);
        EXPECT_TRUE(child->hasParent(n));
        // parent(0) yields the relationship, not the requirement. The parent is reached by asking
        // that relationship for the end opposite the child.
        EXPECT_EQ(child->parent(0)->relatedRequirement(child, 0)->key(), parent->key());
        EXPECT_TRUE(child->tag().startsWith(QStringLiteral("SR1.")));
    }
}

TEST_P(RelationshipsTest, AddAndDeleteTracesAtOnce) {
    const com::Ptr<Requirement> uc = get("UC3");
    const com::Ptr<Requirement> sr = get("SR50");
    const com::Ptr<Relationships> to = uc->tracesTo();
    const int before = to->count();
    const com::Ptr<Relationship> byObject = to->add(com::Variant(sr), 5, com::Variant::missing(), 0, false);
    EXPECT_EQ(byObject->sourceKey(), uc->key());
    EXPECT_EQ(byObject->destinationKey(), sr->key());
    EXPECT_FALSE(byObject->isCrossProject());
    // Each end is written as project.key, with project 0 for this one. A trace from key 12 to key
    // 50 has the derived key 0.12-0.50-0.
    EXPECT_EQ(byObject->derivedKey(), QStringLiteral("0.%1-0.%2-0").arg(uc->key()).arg(sr->key()));
    EXPECT_EQ(to->count(), before + 1);
    EXPECT_EQ(storedCount(QStringLiteral("TYPE = 0 AND REQUIREMENTID = ? AND TOID = ?"), {uc->key(), sr->key()}), 1);
    // The same derived key finds the trace from both ends: among the outgoing traces of the source
    // and the incoming traces of the destination.
    EXPECT_EQ(uc->traceTo(byObject->derivedKey(), 1)->destinationKey(), sr->key());
    EXPECT_EQ(get("SR50")->traceFrom(byObject->derivedKey(), 1)->sourceKey(), uc->key());
    // relatedRequirement returns the end that was not passed in, whichever way the trace runs.
    EXPECT_EQ(byObject->relatedRequirement(uc, 1)->key(), sr->key());
    EXPECT_EQ(byObject->relatedRequirement(sr, 1)->key(), uc->key());

    // On tracesFrom the owner is the destination, so the requirement handed to add becomes the
    // source. Here UC4 points to SR50, and the suspect flag is set from the start.
    const com::Ptr<Relationship> byKey = sr->tracesFrom()->add(keyOf("UC4"), 1, com::Variant::missing(), 0, true);
    EXPECT_TRUE(byKey->suspect());
    EXPECT_EQ(byKey->sourceKey(), keyOf("UC4"));

    EXPECT_EQ(errorOf([&] { to->add(com::Variant(sr), 5, com::Variant::missing(), 0, false); }), modelerr::AlreadyExists);
    EXPECT_EQ(errorOf([&] { to->add(uc->key(), 1, com::Variant::missing(), 0, false); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { to->add(999999, 1, com::Variant::missing(), 0, false); }), modelerr::NotFound);

    to->remove(byObject->derivedKey(), 1);
    // One removal brings the count back to its start only if the three refused calls above added
    // nothing to the collection.
    EXPECT_EQ(to->count(), before);
    EXPECT_EQ(storedCount(QStringLiteral("REQUIREMENTID = ? AND TOID = ?"), {uc->key(), sr->key()}), 0);
    // The two ways of deleting again fail differently. The held relationship knows that it was
    // deleted, while the collection no longer finds a row with that key.
    EXPECT_EQ(errorOf([&] { byObject->remove(); }), modelerr::ObjectDeleted);
    EXPECT_EQ(errorOf([&] { to->remove(byObject->derivedKey(), 1); }), modelerr::NotFound);
}

TEST_P(RelationshipsTest, RemovalRefusals) {
    const com::Ptr<Requirement> uc = get("UC5");
    const com::Ptr<Relationship> trace = uc->tracesTo()->add(keyOf("SR51"), 1, com::Variant::missing(), 0, false);
    // The switch makes deletion fail for an otherwise permitted user. It is turned off again below
    // because the last step of this test deletes the same trace.
    project->faults().setRelationshipDeleteRefused(true);
    EXPECT_EQ(errorOf([&] { trace->remove(); }), modelerr::RemovalRefused);
    project->faults().setRelationshipDeleteRefused(false);

    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    // Reading still works in the project opened read-only. The trace is found there, and only the
    // change is refused: RemovalRefused for a deletion, WriteRefused for an addition.
    const com::Ptr<Relationship> seen = readOnly->getRequirement(uc->key(), 1)->traceTo(trace->derivedKey(), 1);
    EXPECT_EQ(errorOf([&] { seen->remove(); }), modelerr::RemovalRefused);
    EXPECT_EQ(errorOf([&] { readOnly->getRequirement(uc->key(), 1)->tracesTo()->add(keyOf("SR52"), 1, com::Variant::missing(), 0, false); }),
              modelerr::WriteRefused);

    sample.secureMainProject();
    // The rights are written to the table before ann opens the project, so her session starts with
    // them in place.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET TRACEABILITYACCESSRIGHTS = 3 WHERE USERGROUPID = ?"),
                              {sample.main().groups.value(QStringLiteral("Users"))});
    const com::Ptr<Requirement> asAnn = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"))->getRequirement(uc->key(), 1);
    EXPECT_FALSE(asAnn->isPermittedFor(15, 5));
    EXPECT_FALSE(asAnn->isPermittedFor(7, 5));
    EXPECT_EQ(errorOf([&] { asAnn->traceTo(trace->derivedKey(), 1)->remove(); }), modelerr::RemovalRefused);
    EXPECT_EQ(errorOf([&] { asAnn->tracesTo()->add(keyOf("SR52"), 1, com::Variant::missing(), 0, false); }), modelerr::WriteRefused);
    // The refused removals left the trace stored, and project, opened before the rights were
    // changed, can still delete it. An errorOf result of 0 means that nothing was raised.
    EXPECT_EQ(errorOf([&] { trace->remove(); }), 0);
}

TEST_P(RelationshipsTest, TracesIntoTheRelatedProject) {
    const com::Ptr<Project> main = sample.open(QStringLiteral("admin"), QString(), 0, 3);  // opens the partner too
    const com::Ptr<Requirement> feature = main->getRequirement(keyOf("FEAT1"), 1);
    const com::Ptr<Relationships> to = feature->tracesTo();
    com::Ptr<Relationship> cross;
    // Positions run from 1 to count() inclusive. If several traces cross into the other project,
    // the last one is kept.
    for (int32_t i = 1; i <= to->count(); ++i)
        if (to->item(i, 2)->isCrossProject())
            cross = to->item(i, 2);
    // An assertion rather than an expectation, since the lines below dereference cross.
    ASSERT_TRUE(cross);
    // The destination half starts with the key of the external project instead of 0. With feature
    // key 7 and external project 2 the derived key begins 0.7-2.
    EXPECT_TRUE(cross->derivedKey().startsWith(QStringLiteral("0.%1-%2.").arg(feature->key()).arg(sample.main().externalProjectKey)));
    const com::Ptr<Requirement> other = cross->relatedRequirement(feature, 1);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->project()->guid(), sample.partner().project.guid);
    EXPECT_TRUE(other->tag().startsWith(QStringLiteral("PR")));

    // Adding: a shareable type of the related project takes traces, another does not.
    const com::Ptr<Project> partner = other->project();
    // These keys come from the partner's own sample data, as keyOf looks tags up in the main
    // project only.
    const com::Ptr<Requirement> sharable = partner->getRequirement(sample.partner().requirements.value(QStringLiteral("PR2")), 1);
    const com::Ptr<Requirement> closed = partner->getRequirement(sample.partner().requirements.value(QStringLiteral("PT1")), 1);
    const com::Ptr<Requirement> sr = main->getRequirement(keyOf("SR53"), 1);
    // A requirement object brings its project with it, so the project argument can stay missing
    // even though the destination lies in the partner.
    const com::Ptr<Relationship> added = sr->tracesTo()->add(com::Variant(sharable), 5, com::Variant::missing(), 0, false);
    EXPECT_TRUE(added->isCrossProject());
    EXPECT_EQ(added->destinationRequirement(0)->key(), sharable->key());
    EXPECT_EQ(errorOf([&] { sr->tracesTo()->add(com::Variant(closed), 5, com::Variant::missing(), 0, false); }), modelerr::WriteRefused);

    // With the related project closed the other end cannot be reached.
    const com::Ptr<Project> alone = sample.open();
    main->closeProject();
    partner->closeProject();
    const com::Ptr<Requirement> again = alone->getRequirement(keyOf("SR53"), 1);
    // The trace itself is still found, because its source is in the open project. Only the far end
    // is gone, and relatedRequirement reports that with a null pointer instead of an error.
    EXPECT_FALSE(again->traceTo(added->derivedKey(), 1)->relatedRequirement(again, 0));
}

TEST_P(RelationshipsTest, AssignParentRetagsTheRequirementAndItsDescendants) {
    // SR60 gets SR61 as its child; SR61 keeps its own children below it.
    const com::Ptr<Requirement> parent = get("SR60");
    const com::Ptr<Requirement> child = get("SR61");
    const int oldChildren = child->children()->count();
    QStringList grandChildren;
    // The part of each tag after SR61 is kept before the move, so SR61.2 leaves .2 to compare with
    // afterwards.
    for (int32_t i = 1; i <= oldChildren; ++i)
        grandChildren << child->children()->item(i, 2)->destinationRequirement(0)->tag().mid(QStringLiteral("SR61").size());
    // The version number has to be read before assignParent, which stores a new revision.
    const QString version = child->versionNumber();
    child->assignParent(parent->key(), 1);
    const QString newTag = child->tag();
    EXPECT_TRUE(newTag.startsWith(QStringLiteral("SR60.")));
    EXPECT_EQ(child->parent(0)->relatedRequirement(child, 0)->key(), parent->key());
    EXPECT_NE(child->versionNumber(), version);
    // Position 1 of the revisions holds the one made by the move, and its reason names both the
    // old and the new tag.
    EXPECT_EQ(child->revisions()->item(1, 2)->versionReason(),
              QStringLiteral("Reparented. The tag was changed from SR61 to %1.\r\n").arg(newTag));
    // The descendants must keep their order and their own endings. With SR61 moved to SR60.1, the
    // former SR61.2 becomes SR60.1.2.
    for (int32_t i = 1; i <= child->children()->count(); ++i)
        EXPECT_EQ(child->children()->item(i, 2)->destinationRequirement(0)->tag(), newTag + grandChildren[i - 1]);
    // Format 4 gives the tag without its two-letter prefix, so SR60.1 reads 60.1.
    EXPECT_EQ(child->tag(4), newTag.mid(2));
    EXPECT_EQ(child->tag(7), QStringLiteral("1"));
    // A save after the parent change is not stale.
    child->setText(QStringLiteral("after the move"));
    EXPECT_EQ(errorOf([&] { child->save(); }), 0);

    EXPECT_EQ(errorOf([&] { parent->assignParent(child->key(), 1); }), modelerr::WriteRefused);   // a cycle
    EXPECT_EQ(errorOf([&] { child->assignParent(child->key(), 1); }), modelerr::WriteRefused);    // itself
    EXPECT_EQ(errorOf([&] { child->assignParent(keyOf("TC1"), 1); }), modelerr::WriteRefused);    // another type
    // Key 0 takes the parent away. The requirement returns to the top level, and its tag no longer
    // has a dot.
    child->assignParent(0, 1);
    com::Variant n;
    EXPECT_FALSE(child->hasParent(n));
    EXPECT_EQ(child->tag().count(u'.'), 0);
}

// The engine label becomes part of the test name, so it has to be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, RelationshipsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
