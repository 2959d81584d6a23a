#include "win/profile.h"

#include "win/localesettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace win;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    QString write(const char* name, const QByteArray& bytes) const {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
};

const QByteArray kSample =
    "stray=before any section\r\n"
    "; a comment\r\n"
    "[Project]\r\n"
    "  Name  =  Sample Project  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "name=second wins never\r\n"
    "Number= 42 \r\n"
    "Negative=-7\r\n"
    "Mixed=12abc\r\n"
    "Text=abc\r\n"
    "\r\n"
    "[ Database ]\r\n"
    "Path=C:\\Data\\x.db ; not a comment\r\n"
    "[project]\r\n"
    "Later=hidden by the first section\r\n";

TEST_F(ProfileTest, ReadingFollowsTheWindowsRules) {
    const QString ini = write("sample.ini", kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Project", "Name", "Sample Project"},
        {"PROJECT", "name", "Sample Project"},
        {" project ", " NAME ", "Sample Project"},
        {"Project", "Quoted", "  padded  "},
        {"Project", "Single", "x"},
        {"Project", "Half", "\"open"},
        {"Project", "Empty", ""},
        {"Project", "NoEquals", ""},
        {"Project", "Later", "default"},
        {"Project", "stray", "default"},
        {"Database", "path", "C:\\Data\\x.db ; not a comment"},
        {"Missing", "Name", "default"},
        {"Project", "Missing", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        QString returned;
        const DWORD n = getPrivateProfileString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                                QStringLiteral("default   "), &returned, 255, ini);
        EXPECT_EQ(returned, QString::fromUtf8(c.expected));
        EXPECT_EQ(n, DWORD(returned.size()));
    }
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("Project"), QStringLiteral("Name"), QString(), file("none.ini")),
              QString());
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("Project"), QStringLiteral("Name"), QStringLiteral("d "),
                                      file("none.ini")),
              QStringLiteral("d"));

    const std::pair<const char*, int> numbers[] = {
        {"Number", 42}, {"Negative", -7}, {"Mixed", 12}, {"Text", 0}, {"Empty", 0}, {"Missing", 99}};
    for (const auto& [key, expected] : numbers)
        EXPECT_EQ(getPrivateProfileInt(QStringLiteral("project"), QString::fromUtf8(key), 99, ini), expected) << key;
}

TEST_F(ProfileTest, ListsAndTruncationCountLikeWindows) {
    const QString ini = write("lists.ini", "[A]\r\nk1=v\r\nK2=value\r\n[Bee]\r\n[C]\r\n");
    QString returned;
    const QString nul(QChar(u'\0'));
    EXPECT_EQ(getPrivateProfileString(std::nullopt, std::nullopt, QStringLiteral("x"), &returned, 100, ini), 8u);
    EXPECT_EQ(returned, QStringLiteral("A") + nul + QStringLiteral("Bee") + nul + QStringLiteral("C") + nul);
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("a"), std::nullopt, QString(), &returned, 100, ini), 6u);
    EXPECT_EQ(returned, QStringLiteral("k1") + nul + QStringLiteral("K2") + nul);
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("Bee"), std::nullopt, QStringLiteral("x"), &returned, 100, ini),
              0u);

    struct Cut {
        DWORD size;
        DWORD count;
        const char* value;
    };
    // A value is cut to size - 1; a list to size - 2.
    const Cut valueCuts[] = {{6, 5, "value"}, {5, 4, "valu"}, {2, 1, "v"}, {1, 0, ""}, {0, 0, ""}};
    for (const Cut& c : valueCuts) {
        EXPECT_EQ(getPrivateProfileString(QStringLiteral("A"), QStringLiteral("K2"), QString(), &returned, c.size, ini),
                  c.count)
            << c.size;
        EXPECT_EQ(returned, QString::fromUtf8(c.value)) << c.size;
    }
    const std::pair<DWORD, DWORD> listCuts[] = {{10, 8}, {9, 8}, {8, 6}, {5, 3}, {2, 0}, {1, 0}};
    for (const auto& [size, count] : listCuts) {
        EXPECT_EQ(getPrivateProfileString(std::nullopt, std::nullopt, QString(), &returned, size, ini), count) << size;
        EXPECT_EQ(DWORD(returned.size()), count);
    }
    EXPECT_EQ(getPrivateProfileSection(QStringLiteral("A"), &returned, 100, ini), 14u);
    EXPECT_EQ(returned, QStringLiteral("k1=v") + nul + QStringLiteral("K2=value") + nul);
    EXPECT_EQ(getPrivateProfileSection(QStringLiteral("A"), &returned, 8, ini), 6u);
}

TEST_F(ProfileTest, WritingKeepsTheRestOfTheFile) {
    const QString ini = write("keep.ini",
                              "; header comment\r\n"
                              "[First]\r\n"
                              "One=1\r\n"
                              "; inner comment\r\n"
                              "two = 2\r\n"
                              "\r\n"
                              "[Second]\r\n"
                              "Three=3\r\n");
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("first"), QStringLiteral("TWO"), QStringLiteral("22"), ini));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("First"), QStringLiteral("New"), QStringLiteral("n"), ini));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("Third"), QStringLiteral("Four"), QStringLiteral("4"), ini));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("Second"), QStringLiteral("three"), std::nullopt, ini));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("Second"), QStringLiteral("gone"), std::nullopt, ini));
    ASSERT_TRUE(writePrivateProfileString(std::nullopt, std::nullopt, std::nullopt, ini));
    EXPECT_EQ(read(ini), QByteArray("; header comment\r\n"
                                    "[First]\r\n"
                                    "One=1\r\n"
                                    "; inner comment\r\n"
                                    "two=22\r\n"
                                    "New=n\r\n"
                                    "\r\n"
                                    "[Second]\r\n"
                                    "[Third]\r\n"
                                    "Four=4\r\n"));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("first"), std::nullopt, std::nullopt, ini));
    EXPECT_EQ(read(ini), QByteArray("; header comment\r\n[Second]\r\n[Third]\r\nFour=4\r\n"));

    // A new file gets "\r\n" lines; a "\n" file keeps its line ends.
    const QString created = file("new.ini");
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), created));
    EXPECT_EQ(read(created), QByteArray("[S]\r\nk=v\r\n"));
    const QString unix = write("unix.ini", "[S]\nk=v");
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k2"), QStringLiteral("w"), unix));
    EXPECT_EQ(read(unix), QByteArray("[S]\nk=v\nk2=w"));

    ASSERT_TRUE(writePrivateProfileSection(QStringLiteral("s"), QStringLiteral("a=1") + QChar(u'\0') +
                                                                  QStringLiteral("b=2") + QChar(u'\0'),
                                           created));
    EXPECT_EQ(read(created), QByteArray("[S]\r\na=1\r\nb=2\r\n"));
}

TEST_F(ProfileTest, FailuresAreReported) {
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"),
                                           file("no/such/folder.ini")));
    EXPECT_EQ(getLastError(), ERROR_PATH_NOT_FOUND);
    const QString ini = write("locked.ini", "[S]\r\nk=v\r\n");
    QFile::setPermissions(ini, QFileDevice::ReadOwner);
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("w"), ini));
    EXPECT_EQ(getLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QString(), ini), QStringLiteral("v"));
    // A value with a line break would make another entry: refused.
    const QString other = write("other.ini", "[S]\r\n");
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\r\n[X]"),
                                           other));
    EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(read(other), QByteArray("[S]\r\n"));
}

TEST_F(ProfileTest, EncodingsAreReadAndKept) {
    // No byte-order mark: the configured code page.
    const QString ansi = write("ansi.ini", "[S]\r\nName=Caf\xE9 \x80\r\n");
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("S"), QStringLiteral("Name"), QString(), ansi),
              QStringLiteral("Café €"));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("S"), QStringLiteral("Other"), QStringLiteral("ü"), ansi));
    EXPECT_EQ(read(ansi), QByteArray("[S]\r\nName=Caf\xE9 \x80\r\nOther=\xFC\r\n"));
    {
        LocaleSettings utf8;
        utf8.codePage = 65001;
        const ScopedLocale scoped(utf8);
        EXPECT_EQ(getPrivateProfileString(QStringLiteral("S"), QStringLiteral("Other"), QString(), ansi),
                  QStringLiteral("\uFFFD"));
    }

    const QString bom = write("bom.ini", "\xEF\xBB\xBF[S]\r\nName=Caf\xC3\xA9\r\n");
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("s"), QStringLiteral("name"), QString(), bom),
              QStringLiteral("Café"));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("S"), QStringLiteral("Jp"), QStringLiteral("日本"), bom));
    EXPECT_EQ(read(bom), QByteArray("\xEF\xBB\xBF[S]\r\nName=Caf\xC3\xA9\r\nJp=\xE6\x97\xA5\xE6\x9C\xAC\r\n"));

    const QString utf16 = write("utf16.ini", QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0", 16));
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QString(), utf16), QStringLiteral("é"));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("x"), utf16));
    EXPECT_TRUE(read(utf16).startsWith(QByteArray("\xFF\xFE[\0", 4)));
}

TEST_F(ProfileTest, ObjectInterface) {
    ProfileFile profile = ProfileFile::fromText(QStringLiteral("[Project]\nKey=1\n; c\n[Files]\nA=a.txt\nB = \"b\"\n"));
    EXPECT_EQ(profile.sections(), QStringList({QStringLiteral("Project"), QStringLiteral("Files")}));
    EXPECT_EQ(profile.keys(QStringLiteral("FILES")), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(profile.value(QStringLiteral("files"), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_FALSE(profile.value(QStringLiteral("files"), QStringLiteral("c")));
    EXPECT_EQ(profile.value(QStringLiteral("files"), QStringLiteral("c"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(profile.hasKey(QStringLiteral("PROJECT"), QStringLiteral("key")));
    EXPECT_EQ(profile.setValue(QStringLiteral("Project"), QStringLiteral("Key"), QStringLiteral("2")), ERROR_SUCCESS);
    EXPECT_EQ(profile.setValue(QStringLiteral("Project"), QStringLiteral("bad\nkey"), QStringLiteral("2")),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(profile.addSection(QStringLiteral("a]b")), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(profile.removeKey(QStringLiteral("files"), QStringLiteral("a")));
    EXPECT_FALSE(profile.removeKey(QStringLiteral("files"), QStringLiteral("a")));
    EXPECT_EQ(profile.toText(), QStringLiteral("[Project]\nKey=2\n; c\n[Files]\nB = \"b\"\n"));

    LSTATUS status = ERROR_SUCCESS;
    ProfileFile missing = ProfileFile::load(file("project.vls"), &status);
    EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing.setValue(QStringLiteral("Project"), QStringLiteral("Name"), QStringLiteral("n")),
              ERROR_SUCCESS);
    EXPECT_EQ(missing.save(), ERROR_SUCCESS);
    EXPECT_EQ(ProfileFile::load(file("project.vls")).value(QStringLiteral("project"), QStringLiteral("name")),
              QStringLiteral("n"));
    EXPECT_EQ(missing.saveAs(file("copy.vls")), ERROR_SUCCESS);
    EXPECT_EQ(read(file("copy.vls")), QByteArray("[Project]\r\nName=n\r\n"));
}

}  // namespace
