/*
 * Checks the code page conversions in both directions, the difference between lenient and exact
 * results, and how the configured code page becomes the default. The conversions other than 1252
 * and UTF-8 need iconv to know the code pages used here.
 */
#include "win/codepage.h"
#include "win/localesettings.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

TEST(CodePage, ConversionsAndByteLengths) {
    struct Case {
        int codePage;
        QString text;
        QByteArray bytes;
    };
    // The 932 bytes are split before "a" because a hex escape takes in all hex digits that follow,
    // and "\x7Ba" would be one value.
    const Case cases[] = {
        {1252, QStringLiteral("Café €‚"), QByteArray("Caf\xE9 \x80\x82")},
        {65001, QStringLiteral("Café"), QByteArray("Caf\xC3\xA9")},
        {932, QStringLiteral("日本a"), QByteArray("\x93\xFA\x96\x7B" "a")},
        {936, QStringLiteral("中文"), QByteArray("\xD6\xD0\xCE\xC4")},
        {949, QStringLiteral("한"), QByteArray("\xC7\xD1")},
        {950, QStringLiteral("中"), QByteArray("\xA4\xA4")},
        // ASCII alone: a byte a character in every ANSI code page.
        {932, QStringLiteral("a\\~{} 9"), QByteArray("a\\~{} 9")},
        {1250, QStringLiteral("ASCII only"), QByteArray("ASCII only")},
        {65001, QStringLiteral("plain"), QByteArray("plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        // Stops here when iconv lacks the code page, since toAnsi would then silently convert as
        // 1252.
        ASSERT_TRUE(isCodePageSupported(c.codePage));
        EXPECT_EQ(toAnsi(c.text, c.codePage), c.bytes);
        EXPECT_EQ(fromAnsi(c.bytes, c.codePage), c.text);
        EXPECT_EQ(ansiByteLength(c.text, c.codePage), c.bytes.size());
        EXPECT_EQ(toAnsiExact(c.text, c.codePage), c.bytes);
    }
    EXPECT_TRUE(isDoubleByteCodePage(936));
    EXPECT_FALSE(isDoubleByteCodePage(1252));
}

TEST(CodePage, LenientAndExactFormsDiffer) {
    EXPECT_EQ(toAnsi(QStringLiteral("a日b"), 1252), QByteArray("a?b"));
    EXPECT_FALSE(toAnsiExact(QStringLiteral("a日b"), 1252));
    EXPECT_EQ(toAnsi(QStringLiteral("x😀y"), 1252), QByteArray("x?y"));
    // 932 has no code for either character, and the surrogate pair counts as one, so two "?" come
    // out.
    EXPECT_EQ(toAnsi(QStringLiteral("€😀"), 932), QByteArray("??"));
    EXPECT_EQ(fromAnsi(QByteArray("a\x93"), 932), QStringLiteral("a\uFFFD"));
    EXPECT_FALSE(fromAnsiExact(QByteArray("a\x93"), 932));
    // Every 1252 byte comes back unchanged.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toAnsi(fromAnsi(all, 1252), 1252), all);
}

TEST(CodePage, TheConfiguredCodePageIsTheDefault) {
    EXPECT_EQ(ansiCodePage(), 1252);
    // In 1252 both characters become "?", one byte each; in 932 below they take two bytes each, so
    // 4.
    EXPECT_EQ(ansiByteLength(QStringLiteral("日本")), 2);
    LocaleSettings japanese;
    japanese.codePage = 932;
    const ScopedLocale scoped(japanese);
    EXPECT_EQ(ansiCodePage(), 932);
    EXPECT_EQ(ansiByteLength(QStringLiteral("日本")), 4);
    EXPECT_EQ(toAnsi(QStringLiteral("日")), QByteArray("\x93\xFA"));
}

}  // namespace
