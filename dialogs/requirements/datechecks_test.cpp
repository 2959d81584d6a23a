// The checks of typed dates and times under pinned regional settings.

#include "requirements/datechecks.h"

#include "win/localesettings.h"

#include <gmock/gmock.h>

namespace vlrequirementgui {
namespace {

// Only the pattern and the date separator vary; everything else, the time separator included,
// stays as in the United Kingdom settings.
win::LocaleSettings localeWith(const QString& pattern, const QString& separator = QStringLiteral("/")) {
    win::LocaleSettings s = win::LocaleSettings::unitedKingdom();
    s.shortDatePattern = pattern;
    s.dateSeparator = separator;
    return s;
}

struct OrderCase {
    const char* pattern;
    const char* order;
};
class DateChecksOrderOfPattern : public testing::TestWithParam<OrderCase> {};
TEST_P(DateChecksOrderOfPattern, FollowsTheFirstYearMonthAndDayLetters) {
    // Must be in place before the check runs, because DateChecks reads the current locale at each
    // call rather than when it is constructed.
    const win::ScopedLocale locale(localeWith(QString::fromLatin1(GetParam().pattern)));
    DateChecks checks;
    const auto settings = checks.dateOrder();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->order, QString::fromLatin1(GetParam().order));
    EXPECT_EQ(checks.lastDateOrder(), QString::fromLatin1(GetParam().order));
}
// The first three patterns hold all the letters and are simply sorted. The others lack at least
// one and pin the fallback orders, down to gg, which has none of them and gives YMD.
INSTANTIATE_TEST_SUITE_P(, DateChecksOrderOfPattern,
                         testing::Values(OrderCase{"dd/MM/yyyy", "DMY"}, OrderCase{"yyyy.M.d", "YMD"},
                                         OrderCase{"M/d/yyyy", "MDY"}, OrderCase{"MMMM yyyy", "MYD"},
                                         OrderCase{"yyyy MMMM", "YMD"}, OrderCase{"d MMMM", "DMY"},
                                         OrderCase{"MMMM d", "MDY"}, OrderCase{"yyyy d", "YDM"},
                                         OrderCase{"d yyyy", "DYM"}, OrderCase{"yy", "YMD"},
                                         OrderCase{"gg", "YMD"}));

TEST(DateChecksOrder, FailsWhenASettingCannotBeReadAndThenNoDateIsValid) {
    // One pattern is too long at 33 characters, the other locale has an empty date separator;
    // either one alone must stop the read.
    const win::LocaleSettings unreadable[] = {localeWith(QString(33, u'd')), localeWith(QStringLiteral("dd/MM/yyyy"), QString())};
    for (const win::LocaleSettings& settings : unreadable) {
        const win::ScopedLocale locale(settings);
        DateChecks checks;
        checks.isValidShortDate(QStringLiteral("01/02/2003"));
        EXPECT_FALSE(checks.dateOrder());
        EXPECT_EQ(checks.lastDateOrder(), QString());
        // The text is a proper date in the usual order, so the refusal can only come from the
        // unreadable setting.
        EXPECT_FALSE(checks.isValidShortDate(QStringLiteral("01/02/2003")));
        EXPECT_FALSE(checks.isDateOnly(QStringLiteral("01/02/2003")));
    }
    // 31 characters still fit the buffer.
    const win::ScopedLocale locale(localeWith(QStringLiteral("dd/MM/yyyy") + QString(21, u' ')));
    // The pattern is 10 characters plus 21 blanks, exactly the limit of 31.
    EXPECT_TRUE(DateChecks().dateOrder());
}

TEST(DateChecksSplit, TakesTheTextAroundTheFirstTwoSeparators) {
    const auto parts = DateChecks::splitDate(QStringLiteral("1/2/3/4"), QStringLiteral("/"));
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->first, QStringLiteral("1"));
    EXPECT_EQ(parts->second, QStringLiteral("2"));
    EXPECT_EQ(parts->third, QStringLiteral("3/4"));
    // Refused because there is only one separator; the next text has none of the expected kind.
    EXPECT_FALSE(DateChecks::splitDate(QStringLiteral("12/13"), QStringLiteral("/")));
    EXPECT_FALSE(DateChecks::splitDate(QStringLiteral("12.13.14"), QStringLiteral("/")));
    // Has plenty of separators, so it is the length above 32767 that refuses it.
    EXPECT_FALSE(DateChecks::splitDate(QString(40000, u'/'), QStringLiteral("/")));
}

// One typed text with the locale it is checked under and the expected answer.
struct ShortDateCase {
    const char* pattern;
    const char* separator;
    const char* text;
    bool valid;
};
class DateChecksShortDate : public testing::TestWithParam<ShortDateCase> {};
TEST_P(DateChecksShortDate, ChecksThePartsInTheLocalesOrder) {
    const ShortDateCase& c = GetParam();
    const win::ScopedLocale locale(localeWith(QString::fromLatin1(c.pattern), QString::fromLatin1(c.separator)));
    EXPECT_EQ(DateChecks().isValidShortDate(QString::fromLatin1(c.text)), c.valid) << c.text;
}
// The same text can change its answer with the pattern: 12/13/2024 has month 13 under dd/MM/yyyy
// but is 13 December under M/d/yyyy. In 1/2/3/4 the year part is 3/4, which is not numeric. The
// month-name cases go through the date parser, where Foo names no month.
INSTANTIATE_TEST_SUITE_P(
    , DateChecksShortDate,
    testing::Values(ShortDateCase{"dd/MM/yyyy", "/", "29/02/2000", true}, ShortDateCase{"dd/MM/yyyy", "/", "29/02/1900", false},
                    ShortDateCase{"dd/MM/yyyy", "/", "31/04/2001", false}, ShortDateCase{"dd/MM/yyyy", "/", "30/04/2001", true},
                    ShortDateCase{"dd/MM/yyyy", "/", "1/2/3/4", false}, ShortDateCase{"dd/MM/yyyy", "/", "12/13", false},
                    ShortDateCase{"dd/MM/yyyy", "/", "0/1/2000", false}, ShortDateCase{"dd/MM/yyyy", "/", "13/12/2024", true},
                    ShortDateCase{"dd/MM/yyyy", "/", " 13/12/2024 ", true}, ShortDateCase{"dd/MM/yyyy", "/", "12/13/2024", false},
                    ShortDateCase{"dd/MM/yyyy", "/", "1/1/-5", false}, ShortDateCase{"dd/MM/yyyy", "/", "1/1/40000", false},
                    ShortDateCase{"M/d/yyyy", "/", "12/13/2024", true}, ShortDateCase{"M/d/yyyy", "/", "13/12/2024", false},
                    ShortDateCase{"M/d/yyyy", "/", "2/29/2023", false}, ShortDateCase{"yyyy-MM-dd", "-", "2024-02-29", true},
                    ShortDateCase{"dd-MMM-yyyy", "-", "5-Dec-2003", true}, ShortDateCase{"dd-MMM-yyyy", "-", "5-Foo-2003", false},
                    ShortDateCase{"dd-MMM-yyyy", "-", "31-Apr-2003", false}));

TEST(DateChecksParts, HoldSixteenBitNumbersAndCountYearZeroAsLeap) {
    // Year 0 divides by 400, so February has 29 days.
    EXPECT_TRUE(DateChecks::isValidDateParts(QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("29")));
    // Numeric, but too large for 16 bits, so it is refused before the calendar is consulted.
    EXPECT_FALSE(DateChecks::isValidDateParts(QStringLiteral("40000"), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_FALSE(DateChecks::isValidDateParts(QStringLiteral("2000"), QStringLiteral("13"), QStringLiteral("1")));
    EXPECT_FALSE(DateChecks::isValidDateParts(QStringLiteral("2000"), QStringLiteral("0"), QStringLiteral("1")));
    EXPECT_FALSE(DateChecks::isValidDateParts(QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("1")));
    // 2100 divides by 100 but not by 400, so February ends on the 28th; this line and the next
    // test both sides of that limit.
    EXPECT_TRUE(DateChecks::isValidDateParts(QStringLiteral("2100"), QStringLiteral("2"), QStringLiteral("28")));
    EXPECT_FALSE(DateChecks::isValidDateParts(QStringLiteral("2100"), QStringLiteral("2"), QStringLiteral("29")));
}

TEST(DateChecksDateOrTimeOnly, RefuseTheOtherPart) {
    const win::ScopedLocale locale(win::LocaleSettings::unitedKingdom());
    DateChecks checks;
    EXPECT_TRUE(checks.isDateOnly(QStringLiteral("13/12/2024")));
    // Already fails as a short date, because the part after the second slash is 2024 10:30 and not
    // a number.
    EXPECT_FALSE(checks.isDateOnly(QStringLiteral("13/12/2024 10:30")));
    EXPECT_TRUE(checks.isTimeOnly(QStringLiteral("10:30")));
    // Shows that surrounding blanks are dropped and that a time needs no separator.
    EXPECT_TRUE(checks.isTimeOnly(QStringLiteral(" 3 PM ")));
    EXPECT_FALSE(checks.isTimeOnly(QStringLiteral("13/12/2024")));
    // The slash alone is enough to refuse it, whether or not the text can be read as a date.
    EXPECT_FALSE(checks.isTimeOnly(QStringLiteral("10/30")));
    // Contains neither separator, so here the refusal comes from the date-or-time parser itself.
    EXPECT_FALSE(checks.isTimeOnly(QStringLiteral("half past ten")));
}

TEST(DateChecksDateOrTimeOnly, ASharedSeparatorRefusesEveryText) {
    win::LocaleSettings dots = win::LocaleSettings::germany();
    // Makes the dot both the date and the time separator.
    dots.timeSeparator = QStringLiteral(".");
    const win::ScopedLocale locale(dots);
    DateChecks checks;
    // A valid German short date, refused only because its dots also count as time separators.
    EXPECT_FALSE(checks.isDateOnly(QStringLiteral("13.12.2024")));
    EXPECT_FALSE(checks.isTimeOnly(QStringLiteral("10.30")));
    // An empty separator counts as found in every text.
    win::LocaleSettings empty = win::LocaleSettings::unitedKingdom();
    empty.timeSeparator = QString();
    // Pinned on top of the German settings. The checks object made earlier follows it, since
    // settings are read again at each check.
    const win::ScopedLocale noTimeSeparator(empty);
    EXPECT_FALSE(checks.isDateOnly(QStringLiteral("13/12/2024")));
}

}  // namespace
}  // namespace vlrequirementgui
