#pragma once

namespace ui {
class ComboBox;
}

namespace metrics {

struct MetricsState;

// The comparison words (texts 60002, 60000, 60001, 60003 to 60007), the first selected.
void FillNumberOperators(const MetricsState& s, ui::ComboBox& combo);
// The text words (texts 60008, 60000, 60001), the first selected.
void FillTextOperators(const MetricsState& s, ui::ComboBox& combo);

}  // namespace metrics
