#pragma once

// Date texts as the run time reads and writes them, under the regional
// settings (win/localesettings.h). platform/vb builds IsDate, CDate and the
// named date formats on these.

#include "com/oledate.h"
#include "win/localesettings.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace com {

// The default text of a date: short date + blank + long time; the date alone
// at midnight; the time alone on the zero date (1899-12-30). Seconds are
// rounded to the nearest one.
QString formatDate(Date value, const win::LocaleSettings& locale);
QString formatDate(Date value);  // win::currentLocale()

// A date and time written with a Windows picture (the locale's patterns:
// d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh (12-hour) H HH, m mm, s ss,
// t tt (AM/PM designator), '...' literal text; other characters as they are).
QString formatDatePicture(const QDateTime& value, QStringView picture, const win::LocaleSettings& locale);

// Reads a date, a time or both: numbers in the locale's short-date order
// (day and month swap when that order gives no valid date; a four-digit first
// number is a year), month names and their abbreviations in any position,
// separators "/", "-", ".", ",", blanks and the locale's date separator;
// times h:mm[:ss] with an optional AM/PM designator (also "3 PM"). A year
// below 100 is 1930..2029; a missing year is the current one. A time alone
// is on the zero date.
std::optional<Date> parseDate(QStringView text, const win::LocaleSettings& locale);
std::optional<Date> parseDate(QStringView text);
bool isDateText(QStringView text);

}  // namespace com
