/*
 * Converts dates between their parts, their text and a day count held in a double. The whole part
 * counts days from the epoch and the size of the fraction is the time of day, running forward even
 * when the number is negative. Values built here pass through fromDays, which checks the range.
 * Writing splits the number into day and seconds and expands the locale's patterns. Reading cuts
 * the text into tokens, takes out a time first, makes a date of what is left and joins both in
 * fromParts.
 */
#include "com/datetext.h"

#include "com/error.h"

#include <cmath>
#include <vector>

namespace com {

// --- Date -------------------------------------------------------------------

Date Date::fromDays(double days) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The margin
    // of 1e-8 days is just under a millisecond.
    if (!(days >= kOleDateMin && days < kOleDateMax + 1e-8))
        throw Error(kErrOverflow);
    return Date{days};
}

Date Date::fromParts(QDate date, QTime time) {
    if (!date.isValid())
        throw Error(kErrOverflow);
    const double days = double(date.toJulianDay() - kOleDateEpochJulianDay);
    // An invalid time counts as midnight; an invalid date has already raised the overflow error.
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    // Before the epoch the fraction is subtracted. Day -1 at 06:00 becomes -1.25; adding would
    // give -0.75, which reads as day 0 at 18:00.
    return fromDays(days >= 0 ? days + fraction : days - fraction);
}

// Takes date and time as the value shows them, without converting its time zone.
Date Date::fromDateTime(const QDateTime& dateTime) { return fromParts(dateTime.date(), dateTime.time()); }

namespace {
// Whole days and milliseconds into the day, rounded to the millisecond.
void split(double value, int64_t& days, int64_t& msecs) {
    double whole = std::trunc(value);
    msecs = std::llround(std::fabs(value - whole) * 86400000.0);
    days = int64_t(whole);
    // Rounding can reach a full day: 1.9999999999 gives day 1 and 86400000 ms, which becomes day 2
    // at 0 ms.
    if (msecs >= 86400000) {
        msecs -= 86400000;
        days += value < 0 ? -1 : 1;
    }
}
}  // namespace

QDate Date::date() const {
    int64_t d, ms;
    split(days, d, ms);
    return QDate::fromJulianDay(kOleDateEpochJulianDay + d);
}

QTime Date::time() const {
    int64_t d, ms;
    split(days, d, ms);
    // split leaves less than a day of milliseconds, so the value fits an int and makes a valid
    // QTime.
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

bool Date::hasTime() const {
    int64_t d, ms;
    split(days, d, ms);
    return ms != 0;
}

bool Date::isZeroDate() const {
    int64_t d, ms;
    split(days, d, ms);
    // True for a value that holds only a time, such as 0.5 or -0.5, as well as for 0.
    return d == 0;
}

// --- writing ----------------------------------------------------------------

QString formatDatePicture(const QDateTime& value, QStringView picture, const win::LocaleSettings& locale) {
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    out.reserve(picture.size() + 16);
    // Appends n with at least `width` digits, zero-filled, without a text in between.
    auto appendNumber = [&out](int n, int width) {
        // An invalid QTime reports its parts as -1; the digit loop below handles only numbers from
        // 0 up.
        if (n < 0) {
            out += QStringLiteral("%1").arg(n, width, 10, QChar(u'0'));
            return;
        }
        char16_t digits[12];
        int count = 0;
        // Runs at least once so that 0 writes a digit. Digits come out lowest first and are
        // written back in reverse: 7 with width 2 becomes "07".
        do {
            digits[count++] = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n > 0);
        for (int k = count; k < width; ++k)
            out += u'0';
        while (count > 0)
            out += QChar(digits[--count]);
    };
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture[i];
        // Quoted text is copied without its quotes. A quote that is never closed takes the rest of
        // the picture.
        if (c == u'\'' || c == u'"') {
            qsizetype close = picture.indexOf(c, i + 1);
            if (close < 0)
                close = picture.size();
            out += picture.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // The length of a run of one letter selects the form, so the run is handled as a unit.
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        switch (c.unicode()) {
        // Qt numbers Monday 1 to Sunday 7; the remainder by 7 turns Sunday into 0, as the name
        // lists start with Sunday.
        case u'd':
            if (run <= 2)
                appendNumber(date.day(), int(run));
            else if (run == 3)
                out += locale.abbreviatedDayNames.value(date.dayOfWeek() % 7);
            else
                out += locale.dayNames.value(date.dayOfWeek() % 7);
            break;
        case u'M':
            if (run <= 2)
                appendNumber(date.month(), int(run));
            else if (run == 3)
                out += locale.abbreviatedMonthNames.value(date.month() - 1);
            else
                out += locale.monthNames.value(date.month() - 1);
            break;
        case u'y':
            // For 2005, "y" writes 5 and "yy" writes 05; longer runs write the year with at least
            // four digits.
            if (run <= 2)
                appendNumber(date.year() % 100, int(run));
            else
                appendNumber(date.year(), 4);
            break;
        case u'h': {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            const int h = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
            appendNumber(h, run == 1 ? 1 : 2);
            break;
        }
        case u'H': appendNumber(time.hour(), run == 1 ? 1 : 2); break;
        case u'm': appendNumber(time.minute(), run == 1 ? 1 : 2); break;
        case u's': appendNumber(time.second(), run == 1 ? 1 : 2); break;
        case u't': {
            const QString& designator = time.hour() < 12 ? locale.amDesignator : locale.pmDesignator;
            out += run == 1 ? designator.left(1) : designator;
            break;
        }
        default:
            // Other characters, "/" and ":" among them, are copied as they stand; the locale's
            // separators are not put in their place here.
            for (qsizetype k = 0; k < run; ++k)
                out += c;
            break;
        }
        i += run;
    }
    return out;
}

QString formatDate(Date value, const win::LocaleSettings& locale) {
    // Rounded to the second, as the default text shows it.
    double whole = std::trunc(value.days);
    int64_t seconds = std::llround(std::fabs(value.days - whole) * 86400.0);
    int64_t days = int64_t(whole);
    // The carry matters for the choice below: 0.999999 rounds to 86400 seconds, becomes day 1 and
    // is written as a date, not as a time.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += value.days < 0 ? -1 : 1;
    }
    const QDate date = QDate::fromJulianDay(kOleDateEpochJulianDay + days);
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    // A date has no zone: no local-time lookup to format it.
    const QDateTime dateTime(date, time, Qt::UTC);
    // Day 0 stands for "no date", so only the time is written, even for midnight.
    if (days == 0)
        return formatDatePicture(dateTime, locale.longTimePattern, locale);
    QString text = formatDatePicture(dateTime, locale.shortDatePattern, locale);
    // Midnight is left out: 2.0 gives the date alone.
    if (seconds != 0)
        text += u' ' + formatDatePicture(dateTime, locale.longTimePattern, locale);
    return text;
}

QString formatDate(Date value) { return formatDate(value, win::currentLocale()); }

// --- reading ----------------------------------------------------------------

namespace {

// The text is a view into the parsed string, so a token must not outlive that string.
struct Token {
    enum Kind { Number, Word, TimeSeparator, Separator } kind;
    QStringView text;
    int value = 0;  // Number
};

bool isDateSeparator(QChar c, const win::LocaleSettings& locale) {
    // The fixed separators work in every locale. A locale separator counts only if it is a single
    // character.
    return c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u' ' || c == u'\t' ||
           (locale.dateSeparator.size() == 1 && c == locale.dateSeparator[0]);
}

bool isTimeSeparator(QChar c, const win::LocaleSettings& locale) {
    if (c == u':')
        return true;
    // A character that also separates dates stays a date separator, so in a locale that writes
    // times with a dot, "10.30" is not read as a time.
    return locale.timeSeparator.size() == 1 && c == locale.timeSeparator[0] && !isDateSeparator(c, locale);
}

std::optional<std::vector<Token>> tokenize(QStringView text, const win::LocaleSettings& locale) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // isDigit also accepts digits of other scripts; those are not letters either and end in
        // the refusal below.
        if (c.isDigit() && c.unicode() < 128) {
            qsizetype j = i;
            int value = 0;
            while (j < text.size() && text[j].unicode() >= u'0' && text[j].unicode() <= u'9') {
                // Nine digits fit an int; a tenth refuses the whole text.
                if (j - i > 8)
                    return std::nullopt;
                value = value * 10 + (text[j].unicode() - u'0');
                ++j;
            }
            tokens.push_back({Token::Number, text.mid(i, j - i), value});
            i = j;
        } else if (c.isLetter()) {
            // Dots are taken into the word, so "Jan.2020" gives the word Jan followed by the
            // number 2020.
            qsizetype j = i;
            while (j < text.size() && (text[j].isLetter() || text[j] == u'.') && !(text[j] == u'.' && j == i))
                ++j;
            QStringView word = text.mid(i, j - i);
            if (word.endsWith(u'.'))
                word.chop(1);  // "Jan." and "p.m."-free abbreviations
            tokens.push_back({Token::Word, word, 0});
            i = j;
        } else if (isTimeSeparator(c, locale)) {
            tokens.push_back({Token::TimeSeparator, text.mid(i, 1), 0});
            ++i;
        } else if (isDateSeparator(c, locale)) {
            tokens.push_back({Token::Separator, text.mid(i, 1), 0});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

int monthFromName(QStringView word, const win::LocaleSettings& locale) {
    // A word has at least one letter, so a name missing from the locale's list, which value()
    // returns empty, does not match.
    for (int m = 0; m < 12; ++m) {
        if (word.compare(locale.monthNames.value(m), Qt::CaseInsensitive) == 0 ||
            word.compare(locale.abbreviatedMonthNames.value(m), Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    return 0;
}

bool isDayName(QStringView word, const win::LocaleSettings& locale) {
    for (int d = 0; d < 7; ++d)
        if (word.compare(locale.dayNames.value(d), Qt::CaseInsensitive) == 0 ||
            word.compare(locale.abbreviatedDayNames.value(d), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// 1 = AM, 2 = PM, 0 = neither.
int designator(QStringView word, const win::LocaleSettings& locale) {
    // The English designators are accepted in every locale, beside the locale's own.
    if (word.compare(locale.amDesignator, Qt::CaseInsensitive) == 0 || word.compare(u"AM", Qt::CaseInsensitive) == 0)
        return 1;
    if (word.compare(locale.pmDesignator, Qt::CaseInsensitive) == 0 || word.compare(u"PM", Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

// The digit count is kept because the value alone cannot tell "30", a short year, from "0030".
struct NumberPart {
    int value;
    int digits;
};

int fullYear(const NumberPart& year) {
    if (year.digits <= 2)
        return year.value < 30 ? 2000 + year.value : 1900 + year.value;
    return year.value;
}

QDate makeDate(int year, int month, int day) {
    QDate d(year, month, day);
    // Returns an invalid date for a year outside 100 to 9999 as well as for an impossible day or
    // month.
    return d.isValid() && year >= 100 && year <= 9999 ? d : QDate();
}

QDate dateFromNumbers(const std::vector<NumberPart>& n, int monthName, const win::LocaleSettings& locale) {
    const int currentYear = QDate::currentDate().year();
    const bool ymd = locale.dateOrder == win::DateOrder::YearMonthDay;
    const bool dmy = locale.dateOrder == win::DateOrder::DayMonthYear;
    // More than two digits, or a value above 31, cannot be a day.
    auto looksLikeYear = [](const NumberPart& p) { return p.digits > 2 || p.value > 31; };
    if (monthName) {
        // "March 2020" is the first of that month; "5 March" falls in the current year.
        if (n.size() == 1)
            return looksLikeYear(n[0]) ? makeDate(fullYear(n[0]), monthName, 1)
                                       : makeDate(currentYear, monthName, n[0].value);
        if (n.size() != 2)
            return QDate();
        if (looksLikeYear(n[0]) && !looksLikeYear(n[1]))
            return makeDate(fullYear(n[0]), monthName, n[1].value);
        if (looksLikeYear(n[1]) && !looksLikeYear(n[0]))
            return makeDate(fullYear(n[1]), monthName, n[0].value);
        // Neither or both look like a year, so the locale decides: "5 March 10" is 10 March 2005
        // where the year comes first, otherwise 5 March 2010.
        return ymd ? makeDate(fullYear(n[0]), monthName, n[1].value) : makeDate(fullYear(n[1]), monthName, n[0].value);
    }
    if (n.size() == 3) {
        // A leading year fixes the order whatever the locale: 2024-3-5 is 5 March.
        if (n[0].digits > 2 || n[0].value > 31)
            return makeDate(fullYear(n[0]), n[1].value, n[2].value);
        if (ymd)
            return makeDate(fullYear(n[0]), n[1].value, n[2].value);
        const int first = n[0].value, second = n[1].value;
        const int year = fullYear(n[2]);
        QDate d = dmy ? makeDate(year, second, first) : makeDate(year, first, second);
        // If the locale's order gives no date, day and month change places: 13/5/2024 in a
        // month-first locale is 13 May.
        if (!d.isValid())
            d = dmy ? makeDate(year, first, second) : makeDate(year, second, first);
        return d;
    }
    if (n.size() == 2) {
        // With a year on either side the other number is the month: 3/2024 is 1 March 2024.
        // Without one, the two are day and month of the current year.
        if (looksLikeYear(n[1]))
            return makeDate(fullYear(n[1]), n[0].value, 1);
        if (looksLikeYear(n[0]))
            return makeDate(fullYear(n[0]), n[1].value, 1);
        const int first = n[0].value, second = n[1].value;
        QDate d = dmy ? makeDate(currentYear, second, first) : makeDate(currentYear, first, second);
        if (!d.isValid())
            d = dmy ? makeDate(currentYear, first, second) : makeDate(currentYear, second, first);
        return d;
    }
    // No numbers or more than three make no date.
    return QDate();
}

}  // namespace

std::optional<Date> parseDate(QStringView text, const win::LocaleSettings& locale) {
    std::optional<std::vector<Token>> tokenized = tokenize(text, locale);
    if (!tokenized)
        return std::nullopt;
    const std::vector<Token>& tokens = *tokenized;

    // The time: h:mm[:ss] or h followed by a designator, with an optional designator.
    std::vector<bool> used(tokens.size(), false);
    bool hasTime = false;
    QTime time(0, 0);
    auto nextNonBlank = [&](size_t from) {
        while (from < tokens.size() && tokens[from].kind == Token::Separator && tokens[from].text[0].isSpace())
            ++from;
        return from;
    };
    // Stops at the first number that starts a time. In "5/3/2024 10:30" the first three numbers
    // have neither a time separator nor a designator after them and are left for the date.
    for (size_t i = 0; i < tokens.size() && !hasTime; ++i) {
        if (tokens[i].kind != Token::Number)
            continue;
        int parts[3] = {tokens[i].value, 0, 0};
        int count = 1;
        size_t j = i + 1;
        while (count < 3 && j + 1 < tokens.size() && tokens[j].kind == Token::TimeSeparator &&
               tokens[j + 1].kind == Token::Number) {
            parts[count++] = tokens[j + 1].value;
            // Marking before the time is checked does no harm: once a second part is found, the
            // text ends as a time or is refused.
            used[j] = used[j + 1] = true;
            j += 2;
        }
        // Only blanks may stand between the time and its designator, as in "10 PM".
        const size_t d = nextNonBlank(j);
        const int ampm = d < tokens.size() && tokens[d].kind == Token::Word ? designator(tokens[d].text, locale) : 0;
        if (count == 1 && !ampm)
            continue;
        if (j < tokens.size() && tokens[j].kind == Token::TimeSeparator)
            return std::nullopt;  // "10:" or "1:2:3:4"
        used[i] = true;
        if (ampm) {
            for (size_t k = j; k <= d; ++k)
                used[k] = true;
            if (parts[0] < 1 || parts[0] > 12)
                return std::nullopt;
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
            parts[0] = parts[0] % 12 + (ampm == 2 ? 12 : 0);
        }
        if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
            return std::nullopt;
        time = QTime(parts[0], parts[1], parts[2]);
        hasTime = true;
    }

    // The date: the remaining numbers and at most one month name.
    std::vector<NumberPart> numbers;
    int monthName = 0;
    // Separators are passed over, so neither their kind nor their number matters here.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (used[i])
            continue;
        const Token& t = tokens[i];
        if (t.kind == Token::Number) {
            numbers.push_back({t.value, int(t.text.size())});
        } else if (t.kind == Token::Word) {
            // A second month name refuses the text. A day name is accepted but not compared with
            // the date.
            if (const int m = monthFromName(t.text, locale)) {
                if (monthName)
                    return std::nullopt;
                monthName = m;
            } else if (!isDayName(t.text, locale)) {
                return std::nullopt;
            }
        } else if (t.kind == Token::TimeSeparator) {
            // Only one time is taken, so a separator left over, as in "1:00 2:00", refuses the
            // text.
            return std::nullopt;
        }
    }
    if (numbers.empty() && !monthName) {
        if (!hasTime)
            return std::nullopt;
        // A time alone is placed on the epoch day, which formatDate writes back as a time without
        // a date.
        return Date::fromParts(oleDateEpoch(), time);
    }
    const QDate date = dateFromNumbers(numbers, monthName, locale);
    if (!date.isValid())
        return std::nullopt;
    return Date::fromParts(date, time);
}

std::optional<Date> parseDate(QStringView text) { return parseDate(text, win::currentLocale()); }

bool isDateText(QStringView text) { return parseDate(text).has_value(); }

}  // namespace com
