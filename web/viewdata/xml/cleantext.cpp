#include "xml/cleantext.h"

namespace vlipos {

QString cleanText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0: case 1: case 2: case 7: case 11: case 12: case 21: case 31:
            break;
        case 13:
            clean += QStringLiteral("&#10;");
            break;
        case 26:
            clean += QLatin1Char('|');
            break;
        case 30:
            clean += QLatin1Char('-');
            break;
        default:
            clean += c;
        }
    }
    return clean;
}

}  // namespace vlipos
