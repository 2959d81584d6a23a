#pragma once

// A workbook: its sheet collections (Sheets: every sheet, Worksheets: the
// worksheets), SaveAs (XLSX, atomically) and Close.

#include "office/excelobject.h"

namespace office {

// SaveAs's parameters by position, for named arguments (positionalArguments).
inline constexpr const char* kWorkbookSaveAsParameters[] = {
    "Filename", "FileFormat", "Password", "WriteResPassword", "ReadOnlyRecommended", "CreateBackup",
    "AccessMode", "ConflictResolution", "AddToMru", "TextCodepage", "TextVisualLayout", "Local"};
inline constexpr int32_t kFileFormatWorkbook = 51;  // the XLSX format, the default

// The workbook, or 0x800401A8 once it is closed.
WorkbookModel& liveWorkbook(WorkbookModel& workbook);

class ExcelWorkbook final : public ExcelObject<ExcelWorkbook> {
public:
    ExcelWorkbook(std::shared_ptr<ExcelSession> session, std::shared_ptr<WorkbookModel> workbook)
        : ExcelObject(std::move(session)), m_workbook(std::move(workbook)) {}

    com::Ptr<com::Dispatchable> sheets();
    com::Ptr<com::Dispatchable> worksheets();
    // The file format left off or 51, the access mode left off or 1 to 3; any other
    // argument raises 1004. A path without an extension gets ".xlsx".
    void saveAs(const QString& filename, const com::Variant& fileFormat, const com::Variant& password,
                const com::Variant& writeResPassword, const com::Variant& readOnlyRecommended,
                const com::Variant& createBackup, const com::Variant& accessMode,
                const com::Variant& conflictResolution, const com::Variant& addToMru,
                const com::Variant& textCodepage, const com::Variant& textVisualLayout, const com::Variant& local);
    // Without saving; the arguments are not taken.
    void close(const com::Variant& saveChanges, const com::Variant& filename, const com::Variant& routeWorkbook);

    const std::shared_ptr<WorkbookModel>& model() const { return m_workbook; }
    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<WorkbookModel> m_workbook;
};

}  // namespace office
