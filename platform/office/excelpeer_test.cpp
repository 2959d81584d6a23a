// The headless office suite as the spreadsheet's peer both ways: the report
// workbook we save, converted to flat ODS, shows the model's sheets, values,
// annotations and chart; an XLSX it writes from flat ODS reads back here.

#include "office/excelapplication.h"
#include "office/excelenvironment.h"
#include "office/testing/reportworkbook.h"
#include "office/xlsxreader.h"

#include "xml/document.h"
#include "xml/node.h"

#include "testing/officeconversion.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace office {
namespace {

using NodePtr = com::Ptr<xml::Node>;

// Looks at direct children only and compares the name with its prefix as written, such as
// "table:table". The pointers are borrowed, so the document must outlive them.
std::vector<const xml::Node*> elements(const xml::Node& parent, QStringView name) {
    std::vector<const xml::Node*> found;
    for (const NodePtr& child : parent.children())
        if (child->nodeType() == xml::NodeType::Element && child->name() == name)
            found.push_back(child.get());
    return found;
}

// Accepts a null parent, so calls can be nested to walk down a path: a missing step gives null at
// the end. Among several matches the first is taken.
const xml::Node* element(const xml::Node* parent, QStringView name) {
    if (!parent)
        return nullptr;
    const auto found = elements(*parent, name);
    return found.empty() ? nullptr : found.front();
}

// A null node, a missing attribute and an empty one all come out as an empty string, so callers
// need no check of their own.
QString attribute(const xml::Node* node, QStringView name) {
    const xml::Node* a = node ? node->attribute(name) : nullptr;
    return a ? a->value() : QString();
}

// The paragraphs of an element joined by line feeds.
QString paragraphs(const xml::Node& node) {
    QStringList lines;
    // Only direct paragraphs count. A cell's annotation is a child element with paragraphs of its
    // own, so the comment text stays out of the cell's value.
    for (const xml::Node* p : elements(node, u"text:p"))
        lines << p->text();
    return lines.join(QLatin1Char('\n'));
}

// The format writes a repeat count only where something repeats; without the attribute the row or
// cell stands once.
int repeated(const xml::Node* node, QStringView name) {
    const QString count = attribute(node, name);
    return count.isEmpty() ? 1 : count.toInt();
}

// The parts of an embedded chart the tests compare, in the format's own terms.
struct FlatChart {
    QString kind;  // "chart:line", "chart:bar", ...
    QString title;
    bool hasLegend = false;
    int series = 0;
    bool markers = false;  // every series draws its points' symbols
};

// A table as read back, with cells addressed from (1,1) as in SheetModel so that the maps can be
// compared directly. Annotations leave width and height at their defaults, which say nothing about
// the file.
struct FlatSheet {
    QString name;
    std::map<CellAddress, com::Variant> cells;
    std::map<CellAddress, CellComment> annotations;  // text and visibility
    std::optional<FlatChart> chart;
};

// Returns the same kinds of value the model stores: Double, Boolean or text. A cell without a
// type, or with one not listed here, gives an empty Variant, which the reader treats as no cell.
com::Variant cellValue(const xml::Node& cell) {
    const QString type = attribute(&cell, u"office:value-type");
    if (type == u"float")
        return attribute(&cell, u"office:value").toDouble();
    if (type == u"boolean")
        return attribute(&cell, u"office:boolean-value") == u"true";
    if (type == u"string")
        return paragraphs(cell);
    return {};
}

// Finds the chart through the first frame among the table's shapes, whose object embeds a whole
// document with its own body and styles. A table without such a chart gives nullopt at the one
// check below, because a missing step passes on as null.
std::optional<FlatChart> chartOf(const xml::Node& table) {
    const xml::Node* object = element(element(element(&table, u"table:shapes"), u"draw:frame"), u"draw:object");
    const xml::Node* embedded = element(object, u"office:document");
    const xml::Node* chart = element(element(element(embedded, u"office:body"), u"office:chart"), u"chart:chart");
    if (!chart)
        return std::nullopt;
    // A series does not carry its symbol itself but names a style, so the styles are collected
    // first and the series looked up in them.
    std::map<QString, QString> symbols;  // style name -> chart:symbol-type
    if (const xml::Node* styles = element(embedded, u"office:automatic-styles"))
        for (const xml::Node* style : elements(*styles, u"style:style"))
            symbols[attribute(style, u"style:name")] =
                attribute(element(style, u"style:chart-properties"), u"chart:symbol-type");
    FlatChart flat;
    flat.kind = attribute(chart, u"chart:class");
    if (const xml::Node* title = element(chart, u"chart:title"))
        flat.title = paragraphs(*title);
    flat.hasLegend = element(chart, u"chart:legend") != nullptr;
    if (const xml::Node* plot = element(chart, u"chart:plot-area")) {
        const auto series = elements(*plot, u"chart:series");
        flat.series = int(series.size());
        // A series whose style is unknown or sets no symbol type gets an empty string and counts
        // as unmarked. For no series at all the result is true, so it means something only
        // together with the series count.
        flat.markers = std::all_of(series.begin(), series.end(), [&](const xml::Node* s) {
            const QString symbol = symbols[attribute(s, u"chart:style-name")];
            return !symbol.isEmpty() && symbol != u"none";
        });
    }
    return flat;
}

// The tables of a flat ODS file; repeated empty rows and cells only advance the position.
std::vector<FlatSheet> readFlatSpreadsheet(const QString& path) {
    QFile file(path);
    // A fatal assertion needs a function returning void, so a failure is only recorded here and
    // reading goes on; the caller's check of the sheet count then stops the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    auto doc = com::makeObject<xml::Document>();
    // Must be set before loading, as it decides which text the parser keeps. Without it, texts
    // made of spaces could be lost and compare unequal.
    doc->setPreserveWhiteSpace(true);
    EXPECT_TRUE(doc->loadBytes(file.readAll())) << path.toStdString();
    const xml::Node* spreadsheet = element(element(doc->documentElement().get(), u"office:body"), u"office:spreadsheet");
    std::vector<FlatSheet> sheets;
    if (!spreadsheet)
        return sheets;
    for (const xml::Node* table : elements(*spreadsheet, u"table:table")) {
        FlatSheet sheet;
        sheet.name = attribute(table, u"table:name");
        sheet.chart = chartOf(*table);
        // Rows and columns count from 1, as in CellAddress.
        int32_t row = 1;
        for (const xml::Node* r : elements(*table, u"table:table-row")) {
            const int rows = repeated(r, u"table:number-rows-repeated");
            int32_t column = 1;
            for (const NodePtr& c : r->children()) {
                // With white space preserved, the text between cell elements is a child as well
                // and must not advance the column.
                if (c->nodeType() != xml::NodeType::Element)
                    continue;
                const int columns = repeated(c.get(), u"table:number-columns-repeated");
                const com::Variant value = cellValue(*c);
                const xml::Node* note = element(c.get(), u"office:annotation");
                // A repeated empty run can reach to the edge of the sheet, so it is skipped
                // without looping over its cells. A cell with a value or a note is written out in
                // full: 2 rows by 2 columns from (2,2) give (2,2), (2,3), (3,2) and (3,3).
                if (!value.isEmpty() || note)
                    for (int dr = 0; dr < rows; ++dr)
                        for (int dc = 0; dc < columns; ++dc) {
                            const CellAddress at{row + dr, column + dc};
                            if (!value.isEmpty())
                                sheet.cells[at] = value;
                            if (note)
                                sheet.annotations[at] = {paragraphs(*note), attribute(note, u"office:display") == u"true"};
                        }
                // Advances for empty cells too, otherwise the cells after a gap would land too far
                // left.
                column += columns;
            }
            row += rows;
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// Gives a test a fresh environment and a folder of its own for the files it saves and converts.
class ExcelPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the applications of earlier tests, so lastApplication finds the one this test
        // makes, and restores the fault plan from the variable.
        resetExcelEnvironment();
        // The test's name is part of the path, so tests sharing the process folder do not
        // overwrite each other's files.
        folder = QDir(testing_env::processFolder())
                     .filePath(QStringLiteral("excel-") +
                               QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(folder);
    }
    QString file(const QString& name) const { return QDir(folder).filePath(name); }

    QString folder;
};

// Saves a report, has the suite convert it, and compares the result with the model in memory, so
// an error in the writer cannot be hidden by a matching one in our own reader. The two rounds
// cover both chart types.
TEST_F(ExcelPeer, TheSuiteShowsTheSavedReportAsTheModel) {
    for (const bool timeAxis : {true, false}) {
        SCOPED_TRACE(timeAxis ? "time axis" : "total only");
        testing::Report report = testing::sampleReport(3, timeAxis ? 4 : 1, 2, true);
        // Markup characters, quotes and letters outside ASCII check the escaping and the encoding
        // in the written file.
        report.columns[0].label = QStringLiteral("Ünïcode & <more>");
        report.columns[2].query = QStringLiteral("TEXT CONTAINS \"a & b\" AND <x>");
        const QString path = file(timeAxis ? QStringLiteral("time.xlsx") : QStringLiteral("total.xlsx"));
        com::Ptr<com::Dispatchable> excel = com::makeObject<ExcelApplication>();
        testing::writeReport(*excel, report, path);
        // The list "made" keeps closed workbooks too, so this works whether or not the report was
        // closed. The reference stays valid because the environment holds the session after the
        // temporary pointer is gone.
        const WorkbookModel& model = *excelEnvironment().lastApplication()->made.back();

        const std::vector<FlatSheet> flat = readFlatSpreadsheet(testing_env::convertWithOfficeSuite(path, QStringLiteral("fods"), folder));
        // Fatal, because the loop uses one index for both lists.
        ASSERT_EQ(flat.size(), model.sheets.size());
        for (size_t i = 0; i < flat.size(); ++i) {
            const SheetModel& m = *model.sheets[i];
            SCOPED_TRACE(m.name.toStdString());
            EXPECT_EQ(flat[i].name, m.name);
            if (m.kind == SheetKind::Chart) {
                // Fatal, because the optional is dereferenced next.
                ASSERT_TRUE(flat[i].chart);
                // The format has one class for bars and columns, so clustered columns show as
                // "chart:bar".
                EXPECT_EQ(flat[i].chart->kind, timeAxis ? QStringLiteral("chart:line") : QStringLiteral("chart:bar"));
                EXPECT_EQ(flat[i].chart->title, m.chart.caption);
                EXPECT_EQ(flat[i].chart->hasLegend, m.chart.hasLegend);
                // Expects as many series as seriesOf makes of the stored range, which ties the
                // layout rule of the model to what the suite reads from the file.
                EXPECT_EQ(flat[i].chart->series, int(seriesOf(*m.chart.range).size()));
                if (timeAxis) {
                    EXPECT_TRUE(flat[i].chart->markers);
                }
                // A chart sheet comes back as a table that holds the chart and no cells. The
                // comparisons after this branch are for worksheets only.
                EXPECT_TRUE(flat[i].cells.empty());
                continue;
            }
            EXPECT_FALSE(flat[i].chart);
            EXPECT_EQ(flat[i].cells, m.cells);
            // Only text and visibility are compared, as pairs: CellComment has no comparison of
            // its own, and the reader does not fill in the sizes. Comparing whole maps also
            // catches a comment that is missing, extra or in the wrong cell.
            std::map<CellAddress, std::pair<QString, bool>> expected, shown;
            for (const auto& [at, c] : m.comments)
                expected[at] = {c.text, c.visible};
            for (const auto& [at, c] : flat[i].annotations)
                shown[at] = {c.text, c.visible};
            EXPECT_EQ(shown, expected);
        }
    }
}

// Texts that hold the file format's own escape forms are kept as they are: read back here and
// by the suite unchanged, in cells, comments and sheet names.
TEST_F(ExcelPeer, TextsThatLookLikeTheFormatsEscapesReadUnchanged) {
    // In this format "_x" with four hexadecimal digits and "_" stands for one character: left as
    // it is, "_x0042_" would read back as "B". "_x005F_" is the escape for the underscore itself,
    // so the third text shows whether escaping is applied once and undone once. The last one only
    // begins like an escape.
    const QStringList texts{QStringLiteral("_x000D_"), QStringLiteral("Code _x0042_ and _X0042_"),
                            QStringLiteral("_x005F_x0041_"), QStringLiteral("a_xyz _x12_")};
    // One report column for each text, so the index below is valid for both lists.
    testing::Report report = testing::sampleReport(int(texts.size()), 1, 1, true);
    report.details = true;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        testing::ReportColumn& column = report.columns[size_t(i)];
        column.label = texts[i];
        column.query = QStringLiteral("\"Note\" = \"") + texts[i] + u'"';
        // Needs a report whose columns have at least one detail, as sampleReport is asked for
        // above.
        column.details[0].requirement = texts[i];
    }
    const QString path = file(QStringLiteral("escapes.xlsx"));
    com::Ptr<com::Dispatchable> excel = com::makeObject<ExcelApplication>();
    testing::writeReport(*excel, report, path);
    const WorkbookModel& model = *excelEnvironment().lastApplication()->made.back();

    // Read in two ways: our reader shows that writing and reading undo each other, the suite that
    // the file means the same to another program.
    const XlsxWorkbook ours = readXlsx(path);
    const std::vector<FlatSheet> suite = readFlatSpreadsheet(testing_env::convertWithOfficeSuite(path, QStringLiteral("fods"), folder));
    // Both counts are fatal, because the loop indexes the three lists together.
    ASSERT_EQ(ours.sheets.size(), model.sheets.size());
    ASSERT_EQ(suite.size(), model.sheets.size());
    for (size_t i = 0; i < model.sheets.size(); ++i) {
        const SheetModel& m = *model.sheets[i];
        SCOPED_TRACE(m.name.toStdString());
        EXPECT_EQ(ours.sheets[i].name, m.name);
        EXPECT_EQ(suite[i].name, m.name);
        EXPECT_EQ(ours.sheets[i].cells, m.cells);
        EXPECT_EQ(suite[i].cells, m.cells);
        // The method at() throws for a comment that was not read back, which fails the test
        // instead of comparing with an empty one.
        for (const auto& [at, comment] : m.comments) {
            EXPECT_EQ(ours.sheets[i].comments.at(at).text, comment.text);
            EXPECT_EQ(suite[i].annotations.at(at).text, comment.text);
        }
    }
    // The texts stand as given in the model.
    EXPECT_EQ(model.sheets[2]->cells.at({2, 1}).toString(), texts[0]);
}

// The opposite direction: the suite writes the XLSX, so readXlsx meets a file our own writer had
// no part in.
TEST_F(ExcelPeer, AWorkbookTheSuiteWritesReadsBack) {
    // The source covers an empty first cell, hidden and shown annotations, escaped markup,
    // repeated rows and columns, a negative number and a sheet name outside ASCII.
    ASSERT_TRUE(testing_env::writeFile(file(QStringLiteral("suite.fods")), R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body><office:spreadsheet>
  <table:table table:name="Counts">
   <table:table-row>
    <table:table-cell/>
    <table:table-cell office:value-type="string"><office:annotation office:display="false"><text:p>BASE = &lt;All types&gt; &amp; more</text:p></office:annotation><text:p>Changed</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Changed</text:p></table:table-cell>
   </table:table-row>
   <table:table-row table:number-rows-repeated="2">
    <table:table-cell office:value-type="string"><text:p>Week</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="2.5" table:number-columns-repeated="2"><text:p>2.5</text:p></table:table-cell>
   </table:table-row>
  </table:table>
  <table:table table:name="Détails &amp; more">
   <table:table-row>
    <table:table-cell office:value-type="string"><office:annotation office:display="true"><text:p>shown</text:p></office:annotation><text:p>SR-1 Ünïcode</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="-7"><text:p>-7</text:p></table:table-cell>
   </table:table-row>
  </table:table>
 </office:spreadsheet></office:body>
</office:document>
)"));
    const XlsxWorkbook book = readXlsx(testing_env::convertWithOfficeSuite(file(QStringLiteral("suite.fods")), QStringLiteral("xlsx"), folder));
    ASSERT_EQ(book.sheets.size(), 2u);
    const XlsxSheet& counts = book.sheets[0];
    EXPECT_EQ(counts.name, QStringLiteral("Counts"));
    EXPECT_EQ(counts.kind, SheetKind::Worksheet);
    // The empty cell (1,1) must be absent, not present with an empty value. The repeated row fills
    // rows 2 and 3, and its repeated number fills columns 2 and 3 in both.
    const std::map<CellAddress, com::Variant> values = {
        {{1, 2}, QStringLiteral("Changed")}, {{1, 3}, QStringLiteral("Changed")},
        {{2, 1}, QStringLiteral("Week")},    {{2, 2}, 2.5}, {{2, 3}, 2.5},
        {{3, 1}, QStringLiteral("Week")},    {{3, 2}, 2.5}, {{3, 3}, 2.5}};
    EXPECT_EQ(counts.cells, values);
    // Fatal, so the lookups below do not run on an empty map.
    ASSERT_EQ(counts.comments.size(), 1u);
    EXPECT_EQ(counts.comments.at({1, 2}).text, QStringLiteral("BASE = <All types> & more"));
    EXPECT_FALSE(counts.comments.at({1, 2}).visible);
    // The source gives no box size, so the suite chooses one; only a width above 0 can be
    // expected.
    EXPECT_GT(counts.comments.at({1, 2}).width, 0);
    const XlsxSheet& details = book.sheets[1];
    EXPECT_EQ(details.name, QStringLiteral("Détails & more"));
    // Written as -7.0 because numbers are held as Double in the cells; an integer would make a
    // Variant of another type.
    EXPECT_EQ(details.cells, (std::map<CellAddress, com::Variant>{{{1, 1}, QStringLiteral("SR-1 Ünïcode")}, {{1, 2}, -7.0}}));
    ASSERT_EQ(details.comments.size(), 1u);
    EXPECT_EQ(details.comments.at({1, 1}).text, QStringLiteral("shown"));
    EXPECT_TRUE(details.comments.at({1, 1}).visible);
}

}  // namespace
}  // namespace office
