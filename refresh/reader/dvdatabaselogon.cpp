// The tracker half of DVDatabase: logon, session, KAProject records, log file.
#include "refresh/reader/dvdatabase.h"

#include "refresh/reader/dovrelcalls.h"
#include "refresh/reader/dovrelutil.h"
#include "refresh/reader/readermodule.h"

#include "notification/shared/logentry.h"
#include "notification/shared/xmlpositions.h"

#include "com/activation.h"
#include "ui/services.h"
#include "vb/conversions.h"

namespace refresh::reader {

namespace {

constexpr int32_t kEFail = int32_t(0x80004005);
constexpr int32_t kFileMissing = int32_t(0x80070002);
const QString kSessionVariable = QStringLiteral("RefreshReader");
const QString kRunning = QStringLiteral("Running");
const QString kRecordType = QStringLiteral("KAProject");

// A tracker error number, with or without the object-error base.
bool isNumber(const com::Error& error, int32_t number) {
    return error.number() == number || error.number() == (number | com::kObjectErrorBase);
}

[[noreturn]] void raiseText(const QString& source, const QString& text) {
    Error error;
    error.assemble(nullptr, source, 1, 0, text, QString(), QString(), false);
    throw com::Error(error.number(), error.source(), error.description());
}

bool isInactive(const com::Variant& value) {
    const QString text = value.toString().trimmed();
    return text.isEmpty() || (vb::isNumeric(com::Variant(text)) && vb::cDbl(com::Variant(text)) == 0);
}

}  // namespace

bool DVDatabase::logonToDB(QString& dbName, QString& connectionName, QString& userName, QString& password,
                           bool noGui) {
    return guarded(qualified("DVDatabase", "LogonToDB"), [&] {
        if (m_loggedOn) {
            if (dbName.compare(m_dbName, Qt::CaseInsensitive) == 0 &&
                connectionName.compare(m_connectionName, Qt::CaseInsensitive) == 0)
                return true;
            dovrelLogoff();
        }
        int32_t failure = 0;
        if (!dovrelLogon(dbName, connectionName, userName, password, noGui, failure) && failure == kEFail)
            return false;
        if (!dovrelutil::checkDVCodePage(m_session, !noGui, m_schedule.logFile()))
            return false;
        if (dovrelutil::testDVDatabaseCompliance(m_session)) {
            m_loggedOn = true;
            m_dbName = dbName;
            m_connectionName = connectionName;
            m_userName = userName;
            m_password = password;
            return true;
        }
        if (!m_schedule.logFile().isEmpty())
            writeLog(messageS(22018,
                              QStringLiteral("Schema repository = ") + connectionName + QStringLiteral(" ") +
                                  QStringLiteral("; database name =  ") + dbName,
                              QStringLiteral(" ")),
                     m_schedule.logFile());
        common::raiseOwn<ReaderModule>(qualified("DVDatabase", "LogonToDB"), 22018);
    });
}

bool DVDatabase::dovrelLogon(QString& dbName, QString& connectionName, QString& userName, const QString& password,
                             bool noGui, int32_t& failure) {
    const QString procName = qualified("DVDatabase", "Dovrel_Logon");
    m_logonRefusal.clear();
    try {
        m_application = com::createObject(u"Dovrel.Application2");
        const com::Variant context =
            dovrel::method(m_application, dovrel::id::kLogon, QString(), userName, password, dbName,
                           noGui ? connectionName : QString(), noGui ? QString() : connectionName, false, noGui);
        m_logon = context.toObject();
        if (!m_logon && !noGui) {
            // The tracker's own dialog was cancelled.
            failure = kEFail;
            return false;
        }
        if (!m_logon) {
            if (!m_schedule.logFile().isEmpty())
                writeLog(messageS(22031,
                                  QStringLiteral("Connection name: ") + connectionName + QStringLiteral(" DB Name: ") +
                                      dbName,
                                  QStringLiteral(" ")),
                         m_schedule.logFile());
            common::raiseOwn<ReaderModule>(procName, 22031);
        }
        m_session = dovrel::get(m_logon, dovrel::id::kLogonSession).toObject();
        dovrel::method(m_session, dovrel::id::kSetSessionVariable, kSessionVariable, kRunning);
        if (!noGui) {
            userName = dovrel::method(m_session, dovrel::id::kUserLoginName).toString();
            const com::Ptr<com::Dispatchable> database =
                dovrel::method(m_session, dovrel::id::kSessionDatabase).toObject();
            dbName = dovrel::method(database, dovrel::id::kDatabaseName).toString();
            connectionName = dovrel::method(database, dovrel::id::kSchemaRepositoryName).toString();
        }
        return true;
    } catch (const com::Error& error) {
        if (error.number() == kEFail) {
            failure = kEFail;
            m_logonRefusal = error.description();
            return false;
        }
        vb::err().setFrom(error);
        if (error.number() == 48 || error.number() == com::kErrCantCreateObject || error.number() == kFileMissing) {
            vb::err().clear();
            if (!m_schedule.logFile().isEmpty())
                writeLog(message(22031), m_schedule.logFile());
            if (!noGui)
                ui::Services::current().messageBoxes().show(message(22031), 16, message(22001));
            Error own;
            own.assemble(ReaderModule::resource(), procName, 1, 22031, QString(), QString(), QString(), true);
            throw com::Error(own.number(), own.source(), own.description());
        }
        Error().store(true).raise(procName);
        throw;
    }
}

bool DVDatabase::checkDVLogon(const QString& dbName, const QString& connectionName, const QString& userName,
                              const QString& password) {
    try {
        const com::Ptr<com::Dispatchable> application = com::createObject(u"Dovrel.Application2");
        const com::Ptr<com::Dispatchable> context =
            dovrel::method(application, dovrel::id::kLogon, QString(), userName, password, dbName, connectionName,
                           QString(), false, true)
                .toObject();
        if (!context)
            return false;
        dovrel::method(context, dovrel::id::kLogoff);
        return true;
    } catch (const com::Error&) {
        vb::err().clear();
        return false;
    }
}

void DVDatabase::dovrelLogoff() {
    m_loggedOn = false;
    std::optional<com::Error> failure;
    if (m_logon) {
        try {
            dovrel::method(m_session, dovrel::id::kSetSessionVariable, kSessionVariable, QString());
            dovrel::method(m_logon, dovrel::id::kLogoff);
        } catch (const com::Error& error) {
            failure = error;
        }
    }
    m_logon = {};
    m_session = {};
    m_application = {};
    if (failure) {
        vb::err().setFrom(*failure);
        Error().store(true).raise(qualified("DVDatabase", "Dovrel_Logoff"));
    }
}

bool DVDatabase::getYLProjects() {
    return guarded(qualified("DVDatabase", "DVGetProjectData"), [&] {
        if (!m_session)
            throw com::Error(com::kErrObjectNotSet);
        const com::Ptr<com::Dispatchable> query = dovrel::method(m_session, dovrel::id::kNewQuery, kRecordType).toObject();
        for (const char* field : {"is_active", "YLProjectPath", "KA_Project_Path", "YLUsername", "YLPassword", "Name"})
            dovrel::method(query, dovrel::id::kAddField, QString::fromLatin1(field));
        const com::Ptr<com::Dispatchable> results =
            dovrel::method(m_session, dovrel::id::kNewResultSet, query).toObject();
        dovrel::method(results, dovrel::id::kExecute);
        const int32_t columns = dovrel::method(results, dovrel::id::kColumnCount).toLong();
        // A second read replaces the list.
        m_projects.clear();
        while (dovrel::method(results, dovrel::id::kMoveNext).toLong() == 1) {
            QString path, adminPath, user, stored, name;
            bool active = true;
            for (int32_t column = 1; column <= columns && active; ++column) {
                const QString label = dovrel::method(results, dovrel::id::kColumnLabel, column).toString();
                const com::Variant value = dovrel::method(results, dovrel::id::kColumnValue, column);
                if (label == QLatin1String("is_active"))
                    active = !isInactive(value);
                else if (label == QLatin1String("YLProjectPath"))
                    path = value.toString();
                else if (label == QLatin1String("KA_Project_Path"))
                    adminPath = value.toString();
                else if (label == QLatin1String("YLUsername"))
                    user = value.toString();
                else if (label == QLatin1String("YLPassword"))
                    stored = value.toString();
                else if (label == QLatin1String("Name"))
                    name = value.toString();
            }
            if (!active || path.isEmpty() || adminPath.isEmpty() || !notification::fileExists(adminPath))
                continue;
            for (const com::Ptr<YLProject>& held : m_projects)
                if (held->vlsFilePath().compare(path, Qt::CaseInsensitive) == 0)
                    throw com::Error(com::kErrKeyAlreadyAssociated);
            auto project = com::makeObject<YLProject>();
            project->setYLProject(path, name, name, user, stored);
            m_projects.push_back(project);
        }
        return true;
    });
}

bool DVDatabase::save() {
    const QString source = qualified("DVDatabase", "save");
    return guarded(source, [&] {
        if (!m_session)
            throw com::Error(com::kObjectErrorBase, source, QString());
        for (const com::Ptr<YLProject>& project : m_projects) {
            com::Ptr<com::Dispatchable> record;
            try {
                record = dovrel::method(m_session, dovrel::id::kGetRecord, kRecordType, project->kaName()).toObject();
                if (!record)
                    continue;
                dovrel::method(m_session, dovrel::id::kEditRecord, record, QStringLiteral("Modify"));
                setDVFieldValueErr(record, QStringLiteral("YLUsername"), com::Variant(project->userName()));
                // The clear password is enciphered once; one never set is written as read.
                const QString stored = project->clearPassword() ? encryptPassword(*project->clearPassword())
                                                                 : project->storedPassword();
                setDVFieldValueErr(record, QStringLiteral("YLPassword"), com::Variant(stored));
                const QString answer = dovrel::method(record, dovrel::id::kValidateRecord).toString();
                if (!answer.isEmpty())
                    raiseText(source, answer);
                dovrel::method(record, dovrel::id::kCommitRecord);
            } catch (const com::Error& error) {
                if (isNumber(error, 18028) || isNumber(error, 19002))
                    continue;
                if (isNumber(error, 14012))
                    common::raiseOwn<ReaderModule>(source, 22016);
                if (isNumber(error, 22015))
                    common::raiseOwn<ReaderModule>(source, 22015);
                if (isNumber(error, 14089)) {
                    dovrel::method(record, dovrel::id::kRevertRecord);
                    vb::err().clear();
                    return false;
                }
                throw;
            }
        }
        return true;
    });
}

bool DVDatabase::setDVFieldValue(const com::Ptr<com::Dispatchable>& record, const QString& field,
                                 const com::Variant& value, QString& errorInfo) {
    errorInfo = dovrel::method(record, dovrel::id::kSetField, field, value).toString().trimmed();
    if (errorInfo.isEmpty())
        return true;
    dovrel::method(record, dovrel::id::kRevertRecord);
    return false;
}

bool DVDatabase::setDVFieldValueErr(const com::Ptr<com::Dispatchable>& record, const QString& field,
                                    const com::Variant& value) {
    QString errorInfo;
    if (!setDVFieldValue(record, field, value, errorInfo))
        raiseText(qualified("DVDatabase", "SetDVFieldValueErr"), errorInfo);
    return true;
}

void DVDatabase::writeLog(const QString& text, const QString& logPath) {
    notification::writeLog(text, logPath);
}

QString DVDatabase::recordInvalidProjects(const std::vector<com::Ptr<YLProject>>& projects) {
    QString text;
    for (const com::Ptr<YLProject>& project : projects)
        text += QStringLiteral("\r\n") + project->name() + QStringLiteral(": ") + message(10011, {project->vlsFilePath()});
    return text;
}

void DVDatabase::terminate() {
    try {
        dovrelLogoff();
    } catch (const com::Error&) {
        vb::err().clear();
    }
    m_projects.clear();
    veltraApplication = {};
    veltraProject = {};
}

}  // namespace refresh::reader
