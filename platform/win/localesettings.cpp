/*
 * Builds the regional presets and holds the one settings object that the process reads. A preset
 * starts from the struct's member defaults, which are the United States values, and changes only
 * what differs. currentLocale() returns a reference to the shared object, so a caller that keeps
 * it sees later changes. ScopedLocale copies the old settings, installs new ones and puts the copy
 * back when destroyed.
 */
#include "win/localesettings.h"

namespace win {

QStringList LocaleSettings::defaultMonthNames() {
    return {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
            QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
            QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
            QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
}

QStringList LocaleSettings::defaultAbbreviatedMonthNames() {
    QStringList names;
    // "September" becomes "Sep"; "May" is already three letters and stays whole.
    for (const QString& name : defaultMonthNames())
        names << name.left(3);
    return names;
}

QStringList LocaleSettings::defaultDayNames() {
    return {QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
            QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
            QStringLiteral("Saturday")};
}

QStringList LocaleSettings::defaultAbbreviatedDayNames() {
    QStringList names;
    for (const QString& name : defaultDayNames())
        names << name.left(3);
    return names;
}

LocaleSettings LocaleSettings::unitedStates() { return LocaleSettings{}; }

// Date, decimal, thousand and list separators keep their defaults, as do the names.
LocaleSettings LocaleSettings::unitedKingdom() {
    LocaleSettings s;
    s.dateOrder = DateOrder::DayMonthYear;
    s.shortDatePattern = QStringLiteral("dd/MM/yyyy");
    s.longDatePattern = QStringLiteral("dd MMMM yyyy");
    s.longTimePattern = QStringLiteral("HH:mm:ss");
    s.currencySymbol = QStringLiteral("\u00a3");
    return s;
}

LocaleSettings LocaleSettings::germany() {
    LocaleSettings s;
    s.dateOrder = DateOrder::DayMonthYear;
    s.dateSeparator = QStringLiteral(".");
    s.shortDatePattern = QStringLiteral("dd.MM.yyyy");
    s.longDatePattern = QStringLiteral("dddd, d. MMMM yyyy");
    s.longTimePattern = QStringLiteral("HH:mm:ss");
    // The comma now marks decimals, so thousands take the point and lists the semicolon: 1,234.5
    // is written 1.234,5.
    s.decimalSeparator = QStringLiteral(",");
    s.thousandSeparator = QStringLiteral(".");
    s.listSeparator = QStringLiteral(";");
    s.currencySymbol = QStringLiteral("\u20ac");
    return s;
}

namespace {
// Built at the first call, so static initialisers elsewhere can use it whatever their order.
LocaleSettings& current() {
    static LocaleSettings settings;
    return settings;
}
}  // namespace

const LocaleSettings& currentLocale() { return current(); }
void setCurrentLocale(const LocaleSettings& settings) { current() = settings; }

// The copy is made in the initialiser list, before the body overwrites the shared object. Nested
// scopes must end in reverse order, or an inner copy would bring back the wrong settings.
ScopedLocale::ScopedLocale(const LocaleSettings& settings) : m_previous(currentLocale()) {
    setCurrentLocale(settings);
}
ScopedLocale::~ScopedLocale() { setCurrentLocale(m_previous); }

}  // namespace win
