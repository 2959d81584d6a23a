#include "refreshtool.h"

#include "componentsecurity.h"
#include "dovreltool.h"
#include "dovrelutil.h"
#include "entry.h"
#include "integration.h"
#include "integrationmodule.h"
#include "main.h"
#include "requirementlookup.h"
#include "toolfactory.h"

#include "com/activation.h"
#include "repository/database/database.h"
#include "repository/model/project.h"

#include <QScopeGuard>

namespace plexorintegration {

namespace {

constexpr const char* kUnit = "RefreshTool";
constexpr int32_t kLogNotCompliant = 22018;
constexpr int32_t kLogNotOpened = 22044;
constexpr int32_t kLogOldPackage = 22045;
constexpr int32_t kLogRequirementGone = 22046;
constexpr int32_t kLogProxyDeleted = 22047;
constexpr int32_t kLogProxyNotDeleted = 22048;
constexpr int32_t kLogNotAssociated = 22049;
constexpr int32_t kLogClearPassword = 22062;
const QString kIntegrationVariable = QStringLiteral("DVI_Integration");
const QString kLinkAttributeType = QStringLiteral("PlexorConnector");

QString text(int32_t id) { return common::resourceText(IntegrationModule::resource(), id); }

void log(const QString& logFile, const QString& line) { common::entry::writeLogLine(logFile, line); }

// The project's database, for the two passes that read it directly (bound parameters).
repository::Database& databaseOf(const com::LateBound& project) {
    const com::Ptr<repository::Project> typed = project.ptr().query<repository::Project>();
    if (!typed)
        throw com::Error(com::kErrTypeMismatch);
    return typed->database();
}

}  // namespace

RefreshTool::RefreshTool() {
    IntegrationModule::requireMainThread();
    guarded(kUnit, "Class_Initialize", [&] {
        runMain();
        IntegrationModule::nextInstanceNumber();
        m_linkStorage = com::LateBound(com::createObject(u"PlexorLinkStorage.DVLinkStorage"));
    });
}

RefreshTool::~RefreshTool() = default;

void RefreshTool::install() {
    toolfactory::install(ToolKind::Refresh, [] { return com::Ptr<com::Dispatchable>(com::makeObject<RefreshTool>()); });
}

void RefreshTool::setIntegration(const com::Ptr<com::Dispatchable>& integration) {
    m_integration = integration.query<Integration>();
    if (!m_integration)
        return;
    m_veltraTool = m_integration->getVeltraTool();
    m_dovrelTool = m_integration->getDovrelTool().query<DovrelTool>();
}

com::LateBound RefreshTool::getYLProject(const QString& projectPath, const QString& userName,
                                         const QString& password) {
    return openProject(projectPath, userName, password, QString());
}

com::LateBound RefreshTool::openProject(const QString& projectPath, const QString& userName, const QString& password,
                                        const QString& logFile) {
    QString clear = password;
    common::ComponentSecurity security(QStringLiteral("PlexorIntegration"));
    try {
        clear = security.decrypt(password);
    } catch (const com::Error&) {
        if (!password.isEmpty()) {
            // Without the key texts nothing can be deciphered: say so, not that the text is clear.
            try {
                security.cipherKeyTextB();
                log(logFile, text(kLogClearPassword).arg(projectPath));  // the password itself never
            } catch (const com::Error& missingKeys) {
                log(logFile, missingKeys.description());
            }
        }
    }
    try {
        if (!m_application)
            m_application = com::LateBound(com::createObject(u"Veltra40.Application"));
        return m_application.object(u"OpenProject", projectPath, int32_t(1), userName, clear, int32_t(0), int32_t(3));
    } catch (const com::Error&) {
        return {};
    }
}

com::Ptr<com::Dispatchable> RefreshTool::getYLProjectObject(const QString& projectPath, const QString& userName,
                                                         const QString& password) {
    return getYLProject(projectPath, userName, password).ptr();
}

bool RefreshTool::refreshFromDV(com::Variant& entity, const QString& projectPath, const QString& userName,
                                const QString& password, const QString& requirementGuid, com::Variant&) {
    return guarded(kUnit, "RefreshFromDV", [&] {
        const com::LateBound project = getYLProject(projectPath, userName, password);
        if (!project)
            return false;
        const auto close = qScopeGuard([&] { project.call(u"CloseProject"); });
        const com::LateBound requirement = requirementByGuid(project, requirementGuid);
        if (!requirement)
            return false;
        const com::LateBound record = com::LateBound::of(entity);
        com::Variant dbId = record.object(u"GetFieldValue", QStringLiteral("dbid")).call(u"GetValue");
        const com::LateBound session = record.object(u"GetSession");
        m_linkStorage.call(u"RefreshYLRequirement", session.variant(), requirement.variant(), com::Variant::byRef(dbId),
                           QString(), false);
        m_linkStorage.call(u"RefreshDVRequirement", session.variant(), requirement.variant(), com::Variant::byRef(dbId),
                           QString(), false, false);
        return true;
    });
}

bool RefreshTool::refreshRequirementFromYL(const com::Variant& requirement, QString& error, std::optional<QString>) {
    return guarded(kUnit, "RefreshRequirementFromYL", [&] {
        // The third argument is the log file, not the web flag: a batch refresh is never the web's.
        const RefreshReturn answer = m_dovrelTool->refreshRequirementFromYL(requirement, error, false);
        return answer != RefreshReturn::None && answer != RefreshReturn::Error;
    });
}

com::Variant RefreshTool::refreshAllYLRequirements(const com::Variant& sessionValue, const QString& projectPath,
                                                   const QString& userName, const QString& password,
                                                   const QString& logFile) {
    const com::LateBound session = com::LateBound::of(sessionValue);
    try {
        QString packageVersion;
        if (!common::dovrelutil::isCompliant(session.ptr(), packageVersion)) {
            log(logFile, text(kLogNotCompliant));
            return {};
        }
        if (!common::dovrelutil::isV2Package(packageVersion)) {
            log(logFile, text(kLogOldPackage));
            return {};
        }
        const com::LateBound project = openProject(projectPath, userName, password, logFile);
        if (!project) {
            log(logFile, text(kLogNotOpened).arg(projectPath));
            return {};
        }
        const auto cleanUp = qScopeGuard([&] {
            try {
                session.call(u"SetSessionVariable", kIntegrationVariable, QString());
                project.call(u"CloseProject");
            } catch (const com::Error& error) {
                log(logFile, error.description());
            }
        });
        session.call(u"SetSessionVariable", kIntegrationVariable, QStringLiteral("Running"));
        com::Variant kaProjectName{QString()};
        if (!m_linkStorage.call(u"IsYLProjectAssociated", session.variant(), projectPath, com::Variant::byRef(kaProjectName))
                 .toBool()) {
            const com::LateBound database = session.object(u"GetSessionDatabase");
            log(logFile, text(kLogNotAssociated)
                             .arg(projectPath, database.call(u"GetDatabaseSetName").toString(),
                                  database.call(u"GetDatabaseName").toString()));
            return {};
        }
        refreshProxies(session, project, kaProjectName.toString(), logFile);
        clearStaleProxyReferences(project, logFile);
        repairProxyReferences(project, session, logFile);
    } catch (const com::Error& error) {
        log(logFile, error.description());
    }
    return {};
}

void RefreshTool::refreshProxies(const com::LateBound& session, const com::LateBound& project,
                                 const QString& kaProjectName, const QString& logFile) {
    const com::LateBound rows = m_linkStorage.object(u"DVGetAllYLProjectRequirements", session.variant(), kaProjectName);
    if (!rows)
        return;
    while (rows.call(u"MoveNext").toLong() == 1) {
        try {
            const QString guid = rows.call(u"GetColumnValue", int32_t(1)).toString();
            QString dbId = rows.call(u"GetColumnValue", int32_t(2)).toString();
            if (guid.isEmpty())
                continue;
            if (const com::LateBound requirement = requirementByGuid(project, guid)) {
                m_dovrelTool->refreshRequirement(session.ptr(), requirement.ptr(), dbId, logFile);
                continue;
            }
            log(logFile, text(kLogRequirementGone).arg(guid));
            QString message;
            if (removeProxyRecord(session, dbId, message))
                log(logFile, text(kLogProxyDeleted).arg(guid));
            else
                log(logFile, text(kLogProxyNotDeleted).arg(guid) + message);
        } catch (const com::Error& error) {
            log(logFile, error.description());  // the row is left, the pass goes on
        }
    }
}

bool RefreshTool::removeProxyRecord(const com::LateBound& session, const QString& dbId, QString& message) {
    try {
        const com::LateBound proxy = session.object(u"GetEntity", mainText(kProxyRecordType), dbId);
        message = session.call(u"DeleteEntity", proxy.variant(), mainText(kProxyDeleteAction)).toString();
        return message.isEmpty();
    } catch (const com::Error& error) {
        message = error.description();
        return false;
    }
}

void RefreshTool::clearStaleProxyReferences(const com::LateBound& project, const QString& logFile) {
    try {
        const auto rows = databaseOf(project).run(
            QStringLiteral("SELECT V.REQUIREMENTID, V.FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES V "
                           "JOIN VLUSERDEFINEDFIELDS F ON F.ID = V.FIELDID "
                           "JOIN VLPROJECTREQUIREMENTS P ON P.REQUIREMENTID = V.REQUIREMENTID "
                           "WHERE F.LABEL = ? AND V.FIELDVALUE IS NOT NULL AND P.PROJECTID = ?"),
            {mainText(kProxyAttributeLabel), project.get(u"Key").toLong()});
        for (qsizetype row = 0; row < rows.rowCount(); ++row) {
            const QVariant key = rows.at(row, 0);
            const QString value = rows.at(row, 1).toString();
            if (!key.isValid() || value.isEmpty())
                continue;
            com::Variant record;
            if (!m_linkStorage.call(u"RecordExist", com::Variant::byRef(record), mainText(kProxyRecordType), value).toBool())
                clearProxyAttributes(project, key.toInt(), logFile);
        }
    } catch (const com::Error& error) {
        log(logFile, error.description());
    }
}

void RefreshTool::clearProxyAttributes(const com::LateBound& project, int32_t requirementKey, const QString& logFile) {
    const auto logged = [&](auto&& step) {
        try {
            step();
        } catch (const com::Error& error) {
            log(logFile, error.description());
        }
    };
    com::LateBound requirement;
    logged([&] { requirement = project.object(u"GetRequirement", requirementKey, int32_t(1), int32_t(2), int32_t(0)); });
    if (!requirement)
        return;
    bool met = false;
    logged([&] {
        const com::LateBound attrs = requirement.object(u"ReqType").object(u"Attrs");
        const int32_t count = attrs.get(u"Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            logged([&] {
                const com::LateBound attr = attrs.object(u"Item", i, int32_t(3));
                if (!attr.get(u"IsCustom").toBool())
                    return;
                const com::LateBound type = com::LateBound::of(attr.call(u"GetCustomType"));
                if (!type || type.get(u"Name").toString() != mainText(kProxyCustomType))
                    return;
                met = true;
                requirement.object(u"AttrValue", i, int32_t(2)).let(u"Text", QString());
            });
        }
    });
    if (met)
        logged([&] { requirement.call(u"Save"); });
}

void RefreshTool::repairProxyReferences(const com::LateBound& project, const com::LateBound& session,
                                        const QString& logFile) {
    try {
        const auto rows = databaseOf(project).run(
            QStringLiteral("SELECT V.REQUIREMENTID, F.FIELDPROPERTIES FROM VLUSERDEFINEDFIELDS F "
                           "JOIN VLUSERDEFINEDFIELDVALUES V ON F.ID = V.FIELDID "
                           "JOIN VLPROJECTREQUIREMENTS P ON P.REQUIREMENTID = V.REQUIREMENTID "
                           "WHERE V.FIELDVALUE IS NOT NULL AND P.PROJECTID = ? AND F.FIELDPROPERTIES IS NOT NULL"),
            {project.get(u"Key").toLong()});
        for (qsizetype row = 0; row < rows.rowCount(); ++row) {
            try {
                if (!rows.at(row, 1).toString().contains(kLinkAttributeType))
                    continue;
                const com::LateBound requirement =
                    project.object(u"GetRequirement", rows.at(row, 0).toInt(), int32_t(1), int32_t(2), int32_t(0));
                if (!requirement)
                    continue;
                QString proxyText;
                try {
                    proxyText = requirement.object(u"AttrValue", mainText(kProxyAttributeLabel), int32_t(4))
                                    .get(u"Text")
                                    .toString();
                } catch (const com::Error&) {
                    // a value that cannot be read counts as none
                }
                if (!proxyText.isEmpty())
                    continue;
                QString dbId;
                m_dovrelTool->refreshRequirement(session.ptr(), requirement.ptr(), dbId, logFile);
            } catch (const com::Error& error) {
                log(logFile, error.description());
            }
        }
    } catch (const com::Error& error) {
        log(logFile, error.description());
    }
}

const com::DispatchTable& RefreshTool::dispatchTable() {
    static const auto table = com::DispatchTable::of<RefreshTool>(QStringLiteral("RefreshTool"))
                                  .set("Integration", &RefreshTool::setIntegration)
                                  .method("RefreshFromDV", &RefreshTool::refreshFromDV)
                                  .method("RefreshRequirementFromYL", &RefreshTool::refreshRequirementFromYL)
                                  .method("RefreshAllYLRequirements", &RefreshTool::refreshAllYLRequirements)
                                  .method("GetYLProject", &RefreshTool::getYLProjectObject);
    return table;
}

}  // namespace plexorintegration
