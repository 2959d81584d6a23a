/*
 * Builds an HTML table as text, escaping each row as it is added. The caption is kept raw and
 * escaped in outerHtml(), so it can be set before or after the rows.
 */
#include "xml/htmltablewriter.h"

#include "xml/serializer.h"

namespace xml {

QString HtmlTableWriter::escapeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (appendMarkupEscape(out, c.unicode()))
            continue;
        if (c.unicode() == 0xA0)
            out += u"&nbsp;";
        else
            out += c;
    }
    return out;
}

void HtmlTableWriter::addRow(const QStringList& cells) {
    m_rows += u"<tr>";
    for (const QString& cell : cells)
        m_rows += QStringLiteral("<td>") + escapeText(cell) + QStringLiteral("</td>");
    m_rows += u"</tr>";
}

QString HtmlTableWriter::outerHtml() const {
    QString out = QStringLiteral("<table border=\"%1\">").arg(m_border);
    // A caption that was never set is null and gives no caption element; an empty, non-null one
    // gives an empty element.
    if (!m_caption.isNull())
        out += QStringLiteral("<caption>") + escapeText(m_caption) + QStringLiteral("</caption>");
    out += m_rows;
    out += u"</table>";
    return out;
}

}  // namespace xml
