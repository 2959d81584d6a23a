#pragma once

#include <QString>
#include <QStringList>

namespace xml {

// An HTML table built as text: a caption and rows of plain-text cells, with
// the markup characters of every text escaped. outerHtml() is the table
// element: <table border="1"><caption>…</caption><tr><td>…</td></tr></table>.
class HtmlTableWriter {
public:
    explicit HtmlTableWriter(int border = 1) : m_border(border) {}
    void setCaption(const QString& caption) { m_caption = caption; }
    void addRow(const QStringList& cells);
    QString outerHtml() const;

    // & < > and the no-break space as entity references.
    static QString escapeText(const QString& text);

private:
    int m_border;
    QString m_caption;
    QString m_rows;
};

}  // namespace xml
