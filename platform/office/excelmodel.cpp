/*
 * Carries the rules of the spreadsheet's state: how a range splits into chart series, where a new
 * sheet goes, what a sheet may be called, and when an object has lost its sheet or application.
 * insertSheet relies on nameProblem for a free name and on indexOf for the place. Deleting,
 * closing and quitting are flags on shared models, which SheetRef::live and ExcelSession::enter
 * turn into errors.
 */
#include "office/excelmodel.h"

#include "office/excelenvironment.h"
#include "office/excelerrors.h"
#include "office/xstringescape.h"

#include <algorithm>

namespace office {

namespace {
constexpr char16_t kForbiddenInSheetNames[] = u"[]:*?/\\";
// Quotes a sheet name in references, so it cannot stand at either end of one.
constexpr QChar kSheetNameQuote = u'\'';
}

std::vector<ChartSeries> seriesOf(const CellBlock& range) {
    std::vector<ChartSeries> series;
    if (range.rows() == 1 || range.columns() == 1) {
        series.push_back({std::nullopt, std::nullopt, range});
        return series;
    }
    const CellAddress& f = range.first;
    const CellAddress& l = range.last;
    // Rows 1 to 5 by columns 1 to 3 give two series, for columns 2 and 3. The first has its name
    // at (1,2), categories (2,1) to (5,1) and values (2,2) to (5,2). A square range goes by rows.
    if (range.rows() > range.columns()) {
        for (int32_t c = f.column + 1; c <= l.column; ++c)
            series.push_back({CellAddress{f.row, c}, CellBlock{{f.row + 1, f.column}, {l.row, f.column}},
                              CellBlock{{f.row + 1, c}, {l.row, c}}});
    } else {
        for (int32_t r = f.row + 1; r <= l.row; ++r)
            series.push_back({CellAddress{r, f.column}, CellBlock{{f.row, f.column + 1}, {f.row, l.column}},
                              CellBlock{{r, f.column + 1}, {r, l.column}}});
    }
    return series;
}

com::Variant SheetModel::value(CellAddress at) const {
    // Uses find, since operator[] would add an empty cell to the model on reading.
    const auto found = cells.find(at);
    return found == cells.end() ? com::Variant() : found->second;
}

qsizetype WorkbookModel::indexOf(const SheetModel& sheet) const {
    // Compares addresses, so a sheet with the same name in another workbook does not match.
    const auto found = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) { return s.get() == &sheet; });
    return found == sheets.end() ? -1 : found - sheets.begin();
}

std::shared_ptr<SheetModel> WorkbookModel::insertSheet(SheetKind kind) {
    auto sheet = std::make_shared<SheetModel>();
    sheet->kind = kind;
    // The next free "Sheet<n>" / "Chart<n>", as the application counts them.
    int32_t& made = kind == SheetKind::Chart ? chartsMade : sheetsMade;
    // The counter only goes up here: a number is not used again after its sheet is deleted, and
    // one whose name a renamed sheet already has is skipped.
    const QString stem = kind == SheetKind::Chart ? QStringLiteral("Chart") : QStringLiteral("Sheet");
    do
        sheet->name = stem + QString::number(++made);
    while (!nameProblem(sheet->name, nullptr).isEmpty());
    // With the active sheet at index 1, the new one takes index 1 and the old one moves to 2.
    // Without an active sheet, or with one no longer in the list, it goes to the end.
    const qsizetype at = active ? indexOf(*active) : qsizetype(sheets.size());
    sheets.insert(sheets.begin() + (at < 0 ? qsizetype(sheets.size()) : at), sheet);
    active = sheet;
    return sheet;
}

// The passed sheet is left out of the duplicate check, so it may keep its name or change only its
// capitals; null leaves none out. A name of 26 characters with one "_x" counts as 32 when stored
// and is refused.
QString WorkbookModel::nameProblem(const QString& name, const SheetModel* sheet) const {
    if (name.isEmpty())
        return QStringLiteral("A sheet name cannot be empty.");
    if (name.size() > kExcelMaxSheetName)
        return QStringLiteral("A sheet name has at most %1 characters.").arg(kExcelMaxSheetName);
    for (const QChar c : name)
        if (std::u16string_view(kForbiddenInSheetNames).find(c.unicode()) != std::u16string_view::npos)
            return QStringLiteral("A sheet name cannot contain any of : \\ / ? * [ ]");
    // The file stores each "_x" in eight characters, and the writer bounds the stored name.
    if (storedLength(name) > kExcelMaxSheetName)
        return QStringLiteral("A sheet name holding \"_x\" has at most %1 characters as the file stores it.").arg(kExcelMaxSheetName);
    if (name.startsWith(kSheetNameQuote) || name.endsWith(kSheetNameQuote))
        return QStringLiteral("A sheet name cannot begin or end with an apostrophe.");
    for (const auto& other : sheets)
        if (other.get() != sheet && other->name.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("That name is already taken. Try a different one.");
    return {};
}

SheetModel& SheetRef::live() const {
    if (workbook->closed || sheet->deleted)
        raiseExcelError(kErrExcelDisconnected, QStringLiteral("The object invoked has disconnected from its clients."));
    return *sheet;
}

void ExcelSession::enter(const QString& typeName, QStringView member) {
    // Once quit is set, calls are no longer counted against the plan. The call that sets it raises
    // 462 itself.
    if (!quit && excelEnvironment().takeCall())
        quit = true;
    if (quit)
        raiseExcelError(kErrExcelGone, QStringLiteral("The remote server machine does not exist or is unavailable (%1.%2)")
                                           .arg(typeName, member.toString()));
}

}  // namespace office
