/*
 * Brings the requirements of a project and their proxy records in the tracker into agreement,
 * singly or for a whole project. The batch checks the tracker's package, opens the project, checks
 * its association and then makes three passes: refresh or delete by proxy, empty references to
 * records that are gone, and refresh linked requirements that lack a reference. The first pass
 * collects the proxy IDs that spare the second a lookup, so their order matters. An Integration
 * has to be set first, because refreshes go through its tracker tool. Within a pass, most errors
 * are logged at their row and the work goes on.
 */
#include "refreshtool.h"

#include "componentsecurity.h"
#include "dovreltool.h"
#include "dovrelutil.h"
#include "entry.h"
#include "integration.h"
#include "integrationmodule.h"
#include "main.h"
#include "batchrequirements.h"
#include "requirementlookup.h"
#include "toolfactory.h"

#include "com/activation.h"
#include "repository/database/database.h"
#include "repository/model/project.h"

#include "com/safearray.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <exception>
#include <span>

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
// Session variable that a batch sets to "Running" for its three passes and empties when it ends.
const QString kIntegrationVariable = QStringLiteral("DVI_Integration");
// Looked for inside a field's properties: a field whose properties contain this text counts as a
// link field in the repair pass.
const QString kLinkAttributeType = QStringLiteral("PlexorConnector");

QString text(int32_t id) { return common::resourceText(IntegrationModule::resource(), id); }

void log(const QString& logFile, const QString& line) { common::entry::writeLogLine(logFile, line); }

// The non-empty values of the project's requirements with their fields (the project's key is
// the first parameter), read from the fields: the few fields asked for lead to their values
// (CROSS JOIN keeps that order in SQLite, where it would otherwise walk every value of every
// requirement). Rows come in the order of a walk by requirement: by requirement, then field.
const QString kFieldsValuesOfProject = QStringLiteral(
    "VLUSERDEFINEDFIELDS F CROSS JOIN VLUSERDEFINEDFIELDVALUES V CROSS JOIN VLPROJECTREQUIREMENTS P "
    "WHERE V.FIELDID = F.ID AND V.FIELDVALUE IS NOT NULL AND P.REQUIREMENTID = V.REQUIREMENTID AND P.PROJECTID = ?");
// Follows the conditions that each query adds after the shared text, and keeps the rows of one
// requirement together.
const QString kInRequirementOrder = QStringLiteral("ORDER BY V.REQUIREMENTID, V.FIELDID");

// The project's database, for the two passes that read it directly (bound parameters).
repository::Database& databaseOf(const com::LateBound& project) {
    // The late-bound project has to be the model's own Project to give its database. If it is not,
    // the type mismatch makes refreshProxies go on without its key map, while the two later passes
    // log it and end.
    const com::Ptr<repository::Project> typed = project.ptr().query<repository::Project>();
    if (!typed)
        throw com::Error(com::kErrTypeMismatch);
    return typed->database();
}

}  // namespace

// runMain comes first because the passes use mainText for record types, labels and actions. The
// link storage is made once here and serves every later call on this object.
RefreshTool::RefreshTool() {
    IntegrationModule::requireMainThread();
    guarded(kUnit, "Class_Initialize", [&] {
        runMain();
        IntegrationModule::nextInstanceNumber();
        m_linkStorage = com::LateBound(com::createObject(u"PlexorLinkStorage.DVLinkStorage"));
    });
}

RefreshTool::~RefreshTool() = default;

// Registers a factory, not an object: each time it is called, it makes a new RefreshTool.
void RefreshTool::install() {
    toolfactory::install(ToolKind::Refresh, [] { return com::Ptr<com::Dispatchable>(com::makeObject<RefreshTool>()); });
}

// Fetches both tools once, here. The refreshes call m_dovrelTool directly, so this has to happen
// before any of them.
void RefreshTool::setIntegration(const com::Ptr<com::Dispatchable>& integration) {
    m_integration = integration.query<Integration>();
    if (!m_integration)
        return;
    m_veltraTool = m_integration->getVeltraTool();
    m_dovrelTool = m_integration->getDovrelTool().query<DovrelTool>();
}

com::LateBound RefreshTool::getYLProject(const QString& projectPath, const QString& userName,
                                         const QString& password) {
    // The empty text stands for the log file, and no failure text is asked for: a caller learns
    // only from an empty result that the project did not open.
    return openProject(projectPath, userName, password, QString());
}

// Opens a project through an application object that is made at the first need and kept for later
// calls. A project that cannot be opened gives an empty result and not an error, so callers have
// to test it; the reason goes to failure when that is given.
com::LateBound RefreshTool::openProject(const QString& projectPath, const QString& userName, const QString& password,
                                        const QString& logFile, QString* failure) {
    // Starts as the password passed in, so this is what is used when deciphering fails.
    QString clear = password;
    common::ComponentSecurity security(QStringLiteral("PlexorIntegration"));
    try {
        clear = security.decrypt(password);
    } catch (const com::Error&) {
        // An empty password that does not decipher is nothing to report.
        if (!password.isEmpty()) {
            // Without the key texts nothing can be deciphered: say so, not that the text is clear.
            try {
                // Called for the error it may raise; its result is not used.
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
    } catch (const com::Error& error) {
        if (failure)
            *failure = error.description();
        return {};
    }
}

// The same as getYLProject, but with the plain object pointer that the dispatch table hands to
// callers.
com::Ptr<com::Dispatchable> RefreshTool::getYLProjectObject(const QString& projectPath, const QString& userName,
                                                         const QString& password) {
    return getYLProject(projectPath, userName, password).ptr();
}

// Refreshes one pair in both directions: first the requirement, then the record. It answers false
// when the project does not open or has no requirement with that GUID; other errors leave through
// guarded under the member's name.
bool RefreshTool::refreshFromDV(com::Variant& entity, const QString& projectPath, const QString& userName,
                                const QString& password, const QString& requirementGuid, com::Variant&) {
    return guarded(kUnit, "RefreshFromDV", [&] {
        const com::LateBound project = getYLProject(projectPath, userName, password);
        if (!project)
            return false;
        // Placed after the test for an empty project, so it has an object to close, and it covers
        // each return below as well as errors.
        const auto close = qScopeGuard([&] { project.call(u"CloseProject"); });
        const com::LateBound requirement = requirementByGuid(project, requirementGuid);
        if (!requirement)
            return false;
        const com::LateBound record = com::LateBound::of(entity);
        // Both refreshes get this same variable by reference, so an ID changed by the first is the
        // one the second works with.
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
        // Folds the tool's answer into a yes or no: None and Error give false, and every other
        // answer gives true.
        return answer != RefreshReturn::None && answer != RefreshReturn::Error;
    });
}

// Runs the whole batch for one project. The result is empty whatever happens: a caller finds the
// outcome in the log file, where each reason for stopping early leaves a line.
com::Variant RefreshTool::refreshAllYLRequirements(const com::Variant& sessionValue, const QString& projectPath,
                                                   const QString& userName, const QString& password,
                                                   const QString& logFile) {
    const com::LateBound session = com::LateBound::of(sessionValue);
    try {
        QString packageVersion;
        // Also fills packageVersion, which the next check needs, so the two cannot change places.
        if (!common::dovrelutil::isCompliant(session.ptr(), packageVersion)) {
            log(logFile, text(kLogNotCompliant));
            return {};
        }
        if (!common::dovrelutil::isV2Package(packageVersion)) {
            log(logFile, text(kLogOldPackage));
            return {};
        }
        QString failure;
        const com::LateBound project = openProject(projectPath, userName, password, logFile, &failure);
        if (!project) {
            // One line: the project and, beside it, why it did not open.
            const QString notOpened = text(kLogNotOpened).arg(projectPath);
            log(logFile, failure.isEmpty() ? notOpened : notOpened + u' ' + failure);
            return {};
        }
        // Set up before the variable is set to "Running", so that the early return for a project
        // without association and any later error also pass through it. It catches its own errors
        // because an exception leaving a scope guard's destructor would end the process.
        const auto cleanUp = qScopeGuard([&] {
            try {
                session.call(u"SetSessionVariable", kIntegrationVariable, QString());
                project.call(u"CloseProject");
            } catch (const com::Error& error) {
                log(logFile, error.description());
            }
        });
        session.call(u"SetSessionVariable", kIntegrationVariable, QStringLiteral("Running"));
        // Filled by the call below through the reference. refreshProxies then uses this name to
        // ask for the project's proxy rows.
        com::Variant kaProjectName{QString()};
        if (!m_linkStorage.call(u"IsYLProjectAssociated", session.variant(), projectPath, com::Variant::byRef(kaProjectName))
                 .toBool()) {
            const com::LateBound database = session.object(u"GetSessionDatabase");
            log(logFile, text(kLogNotAssociated)
                             .arg(projectPath, database.call(u"GetDatabaseSetName").toString(),
                                  database.call(u"GetDatabaseName").toString()));
            return {};
        }
        // Filled by the first pass and read by the second. An error that leaves the first pass
        // skips the other two; those log their own errors, so trouble in the second does not keep
        // the third from running.
        QSet<QString> proxies;
        refreshProxies(session, project, kaProjectName.toString(), logFile, proxies);
        clearStaleProxyReferences(project, proxies, logFile);
        repairProxyReferences(project, session, logFile);
    } catch (const com::Error& error) {
        log(logFile, error.description());
    }
    return {};
}

// Walks the proxy rows in chunks: it reads up to kRowsTogether rows, asks once for the whole chunk
// which of them differ, and refreshes only those. A proxy whose requirement is gone is deleted. On
// return, proxies holds the IDs of the rows that were read with a GUID and whose requirement was
// not found missing.
void RefreshTool::refreshProxies(const com::LateBound& session, const com::LateBound& project,
                                 const QString& kaProjectName, const QString& logFile, QSet<QString>& proxies) {
    const com::LateBound rows =
        m_linkStorage.object(u"DVGetAllYLProjectRequirements", session.variant(), kaProjectName, true);
    if (!rows)
        return;
    const QStringList labels = fieldLabels(rows);
    // The proxies' values read with the rows stand for them until this pass writes: a change
    // that a write of the pass could set off (a tracker hook) is read at its chunk as before.
    bool written = false;
    batchrequirements::GuidKeys guidKeys;
    try {
        guidKeys = batchrequirements::GuidKeys(databaseOf(project), project.get(u"Key").toLong());
    } catch (const com::Error&) {
        // without the keys every requirement is looked up on its own
    }
    bool more = true;
    while (more) {
        std::vector<ProxyRow> chunk;
        std::exception_ptr stopped;  // a failed move ends the pass after the rows read before it
        try {
            // The size is tested before the move: moving with a full chunk would step past a row
            // that nobody then reads.
            while (chunk.size() < kRowsTogether && rows.call(u"MoveNext").toLong() == 1)
                chunk.push_back(proxyRow(rows, labels.size()));
            // A full chunk may have more rows behind it, a shorter one is the last. When the rows
            // fill the chunks exactly, one more round with an empty chunk ends the loop.
            more = chunk.size() == kRowsTogether;
        } catch (const com::Error&) {
            stopped = std::current_exception();
            more = false;
        }
        // Once something was written, the labels are withheld, which makes the check leave out the
        // values read with the rows.
        const std::vector<bool> due = refreshesDue(session, project, guidKeys, chunk, written ? QStringList() : labels);
        for (size_t i = 0; i < chunk.size(); ++i) {
            const ProxyRow& row = chunk[i];
            if (row.failure) {
                log(logFile, *row.failure);  // the row is left, the pass goes on
                continue;
            }
            if (row.guid.isEmpty())
                continue;
            // Comes before the test of due, so that proxies needing no refresh are known to the
            // second pass as well.
            proxies.insert(row.dbId);
            if (!due[i])
                continue;  // requirement and proxy agree already
            // Set before the attempt, since a refresh that fails halfway may already have written
            // something.
            written = true;
            try {
                QString dbId = row.dbId;
                if (const com::LateBound requirement = requirementByGuid(project, row.guid)) {
                    m_dovrelTool->refreshRequirement(session.ptr(), requirement.ptr(), dbId, logFile);
                    continue;
                }
                // Taken out whether or not the deletion below succeeds; the second pass then asks
                // the link storage whether the record still exists.
                proxies.remove(row.dbId);
                log(logFile, text(kLogRequirementGone).arg(row.guid));
                QString message;
                if (removeProxyRecord(session, dbId, message))
                    log(logFile, text(kLogProxyDeleted).arg(row.guid));
                else
                    log(logFile, text(kLogProxyNotDeleted).arg(row.guid) + message);
            } catch (const com::Error& error) {
                log(logFile, error.description());  // the row is left, the pass goes on
            }
        }
        // Raised only now, after the rows read before the failed move were dealt with. It ends the
        // pass, and refreshAllYLRequirements logs it.
        if (stopped)
            std::rethrow_exception(stopped);
    }
}

// Reads the labels from kFirstFieldColumn up to and including the last column, as columns count
// from 1. They have the same order as the values in ProxyRow::fields, and their number tells
// proxyRow how many values to read.
QStringList RefreshTool::fieldLabels(const com::LateBound& rows) {
    QStringList labels;
    try {
        const int32_t columns = rows.call(u"GetNumberOfColumns").toLong();
        for (int32_t c = kFirstFieldColumn; c <= columns; ++c)
            labels.append(rows.call(u"GetColumnLabel", c).toString());
    } catch (const com::Error&) {
        labels.clear();  // the check reads the proxies itself
    }
    return labels;
}

// Reads the row the cursor stands on, with two grades of failure. Without its GUID or ID a row is
// of no use and carries the error text for the caller to log; without its field values it is still
// refreshed, and only the shortcut of the check is lost.
RefreshTool::ProxyRow RefreshTool::proxyRow(const com::LateBound& rows, qsizetype fieldCount) {
    ProxyRow row;
    try {
        row.guid = rows.call(u"GetColumnValue", int32_t(1)).toString();
        row.dbId = rows.call(u"GetColumnValue", int32_t(2)).toString();
    } catch (const com::Error& error) {
        row.failure = error.description();
        return row;
    }
    try {
        QStringList fields;
        for (qsizetype c = 0; c < fieldCount; ++c)
            fields.append(rows.call(u"GetColumnValue", int32_t(kFirstFieldColumn + c)).toString());
        // Assigned only after every column was read, so the values are either complete or absent
        // and their positions always match the labels.
        row.fields = std::move(fields);
    } catch (const com::Error&) {
        // the check reads this row's proxy itself
    }
    return row;
}

// Gives one flag for each row, in the same order, and starts with all of them true: only an answer
// from the link storage can spare a row its refresh. With rows of keys 7, 9 and 9, only the first
// is asked about, because 9 has two proxies; if 7 agrees, the result is false, true, true.
std::vector<bool> RefreshTool::refreshesDue(const com::LateBound& session, const com::LateBound& project,
                                            const batchrequirements::GuidKeys& guidKeys,
                                            const std::vector<ProxyRow>& rows, const QStringList& fieldLabels) {
    std::vector<bool> due(rows.size(), true);
    try {
        // A requirement with several proxies is refreshed once for each: those rows stay due.
        QHash<int32_t, int> proxiesOfKey;
        std::vector<std::optional<int32_t>> keys(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // Such rows get no key and so are not asked about; their flag stays true, and the
            // caller decides what to do with them.
            if (rows[i].failure || rows[i].guid.isEmpty() || rows[i].dbId.isEmpty())
                continue;
            keys[i] = guidKeys.key(rows[i].guid);
            if (keys[i])
                ++proxiesOfKey[*keys[i]];
        }
        std::vector<int32_t> wanted;
        for (auto it = proxiesOfKey.cbegin(); it != proxiesOfKey.cend(); ++it)
            if (it.value() == 1)
                wanted.push_back(it.key());
        // The order of wanted comes from the hash and means nothing; the loop below goes by the
        // rows again to build its lists in row order.
        const auto requirements = batchrequirements::fetchTogether(project, wanted);
        // These lists run in step: entry n of objects, dbIds and, while it is used, fields belongs
        // to row asked[n].
        std::vector<size_t> asked;
        std::vector<com::Variant> objects;
        std::vector<com::Variant> dbIds;
        std::vector<com::Variant> fields;
        bool fieldsRead = !fieldLabels.isEmpty();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!keys[i] || proxiesOfKey.value(*keys[i]) != 1)
                continue;
            const auto found = requirements.find(*keys[i]);
            if (found == requirements.end())
                continue;
            asked.push_back(i);
            objects.emplace_back(found->second);
            dbIds.emplace_back(rows[i].dbId);
            // One row without values is enough to turn this off for the whole chunk. The values
            // gathered so far are then not sent, and the shorter form of the call is used.
            fieldsRead = fieldsRead && rows[i].fields;
            if (fieldsRead)
                fields.emplace_back(
                    com::SafeArray::fromVector(std::vector<com::Variant>(rows[i].fields->cbegin(), rows[i].fields->cend())));
        }
        if (asked.empty())
            return due;
        const com::Variant objectArray(com::SafeArray::fromVector(std::move(objects)));
        const com::Variant dbIdArray(com::SafeArray::fromVector(std::move(dbIds)));
        const com::Variant answer =
            fieldsRead ? m_linkStorage.call(u"DVRefreshesDue", session.variant(), objectArray, dbIdArray,
                                            com::Variant(com::SafeArray::fromVector(std::vector<com::Variant>(
                                                fieldLabels.cbegin(), fieldLabels.cend()))),
                                            com::Variant(com::SafeArray::fromVector(std::move(fields))))
                       : m_linkStorage.call(u"DVRefreshesDue", session.variant(), objectArray, dbIdArray);
        const std::span<const com::Variant> flags = answer.value().toArray().elements();
        // Answers match asked by position: with asked 0 and 2 and the flags false and true, row 0
        // is spared and row 2 stays due. If fewer flags come back than were asked for, the
        // remaining rows stay due.
        for (size_t n = 0; n < asked.size() && n < flags.size(); ++n)
            due[asked[n]] = flags[n].toBool();
    } catch (const com::Error&) {
        // Also resets flags that were already taken over before the error came.
        std::fill(due.begin(), due.end(), true);  // nothing told: every row takes the whole refresh
    }
    return due;
}

// DeleteEntity answers with a text, and an empty one means success. Otherwise that text, or the
// description of an error, is left in message for the caller to add to its log line.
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

// Second pass: finds requirements whose proxy attribute names a record that no longer exists and
// empties it. The values come straight from the database, so a requirement is loaded only when it
// has to be changed.
void RefreshTool::clearStaleProxyReferences(const com::LateBound& project, const QSet<QString>& proxies,
                                            const QString& logFile) {
    try {
        // The parameters follow the question marks: the project key belongs to the shared text,
        // the label to the condition added after it.
        const auto rows = databaseOf(project).run(
            QStringLiteral("SELECT V.REQUIREMENTID, V.FIELDVALUE FROM ") + kFieldsValuesOfProject +
                QStringLiteral(" AND F.LABEL = ? ") + kInRequirementOrder,
            {project.get(u"Key").toLong(), mainText(kProxyAttributeLabel)});
        for (qsizetype row = 0; row < rows.rowCount(); ++row) {
            const QVariant key = rows.at(row, 0);
            const QString value = rows.at(row, 1).toString();
            if (!key.isValid() || value.isEmpty())
                continue;
            if (proxies.contains(value))
                continue;  // read by pass 1 and not deleted since
            com::Variant record;
            if (!m_linkStorage.call(u"RecordExist", com::Variant::byRef(record), mainText(kProxyRecordType), value).toBool())
                clearProxyAttributes(project, key.toInt(), logFile);
        }
    } catch (const com::Error& error) {
        log(logFile, error.description());
    }
}

// Empties each attribute of the proxy's custom type on one requirement and then saves it. Each
// attribute is a step of its own, so one that fails is logged and the others still get their turn.
void RefreshTool::clearProxyAttributes(const com::LateBound& project, int32_t requirementKey, const QString& logFile) {
    // Runs one step and logs its error. A return inside a step leaves only that step, so in the
    // loop below it moves on to the next attribute.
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
        // Attributes count from 1, and the same index picks the attribute of the type and the
        // value of the requirement.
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
    // Without such an attribute nothing was touched, and the requirement is not saved.
    if (met)
        logged([&] { requirement.call(u"Save"); });
}

// Third pass: refreshes requirements that have a value in a link field but no reference to a
// proxy. It looks at the database as the earlier passes left it, so a requirement whose stale
// reference was emptied there can be picked up here.
void RefreshTool::repairProxyReferences(const com::LateBound& project, const com::LateBound& session,
                                        const QString& logFile) {
    try {
        // Gives a row for each filled field that has properties, so one requirement can come up
        // several times. The link fields are picked out below by the text in their properties.
        const auto rows = databaseOf(project).run(
            QStringLiteral("SELECT V.REQUIREMENTID, F.FIELDPROPERTIES FROM ") + kFieldsValuesOfProject +
                QStringLiteral(" AND F.FIELDPROPERTIES IS NOT NULL ") + kInRequirementOrder,
            {project.get(u"Key").toLong()});
        // A requirement read with a reference is never refreshed here, so what was read holds for
        // all its rows; the others are read again at each row.
        const QSet<int32_t> referenced = requirementsWithProxyReference(project, rows);
        for (qsizetype row = 0; row < rows.rowCount(); ++row) {
            try {
                if (!rows.at(row, 1).toString().contains(kLinkAttributeType))
                    continue;
                if (referenced.contains(rows.at(row, 0).toInt()))
                    continue;
                const com::LateBound requirement =
                    project.object(u"GetRequirement", rows.at(row, 0).toInt(), int32_t(1), int32_t(2), int32_t(0));
                if (!requirement)
                    continue;
                // Read anew at each row because an earlier row may have changed it: of two link
                // fields on one requirement, the first row's refresh can write the reference, and
                // the second row then stops here.
                if (!proxyReference(requirement).isEmpty())
                    continue;
                // Starts empty, as no proxy is known for this requirement.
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

// The text of the proxy attribute, found by its label. Because an unreadable value counts as
// empty, the repair pass refreshes such a requirement and does not pass it over.
QString RefreshTool::proxyReference(const com::LateBound& requirement) {
    try {
        return requirement.object(u"AttrValue", mainText(kProxyAttributeLabel), int32_t(4)).get(u"Text").toString();
    } catch (const com::Error&) {
        return {};  // a value that cannot be read counts as none
    }
}

// Collects the distinct requirements that have a link field, fetches them in groups and returns
// the keys of those that already have a reference.
QSet<int32_t> RefreshTool::requirementsWithProxyReference(const com::LateBound& project,
                                                          const repository::ResultSet& rows) {
    // Read together before the pass writes anything.
    QSet<int32_t> named;
    std::vector<int32_t> keys;
    for (qsizetype row = 0; row < rows.rowCount(); ++row)
        if (rows.at(row, 1).toString().contains(kLinkAttributeType))
            if (const int32_t key = rows.at(row, 0).toInt(); !named.contains(key)) {
                named.insert(key);
                keys.push_back(key);
            }
    QSet<int32_t> referenced;
    try {
        // Steps through the keys group by group, the last one cut to what is left: five keys in
        // groups of two would be fetched as 2, 2 and 1.
        for (size_t first = 0; first < keys.size(); first += kRowsTogether) {
            const size_t count = std::min(kRowsTogether, keys.size() - first);
            for (const auto& [key, requirement] :
                 batchrequirements::fetchTogether(project, std::span<const int32_t>(keys).subspan(first, count)))
                if (!proxyReference(com::LateBound(requirement)).isEmpty())
                    referenced.insert(key);
        }
    } catch (const com::Error&) {
        // what was not read together is read at its row
    }
    // After an error this holds the keys found up to then. A key missing here does no harm: the
    // caller reads that requirement itself.
    return referenced;
}

// Built on the first call and shared by all objects of the class. The names are what late-bound
// callers use; "GetYLProject" leads to the variant that returns a plain object pointer.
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
