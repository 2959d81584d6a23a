// The attribute value change, attribute value count and text change dialogs: their expressions
// (and the count's query text) from tables of choices, read back by the engine's parser and the
// query engine, and their refusals.
#include "attchangeexpression.h"
#include "attcountexpression.h"
#include "textchangeexpression.h"
#include "mainwindowfixture.h"

#include "filterparser.h"
#include "reqfilter.h"

#include "com/dispatch.h"

namespace metrics::testing {
namespace {

// Shares builders that keep the case tables short, plus checks common to the three dialogs. The
// tests call the expression functions directly with the fixture's state, without opening a dialog.
class ValueDialogs : public MainWindowOnEngines {
protected:
    ReqFilter parsed(const QString& expression) {
        // A base filter is put in front, so the parser yields two filters and the one under test
        // is at index 1.
        const ReqFilters filters = ParseFilterExpression(s, QStringLiteral("BASE = <FEAT> requirements AND ") + expression);
        EXPECT_EQ(filters.size(), 2u);
        // ASSERT macros cannot be used in a function that returns a value. An empty filter is
        // returned instead, so a wrong count shows up as failed comparisons and not as an access
        // past the end.
        return filters.size() == 2 ? filters[1] : ReqFilter{};
    }
    // A template because the functions return variants with different success types; Refusal is
    // the alternative they share.
    template <class Result>
    void expectRefusal(const Result& result, int32_t message, int box) {
        // Must be fatal, since std::get would throw on a result that holds no refusal. It leaves
        // only this helper, and the caller's loop goes on.
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        EXPECT_EQ(std::get<Refusal>(result).message, message);
        EXPECT_EQ(std::get<Refusal>(result).box, box);
    }
    // The keys matter only to the attribute count, whose query names entries by key; the other
    // tests leave them empty.
    static PaneChoice list(QStringList selected, QList<int32_t> keys = {}) {
        PaneChoice p;
        p.selected = std::move(selected);
        p.selectedKeys = std::move(keys);
        return p;
    }
    static PaneChoice text(const QString& op, const QString& value) {
        PaneChoice p;
        p.op = op;
        p.text = value;
        return p;
    }
    // The second value defaults to empty, as it is for operators that take one bound.
    static PaneChoice number(const QString& op, const QString& first, const QString& second = {}) {
        PaneChoice p;
        p.op = op;
        p.first = first;
        p.second = second;
        return p;
    }
    // std::nullopt stands for a picker without a value, which differs from an empty text.
    static PaneChoice date(const QString& op, std::optional<QString> first, std::optional<QString> second) {
        PaneChoice p;
        p.op = op;
        p.date1 = std::move(first);
        p.date2 = std::move(second);
        return p;
    }
    // Differs from textCount in its pair of range texts, by which the condition recognises Between
    // and NotBetween.
    CountCondition changeCount(const QString& op, const QString& first, const QString& second = {}) {
        return {kChangeBetweenText, kChangeNotBetweenText, op, first, second};
    }
    CountCondition textCount(const QString& op, const QString& first, const QString& second = {}) {
        return {kTextBetweenText, kTextNotBetweenText, op, first, second};
    }
    // These must equal the range texts of the fixture's state; otherwise the operators would not
    // be taken for ranges and the second value would be dropped.
    const QString between = QStringLiteral("Between");
    const QString outside = QStringLiteral("NotBetween");
};

// Checks each expression twice: against the exact text, and by parsing that text back into filter
// fields. A change to the builder or the parser alone therefore fails here.
TEST_P(ValueDialogs, AttributeChangeExpressionsReadBackAsChosen) {
    // After the choice and its text come the fields expected from the parser: B fields for the
    // value before the change, A fields for the value after it, and the score fields for the
    // count.
    struct Case {
        AttChangeChoice choice;
        QString expression;
        QStringList beforeList, afterList;
        QString beforeOp, beforeValue1, beforeValue2, afterOp, afterValue1, afterValue2, scoreOp, score1, score2;
    };
    // The rows cover list, text and number panes. Empty text under = or ~= becomes "<no entry>",
    // quoted in the text pane and bare in the number pane. "Ann" gains a wildcard on both sides,
    // while "%B" gains only the missing one. Between with 10 and 9 is written as 9 and 10, so
    // BVal1 is expected to be "9".
    const std::vector<Case> cases = {
        {{ValuePane::List, "Priority", list({"High", "Medium"}), list({"Low"}), changeCount(">", "1")},
         "CHANGE \"Priority\" IN [High\tMedium] TO \"Priority\" IN [Low] IFCHANGED > 1",
         {"High", "Medium"}, {"Low"}, "", "", "", "", "", "", ">", "1", ""},
        {{ValuePane::Text, "Owner", text("=", ""), text("~=", ""), changeCount(">=", "1")},
         "CHANGE \"Owner\" = \"<no entry>\" TO \"Owner\" ~= \"<no entry>\" IFCHANGED >= 1",
         {}, {}, "=", "<no entry>", "", "~=", "<no entry>", "", ">=", "1", ""},
        {{ValuePane::Text, "Owner", text("LIKE", "Ann"), text("LIKE", "%B"), changeCount(between, "1", "2")},
         "CHANGE \"Owner\" LIKE \"%Ann%\" TO \"Owner\" LIKE \"%B%\" IFCHANGED Between 1 and 2",
         {}, {}, "LIKE", "%Ann%", "", "LIKE", "%B%", "", between, "1", "2"},
        {{ValuePane::Number, "Effort", number(between, "10", "9"), number("=", ""), changeCount(">", "0")},
         "CHANGE \"Effort\" Between 9 and 10 TO \"Effort\" = <no entry> IFCHANGED > 0",
         {}, {}, between, "9", "10", "=", "<no entry>", "", ">", "0", ""},
        {{ValuePane::Number, "Effort", number(outside, "2", "7"), number(">", "1.5"), changeCount(">", "0")},
         "CHANGE \"Effort\" NotBetween 2 and 7 TO \"Effort\" > 1.5 IFCHANGED > 0",
         {}, {}, outside, "2", "7", ">", "1.5", "", ">", "0", ""},
    };
    for (const Case& c : cases) {
        // Names the row in failure output, since all rows share the same check lines.
        SCOPED_TRACE(c.expression.toStdString());
        const auto result = attChangeExpression(s, c.choice);
        // Fatal, because the next line reads the text and would throw if the choice had been
        // refused.
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), c.expression);
        // Parses the expected text, so the parser checks stay meaningful even when the built text
        // differs.
        const ReqFilter f = parsed(c.expression);
        EXPECT_EQ(f.FilterType, kChangeAttribute);
        EXPECT_EQ(f.BaseAttr, c.choice.label);
        EXPECT_EQ(f.BList, c.beforeList);
        EXPECT_EQ(f.AList, c.afterList);
        EXPECT_EQ(f.BOperator, c.beforeOp);
        EXPECT_EQ(f.BVal1, c.beforeValue1);
        EXPECT_EQ(f.BVal2, c.beforeValue2);
        EXPECT_EQ(f.AOperator, c.afterOp);
        EXPECT_EQ(f.AVal1, c.afterValue1);
        EXPECT_EQ(f.AVal2, c.afterValue2);
        EXPECT_EQ(f.ScoreOperator, c.scoreOp);
        EXPECT_EQ(f.Score1, c.score1);
        EXPECT_EQ(f.Score2, c.score2);
    }
    // Dates as the pickers write them, not reordered.
    const auto dates = attChangeExpression(
        s, {ValuePane::Date, "Due", date(between, "3/4/2025", "3/1/2025"), date(">", "17:45", "17:46"), changeCount(">", "0")});
    // 3/4 stays ahead of 3/1, whereas numbers would be swapped. The second picker's 17:46 is left
    // out because ">" uses one value.
    EXPECT_EQ(std::get<QString>(dates), "CHANGE \"Due\" Between 3/4/2025 and 3/1/2025 TO \"Due\" > 17:45 IFCHANGED > 0");

    struct Refused {
        AttChangeChoice choice;
        int32_t message;
        int box;
    };
    // The box tells which part was refused: 1 and 2 for the value before, 3 and 4 for the value
    // after, 5 and 6 for the count, and 0 when a list has no selection. The date rows with ">"
    // show that both pickers need a value even when the operator uses one.
    const std::vector<Refused> refused = {
        {{ValuePane::List, "Priority", list({}), list({"Low"}), changeCount(">", "0")}, 6015, 0},
        {{ValuePane::List, "Priority", list({"Low"}), list({}), changeCount(">", "0")}, 6015, 0},
        {{ValuePane::Text, "Owner", text("LIKE", ""), text("=", ""), changeCount(">", "0")}, 6018, kFirstBox},
        {{ValuePane::Text, "Owner", text("=", "a"), text("LIKE", ""), changeCount(">", "0")}, 6018, kAfterFirstBox},
        {{ValuePane::Text, "Owner", text("LIKE", ""), text("=", "b"), changeCount(">", "0")}, 6018, kFirstBox},
        {{ValuePane::Number, "Effort", number(">", ""), number(">", "1"), changeCount(">", "0")}, 6000, kFirstBox},
        {{ValuePane::Number, "Effort", number(">", "abc"), number(">", "1"), changeCount(">", "0")}, 6001, kFirstBox},
        {{ValuePane::Number, "Effort", number(">", s.text(8035)), number(">", "1"), changeCount(">", "0")}, 6004, kFirstBox},
        {{ValuePane::Number, "Effort", number(between, "5", "5"), number(">", "1"), changeCount(">", "0")}, 6003, kSecondBox},
        {{ValuePane::Number, "Effort", number(">", "1"), number(between, "1", "x"), changeCount(">", "0")}, 6000, kAfterSecondBox},
        {{ValuePane::Date, "Due", date(">", std::nullopt, "1/1/2025"), date(">", "1/1/2025", "1/2/2025"), changeCount(">", "0")},
         6019, kFirstBox},
        {{ValuePane::Date, "Due", date(">", "1/1/2025", std::nullopt), date(">", "1/1/2025", "1/2/2025"), changeCount(">", "0")},
         6019, kSecondBox},
        {{ValuePane::Date, "Due", date(">", "1/1/2025", "1/2/2025"), date(">", std::nullopt, "1/2/2025"), changeCount(">", "0")},
         6019, kAfterFirstBox},
        {{ValuePane::List, "Priority", list({"Low"}), list({"High"}), changeCount(">", "")}, 6000, kCountFirstBox},
        {{ValuePane::List, "Priority", list({"Low"}), list({"High"}), changeCount(between, "1", "")}, 6000, kCountSecondBox},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.message);
        expectRefusal(attChangeExpression(s, r.choice), r.message, r.box);
    }
    // Under "=" a missing first date is a valid question, so both pickers may be empty and the
    // second is not asked for. The same gap under ">" is refused in the table above.
    const auto noDates = attChangeExpression(
        s, {ValuePane::Date, "Due", date("=", std::nullopt, std::nullopt), date(">", "1/1/2025", "1/2/2025"), changeCount(">", "0")});
    EXPECT_EQ(std::get<QString>(noDates), "CHANGE \"Due\" = <no entry> TO \"Due\" > 1/1/2025 IFCHANGED > 0");
}

// The attribute count yields two texts from one choice: the expression shown and parsed as a
// filter, and a query text that works with keys.
TEST_P(ValueDialogs, AttributeCountExpressionsAndQueryTexts) {
    struct Case {
        AttCountChoice choice;
        QString expression, query;
    };
    // The first number of a choice ends up before ".Criteria" and the second inside it, so 3 and 7
    // with keys 0, 11 and 12 give "3.Criteria(7 in 0, 11, 12)". The query has no ~= or NotBetween
    // and writes a leading Not instead. Numbers are quoted in the query but bare in the
    // expression.
    const std::vector<Case> cases = {
        {{ValuePane::List, "Priority", 3, 7, list({"<no entry>", "High", "Low"}, {0, 11, 12})},
         "\"Priority\" IN [<no entry>\tHigh\tLow]", "3.Criteria(7 in 0, 11, 12)"},
        {{ValuePane::Text, "Owner", 3, 8, text("=", "")}, "\"Owner\" = \"<no entry>\"", "3.Criteria(8 = \"<no entry>\")"},
        {{ValuePane::Text, "Owner", 3, 8, text("~=", "a\"b")}, "\"Owner\" ~= \"a\"b\"", "3.Criteria(Not 8 = \"a\"\"b\")"},
        {{ValuePane::Text, "Owner", 3, 8, text("LIKE", "say \"hi\")")}, "\"Owner\" LIKE \"%say \"\"hi\"\")%\"",
         "3.Criteria(8 LIKE \"%say \"\"hi\"\")%\")"},
        {{ValuePane::Text, "Owner", 3, 8, text("LIKE", "%x%")}, "\"Owner\" LIKE \"%x%\"", "3.Criteria(8 LIKE \"%x%\")"},
        {{ValuePane::Number, "Effort", 3, 9, number(between, "10", "9")}, "\"Effort\" Between 9 and 10",
         "3.Criteria(9 Between \"9\" and \"10\")"},
        {{ValuePane::Number, "Effort", 3, 9, number(outside, "2", "7")}, "\"Effort\" NotBetween 2 and 7",
         "3.Criteria(Not 9 Between \"2\" and \"7\")"},
        {{ValuePane::Number, "Effort", 3, 9, number("~=", "")}, "\"Effort\" ~= <no entry>", "3.Criteria(Not 9 = \"<no entry>\")"},
        {{ValuePane::Number, "Effort", 3, 9, number(">=", "4")}, "\"Effort\" >= 4", "3.Criteria(9 >= \"4\")"},
        {{ValuePane::Date, "Due", 3, 10, date(between, "3/4/2025", "3/1/2025")}, "\"Due\" Between 3/4/2025 and 3/1/2025",
         "3.Criteria(10 Between \"3/4/2025\" and \"3/1/2025\")"},
        {{ValuePane::Date, "Due", 3, 10, date("=", std::nullopt, "3/1/2025")}, "\"Due\" = <no entry>",
         "3.Criteria(10 = \"<no entry>\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const auto result = attCountFilter(s, c.choice);
        // A successful result is a struct here and not a plain string, because it carries
        // expression, query and shown text together.
        ASSERT_TRUE(std::holds_alternative<AttCountFilter>(result));
        EXPECT_EQ(std::get<AttCountFilter>(result).expression, c.expression);
        EXPECT_EQ(std::get<AttCountFilter>(result).query, c.query);
        // Only the filter type and the attribute are read back; the values are covered by the
        // exact text comparisons.
        const ReqFilter f = parsed(c.expression);
        EXPECT_EQ(f.FilterType, kAttribute);
        EXPECT_EQ(f.BaseAttr, c.choice.label);
    }
    // Only a pattern changes the typed text: its quotes come back doubled for the box.
    const auto pattern = attCountFilter(s, {ValuePane::Text, "Owner", 3, 8, text("LIKE", "say \"hi\")")});
    // The shown text has the doubled quotes but not the % signs that the expression gains.
    EXPECT_EQ(std::get<AttCountFilter>(pattern).shownText, std::optional<QString>("say \"\"hi\"\")"));
    const auto equal = attCountFilter(s, {ValuePane::Text, "Owner", 3, 8, text("=", "a\"b")});
    EXPECT_FALSE(std::get<AttCountFilter>(equal).shownText.has_value());
    struct Refused {
        AttCountChoice choice;
        int32_t message;
        int box;
    };
    // There is no count condition in this dialog, so only boxes 1 and 2 occur, besides 0 for an
    // empty list. Equal bounds give 6003 at the second box, and a second bound that is not a
    // number gives 6000 there.
    for (const Refused& r : std::vector<Refused>{
             {{ValuePane::List, "Priority", 3, 7, list({})}, 6015, 0},
             {{ValuePane::Text, "Owner", 3, 8, text("LIKE", "")}, 6018, kFirstBox},
             {{ValuePane::Number, "Effort", 3, 9, number(">", "")}, 6000, kFirstBox},
             {{ValuePane::Number, "Effort", 3, 9, number(between, "1", "y")}, 6000, kSecondBox},
             {{ValuePane::Number, "Effort", 3, 9, number(between, "5", "5")}, 6003, kSecondBox},
             {{ValuePane::Date, "Due", 3, 10, date(between, std::nullopt, "1/1/2025")}, 6019, kFirstBox},
             {{ValuePane::Date, "Due", 3, 10, date(outside, "1/1/2025", std::nullopt)}, 6019, kSecondBox},
             {{ValuePane::Date, "Due", 3, 10, date(">", std::nullopt, "1/1/2025")}, 6019, kFirstBox}}) {
        SCOPED_TRACE(r.message);
        expectRefusal(attCountFilter(s, r.choice), r.message, r.box);
    }
}

// Follows the same scheme as the attribute change test, with the optional since-event part added
// to the count.
TEST_P(ValueDialogs, TextChangeExpressionsReadBackAsChosen) {
    // Wraps the condition as the optional that TextChangeChoice expects. A row that gives {} in
    // its place has no condition, and its expression ends after the count.
    const auto since = [](bool whileEvent, ValuePane pane, const QString& label, PaneChoice value, bool time = false) {
        return std::optional<SinceEventChoice>(SinceEventChoice{whileEvent, pane, label, std::move(value), time});
    };
    struct Case {
        // The last four texts are the since-event fields expected from the parser, and they stay
        // empty in rows without a condition.
        TextChangeChoice choice;
        QString expression, scoreOp, score1, score2, event, attribute, sinceValue1, sinceValue2;
    };
    // "5" and "05" differ as text, so they are not refused as equal bounds. As numbers neither is
    // lower, and ascendingRange then puts the second one first: "05 and 5". A selected list is
    // read back as one value with its tabs, "Approved", tab, "Validated", in SinceValue1.
    const std::vector<Case> cases = {
        {{textCount(">", "3"), {}}, "CHANGE TEXT > 3", ">", "3", "", "", "", "", ""},
        {{textCount(between, "10", "9"), {}}, "CHANGE TEXT Between 9 and 10", between, "9", "10", "", "", "", ""},
        {{textCount(between, "5", "05"), {}}, "CHANGE TEXT Between 05 and 5", between, "05", "5", "", "", "", ""},
        {{textCount(">", "0"), since(false, ValuePane::List, "Status", list({"Approved", "Validated"}))},
         "CHANGE TEXT > 0 SINCE \"Status\" IN [Approved\tValidated]", ">", "0", "", "SINCE", "Status", "Approved\tValidated", ""},
        {{textCount(">=", "1"), since(true, ValuePane::Text, "Owner", text("LIKE", "abc"))},
         "CHANGE TEXT >= 1 WHILE \"Owner\" LIKE \"%abc%\"", ">=", "1", "", "WHILE", "Owner", "%abc%", ""},
        {{textCount(">=", "1"), since(true, ValuePane::Text, "Owner", text("~=", ""))},
         "CHANGE TEXT >= 1 WHILE \"Owner\" ~= \"<no entry>\"", ">=", "1", "", "WHILE", "Owner", "<no entry>", ""},
        {{textCount("=", "0"), since(true, ValuePane::Number, "Effort", number(between, "8", "2"))},
         "CHANGE TEXT = 0 WHILE \"Effort\" Between 2 and 8", "=", "0", "", "WHILE", "Effort", "2", "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const auto result = textChangeExpression(s, c.choice);
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), c.expression);
        const ReqFilter f = parsed(c.expression);
        EXPECT_EQ(f.FilterType, kChangeText);
        EXPECT_EQ(f.ScoreOperator, c.scoreOp);
        EXPECT_EQ(f.Score1, c.score1);
        EXPECT_EQ(f.Score2, c.score2);
        // The parser keeps the word itself, SINCE or WHILE, which is how the whileEvent flag is
        // seen to survive.
        EXPECT_EQ(f.SinceEvent, c.event);
        EXPECT_EQ(f.SinceAttribute, c.attribute);
        EXPECT_EQ(f.SinceValue1, c.sinceValue1);
        EXPECT_EQ(f.SinceValue2, c.sinceValue2);
    }
    // An empty number under "=" becomes "<no entry>" without quotes, unlike the text pane's quoted
    // form.
    const auto noNumber = textChangeExpression(s, {textCount("=", "0"), since(false, ValuePane::Number, "Effort", number("=", ""))});
    EXPECT_EQ(std::get<QString>(noNumber), "CHANGE TEXT = 0 SINCE \"Effort\" = <no entry>");
    const auto time = textChangeExpression(
        s, {textCount(">", "0"), since(false, ValuePane::Date, "Due", date(between, "17:45", "09:00"), true)});
    // 17:45 stays before 09:00, because the pickers' texts are never sorted. The time flag leaves
    // the expression unchanged and only selects the message for a missing value.
    EXPECT_EQ(std::get<QString>(time), "CHANGE TEXT > 0 SINCE \"Due\" Between 17:45 and 09:00");

    struct Refused {
        TextChangeChoice choice;
        int32_t message;
        int box;
    };
    // Count refusals appear at boxes 5 and 6 and those of the value pane at 1 and 2, although both
    // parts number their boxes from 1 internally. The last two rows differ in the time flag: a
    // missing date gives 6019, a missing time 6026.
    for (const Refused& r : std::vector<Refused>{
             {{textCount(">", "abc"), since(false, ValuePane::List, "Status", list({"Approved"}))}, 6000, kCountFirstBox},
             {{textCount(between, "1", ""), {}}, 6000, kCountSecondBox},
             {{textCount(between, "5", "5"), {}}, 6003, kCountSecondBox},
             {{textCount(">", "0"), since(false, ValuePane::List, "Status", list({}))}, 6015, 0},
             {{textCount(">", "0"), since(false, ValuePane::Text, "Owner", text("LIKE", ""))}, 6018, kFirstBox},
             {{textCount(">", "0"), since(false, ValuePane::Number, "Effort", number(">", ""))}, 6000, kFirstBox},
             {{textCount(">", "0"), since(false, ValuePane::Number, "Effort", number(between, "3", "3"))}, 6003, kSecondBox},
             {{textCount(">", "0"), since(false, ValuePane::Date, "Due", date(">", std::nullopt, "1/1/2025"))}, 6019, kFirstBox},
             {{textCount(">", "0"), since(false, ValuePane::Date, "Due", date(">", "10:00", std::nullopt), true)}, 6026,
              kSecondBox}}) {
        SCOPED_TRACE(r.message);
        expectRefusal(textChangeExpression(s, r.choice), r.message, r.box);
    }
}


// Parameterised tests run only through an instantiation, so without this line none of the cases
// above would be executed.
VL_METRICS_ON_BOTH_ENGINES(ValueDialogs);

}  // namespace
}  // namespace metrics::testing
