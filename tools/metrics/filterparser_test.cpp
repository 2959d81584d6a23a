// The filter language: every form the dialogs write, read into filter records, and its traps.

#include "filterparser.h"

#include "testing/metricsfixture.h"

#include "com/error.h"

#include <gmock/gmock.h>

namespace metrics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts a base in front of each expression because the data type lookup needs a type prefix in the
// state. The checks in the helper also pin that the expression stays one filter and is kept word
// for word.
class FilterLanguage : public testing::MetricsTest {
protected:
    // The filter after the base of the FEAT type, with the base's prefix checked.
    ReqFilter parsed(const QString& expression) {
        const ReqFilters filters = ParseFilterExpression(s, QStringLiteral("BASE = <FEAT> requirements AND ") + expression);
        EXPECT_EQ(s.baseTypePrefix, u"FEAT");
        EXPECT_EQ(filters.size(), 2u);
        EXPECT_EQ(filters[0].FilterType, kBase);
        EXPECT_EQ(filters[1].FilterIndex, 2);
        EXPECT_EQ(filters[1].Filter, expression);
        return filters.back();
    }
};

using repository::testing::errorOf;

// The parser branch depends on the data type the project reports for the attribute, so the
// attribute names here are part of the test: renaming one could send its text through another
// branch.
TEST_F(FilterLanguage, AttributeChangesOfEachDataType) {
    // The tab between High and Medium is what makes two items; the after list holds one.
    const ReqFilter list = parsed("CHANGE \"Priority\" IN [High\tMedium] TO \"Priority\" IN [Low] IFCHANGED > 1");
    EXPECT_EQ(list.FilterType, kChangeAttribute);
    EXPECT_EQ(list.BaseAttr, u"Priority");
    EXPECT_THAT(list.BList, ElementsAre("High", "Medium"));
    EXPECT_THAT(list.AList, ElementsAre("Low"));
    EXPECT_EQ(list.ScoreOperator, u">");
    EXPECT_EQ(list.Score1, u"1");

    // The quotes keep the blank in "Ann Lee" from ending the value. There is no IFCHANGED clause,
    // so the score operator must stay empty.
    const ReqFilter text = parsed("CHANGE \"Owner\" = \"Ann Lee\" TO \"Owner\" LIKE \"B%\"");
    EXPECT_EQ(text.BOperator, u"=");
    EXPECT_EQ(text.BVal1, u"Ann Lee");
    EXPECT_EQ(text.AOperator, u"LIKE");
    EXPECT_EQ(text.AVal1, u"B%");
    EXPECT_TRUE(text.ScoreOperator.isEmpty());

    // The marker stands unquoted and has a blank inside. The after value 5 ends the text, which
    // covers the case where no blank follows it.
    const ReqFilter noEntry = parsed("CHANGE \"Effort\" = <no entry> TO \"Effort\" > 5");
    EXPECT_EQ(noEntry.BOperator, u"=");
    EXPECT_EQ(noEntry.BVal1, u"<no entry>");
    EXPECT_EQ(noEntry.AOperator, u">");
    EXPECT_EQ(noEntry.AVal1, u"5");

    // Three two-valued operators in a row: each must consume exactly its own "and" and second
    // value, or the next part would start at the wrong place.
    const ReqFilter ranges = parsed("CHANGE \"Cost\" Between 1.5 and 3 TO \"Cost\" NotBetween 4 and 6 IFCHANGED Between 1 and 2");
    EXPECT_EQ(ranges.BVal1, u"1.5");
    EXPECT_EQ(ranges.BVal2, u"3");
    EXPECT_EQ(ranges.AOperator, u"NotBetween");
    EXPECT_EQ(ranges.AVal1, u"4");
    EXPECT_EQ(ranges.AVal2, u"6");
    EXPECT_EQ(ranges.ScoreOperator, u"Between");
    EXPECT_EQ(ranges.Score1, u"1");
    EXPECT_EQ(ranges.Score2, u"2");

    // Empty brackets give a list of one empty item, not an empty list.
    const ReqFilter emptyList = parsed("CHANGE \"Platforms\" IN [] TO \"Platforms\" IN [Linux]");
    EXPECT_THAT(emptyList.BList, ElementsAre(""));
    EXPECT_THAT(emptyList.AList, ElementsAre("Linux"));
}

TEST_F(FilterLanguage, TextTraceParentChildAndCreate) {
    // The list serves both fields: SinceValue1 keeps the tabbed text, and AList holds it split
    // into items.
    const ReqFilter since = parsed("CHANGE TEXT > 0 SINCE \"Status\" IN [Approved\tValidated]");
    EXPECT_EQ(since.FilterType, kChangeText);
    EXPECT_EQ(since.SinceEvent, u"SINCE");
    EXPECT_EQ(since.SinceAttribute, u"Status");
    EXPECT_EQ(since.SinceOp, u"IN");
    EXPECT_THAT(since.AList, ElementsAre("Approved", "Validated"));
    EXPECT_EQ(since.ScoreOperator, u">");
    EXPECT_EQ(since.Score1, u"0");

    // The condition follows the count's own second value, so 3 must be read from the text before
    // WHILE. The single value also appears as a list of one.
    const ReqFilter whileText = parsed("CHANGE TEXT Between 1 and 3 WHILE \"Owner\" = \"Ann\"");
    EXPECT_EQ(whileText.SinceEvent, u"WHILE");
    EXPECT_EQ(whileText.SinceOp, u"=");
    EXPECT_EQ(whileText.SinceValue1, u"Ann");
    EXPECT_THAT(whileText.AList, ElementsAre("Ann"));
    EXPECT_EQ(whileText.Score1, u"1");
    EXPECT_EQ(whileText.Score2, u"3");

    const ReqFilter whileNumber = parsed("CHANGE TEXT = 0 WHILE \"Effort\" Between 2 and 8");
    EXPECT_EQ(whileNumber.SinceValue1, u"2");
    EXPECT_EQ(whileNumber.SinceValue2, u"8");

    const ReqFilter plain = parsed("CHANGE TEXT >= 2");
    EXPECT_TRUE(plain.SinceEvent.isEmpty());
    EXPECT_THAT(plain.AList, IsEmpty());

    // "SR, UC" stays one item since a comma does not separate. The pair of trace directions must
    // be recognized before the shorter TRACETO, because both start with the same letters and their
    // lists start at 23 and 10.
    const ReqFilter both = parsed("CHANGE TRACETO OR TRACEFROM [SR, UC] Added OR Removed IFCHANGED >= 1");
    EXPECT_EQ(both.FilterType, kChangeTrace);
    EXPECT_EQ(both.Trace, u"TRACETO OR TRACEFROM");
    EXPECT_THAT(both.BList, ElementsAre("SR, UC"));
    EXPECT_EQ(both.Action, u"Created Or Deleted");
    EXPECT_EQ(both.Score1, u"1");
    const ReqFilter removed = parsed("CHANGE TRACEFROM [SR, TC] Removed IFCHANGED = 1");
    EXPECT_EQ(removed.Trace, u"TRACEFROM");
    EXPECT_THAT(removed.BList, ElementsAre("SR, TC"));
    EXPECT_EQ(removed.Action, u"Deleted");
    EXPECT_EQ(parsed("CHANGE TRACETO [SR] Added IFCHANGED > 0").Action, u"Created");

    // Both lists and the score are read from one text; "<no parent>" is an ordinary item here.
    const ReqFilter parent = parsed("CHANGE PARENT IN [<no parent>] TO PARENT IN [FEAT1, FEAT2] IFCHANGED > 0");
    EXPECT_EQ(parent.FilterType, kChangeParent);
    EXPECT_THAT(parent.BList, ElementsAre("<no parent>"));
    EXPECT_THAT(parent.AList, ElementsAre("FEAT1, FEAT2"));
    EXPECT_EQ(parent.ScoreOperator, u">");

    const ReqFilter child = parsed("CHILD Between 2 and 4");
    EXPECT_EQ(child.FilterType, kChild);
    EXPECT_EQ(child.BOperator, u"Between");
    EXPECT_EQ(child.AVal1, u"2");
    EXPECT_EQ(child.AVal2, u"4");
    EXPECT_EQ(parsed("CHILD > 3").AVal1, u"3");

    // A create filter carries nothing but its type, so the other fields must stay empty.
    const ReqFilter create = parsed("CHANGE CREATE");
    EXPECT_EQ(create.FilterType, kChangeCreate);
    EXPECT_TRUE(create.BaseAttr.isEmpty() && create.ScoreOperator.isEmpty() && create.AList.isEmpty());

    const ReqFilter count = parsed("\"Owner\" = \"Ann\"");
    EXPECT_EQ(count.FilterType, kAttribute);
    EXPECT_EQ(count.BaseAttr, u"Owner");
}

// Pins results that follow from searching by position rather than by quotes. In the Status case
// the name is found at 1 inside the before value; 1 + 6 + 6 gives 13, so the after list starts at
// the blank behind TO.
TEST_F(FilterLanguage, TrapsOfThePositionalLanguage) {
    // " AND " inside a value splits the expression; the second half is an attribute value count.
    const ReqFilters split = ParseFilterExpression(s, "BASE = <FEAT> requirements AND \"Owner\" = \"Smith AND \"Sons\"");
    // Stops the test here if the count differs, since the next lines read index 2.
    ASSERT_EQ(split.size(), 3u);
    EXPECT_EQ(split[2].FilterType, kAttribute);
    EXPECT_EQ(split[2].BaseAttr, u"Sons");
    // Keywords are case-sensitive: a lower-case change is an attribute value count.
    const ReqFilters lower = ParseFilterExpression(s, "change \"Owner\" = \"A\"");
    EXPECT_EQ(lower[0].FilterType, kAttribute);
    // A before value holding the attribute's name moves the after list into that value.
    EXPECT_THAT(parsed("CHANGE \"Status\" IN [Status:x] TO \"Status\" IN [Approved]").AList,
                ElementsAre(" \"Status\" IN [Approved"));

    struct Case {
        const char* expression;
        int32_t error;
    };
    // Error 5 comes from a delimiter that was not found: the position 0 less 1 asks for -1
    // characters. Error 13 comes from converting a word to a number, after the delimiters were all
    // found.
    const Case cases[] = {
        {"", 5},                                                           // no closing quote
        {"BASE = <FEAT> requirements AND CHANGE \"Priority IN [High]", 5},  // name without its quote
        {"BASE = <FEAT> requirements AND CHANGE \"Priority\" IN [High TO \"Priority\" IN [Low", 5},  // no "]"
        {"BASE = <FEAT> requirements AND CHILD >", 5},                      // no blank after the operator
        {"BASE = <FEAT> requirements AND CHILD > many", 13},                // a count that is no number
        {"BASE = <FEAT> requirements AND CHANGE TEXT = lots", 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { ParseFilterExpression(s, QString::fromUtf8(c.expression)); }), c.error) << c.expression;
    // An attribute the project does not have: the test asks only for some error, not for a
    // particular number.
    EXPECT_NE(errorOf([&] { ParseFilterExpression(s, "BASE = <FEAT> requirements AND CHANGE \"Nothing\" = \"a\" TO \"Nothing\" = \"b\""); }), 0);
}

TEST(FilterLanguagePieces, BracketListsTokensAndQuotes) {
    // The text behind the bracket must not reach the last item.
    EXPECT_THAT(ParseBracketList(QStringLiteral("a\tb\tc] IFCHANGED")), ElementsAre("a", "b", "c"));
    EXPECT_THAT(ParseBracketList(QStringLiteral("one, two]")), ElementsAre("one, two"));
    EXPECT_THAT(ParseBracketList(QStringLiteral("]")), ElementsAre(""));
    // One string goes through both calls. The first leaves " rest", whose leading blank the second
    // trims before taking the word, and the string ends empty.
    QString text = QStringLiteral("  \"two words\" rest");
    EXPECT_EQ(NextToken(text, QStringLiteral("\""), QStringLiteral("\"")), u"two words");
    EXPECT_EQ(NextToken(text, QStringLiteral(" "), QStringLiteral(" ")), u"rest");
    EXPECT_TRUE(text.isEmpty());
    // With no closing quote the text must be left in place, so the caller can still see what was
    // not read.
    QString open = QStringLiteral("\"no end");
    EXPECT_TRUE(NextToken(open, QStringLiteral("\""), QStringLiteral("\"")).isEmpty());
    EXPECT_EQ(open, u"\"no end");
    EXPECT_EQ(Quote(QStringLiteral("a\"b")), u"\"a\"b\"");
}

}  // namespace
}  // namespace metrics
