/*
 * Calls that start at a tracker record follow one path: the record yields its session and user,
 * proxy IDs become GUIDs, the engine inside VeltraToolImpl does the work, and the changed lists
 * and report are copied back into the caller's variants. Association, removal and upgrade leave
 * the links unsaved until commit is called on the same tool. The two requirement refreshes bypass
 * that engine: they open the project by path and drive a separate link storage object, created on
 * first use and kept in m_linkStorage. Most members run inside a wrapper that turns a com::Error
 * into a return value.
 */
#include "veltratool.h"

#include "dovrelutil.h"
#include "entry.h"
#include "identities.h"
#include "integration.h"
#include "integrationmodule.h"
#include "main.h"
#include "requirementlookup.h"
#include "setupview.h"
#include "toolfactory.h"
#include "veltratoolimpl.h"

#include "com/activation.h"
#include "ui/services.h"
#include "ui/waitcursor.h"

#include <QScopeGuard>

namespace plexorintegration {

namespace {

constexpr const char* kUnit = "VeltraTool";
// These numbers also select the message text: a call without a record raises 22005, and its error
// argument then receives the module's text 22005.
constexpr int32_t kErrNoValue = 22005;
constexpr int32_t kErrNoRequirement = 22061;
constexpr int32_t kErrProjectNotOpened = 22207;
const QString kIntegrationVariable = QStringLiteral("DVI_Integration");

// The tracker side of a call: the record, its session and the tracker user (22005 without one).
struct TrackerSide {
    com::LateBound record;
    com::LateBound session;
    QString userName;
    QString password;
};

// The null check comes first because the session and the user are both read from the record. It
// raises instead of returning an empty side, so callers run it inside answering(), and `member`
// makes the error name the public method that was called.
TrackerSide trackerSide(const char* member, const com::Variant& value) {
    TrackerSide side;
    side.record = com::LateBound::of(value);
    if (!side.record)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), kErrNoValue);
    side.session = side.record.object(u"GetSession");
    common::dovrelutil::getDovrelInfos<IntegrationModule>(side.record.ptr(), side.userName, side.password);
    return side;
}

// A member that answers its failures: `error` gets the description and `failure` is returned.
template <class Result, class Body>
Result answering(com::Variant& error, Result failure, Body&& body) {
    // The cursor object spans both the body and the handler, so the wait cursor ends on a normal
    // return and on a failure alike.
    const ui::WaitCursor wait(ui::Services::current().cursor());
    try {
        // On this path `error` is not touched, so a body that has a report must store it itself.
        // An exception of another type than com::Error passes through to the caller.
        return body();
    } catch (const com::Error& e) {
        error = com::Variant(e.description());
        return failure;
    }
}

QString fieldText(const com::LateBound& record, const QString& field) {
    return record.object(u"GetFieldValue", field).call(u"GetValue").toString();
}

}  // namespace

VeltraTool::VeltraTool() : IdentityProperties(kVeltraToolIdentity, IntegrationModule::folder()) {
    IntegrationModule::requireMainThread();
    guarded(kUnit, "Class_Initialize", [&] {
        runMain();
        m_instance = IntegrationModule::nextInstanceNumber();
        m_impl = std::make_unique<VeltraToolImpl>();
    });
}

// The link storage is released before the implementation, explicitly and not just through the
// order in which the members are declared. The destructor also has to be defined here, where
// VeltraToolImpl is complete, because the header only forward-declares the type held by the
// unique_ptr.
VeltraTool::~VeltraTool() {
    m_linkStorage = {};
    m_impl.reset();
}

void VeltraTool::install() {
    // The factory makes a new VeltraTool on each call, so two tools share neither implementation
    // nor link storage.
    toolfactory::install(ToolKind::Veltra, [] { return com::Ptr<com::Dispatchable>(com::makeObject<VeltraTool>()); });
}

// A missing session or a null proxy gives false and leaves `guid` as it was. An ID the tracker
// itself rejects is different: its error is raised, which is why associateFromDovrel answers
// Error, not Empty, for a list such as "no such proxy,".
bool VeltraTool::getGUIDFromDBID(com::Variant& session, const QString& dbId, QString& guid) {
    return guarded(kUnit, "GetGUIDFromDBID", [&] {
        const com::LateBound tracker = com::LateBound::of(session);
        if (!tracker)
            return false;
        const com::LateBound proxy = tracker.object(u"GetEntity", mainText(kProxyRecordType), dbId);
        if (!proxy)
            return false;
        guid = fieldText(proxy, mainText(kProxyGuidField));
        return true;
    });
}

// Order and duplicates are kept, so "7,7" gives the same GUID twice. An ID without a proxy is
// skipped and makes the result false, but the loop goes on: for three IDs with the second missing,
// listGuids ends as the first and third GUIDs.
bool VeltraTool::getListGUIDsFromDBIDs(com::Variant& session, const QString& listDbIds, QString& listGuids) {
    return guarded(kUnit, "GetListGUIDsFromDBIDs", [&] {
        if (!com::LateBound::of(session))
            return false;
        com::Variant table;
        common::entry::getIDsList(listDbIds, Setup::kIdSeparator.toString(), table);
        listGuids.clear();
        bool all = true;
        // An empty ID list yields no array. That counts as success with no GUIDs, which lets a
        // record without links start its first association.
        if (!table.isArray())
            return true;
        for (const com::Variant& item : table.toArray().values()) {
            QString guid;
            if (!getGUIDFromDBID(session, item.toString(), guid)) {
                all = false;
                continue;
            }
            if (!listGuids.isEmpty())
                listGuids += Setup::kIdSeparator;
            listGuids += guid;
        }
        return all;
    });
}

Returns VeltraTool::associateFromDovrel(const com::Variant& record, const QString& attributeName,
                                        com::Variant& listDbIds, com::Variant& error) {
    IntegrationModule::requireMainThread();
    return answering(error, Returns::Error, [&] {
        TrackerSide side = trackerSide("AssociateFromDovrel", record);
        com::Variant session = side.session.variant();
        QString guids;
        // One unresolved ID stops the call before the engine runs, and the caller's list and error
        // text stay as they were.
        if (!getListGUIDsFromDBIDs(session, listDbIds.toString(), guids))
            return Returns::Empty;
        // `keys` goes in as the current proxy IDs, beside the matching GUIDs, and comes out as the
        // new list. Starting from an empty list and picking FEAT1 and FEAT2, it returns their two
        // proxy keys joined by a comma.
        QString keys = listDbIds.toString();
        QString report;
        com::Ptr<Setup> setup;
        const Returns result = m_impl->engine().associate(side.record.variant(), attributeName, 0, 0, 0, QString(),
                                                          QString(), side.userName, side.password, guids, keys,
                                                          report, setup);
        // List and report are copied back whatever the engine answered, so a non-empty `error`
        // does not by itself mean failure. Since other engine results become Cancel below, Error
        // reaches the caller just for a raised com::Error.
        listDbIds = com::Variant(keys);
        error = com::Variant(report);
        // The hooks act on OK and Cancel only.
        return result == Returns::OK ? Returns::OK : Returns::Cancel;
    });
}

void VeltraTool::refreshBothSides(const com::LateBound& session, const com::LateBound& requirement,
                                  const QString& dbId, bool fromYL) {
    // Created on the first refresh and reused by later ones, so a tool that never refreshes a
    // requirement does not need this class to be registered.
    if (!m_linkStorage)
        m_linkStorage = com::LateBound(com::createObject(u"PlexorLinkStorage.DVLinkStorage"));
    // One local variant is passed by reference to both refreshes: a key changed by the first call
    // is what the second one receives, while the caller's dbId stays untouched.
    com::Variant key(dbId);
    m_linkStorage.call(u"RefreshYLRequirement", session.variant(), requirement.variant(), com::Variant::byRef(key),
                       QString(), false);
    // The guard is in place before the variable is set, so "Running" is cleared even when the
    // second refresh raises. Left behind, it would stay in the tracker session after this call
    // ended.
    const auto reset = qScopeGuard([&] {
        if (fromYL)
            session.call(u"SetSessionVariable", kIntegrationVariable, QString());
    });
    if (fromYL)
        session.call(u"SetSessionVariable", kIntegrationVariable, QStringLiteral("Running"));
    // With fromYL the variable reads "Running" during this call but not during the first refresh
    // above, so moving the two calls changes what code in the session sees.
    m_linkStorage.call(u"RefreshDVRequirement", session.variant(), requirement.variant(), com::Variant::byRef(key),
                       QString(), fromYL, false);
}

// Both failures are raised, never returned as null, so callers can use the result directly but
// must catch com::Error. The project is checked before the GUID is looked up in it, which keeps
// the two reasons distinct.
com::LateBound VeltraTool::openRequirement(const char* member, const QString& projectPath, const QString& userName,
                                           const QString& password, const QString& requirementGuid) {
    const com::LateBound project = m_impl->getYLProject(projectPath, userName, password);
    if (!project)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), kErrProjectNotOpened);
    const com::LateBound requirement = requirementByGuid(project, requirementGuid);
    if (!requirement)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), kErrNoRequirement);
    return requirement;
}

bool VeltraTool::refreshRequirementFromDV(com::Variant& record, const QString& projectPath, const QString& userName,
                                          const QString& password, const QString& requirementGuid,
                                          com::Variant& error) {
    constexpr const char* kMember = "RefreshRequirementFromDV";
    IntegrationModule::requireMainThread();
    return answering(error, false, [&] {
        const com::LateBound entity = com::LateBound::of(record);
        if (!entity)
            common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, kMember), kErrNoValue);
        const com::LateBound requirement = openRequirement(kMember, projectPath, userName, password, requirementGuid);
        // The record's own dbid is passed where the placeholder refresh passes a proxy ID, so
        // `record` has to be the proxy, not a defect. False leaves the session variable alone.
        refreshBothSides(entity.object(u"GetSession"), requirement, fieldText(entity, QStringLiteral("dbid")), false);
        return true;
    });
}

bool VeltraTool::refreshReqFromPlaceholder(com::Variant& session, QString& dbId, const QString& projectPath,
                                           const QString& userName, const QString& password, com::Variant& error) {
    constexpr const char* kMember = "RefreshReqFromPlaceholder";
    IntegrationModule::requireMainThread();
    try {
        const com::LateBound tracker = com::LateBound::of(session);
        if (!tracker)
            common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, kMember), kErrNoValue);
        // The caller supplies just the proxy's ID; the requirement to open is found through the
        // GUID stored in that proxy, read before the project is opened.
        const QString guid =
            fieldText(tracker.object(u"GetEntity", mainText(kProxyRecordType), dbId), mainText(kProxyGuidField));
        const com::LateBound requirement = openRequirement(kMember, projectPath, userName, password, guid);
        refreshBothSides(tracker, requirement, dbId, true);
        return true;
    } catch (const com::Error& e) {
        error = com::Variant(e.description());
        return false;
    }
}

PropertiesResult VeltraTool::getProperties(com::Variant& record, const QString& attributeName, const QString& dbId,
                                           com::Variant& error) {
    IntegrationModule::requireMainThread();
    // The result is kept outside the body because the value returned through answering() is a
    // dummy 0. It stays Empty when the ID has no proxy and also when an error is raised; in the
    // second case `error` holds the description.
    PropertiesResult result = PropertiesResult::Empty;
    answering(error, 0, [&] {
        TrackerSide side = trackerSide("GetProperties", record);
        com::Variant session = side.session.variant();
        QString guid;
        if (!getGUIDFromDBID(session, dbId, guid))
            return 0;
        QString projectGuid;
        QString report;
        result = m_impl->engine().getProperties(side.record.variant(), attributeName, guid, QString(), QString(),
                                                side.userName, side.password, projectGuid, report);
        error = com::Variant(report);
        return 0;
    });
    return result;
}

PropertiesResult VeltraTool::getProperties2(const QString& projectPath, const QString& userName,
                                            const QString& password, const QString& requirementGuid, const QString&,
                                            com::Variant& error) {
    IntegrationModule::requireMainThread();
    // This test precedes the reset of `error`, so a call without a path leaves the caller's text
    // in place and opens no window.
    if (projectPath.isEmpty())
        return PropertiesResult::Empty;
    const ui::WaitCursor wait(ui::Services::current().cursor());
    error = com::Variant(QString());
    return m_impl->ylPropertiesDialog(projectPath, userName, password, requirementGuid);
}

bool VeltraTool::refresh(com::Variant& record, const QString& listDbIds, const QString& attributeName,
                         com::Variant& listDbIdsToRemove, com::Variant& error) {
    IntegrationModule::requireMainThread();
    return answering(error, false, [&] {
        TrackerSide side = trackerSide("Refresh", record);
        com::Variant session = side.session.variant();
        QString guids;
        if (!getListGUIDsFromDBIDs(session, listDbIds, guids))
            return false;
        // The engine gets the proxy IDs and their GUIDs side by side, plus the caller's removal
        // list to rewrite: a list that held "stale" comes back empty when nothing is to be
        // removed. If an ID does not resolve, this point is not reached and the list is unchanged.
        QString toRemove = listDbIdsToRemove.toString();
        QString report;
        const bool refreshed = m_impl->engine().refresh(side.record.variant(), listDbIds, guids, attributeName,
                                                        QString(), QString(), side.userName, side.password, toRemove,
                                                        report);
        listDbIdsToRemove = com::Variant(toRemove);
        error = com::Variant(report);
        return refreshed;
    });
}

bool VeltraTool::removeRequirement(com::Variant& record, const QString& attributeName, const QString& dbId,
                                   com::Variant& error) {
    IntegrationModule::requireMainThread();
    return answering(error, false, [&] {
        TrackerSide side = trackerSide("RemoveRequirement", record);
        com::Variant session = side.session.variant();
        QString guid;
        if (!getGUIDFromDBID(session, dbId, guid))
            return false;
        QString projectGuid;
        QString report;
        // The link is looked up by GUID, not by proxy ID. A true answer means the removal is
        // prepared; the requirement still lists the record until commit.
        const bool removed = m_impl->engine().removeAssociation(side.record.variant(), attributeName, guid, QString(),
                                                                QString(), side.userName, side.password, projectGuid,
                                                                report);
        error = com::Variant(report);
        return removed;
    });
}

// `list` is both input and output. Validate supplies proxy IDs, has them converted, and takes its
// answer from listDbIds; Upgrade already has GUIDs, skips the conversion, and takes its answer
// from `list`, which the engine cuts down to the GUIDs that stay.
Returns VeltraTool::validateList(const char* member, const com::Variant& record, const QString& attributeName,
                                 QString& list, QString& listDbIds, com::Variant& error, bool convert) {
    return answering(error, Returns::Error, [&] {
        TrackerSide side = trackerSide(member, record);
        if (convert) {
            com::Variant session = side.session.variant();
            QString guids;
            if (!getListGUIDsFromDBIDs(session, list, guids))
                return Returns::Empty;
            list = guids;
        }
        QString report;
        com::Ptr<Setup> setup;
        const Returns result = m_impl->engine().validate(side.record.variant(), attributeName, 0, 0, 0, QString(),
                                                         QString(), side.userName, side.password, list, listDbIds,
                                                         report, setup);
        error = com::Variant(report);
        return result;
    });
}

Returns VeltraTool::validate(const com::Variant& record, const QString& attributeName, com::Variant& listDbIds,
                             com::Variant& error) {
    IntegrationModule::requireMainThread();
    QString list = listDbIds.toString();
    QString checked;
    const Returns result = validateList("Validate", record, attributeName, list, checked, error, true);
    // After Error or Empty `checked` may never have been filled, and copying it would wipe the
    // caller's list. Cancel does copy, as the engine has then finished its check.
    if (result != Returns::Error && result != Returns::Empty)
        listDbIds = com::Variant(checked);
    return result;
}

Returns VeltraTool::upgrade(const com::Variant& record, const QString& attributeName, com::Variant& listGuids,
                            com::Variant& error) {
    IntegrationModule::requireMainThread();
    QString list = listGuids.toString();
    QString ignored;
    const Returns result = validateList("Upgrade", record, attributeName, list, ignored, error, false);
    // `list` began as the caller's own GUIDs, so it is never blank for want of an answer. Given
    // one existing and one unknown GUID, the call returns Cancel, the list keeps the first and
    // `error` names the second.
    if (result != Returns::Error)
        listGuids = com::Variant(list);
    return result;
}

bool VeltraTool::commit(com::Variant& value, com::Variant& error) {
    IntegrationModule::requireMainThread();
    // Cleared up front because answering() writes `error` only on failure; without this, a
    // successful commit would leave an older message that looks like a new one.
    error = com::Variant(QString());
    return answering(error, false, [&] {
        m_impl->commit(value);
        return true;
    });
}

bool VeltraTool::rollback(com::Variant& value, com::Variant& error) {
    IntegrationModule::requireMainThread();
    error = com::Variant(QString());
    return answering(error, false, [&] {
        m_impl->rollback(value);
        return true;
    });
}

bool VeltraTool::unload(com::Variant& error) {
    IntegrationModule::requireMainThread();
    error = com::Variant(QString());
    return answering(error, false, [&] {
        m_impl->toolUnload();
        return true;
    });
}

void VeltraTool::setIntegration(const com::Ptr<com::Dispatchable>& integration) {
    m_impl->engine().setIntegration(integration.query<Integration>());
}

const com::DispatchTable& VeltraTool::dispatchTable() {
    // Built once, on first use, and shared by all instances. The strings are the names that
    // late-bound callers look up at run time, so changing one breaks those callers without any
    // compile error.
    static auto table = [] {
        auto builder = com::DispatchTable::of<VeltraTool>(QStringLiteral("VeltraTool"))
                           .method("GetGUIDFromDBID", &VeltraTool::getGUIDFromDBID)
                           .method("GetListGUIDsFromDBIDs", &VeltraTool::getListGUIDsFromDBIDs)
                           .method("AssociateFromDovrel", &VeltraTool::associateFromDovrel)
                           .method("RefreshRequirementFromDV", &VeltraTool::refreshRequirementFromDV)
                           .method("RefreshReqFromPlaceholder", &VeltraTool::refreshReqFromPlaceholder)
                           .method("GetProperties", &VeltraTool::getProperties)
                           .method("GetProperties2", &VeltraTool::getProperties2)
                           .method("Refresh", &VeltraTool::refresh)
                           .method("RemoveRequirement", &VeltraTool::removeRequirement)
                           .method("Validate", &VeltraTool::validate)
                           .method("Upgrade", &VeltraTool::upgrade)
                           .method("Commit", &VeltraTool::commit)
                           .method("Rollback", &VeltraTool::rollback)
                           .method("Unload", &VeltraTool::unload)
                           .set("Integration", &VeltraTool::setIntegration);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorintegration
