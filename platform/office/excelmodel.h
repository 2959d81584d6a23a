#pragma once

// The spreadsheet's state as plain values, what its automation objects show
// and its files hold: an application's workbooks, their sheets in order,
// cells with values and comments, chart sheets with their settings. Tests
// read it after a run (excelEnvironment().applications).

#include "com/variant.h"

#include <QString>
#include <QStringList>

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace office {

inline constexpr int32_t kExcelMaxRows = 1048576;
inline constexpr int32_t kExcelMaxColumns = 16384;
inline constexpr qsizetype kExcelMaxSheetName = 31;
inline constexpr qsizetype kExcelMaxText = 32767;  // characters of a cell's text or a comment
inline constexpr int32_t kChartColumnClustered = 51;
inline constexpr int32_t kChartLineMarkers = 65;
// A new comment's box, in points.
inline constexpr double kDefaultCommentWidth = 96;
inline constexpr double kDefaultCommentHeight = 55.5;

struct CellAddress {
    int32_t row = 1;
    int32_t column = 1;
    friend auto operator<=>(const CellAddress&, const CellAddress&) = default;
};

// A rectangle of cells, first at the top left.
struct CellBlock {
    CellAddress first;
    CellAddress last;
    int32_t rows() const { return last.row - first.row + 1; }
    int32_t columns() const { return last.column - first.column + 1; }
    bool single() const { return first == last; }
};

struct CellComment {
    QString text;
    bool visible = false;
    double width = kDefaultCommentWidth;
    double height = kDefaultCommentHeight;
};

struct SheetModel;

// One series of a chart as the source range lays it out.
struct ChartSeries {
    std::optional<CellAddress> name;
    std::optional<CellBlock> categories;
    CellBlock values;
};

struct ChartSettings {
    std::weak_ptr<SheetModel> source;  // the sheet SetSourceData named
    std::optional<CellBlock> range;
    bool hasTitle = false;
    QString caption;
    int32_t type = kChartColumnClustered;
    bool hasLegend = true;
};

// Series by columns when the range has more rows than columns, else by rows;
// the first row and column name the series and give the categories (a range
// of one row or one column is one series without either).
std::vector<ChartSeries> seriesOf(const CellBlock& range);

enum class SheetKind { Worksheet, Chart };

struct SheetModel {
    SheetKind kind = SheetKind::Worksheet;
    QString name;
    std::map<CellAddress, com::Variant> cells;  // numbers as Double, texts, Booleans, dates
    std::map<CellAddress, CellComment> comments;
    ChartSettings chart;  // chart sheets
    bool deleted = false;

    com::Variant value(CellAddress at) const;
};

struct WorkbookModel {
    QString name;  // "Book1", the file name once saved
    QString path;  // empty until saved
    QString shownFile;  // the temporary copy Visible = True showed
    std::vector<std::shared_ptr<SheetModel>> sheets;
    std::shared_ptr<SheetModel> active;
    bool closed = false;
    int32_t sheetsMade = 0;  // for the names "Sheet<n>", "Chart<n>"
    int32_t chartsMade = 0;

    qsizetype indexOf(const SheetModel& sheet) const;  // -1 when gone
    bool holds(const SheetModel& sheet) const { return indexOf(sheet) >= 0; }
    // Inserts before the active sheet and makes it active.
    std::shared_ptr<SheetModel> insertSheet(SheetKind kind);
    // Empty when the name may be given to `sheet`, else what is wrong with it.
    QString nameProblem(const QString& name, const SheetModel* sheet) const;
};

// What one Excel.Application holds.
struct ExcelSession {
    bool quit = false;
    bool visible = false;
    bool screenUpdating = true;
    bool displayAlerts = true;
    std::vector<std::shared_ptr<WorkbookModel>> workbooks;  // open, the active one last
    std::vector<std::shared_ptr<WorkbookModel>> made;       // every workbook, closed ones too, in order
    int32_t workbooksMade = 0;
    // The prompts Excel would have shown (DisplayAlerts on), answered with the default.
    QStringList alerts;
    // Files handed to the desktop to show (Visible = True).
    QStringList shownFiles;

    std::shared_ptr<WorkbookModel> activeWorkbook() const {
        return workbooks.empty() ? nullptr : workbooks.back();
    }
    // Every member call passes here first: 462 after Quit or when the fault plan closes it.
    void enter(const QString& typeName, QStringView member);
};

// A sheet as its objects reach it: 0x800401A8 once its workbook is closed or the sheet deleted.
struct SheetRef {
    std::shared_ptr<WorkbookModel> workbook;
    std::shared_ptr<SheetModel> sheet;
    SheetModel& live() const;
};

}  // namespace office
