/*
 * Creates the requirement dialogs for automation callers and publishes the entry object's members
 * by name. Construction binds the resource texts first, so they are there before a dialog is
 * requested. A properties dialog is then configured step by step, prepared, and shown if the
 * display mode asks for it, while the picker is delegated as a whole to the picker code.
 */
#include "requirements/application.h"

#include "requirements/classids.h"
#include "requirements/component.h"
#include "requirements/picker/displaybrowser.h"
#include "requirements/vozovaperty.h"

#include "com/module.h"
#include "utilities/componentversion.h"
#include "utilities/latebound.h"
#include "vlguiservices/idialog.h"

#include <QFileInfo>

namespace vlrequirementgui {

namespace {

// "<folder of this component's file>\VlRequirementRes.dll".
QString resourceLibraryPath() {
    // The address of this static lies inside the component's own module, so the lookup finds that
    // library's file and not the host program's.
    static const char anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath() + u'\\' + QString::fromUtf16(kResourceLibrary);
}

// Tells an optional argument the caller left out from one that was passed.
bool isGiven(const com::Variant& value) {
    return !value.isMissing();
}

}  // namespace

Application::Application() {
    component().texts().bind(QString::fromUtf16(kComponentName), resourceLibraryPath());
}

Application::~Application() = default;

QString Application::className() const {
    return QStringLiteral("VlRequirementGUI.RequirementGUI");
}

QString Application::classVersion() const {
    return dialogs::componentVersion();
}

QString Application::classDescription() const {
    return className();
}

int32_t Application::classId() const {
    return kClassIdApplication;
}

// Project, mode, type and requirement are set before prepareWindow, and the default data after it.
// A new object skips the requirement even if one is passed; for the other types an omitted
// requirement becomes an empty object.
com::Ptr<VozOvaperty> Application::displayProperties(com::Ptr<com::Dispatchable>& project, int32_t& displayMode,
                                                     int32_t& displayType, com::Variant& requirement,
                                                     com::Variant& data) {
    com::Ptr<VozOvaperty> dialog = com::makeObject<VozOvaperty>();
    dialog->setApplicationObject(com::Ptr<Application>(this));
    dialog->setProject(dialogs::LateBound(project));
    dialog->setDisplayMode(displayMode);
    dialog->setDisplayType(displayType);
    if (displayType != vlguiservices::display::kNewObject)
        dialog->setRequirement(isGiven(requirement) ? dialogs::LateBound::of(requirement) : dialogs::LateBound());
    dialog->prepareWindow();
    if (isGiven(data))
        dialog->letDefaultData(data);
    // In the other display modes the dialog is returned prepared but not shown.
    if (vlguiservices::display::showsAtOnce(displayMode))
        dialog->showWindow();
    return dialog;
}

com::Ptr<com::Dispatchable> Application::displayBrowser(com::Ptr<com::Dispatchable>& project, int32_t& displayMode,
                                                        int32_t& displayType) {
    return picker::displayBrowser(com::Ptr<com::Dispatchable>(this), project, displayMode, displayType);
}

// Late-bound callers find members by these strings, so renaming one breaks them even though the
// C++ still compiles. The table is built on the first call and shared by later ones.
const com::DispatchTable& Application::dispatchTable() {
    static const auto table = com::DispatchTable::of<Application>(QStringLiteral("Application"))
        .get("ClassName", &Application::className)
        .get("ClassVersion", &Application::classVersion)
        .get("ClassDescription", &Application::classDescription)
        .get("ClassID", &Application::classId)
        .method("DisplayProperties", &Application::displayProperties)
        .method("DisplayBrowser", &Application::displayBrowser)
        .get("OwningObject", &Application::owningObject)
        .set("OwningObject", &Application::setOwningObject);
    return table;
}

}  // namespace vlrequirementgui
