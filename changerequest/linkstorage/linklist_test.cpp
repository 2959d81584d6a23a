// The link list as one table: storing, removing and testing a link in the text of a link
// attribute of database "CQ".
#include "linklist.h"

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

const QString kDatabase = QStringLiteral("CQ");

// Selects which of the two free functions a row runs, so that storing and removing share one table
// and one loop.
enum class Op { Store, Remove };

// Runs the full path from text to text, so each row checks parsing, matching, sorting and
// rebuilding together. The expected texts fix the order: numbered IDs ascending, then the other
// entries in their original sequence.
TEST(LinkList, StoringAndRemovingRewriteTheList) {
    struct Case {
        Op op;
        const char* text;
        const char* id;
        const char* expected;
    };
    // Copies are treated differently by the two operations: storing 7 beside two entries for 3
    // keeps both, while removing 3 drops both. An entry with the prefix in lower case, such as
    // cq00000001, has no number here, so storing CQ00000001 beside it adds a second entry.
    // Removing an ID that isn't listed still sorts the list. The entry CQ4294967296 is 2^32 and
    // shows that numbers wider than 32 bits keep their value.
    const Case cases[] = {
        // storing
        {Op::Store, "", "CQ00000042", "CQ00000042"},
        {Op::Store, "", "CQ42", "CQ42"},  // an empty list takes the ID as the record reports it
        {Op::Store, "CQ00000012,CQ00000003", "CQ00000007", "CQ00000003,CQ00000007,CQ00000012"},
        {Op::Store, "CQ00000012,CQ00000003", "CQ00000012", "CQ00000003,CQ00000012"},
        {Op::Store, "CQ00000003,CQ00000003", "CQ00000007", "CQ00000003,CQ00000003,CQ00000007"},
        {Op::Store, "CQ3", "CQ00000003", "CQ00000003"},  // the same record in another form
        {Op::Store, " CQ00000009 ,  CQ00000002", "CQ00000005", "CQ00000002,CQ00000005,CQ00000009"},
        {Op::Store, "CQ00000002,,CQ00000009,", "CQ00000005", "CQ00000002,CQ00000005,CQ00000009"},
        {Op::Store, "CQ123456789,CQ00000002", "CQ00000005", "CQ00000002,CQ00000005,CQ123456789"},
        {Op::Store, "CQ4294967296,CQ00000002", "CQ00000005", "CQ00000002,CQ00000005,CQ4294967296"},
        // entries that are not this database's IDs stay as they are, after them
        {Op::Store, "XY00000001,CQ00000009,CQABC", "CQ00000002", "CQ00000002,CQ00000009,XY00000001,CQABC"},
        {Op::Store, "CQ0000000x,CQ00000009", "CQ00000002", "CQ00000002,CQ00000009,CQ0000000x"},
        {Op::Store, "cq00000001", "CQ00000001", "CQ00000001,cq00000001"},
        {Op::Store, "CQ00000001", "XY00000001", "CQ00000001,XY00000001"},
        {Op::Store, "XY00000001", "XY00000001", "XY00000001"},
        // removing
        {Op::Remove, "CQ00000042", "CQ00000042", ""},
        {Op::Remove, "", "CQ00000042", ""},
        {Op::Remove, "CQ00000012,CQ00000003,CQ00000007", "CQ00000003", "CQ00000007,CQ00000012"},
        {Op::Remove, "CQ00000012,CQ00000003", "CQ00000099", "CQ00000003,CQ00000012"},
        {Op::Remove, "CQ00000003,CQ00000007,CQ00000003", "CQ00000003", "CQ00000007"},
        {Op::Remove, "CQ3,CQ00000007", "CQ00000003", "CQ00000007"},
        {Op::Remove, "CQABC,CQ00000009,CQ00000001", "CQ00000001", "CQ00000009,CQABC"},
        {Op::Remove, "CQ00000009,CQABC", "CQABC", "CQ00000009"},
        {Op::Remove, "CQ00000009,,CQ00000001,", "CQ00000001", "CQ00000009"},
        {Op::Remove, "XY00000001,CQ00000001", "XY00000001", "CQ00000001"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString id = QString::fromLatin1(c.id);
        const QString result = c.op == Op::Store ? storeLink(text, id, kDatabase) : removeLink(text, id, kDatabase);
        // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row;
        // the streamed text tells which row it was.
        EXPECT_EQ(result, QString::fromLatin1(c.expected))
            << (c.op == Op::Store ? "store " : "remove ") << c.id << " in \"" << c.text << '"';
    }
}

// Puts each row through both lookups, the parsed list and the in-place scan, so that the two can't
// drift apart. The rows cover blanks around entries, a different letter case, and IDs that are
// merely part of a longer entry: CQ0000004 is not held although CQ00000042 starts with it.
TEST(LinkList, HoldsAnIdOnlyAsAWholeEntryWithItsLetterCase) {
    const struct {
        const char* text;
        const char* id;
        bool held;
    } cases[] = {
        {"CQ00000042 , cq00000007,CQ000000421", "CQ00000042", true},
        {"CQ00000042 , cq00000007,CQ000000421", "CQ00000007", false},
        {"CQ00000042 , cq00000007,CQ000000421", "CQ0000004", false},
        {"CQ00000042 , cq00000007,CQ000000421", "CQ000000421", true},
        {"XCQ00000042,CQ00000042X", "CQ00000042", false},
        {",, CQ00000042", "CQ00000042", true},
        {"", "", false},
        {"a,,b", "", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(LinkList(text, kDatabase).holds(id), c.held) << c.id << " in \"" << c.text << '"';
        // The empty ID is refused for different reasons: the constructor stores no empty entries,
        // while textHolds() returns early, as its scan of "a,,b" would otherwise meet an empty
        // part.
        EXPECT_EQ(LinkList::textHolds(text, id), c.held) << c.id << " in \"" << c.text << '"';
    }
}

// The rejected IDs each break one condition: no digits after the name, a character other than a
// digit, a name that isn't at the start, or 19 digits where 18 is the limit.
TEST(LinkList, NumbersAreThoseOfThisDatabasesIds) {
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"CQ00000042", 42}, {"CQ4294967296", 4294967296}, {"CQ", std::nullopt},
        {"CQ-1", std::nullopt}, {"CQ 42", std::nullopt}, {"CQ4%", std::nullopt},
        {"CQ\"1", std::nullopt}, {"XCQ00000001", std::nullopt}, {"CQ1234567890123456789", std::nullopt},
    };
    for (const auto& [id, number] : cases)
        EXPECT_EQ(LinkList::numberOf(QString::fromLatin1(id), kDatabase), number) << id;
    // With an empty database name even a text of digits alone has no number; otherwise every text
    // would pass the prefix test.
    EXPECT_EQ(LinkList::numberOf(QStringLiteral("00000001"), QString()), std::nullopt);
    EXPECT_EQ(LinkList::idOf(7, kDatabase), QStringLiteral("CQ00000007"));
    // Eight digits are a minimum width, so a ninth is kept and nothing is cut off.
    EXPECT_EQ(LinkList::idOf(123456789, kDatabase), QStringLiteral("CQ123456789"));
}

}  // namespace
}  // namespace plexorlinkstorage
