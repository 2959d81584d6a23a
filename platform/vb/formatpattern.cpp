/*
 * Splits a Format pattern into its sections and finds out which kind of pattern it is. Both scans
 * offer each position to readLiteral first, so a semicolon or placeholder inside quotes or after a
 * backslash has no effect. When readLiteral returns true it has already moved the position, and
 * the scan must not advance it again.
 */
#include "vb/formatpattern_p.h"

namespace vb::detail {

QStringList splitSections(const QString& pattern) {
    QStringList sections;
    QString current;
    for (qsizetype pos = 0; pos < pattern.size();) {
        const qsizetype start = pos;
        QString ignored;
        if (readLiteral(pattern, pos, ignored)) {
            // The literal is copied with its backslash or quotes, so the section can still be read
            // as a pattern.
            current += QStringView(pattern).mid(start, pos - start);
        } else if (pattern[pos] == u';') {
            sections << current;
            current.clear();
            ++pos;
        } else {
            current += pattern[pos++];
        }
    }
    // Added even when empty: "0;;" gives three sections and an empty pattern gives one.
    sections << current;
    return sections;
}

// Reads section[pos] unchecked, so pos must be inside the text. After a trailing backslash or an
// unclosed quote pos ends up one past size(), which is why callers loop on "<" and not on "!=".
bool readLiteral(const QString& section, qsizetype& pos, QString& out) {
    if (section[pos] == u'\\') {
        if (pos + 1 < section.size())
            out += section[pos + 1];
        pos += 2;
        return true;
    }
    if (section[pos] == u'"') {
        const qsizetype close = section.indexOf(u'"', pos + 1);
        const qsizetype end = close < 0 ? section.size() : close;
        out += QStringView(section).mid(pos + 1, end - pos - 1);
        pos = end + 1;
        return true;
    }
    return false;
}

qsizetype ampmMarkerLength(const QString& section, qsizetype pos) {
    const QStringView rest = QStringView(section).mid(pos);
    for (const char16_t* marker : {u"am/pm", u"ampm", u"a/p"})
        if (rest.startsWith(QStringView(marker), Qt::CaseInsensitive))
            return QStringView(marker).size();
    return 0;
}

PatternKind classifyPattern(const QString& pattern) {
    for (qsizetype pos = 0; pos < pattern.size();) {
        QString ignored;
        if (readLiteral(pattern, pos, ignored))
            continue;
        const char16_t c = pattern[pos].toLower().unicode();
        switch (c) {
        case u'0': case u'#':
            return PatternKind::Number;
        case u'@': case u'&': case u'<': case u'>': case u'!':
            return PatternKind::Text;
        case u'c': case u'd': case u'w': case u'm': case u'q': case u'y': case u'h': case u'n': case u's':
            return PatternKind::Date;
        case u't':
            if (QStringView(pattern).mid(pos, 5).compare(u"ttttt", Qt::CaseInsensitive) == 0)
                return PatternKind::Date;
            break;
        case u'a':
            if (ampmMarkerLength(pattern, pos) > 0)
                return PatternKind::Date;
            break;
        default:
            break;
        }
        ++pos;
    }
    return PatternKind::Number;
}

}  // namespace vb::detail
