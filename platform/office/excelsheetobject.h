#pragma once

// What worksheets and chart sheets share as sheets of a workbook: Name
// (at most 31 characters, none of [ ] : * ? / \, unique without case; else
// 1004), Move(Before, After) within the workbook, Select, Delete.

#include "office/excelmodel.h"

namespace office {

// Move's parameters by position, for named arguments (Move(After:=sheet)).
inline constexpr const char* kSheetMoveParameters[] = {"Before", "After"};

class ExcelSheetObject {
public:
    const SheetRef& sheetRef() const { return m_sheet; }

    QString name() const { return m_sheet.live().name; }
    void setName(const QString& name);
    // Exactly one of the two, a sheet of the same workbook; the moved sheet becomes active.
    void move(const com::Variant& before, const com::Variant& after);
    void select(const com::Variant& replace);
    // The last sheet cannot go (1004). With DisplayAlerts on, deleting a sheet
    // that holds cells records the prompt the user would have seen.
    bool remove();

protected:
    ExcelSheetObject(std::shared_ptr<ExcelSession> session, SheetRef sheet)
        : m_owner(std::move(session)), m_sheet(std::move(sheet)) {}
    ~ExcelSheetObject() = default;

private:
    std::shared_ptr<ExcelSession> m_owner;
    SheetRef m_sheet;
};

// The sheet a Move argument names, or null when it is no sheet object.
const ExcelSheetObject* sheetObjectOf(const com::Variant& value);

}  // namespace office
