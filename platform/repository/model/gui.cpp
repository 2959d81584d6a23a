/*
 * Passes a display request on to the dialog broker, a component created by its programmatic
 * identifier for each call. Typed arguments are put into local variants, passed by reference, and
 * copied back into the caller's variables after the broker returns.
 */
#include "repository/model/gui.h"

#include "com/activation.h"
#include "repository/model/application.h"
#include "repository/model/classids.h"
#include "repository/model/project.h"

namespace repository {

com::Ptr<com::Dispatchable> GUI::display(com::Ptr<Project>& project, com::Variant& lookupValue, int32_t& lookupType,
                                         int32_t& displayMode, int32_t& displayType, com::Variant& guiLookupValue) {
    com::Variant projectArg(project);
    com::Variant typeArg(lookupType);
    com::Variant modeArg(displayMode);
    com::Variant kindArg(displayType);
    // The order is that of the broker's Init. The two lookup values are the caller's own variants,
    // so the broker writes to them directly; an omitted last argument is passed on as missing.
    com::Variant args[] = {com::Variant::byRef(projectArg), com::Variant::byRef(lookupValue), com::Variant::byRef(typeArg),
                           com::Variant::byRef(modeArg),    com::Variant::byRef(kindArg),
                           guiLookupValue.isMissing() ? com::Variant::missing() : com::Variant::byRef(guiLookupValue)};
    const com::Ptr<com::Dispatchable> result = callBroker(args);
    // The caller's project is replaced only if the broker left an object that is a Project;
    // otherwise it stays as it was.
    if (projectArg.isObject())
        if (com::Ptr<Project> handedBack = projectArg.toObject().query<Project>())
            project = handedBack;
    // Reached only when the broker succeeds. If it raises, these three numbers keep the values the
    // caller passed.
    lookupType = typeArg.toLong();
    displayMode = modeArg.toLong();
    displayType = kindArg.toLong();
    return result;
}

com::Ptr<com::Dispatchable> GUI::callBroker(std::span<com::Variant> args) {
    const com::Ptr<com::Dispatchable> broker = com::createObject(QStringView(kProgIdGuiService));
    const com::Variant result = broker->invoke(u"Init", com::InvokeKind::Method, args);
    // A result that is not an object becomes a null pointer.
    return result.isObject() ? result.toObject() : com::Ptr<com::Dispatchable>();
}

const com::DispatchTable& GUI::dispatchTable() {
    using C = GUI;
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .get("LastProjectContext", &C::lastProjectContext)
        .get("LastUserID", &C::noText)
        .get("ApplicationPath", &C::noText)
        .get("ApplicationVersion", &C::noText)
        .get("ApplicationSecurityFile", &C::noText)
        .method("DisplayGUI", &C::displayGui)
        .method("Display", &C::display);
    return table;
}

}  // namespace repository
