#pragma once

#include "valuechoice.h"

#include <optional>
#include <variant>

namespace metrics {

// What the attribute value count dialog gathers.
struct AttCountChoice {
    ValuePane pane = ValuePane::List;
    QString label;
    int32_t typeKey = 0;
    int32_t attrKey = 0;
    PaneChoice value;
};

// The filter row's expression and its query text.
struct AttCountFilter {
    QString expression;
    QString query;
    std::optional<QString> shownText;  // the text pane's new text, when the build changes it
};

// Roles of the operator texts.
inline constexpr int32_t kCountEqualText = 9022;
inline constexpr int32_t kCountNotEqualText = 9023;
inline constexpr int32_t kCountBetweenText = 9024;
inline constexpr int32_t kCountNotBetweenText = 9025;

// The expression (values as typed, number ranges low bound first) and the query text (every value a
// quoted literal, the bounds in the expression's order); or why not.
std::variant<AttCountFilter, Refusal> attCountFilter(const MetricsState& s, const AttCountChoice& choice);

}  // namespace metrics
