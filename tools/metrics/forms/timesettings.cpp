/*
 * Decides whether the report's tick settings make sense for its columns, and whether a pair of
 * dates may be stored. Filters and operators are recognised by comparing their words with numbered
 * texts of the metrics state.
 */
#include "timesettings.h"

#include "filterparser.h"
#include "metricsstate.h"

#include <array>

namespace metrics {

namespace {
constexpr std::array<int32_t, 5> kDatedLabels = {15012, 15013, 15014, 15015, 15016};
constexpr std::array<int32_t, 3> kUndatedLabels = {15017, 15018, 15019};
constexpr int32_t kBaseLabel = 15020;
constexpr int32_t kNoTicksPeriod = 15031;
constexpr int32_t kBetweenDates = 15011;
constexpr int32_t kOutsideDates = 15032;
constexpr int32_t kDatesReversed = 60017;

template <size_t N>
bool isOneOf(const MetricsState& s, const QString& label, const std::array<int32_t, N>& ids) {
    for (const int32_t id : ids)
        if (label == s.text(id))
            return true;
    return false;
}
}  // namespace

TickAvailability tickAvailability(MetricsState& s, const QStringList& columnExpressions, bool relativeChosen,
                                  const QString& relativeText) {
    // Counts run over the filters of all columns together, so one undated column is enough to
    // disable ticks for the whole report.
    int dated = 0;
    int undated = 0;
    for (const QString& expression : columnExpressions) {
        const ReqFilters filters = ParseFilterExpression(s, expression);
        for (const ReqFilter& filter : filters) {
            if (isOneOf(s, filter.FilterType, kDatedLabels))
                ++dated;
            else if (isOneOf(s, filter.FilterType, kUndatedLabels) ||
                     (filter.FilterType == s.text(kBaseLabel) && filters.size() == 1))
                ++undated;
        }
    }
    // Comes first: without a dated filter neither undated ones nor the relative period matter. One
    // dated column plus one base-only column gives Disabled.
    if (dated == 0)
        return TickAvailability::Unchanged;
    if (undated > 0 || (relativeChosen && relativeText == s.text(kNoTicksPeriod)))
        return TickAvailability::Disabled;
    return TickAvailability::Enabled;
}

std::optional<int32_t> timeRefusal(const MetricsState& s, const QString& op, com::Date first, com::Date second) {
    const bool twoDates = op == s.text(kBetweenDates) || op == s.text(kOutsideDates);
    // Only the calendar days are compared, so 9:00 and 17:00 on one day are refused as well.
    if (twoDates && first.date() >= second.date())
        return kDatesReversed;
    return std::nullopt;
}

}  // namespace metrics
