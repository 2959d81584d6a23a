// The project catalogue: its lines, the entries' names and messages, the ANSI file, and a missing catalogue.
#include "vlwebservices/typelib.h"

#include "shared/testing/components.h"

#include "win/codepage.h"
#include "win/identity.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/latebound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A plain copy of a catalogue entry's three texts. The defaulted comparison lets a test check a
// whole list at once, order and duplicates included.
struct Entry {
    QString name;
    QString path;
    QString error;
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Entry;
// without it a failed comparison would print raw bytes.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << "{" << e.name.toStdString() << " | " << e.path.toStdString() << " | " << e.error.toStdString() << "}";
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// calling test. The file is closed on return, so its bytes are written before the catalogue is
// read.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(web::testing::registerComponents().isEmpty());
        ASSERT_TRUE(folder.isValid());
        // The messages contain the machine name; a fixed one lets the tests compare whole texts on
        // whatever machine they run.
        win::setComputerNameOverride(QStringLiteral("web01"));
        session = com::LateBound(com::createObject(u"VlWebServices.Application"));
    }
    // The override is not tied to the fixture's lifetime, so it is taken back here for whatever
    // runs next in the process.
    void TearDown() override { win::setComputerNameOverride(std::nullopt); }

    QString project(const QString& fileName, const QByteArray& content) {
        const QString path = folder.filePath(fileName);
        writeBytes(path, content);
        return path;
    }

    // Goes through the automation interface as a client would, with positions from 1 to Count. An
    // error of getCatalog passes through to the test.
    std::vector<Entry> read(const QString& catalogPath) {
        std::vector<Entry> entries;
        const com::LateBound collection = com::LateBound::of(session.call("getCatalog", catalogPath));
        for (int32_t i = 1, n = collection.get("Count").toLong(); i <= n; ++i) {
            const com::LateBound item = collection.object("Item", i);
            entries.push_back({item.get("ProjectName").toString(), item.get("ProjectPath").toString(), item.get("ProjErrorMsg").toString()});
        }
        return entries;
    }

    // This wording is the resource text, not the fallback in missingProjectText, which starts with
    // "Cannot locate". A resource that does not load therefore fails the tests that use it.
    QString missingText(const QString& path) const {
        return QStringLiteral("The project file %1 of the catalogue cannot be found on web01.").arg(path);
    }

    QTemporaryDir folder;
    com::LateBound session;
};

TEST_F(CatalogTest, LinesEntriesNamesAndMessages) {
    const QString named = project("Alpha.vls", "[Project]\nName=Alpha Project\n");
    // It has a project section but no "Name" key, so the path is expected in place of the name.
    const QString unnamed = project("Beta.vls", "[Project]\nDatabase Link=beta.vll\n");
    const QString missing = folder.filePath("Gone.vls");
    const QString catalog = folder.filePath("CATALOG.TXT");
    // Eight lines, of which four are dropped: a comment, an empty line, one of spaces only and an
    // indented comment. The other four become entries, and `named` appears twice because
    // duplicates are kept.
    writeBytes(catalog, ("' the web server's projects\n"
                         "\n"
                         "      \n"
                         "   ' an indented comment\n"
                         "  " + named + "  \n" +
                         unnamed + "\n" +
                         missing + "\n" +
                         named + "\n").toLocal8Bit());
    const std::vector<Entry> expected = {
        {"Alpha Project", named, ""},
        {unnamed, unnamed, ""},
        {"", missing, missingText(missing)},
        {"Alpha Project", named, ""},
    };
    EXPECT_EQ(read(catalog), expected);
    // getCatalogAsCollection gives the same entries.
    EXPECT_EQ(com::LateBound::of(session.call("getCatalogAsCollection", catalog)).get("Count").toLong(), 4);
}

TEST_F(CatalogTest, OnlyBlankAndCommentLinesGiveAnEmptyCollection) {
    const QString catalog = folder.filePath("CATALOG.TXT");
    writeBytes(catalog, "\n   \n'one\n  'two\n");
    EXPECT_TRUE(read(catalog).empty());
    // With no bytes at all the stream is at its end from the start, so the reading loop never
    // runs.
    writeBytes(catalog, "");
    EXPECT_TRUE(read(catalog).empty());
}

TEST_F(CatalogTest, AnsiFileWithNonAsciiPaths) {
    // The catalogue below is written in code page 1252, so its paths come back intact only if the
    // reader decodes with the same one.
    ASSERT_EQ(win::ansiCodePage(), 1252);
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Übersicht")));
    // The literal is split before "e" because a hex escape takes in all hex digits that follow,
    // and "e" is one of them.
    const QString present = project(QStringLiteral("Übersicht/Größe.vls"), "[Project]\nName=Gr\xC3\xB6\xC3\x9F" "e\n");
    const QString absent = folder.filePath(QStringLiteral("Übersicht/Façade.vls"));
    const QString catalog = folder.filePath("CATALOG.TXT");
    writeBytes(catalog, win::toAnsi(present + "\r\n" + absent + "\r\n", 1252));
    ASSERT_FALSE(catalog.isEmpty());
    const std::vector<Entry> entries = read(catalog);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, present);
    // Only a name that is not empty is asked for; how the bytes inside the project file are
    // decoded is left open here.
    EXPECT_FALSE(entries[0].name.isEmpty());
    EXPECT_EQ(entries[0].error, "");
    EXPECT_EQ(entries[1], (Entry{"", absent, missingText(absent)}));
}

TEST_F(CatalogTest, MissingFolderOrHiddenCatalogueIs10015) {
    writeBytes(folder.filePath(".CATALOG.TXT"), "");
    // An absent file, a folder and an existing dot-file must all be refused with the same error.
    for (const QString& path : {folder.filePath("NoSuch.TXT"), folder.path(), folder.filePath(".CATALOG.TXT")}) {
        try {
            session.call("getCatalog", path);
            ADD_FAILURE() << path.toStdString();
        } catch (const com::Error& e) {
            // 0x80040000 is -2147221504 as a signed 32-bit number; adding 10015 gives this value.
            EXPECT_EQ(e.number(), -2147211489);
            EXPECT_EQ(e.source(), "VlWebServices.Application.getCatalog");
            EXPECT_EQ(e.description(), QStringLiteral("The project catalogue %1 cannot be found on web01.").arg(path));
        }
    }
}

TEST_F(CatalogTest, EmptyPathReadsTheCatalogueBesideTheLibrary) {
    const QString beside = QDir(QStringLiteral(VL_WEBSERVICES_FOLDER)).filePath("CATALOG.TXT");
    // The test writes into the library's own folder, so it stops here rather than overwrite and
    // then delete a catalogue already there.
    ASSERT_FALSE(QFile::exists(beside));
    const QString named = project("Alpha.vls", "[Project]\nName=Alpha Project\n");
    writeBytes(beside, named.toLocal8Bit() + "\n");
    std::vector<Entry> entries;
    // Catching a failure here lets the removal below run; a file left behind would stop the next
    // run at the assertion above.
    EXPECT_NO_THROW(entries = read(QString()));
    QFile::remove(beside);
    EXPECT_EQ(entries, (std::vector<Entry>{{"Alpha Project", named, ""}}));
}

TEST_F(CatalogTest, EntryFieldsAreStoredAsGiven) {
    const com::LateBound entry(com::createObject(u"VlWebServices.Catalog"));
    EXPECT_EQ(entry.get("ProjectName").toString(), "");
    entry.let("ProjectName", QStringLiteral("x"));
    // The spaces show that nothing is trimmed on the way in: "x", " y " and "z" join to "x y z".
    entry.let("ProjectPath", QStringLiteral(" y "));
    entry.let("ProjErrorMsg", QStringLiteral("z"));
    EXPECT_EQ(entry.get("ProjectName").toString() + entry.get("ProjectPath").toString() + entry.get("ProjErrorMsg").toString(), "x y z");
}

}  // namespace
