// GetRequirements kind 12 as the view builders call it: the members they read answered from
// the collection's rows with a constant number of statements, the weights, the refresh flag
// and the sweeps of the requirement bucket, on both engines.
#include "repository/model/keylistfetch.h"

#include "com/dispatch.h"
#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"
#include "repository/model/requirementbucket.h"
#include "repository/model/requirements.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"

#include <QStringList>

#include <gmock/gmock.h>

#include <set>

namespace repository {
namespace {

using testing::errorOf;

// Runs against the engine the parameter names. The sample is declared before the project because
// the project is opened from it; members are destroyed in reverse order, so the project reference
// goes first.
class KeyListFetchTest : public ::testing::TestWithParam<Engine> {
protected:
    Database& db() { return sample.mainDatabase(); }
    // Joins the first keys with commas, one of the criteria forms of a key-list fetch. A count
    // past the end is cut to the number of keys, so callers may ask for more than the sample has.
    QString keyText(size_t count) const {
        QStringList parts;
        const std::vector<int32_t>& all = sample.main().requirementKeys;
        for (size_t i = 0; i < std::min(count, all.size()); ++i)
            parts << QString::number(all[i]);
        return parts.join(u',');
    }
    // What the view builders read of each requirement.
    static QString members(Requirement& r) {
        // Missing variants stand for optional arguments the caller leaves out. The answers are
        // joined into one string, so a single comparison covers them all.
        com::Variant none = com::Variant::missing();
        com::Variant count = com::Variant::missing();
        QString out = r.tag(2) + u'|' + r.tag(6) + u'|' + r.tag(7) + u'|' + r.tag(8) + u'|' + r.name() + u'|' +
                      QString::number(r.tableFlag()) + u'|' + QString::number(r.richText(none).size()) + u'|' +
                      QString::number(r.hasParent(count)) + QString::number(r.hasChildren(count)) +
                      QString::number(r.hasTracesTo(count)) + QString::number(r.hasTracesFrom(count)) + u'|' +
                      QString::number(r.children()->count());
        // A requirement without a parent adds no last part, so its string ends with the number of
        // children.
        if (const com::Ptr<Relationship> parent = r.parent(0))
            out += u'|' + QString::number(parent->sourceKey());
        return out;
    }
    // Adds both directions, so one new trace from this requirement to another one raises the sum
    // by 1.
    int tracesOf(Requirement& r) { return r.tracesTo()->count() + r.tracesFrom()->count(); }

    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

TEST_P(KeyListFetchTest, TheViewBuildersMembersAnswerFromTheCollectionsRows) {
    // Asked for before any counter exists, so statements needed for the catalogue are not charged
    // to the first walk.
    project->catalog();
    const auto statementsToWalk = [&](size_t count, std::vector<QString>* seen) {
        // Counts the fetch as well as the walk, as the counter starts before getRequirements.
        testing::StatementCounter counter(project->database());
        const com::Ptr<Requirements> list = project->getRequirements(keyText(count), 12, 2, 0, 20000, 1);
        EXPECT_EQ(list->count(), int32_t(std::min(count, sample.main().requirementKeys.size())));
        for (list->moveFirst(); !list->isEOF(); list->moveNext()) {
            const QString m = members(*list->getCurrentRequirement());
            if (seen)
                seen->push_back(m);
        }
        return counter.count();
    };
    std::vector<QString> walked;
    const int few = statementsToWalk(5, nullptr);
    const int all = statementsToWalk(sample.main().requirementKeys.size(), &walked);
    // Equal counts for 5 keys and for the whole sample show that the cost does not grow with the
    // list; a read per requirement would make the second count larger.
    EXPECT_EQ(few, all);
    EXPECT_LE(all, 3) << "rows, relationships, rich texts";

    // The same members read one requirement at a time.
    const std::vector<int32_t>& keys = sample.main().requirementKeys;
    // Takes every seventh requirement: indexes 0, 7, 14 and so on. walked[i] belongs to keys[i]
    // because the fetch keeps the order of the keys.
    for (size_t i = 0; i < keys.size(); i += 7) {
        const com::Ptr<Requirement> alone = project->getRequirement(keys[i], 1, 2);
        EXPECT_EQ(members(*alone), walked[i]) << keys[i];
    }
    // Rich texts are those stored.
    const ResultSet rich = db().run(QStringLiteral("SELECT REQUIREMENTID, RESOURCEOBJ FROM VLRESOURCES WHERE TYPE = 'RichText'"));
    // Without a stored rich text the loop below would pass without checking anything.
    ASSERT_GT(rich.rowCount(), 0);
    // Refresh 1 makes the groups be read again instead of answering from what the walks above
    // loaded.
    const com::Ptr<Requirements> list = project->getRequirements(keyText(keys.size()), 12, 2, 1, 20000, 1);
    for (qsizetype i = 0; i < rich.rowCount(); ++i) {
        // Kind 1 finds the record by its key, whereas kind 3 in the other tests takes a position
        // from 1.
        const com::Ptr<Requirement> r = list->item(rich.at(i, 0).toInt(), 1);
        ASSERT_TRUE(r);
        com::Variant out;
        // The text comes back twice, as the return value and in the by-reference argument, and
        // both must agree.
        EXPECT_EQ(r->richText(out), QString::fromUtf8(rich.at(i, 1).toByteArray()));
        EXPECT_EQ(out.toString(), r->richText(out));
        EXPECT_TRUE(r->tableFlag() & 32);
    }
    // The same text must also be reachable by name on a requirement fetched alone.
    const com::Ptr<Requirement> plain = project->getRequirement(keys.front(), 1, 1);
    EXPECT_EQ(com::getProperty(*plain, "RichText").toString(),
              QString::fromUtf8(db().scalar(QStringLiteral("SELECT RESOURCEOBJ FROM VLRESOURCES WHERE TYPE = 'RichText' AND REQUIREMENTID = ?"),
                                            {keys.front()}).toByteArray()));
}

TEST_P(KeyListFetchTest, WeightsDecideWhatIsReadWithTheFetch) {
    project->catalog();
    const QString keys = keyText(40);
    // Sums text lengths and relationship counts into one number. The same keys must give the same
    // sum whatever was loaded in advance.
    const auto walk = [&](Requirements& list) {
        int n = 0;
        for (int32_t i = 1; i <= list.count(); ++i) {
            const com::Ptr<Requirement> r = list.item(i, 3);
            const com::Ptr<AttrValues> values = r->attrValues();
            for (int32_t j = 1; j <= values->count(); ++j)
                n += values->item(j, 2)->text().size();
            com::Variant none = com::Variant::missing();
            n += tracesOf(*r) + r->children()->count() + r->richText(none).size();
        }
        return n;
    };
    struct Case {
        int32_t weight;
        int walkStatements;
    };
    int total = -1;
    // Values (two statements for a walk) and rich texts load at their first use, for the whole collection.
    for (const Case& c : {Case{2 | 4 | 8 | 16, 3}, Case{2 | 4, 4}, Case{8, 3}, Case{1, 4}, Case{0, 4}}) {
        const com::Ptr<Requirements> list = project->getRequirements(keys, 12, c.weight, 0, 20000, 1);
        // Starts after the fetch, so only what the walk itself still has to load is counted.
        testing::StatementCounter counter(project->database());
        const int n = walk(*list);
        EXPECT_EQ(counter.count(), c.walkStatements) << c.weight;
        // The first case has nothing to compare with, which the -1 marks; later ones must match
        // the case before.
        if (total >= 0) {
            EXPECT_EQ(n, total);
        }
        total = n;
    }
}

TEST_P(KeyListFetchTest, RefreshAndTheBucketsSweepsReadTheDataAgain) {
    const int32_t key = sample.main().requirementKeys.front();
    const int32_t other = sample.main().requirementKeys.back();
    const com::Ptr<Requirements> held = project->getRequirements(QString::number(key), 12, 8, 0, 20000, 1);
    const com::Ptr<Requirement> r = held->item(1, 3);
    const int before = tracesOf(*r);
    // Another session adds traces.
    const auto addTrace = [&] {
        // Goes straight to the database, past the open project, so records already held cannot
        // notice the new row.
        db().run(QStringLiteral("INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, TYPE) VALUES (?, ?, 0)"), {key, other});
    };
    addTrace();
    EXPECT_EQ(tracesOf(*r), before);
    project->getRequirements(QString::number(key), 12, 2, 0, 20000, 1);
    EXPECT_EQ(tracesOf(*r), before) << "refresh 0 leaves what is held";
    const com::Ptr<Requirements> again = project->getRequirements(QString::number(key), 12, 2, 1, 20000, 1);
    // The record held since the first fetch changes too, not just the one in the new list.
    EXPECT_EQ(tracesOf(*r), before + 1) << "refresh 1 reads it again";
    EXPECT_EQ(tracesOf(*again->item(1, 3)), before + 1);

    // The bucket: Sweep(0, 1) forgets only records nobody holds, Sweep(1, 1) also those held.
    addTrace();
    // The table now holds two added rows for the same pair. r still answers before + 1 until its
    // groups are forgotten.
    const com::Ptr<RequirementBucket> bucket = held->project()->requirementsBucket();
    bucket->sweep(com::Variant(int16_t(0)), 1);
    EXPECT_EQ(tracesOf(*r), before + 1);
    const com::Variant late = com::getProperty(*project, "RequirementsBucket");
    com::callMethod(*late.toObject(), "Sweep", com::Variant(int16_t(1)), com::Variant(1));
    // Sweeping with 1 reaches r although the test holds it, so the second row shows: before + 2.
    EXPECT_EQ(tracesOf(*r), before + 2);
    // A second argument of 2 is refused with an error rather than ignored.
    EXPECT_EQ(errorOf([&] { bucket->sweep(com::Variant(int16_t(0)), 2); }), com::kErrInvalidProcedureCall);
    com::callMethod(*held, "Sweep");
    EXPECT_EQ(tracesOf(*held->item(1, 3)), before + 2);
}

// Each test runs once on each engine, and the engine's label becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(, KeyListFetchTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
