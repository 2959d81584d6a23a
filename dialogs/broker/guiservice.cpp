/*
 * Turns a lookup key or a model object into a dialog made by another component. Init chooses
 * between the two kinds of lookup, each finds a Route in its own constant table, and openRoute
 * creates the component, calls its display member by name and returns the dialog. What has no
 * route gives Nothing. The credits key is handled apart, by a window of the broker itself. Mode,
 * type and, on some routes, the project can come back to the caller changed.
 */
#include "guiservice.h"

#include "desktopapplication.h"
#include "frmcredits.h"
#include "versioncomponents.h"

#include "utilities/componentversion.h"
#include "utilities/latebound.h"
#include "vlguiservices/classids.h"
#include "vlguiservices/idialog.h"

#include "com/activation.h"

#include <vector>

namespace vlguiservices {

namespace {

// The arguments a display member is called with: P the caller's project (a
// copy, by reference), M and T the caller's display mode and type (by
// reference), O the lookup object (by reference), OP the lookup object's own
// project (by value), Nothing an empty object variable, missing the marker of
// an omitted argument, D a copy of the caller's data (by reference; omitted
// when the caller omitted it).
enum class Arguments {
    ProjectModeType,                // (P, M, T)
    ProjectModeTypeNothingData,     // (P, M, T, Nothing, D)
    ProjectModeTypeMissingData,     // (P, M, T, missing, D)
    OwnProjectModeTypeObjectData,   // (OP, M, T, O, D)
    ProjectModeTypeObject,          // (P, M, T, O)
};

// One row of dispatch data. A new dialog needs a row here and, if its argument list is new, a
// value in Arguments with its case in openRoute.
struct Route {
    const char16_t* match;   // the upper-cased key, or the object's exact ClassName
    const char16_t* progId;  // the component created
    const char* member;      // the display member called by name
    Arguments arguments;
    bool handsProjectBack;   // the project the component may have replaced goes back to the caller
};

// Entries must be in upper case, because initByKey upper-cases the caller's key and then compares
// exactly. Their argument kinds must not use the lookup object: a key lookup passes a null pointer
// for it.
constexpr Route kKeyRoutes[] = {
    {u"VLDISCUSSIONGUI.DISCUSSIONFILTER", kProgIdDiscussionApplication, "DisplayFilter", Arguments::ProjectModeType, true},
    {u"VLREQUIREMENTGUI.REQBROWSER", kProgIdRequirementApplication, "DisplayBrowser", Arguments::ProjectModeType, true},
    {u"VELTRA40.REQUIREMENT", kProgIdRequirementApplication, "DisplayProperties", Arguments::ProjectModeTypeNothingData, true},
    {u"VELTRA40.DISCUSSION", kProgIdDiscussionApplication, "DisplayProperties", Arguments::ProjectModeTypeNothingData, true},
    {u"VELTRA40.DISCUSSIONS", kProgIdDiscussionApplication, "DisplayViews", Arguments::ProjectModeTypeMissingData, true},
    {u"VLDOCUMENTGUI.DOCBROWSER", kProgIdDocumentApplication, "DisplayBrowser", Arguments::ProjectModeType, true},
    {u"VLDOCUMENTGUI.NONTEXTWIZARD", kProgIdDocumentApplication, "DisplayNonTextWizard", Arguments::ProjectModeType, true},
};

// Compared with the object's ClassName as it stands, so case matters here. The three single
// objects bring their own project, which is why the caller's is not handed back for them.
constexpr Route kObjectRoutes[] = {
    {u"Veltra40.Requirement", kProgIdRequirementApplication, "DisplayProperties", Arguments::OwnProjectModeTypeObjectData, false},
    {u"Veltra40.Discussion", kProgIdDiscussionApplication, "DisplayProperties", Arguments::OwnProjectModeTypeObjectData, false},
    {u"Veltra40.Response", kProgIdDiscussionApplication, "DisplayResponse", Arguments::OwnProjectModeTypeObjectData, false},
    {u"Veltra40.Discussions", kProgIdDiscussionApplication, "DisplayViews", Arguments::ProjectModeTypeObject, true},
};

constexpr char16_t kCreditsKey[] = u"VELTRA40.CREDITS";
constexpr char16_t kProjectClassName[] = u"Veltra40.Project";

// Returns a pointer into a constant table, valid for the life of the program, or null when no
// entry matches.
template <size_t N>
const Route* findRoute(const Route (&routes)[N], const QString& text) {
    for (const Route& route : routes)
        if (text == QStringView(route.match))
            return &route;
    return nullptr;
}

com::Ptr<com::Dispatchable> asObject(const com::Variant& result) {
    const com::Variant& value = result.value();
    // A display member that returns no value counts as having made no dialog.
    if (value.isEmpty())
        return {};
    return value.toObject();
}

// The project a component handed back, as a Veltra40.Project reference: the
// caller's own, Nothing, or another project object; anything else is a type
// mismatch.
com::Variant handedBackProject(const com::Variant& handed, const com::Variant& original) {
    const com::Variant& value = handed.value();
    // A caller that passed an empty project gets it back empty; if the caller passed an object, an
    // empty value falls through to the type mismatch.
    if (value.isEmpty() && original.value().isEmpty())
        return value;
    if (!value.isObject())
        throw com::Error(com::kErrTypeMismatch);
    const com::Ptr<com::Dispatchable> object = value.toObject();
    // The usual case is the caller's own project coming back. Recognising it by identity spares a
    // ClassName call on it, and Nothing is likewise accepted without one.
    const bool same = original.value().isObject() && object == original.value().toObject();
    if (object && !same && com::getProperty(*object, "ClassName").toString() != QStringView(kProjectClassName))
        throw com::Error(com::kErrTypeMismatch);
    return value;
}

}  // namespace

QString GUIService::classVersion() const {
    return dialogs::componentVersion();
}

QString GUIService::versionComponents() const {
    return buildVersionComponents();
}

com::Ptr<com::Dispatchable> GUIService::veltra40GUIApp() const {
    return DesktopApplication::running();
}

com::Ptr<com::Dispatchable> GUIService::init(com::Variant& project, com::Variant& lookupValue, com::Variant& lookupType,
                                             com::Variant& displayMode, com::Variant& displayType, com::Variant&,
                                             com::Variant&, const com::Variant& data) {
    // Tested before the conversion to a number, so an omitted lookup type gives Nothing.
    if (lookupType.isMissing())
        return {};
    switch (lookupType.toLong()) {
    case display::kLookupByKey: return initByKey(project, lookupValue, displayMode, displayType, data);
    case display::kLookupByObject: return initByObject(project, lookupValue, displayMode, displayType, data);
    default: return {};
    }
}

namespace {

// Shared by both lookups. For the key Veltra40.Requirement the route is DisplayProperties with
// ProjectModeTypeNothingData: the component is created and given its owner, called with (P, M, T,
// Nothing, D), and the project it leaves behind is checked and returned to the caller.
com::Ptr<com::Dispatchable> openRoute(GUIService& broker, const Route& route, com::Variant& project,
                                      com::Variant* lookupObject, com::Variant& mode, com::Variant& type,
                                      const com::Variant& data) {
    const dialogs::LateBound component(com::createObject(route.progId));
    // The owner is set before the display member runs, so the component already knows its broker
    // while it makes the dialog.
    if (component)
        component.set("OwningObject", com::Ptr<com::Dispatchable>(&broker));
    // The component works on this copy. If the call fails, or hands back something that is not a
    // project, the exception leaves the caller's variable untouched.
    com::Variant localProject = project.value();
    com::Variant nothing{com::Ptr<com::Dispatchable>()};
    // Changes the component makes to the data end with this copy and do not reach the caller.
    com::Variant localData = data.value();
    // An omitted argument has to arrive as omitted; a reference to the copy would look like a
    // value that was given.
    const com::Variant dataArg = data.isMissing() ? com::Variant::missing() : com::Variant::byRef(localData);
    std::vector<com::Variant> args;
    switch (route.arguments) {
    case Arguments::ProjectModeType:
        // Mode and type refer to the caller's own variants, so what the component writes there is
        // seen by the caller at once, unlike the project.
        args = {com::Variant::byRef(localProject), com::Variant::byRef(mode), com::Variant::byRef(type)};
        break;
    case Arguments::ProjectModeTypeNothingData:
        args = {com::Variant::byRef(localProject), com::Variant::byRef(mode), com::Variant::byRef(type),
                com::Variant::byRef(nothing), dataArg};
        break;
    case Arguments::ProjectModeTypeMissingData:
        args = {com::Variant::byRef(localProject), com::Variant::byRef(mode), com::Variant::byRef(type),
                com::Variant::missing(), dataArg};
        break;
    case Arguments::OwnProjectModeTypeObjectData: {
        // The project is read from the lookup object, so its dialog opens in the project it
        // belongs to even when the caller passed another one.
        const com::Variant ownProject = dialogs::LateBound::of(*lookupObject).get("Project");
        args = {ownProject, com::Variant::byRef(mode), com::Variant::byRef(type), com::Variant::byRef(*lookupObject), dataArg};
        break;
    }
    case Arguments::ProjectModeTypeObject:
        args = {com::Variant::byRef(localProject), com::Variant::byRef(mode), com::Variant::byRef(type),
                com::Variant::byRef(*lookupObject)};
        break;
    }
    // The argument list holds references to the locals above, so the call has to happen while they
    // are in scope.
    const com::Variant result = component.ptr()->invoke(com::MemberName(route.member), com::InvokeKind::Method, args);
    if (route.handsProjectBack)
        project = handedBackProject(localProject, project);
    return asObject(result);
}

}  // namespace

com::Ptr<com::Dispatchable> GUIService::initByKey(com::Variant& project, const com::Variant& lookupValue,
                                                  com::Variant& displayMode, com::Variant& displayType,
                                                  const com::Variant& data) {
    // Makes the key comparison independent of case, for the credits key as well as for the table.
    const QString key = lookupValue.toString().toUpper();
    if (key == QStringView(kCreditsKey)) {
        // A second request reuses a window that is still open and refills it from the new caller's
        // application. Nothing is returned, so the caller gets no dialog object to work with.
        FrmCredits& credits = FrmCredits::instance();
        credits.setApplication(dialogs::LateBound::of(project).object("Application"));
        credits.fillCredits();
        credits.showCredits();
        return {};
    }
    // A key of no dialog creates nothing: the broker does not make arbitrary
    // classes for its callers.
    const Route* route = findRoute(kKeyRoutes, key);
    if (!route)
        return {};
    return openRoute(*this, *route, project, nullptr, displayMode, displayType, data);
}

com::Ptr<com::Dispatchable> GUIService::initByObject(com::Variant& project, com::Variant& lookupValue,
                                                     com::Variant& displayMode, com::Variant& displayType,
                                                     const com::Variant& data) {
    const com::Ptr<com::Dispatchable> object = lookupValue.value().toObject();
    // Nothing as the lookup object is an error, while an object of a class without a route quietly
    // gives Nothing.
    if (!object)
        throw com::Error(com::kErrObjectNotSet);
    const QString className = com::getProperty(*object, "ClassName").toString();
    const Route* route = findRoute(kObjectRoutes, className);
    if (!route)
        return {};
    return openRoute(*this, *route, project, &lookupValue, displayMode, displayType, data);
}

const com::DispatchTable& GUIService::dispatchTable() {
    // Built once, on first use, and shared by all instances. The strings are the names late-bound
    // callers use, so changing one breaks them without any compile error.
    static const auto table = com::DispatchTable::of<GUIService>(QStringLiteral("GUIService"))
        .get("ClassName", &GUIService::className)
        .get("ClassVersion", &GUIService::classVersion)
        .get("ClassDescription", &GUIService::classDescription)
        .get("ClassID", &GUIService::classId)
        .get("VersionComponents", &GUIService::versionComponents)
        .method("Init", &GUIService::init)
        .method("Veltra40GUIApp", &GUIService::veltra40GUIApp);
    return table;
}

}  // namespace vlguiservices
