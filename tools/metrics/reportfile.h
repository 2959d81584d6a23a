#pragma once

#include <QString>

namespace metrics {

struct MetricsState;

// modFilterLogic: the metrics report file (version 4 written, 0 to 4 read), ANSI text with
// CR LF line ends; its query criteria stored in the query engine's portable form.
int SaveReportFile(MetricsState& s, const QString& path);
bool LoadReportFile(MetricsState& s, const QString& path, const QString& user, const QString& password);
QString ConvertFromKeyQuery(MetricsState& s, const QString& text);
QString ConvertToKeyQuery(MetricsState& s, const QString& text);

}  // namespace metrics
