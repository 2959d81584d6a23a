// Requirement, relationship and project records.
#include "builder/projelemdata.h"
#include "builder/relationlist.h"
#include "builder/relelemdata.h"
#include "builder/reqelemdata.h"
#include "builder/viewbuilderdata.h"
#include "testing/viewdatatesting.h"

#include "com/error.h"
#include "com/hresult.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace vlipos {
namespace {

com::Ptr<ReqElemData> requirementRecord(int32_t key, int32_t extProjKey, int32_t colExtProjKey = 0, int32_t location = 1) {
    const auto record = com::makeObject<ReqElemData>();
    record->setKey(key);
    record->setExtProjKey(extProjKey);
    record->setColExtProjKey(colExtProjKey);
    record->setLocation(location);
    return record;
}

// Returns 0 when the call raises nothing. Exceptions other than com::Error pass through.
int32_t errorNumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(ElementRecords, DerivedKeysSortKeysAndDisplayTags) {
    const auto req = requirementRecord(42, 0, 3);
    EXPECT_EQ(req->getDerivedKey(), QStringLiteral("0.42"));
    EXPECT_EQ(req->getColDerivedKey(), QStringLiteral("3.42"));
    // A null element gives an empty key instead of an error.
    EXPECT_EQ(buildDerivedKey(nullptr), QString());
    const auto project = com::makeObject<ProjElemData>();
    project->setExtProjKey(3);
    project->setKey(5);
    EXPECT_EQ(project->getDerivedKey(), QStringLiteral("3"));
    // A project is identified by its external project key alone: the 5 set above is not kept.
    EXPECT_EQ(project->getKey(), 0);

    struct Case {
        int32_t location;
        const char* projPrefix;
        const char* sortKey;
    };
    // The sort key joins a letter, the project prefix, the requirement prefix, the long tag and
    // the derived key, with "Z" for an empty part. Locations 1 and 2 give "A", 4 and 8 give "B".
    // So location 4 with prefix "PX" gives "B" + "PX" + "Z" + "Z" + "0.42".
    const Case cases[] = {{1, "", "AZZZ0.42"}, {8, "", "BZZZ0.42"}, {4, "PX", "BPXZZ0.42"}, {2, "P", "APZZ0.42"}};
    for (const Case& c : cases) {
        const auto r = requirementRecord(42, 0, 0, c.location);
        r->setProjPrefix(QString::fromLatin1(c.projPrefix));
        EXPECT_EQ(r->getSortKey(), QString::fromLatin1(c.sortKey)) << c.sortKey;
        // Kept once built, even when the prefix changes.
        r->setProjPrefix(QStringLiteral("Other"));
        EXPECT_EQ(r->getSortKey(), QString::fromLatin1(c.sortKey));
    }
    // Without a tag the key is displayed.
    EXPECT_EQ(req->getDisplayTag(), QStringLiteral("42"));
    // Availability is reduced to a flag, so 5 reads back as 1, while the suspect value below is
    // kept as given.
    req->setAvail(5);
    EXPECT_EQ(req->getAvail(), 1);
    const auto rel = com::makeObject<RelElemData>();
    rel->setSuspect(5);
    EXPECT_EQ(rel->getSuspect(), 5);
}

TEST(ElementRecords, RelationsByTypeKeepTheFirstOfADerivedKey) {
    const auto req = requirementRecord(1, 0);
    // A type without relations gives an empty list, not an error.
    EXPECT_EQ(req->getRelsByType(4).count(), 0);
    const auto first = com::makeObject<RelElemData>();
    first->setKey(7);
    const auto same = com::makeObject<RelElemData>();
    same->setKey(7);
    req->addRel(4, first);
    req->addRel(4, same);
    // The types have separate lists, so a relation refused under type 4 as a duplicate is still
    // accepted under 8. A null relation is ignored.
    req->addRel(8, same);
    req->addRel(8, nullptr);
    EXPECT_EQ(req->getRelsByType(4).count(), 1);
    EXPECT_EQ(req->getRelsByType(4).items().front(), first);
    EXPECT_EQ(req->getRelsByType(8).count(), 1);
}

// Each derived key once, whether the list is scanned or, past 16 relations, keeps a set of its
// keys; a reordered list no longer holds its relations under their derived keys, so only the
// relations added after it are checked against each other.
TEST(ElementRecords, RelationListsHoldEachDerivedKeyOnce) {
    const auto relation = [](int32_t projectKey, int32_t key) {
        const auto made = com::makeObject<RelElemData>();
        made->setExtProjKey(projectKey);
        made->setKey(key);
        return made;
    };
    const auto keysOf = [](const RelationList& list) {
        std::vector<int32_t> keys;
        for (const com::Ptr<RelElemData>& held : list.items())
            keys.push_back(held->getExtProjKey() * 1000 + held->getKey());
        return keys;
    };
    struct Case {
        int32_t distinct;  // relations 1 … n of project 0, then each of them again
    };
    // The counts 16 and 17 lie on either side of the change from scanning to the set, and both
    // ways must give the same list.
    for (const Case& c : {Case{3}, Case{16}, Case{17}, Case{40}}) {
        RelationList list;
        std::vector<int32_t> expected;
        for (int32_t key = 1; key <= c.distinct; ++key) {
            list.add(relation(0, key));
            expected.push_back(key);
        }
        for (int32_t key = 1; key <= c.distinct; ++key)
            list.add(relation(0, key));
        list.add(relation(1, 1));  // another project's requirement of the same key
        expected.push_back(1001);
        list.add(nullptr);
        EXPECT_EQ(keysOf(list), expected) << c.distinct;

        std::vector<com::Ptr<RelElemData>> reversed(list.items().rbegin(), list.items().rend());
        list.reorder(std::move(reversed));
        std::reverse(expected.begin(), expected.end());
        // The first is accepted although the reordered list already holds key 1; the second is
        // refused as its duplicate. Exactly one more 1 is expected at the end.
        list.add(relation(0, 1));
        list.add(relation(0, 1));
        expected.push_back(1);
        EXPECT_EQ(keysOf(list), expected) << c.distinct;
        list.clear();
        EXPECT_TRUE(list.empty());
    }
}

TEST(ElementRecords, ABareInterfaceIsNotImplemented) {
    // Overrides nothing, so the calls below reach the default bodies of the interface.
    struct Bare : IElemData {};
    Bare bare;
    const std::function<void()> calls[] = {
        [&] { bare.getKey(); }, [&] { bare.setKey(1); }, [&] { bare.getExtProjKey(); }, [&] { bare.setExtProjKey(1); },
        [&] { bare.getColExtProjKey(); }, [&] { bare.setColExtProjKey(1); }, [&] { bare.getDerivedKey(); },
        [&] { bare.getBuilderData(); }, [&] { bare.setBuilderData(nullptr); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(errorNumber(call), com::E_NOTIMPL);
}

TEST(ElementRecords, LookupsOfAbsentRequirementsLeaveAnEmptyEntry) {
    testing::registerServices();
    const auto ipos = testing::createIPOS();
    const auto data = com::makeObject<ViewBuilderData>();
    data->setIPOS(ipos);
    const auto rel = com::makeObject<RelElemData>();
    rel->setKey(9);
    rel->setExtProjKey(2);
    rel->setBuilderData(data.get());
    // The lookup returns null but enters "2.9" with an empty value. Code that goes through the
    // list therefore has to expect entries without a record.
    EXPECT_FALSE(rel->getReqElemData(false));
    EXPECT_TRUE(data->getReqsList()->exists(QStringLiteral("2.9")));
    EXPECT_TRUE(data->getReqsList()->find(QStringLiteral("2.9"))->isEmpty());
    // With true a missing record is an error, and the empty entry left by the first lookup does
    // not count as one.
    EXPECT_EQ(errorNumber([&] { rel->getReqElemData(true); }), com::objectError(26003));
    const auto found = requirementRecord(9, 2);
    data->getReqsList()->setItem(QStringLiteral("2.9"), com::Variant(found));
    // Once the entry is filled, the lookup returns that very record.
    EXPECT_EQ(rel->getReqElemData(true), found);
    EXPECT_FALSE(com::makeObject<ProjElemData>()->getHasDiscussionsList());
}

TEST(ElementRecords, RequirementsAreReadFromTheRepository) {
    testing::registerServices();
    repository::testing::SampleModel sample(repository::Engine::SQLite);
    const int32_t key = sample.main().requirementKeys.front();
    // Written before the project is opened, so that the requirement read below carries the changed
    // flags.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = 2 WHERE ID = ?"), {key});
    const com::Ptr<repository::Project> project = sample.open();
    const Outside requirement = Outside(project).object("GetRequirement", key, int32_t(1), int32_t(2), int32_t(0));
    com::Variant richText;
    // RichText hands its text back through the reference argument, not as a result.
    requirement.call("RichText", com::Variant::byRef(richText));
    // View type 3 takes the plain text of the requirement and view type 2 its rich text.
    const std::pair<int32_t, QString> cases[] = {{3, requirement.get("Text").toString()}, {2, richText.toString()}};
    for (const auto& [viewType, text] : cases) {
        const auto record = requirementRecord(key, 0);
        record->setRequirement(requirement, viewType);
        EXPECT_EQ(record->getText(), text) << viewType;
        // True is reported as -1, the COM convention.
        EXPECT_EQ(record->getHasRichText(), -1);
        EXPECT_EQ(record->getTag(), requirement.get("Tag", int32_t(2)).toString());
        EXPECT_EQ(record->getDisplayTag(), record->getTag());
        EXPECT_EQ(record->getAvail(), 1);
        EXPECT_FALSE(record->getReqPrefix().isEmpty());
        // Location 1 gives the "A" and the missing project prefix the "Z"; the other parts are now
        // filled from the requirement.
        EXPECT_EQ(record->getSortKey(), QStringLiteral("AZ") + record->getReqPrefix() + record->getLongTag() + record->getDerivedKey());
        // An empty requirement has to clear the values set above: the record becomes unavailable
        // and displays its key again.
        record->setRequirement(Outside(), viewType);
        EXPECT_EQ(record->getAvail(), 0);
        EXPECT_TRUE(record->getTag().isEmpty());
        EXPECT_EQ(record->getDisplayTag(), QString::number(key));
    }
}

}  // namespace
}  // namespace vlipos
