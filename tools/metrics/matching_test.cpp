// The matchers over revisions as the model writes them (attribute, text, reparenting and
// trace entries), the count conditions, LIKE, and the SINCE and WHILE windows.

#include "filterparser.h"
#include "matching.h"
#include "metricstexts.h"

#include "testing/metricsfixture.h"

#include <gmock/gmock.h>

namespace metrics {
namespace {

using ::testing::ElementsAre;

// The time of day stays unset, so a window that starts or ends on such a date is compared by its
// day.
com::Date day(int y, int m, int d) {
    return com::Date::fromParts(QDate(y, m, d));
}

// The default number is that of a later revision. Tests that need a creating revision pass
// "1.0000" themselves.
RevisionData revision(const QString& reason, com::Date date, const QString& number = QStringLiteral("1.0003")) {
    return {reason, date, number};
}

// Each test gets a fresh state and match context. The matchers add to `m->records`, so a test
// reads the outcome through score() and calls reset() before a check that must start from nothing.
class Matchers : public testing::MetricsTest {
protected:
    // The prefix and the report window go into the state before the context is built from it. The
    // window covers 1 January to 30 June 2024, both days included.
    void SetUp() override {
        MetricsTest::SetUp();
        s.baseTypePrefix = QStringLiteral("FEAT");
        s.windowStart = day(2024, 1, 1);
        s.windowEnd = day(2024, 6, 30);
        m = std::make_unique<MatchContext>(MatchContext{s, periods, OperatorTexts::from(s), {}, {}});
    }
    // The filter of `expression` with the report window as its one window.
    ReqFilter filter(const QString& expression) {
        // The expression must yield at least one filter, since front() on an empty list is
        // undefined. The SINCE and WHILE tests call the parser directly instead, because there the
        // windows come from SetTextChangeWindows.
        ReqFilter f = ParseFilterExpression(s, expression).front();
        f.SetEventDates(s.windowStart, s.windowEnd);
        return f;
    }
    // Gives -1 when the filter has no record. That differs from 0, which is the score of a record
    // made by a condition that admits zero changes.
    int32_t score(int32_t filterIndex = 1) const {
        for (const MatchRecord& r : m->records)
            if (r.FilterIndex == filterIndex)
                return r.Score;
        return -1;
    }
    // Clears the records alone; revisions and periods stay. Without it the next match adds to the
    // score of the last one.
    void reset() { m->records.clear(); }

    // The context has to see later assignments to this member: the period test fills it after
    // SetUp has built the context and still expects its events to be placed.
    Periods periods;
    std::unique_ptr<MatchContext> m;
};

TEST(MatchingPieces, LikeParentTagAndCleanValue) {
    struct Like {
        const char* pattern;
        const char* text;
        bool match;
    };
    // A pattern is anchored at the start but not at the end: "Rev" matches "Review" and "%view"
    // matches "Reviewer", while "view" does not match "Review". An empty pattern matches any text,
    // "%" may stand for nothing ("ab%c" on "abc"), and a final "_" needs no character ("a_" on
    // "a").
    const Like likes[] = {
        {"Re%", "Review", true},   {"Re%", "Rework", true},  {"%view", "Review", true}, {"%view", "Reviewer", true},
        {"R_v", "Rev", true},      {"R_v", "Reviewed", true}, {"ab%c", "abxc", true},  {"ab%c", "abc", true},
        {"ab%c", "abz", false},    {"", "anything", true},   {"Rev", "Review", true},  {"view", "Review", false},
        {"%", "", true},           {"a_", "a", true},
    };
    for (const Like& l : likes)
        EXPECT_EQ(LikeMatch(QString::fromUtf8(l.text), SplitLikePattern(QString::fromUtf8(l.pattern))), l.match)
            << l.pattern << " / " << l.text;
    // Wildcards come out as pieces of their own, with the literal runs between them kept whole and
    // in order.
    EXPECT_THAT(SplitLikePattern(QStringLiteral("ab%c_")), ElementsAre("ab", "%", "c", "_"));

    // The last level is cut off, so SR2.4.1 gives SR2.4. A trailing dot does not count as a level:
    // SR2.4. gives SR2, not SR2.4. Blanks around the tag are dropped, a tag without levels gives
    // the "<no parent>" text, and an empty tag stays empty.
    const std::pair<const char*, const char*> tags[] = {
        {"SR2.4.1", "SR2.4"}, {"SR2", "<no parent>"}, {"SR2.4.", "SR2"}, {" SR7.1 ", "SR7"}, {"", ""},
    };
    for (const auto& [tag, parent] : tags)
        EXPECT_EQ(ParentTag(QString::fromUtf8(tag)), QString::fromUtf8(parent)) << tag;

    // A value ends at its closing dot, and the suspect note or the lines after it are dropped.
    // Just one dot goes, so "a.." keeps its first.
    const std::pair<const char*, const char*> values[] = {
        {"Low.", "Low"}, {" Low. (Change caused suspect)", "Low"}, {"Low.\r\nREQTEXT: x", "Low"}, {"", ""}, {"a..", "a."},
    };
    for (const auto& [text, clean] : values)
        EXPECT_EQ(CleanValue(QString::fromUtf8(text)), QString::fromUtf8(clean)) << text;
}

TEST_F(Matchers, CountConditionsAndZeroTextChanges) {
    const OperatorTexts& ops = m->ops;
    struct Score {
        QString op;
        const char* x1;
        const char* x2;
        int32_t score;
        bool satisfied;
    };
    const Score scores[] = {
        {"", "", "", 0, true},        {ops.equal, "2", "", 2, true},       {ops.notEqual, "2", "", 2, false},
        {ops.less, "2", "", 1, true}, {ops.lessEqual, "2", "", 2, true},   {ops.greater, "0", "", 0, false},
        {ops.greaterEqual, "1", "", 1, true}, {ops.between, "1", "3", 3, true}, {ops.notBetween, "1", "3", 2, false},
        {ops.notBetween, "1", "3", 4, true},  {QStringLiteral("??"), "1", "", 1, false},
    };
    for (const Score& c : scores) {
        ReqFilter f;
        f.ScoreOperator = c.op;
        f.Score1 = QString::fromUtf8(c.x1);
        f.Score2 = QString::fromUtf8(c.x2);
        MatchRecord r;
        r.Score = c.score;
        EXPECT_EQ(ScoreSatisfied(ops, r, f), c.satisfied) << c.op.toStdString() << c.x1;
    }
    // Tells whether a count of zero meets the condition, given its first bound alone: Less 3
    // admits it, LessEqual -1 does not, and NotBetween from 2 does because 0 lies below the range.
    // Greater and GreaterEqual do not admit zero, even with the bound 0.
    const std::tuple<QString, int32_t, bool> zeros[] = {
        {ops.equal, 0, true},      {ops.equal, 1, false},       {ops.between, 0, true},   {ops.notEqual, 1, true},
        {ops.less, 3, true},       {ops.lessEqual, -1, false},  {ops.lessEqual, 0, true}, {ops.notBetween, 2, true},
        {ops.notBetween, 0, false}, {ops.greater, 0, false},    {ops.greaterEqual, 0, false},
    };
    for (const auto& [op, x, admitted] : zeros)
        EXPECT_EQ(ZeroChangesAdmitted(ops, x, op), admitted) << op.toStdString() << x;
}

TEST_F(Matchers, AttributeChangesOfEachType) {
    // The note after the value and the line break must be cleaned off before "Low" can equal the
    // list entry.
    const RevisionData highToLow = revision("Priority: High - Low. (Change caused suspect)\r\n", day(2024, 3, 1));
    ReqFilter list = filter("CHANGE \"Priority\" IN [High\tMedium] TO \"Priority\" IN [Low]");
    MatchAttributeChange(*m, highToLow, list);
    EXPECT_EQ(score(), 1);
    reset();
    // The old value High is in its list, but the new value Low is not in [Medium]. Both sides have
    // to match for a change to count.
    MatchAttributeChange(*m, highToLow, filter("CHANGE \"Priority\" IN [High\tMedium] TO \"Priority\" IN [Medium]"));
    EXPECT_EQ(score(), -1);
    // Outside the window nothing counts; on its last day it does.
    MatchAttributeChange(*m, revision(highToLow.reason, day(2024, 7, 1)), list);
    // The records were cleared above and nothing has counted since, so -1 shows that the July
    // revision made no record at all.
    EXPECT_EQ(score(), -1);
    MatchAttributeChange(*m, revision(highToLow.reason, day(2024, 6, 30)), list);
    EXPECT_EQ(score(), 1);
    reset();

    // An attribute with several values lists them with commas. One listed value on each side is
    // enough: Linux among the old ones, macOS among the new.
    MatchAttributeChange(*m, revision("Platforms: Linux,Windows - Windows,macOS.\r\n", day(2024, 2, 2)),
                         filter("CHANGE \"Platforms\" IN [Linux] TO \"Platforms\" IN [macOS]"));
    EXPECT_EQ(score(), 1);
    reset();

    struct Case {
        const char* reason;
        const char* expression;
        bool counted;
    };
    // The cases cover numbers, text and dates. "<no entry>" equals a missing value but is not
    // greater than 5. 2.25 lies outside 0 to 2, so NotBetween holds. The attribute name is matched
    // without regard to case ("owner" for "Owner"). Between includes its first day, 1/5/2024,
    // whereas "> 1/5/2024" excludes it. A reason without a change entry counts for nothing.
    const Case cases[] = {
        {"Effort: <no entry> - 7.\r\n", "CHANGE \"Effort\" = <no entry> TO \"Effort\" > 5", true},
        {"Effort: <no entry> - 3.\r\n", "CHANGE \"Effort\" = <no entry> TO \"Effort\" > 5", false},
        {"Effort: 7 - <no entry>.\r\n", "CHANGE \"Effort\" > 5 TO \"Effort\" > 5", false},
        // Whole numbers above 2^24 that differ by one are told apart.
        {"Effort: 16777217 - 16777216.\r\n", "CHANGE \"Effort\" = 16777217 TO \"Effort\" ~= 16777217", true},
        {"Cost: 1.5 - 2.25.\r\n", "CHANGE \"Cost\" Between 1 and 2 TO \"Cost\" NotBetween 0 and 2", true},
        {"Owner: Ann - Review team.\r\nREQTEXT: new", "CHANGE \"Owner\" = \"Ann\" TO \"Owner\" LIKE \"Re%\"", true},
        {"owner: Ann - Bob.\r\n", "CHANGE \"Owner\" = \"Ann\" TO \"Owner\" = \"Bob\"", true},
        {"Owner: Ann - Bob.\r\n", "CHANGE \"Owner\" = \"Ann\" TO \"Owner\" = \"Carl\"", false},
        {"Due Date: 12/20/2023 - 1/5/2024.\r\n", "CHANGE \"Due Date\" < 1/1/2024 TO \"Due Date\" Between 1/5/2024 and 2/1/2024", true},
        {"Due Date: 12/20/2023 - 1/5/2024.\r\n", "CHANGE \"Due Date\" < 1/1/2024 TO \"Due Date\" > 1/5/2024", false},
        {"Nothing to see here.\r\n", "CHANGE \"Effort\" > 1 TO \"Effort\" > 1", false},
    };
    for (const Case& c : cases) {
        // Each case starts without a record; otherwise a counted case would leave its score to the
        // next one.
        reset();
        MatchAttributeChange(*m, revision(QString::fromUtf8(c.reason), day(2024, 4, 4)), filter(QString::fromUtf8(c.expression)));
        EXPECT_EQ(score() == 1, c.counted) << c.expression << " on " << c.reason;
    }
}

TEST_F(Matchers, TextCreateTraceAndParentEntries) {
    // The condition "= 0" admits zero, so a revision without a text change must still leave a
    // record for the requirement.
    ReqFilter text = filter("CHANGE TEXT = 0");
    MatchTextChange(*m, revision("Owner: A - B.\r\n", day(2024, 2, 1)), text);
    EXPECT_EQ(score(), 0);  // a record without a change: zero is admitted
    MatchTextChange(*m, revision("Requirement Text Changed.\r\nREQTEXT: x", day(2024, 2, 2)), text);
    // The text change raises the record made by the revision before it from 0 to 1.
    EXPECT_EQ(score(), 1);
    reset();
    MatchTextChange(*m, revision("Owner: A - B.\r\n", day(2024, 2, 1)), filter("CHANGE TEXT > 0"));
    // "> 0" does not admit zero, so the same revision that made a record above makes none here.
    EXPECT_EQ(score(), -1);

    // MatchCreate is given no revision and looks in the context's list, which runs from newest to
    // oldest, so the creating revision stands last.
    m->revisions = {revision("x", day(2024, 5, 1), "1.0001"), revision("Created", day(2024, 2, 1), "1.0000")};
    MatchCreate(*m, filter("CHANGE CREATE"));
    EXPECT_EQ(score(), 1);
    reset();
    // Date and reason stay as they were; the number alone decides, and "1.0" is not taken for
    // "1.0000".
    m->revisions.back().versionNumber = QStringLiteral("1.0");
    MatchCreate(*m, filter("CHANGE CREATE"));
    EXPECT_EQ(score(), -1);

    // One revision carries two entries, a trace created to an SR and one deleted from a PR, so
    // that direction, type and action can be told apart.
    const RevisionData traces = revision(
        "Created trace relationship to SR12.\r\nDeleted trace relationship from PR3.\r\n", day(2024, 3, 3));
    MatchTraceChange(*m, traces, filter("CHANGE TRACETO [SR, PR] Added IFCHANGED > 0"));
    // Only the first entry is both an added trace and a trace to; the second fails on both.
    EXPECT_EQ(score(), 1);
    reset();
    MatchTraceChange(*m, traces, filter("CHANGE TRACETO OR TRACEFROM [SR, PR] Added OR Removed IFCHANGED > 0"));
    // With both directions and both actions allowed, the two entries of the single revision count
    // separately.
    EXPECT_EQ(score(), 2);
    reset();
    MatchTraceChange(*m, traces, filter("CHANGE TRACEFROM [UC] Removed IFCHANGED > 0"));
    // The removed trace comes from a PR, which [UC] does not list, so no record is made.
    EXPECT_EQ(score(), -1);

    // The entry names the requirement's own tags, and the parents follow from them: SR2.4 gives
    // SR2 and SR7.1 gives SR7, each in its list.
    const RevisionData moved = revision("Reparented. The tag was changed from SR2.4 to SR7.1.\r\n", day(2024, 3, 3));
    MatchParentChange(*m, moved, filter("CHANGE PARENT IN [SR2] TO PARENT IN [SR7, SR9] IFCHANGED > 0"));
    EXPECT_EQ(score(), 1);
    reset();
    // SR2 is a tag without levels, so its old parent is "<no parent>", which the list can name
    // like a tag.
    MatchParentChange(*m, revision("Reparented. The tag was changed from SR2 to SR7.1.\r\n", day(2024, 3, 3)),
                      filter("CHANGE PARENT IN [<no parent>] TO PARENT IN [SR7] IFCHANGED > 0"));
    EXPECT_EQ(score(), 1);
}

TEST_F(Matchers, EventsArePlacedInTheirPeriodsByDayWhateverTheTimeOfDay) {
    // 11 March belongs to neither period.
    periods = {{day(2024, 3, 4), day(2024, 3, 10), 1}, {day(2024, 3, 12), day(2024, 3, 18), 2}};
    ReqFilter text = filter("CHANGE TEXT > 0");
    const QString changed = QStringLiteral("Requirement Text Changed.\r\n");
    // The first time is late on the period's last day. A comparison with the time included would
    // put it after 3/10 and out of the period.
    for (const char* when : {"3/10/2024 11:59:00 PM", "3/10/2024 8:00:00 AM", "3/5/2024 1:00:00 PM", "3/11/2024 1:00:00 PM"})
        MatchTextChange(*m, revision(changed, revisionDate(QString::fromLatin1(when))), text);
    // The four revisions share one filter and so one record. The assertion also guards the
    // indexing that follows.
    ASSERT_EQ(m->records.size(), 1u);
    EXPECT_EQ(m->records[0].Score, 4);  // between the periods: counted, not placed
    ASSERT_EQ(m->records[0].periods.size(), 3u);
    for (const Period& p : m->records[0].periods)
        EXPECT_EQ(p.PeriodIndex, 1);
}

TEST_F(Matchers, SinceAndWhileWindows) {
    // Newest first, as the model lists them.
    m->revisions = {revision("Requirement Text Changed.\r\n", day(2024, 5, 9)),
                    revision("Status: Approved - Implemented.\r\n", day(2024, 5, 9)),
                    revision("Status: Proposed - Approved.\r\n", day(2024, 5, 5)),
                    revision("Created", day(2024, 1, 2), "1.0000")};
    // No window is set beforehand, so the dates checked below come from SetTextChangeWindows
    // alone.
    ReqFilter since = ParseFilterExpression(s, "CHANGE TEXT > 0 SINCE \"Status\" IN [Approved]").front();
    ASSERT_TRUE(SetTextChangeWindows(*m, since));
    ASSERT_EQ(since.GetDateFiltersCount(), 1);
    // The window opens on the day the status became Approved and runs to the end of the report
    // window. SINCE does not close it when the status moves on to Implemented on 9 May.
    EXPECT_EQ(since.GetEventStartDate(1).date(), QDate(2024, 5, 5));
    EXPECT_EQ(since.GetEventEndDate(1).date(), QDate(2024, 6, 30));

    ReqFilter never = ParseFilterExpression(s, "CHANGE TEXT > 0 SINCE \"Priority\" IN [High]").front();
    // No revision ever set Priority to High, so there is no event to open a window, and the result
    // is false.
    EXPECT_FALSE(SetTextChangeWindows(*m, never));

    s.windowEnd = day(2024, 3, 31);  // the event after the window: it opens after it ends
    ReqFilter late = ParseFilterExpression(s, "CHANGE TEXT > 0 SINCE \"Status\" IN [Approved]").front();
    // The result is still true, since the event exists; its start of 5 May lies after the window's
    // end of 31 March.
    ASSERT_TRUE(SetTextChangeWindows(*m, late));
    EXPECT_GT(late.GetEventStartDate(1).days, s.windowEnd.days);
    // Put back because the WHILE checks below expect windows that end on 30 June.
    s.windowEnd = day(2024, 6, 30);

    ReqFilter holds = ParseFilterExpression(s, "CHANGE TEXT > 0 WHILE \"Status\" IN [Approved]").front();
    ASSERT_TRUE(SetTextChangeWindows(*m, holds));
    ASSERT_EQ(holds.GetDateFiltersCount(), 1);
    EXPECT_EQ(holds.GetEventStartDate(1).date(), QDate(2024, 5, 5));
    // WHILE closes the window on the day the value is left, with that day included.
    EXPECT_EQ(holds.GetEventEndDate(1).date(), QDate(2024, 5, 9));
    MatchTextChange(*m, m->revisions.front(), holds);
    EXPECT_EQ(score(), 1);  // the change on the last day counts

    // Owner is Ann from 10 to 20 March and someone else before and after.
    m->revisions = {revision("Owner: Ann - Bob.\r\n", day(2024, 3, 20)), revision("Owner: Bob - Ann.\r\n", day(2024, 3, 10))};
    ReqFilter notAnn = ParseFilterExpression(s, "CHANGE TEXT > 0 WHILE \"Owner\" ~= \"Ann\"").front();
    ASSERT_TRUE(SetWhileWindows(*m, notAnn));
    ASSERT_EQ(notAnn.GetDateFiltersCount(), 2);
    // A negated condition leaves out each day on which the value was Ann at some time, so the
    // windows stop on 9 March and resume on 21 March. The first one opens at a fixed early date,
    // as no revision tells when the earlier owner began.
    EXPECT_EQ(notAnn.GetEventStartDate(1).date(), QDate(1994, 1, 1));
    EXPECT_EQ(notAnn.GetEventEndDate(1).date(), QDate(2024, 3, 9));
    EXPECT_EQ(notAnn.GetEventStartDate(2).date(), QDate(2024, 3, 21));
    EXPECT_EQ(notAnn.GetEventEndDate(2).date(), QDate(2024, 6, 30));
}

TEST_F(Matchers, NoEntryInASinceOrWhileConditionIsAnEmptyValue) {
    // Newest first; the model writes a missing value as nothing.
    m->revisions = {revision("Due Date: 3/1/2024 - .\r\n", day(2024, 5, 20)), revision("Effort: 8 - .\r\n", day(2024, 5, 5)),
                    revision("Effort:  - 8.\r\n", day(2024, 3, 10)), revision("Created", day(2024, 1, 2), "1.0000")};
    const QString greater = OperatorTexts::from(s).greater;
    struct Case {
        QString expression;
        QDate start, end;
    };
    // Effort becomes 8 on 10 March and empty again on 5 May. SINCE 8 therefore runs on to the end
    // of June, while WHILE above 5 closes on 5 May. The empty value before 10 March opens no
    // window of its own: one window is expected, from 5 May.
    const std::vector<Case> cases = {
        {"CHANGE TEXT > 0 SINCE \"Effort\" = <no entry>", {2024, 5, 5}, {2024, 6, 30}},
        {"CHANGE TEXT > 0 WHILE \"Effort\" = <no entry>", {2024, 5, 5}, {2024, 6, 30}},
        {"CHANGE TEXT > 0 SINCE \"Effort\" = 8", {2024, 3, 10}, {2024, 6, 30}},
        {"CHANGE TEXT > 0 WHILE \"Effort\" " + greater + " 5", {2024, 3, 10}, {2024, 5, 5}},
        {"CHANGE TEXT > 0 SINCE \"Due Date\" = <no entry>", {2024, 5, 20}, {2024, 6, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        ReqFilter f = ParseFilterExpression(s, c.expression).front();
        // Checks that the parser keeps "<no entry>" as an ordinary operand of "=" and that the 0
        // of "TEXT > 0" stays apart in Score1.
        if (c.expression.endsWith(u"<no entry>")) {
            EXPECT_EQ(f.SinceOp, u"=");
            EXPECT_EQ(f.SinceValue1, u"<no entry>");
            EXPECT_EQ(f.AList, QStringList{QStringLiteral("<no entry>")});
            EXPECT_TRUE(f.SinceValue2.isEmpty());
            EXPECT_EQ(f.Score1, u"0");
        }
        ASSERT_TRUE(SetTextChangeWindows(*m, f));
        ASSERT_EQ(f.GetDateFiltersCount(), 1);
        EXPECT_EQ(f.GetEventStartDate(1).date(), c.start);
        EXPECT_EQ(f.GetEventEndDate(1).date(), c.end);
    }
    // An attribute that no revision mentions is not taken as having been empty all along.
    ReqFilter valued = ParseFilterExpression(s, "CHANGE TEXT > 0 SINCE \"Cost\" = <no entry>").front();
    EXPECT_FALSE(SetTextChangeWindows(*m, valued)) << "no revision names the attribute";
}

}  // namespace
}  // namespace metrics
