#pragma once

#include "dovrel/dovrelstore.h"

#include "com/dispatch.h"

#include <QHash>

#include <memory>
#include <vector>

namespace dovrel {

class DovrelEntity;

// A logged-on user's session on one tracker database: records, queries, schema, packages and
// the session's named variables (texts or objects, kept as long as the session).
class DovrelSession final : public com::AutomationObject<DovrelSession> {
public:
    DovrelSession(std::shared_ptr<DovrelStore> store, UserAccount user);

    com::Ptr<DovrelEntity> getEntity(const QString& type, const QString& displayName);
    com::Ptr<DovrelEntity> getEntityByNumber(const QString& type, int32_t dbid);
    com::Ptr<DovrelEntity> buildEntity(const QString& type);
    void editEntity(com::Ptr<com::Dispatchable> record, const QString& action);
    QString deleteEntity(com::Ptr<com::Dispatchable> record, const QString& action);
    com::Ptr<com::Dispatchable> buildQuery(const QString& type);
    com::Ptr<com::Dispatchable> buildResultSet(com::Ptr<com::Dispatchable> query);
    com::Ptr<com::Dispatchable> getSessionDatabase();
    QString getUserLoginName() const;
    com::Ptr<com::Dispatchable> getInstalledPackages();
    bool hasSessionVariable(const QString& name) const;
    com::Variant getSessionVariable(const QString& name) const;
    void setSessionVariable(const QString& name, const com::Variant& value);
    com::Variant entityDefNames() const;
    com::Ptr<com::Dispatchable> entityDefByName(const QString& name);
    void endSession();
    bool isUserAllowed() const;
    bool isClientCodePageCompatibleWithDVDataCodePage() const;
    QString getDVDataCodePage() const;
    QString getClientCodePage() const;

    static const com::DispatchTable& dispatchTable();

    // For the session's records.
    DovrelStore& store() const;
    const RecordType& requireType(const QString& type) const;
    void enter(const char* member) const;
    // The records this session holds open for editing: GetEntity answers such a record itself,
    // with its edit, rather than a fresh copy.
    void rememberOpen(DovrelEntity& record);
    void forgetOpen(const DovrelEntity& record);

private:
    std::vector<DovrelEntity*> m_open;  // not owned: each record removes itself
    std::shared_ptr<DovrelStore> m_store;
    UserAccount m_user;
    QHash<QString, com::Variant> m_variables;
};

// The C++ object behind a late-bound argument of ours, or error 13.
template <class T>
T& implementation(const com::Ptr<com::Dispatchable>& object) {
    if (auto* typed = dynamic_cast<T*>(object.get()))
        return *typed;
    throw com::Error(com::kErrTypeMismatch);
}

}  // namespace dovrel
