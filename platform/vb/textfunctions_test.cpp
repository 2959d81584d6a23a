/*
 * Checks the run time's text functions through fixed inputs and their expected results: searching,
 * cutting, trimming, splitting, replacing, comparing, building and character codes. Bad arguments
 * go through errorNumberOf, which turns a thrown com::Error into a number that can be compared
 * with 5. The asc and chr tests first set a locale, because those two depend on the configured
 * code page; ascW and chrW work on UTF-16 code units and need none.
 */
#include "vb/textfunctions.h"

#include "com/error.h"
#include "com/variant.h"
#include "win/localesettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vb;
using testing::ElementsAre;

// Runs the call and gives the number of the com::Error it throws, or 0 when it returns normally,
// so a missing error fails the comparison with 5. Other exception types pass through to the test
// framework.
int errorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

// Each letter occurs twice, at 1 and 4, 2 and 5, 3 and 6, so forward and backward searches give
// different answers.
const QString abc = QStringLiteral("abcabc");

TEST(InStr, PositionsAndEdges) {
    EXPECT_EQ(inStr(abc, QStringLiteral("c")), 3);
    // The result counts from the beginning of the text and not from start: the search begins at 4
    // and finds the "c" at 6.
    EXPECT_EQ(inStr(4, abc, QStringLiteral("c")), 6);
    EXPECT_EQ(inStr(abc, QStringLiteral("x")), 0);
    EXPECT_EQ(inStr(7, abc, QStringLiteral("a")), 0);      // start beyond the text
    EXPECT_EQ(inStr(3, abc, QString()), 3);                // empty find gives start
    // An empty text gives 0 even for an empty find, where start would be 1.
    EXPECT_EQ(inStr(QString(), QString()), 0);             // empty text
    EXPECT_EQ(inStr(abc, QStringLiteral("BC")), 0);        // binary
    EXPECT_EQ(inStr(1, abc, QStringLiteral("BC"), vbTextCompare), 2);
    EXPECT_EQ(errorNumberOf([] { inStr(0, abc, QStringLiteral("a")); }), 5);
}

TEST(InStrRev, SearchesBackwardFromStart) {
    EXPECT_EQ(inStrRev(abc, QStringLiteral("bc")), 5);
    // The "bc" at 5 covers positions 5 and 6 and so ends past 5, which leaves the one at 2.
    EXPECT_EQ(inStrRev(abc, QStringLiteral("bc"), 5), 2);  // a match must end by start
    EXPECT_EQ(inStrRev(abc, QStringLiteral("bc"), 6), 5);
    EXPECT_EQ(inStrRev(abc, QStringLiteral("x")), 0);
    EXPECT_EQ(inStrRev(abc, QString(), 4), 4);
    EXPECT_EQ(inStrRev(abc, QStringLiteral("a"), 7), 0);
    EXPECT_EQ(inStrRev(abc, QStringLiteral("A"), -1, vbTextCompare), 4);
    EXPECT_EQ(inStrRev(QString(), QStringLiteral("a")), 0);
    EXPECT_EQ(errorNumberOf([] { inStrRev(abc, QStringLiteral("a"), 0); }), 5);
}

TEST(MidLeftRight, EdgesAndBadArguments) {
    EXPECT_EQ(mid(abc, 2, 3), QStringLiteral("bca"));
    EXPECT_EQ(mid(abc, 5), QStringLiteral("bc"));
    EXPECT_EQ(mid(abc, 10), QString());
    EXPECT_EQ(mid(abc, 5, 100), QStringLiteral("bc"));
    EXPECT_EQ(left(abc, 10), abc);
    EXPECT_EQ(right(abc, 2), QStringLiteral("bc"));
    EXPECT_EQ(left(abc, 0), QString());
    EXPECT_EQ(len(QString()), 0);
    EXPECT_EQ(errorNumberOf([] { mid(abc, 0); }), 5);
    EXPECT_EQ(errorNumberOf([] { mid(abc, 1, -1); }), 5);
    EXPECT_EQ(errorNumberOf([] { left(abc, -1); }), 5);
    EXPECT_EQ(errorNumberOf([] { right(abc, -1); }), 5);
    EXPECT_EQ(errorNumberOf([] { space(-1); }), 5);
}

TEST(Trim, RemovesBlanksOnly) {
    EXPECT_EQ(trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(lTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(rTrim(QStringLiteral(" a  ")), QStringLiteral(" a"));
    EXPECT_EQ(trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(trim(QStringLiteral("   ")), QString());
}

TEST(Split, ElementsLimitsAndEmptyText) {
    EXPECT_THAT(split(QStringLiteral("a b  c")), ElementsAre("a", "b", "", "c"));
    // The last element allowed by the limit takes the rest of the text, further delimiters
    // included.
    EXPECT_THAT(split(QStringLiteral("a,b,c"), QStringLiteral(","), 2), ElementsAre("a", "b,c"));
    EXPECT_TRUE(split(QString(), QStringLiteral(",")).isEmpty());  // UBound -1
    EXPECT_TRUE(split(QStringLiteral("a,b"), QStringLiteral(","), 0).isEmpty());
    EXPECT_THAT(split(QStringLiteral("a,b"), QString()), ElementsAre("a,b"));
    EXPECT_THAT(split(QStringLiteral("aXbxc"), QStringLiteral("x"), -1, vbTextCompare), ElementsAre("a", "b", "c"));
    EXPECT_THAT(split(QStringLiteral("a,"), QStringLiteral(",")), ElementsAre("a", ""));
    EXPECT_EQ(errorNumberOf([] { split(QStringLiteral("a"), QStringLiteral(","), -2); }), 5);
    EXPECT_EQ(join({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("; ")), QStringLiteral("a; b"));
    EXPECT_EQ(join({}), QString());
}

TEST(Split, AsAnArray) {
    const com::SafeArray empty = stringArray(split(QString()));
    EXPECT_EQ(empty.lowerBound(), 0);
    // An upper bound one below the lower bound means no elements, so a loop from 0 to -1 does not
    // run.
    EXPECT_EQ(empty.upperBound(), -1);
    const com::SafeArray parts = stringArray(split(QStringLiteral("a b")));
    EXPECT_EQ(parts.elementType(), com::VarType::String);
    EXPECT_EQ(parts.upperBound(), 1);
    EXPECT_EQ(join(stringList(parts), QStringLiteral("+")), QStringLiteral("a+b"));
}

TEST(Replace, ResultStartsAtStart) {
    EXPECT_EQ(replace(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+")), QStringLiteral("a+b+c"));
    EXPECT_EQ(replace(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+"), 3), QStringLiteral("b+c"));
    EXPECT_EQ(replace(QStringLiteral("a-b-c"), QStringLiteral("-"), QString(), 1, 1), QStringLiteral("ab-c"));
    EXPECT_EQ(replace(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("x"), 1, -1, vbTextCompare),
              QStringLiteral("xxx"));
    // An empty find replaces nothing, but the part before start is still cut off.
    EXPECT_EQ(replace(QStringLiteral("abc"), QString(), QStringLiteral("x"), 2), QStringLiteral("bc"));
    EXPECT_EQ(replace(QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("x"), 4), QString());
    // Matches are taken from the left and do not overlap: positions 1 and 2 become "b" and the
    // third "a" stays.
    EXPECT_EQ(replace(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
    EXPECT_EQ(errorNumberOf([] { replace(QStringLiteral("a"), QStringLiteral("a"), QString(), 0); }), 5);
    EXPECT_EQ(errorNumberOf([] { replace(QStringLiteral("a"), QStringLiteral("a"), QString(), 1, -2); }), 5);
}

TEST(StrComp, BinaryAndText) {
    EXPECT_EQ(strComp(QStringLiteral("a"), QStringLiteral("b")), -1);
    EXPECT_EQ(strComp(QStringLiteral("b"), QStringLiteral("a")), 1);
    EXPECT_EQ(strComp(QStringLiteral("a"), QStringLiteral("A")), 1);  // code units: "a" > "A"
    EXPECT_EQ(strComp(QStringLiteral("a"), QStringLiteral("A"), vbTextCompare), 0);
    EXPECT_EQ(strComp(QStringLiteral("Apple"), QStringLiteral("banana"), vbTextCompare), -1);
    EXPECT_EQ(errorNumberOf([] { strComp(QString(), QString(), vbDatabaseCompare); }), 5);
}

TEST(CaseAndBuilders, KeepLengths) {
    // Case conversion maps one character to one, so "ß" stays and does not become "SS", which
    // would make the text longer.
    EXPECT_EQ(uCase(QStringLiteral("straße")), QStringLiteral("STRAßE"));
    EXPECT_EQ(lCase(QStringLiteral("ÄBC")), QStringLiteral("äbc"));
    EXPECT_EQ(space(3), QStringLiteral("   "));
    EXPECT_EQ(string(3, QStringLiteral("xy")), QStringLiteral("xxx"));
    // 65 + 256 is 321, and 321 Mod 256 is 65, the code of "A".
    EXPECT_EQ(string(2, 65 + 256), QStringLiteral("AA"));
    EXPECT_EQ(strReverse(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_EQ(errorNumberOf([] { string(1, QString()); }), 5);
}

TEST(AscChr, WesternCodePage) {
    win::ScopedLocale locale(win::LocaleSettings::unitedStates());  // code page 1252
    EXPECT_EQ(asc(QStringLiteral("A")), 65);
    EXPECT_EQ(asc(QStringLiteral("€")), 128);
    EXPECT_EQ(asc(QStringLiteral("é")), 233);
    EXPECT_EQ(asc(QStringLiteral("\u4e00")), '?');  // no code in 1252
    EXPECT_EQ(chr(128), QStringLiteral("€"));
    EXPECT_EQ(chr(0x81), QString(QChar(0x81)));      // undefined in 1252
    EXPECT_EQ(errorNumberOf([] { chr(256); }), 5);
    EXPECT_EQ(errorNumberOf([] { asc(QString()); }), 5);
}

TEST(AscChr, DoubleByteCodePageGivesSigned16Bit) {
    win::LocaleSettings japanese;
    japanese.codePage = 932;
    win::ScopedLocale locale(japanese);
    // U+3042 (hiragana a) is 0x82A0 in code page 932.
    EXPECT_EQ(asc(QStringLiteral("\u3042")), static_cast<int16_t>(0x82A0));
    // 0x82A0 is 33440, above the signed 16-bit maximum of 32767, so it reads as 33440 - 65536 =
    // -32096.
    EXPECT_LT(asc(QStringLiteral("\u3042")), 0);
    EXPECT_EQ(asc(QStringLiteral("A")), 65);
    // chr takes the code in its signed and in its unsigned form, so what asc returns can be passed
    // straight back.
    EXPECT_EQ(chr(static_cast<int16_t>(0x82A0)), QStringLiteral("\u3042"));
    EXPECT_EQ(chr(0x82A0), QStringLiteral("\u3042"));
}

TEST(AscWChrW, SignedCodeUnits) {
    EXPECT_EQ(ascW(QStringLiteral("\u4e00")), 0x4e00);
    // 0x4E00 is 19968 and stays positive; 0xFFFF is past 32767 and wraps to -1, which chrW takes
    // back.
    EXPECT_EQ(ascW(QString(QChar(0xFFFF))), -1);
    EXPECT_EQ(chrW(-1), QString(QChar(0xFFFF)));
    EXPECT_EQ(chrW(0x20AC), QStringLiteral("€"));
    EXPECT_EQ(errorNumberOf([] { chrW(65536); }), 5);
}

}  // namespace
