#pragma once

#include <QString>

namespace metrics {

struct MetricsState;

// Workbooks that are shown rather than saved go to the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache) in a folder of the program's, under the report's name.
QString ShownWorkbookFolder();
// The file a shown workbook of the current report goes to: the report file's name (or the
// report's title when it has no file) with ".xlsx"; the folder is made.
QString ShownWorkbookPath(const MetricsState& s);
// Removes the workbooks shown by earlier runs.
void RemoveShownWorkbooks();

}  // namespace metrics
