#pragma once

#include "com/dispatch.h"

#include <cstdint>
#include <optional>

namespace vldocumentgui {

class DocBrowser;
class NonTextWizard;

// VlDocumentGUI.Application: the document component's entry object. It hands
// out the document picker and the document conversion wizard; creating it
// binds the component's resource texts.
class Application final : public com::AutomationObject<Application> {
public:
    Application();
    ~Application() override;

    QString className() const { return QStringLiteral("VlDocumentGUI.Application"); }
    QString classVersion() const;
    QString classDescription() const { return className(); }
    int32_t classId() const { return 101; }

    // A new picker, loaded, centred and filled with the project's documents;
    // shown at once (returning when it is hidden) for display mode 1, placed
    // behind the window `callerHwnd` when one is given.
    com::Ptr<DocBrowser> displayBrowser(com::Ptr<com::Dispatchable>& project, int32_t& displayMode, int32_t& displayType,
                                        std::optional<int32_t> callerHwnd);
    // A new conversion wizard for the project; run at once for display mode 1.
    com::Ptr<NonTextWizard> displayNonTextWizard(com::Ptr<com::Dispatchable>& project, int32_t& displayMode,
                                                 int32_t& displayType);

    com::Ptr<com::Dispatchable> owningObject() const { return m_owningObject; }
    void setOwningObject(com::Ptr<com::Dispatchable> owner) { m_owningObject = std::move(owner); }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_owningObject;
};

}  // namespace vldocumentgui
