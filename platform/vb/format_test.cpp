/*
 * Runs format() over tables of value, pattern and expected text, with groups for numbers, dates,
 * named formats and texts that share one test body. The fixture pins the locale to the United
 * States, so that separators, currency symbol and date layouts do not depend on the machine. Two
 * separate tests cover what the tables hold fixed: another locale, and the first day of the week
 * and first week of the year.
 */
#include "vb/format.h"

#include "com/variant.h"
#include "win/localesettings.h"

#include <gtest/gtest.h>

namespace {

using namespace vb;

// The value is a Variant, so a row can hold a number, text, date, Boolean, Empty or Null and tests
// the conversion along with the pattern.
struct FormatCase {
    com::Variant value;
    const char* pattern;
    const char* expected;
};

// gtest finds this by argument-dependent lookup and names a failing row with it; otherwise it
// would print the struct as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.value << " with \"" << c.pattern << "\""; }

class FormatTable : public testing::TestWithParam<FormatCase> {
protected:
    // As a member it is in force before the test body starts and ends with the fixture, which
    // gtest builds anew for each row.
    win::ScopedLocale locale{win::LocaleSettings::unitedStates()};
};

TEST_P(FormatTable, UnitedStates) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(format(c.value, QString::fromUtf8(c.pattern)).toStdString(), c.expected);
}

// A one-digit day, month, minute and second show whether padding is right ("5" or "05"), and an
// afternoon hour tells the 12-hour clock from the 24-hour one.
const com::Date kTuesday = com::Date::fromParts(QDate(2024, 3, 5), QTime(14, 7, 9));

// Some rows traced: 0.0125 under "0.0%" becomes 1.25 and rounds away from zero to 1.3%. The double
// nearest to 1.005 lies just below it, yet "0.00" gives 1.01, because rounding works on 15
// significant digits. 9.995 carries into a new integer digit, and 9.999 under "0.00E+00" carries
// into the exponent. The last comma of "#,##0," divides by 1000, so 1234567 shows as 1,235.
INSTANTIATE_TEST_SUITE_P(Numbers, FormatTable, testing::Values(
    FormatCase{123, "00000000", "00000123"}, FormatCase{123456789, "00000000", "123456789"},
    FormatCase{QStringLiteral("123"), "00000000", "00000123"},  // a numeric text
    FormatCase{QStringLiteral("R-12"), "00000000", "R-12"},     // other texts as they are
    FormatCase{1234567.891, "#,##0.00", "1,234,567.89"}, FormatCase{0.0, "#,##0.00", "0.00"},
    FormatCase{-1234.5, "#,##0.00", "-1,234.50"}, FormatCase{0.5, "#,##0.00", "0.50"},
    FormatCase{0.125, "0.0%", "12.5%"}, FormatCase{0.0125, "0.0%", "1.3%"},
    FormatCase{5, "0;(0);\\z\\e\\r\\o", "5"}, FormatCase{-5, "0;(0);\\z\\e\\r\\o", "(5)"},
    FormatCase{0, "0;(0);\\z\\e\\r\\o", "zero"}, FormatCase{-5, "0;;", "-5"},
    FormatCase{com::Variant::null(), "0;-0;0;\\n\\o\\n\\e", "none"}, FormatCase{com::Variant::null(), "0", ""},
    FormatCase{5, "\\Y\\e\\s;\\N\\o", "Yes"}, FormatCase{-5, "\\Y\\e\\s;\\N\\o", "No"},
    FormatCase{0, "#", ""}, FormatCase{0.4, "#", ""}, FormatCase{-0.4, "0", "-0"}, FormatCase{2.5, "0", "3"},
    FormatCase{0.125, "0.00", "0.13"}, FormatCase{1.005, "0.00", "1.01"}, FormatCase{9.995, "0.00", "10.00"},
    FormatCase{5, "0.", "5."}, FormatCase{0.5, "#.##", ".5"}, FormatCase{1.1, "0.0#", "1.1"},
    FormatCase{1.123, "0.0#", "1.12"}, FormatCase{12.5, ".00", "12.50"},
    FormatCase{1234.5, "0.00E+00", "1.23E+03"}, FormatCase{0.000123, "0.00E+00", "1.23E-04"},
    FormatCase{12345, "0.0E-0", "1.2E4"}, FormatCase{9.999, "0.00E+00", "1.00E+01"}, FormatCase{0, "0.00E+00", "0.00E+00"},
    FormatCase{1234567, "#,##0,", "1,235"}, FormatCase{123456789, "0,,", "123"},
    FormatCase{5551234567.0, "(000) 000-0000", "(555) 123-4567"}, FormatCase{-5, "$#,##0.00", "-$5.00"},
    FormatCase{1234567, "#,#", "1,234,567"}, FormatCase{true, "0", "-1"},
    FormatCase{kTuesday, "0.00", "45356.59"},                     // a date by a number pattern
    FormatCase{5.5, "", "5.5"}, FormatCase{com::Variant(), "", ""}, FormatCase{com::Variant::null(), "", ""}));

// In "mm/dd/yyyy hh:mm AM/PM" the first "mm" is the month, 03, and the second, right after the
// hour, the minutes, 07. "q y w" gives the first quarter, day 31 + 29 + 5 = 65 of a leap year, and
// Tuesday as day 3 of a week that starts on Sunday. In -1.25 the whole part counts back from 30
// December 1899 to the 29th, but the fraction still runs forward as the time of day, 06:00.
INSTANTIATE_TEST_SUITE_P(Dates, FormatTable, testing::Values(
    FormatCase{kTuesday, "yymmdd.hhmmss", "240305.140709"},
    FormatCase{kTuesday, "mm/dd/yyyy hh:mm AM/PM", "03/05/2024 02:07 PM"},
    FormatCase{kTuesday, "dddd", "Tuesday"}, FormatCase{kTuesday, "ddd d mmm mmmm yyyy", "Tue 5 Mar March 2024"},
    FormatCase{kTuesday, "q y w", "1 65 3"}, FormatCase{kTuesday, "h:nn:ss am/pm", "2:07:09 pm"},
    FormatCase{kTuesday, "hA/P", "2P"}, FormatCase{kTuesday, "hh AMPM", "02 PM"}, FormatCase{kTuesday, "H:MM", "14:07"},
    FormatCase{kTuesday, "hh:mm", "14:07"}, FormatCase{kTuesday, "mm", "03"},
    FormatCase{com::Date::fromParts(QDate(2024, 3, 5), QTime(0, 30)), "h AM/PM", "12 AM"},
    FormatCase{kTuesday, "ddddd", "3/5/2024"}, FormatCase{kTuesday, "dddddd", "Tuesday, March 05, 2024"},
    FormatCase{kTuesday, "ttttt", "2:07:09 PM"}, FormatCase{kTuesday, "c", "3/5/2024 2:07:09 PM"},
    FormatCase{kTuesday, "\"Day\" d", "Day 5"}, FormatCase{kTuesday, "\\d\\a\\y d", "day 5"},
    FormatCase{45000, "yyyy-mm-dd", "2023-03-15"},                // a number by a date pattern
    FormatCase{QStringLiteral("2024-03-05"), "dd.mm.yyyy", "05.03.2024"},
    FormatCase{com::Date{-1.25}, "yyyy-mm-dd hh:nn", "1899-12-29 06:00"},
    FormatCase{kTuesday, "", "3/5/2024 2:07:09 PM"}));

// "short date" is in lower case to show that names match in any case. The negative currency amount
// gets parentheses and no minus sign, since it has a section of its own.
INSTANTIATE_TEST_SUITE_P(Named, FormatTable, testing::Values(
    FormatCase{kTuesday, "General Date", "3/5/2024 2:07:09 PM"}, FormatCase{kTuesday, "Long Date", "Tuesday, March 05, 2024"},
    FormatCase{kTuesday, "Medium Date", "05-Mar-24"}, FormatCase{kTuesday, "short date", "3/5/2024"},
    FormatCase{kTuesday, "Long Time", "2:07:09 PM"}, FormatCase{kTuesday, "Medium Time", "02:07 PM"},
    FormatCase{kTuesday, "Short Time", "14:07"},
    FormatCase{1234.5, "General Number", "1234.5"}, FormatCase{1234.567, "Currency", "$1,234.57"},
    FormatCase{-1234.567, "Currency", "($1,234.57)"}, FormatCase{1234.567, "Fixed", "1234.57"},
    FormatCase{1234.567, "Standard", "1,234.57"}, FormatCase{0.1234, "Percent", "12.34%"},
    FormatCase{1234.5, "Scientific", "1.23E+03"}, FormatCase{0, "Yes/No", "No"}, FormatCase{5, "Yes/No", "Yes"},
    FormatCase{true, "True/False", "True"}, FormatCase{0, "On/Off", "Off"}));

// "abc" takes the last three places of "@@@@@" and leaves two blanks in front; a leading "!" turns
// that round. "12" under "@@-@@" fills the last pair only, and the literal "-" stays. A text
// longer than the pattern is not cut, and the number 123 is turned into text before it is padded.
INSTANTIATE_TEST_SUITE_P(Texts, FormatTable, testing::Values(
    FormatCase{QStringLiteral("abc"), "@@@@@", "  abc"}, FormatCase{QStringLiteral("abc"), "!@@@@@", "abc  "},
    FormatCase{QStringLiteral("abc"), "&&&&&", "abc"}, FormatCase{QStringLiteral("abcd"), "@@", "abcd"},
    FormatCase{QStringLiteral("abc"), ">", "ABC"}, FormatCase{QStringLiteral("ABC"), "<", "abc"},
    FormatCase{QStringLiteral("123456"), "(@@@) @@@", "(123) 456"}, FormatCase{QStringLiteral("12"), "@@-@@", "  -12"},
    FormatCase{QString(), "@;\\e\\m\\p\\t\\y", "empty"}, FormatCase{com::Variant::null(), "@;\\e\\m\\p\\t\\y", "empty"},
    FormatCase{123, "@@@@@", "  123"}));

TEST(Format, LocaleSeparators) {
    win::ScopedLocale german(win::LocaleSettings::germany());
    // "/" stands for the locale's date separator, so German puts dots there but keeps the month
    // first, as the pattern has it.
    EXPECT_EQ(format(kTuesday, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")), QStringLiteral("03.05.2024 02:07 PM"));
    EXPECT_EQ(format(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
    // The comma is the decimal separator when the text is read as well, so "1,5" is one and a
    // half.
    EXPECT_EQ(format(QStringLiteral("1,5"), QStringLiteral("0.00")), QStringLiteral("1,50"));
    EXPECT_EQ(format(kTuesday, QStringLiteral("ddddd")), QStringLiteral("05.03.2024"));
}

TEST(Format, WeekFlags) {
    // 1 January 2024 is a Monday. Sunday the 7th therefore opens week 2 when weeks start on
    // Sunday, and closes week 1 as day 7 when they start on Monday.
    const com::Variant sunday(com::Date::fromParts(QDate(2024, 1, 7)));
    EXPECT_EQ(format(sunday, QStringLiteral("ww")), QStringLiteral("2"));
    EXPECT_EQ(format(sunday, QStringLiteral("ww"), vbMonday), QStringLiteral("1"));
    EXPECT_EQ(format(sunday, QStringLiteral("w"), vbMonday), QStringLiteral("7"));
    // 1 January 2021 is a Friday, so its Monday-based week has only three days in 2021. That is
    // too few for vbFirstFourDays, which leaves it in week 53 of the year before.
    const com::Variant newYear(com::Date::fromParts(QDate(2021, 1, 1)));
    EXPECT_EQ(format(newYear, QStringLiteral("ww"), vbMonday, vbFirstFourDays), QStringLiteral("53"));
    EXPECT_EQ(format(newYear, QStringLiteral("ww"), vbMonday, vbFirstJan1), QStringLiteral("1"));
}

}  // namespace
