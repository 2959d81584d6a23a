#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace metrics {

struct MetricsState;

// A refused choice: the message to show and the box at fault (0 none, 1 first, 2 second).
struct Refusal {
    int32_t message = 0;
    int box = 0;
};

// A count condition of a filter dialog: an operator and one count, or two for a range; each
// dialog names the texts of its two range operators.
struct CountCondition {
    int32_t betweenText = 0;
    int32_t notBetweenText = 0;
    QString op;
    QString first;
    QString second;

    bool isRange(const MetricsState& s) const;
    // Message 6000 for a count that is not numeric (the second only for a range).
    std::optional<Refusal> refusal(const MetricsState& s) const;
    // "op first", and " and second" for a range, the counts as typed.
    QString text(const MetricsState& s) const;
};

}  // namespace metrics
