#include "xml/document.h"

#include "testing/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gmock/gmock.h>

namespace xml {
namespace {

QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = testing_env::processFolder() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(Parser, ADocumentTypeDeclarationIsRefusedBeforeAnythingIsRead) {
    const QString secret = writeFile(QStringLiteral("secret.txt"), "TOP SECRET");
    const QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY s SYSTEM \"file://" + secret.toUtf8() +
                                "\">]>\n<r>&s;</r>";
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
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
        EXPECT_EQ(doc->parseError()->errorCode(), int32_t(0x80004005));
        EXPECT_EQ(doc->parseError()->reason(), "DTD is prohibited.");
        EXPECT_FALSE(doc->hasChildNodes());
        EXPECT_FALSE(doc->xml().contains(u"SECRET"));
    }
}

TEST(Parser, FailuresLeaveAnEmptyDocumentWithTheReason) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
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
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><r a=\"\xE9\"/>";
    const com::Ptr<Document> doc = com::makeObject<Document>();

    ASSERT_TRUE(doc->load(writeFile(QStringLiteral("u16.xml"), utf16)));
    EXPECT_EQ(doc->firstChild()->value(), "version=\"1.0\" encoding=\"UTF-16\"");
    EXPECT_EQ(doc->documentElement()->getAttribute("a").toString(), QString::fromUtf16(u"\u00E9\u20AC"));

    ASSERT_TRUE(doc->load(QUrl::fromLocalFile(writeFile(QStringLiteral("l1.xml"), latin1)).toString()));
    EXPECT_EQ(doc->firstChild()->value(), "version=\"1.0\" encoding=\"ISO-8859-1\"");
    EXPECT_EQ(doc->documentElement()->getAttribute("a").toString(), QString::fromUtf16(u"\u00E9"));

    ASSERT_TRUE(doc->loadXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\u20AC</r>")));
    EXPECT_EQ(doc->documentElement()->text(), QString::fromUtf16(u"\u20AC"));

    // Saved in UTF-8, a document loaded from another encoding says so and reads back the same.
    for (const QByteArray& source : {utf16, latin1}) {
        ASSERT_TRUE(doc->loadBytes(source));
        const QString saved = writeFile(QStringLiteral("resaved.xml"), {});
        doc->save(saved);
        const com::Ptr<Document> again = com::makeObject<Document>();
        ASSERT_TRUE(again->load(saved)) << again->parseError()->reason().toStdString();
        EXPECT_THAT(again->firstChild()->value().toStdString(), ::testing::HasSubstr("encoding=\"UTF-8\""));
        EXPECT_EQ(again->documentElement()->getAttribute("a").toString(), doc->documentElement()->getAttribute("a").toString());
    }
}

}  // namespace
}  // namespace xml
