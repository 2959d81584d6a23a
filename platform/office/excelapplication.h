#pragma once

// Excel.Application: a new in-process spreadsheet each time it is created,
// with its workbooks and settings. There is no process behind it, so none is
// left running when a caller forgets Quit.

#include "office/excelobject.h"

namespace office {

inline constexpr com::Guid kClsidExcelApplication = com::Guid::literal("{5B1F0E2C-3D8A-4C61-9E27-6A4B7D0C9F13}");

class ExcelApplication final : public ExcelObject<ExcelApplication> {
public:
    // Refused (429) while the fault plan says so.
    ExcelApplication();

    QString version() const;
    bool visible() const { return session()->visible; }
    // True saves each workbook never saved to a temporary ".xlsx" and asks the desktop to show it.
    void setVisible(bool on);
    bool screenUpdating() const { return session()->screenUpdating; }
    void setScreenUpdating(bool on) { session()->screenUpdating = on; }
    bool displayAlerts() const { return session()->displayAlerts; }
    void setDisplayAlerts(bool on) { session()->displayAlerts = on; }
    com::Ptr<com::Dispatchable> workbooks();
    // The active workbook's chart sheets (1004 without one).
    com::Ptr<com::Dispatchable> charts();
    // Nothing when no workbook is open.
    com::Ptr<com::Dispatchable> activeWorkbook();
    void quit();

    static const com::DispatchTable& dispatchTable();
};

}  // namespace office
