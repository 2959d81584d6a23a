#include "frmabout.h"

#include "metricsstate.h"
#include "windowhelpers.h"

#include "ui/commandbutton.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/line.h"

namespace metrics {

namespace {
constexpr int32_t kVersionIntro = 50503;
constexpr int32_t kNoticeStart = 50500;
constexpr int32_t kNoticeHolder = 50501;
constexpr int32_t kNoticeEnd = 50502;
}  // namespace

FrmAbout::FrmAbout(MetricsState& s, QWidget& owner, ui::Services& services)
    : ui::Form(QStringLiteral("frmAbout"), services, &owner), m_state(s), m_owner(owner) {
    setDesignSize(5730, 3150);
    ui::Control::setTag(this, QStringLiteral("7000"));
    add<ui::Image>(QStringLiteral("picIcon"), {240, 240, 480, 480});
    lblVersion = add<ui::Label>(QStringLiteral("lblVersion"), {1050, 240, 4440, 285});
    lblCopyRight = add<ui::Label>(QStringLiteral("lblCopyRight"), {1050, 645, 4440, 570});
    auto* line = add<ui::Line>(QStringLiteral("linSeparator"), {120, 1380, 5490, 30});
    line->setPoints(0, 0, 5490, 0);
    addTagged<ui::Label>(*this, "lblDisclaimer", "7003", {240, 1530, 5250, 840})->setWordWrap(true);
    auto* cmdClose = addTagged<ui::CommandButton>(*this, "cmdClose", "7002", {4275, 2580, 1215, 375});
    setDefaultButton(cmdClose);
    setCancelButton(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(UnloadMode::Code); });
}

void FrmAbout::onLoad() {
    lblVersion->setCaption(m_state.title() + m_state.text(kVersionIntro) + GetVersionText(m_state));
    if (auto* icon = control<ui::Image>(QStringLiteral("picIcon")))
        icon->setPicture(m_owner.windowIcon().pixmap(32, 32));
    lblCopyRight->setCaption(m_state.text(kNoticeStart) + QStringLiteral("(c)") + m_state.text(kNoticeHolder) + QChar(13) +
                             m_state.text(kNoticeEnd));
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
    clearIcon();
}

}  // namespace metrics
