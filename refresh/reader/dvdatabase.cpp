#include "refresh/reader/dvdatabase.h"

#include "refresh/reader/readermodule.h"

#include "notification/shared/xmlpositions.h"

#include "componentsecurity.h"

#include "com/activation.h"
#include "vb/conversions.h"

namespace refresh::reader {

using notification::NodePtr;

namespace {

// Runs one read step; a step that fails leaves its field as it was.
template <class Step>
void step(Step body) {
    try {
        body();
    } catch (const com::Error&) {
    }
}

}  // namespace

DVDatabase::DVDatabase() : m_schedule([](int32_t id, const QStringList& values) { return message(id, values); }) {
    m_security = std::make_unique<common::ComponentSecurity>(QStringLiteral("VlReqRefreshReader"));
    // Without the secured service the AES members report the missing key database.
    step([&] { m_security->loadKeyStoreSettings(com::createObject(u"VlGeneralServices.Restricted")); });
    m_encryptionType = 1;
}

DVDatabase::~DVDatabase() {
    try {
        terminate();
    } catch (const com::Error&) {
    }
}

common::ComponentSecurity& DVDatabase::security() {
    return *m_security;
}

void DVDatabase::buildDVDatabase(const xml::Node& element) {
    using namespace notification;
    step([&] { m_dbName = namedAttributeValue(element, QStringLiteral("dbname"), false); });
    step([&] { m_connectionName = namedAttributeValue(element, QStringLiteral("connectionname"), false); });
    step([&] { m_userName = childText(&element, 0, true); });
    step([&] {
        const QString scheme = childAttributeValue(&element, 1, 0, false);
        m_encryptionType = scheme.isEmpty() ? 1 : vb::cInt(com::Variant(scheme));
    });
    QString stored;
    step([&] { stored = childText(&element, 1, true); });
    step([&] { m_password = m_encryptionType == 2 ? decryptPasswordAES128(stored) : decryptPassword(stored); });
    step([&] { m_schedule.storeTriggerType(toLong(childAttributeValue(&element, 2, 0, true))); });
    int32_t value = 0;
    step([&] {
        const NodePtr time = childNode(element, 2);
        value = time ? vb::cLng(com::Variant(childText(time.get(), 0, true))) : 0;
    });
    if (m_schedule.triggerType() == eTriggerTypes_TimeOfDay)
        m_schedule.setTimeOfDay(value);
    else
        m_schedule.storeInterval(value);
    step([&] { m_schedule.storeLogFile(childAttributeValue(&element, 3, 0, false)); });
}

QString DVDatabase::encryptPassword(const QString& clear) {
    return clear.isEmpty() ? clear : security().encrypt(clear);
}

QString DVDatabase::decryptPassword(const QString& stored) {
    return stored.isEmpty() ? stored : security().decrypt(stored);
}

QString DVDatabase::encryptPasswordAES128(const QString& clear) {
    return clear.isEmpty() ? clear : security().encrypt71(clear, com::Variant(), true);
}

QString DVDatabase::decryptPasswordAES128(const QString& stored) {
    return stored.isEmpty() ? stored : security().decrypt71(com::Variant(stored), com::Variant(), true);
}

QString DVDatabase::setKey(const QString& dbName, const QString& connectionName) {
    return dbName + kKeySeparator + connectionName;
}

com::Ptr<YLProject> DVDatabase::getProject(const QString& vlsPath) const {
    for (const com::Ptr<YLProject>& project : m_projects)
        if (project->vlsFilePath().compare(vlsPath, Qt::CaseInsensitive) == 0)
            return project;
    throw com::Error(com::kErrInvalidProcedureCall);
}

void DVDatabase::saveLoginInfo(const QString& vlsPath, const QString& userName, const QString& password) {
    for (const com::Ptr<YLProject>& project : m_projects) {
        if (project->vlsFilePath().compare(vlsPath, Qt::CaseInsensitive) == 0) {
            project->setUserName(userName);
            project->setPassword(password);
            return;
        }
    }
}

void DVDatabase::clearLoginInfo(const QString& vlsPath) {
    const com::Ptr<YLProject> project = getProject(vlsPath);
    project->setUserName(QString());
    project->setPassword(QString());
}

bool DVDatabase::isValid() {
    validateDVDatabase();
    return m_schedule.valid();
}

void DVDatabase::validateDVDatabase() {
    m_schedule.setValid(true);
    m_schedule.setStatus(QString());
    m_schedule.validateTriggerType(m_schedule.triggerType());
    m_schedule.validateInterval(com::Variant(m_schedule.interval()));
    QString logFile = m_schedule.logFile();
    m_schedule.validateLogFilePath(logFile);
    for (const com::Ptr<YLProject>& project : m_projects)
        if (!project->isVlsFilePathValid())
            m_schedule.recordFailure(10011, {project->vlsFilePath()});
}

}  // namespace refresh::reader
