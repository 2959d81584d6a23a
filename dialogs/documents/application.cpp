/*
 * Creates the document picker and the conversion wizard for a project, sets them up in a fixed
 * order and, when the display mode asks for it, shows them before handing them back.
 */
#include "application.h"

#include "docbrowser.h"
#include "documentcomponent.h"
#include "nontextwizard.h"

#include "utilities/componentversion.h"
#include "vlguiservices/idialog.h"

namespace vldocumentgui {

Application::Application() {
    DocumentComponent::instance().bindResources();
}

Application::~Application() {
    m_owningObject.reset();
}

QString Application::classVersion() const {
    return dialogs::componentVersion();
}

// attachApplication comes first because it places the window and makes the picker its owner;
// setProject then fills the type box and the list. The picker keeps a counted reference to this
// object, so the entry object lives at least as long as the picker holds it.
com::Ptr<DocBrowser> Application::displayBrowser(com::Ptr<com::Dispatchable>& project, int32_t& displayMode,
                                                 int32_t& displayType, std::optional<int32_t> callerHwnd) {
    auto picker = com::makeObject<DocBrowser>();
    picker->attachApplication(com::Ptr<com::Dispatchable>(this));
    picker->setProject(dialogs::LateBound(project));
    picker->setDisplayType(displayType);
    if (vlguiservices::display::showsAtOnce(displayMode)) {
        // Without a caller the handle is 0, and show() then makes the picker top-most instead of
        // placing it behind a window. The setter takes a reference, hence the named variable.
        int32_t caller = callerHwnd.value_or(0);
        picker->setCallingFromHWnd(caller);
        com::Variant onTop(true);
        picker->show(onTop);
    }
    return picker;
}

com::Ptr<NonTextWizard> Application::displayNonTextWizard(com::Ptr<com::Dispatchable>& project, int32_t& displayMode,
                                                         int32_t& displayType) {
    auto wizard = com::makeObject<NonTextWizard>();
    wizard->setApplication(com::Ptr<com::Dispatchable>(this));
    wizard->setProject(dialogs::LateBound(project));
    wizard->setDisplayMode(displayMode);
    wizard->setDisplayType(displayType);
    // All settings are made before this point, since the caller gets the wizard only after show
    // has returned.
    if (vlguiservices::display::showsAtOnce(displayMode)) {
        bool onTop = false;
        wizard->show(onTop);
    }
    return wizard;
}

const com::DispatchTable& Application::dispatchTable() {
    static const auto table = com::DispatchTable::of<Application>(QStringLiteral("Application"))
        .get("ClassName", &Application::className)
        .get("ClassVersion", &Application::classVersion)
        .get("ClassDescription", &Application::classDescription)
        .get("ClassID", &Application::classId)
        .method("DisplayBrowser", &Application::displayBrowser)
        .get("OwningObject", &Application::owningObject)
        .set("OwningObject", &Application::setOwningObject)
        .method("DisplayNonTextWizard", &Application::displayNonTextWizard);
    return table;
}

}  // namespace vldocumentgui
