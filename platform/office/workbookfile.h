#pragma once

// Writes a workbook as an XLSX file with libxlsxwriter: sheets in order with
// their names, cell values, comments with visibility and box size, chart
// sheets with type, series over their range, title and legend, and the
// active sheet. Atomic: a temporary file beside the target, renamed over it;
// a path that cannot be written raises 1004 and leaves nothing behind.

#include "office/excelmodel.h"

#include <QString>

namespace office {

// Points to the pixels the file keeps for a comment box (96 pixels an inch).
int32_t commentPixels(double points);

void writeWorkbookFile(const WorkbookModel& workbook, const QString& path);

}  // namespace office
