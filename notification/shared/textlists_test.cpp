/*
 * Checks the text helpers, mostly with tables whose input is printed when a row fails.
 */
#include "notification/shared/textlists.h"

#include <gtest/gtest.h>

namespace notification {
namespace {

TEST(TextLists, PathSeparatorFollowsThePath) {
    // Blanks alone trim to the empty text and get no separator; a path that already ends in its
    // separator gets no second one.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\Tools", "C:\\Tools\\"}, {"/opt/tools/", "/opt/tools/"}, {"/opt/tools", "/opt/tools/"},
        {"tools", "tools\\"},         {"  ", ""},                     {" C:\\a\\ ", "C:\\a\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(addPathSeparator(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
}

TEST(TextLists, SplitsCommaListsKeepingEmptyPieces) {
    // "a,," loses one comma and keeps one empty piece; the empty text skips the trimming and still
    // gives one element.
    const struct {
        const char* list;
        QStringList expected;
    } cases[] = {
        {" a , b,c ,", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"", {""}},
        {"a,,", {"a", ""}},
        {"solo", {"solo"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitList(QString::fromUtf8(c.list)), c.expected) << c.list;
}

TEST(TextLists, UniqueNamesKeepTheFirstSpelling) {
    EXPECT_EQ(uniqueNames({"Ann", "bob", "ANN", "Bob", "carl"}), QStringList({"Ann", "bob", "carl"}));
}

}  // namespace
}  // namespace notification
