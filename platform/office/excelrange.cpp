/*
 * Reads and writes one cell of a worksheet model, and the comment attached to it, for late-bound
 * callers. The value and comment members first go through singleCell, which checks the sheet and
 * the block, and then use the address it returns as the key into the sheet's maps of cells or
 * comments. The range holds no content itself, so ranges over the same cell of one sheet see each
 * other's changes.
 */
#include "office/excelrange.h"

#include "office/excelcomment.h"
#include "office/excelerrors.h"

namespace office {

// Rows and columns count from 1 and both limits are valid: (1, 1) passes, (0, 1) is refused.
CellAddress checkedCell(int32_t row, int32_t column) {
    if (row < 1 || row > kExcelMaxRows || column < 1 || column > kExcelMaxColumns)
        raiseRefused(QStringLiteral("Application-defined or object-defined error: there is no cell (%1, %2).")
                         .arg(row)
                         .arg(column));
    return {row, column};
}

// Numbers of other types are widened, so an Integer 5 is kept as the Double 5.0. Empty and Null
// both come back as Empty, which setValue takes as the order to clear.
com::Variant cellValue(const com::Variant& value) {
    const com::Variant& v = value.value();
    switch (v.type()) {
    case com::VarType::Empty:
    case com::VarType::Null:
        return {};
    case com::VarType::Boolean:
    case com::VarType::Date:
        return v;
    case com::VarType::String:
        if (v.toString().size() > kExcelMaxText)
            raiseRefused(QStringLiteral("A cell holds at most %1 characters.").arg(kExcelMaxText));
        return v;
    case com::VarType::Object: {
        const com::Ptr<com::Dispatchable> object = v.toObject();
        if (!object)
            throw com::Error(com::kErrObjectNotSet);
        // An object stands for its default member, so assigning a single-cell Range stores that
        // cell's value. The result is checked again because it may itself be an object or an
        // overlong text.
        return cellValue(object->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, {}));
    }
    default:
        if (v.isNumeric())
            return com::Variant(v.toDouble());
        raiseRefused(QStringLiteral("Application-defined or object-defined error: a cell cannot hold this value."));
    }
}

CellAddress ExcelRange::singleCell(const char* member) const {
    m_sheet.live();
    if (!m_block.single())
        raiseRefused(QStringLiteral("%1 is taken by a single cell here.").arg(QLatin1String(member)));
    return m_block.first;
}

com::Variant ExcelRange::value() const { return m_sheet.sheet->value(singleCell("Value")); }

void ExcelRange::setValue(const com::Variant& value) {
    const CellAddress at = singleCell("Value");
    com::Variant kept = cellValue(value);
    // An empty cell has no entry in the map, so a lookup that finds nothing means empty.
    if (kept.isEmpty())
        m_sheet.sheet->cells.erase(at);
    else
        m_sheet.sheet->cells.insert_or_assign(at, std::move(kept));
}

com::Ptr<com::Dispatchable> ExcelRange::addComment(const com::Variant& text) {
    const CellAddress at = singleCell("AddComment");
    const QString content = text.isMissing() ? QString() : text.toString();
    if (content.size() > kExcelMaxText)
        raiseRefused(QStringLiteral("A comment holds at most %1 characters.").arg(kExcelMaxText));
    // try_emplace leaves an existing comment untouched, so a refused call changes nothing.
    if (!m_sheet.sheet->comments.try_emplace(at, CellComment{content}).second)
        raiseRefused(QStringLiteral("Method 'AddComment' of object 'Range' failed: the cell has a comment."));
    return com::makeObject<ExcelComment>(session(), m_sheet, at);
}

com::Ptr<com::Dispatchable> ExcelRange::comment() {
    const CellAddress at = singleCell("Comment");
    if (!m_sheet.sheet->comments.contains(at))
        return {};
    return com::makeObject<ExcelComment>(session(), m_sheet, at);
}

const com::DispatchTable& ExcelRange::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelRange>(QStringLiteral("Range"))
        .get("Value", &ExcelRange::value, com::kDispIdValue)
        .let("Value", &ExcelRange::setValue)
        .method("AddComment", &ExcelRange::addComment)
        .get("Comment", &ExcelRange::comment);
    return table;
}

}  // namespace office
