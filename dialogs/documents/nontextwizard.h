#pragma once

#include "utilities/dialogbase.h"
#include "utilities/latebound.h"
#include "vlguiservices/idialog.h"

#include "com/dispatch.h"

#include <memory>

namespace vldocumentgui {

class Application;
class NonTextWizardController;

// The document conversion wizard (NonTextWizard): runs the document data
// converter over the documents of a project and shows the outcome. Made by
// the component's DisplayNonTextWizard. After Show, Data holds the outcome:
// True when every document was processed.
class NonTextWizard final : public dialogs::DialogBase<NonTextWizard> {
public:
    NonTextWizard();
    ~NonTextWizard() override;

    // IDialog and the wizard's own interface.
    QString className() const override { return QStringLiteral("VlDocumentGUI.NonTextWizard"); }
    int32_t top() override;
    void setTop(int32_t twips) override;
    int32_t left() override;
    void setLeft(int32_t twips) override;
    com::Ptr<com::Dispatchable> application() const override;
    // Takes the document component's Application only (13 for anything else).
    void setApplication(com::Ptr<com::Dispatchable> application) override;
    void show(bool& onTop) override;
    int32_t hwnd() override;

    com::Ptr<com::Dispatchable> project() const { return m_project.ptr(); }
    void setProject(dialogs::LateBound project) { m_project = std::move(project); }
    NonTextWizardController& controller();

    static const com::DispatchTable& dispatchTable();

private:
    void onCaptionSet(const QString& caption) override;

    com::Ptr<Application> m_application;
    dialogs::LateBound m_project;
    std::unique_ptr<NonTextWizardController> m_controller;
};

}  // namespace vldocumentgui
