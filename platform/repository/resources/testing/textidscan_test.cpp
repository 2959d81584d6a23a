// The scan finds the ids in each way the code names them, and nothing in comments, geometry or tests.
#include "repository/resources/testing/textidscan.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace repository::testing {
namespace {

// Creates the parent folders first, since opening a file for writing does not. The function
// returns void because ASSERT_TRUE needs that, and a failure leaves only this helper.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Fixes the catalogue's range at 100 to 20000, so 5 lies below it and 30001 above. Each result
// becomes "id way", for example "1234 call text".
QStringList found(const QString& root, const QStringList& folders) {
    QStringList out;
    for (const NamedTextId& n : scanTextIds(root, folders, 100, 20000))
        out << QString::number(n.id) + u' ' + n.way;
    return out;
}

// The expected lists are compared with order and duplicates, so they follow the Collector's steps:
// constants come before calls, and calls before loops and tables.
TEST(TextIdScan, FindsEachWayOfNamingAnIdAndNothingElse) {
    const QTemporaryDir root;
    struct Case {
        const char* source;
        QStringList expected;
    } const cases[] = {
        {"constexpr qint32 kNotUpgraded = 1160;\nconst int32_t kTitle{977};\nstatic constexpr int kSmall = 5;",
         {"1160 kNotUpgraded", "977 kTitle"}},
        {"enum TextId : int32_t {\n  kA = 10001,\n  kB = 10003,\n};", {"10001 kA", "10003 kB"}},
        {"constexpr qint32 kTexts[] = {383, 384};\nconst int rects[] = {{120, 240, 360, 480}};",
         {"383 array kTexts", "384 array kTexts"}},
        {"setTag(this, QStringLiteral(\"16508\")); label(\"x\", {120, 2130, 1095, 255}, \"&P\", \"16042\");",
         {"16508 string", "16042 string"}},
        {"x = text(1234); tagged(label1, 105); m_log.write(10044, {a}); raiseOwn(name, 1004); f(777);",
         {"1234 call text", "105 call tagged", "10044 call write", "1004 call raiseOwn"}},
        {"for (int32_t id = 10070; id <= 10072; ++id) {}\nfor (int i = 200; i < 202; ++i) {}",
         {"10070 loop", "10071 loop", "10072 loop", "200 loop", "201 loop"}},
        // Given to a text reader, an id counts outside the range too; computed ones by their loop.
        {"constexpr int32_t kDatabaseError = 30001;\nconstexpr int kRows = 30004;\na = text(30002); b = tagged(x, 30003); "
         "d = text(kDatabaseError); e = text(r, 30005);\nfor (int32_t i = 0; i < 3; ++i) c(i, text(334 + i));",
         {"30001 kDatabaseError", "30002 call text", "334 computed", "335 computed", "336 computed"}},
        {"rows[] = {{NoAttr, 11053, {}}, {1004, QStringLiteral(\"Project:\")}};\nadd<Label>(\"l\", {240, top, 3000, 255});",
         {"11053 table", "1004 table"}},
        {"// text(1111)\n/* constexpr int kOld = 1112; */\nconst char* url = \"http://host\"; // text(1113)\nq = R\"(//)\"; text(1114);",
         {"1114 call text"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A folder of its own for each case keeps the sources of earlier cases out of the scan.
        const QString folder = QStringLiteral("case%1").arg(++n);
        write(root.filePath(folder + QStringLiteral("/code.cpp")), c.source);
        // The source is printed on failure, which tells the cases apart.
        EXPECT_EQ(found(root.path(), {folder}), c.expected) << c.source;
    }
}

// The left-out files sit beside one that is kept, so a scan that found nothing at all would fail
// too.
TEST(TextIdScan, LeavesOutTestsBenchmarksAndTestingFolders) {
    const QTemporaryDir root;
    // These files name 1234 and the kept one 4321, so a wrongly scanned file shows up in the
    // result by its number.
    for (const char* file : {"d/a_test.cpp", "d/a_benchmark.cpp", "d/testing/helper.h", "d/notes.txt"})
        write(root.filePath(QString::fromLatin1(file)), "x = text(1234);");
    // Lies one folder deeper, which also checks that subfolders are searched.
    write(root.filePath(QStringLiteral("d/sub/kept.h")), "x = text(4321);");
    EXPECT_EQ(found(root.path(), {QStringLiteral("d")}), QStringList{QStringLiteral("4321 call text")});
}

}  // namespace
}  // namespace repository::testing
