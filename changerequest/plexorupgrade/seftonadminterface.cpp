/*
 * Reaches the administration repository through late-bound COM calls and reads project paths and
 * the change-request database's location from it. A successful logon has to come first, because it
 * fills the repository and project pointers that both lookups read; logoff or the destructor
 * releases them. Lookup results go into the caller's arguments, and failures found here are raised
 * by number through raiseOwn.
 */
#include "seftonadminterface.h"

#include "upgrademodule.h"

#include "com/activation.h"
#include "com/error.h"
#include "vb/errobject.h"

namespace plexorupgrade {
namespace {

constexpr int32_t kRefused = int32_t(0x80040210);
constexpr const char* kUnit = "SeftonAdmInterface";

}  // namespace

SeftonAdmInterface::~SeftonAdmInterface() {
    if (m_repository) {
        vb::ErrorGuard keep;
        try {
            logoff();
        } catch (const com::Error&) {
        }
    }
}

void SeftonAdmInterface::logoff() {
    guarded(kUnit, "Logoff", [&] {
        // The project is let go before its repository is closed. If Close throws, m_repository
        // stays set, so the destructor tries the close again.
        m_project = {};
        if (m_repository)
            com::callMethod(*m_repository, u"Close");
        m_repository = {};
    });
}

bool SeftonAdmInterface::logon(const QString& projectName, const QString& path, const QString& userName,
                               const QString& password) {
    try {
        return guarded(kUnit, "Logon", [&] {
            m_repository = com::createObject(u"HeskExtension.HeskRepository");
            if (!m_repository)
                return false;
            // Access 0 is tried only when the call with access 1 returns no object. An error
            // thrown by the first call leaves the loop at once.
            for (const int32_t access : {1, 0}) {
                const com::Variant project = com::callMethod(*m_repository, u"OpenProject", int32_t(0), path, projectName,
                                                             userName, password, int32_t(0), access, int32_t(0));
                if (project.isObject() && !project.isNothing()) {
                    m_project = project.toObject();
                    return true;
                }
            }
            return false;
        });
    } catch (const com::Error& error) {
        // OR-ing in the object error base lets the bare number and the full one compare equal:
        // with a base of 0x80040000, both 0x210 and 0x80040210 match.
        if ((error.number() | com::kObjectErrorBase) != kRefused)
            throw;
        vb::err().clear();
        return false;
    }
}

bool SeftonAdmInterface::getVeltraProjectInfos(RepoProject& project) const {
    return guarded(kUnit, "GetVeltraProjectInfos", [&] {
        const com::Ptr<com::Dispatchable> list = com::getProperty(*m_project, u"RepositoryProjects").toObject();
        const int32_t count = com::getProperty(*list, u"Count").toLong();
        // Item counts from 1. The first matching name wins, and without a match the project's path
        // is left as it was.
        for (int32_t i = 1; i <= count; ++i) {
            const com::Ptr<com::Dispatchable> item = com::callMethod(*list, u"Item", i).toObject();
            if (com::getProperty(*item, u"Name").toString().toLower() == project.name.toLower()) {
                project.path = com::getProperty(*item, u"ProjectFilePath").toString();
                return true;
            }
        }
        return false;
    });
}

bool SeftonAdmInterface::getDovrelDatabaseInfos(QString& databaseName, QString& path) const {
    return guarded(kUnit, "GetDovrelDatabaseInfos", [&] {
        if (!m_project || !com::getProperty(*m_project, u"HasChangeRequestDatabase").toBool())
            raiseOwn(kUnit, "GetDovrelDatabaseInfos", 22006);
        if (!m_repository)
            raiseOwn(kUnit, "GetDovrelDatabaseInfos", 22005);
        databaseName = com::getProperty(*m_repository, u"ChangeRequestDatabaseName").toString();
        path = com::getProperty(*m_repository, u"ChangeRequestPath").toString();
        return true;
    });
}

}  // namespace plexorupgrade
