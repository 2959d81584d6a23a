#pragma once

#include "iwizardcontroller.h"

#include "utilities/latebound.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace vldocumentgui {

class ConverterEvents;
class DocumentComponent;
class FrmNonTextWizardShell;
class FrmNonTextWizardStep2;
class FrmNonTextWizardStep3;

// The document conversion wizard's controller: it owns the shell, the pages
// and the document data converter, runs the converter over the project's
// documents and receives its events.
class NonTextWizardController final : public IWizardController {
public:
    // Creates the converter and the shell (loaded, hidden); a converter that
    // cannot be created raises.
    explicit NonTextWizardController(DocumentComponent& component);
    ~NonTextWizardController() override;
    NonTextWizardController(const NonTextWizardController&) = delete;
    NonTextWizardController& operator=(const NonTextWizardController&) = delete;

    QString caption() const;
    void setCaption(const QString& caption);
    int32_t helpContextId() const;
    void setHelpContextId(int32_t id);
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString& file) { m_helpFile = file; }
    int32_t hwnd();
    int32_t left();
    void setLeft(int32_t twips);
    int32_t top();
    void setTop(int32_t twips);
    bool result() const { return m_result; }

    // Runs the wizard over the project's documents; returns when the shell is
    // hidden or closed. True only after Exit from a run in which every
    // document was processed.
    bool show(const dialogs::LateBound& project, bool onTop);

    FrmNonTextWizardShell& shell();

    // IWizardController.
    void onAfterFinish(IWizardStep* step, bool& cancel) override;
    void onBeforeFinish(IWizardStep* step, bool& cancel) override;
    void onAfterStep(IWizardStep* step, bool& cancel) override;
    void onBeforeStep(IWizardStep* step, bool& cancel) override;
    void onCancel() override;
    void onExit() override;
    void onHelp(ui::Form& source) override;

    // The converter's events.
    void onPreProcess(const QString& documentName, bool& cancel);
    void onPassed(const QString& documentName, bool& cancel);
    void onFailed(const QString& documentName, const QString& message, bool& cancel);

    static constexpr int32_t kHelpContext = 482;

private:
    QString cachedText(std::optional<QString>& cache, int32_t id);

    DocumentComponent& m_component;
    std::unique_ptr<FrmNonTextWizardShell> m_shell;
    dialogs::LateBound m_converter;
    com::Ptr<ConverterEvents> m_events;
    int32_t m_cookie = 0;
    QPointer<FrmNonTextWizardStep2> m_progress;
    QPointer<FrmNonTextWizardStep3> m_summary;
    bool m_result = false;
    bool m_cancelled = false;
    QString m_helpFile;
    std::optional<QString> m_failedText;  // 517
    std::optional<QString> m_passedText;  // 501
};

}  // namespace vldocumentgui
