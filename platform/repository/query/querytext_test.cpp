// Requirement query texts against the sample project on both engines: every form the callers
// build, user-defined attributes by data type, literals that stay values, errors naming the
// position, QueryFetch in query and hierarchy order.
#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/reqtype.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/query/testing/samplekeys.h"
#include "repository/query/queryerrors.h"
#include "repository/testing/printers.h"

#include "com/dispatch.h"
#include "com/error.h"

#include <QStringList>

#include <gmock/gmock.h>

#include <set>

namespace repository {
namespace {

// Runs every test once per engine, with a fixture built anew each time. Expected results come from
// SQL on the tables themselves or from fixed keys, so the query parser never has a part in what it
// is checked against.
class QueryTextTest : public ::testing::TestWithParam<Engine> {
protected:
    int32_t type(const char* prefix) const { return names.type(prefix); }
    int32_t attr(const char* label) const { return names.attr(label); }
    int32_t item(const char* label, const char* text) const { return names.item(label, text); }
    int32_t keyOf(const char* tag) const { return sample.main().requirements.value(QString::fromLatin1(tag)); }

    // Runs a hand-written condition over the project's requirements that are not deleted. The
    // condition must call the requirement row R. It is put in parentheses so that an OR in it
    // cannot reach past the project and deleted checks.
    std::set<int32_t> bySql(const QString& where, std::vector<QVariant> parameters = {}) {
        // The project's ? comes first in the statement, so its key goes in front; the caller's
        // parameters then follow in the order of the ? marks in `where`.
        parameters.insert(parameters.begin(), project->key());
        const ResultSet rows = sample.mainDatabase().run(
            QStringLiteral("SELECT R.ID FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
                           "WHERE PR.PROJECTID = ? AND COALESCE(R.DELETED, 0) = 0 AND (") + where + u')', parameters);
        std::set<int32_t> keys;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            keys.insert(rows.at(i, 0).toInt());
        return keys;
    }
    // Keeps the order of the collection, which the sorting tests compare. Items are counted from
    // 1. An error raised for the text passes through to the caller.
    std::vector<int32_t> byQuery(const QString& text) {
        const com::Ptr<Requirements> list = project->getRequirements(text, 4, 2);
        std::vector<int32_t> keys;
        for (int32_t i = 1; i <= list->count(); ++i)
            keys.push_back(list->item(i, 3)->key());
        return keys;
    }
    // For comparison with bySql, whose statement has no ORDER BY. A set also merges repeats, so a
    // test that cares about order or duplicates has to use byQuery.
    std::set<int32_t> setByQuery(const QString& text) {
        const std::vector<int32_t> keys = byQuery(text);
        return {keys.begin(), keys.end()};
    }
    // A scalar subquery that is null when the requirement has no row for the field. That is why
    // conditions about a missing value wrap it in COALESCE: `COALESCE(value, '') = ''` holds for
    // an absent row and for an empty text alike.
    static QString value(int32_t field) {
        return QStringLiteral("(SELECT V.FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES V WHERE V.REQUIREMENTID = R.ID AND V.FIELDID = %1)").arg(field);
    }
    // Chosen list entries are rows of their own, one per entry. "All in" two entries is therefore
    // two of these joined by AND, and "in" is two joined by OR; a single EXISTS could not ask for
    // both entries.
    static QString hasItem(int32_t field, int32_t item) {
        return QStringLiteral("EXISTS (SELECT 1 FROM VLUSERDEFINEDLISTVALUES L WHERE L.REQUIREMENTID = R.ID AND L.FIELDID = %1 AND "
                              "L.LISTITEMID = %2)").arg(field).arg(item);
    }

    // The order of these members matters: `names` and `project` are initialised from `sample`, so
    // it has to be declared first. It is also destroyed last, after the project opened from it.
    testing::SampleModel sample{GetParam()};
    testing::SampleKeys names{sample.main(), sample.mainDatabase()};
    com::Ptr<Project> project = sample.open();
};

// Pairs each query text with an SQL condition that must select the same requirements. Results are
// compared as sets, so a Sort clause is only shown to parse and to leave the selection alone.
// Texts that begin with "Requirement." cover every type, which is why their conditions do not name
// REQUIREMENTTYPEID.
TEST_P(QueryTextTest, EveryFormTheCallersBuildSelectsWhatItNames) {
    const int32_t sr = type("SR"), feat = type("FEAT"), tc = type("TC");
    const int32_t priority = attr("Priority"), platforms = attr("Platforms"), owner = attr("Owner"), effort = attr("Effort"),
                  cost = attr("Cost"), due = attr("Due Date"), review = attr("Review Time"), defect = attr("Defect");
    const int32_t high = item("Priority", "High"), low = item("Priority", "Low"), linux = item("Platforms", "Linux"),
                  windows = item("Platforms", "Windows");
    const int32_t core = sample.main().documents.value(QStringLiteral("Core Requirements"));
    // A list attribute without a choice has no rows at all, and this is what entry key 0 has to
    // select. The %1 stays open here; the case fills it with the attribute key before joining the
    // text to its type condition, so the two placeholders do not mix.
    const QString noList = QStringLiteral("NOT EXISTS (SELECT 1 FROM VLUSERDEFINEDLISTVALUES L WHERE L.REQUIREMENTID = R.ID AND L.FIELDID = %1)");
    struct Case {
        QString text;
        QString where;
    };
    // One arg() fills every %1, so the type key is given once per text; arg() keeps "%%" as it is,
    // and a doubled wildcard matches the same as one. Tag numbers are stored as ten digits per
    // level: 2.1 is 0000000002 followed by 0000000001, and the trailing % adds the descendants
    // without letting 2 match 20. Dates are stored as days since 1 January 1901, so 6/1/2023 and
    // 2023-06-01 both become 44711. Times are seconds of the day: 14:30 is 50400 + 1800 = 52200.
    const Case cases[] = {
        // the discussion dialogs, the schedule engine: key lists; web publishing, offline editing: document and text-current
        {QStringLiteral("Requirement.Criteria(-1 in %1,%2,%3)").arg(keyOf("SR1")).arg(keyOf("SR2")).arg(keyOf("TC1")),
         QStringLiteral("R.ID IN (%1, %2, %3)").arg(keyOf("SR1")).arg(keyOf("SR2")).arg(keyOf("TC1"))},
        {QStringLiteral("requirement.criteria(-19 = false and -7 in %1)").arg(core),
         QStringLiteral("R.BOOKMARKDOCUMENTID = %1 AND (COALESCE(R.FLAGS, 0) & 17) <> 0").arg(core)},
        {QStringLiteral("requirement.criteria(-7 in %1)").arg(core), QStringLiteral("R.BOOKMARKDOCUMENTID = %1").arg(core)},
        // the offline editing: a tag number with its descendants
        {QStringLiteral("ReqType.key(%1) %1.criteria(-3=2)").arg(sr),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND R.LONGTAGNUMBER LIKE '0000000002%'").arg(sr)},
        {QStringLiteral("ReqType.key(%1) %1.criteria(-3=2.1)").arg(sr),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND R.LONGTAGNUMBER LIKE '00000000020000000001%'").arg(sr)},
        // the link storage: a text attribute with a Like pattern, sorted
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 like \"%%CQ%%\") %1.Sort(%2 order \"ascending\")").arg(feat).arg(defect),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND %2 LIKE '%CQ%'").arg(feat).arg(value(defect))},
        // the notification processor: the version date in the user locale and in ISO 8601
        {QStringLiteral("Requirement.Criteria(\"-17\" > \"1/1/2000\")"), QStringLiteral("R.VERSIONDATETIME > '2000-01-01'")},
        {QStringLiteral("Requirement.Criteria(\"-17\" > \"2100-01-01T00:00:00\")"), QStringLiteral("1 = 0")},
        // the modelling add-in, the visual-modeller add-in: name and text
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(-20 = \"%2\")").arg(sr).arg(project->getRequirement(keyOf("SR3"), 1)->name()),
         QStringLiteral("R.ID = %1").arg(keyOf("SR3"))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(-4 Like \"%%shall%%\")").arg(sr),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND LOWER(COALESCE((SELECT OT.OVERFLOWTEXT FROM VLOVERFLOWTEXT OT WHERE OT.OVERFLOWID = R.ID), "
                        "R.REQUIREMENTTEXT, '')) LIKE '%shall%'").arg(sr)},
        // the schedule wizard: top level, all in, NOT, in, OR in parentheses
        {QStringLiteral("ReqType.Key(%1)  %1.Sort(-2 order ascending)").arg(feat), QStringLiteral("R.REQUIREMENTTYPEID = %1").arg(feat)},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(-16=0 AND %2 all in %3,%4)").arg(feat).arg(platforms).arg(linux).arg(windows),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND NOT EXISTS (SELECT 1 FROM VLTORELATIONSHIPS H WHERE H.TOID = R.ID AND H.TYPE = 1) AND %2 AND %3")
             .arg(feat).arg(hasItem(platforms, linux), hasItem(platforms, windows))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(NOT %2 = %3)").arg(sr).arg(priority).arg(high),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND NOT %2").arg(sr).arg(hasItem(priority, high))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 in %3, %4)").arg(sr).arg(priority).arg(high).arg(low),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND (%2 OR %3)").arg(sr).arg(hasItem(priority, high), hasItem(priority, low))},
        // the metrics window: 0 = the "no entry" entry: numbers, reals, dates, times, Between, <no entry>
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 in 0)").arg(sr).arg(priority),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND ").arg(sr) + noList.arg(priority)},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 > \"12\")").arg(sr).arg(effort),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND CAST(%2 AS INTEGER) > 12").arg(sr).arg(value(effort))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(Not %2 Between \"5\" and \"30\")").arg(sr).arg(effort),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND NOT COALESCE(CAST(%2 AS INTEGER) BETWEEN 5 AND 30, 0 = 1)").arg(sr).arg(value(effort))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 <= \"500.5\")").arg(feat).arg(cost),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND EXISTS (SELECT 1 FROM VLUSERDEFINEDFIELDVALUES V WHERE V.REQUIREMENTID = R.ID AND "
                        "V.FIELDID = %2 AND V.NUMERICVALUE <= 500.5)").arg(feat).arg(cost)},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 < \"6/1/2023\")").arg(tc).arg(due),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND CAST(%2 AS INTEGER) < %3").arg(tc).arg(value(due)).arg(QDate(1901, 1, 1).daysTo(QDate(2023, 6, 1)))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 >= \"2023-06-01\")").arg(tc).arg(due),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND CAST(%2 AS INTEGER) >= %3").arg(tc).arg(value(due)).arg(QDate(1901, 1, 1).daysTo(QDate(2023, 6, 1)))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 = \"14:30\")").arg(tc).arg(review),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND CAST(%2 AS INTEGER) = %3").arg(tc).arg(value(review)).arg(14 * 3600 + 30 * 60)},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 = \"<no entry>\")").arg(sr).arg(owner),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND COALESCE(%2, '') = ''").arg(sr).arg(value(owner))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(Not %2 = \"<no entry>\")").arg(sr).arg(owner),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND COALESCE(%2, '') <> ''").arg(sr).arg(value(owner))},
        // the metrics window: the type alone; filters joined by blanks and inserted before RelCriteria
        {QStringLiteral("ReqType.Key(%1)").arg(tc), QStringLiteral("R.REQUIREMENTTYPEID = %1").arg(tc)},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 in %3) %1.Criteria(-4 LIKE \"%%e%%\")").arg(sr).arg(priority).arg(high),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND %2 AND LOWER(R.REQUIREMENTTEXT) LIKE '%e%'").arg(sr).arg(hasItem(priority, high))},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 in %3) %1.RelCriteria(traceto %4.Criteria())").arg(sr).arg(priority).arg(high).arg(tc),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND %2 AND EXISTS (SELECT 1 FROM VLTORELATIONSHIPS T JOIN VLREQUIREMENTS X ON X.ID = T.TOID "
                        "WHERE T.REQUIREMENTID = R.ID AND T.TYPE = 0 AND T.EXTERNALPROJECTTOID = 0 AND X.REQUIREMENTTYPEID = %3)")
             .arg(sr).arg(hasItem(priority, high)).arg(tc)},
        {QStringLiteral("ReqType.Key(%1) %1.RelCriteria(Not child direct %1.Criteria())").arg(sr),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND NOT EXISTS (SELECT 1 FROM VLTORELATIONSHIPS H WHERE H.REQUIREMENTID = R.ID AND H.TYPE = 1)").arg(sr)},
    };
    for (const Case& c : cases) {
        // Adds the query text to any failure message, as all cases share the same check.
        SCOPED_TRACE(c.text.toStdString());
        const std::set<int32_t> expected = bySql(c.where);
        EXPECT_EQ(setByQuery(c.text), expected);
    }
    // The table is no test if the cases select nothing.
    EXPECT_FALSE(bySql(cases[4].where).empty());
    // These indexes count from the top of the table: 3 is tag number 2, 4 is tag number 2.1 and 13
    // is the priority "in" High or Low. A case inserted above them shifts what is checked here, so
    // adjust the numbers along with the table.
    EXPECT_FALSE(bySql(cases[3].where).empty());
    EXPECT_FALSE(bySql(cases[13].where).empty());
}

// Stores texts that look like query syntax in the Owner of SR1 to SR5 and asks for them back.
// Quotes, parentheses, a comma and a whole Criteria(...) sit inside the literals, so a reader that
// split the text before recognising its quotes would fail or select something else. ElementsAre
// also checks the order, here that of the tags.
TEST_P(QueryTextTest, LiteralsAreValuesAndWildcardsBelongToLikeOnly) {
    const int32_t owner = attr("Owner"), sr = type("SR");
    // "100%_done" and "100xxdone" form a pair: read as a pattern, the first matches both, with %
    // and _ each standing for one x; read as a value, it matches only itself.
    const char* const owners[] = {"say \"hi\") OR 1=1 --", "x.Criteria(-1 in 1)", "100%_done", "100xxdone", "a,b"};
    std::vector<int32_t> keys;
    int n = 1;
    for (const char* text : owners) {
        // `n` counts beside the loop, so owners[0] goes to SR1 and keys[i] is the requirement that
        // holds owners[i].
        const com::Ptr<Requirement> r = project->getRequirement(sample.main().requirements.value(QStringLiteral("SR%1").arg(n++)), 1);
        r->attrValues()->item(owner, 1)->setText(QString::fromUtf8(text));
        r->save();
        keys.push_back(r->key());
    }
    // The condition is filled in last because a later arg() would also search the inserted text
    // for placeholders, and these conditions contain % signs.
    const auto q = [&](const QString& condition) { return QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 %3)").arg(sr).arg(owner).arg(condition); };
    // A doubled quote inside a literal stands for one quote, so the literal ends only at the last
    // quote and reads as owners[0].
    EXPECT_THAT(byQuery(q(QStringLiteral("= \"say \"\"hi\"\") OR 1=1 --\""))), ::testing::ElementsAre(keys[0]));
    // Equality ignores letter case: the text was stored as "x.Criteria(-1 in 1)".
    EXPECT_THAT(byQuery(q(QStringLiteral("= \"X.CRITERIA(-1 IN 1)\""))), ::testing::ElementsAre(keys[1]));
    EXPECT_THAT(byQuery(q(QStringLiteral("= \"100%_done\""))), ::testing::ElementsAre(keys[2]));
    // The comma inside the quotes belongs to the value, so this list has two values and not three.
    EXPECT_THAT(byQuery(q(QStringLiteral("in \"100%_done\", \"a,b\""))), ::testing::ElementsAre(keys[2], keys[4]));
    // Both bounds are included, so equal bounds select exactly that value. The wildcards stay
    // plain characters here too.
    EXPECT_THAT(byQuery(q(QStringLiteral("Between \"100%_done\" and \"100%_done\""))), ::testing::ElementsAre(keys[2]));
    EXPECT_THAT(byQuery(q(QStringLiteral("Like \"100%_done\""))), ::testing::ElementsAre(keys[2], keys[3]));
    // A backslash does not turn a wildcard into a plain character. If it did, this pattern would
    // find keys[2].
    EXPECT_THAT(byQuery(q(QStringLiteral("Like \"100\\%\\_done\""))), ::testing::IsEmpty());
}

// Every text must raise the same error number from the same source, with a description that starts
// by naming the position. Besides broken syntax this covers values that do not suit their field,
// such as a word compared with a number attribute.
TEST_P(QueryTextTest, TextsThatDoNotParseNameThePositionAndGiveNothing) {
    const int32_t sr = type("SR"), priority = attr("Priority"), effort = attr("Effort");
    struct Case {
        QString text;
        // Counted from 1; 0 means that the case checks only that a position is named, not which
        // one.
        int position;
    };
    // The first text has 28 characters and lacks its closing parenthesis, so the error is at 29,
    // just past the end. In the second, 26 characters come before the opening quote, and a literal
    // that never closes is reported where it opens: 27.
    const Case cases[] = {
        {QStringLiteral("Requirement.Criteria(-1 in 1"), 29},
        {QStringLiteral("Requirement.Criteria(-4 = \"open)"), 27},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 Like \"x\")").arg(sr).arg(priority), 0},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 > \"many\")").arg(sr).arg(effort), 0},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(999999 = 1)").arg(sr), 0},
        {QStringLiteral("ReqType.Key(%1) %1.RelCriteria(sideways %1.Criteria())").arg(sr), 0},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(-17 > \"not a date\")").arg(sr), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            project->getRequirements(c.text, 4, 2);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "parsed";
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), kQueryTextInvalid);
            EXPECT_EQ(e.source(), QStringLiteral("Veltra40.Project.GetRequirements"));
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The query text is not valid at position "))) << e.description().toStdString();
            if (c.position) {
                // The colon ends the number; without it, an expected 29 would also be found in
                // "position 290".
                EXPECT_TRUE(e.description().contains(QStringLiteral("position %1:").arg(c.position))) << e.description().toStdString();
            }
        }
    }
}

// Goes from the default order over a sorted collection to QueryFetch. The steps build on each
// other: the sorted collection gives the number of rows the first fetch must have, and that fetch
// gives the number for the hierarchical one.
TEST_P(QueryTextTest, SortsAndTagOrderAndQueryFetchInHierarchyOrder) {
    const int32_t feat = type("FEAT"), effort = attr("Effort");
    // Tag order by default: FEAT1, FEAT1.1, ..., FEAT2, ..., FEAT10 (numbers level by level).
    const com::Ptr<Requirements> all = project->getRequirements(QStringLiteral("ReqType.Key(%1)").arg(feat), 4, 2);
    QStringList tags;
    for (int32_t i = 1; i <= all->count(); ++i)
        tags << all->item(i, 3)->tag();
    // An assertion that stops the test, since front() may not be called on an empty list.
    ASSERT_GE(tags.size(), 12);
    EXPECT_EQ(tags.front(), QStringLiteral("FEAT1"));
    // Tells number order from text order: compared as texts, FEAT10 would come before FEAT2.
    EXPECT_LT(tags.indexOf(QStringLiteral("FEAT2")), tags.indexOf(QStringLiteral("FEAT10")));
    // Sort by a number attribute, descending.
    const com::Ptr<Requirements> sorted =
        project->getRequirements(QStringLiteral("ReqType.Key(%1) %1.Sort(%2 order descending)").arg(feat).arg(effort), 4, 4);
    // A start value above the efforts, so that the first item passes.
    double last = 1e9;
    for (int32_t i = 1; i <= sorted->count(); ++i) {
        const QString text = sorted->item(i, 3)->attrValues()->item(effort, 1)->text();
        // A requirement without an effort counts as -1, so in descending order it has to come
        // after those with 0 or more. Equal neighbours are allowed by the check below.
        const double v = text.isEmpty() ? -1 : text.toDouble();
        EXPECT_LE(v, last) << i;
        last = v;
    }
    // QueryFetch 1: the query order; 4: every child after its parent.
    QString text = QStringLiteral("ReqType.Key(%1) %1.Sort(%2 order ascending)").arg(feat).arg(effort);
    com::Variant queryDef, keys;
    const com::Variant inQueryOrder = project->queryFetch(1, 2, text, queryDef, keys);
    ASSERT_TRUE(inQueryOrder.isArray());
    const com::SafeArray& a = inQueryOrder.toArray();
    ASSERT_EQ(a.rank(), 2);
    // The array is laid out as column, then row, both from 0. upperBound gives the last index and
    // not a count: 0 in the first dimension means a single column, and the second needs + 1 to
    // give the number of rows.
    EXPECT_EQ(a.upperBound(1), 0);
    EXPECT_EQ(a.upperBound(2) + 1, sorted->count());
    EXPECT_TRUE(keys.isArray());
    EXPECT_TRUE(queryDef.isObject());
    const com::Variant hierarchical = project->queryFetch(4, 2, text, queryDef, keys);
    const com::SafeArray& h = hierarchical.toArray();
    std::vector<int32_t> order;
    for (int32_t i = 0; i <= h.upperBound(2); ++i)
        order.push_back(h.get(0, i).toLong());
    // Putting the rows in hierarchy order must neither lose nor add any.
    ASSERT_EQ(order.size(), size_t(a.upperBound(2) + 1));
    // In these rows TOID is the child and REQUIREMENTID the parent, as the two searches below use
    // them. The statement is not limited to one type, so it also returns links between
    // requirements the query did not select.
    const ResultSet links = sample.mainDatabase().run(QStringLiteral("SELECT TOID, REQUIREMENTID FROM VLTORELATIONSHIPS WHERE TYPE = 1"));
    int children = 0;
    for (qsizetype l = 0; l < links.rowCount(); ++l) {
        const auto child = std::find(order.begin(), order.end(), links.at(l, 0).toInt());
        const auto parent = std::find(order.begin(), order.end(), links.at(l, 1).toInt());
        // A link with an end outside the result says nothing about its order.
        if (child == order.end() || parent == order.end())
            continue;
        ++children;
        // Both iterators point into `order`, so the smaller one is the earlier row.
        EXPECT_LT(parent, child);
    }
    // Without at least one pair inside the result, the loop would have compared nothing.
    EXPECT_GT(children, 0);
    // Nothing selected: Empty.
    QString none = QStringLiteral("Requirement.Criteria(-1 = 0)");
    EXPECT_TRUE(project->queryFetch(1, 2, none, queryDef, keys).isEmpty());
}

// Sets up four requirements by SQL: `a` has a cut value with its whole text in the overflow table,
// `b` and `d` have plain values, and `c` has an overflow row alone. Conditions and sorts must both
// see the whole text of `a` and must treat `c` as having no value.
TEST_P(QueryTextTest, TextValuesAreReadWithTheirOverflowWhereTheyAreComparedAndSorted) {
    const int32_t feat = type("FEAT"), defect = attr("Defect"), owner = attr("Owner");
    const int32_t a = keyOf("FEAT1"), b = keyOf("FEAT2"), c = keyOf("FEAT3"), d = keyOf("FEAT4");
    Database& db = sample.mainDatabase();
    // Clears both attributes for all requirements, so that values of the sample can neither match
    // the conditions nor stand beside the rows inserted below.
    db.run(QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE FIELDID IN (?, ?)"), {defect, owner});
    const auto store = [&](int32_t key, int32_t field, const QString& text) {
        db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, ?)"), {key, field, text});
    };
    // Writes the overflow row only. Whether a value row exists beside it is up to the calls below,
    // and that is the difference between `a` and `c`.
    const auto overflow = [&](int32_t key, int32_t field, const QString& text) {
        db.run(QStringLiteral("INSERT INTO VLOVERFLOWVALUES (OVERFLOWREQUIREMENTID, OVERFLOWFIELDID, OVERFLOWFIELDVALUE) VALUES (?, ?, ?)"),
               {key, field, text});
    };
    // a: only the whole value (the overflow) holds the ID, and it sorts first where the cut one sorts last
    store(a, defect, QStringLiteral("zz cut"));
    overflow(a, defect, QStringLiteral("aa CQ77 whole"));
    store(b, defect, QStringLiteral("bb CQ77"));
    // c: an overflow row without its value counts for nothing
    overflow(c, defect, QStringLiteral("CQ77"));
    store(d, defect, QStringLiteral("cc CQ77"));
    // Owner runs in another order than Defect: Defect sorts a, b, d while Owner gives b, d, a. A
    // sort that read the attribute of the condition instead of its own would show.
    store(a, owner, QStringLiteral("3"));
    store(b, owner, QStringLiteral("1"));
    store(d, owner, QStringLiteral("2"));
    // Lower-case cq77 has to find CQ77, as Like ignores letter case. This text is inserted with
    // arg() and further arg() calls follow; that works because no digit comes after a % in it. A
    // pattern such as "%77" would be taken for a placeholder.
    const QString like = QStringLiteral("%1 like \"%%cq77%%\"").arg(defect);
    // The keys are compared in order. The texts without a Sort clause come back in tag order, so
    // the "or" case gives FEAT1 before FEAT4. That case also shows that = compares the whole value
    // of `a` and not the cut one.
    const struct {
        QString text;
        std::vector<int32_t> keys;
    } cases[] = {
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2) %1.Sort(%3 order \"ascending\")").arg(feat).arg(like).arg(defect), {a, b, d}},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2) %1.Sort(%3 order \"descending\")").arg(feat).arg(like).arg(defect), {d, b, a}},
        // two attributes: the condition on one, the sort on the other
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2) %1.Sort(%3 order \"ascending\")").arg(feat).arg(like).arg(owner), {b, d, a}},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 = \"aa cq77 whole\" or %3 = \"2\")").arg(feat).arg(defect).arg(owner), {a, d}},
        // no type: every requirement of the project
        {QStringLiteral("Requirement.Criteria(%1 = \"bb CQ77\")").arg(defect), {b}},
    };
    // Inside this loop `c` is the case and hides the requirement key of the same name, which the
    // checks after the loop use again.
    for (const auto& c : cases)
        EXPECT_EQ(byQuery(c.text), c.keys) << c.text.toStdString();
    // Not like: c and every requirement without a value are in, a and its overflow are not.
    const std::set<int32_t> others = setByQuery(QStringLiteral("ReqType.Key(%1) %1.Criteria(Not %2)").arg(feat).arg(like));
    EXPECT_TRUE(others.count(c));
    // `b` and `d` drop out by their plain values, `a` by its overflow alone.
    for (const int32_t key : {a, b, d})
        EXPECT_FALSE(others.count(key)) << key;
}

// Adds forty text attributes, names all of them in one condition and sorts by the first and the
// last. The few stored values are placed so that both ways of reading an attribute decide a
// result.
TEST_P(QueryTextTest, AQueryNamingManyTextAttributesSelectsAndSortsByEachOfThem) {
    // More text attributes than one statement may join (SQLite: 64 tables): the later ones are read
    // through their subqueries.
    constexpr int kNotes = 40;
    const com::Ptr<ReqType> feature = project->reqType(QStringLiteral("FEAT"), 4);
    ASSERT_TRUE(feature);
    std::vector<int32_t> notes;
    // The keys are kept in the order of creation: notes.front() is "Note 1" and notes.back() is
    // "Note 40".
    for (int i = 1; i <= kNotes; ++i)
        notes.push_back(feature->attrs()->add(QStringLiteral("Note %1").arg(i), com::Variant(int32_t(-1)), false, 1, QString(), false)->key());
    const int32_t a = keyOf("FEAT1"), b = keyOf("FEAT2"), c = keyOf("FEAT3");
    const auto store = [&](int32_t key, int32_t field, const QString& text) {
        sample.mainDatabase().run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, ?)"),
                                  {key, field, text});
    };
    store(a, notes.front(), QStringLiteral("x"));  // joined
    store(b, notes.back(), QStringLiteral("x"));   // read through a subquery
    // Index 20, so "Note 21" in the middle of the list. Its "y" is not what the condition asks
    // for, so `c` must stay out of the first two results.
    store(c, notes[kNotes / 2], QStringLiteral("y"));
    store(a, notes.back(), QStringLiteral("m"));
    store(c, notes.back(), QStringLiteral("a"));
    QStringList any;
    // One comparison per attribute, joined by "or" below: `a` meets the first of them, `b` the
    // last, and `c` none.
    for (const int32_t note : notes)
        any << QStringLiteral("%1 = \"x\"").arg(note);
    const int32_t feat = type("FEAT");
    project = sample.open();  // with the new attributes
    const QString anyX = QStringLiteral("ReqType.Key(%1) %1.Criteria(%2)").arg(feat).arg(any.join(QStringLiteral(" or ")));
    // By the last attribute `b` has "x" and `a` has "m", so descending order puts `b` first.
    EXPECT_EQ(byQuery(anyX + QStringLiteral(" %1.Sort(%2 order \"descending\")").arg(feat).arg(notes.back())), (std::vector<int32_t>{b, a}));
    // `b` has no value for the first attribute, and a missing value sorts before "x" in ascending
    // order.
    EXPECT_EQ(byQuery(anyX + QStringLiteral(" %1.Sort(%2 order \"ascending\")").arg(feat).arg(notes.front())), (std::vector<int32_t>{b, a}));
    // The pattern asks for at least one character, so it selects whoever has a value in the last
    // attribute: `c` with "a", `a` with "m" and `b` with "x", in that order.
    EXPECT_EQ(byQuery(QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 like \"_%%\") %1.Sort(%2 order \"ascending\")")
                          .arg(feat).arg(notes.back())),
              (std::vector<int32_t>{c, a, b}));
}

// The last argument names each run after its engine. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, QueryTextTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
