/*
 * Checks text streams through FileSystemObject, the way scripts reach them, on real files in the
 * process folder. What was written is compared byte for byte, and reading is checked by text,
 * position and error number.
 */
#include "scripting/filesystemobject.h"
#include "scripting/textstream.h"

#include "testing/errornumber.h"
#include "testing/testenvironment.h"

#include "win/localesettings.h"

#include <QFile>

#include <gtest/gtest.h>

namespace scripting {
namespace {

using testing_env::errorNumberOf;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class TextStreams : public ::testing::Test {
protected:
    QString path(const char* name) const { return testing_env::processFolder() + u'/' + QString::fromUtf8(name); }
    com::Ptr<FileSystemObject> fso = com::makeObject<FileSystemObject>();
};

TEST_F(TextStreams, AnsiAndUnicodeRoundTrips) {
    const QString text = QString::fromUtf16(u"caf\u00E9 \u20AC");
    // The Unicode text has 15 units: 6 for the word and sign, 2 for CR LF, 3 for "end" and 4 for
    // two blank lines. With the mark that makes 32 bytes; the length is given because the zeros
    // would end the string early. The literal is split after FE because the following c would be
    // read as a hex digit.
    const struct {
        const char* name;
        bool unicode;
        QByteArray bytes;
    } cases[] = {
        {"ansi.txt", false, QByteArray("caf\xE9 \x80\r\nend\r\n\r\n")},
        {"unicode.txt", true,
         QByteArray("\xFF\xFE" "c\0a\0f\0\xE9\0 \0\xAC\x20\r\0\n\0e\0n\0d\0\r\0\n\0\r\0\n\0", 2 + 2 * 15)},
    };
    for (const auto& c : cases) {
        const com::Ptr<TextStream> out = fso->createTextFile(path(c.name), true, c.unicode);
        out->writeLine(com::Variant(text));
        out->write("end");
        out->writeBlankLines(2);
        // One line end from writeLine and two from writeBlankLines take the line from 1 to 4.
        EXPECT_EQ(out->line(), 4);
        out->close();
        EXPECT_EQ(bytesOf(path(c.name)), c.bytes) << c.name;

        const com::Ptr<TextStream> in = fso->openTextFile(path(c.name), 1, false, c.unicode ? -1 : 0);
        EXPECT_EQ(in->readLine(), text) << c.name;
        EXPECT_EQ(in->read(2), "en");
        EXPECT_EQ(in->column(), 3);
        EXPECT_FALSE(in->atEndOfLine());
        in->skip(1);
        EXPECT_TRUE(in->atEndOfLine());
        EXPECT_EQ(in->readAll(), "\r\n\r\n");
        EXPECT_TRUE(in->atEndOfStream());
        EXPECT_EQ(errorNumberOf([&] { in->readLine(); }), 62) << "input past end of file";
    }
}

TEST_F(TextStreams, LinesEndWithLineFeedOrCrLfAndAppendingKeepsTheText) {
    QFile file(path("mixed.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Mixes both line ends and leaves the last line without one.
    file.write("one\ntwo\r\nthree");
    file.close();
    const com::Ptr<TextStream> in = fso->openTextFile(path("mixed.txt"), {}, {}, {});
    QStringList lines;
    while (!in->atEndOfStream())
        lines << in->readLine();
    EXPECT_EQ(lines, QStringList({"one", "two", "three"}));
    // Only two LFs were passed, so the count stays at 3 at the end.
    EXPECT_EQ(in->line(), 3);
    EXPECT_EQ(errorNumberOf([&] { in->write("x"); }), 54) << "bad file mode";

    // The 14 bytes already there suppress the mark, so the Unicode "!" adds just 2 bytes, making
    // 16.
    const com::Ptr<TextStream> append = fso->openTextFile(path("mixed.txt"), 8, false, -1);
    append->write("!");
    append->close();
    EXPECT_EQ(bytesOf(path("mixed.txt")), QByteArray("one\ntwo\r\nthree!\0", 16)) << "no byte-order mark inside a file";
    EXPECT_EQ(errorNumberOf([&] { append->write("x"); }), 52) << "closed";
    // Mode 3 is none of 1, 2 and 8.
    EXPECT_EQ(errorNumberOf([&] { fso->openTextFile(path("mixed.txt"), 3, {}, {}); }), 5);
}

TEST_F(TextStreams, TheAnsiCodePageIsTheConfiguredOne) {
    win::LocaleSettings settings = win::currentLocale();
    settings.codePage = 1251;
    const win::ScopedLocale cyrillic(settings);
    const com::Ptr<TextStream> out = fso->createTextFile(path("cp1251.txt"), true, false);
    // This letter is the single byte C6 in code page 1251.
    out->write(QString::fromUtf16(u"\u0416"));
    out->close();
    EXPECT_EQ(bytesOf(path("cp1251.txt")), QByteArray("\xC6"));
}

}  // namespace
}  // namespace scripting
