#pragma once

#include "dovrel/dovrelsession.h"
#include "dovrel/dovrelstore.h"

#include "repository/testing/testdatabases.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dovrel::testing {

// A tracker database with the callers' schema for one test, registered in the database set
// "TestSet": users "alice" (super user) and "bob" with passwords, "guest" with an empty one.
class TrackerFixture {
public:
    static inline const QString kSet = QStringLiteral("TestSet");
    static inline const QString kDatabase = QStringLiteral("CQ");
    static inline const QString kPassword = QStringLiteral("Tr4cker-Pass");

    explicit TrackerFixture(repository::Engine engine, int32_t codePage = DovrelStore::kDefaultCodePage,
                            const QString& database = kDatabase);

    // A session of `user` (silent logon; throws its refusal).
    com::Ptr<DovrelSession> logon(const QString& user = QStringLiteral("alice"), const QString& password = kPassword) const;

    const repository::ConnectionSettings& settings() const { return m_settings; }
    DovrelStore& store() const { return *m_store; }

private:
    repository::testing::TestDatabases m_databases;
    repository::ConnectionSettings m_settings;
    std::shared_ptr<DovrelStore> m_store;
    QString m_database;
};

// A committed record of `type` with single field values (the name/value pairs given).
com::Ptr<DovrelEntity> commitRecord(DovrelSession& session, const QString& type,
                                    std::initializer_list<std::pair<const char*, QString>> values);
com::Ptr<DovrelEntity> commitRecord(DovrelSession& session, const QString& type,
                                    const std::vector<std::pair<const char*, QString>>& values);
QString fieldText(com::Dispatchable& record, const QString& field);
// The number of the com::Error `call` raises, 0 when it raises none.
int32_t errorNumberOf(const std::function<void()>& call);

}  // namespace dovrel::testing
