#pragma once

#include "ui/form.h"

namespace ui {
class Label;
}

namespace metrics {

struct MetricsState;

// The about box: the program's title and version, the notice and the disclaimer.
class FrmAbout final : public ui::Form {
    Q_OBJECT
public:
    FrmAbout(MetricsState& s, QWidget& owner, ui::Services& services);

    ui::Label* lblVersion = nullptr;
    ui::Label* lblCopyRight = nullptr;

protected:
    void onLoad() override;

private:
    MetricsState& m_state;
    QWidget& m_owner;
};

}  // namespace metrics
