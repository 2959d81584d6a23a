/*
 * Answers the new-project pages from a driver file, the registry and the template manager. The
 * driver dictionary is loaded by the first call that needs it and kept in m_dictDrivers, so
 * getDBList and getDriversListAsDict work on one object. The template manager is kept too, but its
 * list is refreshed on each call. Data sources are read from the registry anew each time, with
 * dsnDictionary as the filter that both data source methods share.
 */
#include "vlwebcreateprojapp.h"

#include "registryreader.h"
#include "vlwebcreateproj/typelib.h"

#include "shared/identity.h"
#include "shared/tracelog.h"

#include "com/activation.h"
#include "com/error.h"

namespace vlwebcreateproj {

// The interface id is written out in the class header and again in typelib.h; the build stops if
// the two differ.
static_assert(IVlWebCreateProjApp::kIid == kIidVlWebCreateProjApp);

namespace {

const QString kDataSourcesKey = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources");

com::LateBound newDictionary() {
    return com::LateBound(com::createObject(u"Scripting.Dictionary"));
}

}  // namespace

// Writes whatever setTrace was given: m_bTrace is not consulted here.
void VlWebCreateProjApp::writeTrace(const QString& text) const {
    web::appendTraceLine(web::traceLogPath(QStringLiteral("VlWebCreateProj"), QStringLiteral("VlWebCreateProjog.txt")), text);
}

QString VlWebCreateProjApp::getVeltraBinDirectory() {
    QString installed;
    try {
        // value handles its own errors; the catch is for the RegistryReader constructor, which
        // creates the RegUtil object before value's try begins.
        installed = RegistryReader().value(kHkeyLocalMachine, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0"),
                                           QStringLiteral("InstallDirectory"), kAccessRead);
    } catch (const com::Error&) {
    }
    // The stored folder is used as it stands, so "/opt/v" gives "/opt/v/bin".
    if (!installed.isEmpty())
        return installed + QStringLiteral("/bin");
    // With no install folder the application path serves, less its last character.
    return web::getAppPath().chopped(1);
}

void VlWebCreateProjApp::retrieveDrivers() {
    const com::LateBound table = newDictionary();
    // The built-in type goes in first, so it heads the key list and the Exists test below skips a
    // file entry of the same name.
    table.call("Add", QStringLiteral("MS Access"), QStringLiteral("Microsoft Access Driver (*.mdb)"));
    const QString file = getVeltraBinDirectory() + QStringLiteral("/DB Drivers.dat");
    writeTrace(QStringLiteral("Trying to load the DB types from the file : ") + file);
    const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
    // Each level may be absent: without the file, the section or its entries, the table holds just
    // the built-in type.
    if (const com::LateBound settings = files.object("OpenProjectFile", file)) {
        if (const com::LateBound section = settings.object("Section", QStringLiteral("Enterprise Drivers"))) {
            if (const com::LateBound entries = section.object("Value")) {
                for (int32_t i = 1, n = entries.get("Count").toLong(); i <= n; ++i) {
                    const com::LateBound entry = entries.object("Item", i);
                    const QString name = entry.get("Name").toString();
                    // A type listed twice keeps its first driver.
                    if (!table.call("Exists", name).toBool())
                        table.call("Add", name, entry.get("Value").toString());
                }
            }
        }
    }
    // Assigned last, so an error on the way leaves the member empty and the next call loads again.
    m_dictDrivers = table;
}

const com::LateBound& VlWebCreateProjApp::drivers() {
    if (!m_dictDrivers) {
        // A com::Error while loading is dropped here and the caller gets 91 from the check below,
        // not the first error's number.
        try {
            retrieveDrivers();
        } catch (const com::Error&) {
        }
    }
    if (!m_dictDrivers)
        throw com::Error(com::kErrObjectNotSet);
    // Written on each call, not just on the one that loads the table.
    writeTrace(QStringLiteral("No of DB types is ") + QString::number(m_dictDrivers.get("Count").toLong()));
    return m_dictDrivers;
}

com::Variant VlWebCreateProjApp::getDBList() {
    writeTrace(QStringLiteral("Trying to retrieve the drivers "));
    return drivers().call("Keys");
}

// Hands out the kept dictionary itself, so an entry a caller adds or removes also changes what
// later calls return.
com::Ptr<com::Dispatchable> VlWebCreateProjApp::getDriversListAsDict() {
    return drivers().ptr();
}

com::SafeArray VlWebCreateProjApp::getTemplates() {
    if (!m_oTemplateMgr)
        m_oTemplateMgr = com::LateBound(com::createObject(kClsidTemplateManager));
    const com::LateBound list = m_oTemplateMgr.object("TemplateList");
    list.call("Refresh");
    const int32_t count = list.get("Count").toLong();
    // The bounds are inclusive, so the array has count + 1 elements and element 0 stays an empty
    // string: three templates give indexes 0 to 3, with names in 1 to 3.
    com::SafeArray names(com::VarType::String, {{0, count}});
    for (int32_t i = 1; i <= count; ++i)
        names.put({i}, list.object("Item", i).get("Name").toString());
    return names;
}

com::LateBound VlWebCreateProjApp::dsnDictionary(const QString& dbType) {
    const com::LateBound sources = newDictionary();
    for (const auto& [name, driver] : RegistryReader().values(kHkeyLocalMachine, kDataSourcesKey, kAccessRead))
        if (driver.contains(dbType, Qt::CaseInsensitive))
            sources.call("Add", name, driver);
    return sources;
}

com::Variant VlWebCreateProjApp::getDSNs(const QString& dbType) {
    return dsnDictionary(dbType).call("Keys");
}

com::Ptr<com::Dispatchable> VlWebCreateProjApp::getSQLServDSNs(const QString& dbType) {
    const com::LateBound result = newDictionary();
    RegistryReader registry;
    const com::SafeArray names = dsnDictionary(dbType).call("Keys").toArray();
    for (const com::Variant& name : names.values()) {
        // "No" stands when the source has no Trusted_Connection value; otherwise the stored text
        // is passed on, and the last match wins.
        QString trusted = QStringLiteral("No");
        for (const auto& [valueName, data] :
             registry.values(kHkeyLocalMachine, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\") + name.toString(), kAccessRead))
            if (valueName.contains(QStringLiteral("Trusted_Connection"), Qt::CaseInsensitive))
                trusted = data;
        result.call("Add", name, trusted);
    }
    return result.ptr();
}

const com::DispatchTable& VlWebCreateProjApp::dispatchTable() {
    using C = VlWebCreateProjApp;
    static const auto table = com::DispatchTable::of<C>(QStringLiteral("VlWebCreateProjApp"))
        .method("getDBList", &C::getDBList)
        .method("getDriversListAsDict", &C::getDriversListAsDict)
        .method("getTemplates", &C::getTemplates)
        .method("GetVeltraBinDirectory", &C::getVeltraBinDirectory)
        .method("GetDSNs", &C::getDSNs)
        .method("GetSQLServDSNs", &C::getSQLServDSNs)
        .method("setTrace", &C::setTrace);
    return table;
}

}  // namespace vlwebcreateproj
