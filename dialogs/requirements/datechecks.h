#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vlrequirementgui {

// The checks of typed date and time attribute values, by the user's regional
// settings: the short-date pattern and date separator (sShortDate, sDate) and
// the locale's date and time separators. Settings are read again at every
// check. The date order found by the last check is kept for the message that
// explains a rejected date.
class DateChecks {
public:
    // The regional values a date check reads, as the settings store them.
    struct ShortDateSettings {
        QString separator;  // sDate
        QString pattern;    // sShortDate
        QString order;      // "DMY", "MDY", ...
    };

    // A valid short date without a time part.
    bool isDateOnly(const QString& text);
    // A date-or-time text without a date part.
    bool isTimeOnly(const QString& text) const;
    bool isValidShortDate(const QString& text);

    // The order of year, month and day in the short-date pattern; nullopt when
    // a setting cannot be read. Sets lastDateOrder() ("" after a failure).
    std::optional<ShortDateSettings> dateOrder();
    // "YMD", "YDM", "MDY", "MYD", "DMY", "DYM", or "" when the last read failed.
    const QString& lastDateOrder() const { return m_lastOrder; }

    // The order a short-date pattern gives (by the first Y, M and D).
    static QString orderOfPattern(const QString& pattern);
    // The text before the first separator, between it and the next one, and
    // everything after that; nullopt with fewer than two separators.
    struct DateParts {
        QString first;
        QString second;
        QString third;
    };
    static std::optional<DateParts> splitDate(const QString& text, const QString& separator);
    // Year and day numeric and 16-bit, the month numeric or a month name, the
    // day within the month (leap years by the Gregorian rule, year 0 leap).
    static bool isValidDateParts(const QString& year, const QString& month, const QString& day);

    // A regional setting read into a buffer of 32 characters: a value longer
    // than 31 characters, or an empty one, cannot be read.
    static std::optional<QString> readRegionalSetting(QStringView name);
    // The locale's date or time separator, trimmed.
    static QString localeDateSeparator();
    static QString localeTimeSeparator();

private:
    QString m_lastOrder;
};

}  // namespace vlrequirementgui
