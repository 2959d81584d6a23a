/*
 * Sums up a run in one of three layouts. Failed documents and an internal error are merely stored
 * as they are reported; the load handler reads them and picks the layout, so whatever is reported
 * after the load does not appear. An error takes precedence over failed documents, and the success
 * text needs both to be absent.
 */
#include "frmnontextwizardstep3.h"

#include "documentlog.h"

#include "documentcomponent.h"

#include "ui/control.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace vldocumentgui {

FrmNonTextWizardStep3::FrmNonTextWizardStep3(DocumentComponent& component)
    : WizardPage(QStringLiteral("frmNonTextWizard_Step3"), 3), m_component(component) {
    // Three of the four labels start at the same spot, so onLoad has to hide those its layout does
    // not use.
    auto& labels = addArray<ui::Label>(QStringLiteral("lblLabel"), {60, 60, 6255, 225});
    lblFailureCount = labels.at(0);
    lblFailureCount->setCaption(QStringLiteral("%1 documents could not be converted."));
    lblSuccess = labels.load(1);
    ui::Control::setGeometry(lblSuccess, {60, 60, 6255, 450});
    lblSuccess->setCaption(QStringLiteral("All embedded elements in requirement documents have been successfully detected. "
                                          "You can now use the Extended Editing feature."));
    lblProblems = labels.load(2);
    ui::Control::setGeometry(lblProblems, {60, 345, 6255, 645});
    lblProblems->setCaption(QStringLiteral("The following list shows problems that were encountered while searching the "
                                           "documents. In order to enable the Extended Editing feature, correct the problems "
                                           "and rerun the Wizard."));
    lblError = labels.load(3);
    ui::Control::setGeometry(lblError, {60, 60, 6255, 225});
    lblError->setCaption(QStringLiteral("There was an internal error.  Some documents may not have been processed.  Please "
                                        "contact Technical Support for help resolving this issue."));
    txtSummary = add<ui::TextBox>(QStringLiteral("txtSummary"), {60, 1200, 6255, 1770}, nullptr, true,
                                  ui::TextBox::ScrollBars::Vertical);
    txtSummary->setReadOnlyLook(true);
}

void FrmNonTextWizardStep3::addFailedDocument(const QString& documentName, const QString& reason) {
    // Becomes one line of the summary. Names are not compared, so a document added twice counts
    // twice.
    m_failures << documentName + QStringLiteral(": ") + reason;
}

void FrmNonTextWizardStep3::setError(int32_t number, const QString& message, const QString& source) {
    // The flag marks the error by itself, so a number of 0 or empty texts still select the error
    // layout. A second call replaces the details of the first.
    m_error = true;
    m_errorNumber = number;
    m_errorMessage = message;
    m_errorSource = source;
}

void FrmNonTextWizardStep3::onLoad() {
    m_component.utilities().setFormFont(*this);
    const dialogs::ResourceTexts& texts = m_component.texts();
    const auto text = [&](qint32 id, const QStringList& values = {}) {
        // Starts empty, and that is what the caller gets when the fetch does not complete.
        QString found;
        passingOver(QStringLiteral("frmNonTextWizardStep3 - Form_Load"),
                    [&] { found = values.isEmpty() ? texts.text(id) : texts.text(id, values); });
        return found;
    };
    if (m_error) {
        lblFailureCount->hide();
        lblSuccess->hide();
        lblProblems->hide();
        txtSummary->hide();
        lblError->setCaption(text(518) + QStringLiteral("\r\n\r\nError: ") + QString::number(m_errorNumber) +
                             QStringLiteral("\r\nSource: ") + m_errorSource + QStringLiteral("\r\nDescription: ") + m_errorMessage);
        // The error text spans several lines, so the label keeps its width and takes the page's
        // height less 60 above and 60 below.
        ui::Control::setGeometry(lblError, {60, 60, ui::Control::width(lblError), scaleHeight() - 120});
        lblError->show();
    } else if (!m_failures.isEmpty()) {
        lblSuccess->hide();
        lblError->hide();
        lblFailureCount->setCaption(text(504, {QString::number(m_failures.size())}));
        ui::Control::move(lblFailureCount, 60, 60);
        lblFailureCount->show();
        lblProblems->setCaption(text(505));
        // Follows the real height of the label above: its top at 60 plus a gap of 60, so a height
        // of 225 puts this label at 345.
        ui::Control::move(lblProblems, 60, ui::Control::height(lblFailureCount) + 60 + 60);
        lblProblems->show();
        QString lines;
        for (const QString& failure : m_failures)
            lines += failure + QStringLiteral("\r\n");
        txtSummary->setText(lines);
        txtSummary->show();
    } else {
        lblFailureCount->hide();
        lblProblems->hide();
        lblError->hide();
        txtSummary->hide();
        lblSuccess->setCaption(text(516));
        ui::Control::move(lblSuccess, 60, 60);
        lblSuccess->show();
    }
}

}  // namespace vldocumentgui
