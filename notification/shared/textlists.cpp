/*
 * Text helpers for paths, comma lists and name lists; the first two share a trim that takes off
 * blanks alone, so a tab at the end of a piece survives.
 */
#include "notification/shared/textlists.h"

#include <QSet>

namespace notification {

namespace {

// The run time's Trim: blanks only, not tabs or line breaks.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

}  // namespace

QString addPathSeparator(const QString& path) {
    QString result = trimBlanks(path);
    if (result.isEmpty())
        return result;
    QChar separator = QLatin1Char('\\');
    // A backslash wins wherever it stands: C:/a\b gets a backslash, /opt/tools a slash.
    if (!result.contains(QLatin1Char('\\')) && result.contains(QLatin1Char('/')))
        separator = QLatin1Char('/');
    if (!result.endsWith(separator))
        result += separator;
    return result;
}

QStringList splitList(const QString& list) {
    if (list.isEmpty())
        return {QString()};
    QString text = trimBlanks(list);
    // Just one comma goes: "a,," becomes "a," and splits into "a" and an empty piece.
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    QStringList pieces = text.split(QLatin1Char(','));
    for (QString& piece : pieces)
        piece = trimBlanks(piece);
    return pieces;
}

QStringList uniqueNames(const QStringList& names) {
    QStringList result;
    QSet<QString> seen;
    for (const QString& name : names) {
        // The folded text serves as the key alone; the result keeps the caller's spelling.
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.append(name);
    }
    return result;
}

}  // namespace notification
