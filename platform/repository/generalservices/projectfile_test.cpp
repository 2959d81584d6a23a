// Project files as settings files: what is kept on saving, lookups without case, copies beside
// the file, atomic replacement and the project-file service's error.
#include "repository/generalservices/files.h"

#include "com/error.h"
#include "repository/generalservices/testing/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace repository {
namespace {

// The saved bytes are compared with this text, so its comments, blank lines and CRLF ends matter.
// A change here has to be carried into the expected text, the counts and the positions in the
// tests below.
const char kProjectText[] =
    "; written by hand\r\n"
    "[Project]\r\n"
    "Name=Fuel System\r\n"
    "Key=12\r\n"
    "\r\n"
    "; the link file\r\n"
    "Database Link=Fuel.vll\r\n"
    "\r\n"
    "[MSProjectMappings]\r\n"
    "5=Duration|1\r\n"
    "7=Start|4\r\n";

// Each test works on its own copy of the file in a temporary folder, which is removed with the
// fixture.
class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.path() + QStringLiteral("/Fuel.vls");
        ASSERT_TRUE(testing::writeFile(path, kProjectText));
    }
    QByteArray bytes(const QString& name) const { return testing::readFile(dir.path() + u'/' + name); }
    // Goes through the Files object rather than ProjectFile::open. Every call gives a separate
    // object, so edits in one test never reach another.
    com::Ptr<ProjectFile> open() const { return com::makeObject<Files>()->openProjectFile(path); }

    QTemporaryDir dir;
    QString path;
};

TEST_F(ProjectFileTest, FindsWithoutCaseAndKeepsWhatItDoesNotChange) {
    const auto file = open();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->keyValue(QStringLiteral("PROJECT"), QStringLiteral("name")), QStringLiteral("Fuel System"));
    EXPECT_EQ(file->keyValue(QStringLiteral("Project"), QStringLiteral("Missing")), QString());
    EXPECT_EQ(file->location(), path);
    EXPECT_EQ(file->folder(), dir.path() + u'/');
    EXPECT_EQ(file->fileName(), QStringLiteral("Fuel.vls"));

    // Saved before any edit, to show that reading and writing alone leave every byte in place.
    file->save({});
    EXPECT_EQ(bytes(QStringLiteral("Fuel.vls")), QByteArray(kProjectText));

    // The edits cover the four cases: a key found in another case, a new key in an existing
    // section, a new key in a missing section, and a removal.
    file->setValue(QStringLiteral("project"), QStringLiteral("KEY"), QStringLiteral("13"), {}, {});
    file->setValue(QStringLiteral("MSProjectMappings"), QStringLiteral("9"), QStringLiteral("Finish|4"), {}, {});
    file->setValue(QStringLiteral("Backup"), QStringLiteral("When"), QStringLiteral("daily"), {}, {});
    file->removeKey(QStringLiteral("msprojectmappings"), QStringLiteral("5"));
    file->save({});
    // "KEY" changed the line spelled "Key" and kept that spelling, 9 went to the end of its
    // section after 7, and [Backup] was added at the end of the file.
    EXPECT_EQ(bytes(QStringLiteral("Fuel.vls")),
              QByteArray("; written by hand\r\n[Project]\r\nName=Fuel System\r\nKey=13\r\n\r\n; the link file\r\n"
                         "Database Link=Fuel.vll\r\n\r\n[MSProjectMappings]\r\n7=Start|4\r\n9=Finish|4\r\n"
                         "[Backup]\r\nWhen=daily\r\n"));
    // Hidden files are listed too, so that a leftover temporary with a dot name would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Fuel.vls")})
        << "no temporary file left";

    try {
        file->setValue(QStringLiteral("Project"), QStringLiteral("Name"), QStringLiteral("two\nlines"), {}, {});
        FAIL() << "a line break";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST_F(ProjectFileTest, SectionsAndEntriesInFileOrder) {
    const auto file = open();
    const com::Ptr<ProjectFileValues> sections = file->sections();
    ASSERT_EQ(sections->count(), 2);
    EXPECT_TRUE(sections->exists(QStringLiteral("msprojectmappings")));
    EXPECT_FALSE(sections->exists(QStringLiteral("Mappings")));
    // The index is a number here, so it is taken as a position from 1 and not as a name.
    EXPECT_EQ(sections->item(com::Variant(int32_t(1)))->name(), QStringLiteral("Project"));

    const com::Ptr<ProjectFileEntry> mappings = file->section(QStringLiteral("MSPROJECTMAPPINGS"));
    ASSERT_TRUE(mappings);
    EXPECT_EQ(mappings->name(), QStringLiteral("MSProjectMappings"));
    // Late-bound, as callers walk it: Value.Count, Value.Item(i).Name / .Value.
    const com::Ptr<com::Dispatchable> values = com::getProperty(*mappings, "Value").toObject();
    ASSERT_EQ(com::getProperty(*values, "Count").toLong(), 2);
    // Item 2 by position is the key named "7"; the string "7" would be looked up as a name
    // instead.
    const com::Ptr<com::Dispatchable> second = com::getProperty(*values, "Item", 2).toObject();
    EXPECT_EQ(com::getProperty(*second, "Name").toString(), QStringLiteral("7"));
    EXPECT_EQ(com::getProperty(*second, "Value").toString(), QStringLiteral("Start|4"));
    EXPECT_EQ(com::callMethod(*values, "_NewEnum").toArray().elementCount(), 2);
    // With two entries, 3 is the first position past the end.
    EXPECT_THROW(com::getProperty(*values, "Item", 3), com::Error);

    EXPECT_FALSE(file->section(QStringLiteral("Nothing")));
    EXPECT_EQ(file->entry(QStringLiteral("project"), QStringLiteral("database link"))->name(), QStringLiteral("Database Link"));
    EXPECT_FALSE(file->entry(QStringLiteral("Project"), QStringLiteral("Owner")));

    // Two sections, one added and one removed leave two. sections() is called again because the
    // object fetched above is a snapshot and would still list Project.
    file->addSection(QStringLiteral("Added"), {}, {});
    file->removeSection(QStringLiteral("project"));
    EXPECT_EQ(file->sections()->count(), 2);
    EXPECT_EQ(file->sections()->item(com::Variant(int32_t(2)))->name(), QStringLiteral("Added"));
}

TEST_F(ProjectFileTest, SaveUnderANameWritesACopyBesideTheFile) {
    const auto file = open();
    file->setValue(QStringLiteral("Project"), QStringLiteral("Key"), QStringLiteral("99"), {}, {});
    file->save(QStringLiteral("Fuelbakvls"));
    EXPECT_TRUE(bytes(QStringLiteral("Fuelbakvls")).contains("Key=99"));
    // The edit exists only in the object and in the copy until save is called without a name.
    EXPECT_EQ(bytes(QStringLiteral("Fuel.vls")), QByteArray(kProjectText)) << "the original waits for its own save";
    EXPECT_EQ(file->location(), path);
    EXPECT_THROW(file->save(QStringLiteral("sub\\temp.vls")), com::Error) << "a missing folder is not made";
}

TEST_F(ProjectFileTest, AFailedSaveLeavesTheFileAsItWas) {
    const auto file = open();
    file->setValue(QStringLiteral("Project"), QStringLiteral("Key"), QStringLiteral("14"), {}, {});
    // Atomic replacement needs to create a file in the folder, so taking away write permission on
    // the folder is enough to make the save fail.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Some accounts, such as root, can write in spite of the permissions; the failure is expected
    // only where the folder is really locked.
    const bool folderLocked = !QFileInfo(dir.path()).isWritable();
    if (folderLocked) {
        EXPECT_THROW(file->save({}), com::Error);
    }
    // Write permission comes back before the test ends, or the temporary folder could not be
    // removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Holds in both cases: without the lock no save was tried, and the edit stayed in the object.
    EXPECT_EQ(bytes(QStringLiteral("Fuel.vls")), QByteArray(kProjectText));
}

TEST_F(ProjectFileTest, TheFaultPlanRaisesTheServicesError) {
    const auto file = open();
    // The file is opened before the plan is set, so only the two calls below meet the failure.
    ScopedFaultPlan plan;
    plan->setProjectFileFails(true);
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list.
    for (auto call : {+[](ProjectFile& f) { f.setValue(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), {}, {}); },
                      +[](ProjectFile& f) { f.save({}); }}) {
        try {
            call(*file);
            FAIL() << "the plan raises";
        } catch (const com::Error& e) {
            // Compared as unsigned because the top bit of this code is set, which makes the signed
            // number negative.
            EXPECT_EQ(uint32_t(e.number()), 0x80042CF7u);
        }
    }
}

}  // namespace
}  // namespace repository
