// GetRequirements with the kinds and weights the add-ins and the tools pass, checked against
// plain SQL over the same tables; the cache controls that go with them.
#include "repository/model/project.h"

#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/revisions.h"
#include "repository/model/typecatalog.h"
#include "repository/model/testing/samplemodel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

namespace repository {
namespace {

using testing::errorOf;

// Runs each test on a sample database of the engine given as parameter. Expected results come from
// SQL on sample.mainDatabase(), beside the project session under test.
class RequirementFetchTest : public ::testing::TestWithParam<Engine> {
protected:
    // `where` is appended to a statement whose first placeholder is the project key, hence the
    // prepend; the caller's parameters follow in the order of their own placeholders.
    std::vector<int32_t> keysBySql(const QString& where, QVariantList parameters) {
        parameters.prepend(sample.main().project.projectKey);
        // A null DELETED counts as not deleted.
        const ResultSet rows = sample.mainDatabase().run(QStringLiteral(
            "SELECT R.ID FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
            "WHERE PR.PROJECTID = ? AND COALESCE(R.DELETED, 0) = 0") + where, std::vector<QVariant>(parameters.begin(), parameters.end()));
        std::vector<int32_t> keys;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            keys.push_back(rows.at(i, 0).toInt());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Positions run from 1 to count. Sorting makes the result comparable with keysBySql; pass
    // false where the list's own order is what the test checks.
    static std::vector<int32_t> keysOf(Requirements& list, bool sorted = true) {
        std::vector<int32_t> keys;
        for (int32_t i = 1; i <= list.count(); ++i)
            keys.push_back(list.item(i, 3)->key());
        if (sorted)
            std::sort(keys.begin(), keys.end());
        return keys;
    }

    testing::SampleModel sample{GetParam()};
    // Declared after the sample because it is opened from it: members are initialised in this
    // order and destroyed in the reverse one.
    com::Ptr<Project> project = sample.open();
};

TEST_P(RequirementFetchTest, KindsSelectWhatTheTablesHold) {
    const auto& main = sample.main();
    const QString prefix = main.requirementTypes.keys().front();
    // Picks a document that has requirements, the last such one, because an empty expected list
    // would prove nothing for kind 10.
    int32_t documentKey = 0;
    for (int32_t key : main.documents)
        if (!keysBySql(QStringLiteral(" AND R.BOOKMARKDOCUMENTID = ?"), {key}).empty())
            documentKey = key;
    ASSERT_GT(documentKey, 0);
    struct Case {
        const char* what;
        com::Variant criteria;
        int32_t kind;
        int32_t weight;
        std::vector<int32_t> expected;
    };
    // The expected keys are computed by SQL while the table is built, before any of the fetches
    // below.
    const Case cases[] = {
        {"2: the type's prefix, any case", com::Variant(prefix.toLower()), 2, 4,
         keysBySql(QStringLiteral(" AND R.REQUIREMENTTYPEID = ?"), {main.requirementTypes.value(prefix)})},
        {"3: every requirement", com::Variant(QString()), 3, 34, keysBySql(QString(), {})},
        {"3: every requirement, weight 2", com::Variant(QString()), 3, 2, keysBySql(QString(), {})},
        {"10: the document's requirements", com::Variant(documentKey), 10, 2,
         keysBySql(QStringLiteral(" AND R.BOOKMARKDOCUMENTID = ?"), {documentKey})},
        {"10: a document without requirements", com::Variant(int32_t(999999)), 10, 2, {}},
    };
    for (const Case& c : cases) {
        const com::Ptr<Requirements> list = project->getRequirements(c.criteria, c.kind, c.weight, 0, 1000, 2);
        EXPECT_EQ(keysOf(*list), c.expected) << c.what;
    }
    // A kind that GetRequirements doesn't take raises an error instead of giving an empty list.
    EXPECT_EQ(errorOf([&] { project->getRequirements(com::Variant(QString()), 5, 2); }), com::kErrInvalidProcedureCall);
}

TEST_P(RequirementFetchTest, ListEntriesComeInTheOrderOfTheirList) {
    Database& db = sample.mainDatabase();
    // Finds a value with more than one entry, as a single entry could not show any order.
    const ResultSet several = db.run(QStringLiteral(
        "SELECT L.REQUIREMENTID, L.FIELDID FROM VLUSERDEFINEDLISTVALUES L JOIN VLUSERDEFINEDFIELDS F ON F.ID = L.FIELDID "
        "WHERE F.DATATYPE = 10 GROUP BY L.REQUIREMENTID, L.FIELDID HAVING COUNT(*) > 1 ORDER BY L.REQUIREMENTID"));
    ASSERT_GT(several.rowCount(), 0) << "the sample has multi-list values of several entries";
    const int32_t key = several.at(0, 0).toInt();
    const int32_t field = several.at(0, 1).toInt();
    // The expected order straight from the tables: by rank, with the item key deciding between
    // equal ranks. It is a lambda because it is asked again after the ranks change.
    const auto inRankOrder = [&] {
        const ResultSet rows = db.run(QStringLiteral(
            "SELECT L.LISTITEMID FROM VLUSERDEFINEDLISTVALUES L JOIN VLUSERDEFINEDLISTITEMS I ON I.ITEMID = L.LISTITEMID "
            "WHERE L.REQUIREMENTID = ? AND L.FIELDID = ? ORDER BY I.ITEMRANK, L.LISTITEMID"), {key, field});
        std::vector<int32_t> items;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            items.push_back(rows.at(i, 0).toInt());
        return items;
    };
    // Reads the value in two ways, looked up alone and by the default lookup, each from a list
    // fetched for it. Both ways must give the entries in the same order.
    const auto fetched = [&](Project& p) {
        const com::Ptr<Requirements> list = p.getRequirements(com::Variant(key), 11, 4, 0, 1000, 2);
        const std::vector<int32_t> alone = list->item(1, 3)->value(field, Requirement::ValueLookup::Alone).listItems;
        const std::vector<int32_t> walked = p.getRequirements(com::Variant(key), 11, 4, 0, 1000, 2)->item(1, 3)->value(field).listItems;
        EXPECT_EQ(alone, walked);
        return walked;
    };
    EXPECT_EQ(fetched(*project), inRankOrder());
    // The list's ranks reversed: a session opened afterwards gives the entries in the new order.
    db.run(QStringLiteral("UPDATE VLUSERDEFINEDLISTITEMS SET ITEMRANK = 1000 - ITEMRANK WHERE FIELDID = ?"), {field});
    // Subtracting from 1000 turns the order round: ranks 1, 2, 3 become 999, 998, 997.
    const std::vector<int32_t> reversed = inRankOrder();
    // Makes sure the new order differs from ascending item keys; otherwise a fetch that ignored
    // the ranks could pass as well.
    EXPECT_FALSE(std::ranges::is_sorted(reversed));
    // A newly opened session is used because the ranks were changed by plain SQL, behind the back
    // of the session already open.
    EXPECT_EQ(fetched(*sample.open()), reversed);
}

TEST_P(RequirementFetchTest, KeyListsKeepTheirOrderAndSkipMissingKeys) {
    const std::vector<int32_t>& all = sample.main().requirementKeys;
    // The keys are taken from positions 5, 1 and 3 so that the request has an order of its own,
    // with a key in between that is expected to match nothing.
    const QString text = QStringLiteral("%1, %2, 999999, %3").arg(all[5]).arg(all[1]).arg(all[3]);
    const com::Ptr<Requirements> list = project->getRequirements(com::Variant(text), 11, 4, 0, 1000, 2);
    // Compared unsorted: the missing key leaves no gap, and the others stay in the order asked
    // for.
    EXPECT_THAT(keysOf(*list, false), ::testing::ElementsAre(all[5], all[1], all[3]));
}

TEST_P(RequirementFetchTest, RevisionsComeWithTheRowsByWeight32) {
    // Weight 34 is 32 + 2, so the two lists differ only in the bit that brings the revisions
    // along.
    const com::Ptr<Requirements> withRevisions = project->getRequirements(com::Variant(QString()), 3, 34, 0, 1000, 2);
    const com::Ptr<Requirements> without = project->getRequirements(com::Variant(QString()), 3, 2, 0, 1000, 2);
    ASSERT_EQ(withRevisions->count(), without->count());
    // Created after both fetches, so that only statements caused by the walks are counted.
    testing::StatementCounter counter(project->database());
    int revisions = 0;
    for (int32_t i = 1; i <= withRevisions->count(); ++i)
        revisions += withRevisions->item(i, 3)->revisions()->count();
    EXPECT_EQ(counter.count(), 0);  // read with the rows
    // Means at least one revision per requirement on average: with 10 requirements the sum must be
    // 10 or more.
    EXPECT_GT(revisions, withRevisions->count() - 1);
    // The total is also checked against the history table, restricted to the same project and to
    // requirements not deleted.
    EXPECT_EQ(revisions, sample.mainDatabase().scalar(QStringLiteral(
        "SELECT COUNT(*) FROM VLREQUIREMENTHISTORY H JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = H.ID "
        "JOIN VLREQUIREMENTS R ON R.ID = H.ID WHERE PR.PROJECTID = ? AND COALESCE(R.DELETED, 0) = 0"),
        {project->key()}).toInt());
    int plain = 0;
    for (int32_t i = 1; i <= without->count(); ++i)
        plain += without->item(i, 3)->revisions()->count();
    EXPECT_EQ(plain, revisions);
    // The counter wasn't reset, but it stood at 0 after the first walk, so this is the cost of the
    // second walk alone.
    EXPECT_EQ(counter.count(), without->count());  // one statement each

    // Fetched by a key list, the first Revisions reads those of the whole list at once.
    const std::vector<int32_t>& keys = sample.main().requirementKeys;
    // Kind 12 makes the records one batch, unlike the lists above.
    const com::Ptr<Requirements> listed =
        project->getRequirements(com::Variant(QStringLiteral("%1,%2,%3").arg(keys[0]).arg(keys[1]).arg(keys[2])), 12, 2);
    counter.reset();
    for (int32_t i = 1; i <= listed->count(); ++i)
        listed->item(i, 3)->revisions()->count();
    EXPECT_EQ(counter.count(), 1);

    // A save after the fetch: the requirement's revisions are read again, with the new one.
    const com::Ptr<Requirement> first = withRevisions->item(1, 3);
    // Taken from the list that already holds its revisions, so the count after the save can only
    // grow if the stored group is recognised as out of date.
    const int before = first->revisions()->count();
    first->setName(first->name() + QStringLiteral(" (revised)"));
    first->save();
    EXPECT_EQ(first->revisions()->count(), before + 1);
}

TEST_P(RequirementFetchTest, CacheControlsAndRemove) {
    const std::vector<int32_t>& all = sample.main().requirementKeys;
    const QString text = QStringLiteral("%1,%2,%3").arg(all[0]).arg(all[1]).arg(all[2]);
    const com::Ptr<Requirements> list = project->getRequirements(com::Variant(text), 12, 2);
    // Called by name through the dispatch interface, as a script would do it; the direct call
    // further down covers the argument check.
    com::callMethod(*list, "Remove", all[1], int32_t(1));
    EXPECT_THAT(keysOf(*list, false), ::testing::ElementsAre(all[0], all[2]));
    // Only the kind is at fault here, as the key is still in the list.
    EXPECT_EQ(errorOf([&] { list->remove(all[0], 2); }), com::kErrInvalidProcedureCall);

    // Sweep(key, 2) and (0, 1) are accepted; an unsaved requirement is untouched by them.
    const com::Ptr<Requirement> created = project->createRequirement(QStringLiteral("Draft"), QStringLiteral("Text"),
                                                                     com::Variant(sample.main().requirementTypes.keys().front()), 4);
    ASSERT_TRUE(created);
    // Passing means that neither call raises. The kind 3 that follows shows that unknown kinds are
    // still refused.
    project->sweep(com::Variant(created->key()), 2);
    project->sweep(com::Variant(int16_t(0)), 1);
    EXPECT_EQ(errorOf([&] { project->sweep(com::Variant(int32_t(0)), 3); }), com::kErrInvalidProcedureCall);

    // Refresh(4 | 30) re-reads what another session stored.
    const com::Ptr<Requirement> mine = list->item(1, 3);
    // A second session on the same database, so its save isn't a write of the session that holds
    // `mine`.
    const com::Ptr<Requirement> theirs = sample.open()->getRequirement(mine->key(), 1);
    theirs->setName(QStringLiteral("Renamed elsewhere"));
    theirs->save();
    // Each scope must bring in the other session's name, and the streamed scope tells which one
    // failed.
    for (int32_t scope : {4, 30}) {
        mine->refresh(scope);
        EXPECT_EQ(mine->name(), QStringLiteral("Renamed elsewhere")) << scope;
    }
}

// A value looked up by key or label is read for every requirement of the collection at once, one
// attribute a statement; past four attributes so looked up, the next lookup reads every value.
TEST_P(RequirementFetchTest, AValueLookedUpAloneIsReadForTheWholeCollection) {
    const std::shared_ptr<const TypeCatalog> catalog = project->catalog();
    using Values = std::map<std::pair<int32_t, int32_t>, QString>;  // (requirement, attribute) -> text
    Values expected;
    std::set<int32_t> attrKeys;
    // The reference: every value reached by walking the attribute collections, to be compared with
    // the values looked up one by one.
    const com::Ptr<Requirements> walkedList = project->getRequirements(QString(), 3, 2 | 4);
    for (int32_t i = 1; i <= walkedList->count(); ++i) {
        const com::Ptr<Requirement> r = walkedList->item(i, 3);
        const com::Ptr<AttrValues> values = r->attrValues();
        for (int32_t j = 1; j <= values->count(); ++j) {
            const com::Ptr<AttrValue> v = values->item(j, 2);
            expected[{r->key(), v->key()}] = v->text();
            attrKeys.insert(v->key());
        }
    }
    // Six are needed: four looked up singly, a fifth that switches to reading everything, and at
    // least one more to show that nothing further is read.
    ASSERT_GE(attrKeys.size(), 6u);
    const std::vector<int32_t> attrs(attrKeys.begin(), attrKeys.end());
    // Fetched anew so that the count doesn't start from the list just walked.
    const com::Ptr<Requirements> list = project->getRequirements(QString(), 3, 2 | 4);
    testing::StatementCounter counter(project->database());
    Values seen;
    // Looks up one attribute on every requirement of the list. A requirement without it adds no
    // entry to `seen`, so the final comparison also proves that absent values are reported as
    // absent.
    const auto lookUp = [&](int32_t attrKey, bool byLabel) {
        for (int32_t i = 1; i <= list->count(); ++i) {
            const com::Ptr<Requirement> r = list->item(i, 3);
            const com::Ptr<AttrValue> v = byLabel ? r->attrValue(com::Variant(catalog->attr(attrKey)->label), 4)
                                                  : r->attrValue(com::Variant(attrKey), 1);
            if (v)
                seen[{r->key(), attrKey}] = v->text();
        }
    };
    // Even rounds look up by key, odd ones by label, to show that both share the same reading.
    // Each round adds one statement however many requirements the list has.
    for (size_t n = 0; n < 4; ++n) {
        lookUp(attrs[n], n % 2 == 1);
        EXPECT_EQ(counter.count(), int(n + 1)) << "attribute " << attrs[n];
    }
    lookUp(attrs[4], false);
    // The fifth attribute costs two statements instead of one, which brings the total to 6.
    EXPECT_EQ(counter.count(), 4 + 2) << "every value";
    for (size_t n = 5; n < attrs.size(); ++n)
        lookUp(attrs[n], n % 2 == 1);
    // The remaining attributes add nothing: the total is still 6.
    EXPECT_EQ(counter.count(), 4 + 2);
    EXPECT_EQ(seen, expected);

    // After a write, a value looked up alone is read again, for the whole collection.
    const com::Ptr<Requirements> again = project->getRequirements(QString(), 3, 2 | 4);
    int32_t textAttr = 0;
    // Settles on a text attribute that the first requirement really has; if several qualify, the
    // last one is kept.
    for (const int32_t a : attrs)
        if (catalog->attr(a)->dataType == datatype::Text && again->item(1, 3)->attrValue(com::Variant(a), 1))
            textAttr = a;
    ASSERT_NE(textAttr, 0);
    const com::Ptr<Requirement> first = again->item(1, 3);
    const auto expectedText = [&](int32_t key) { return expected[std::pair(key, textAttr)]; };
    // Reads the value once before anything changes, so that there is something stored that must
    // later be recognised as out of date.
    EXPECT_EQ(first->attrValue(com::Variant(textAttr), 1)->text(), expectedText(first->key()));
    // This write happens in another session, so it isn't what makes this session read again; the
    // save of `last` below does that.
    const com::Ptr<Requirement> changed = sample.open()->getRequirement(first->key(), 1);
    changed->attrValue(com::Variant(textAttr), 1)->setText(QStringLiteral("Changed elsewhere"));
    changed->save();
    const com::Ptr<Requirement> last = again->item(again->count(), 3);
    last->setName(last->name() + QStringLiteral(" again"));
    last->save();  // a write of this session: what it read before is read again
    // Reset after the save, so that the save's own statements aren't counted.
    counter.reset();
    // Starts at 2 because the first requirement's text is the one changed, and is checked
    // separately at the end.
    for (int32_t i = 2; i <= again->count(); ++i) {
        if (const com::Ptr<AttrValue> v = again->item(i, 3)->attrValue(com::Variant(textAttr), 1)) {
            EXPECT_EQ(v->text(), expectedText(again->item(i, 3)->key()));
        }
    }
    // One statement for the whole walk shows that the stale value was read again for the
    // collection, not requirement by requirement.
    EXPECT_EQ(counter.count(), 1);
    EXPECT_EQ(first->attrValue(com::Variant(textAttr), 1)->text(), QStringLiteral("Changed elsewhere"));
}

TEST_P(RequirementFetchTest, AQueryTakesItsJoinedTextValuesWithItsRows) {
    const std::shared_ptr<const TypeCatalog> catalog = project->catalog();
    int32_t type = 0;
    std::vector<int32_t> texts;  // text attributes of the type
    // Takes the first type with two or more text attributes: one to sort by, one to leave out of
    // the query. The list is cleared for each type, so attributes of different types never mix.
    for (const ReqTypeDef& t : catalog->reqTypes()) {
        texts.clear();
        for (const int32_t a : t.attrKeys)
            if (catalog->attr(a) && catalog->attr(a)->dataType == datatype::Text)
                texts.push_back(a);
        if (texts.size() >= 2) {
            type = t.key;
            break;
        }
    }
    ASSERT_NE(type, 0);
    const int32_t sorted = texts[0], other = texts[1];
    // One value past the column's size (kept in the overflow table), one requirement without it.
    {
        // Prepares the two cases a join could get wrong, in a scope of its own so that this list
        // is gone before the reading starts.
        const com::Ptr<Requirements> all = project->getRequirements(com::Variant(type), 1, 2);
        ASSERT_GE(all->count(), 3);
        all->item(1, 3)->attrValue(com::Variant(sorted), 1)->setText(QString(300, QLatin1Char('y')));
        all->item(1, 3)->save();
        // Deleted by SQL so that the row is truly absent, which isn't the same as a stored empty
        // text.
        sample.mainDatabase().run(QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                                  {all->item(2, 3)->key(), sorted});
    }
    // Opened after the data is prepared, so nothing read earlier can be in its records.
    const com::Ptr<Project> reader = sample.open();
    const QString text = QStringLiteral("ReqType.Key(%1) %1.Sort(%2 order \"descending\")").arg(type).arg(sorted);
    using Values = std::vector<std::pair<int32_t, QString>>;  // (requirement, text) in the list's order
    // The placeholder keeps a missing value apart from an empty text in the comparisons.
    const auto valueOf = [](Requirement& r, int32_t attr) {
        const com::Ptr<AttrValue> v = r.attrValue(com::Variant(attr), 1);
        return std::pair(r.key(), v ? v->text() : QStringLiteral("(none)"));
    };
    const auto valuesOf = [&](Requirements& list, int32_t attr) {
        Values values;
        for (int32_t i = 1; i <= list.count(); ++i)
            values.push_back(valueOf(*list.item(i, 3), attr));
        return values;
    };
    Values expected, expectedOther;  // each requirement read by itself, in the order of the keys alone
    // queryKeys gives the order of the query, while each value comes from a fetch of that one
    // requirement, so the reference doesn't depend on the values joined to the list's rows.
    for (const int32_t key : reader->queryKeys(text)) {
        expected.push_back(valueOf(*reader->getRequirement(key, 1), sorted));
        expectedOther.push_back(valueOf(*reader->getRequirement(key, 1), other));
    }
    // Confirms that the long text is in the reference at its full 300 characters; a cut value on
    // both sides would otherwise go unnoticed.
    ASSERT_TRUE(std::ranges::any_of(expected, [](const auto& v) { return v.second.size() == 300; }));

    const com::Ptr<Requirements> list = reader->getRequirements(text, 4, 2 | 4);
    testing::StatementCounter counter(reader->database());
    // Compares order and texts together, including the overlong and the missing value.
    EXPECT_EQ(valuesOf(*list, sorted), expected);
    EXPECT_EQ(counter.count(), 0) << "the sort's attribute comes with the rows";
    EXPECT_EQ(valuesOf(*list, other), expectedOther);
    // The counter still stood at 0, so the whole walk over the second attribute took one
    // statement.
    EXPECT_EQ(counter.count(), 1) << "another attribute is read on first use";
    // A write of this session makes the joined values be read again, for the others together.
    list->item(1, 3)->attrValue(com::Variant(sorted), 1)->setText(QStringLiteral("changed"));
    list->item(1, 3)->save();
    // Leaves out the statements of the save itself.
    counter.reset();
    // The list counts from 1 and the vector from 0, so item 2 is compared with expected[1]. Item 1
    // is left out because its text has just changed.
    for (int32_t i = 2; i <= list->count(); ++i)
        EXPECT_EQ(valueOf(*list->item(i, 3), sorted), expected[size_t(i - 1)]);
    EXPECT_EQ(counter.count(), 1);
    // The session's own change must survive the re-read done for the others.
    EXPECT_EQ(list->item(1, 3)->attrValue(com::Variant(sorted), 1)->text(), QStringLiteral("changed"));
}

// A query's records fetched as one batch read their packages on first use, for the batch
// together; without weight bit 4 they come with the rows.
TEST_P(RequirementFetchTest, AQueryReadsItsPackagesWithItsRowsOrOnFirstUseForTheBatch) {
    const int32_t type = project->catalog()->reqTypes().front().key;
    const QString text = QStringLiteral("ReqType.Key(%1)").arg(type);
    std::vector<int32_t> keys = project->queryKeys(text);
    // Two requirements get special treatment below, and at least one is left with its package as
    // it was.
    ASSERT_GE(keys.size(), 3u);
    // One requirement in a second package besides its own (the lowest key counts), one in none.
    const ResultSet packages = sample.mainDatabase().run(QStringLiteral("SELECT ID FROM VLPACKAGES ORDER BY ID"));
    ASSERT_GE(packages.rowCount(), 2);
    // The added package has the lowest ID of all, so it must be the one reported for the first
    // requirement.
    sample.mainDatabase().run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, REQUIREMENTID) VALUES (?, ?)"),
                              {packages.at(0, 0), keys[0]});
    sample.mainDatabase().run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {keys[1]});
    // Opened after the rows were changed by SQL, so that it starts from the new state.
    const com::Ptr<Project> reader = sample.open();
    std::vector<int32_t> expected;  // each requirement read by itself
    for (const int32_t key : keys)
        expected.push_back(reader->getRequirement(key, 1)->packageKey());
    EXPECT_EQ(expected[0], packages.at(0, 0).toInt());
    // A requirement in no package reports 0.
    EXPECT_EQ(expected[1], 0);
    // Pairs of weight and expected statements: with weight 2 the walk costs none, with 2 | 4,
    // which is 6, it costs one for the whole list.
    for (const auto& [weight, statements] : {std::pair(2, 0), std::pair(2 | 4, 1)}) {
        const com::Ptr<Requirements> list = reader->getRequirements(text, 4, weight);
        // Created after the fetch, so a package read with the rows counts as free.
        testing::StatementCounter counter(reader->database());
        std::vector<int32_t> read;
        for (int32_t i = 1; i <= list->count(); ++i)
            read.push_back(list->item(i, 3)->packageKey());
        EXPECT_EQ(read, expected) << "weight " << weight;
        EXPECT_EQ(counter.count(), statements) << "weight " << weight;
    }
}

// Every test above runs once per engine, and the engine's label becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(, RequirementFetchTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
