/*
 * Converts HTML to plain text in a single pass from left to right. The loop consumes a tag, a
 * character reference or one character at a time and sends its result through addText or addBreak,
 * which share the output and the pending blank and so decide all spacing.
 */
#include "repository/model/htmltext.h"

#include <QHash>
#include <QSet>

namespace repository {

namespace {

// An empty result means "not a reference", and the caller then keeps the ampersand as text. Names
// ignore case.
QString entityText(QStringView name) {
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QString(QChar(0xA0))},
        {QStringLiteral("copy"), QString(QChar(0xA9))}, {QStringLiteral("reg"), QString(QChar(0xAE))},
    };
    if (name.startsWith(u'#')) {
        bool ok = false;
        // Both forms give the same character: #x41 and #65 are "A".
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                                  : name.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF)
            return {};
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    return named.value(name.toString().toLower());
}

bool isBreakTag(QStringView name) {
    static const QSet<QString> tags{QStringLiteral("br"), QStringLiteral("p"),  QStringLiteral("div"),
                                    QStringLiteral("li"), QStringLiteral("tr"), QStringLiteral("h1"),
                                    QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),
                                    QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("table")};
    return tags.contains(name.toString().toLower());
}

}  // namespace

QString plainTextOfHtml(const QString& html) {
    QString out;
    bool pendingBlank = false;
    // A blank is only remembered and gets written before the next visible character. Runs
    // therefore shrink to one space, and none appears at the start, after a line break or at the
    // end. A no-break space counts as visible and is written as an ordinary space.
    auto addText = [&](QStringView text) {
        for (const QChar c : text) {
            if (c.isSpace() && c != QChar(0xA0)) {
                pendingBlank = !out.isEmpty() && !out.endsWith(u'\n');
                continue;
            }
            if (pendingBlank)
                out += u' ';
            pendingBlank = false;
            out += c == QChar(0xA0) ? QChar(u' ') : c;
        }
    };
    // Adjacent breaks merge into one, and a leading break is dropped.
    auto addBreak = [&] {
        pendingBlank = false;
        if (!out.isEmpty() && !out.endsWith(u'\n'))
            out += u'\n';
    };

    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i);
            // A "<" that is never closed is text, and so is everything after it.
            if (close < 0) {
                addText(QStringView(html).mid(i));
                break;
            }
            const QStringView tag = QStringView(html).mid(i + 1, close - i - 1).trimmed();
            const bool endTag = tag.startsWith(u'/');
            QStringView name = endTag ? tag.mid(1) : tag;
            qsizetype nameEnd = 0;
            // Stops at the first other character, so "br/" gives br; a comment tag gives an empty
            // name, which matches nothing.
            while (nameEnd < name.size() && (name[nameEnd].isLetterOrNumber()))
                ++nameEnd;
            name = name.left(nameEnd);
            i = close + 1;
            // The content is skipped unparsed, since it may hold "<" or "&". Without a closing tag
            // the rest of the text is dropped.
            if (!endTag && (name.compare(u"script", Qt::CaseInsensitive) == 0 || name.compare(u"style", Qt::CaseInsensitive) == 0)) {
                const qsizetype end = html.indexOf(QStringLiteral("</") + name.toString(), i, Qt::CaseInsensitive);
                const qsizetype after = end < 0 ? -1 : html.indexOf(u'>', end);
                i = after < 0 ? html.size() : after + 1;
            } else if (isBreakTag(name) && (endTag || name.compare(u"br", Qt::CaseInsensitive) == 0)) {
                addBreak();
            }
            continue;
        }
        if (c == u'&') {
            const qsizetype semi = html.indexOf(u';', i);
            // The distance limit keeps a stray "&" from pairing with a semicolon far behind it.
            if (semi > i && semi - i <= 12) {
                const QString decoded = entityText(QStringView(html).mid(i + 1, semi - i - 1));
                if (!decoded.isEmpty()) {
                    // Decoded text is not scanned again: "&lt;b&gt;" yields a literal "<b>".
                    addText(decoded);
                    i = semi + 1;
                    continue;
                }
            }
        }
        addText(QStringView(&c, 1));
        ++i;
    }
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

}  // namespace repository
