#pragma once

#include "wizardpage.h"

#include <QStringList>

#include <cstdint>

namespace ui {
class Label;
class TextBox;
}  // namespace ui

namespace vldocumentgui {

class DocumentComponent;

// The conversion wizard's summary page. It is loaded when it is first shown,
// after the processing, and shows one of three layouts: the internal error,
// the documents that failed, or the success text.
class FrmNonTextWizardStep3 final : public WizardPage {
    Q_OBJECT
public:
    explicit FrmNonTextWizardStep3(DocumentComponent& component);

    void addFailedDocument(const QString& documentName, const QString& reason);
    int failedDocumentCount() const { return int(m_failures.size()); }
    void setError(int32_t number, const QString& message, const QString& source);
    bool hasError() const { return m_error; }

protected:
    void onLoad() override;

private:
    DocumentComponent& m_component;
    ui::Label* lblFailureCount;  // lblLabel(0)
    ui::Label* lblSuccess;       // lblLabel(1)
    ui::Label* lblProblems;      // lblLabel(2)
    ui::Label* lblError;         // lblLabel(3)
    ui::TextBox* txtSummary;
    QStringList m_failures;
    bool m_error = false;
    int32_t m_errorNumber = 0;
    QString m_errorMessage;
    QString m_errorSource;
};

}  // namespace vldocumentgui
