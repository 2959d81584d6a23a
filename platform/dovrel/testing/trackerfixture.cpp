/*
 * Builds a ready tracker database for a test and gives shortcuts for logging on, committing
 * records and reading fields. Refusals that the tracker returns as text become com::Error here, so
 * a refused step cannot pass unnoticed.
 */
#include "dovrel/testing/trackerfixture.h"

#include "dovrel/databasesets.h"
#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/logonwindow.h"
#include "dovrel/trackerschema.h"

#include "com/error.h"

namespace dovrel::testing {

TrackerFixture::TrackerFixture(repository::Engine engine, int32_t codePage, const QString& database)
    : m_settings(m_databases.newSettings(engine)), m_database(database) {
    m_store = DovrelStore::create(m_settings, database, kSet, codePage);
    // The schema goes first because each addUser also inserts a record of the "users" type.
    // Registration comes last, when the database is complete.
    trackerschema::write(*m_store);
    trackerschema::addUser(*m_store, QStringLiteral("alice"), kPassword, true);
    trackerschema::addUser(*m_store, QStringLiteral("bob"), kPassword, false);
    trackerschema::addUser(*m_store, QStringLiteral("guest"), QString(), false);
    databasesets::registerDatabase(kSet, database, m_settings);
}

com::Ptr<DovrelSession> TrackerFixture::logon(const QString& user, const QString& password) const {
    auto result = DovrelApplication::tryLogon(kSet, {user, password, m_database});
    // The result holds either a refusal text or a session; throwing the refusal spares callers the
    // distinction.
    if (const auto* refusal = std::get_if<QString>(&result))
        throw com::Error(int32_t(0x80004005), QStringLiteral("Dovrel"), *refusal);
    return std::get<com::Ptr<DovrelSession>>(result);
}

com::Ptr<DovrelEntity> commitRecord(DovrelSession& session, const QString& type,
                                    std::initializer_list<std::pair<const char*, QString>> values) {
    return commitRecord(session, type, std::vector<std::pair<const char*, QString>>(values));
}

com::Ptr<DovrelEntity> commitRecord(DovrelSession& session, const QString& type,
                                    const std::vector<std::pair<const char*, QString>>& values) {
    com::Ptr<DovrelEntity> record = session.buildEntity(type);
    // Fields are set in the order given, and a non-empty answer is a refusal. Throwing on it skips
    // the commit below.
    for (const auto& [field, value] : values) {
        const QString refusal = record->setFieldValue(QString::fromLatin1(field), com::Variant(value));
        if (!refusal.isEmpty())
            throw com::Error(1, QStringLiteral("fixture"), refusal);
    }
    record->commit();
    return record;
}

QString fieldText(com::Dispatchable& record, const QString& field) {
    // Both calls go by name through the dispatch interface: GetFieldValue gives an object, whose
    // GetValue gives the text.
    const auto info = com::callMethod(record, "GetFieldValue", field).toObject();
    return com::callMethod(*info, "GetValue").toString();
}

int32_t errorNumberOf(const std::function<void()>& call) {
    try {
        // Exceptions of other types pass through to the test.
        call();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

}  // namespace dovrel::testing
