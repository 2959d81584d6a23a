#pragma once

#include "com/dispatch.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlrequirementgui {

class VozOvaperty;

// VlRequirementGUI.Application: the entry object of the requirement dialog
// component. Creating one binds a fresh resource object to the component's
// resource library (in place of the one an earlier Application bound); a
// failure to create or bind it fails the creation. It hands out the
// requirement properties dialog; it keeps the object that created it
// (OwningObject) while it lives.
class Application final : public com::AutomationObject<Application> {
public:
    Application();
    ~Application() override;

    QString className() const;
    QString classVersion() const;
    QString classDescription() const;
    int32_t classId() const;

    // A new requirement properties dialog for the project (arguments by
    // reference, not changed): display type 1 read-only, 2 edit, 3 new (the
    // requirement is not used then; `data` preselects the type by its key).
    // With display mode 1 the dialog is shown before this returns.
    com::Ptr<VozOvaperty> displayProperties(com::Ptr<com::Dispatchable>& project, int32_t& displayMode,
                                            int32_t& displayType, com::Variant& requirement, com::Variant& data);

    // A requirement picker for the project (display type 2 adds the related
    // projects' shareable types); with display mode 1 it is shown at once.
    com::Ptr<com::Dispatchable> displayBrowser(com::Ptr<com::Dispatchable>& project, int32_t& displayMode,
                                               int32_t& displayType);

    com::Ptr<com::Dispatchable> owningObject() const { return m_owningObject; }
    void setOwningObject(com::Ptr<com::Dispatchable> object) { m_owningObject = std::move(object); }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_owningObject;
};

}  // namespace vlrequirementgui
