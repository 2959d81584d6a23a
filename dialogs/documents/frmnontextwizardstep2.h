#pragma once

#include "wizardpage.h"

#include <cstdint>

namespace ui {
class Label;
class ProgressBar;
class TextBox;
class Timer;
}  // namespace ui

namespace vldocumentgui {

class DocumentComponent;

// The conversion wizard's progress page: the number of documents to process,
// then a line per processed document, the document being processed (with a
// dot every 250 ms) and the progress bar.
class FrmNonTextWizardStep2 final : public WizardPage {
    Q_OBJECT
public:
    explicit FrmNonTextWizardStep2(DocumentComponent& component);

    int32_t documentCount() const { return m_documentCount; }
    // Stores the count and, for a count other than 0, the bar's step per
    // document: 100 / count rounded half to even.
    void setDocumentCount(int32_t count);
    int32_t increment() const { return m_increment; }
    // Failures inside are ignored.
    void startDocument(const QString& documentName) noexcept;
    void finishDocument(const QString& line) noexcept;

protected:
    void onLoad() override;

private:
    DocumentComponent& m_component;
    ui::Label* lblTotal;     // lblLabel(0)
    ui::Label* lblPrompt;    // lblLabel(1)
    ui::Label* lblCurrent;   // lblLabel(2)
    ui::TextBox* txtReport;
    ui::ProgressBar* ProgressBar1;
    ui::Timer* Timer1;
    int32_t m_documentCount = 0;
    int32_t m_increment = 0;
};

}  // namespace vldocumentgui
