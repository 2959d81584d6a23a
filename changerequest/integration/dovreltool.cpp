/*
 * Takes automation calls about requirements and their attribute values, finds the repository
 * project and user behind them, and hands the work to DovrelToolImpl or its engine. The members
 * that associate, view, create and refresh check the thread first, then the argument and its key,
 * then read a RepositorySide, and only then call the implementation. Errors leave by two routes:
 * failingCall copies the description to `error` and raises again, while answering copies it and
 * returns a failure value. Commit, rollback and unload are passed straight on.
 */
#include "dovreltool.h"

#include "dovreltoolimpl.h"
#include "identities.h"
#include "integration.h"
#include "integrationmodule.h"
#include "main.h"
#include "setupview.h"
#include "toolfactory.h"
#include "veltrautil.h"

#include "com/latebound.h"

namespace plexorintegration {

namespace {

constexpr const char* kUnit = "DovrelTool";
constexpr int32_t kErrNoValue = 22005;
constexpr int32_t kErrNegativeKey = 22021;

// The administration project, user and (always empty) password of a repository project.
struct RepositorySide {
    QString projectName;
    QString projectPath;
    QString userName;
    QString password;
};

// Check 1: the object is there (22005).
com::Ptr<com::Dispatchable> checkedObject(const char* member, const com::Variant& value) {
    // A variant that holds no object and one that holds a null reference both end as null here, so
    // a single test raises the same error for either.
    const com::Ptr<com::Dispatchable> object = value.isObject() ? value.toObject() : nullptr;
    if (!object)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), kErrNoValue);
    return object;
}

// Check 2: the requirement has a key of 0 or more (22021).
void checkKey(const char* member, const com::Ptr<com::Dispatchable>& requirement) {
    // The limit lies below zero: key 0 passes and -1 raises. The key is read late-bound, so this
    // works for whatever requirement object the caller holds.
    if (com::getProperty(*requirement, u"Key").toLong() < 0)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), kErrNegativeKey);
}

// Finds the repository side starting from an attribute value; the helper fills the four strings
// through its reference arguments.
RepositorySide fromAttrValue(const com::Ptr<com::Dispatchable>& attrValue) {
    RepositorySide side;
    common::veltrautil::getVeltraInfosFromAttrValue<IntegrationModule>(attrValue, side.projectName, side.projectPath,
                                                                       side.userName, side.password);
    return side;
}

// The same four strings found from a project, for members that are given a requirement or a
// project and have no attribute value to start from.
RepositorySide fromProject(const com::Ptr<com::Dispatchable>& project) {
    RepositorySide side;
    common::veltrautil::getVeltraInfos<IntegrationModule>(project, side.projectName, side.projectPath, side.userName,
                                                          side.password);
    return side;
}

// An attribute value passing both checks, with its repository side.
std::pair<com::Ptr<com::Dispatchable>, RepositorySide> checkedAttrValue(const char* member, const com::Variant& value) {
    // The order matters. The object has to be known to exist before its Requirement property is
    // read, and the key is checked before any project details are looked up, so a refused value
    // costs no further work.
    const com::Ptr<com::Dispatchable> attrValue = checkedObject(member, value);
    checkKey(member, com::getProperty(*attrValue, u"Requirement").toObject());
    return {attrValue, fromAttrValue(attrValue)};
}

// The failure path of the members that fail the call: the description goes to `error`.
template <class Body>
decltype(auto) failingCall(const char* member, QString& error, Body&& body) {
    // The inner catch runs before guarded sees the error, so the caller's `error` holds the plain
    // description while the call still fails. Exceptions other than com::Error pass the inner
    // catch without touching `error`.
    return guarded(kUnit, member, [&] {
        try {
            return body();
        } catch (const com::Error& e) {
            error = e.description();
            // Raises the same error again, keeping its number and source for guarded to work with.
            throw;
        }
    });
}

// The failure path of the members that answer a failure: the description goes to `error`.
template <class Result, class Body>
Result answering(QString& error, Result failure, Body&& body) {
    // Turns a com::Error into an ordinary answer: with `failure` set to false the caller gets
    // false and the text, and no error is raised. When the body succeeds, `error` is not written
    // here.
    try {
        return body();
    } catch (const com::Error& e) {
        error = e.description();
        return failure;
    }
}

}  // namespace

// The thread check stands outside guarded, so its error is not reported as one of
// Class_Initialize. The implementation is made last, after runMain and the instance number.
DovrelTool::DovrelTool() : IdentityProperties(kDovrelToolIdentity, IntegrationModule::folder()) {
    IntegrationModule::requireMainThread();
    guarded(kUnit, "Class_Initialize", [&] {
        runMain();
        m_instance = IntegrationModule::nextInstanceNumber();
        m_impl = std::make_unique<DovrelToolImpl>();
    });
}

// Defined here, where DovrelToolImpl is a complete type, because destroying the owned
// implementation needs its full definition.
DovrelTool::~DovrelTool() = default;

void DovrelTool::install() {
    // Hands the factory a way to make the tool and not a finished one, so no DovrelTool is
    // constructed by installing it.
    toolfactory::install(ToolKind::Dovrel, [] { return com::Ptr<com::Dispatchable>(com::makeObject<DovrelTool>()); });
}

// Links the attribute value through the engine, which writes `returnValue` and `error` directly.
// The project GUID and the Setup object are arguments the engine's call requires; this interface
// has no place for them, so they end with the call.
Returns DovrelTool::associateFromVeltra(const com::Variant& attrValue, int32_t hwnd, int32_t top, int32_t left,
                                        QString& returnValue, QString& error) {
    constexpr const char* kMember = "AssociateFromVeltra";
    IntegrationModule::requireMainThread();
    return failingCall(kMember, error, [&] {
        auto [value, side] = checkedAttrValue(kMember, attrValue);
        QString projectGuid;
        com::Ptr<Setup> setup;
        return m_impl->engine().associate(com::Variant(value), QString(), hwnd, top, left, side.projectName,
                                          side.projectPath, side.userName, side.password, returnValue, projectGuid,
                                          error, setup);
    });
}

// The answer is an empty variant on success, so a caller learns of a failure from the raised error
// and the text in `error`.
com::Variant DovrelTool::viewDVRequirement(const com::Variant& attrValue, int32_t dbId, QString& error) {
    constexpr const char* kMember = "ViewDVRequirement";
    IntegrationModule::requireMainThread();
    return failingCall(kMember, error, [&] {
        const auto [value, side] = checkedAttrValue(kMember, attrValue);
        m_impl->viewDVRequirement(dbId, side.projectName, side.projectPath, side.userName, side.password);
        return com::Variant();
    });
}

// There are two kinds of failure. An error raised on the way fails the call, but a false answer or
// a missing proxy gives Returns::Error with no text added here. On success `returnValue` is the
// new record's display number in decimal, so 42 becomes "42". A missing `web` counts as false.
Returns DovrelTool::createFromVeltra(const com::Variant& attrValue, QString& returnValue, QString& error,
                                     std::optional<bool> web) {
    constexpr const char* kMember = "CreateFromVeltra";
    IntegrationModule::requireMainThread();
    return failingCall(kMember, error, [&] {
        const auto [value, side] = checkedAttrValue(kMember, attrValue);
        com::Ptr<com::Dispatchable> proxy;
        if (!m_impl->createFromVeltra(proxy, value, side.projectName, side.projectPath, side.userName, side.password,
                                      web.value_or(false)) ||
            !proxy)
            return Returns::Error;
        returnValue = QString::number(com::callMethod(*proxy, u"DisplayNumber").toLong());
        return Returns::OK;
    });
}

// Works like createFromVeltra but in a session the caller already has, so only the project name is
// passed on and the path, user and password are not.
Returns DovrelTool::createDVReqWithSession(const com::Variant& attrValue, QString& returnValue, QString& error,
                                           const com::Ptr<com::Dispatchable>& session) {
    constexpr const char* kMember = "CreateDVReqWithSession";
    IntegrationModule::requireMainThread();
    return failingCall(kMember, error, [&] {
        const auto [value, side] = checkedAttrValue(kMember, attrValue);
        com::Ptr<com::Dispatchable> proxy;
        if (!m_impl->createDVReqWithSession(proxy, value, side.projectName, session) || !proxy)
            return Returns::Error;
        returnValue = QString::number(com::callMethod(*proxy, u"DisplayNumber").toLong());
        return Returns::OK;
    });
}

// Starts from the requirement itself, so the object and key checks apply to it directly and the
// repository side comes from its Project property.
RefreshReturn DovrelTool::refreshRequirementFromYL(const com::Variant& requirement, QString& error,
                                                   std::optional<bool> web) {
    constexpr const char* kMember = "RefreshRequirementFromYL";
    IntegrationModule::requireMainThread();
    return failingCall(kMember, error, [&] {
        const com::Ptr<com::Dispatchable> record = checkedObject(kMember, requirement);
        checkKey(kMember, record);
        const RepositorySide side = fromProject(com::getProperty(*record, u"Project").toObject());
        return m_impl->refreshRequirementFromYL(record, QString(), side.projectName, side.projectPath, side.userName,
                                                side.password, web.value_or(false));
    });
}

// A project argument that is no object is passed on as null. An error from either step makes the
// answer false, with the description in `error`.
bool DovrelTool::getDVInfo(com::Variant& project, QString& dvSchema, QString& dvDatabase, QString& error) {
    IntegrationModule::requireMainThread();
    return answering(error, false, [&] {
        const RepositorySide side = fromProject(project.isObject() ? project.toObject() : nullptr);
        return m_impl->getDVInfo(side.projectName, side.projectPath, dvSchema, dvDatabase);
    });
}

bool DovrelTool::dvLogon(QString& dvSchema, QString& dvDatabase, QString& userName, QString& password,
                         com::Variant& error) {
    IntegrationModule::requireMainThread();
    // The caller's `error` is a variant, while answering fills a string, so the text is collected
    // here first. The variant is written only after a failed logon; if logon2Silent answers false
    // without raising, it receives an empty string.
    QString description;
    const bool loggedOn = answering(description, false, [&] {
        return m_impl->logon2Silent(dvSchema, dvDatabase, userName, password);
    });
    if (!loggedOn)
        error = com::Variant(description);
    return loggedOn;
}

// Only the presence of the object is checked, not its key. The four unnamed strings are accepted
// to fit the call but not used: project and user come from the attribute value. Both a missing
// object and a failed validation step come back as Returns::Error with a text and do not raise.
Returns DovrelTool::validate(const com::Variant& attrValue, int32_t hwnd, int32_t top, int32_t left, const QString&,
                             const QString&, const QString&, const QString&, QString& returnValue, QString& error) {
    constexpr const char* kMember = "Validate";
    IntegrationModule::requireMainThread();
    return answering(error, Returns::Error, [&] {
        const com::Ptr<com::Dispatchable> value = checkedObject(kMember, attrValue);
        RepositorySide side = fromAttrValue(value);
        QString listDbIds;
        com::Ptr<Setup> setup;
        return m_impl->toolValidate(com::Variant(value), QString(), hwnd, top, left, side.projectName,
                                    side.projectPath, side.userName, side.password, returnValue, listDbIds, error,
                                    setup);
    });
}

// These three add no error handling of their own, so whatever the implementation raises reaches
// the caller as it is.
void DovrelTool::commit(com::Variant& value) { m_impl->commit(value); }
void DovrelTool::rollback(com::Variant& value) { m_impl->rollback(value); }
void DovrelTool::unload() { m_impl->toolUnload(); }

void DovrelTool::setIntegration(const com::Ptr<com::Dispatchable>& integration) {
    // The object is asked for its Integration interface, since the engine works with that type and
    // not with a general automation object.
    m_impl->engine().setIntegration(integration.query<Integration>());
}

// This member is not in the dispatch table below, so it is for C++ callers. The implementation's
// number is reduced to a yes or no: zero is false and anything else true.
bool DovrelTool::refreshRequirement(const com::Ptr<com::Dispatchable>& session,
                                    const com::Ptr<com::Dispatchable>& requirement, QString& dbId,
                                    const QString& logFile) {
    return m_impl->refreshRequirement(session, requirement, dbId, logFile, false) != 0;
}

const com::DispatchTable& DovrelTool::dispatchTable() {
    // Built on the first call and shared by all instances afterwards. The names are what
    // late-bound clients call, so renaming a C++ method is harmless while changing a text here
    // breaks them.
    static auto table = [] {
        auto builder = com::DispatchTable::of<DovrelTool>(QStringLiteral("DovrelTool"))
                           .method("AssociateFromVeltra", &DovrelTool::associateFromVeltra)
                           .method("ViewDVRequirement", &DovrelTool::viewDVRequirement)
                           .method("CreateFromVeltra", &DovrelTool::createFromVeltra)
                           .method("CreateDVReqWithSession", &DovrelTool::createDVReqWithSession)
                           .method("RefreshRequirementFromYL", &DovrelTool::refreshRequirementFromYL)
                           .method("GetDVInfo", &DovrelTool::getDVInfo)
                           .method("DVLogon", &DovrelTool::dvLogon)
                           .method("Validate", &DovrelTool::validate)
                           .method("Commit", &DovrelTool::commit)
                           .method("Rollback", &DovrelTool::rollback)
                           .method("Unload", &DovrelTool::unload)
                           .set("Integration", &DovrelTool::setIntegration);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorintegration
