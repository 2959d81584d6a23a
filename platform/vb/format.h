#pragma once

#include "vb/constants.h"

#include "com/oledate.h"

#include <QString>

namespace com {
class Variant;
}

namespace vb {

// The run time's Format under win::currentLocale().
//
// - An empty pattern gives the value's default text (CStr); Empty and Null give "".
// - Named formats (any case): "General Number", "Currency", "Fixed",
//   "Standard", "Percent", "Scientific", "Yes/No", "True/False", "On/Off",
//   "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
//   "Medium Time", "Short Time".
// - Otherwise the first placeholder decides the kind of pattern (see
//   formatNumber, formatDate, formatText). A text that is a number or a date
//   is formatted as one by number and date patterns; other texts come back as
//   they are. Dates format as numbers by number patterns and numbers as dates
//   by date patterns. Null takes a number pattern's fourth section or a text
//   pattern's second one, else gives "".
QString format(const com::Variant& value, const QString& pattern = {}, FirstDayOfWeek firstDayOfWeek = vbSunday,
               FirstWeekOfYear firstWeekOfYear = vbFirstJan1);

// Number patterns: "0" digit or zero, "#" digit or nothing, "." the locale's
// decimal separator, "," between digits groups thousands with the locale's
// separator and right of the last integer digit divides by 1000, "%" x100,
// "E+"/"E-"/"e+"/"e-" scientific; "\x" and "..." literals, other characters
// as they stand. More integer digits than placeholders are all shown; the
// fraction rounds half away from zero on the value's 15 significant digits.
// Sections: positive;negative;zero (a missing or empty one uses the first,
// with "-" for a negative value). The sign is the value's own: -0.4 with "0"
// gives "-0", as in the run time.
QString formatNumber(double value, const QString& pattern);

// Date patterns: d dd ddd dddd ddddd (short date) dddddd (long date), w ww,
// m mm mmm mmmm (m or mm right after h or hh: minutes), q, y (day of year),
// yy yyyy, h hh n nn s ss, ttttt (long time), c (general date), AM/PM am/pm
// A/P a/p (12-hour, in the case written), AMPM (the locale's designators),
// ":" and "/" the locale's time and date separators; letters in any case.
QString formatDate(com::Date date, const QString& pattern, FirstDayOfWeek firstDayOfWeek = vbSunday,
                   FirstWeekOfYear firstWeekOfYear = vbFirstJan1);

// Text patterns: "@" a character or a blank, "&" a character or nothing,
// filled from the right ("!": from the left); "<" lower case, ">" upper case.
// A second section is used for an empty text.
QString formatText(const QString& text, const QString& pattern);

}  // namespace vb
