/*
 * Renames, moves, selects and deletes a sheet within its workbook model, for worksheets and chart
 * sheets alike. Each operation first asks for the live sheet, then changes the workbook's ordered
 * sheet list, its active sheet or the sheet's own fields. Checks come before changes, so a refused
 * call leaves the workbook as it was.
 */
#include "office/excelsheetobject.h"

#include "office/excelenvironment.h"
#include "office/excelerrors.h"

namespace office {

const ExcelSheetObject* sheetObjectOf(const com::Variant& value) {
    const com::Variant& v = value.value();
    if (!v.isObject())
        return nullptr;
    // An object of another class gives null here too, because the cast is checked at run time.
    return dynamic_cast<const ExcelSheetObject*>(v.toObject().get());
}

void ExcelSheetObject::setName(const QString& name) {
    SheetModel& sheet = m_sheet.live();
    QString problem = m_sheet.workbook->nameProblem(name, &sheet);
    if (problem.isEmpty()) {
        ExcelEnvironment& environment = excelEnvironment();
        // The lock covers only the reading of the configured fault and is released before the
        // error is raised.
        std::lock_guard lock(environment.mutex);
        const QString& refused = environment.faults.refusedSheetName;
        if (!refused.isEmpty() && refused.compare(name, Qt::CaseInsensitive) == 0)
            problem = QStringLiteral("The name is refused.");
    }
    if (!problem.isEmpty())
        raiseRefused(QStringLiteral("Unable to set the Name property of the Worksheet class: ") + problem);
    sheet.name = name;
}

void ExcelSheetObject::move(const com::Variant& before, const com::Variant& after) {
    SheetModel& sheet = m_sheet.live();
    WorkbookModel& workbook = *m_sheet.workbook;
    const bool toBefore = !before.isMissing();
    // Refuses both cases at once: with both arguments the sides are true and true, with neither
    // false and false.
    if (toBefore == !after.isMissing())
        raiseRefused(QStringLiteral("Method 'Move' of object '_Worksheet' failed: give Before or After."));
    const ExcelSheetObject* target = sheetObjectOf(toBefore ? before : after);
    if (!target || target->m_sheet.workbook != m_sheet.workbook || target->m_sheet.sheet->deleted)
        raiseRefused(QStringLiteral("Method 'Move' of object '_Worksheet' failed: not a sheet of this workbook."));
    // A move next to itself changes neither the order nor the active sheet.
    if (target->m_sheet.sheet.get() == &sheet)
        return;
    std::shared_ptr<SheetModel> moved = m_sheet.sheet;
    workbook.sheets.erase(workbook.sheets.begin() + workbook.indexOf(sheet));
    // The target's position is taken after the erase, which may have shifted it. Moving A after C
    // in A, B, C leaves B, C; C is at 1, so A goes in at 2.
    const qsizetype at = workbook.indexOf(*target->m_sheet.sheet) + (toBefore ? 0 : 1);
    workbook.sheets.insert(workbook.sheets.begin() + at, moved);
    workbook.active = moved;
}

void ExcelSheetObject::select(const com::Variant&) {
    m_sheet.live();
    m_sheet.workbook->active = m_sheet.sheet;
}

bool ExcelSheetObject::remove() {
    SheetModel& sheet = m_sheet.live();
    WorkbookModel& workbook = *m_sheet.workbook;
    if (workbook.sheets.size() == 1)
        raiseRefused(QStringLiteral("Method 'Delete' of object '_Worksheet' failed: a workbook must contain at least one sheet."));
    // The prompt is only recorded; the deletion goes on without an answer.
    if (m_owner->displayAlerts && !sheet.cells.empty())
        m_owner->alerts << QStringLiteral("Microsoft Excel will permanently delete this sheet. Do you want to continue?");
    const qsizetype at = workbook.indexOf(sheet);
    workbook.sheets.erase(workbook.sheets.begin() + at);
    // Other objects may still share this model, and the flag tells them that the sheet is gone.
    sheet.deleted = true;
    if (workbook.active.get() == &sheet)
        workbook.active = workbook.sheets[size_t(std::min(at, qsizetype(workbook.sheets.size()) - 1))];
    return true;
}

}  // namespace office
