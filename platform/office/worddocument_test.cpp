// A document with tables, fields, a list, references, a floating shape and
// parts of its own, read, used late-bound and written back.

#include "office/docxreader.h"
#include "office/docxwriter.h"
#include "office/wordapplication.h"
#include "office/worddocument.h"
#include "office/wordenvironment.h"

#include "com/dispatch.h"
#include "testing/testenvironment.h"

#include <QBuffer>
#include <QDir>

#include <gmock/gmock.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace office {
namespace {

using com::Dispatchable;
using com::Ptr;
using com::Variant;
using testing::HasSubstr;

// The tests below rely on these counts: three fields (PAGEREF, ASK and a locked FILLIN), a table
// of two by two cells with a second table nested in its third cell, two numbered paragraphs, one
// bookmark and one floating anchor. Changing the body means changing the expected numbers too.
const char kBody[] = R"(<w:p><w:r><w:t>Intro</w:t></w:r></w:p>
<w:p><w:bookmarkStart w:id="1" w:name="REQ000001"/><w:r><w:rPr><w:vanish/></w:rPr><w:t xml:space="preserve">SR-1 </w:t></w:r><w:r><w:t xml:space="preserve">See </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGEREF x </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>3</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t>.</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>
<w:p><w:fldSimple w:instr="ASK name &quot;Your name?&quot;"><w:r><w:t>A</w:t></w:r></w:fldSimple><w:fldSimple w:instr="FILLIN &quot;Date?&quot;" w:fldLock="true"><w:r><w:t>B</w:t></w:r></w:fldSimple><w:r><w:footnoteReference w:id="1"/></w:r><w:r><w:commentReference w:id="0"/></w:r></w:p>
<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid>
<w:tr><w:tc><w:p><w:r><w:t>a1</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>b1</w:t></w:r></w:p></w:tc></w:tr>
<w:tr><w:tc><w:tbl><w:tblGrid><w:gridCol w:w="900"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>inner</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>
</w:tbl>
<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>First</w:t></w:r></w:p>
<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:rPr><w:b/><w:sz w:val="28"/></w:rPr><w:t>Second</w:t></w:r></w:p>
<w:p><w:r><w:t>End</w:t></w:r><w:r><w:drawing><wp:anchor distT="0"><wp:extent cx="1" cy="1"/></wp:anchor></w:drawing></w:r><w:unknownThing w:x="1"/></w:p>
<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)";

// Level 0 counts from 1 in decimals with the pattern "%1.", so the two list paragraphs of kBody
// are numbered "1." and "2.".
const char kNumbering[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)";

QByteArray zip(const std::vector<Part>& parts) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip archive(&buffer);
    EXPECT_TRUE(archive.open(QuaZip::mdCreate));
    QuaZipFile file(&archive);
    for (const Part& p : parts) {
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(p.name));
        file.write(p.data);
        file.close();
    }
    // The archive's directory is written on closing, so bytes is a readable zip only after this.
    archive.close();
    return bytes;
}

QByteArray fixture() {
    DocumentContent c = DocumentContent::blank();
    std::vector<Part> parts = c.parts;
    for (Part& p : parts) {
        // kBody uses namespace prefixes it does not declare, so it is wrapped in the root start
        // tag of the blank document.
        if (p.name == QLatin1String("word/document.xml"))
            p.data = c.rootStartTag + "<w:body>" + kBody + "</w:body></w:document>";
    }
    parts.push_back({QStringLiteral("word/numbering.xml"), kNumbering});
    // The size is given because the data starts with a zero byte, at which a plain C string would
    // end: two control bytes and "keep" make 6.
    parts.push_back({QStringLiteral("word/vlTestUnknown.bin"), QByteArray("\x00\x01keep", 6)});
    return zip(parts);
}

// These helpers go through names, as a script does, so the dispatch tables are tested along with
// the methods behind them.
Ptr<Dispatchable> get(const Ptr<Dispatchable>& o, const char* member) { return com::getProperty(*o, member).toObject(); }
Ptr<Dispatchable> call(const Ptr<Dispatchable>& o, const char* member, Variant a) {
    return com::callMethod(*o, member, std::move(a)).toObject();
}
int32_t count(const Ptr<Dispatchable>& o, const char* collection) {
    return com::getProperty(*get(o, collection), "Count").toLong();
}

class DocumentContentTest : public testing::Test {
protected:
    void SetUp() override {
        // Settings changed by an earlier test must not reach this one.
        resetWordEnvironment();
        // Each test has a folder of its own name, so one that saves over the fixture does not
        // change another's.
        const QString folder = QDir(testing_env::processFolder())
                                   .filePath(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(folder);
        path = QDir(folder).filePath(QStringLiteral("fixture.docx"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixture());
        // Closed before Open, which takes the file exclusively.
        f.close();
        word = com::makeObject<WordApplication>();
        doc = call(get(word, "Documents"), "Open", path);
        // A plain pointer into the object doc holds, for looking at the model directly; it is
        // valid only while doc is.
        wordDoc = dynamic_cast<WordDocument*>(doc.get());
    }
    // The range of the first occurrence of a text.
    Ptr<Dispatchable> rangeOf(const QString& text) {
        // Offsets in text() serve as document positions: "Intro" stands at 0, which gives Range(0,
        // 5). A text that is not found gives -1 and fails the next check.
        const int32_t at = int32_t(wordDoc->model().text().indexOf(text));
        EXPECT_GE(at, 0) << text.toStdString();
        return com::callMethod(*doc, "Range", at, at + int32_t(text.size())).toObject();
    }

    QString path;
    Ptr<Dispatchable> word, doc;
    WordDocument* wordDoc = nullptr;
};

TEST_F(DocumentContentTest, TablesCellsAndNesting) {
    Ptr<Dispatchable> a1 = rangeOf(QStringLiteral("a1"));
    EXPECT_EQ(count(a1, "Tables"), 1);
    EXPECT_EQ(count(a1, "Cells"), 1);
    Ptr<Dispatchable> table = call(get(a1, "Tables"), "Item", 1);
    EXPECT_EQ(com::getProperty(*table, "NestingLevel").toLong(), 1);
    Ptr<Dispatchable> whole = get(table, "Range");
    // Character 7 is the mark that ends cells and rows in Word's text.
    EXPECT_TRUE(com::getProperty(*whole, "Text").toString().endsWith(QChar(7)));
    // Two rows of two cells: the cell of the nested table is not counted with those of the outer
    // one.
    EXPECT_EQ(count(whole, "Cells"), 4);
    // From the start of a1 to the end of b1 the range touches both cells of the first row and
    // nothing of the second.
    EXPECT_EQ(count(com::callMethod(*doc, "Range", com::getProperty(*a1, "Start"), com::getProperty(*rangeOf(QStringLiteral("b1")), "End")).toObject(), "Cells"), 2);
    Ptr<Dispatchable> inner = rangeOf(QStringLiteral("inner"));
    // Item 1 of the tables at "inner" is the innermost one, not the table around it.
    EXPECT_EQ(com::getProperty(*call(get(inner, "Tables"), "Item", 1), "NestingLevel").toLong(), 2);
    EXPECT_EQ(count(rangeOf(QStringLiteral("Intro")), "Tables"), 0);
}

TEST_F(DocumentContentTest, FieldsUpdateSkipsLockedOnesAndRecordsPrompts) {
    Ptr<Dispatchable> all = com::callMethod(*doc, "Range").toObject();
    Ptr<Dispatchable> fields = get(all, "Fields");
    // Fields are numbered by their place in the text: PAGEREF, ASK, then FILLIN. Both ways of
    // writing a field, fldChar runs and fldSimple, are counted.
    ASSERT_EQ(com::getProperty(*fields, "Count").toLong(), 3);
    EXPECT_EQ(com::getProperty(*call(fields, "Item", 1), "Type").toLong(), 37);
    Ptr<Dispatchable> ask = call(fields, "Item", 2);
    EXPECT_EQ(com::getProperty(*ask, "Type").toLong(), 38);
    EXPECT_TRUE(com::getProperty(*call(fields, "Item", 3), "Locked").toBool());
    // The range of a field covers its result, not the instruction "PAGEREF x".
    EXPECT_EQ(com::getProperty(*get(call(fields, "Item", 1), "Range"), "Text").toString(), QStringLiteral("3"));
    com::callMethod(*fields, "Update");
    // PAGEREF asks nothing and FILLIN is locked, which leaves the prompt of ASK alone.
    EXPECT_THAT(wordDoc->prompts(), testing::ElementsAre(QStringLiteral("Your name?")));
    com::letProperty(*ask, "Locked", true);
    com::callMethod(*fields, "Update");
    // With ASK locked as well, the second update adds nothing to the one prompt recorded.
    EXPECT_EQ(wordDoc->prompts().size(), 1u);
    // The results "A" and "B" adjoin in the text because instructions are not part of it. Both
    // references follow directly after "B", and a range that ends there still has to find them.
    EXPECT_EQ(count(rangeOf(QStringLiteral("AB")), "Footnotes"), 1);
    EXPECT_EQ(count(rangeOf(QStringLiteral("AB")), "Comments"), 1);
    EXPECT_EQ(count(rangeOf(QStringLiteral("Intro")), "Footnotes"), 0);
}

TEST_F(DocumentContentTest, ListNumbersBecomeText) {
    Ptr<Dispatchable> all = com::callMethod(*doc, "Range").toObject();
    EXPECT_EQ(count(all, "ListParagraphs"), 2);
    Ptr<Dispatchable> first = rangeOf(QStringLiteral("First"));
    EXPECT_TRUE(get(get(first, "ListFormat"), "List"));
    EXPECT_EQ(com::getProperty(*get(first, "ListFormat"), "ListType").toLong(), 1);
    // A paragraph without numbering has a ListFormat but no List, which arrives here as a null
    // pointer.
    EXPECT_FALSE(get(get(rangeOf(QStringLiteral("Intro")), "ListFormat"), "List"));
    com::callMethod(*doc, "ConvertNumbersToText", 3);
    // The numbers become real characters, each followed by a tab, so the text grows and positions
    // taken earlier, such as those in first, cannot be assumed to match.
    EXPECT_THAT(wordDoc->model().text().toStdString(), HasSubstr("1.\tFirst\r2.\tSecond\r"));
    // The converted paragraphs must leave their list, or they would show a number twice.
    EXPECT_EQ(count(com::callMethod(*doc, "Range").toObject(), "ListParagraphs"), 0);
}

TEST_F(DocumentContentTest, BookmarkOrderShapesAndAnchors) {
    Ptr<Dispatchable> bookmarks = get(doc, "Bookmarks");
    // Put in through the model, since Add refuses a name that does not begin with a letter.
    wordDoc->model().setBookmark(QStringLiteral("_GoBack"), {0, 0});
    // The different case is deliberate: the lookup has to find "_GoBack" from "_goback", hidden or
    // not.
    EXPECT_TRUE(com::callMethod(*bookmarks, "Exists", QStringLiteral("_goback")).toBool());
    // Only REQ000001 counts.
    EXPECT_EQ(com::getProperty(*bookmarks, "Count").toLong(), 1);
    // Without a range, Add uses the session's selection. The check by position below needs that to
    // lie before REQ000001.
    call(bookmarks, "Add", Variant(QStringLiteral("Zeta"))).get();
    com::callMethod(*bookmarks, "Add", QStringLiteral("Alpha"), rangeOf(QStringLiteral("End")));
    // By name the order is Alpha, REQ000001, Zeta.
    EXPECT_EQ(com::getProperty(*call(bookmarks, "Item", 1), "Name").toString(), QStringLiteral("Alpha"));
    com::letProperty(*bookmarks, "DefaultSorting", 1);
    // By position it is Zeta, REQ000001, Alpha, as Alpha was put on "End". The same collection
    // object is asked again, so its kept list has to notice the new sorting.
    EXPECT_EQ(com::getProperty(*call(bookmarks, "Item", 1), "Name").toString(), QStringLiteral("Zeta"));
    // The bookmarks at a point where a bookmark begins.
    Ptr<Dispatchable> req = get(call(bookmarks, "Item", QStringLiteral("REQ000001")), "Range");
    const int32_t start = com::getProperty(*req, "Start").toLong();
    Ptr<Dispatchable> point = com::callMethod(*doc, "Range", start, start).toObject();
    EXPECT_EQ(com::getProperty(*call(get(point, "Bookmarks"), "Item", 1), "Name").toString(), QStringLiteral("REQ000001"));

    Ptr<Dispatchable> shapes = get(doc, "Shapes");
    ASSERT_EQ(com::getProperty(*shapes, "Count").toLong(), 1);
    // Goes from the shape to its anchor and on to the paragraph around it; the range of a
    // paragraph includes its closing mark, hence "End\r".
    Ptr<Dispatchable> paragraph = get(call(get(get(call(shapes, "Item", 1), "Anchor"), "Paragraphs"), "Item", 1), "Range");
    EXPECT_EQ(com::getProperty(*paragraph, "Text").toString(), QStringLiteral("End\r"));
}

TEST_F(DocumentContentTest, AWholeTableBecomesOneLinkThatIsSavedWithItsTargetAndTip) {
    Ptr<Dispatchable> table = get(call(get(rangeOf(QStringLiteral("a1")), "Tables"), "Item", 1), "Range");
    // A second range over the same ends, so that moving r leaves the table's own range to compare
    // with.
    Ptr<Dispatchable> r = com::callMethod(*doc, "Range", com::getProperty(*table, "Start"), com::getProperty(*table, "End")).toObject();
    const int32_t cells = count(r, "Cells");
    ASSERT_EQ(cells, count(table, "Cells"));
    // Takes in the mark of the paragraph before the table, so that the insertion goes in front of
    // that mark and not into the first cell. The text then begins with the new "\r", the old "\r"
    // and "a1".
    com::letProperty(*r, "Start", com::getProperty(*r, "Start").toLong() - 1);
    com::callMethod(*r, "InsertBefore", QStringLiteral("\r\n"));
    // The line feed after the carriage return makes no character of its own.
    EXPECT_TRUE(com::getProperty(*r, "Text").toString().startsWith(QStringLiteral("\r\ra1")));
    Ptr<Dispatchable> links = get(doc, "Hyperlinks");
    // After the range, the first, third and fifth arguments are the address, the tip and the
    // target checked below. The quotes in both texts must survive being written to the file and
    // read again.
    com::callMethod(*links, "Add", r, QStringLiteral("javascript:go('REQ000002')"), QString(),
                    QStringLiteral("Go to \"requirement\" properties"), QString(), QStringLiteral("ContentFrame"));
    // Making the link must wrap the table and not flatten it into text.
    EXPECT_EQ(count(r, "Tables"), 1);
    EXPECT_EQ(count(r, "Cells"), cells);
    EXPECT_EQ(com::getProperty(*call(get(r, "Hyperlinks"), "Item", 1), "Type").toLong(), 88);

    com::callMethod(*doc, "Save");
    const DocumentContent saved = readDocx(path);
    const auto& fields = saved.body->markers().fields;
    const auto link = std::find_if(fields.begin(), fields.end(), [](const Field& f) { return f.hyperlink; });
    ASSERT_NE(link, fields.end());
    EXPECT_EQ(link->address, QStringLiteral("javascript:go('REQ000002')"));
    EXPECT_EQ(link->screenTip, QStringLiteral("Go to \"requirement\" properties"));
    EXPECT_EQ(link->target, QStringLiteral("ContentFrame"));
    // One span is applied to both documents, so this also shows that positions came through the
    // save unchanged.
    EXPECT_EQ(saved.body->text(link->span), wordDoc->model().text(link->span));
    EXPECT_EQ(saved.body->markers().tables.size(), 2u);
}

TEST_F(DocumentContentTest, WhatTheModelDoesNotInterpretIsWrittenBack) {
    com::callMethod(*doc, "Save");
    const DocumentContent saved = readDocx(path);
    const QByteArray body = saved.part(QStringLiteral("word/document.xml"))->data;
    // The search is for literal text, so the order of attributes and the form of the tags must be
    // kept too, not just their meaning.
    for (const char* kept : {"<w:unknownThing w:x=\"1\"/>", "<w:b/><w:sz w:val=\"28\"/>", "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>",
                             "<w:numId w:val=\"1\"/>", "<w:footnoteReference w:id=\"1\"/>", "<wp:anchor distT=\"0\">",
                             "<w:gridCol w:w=\"900\"/>", "<w:tblW w:w=\"0\" w:type=\"auto\"/>", "w:fldLock=\"true\""})
        EXPECT_THAT(body.toStdString(), HasSubstr(kept));
    // Nothing in the document refers to this part, yet it must come back byte for byte.
    EXPECT_EQ(saved.part(QStringLiteral("word/vlTestUnknown.bin"))->data, QByteArray("\x00\x01keep", 6));
    EXPECT_EQ(saved.part(QStringLiteral("word/numbering.xml"))->data, QByteArray(kNumbering));
    EXPECT_EQ(saved.body->text(), wordDoc->model().text());
    ASSERT_TRUE(saved.body->findBookmark(QStringLiteral("REQ000001")));
    EXPECT_EQ(saved.body->markers().tables.size(), 2u);
    EXPECT_EQ(saved.body->markers().fields.size(), 3u);

    // Styles from a template join the document's own.
    DocumentContent templ = DocumentContent::blank();
    // The template defines ReqStyle and nothing else, so a Normal in the merged sheet can only
    // have come from the document.
    templ.partForWriting(QStringLiteral("word/styles.xml")).data =
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:style w:type=\"character\" w:styleId=\"ReqStyle\"><w:name w:val=\"ReqStyle\"/></w:style></w:styles>";
    const QString templatePath = QFileInfo(path).dir().filePath(QStringLiteral("outline.dotx"));
    writeDocx(templ, templatePath, kFormatXmlDocument);
    com::callMethod(*doc, "CopyStylesFromTemplate", templatePath);
    const QByteArray styles = wordDoc->content().part(QStringLiteral("word/styles.xml"))->data;
    // ReqStyle shows that the template's sheet was taken, Normal that the document's missing
    // styles were added to it.
    EXPECT_THAT(styles.toStdString(), HasSubstr("w:styleId=\"ReqStyle\""));
    EXPECT_THAT(styles.toStdString(), HasSubstr("w:styleId=\"Normal\""));
}

}  // namespace
}  // namespace office
