#pragma once

#include "ui/textsource.h"

#include <QString>

#include <cstdint>

namespace ui {
class Form;
}

namespace metrics {

struct MetricsState;

// The windows' texts: resource identifiers read through the program's resource service.
class MetricsTextSource final : public ui::TextSource {
public:
    explicit MetricsTextSource(const MetricsState& s) : m_state(s) {}
    QString text(qint32 id) const override;

private:
    const MetricsState& m_state;
};

// Help contexts of the windows.
inline constexpr int32_t kMainWindowHelp = 1000;

// modGeneral: captions from the identifiers kept on the form and its controls.
void LocalizeForm(const MetricsState& s, ui::Form& form);
// The attributes of the base requirement type into `baseAttrs` (nothing for all types).
void LoadBaseAttributes(MetricsState& s);
// Drops the project's cached views so that they are read afresh.
void RefreshViews(MetricsState& s);
// The folder of the help file: the program folder with its tool folder replaced.
QString GetHelpPath(const MetricsState& s);
// The help file at `context`, owned by `windowHandle`.
void CallHelp(const MetricsState& s, int32_t context, int32_t windowHandle);

}  // namespace metrics
