#pragma once

#include "requirements/reqattrs.h"
#include "requirements/tabs.h"

#include "com/dispatch.h"
#include "com/object.h"
#include "com/variant.h"
#include "utilities/dialogbase.h"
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
class VozOvaperty final : public dialogs::DialogBase<VozOvaperty> {
public:
    VozOvaperty();
    ~VozOvaperty() override;

    // IDialog.
    QString className() const override;
    int32_t top() override;
    void setTop(int32_t twips) override;
    int32_t left() override;
    void setLeft(int32_t twips) override;
    com::Ptr<com::Dispatchable> application() const override;
    // Raises 13 for an object that is not this component's Application.
    void setApplication(com::Ptr<com::Dispatchable> application) override;
    void show(bool& onTop) override;
    int32_t hwnd() override;

    // The default interface's own members.
    // Data let: stores a copy; for a new requirement (display type 3) the
    // value is a requirement type's key (13 when it is not a number), and the
    // window chooses that type, which creates the requirement.
    void letDefaultData(const com::Variant& value);
    // Show([bOnTop]): modal; bOnTop has no effect.
    void showWindow(const com::Variant& onTop = com::Variant::missing());
    dialogs::LateBound requirement() const { return veiObject(); }
    dialogs::LateBound project() const { return m_project; }
    com::Ptr<com::Dispatchable> requirementObject() const { return veiObject(); }
    com::Ptr<com::Dispatchable> projectObject() const { return m_project.ptr(); }
    com::Ptr<Tabs> tabs() const { return m_tabs; }
    // Display type 1: the window shows the requirement and writes nothing.
    bool isReadOnlyDisplay() const { return displayType() == vlguiservices::display::kReadOnly; }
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
    // Display type 1 marks every tab read-only, 2 and 3 writable, any other
    // type leaves the tabs as they are.
    void onDisplayTypeSet() override;
    void onCaptionSet(const QString& caption) override;

    std::unique_ptr<FrmVozOvaperty> m_window;
    com::Ptr<Application> m_application;
    dialogs::LateBound m_project;
    bool m_autoSave = true;
    com::Ptr<Tabs> m_tabs;
    com::Ptr<ReqAttrs> m_attrs;
};

}  // namespace vlrequirementgui
