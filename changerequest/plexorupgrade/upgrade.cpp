/*
 * Moves change-request records from old requirement entries to proxy records that carry a
 * requirement GUID. upgrade drives the run: it logs on, lists the repository projects, opens each
 * one through a dialog, then lets process hand the linked records one by one to sync. sync stores
 * GUIDs, asks the integration tool to accept them and rewrites the record's list. The entries it
 * replaced gather in m_oldEntries, which dvPurgeProxies reads at the end, so the purge has to
 * follow both process passes. The tracker session in m_session is shared by all these steps.
 */
#include "upgrade.h"

#include "compliance.h"
#include "upgrademodule.h"
#include "yllogon.h"

#include "trackerquery.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/safearray.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "vb/conversions.h"
#include "vb/errobject.h"

#include <QHash>

namespace plexorupgrade {
namespace {

namespace tq = plexorlinkstorage::trackerquery;

constexpr const char* kUnit = "Setup";
const QString kCrLf = QStringLiteral("\r\n");
const QString kRequirement = QStringLiteral("Requirement");
const QString kList = QStringLiteral("Requirements_List");
const QString kGuid = QStringLiteral("Req_GUID");
const QString kModify = QStringLiteral("Modify");
constexpr int32_t kHasNoValue = 11;
constexpr int32_t kHasValue = 12;
constexpr int32_t kMissingName = 18028;
constexpr int32_t kMissingNumber = 19002;
constexpr int32_t kRuntimeError1 = 1;
constexpr int32_t kOK = 1;
constexpr int32_t kStyleInformation = 64;
constexpr int32_t kStyleCritical = 16;
constexpr int32_t kRefusedLogon = int32_t(0x8004088B);
constexpr int32_t kApplicationGone = int32_t(0x80040800);

// Strips the object error base, so that a number compares equal with or without it: with a base of
// 0x80040000, 0x8004466C becomes 18028.
int32_t baseNumber(const com::Error& error) { return error.number() & ~com::kObjectErrorBase; }
bool isMissing(const com::Error& error) {
    return baseNumber(error) == kMissingName || baseNumber(error) == kMissingNumber;
}

using Row = QHash<QString, QString>;

// Every row of an executed result set, by column label.
std::vector<Row> rowsOf(const com::Ptr<com::Dispatchable>& results) {
    std::vector<Row> rows;
    const int32_t columns = com::callMethod(*results, u"GetNumberOfColumns").toLong();
    // MoveNext has to run before the first row can be read, and it answers 1 while there is a row.
    // Columns count from 1; if two share a label, the later one replaces the earlier in the row.
    while (com::callMethod(*results, u"MoveNext").toLong() == 1) {
        Row row;
        for (int32_t c = 1; c <= columns; ++c)
            row.insert(com::callMethod(*results, u"GetColumnLabel", c).toString(),
                       com::callMethod(*results, u"GetColumnValue", c).toString());
        rows.push_back(std::move(row));
    }
    return rows;
}

// The record, or Nothing when the tracker reports it missing (18028, 19002).
com::Ptr<com::Dispatchable> lookUp(const com::Ptr<com::Dispatchable>& session, const QString& type, const QString& name) {
    try {
        const com::Variant record = com::callMethod(*session, u"GetEntity", type, name);
        return record.isObject() ? record.toObject() : com::Ptr<com::Dispatchable>();
    } catch (const com::Error& error) {
        if (!isMissing(error))
            throw;
        // The missing record is an expected answer, so the shared error state is cleared before
        // the empty result goes back.
        vb::err().clear();
        return {};
    }
}

QString fieldValue(const com::Ptr<com::Dispatchable>& record, const QString& field) {
    return com::callMethod(*com::callMethod(*record, u"GetFieldValue", field).toObject(), u"GetValue").toString();
}

QStringList listValues(const com::Ptr<com::Dispatchable>& record, const QString& field) {
    const com::Variant values = com::callMethod(*com::callMethod(*record, u"GetFieldValue", field).toObject(), u"GetValueAsList");
    QStringList list;
    // Bounds are read only from a dimensioned array; any other value counts as an empty list. The
    // loop below keeps to the array's own bounds, both included, and does not assume that it
    // starts at 0.
    if (!values.isArray() || !values.toArray().isDimensioned())
        return list;
    const com::SafeArray& array = values.toArray();
    for (int32_t i = array.lowerBound(); i <= array.upperBound(); ++i)
        list.append(array.get(i).toString());
    return list;
}

// `kind` says what `value` is: the callers pass 1 with a numeric key and 9 with a GUID. The result
// is null when the project answers with no object.
com::Ptr<com::Dispatchable> requirementOf(const com::Ptr<com::Dispatchable>& project, const com::Variant& value, int32_t kind) {
    const com::Variant requirement = com::callMethod(*project, u"GetRequirement", value, kind, int32_t(2), int32_t(0));
    return requirement.isObject() ? requirement.toObject() : com::Ptr<com::Dispatchable>();
}

// The GUID of the requirement an old entry names: by its "Req_ID" (the requirement's key) or,
// for an entry that is a proxy already, by its "Req_GUID"; empty when there is none.
QString guidOfEntry(const com::Ptr<com::Dispatchable>& project, const com::Ptr<com::Dispatchable>& old) {
    const com::Variant key(fieldValue(old, QStringLiteral("Req_ID")));
    com::Ptr<com::Dispatchable> requirement;
    // A numeric "Req_ID" decides alone: if "42" finds no requirement, the result is empty and
    // "Req_GUID" is not tried. The GUID is read only when the key is not a number, for example
    // when it is blank.
    if (vb::isNumeric(key))
        requirement = requirementOf(project, vb::cLng(key), 1);
    else if (const QString guid = fieldValue(old, kGuid); !guid.isEmpty())
        requirement = requirementOf(project, guid, 9);
    return requirement ? com::getProperty(*requirement, u"GUID").toString() : QString();
}

// Runs `edit` on a record opened for "Modify"; a failure reverts the record before it goes on.
template <class Edit>
void editRecord(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& record, Edit&& edit) {
    // EditEntity stands outside the try, so a record that could not be opened is not abandoned. On
    // the normal path `edit` must itself commit or revert, because this helper ends the edit only
    // after an error.
    com::callMethod(*session, u"EditEntity", com::Variant(record), kModify);
    try {
        edit();
    } catch (const com::Error&) {
        tq::abandonEdit(record);
        throw;
    }
}

// Validates the open record: committed when valid, else reverted. Whether it was committed.
bool commitOrRevert(const com::Ptr<com::Dispatchable>& record) {
    // Validate answers with an empty text when the record is valid, otherwise with the reason. An
    // error thrown by Validate or Commit goes to the caller, which has to abandon the edit.
    if (com::callMethod(*record, u"Validate").toString().isEmpty()) {
        com::callMethod(*record, u"Commit");
        return true;
    }
    com::callMethod(*record, u"Revert");
    return false;
}

int messageBox(const QString& prompt, int style, const QString& title) {
    return ui::Services::current().messageBoxes().show(prompt, style, title);
}

}  // namespace

// After a complete run logoff has already emptied the pointers and this second call finds nothing
// to close. After an error it is what ends the sessions; the guard keeps that error from being
// overwritten meanwhile.
Upgrade::~Upgrade() {
    vb::ErrorGuard keep;
    try {
        logoff();
    } catch (const com::Error&) {
    }
}

// Each step needs the one before it: the administration project names the change-request database,
// the database gives the session, and the session is what the compliance test examines. A failed
// step raises its own number instead of returning false, which is why upgrade can ignore the
// result.
bool Upgrade::logon(const QString& projectName, const QString& path, const QString& userName, const QString& password) {
    return guarded(kUnit, "Logon", [&] {
        if (!m_admin || !m_admin->logon(projectName, path, userName, password))
            raiseOwn(kUnit, "Logon", 22009, path);
        QString database, databasePath;
        if (!m_admin->getDovrelDatabaseInfos(database, databasePath))
            raiseOwn(kUnit, "Logon", 22012);
        if (!dovrelLogon(database, databasePath, userName, password))
            raiseOwn(kUnit, "Logon", 22011);
        if (!testDVDatabaseCompliance(m_session))
            raiseOwn(kUnit, "Logon", 22008);
        return true;
    });
}

void Upgrade::logoff() {
    // The logon is closed while its application is still held, and the pointers are dropped
    // afterwards. The null tests allow a call after a partial logon or a second call.
    if (m_admin)
        m_admin->logoff();
    if (m_logon)
        com::callMethod(*m_logon, u"Close");
    m_admin.reset();
    m_logon = {};
    m_veltraApplication = {};
    m_session = {};
    m_dovrelApplication = {};
}

bool Upgrade::dovrelLogon(const QString& database, const QString& path, const QString& userName, const QString& password) {
    return guarded(kUnit, "Dovrel_Logon", [&] {
        m_dovrelApplication = com::createObject(u"Dovrel.Application2");
        if (!m_dovrelApplication)
            return false;
        const com::Variant logon = com::callMethod(*m_dovrelApplication, u"Logon", QString(), userName, password, database,
                                                   QString(), path, false, false);
        if (!logon.isObject() || logon.isNothing())
            return false;
        // The logon object is kept beside the session taken from it because logoff closes the
        // logon, not the session.
        m_logon = logon.toObject();
        m_session = com::getProperty(*m_logon, u"Session").toObject();
        return true;
    });
}

void Upgrade::loginVeltra(RepoProjects& projects) {
    guarded(kUnit, "LoginVeltra", [&] {
        if (!m_admin)
            raiseOwn(kUnit, "LoginVeltra", 22005);
        for (const auto& project : projects) {
            // The flag is reset first, so a project that the administration list does not name
            // stays logged off, gets no dialog, and has its records skipped by process.
            project->setLoggedOff();
            if (m_admin->getVeltraProjectInfos(*project)) {
                QString password;
                veltraLogon(*project, m_userName, password);
            }
        }
    });
}

bool Upgrade::veltraLogon(RepoProject& project, QString& userName, QString& password) {
    // Clears the caller's user name on every way out, errors included. loginVeltra passes
    // m_userName here, so the dialog for the next project starts with an empty name.
    struct ForgetUser {
        QString& name;
        ~ForgetUser() { name.clear(); }
    } forget{userName};
    return guarded(kUnit, "Veltra_Logon", [&] {
        if (!m_veltraApplication)
            m_veltraApplication = com::createObject(u"Veltra40.Application");
        if (!m_veltraApplication)
            raiseOwn(kUnit, "Veltra_Logon", 22009);
        YLLogon dialog;
        dialog.load();
        dialog.setCaption(text(22201) + project.name);
        dialog.userNameBox().setText(userName);
        dialog.passwordBox().setText(QString());
        com::Ptr<com::Dispatchable> opened;
        // The dialog comes back until a project opens or the user stops confirming. In the second
        // case nothing is opened, and 22009 is raised after the dialog is unloaded.
        while (dialog.ask() == YLLogon::kConfirmed) {
            userName = dialog.userNameBox().text();
            password = dialog.passwordBox().text();
            try {
                const com::Variant result = com::callMethod(*m_veltraApplication, u"TqLogin", QString(), project.path, project.name,
                                                            userName, password, false, true, QString());
                if (result.isObject())
                    opened = result.toObject();
            } catch (const com::Error& error) {
                vb::err().clear();
                // When the application is gone, a new one is taken from the connector and the user
                // is asked again, since nothing is open yet. A refused logon also leads to another
                // round; other errors leave the loop.
                if (error.number() == kApplicationGone) {
                    const com::Ptr<com::Dispatchable> connector = com::createObject(u"Veltra40.connector");
                    m_veltraApplication = com::getProperty(*connector, u"Application", true).toObject();
                } else if (error.number() != kRefusedLogon) {
                    throw;  // 0x8004042B among them: a file that is no project opens with no password
                }
            }
            // Emptied before the loop ends or goes round again, so the caller's string holds no
            // password after a successful logon.
            password.clear();
            if (opened)
                break;
            messageBox(text(22207), kStyleInformation, text(22014));
        }
        dialog.unload();
        if (!opened)
            raiseOwn(kUnit, "Veltra_Logon", 22009);
        // From here on the project record owns the opened project, and its destructor closes it.
        project.setVeltraProject(opened);
        return true;
    });
}

// Names are compared without case and the first match wins. The pointer belongs to the list and is
// valid only as long as that list keeps the element; null means that no project has the name.
RepoProject* Upgrade::getRepoProject(const RepoProjects& projects, const QString& name) const {
    for (const auto& project : projects)
        if (project->name.toLower() == name.toLower())
            return project.get();
    return nullptr;
}

bool Upgrade::dvGetListProjects(RepoProjects& projects) {
    return guarded(kUnit, "DVGetListProjects", [&] {
        if (!m_session)
            raiseOwn(kUnit, "DVGetListProjects", 22003);
        const auto results = tq::executed(m_session, QStringLiteral("repoproject"), {QStringLiteral("Name"), QStringLiteral("QK_Repo")}, {});
        for (const Row& row : rowsOf(results)) {
            auto project = std::make_unique<RepoProject>();
            project->name = row.value(QStringLiteral("Name"));
            project->qkRepo = row.value(QStringLiteral("QK_Repo"));
            // A project without a "QK_Repo" value is left out. If that leaves the list empty, the
            // result is false and upgrade raises 22013.
            if (!project->qkRepo.isEmpty())
                projects.push_back(std::move(project));
        }
        return !projects.empty();
    });
}

com::Ptr<com::Dispatchable> Upgrade::getVeltraTool() {
    return guarded(kUnit, "GetVeltraTool", [&] {
        com::Ptr<com::Dispatchable> tool;
        // Each stage that yields no object falls through to the message below. The run then goes
        // on with a null tool, and sync raises an error at the first record that needs it.
        if (const com::Ptr<com::Dispatchable> connector = com::createObject(u"PlexorIntegration.Connector")) {
            const com::Variant integration = com::callMethod(*connector, u"GetUniqueInstance");
            if (integration.isObject() && !integration.isNothing()) {
                const com::Variant veltraTool = com::callMethod(*integration.toObject(), u"GetVeltraTool");
                if (veltraTool.isObject())
                    tool = veltraTool.toObject();
            }
        }
        if (!tool)
            messageBox(QStringLiteral("Could not connect to the integration server."), kStyleCritical,
                       QStringLiteral("Brennic integration"));
        return tool;
    });
}

void Upgrade::process(const RepoProjects& projects, const QString& entityDefName) {
    guarded(kUnit, "Process", [&] {
        if (!m_session)
            raiseOwn(kUnit, "Process", 22003);
        const com::Ptr<com::Dispatchable> tool = getVeltraTool();
        const auto results = tq::executed(m_session, entityDefName, {QStringLiteral("id"), QStringLiteral("RepoProject")},
                                          {{QStringLiteral("RepoProject"), kHasValue, QString()}});
        DVRecord record;
        // rowsOf reads the whole result set before the loop starts, so the edits sync makes do not
        // happen in the middle of reading it.
        for (const Row& row : rowsOf(results)) {
            record.id = row.value(QStringLiteral("id"));
            record.repoProject = row.value(QStringLiteral("RepoProject"));
            const RepoProject* project = getRepoProject(projects, record.repoProject);
            // A record is passed over when its project is not in the list or was not opened; sync
            // needs the opened project to find requirements.
            if (!project || !project->loggedInVeltra())
                continue;
            print(text(22106) + record.id + kCrLf);
            sync(project->veltraProject(), tool, entityDefName, record);
        }
    });
}

// Upgrades one record in stages: resolve its old entries to GUIDs, store those GUIDs in the old
// requirement records, have the tool accept the list, then replace the entries by proxies. The
// stored GUIDs are committed on their own, so they remain even if a later stage stops. A record
// that is gone or has no entries is left alone.
void Upgrade::sync(const com::Ptr<com::Dispatchable>& project, const com::Ptr<com::Dispatchable>& tool,
                   const QString& entityDefName, const DVRecord& dvRecord) {
    try {
        guarded(kUnit, "Sync", [&] {
            const com::Ptr<com::Dispatchable> record = lookUp(m_session, entityDefName, dvRecord.id);
            if (!record)
                return;
            const QStringList old = listValues(record, kList);
            if (old.isEmpty())
                return;
            // The GUIDs of the entries whose requirement is found, in order.
            QStringList guids;
            std::vector<std::pair<QString, QString>> found;  // entry, GUID
            // Entries without a requirement are missing from `guids` but stay in `old`. With
            // entries 5, 6 and 7 where 6 has no match, two GUIDs go to the tool, all three entries
            // are taken off the list, and record 6, still without a GUID, can be purged later.
            for (const QString& entry : old) {
                if (const com::Ptr<com::Dispatchable> oldRecord = lookUp(m_session, kRequirement, entry)) {
                    const QString guid = guidOfEntry(project, oldRecord);
                    if (!guid.isEmpty()) {
                        guids.append(guid);
                        found.emplace_back(entry, guid);
                    }
                }
            }
            for (const auto& [entry, guid] : found) {
                const com::Ptr<com::Dispatchable> requirement = requirementOf(project, guid, 9);
                const com::Ptr<com::Dispatchable> oldRecord = requirement ? lookUp(m_session, kRequirement, entry) : nullptr;
                // The record is looked up afresh, so an entry listed twice already shows its GUID
                // the second time and is skipped. Storing the GUID turns the old record into the
                // proxy: dvGetRequirementProxy then finds it by GUID and builds no new one.
                if (!oldRecord || !fieldValue(oldRecord, kGuid).isEmpty())
                    continue;
                editRecord(m_session, oldRecord, [&] {
                    com::callMethod(*oldRecord, u"SetFieldValue", kGuid, com::getProperty(*requirement, u"GUID"));
                    commitOrRevert(oldRecord);
                });
            }
            // Tested only here, so records that have nothing to upgrade pass without a tool. The
            // error is not number 1, so the handler below passes it on unchanged.
            if (!tool)
                throw com::Error(com::kErrObjectNotSet);
            // The GUIDs travel as one comma-separated text, passed by reference. The tool may
            // change it, and the text that comes back, not `guids`, decides which links are
            // stored.
            com::Variant list(guids.join(u','));
            com::Variant error{QString()};
            com::Variant recordArgument(record);
            const int32_t result = com::callMethod(*tool, u"Upgrade", recordArgument, kList, com::Variant::byRef(list),
                                                   com::Variant::byRef(error))
                                       .toLong();
            // The tool's own text is shown and the record keeps its old list; the run goes on with
            // the next record.
            if (result != kOK) {
                messageBox(error.toString(), kStyleInformation, text(22014));
                return;
            }
            com::Variant commitError{QString()};
            if (!com::callMethod(*tool, u"Commit", com::Variant::byRef(recordArgument), com::Variant::byRef(commitError)).toBool())
                return;
            // DeleteFieldValue and AddFieldValue answer with an empty text on success, so joining
            // the answers shows whether any change was refused. The old entries are remembered
            // only after the commit; otherwise the purge could delete records that a reverted list
            // still names.
            editRecord(m_session, record, [&] {
                QString answers;
                for (const QString& entry : old)
                    answers += com::callMethod(*record, u"DeleteFieldValue", kList, entry).toString();
                const QStringList accepted = list.toString().split(u',', Qt::SkipEmptyParts);
                for (const QString& guid : accepted) {
                    com::Ptr<com::Dispatchable> proxy;
                    QString dbId;
                    if (dvGetRequirementProxy(m_session, guid, proxy, dbId))
                        answers += com::callMethod(*record, u"AddFieldValue", kList, dbId).toString();
                }
                // Nothing to store in place of the old entries, or a refused change: reverted.
                if (accepted.isEmpty() || !answers.isEmpty())
                    com::callMethod(*record, u"Revert");
                else if (commitOrRevert(record))
                    m_oldEntries.unite(QSet<QString>(old.begin(), old.end()));
            });
        });
    } catch (const com::Error& error) {
        // Only error 1, with or without the base, is replaced by 22015. Other errors keep their
        // number and end the run.
        if (baseNumber(error) != kRuntimeError1)
            throw;
        vb::err().clear();
        raiseOwn(kUnit, "Sync", 22015);
    }
}

// Finds the requirement record carrying `guid` or creates it, and puts its database id in `dbId`.
// Several records with the same GUID raise 22016, because the link would be ambiguous. The result
// is false when no record could be built or the tracker refused it.
bool Upgrade::dvGetRequirementProxy(const com::Ptr<com::Dispatchable>& session, const QString& guid,
                                    com::Ptr<com::Dispatchable>& proxy, QString& dbId) {
    return guarded(kUnit, "DVGetRequirementProxy", [&] {
        const auto results = tq::executed(session, kRequirement, {QStringLiteral("dbid")}, {{kGuid, tq::kEqual, guid}});
        const QStringList found = tq::columnValues(results, QStringLiteral("dbid"));
        if (found.size() > 1)
            raiseOwn(kUnit, "DVGetRequirementProxy", 22016);
        if (found.size() == 1) {
            dbId = found.front();
            proxy = lookUp(session, kRequirement, dbId);
            return true;
        }
        // BuildEntity gives a new record that is open for editing, so each path from here has to
        // commit it or abandon it.
        proxy = com::callMethod(*session, u"BuildEntity", kRequirement).toObject();
        if (!proxy)
            return false;
        try {
            // The record is validated only if the GUID was accepted. Its id is read after the
            // commit.
            if (com::callMethod(*proxy, u"SetFieldValue", kGuid, guid).toString().isEmpty() && commitOrRevert(proxy)) {
                dbId = fieldValue(proxy, QStringLiteral("dbid"));
                return true;
            }
        } catch (const com::Error&) {
            tq::abandonEdit(proxy);
            throw;
        }
        tq::abandonEdit(proxy);  // a refused GUID: the new record is not kept
        return false;
    });
}

// Deletes old requirement records that ended up without a GUID. The query returns every such
// record in the database, so m_oldEntries narrows it to entries that this run took off a committed
// list. The ids are collected before the first deletion.
void Upgrade::dvPurgeProxies() {
    guarded(kUnit, "DVPurgeProxies", [&] {
        if (!m_session)
            raiseOwn(kUnit, "DVPurgeProxies", 22003);
        const auto results = tq::executed(m_session, kRequirement, {QStringLiteral("dbid")}, {{kGuid, kHasNoValue, QString()}});
        for (const QString& dbId : tq::columnValues(results, QStringLiteral("dbid"))) {
            if (dbId.isEmpty() || !m_oldEntries.contains(dbId))
                continue;
            // GetEntityByNumber takes the id as a number, hence the conversion from the column's
            // text.
            const com::Variant record = com::callMethod(*m_session, u"GetEntityByNumber", kRequirement, vb::cLng(com::Variant(dbId)));
            com::callMethod(*m_session, u"DeleteEntity", record, QStringLiteral("Delete"));
        }
    });
}

// The administration object must exist before logon, which raises 22009 without it. The user name
// and passwords start empty here. If a step throws, the explicit logoff at the end is skipped and
// the destructor does that work.
void Upgrade::upgrade(const QString& path) {
    guarded(kUnit, "Upgrade", [&] {
        m_admin = std::make_unique<SeftonAdmInterface>();
        logon(QString(), path, QString(), QString());
        RepoProjects projects;
        if (!dvGetListProjects(projects))
            raiseOwn(kUnit, "Upgrade", 22013);
        loginVeltra(projects);
        print(text(22101) + kCrLf);
        process(projects, QStringLiteral("EnhancementRequest"));
        print(kCrLf + text(22102) + kCrLf);
        process(projects, QStringLiteral("Defect"));
        print(kCrLf + text(22103) + kCrLf);
        dvPurgeProxies();
        print(kCrLf + text(22105) + kCrLf + kCrLf + kCrLf + text(22104));
        // Waits while the sessions are still open, once the closing text has been printed; logoff
        // follows when the user has answered.
        m_console.wait();
        logoff();
    });
}

}  // namespace plexorupgrade
