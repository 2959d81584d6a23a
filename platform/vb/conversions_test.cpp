/*
 * Checks conversions, number reading, type inspection and date splitting, largely through tables
 * of inputs and expected results. Each table row runs as a test of its own, so one failing row
 * does not hide the others. Where separators or currency symbols matter, a win::ScopedLocale
 * object sets the locale for the test, so that results do not depend on the machine. Errors are
 * compared by run-time number, with 0 for a call that succeeds.
 */
#include "vb/collection.h"
#include "vb/conversions.h"

#include "com/error.h"
#include "com/safearray.h"
#include "com/variant.h"
#include "win/localesettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vb;

// Lets error rows and success rows share one comparison: a call that does not throw gives 0.
int errorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

struct RoundCase {
    double value;
    int32_t expected;
};

// Ties go to the even neighbour: 0.5 gives 0, while both 1.5 and 2.5 give 2.
class RoundHalfEven : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEven, CLngAndCInt) {
    EXPECT_EQ(cLng(GetParam().value), GetParam().expected) << GetParam().value;
    // Both conversions read the same row, so a value that rounds outside -32768 to 32767 cannot be
    // added to this table; cInt would raise.
    EXPECT_EQ(cInt(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(, RoundHalfEven, testing::Values(
    RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2},
    RoundCase{-1.5, -2}, RoundCase{2.4999, 2}, RoundCase{-0.5, 0}, RoundCase{32767.4, 32767}));

struct ErrorCase {
    const char* what;
    std::function<void()> call;
    int number;
};

// GoogleTest finds this by argument type, so it must be in the namespace of ErrorCase. A failing
// row is then shown by its label instead of its raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.what; }

class ConversionErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ConversionErrors, RaiseTheRunTimesNumber) { EXPECT_EQ(errorNumberOf(GetParam().call), GetParam().number); }

// The rows sit at the edges of each range. 32767.5 overflows because the tie rounds to the even
// 32768, and -32768 expects 0 because it is the lowest Integer and converts.
INSTANTIATE_TEST_SUITE_P(, ConversionErrors, testing::Values(
    ErrorCase{"CInt(32768)", [] { cInt(32768); }, 6}, ErrorCase{"CInt(32767.5)", [] { cInt(32767.5); }, 6},
    ErrorCase{"CInt(-32768)", [] { cInt(-32768); }, 0}, ErrorCase{"CLng(2^31)", [] { cLng(2147483648.0); }, 6},
    ErrorCase{"CLng(\"abc\")", [] { cLng(QStringLiteral("abc")); }, 13},
    ErrorCase{"CLng(Null)", [] { cLng(com::Variant::null()); }, 94}, ErrorCase{"CByte(256)", [] { cByte(256); }, 6},
    ErrorCase{"CByte(-1)", [] { cByte(-1); }, 6}, ErrorCase{"CBool(\"abc\")", [] { cBool(QStringLiteral("abc")); }, 13},
    ErrorCase{"CDate(\"abc\")", [] { cDate(QStringLiteral("abc")); }, 13},
    ErrorCase{"Val(\"1e400\")", [] { val(QStringLiteral("1e400")); }, 6}));

TEST(Conversions, TextsAndBooleans) {
    // In this locale the comma groups digits and the point is the decimal sign, so "1,234.5" is
    // 1234.5.
    win::ScopedLocale us(win::LocaleSettings::unitedStates());
    EXPECT_EQ(cLng(QStringLiteral(" 12 ")), 12);
    // Text rounds half to even as numbers do, so "2.5" gives 2 and not 3.
    EXPECT_EQ(cLng(QStringLiteral("2.5")), 2);
    EXPECT_DOUBLE_EQ(cDbl(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_TRUE(cBool(QStringLiteral("True")));
    EXPECT_FALSE(cBool(QStringLiteral("false")));
    EXPECT_TRUE(cBool(-1));
    EXPECT_FALSE(cBool(0));
    // True is -1 as a number, not the 1 that C++ would give.
    EXPECT_EQ(cLng(true), -1);
    EXPECT_EQ(cStr(true), QStringLiteral("True"));
    EXPECT_EQ(cStr(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(cStr(com::Variant()), QString());
    // Currency holds ten-thousandths: 1.23456 is 12345.6 of them, rounded to 12346.
    EXPECT_EQ(cCur(1.23456).scaled, 12346);
    EXPECT_FLOAT_EQ(cSng(QStringLiteral("0.25")), 0.25f);
    // Declared after the first locale and so destroyed before it. From here on the comma is the
    // decimal sign, both for reading and for writing.
    win::ScopedLocale german(win::LocaleSettings::germany());
    EXPECT_DOUBLE_EQ(cDbl(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(cStr(1.5), QStringLiteral("1,5"));
}

struct NumericCase {
    com::Variant value;
    bool numeric;
};

void PrintTo(const NumericCase& c, std::ostream* out) { *out << c.value; }

class IsNumericTable : public testing::TestWithParam<NumericCase> {
protected:
    // A member rather than a local, so that the locale is in place before the test body runs and
    // stays until the fixture is destroyed.
    win::ScopedLocale locale{win::LocaleSettings::unitedStates()};
};

TEST_P(IsNumericTable, AsTheRunTime) { EXPECT_EQ(isNumeric(GetParam().value), GetParam().numeric); }

// Empty counts as a number but an empty text does not. Dates are refused although they are stored
// as a day count, and "&H10" shows that radix texts are accepted.
INSTANTIATE_TEST_SUITE_P(, IsNumericTable, testing::Values(
    NumericCase{QStringLiteral(" 12 "), true}, NumericCase{QStringLiteral("1,000"), true},
    NumericCase{QStringLiteral("1e5"), true}, NumericCase{QStringLiteral(""), false},
    NumericCase{QStringLiteral("12a"), false}, NumericCase{QStringLiteral("$5"), true},
    NumericCase{QStringLiteral("-1.5"), true}, NumericCase{QStringLiteral("&H10"), true},
    NumericCase{QStringLiteral("abc"), false}, NumericCase{com::Variant(), true},
    NumericCase{com::Variant::null(), false}, NumericCase{5, true}, NumericCase{true, true},
    NumericCase{com::Date{45000}, false}, NumericCase{com::Variant::nothing(), false}));

TEST(IsNumeric, UsesTheLocalesSeparators) {
    win::ScopedLocale german(win::LocaleSettings::germany());
    EXPECT_TRUE(isNumeric(QStringLiteral("1,5")));
    // The point groups digits in this locale, so this text is a number for another reason than
    // under United States settings.
    EXPECT_TRUE(isNumeric(QStringLiteral("1.000")));
    EXPECT_TRUE(isNumeric(QStringLiteral("5 \u20ac")));
}

struct ValCase {
    const char16_t* text;
    double expected;
};

// Runs under German settings on purpose: if the locale were used, "1,5" would give 1.5 instead of
// the expected 1.
class ValTable : public testing::TestWithParam<ValCase> {};

TEST_P(ValTable, ReadsTheLeadingNumber) {
    win::ScopedLocale german(win::LocaleSettings::germany());  // Val ignores the locale
    EXPECT_DOUBLE_EQ(val(QString::fromUtf16(GetParam().text)), GetParam().expected)
        << QString::fromUtf16(GetParam().text).toStdString();
}

// Blanks go before reading starts, so the street address joins to 1615198 and stops at the "t" of
// "th". The radix rows cover the change of sign: FFFF is -1, but 10000 is 65536.
INSTANTIATE_TEST_SUITE_P(, ValTable, testing::Values(
    ValCase{u" 12 34 ", 1234}, ValCase{u"1615 198th Street N.E.", 1615198}, ValCase{u"&HFF", 255},
    ValCase{u"&HFFFF", -1}, ValCase{u"&H8000", -32768}, ValCase{u"&H10000", 65536}, ValCase{u"&HFFFFFFFF", -1},
    ValCase{u"&hff", 255}, ValCase{u"&O17", 15}, ValCase{u"1.2.3", 1.2}, ValCase{u"1e3", 1000},
    ValCase{u"2D2", 200}, ValCase{u"-  5", -5}, ValCase{u"+3", 3}, ValCase{u"", 0}, ValCase{u"abc", 0},
    ValCase{u".5", 0.5}, ValCase{u"1,5", 1}, ValCase{u"1e", 1}, ValCase{u"\t7\n8", 78},
    ValCase{u"12abc", 12}, ValCase{u"-", 0}, ValCase{u"&Hxyz", 0}));

TEST(Inspection, TypesAndNames) {
    EXPECT_TRUE(isDate(QStringLiteral("2024-03-05")));
    EXPECT_TRUE(isDate(QStringLiteral("10:30")));
    EXPECT_FALSE(isDate(QStringLiteral("abc")));
    EXPECT_TRUE(isDate(com::Date{45000}));
    EXPECT_FALSE(isDate(45000));
    EXPECT_FALSE(isDate(com::Variant()));
    EXPECT_TRUE(isEmpty(com::Variant()));
    // A text without characters is still a String, which is not the same as a Variant that was
    // never given a value.
    EXPECT_FALSE(isEmpty(QString()));
    EXPECT_TRUE(isNull(com::Variant::null()));
    EXPECT_TRUE(isObject(com::Variant::nothing()));
    EXPECT_TRUE(isMissing(com::Variant::missing()));
    const com::Variant array(com::SafeArray(com::VarType::Long, {com::Bounds{0, 2}}));
    EXPECT_TRUE(isArray(array));
    // The array flag, 8192, is added to the element type's code, which is 3 for Long.
    EXPECT_EQ(varType(array), 8192 + 3);
    EXPECT_EQ(varType(QStringLiteral("x")), 8);
    EXPECT_EQ(typeName(array), QStringLiteral("Long()"));
    // A list built this way has Variant elements, whatever type the values in it have.
    EXPECT_EQ(typeName(com::Variant(com::SafeArray::fromList({1, 2}))), QStringLiteral("Variant()"));
    EXPECT_EQ(typeName(int16_t(1)), QStringLiteral("Integer"));
    EXPECT_EQ(typeName(com::Variant::nothing()), QStringLiteral("Nothing"));
    EXPECT_EQ(typeName(com::Variant::null()), QStringLiteral("Null"));
    EXPECT_EQ(typeName(com::Variant(Collection::create())), QStringLiteral("Collection"));
}

TEST(DateAndTimeValue, SplitTheParts) {
    win::ScopedLocale us(win::LocaleSettings::unitedStates());
    const com::Date both = cDate(QStringLiteral("3/5/2024 10:30 AM"));
    EXPECT_EQ(dateValue(both).date(), QDate(2024, 3, 5));
    EXPECT_FALSE(dateValue(both).hasTime());
    EXPECT_EQ(timeValue(both).time(), QTime(10, 30));
    EXPECT_TRUE(timeValue(both).isZeroDate());
    // Before the epoch the whole part is negative but the time still counts forward, so -1.25
    // splits into day -1 and a quarter of a day.
    EXPECT_EQ(dateValue(com::Date{-1.25}).days, -1.0);
    EXPECT_EQ(timeValue(com::Date{-1.25}).days, 0.25);
    EXPECT_EQ(errorNumberOf([] { dateValue(QStringLiteral("no date")); }), 13);
}

}  // namespace
