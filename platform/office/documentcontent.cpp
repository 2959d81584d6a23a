/*
 * Looks up package parts, words list numbers and builds the content of a new, empty document.
 * listNumberText fills the placeholders of a level's text through numberIn, which chooses between
 * letters, roman and plain digits. blank pairs a one-paragraph body with the smallest set of parts
 * that refer to each other by name, so a change to one part's name has to be repeated in the
 * content types and relationships.
 */
#include "office/documentcontent.h"

namespace office {

namespace {

// Subtracts the largest value that fits, again and again. The pairs such as "cm" and "iv" stand in
// the table so that no subtraction rule is needed: 1994 gives m, cm, xc, iv. Zero and negative
// numbers give an empty string.
QString roman(int32_t n) {
    static const std::pair<int32_t, const char*> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                            {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                            {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                            {1, "i"}};
    QString out;
    for (const auto& [value, text] : digits) {
        for (; n >= value; n -= value)
            out += QLatin1String(text);
    }
    return out;
}

// Past 26 the letter is repeated rather than combined: 26 gives "z", 27 "aa" and 28 "bb", since
// (28 - 1) % 26 picks "b" and (28 - 1) / 26 + 1 its count of 2.
QString letters(int32_t n) {
    if (n <= 0)
        return QString();
    const QChar c(QLatin1Char(char('a' + (n - 1) % 26)));
    return QString((n - 1) / 26 + 1, c);
}

QString numberIn(const QString& format, int32_t n) {
    if (format == QLatin1String("lowerLetter"))
        return letters(n);
    if (format == QLatin1String("upperLetter"))
        return letters(n).toUpper();
    if (format == QLatin1String("lowerRoman"))
        return roman(n);
    if (format == QLatin1String("upperRoman"))
        return roman(n).toUpper();
    if (format == QLatin1String("none"))
        return QString();
    // A format name not listed above falls back to decimal digits.
    return QString::number(n);
}

}  // namespace

// The name must match exactly, including case. The pointer goes into the vector of parts, so
// adding a part can invalidate it.
const Part* DocumentContent::part(const QString& name) const {
    for (const Part& p : parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// Creates the part, empty and last in the package order, when there is none of that name. Use the
// reference before asking for another new part, as the vector may move when it grows.
Part& DocumentContent::partForWriting(const QString& name) {
    for (Part& p : parts) {
        if (p.name == name)
            return p;
    }
    parts.push_back({name, {}});
    return parts.back();
}

QString DocumentContent::listNumberText(int32_t listId, int32_t level, int32_t ordinal) const {
    const auto list = lists.find(listId);
    // A list or level that is not defined falls back to the ListLevel defaults, decimal with the
    // text "%1.", so an unknown listId still yields a number.
    const ListLevel definition = [&] {
        if (list == lists.end())
            return ListLevel();
        const auto found = list->second.find(level);
        return found == list->second.end() ? ListLevel() : found->second;
    }();
    // A bullet ignores the level's own text and the ordinal.
    if (definition.format == QLatin1String("bullet"))
        return QString(QChar(0x2022));
    QString text = definition.text;
    for (int32_t l = 0; l <= level; ++l) {
        // arg() fills the "%1" inside "%%1" and leaves the first percent sign, so l = 0 gives the
        // placeholder "%1" and l = 1 gives "%2".
        const QString placeholder = QStringLiteral("%%1").arg(l + 1);
        if (!text.contains(placeholder))
            continue;
        // Each placeholder is written in the number format of the level it names, not in that of
        // the level being numbered. The ordinal counts from 1: with start 5, ordinal 2 gives 5 + 2
        // - 1 = 6.
        const ListLevel at = list == lists.end() || !list->second.count(l) ? ListLevel() : list->second.at(l);
        // Outer levels show their current number; this level its ordinal.
        text.replace(placeholder, numberIn(at.format, l == level ? at.start + ordinal - 1 : at.start));
    }
    return text;
}

DocumentContent DocumentContent::blank() {
    DocumentContent content;
    // The body is never without a paragraph: it begins as a lone mark, which carries the
    // paragraph's format. The history is then cleared so that undo cannot go behind this state.
    content.body->append(QString(QChar(kParagraphMark)), CharFormat());
    content.body->clearUndo();
    // Each Override names a part below, and the relationship targets are relative to the folder of
    // their source part. word/document.xml is left empty here because its content comes from the
    // body, rootStartTag and bodyEnd.
    content.parts = {
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "<Override PartName=\"/word/settings.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
         "</Types>"},
        {QStringLiteral("_rels/.rels"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>"},
        {QStringLiteral("word/_rels/document.xml.rels"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
         "Target=\"styles.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
         "Target=\"settings.xml\"/></Relationships>"},
        {QStringLiteral("word/document.xml"), {}},
        {QStringLiteral("word/styles.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
         "</w:styles>"},
        {QStringLiteral("word/settings.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"},
    };
    // Raw markup placed in the document must use these prefixes, or the XML is not well formed as
    // to namespaces.
    content.rootStartTag =
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">";
    // Page measures are in twentieths of a point: 11906 by 16838 is A4 upright, and a margin of
    // 1417 is about 25 mm.
    content.bodyEnd = "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                      "<w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1134\" w:left=\"1417\" w:header=\"708\" "
                      "w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>";
    return content;
}

}  // namespace office
