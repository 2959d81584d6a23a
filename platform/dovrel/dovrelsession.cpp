/*
 * Implements the session object through which automation callers read, create, edit and delete
 * records, build queries and keep variables. Its public members begin with enter(), which lets the
 * fault switches act and raises once the session has ended; EndSession alone goes to the fault
 * switches directly. After that check members use m_store without testing it again. Records get a
 * pointer back to the session and come back through store(), requireType() and the list of open
 * records, while queries and result sets share the store itself.
 */
#include "dovrel/dovrelsession.h"

#include "dovrel/dovreldatabase.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelentitydef.h"
#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelfieldinfo.h"
#include "dovrel/dovrelhooks.h"
#include "dovrel/dovrelquerydef.h"
#include "dovrel/dovrelresultset.h"
#include "dovrel/itemlist.h"

#include "win/codepage.h"

#include <algorithm>

namespace dovrel {

DovrelSession::DovrelSession(std::shared_ptr<DovrelStore> store, UserAccount user)
    : m_store(std::move(store)), m_user(std::move(user)) {}

// The fault switches come first, so an injected error wins even over "The session has ended". The
// member name is read as Latin-1 and is what a fault is registered under.
void DovrelSession::enter(const char* member) const {
    DovrelFaults::instance().enter(QLatin1StringView(member));
    if (!m_store)
        raise(dverr::Failure, QStringLiteral("The session has ended."));
}

// Makes the same check as enter() but reports no call to the fault switches, so internal lookups
// don't shift the count at which a fault is due.
DovrelStore& DovrelSession::store() const {
    if (!m_store)
        raise(dverr::Failure, QStringLiteral("The session has ended."));
    return *m_store;
}

// The reference points to the store's own type, so it must not be used after the store is gone.
const RecordType& DovrelSession::requireType(const QString& type) const {
    const RecordType* found = store().recordType(type);
    if (!found)
        raise(dverr::RecordTypeUnknown, QStringLiteral("The record type %1 is not known.").arg(type));
    return *found;
}

com::Ptr<DovrelEntity> DovrelSession::getEntity(const QString& type, const QString& displayName) {
    enter("GetEntity");
    requireType(type);
    // Open records are searched before the store, comparing type and display name exactly. Without
    // this step a caller would get the stored state instead of the edit in progress.
    for (DovrelEntity* open : m_open) {
        if (open->getEntityDefName() == type && open->record().displayName == displayName)
            return com::Ptr<DovrelEntity>(open);
    }
    auto record = m_store->byDisplayName(type, displayName);
    if (!record)
        raise(dverr::RecordMissing, QStringLiteral("There is no %1 record %2.").arg(type, displayName));
    // The last argument is false for a record read from the store and true for one that
    // buildEntity starts.
    return com::makeObject<DovrelEntity>(com::Ptr<DovrelSession>(this), std::move(*record), false);
}

// Adding a record twice has no effect, so its address is in the list once at most.
void DovrelSession::rememberOpen(DovrelEntity& record) {
    if (std::find(m_open.begin(), m_open.end(), &record) == m_open.end())
        m_open.push_back(&record);
}

void DovrelSession::forgetOpen(const DovrelEntity& record) {
    // Does nothing if the record isn't listed, so callers needn't know whether it was open.
    m_open.erase(std::remove(m_open.begin(), m_open.end(), &record), m_open.end());
}

com::Ptr<DovrelEntity> DovrelSession::getEntityByNumber(const QString& type, int32_t dbid) {
    enter("GetEntityByNumber");
    requireType(type);
    auto record = m_store->byDbId(type, dbid);
    if (!record)
        raise(dverr::NumberMissing, QStringLiteral("There is no %1 record number %2.").arg(type).arg(dbid));
    return com::makeObject<DovrelEntity>(com::Ptr<DovrelSession>(this), std::move(*record), false);
}

com::Ptr<DovrelEntity> DovrelSession::buildEntity(const QString& type) {
    enter("BuildEntity");
    StoredRecord record;
    // Takes the name from the type that was found, which also makes an unknown type raise before
    // any record is made.
    record.type = requireType(type).name;
    return com::makeObject<DovrelEntity>(com::Ptr<DovrelSession>(this), std::move(record), true);
}

// Checks in a fixed order: an object that isn't one of our records gives error 13, then an unknown
// type raises, then an unsuitable action, then a lock. The record is opened once all of them have
// passed.
void DovrelSession::editEntity(com::Ptr<com::Dispatchable> object, const QString& action) {
    enter("EditEntity");
    DovrelEntity& record = implementation<DovrelEntity>(object);
    const RecordType& type = requireType(record.getEntityDefName());
    const ActionDef* found = type.action(action);
    // A delete action is refused here although it exists; it goes through deleteEntity.
    if (!found || found->kind == kActionDelete)
        raise(dverr::NotOpenable, QStringLiteral("The record type %1 has no action %2 that changes records.").arg(type.name, action));
    if (DovrelFaults::instance().recordLocked())
        raise(dverr::NotOpenable, QStringLiteral("The record %1 is locked.").arg(record.record().displayName));
    record.openForChanges(action);
}

// Reports a refusal as the answered text, and success as an empty text, so callers must look at
// the result. A wrong object, an unknown type or an ended session still raises.
QString DovrelSession::deleteEntity(com::Ptr<com::Dispatchable> object, const QString& action) {
    enter("DeleteEntity");
    DovrelEntity& record = implementation<DovrelEntity>(object);
    const RecordType& type = requireType(record.getEntityDefName());
    const ActionDef* found = type.action(action);
    if (!found || found->kind != kActionDelete)
        return QStringLiteral("The record type %1 has no action %2 that deletes records.").arg(type.name, action);
    // The hooks run before the removal, while the record is still in the store for them to look
    // at.
    DovrelHooks::run(type.name, HookEvent::Delete, *this, record);
    if (!m_store->remove(record.record()))
        return QStringLiteral("The record %1 was changed or deleted by another user since it was read.")
            .arg(record.record().displayName);
    // Done after the removal has succeeded. Otherwise getEntity would go on answering the deleted
    // record from the open list.
    forgetOpen(record);
    return {};
}

com::Ptr<com::Dispatchable> DovrelSession::buildQuery(const QString& type) {
    enter("BuildQuery");
    // The store is passed along because the query keeps a pointer to the type inside it; the query
    // therefore outlives EndSession.
    return com::makeObject<DovrelQueryDef>(m_store, requireType(type));
}

com::Ptr<com::Dispatchable> DovrelSession::buildResultSet(com::Ptr<com::Dispatchable> query) {
    enter("BuildResultSet");
    // The spec is copied now, so columns or filters added to the query later don't reach this
    // result set.
    return com::makeObject<DovrelResultSet>(m_store, implementation<DovrelQueryDef>(query).spec());
}

com::Ptr<com::Dispatchable> DovrelSession::getSessionDatabase() {
    enter("GetSessionDatabase");
    return com::makeObject<DovrelDatabase>(m_store->name(), m_store->databaseSet());
}

QString DovrelSession::getUserLoginName() const {
    enter("GetUserLoginName");
    return m_user.login;
}

com::Ptr<com::Dispatchable> DovrelSession::getInstalledPackages() {
    enter("GetInstalledPackages");
    std::vector<com::Variant> packages;
    // Wraps each package in an object of its own, in the store's order.
    for (Package& package : m_store->packages())
        packages.emplace_back(com::makeObject<DovrelPackage>(std::move(package)));
    return com::makeObject<ItemList>(std::move(packages));
}

bool DovrelSession::hasSessionVariable(const QString& name) const {
    enter("HasSessionVariable");
    return m_variables.contains(name);
}

com::Variant DovrelSession::getSessionVariable(const QString& name) const {
    enter("GetSessionVariable");
    // An unknown name gives an empty Variant rather than an error; hasSessionVariable tells it
    // apart from a variable that was set to an empty value.
    return m_variables.value(name);
}

void DovrelSession::setSessionVariable(const QString& name, const com::Variant& value) {
    enter("SetSessionVariable");
    // Replaces an earlier value of the same name. Names are case-sensitive, and setting an empty
    // text keeps the name in the table.
    m_variables.insert(name, value.value());
}

com::Variant DovrelSession::entityDefNames() const {
    enter("EntityDefNames");
    return textArray(m_store->recordTypeNames());
}

com::Ptr<com::Dispatchable> DovrelSession::entityDefByName(const QString& name) {
    enter("EntityDefByName");
    // Ignores case and answers Nothing for an unknown name, where requireType raises.
    const RecordType* type = m_store->recordType(name, Qt::CaseInsensitive);
    if (!type)
        return {};
    return com::makeObject<DovrelEntityDef>(com::Ptr<DovrelSession>(this), *type);
}

// Doesn't use the session's own enter(), so ending a session twice raises no "has ended" error.
void DovrelSession::endSession() {
    DovrelFaults::instance().enter(QStringLiteral("EndSession"));
    // Releases the objects held as variables. A session stored in its own variable would otherwise
    // keep itself alive.
    m_variables.clear();
    // Gives up this session's share alone: queries and result sets made earlier have their own and
    // keep the store open.
    m_store.reset();
}

bool DovrelSession::isUserAllowed() const {
    enter("IsUserAllowed");
    return m_user.allowed;
}

bool DovrelSession::isClientCodePageCompatibleWithDVDataCodePage() const {
    enter("IsClientCodePageCompatibleWithDVDataCodePage");
    // Compatible means the same number; there is no allowance for one code page containing
    // another.
    return m_store->dataCodePage() == win::ansiCodePage();
}

QString DovrelSession::getDVDataCodePage() const {
    enter("GetDVDataCodePage");
    return QString::number(m_store->dataCodePage());
}

QString DovrelSession::getClientCodePage() const {
    enter("GetClientCodePage");
    return QString::number(win::ansiCodePage());
}

// The numbers are a contract with callers that bind by id, so an existing one must not change.
// They are particular to a class: 9 is EditEntity here but BuildField on a query.
const com::DispatchTable& DovrelSession::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelSession>(QStringLiteral("DovrelSession"))
        .method("EntityDefNames", &DovrelSession::entityDefNames, 5)
        .method("BuildEntity", &DovrelSession::buildEntity, 8)
        .method("EditEntity", &DovrelSession::editEntity, 9)
        .method("BuildResultSet", &DovrelSession::buildResultSet, 10)
        .method("GetEntity", &DovrelSession::getEntity, 12)
        .method("GetEntityByNumber", &DovrelSession::getEntityByNumber, 13)
        .method("EntityDefByName", &DovrelSession::entityDefByName, 15)
        .method("BuildQuery", &DovrelSession::buildQuery, 30)
        .method("GetSessionDatabase", &DovrelSession::getSessionDatabase, 31)
        .method("DeleteEntity", &DovrelSession::deleteEntity, 41)
        .method("SetSessionVariable", &DovrelSession::setSessionVariable, 42)
        .method("GetInstalledPackages", &DovrelSession::getInstalledPackages, 52)
        .method("EndSession", &DovrelSession::endSession, 54)
        .method("IsUserAllowed", &DovrelSession::isUserAllowed, 64)
        .method("GetUserLoginName", &DovrelSession::getUserLoginName, 100)
        .method("HasSessionVariable", &DovrelSession::hasSessionVariable, 201)
        .method("GetSessionVariable", &DovrelSession::getSessionVariable, 202)
        .method("IsClientCodePageCompatibleWithDVDataCodePage",
                &DovrelSession::isClientCodePageCompatibleWithDVDataCodePage, 203)
        .method("GetDVDataCodePage", &DovrelSession::getDVDataCodePage, 204)
        .method("GetClientCodePage", &DovrelSession::getClientCodePage, 205);
    return table;
}

}  // namespace dovrel
