// The date and time engine of Format.
#include "vb/format.h"

#include "vb/datearithmetic_p.h"
#include "vb/datefunctions.h"
#include "vb/formatpattern_p.h"
#include "win/localesettings.h"

#include "com/datetext.h"

namespace vb {
namespace {

// Looks through the whole section without producing output. Literals are skipped first, so a
// marker inside quoted text does not switch the hours to the twelve-hour clock.
bool hasAmPmMarker(const QString& section) {
    for (qsizetype pos = 0; pos < section.size();) {
        QString ignored;
        if (detail::readLiteral(section, pos, ignored))
            continue;
        if (detail::ampmMarkerLength(section, pos) > 0)
            return true;
        ++pos;
    }
    return false;
}

// The length tells the markers apart: 4 for AMPM, 3 for A/P and otherwise 5 for AM/PM. Hour 0
// counts as morning and hour 12 as afternoon.
QString ampmText(const QString& marker, int hour) {
    const bool morning = hour < 12;
    if (marker.size() == 4)  // AMPM: the regional settings' designators
        return morning ? win::currentLocale().amDesignator : win::currentLocale().pmDesignator;
    if (marker.size() == 3)  // A/P in the case written
        return QString(morning ? marker[0] : marker[2]);
    return morning ? marker.left(2) : marker.mid(3, 2);  // AM/PM in the case written
}

}  // namespace

QString formatDate(com::Date date, const QString& pattern, FirstDayOfWeek firstDayOfWeek,
                   FirstWeekOfYear firstWeekOfYear) {
    const win::LocaleSettings& locale = win::currentLocale();
    // Only the first section is used. An empty list gives an empty section and so an empty result.
    const QString section = detail::splitSections(pattern).value(0);
    const detail::DateTimeParts parts = detail::toParts(date);
    // Must be known before the loop starts, because the marker usually follows the hour it
    // changes, as in "h:mm AM/PM".
    const bool twelveHour = hasAmPmMarker(section);
    // The width is a minimum: 5 with width 2 gives "05", while 12 with width 1 stays "12".
    const auto number = [](int value, int width) { return QString::number(value).rightJustified(width, u'0'); };
    const auto localePicture = [&](const QString& picture) {
        const QDateTime wallClock(parts.date, QTime(parts.hour, parts.minute, parts.second));
        return com::formatDatePicture(wallClock, picture, locale);
    };
    // The twelve-hour clock has no 0: hours 0 and 12 show as 12, and 13 as 1.
    const int shownHour = twelveHour ? (parts.hour % 12 == 0 ? 12 : parts.hour % 12) : parts.hour;
    QString out;
    bool afterHour = false;  // "m" and "mm" right after an hour are minutes
    for (qsizetype pos = 0; pos < section.size();) {
        // Literals come first so that their letters are not read as fields. Like separators and
        // markers, they skip the end of the loop and keep afterHour, which is why "mm" in "h:mm"
        // still means minutes.
        if (detail::readLiteral(section, pos, out))
            continue;
        const QChar c = section[pos];
        if (c == u':') {
            out += locale.timeSeparator;
            ++pos;
            continue;
        }
        if (c == u'/') {
            out += locale.dateSeparator;
            ++pos;
            continue;
        }
        // Tested before the letters, as the "m" of "am/pm" would otherwise be taken for a month.
        if (const qsizetype marker = detail::ampmMarkerLength(section, pos)) {
            out += ampmText(section.mid(pos, marker), parts.hour);
            pos += marker;
            continue;
        }
        const char16_t letter = c.toLower().unicode();
        // Counts repeats of the letter without regard to case, so "Mm" is a run of two.
        qsizetype run = 1;
        while (pos + run < section.size() && section[pos + run].toLower() == c.toLower())
            ++run;
        // Consumes no more letters than the field can use. The rest starts a new field: seven "d"
        // give the long date followed by the day number.
        const auto take = [&](qsizetype maximum) {
            const qsizetype n = std::min(run, maximum);
            pos += n;
            return static_cast<int>(n);
        };
        bool wasHour = false;
        switch (letter) {
        case u'c':
            take(1);
            out += com::formatDate(date, locale);
            break;
        case u'd': {
            const int n = take(6);
            if (n == 1) out += QString::number(parts.date.day());
            else if (n == 2) out += number(parts.date.day(), 2);
            else if (n == 3) out += locale.abbreviatedDayNames.value(parts.date.dayOfWeek() % 7);
            else if (n == 4) out += locale.dayNames.value(parts.date.dayOfWeek() % 7);
            else if (n == 5) out += localePicture(locale.shortDatePattern);
            else out += localePicture(locale.longDatePattern);
            break;
        }
        case u'w':
            if (take(2) == 1)
                out += QString::number(weekday(date, firstDayOfWeek));
            else
                out += QString::number(weekOfYear(parts.date, firstDayOfWeek, firstWeekOfYear));
            break;
        case u'm': {
            const int n = take(4);
            // Two letters at most can mean minutes; "mmm" and "mmmm" are month names even right
            // after an hour.
            if (n <= 2 && afterHour)
                out += number(parts.minute, n);
            else if (n <= 2)
                out += number(parts.date.month(), n);
            else if (n == 3)
                out += locale.abbreviatedMonthNames.value(parts.date.month() - 1);
            else
                out += locale.monthNames.value(parts.date.month() - 1);
            break;
        }
        case u'q':
            take(1);
            // Integer division groups the months by three: May gives 4 / 3 + 1 = 2.
            out += QString::number((parts.date.month() - 1) / 3 + 1);
            break;
        case u'y': {
            // There is no field of three: "yyy" is the two-digit year followed by the day of the
            // year, so 2024-03-05 gives "24" and then "65".
            const int n = run >= 4 ? take(4) : take(run >= 2 ? 2 : 1);
            if (n == 4) out += QString::number(parts.date.year());
            else if (n == 2) out += number(parts.date.year() % 100, 2);
            else out += QString::number(parts.date.dayOfYear());
            break;
        }
        case u'h':
            out += number(shownHour, take(2));
            wasHour = true;
            break;
        case u'n': out += number(parts.minute, take(2)); break;
        case u's': out += number(parts.second, take(2)); break;
        case u't':
            // Shorter runs are ordinary text and are copied one letter at a time.
            if (run >= 5) {
                take(5);
                out += localePicture(locale.longTimePattern);
                break;
            }
            out += c;
            ++pos;
            continue;
        default:
            out += c;
            ++pos;
            continue;  // literals leave "after an hour" as it was
        }
        // Reached by the fields but not by the branches that continue. An hour sets the flag and
        // the next field clears it, so in "h:mm mm" the first "mm" is minutes and the second the
        // month.
        afterHour = wasHour;
    }
    return out;
}

}  // namespace vb
