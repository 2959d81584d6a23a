#include "seftonadminterface.h"

#include "setupmodule.h"
#include "veltrautil.h"

#include "com/activation.h"

namespace plexorsetup {
namespace {

QString source(const char* member) { return QStringLiteral("PlexorSetup.SeftonAdmInterface.") + QLatin1String(member); }

}  // namespace

void SeftonAdmInterface::logoff() {
    m_project = {};
    m_server = {};
}

bool SeftonAdmInterface::logon(const QString& projectPath) {
    return guarded(source("Logon"), [&] {
        m_server = com::createObject(u"Kadminserver.AdminServer");
        const com::Variant project = com::callMethod(*m_server, u"OpenProject", projectPath, QStringLiteral(".adm"));
        m_project = project.isObject() ? project.toObject() : com::Ptr<com::Dispatchable>();
        return bool(m_project);
    });
}

bool SeftonAdmInterface::getDovrelDatabaseInfos(QString& databaseName, QString& databaseSetName) const {
    return guarded(source("GetDovrelDatabaseInfos"), [&] {
        databaseName = com::getProperty(*m_project, u"DVDatabaseName").toString();
        databaseSetName = com::getProperty(*m_project, u"DVDatabaseSetName").toString();
        return !databaseName.isEmpty();
    });
}

bool SeftonAdmInterface::getVeltraInfos(const com::Ptr<com::Dispatchable>& project, QString& name, QString& path,
                                        QString& userName, QString& password) const {
    const QString member = source("GetVeltraInfos");
    return guarded(member, [&] {
        const com::Variant key = com::getProperty(*project, u"UserKey");
        const com::Variant user = com::getProperty(*project, u"User", key, int32_t(1));
        if (!user.isObject() || user.isNothing())
            raiseOwn(member, 1031);
        userName = com::getProperty(*user.toObject(), u"Name").toString();
        password.clear();
        const auto parts = common::veltrautil::parseVizu(com::getProperty(*project, u"TQDS").toString(), member);
        if (!parts || parts->count() < 2)
            raiseOwn(member, 1032);
        path = parts->item(QStringLiteral("path")).toString();
        name = parts->item(QStringLiteral("project")).toString();
        return true;
    });
}

}  // namespace plexorsetup
