/*
 * Checks cleanText() against a table of inputs and expected outputs, covering removed, replaced
 * and untouched characters.
 */
#include "xml/cleantext.h"

#include <gtest/gtest.h>

namespace vlipos {
namespace {

TEST(CleanText, DropsReplacesAndKeepsControlCharacters) {
    // In the row built from UTF-16 the length is explicit because the text begins with a null; 11
    // counts ten characters and the closing null, which is dropped too.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("plain <text> & more"), QStringLiteral("plain <text> & more")},
        {QStringLiteral("a\rb"), QStringLiteral("a&#10;b")},
        {QStringLiteral("tab\tand\nline"), QStringLiteral("tab\tand\nline")},
        {QStringLiteral("x\x1Ay\x1Ez"), QStringLiteral("x|y-z")},
        {QString::fromUtf16(u"\u0000\u0001\u0002a\u0007\u000B\u000C\u0015\u001Fb", 11), QStringLiteral("ab")},
        {QStringLiteral("\x03\x04\x1C kept"), QStringLiteral("\x03\x04\x1C kept")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanText(c.in), c.out) << c.in.toStdString();
}

}  // namespace
}  // namespace vlipos
