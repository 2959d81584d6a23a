/*
 * Holds the repository application for a web session and publishes the session's members to
 * late-bound callers through a dispatch table. setYLX has to come before anything that goes
 * through getYLX, which throws while no application is set. The catalog and version calls do not
 * use that application. Replacing it also drops the related projects remembered for the earlier
 * one.
 */
#include "application.h"

#include "catalogreader.h"
#include "vlwebservices/typelib.h"

#include "shared/instancecount.h"
#include "shared/resourcetext.h"
#include "shared/startservice.h"

#include "com/activation.h"
#include "com/error.h"

namespace vlwebservices {

Application::Application() {
    web::registerInstance();
}

Application::~Application() {
    com::Ptr<com::Dispatchable> nothing;
    // setYLX takes a non-const reference, hence the named empty pointer. The repository
    // application and the related projects are let go before the instance is unregistered.
    setYLX(nothing);
    web::unregisterInstance();
}

com::Ptr<com::Dispatchable> Application::getYLX() const {
    if (!m_oYLX)
        throw com::Error(com::objectError(kResNoApplication), QStringLiteral("VlWebServices.Application.getYLX"),
                         web::getResourceString(kResNoApplication));
    return m_oYLX;
}

com::Variant Application::setYLX(com::Ptr<com::Dispatchable>& application) {
    // Null skips the interface check and so clears the session. A wrong object throws here, before
    // any member changes, and the earlier application stays set.
    if (application && !com::query(application, kIidRepositoryApplication))
        throw com::Error(com::kErrTypeMismatch);
    // The remembered projects belong to the application that opened them. Setting the same
    // application again keeps the list, so ProjectClose can still find them.
    if (application != m_oYLX)
        m_relatedOpen.clear();
    m_oYLX = application;
    return {};
}

com::Variant Application::getCatalog(std::optional<QString> fullPath) {
    // An omitted path is passed on as an empty string.
    return com::Variant(com::Ptr<com::Dispatchable>(readCatalog(fullPath.value_or(QString()))));
}

com::Ptr<vb::Collection> Application::getCatalogAsCollection(const QString& fullPath) {
    return readCatalog(fullPath);
}

QString Application::getVeltraVersion(const com::Variant&) {
    const com::LateBound info(com::createObject(u"KordanPkgInfoCom.PkgVersion"));
    // ForProduct selects the product on this object, so it must precede GetVersion. The component
    // ID argument is ignored.
    info.call("ForProduct", QStringLiteral("com.kordan.sefton.veltra"));
    return info.call("GetVersion").toString();
}

const com::DispatchTable& Application::dispatchTable() {
    using C = Application;
    // Built on the first call and shared by all instances. The unary plus turns each captureless
    // lambda into a plain function pointer. ClassName carries the value dispatch ID, which makes
    // it the default member.
    static const auto table = com::DispatchTable::of<Application>(QStringLiteral("Application"))
        .method("getYLX", &C::getYLX)
        .method("setYLX", &C::setYLX)
        .method("ProjectOpen", &C::projectOpen)
        .method("ProjectClose", &C::projectClose)
        .method("getCatalog", &C::getCatalog)
        .method("getCatalogAsCollection", &C::getCatalogAsCollection)
        .get("ClassName", +[](C& self) { return self.identity().className(); }, com::kDispIdValue)
        .get("ClassVersion", +[](C& self) { return self.identity().classVersion(); })
        .get("ClassDescription", +[](C& self) { return self.identity().classDescription(); })
        .get("ClassID", +[](C& self) { return self.identity().classId(); })
        .get("ClassFilename", +[](C& self) { return self.identity().classFilename(); })
        .get("ClassPath", +[](C& self) { return self.identity().classPath(); })
        .get("ClassMachine", +[](C& self) { return self.identity().classMachine(); })
        .get("ClassUser", +[](C& self) { return self.identity().classUser(); })
        .get("ClassUnixTimestamp", +[](C& self) { return self.identity().classUnixTimestamp(); })
        .get("ClassTimeZone", +[](C& self) { return self.identity().classTimeZone(); })
        .get("QueryFetch", &C::queryFetch)
        .method("getQueryFetchReqKeys", &C::getQueryFetchReqKeys)
        .get("QueryBuild", &C::queryBuild)
        .method("getVeltraVersion", &C::getVeltraVersion)
        .method("setDebugFlag", &C::setDebugFlag);
    return table;
}

}  // namespace vlwebservices
