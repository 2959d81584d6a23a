// The requirement query texts: the worked results byte for byte, and search texts and values
// holding quotes, parentheses or ".Criteria(" run on the sample project, where they select only
// what they name.

#include "clsquerycriteria.h"

#include "com/latebound.h"
#include "com/safearray.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"
#include "testing/testmodule.h"

#include <gtest/gtest.h>

#include <set>

namespace msprojectwiz {
namespace {

using repository::Engine;

// One set of field values and the exact text it must give; the requirement type is 12 in each row.
struct WorkedCase {
    const char* name;
    int32_t attrKey;
    const char* op;
    com::Variant value;
    bool notPresent;
    const char* text;
    bool rootOnly;
    const char* expected;
};

TEST(VlMSProjectWizQueryCriteria, WorkedResults) {
    // Spaces count in the expected texts. With neither roots nor a filter two spaces remain, as
    // the head ends with one and the sort part begins with one. With a text and an attribute the
    // text group ends in ") " and " AND " follows, which again gives two.
    const WorkedCase cases[] = {
        {"no filter, roots", 0, "", {}, false, "", true, "ReqType.Key(12) 12.Criteria(-16=0) 12.Sort(-2 order ascending)"},
        {"no filter", 0, "", {}, false, "", false, "ReqType.Key(12)  12.Sort(-2 order ascending)"},
        {"all in, roots", 57, "all in", com::Variant(int32_t(7)), false, "", true,
         "ReqType.Key(12) 12.Criteria(-16=0 AND 57 all in 7) 12.Sort(-2 order ascending)"},
        {"all in", 57, "all in", com::Variant(int32_t(7)), false, "", false, "ReqType.Key(12) 12.Criteria(57 all in 7) 12.Sort(-2 order ascending)"},
        {"not equal", 57, "=", com::Variant(int32_t(7)), true, "", false, "ReqType.Key(12) 12.Criteria(NOT 57 = 7) 12.Sort(-2 order ascending)"},
        {"key list", 57, "in", com::Variant(QStringLiteral("3,5")), false, "", false,
         "ReqType.Key(12) 12.Criteria(57 in 3,5) 12.Sort(-2 order ascending)"},
        {"text, roots", 0, "", {}, false, "pump", true,
         "ReqType.Key(12) 12.Criteria(-16=0 AND ( -4 Like \"%pump%\" OR -20 Like \"%pump%\") ) 12.Sort(-2 order ascending)"},
        {"text", 0, "", {}, false, "pump", false,
         "ReqType.Key(12) 12.Criteria(( -4 Like \"%pump%\" OR -20 Like \"%pump%\") ) 12.Sort(-2 order ascending)"},
        {"text and attribute", 57, "=", com::Variant(QStringLiteral("High")), false, "pump", false,
         "ReqType.Key(12) 12.Criteria(( -4 Like \"%pump%\" OR -20 Like \"%pump%\")  AND 57 = \"High\") 12.Sort(-2 order ascending)"},
        {"zero after clearing", 57, "=", com::Variant(int32_t(0)), false, "", false, "ReqType.Key(12) 12.Criteria(57 = 0) 12.Sort(-2 order ascending)"},
        {"empty operator", 57, "", com::Variant(int32_t(7)), false, "", false, "ReqType.Key(12) 12.Criteria(57  7) 12.Sort(-2 order ascending)"},
        // Quotes inside texts are doubled; parentheses and ".Criteria(" stay inside the literal.
        {"quoted text", 0, "", {}, false, "say \"hi\") OR (-2 Like \"%", false,
         "ReqType.Key(12) 12.Criteria(( -4 Like \"%say \"\"hi\"\") OR (-2 Like \"\"%%\" OR -20 Like \"%say \"\"hi\"\") OR (-2 Like "
         "\"\"%%\") ) 12.Sort(-2 order ascending)"},
        {"quoted value", 57, "Like", com::Variant(QStringLiteral("%a\"b%")), false, "", false,
         "ReqType.Key(12) 12.Criteria(57 Like \"%a\"\"b%\") 12.Sort(-2 order ascending)"},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsQueryCriteria criteria;
        // Clearing comes first to show that a cleared object can be filled and used; the row then
        // sets each criterion itself, including the ones it leaves empty.
        criteria.ClearQueryCriteria();
        criteria.ReqKey = 12;
        criteria.AttrKey = c.attrKey;
        criteria.AttrOperator = QString::fromLatin1(c.op);
        criteria.AttrValue = c.value;
        criteria.NotPRESENT = c.notPresent;
        criteria.Text = QString::fromUtf8(c.text);
        EXPECT_EQ(criteria.ConstructQueryString(c.rootOnly).toStdString(), c.expected);
        // The text is handed out twice, as the return value and in the member, and the two must
        // agree.
        EXPECT_EQ(criteria.QueryString.toStdString(), c.expected);
    }
}

// Each field is first moved away from its cleared value, so a field that clearing forgot would
// show up in the checks.
TEST(VlMSProjectWizQueryCriteria, ClearingResetsEveryCriterion) {
    clsQueryCriteria criteria;
    criteria.ReqKey = 3;
    criteria.AttrKey = 4;
    criteria.AttrOperator = QStringLiteral("=");
    criteria.AttrValue = com::Variant(QStringLiteral("x"));
    criteria.Text = QStringLiteral("t");
    criteria.NotPRESENT = true;
    // Called only to fill QueryString; without it the check that clearing empties the member would
    // pass on a string that was never set.
    criteria.ConstructQueryString(true);
    criteria.ClearQueryCriteria();
    EXPECT_EQ(criteria.ReqKey, 0);
    EXPECT_EQ(criteria.AttrKey, 0);
    EXPECT_TRUE(criteria.AttrOperator.isEmpty());
    EXPECT_EQ(criteria.AttrValue.toLong(), 0);
    EXPECT_TRUE(criteria.Text.isEmpty());
    EXPECT_TRUE(criteria.QueryString.isEmpty());
    EXPECT_FALSE(criteria.NotPRESENT);
}

// Runs the built texts on an opened sample project, once for each engine, so that the repository's
// own reading of a text decides what it selects, not a comparison of strings.
class VlMSProjectWizQueryOnSample : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    // Gives the keys found in field 0 of the fetched rows. A result that is not an array counts as
    // no rows, and as a set is returned, the order of the rows plays no part in the comparisons.
    std::set<int32_t> fetch(const QString& text) {
        const com::Variant result =
            project.call("QueryFetch", 1, 2, text.trimmed(), com::Variant());
        std::set<int32_t> keys;
        if (!result.isArray())
            return keys;
        // The second dimension runs over the rows and the first over the fields, so get(0, i) is
        // field 0 of row i.
        const com::SafeArray& rows = result.toArray();
        for (int32_t i = rows.lowerBound(2); i <= rows.upperBound(2); ++i)
            keys.insert(rows.get(0, i).toLong());
        return keys;
    }
    com::LateBound requirement(const QString& tag) {
        return com::LateBound::of(project.call("GetRequirement", model.main().requirements.value(tag), 1, 2, 0));
    }

    repository::testing::SampleModel model{GetParam()};
    // Opened from model, so it must stay declared after it: members are initialized in order of
    // declaration and destroyed in reverse.
    com::LateBound project{com::LateBound(model.open())};
};

TEST_P(VlMSProjectWizQueryOnSample, TextsHoldingQuotesSelectOnlyWhatTheyName) {
    const int32_t feature = model.main().requirementTypes.value(QStringLiteral("FEAT"));
    const int32_t featureKey = model.main().requirements.value(QStringLiteral("FEAT1"));
    const com::LateBound named = requirement(QStringLiteral("FEAT1"));
    ASSERT_FALSE(named.isNothing());
    // The new name holds quotes, a closing parenthesis and what would read as a further clause if
    // one of its quotes ended the literal. It is saved before the first fetch, so the queries run
    // on the stored name.
    const QString tricky = QStringLiteral("Valve \"A\") OR (-2 Like \"%");
    named.let("Name", tricky);
    named.call("Save");

    clsQueryCriteria criteria;
    criteria.ReqKey = feature;
    const std::set<int32_t> all = fetch(criteria.ConstructQueryString(false));
    // The type needs more than one requirement, or selecting just the renamed one could not be
    // told from selecting all of them.
    ASSERT_GT(all.size(), 1u);

    // The first two texts occur in the new name, the other two do not. If the quotes of the last
    // one ended the literal, its first pattern would be "%%", which matches any name; doubled,
    // they keep it one text that finds nothing.
    const struct {
        const char* name;
        QString text;
        std::set<int32_t> expected;
    } cases[] = {
        {"whole name with quotes", tricky, {featureKey}},
        {"a quote and a parenthesis", QStringLiteral("\"A\")"), {featureKey}},
        {"criteria text", QStringLiteral(".Criteria("), {}},
        {"a clause of its own", QStringLiteral("%\" OR -2 Like \"%"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the text changes from row to row. The type stays set, and as AttrKey is still 0 no
        // attribute clause is written.
        criteria.Text = c.text;
        EXPECT_EQ(fetch(criteria.ConstructQueryString(false)), c.expected) << criteria.QueryString.toStdString();
    }
    // An attribute value with a quote compares as one text.
    const int32_t owner = model.main().attributes.value(QStringLiteral("Owner"));
    // Emptied so that the attribute comparison is the only condition, and an empty result is due
    // to it alone.
    criteria.Text.clear();
    criteria.AttrKey = owner;
    criteria.AttrOperator = QStringLiteral("=");
    // If its quote ended the literal, this value would add -16=0, the condition that the
    // roots-only query uses, and so could select requirements. Kept as one text it equals no
    // owner.
    criteria.AttrValue = com::Variant(QStringLiteral("x\") OR (-16=0"));
    EXPECT_TRUE(fetch(criteria.ConstructQueryString(false)).empty()) << criteria.QueryString.toStdString();
}

// Each TEST_P of the fixture runs once per engine, and the label replaces the plain index in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizQueryOnSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace msprojectwiz
