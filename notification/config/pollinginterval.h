#pragma once

#include <QString>

#include <cstdint>

namespace notification::config {

constexpr int32_t kDefaultPollingMs = 900000;   // 15 minutes
constexpr int32_t kLongestPollingMs = 20736000;  // 5:45:36

// The scheduler's interval from the project list's polling text: seconds, or
// minutes:seconds. A part that is not a number counts 0; a result beyond 32
// bits, 0 or less gives the default; a longer one the longest.
int32_t pollingIntervalMs(const QString& text);

// The interval of the project list in `configFolder` as a new settings
// object reads it; a list that cannot be read gives the default.
int32_t readPollingIntervalMs(const QString& configFolder);

}  // namespace notification::config
