/*
 * Checks number parsing, formatting and rounding with the locale passed in explicitly, so results
 * do not hang on the regional settings of the machine. Accepted and rejected texts sit in tables,
 * and a failing case prints its text.
 */
#include "com/numbertext.h"

#include <gmock/gmock.h>

#include <cmath>

namespace com {
namespace {

struct ParseCase {
    const char16_t* text;
    double value;
};

TEST(NumberText, ReadsWhatTheRuntimeCallsNumeric) {
    const win::LocaleSettings us = win::LocaleSettings::unitedStates();
    // The radix entries fix two easily broken rules: &17 is octal, 1 * 8 + 7 = 15, and &H80000000
    // is negative.
    const ParseCase cases[] = {{u"0", 0},         {u"  42  ", 42},     {u"-7", -7},      {u"+7", 7},
                               {u"3.25", 3.25},   {u".5", 0.5},        {u"5.", 5},       {u"1,234,567", 1234567},
                               {u"1e3", 1000},    {u"1E-2", 0.01},     {u"2.5e+2", 250}, {u"1D2", 100},
                               {u"&H10", 16},     {u"&hff", 255},      {u"&O777", 511},  {u"&17", 15},
                               {u"$12.50", 12.5}, {u"-$3", -3},        {u"12$", 12},     {u"\t9\t", 9},
                               {u"0001", 1},      {u"&H80000000", -2147483648.0}};
    for (const ParseCase& c : cases) {
        const auto parsed = parseNumber(QStringView(c.text), us);
        ASSERT_TRUE(parsed.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_DOUBLE_EQ(parsed->value, c.value) << QString::fromUtf16(c.text).toStdString();
    }
    // Nearly all of these break off or carry on where a number may not, like "1e+" or "12a". The
    // last holds Arabic-Indic digits, which must not count as digits.
    for (const char16_t* bad : {u"", u" ", u"-", u"+", u".", u"e5", u"1e", u"1e+", u"1 000", u"1..2", u"1.2.3",
                                u"abc", u"12a", u"0x10", u"&H", u"&HG", u"&O8", u"--5", u"5-", u",5", u"(5)",
                                u"\u0661\u0662"})
        EXPECT_FALSE(parseNumber(QStringView(bad), us).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(NumberText, FollowsTheLocaleSeparators) {
    const win::LocaleSettings de = win::LocaleSettings::germany();
    // The point is the group separator here and is dropped, while the comma becomes the decimal
    // point.
    EXPECT_DOUBLE_EQ(parseNumber(u"1.234,5", de)->value, 1234.5);
    EXPECT_DOUBLE_EQ(parseNumber(u"0,25", de)->value, 0.25);
    EXPECT_DOUBLE_EQ(parseNumber(u"3 \u20ac", de)->value, 3);
    EXPECT_FALSE(parseNumber(u"0,25,1", de).has_value());
    EXPECT_DOUBLE_EQ(parseNumber(u"1.000.000", de)->value, 1000000);
    EXPECT_EQ(formatNumber(0.25, 15, de), QStringLiteral("0,25"));
    EXPECT_EQ(formatNumber(1.5e-7, 15, de), QStringLiteral("1,5E-07"));
    // The argument is in ten-thousandths, so -12345 stands for -1.2345.
    EXPECT_EQ(formatCurrency(-12345, de), QStringLiteral("-1,2345"));
}

TEST(NumberText, VeryLongTextsAreRejectedWithoutHarm) {
    const QString longDigits(5000, u'7');
    EXPECT_FALSE(parseNumber(longDigits, win::LocaleSettings()).has_value());
    // 301 characters stay under the parser's limit of 400, so leading zeros alone do not reject a
    // text.
    const QString longZeros = QString(300, u'0') + u'1';
    EXPECT_DOUBLE_EQ(parseNumber(longZeros, win::LocaleSettings())->value, 1);
}

TEST(NumberText, RoundingHelpers) {
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(-1.5), -2);
    EXPECT_EQ(roundHalfEven(NAN), 0);
    EXPECT_EQ(toInteger(-32768.0), -32768);
    // 255.4 lies above the byte range but rounds to 255 before the check.
    EXPECT_EQ(toByte(255.4), 255);
}

}  // namespace
}  // namespace com
