/*
 * Logs a user on to a database and wraps the session in a DovrelLogon. logon turns its loosely
 * typed arguments into a set name and Credentials, then relies on tryLogon either way: once
 * without the dialog, where a failure message is raised as an error, or as the callback of
 * LogonWindow, which receives the message instead. tryLogon gets the connection from databasesets,
 * opens the store and checks the account.
 */
#include "dovrel/dovrelapplication.h"

#include "dovrel/databasesets.h"
#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrellogon.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/logonwindow.h"

#include "repository/model/passwordform.h"

#include "com/error.h"

namespace dovrel {
namespace {

// Empty, missing and Null arguments all read as empty text, so a caller may leave them out.
QString textOf(const com::Variant& v) {
    const com::Variant& value = v.value();
    return value.isEmpty() || value.isMissing() || value.isNull() ? QString() : value.toString();
}

// Text counts as false when it is empty, "0" or "False" in any case. Any other text is true, even
// "no".
bool flagOf(const com::Variant& v) {
    const com::Variant& value = v.value();
    if (value.isEmpty() || value.isMissing() || value.isNull())
        return false;
    if (value.type() == com::VarType::String)
        return !value.toString().isEmpty() && value.toString() != QLatin1String("0")
               && value.toString().compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
    return value.toBool();
}

// One wording for an unknown user and a wrong password, so the answer does not tell which of them
// failed.
const QString kRefused = QStringLiteral("The user name or password is not valid.");

}  // namespace

DovrelApplication::DovrelApplication() {
    // Thrown from the constructor, so no application object comes into being.
    if (const auto& failure = DovrelFaults::instance().creationFailure())
        throw com::Error(*failure);
}

std::variant<com::Ptr<DovrelSession>, QString> DovrelApplication::tryLogon(const QString& databaseSet,
                                                                           const Credentials& credentials) {
    if (DovrelFaults::instance().logonRefused())
        return kRefused;
    const auto settings = databasesets::connection(databaseSet, credentials.database);
    if (!settings)
        return QStringLiteral("The database set %1 has no database %2.").arg(databaseSet, credentials.database);
    std::shared_ptr<DovrelStore> store;
    // Only com::Error becomes a message; any other exception passes on to the caller.
    try {
        store = DovrelStore::open(*settings);
    } catch (const com::Error& e) {
        return QStringLiteral("The database %1 cannot be opened: %2").arg(credentials.database, e.description());
    }
    // The account may be absent, so the condition below has to test it before it reads the
    // verifier.
    const auto account = store->user(credentials.user);
    // An account's password is checked against its salted verifier; an empty password opens
    // only an account whose password is empty.
    if (credentials.user.isEmpty() || !account || !repository::verifyStoredPassword(account->verifier, credentials.password))
        return kRefused;
    // The session takes over the store opened here and gets its own copy of the account.
    return com::makeObject<DovrelSession>(std::move(store), *account);
}

com::Ptr<com::Dispatchable> DovrelApplication::logon(const com::Variant&, const com::Variant& user,
                                                     const com::Variant& password, const com::Variant& database,
                                                     const com::Variant& databaseSet, const com::Variant& connection,
                                                     const com::Variant&, const com::Variant& noDialog) {
    DovrelFaults::instance().enter(QStringLiteral("Logon"));
    // The connection argument serves as the set name only when the database set argument is empty.
    QString set = textOf(databaseSet).isEmpty() ? textOf(connection) : textOf(databaseSet);
    // The dialog without a set offers the one set there is (the real dialog lets the user choose).
    if (set.isEmpty() && !flagOf(noDialog) && databasesets::setNames().size() == 1)
        set = databasesets::setNames().first();
    const Credentials initial{textOf(user), textOf(password), textOf(database)};
    if (flagOf(noDialog)) {
        // A message must leave through raise, because the std::get after it requires the session
        // alternative.
        auto result = tryLogon(set, initial);
        if (const auto* message = std::get_if<QString>(&result))
            raise(dverr::LogonFailed, *message);
        return com::makeObject<DovrelLogon>(std::get<com::Ptr<DovrelSession>>(std::move(result)));
    }
    com::Ptr<DovrelSession> session;
    // The callback's result steers the window: an empty string accepts the credentials, any other
    // text says why they were refused. It captures set and session by reference, which works
    // because run finishes before this function returns.
    LogonWindow window(set, databasesets::databaseNames(set), initial, [&](const Credentials& entered) {
        auto result = tryLogon(set, entered);
        if (auto* message = std::get_if<QString>(&result))
            return *message;
        session = std::get<com::Ptr<DovrelSession>>(std::move(result));
        return QString();
    });
    // A cancelled window gives Nothing, not an error.
    if (!window.run() || !session)
        return {};
    return com::makeObject<DovrelLogon>(std::move(session));
}

const com::DispatchTable& DovrelApplication::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelApplication>(QStringLiteral("DovrelApplication"))
        .method("Logon", &DovrelApplication::logon, 1);
    return table;
}

}  // namespace dovrel
