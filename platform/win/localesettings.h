#pragma once

#include <QString>
#include <QStringList>

namespace win {

// Order of day, month and year in the short-date pattern.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The regional settings in force for the process. One pinned object: every
// formatting or parsing "by regional settings" reads it, and tests set it.
struct LocaleSettings {
    DateOrder dateOrder = DateOrder::MonthDayYear;
    QString dateSeparator = QStringLiteral("/");        // sDate
    QString shortDatePattern = QStringLiteral("M/d/yyyy");  // sShortDate, in Windows picture letters
    QString longDatePattern = QStringLiteral("dddd, MMMM dd, yyyy");
    QString timeSeparator = QStringLiteral(":");        // sTime
    QString longTimePattern = QStringLiteral("h:mm:ss tt");  // sTimeFormat
    QString amDesignator = QStringLiteral("AM");
    QString pmDesignator = QStringLiteral("PM");
    QString decimalSeparator = QStringLiteral(".");
    QString thousandSeparator = QStringLiteral(",");
    QString listSeparator = QStringLiteral(",");
    QString currencySymbol = QStringLiteral("$");
    QStringList monthNames = defaultMonthNames();
    QStringList abbreviatedMonthNames = defaultAbbreviatedMonthNames();
    QStringList dayNames = defaultDayNames();                // Sunday first
    QStringList abbreviatedDayNames = defaultAbbreviatedDayNames();
    int codePage = 1252;                                     // GetACP

    static QStringList defaultMonthNames();
    static QStringList defaultAbbreviatedMonthNames();
    static QStringList defaultDayNames();
    static QStringList defaultAbbreviatedDayNames();

    // English (United States), the default.
    static LocaleSettings unitedStates();
    // English (United Kingdom): day-month-year, "dd/MM/yyyy", 24-hour time.
    static LocaleSettings unitedKingdom();
    // German (Germany): day-month-year with ".", decimal comma.
    static LocaleSettings germany();
};

// The settings in force. Not thread-safe to change: set them before work starts.
const LocaleSettings& currentLocale();
void setCurrentLocale(const LocaleSettings& settings);

// Restores the previous settings when it goes out of scope (for tests).
class ScopedLocale {
public:
    explicit ScopedLocale(const LocaleSettings& settings);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    LocaleSettings m_previous;
};

}  // namespace win
