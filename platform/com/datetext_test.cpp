/*
 * Pins the conversions between day counts, calendar dates and locale texts to exact expected
 * results. Most tests walk a table of cases, pass the US or UK locale explicitly and print the
 * failing input. Writing and reading are first tested apart, then joined in a round trip. The
 * tests share just the two constant locales, so they can run in any order.
 */
#include "com/datetext.h"

#include "com/error.h"
#include "com/variant.h"

#include <gmock/gmock.h>

namespace com {
namespace {

const win::LocaleSettings kUs = win::LocaleSettings::unitedStates();
const win::LocaleSettings kUk = win::LocaleSettings::unitedKingdom();

TEST(OleDate, CountsDaysFromTheEpochWithTheTimeAsFraction) {
    EXPECT_EQ(oleDateEpoch(), QDate(1899, 12, 30));
    EXPECT_DOUBLE_EQ(Date::fromParts(QDate(2000, 1, 1)).days, 36526);
    EXPECT_DOUBLE_EQ(Date::fromParts(QDate(2000, 1, 1), QTime(18, 0)).days, 36526.75);
    // Before the epoch the sign covers the whole number while the fraction still counts forward
    // from midnight: one day back at 6:00 is -(1 + 0.25), not -1 + 0.25.
    EXPECT_DOUBLE_EQ(Date::fromParts(QDate(1899, 12, 29), QTime(6, 0)).days, -1.25);
    EXPECT_EQ(Date{-1.25}.date(), QDate(1899, 12, 29));
    EXPECT_EQ(Date{-1.25}.time(), QTime(6, 0));
    // The value lies about 0.09 ms before midnight, so rounding must carry into the next day.
    EXPECT_EQ(Date{36526.999999999}.date(), QDate(2000, 1, 2));  // rounds to the millisecond
    // The year 9999 is the last one a Date can hold.
    EXPECT_THROW(Date::fromParts(QDate(10000, 1, 1)), Error);
}

struct FormatCase {
    double date;
    const char* us;
    const char* uk;
};

TEST(DateText, WritesShortDateAndLongTimeLeavingOutWhatIsZero) {
    // 36557 is 31 days after 36526, hence February 1, where the two locales put day and month in
    // opposite order. Zero has neither a date nor a time to show, and its text is midnight rather
    // than empty.
    const FormatCase cases[] = {{36526.5, "1/1/2000 12:00:00 PM", "01/01/2000 12:00:00"},
                                {36526, "1/1/2000", "01/01/2000"},
                                {36557.25, "2/1/2000 6:00:00 AM", "01/02/2000 06:00:00"},
                                {0.75, "6:00:00 PM", "18:00:00"},
                                {0, "12:00:00 AM", "00:00:00"},
                                {36526.0000001, "1/1/2000", "01/01/2000"},  // rounds to the second
                                {-1.25, "12/29/1899 6:00:00 AM", "29/12/1899 06:00:00"}};
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatDate(Date{c.date}, kUs), QString::fromLatin1(c.us)) << c.date;
        EXPECT_EQ(formatDate(Date{c.date}, kUk), QString::fromLatin1(c.uk)) << c.date;
    }
    // Variant::toString takes no locale, so the current one is replaced to make the expected text
    // independent of the machine.
    win::ScopedLocale uk(kUk);
    EXPECT_EQ(Variant(Date{36526.5}).toString(), QStringLiteral("01/01/2000 12:00:00"));
}

TEST(DateText, WritesPictures) {
    // Single-digit day, month, minute and second show the padding, and hour 15 tells h from H.
    const QDateTime when(QDate(2004, 3, 7), QTime(15, 4, 5));
    EXPECT_EQ(formatDatePicture(when, u"dddd, MMMM dd, yyyy", kUs), QStringLiteral("Sunday, March 07, 2004"));
    // The quotes keep the t of "at" from being read as a designator.
    EXPECT_EQ(formatDatePicture(when, u"ddd d MMM yy 'at' hh:mm:ss tt", kUs),
              QStringLiteral("Sun 7 Mar 04 at 03:04:05 PM"));
    EXPECT_EQ(formatDatePicture(when, u"H:m:s t", kUs), QStringLiteral("15:4:5 P"));
}

struct ParseCase {
    const char16_t* text;
    QDate date;  // invalid: the zero date (a time alone)
    QTime time;
};

TEST(DateText, ReadsDatesInTheLocalesOrder) {
    // The pairs 1/2/29 and 1/2/30 sit on both sides of the two-digit year window, giving 2029 and
    // 1930. A text without a day, such as "Jan 2001" or "12/2001", means the first of that month.
    const ParseCase us[] = {
        {u"1/2/2000", QDate(2000, 1, 2), QTime(0, 0)},
        {u"13/1/2000", QDate(2000, 1, 13), QTime(0, 0)},  // no 13th month: day and month swap
        {u"2000-01-15", QDate(2000, 1, 15), QTime(0, 0)},
        {u"1-2-99", QDate(1999, 1, 2), QTime(0, 0)},
        {u"1/2/29", QDate(2029, 1, 2), QTime(0, 0)},
        {u"1/2/30", QDate(1930, 1, 2), QTime(0, 0)},
        {u"January 5, 2001", QDate(2001, 1, 5), QTime(0, 0)},
        {u"5 jan 2001", QDate(2001, 1, 5), QTime(0, 0)},
        {u"Saturday, January 1, 2000", QDate(2000, 1, 1), QTime(0, 0)},
        {u"Jan 2001", QDate(2001, 1, 1), QTime(0, 0)},
        {u"12/2001", QDate(2001, 12, 1), QTime(0, 0)},
        {u"1/2/2000 3:04:05 PM", QDate(2000, 1, 2), QTime(15, 4, 5)},
        {u"  1/2/2000   15:04 ", QDate(2000, 1, 2), QTime(15, 4)},
        {u"3:04:05 PM", QDate(), QTime(15, 4, 5)},
        {u"12:00 AM", QDate(), QTime(0, 0)},
        {u"12:30 pm", QDate(), QTime(12, 30)},
        {u"3 PM", QDate(), QTime(15, 0)},
        {u"23:59:59", QDate(), QTime(23, 59, 59)},
    };
    for (const ParseCase& c : us) {
        const auto parsed = parseDate(QStringView(c.text), kUs);
        // A fatal assertion, because the lines below dereference the result.
        ASSERT_TRUE(parsed.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(parsed->date(), c.date.isValid() ? c.date : oleDateEpoch()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(parsed->time(), c.time) << QString::fromUtf16(c.text).toStdString();
    }
    const ParseCase uk[] = {{u"1/2/2000", QDate(2000, 2, 1), QTime(0, 0)},
                            {u"01/12/2000 18:30:00", QDate(2000, 12, 1), QTime(18, 30)},
                            {u"1/13/2000", QDate(2000, 1, 13), QTime(0, 0)},
                            {u"7 March 2004", QDate(2004, 3, 7), QTime(0, 0)}};
    for (const ParseCase& c : uk) {
        const auto parsed = parseDate(QStringView(c.text), kUk);
        ASSERT_TRUE(parsed.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(parsed->date(), c.date) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(parsed->time(), c.time);
    }
    EXPECT_EQ(parseDate(u"3/15", kUs)->date(), QDate(QDate::currentDate().year(), 3, 15));
}

TEST(DateText, RejectsWhatIsNoDate) {
    // 2/30/2000 and 13/13/2000 stay invalid after swapping day and month. A lone "5" is refused
    // although "3 PM" is accepted, since only the designator makes a single number a time.
    for (const char16_t* bad : {u"", u"  ", u"hello", u"5", u"2/30/2000", u"13/13/2000", u"25:00", u"10:61",
                                u"1/2/3/4", u"10:", u"1:2:3:4", u"13 PM", u"January February 2000",
                                u"1/2/2000 garbage", u"#1/2/2000#", u"99999999999/1/1", u"1/1/10000"})
        EXPECT_FALSE(parseDate(QStringView(bad), kUs).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(DateText, WrittenTextsReadBack) {
    for (const auto* locale : {&kUs, &kUk}) {
        for (double d : {36526.5, 36526.0, 0.75, 40000.123456, 2958465.5}) {
            const QString text = formatDate(Date{d}, *locale);
            const auto back = parseDate(text, *locale);
            ASSERT_TRUE(back.has_value()) << text.toStdString();
            // The text holds whole seconds, so up to half a second is lost: the fraction .123456
            // is 10666.6 s and is written as 10667 s, or 2:57:47. The tolerance is one second as a
            // fraction of a day.
            EXPECT_NEAR(back->days, d, 1.0 / 86400) << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace com
