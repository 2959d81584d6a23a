/*
 * Opens and closes the automation sessions that one operation works with: a tracker session and a
 * repository project, both reached through late-bound calls. The two logons report failure
 * differently. Once its application object exists, the tracker logon answers False and keeps the
 * reason in m_logonFailure, while the repository logon raises numbered errors. The tracker objects
 * stay in members so that dvShutDown, which the destructor also runs, can end the session before
 * closing the logon it came from.
 */
#include "logonsetup.h"

#include "setupmodule.h"

#include "com/activation.h"
#include "com/error.h"
#include "vb/errobject.h"

namespace plexorsetup {
namespace {

QString source(const char* member) { return QStringLiteral("PlexorSetup.Setup.") + QLatin1String(member); }

}  // namespace

Setup::~Setup() { dvShutDown(); }

bool Setup::dovrelLogon(const QString& database, const QString& databaseSet, const QString& user, const QString& password,
                        bool askTracker) {
    const QString name = source("Dovrel_Logon");
    m_dovrelApplication = guarded(name, [] { return com::createObject(u"Dovrel.Application2"); });
    if (!m_dovrelApplication)
        guarded(name, [&] { raiseOwn(name, 1002); });
    // From here on only the answer tells the outcome.
    vb::ErrorGuard keep;
    m_logonFailure.clear();
    try {
        // The window form passes neither the user, the password nor the database set, even if the
        // caller supplied them; the database is the one value both forms share.
        const com::Variant logon =
            askTracker ? com::callMethod(*m_dovrelApplication, u"Logon", QString(), QString(), QString(), database, QString(),
                                         QString(), false, false)
                       : com::callMethod(*m_dovrelApplication, u"Logon", int16_t(0), user, password, database, databaseSet,
                                         int16_t(0), int16_t(0), int16_t(1));
        if (!logon.isObject() || logon.isNothing()) {
            m_logonFailure = text(1075).arg(database);  // only the logon window answers Nothing
            return false;
        }
        // Kept before the super-user check, so that dvShutDown still closes the logon of a refused
        // user. m_session is set after the check and stays null for such a user.
        m_logon = logon.toObject();
        const com::Ptr<com::Dispatchable> session = com::getProperty(*m_logon, u"Session").toObject();
        // The login is asked of the session because `user` is empty when the window took the
        // logon.
        const QString login = com::callMethod(*session, u"GetUserLoginName").toString();
        const com::Ptr<com::Dispatchable> record = com::callMethod(*session, u"GetEntity", QStringLiteral("users"), login).toObject();
        const com::Ptr<com::Dispatchable> field = com::callMethod(*record, u"GetFieldValue", QStringLiteral("is_superuser")).toObject();
        if (!com::callMethod(*field, u"GetValue").toBool()) {
            m_logonFailure = text(1076).arg(login, database);
            return false;
        }
        m_session = session;
        return true;
    } catch (const com::Error& error) {
        m_logonFailure = error.description();
        return false;
    }
}

bool Setup::veltraLogon(const QString& projectName, const QString& path, const QString& user, const QString& password) {
    const QString name = source("Veltra_Logon");
    return guarded(name, [&] {
        if (!m_veltraApplication)
            m_veltraApplication = com::createObject(u"Veltra40.Application");
        if (!m_veltraApplication)
            raiseOwn(name, 1003);
        const com::Variant project =
            com::callMethod(*m_veltraApplication, u"TqLogin", QString(), path, QString(), user, password, false, true, QString());
        if (!project.isObject() || project.isNothing())
            raiseOwn(name, 1003);
        m_project = project.toObject();
        if (com::getProperty(*m_project, u"Name").toString().compare(projectName, Qt::CaseInsensitive) != 0)
            raiseOwn(name, 1100);
        return true;
    });
}

void Setup::dvShutDown() {
    vb::ErrorGuard keep;
    try {
        // Separate try blocks let Close run even if EndSession fails. Clearing the members makes a
        // second call, such as the destructor's, do nothing.
        if (m_session)
            com::callMethod(*m_session, u"EndSession");
    } catch (const com::Error&) {
    }
    m_session = {};
    try {
        if (m_logon)
            com::callMethod(*m_logon, u"Close");
    } catch (const com::Error&) {
    }
    m_logon = {};
    m_dovrelApplication = {};
}

}  // namespace plexorsetup
