#pragma once

#include "dovrel/dovrelstore.h"

#include "com/dispatch.h"


namespace dovrel {

// The session's database: its name and its database set's.
class DovrelDatabase final : public com::AutomationObject<DovrelDatabase> {
public:
    DovrelDatabase(QString name, QString databaseSet) : m_name(std::move(name)), m_set(std::move(databaseSet)) {}
    QString getDatabaseName() const { return m_name; }
    QString getDatabaseSetName() const { return m_set; }
    static const com::DispatchTable& dispatchTable();

private:
    QString m_name;
    QString m_set;
};

// An installed schema package: its name and revision text ("n.n[.n…][ text]").
class DovrelPackage final : public com::AutomationObject<DovrelPackage> {
public:
    explicit DovrelPackage(Package package) : m_package(std::move(package)) {}
    QString name() const { return m_package.name; }
    QString revision() const { return m_package.revision; }
    static const com::DispatchTable& dispatchTable();

private:
    Package m_package;
};

}  // namespace dovrel
