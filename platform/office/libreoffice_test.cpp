// A real peer both ways: the headless office suite writes DOCX that we read,
// and reads (to PDF and flat ODF) the DOCX and DOCM we write.

#include "office/docxreader.h"
#include "office/docxwriter.h"
#include "office/textrange.h"

#include "testing/officeconversion.h"
#include "testing/testenvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gmock/gmock.h>

namespace office {
namespace {

using testing::HasSubstr;
using testing::Not;

// Gives each test a folder named after the test, so files with the same name, such as
// fixture.fodt, do not collide between tests.
class Peer : public testing::Test {
protected:
    void SetUp() override {
        m_folder = QDir(testing_env::processFolder())
                       .filePath(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(m_folder);
    }
    QString file(const QString& name) const { return QDir(m_folder).filePath(name); }

    // Converts with a profile folder of this test's own; the result's path.
    QString convert(const QString& source, const QString& format) const {
        return testing_env::convertWithOfficeSuite(source, format, m_folder);
    }
    // EXPECT is used because ASSERT cannot return from a function with a result. If the file does
    // not open, the test is marked failed and goes on with empty bytes.
    static QByteArray read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    // The dash makes pdftotext write to standard output instead of a file. The wait also fails if
    // the tool cannot be started, so these tests need it installed.
    static QString pdfText(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // A failed ASSERT leaves this function but not the test that called it.
    void write(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString m_folder;
};

// Drawn in memory, so the tests need no picture file beside them.
QByteArray pngBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Flat ODF keeps the whole document in one XML file, with the picture inside it as base64. Style
// T1 hides the "SR-1 " prefix, one bookmark lies in a paragraph and one in a table cell, and the
// as-char anchor is what should arrive as an inline picture.
QByteArray flatFixture() {
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:style style:name="T1" style:family="text"><style:text-properties text:display="none"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:p>Intro</text:p>
  <text:p><text:bookmark-start text:name="REQ000001"/><text:span text:style-name="T1">SR-1 </text:span>The pump starts.<text:bookmark-end text:name="REQ000001"/></text:p>
  <table:table table:name="T"><table:table-column table:number-columns-repeated="2"/>
   <table:table-row><table:table-cell><text:p><text:bookmark-start text:name="REQ000002"/>Cell one<text:bookmark-end text:name="REQ000002"/></text:p></table:table-cell><table:table-cell><text:p>Cell two</text:p></table:table-cell></table:table-row>
  </table:table>
  <text:list><text:list-item><text:p>First item</text:p></text:list-item><text:list-item><text:p>Second item</text:p></text:list-item></text:list>
  <text:p>Picture <draw:frame draw:name="P1" text:anchor-type="as-char" svg:width="1cm" svg:height="1cm"><draw:image><office:binary-data>)") +
           pngBytes().toBase64() + R"(</office:binary-data></draw:image></draw:frame> after</text:p>
 </office:text></office:body>
</office:document>
)";
}

// Throws because a function that returns a reference cannot use ASSERT; the test framework reports
// the exception as a failure of the test. The reference points into the document's body, so the
// content must stay alive while it is used.
const Bookmark& bookmarkOf(const DocumentContent& c, const char* name) {
    const Bookmark* b = c.body->findBookmark(QString::fromLatin1(name));
    if (!b)
        throw std::runtime_error(std::string("no bookmark ") + name);
    return *b;
}

TEST_F(Peer, ItsDocxOpensWithBookmarksTextsHiddenRunsTablesListsAndPictures) {
    write(file(QStringLiteral("fixture.fodt")), flatFixture());
    const DocumentContent c = readDocx(convert(file(QStringLiteral("fixture.fodt")), QStringLiteral("docx")));
    const DocumentModel& m = *c.body;
    const Bookmark& req = bookmarkOf(c, "REQ000001");
    EXPECT_EQ(m.text(req.span), QStringLiteral("SR-1 The pump starts."));
    // "SR-1 " is five characters long: the first five of the bookmark must be hidden and the rest
    // visible. This shows that the run boundary falls in the right place, not just that something
    // is hidden.
    EXPECT_EQ(m.formatValue({req.span.start, req.span.start + 5}, [](const CharFormat& f) { return int32_t(f.hidden); }), 1);
    EXPECT_EQ(m.formatValue({req.span.start + 5, req.span.end}, [](const CharFormat& f) { return int32_t(f.hidden); }), 0);
    const Bookmark& cell = bookmarkOf(c, "REQ000002");
    EXPECT_EQ(m.text(cell.span), QStringLiteral("Cell one"));
    ASSERT_EQ(m.tablesAt(cell.span).size(), 1u);
    EXPECT_EQ(m.tablesAt(cell.span).front()->cells.size(), 2u);
    int lists = 0;
    // Paragraph properties are read at the paragraph's last character, hence end - 1. Each
    // comparison adds 0 or 1, and just the two list items may count.
    for (const Span& p : m.paragraphs({0, m.length()}))
        lists += m.paragraphProperties(m.formatAt(p.end - 1).paragraphProperties).listId > 0;
    EXPECT_EQ(lists, 2);
    const auto& anchors = m.markers().anchors;
    const auto picture = std::find_if(anchors.begin(), anchors.end(), [](const Anchor& a) { return a.kind == AnchorKind::InlinePicture; });
    ASSERT_NE(picture, anchors.end());
    ASSERT_TRUE(c.part(picture->imagePart));
    // The PNG signature at the start shows that the part holds the picture's bytes and was not
    // merely listed.
    EXPECT_EQ(c.part(picture->imagePart)->data.left(4), QByteArray("\x89PNG"));
}

TEST_F(Peer, ReadsTheDocxAndDocmWeWrite) {
    // Both formats get the same content, the macro item included, so the checks below hold for the
    // plain and the macro-enabled file alike.
    for (int32_t format : {kFormatXmlDocument, kFormatXmlDocumentMacroEnabled}) {
        SCOPED_TRACE(format);
        DocumentContent c = DocumentContent::blank();
        c.macroItems = {QStringLiteral("AutoOpen")};
        TextRange all(c.body, {0, 0});
        // The positions below count from here: the title takes 0 to 10 and its paragraph mark 11,
        // "SR-7 " takes 12 to 16, the sentence 17 to 39 and the no-break space 40. So {12, 17}
        // hides the prefix alone, and the bookmark {12, 41} takes in the no-break space but not
        // the paragraph mark. Changing the text means changing these numbers.
        all.setText(QStringLiteral("Title \xC4rger\rSR-7 Valve closes & <stays>.\xA0\rEnd\r"));
        c.body->setFormat({12, 17}, [](CharFormat& f) { f.hidden = true; });
        c.body->setFormat({17, 40}, [](CharFormat& f) { f.underline = 3; });
        c.body->setBookmark(QStringLiteral("REQ000007"), {12, 41});
        c.body->setBookmark(QStringLiteral("VLN000007"), {0, 11});
        const QString name = format == kFormatXmlDocument ? QStringLiteral("ours.docx") : QStringLiteral("ours.docm");
        writeDocx(c, file(name), format);

        // The PDF shows what a reader would see, so the hidden prefix must be absent from it. The
        // flat ODF is checked after it for the bookmark names, which the page text does not show.
        const QString text = pdfText(convert(file(name), QStringLiteral("pdf")));
        EXPECT_THAT(text.toStdString(), HasSubstr("Title \xC3\x84rger"));
        EXPECT_THAT(text.toStdString(), HasSubstr("Valve closes & <stays>."));
        EXPECT_THAT(text.toStdString(), Not(HasSubstr("SR-7")));  // hidden
        const QByteArray flat = read(convert(file(name), QStringLiteral("fodt")));
        EXPECT_THAT(flat.toStdString(), HasSubstr("text:name=\"REQ000007\""));
        EXPECT_THAT(flat.toStdString(), HasSubstr("text:name=\"VLN000007\""));
        // Here the raw XML is searched, so the special characters appear as entities, unlike in
        // the PDF text.
        EXPECT_THAT(flat.toStdString(), HasSubstr("Valve closes &amp; &lt;stays&gt;."));
        QDir(file(QStringLiteral("out"))).removeRecursively();
    }
}

// Both files go through the same converter, so a difference comes from our reading and writing and
// not from the way the suite exports.
TEST_F(Peer, ItsDocumentOpenedAndSavedUnchangedKeepsTextFormattingAndBookmarks) {
    write(file(QStringLiteral("fixture.fodt")), flatFixture());
    const QString theirs = convert(file(QStringLiteral("fixture.fodt")), QStringLiteral("docx"));
    DocumentContent c = readDocx(theirs);
    const QString ours = file(QStringLiteral("resaved.docx"));
    writeDocx(c, ours, kFormatXmlDocument);
    const QByteArray before = read(convert(theirs, QStringLiteral("fodt")));
    // The first result is already in memory, so clearing the folder loses nothing and keeps it
    // from being taken for the second.
    QDir(file(QStringLiteral("out"))).removeRecursively();
    const QByteArray after = read(convert(ours, QStringLiteral("fodt")));
    for (const char* expected : {"text:name=\"REQ000001\"", "text:name=\"REQ000002\"", "The pump starts.", "Cell one",
                                 "Cell two", "First item", "Second item", "text:display=\"none\"", "<table:table ",
                                 "<draw:image"}) {
        // Checking the file before our save as well shows that the suite itself kept the item;
        // otherwise a miss afterwards would say nothing about our writer.
        EXPECT_THAT(before.toStdString(), HasSubstr(expected));
        EXPECT_THAT(after.toStdString(), HasSubstr(expected));
    }
    // Compared with the first export instead of a fixed number, as the suite decides how it writes
    // lists.
    EXPECT_EQ(before.count("<text:list-item"), after.count("<text:list-item"));
}

}  // namespace
}  // namespace office
