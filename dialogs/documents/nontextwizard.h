#pragma once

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
class NonTextWizard final : public com::AutomationObject<NonTextWizard, vlguiservices::IDialog> {
public:
    NonTextWizard();
    ~NonTextWizard() override;

    // IDialog and the wizard's own interface.
    QString className() const override { return QStringLiteral("VlDocumentGUI.NonTextWizard"); }
    QString classVersion() const override;
    QString classDescription() const override { return className(); }
    int32_t classId() const override { return int32_t(vlguiservices::InterfaceIdentifier::Dialog); }
    com::Ptr<com::Dispatchable> veiObject() const override { return m_veiObject; }
    void setVeiObject(com::Ptr<com::Dispatchable> object) override { m_veiObject = std::move(object); }
    int32_t displayMode() const override { return m_displayMode; }
    void setDisplayMode(int32_t mode) override { m_displayMode = mode; }
    int32_t displayType() const override { return m_displayType; }
    void setDisplayType(int32_t type) override { m_displayType = type; }
    QString caption() const override { return m_caption; }
    void setCaption(const QString& caption) override;
    com::Variant data() const override { return m_data; }
    void letData(const com::Variant& value) override { m_data = value.value(); }
    void setData(com::Ptr<com::Dispatchable> object) override { m_data = com::Variant(std::move(object)); }
    int32_t top() override;
    void setTop(int32_t twips) override;
    int32_t left() override;
    void setLeft(int32_t twips) override;
    com::Ptr<com::Dispatchable> application() const override;
    // Takes the document component's Application only (13 for anything else).
    void setApplication(com::Ptr<com::Dispatchable> application) override;
    void show(bool& onTop) override;
    int32_t hwnd() override;
    QString helpFile() const override { return m_helpFile; }
    void setHelpFile(const QString& file) override { m_helpFile = file; }
    int32_t helpContextId() const override { return m_helpContextId; }
    void setHelpContextId(int32_t id) override { m_helpContextId = id; }
    vlguiservices::DialogResult result() const override { return m_result; }
    void setResult(vlguiservices::DialogResult result) override { m_result = result; }

    com::Ptr<com::Dispatchable> project() const { return m_project.ptr(); }
    void setProject(dialogs::LateBound project) { m_project = std::move(project); }
    NonTextWizardController& controller();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Application> m_application;
    dialogs::LateBound m_project;
    std::unique_ptr<NonTextWizardController> m_controller;
    com::Ptr<com::Dispatchable> m_veiObject;
    QString m_caption;
    com::Variant m_data;
    int32_t m_displayMode = 0;
    int32_t m_displayType = 0;
    int32_t m_helpContextId = 0;
    QString m_helpFile;
    vlguiservices::DialogResult m_result = vlguiservices::DialogResult::Empty;
};

}  // namespace vldocumentgui
