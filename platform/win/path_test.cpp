#include "win/path.h"

#include <gtest/gtest.h>

using win::Path;

namespace {

struct PartsCase {
    const char* path;
    const char* folder;
    const char* fileName;
    const char* baseName;
    const char* extension;
};

TEST(Path, PartsFollowTheWindowsRules) {
    const PartsCase cases[] = {
        {"a/b/c.txt", "a/b", "c.txt", "c", ".txt"},
        {"a\\b\\c.txt", "a/b", "c.txt", "c", ".txt"},
        {"a\\b/c.txt", "a/b", "c.txt", "c", ".txt"},
        {"a.b.c", "", "a.b.c", "a.b", ".c"},
        {"dir/a.", "dir", "a.", "a", "."},
        {"home/.profile", "home", ".profile", "", ".profile"},
        {"dir.d/file", "dir.d", "file", "file", ""},
        {"dir.d\\", "dir.d", "", "", ""},
        {"c.txt", "", "c.txt", "c", ".txt"},
        {"/c.txt", "/", "c.txt", "c", ".txt"},
        {"/", "/", "", "", ""},
        {"C:\\c.txt", "C:/", "c.txt", "c", ".txt"},
        {"C:\\Data\\Veltra.vls", "C:/Data", "Veltra.vls", "Veltra", ".vls"},
        {"\\\\server\\share\\x.doc", "//server/share", "x.doc", "x", ".doc"},
        {"a//b//c", "a//b", "c", "c", ""},
        {"", "", "", "", ""},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(Path::folder(path), QString::fromUtf8(c.folder));
        EXPECT_EQ(Path::fileName(path), QString::fromUtf8(c.fileName));
        EXPECT_EQ(Path::baseName(path), QString::fromUtf8(c.baseName));
        EXPECT_EQ(Path::extension(path), QString::fromUtf8(c.extension));
    }
    EXPECT_EQ(Path::folderWithSeparator(QStringLiteral("C:\\Data\\x.vls")), QStringLiteral("C:/Data/"));
    EXPECT_EQ(Path::folderWithSeparator(QStringLiteral("x.vls")), QString());
}

TEST(Path, SeparatorsJoiningAndAbsoluteForms) {
    EXPECT_EQ(Path::normalize(QStringLiteral("a\\b/c\\")), QStringLiteral("a/b/c/"));
    const std::pair<const char*, const char*> trailing[] = {
        {"a/b", "a/b/"}, {"a\\b\\", "a/b/"}, {"", ""}, {"/", "/"}};
    for (const auto& [in, out] : trailing)
        EXPECT_EQ(Path::addTrailingSeparator(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    const std::pair<const char*, const char*> untrailing[] = {
        {"a/b/", "a/b"}, {"a\\b\\\\", "a/b"}, {"/", "/"}, {"//", "/"}, {"C:\\", "C:/"}, {"a", "a"}};
    for (const auto& [in, out] : untrailing)
        EXPECT_EQ(Path::removeTrailingSeparator(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    EXPECT_EQ(Path::join(QStringLiteral("a\\b\\"), QStringLiteral("c.txt")), QStringLiteral("a/b/c.txt"));
    EXPECT_EQ(Path::join(QStringLiteral("a"), QStringLiteral("/abs")), QStringLiteral("/abs"));
    EXPECT_EQ(Path::join(QStringLiteral("a"), QStringLiteral("D:\\x")), QStringLiteral("D:/x"));
    EXPECT_EQ(Path::join(QString(), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(Path::join(QStringLiteral("x"), QString()), QStringLiteral("x"));
    EXPECT_EQ(Path::join({QStringLiteral("/base"), QStringLiteral("sub\\dir"), QString(), QStringLiteral("f.ini")}),
              QStringLiteral("/base/sub/dir/f.ini"));

    const std::pair<const char*, bool> absolute[] = {
        {"/x", true},  {"\\x", true},   {"C:\\x", true}, {"c:/x", true}, {"\\\\srv\\s", true},
        {"x/y", false}, {"C:x", false}, {"", false},     {"1:/x", false}};
    for (const auto& [in, expected] : absolute)
        EXPECT_EQ(Path::isAbsolute(QString::fromUtf8(in)), expected) << in;
}

TEST(Path, ComparisonIsExactUnlessAsked) {
    EXPECT_TRUE(Path::equals(QStringLiteral("C:\\Data\\"), QStringLiteral("C:/Data")));
    EXPECT_FALSE(Path::equals(QStringLiteral("/data/A.vls"), QStringLiteral("/data/a.vls")));
    EXPECT_TRUE(Path::equals(QStringLiteral("/data/A.vls"), QStringLiteral("\\DATA\\a.vls"), Qt::CaseInsensitive));
}

}  // namespace
