// Word.Application created by programmatic identifier and driven late-bound:
// documents, ranges, bookmarks, variables, files, locks and failures.

#include "office/docxreader.h"
#include "office/docxwriter.h"
#include "office/htmlwriter.h"
#include "office/namedarguments.h"
#include "office/textrange.h"
#include "office/ownerfile.h"
#include "office/wordenvironment.h"
#include "office/worderrors.h"

#include "com/activation.h"
#include "com/dispatch.h"

#include "testing/testenvironment.h"
#include "win/filelock.h"
#include "win/identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gmock/gmock.h>

namespace office {
namespace {

using com::Dispatchable;
using com::Ptr;
using com::Variant;

// Gives the number of the com::Error that f raises, or 0 when f returns normally. Other exception
// types pass through to the test framework.
int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

// True only when the program started, ended within 60 seconds without crashing and returned 0. The
// output is standard output followed by standard error, not interleaved, and stays untouched when
// the wait fails.
bool run(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        // Ends the process and waits for it, so that the QProcess is not destroyed while its
        // program still runs.
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

Ptr<Dispatchable> object(const Variant& v) { return v.toObject(); }

class WordApplicationTest : public testing::Test {
protected:
    // Registers the component once for the whole suite, because each SetUp creates the application
    // by its programmatic identifier.
    static void SetUpTestSuite() {
        QString out;
        ASSERT_TRUE(run(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_WORD_COMPONENT_PATH)}, &out)) << out.toStdString();
    }
    void SetUp() override {
        // Comes before the creation, since the application's constructor reads refuseCreation and
        // an earlier test may have left it on.
        resetWordEnvironment();
        // One folder per test name, so tests that use the same file names do not meet each other's
        // files or locks.
        folder = QDir(testing_env::processFolder()).filePath(QStringLiteral("word-") + QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(folder);
        word = com::createObject(u"word.application");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use word
        // without checking it.
        ASSERT_TRUE(word);
    }
    QString file(const QString& name) const { return QDir(folder).filePath(name); }
    // Fetches a new collection object each time; these objects share the application's session and
    // so see the same documents.
    Ptr<Dispatchable> documents() { return object(com::getProperty(*word, "Documents")); }
    // Offsets count from 0 and the end is exclusive: 0 to 6 takes the characters 0 through 5.
    Ptr<Dispatchable> range(const Ptr<Dispatchable>& doc, int32_t s, int32_t e) {
        return object(com::callMethod(*doc, "Range", s, e));
    }

    QString folder;
    Ptr<Dispatchable> word;
};

// Follows one document through editing, saving, closing and reopening. The offsets below all refer
// to the text set at the start, whose first paragraph mark is at 23.
TEST_F(WordApplicationTest, EditsSavesAndReopensARequirementDocument) {
    EXPECT_EQ(com::getProperty(*word, "Version").toString(), QStringLiteral("14.0"));
    Ptr<Dispatchable> doc = object(com::callMethod(*documents(), "Add"));
    Ptr<Dispatchable> all = range(doc, 0, 0);
    com::letProperty(*all, "Text", Variant(QStringLiteral("REQ-1 The pump starts.\xA0\rNext paragraph\r")));
    // Takes the 22 characters of the sentence and the no-break space at 22, but not the paragraph
    // mark. The bookmark must come back from the file with exactly this text.
    Ptr<Dispatchable> req = range(doc, 0, 23);
    Ptr<Dispatchable> bookmarks = object(com::getProperty(*doc, "Bookmarks"));
    com::callMethod(*bookmarks, "Add", QStringLiteral("REQ000001"), req);
    // Hides "REQ-1 " with its trailing space. The visible text starts at 6, where the next two
    // settings begin.
    com::letProperty(*object(com::getProperty(*range(doc, 0, 6), "Font")), "Hidden", true);
    com::letProperty(*object(com::getProperty(*range(doc, 6, 23), "Font")), "ColorIndex", 6);
    com::letProperty(*object(com::getProperty(*range(doc, 6, 23), "Font")), "Underline", 3);

    // Errors of the collections.
    Ptr<Dispatchable> variables = object(com::getProperty(*doc, "Variables"));
    com::callMethod(*variables, "Add", QStringLiteral("offLineKey"), QStringLiteral("37420.52205"));
    // The name differs from offLineKey only in case and still collides, so variable names ignore
    // case.
    EXPECT_EQ(errorOf([&] { com::callMethod(*variables, "Add", QStringLiteral("OFFLINEKEY")); }), kErrVariableExists);
    EXPECT_EQ(errorOf([&] { com::callMethod(*variables, "Item", QStringLiteral("missing")); }), kErrNoSuchMember);
    EXPECT_EQ(errorOf([&] { com::callMethod(*bookmarks, "Item", QStringLiteral("REQ999999")); }), kErrNoSuchMember);
    EXPECT_EQ(errorOf([&] { com::callMethod(*bookmarks, "Add", QStringLiteral("REQ-1"), req); }), kErrBadBookmarkName);
    // The end lies far beyond the text; the call has to raise rather than shorten the range.
    EXPECT_EQ(errorOf([&] { com::callMethod(*doc, "Range", 0, 999); }), kErrValueOutOfRange);

    // Find sees the hidden tag only while the view shows hidden text.
    Ptr<Dispatchable> search = range(doc, 0, 24);
    Ptr<Dispatchable> find = object(com::getProperty(*search, "Find"));
    // A failed search must leave the range usable, because the same Find object is run again
    // below.
    EXPECT_FALSE(com::callMethod(*find, "Execute", QStringLiteral("req-1")).toBool());
    // The window fetched here is a new object, but the setting reaches the Find object made
    // earlier.
    com::letProperty(*object(com::getProperty(*object(com::getProperty(*word, "ActiveWindow")), "View")),
                     "ShowHiddenText", true);
    EXPECT_TRUE(com::callMethod(*find, "Execute", QStringLiteral("req-1")).toBool());
    // A hit moves the searched range onto the match: REQ-1 takes 0 to 5, so the end drops from 24
    // to 5. The lower-case pattern shows that case is ignored.
    EXPECT_EQ(com::getProperty(*search, "End").toLong(), 5);

    com::letProperty(*doc, "TrackRevisions", true);
    const QString path = file(QStringLiteral("Offline.docx"));
    // Named arguments by position (AddToRecentFiles:=False sits fifth).
    std::vector<Variant> args = positionalArguments(
        kSaveAsParameters, {{"FileName", Variant(path)}, {"AddToRecentFiles", Variant(false)}, {"FileFormat", Variant(13)}});
    // The list reaches to the last place used, the fifth. FileName and FileFormat fill the first
    // two, and the places between are marked missing so that the method can tell them from given
    // values.
    ASSERT_EQ(args.size(), 5u);
    EXPECT_TRUE(args[2].isMissing());
    doc->invoke(u"SaveAs", com::InvokeKind::Method, args);
    // A misspelt argument name raises 448 instead of being dropped.
    EXPECT_EQ(errorOf([&] { positionalArguments(kSaveAsParameters, {{"FileNmae", Variant(path)}}); }), 448);
    EXPECT_EQ(com::getProperty(*doc, "SaveFormat").toLong(), 13);
    // Closed first so that Open reads the file; for a path that is still open it would hand back
    // the document in memory.
    com::callMethod(*doc, "Close", false);

    Ptr<Dispatchable> again = object(com::callMethod(*documents(), "Open", path));
    EXPECT_EQ(com::getProperty(*again, "SaveFormat").toLong(), 13);
    EXPECT_TRUE(com::getProperty(*again, "TrackRevisions").toBool());
    Ptr<Dispatchable> bm = object(com::callMethod(*object(com::getProperty(*again, "Bookmarks")), "Item", QStringLiteral("REQ000001")));
    Ptr<Dispatchable> bmRange = object(com::getProperty(*bm, "Range"));
    EXPECT_EQ(com::getProperty(*bmRange, "Text").toString(), QStringLiteral("REQ-1 The pump starts.\xA0"));
    Ptr<Dispatchable> chars = object(com::getProperty(*bmRange, "Characters"));
    // Characters count from 1, unlike range offsets. Item 1 is the hidden R at offset 0, and item
    // 8 is the visible h of "The" at offset 7.
    EXPECT_TRUE(com::getProperty(*object(com::getProperty(*object(com::callMethod(*chars, "Item", 1)), "Font")), "Hidden").toBool());
    EXPECT_FALSE(com::getProperty(*object(com::getProperty(*object(com::callMethod(*chars, "Item", 8)), "Font")), "Hidden").toBool());
    Ptr<Dispatchable> textFont = object(com::getProperty(*range(again, 6, 23), "Font"));
    EXPECT_EQ(com::getProperty(*textFont, "ColorIndex").toLong(), 6);
    EXPECT_EQ(com::getProperty(*textFont, "Underline").toLong(), 3);
    // Looked up in a third spelling, so the reopened file has to keep the case-blind match as
    // well.
    EXPECT_EQ(com::getProperty(*object(com::callMethod(*object(com::getProperty(*again, "Variables")), "Item",
                                                       QStringLiteral("offlinekey"))),
                               "Value")
                  .toString(),
              QStringLiteral("37420.52205"));

    // Undo of the two preceding deletions.
    com::callMethod(*range(again, 0, 6), "Delete");
    com::callMethod(*range(again, 10, 20), "Delete");
    // One call takes back both deletions. The object bm was fetched before them and holds only an
    // id, so it has to find the bookmark again with its full text.
    EXPECT_TRUE(com::callMethod(*again, "Undo", 2).toBool());
    EXPECT_EQ(com::getProperty(*object(com::getProperty(*bm, "Range")), "Text").toString(),
              QStringLiteral("REQ-1 The pump starts.\xA0"));
}

// The collections answer what the document holds now: after edits move the bookmarks, after an
// undo brings one back, and, for a range's collection, after the range itself moves.
TEST_F(WordApplicationTest, BookmarkCollectionsFollowEditsUndoAndTheirRange) {
    Ptr<Dispatchable> doc = object(com::callMethod(*documents(), "Add"));
    // The words lie at 0 to 5, 6 to 10 and 11 to 16. Gamma is added before Alpha so that the order
    // of adding differs from the order in the text.
    com::letProperty(*range(doc, 0, 0), "Text", Variant(QStringLiteral("alpha beta gamma\r")));
    Ptr<Dispatchable> bookmarks = object(com::getProperty(*doc, "Bookmarks"));
    com::callMethod(*bookmarks, "Add", QStringLiteral("Gamma"), range(doc, 11, 16));
    com::callMethod(*bookmarks, "Add", QStringLiteral("Alpha"), range(doc, 0, 5));
    // The index is a Variant, so the same helper looks a bookmark up by position or by name.
    const auto startOf = [&](const Ptr<Dispatchable>& list, const Variant& index) {
        return com::getProperty(*object(com::callMethod(*list, "Item", index)), "Start").toLong();
    };
    const auto nameOf = [&](const Ptr<Dispatchable>& list, int32_t index) {
        return com::getProperty(*object(com::callMethod(*list, "Item", index)), "Name").toString();
    };
    // Item 1 is the bookmark that comes first in the text, not the one added first.
    EXPECT_EQ(nameOf(bookmarks, 1), QStringLiteral("Alpha"));
    // Four characters inserted at 6 move Gamma from 11 to 15, while Alpha, which ends at 5, stays.
    com::letProperty(*range(doc, 6, 6), "Text", Variant(QStringLiteral("new ")));
    EXPECT_EQ(startOf(bookmarks, 2), 15);
    EXPECT_EQ(startOf(bookmarks, QStringLiteral("Gamma")), 15);

    com::callMethod(*object(com::callMethod(*bookmarks, "Item", QStringLiteral("Alpha"))), "Delete");
    EXPECT_EQ(com::getProperty(*bookmarks, "Count").toLong(), 1);
    // Without a count, Undo takes back one step, here the deletion of Alpha, which returns to its
    // place in the order.
    com::callMethod(*doc, "Undo");
    EXPECT_EQ(com::getProperty(*bookmarks, "Count").toLong(), 2);
    EXPECT_EQ(nameOf(bookmarks, 1), QStringLiteral("Alpha"));

    // This range holds only Alpha, since Gamma now runs from 15 to 20. Widening the range to 20
    // must bring Gamma into the collection already fetched.
    Ptr<Dispatchable> part = range(doc, 0, 10);
    Ptr<Dispatchable> inPart = object(com::getProperty(*part, "Bookmarks"));
    EXPECT_EQ(com::getProperty(*inPart, "Count").toLong(), 1);
    com::callMethod(*part, "SetRange", 0, 20);
    EXPECT_EQ(com::getProperty(*inPart, "Count").toLong(), 2);
    EXPECT_EQ(nameOf(inPart, 2), QStringLiteral("Gamma"));

    // Formatting leaves a range's list as it was; a bookmark moved into the range joins it in place order.
    com::callMethod(*part, "SetRange", 0, 10);
    com::letProperty(*object(com::getProperty(*part, "Font")), "Hidden", Variant(true));
    EXPECT_EQ(com::getProperty(*inPart, "Count").toLong(), 1);
    // Adding under a name in use moves that bookmark and makes no second one. Gamma goes to 1 to
    // 3, inside the range and after Alpha at 0.
    com::callMethod(*bookmarks, "Add", QStringLiteral("Gamma"), range(doc, 1, 3));
    EXPECT_EQ(com::getProperty(*inPart, "Count").toLong(), 2);
    EXPECT_EQ(nameOf(inPart, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(nameOf(inPart, 2), QStringLiteral("Gamma"));
    // Three characters inserted at 0 push Gamma's start from 1 to 4; the collection must show the
    // new place.
    com::letProperty(*range(doc, 0, 0), "Text", Variant(QStringLiteral("an ")));
    EXPECT_EQ(startOf(inPart, 2), 4);
}

TEST_F(WordApplicationTest, AnOpenDocumentIsHeldAndNamesItsUser) {
    // Set before the document is saved, because the owner file checked below has to carry this
    // name.
    win::setUserNameOverride(QStringLiteral("alice"));
    const QString path = file(QStringLiteral("Requirements.docx"));
    Ptr<Dispatchable> doc = object(com::callMethod(*documents(), "Add"));
    com::callMethod(*doc, "SaveAs", path);
    // Requirements has 12 letters, and the prefix takes the place of its first two.
    EXPECT_EQ(ownerFilePath(path), file(QStringLiteral("~$quirements.docx")));
    EXPECT_TRUE(win::isFileOpenElsewhere(path));
    // Opening it again (the path in the other separators) gives the open document.
    EXPECT_EQ(object(com::callMethod(*documents(), "Open", QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')))), doc);
    QFile owner(ownerFilePath(path));
    ASSERT_TRUE(owner.open(QIODevice::ReadOnly));
    // The literal is split because a hex escape runs on through hex digits: written as one piece,
    // the a of alice would join \x05 and give the single byte 0x5A.
    EXPECT_EQ(owner.readAll(), QByteArray("\x05" "alice"));
    owner.close();
    // Saved under another name (here as a page, in the same folder) the document lets the old
    // file go, and its owner file names the new one.
    const QString page = file(QStringLiteral("Requirements page.html"));
    // 10 is the save format that the HTML converter reports. The save moves the hold from the old
    // file to the page, so both sides are checked.
    com::callMethod(*doc, "SaveAs", page, 10);
    EXPECT_FALSE(win::isFileOpenElsewhere(path));
    EXPECT_FALSE(QFile::exists(ownerFilePath(path)));
    EXPECT_TRUE(win::isFileOpenElsewhere(page));
    QFile moved(ownerFilePath(page));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("\x05" "alice"));
    moved.close();
    com::callMethod(*doc, "Close", false);
    // Closing has to release the page and remove its owner file, even though nothing is saved.
    EXPECT_FALSE(win::isFileOpenElsewhere(page));
    EXPECT_FALSE(QFile::exists(ownerFilePath(page)));
    // The override was set by this test and not by the fixture, so it is lifted here for the tests
    // that follow.
    win::setUserNameOverride(std::nullopt);

    // Owner-file names by the length of the base name.
    EXPECT_EQ(QFileInfo(ownerFilePath(QStringLiteral("/d/Plan.doc"))).fileName(), QStringLiteral("~$Plan.doc"));
    EXPECT_EQ(QFileInfo(ownerFilePath(QStringLiteral("/d/Offline.doc"))).fileName(), QStringLiteral("~$ffline.doc"));
}

TEST_F(WordApplicationTest, FilesThatAreNoDocumentsAndCallsAfterQuitFail) {
    QFile binary(file(QStringLiteral("old.doc")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The length is given by hand: 8 escaped bytes and 16 characters of text make 24.
    binary.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 binary document", 24));
    binary.close();
    EXPECT_EQ(errorOf([&] { com::callMethod(*documents(), "Open", binary.fileName()); }), kErrUnreadableFile);
    // A file that does not exist has its own error, distinct from one that is there but cannot be
    // read.
    EXPECT_EQ(errorOf([&] { com::callMethod(*documents(), "Open", file(QStringLiteral("none.docx"))); }), kErrFileNotFound);

    // Fetched before Quit on purpose: the last check shows that objects handed out earlier stop
    // working too.
    Ptr<Dispatchable> docs = documents();
    const QString held = file(QStringLiteral("held.docx"));
    com::callMethod(*object(com::callMethod(*docs, "Add")), "SaveAs", held);
    ASSERT_TRUE(win::isFileOpenElsewhere(held));
    com::callMethod(*word, "Quit", false);
    // The test still holds the application, so the file is let go by Quit itself and not by the
    // destructor.
    EXPECT_FALSE(win::isFileOpenElsewhere(held));
    EXPECT_FALSE(QFile::exists(ownerFilePath(held)));
    // Calls on the application and on the older collection both end in 462, since the quit flag is
    // in the session they share.
    EXPECT_EQ(errorOf([&] { com::getProperty(*word, "Version"); }), 462);
    EXPECT_EQ(errorOf([&] { com::getProperty(*docs, "Count"); }), 462);
}

TEST_F(WordApplicationTest, FaultSwitchesFailAMemberOnItsNthCallAndCreation) {
    wordEnvironment().logCalls = true;
    // The 2 picks the second call alone: a.docx is saved, b.docx fails and c.docx is saved again.
    wordEnvironment().faults[QStringLiteral("Document.SaveAs")] = {2, kErrCannotSave, QStringLiteral("disk full")};
    Ptr<Dispatchable> doc = object(com::callMethod(*documents(), "Add"));
    com::callMethod(*doc, "SaveAs", file(QStringLiteral("a.docx")));
    EXPECT_EQ(errorOf([&] { com::callMethod(*doc, "SaveAs", file(QStringLiteral("b.docx"))); }), kErrCannotSave);
    com::callMethod(*doc, "SaveAs", file(QStringLiteral("c.docx")));
    // The fault has to strike before anything is written.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("b.docx"))));
    // The log counts the failed call as well, which makes three.
    EXPECT_EQ(std::count(wordEnvironment().callLog.begin(), wordEnvironment().callLog.end(), QStringLiteral("Document.SaveAs")), 3);

    // Affects new objects only, so it is tested last, with an application of this test already
    // running.
    wordEnvironment().refuseCreation = true;
    EXPECT_EQ(errorOf([] { com::createObject(u"Word.Application"); }), com::kErrCantCreateObject);
}

TEST_F(WordApplicationTest, MacroItemsAreCopiedBetweenFilesAndDeleted) {
    const QString templ = file(QStringLiteral("vloffline97.dot"));
    const QString target = file(QStringLiteral("copy.docx"));
    DocumentContent source = DocumentContent::blank();
    source.macroItems = {QStringLiteral("Globals"), QStringLiteral("AutoOpen")};
    source.commandBars = {QStringLiteral("Dunmore ToolBar")};
    // Source and target are written as closed files in different formats, so the copies below go
    // through reading and rewriting the target.
    writeDocx(source, templ, kFormatXmlDocumentMacroEnabled);
    DocumentContent plain = DocumentContent::blank();
    writeDocx(plain, target, kFormatXmlDocument);

    com::callMethod(*word, "OrganizerCopy", templ, target, QStringLiteral("AutoOpen"), 3);
    com::callMethod(*word, "OrganizerCopy", templ, target, QStringLiteral("Dunmore ToolBar"), 2);
    // Fails on the source, before the target is read, so the target keeps what the two copies put
    // there.
    EXPECT_EQ(errorOf([&] { com::callMethod(*word, "OrganizerCopy", templ, target, QStringLiteral("Missing"), 3); }),
              kErrNoSuchMember);
    // Only the named item crosses over; Globals stays behind in the source.
    EXPECT_THAT(readDocx(target).macroItems, testing::ElementsAre(QStringLiteral("AutoOpen")));
    EXPECT_EQ(readDocx(target).fileFormat, kFormatXmlDocument);  // items do not change the format

    // On an open document the items change in memory and go with its next save.
    Ptr<Dispatchable> doc = object(com::callMethod(*documents(), "Open", target));
    com::callMethod(*word, "OrganizerDelete", target, QStringLiteral("AutoOpen"), 3);
    // The file on disk still holds AutoOpen at this point. The second delete fails because the
    // organizer works on the open document.
    EXPECT_EQ(errorOf([&] { com::callMethod(*word, "OrganizerDelete", target, QStringLiteral("AutoOpen"), 3); }),
              kErrNoSuchMember);
    // Unlike the closes with false, this one saves, which is what carries the deletion into the
    // file.
    com::callMethod(*doc, "Close", -1);
    const DocumentContent saved = readDocx(target);
    EXPECT_TRUE(saved.macroItems.empty());
    EXPECT_THAT(saved.commandBars, testing::ElementsAre(QStringLiteral("Dunmore ToolBar")));
}

TEST_F(WordApplicationTest, SavesFilteredHtmlByTheConverterOfItsVersion) {
    Ptr<Dispatchable> converters = object(com::getProperty(*word, "FileConverters"));
    ASSERT_EQ(com::getProperty(*converters, "Count").toLong(), 1);
    Ptr<Dispatchable> html = object(com::callMethod(*converters, "Item", 1));
    EXPECT_EQ(com::getProperty(*html, "ClassName").toString(), QStringLiteral("HTML"));
    EXPECT_EQ(com::getProperty(*html, "SaveFormat").toLong(), 10);
    wordEnvironment().fileConverters.clear();
    // The collection is fetched anew after the clearing and must be empty, not an error.
    EXPECT_EQ(com::getProperty(*object(com::getProperty(*word, "FileConverters")), "Count").toLong(), 0);

    // Set before the save, because the version decides the markup: 8.0 gives the upper-case tags
    // expected below.
    wordEnvironment().version = QStringLiteral("8.0");
    Ptr<Dispatchable> doc = object(com::callMethod(*documents(), "Add"));
    com::letProperty(*range(doc, 0, 0), "Text", Variant(QStringLiteral("Requirement\r")));
    Ptr<Dispatchable> links = object(com::getProperty(*doc, "Hyperlinks"));
    // 0 to 11 covers the word without its paragraph mark, so the link must close before the
    // paragraph does.
    com::callMethod(*links, "Add", range(doc, 0, 11), QStringLiteral("http://host/req?BookMark=REQ000001"), QString());
    EXPECT_EQ(com::getProperty(*links, "Count").toLong(), 1);
    const QString page = file(QStringLiteral("Plan.htm"));
    com::callMethod(*doc, "SaveAs", page, 10);
    QFile saved(page);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_THAT(saved.readAll().toStdString(), testing::HasSubstr("<P><A HREF=\"http://host/req?BookMark=REQ000001\">Requirement</A></P>"));
    EXPECT_EQ(com::getProperty(*doc, "SaveFormat").toLong(), 10);
}

TEST(FilteredHtml, WritesAnchorsLinksTablesAndPictureFiles) {
    DocumentContent content = DocumentContent::blank();
    DocumentModel& m = *content.body;
    m.clearUndo();
    TextRange(content.body, {0, 0}).setText(QStringLiteral("Intro \xE9 <x> & \"q\"\r"));
    // One before the end, so that the document's last character stays behind the inserted table
    // text.
    const int32_t tableStart = m.length() - 1;
    // Each cell is a letter and an end mark. The literal is split so that the b is not read as
    // part of the hex escape.
    m.insert(tableStart, QStringLiteral("a\x07" "b\x07"));
    Table table;
    // The spans include the end marks: two cells of two characters each, in one row. The text has
    // to be in the model before they can refer to it.
    table.cells = {{{tableStart, tableStart + 2}, {}}, {{tableStart + 2, tableStart + 4}, {}}};
    table.rowCellCounts = {2};
    table.rowProperties = {{}};
    m.addTable(table);
    // Computed again, since the table text has moved the end of the document.
    const int32_t pictures = m.length() - 1;
    m.insert(pictures, QString(2, QChar(kPictureMark)));
    for (int i = 0; i < 2; ++i) {
        Anchor a;
        a.kind = AnchorKind::InlinePicture;
        // Each anchor sits on its own mark character, and its imagePart must equal the name of the
        // part pushed below for the picture to be found.
        a.position = pictures + i;
        a.imagePart = i == 0 ? QStringLiteral("word/media/image1.png") : QStringLiteral("word/media/image2.gif");
        m.addAnchor(a);
        content.parts.push_back({a.imagePart, QByteArray(i == 0 ? "\x89PNG" : "GIF89a")});
    }
    // Covers the same five characters as the link added next, so the output shows the order of the
    // two: the named anchor is closed before the link opens.
    m.setBookmark(QStringLiteral("REQ000001"), {0, 5});
    Field link;
    link.hyperlink = true;
    // Holds both an ampersand and single quotes; in the attribute the first must be escaped and
    // the quotes may stay.
    link.address = QStringLiteral("javascript:window.location.href='x?BookMark=REQ000001&DocKey=7'");
    link.screenTip = QStringLiteral("Go to requirement properties");
    link.target = QStringLiteral("ContentFrame");
    link.span = {0, 5};
    m.addField(link);
    // Starts exactly where the table does. Its anchor has to land inside the first cell's
    // paragraph, not before the table.
    m.setBookmark(QStringLiteral("REQ000002"), {tableStart, tableStart + 4});

    const QString folder = QDir(testing_env::processFolder()).filePath(QStringLiteral("html"));
    QDir().mkpath(folder);
    const QString page = QDir(folder).filePath(QStringLiteral("Plan.html"));
    writeFilteredHtml(content, page, false);
    QString lint;
    // With --noout the tool prints nothing but its messages, so the output has to be empty as well
    // as the exit code 0.
    EXPECT_TRUE(run(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), page}, &lint))
        << lint.toStdString();
    EXPECT_TRUE(lint.isEmpty()) << lint.toStdString();
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("<a name=\"REQ000001\"></a><a href=\"javascript:window.location.href='x?BookMark=REQ000001&amp;DocKey=7'\" title=\"Go to requirement properties\" target=\"ContentFrame\">"));
    // The character \xE9 is written as its decimal number, 233, which keeps the page free of
    // non-ASCII bytes here.
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Intro</a> &#233; &lt;x&gt; &amp; &quot;q&quot;"));
    // The cell end marks must not show up in the text of the page.
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("<tr><td><p><a name=\"REQ000002\"></a>a</p>\n</td><td><p>b</p>\n</td></tr>"));
    // Pictures are renamed by order, image1.png to image001.png, and keep their extensions. The
    // folder takes its name from the page.
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("<img src=\"Plan_files/image001.png\"><img src=\"Plan_files/image002.gif\">"));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("Plan_files/image001.png"))));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("Plan_files/image002.gif"))));

    // The oldest converter writes upper-case markup.
    std::vector<std::pair<QString, QByteArray>> files;
    // This form returns the page and puts the pictures in files; the folder name is passed in for
    // the links. The content is the one used above, so only the flag changes the case of the tags.
    EXPECT_THAT(filteredHtml(content, QStringLiteral("Plan_files"), true, &files).toStdString(),
                testing::HasSubstr("<A HREF=\"javascript:"));
}

}  // namespace
}  // namespace office
