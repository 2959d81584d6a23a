#include "vb/sequentialfile.h"

#include "com/variant.h"
#include "win/localesettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

std::vector<QString> readAll(const QString& text,
                             vb::InputFieldReader::DoubledQuotes doubled = vb::InputFieldReader::DoubledQuotes::End) {
    vb::InputFieldReader reader(text, doubled);
    std::vector<QString> fields;
    while (const auto field = reader.next())
        fields.push_back(*field);
    return fields;
}

TEST(WriteRecord, QuotesTextsAndWritesTypedValues) {
    win::ScopedLocale german(win::LocaleSettings::germany());  // numbers still use "."
    EXPECT_EQ(vb::writeRecord({QStringLiteral("a, \"b\""), 1.5, 42, true, com::Variant::null(), com::Variant()}),
              QStringLiteral("\"a, \"b\"\",1.5,42,#TRUE#,#NULL#,\r\n"));
    EXPECT_EQ(vb::writeField(com::Date::fromParts(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("#2024-03-05 14:07:09#"));
    EXPECT_EQ(vb::writeField(com::Date::fromParts(QDate(2024, 3, 5))), QStringLiteral("#2024-03-05#"));
    EXPECT_EQ(vb::writeField(QStringLiteral("line1\r\nline2")), QStringLiteral("\"line1\r\nline2\""));
    EXPECT_EQ(vb::writeRecord({QStringLiteral("only")}), QStringLiteral("\"only\"\r\n"));
}

TEST(InputFieldReader, QuotedAndUnquotedFields) {
    EXPECT_THAT(readAll(QStringLiteral("\"a, b\",  c d  ,3\r\n\"x\"\r\nlast")),
                ElementsAre("a, b", "c d", "3", "x", "last"));
    EXPECT_THAT(readAll(QStringLiteral("\"multi\r\nline\",next\n")), ElementsAre("multi\r\nline", "next"));
    EXPECT_THAT(readAll(QStringLiteral("a,,b")), ElementsAre("a", "", "b"));
    EXPECT_THAT(readAll(QStringLiteral("\"q\" junk,b")), ElementsAre("q", "b"));
    EXPECT_TRUE(readAll(QString()).empty());
}

TEST(InputFieldReader, DoubledQuotesReadAsTheFieldsEndOrAsOneQuote) {
    const QString text = QStringLiteral("\"File \"\"a.vls\"\" is gone\"\r\n\"\"\"\"\r\n\"a, \"\"b\"\", c\",d");
    EXPECT_THAT(readAll(text), ElementsAre("File ", "", "a, ", "c\"", "d"));
    using Doubled = vb::InputFieldReader::DoubledQuotes;
    EXPECT_THAT(readAll(text, Doubled::One), ElementsAre("File \"a.vls\" is gone", "\"", "a, \"b\", c", "d"));
    EXPECT_THAT(readAll(QStringLiteral("\"open \"\" end"), Doubled::One), ElementsAre("open \" end"));
}

TEST(InputFieldReader, ReadsWhatWriteRecordWrote) {
    const QString record = vb::writeRecord({QStringLiteral("Name, with comma"), 12, QStringLiteral("x")});
    EXPECT_THAT(readAll(record + record), ElementsAre("Name, with comma", "12", "x", "Name, with comma", "12", "x"));
}

}  // namespace
