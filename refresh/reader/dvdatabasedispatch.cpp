// The automation interface _DVDatabase, in the order it declares its members.
#include "refresh/reader/dvdatabase.h"

#include "refresh/reader/readermodule.h"

#include "notification/shared/outargument.h"
#include "notification/shared/xmlpositions.h"

#include "vb/collection.h"
#include "vb/conversions.h"

namespace refresh::reader {

namespace {

using D = DVDatabase;

QString textOf(const com::Variant& value) {
    return value.isMissing() || value.isEmpty() ? QString() : vb::cStr(value);
}

// The four logon texts by reference: the caller sees what the logon chose.
bool lateLogonToDB(D& d, com::Variant& db, com::Variant& connection, com::Variant& user, com::Variant& password,
                   bool noGui) {
    QString dbName = textOf(db), connectionName = textOf(connection), userName = textOf(user),
            passwordText = textOf(password);
    const bool result = d.logonToDB(dbName, connectionName, userName, passwordText, noGui);
    db.assign(com::Variant(dbName));
    connection.assign(com::Variant(connectionName));
    user.assign(com::Variant(userName));
    password.assign(com::Variant(passwordText));
    return result;
}

// The project list as a collection keyed by project file path.
com::Ptr<com::Dispatchable> projectList(D& d) {
    const auto collection = vb::Collection::create();
    for (const com::Ptr<YLProject>& project : d.projects())
        collection->add(com::Variant(com::Ptr<com::Dispatchable>(project)), com::Variant(project->vlsFilePath()));
    return collection;
}

QString lateRecordInvalidProjects(D&, const com::Variant& collection) {
    std::vector<com::Ptr<YLProject>> projects;
    if (const com::Ptr<com::Dispatchable> object = collection.isMissing() ? nullptr : collection.toObject()) {
        const int32_t count = com::getProperty(*object, u"Count").toLong();
        for (int32_t i = 1; i <= count; ++i)
            if (auto project = com::getProperty(*object, u"Item", i).toObject().query<YLProject>())
                projects.push_back(project);
    }
    return D::recordInvalidProjects(projects);
}

}  // namespace

const com::DispatchTable& DVDatabase::dispatchTable() {
    static const auto table =
        com::DispatchTable::of<D>(QStringLiteral("DVDatabase"))
            .get("m_oVeltraApplication", +[](D& d) { return d.veltraApplication; })
            .set("m_oVeltraApplication", +[](D& d, com::Ptr<com::Dispatchable> v) { d.veltraApplication = v; })
            .get("m_oVeltraProject", +[](D& d) { return d.veltraProject; })
            .set("m_oVeltraProject", +[](D& d, com::Ptr<com::Dispatchable> v) { d.veltraProject = v; })
            .get("m_sRepoProjectName", +[](D& d) { return d.repoProjectName; })
            .let("m_sRepoProjectName", +[](D& d, const QString& v) { d.repoProjectName = v; })
            .method("buildDVDatabase",
                    +[](D& d, const com::Variant& node) {
                        if (const auto element = node.value().toObject().query<xml::Node>())
                            d.buildDVDatabase(*element);
                        return com::Variant();
                    })
            .method("LogonToDB", &lateLogonToDB)
            .method("checkDVLogon",
                    +[](D&, const QString& db, const com::Variant& connection, const QString& user,
                        const QString& password) { return D::checkDVLogon(db, textOf(connection), user, password); })
            .method("Dovrel_Logoff", +[](D& d) { d.dovrelLogoff(); return com::Variant(); })
            .method("getYLProjects", +[](D& d, const com::Variant&) { return d.getYLProjects(); })
            .get("Interval", +[](D& d) { return d.schedule().interval(); })
            .let("Interval", +[](D& d, int32_t v) { d.schedule().setInterval(v); })
            .get("IntervalInMinutes", +[](D& d) { return d.schedule().intervalInMinutes(false); })
            .get("TimeOfDay", +[](D& d) { return d.schedule().timeOfDay(); })
            .let("TimeOfDay", +[](D& d, int32_t v) { d.schedule().setTimeOfDay(v); })
            .get("ClockTimeOfDay", +[](D& d) { return d.schedule().clockTimeOfDay(); })
            .let("ClockTimeOfDay", +[](D& d, com::Date v) { d.schedule().setClockTimeOfDay(v); })
            .get("TriggerType", +[](D& d) { return d.schedule().triggerType(); })
            .let("TriggerType", +[](D& d, int32_t v) { d.schedule().setTriggerType(v); })
            .get("LogFile", +[](D& d) { return d.schedule().logFile(); })
            .let("LogFile", +[](D& d, const QString& v) { d.schedule().setLogFile(v); })
            .get("DBName", &D::dbName)
            .let("DBName", &D::setDbName)
            .get("ConnectionName", &D::connectionName)
            .let("ConnectionName", &D::setConnectionName)
            .get("UserName", &D::userName)
            .let("UserName", &D::setUserName)
            .get("Password", &D::password)
            .let("Password", &D::setPassword)
            .get("EncryptionType", &D::encryptionType)
            .let("EncryptionType", &D::setEncryptionType)
            .method("encryptPassword", &D::encryptPassword)
            .method("decryptPassword", &D::decryptPassword)
            .method("encryptPasswordAES128", &D::encryptPasswordAES128)
            .method("decryptPasswordAES128", &D::decryptPasswordAES128)
            .method("setKey", +[](D&, const QString& db, const QString& connection) { return D::setKey(db, connection); })
            .method("getKey", &D::getKey)
            .method("getProjects", &projectList)
            .get("Status", +[](D& d) { return d.schedule().status(); })
            .get("IsValid", &D::isValid)
            .get("LastNotificationTime", +[](D& d) { return d.schedule().lastNotificationTime(); })
            .let("LastNotificationTime", +[](D& d, int32_t v) { d.schedule().setLastNotificationTime(v); })
            .method("validateInterval",
                    +[](D& d, const com::Variant& v, com::Variant& error, const com::Variant& override) {
                        const bool force = !override.isMissing() && !override.isEmpty() && vb::cBool(override);
                        return notification::withError(error, [&](QString* text) { return d.schedule().validateInterval(v, text, force); });
                    })
            .method("IsIntervalValidNumber",
                    +[](D&, const com::Variant& v) { return notification::Schedule::isIntervalValidNumber(v); })
            .method("validateLogFilePath",
                    +[](D& d, com::Variant& logFile, com::Variant& error) {
                        QString path = textOf(logFile);
                        const bool passed =
                            notification::withError(error, [&](QString* text) { return d.schedule().validateLogFilePath(path, text); });
                        logFile.assign(com::Variant(path));
                        return passed;
                    })
            .method("ValidateDVDatabase", +[](D& d) { d.validateDVDatabase(); return com::Variant(); })
            .method("save", &D::save)
            .method("SetDVFieldValue",
                    +[](D& d, const com::Variant& record, const QString& field, const com::Variant& value,
                        com::Variant& info) {
                        QString text;
                        const bool result = d.setDVFieldValue(record.toObject(), field, value, text);
                        if (!info.isMissing())
                            info.assign(com::Variant(text));
                        return result;
                    })
            .method("SetDVFieldValueErr",
                    +[](D& d, const com::Variant& record, const QString& field, const com::Variant& value) {
                        return d.setDVFieldValueErr(record.toObject(), field, value);
                    })
            .method("AddResultsLine", +[](D&, const QString&) { return com::Variant(); })
            .method("saveLoginInfo", +[](D& d, const QString& path, const QString& user, const QString& password) {
                d.saveLoginInfo(path, user, password);
                return com::Variant();
            })
            .method("clearLoginInfo", +[](D& d, const QString& path) { d.clearLoginInfo(path); return com::Variant(); })
            .method("getProject", &D::getProject)
            .method("getOleSession", +[](D& d) { return d.getOleSession(); })
            .method("WriteLog", +[](D&, const QString& text, const QString& path) { D::writeLog(text, path); return com::Variant(); })
            .method("Class_Terminate", +[](D& d) { d.terminate(); return com::Variant(); })
            .method("recordInvalidProjects", &lateRecordInvalidProjects);
    return table;
}

}  // namespace refresh::reader
