#pragma once

// The spreadsheet's surroundings, process-wide: the version it reports, the
// sheets of a new workbook, the one fault plan callers' failure paths need
// and the applications last made (for inspection after a run).

#include "office/excelmodel.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace office {

// Starts from the environment variable VL_EXCEL_FAULTS, a list separated by ";":
//   create            creating Excel.Application raises 429 (the caller gets Nothing)
//   version=<text>    Version answers the text ("7.0", "9.0e")
//   gone=<n>          n member calls succeed, the next raises 462 and the application is gone
//   saveas            SaveAs raises 1004 and writes nothing
//   sheetname=<name>  naming a sheet so (any capitals) raises 1004
struct ExcelFaultPlan {
    bool refuseCreation = false;
    QString version;               // empty: the configured one
    int64_t goneAfterCalls = -1;   // -1: never
    bool saveAsFails = false;
    QString refusedSheetName;

    static ExcelFaultPlan fromText(const QString& text);
};

struct ExcelEnvironment {
    QString version = QStringLiteral("16.0");
    int32_t sheetsInNewWorkbook = 3;
    ExcelFaultPlan faults;
    // The applications made since the last reset, in order, the last kKeptApplications of
    // them; they outlive their objects (a long-running caller's older models are let go).
    static constexpr size_t kKeptApplications = 8;
    std::vector<std::shared_ptr<ExcelSession>> applications;
    std::mutex mutex;  // guards the call count and the list

    ExcelEnvironment();
    ExcelEnvironment(const ExcelEnvironment&) = delete;
    ExcelEnvironment& operator=(const ExcelEnvironment&) = delete;

    // Counts a member call against the fault plan; true when the application is to go now.
    bool takeCall();
    std::shared_ptr<ExcelSession> lastApplication();
};

ExcelEnvironment& excelEnvironment();
// Back to the defaults and the variable's fault plan, without applications.
void resetExcelEnvironment();

}  // namespace office
