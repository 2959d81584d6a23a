/*
 * Cleans a text in two passes, first looking for a character to change and then building a new
 * string only when one is found.
 */
#include "xml/cleantext.h"

#include <algorithm>

namespace vlipos {

namespace {
// Must name the same characters as the switch in cleanText(); one missing here would stay in a
// text that has no other to clean.
bool isCleaned(char16_t c) {
    return c < 32 && c != 9 && c != 10 && (c <= 2 || c == 7 || c == 11 || c == 12 || c == 13 || c == 21 || c == 26 || c == 30 || c == 31);
}
}  // namespace

QString cleanText(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isCleaned(c.unicode()); }))
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case 0:
            case 1:
            case 2:
            case 7:
            case 11:
            case 12:
            case 21:
            case 31:
                break;
            case 13:
                // A line feed after it is kept, so "a\r\nb" becomes "a&#10;", a line feed and "b".
                result += QStringLiteral("&#10;");
                break;
            case 26:
                result += QLatin1Char('|');
                break;
            case 30:
                result += QLatin1Char('-');
                break;
            default:
                result += c;
        }
    }
    return result;
}

}  // namespace vlipos
