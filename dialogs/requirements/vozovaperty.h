#pragma once

#include "requirements/reqattrs.h"
#include "requirements/tabs.h"

#include "com/dispatch.h"
#include "com/object.h"
#include "com/variant.h"
#include "utilities/latebound.h"
#include "vlguiservices/idialog.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vlrequirementgui {

class Application;
class FrmVozOvaperty;

// The requirement properties dialog (VozOvaperty). Its window is made and
// loaded with it and unloaded when it ends; the window reaches it through a
// non-owning link. Callers steer it through Tabs and ReqAttrs, then Show it
// and read Result and Requirement. Late-bound calls reach its default
// interface, whose Data let also chooses the type of a new requirement;
// IDialog::letData only stores the value.
class VozOvaperty final : public com::AutomationObject<VozOvaperty, vlguiservices::IDialog> {
public:
    VozOvaperty();
    ~VozOvaperty() override;

    // IDialog.
    QString className() const override;
    QString classVersion() const override;
    QString classDescription() const override { return className(); }
    int32_t classId() const override;
    com::Ptr<com::Dispatchable> veiObject() const override { return m_requirement.ptr(); }
    void setVeiObject(com::Ptr<com::Dispatchable> object) override { m_requirement = dialogs::LateBound(std::move(object)); }
    int32_t displayMode() const override { return m_displayMode; }
    void setDisplayMode(int32_t mode) override { m_displayMode = mode; }
    int32_t displayType() const override { return m_displayType; }
    // Stores the type; 1 marks every tab read-only, 2 and 3 writable, any
    // other type leaves the tabs as they are.
    void setDisplayType(int32_t type) override;
    QString caption() const override { return m_caption; }
    void setCaption(const QString& caption) override;
    com::Variant data() const override { return m_data; }
    void letData(const com::Variant& value) override { m_data = value.dereferenced(); }
    void setData(com::Ptr<com::Dispatchable> object) override { m_data = com::Variant(std::move(object)); }
    int32_t top() override;
    void setTop(int32_t twips) override;
    int32_t left() override;
    void setLeft(int32_t twips) override;
    com::Ptr<com::Dispatchable> application() const override;
    // Raises 13 for an object that is not this component's Application.
    void setApplication(com::Ptr<com::Dispatchable> application) override;
    void show(bool& onTop) override;
    int32_t hwnd() override;
    QString helpFile() const override { return m_helpFile; }
    void setHelpFile(const QString& file) override { m_helpFile = file; }
    int32_t helpContextId() const override { return m_helpContextId; }
    void setHelpContextId(int32_t id) override { m_helpContextId = id; }
    vlguiservices::DialogResult result() const override { return m_result; }
    void setResult(vlguiservices::DialogResult result) override { m_result = result; }

    // The default interface's own members.
    // Data let: stores a copy; for a new requirement (display type 3) the
    // value is a requirement type's key (13 when it is not a number), and the
    // window chooses that type, which creates the requirement.
    void letDefaultData(const com::Variant& value);
    // Show([bOnTop]): modal; bOnTop has no effect.
    void showWindow(const com::Variant& onTop = com::Variant::missing());
    dialogs::LateBound requirement() const { return m_requirement; }
    dialogs::LateBound project() const { return m_project; }
    com::Ptr<com::Dispatchable> requirementObject() const { return m_requirement.ptr(); }
    com::Ptr<com::Dispatchable> projectObject() const { return m_project.ptr(); }
    com::Ptr<Tabs> tabs() const { return m_tabs; }
    bool autoSave() const { return m_autoSave; }
    void setAutoSave(bool autoSave) { m_autoSave = autoSave; }
    void refreshProject();
    // The attribute list (made from the requirement when there is none).
    com::Ptr<ReqAttrs> reqAttrs();

    // For the component's Application and window.
    void setApplicationObject(com::Ptr<Application> application);
    void setProject(dialogs::LateBound project) { m_project = std::move(project); }
    // Stores the requirement and builds a new attribute list from it.
    void setRequirement(dialogs::LateBound requirement);
    // An existing requirement is shown; for a new one the type list is filled.
    void prepareWindow();
    FrmVozOvaperty& propertyForm();

    static const com::DispatchTable& dispatchTable();

private:
    std::unique_ptr<FrmVozOvaperty> m_window;
    com::Ptr<Application> m_application;
    dialogs::LateBound m_project;
    dialogs::LateBound m_requirement;
    int32_t m_displayMode = 0;
    int32_t m_displayType = 0;
    QString m_caption;
    QString m_helpFile;
    int32_t m_helpContextId = 0;
    com::Variant m_data;
    vlguiservices::DialogResult m_result = vlguiservices::DialogResult::Empty;
    bool m_autoSave = true;
    com::Ptr<Tabs> m_tabs;
    com::Ptr<ReqAttrs> m_attrs;
};

}  // namespace vlrequirementgui
