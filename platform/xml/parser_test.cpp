/*
 * Runs documents through xml::Document from a path, a file URL, a string, raw bytes and a read in
 * parts, then checks the tree, the parse error and the serialised text. Inputs go into the process
 * folder under short names that several cases reuse, so a write replaces the earlier content and
 * has to come before the load that reads it. Expected texts follow the serialiser's format.
 * Failures of the read in parts are compared with those of a whole load of the same bytes.
 */
#include "xml/document.h"

#include "testing/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <stdexcept>

#include <gmock/gmock.h>

namespace xml {
namespace {

// WriteOnly truncates, so a reused name starts empty. QFile's destructor closes and flushes the
// file on return, which lets the caller read the path at once. The check is an EXPECT because the
// ASSERT macros need a function returning void. Empty bytes give an empty file, used below as a
// target for save.
QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = testing_env::processFolder() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(Parser, ADocumentTypeDeclarationIsRefusedBeforeAnythingIsRead) {
    const QString secret = writeFile(QStringLiteral("secret.txt"), "TOP SECRET");
    // If the entity were expanded, the text of secret.txt would appear inside r; the search for
    // SECRET further down looks for exactly that.
    const QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY s SYSTEM \"file://" + secret.toUtf8() +
                                "\">]>\n<r>&s;</r>";
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    // Builds nine nested entities. lol1 holds "&lol;" ten times (the number is left out for i =
    // 1), lol2 holds "&lol1;" ten times, and so on, so a parser that expanded lol9 would produce
    // 10^9 copies of "lol".
    for (int i = 1; i < 10; ++i)
        bomb += QStringLiteral("<!ENTITY lol%1 \"%2\">\n")
                    .arg(i)
                    .arg(QStringLiteral("&lol%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10))
                    .toUtf8();
    bomb += "]>\n<lolz>&lol9;</lolz>";
    const QByteArray externalDtd = "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/x.dtd\"><r/>";

    for (const QByteArray& text : {external, bomb, externalDtd}) {
        const com::Ptr<Document> doc = com::makeObject<Document>();
        EXPECT_FALSE(doc->load(writeFile(QStringLiteral("doc.xml"), text)));
        // The literal is too large for a signed 32-bit integer, so the cast turns it into the
        // negative value of the same bits.
        EXPECT_EQ(doc->parseError()->errorCode(), int32_t(0x80004005));
        EXPECT_EQ(doc->parseError()->reason(), "DTD is prohibited.");
        EXPECT_FALSE(doc->hasChildNodes());
        EXPECT_FALSE(doc->xml().contains(u"SECRET"));
    }
}

TEST(Parser, FailuresLeaveAnEmptyDocumentWithTheReason) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    // Loading a good document first makes the next check meaningful: the failed load has to remove
    // the children left by this one.
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<ok/>")));
    EXPECT_FALSE(doc->loadXML(QStringLiteral("<a>\n  <b></a>")));
    EXPECT_FALSE(doc->hasChildNodes());
    EXPECT_NE(doc->parseError()->errorCode(), 0);
    EXPECT_EQ(doc->parseError()->line(), 2);
    EXPECT_FALSE(doc->parseError()->reason().isEmpty());

    EXPECT_FALSE(doc->load(testing_env::processFolder() + QStringLiteral("/missing.xml")));
    EXPECT_NE(doc->parseError()->errorCode(), 0);
    EXPECT_FALSE(doc->load(QStringLiteral("http://127.0.0.1:9/remote.xml")));
    EXPECT_THAT(doc->parseError()->reason().toStdString(), ::testing::HasSubstr("Only local files"));
    EXPECT_FALSE(doc->loadXML(QString()));
}

TEST(Parser, EncodingsAndTheDeclarationAsWritten) {
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r a=\"\u00E9\u20AC\"/>");
    // utf16() yields code units in the byte order of the machine, which agrees with the FF FE mark
    // on a little-endian one. QByteArray counts bytes, hence size() * 2.
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><r a=\"\xE9\"/>";
    const com::Ptr<Document> doc = com::makeObject<Document>();

    ASSERT_TRUE(doc->load(writeFile(QStringLiteral("u16.xml"), utf16)));
    EXPECT_EQ(doc->firstChild()->value(), "version=\"1.0\" encoding=\"UTF-16\"");
    EXPECT_EQ(doc->documentElement()->getAttribute("a").toString(), QString::fromUtf16(u"\u00E9\u20AC"));

    // The same load accepts a file URL as well as a plain path.
    ASSERT_TRUE(doc->load(QUrl::fromLocalFile(writeFile(QStringLiteral("l1.xml"), latin1)).toString()));
    // The source has a blank before "?>", and the value is expected without it.
    EXPECT_EQ(doc->firstChild()->value(), "version=\"1.0\" encoding=\"ISO-8859-1\"");
    EXPECT_EQ(doc->documentElement()->getAttribute("a").toString(), QString::fromUtf16(u"\u00E9"));

    // The string names UTF-16 in its declaration although it is already decoded text; the euro
    // sign must survive whatever encoding is named.
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\u20AC</r>")));
    EXPECT_EQ(doc->documentElement()->text(), QString::fromUtf16(u"\u20AC"));

    // Saved in UTF-8, a document loaded from another encoding says so and reads back the same.
    for (const QByteArray& source : {utf16, latin1}) {
        ASSERT_TRUE(doc->loadBytes(source));
        // Creates the file empty just to obtain a path; save then fills it, in both rounds of the
        // loop.
        const QString saved = writeFile(QStringLiteral("resaved.xml"), {});
        doc->save(saved);
        const com::Ptr<Document> again = com::makeObject<Document>();
        ASSERT_TRUE(again->load(saved)) << again->parseError()->reason().toStdString();
        EXPECT_THAT(again->firstChild()->value().toStdString(), ::testing::HasSubstr("encoding=\"UTF-8\""));
        EXPECT_EQ(again->documentElement()->getAttribute("a").toString(), doc->documentElement()->getAttribute("a").toString());
    }
}

TEST(Parser, ANulCharacterAnywhereFailsTheLoadWithItsPosition) {
    // The size is passed explicitly because a QByteArray built from a bare literal would end at
    // the first NUL.
    const auto bytes = [](const char* text, qsizetype size) { return QByteArray(text, size); };
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QStringLiteral("<r/>\n");
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) + QByteArray(2, '\0') + "<\0b\0/\0>\0";
    struct Case {
        QByteArray bytes;
        int32_t line, column;
    };
    for (const Case& c : {Case{bytes("<a>x</a>\0<b/>", 13), 1, 9}, Case{bytes("<a>x</a>\n\0junk", 14), 2, 1},
                          Case{bytes("<a>x\0y</a>", 10), 1, 5}, Case{utf16, 2, 1}}) {
        const com::Ptr<Document> doc = com::makeObject<Document>();
        EXPECT_FALSE(doc->load(writeFile(QStringLiteral("nul.xml"), c.bytes))) << c.bytes.toHex().toStdString();
        EXPECT_EQ(doc->parseError()->errorCode(), int32_t(0x80004005));
        EXPECT_EQ(doc->parseError()->reason(), "Char 0x0 out of allowed range");
        EXPECT_EQ(doc->parseError()->line(), c.line);
        EXPECT_EQ(doc->parseError()->linePosition(), c.column);
        EXPECT_FALSE(doc->hasChildNodes());
    }
    const com::Ptr<Document> doc = com::makeObject<Document>();
    EXPECT_FALSE(doc->loadXML(QStringLiteral("<a/>") + QChar(0) + QStringLiteral("<b/>")));
    // UTF-16 without a NUL character still loads, its zero bytes notwithstanding.
    ASSERT_TRUE(doc->load(writeFile(QStringLiteral("u16.xml"), utf16.left(2 + text.size() * 2))));
    EXPECT_EQ(doc->documentElement()->nodeName(), "r");
}

// A file read in parts: every part in order, the rest as a whole load gives it without them; an
// early end; the same refusals and reasons as a whole load, also past the first block; an
// exception from the handler; a UTF-16 file.
TEST(Parser, AFileReadInPartsHandsOverEachPartAndKeepsTheRest) {
    // A part takes 15 bytes plus its digits, about 1.19 million bytes in all, which exceeds the 1
    // << 20 asserted below. Fewer parts could let the whole file fit into one block and leave the
    // block boundary untested.
    constexpr int kParts = 60000;  // over a block of the read
    QByteArray bytes = "<?xml version=\"1.0\"?><P><Name>n</Name><Rs>";
    for (int i = 0; i < kParts; ++i)
        bytes += "<R><G>" + QByteArray::number(i) + "</G></R>\n";
    bytes += "</Rs><Tail><R>kept</R></Tail></P>";
    ASSERT_GT(bytes.size(), 1 << 20);
    const QString path = writeFile(QStringLiteral("parts.xml"), bytes);
    QStringList seen;
    // Fills seen by reference, so seen has to be cleared before another read uses it.
    const auto collect = [&](Node& part) {
        EXPECT_EQ(part.nodeName(), "R");
        seen << part.text();
        return true;
    };
    const com::Ptr<Document> doc = com::makeObject<Document>();
    ASSERT_TRUE(doc->loadInParts(path, QStringLiteral("Rs"), QStringLiteral("R"), collect));
    ASSERT_EQ(seen.size(), kParts);
    EXPECT_EQ(seen.first(), "0");
    EXPECT_EQ(seen.last(), QString::number(kParts - 1));
    // The R under Tail stays because its parent is not Rs. Rs itself remains but is empty, and the
    // line feeds between the parts are gone as whitespace-only texts.
    EXPECT_EQ(doc->xml(), "<?xml version=\"1.0\"?>\r\n<P><Name>n</Name><Rs/><Tail><R>kept</R></Tail></P>");

    // The handler ends the read.
    seen.clear();
    // The third call makes seen.size() 3 and answers false, so exactly 0, 1 and 2 are collected.
    // Ending early still counts as success.
    ASSERT_TRUE(doc->loadInParts(path, QStringLiteral("Rs"), QStringLiteral("R"), [&](Node& part) {
        seen << part.text();
        return seen.size() < 3;
    }));
    EXPECT_EQ(seen, QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));

    // An exception from the handler comes out of the read.
    EXPECT_THROW(doc->loadInParts(path, QStringLiteral("Rs"), QStringLiteral("R"), [](Node&) -> bool { throw std::runtime_error("x"); }),
                 std::runtime_error);

    // Refusals and failures are those of a whole load, with their positions.
    QByteArray nulLate = bytes;
    // The last ten bytes are "/Tail></P>", so the NUL lands right after a "<" near the end. By
    // then the parts have been read, which shows that a late failure still reports the right
    // position and leaves no children.
    nulLate.insert(nulLate.size() - 10, '\0');
    // In order: a document type declaration, input that ends inside an element, a control
    // character XML 1.0 excludes, the late NUL, a second root element and an empty file.
    const QByteArray damaged[] = {
        "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;</r>", "<P><Rs><R>1</R><R>2", QByteArray("<P><Rs><R>a\x1A</R></Rs></P>"),
        nulLate, "<P><Rs><R>1</R></Rs></P><extra/>", "",
    };
    for (const QByteArray& d : damaged) {
        // Shortened because one of the inputs is over a megabyte long.
        SCOPED_TRACE(d.left(40).toStdString());
        const QString damagedPath = writeFile(QStringLiteral("damaged.xml"), d);
        // The whole load supplies the expected reason and position, so the test needs no message
        // texts of its own. doc is shared by all rounds, and must come out empty after each.
        const com::Ptr<Document> whole = com::makeObject<Document>();
        EXPECT_FALSE(whole->load(damagedPath));
        EXPECT_FALSE(doc->loadInParts(damagedPath, QStringLiteral("Rs"), QStringLiteral("R"), [](Node&) { return true; }));
        EXPECT_EQ(doc->parseError()->errorCode(), int32_t(0x80004005));
        EXPECT_EQ(doc->parseError()->reason(), whole->parseError()->reason());
        EXPECT_EQ(doc->parseError()->line(), whole->parseError()->line());
        EXPECT_EQ(doc->parseError()->linePosition(), whole->parseError()->linePosition());
        EXPECT_FALSE(doc->hasChildNodes());
    }

    // UTF-16 code units are read whole, then split.
    const QString text = QStringLiteral("<P><Rs><R>a</R><R>b</R></Rs></P>");
    const QString utf16 = writeFile(QStringLiteral("parts16.xml"),
                                    QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    seen.clear();
    ASSERT_TRUE(doc->loadInParts(utf16, QStringLiteral("Rs"), QStringLiteral("R"), collect));
    EXPECT_EQ(seen, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(doc->xml(), "<P><Rs/></P>");
}

TEST(Parser, CarriageReturnsInACDataSectionSurviveASaveAndALoad) {
    // The values cover a CR in the middle, at both ends and alone, a CR between two section ends,
    // no CR, and an empty value.
    for (const QString& stored : {QStringLiteral("a\rb"), QStringLiteral("\r\nx\r"), QStringLiteral("\r"), QStringLiteral("]]>\r]]>"),
                                  QStringLiteral("no return"), QString()}) {
        const com::Ptr<Document> doc = com::makeObject<Document>();
        const com::Ptr<Node> root = doc->createElement(QStringLiteral("r"));
        root->appendChild(doc->createCDATASection(stored));
        doc->appendChild(root);
        const QString path = writeFile(QStringLiteral("cdata.xml"), {});
        doc->save(path);
        const com::Ptr<Document> again = com::makeObject<Document>();
        // Has to be set before the load: a stored "\r" is saved as a lone character reference,
        // which reads back as a whitespace-only text and would otherwise be dropped.
        again->setPreserveWhiteSpace(true);
        ASSERT_TRUE(again->load(path)) << again->parseError()->reason().toStdString();
        EXPECT_EQ(again->documentElement()->text(), stored) << doc->xml().toStdString();
    }
    const com::Ptr<Document> doc = com::makeObject<Document>();
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<r/>")));
    doc->documentElement()->appendChild(doc->createCDATASection(QStringLiteral("a\rb")));
    // The section closes before the CR and a new one opens after it, since a bare CR inside a
    // section would be read back as a line feed.
    EXPECT_EQ(doc->documentElement()->xml(), "<r><![CDATA[a]]>&#13;<![CDATA[b]]></r>");
}

}  // namespace
}  // namespace xml
