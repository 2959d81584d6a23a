/*
 * Answers the application's smaller bridged members from state the object already holds or from
 * the environment. Lock queries resolve their project argument with projectOf and then ask
 * m_locks, while version queries split one constant string into numeric parts. The logon,
 * connection and key members read or write m_settings, so a value set here is seen by later reads
 * of the same object. Two members, extendedHelp and createProject, do no more than add their name
 * to m_recorded after the requireAlive call.
 */
#include "repository/model/application.h"

#include "repository/model/catalog.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/properties.h"

#include <QDir>
#include <QList>
#include <QStringList>

#include <algorithm>

namespace repository {

namespace {

// The dotted parts of a version number; a part that is not a number counts 0.
QList<int> versionParts(const QString& text) {
    QList<int> parts;
    // Splitting keeps empty parts, so an empty text gives one part, 0, and "2..5" gives 2, 0, 5.
    // toInt also yields 0 for a part that overflows.
    for (const QString& part : text.split(u'.'))
        parts.append(part.trimmed().toInt());
    return parts;
}

}  // namespace

// Compares part by part as numbers, so "1.10" against "1.9" finds 10 > 9 and returns 1. Neither
// argument is changed, although both come by reference.
com::Variant Application::compareVersionNumber(QString& first, QString& second) const {
    const QList<int> a = versionParts(first);
    const QList<int> b = versionParts(second);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter list is padded with 0, which makes "1.2" and "1.2.0" equal.
        const int left = i < a.size() ? a[i] : 0;
        const int right = i < b.size() ? b[i] : 0;
        if (left != right)
            return int32_t(left < right ? -1 : 1);
    }
    return int32_t(0);
}

bool Application::isValidLock(const QString& id, const com::Variant& project, int32_t kind) const {
    const com::Ptr<Project> target = projectOf(project, kind, "IsValidLock");
    // A project that does not resolve holds no lock, and the null test must come before the
    // dereference.
    return target && m_locks.holds(id, *target);
}

bool Application::isProjectLocked(const com::Variant& project, int32_t kind) const {
    return projectLockCount(project, kind) > 0;
}

int32_t Application::projectLockCount(const com::Variant& project, int32_t kind) const {
    const com::Ptr<Project> target = projectOf(project, kind, "ProjectLockCount");
    return target ? m_locks.count(*target) : 0;
}

com::Ptr<CatalogItem> Application::personalCatalogItem(const com::Variant& value, std::optional<int32_t> kind) {
    return personalCatalog()->item(value, kind);
}

com::Ptr<com::Dispatchable> Application::veltraGuiApplicationObject() const {
    return m_guiApplication.isObject() ? m_guiApplication.toObject() : com::Ptr<com::Dispatchable>();
}

QString Application::version() const { return QString::fromUtf16(kModelClassVersion); }

// value() returns 0 for a part the string lacks, where an index would run past the list.
int32_t Application::versionMajor() const { return versionParts(version()).value(0); }

int32_t Application::versionMinor() const { return versionParts(version()).value(1); }

int32_t Application::versionRevision() const { return versionParts(version()).value(2); }

void Application::extendedHelp(const QString&, const QString&, const QString&, const QString&, const QString&) {
    requireAlive("ExtendedHelp");
    m_recorded.push_back(QStringLiteral("ExtendedHelp"));
}

void Application::createProject(const QString&, const QString&, const QString&, const QString&, int32_t, const QString&,
                                const QString&, const QString&, const QString&, const QString&, bool) {
    requireAlive("CreateProject");
    m_recorded.push_back(QStringLiteral("CreateProject"));
}

com::Ptr<Properties> Application::getCurrentProjectUsers(QString& project) {
    requireAlive("GetCurrentProjectUsers");
    com::Ptr<Project> target;
    // An empty name selects the first open project, or none when nothing is open; another name is
    // tried with findOpenProject before it is taken as a path.
    if (project.isEmpty())
        target = m_open.empty() ? com::Ptr<Project>() : com::Ptr<Project>(m_open.front());
    else if (!(target = findOpenProject(project)))
        target = findOpenProjectByPath(project);
    return target ? target->getCurrentUsers() : com::Ptr<Properties>();
}

com::Ptr<Project> Application::displayLogon2(const com::Variant& path, std::optional<int32_t> kind,
                                             std::optional<int32_t> option1, std::optional<int32_t> option2,
                                             std::optional<int32_t> option3, std::optional<int32_t> option4,
                                             std::optional<int32_t>) {
    return displayLogon(path, kind, option1, option2, option3, option4);
}

// Hands the stored key back through the argument; the result is true even when no key was set.
com::Variant Application::getFipsKey(com::Variant& key) const {
    key = m_settings.fipsKey;
    return true;
}

com::Variant Application::setFipsKey(com::Variant& key) {
    m_settings.fipsKey = key;
    return true;
}

com::Variant Application::setAutoLoginUser(const QString& user) {
    m_settings.autoLoginUser = user;
    return {};
}

com::Variant Application::setAutoLoginPassword(const QString& password) {
    m_settings.autoLoginPassword = password;
    return {};
}

com::Variant Application::setAutoLoginIntegrated(bool integrated) {
    m_settings.autoLoginIntegrated = integrated;
    return {};
}

com::Variant Application::setConnectToExternalProjects(bool connect) {
    m_settings.connectToExternalProjects = connect;
    return {};
}

com::Variant Application::setLogonOptions(int32_t options) {
    m_settings.logonOptions = options;
    return {};
}

QString Application::environmentUser() const { return qEnvironmentVariable("USER"); }

QString Application::environmentDomain() const { return qEnvironmentVariable("USERDOMAIN"); }

QString Application::environmentHomePath() const { return QDir::homePath(); }

QString Application::systemEnvironmentVariable(const QString& name) const {
    // The temporary from toLocal8Bit lives until the call ends, so the char pointer stays valid
    // for the lookup. An unset variable gives an empty string.
    return name.isEmpty() ? QString() : qEnvironmentVariable(name.toLocal8Bit().constData());
}

// The argument is a mask, not a bit index: with options 6, bit 4 gives true and bit 1 gives false.
com::Variant Application::logonOptionFlag(int32_t bit) const { return (m_settings.logonOptions & bit) != 0; }

}  // namespace repository
