#pragma once

#include <QString>

namespace metrics {

struct MetricsState;

// modReqistry: the four recent report files under the current user's Metrics key (values
// "Rep1".."Rep4", "Empty" when free, written as type 0 with ANSI text and one NUL) and the
// desktop's last login name.
bool LoadRecentFiles(MetricsState& s);
void AddRecentFile(MetricsState& s, const QString& path);
QString GetMetricsValue(const QString& name);
void SetMetricsValue(const QString& name, const QString& text);
QString GetLastLoginID();

inline constexpr const char* kMetricsKey = "Software\\Sefton Software\\Veltra\\4.0\\Metrics";
inline constexpr const char* kApplicationKey = "Software\\Sefton Software\\Veltra\\4.0\\Application";

}  // namespace metrics
