/*
 * Tests the resource object through both its typed methods and its late-bound names. The fixture
 * writes a small table to a temporary folder and gives each test a new, unloaded object, which the
 * test then loads itself. The last test reads the shipped tables instead and needs them in place
 * relative to the test program. The text comparisons expect real texts, so VL_RESOURCE_ECHO must
 * not be 1 in the environment.
 */
#include "repository/resources/resourceservices.h"

#include "repository/testing/printers.h"

#include "com/callermistakes.h"
#include "com/dispatch.h"
#include "com/safearray.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace repository {
namespace {

using com::Variant;

// Runs f and returns the number of the com::Error it throws, or 0 if it throws nothing. Other
// exception types pass through and fail the test.
template <class F>
int32_t errorOf(F&& f) {
    try {
        f();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

// Relative to the test program, so the build must keep its folder and "lib" side by side.
QString shippedFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/resources"); }

class ResourceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running on a half-built fixture.
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("TestRes.restext")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each line has a purpose: 2 repeats a placeholder, 3 continues in 4, 5 has outer blanks
        // and an escaped tab, and 70000 does not fit in 16 bits. In 5 the first tab is the
        // separator, while the doubled backslash writes the two characters that parse() turns into
        // a tab.
        file.write("# test table\n@font Test Font\n@viewfont View Font; bold=1; italic=0; size=10\n"
                   "1\tPlain\n2\tOne %1, two %2, again %1.\n3\tContinued _\n4\tand ended\n5\t  blanks kept\\tand a tab  \n"
                   "70000\tA high id\n");
        // Closing flushes the buffered text, so that a load through a second file handle sees the
        // whole table.
        file.close();
        resources = com::makeObject<ResourceServices>();
    }
    QTemporaryDir folder;
    com::Ptr<ResourceServices> resources;
};

TEST_F(ResourceServicesTest, LoadsByEitherArgumentOrderAndAnswersTexts) {
    EXPECT_EQ(errorOf([&] { resources->text(1); }), int32_t(0x80004005));
    EXPECT_FALSE(com::callMethod(*resources, "IsInitialized").toBool());
    // Backslashes, lower-case name and upper-case extension together check the separator change,
    // the removal of the extension and the search without case.
    const QString library = QDir::toNativeSeparators(folder.path()).replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral("\\testres.DLL");
    EXPECT_TRUE(com::callMethod(*resources, "LoadResources", library, "VlTestGUI").toBool());
    // The same table again with the arguments the other way round; the component name must land in
    // the same place.
    EXPECT_TRUE(com::callMethod(*resources, "LoadResources", "VlTestGUI", folder.path() + QStringLiteral("/TestRes.dll")).toBool());
    EXPECT_EQ(resources->applicationName(), QStringLiteral("VlTestGUI"));
    EXPECT_EQ(com::callMethod(*resources, "ResourceString", int16_t(1)), Variant(QStringLiteral("Plain")));
    // The id is given as text here and as a 16-bit number above; both go through idOf().
    EXPECT_EQ(com::callMethod(*resources, "ResourceString", "70000", int32_t(0)), Variant(QStringLiteral("A high id")));
    EXPECT_EQ(com::callMethod(*resources, "ResourceString", int32_t(5)), Variant(QStringLiteral("  blanks kept\tand a tab  ")));
    {
        // Looking up 99 records a caller mistake before it raises the error. The scope excuses
        // that record, and its count of 1 shows that the miss was noted exactly once.
        com::ProbingScope probing(QStringLiteral("99"), com::ProbingScope::Excused::AnyMistake);
        EXPECT_EQ(errorOf([&] { com::callMethod(*resources, "ResourceString", int32_t(99)); }), int32_t(0x80070057));
        EXPECT_EQ(probing.excused(), 1);
    }
    int32_t id = 3;
    EXPECT_EQ(resources->joinedText(id), QStringLiteral("Continued and ended"));
    // One past the last id read: 3 and 4 were joined.
    EXPECT_EQ(id, 5);
    EXPECT_EQ(com::getProperty(*resources, "MessageMin"), Variant(int32_t(1)));
    EXPECT_EQ(com::getProperty(*resources, "MessageMax"), Variant(QStringLiteral("70000")));
    EXPECT_FALSE(com::callMethod(*resources, "LoadResources", "VlTestGUI", "NoSuchRes.dll").toBool());
    // The table loaded before must be gone after the failed load, not linger under the new name.
    EXPECT_FALSE(resources->isInitialized());
}

TEST_F(ResourceServicesTest, FillsPlaceholdersInOrder) {
    resources->load(ComponentName{QStringLiteral("VlTestGUI")}, LibraryPath{folder.path() + QStringLiteral("/TestRes.dll")});
    // There is one value, so %2 becomes empty and leaves "two ,".
    EXPECT_EQ(com::callMethod(*resources, "ResourceStringS", int32_t(2), "a").toString(), QStringLiteral("One a, two , again a."));
    EXPECT_EQ(com::callMethod(*resources, "ResourceStringS", int32_t(2), "a,b,", ",", int32_t(0)).toString(), QStringLiteral("One a, two b, again a."));
    // An empty separator counts as none: "a,b" stays one value and fills both places of %1.
    EXPECT_EQ(com::callMethod(*resources, "ResourceStringS", int32_t(2), "a,b", "").toString(), QStringLiteral("One a,b, two , again a,b."));
    EXPECT_EQ(com::callMethod(*resources, "ResourceStringV", int32_t(2), com::SafeArray::fromList({"x", int32_t(7)})).toString(),
              QStringLiteral("One x, two 7, again x."));
    // Id 2 exists, so the empty default plays no part, and the parameter list ends at the first
    // one not passed.
    EXPECT_EQ(com::callMethod(*resources, "ResourceStringP", int32_t(2), "", int32_t(6), "\"name\"").toString(),
              QStringLiteral("One 6, two \"name\", again 6."));
    // The table has no id 26008, so the default text is used and filled in place of an error.
    EXPECT_EQ(com::callMethod(*resources, "ResourceStringP", int32_t(26008), "Project %1 is gone", int32_t(6)).toString(),
              QStringLiteral("Project 6 is gone"));
    // A lone array as first parameter is unpacked into the values p and q.
    EXPECT_EQ(com::callMethod(*resources, "ResourceStringP", int32_t(2), "", com::SafeArray::fromList({"p", "q"})).toString(),
              QStringLiteral("One p, two q, again p."));
}

TEST_F(ResourceServicesTest, AnswersFontsOfTheLibrary) {
    resources->load(ComponentName{QStringLiteral("VlTestGUI")}, LibraryPath{folder.path() + QStringLiteral("/TestRes.dll")});
    EXPECT_EQ(com::callMethod(*resources, "GetFontName"), Variant(QStringLiteral("Test Font")));
    // Each variable starts with a value other than the expected one, so an output that is never
    // written fails the test.
    Variant bold(false), italic(true), size(int16_t(0));
    EXPECT_EQ(com::callMethod(*resources, "GetViewFontName", Variant::byRef(bold), Variant::byRef(italic), Variant::byRef(size)),
              Variant(QStringLiteral("View Font")));
    EXPECT_EQ(bold, Variant(true));
    EXPECT_EQ(italic, Variant(false));
    EXPECT_EQ(size, Variant(int16_t(10)));
}

TEST_F(ResourceServicesTest, EchoModeShowsIdsAndValues) {
    // Must come before load(), which is where an object picks up the mode. No file named
    // Anything.dll is needed.
    ResourceServices::setEchoMode(true);
    auto echo = com::makeObject<ResourceServices>();
    EXPECT_TRUE(echo->load(ComponentName{QStringLiteral("X")}, LibraryPath{QStringLiteral("Anything.dll")}));
    // Reset at once because the flag is process-wide and would change later tests; the loaded
    // object keeps its echo mode.
    ResourceServices::setEchoMode(false);
    EXPECT_EQ(com::callMethod(*echo, "ResourceString", int32_t(16504)).toString(), QStringLiteral("R16504"));
    EXPECT_EQ(com::callMethod(*echo, "ResourceStringS", int32_t(7), "a,b", ",").toString(), QStringLiteral("R7[a|b]"));
}

TEST(ResourceCatalogs, TheShippedTablesParseCleanlyAndAreFoundByBareName) {
    int tables = 0;
    for (const QString& name : QDir(shippedFolder()).entryList({QStringLiteral("*.restext")})) {
        QStringList problems;
        const auto catalog = ResourceCatalog::load(QDir(shippedFolder()).filePath(name), &problems);
        ASSERT_TRUE(catalog) << name.toStdString();
        EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << ": " << problems.join(QLatin1Char(';')).toStdString();
        EXPECT_GT(catalog->size(), 0) << name.toStdString();  // some components have a handful of texts
        ++tables;
    }
    // An empty or wrong folder would let the loop pass without checking anything.
    EXPECT_GE(tables, 3);
    // A bare library name is found in the resources folder beside this library.
    auto resources = com::makeObject<ResourceServices>();
    // The lower-case name without a folder relies on the search without case, and the library
    // comes first, so the arguments are swapped as well.
    ASSERT_TRUE(com::callMethod(*resources, "LoadResources", "vlrequirementres.dll", "VlRequirementGUI").toBool());
    EXPECT_EQ(resources->text(16041), QStringLiteral("Package Browser"));
    const QStringList tabs = resources->text(16001).split(QLatin1Char('|'));
    EXPECT_EQ(tabs.size(), 5);
    EXPECT_EQ(QSet<QString>(tabs.begin(), tabs.end()).size(), 5);  // the tab captions are keys: distinct
    // Loading again replaces the table in the same object, so the ids below belong to the new
    // library.
    ASSERT_TRUE(resources->load(ComponentName{QStringLiteral("VlDiscussionGUI")}, LibraryPath{QStringLiteral("VlDiscussionRes.dll")}));
    EXPECT_EQ(resources->text(305).split(QLatin1Char('|')).size(), 4);
    ASSERT_TRUE(resources->load(ComponentName{QStringLiteral("VlDocumentGUI")}, LibraryPath{QStringLiteral("VlDocumentRes.dll")}));
    EXPECT_EQ(resources->text(513, {QStringLiteral("3")}), QStringLiteral("This project contains 3 document(s) that need to be processed."));
}

}  // namespace
}  // namespace repository
