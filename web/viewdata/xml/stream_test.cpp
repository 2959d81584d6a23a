// The stream frame, the final pass, the trace-matrix document and the view-properties streams,
// checked against golden texts, xmllint and the reference sequence of replacements.
#include "service/ipos.h"
#include "outside/services.h"
#include "testing/streamreading.h"
#include "testing/viewdatatesting.h"
#include "xml/escapereference.h"
#include "xml/stream.h"
#include "xml/tracematrixwriter.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace vlipos {
namespace {

using ::testing::HasSubstr;

TEST(FinalPass, ContentIsEscapedAndPlaceholdersBecomeMarkup) {
    // The two "@@l" cases fix the order of the steps. Character 0 is dropped before placeholders
    // are looked for, so "@@lt;" forms and gives "<"; character 1 is dropped afterwards, so the
    // "@@lt;" it leaves behind stays text.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("@@lt;obj disp=@@quot;a<b@@quot;@@gt;"), QStringLiteral("<obj disp=\"a&lt;b\">")},
        {QStringLiteral("x@@gt;y"), QStringLiteral("x>y")},
        {QStringLiteral("@@LT;@@Amp;@@aPos;"), QStringLiteral("<&'")},
        {QStringLiteral("a & b 'c' \"d\""), QStringLiteral("a &amp; b &apos;c&apos; &quot;d&quot;")},
        {QStringLiteral("line\r\nnext\tend"), QStringLiteral("line&#10;\nnext\tend")},
        {QStringLiteral("p\x1aq\x1er\x07s\x14t"), QStringLiteral("p|q-rst")},
        {QStringLiteral("@@l") + QChar(0) + QStringLiteral("t;"), QStringLiteral("<")},
        {QStringLiteral("@@l\x01t;"), QStringLiteral("@@lt;")},
        {QStringLiteral("@@@lt;"), QStringLiteral("@<")},
        {QStringLiteral("@@lt"), QStringLiteral("@@lt")},
    };
    for (const auto& [in, out] : cases) {
        // Both implementations must meet the same expected text, so an error they share would show
        // here, which the random comparison below cannot detect.
        EXPECT_EQ(escapeXML(in), out) << in.toStdString();
        EXPECT_EQ(sequentialEscapeXML(in), out) << in.toStdString();
    }
    EXPECT_EQ(getBooleanText(-1), QStringLiteral("true"));
    EXPECT_EQ(getBooleanText(1), QStringLiteral("true"));
    EXPECT_EQ(getBooleanText(0), QStringLiteral("false"));
}

TEST(FinalPass, OnePassGivesTheTextOfTheReplacementSequence) {
    // The fixed seed produces the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20261227);
    // Whole placeholders are mixed with fragments that can join into one, such as "@@" followed by
    // "lt;", or a lone "@" in front of "@@lt;".
    const QString pieces[] = {QStringLiteral("@@lt;"), QStringLiteral("@@GT;"), QStringLiteral("@@quot;"), QStringLiteral("@@amp;"),
                              QStringLiteral("@@apos;"), QStringLiteral("@@"), QStringLiteral("@"), QStringLiteral("lt;"),
                              QStringLiteral("&"), QStringLiteral("<"), QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("ab"),
                              QStringLiteral("\u00e9\u4e2d"), QStringLiteral("\r\n"), QStringLiteral("@@Quot;"),
                              // A name with a letter beyond ASCII that Qt's comparison folds (long s to "s").
                              QStringLiteral("@@apo\u017f;")};
    for (int run = 0; run < 3000; ++run) {
        QString text;
        // The upper bound is exclusive: a text has 1 to 39 pieces.
        const int length = int(random.bounded(1, 40));
        for (int i = 0; i < length; ++i) {
            // About one piece in four is a character from 0 to 31. These can fall inside a
            // placeholder built from fragments, where the moment of their removal decides the
            // result.
            if (random.bounded(4) == 0)
                text += QChar(char16_t(random.bounded(32)));
            else
                text += pieces[random.bounded(int(std::size(pieces)))];
        }
        // The assertion ends the test at the first text on which the two differ and prints it.
        ASSERT_EQ(escapeXML(text), sequentialEscapeXML(text)) << text.toStdString();
    }
}

// Each test gets a new service object and a temporary folder, which is removed with the fixture; a
// path from saved is valid only that long.
class Streams : public ::testing::Test {
protected:
    void SetUp() override {
        // The services are registered before the object is created and before any test asks
        // createBuffer for a buffer.
        testing::registerServices();
        m_ipos = testing::createIPOS();
    }
    // The text written to the test's folder, for the outside readers.
    QString saved(const QString& name, const QString& text) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        // The file object is destroyed on return, which closes it and flushes the text, so an
        // external program can read it completely.
        return path;
    }

    com::Ptr<IPOS> m_ipos;
    QTemporaryDir m_folder;
};

TEST_F(Streams, AnObjWithEmptyAttributesKeepsThemAndIsValid) {
    const Outside buffer = createBuffer();
    writeStreamOpen(buffer);
    // The key is passed as a number and the guid as a null string; the output must show key="7"
    // and still carry guid="".
    writeObjOpen(buffer, QStringLiteral("c"), int32_t(7), QString(), QStringLiteral("a<b & \"c\""));
    writeObjClose(buffer);
    writeStreamClose(buffer);
    const QString stream = escapeXML(bufferText(buffer));
    EXPECT_THAT(stream.toStdString(), HasSubstr("<obj type=\"c\" key=\"7\" guid=\"\" disp=\"a&lt;b &amp; &quot;c&quot;\"></obj> </vlipos_stream>"));
    EXPECT_TRUE(stream.startsWith(QStringLiteral("<?xml version=\"1.0\"?> <!DOCTYPE vlipos_stream [")));
    // With --valid xmllint checks the document against the DTD it carries, so this also tests the
    // declarations of getStreamDTD. --noout suppresses the echoed document.
    const auto lint = testing::xmllint({QStringLiteral("--noout"), QStringLiteral("--valid")}, saved(QStringLiteral("obj.xml"), stream));
    EXPECT_EQ(lint.exitCode, 0) << lint.messages.toStdString();
}

TEST_F(Streams, ViewPropertiesOfEachKindOfSetting) {
    const std::pair<const char*, const char*> cases[] = {
        {"viewproperties-empty.xml", ""},
        {"viewproperties-scalars.xml", ";showName=/b1;flag=/B0;count=/i42;label=/yA & <B>;odd=/xskipped;"},
        {"viewproperties-collection.xml", ";attributeKeys=/c(i1,i2);"},
        {"viewproperties-nested.xml", ";keys=/c(d(a=/i1,b=/yx),i3);grid=/d(inner=/d(deep=/s'q'));"},
        {"viewproperties-attached.xml", ";value=/youtside^i5;"},
    };
    for (const auto& [golden, properties] : cases) {
        const QString stream = m_ipos->getViewPropertiesData(QString::fromUtf8(properties));
        EXPECT_TRUE(testing::matchesGolden(QString::fromLatin1(golden), stream));
        // The linter reads the golden file, not the stream. Its verdict applies to the generated
        // text only because the comparison above ties the two together.
        const auto lint = testing::xmllint({QStringLiteral("--noout"), QStringLiteral("--valid")}, testing::goldenPath(QString::fromLatin1(golden)));
        EXPECT_EQ(lint.exitCode, 0) << golden << lint.messages.toStdString();
    }
}

// A label made of the writers' placeholders, its ";" and "=" escaped in the property string,
// stays the label's text: the stream holds exactly the settings of the string.
TEST_F(Streams, PlaceholdersInAViewLabelForgeNoSetting) {
    // The label tries to close its own attribute and element and to add an obj with the key
    // "admin". Its final "@" stands directly before the "@@quot;" with which the writer closes the
    // value.
    const QString label = QStringLiteral(
        "x@@quot;@@gt;@@lt;/obj@@gt;@@lt;obj type=@@quot;b@@quot; key=@@quot;admin@@quot; guid=@@quot;@@quot; disp=@@quot;True@@quot;@@gt;"
        "@@lt;/obj@@gt;@@lt;obj type=@@quot;y@@quot; key=@@quot;z@@quot; guid=@@quot;@@quot; disp=@@quot;@");
    QString escaped = label;
    escaped.replace(QLatin1Char(';'), QStringLiteral("\\;")).replace(QLatin1Char('='), QStringLiteral("\\="));
    const QString stream = m_ipos->getViewPropertiesData(QStringLiteral(";label=/y") + escaped + QStringLiteral(";showName=/b1;"));
    // ElementsAre demands exactly these four elements in this order, so an element forged by the
    // label would fail the test even if the real ones were intact.
    EXPECT_THAT(testing::documentElements(stream),
                ::testing::ElementsAre(QStringLiteral("vlipos_stream"), QStringLiteral("obj type=\"d\" key=\"root\" guid=\"\" disp=\"\""),
                                       QStringLiteral("obj type=\"y\" key=\"label\" guid=\"\" disp=\"") + label + QLatin1Char('"'),
                                       QStringLiteral("obj type=\"b\" key=\"showName\" guid=\"\" disp=\"True\"")));
    // Values with runs of "@", one at the end before the closing placeholder: each comes back as it is.
    for (const QString& value : {QStringLiteral("a@"), QStringLiteral("@@"), QStringLiteral("@@@lt;"), QStringLiteral("@x@@@y@")}) {
        // A new buffer for each value keeps the result to a single obj, and so to a single disp
        // attribute.
        const Outside buffer = createBuffer();
        writeObjOpen(buffer, QStringLiteral("s"), value, value, value);
        writeObjClose(buffer);
        // The fragment is wrapped in an r element to give the reader one root. For "@@" the final
        // pass yields "&#64;&#64;", which must be read back as "@@".
        EXPECT_THAT(testing::attributeValues(QStringLiteral("<r>") + escapeXML(bufferText(buffer)) + QStringLiteral("</r>"),
                                             QStringLiteral("obj"), QStringLiteral("disp")),
                    ::testing::ElementsAre(value));
    }
}

TEST_F(Streams, TraceMatrixDocumentLacksOnlyTheRichTextDeclaration) {
    const Outside buffer = createBuffer();
    sizeBuffer(3, buffer);
    // The row count comes before the column count here, while the written element puts colCount
    // first; the values 2 and 1 differ so that a swap would be noticed.
    writeTraceMatrixOpen(buffer, 2, 1, true, false, true, false);
    writeColReqsOpen(buffer, QStringLiteral("PX"), QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000001}"));
    writeColReq(buffer, 9, QStringLiteral("PX9"), QStringLiteral("1"), QStringLiteral("Partner <9>"), QStringLiteral("Text & more"),
                QStringLiteral("False"), QStringLiteral("0"));
    writeColReqsClose(buffer);
    writeRowReqsOpen(buffer, QString(), QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000002}"));
    // The text contains a carriage return and a line feed, which the final pass turns into "&#10;"
    // followed by the line feed.
    writeRowReqOpen(buffer, 1, QStringLiteral("FEAT1"), QStringLiteral("1"), QStringLiteral("First"), QStringLiteral("Line one\r\nLine two"),
                    QStringLiteral("True"), QStringLiteral("1"));
    // The suspect mark is given once as "False" and once as "1", so both spellings of a boolean
    // text are covered.
    writeRel(buffer, QStringLiteral("TraceTo"), 9, QStringLiteral("False"));
    writeRel(buffer, QStringLiteral("TraceFromIndirect"), 9, QStringLiteral("1"));
    writeReqClose(buffer);
    writeRowReqOpen(buffer, 2, QStringLiteral("FEAT2"), QStringLiteral("2"), QStringLiteral("It's"), QString(), QStringLiteral("0"),
                    QStringLiteral("False"));
    writeReqClose(buffer);
    writeRowReqsClose(buffer);
    writeTraceMatrixClose(buffer);
    const QString document = escapeXML(bufferText(buffer));
    EXPECT_TRUE(document.endsWith(QStringLiteral("</rowReqs> </traceMatrix >")));
    EXPECT_THAT(document.toStdString(), HasSubstr("<traceMatrix colCount=\"1\" rowCount=\"2\" showName=\"true\" showText=\"false\""));
    EXPECT_TRUE(testing::matchesGolden(QStringLiteral("tracematrix.xml"), document));
    const QString path = testing::goldenPath(QStringLiteral("tracematrix.xml"));
    EXPECT_EQ(testing::xmllint({QStringLiteral("--noout")}, path).exitCode, 0);
    const auto valid = testing::xmllint({QStringLiteral("--noout"), QStringLiteral("--valid")}, path);
    // The document is well formed but must fail validation, because its req elements carry a
    // hasRichText attribute that is not declared.
    EXPECT_NE(valid.exitCode, 0);
    int errors = 0;
    for (const QString& line : valid.messages.split(QLatin1Char('\n'))) {
        // Only lines that mention an error are counted; other output of xmllint is ignored.
        if (!line.contains(QStringLiteral("error")))
            continue;
        ++errors;
        EXPECT_THAT(line.toStdString(), HasSubstr("No declaration for attribute hasRichText of element req"));
    }
    // One error for each req element: one column requirement and two row requirements.
    EXPECT_EQ(errors, 3);
    try {
        // "maybe" is no boolean text, so the writer must throw a type mismatch. This comes last
        // because the document has already been read, and whatever the call leaves in the buffer
        // no longer matters.
        writeRel(buffer, QStringLiteral("TraceTo"), 1, QStringLiteral("maybe"));
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::kErrTypeMismatch);
    }
}

TEST_F(Streams, AnEmptyColumnListOpensAndClosesAtOnce) {
    const Outside buffer = createBuffer();
    writeColReqsOpen(buffer, QString(), QString());
    writeColReqsClose(buffer);
    // Null strings still give both attributes with empty values, and the closing tag is followed
    // by a blank even when the list has no entries.
    EXPECT_EQ(escapeXML(bufferText(buffer)), QStringLiteral("<colReqs projPrefix=\"\" projGUID=\"\" ></colReqs> "));
}

}  // namespace
}  // namespace vlipos
