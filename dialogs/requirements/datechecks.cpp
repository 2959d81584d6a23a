/*
 * Decides whether typed text is a date alone or a time alone under the current locale. A date
 * check reads separator and pattern, derives the order of the parts, splits the text, and tests
 * the parts as numbers within the calendar. Each step that fails makes the whole check fail. Only
 * the derived order outlives a check, and dateOrder replaces it on every run.
 */
#include "requirements/datechecks.h"

#include "com/datetext.h"
#include "com/error.h"
#include "com/numbertext.h"
#include "com/variant.h"
#include "win/localesettings.h"

#include <algorithm>
#include <limits>

namespace vlrequirementgui {

namespace {

// Room of the buffer the regional settings are read into, terminator included.
constexpr int kSettingBuffer = 32;
// Text positions are 16-bit numbers.
constexpr qsizetype kMaxTextLength = std::numeric_limits<int16_t>::max();

// A whole 16-bit number from a numeric text (halves to even); nullopt when it
// does not fit.
std::optional<int16_t> smallNumber(const QString& text) {
    try {
        // A text such as 40000 is numeric but beyond 32767, so the conversion throws and the
        // caller gets nullopt.
        return com::Variant(text).toInteger();
    } catch (const com::Error&) {
        return std::nullopt;
    }
}

bool isLeapYear(int year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int daysInMonth(int month, int year) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return isLeapYear(year) ? 29 : 28;
    // Also reached by numbers that are no month, so the caller checks for 1 to 12 first.
    default: return 31;
    }
}

bool containsWithoutCase(const QString& text, const QString& part) {
    // An empty part counts as found, so a locale with an empty separator makes isDateOnly or
    // isTimeOnly refuse every text.
    return part.isEmpty() || text.contains(part, Qt::CaseInsensitive);
}

}  // namespace

std::optional<QString> DateChecks::readRegionalSetting(QStringView name) {
    const win::LocaleSettings& locale = win::currentLocale();
    QString value;
    if (name.compare(u"sDate", Qt::CaseInsensitive) == 0)
        value = locale.dateSeparator;
    else if (name.compare(u"sShortDate", Qt::CaseInsensitive) == 0)
        value = locale.shortDatePattern;
    else
        return std::nullopt;
    // The length is tested before trimming, so blanks count towards the 31 characters. A separator
    // made only of blanks passes here and comes out empty; splitDate then refuses it.
    if (value.isEmpty() || value.size() > kSettingBuffer - 1)
        return std::nullopt;
    return value.trimmed();
}

QString DateChecks::localeDateSeparator() {
    return win::currentLocale().dateSeparator.trimmed();
}

QString DateChecks::localeTimeSeparator() {
    return win::currentLocale().timeSeparator.trimmed();
}

QString DateChecks::orderOfPattern(const QString& pattern) {
    const QString upper = pattern.toUpper();
    // Adding 1 turns "not found" (-1) into 0, so a position can be tested as a truth value. For
    // dd/MM/yyyy, d is 1, m is 4 and y is 7, which sorts to DMY.
    const qsizetype y = upper.indexOf(u'Y') + 1;
    const qsizetype m = upper.indexOf(u'M') + 1;
    const qsizetype d = upper.indexOf(u'D') + 1;
    if (y && m && d) {
        struct Letter {
            qsizetype position;
            QChar letter;
        };
        Letter letters[] = {{y, u'Y'}, {m, u'M'}, {d, u'D'}};
        std::sort(std::begin(letters), std::end(letters),
                  [](const Letter& a, const Letter& b) { return a.position < b.position; });
        return QString(letters[0].letter) + letters[1].letter + letters[2].letter;
    }
    // From here a letter is missing and gets a fixed place. Without a day, MMMM yyyy gives MYD; a
    // pattern with none of the letters also ends here, as YMD.
    if (!d)
        return (m && y && m < y) ? QStringLiteral("MYD") : QStringLiteral("YMD");
    if (!y)
        return (m && m < d) ? QStringLiteral("MDY") : QStringLiteral("DMY");
    // Month absent, year and day present.
    return y < d ? QStringLiteral("YDM") : QStringLiteral("DYM");
}

std::optional<DateChecks::ShortDateSettings> DateChecks::dateOrder() {
    // Cleared before the reads so that an early return cannot leave the order of an older check
    // behind.
    m_lastOrder.clear();
    const std::optional<QString> separator = readRegionalSetting(u"sDate");
    if (!separator)
        return std::nullopt;
    const std::optional<QString> pattern = readRegionalSetting(u"sShortDate");
    if (!pattern)
        return std::nullopt;
    ShortDateSettings settings{*separator, *pattern, orderOfPattern(*pattern)};
    m_lastOrder = settings.order;
    return settings;
}

std::optional<DateChecks::DateParts> DateChecks::splitDate(const QString& text, const QString& separator) {
    if (text.size() > kMaxTextLength || separator.isEmpty())
        return std::nullopt;
    const qsizetype first = text.indexOf(separator);
    if (first < 0)
        return std::nullopt;
    // The search resumes after the whole first separator, which may be longer than one character.
    // For 1/2/3/4 the separators are at 1 and 3, and the third part is 3/4.
    const qsizetype second = text.indexOf(separator, first + separator.size());
    if (second < 0)
        return std::nullopt;
    return DateParts{text.left(first), text.mid(first + separator.size(), second - first - separator.size()),
                     text.mid(second + separator.size())};
}

bool DateChecks::isValidDateParts(const QString& yearText, const QString& monthText, const QString& dayText) {
    if (!com::isNumericText(yearText) || !com::isNumericText(dayText))
        return false;
    const std::optional<int16_t> year = smallNumber(yearText);
    const std::optional<int16_t> day = smallNumber(dayText);
    if (!year || !day || *year < 0)
        return false;
    int month = 0;
    if (com::isNumericText(monthText)) {
        const std::optional<int16_t> number = smallNumber(monthText);
        if (!number)
            return false;
        month = *number;
    } else {
        // A month given by name: the parser reads month/day/year.
        const std::optional<com::Date> date =
            com::parseDate(monthText + u'/' + dayText + u'/' + yearText);
        // For the parts 5, Dec and 2003 the parser gets Dec/5/2003, and only the month of its
        // result is used; the day is still checked below.
        if (!date)
            return false;
        month = date->date().month();
    }
    if (month < 1 || month > 12)
        return false;
    return *day >= 1 && *day <= daysInMonth(month, *year);
}

bool DateChecks::isValidShortDate(const QString& text) {
    const std::optional<ShortDateSettings> settings = dateOrder();
    if (!settings)
        return false;
    const std::optional<DateParts> parts = splitDate(text.trimmed(), settings->separator);
    if (!parts)
        return false;
    const QString& order = settings->order;
    const QString* year = nullptr;
    const QString* month = nullptr;
    const QString* day = nullptr;
    const QString* byPosition[] = {&parts->first, &parts->second, &parts->third};
    // orderOfPattern returns Y, M and D once each, so all three pointers are set after the loop;
    // the default case stands for D.
    for (int i = 0; i < 3; ++i) {
        switch (order[i].unicode()) {
        case u'Y': year = byPosition[i]; break;
        case u'M': month = byPosition[i]; break;
        default: day = byPosition[i]; break;
        }
    }
    return isValidDateParts(*year, *month, *day);
}

bool DateChecks::isDateOnly(const QString& text) {
    const QString trimmed = text.trimmed();
    // The colon is refused as well, even where the locale separates times by another character.
    return isValidShortDate(trimmed) && !containsWithoutCase(trimmed, localeTimeSeparator()) &&
           !trimmed.contains(u':');
}

bool DateChecks::isTimeOnly(const QString& text) const {
    const QString trimmed = text.trimmed();
    // A slash is refused under every locale, since text such as 10/30 can be read as a date.
    return com::isDateText(trimmed) && !containsWithoutCase(trimmed, localeDateSeparator()) &&
           !trimmed.contains(u'/');
}

}  // namespace vlrequirementgui
