/*
 * Opens a zip package and turns its XML parts into plain sheet, cell, comment and chart values.
 * The package's relations lead to the workbook part, which lists the sheets; a sheet's relation
 * then gives its part and tells a chart sheet from a worksheet. Shared strings are loaded before
 * the sheets because cells refer to them by index. One package object serves a whole read and
 * counts the bytes of its parts against a common total. Broken structure throws, while absent
 * optional parts leave defaults.
 */
#include "office/xlsxreader.h"

#include "office/xstringescape.h"

#include "xml/document.h"
#include "xml/node.h"

#include <QDir>
#include <QFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <functional>

namespace office {

namespace {

using NodePtr = com::Ptr<xml::Node>;
constexpr qint64 kReadChunk = 64 * 1024;

// Drops the namespace prefix, "x:sheet" giving "sheet", so lookups work whatever prefix a writer
// chose.
QStringView localName(const xml::Node& node) {
    const QString& name = node.name();
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? QStringView(name) : QStringView(name).mid(colon + 1);
}

// Looks at direct child elements only and keeps document order. The pointers do not own the nodes,
// so the document must outlive them.
std::vector<const xml::Node*> childrenNamed(const xml::Node& parent, QStringView name) {
    std::vector<const xml::Node*> found;
    for (const NodePtr& child : parent.children())
        if (child->nodeType() == xml::NodeType::Element && localName(*child) == name)
            found.push_back(child.get());
    return found;
}

// A null parent gives null, which lets lookups be chained and tested once at the end.
const xml::Node* childNamed(const xml::Node* parent, QStringView name) {
    if (!parent)
        return nullptr;
    const auto found = childrenNamed(*parent, name);
    return found.empty() ? nullptr : found.front();
}

// A path of child names from `node`, nullptr when a step is missing.
const xml::Node* descendant(const xml::Node* node, std::initializer_list<QStringView> path) {
    for (QStringView step : path)
        node = childNamed(node, step);
    return node;
}

// A null node and a missing attribute both give an empty string. The prefix is ignored here too,
// so "id" also finds "r:id".
QString attributeOf(const xml::Node* node, QStringView name) {
    if (!node)
        return {};
    for (const NodePtr& a : node->attributeNodes())
        if (localName(*a) == name)
            return a->value();
    return {};
}

// The concatenated texts of the descendants named `name` (runs of rich text).
QString textsOf(const xml::Node& node, QStringView name, QStringView skip = {}) {
    QString text;
    for (const NodePtr& child : node.children()) {
        if (child->nodeType() != xml::NodeType::Element)
            continue;
        // A matching element gives its whole text and is not searched further; a skipped one is
        // left out with all that is below it.
        if (localName(*child) == name)
            text += child->text();
        else if (skip.isEmpty() || localName(*child) != skip)
            text += textsOf(*child, name, skip);
    }
    return text;
}

// A length of a shape's style ("150pt", "200px", "2in") in points; 0 when absent or unknown.
double stylePoints(const QString& style, QStringView property) {
    static const std::map<QString, double> kPointsPerUnit = {
        {QStringLiteral("pt"), 1.0}, {QStringLiteral("px"), 0.75}, {QStringLiteral("in"), 72.0},
        {QStringLiteral("cm"), 72.0 / 2.54}, {QStringLiteral("mm"), 72.0 / 25.4}};
    for (const QString& declaration : style.split(QLatin1Char(';'))) {
        const QString key = declaration.section(QLatin1Char(':'), 0, 0).trimmed();
        if (key.compare(property, Qt::CaseInsensitive) != 0)
            continue;
        const QString value = declaration.section(QLatin1Char(':'), 1).trimmed();
        // The last two characters are taken as the unit and the rest as the number: "200px" gives
        // 200 * 0.75 = 150 points. A value without a known unit, such as "auto", gives 0. The
        // first declaration of the property decides.
        const auto unit = kPointsPerUnit.find(value.right(2).toLower());
        bool ok = false;
        const double number = value.chopped(std::min<qsizetype>(2, value.size())).toDouble(&ok);
        return unit != kPointsPerUnit.end() && ok ? number * unit->second : 0;
    }
    return 0;
}

// The open zip with the lookups on it. Reading moves the zip's current file, so one part is read
// to its end before the next is begun.
class Package {
public:
    explicit Package(const QString& path) : m_zip(path) {
        if (!m_zip.open(QuaZip::mdUnzip))
            throw XlsxError("not a package: " + path.toStdString());
    }

    // Besides answering, this makes the part the zip's current file, which read() relies on when
    // it opens it.
    bool has(const QString& part) { return m_zip.setCurrentFile(part, QuaZip::csInsensitive); }

    QByteArray read(const QString& part) {
        if (!has(part))
            throw XlsxError("missing part " + part.toStdString());
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            throw XlsxError("unreadable part " + part.toStdString());
        QByteArray bytes;
        while (true) {
            const QByteArray chunk = file.read(kReadChunk);
            if (chunk.isEmpty())
                break;
            // Both limits are tested after each chunk, on inflated bytes, so a part that expands
            // enormously is stopped at most one chunk past a limit instead of filling memory
            // first.
            bytes += chunk;
            m_total += chunk.size();
            if (bytes.size() > kXlsxMaxPartBytes || m_total > kXlsxMaxTotalBytes)
                throw XlsxError("part too large: " + part.toStdString());
        }
        // An empty chunk ends the loop at the end of the data and on a failure alike; the zip
        // error tells the two apart.
        if (file.getZipError() != UNZ_OK)
            throw XlsxError("damaged part " + part.toStdString());
        return bytes;
    }

    com::Ptr<xml::Document> document(const QString& part) {
        auto doc = com::makeObject<xml::Document>();
        // Must be set before loading, or texts made only of spaces could be lost from cells and
        // comments.
        doc->setPreserveWhiteSpace(true);
        if (!doc->loadBytes(read(part)) || !doc->documentElement())
            throw XlsxError("not XML: " + part.toStdString());
        return doc;
    }

    struct Relation {
        QString type, target;
    };
    // Id -> relation of a part, targets as part names.
    std::map<QString, Relation> relations(const QString& part) {
        std::map<QString, Relation> found;
        // The relations of a part lie in a "_rels" folder beside it: "xl/worksheets/sheet1.xml"
        // has them in "xl/worksheets/_rels/sheet1.xml.rels".
        const QString folder = part.section(QLatin1Char('/'), 0, -2);
        const QString rels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") +
                             part.section(QLatin1Char('/'), -1) + QStringLiteral(".rels");
        // A part without relations is normal and gives an empty map, not an error.
        if (!has(rels))
            return found;
        const auto doc = document(rels);
        for (const xml::Node* r : childrenNamed(*doc->documentElement(), u"Relationship")) {
            // External targets, such as web links, name nothing inside the package.
            if (attributeOf(r, u"TargetMode") == u"External")
                continue;
            const QString target = attributeOf(r, u"Target");
            // A leading slash counts from the package root; other targets count from the part's
            // folder. From "xl/worksheets", "../comments1.xml" becomes "xl/comments1.xml", the
            // form in which the zip names it.
            const QString name = target.startsWith(QLatin1Char('/'))
                                     ? target.mid(1)
                                     : QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
            found[attributeOf(r, u"Id")] = {attributeOf(r, u"Type"), name};
        }
        return found;
    }
    // Compares just the end of the type, as the address before it differs between the transitional
    // and strict forms of the format. With several matches the first in string order of the ids
    // wins, "rId10" before "rId2".
    std::optional<QString> relatedOfType(const QString& part, QStringView typeEnd) {
        for (const auto& [id, r] : relations(part))
            if (r.type.endsWith(typeEnd))
                return r.target;
        return std::nullopt;
    }

private:
    QuaZip m_zip;
    // Inflated bytes of all reads so far; a part read twice counts twice.
    qint64 m_total = 0;
};

// A text of the cells or comments (runs of rich text), its escapes decoded.
QString cellTextOf(const xml::Node& node) {
    // The "rPh" runs hold phonetic guides to the text, which would otherwise be mixed into it.
    return unescapeXstring(textsOf(node, u"t", u"rPh"));
}

std::vector<QString> sharedStrings(Package& package, const QString& workbookPart) {
    std::vector<QString> strings;
    const auto part = package.relatedOfType(workbookPart, u"/sharedStrings");
    if (!part)
        return strings;
    const auto doc = package.document(*part);
    // Each item takes a place, even one without text, because cells refer to strings by position.
    for (const xml::Node* si : childrenNamed(*doc->documentElement(), u"si"))
        strings.push_back(cellTextOf(*si));
    return strings;
}

// Fills the sheet's cells from their stored values; formulas are not looked at. A missing cell
// list or an unusable reference throws, so a damaged sheet does not pass for an emptier one.
void readCells(XlsxSheet& sheet, const xml::Node& root, const std::vector<QString>& strings) {
    const xml::Node* data = descendant(&root, {u"sheetData"});
    if (!data)
        throw XlsxError("a worksheet without its cells");
    for (const xml::Node* row : childrenNamed(*data, u"row")) {
        for (const xml::Node* c : childrenNamed(*row, u"c")) {
            const auto at = parseCellReference(attributeOf(c, u"r"));
            if (!at)
                throw XlsxError("a cell without a reference");
            const QString type = attributeOf(c, u"t");
            const xml::Node* v = childNamed(c, u"v");
            com::Variant value;
            // Inline text sits in an "is" element of the cell itself, not in "v" like the other
            // kinds.
            if (type == u"inlineStr") {
                if (const xml::Node* is = childNamed(c, u"is"))
                    value = cellTextOf(*is);
            } else if (v) {
                const QString text = v->text();
                if (type == u"s") {
                    // The text is an index into the shared strings: with three strings, 0 to 2 are
                    // accepted and 3 throws.
                    const qsizetype index = text.toLongLong();
                    if (index < 0 || size_t(index) >= strings.size())
                        throw XlsxError("a shared string out of range");
                    value = strings[size_t(index)];
                } else if (type == u"b") {
                    value = text.trimmed() == u"1";
                } else if (type == u"str") {
                    value = unescapeXstring(text);
                } else if (type == u"e") {
                    // An error value is kept as its text, for example "#N/A".
                    value = text;
                } else {
                    // QString's conversion uses the C locale, so the decimal point is read the
                    // same under any user locale.
                    value = text.toDouble();
                }
            }
            // A cell that carries only a format has no value and gets no entry.
            if (!value.isEmpty())
                sheet.cells[*at] = value;
        }
    }
}

// Works in two passes over two parts: the texts create the entries, then the drawing's shapes add
// visibility and size to them. The order matters because a shape whose cell has no entry is
// ignored.
void readComments(XlsxSheet& sheet, Package& package, const QString& sheetPart) {
    const auto comments = package.relatedOfType(sheetPart, u"/comments");
    if (!comments)
        return;
    const auto doc = package.document(*comments);
    const xml::Node* list = descendant(doc->documentElement().get(), {u"commentList"});
    if (!list)
        throw XlsxError("comments without their list");
    for (const xml::Node* c : childrenNamed(*list, u"comment")) {
        const auto at = parseCellReference(attributeOf(c, u"ref"));
        const xml::Node* text = childNamed(c, u"text");
        if (at && text)
            sheet.comments[*at].text = cellTextOf(*text);
    }
    // Visibility lives with the notes' shapes: a Visible element in their client data.
    const auto drawing = package.relatedOfType(sheetPart, u"/vmlDrawing");
    // Without a drawing the texts stay, hidden and with a size of 0.
    if (!drawing)
        return;
    const auto vml = package.document(*drawing);
    // A std::function, since the lambda has to call itself to go down the tree. `node` is the
    // parent of the client data found, that is, the shape that carries the style.
    std::function<void(const xml::Node&)> walk = [&](const xml::Node& node) {
        for (const NodePtr& child : node.children()) {
            if (child->nodeType() != xml::NodeType::Element)
                continue;
            if (localName(*child) == u"ClientData" && attributeOf(child.get(), u"ObjectType") == u"Note") {
                const xml::Node* row = childNamed(child.get(), u"Row");
                const xml::Node* column = childNamed(child.get(), u"Column");
                if (!row || !column)
                    continue;
                // The shape counts rows and columns from 0 and CellAddress from 1: Row 4 and
                // Column 1 mean (5, 2), cell B5.
                const CellAddress at{row->text().trimmed().toInt() + 1, column->text().trimmed().toInt() + 1};
                const auto found = sheet.comments.find(at);
                if (found == sheet.comments.end())
                    continue;
                found->second.visible = childNamed(child.get(), u"Visible") != nullptr;
                const QString style = attributeOf(&node, u"style");
                found->second.width = stylePoints(style, u"width");
                found->second.height = stylePoints(style, u"height");
            } else {
                walk(*child);
            }
        }
    };
    walk(*vml->documentElement());
}

// Gives the range a series element refers to, as text or as numbers. Literal values have no
// reference and give an empty string.
QString formulaOf(const xml::Node* node) {
    if (!node)
        return {};
    for (QStringView kind : {u"strRef", u"numRef"})
        if (const xml::Node* f = descendant(node, {kind, u"f"}))
            return f->text();
    return {};
}

XlsxChart readChart(Package& package, const QString& chartPart) {
    XlsxChart chart;
    const auto doc = package.document(chartPart);
    const xml::Node* body = childNamed(doc->documentElement().get(), u"chart");
    if (!body)
        throw XlsxError("a chart without its chart element");
    // Presence is kept apart from the text: a title linked to a cell has no text runs, so it can
    // be present with an empty string.
    chart.hasTitle = childNamed(body, u"title") != nullptr;
    if (chart.hasTitle)
        chart.title = textsOf(*childNamed(body, u"title"), u"t");
    chart.hasLegend = childNamed(body, u"legend") != nullptr;
    const xml::Node* plot = childNamed(body, u"plotArea");
    if (!plot)
        return chart;
    // The plot area also holds layout and axes. These have no series and are passed over, while
    // the series of all chart kinds are gathered in one list.
    for (const NodePtr& kind : plot->children()) {
        if (kind->nodeType() != xml::NodeType::Element)
            continue;
        const QStringView name = localName(*kind);
        const auto series = childrenNamed(*kind, u"ser");
        // Both direction and grouping must match. Stacked or horizontal bars leave the type alone
        // but still add their series.
        if (name == u"barChart" && attributeOf(childNamed(kind.get(), u"barDir"), u"val") == u"col" &&
            attributeOf(childNamed(kind.get(), u"grouping"), u"val") == u"clustered")
            chart.type = kChartColumnClustered;
        else if (name == u"lineChart" &&
                 std::none_of(series.begin(), series.end(), [](const xml::Node* s) {
                     // A series that says nothing about its marker counts as having one; a single
                     // series with "none" keeps the chart from being taken as a line with markers.
                     return attributeOf(descendant(s, {u"marker", u"symbol"}), u"val") == u"none";
                 }))
            chart.type = kChartLineMarkers;
        else if (series.empty())
            continue;
        for (const xml::Node* s : series)
            chart.series.push_back({formulaOf(childNamed(s, u"tx")), formulaOf(childNamed(s, u"cat")),
                                    formulaOf(childNamed(s, u"val"))});
    }
    return chart;
}

}  // namespace

// The name must match exactly, including case. The pointer goes into `sheets` and ends with any
// change that moves its elements.
const XlsxSheet* XlsxWorkbook::sheet(const QString& name) const {
    for (const XlsxSheet& s : sheets)
        if (s.name == name)
            return &s;
    return nullptr;
}

std::optional<CellAddress> parseCellReference(QStringView reference) {
    int64_t column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128; ++i) {
        // Letters are digits of base 26 running from A = 1 to Z = 26: "AB" gives 1, then 1 * 26 +
        // 2 = 28.
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
        // Tested at each letter, so a long run of letters cannot overflow the number.
        if (column > kExcelMaxColumns)
            return std::nullopt;
    }
    bool ok = false;
    const int64_t row = reference.mid(i).toLongLong(&ok);
    // "12" fails for want of letters, "B" for want of a row, and "B1:C2" because what follows the
    // letters is not a number.
    if (i == 0 || !ok || row < 1 || row > kExcelMaxRows || column > kExcelMaxColumns)
        return std::nullopt;
    return CellAddress{int32_t(row), int32_t(column)};
}

XlsxWorkbook readXlsx(const QString& path) {
    Package package(path);
    const auto root = package.relatedOfType(QStringLiteral(""), u"/officeDocument");
    // A package whose relations name no workbook is tried at the customary place.
    const QString workbookPart = root.value_or(QStringLiteral("xl/workbook.xml"));
    const auto relations = package.relations(workbookPart);
    const std::vector<QString> strings = sharedStrings(package, workbookPart);
    const auto workbook = package.document(workbookPart);
    XlsxWorkbook result;
    const xml::Node* sheets = childNamed(workbook->documentElement().get(), u"sheets");
    if (!sheets)
        throw XlsxError("a workbook without sheets");
    // The order of this list is the order of the result; the part names play no role in it.
    for (const xml::Node* s : childrenNamed(*sheets, u"sheet")) {
        const auto relation = relations.find(attributeOf(s, u"id"));
        if (relation == relations.end())
            throw XlsxError("a sheet without its part");
        XlsxSheet sheet;
        sheet.name = unescapeXstring(attributeOf(s, u"name"));
        const QString& part = relation->second.target;
        // Loaded for chart sheets as well, so a sheet part that is missing or not XML throws for
        // either kind.
        const auto doc = package.document(part);
        if (relation->second.type.endsWith(u"/chartsheet")) {
            sheet.kind = SheetKind::Chart;
            // A chart sheet reaches its chart in two steps, sheet to drawing to chart. If either
            // is missing, `chart` stays unset.
            if (const auto drawing = package.relatedOfType(part, u"/drawing"))
                if (const auto chart = package.relatedOfType(*drawing, u"/chart"))
                    sheet.chart = readChart(package, *chart);
        } else {
            readCells(sheet, *doc->documentElement(), strings);
            readComments(sheet, package, part);
        }
        result.sheets.push_back(std::move(sheet));
    }
    return result;
}

}  // namespace office
