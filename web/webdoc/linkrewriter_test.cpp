// Requirement links in a working copy, on the word processor: the tag
// refresh, the hyperlinks by the shape of the requirement's range, the link
// address, and the anchor fix of the oldest converter's HTML.

#include "bookmarknames.h"
#include "linkrewriter.h"
#include "namebookmark.h"
#include "testing/worddocumenttest.h"

#include "com/activation.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using testing::cell;
using testing::paragraph;
using testing::run;
using testing::table;
using WordDocumentTest = testing::WordDocumentTest;

// Covers a tag that is shorter or longer than the new one and the two texts without a tag to
// replace, and checks that bookmark and following paragraph survive the edit.
TEST_F(WordDocumentTest, TagRefreshReplacesOnlyTheTagAndKeepsTheWholeRange) {
    testing::SampleWithDocuments sample(repository::Engine::SQLite);
    const ObjectPtr requirement = sample.firstRequirementOf(QStringLiteral("Core Requirements"));
    const QString tag = call(requirement, "Tag", 2).toString();
    // With an empty tag the expected texts would not show whether anything was inserted.
    ASSERT_FALSE(tag.isEmpty());
    struct Case {
        QByteArray runs;
        QString after;
    };
    // The last two cases stay unchanged for different reasons: one text begins with a blank, so
    // the tag has no length; the other has no character below 33, as the bookmark ends before the
    // paragraph mark.
    for (const Case& c : {Case{run("X The text"), tag + QStringLiteral(" The text")},
                          Case{run("LONGERTAG123 The text"), tag + QStringLiteral(" The text")},
                          Case{run(" begins with a blank"), QStringLiteral(" begins with a blank")},
                          Case{run("NoBlankAtAll"), QStringLiteral("NoBlankAtAll")}}) {
        open(paragraph("REQ000001", c.runs) + "<w:p>" + run("after") + "</w:p>");
        const ObjectPtr range = bookmarkRange("REQ000001");
        LinkRewriter::updateTagText(requirement, range);
        EXPECT_EQ(text(range), c.after);
        // The bookmark is fetched anew by name: it must span the changed text as well, not only
        // the range object that was passed in.
        EXPECT_EQ(text(bookmarkRange("REQ000001")), c.after);
        EXPECT_TRUE(documentText().startsWith(c.after + QStringLiteral("\rafter")));
    }
}

// Goes through three shapes in turn, opening a new document for each: text with its paragraph
// mark, text with a field, and part of a table. The texts of the links show which extent was
// chosen.
TEST_F(WordDocumentTest, HyperlinksFollowTheShapeOfTheRequirement) {
    const QString address = LinkRewriter::requirementLinkAddress(QStringLiteral("http://w/r"), QStringLiteral("REQ000001"), 7);
    // Plain text: the closing paragraph mark leaves the range, the text is linked.
    open(paragraph("REQ000001", run("SR1 Plain text")) + "<w:p>" + run("after") + "</w:p>");
    // The text has 14 characters, so the range runs from 0 to 15 and takes in the paragraph mark.
    ObjectPtr range = call(doc, "Range", 0, int32_t(QStringLiteral("SR1 Plain text").size()) + 1).toObject();
    LinkRewriter::addReqHyperlink(doc, range, address);
    EXPECT_EQ(links(), QStringList{QStringLiteral("SR1 Plain text")});
    // The mark was deleted from the document, so the next paragraph now follows directly.
    EXPECT_TRUE(documentText().startsWith(QStringLiteral("SR1 Plain textafter")));
    const QString page = folders.publish() + QStringLiteral("/plain.html");
    call(doc, "SaveAs", page, 10);
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // In the saved page the screen tip appears as the title and the frame as the target of the
    // anchor.
    EXPECT_THAT(html.readAll().toStdString(),
                ::testing::HasSubstr("title=\"Go to requirement properties\" target=\"ContentFrame\">SR1 Plain text</a>"));
    // A field in the range: only the tag.
    open(paragraph("REQ000001", run("SR2 See page ") + "<w:fldSimple w:instr=\" PAGEREF x \"><w:r><w:t>3</w:t></w:r></w:fldSimple>"));
    LinkRewriter::addReqHyperlink(doc, bookmarkRange("REQ000001"), address);
    EXPECT_EQ(links(), QStringList{QStringLiteral("SR2")});
    // Three cells of a larger table, one empty: a link per filled cell.
    open(table("<w:tr>" + cell("a1") + cell("") + cell("c1") + "</w:tr><w:tr>" + cell("a2") + cell("b2") + cell("c2") + "</w:tr>") +
         "<w:p/>");
    const QString all = documentText();
    // The 3 covers "c1" and its cell mark. The range then ends in a cell mark and holds three of
    // the table's six cells, which leads to the links per cell.
    range = call(doc, "Range", 0, int32_t(all.indexOf(QStringLiteral("c1")) + 3)).toObject();
    LinkRewriter::addReqHyperlink(doc, range, address);
    EXPECT_EQ(links(), (QStringList{QStringLiteral("a1"), QStringLiteral("c1")}));
}

// Runs updateNameBookMarkForReq over combinations of flags and existing bookmarks, checking the
// reported change, the name bookmark and the text around it.
TEST_F(WordDocumentTest, NameBookmarksFollowTheRequirementsFlags) {
    testing::SampleWithDocuments sample(repository::Engine::SQLite);
    const ObjectPtr requirement = sample.firstRequirementOf(QStringLiteral("Core Requirements"));
    const QString bm = get(requirement, "Bookmark").toString();
    // The name bookmark shares the digits of the text bookmark: REQ000001 goes with VLN000001.
    const QString vln = QStringLiteral("VLN") + bm.mid(3);
    const QString tag = call(requirement, "Tag", 2).toString();
    const QString name = get(requirement, "Name").toString();
    // Character 160, the no-break space, closes the refreshed name text.
    const QChar postfix(160);
    const QByteArray textParagraph = "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"" + bm.toLatin1() + "\"/>" + run("TAG Text") +
                                     "<w:bookmarkEnd w:id=\"1\"/></w:p>";
    const QByteArray nameParagraph = "<w:p><w:bookmarkStart w:id=\"2\" w:name=\"" + vln.toLatin1() + "\"/>" + run("TAG Old name") +
                                     "<w:bookmarkEnd w:id=\"2\"/></w:p>";
    struct Case {
        const char* what;
        int32_t flags;
        bool withName, withText;
        bool changed;
        const char* nameText;  // the name bookmark's text afterwards; nullptr: none
    };
    const QString refreshed = tag + u' ' + name + postfix;
    // Bit 8 decides whether a name bookmark is wanted: clear, an existing one goes. Bit 16 decides
    // whether an existing one is rewritten: 24 is 8 + 16 and refreshes it, 8 alone leaves the old
    // text. If it is wanted but absent, it is made from the text bookmark; with neither bookmark
    // nothing happens.
    const std::vector<Case> cases = {
        {"bit 8 clear, no name bookmark", 0, false, true, false, nullptr},
        {"bit 8 clear, name bookmark", 0, true, true, true, nullptr},
        {"bits 8 and 16, name bookmark", 24, true, true, true, "refreshed"},
        {"bit 8 without 16, name bookmark", 8, true, true, false, "TAG Old name"},
        {"bit 8, text bookmark only", 8, false, true, true, "refreshed"},
        {"bit 8, neither bookmark", 8, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh document, whereas the requirement object is shared and has its
        // flags overwritten.
        open((c.withName ? nameParagraph : QByteArray()) + (c.withText ? textParagraph : QByteArray("<w:p>") + run("nothing") + "</w:p>"));
        let(requirement, "TableFlag", c.flags);
        ApplicationState state;
        state.m_oWord = word;
        // Starts as the opposite of the expected value, so the check passes only if the call sets
        // it.
        bool changed = !c.changed;
        NameBookmark::updateNameBookMarkForReq(state, requirement, object(doc, "Bookmarks"), changed);
        EXPECT_EQ(changed, c.changed) << c.what;
        const bool exists = call(object(doc, "Bookmarks"), "Exists", vln).toBool();
        EXPECT_EQ(exists, c.nameText != nullptr) << c.what;
        // The entry "refreshed" selects the text built above from tag, name and postfix; another
        // entry is compared as it stands.
        if (c.nameText && exists) {
            const QString expected = QString::fromLatin1(c.nameText) == QStringLiteral("refreshed") ? refreshed : QString::fromLatin1(c.nameText);
            EXPECT_EQ(text(bookmarkRange(vln.toLatin1().constData())), expected) << c.what;
        }
        if (c.withText && c.nameText && !c.withName) {
            // Inserted in front: the text bookmark now starts after the name, the postfix and a blank.
            EXPECT_EQ(text(bookmarkRange(bm.toLatin1().constData())), QStringLiteral("TAG Text")) << c.what;
            EXPECT_TRUE(documentText().startsWith(refreshed + QStringLiteral(" TAG Text"))) << documentText().toStdString();
        }
        // Not only the bookmark but also the name text it covered must be gone.
        if (!c.nameText && c.withName) {
            EXPECT_FALSE(documentText().contains(QStringLiteral("Old name"))) << c.what;
        }
    }
}

// Besides the answer, checks the side effect on the range passed in: it is cut down to its last
// character whether the answer is yes or no.
TEST_F(WordDocumentTest, TheLastCharacterTestNarrowsTheRange) {
    open(paragraph("REQ000001", run("SR1 Text\xc2\xa0")) + table("<w:tr>" + cell("a") + cell("b") + cell("c") + "</w:tr>") + "<w:p>" +
         run("plain") + "</w:p>");
    ApplicationState state;
    struct Case {
        QString text;  // the range ends with this text's end
        bool yes;
    };
    const QString all = documentText();
    for (const Case& c : {Case{QStringLiteral("SR1 Text\u00a0"), true}, Case{QStringLiteral("a\u0007"), true}, Case{QStringLiteral("plain"), false}}) {
        // Text offsets serve as range positions here. The first case is 9 characters long at
        // offset 0, so the range runs from 0 to 9 and must come back as 8 to 9.
        const int32_t end = int32_t(all.indexOf(c.text) + c.text.size());
        const ObjectPtr range = call(doc, "Range", 0, end).toObject();
        EXPECT_EQ(BookmarkNames::isLastCharTabelBoundaryOrReqPostfix(state, range), c.yes) << c.text.toStdString();
        EXPECT_EQ(get(range, "Start").toLong(), end - 1);
        EXPECT_EQ(get(range, "End").toLong(), end);
    }
}

// Checks the address from the inside out: the target with its parameters, the wrapping as a
// script, and which base URLs are accepted.
TEST(LinkAddressTest, ParametersAreEncodedAndTheAddressCannotLeaveItsString) {
    // The target's "&" appears as \x26 and the closing quote of the script string ends the
    // address.
    EXPECT_EQ(LinkRewriter::requirementLinkAddress(QStringLiteral("http://web/req"), QStringLiteral("REQ000001"), 12),
              QStringLiteral("javascript:window.location.href='http://web/req?BookMark=REQ000001\\x26DocKey=12'"));
    // A base with a query takes the parameters after "&"; every "%" is encoded
    // once more, as the browser decodes the address before running it.
    EXPECT_EQ(LinkRewriter::requirementLinkTarget(QStringLiteral("http://web/a%27b?x=1"), QStringLiteral("REQ'1"), 3),
              QStringLiteral("http://web/a%27b?x=1&BookMark=REQ%271&DocKey=3"));
    EXPECT_EQ(LinkRewriter::requirementLinkAddress(QStringLiteral("http://web/a%27b?x=1"), QStringLiteral("REQ'1"), 3),
              QStringLiteral("javascript:window.location.href='http://web/a%2527b?x=1\\x26BookMark=REQ%25271\\x26DocKey=3'"));
    // A fragment of the base follows the parameters; a "?" in it is no query.
    struct Case {
        const char* base;
        const char* target;
    };
    // Only a literal "#" divides the base: "Page.jsp#" keeps its lone "#" behind the parameters,
    // while "%23" in a path stays where it is.
    for (const Case& c : {Case{"http://web/req#top", "http://web/req?BookMark=R1&DocKey=3#top"},
                          Case{"http://web/req?x=1#top", "http://web/req?x=1&BookMark=R1&DocKey=3#top"},
                          Case{"http://web/req#a?b#c", "http://web/req?BookMark=R1&DocKey=3#a?b#c"},
                          Case{"Page.jsp#", "Page.jsp?BookMark=R1&DocKey=3#"},
                          Case{"http://web/a%23b", "http://web/a%23b?BookMark=R1&DocKey=3"}})
        EXPECT_EQ(LinkRewriter::requirementLinkTarget(QString::fromLatin1(c.base), QStringLiteral("R1"), 3), QString::fromLatin1(c.target)) << c.base;
    const QString hostile = LinkRewriter::requirementLinkAddress(QStringLiteral("http://web/req"), QStringLiteral("REQ'+alert(1)+'\"<"), 1);
    // The prefix with its opening quote has 33 characters; 34 skips these and the first letter of
    // the target, and the shorter length drops the closing quote. A quote found in between would
    // end the string early.
    EXPECT_FALSE(hostile.mid(34, hostile.size() - 35).contains(u'\''));
    EXPECT_FALSE(hostile.contains(u'"'));
    EXPECT_FALSE(hostile.contains(u'<'));
    for (const auto& [url, ok] : {std::pair{"http://web/req", true}, std::pair{"HTTPS://web:8443/a/b", true}, std::pair{"/Dunmore/req", true},
                                  std::pair{"ReqTabbedProp_Page.jsp", true}, std::pair{"../a/b.jsp", true}, std::pair{"1x:y", true},
                                  std::pair{"http://web/'x", true}, std::pair{"http://web/a b", true}, std::pair{"javascript:alert(1)", false},
                                  std::pair{" \x01JavaScript:alert(1)", false}, std::pair{"java\nscript:x", false}, std::pair{"vbscript:x", false},
                                  std::pair{"data:text/html,x", false}, std::pair{"", false}, std::pair{" \t", false}})
        EXPECT_EQ(LinkRewriter::isAcceptableBaseUrl(QString::fromLatin1(url)), ok) << url;
}

// Runs the anchor fix on a real file pair and then on a name without an input file.
TEST(AnchorFixTest, TheFirstRequirementLinkOfEachLineGetsTheTargetFrame) {
    testing::ServiceFolders folders;
    const QString base = folders.publish() + QStringLiteral("/page");
    QFile in(base + QStringLiteral(".htm"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // Mixes LF and CR LF line ends, puts two links on the first line, writes the address of the
    // second line in capitals and leaves the third without a link.
    in.write("<P><A HREF=\"http://w/r?BookMark=REQ1\">a</A> <A HREF=\"http://w/r?BookMark=REQ2\">b</A>\n"
             "<P><A HREF=\"HTTP://W/R?BookMark=REQ3\">c</A>\r\n<P>plain\n");
    in.close();
    EXPECT_TRUE(LinkRewriter::fixW97ReqAnchors(base, QStringLiteral("http://w/r")));
    QFile out(base + QStringLiteral(".html"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Only the first link of the first line changes; the capitals do not match the base URL, and
    // all three lines end in CR LF.
    EXPECT_EQ(out.readAll(), QByteArray("<P><A TARGET=\"ContentFrame\" HREF=\"http://w/r?BookMark=REQ1\">a</A> <A HREF=\"http://w/r?BookMark=REQ2\">b</A>\r\n"
                                        "<P><A HREF=\"HTTP://W/R?BookMark=REQ3\">c</A>\r\n<P>plain\r\n"));
    // The input file must remain beside the result.
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".htm")));
    try {
        LinkRewriter::fixW97ReqAnchors(folders.publish() + QStringLiteral("/none"), QStringLiteral("http://w/r"));
        // Reached only if the missing input raised nothing.
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(20014));
    }
}

}  // namespace
}  // namespace vlwebdoc
