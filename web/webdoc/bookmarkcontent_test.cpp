// Reading requirement bookmarks of edited documents on the word processor:
// the tag, the text, and whether the content holds more than plain text.

#include "bookmarkcontent.h"
#include "errorids.h"
#include "offlinekey.h"
#include "testing/worddocumenttest.h"

#include "vb/datefunctions.h"

#include <QDateTime>

#include <ctime>

namespace vlwebdoc {
namespace {

using testing::cell;
using testing::hiddenRun;
using testing::paragraph;
using testing::run;
using testing::table;

// The default postfix character, 160 in code page 1252, as UTF-8 because the runs are assembled as
// XML bytes.
const QByteArray kNbsp = QString(QChar(160)).toUtf8();
const QByteArray kTab = "<w:r><w:tab/></w:r>";

// The state keeps its defaults, so U+00A0 is the postfix character and tracing is off in these
// tests.
class BookmarkContentTest : public testing::WordDocumentTest {
protected:
    // Looks the bookmark up in the document open at the time of the call, so loops call it again
    // after each open().
    ObjectPtr bookmark(const char* name = "REQ000001") {
        return call(object(doc, "Bookmarks"), "Item", QString::fromLatin1(name)).toObject();
    }
    // Word's Find passes over hidden text that the window does not show, so the tests of
    // requirementText need this to have their tag found.
    void showHidden() { let(object(object(word, "ActiveWindow"), "View"), "ShowHiddenText", true); }
    ApplicationState state;
};

TEST_F(BookmarkContentTest, TagIsTheLeadingHiddenRunUpToItsFirstBlank) {
    struct Case {
        QByteArray runs;
        QString tag;
    };
    // The cases cover a hidden tag with its blank, no hidden text, hidden text running on past the
    // blank, a tag without a blank, and a tag cut off by visible text. In the last two the postfix
    // character inside the tag disappears, giving SR3, while a leading tab stays, as only blanks
    // are trimmed.
    for (const Case& c : {Case{hiddenRun("SR1 ") + run("The text"), QStringLiteral("SR1")},
                          Case{run("SR1 ") + run("The text"), QString()},
                          Case{hiddenRun("SR1 and more hidden") + run(" text"), QStringLiteral("SR1")},
                          Case{hiddenRun("SR12"), QStringLiteral("SR12")},
                          Case{hiddenRun("SR") + run("5 text"), QStringLiteral("SR")},
                          Case{hiddenRun("SR" + kNbsp + "3 ") + run("text"), QStringLiteral("SR3")},
                          Case{"<w:r><w:rPr><w:vanish/></w:rPr><w:tab/></w:r>" + hiddenRun("SR4 ") + run("text"), QStringLiteral("\tSR4")}}) {
        open(paragraph("REQ000001", c.runs));
        EXPECT_EQ(BookmarkContent::requirementTag(state, bookmark()), c.tag) << c.runs.constData();
    }
}

TEST_F(BookmarkContentTest, TagMayBeAdmitsEveryTagTheHiddenCharactersCanShow) {
    // Each text hidden up to each of its characters: the tag read is one tagMayBe admits.
    for (const QByteArray& text : {QByteArray("SR12 The text"), "SR" + kNbsp + "3 The text", QByteArray(" SR4 text"), QByteArray("SR5")}) {
        // The split position k counts characters, so the bytes are decoded first. Cutting the
        // UTF-8 itself could divide the two bytes of U+00A0.
        const QString whole = QString::fromUtf8(text);
        for (qsizetype k = 0; k <= whole.size(); ++k) {
            open(paragraph("REQ000001", hiddenRun(whole.left(k).toUtf8()) + run(whole.mid(k).toUtf8())));
            const QString tag = BookmarkContent::requirementTag(state, bookmark());
            // An empty tag is left out because tagMayBe does not offer empty tags to its
            // predicate.
            if (!tag.isEmpty()) {
                EXPECT_TRUE(BookmarkContent::tagMayBe(whole, state.postfixChar(), [&](const QString& t) { return t == tag; }))
                    << text.constData() << " hidden up to " << k << ": " << tag.toStdString();
            }
        }
    }
    const auto asked = [](const QString& wanted) { return [wanted](const QString& t) { return t == wanted; }; };
    const QChar postfix = state.postfixChar();
    // SR1 is admitted although the text reads SR12, since the hidden run may end after the 1.
    // "The" stands behind the first blank and is refused.
    EXPECT_TRUE(BookmarkContent::tagMayBe(QStringLiteral("SR12 The text"), postfix, asked(QStringLiteral("SR1"))));
    EXPECT_TRUE(BookmarkContent::tagMayBe(QStringLiteral("SR") + QChar(160) + QStringLiteral("3 text"), postfix, asked(QStringLiteral("SR3"))));
    EXPECT_FALSE(BookmarkContent::tagMayBe(QStringLiteral("SR12 The text"), postfix, asked(QStringLiteral("The"))));
    EXPECT_FALSE(BookmarkContent::tagMayBe(QStringLiteral("SR12 The text"), postfix, asked(QString())));
    // The blank comes first here, so the only leading part trims to nothing and SR4 is refused.
    // "SR5" has no blank and is admitted without asking the predicate, whatever tag is wanted.
    EXPECT_FALSE(BookmarkContent::tagMayBe(QStringLiteral(" SR4 text"), postfix, asked(QStringLiteral("SR4"))));
    EXPECT_TRUE(BookmarkContent::tagMayBe(QStringLiteral("SR5"), postfix, asked(QStringLiteral("anything"))));
}

TEST_F(BookmarkContentTest, TextFollowsTheTagAndLosesItsPostfixCharacters) {
    struct Case {
        QByteArray runs;
        QString tag;
        QString text;
    };
    // Postfix characters go only at the end: the two inside "Price 100 EUR" stay and the closing
    // one is dropped. Trailing blanks are trimmed, but a tab or a thin space (U+2009) is kept. The
    // tag ZZ9 is not in the text, so the whole range comes back, SR1 included. A text of nothing
    // but the postfix character becomes empty.
    for (const Case& c : {Case{hiddenRun("SR1 ") + run("The text"), QStringLiteral("SR1"), QStringLiteral("The text")},
                          Case{hiddenRun("SR1 ") + run("The text" + kNbsp + kNbsp), QStringLiteral("SR1"), QStringLiteral("The text")},
                          Case{hiddenRun("SR1 ") + run("The" + kNbsp + "text" + kNbsp), QStringLiteral("SR1"), QStringLiteral("The") + QChar(160) + QStringLiteral("text")},
                          Case{hiddenRun("SR1 ") + run("Price" + kNbsp + "100" + kNbsp + "EUR" + kNbsp), QStringLiteral("SR1"),
                               QStringLiteral("Price") + QChar(160) + QStringLiteral("100") + QChar(160) + QStringLiteral("EUR")},
                          Case{hiddenRun("SR1 ") + kTab + run("Indented  "), QStringLiteral("SR1"), QStringLiteral("\tIndented")},
                          Case{hiddenRun("SR1 ") + run("Ends with a tab") + kTab, QStringLiteral("SR1"), QStringLiteral("Ends with a tab\t")},
                          Case{hiddenRun("SR1 ") + run("Narrow" + QString(QChar(0x2009)).toUtf8()), QStringLiteral("SR1"),
                               QStringLiteral("Narrow") + QChar(0x2009)},
                          Case{hiddenRun("SR1 ") + run("Keeps" + kNbsp + "inner"), QStringLiteral("SR1"), QStringLiteral("Keeps") + QChar(160) + QStringLiteral("inner")},
                          Case{hiddenRun("SR1 ") + run("The text"), QStringLiteral("ZZ9"), QStringLiteral("SR1 The text")},
                          Case{hiddenRun("SR1 ") + run(kNbsp), QStringLiteral("SR1"), QString()}}) {
        open(paragraph("REQ000001", c.runs));
        showHidden();
        // Finding the tag and moving the range must leave the document itself unchanged, so its
        // text is compared before and after the call.
        const QString before = documentText();
        EXPECT_EQ(BookmarkContent::requirementText(state, bookmark(), c.tag), c.text) << c.runs.constData();
        EXPECT_EQ(documentText(), before);
    }
}

TEST_F(BookmarkContentTest, NonTextContentIsFoundByKind) {
    const QByteArray numbered = "<w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>";
    const QByteArray listItem = "<w:p>" + numbered + "<w:bookmarkStart w:id=\"1\" w:name=\"REQ000001\"/>" + run("First item") +
                                "<w:bookmarkEnd w:id=\"1\"/></w:p>";
    // The bookmark starts after "Lead ", so the paragraph's text does not begin with the
    // bookmark's text and the numbering is not counted as its content.
    const QByteArray partOfListItem = "<w:p>" + numbered + run("Lead ") + "<w:bookmarkStart w:id=\"1\" w:name=\"REQ000001\"/>" +
                                      run("inner part") + "<w:bookmarkEnd w:id=\"1\"/></w:p>";
    // Two list paragraphs make the total 2, which skips the exception for a single one and answers
    // true from the counts alone.
    const QByteArray twoItems = "<w:p>" + numbered + "<w:bookmarkStart w:id=\"1\" w:name=\"REQ000001\"/>" + run("One") + "</w:p><w:p>" +
                                numbered + run("Two") + "<w:bookmarkEnd w:id=\"1\"/></w:p>";
    const QByteArray floating = "<w:r><w:drawing><wp:anchor xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                                "distT=\"0\"><wp:extent cx=\"1\" cy=\"1\"/></wp:anchor></w:drawing></w:r>";
    // The anchor sits in the second paragraph, which starts inside the bookmark. That is enough,
    // even though the bookmark ends before the paragraph mark.
    const QByteArray shapeLater = "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"REQ000001\"/>" + run("first") + "</w:p><w:p>" + run("second") +
                                  floating + "<w:bookmarkEnd w:id=\"1\"/></w:p>";
    const QByteArray inCell = table("<w:tr><w:tc><w:p><w:bookmarkStart w:id=\"1\" w:name=\"REQ000001\"/>" + run("in one cell") +
                                    "<w:bookmarkEnd w:id=\"1\"/></w:p></w:tc>" + cell("b") + "</w:tr>");
    // The bookmark opens in the first cell and closes in the second, so the range holds two cells
    // and counts as a table; inCell stays within one and does not.
    const QByteArray overCells = table("<w:tr><w:tc><w:p><w:bookmarkStart w:id=\"1\" w:name=\"REQ000001\"/>" + run("a") + "</w:p></w:tc><w:tc><w:p>" +
                                       run("b") + "<w:bookmarkEnd w:id=\"1\"/></w:p></w:tc></w:tr>");
    struct Case {
        const char* what;
        QByteArray body;
        bool nonText;
    };
    // In the case of the bookmark short of its paragraph's end, both start at the same position
    // but the paragraph mark lies outside the bookmark, so the shape is not counted. The shape
    // outside is anchored in a paragraph that starts after the bookmark's end.
    for (const Case& c : {Case{"plain", paragraph("REQ000001", run("Plain text")), false},
                          Case{"hyperlink", paragraph("REQ000001", "<w:hyperlink w:anchor=\"x\">" + run("link") + "</w:hyperlink>"), true},
                          Case{"field", paragraph("REQ000001", "<w:fldSimple w:instr=\" PAGE \">" + run("1") + "</w:fldSimple>"), true},
                          Case{"footnote", paragraph("REQ000001", run("note") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>"), true},
                          Case{"whole numbered paragraph", listItem, true},
                          Case{"part of a numbered paragraph", partOfListItem, false},
                          Case{"two list paragraphs", twoItems, true},
                          Case{"floating shape in a later paragraph", shapeLater, true},
                          Case{"floating shape, bookmark short of its paragraph's end", paragraph("REQ000001", run("shape") + floating), false},
                          Case{"shape outside", paragraph("REQ000001", run("text")) + "<w:p>" + run("x") + floating + "</w:p>", false},
                          Case{"inside one cell", inCell, false},
                          Case{"over two cells", overCells, true}}) {
        open(c.body, true);
        EXPECT_EQ(BookmarkContent::hasNonTextInfo(state, bookmark(), doc), c.nonText) << c.what;
    }
}

TEST_F(BookmarkContentTest, ContainsTableOnlyBeyondOneCell) {
    open(table("<w:tr>" + cell("a") + cell("b") + "</w:tr>") + "<w:p>" + run("after") + "</w:p>");
    const ObjectPtr all = call(doc, "Range").toObject();
    const ObjectPtr whole = object(call(object(all, "Tables"), "Item", 1).toObject(), "Range");
    // This range is exactly the first cell. Neither end reaches beyond the cell, so equal bounds
    // must answer false.
    const ObjectPtr first = object(call(object(whole, "Cells"), "Item", 1).toObject(), "Range");
    const int32_t end = get(all, "End").toLong();
    EXPECT_FALSE(BookmarkContent::containsTable(first));
    EXPECT_TRUE(BookmarkContent::containsTable(whole));
    EXPECT_FALSE(BookmarkContent::containsTable(nullptr));
    // The final paragraph mark takes the last position, so end - 3 to end - 1 is the "er" of
    // "after", plain text behind the table.
    EXPECT_FALSE(BookmarkContent::containsTable(call(doc, "Range", end - 3, end - 1).toObject()));
}

TEST_F(BookmarkContentTest, FailuresRaiseTheMembersOwnErrors) {
    // Answers the number of the com::Error that f raises, or 0 if it raises nothing, which then
    // differs from the expected number. Any other exception passes through and fails the test.
    const auto numberOf = [](const auto& f) {
        try {
            f();
        } catch (const com::Error& e) {
            return e.number();
        }
        return 0;
    };
    // A null bookmark makes the first property read fail inside each member, which must replace
    // that error with its own number.
    EXPECT_EQ(numberOf([&] { BookmarkContent::requirementTag(state, nullptr); }), com::objectError(kErrRequirementTag));
    EXPECT_EQ(numberOf([&] { BookmarkContent::requirementText(state, nullptr, QStringLiteral("x")); }), com::objectError(kErrRequirementText));
    EXPECT_EQ(numberOf([&] { BookmarkContent::hasNonTextInfo(state, nullptr, nullptr); }), com::objectError(kErrNonTextInfo));
}

TEST(UniversalTime, EachDateTakesTheZoneRulesOfThatDate) {
    const QByteArray previous = qgetenv("TZ");
    // The zone is set for the whole process, and tzset() makes the C library take up the new value
    // before the first conversion.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // Berlin is one hour ahead of universal time in January and two in July. The July case also
    // crosses midnight: 00:30:05 becomes 22:30:05 of the day before.
    for (const auto& [local, hours] : {std::pair{QDateTime(QDate(2026, 1, 15), QTime(12, 0, 0)), 1},
                                       std::pair{QDateTime(QDate(2026, 7, 15), QTime(0, 30, 5)), 2}}) {
        const com::Date universal = OfflineKey::toUniversalTime(com::Date::fromParts(local.date(), local.time()));
        EXPECT_EQ(universal.toDateTime(), local.addSecs(-3600 * hours)) << local.toString().toStdString();
    }
    // A null array means TZ was not set at all, which differs from set but empty, so it is removed
    // rather than written back. The second tzset() gives later tests in this process their zone
    // again.
    previous.isNull() ? qunsetenv("TZ") : qputenv("TZ", previous);
    tzset();
}

}  // namespace
}  // namespace vlwebdoc
