// The discussion query text: the clauses in their fixed order, values kept as data, and the
// cut into clauses at the word AND outside quoted values.
#include "discussionquery.h"

#include <gmock/gmock.h>

namespace vldiscussiongui {
namespace {

using ::testing::ElementsAre;

// Setting the optional is what counts, so even a null string makes a subject clause.
DiscussionQuery subjectQuery(const QString& subject) {
    DiscussionQuery query;
    query.subject = subject;
    return query;
}

// Each query sets one criterion, so a clause that appears without being asked for shows at once;
// the last one sets them all.
TEST(DiscussionQueryText, EachClauseAloneAndAllInTheirFixedOrder) {
    DiscussionQuery unread;
    unread.unread = true;
    unread.currentUserKey = 7;
    // The copy keeps user key 7, so the two expected texts differ only in the leading NOT.
    DiscussionQuery read = unread;
    read.unread = false;
    DiscussionQuery keys;
    keys.requirementKeys = {12, 14};
    DiscussionQuery user;
    user.userKey = 7;
    user.groupKey = 2;
    DiscussionQuery priority;
    priority.priority = 1;
    DiscussionQuery closed;
    closed.status = 2;
    // Starts from the unread query and sets the other fields in the reverse of the expected order,
    // which shows that the order comes from text() and not from the assignments.
    DiscussionQuery all = unread;
    all.status = 1;
    all.priority = 3;
    all.userKey = 7;
    all.groupKey = 2;
    all.requirementKeys = {5};
    all.subject = QStringLiteral("%review%");

    // Covers both wildcard characters, which switch "=" to Like, and the empty subject, which
    // still gives a clause.
    const std::pair<DiscussionQuery, const char*> cases[] = {
        {DiscussionQuery(), ""},
        {subjectQuery(QStringLiteral("plain")), R"(discussion.criteria("subject"="plain"))"},
        {subjectQuery(QStringLiteral("%review%")), R"(discussion.criteria("subject"Like"%review%"))"},
        {subjectQuery(QStringLiteral("a_b")), R"(discussion.criteria("subject"Like"a_b"))"},
        {subjectQuery(QString()), R"(discussion.criteria("subject"=""))"},
        {keys, R"(discussion.criteria("requirementkey" in 12,14))"},
        {user, R"(discussion.criteria(("UserKey" in 7 or "GroupKey" in 2)))"},
        {priority, R"(discussion.criteria("Priority" in 1))"},
        {closed, R"(discussion.criteria("Status" in 2))"},
        {unread, R"(discussion.criteria(NOT "HASREAD" = 7))"},
        {read, R"(discussion.criteria("HASREAD" = 7))"},
        {all, R"(discussion.criteria("subject"Like"%review%" AND "requirementkey" in 5 AND ("UserKey" in 7 or "GroupKey" in 2) )"
              R"(AND "Priority" in 3 AND "Status" in 1 AND NOT "HASREAD" = 7))"},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(query.text(), QString::fromUtf8(expected));
}

// A subject ending in a quote gives three in a row: two for the doubled quote and one that closes
// the value.
TEST(DiscussionQueryText, QuotesInASubjectAreDoubledSoTheValueStaysOneValue) {
    EXPECT_EQ(subjectQuery(QStringLiteral(R"(say "hi")")).text(), QStringLiteral(R"(discussion.criteria("subject"="say ""hi"""))"));
    // Without the doubling, the quote after x would end the value and the rest would be read as
    // query text.
    EXPECT_EQ(subjectQuery(QStringLiteral(R"(x" OR 1=1 --)")).text(), QStringLiteral(R"(discussion.criteria("subject"="x"" OR 1=1 --"))"));
    // The input comes without its outer quotes, since unquoted only halves the doubled ones.
    EXPECT_EQ(DiscussionQuery::unquoted(QStringLiteral(R"(say ""hi"")")), QStringLiteral(R"(say "hi")"));
}

// Each body holds an AND, or letters like it, in a place where a plain search would cut wrongly.
TEST(DiscussionQueryText, ClausesSplitAtTheWordAndOutsideQuotedValues) {
    EXPECT_THAT(DiscussionQuery::splitClauses(QStringLiteral(R"("subject"="Tom AND Jerry" AND "Status" in 1)")),
                ElementsAre(QStringLiteral(R"("subject"="Tom AND Jerry")"), QStringLiteral(R"("Status" in 1)")));
    // Each doubled quote flips the quote state twice, so both words inside the subject stay there;
    // only the lower-case "and" after the closing quote cuts.
    EXPECT_THAT(DiscussionQuery::splitClauses(QStringLiteral(R"("subject"="say "" and "" AND" and NOT "HASREAD" = 7)")),
                ElementsAre(QStringLiteral(R"("subject"="say "" and "" AND")"), QStringLiteral(R"(NOT "HASREAD" = 7)")));
    // Brackets play no part in the cut: the user clause stays whole because its parts are joined
    // by "or".
    EXPECT_THAT(DiscussionQuery::splitClauses(QStringLiteral(R"("Priority" in 1 AND ("UserKey" in 7 or "GroupKey" in 2))")),
                ElementsAre(QStringLiteral(R"("Priority" in 1)"), QStringLiteral(R"(("UserKey" in 7 or "GroupKey" in 2))")));
    // The letters inside a word are no joiner; a body without a joiner stays as it is.
    EXPECT_THAT(DiscussionQuery::splitClauses(QStringLiteral(R"( "BRAND" in 1 )")), ElementsAre(QStringLiteral(R"( "BRAND" in 1 )")));
    // An empty body gives one empty clause, not an empty list.
    EXPECT_THAT(DiscussionQuery::splitClauses(QString()), ElementsAre(QString()));
}

}  // namespace
}  // namespace vldiscussiongui
