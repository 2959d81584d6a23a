/*
 * Shows how a run over the documents advances: their number, a growing report, the current
 * document and a bar. The count has to be set first, because the load handler displays it and the
 * bar's step is worked out from it. For a document, startDocument then starts the dot timer and
 * finishDocument stops it, moves the bar and adds a line. Both process pending events, so clicks
 * are handled during the work.
 */
#include "frmnontextwizardstep2.h"

#include "documentlog.h"

#include "documentcomponent.h"

#include "ui/control.h"
#include "ui/doevents.h"
#include "ui/label.h"
#include "ui/progressbar.h"
#include "ui/textbox.h"
#include "ui/timer.h"

#include <algorithm>
#include <cmath>

namespace vldocumentgui {

FrmNonTextWizardStep2::FrmNonTextWizardStep2(DocumentComponent& component)
    : WizardPage(QStringLiteral("frmNonTextWizard_Step2"), 2), m_component(component) {
    auto& labels = addArray<ui::Label>(QStringLiteral("lblLabel"), {60, 60, 6255, 210});
    lblTotal = labels.at(0);
    lblTotal->setCaption(QStringLiteral("This project contains %1 document(s) that need to be processed."));
    lblPrompt = labels.load(1);
    ui::Control::setGeometry(lblPrompt, {60, 450, 6255, 480});
    lblPrompt->setCaption(QStringLiteral("Click the Finish button below to begin searching each document.  Any problems "
                                         "encountered during this process will be displayed in the area below."));
    lblPrompt->show();
    txtReport = add<ui::TextBox>(QStringLiteral("txtReport"), {60, 990, 6255, 1410}, nullptr, true,
                                 ui::TextBox::ScrollBars::Vertical);
    txtReport->setReadOnlyLook(true);
    lblCurrent = labels.load(2);
    ui::Control::setGeometry(lblCurrent, {60, 2490, 6255, 225});
    lblCurrent->setCaption(QStringLiteral("Processing "));
    lblCurrent->show();
    ProgressBar1 = add<ui::ProgressBar>(QStringLiteral("ProgressBar1"), {60, 2745, 6255, 255});
    ProgressBar1->setMin(0);
    ProgressBar1->setMax(100);
    ProgressBar1->setProgress(0);
    Timer1 = addComponent<ui::Timer>(QStringLiteral("Timer1"));
    Timer1->setInterval(250);
    // Off until startDocument, so that no dots are added while nothing is being processed.
    Timer1->setEnabled(false);
    connect(Timer1, &ui::Timer::tick, this, [this] { lblCurrent->setCaption(lblCurrent->caption() + u'.'); });
}

void FrmNonTextWizardStep2::setDocumentCount(int32_t count) {
    m_documentCount = count;
    // Also keeps the division below from running with zero; the earlier step stays as it was.
    if (count == 0)
        return;
    load();  // the first use of the page's controls: the load shows the count stored above
    const double range = ProgressBar1->maximum() - ProgressBar1->minimum();
    // With a range of 100, 3 documents give 33 and 8 give 12 (from 12.5); 200 or more give 0, and
    // the bar then stays where it is.
    m_increment = int32_t(std::nearbyint(range / count));  // halves go to the even number
}

void FrmNonTextWizardStep2::onLoad() {
    m_component.utilities().setFormFont(*this);
    passingOver(QStringLiteral("frmNonTextWizardStep2 - Form_Load"), [&] {
        lblTotal->setCaption(m_component.texts().text(513, {QString::number(m_documentCount)}));
        lblPrompt->setCaption(m_component.texts().text(514));
    });
    // Drops the constructor's caption, so the line is blank until the first document starts.
    lblCurrent->setCaption(QString());
}

void FrmNonTextWizardStep2::startDocument(const QString& documentName) noexcept {
    try {
        lblCurrent->setCaption(m_component.texts().text(503, {documentName}));
        Timer1->setEnabled(true);
        repaint();
        ui::doEvents();
    } catch (...) {
    }
}

void FrmNonTextWizardStep2::finishDocument(const QString& line) noexcept {
    try {
        Timer1->setEnabled(false);
        // A step that was rounded up can overshoot: 6 documents step by 17 and would reach 102.
        const int value = std::clamp(ProgressBar1->value() + m_increment, ProgressBar1->minimum(), ProgressBar1->maximum());
        ProgressBar1->setProgress(value);
        txtReport->appendLine(line + QStringLiteral("\r\n"));
        repaint();
        ui::doEvents();
    } catch (...) {
    }
}

}  // namespace vldocumentgui
