#pragma once

#include "refresh/reader/ylproject.h"

#include "notification/shared/schedule.h"

#include "com/dispatch.h"
#include "com/guid.h"
#include "xml/node.h"

#include <QString>

#include <memory>
#include <vector>

namespace common {
class ComponentSecurity;
}

namespace refresh::reader {

// The refresh settings of one tracker database: its names, the tracker logon
// for unattended refresh, the schedule block (interval in hours), the log file
// and the linked repository projects read from its KAProject records. The
// tracker half (logon, session, records) is in dvdatabaselogon.cpp.
class DVDatabase final : public com::AutomationObject<DVDatabase> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{9C3A5E21-7B4D-4F0A-8E6C-1D2F3A4B5C6E}");
    // Joins the two names of a key: XML text and tracker names never hold it.
    static constexpr QChar kKeySeparator = QChar(u'\u0001');

    DVDatabase();
    ~DVDatabase() override;

    // Settings half.
    void buildDVDatabase(const xml::Node& element);
    const QString& dbName() const { return m_dbName; }
    void setDbName(const QString& value) { m_dbName = value; }
    const QString& connectionName() const { return m_connectionName; }
    void setConnectionName(const QString& value) { m_connectionName = value; }
    const QString& userName() const { return m_userName; }
    void setUserName(const QString& value) { m_userName = value; }
    const QString& password() const { return m_password; }
    void setPassword(const QString& value) { m_password = value; }
    int32_t encryptionType() const { return m_encryptionType; }
    void setEncryptionType(int32_t value) { m_encryptionType = value; }
    notification::Schedule& schedule() { return m_schedule; }
    const notification::Schedule& schedule() const { return m_schedule; }

    QString encryptPassword(const QString& clear);
    QString decryptPassword(const QString& stored);
    QString encryptPasswordAES128(const QString& clear);
    QString decryptPasswordAES128(const QString& stored);

    static QString setKey(const QString& dbName, const QString& connectionName);
    QString getKey() const { return setKey(m_dbName, m_connectionName); }

    const std::vector<com::Ptr<YLProject>>& projects() const { return m_projects; }
    // The project of that path (without regard to case); an unknown path raises 5.
    com::Ptr<YLProject> getProject(const QString& vlsPath) const;
    void saveLoginInfo(const QString& vlsPath, const QString& userName, const QString& password);
    void clearLoginInfo(const QString& vlsPath);

    bool isValid();
    void validateDVDatabase();

    // Tracker half.
    bool logonToDB(QString& dbName, QString& connectionName, QString& userName, QString& password, bool noGui);
    static bool checkDVLogon(const QString& dbName, const QString& connectionName, const QString& userName,
                             const QString& password);
    void dovrelLogoff();
    bool loggedOn() const { return m_loggedOn; }
    // Why the tracker refused the last logon that returned false (its own description), or empty.
    const QString& logonRefusal() const { return m_logonRefusal; }
    bool getYLProjects();
    bool save();
    bool setDVFieldValue(const com::Ptr<com::Dispatchable>& record, const QString& field, const com::Variant& value,
                         QString& errorInfo);
    bool setDVFieldValueErr(const com::Ptr<com::Dispatchable>& record, const QString& field, const com::Variant& value);
    const com::Ptr<com::Dispatchable>& getOleSession() const { return m_session; }
    static void writeLog(const QString& text, const QString& logPath);
    // CR LF, name, ": " and message 10011 for each project given.
    static QString recordInvalidProjects(const std::vector<com::Ptr<YLProject>>& projects);
    void terminate();

    // Fields callers keep here.
    com::Ptr<com::Dispatchable> veltraApplication;
    com::Ptr<com::Dispatchable> veltraProject;
    QString repoProjectName;

    static const com::DispatchTable& dispatchTable();

private:
    bool dovrelLogon(QString& dbName, QString& connectionName, QString& userName, const QString& password,
                     bool noGui, int32_t& failure);
    void saveProject(const YLProject& project);
    common::ComponentSecurity& security();

    QString m_dbName;
    QString m_connectionName;
    QString m_userName;
    QString m_password;
    int32_t m_encryptionType = 1;
    notification::Schedule m_schedule;
    std::vector<com::Ptr<YLProject>> m_projects;
    std::unique_ptr<common::ComponentSecurity> m_security;

    com::Ptr<com::Dispatchable> m_application;
    com::Ptr<com::Dispatchable> m_logon;
    com::Ptr<com::Dispatchable> m_session;
    bool m_loggedOn = false;
    QString m_logonRefusal;
};

}  // namespace refresh::reader
