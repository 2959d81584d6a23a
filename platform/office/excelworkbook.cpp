/*
 * Hands out a workbook's sheet collections, saves the workbook to a file and closes it. The
 * methods share one workbook model with the session and the sheet objects, and each first passes
 * liveWorkbook, which raises once the model is closed. Saving keeps the workbook open under its
 * new path; closing marks the model and takes it off the session's list.
 */
#include "office/excelworkbook.h"

#include "office/documentpath.h"
#include "office/excelenvironment.h"
#include "office/excelerrors.h"
#include "office/excelsheets.h"
#include "office/workbookfile.h"

#include <QFileInfo>

namespace office {

namespace {
constexpr int32_t kAccessModeFirst = 1;  // xlNoChange
constexpr int32_t kAccessModeLast = 3;   // xlExclusive

// Both bounds are included; with equal bounds only that one value passes, as for the file format.
bool inRange(const com::Variant& v, int32_t first, int32_t last) {
    if (!v.isNumeric())
        return false;
    const double value = v.toDouble();
    return value >= first && value <= last;
}
}  // namespace

WorkbookModel& liveWorkbook(WorkbookModel& workbook) {
    if (workbook.closed)
        raiseExcelError(kErrExcelDisconnected, QStringLiteral("The object invoked has disconnected from its clients."));
    return workbook;
}

com::Ptr<com::Dispatchable> ExcelWorkbook::sheets() {
    liveWorkbook(*m_workbook);
    return com::makeObject<ExcelSheets>(session(), m_workbook, false);
}

com::Ptr<com::Dispatchable> ExcelWorkbook::worksheets() {
    liveWorkbook(*m_workbook);
    return com::makeObject<ExcelSheets>(session(), m_workbook, true);
}

void ExcelWorkbook::saveAs(const QString& filename, const com::Variant& fileFormat, const com::Variant& password,
                           const com::Variant& writeResPassword, const com::Variant& readOnlyRecommended,
                           const com::Variant& createBackup, const com::Variant& accessMode,
                           const com::Variant& conflictResolution, const com::Variant& addToMru,
                           const com::Variant& textCodepage, const com::Variant& textVisualLayout,
                           const com::Variant& local) {
    WorkbookModel& workbook = liveWorkbook(*m_workbook);
    const QString failed = QStringLiteral("Method 'SaveAs' of object '_Workbook' failed: ");
    {
        // The block ends the lock before the slower work of checking arguments and writing the
        // file.
        ExcelEnvironment& environment = excelEnvironment();
        std::lock_guard lock(environment.mutex);
        if (environment.faults.saveAsFails)
            raiseRefused(failed + QStringLiteral("the file could not be saved."));
    }
    if (!fileFormat.isMissing() && !inRange(fileFormat, kFileFormatWorkbook, kFileFormatWorkbook))
        raiseRefused(failed + QStringLiteral("only the workbook format (51) is written."));
    if (!accessMode.isMissing() && !inRange(accessMode, kAccessModeFirst, kAccessModeLast))
        raiseRefused(failed + QStringLiteral("the access mode is out of range."));
    // An argument with no effect here is refused, not ignored, so a caller who passes a password
    // does not get a file without one.
    for (const com::Variant* other : {&password, &writeResPassword, &readOnlyRecommended, &createBackup,
                                      &conflictResolution, &addToMru, &textCodepage, &textVisualLayout, &local})
        if (!other->isMissing())
            raiseRefused(failed + QStringLiteral("only the file name, file format and access mode are taken."));
    QString path = documentPath(filename);
    if (path.isEmpty())
        raiseRefused(failed + QStringLiteral("no file name was given."));
    // Only a name without any suffix is extended: total becomes total.xlsx, while report.v2 stays
    // as it is. This comes before the check for an existing file, which needs the final path.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    // The question is recorded but not waited for, and the file is written either way.
    if (QFileInfo(path).isFile() && session()->displayAlerts)
        session()->alerts << QStringLiteral("A file named '%1' already exists in this location. Do you want to replace it?")
                                 .arg(path);
    writeWorkbookFile(workbook, path);
    // Path and name change only after the write has returned, so if it throws the workbook keeps
    // its old ones.
    workbook.path = path;
    workbook.name = QFileInfo(path).fileName();
}

// The arguments are ignored and nothing is saved, so changes since the last SaveAs stay in the
// model only.
void ExcelWorkbook::close(const com::Variant&, const com::Variant&, const com::Variant&) {
    WorkbookModel& workbook = liveWorkbook(*m_workbook);
    workbook.closed = true;
    // Drops the session's share of the model; this object still holds its own, so later calls find
    // the closed mark and raise.
    std::erase(session()->workbooks, m_workbook);
}

const com::DispatchTable& ExcelWorkbook::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelWorkbook>(QStringLiteral("Workbook"))
        .get("Sheets", &ExcelWorkbook::sheets)
        .get("Worksheets", &ExcelWorkbook::worksheets)
        .method("SaveAs", &ExcelWorkbook::saveAs)
        .method("Close", &ExcelWorkbook::close);
    return table;
}

}  // namespace office
