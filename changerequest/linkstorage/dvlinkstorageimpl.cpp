/*
 * Edits tracker records over late-bound calls so that their list fields hold the keys of
 * requirement proxies. setSession has to come first, because the link operations raise 5109
 * without a session. createLink and removeLink open a record, change and validate it, note the
 * change in m_touched and pass the record to m_bookkeeping, leaving it uncommitted. save commits
 * such a record and, if the tracker refuses the commit, replays the noted changes on a fresh read.
 * commit and rollback finish the batch and forget the notes.
 */
#include "dvlinkstorageimpl.h"

#include "fieldwriter.h"
#include "linkstoragemodule.h"
#include "main.h"
#include "proxyrecords.h"
#include "trackernumbers.h"
#include "trackerquery.h"

#include "dovrelutil.h"
#include "entry.h"

#include "vb/errobject.h"

#include <QScopeGuard>

#include <algorithm>
#include <initializer_list>

namespace plexorlinkstorage {

namespace {

constexpr const char* kUnit = "DVLinkStorageImpl";
const QString kProxyType = QStringLiteral("Requirement");

using namespace tracker;

com::Variant property(const com::Ptr<com::Dispatchable>& object, const char16_t* name) {
    return com::getProperty(*object, name);
}

// Lets a catch block name the error numbers it tolerates, which differ between the operations
// below.
bool isOneOf(const com::Error& error, std::initializer_list<int32_t> numbers) {
    return std::find(numbers.begin(), numbers.end(), error.number()) != numbers.end();
}

// Runs one tracker call; an error numbered in `goOn` is recorded in Err and execution goes on.
template <class Call>
void goingOn(std::initializer_list<int32_t> goOn, Call&& call) {
    // When a tolerated error occurs, a variable the call was to fill keeps its earlier value.
    // Callers therefore look at the result afterwards, such as a null project or the list read
    // back. Errors with other numbers pass through.
    try {
        std::forward<Call>(call)();
    } catch (const com::Error& error) {
        if (!isOneOf(error, goOn))
            throw;
        vb::err().setFrom(error);
    }
}

// The tracker gives a list field as one text with a line per entry, so "12\n15" becomes "12" and
// "15". Empty text is handled apart because split() would turn it into a list with one empty
// entry, and the isEmpty() checks of the callers would then fail.
QStringList listValues(const com::Ptr<com::Dispatchable>& record, const QString& field) {
    const QString text = trackerquery::fieldText(record, field);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Links are kept in attribute values whose DataType is 1; others are refused with 5102 before a
// record is touched.
void requireTextValue(const com::Ptr<com::Dispatchable>& attrValue, const char* member) {
    if (property(attrValue, u"DataType").toLong() != 1)
        raiseOwn(kUnit, member, 5102);
}

// Joins the resource text for the number with the tracker's own message on a new line, so the user
// sees both what failed and why.
[[noreturn]] void raiseWithMessage(const char* member, int32_t id, const QString& message) {
    throw com::Error(com::kObjectErrorBase | id, qualifiedName(kUnit, member),
                     common::resourceText(LinkStorageModule::resource(), id) + QStringLiteral("\r\n") + message);
}

QString setupText(const com::Ptr<com::Dispatchable>& setup, const char16_t* name) {
    return property(setup, name).toString();
}

}  // namespace

DVLinkStorageImpl::DVLinkStorageImpl() { m_bookkeeping.bind(this); }

// The destructor body runs before the members are destroyed, so the bookkeeping unloads while the
// session and the noted changes still exist.
DVLinkStorageImpl::~DVLinkStorageImpl() { m_bookkeeping.unload(); }

// The line break keeps pairs apart that would otherwise run together: "AB" with "C" and "A" with
// "BC" give different keys. Writing and reading m_touched must both go through this function.
QString DVLinkStorageImpl::keyOf(const QString& recordType, const QString& recordId) {
    return recordType + QLatin1Char('\n') + recordId;
}

void DVLinkStorageImpl::requireSession(const char* member) const {
    if (!m_session)
        raiseOwn(kUnit, member, 5109);
}

// Checks first and stores afterwards, so a session that fails the check leaves the former session
// and version in place. The version is later passed along when createLink makes proxies.
void DVLinkStorageImpl::setSession(const com::Ptr<com::Dispatchable>& session) {
    constexpr const char* member = "DovrelOleServerSession";
    guarded(kUnit, member, [&] {
        QString version;
        if (!common::dovrelutil::testDVDatabaseCompliance<LinkStorageModule>(session, version))
            raiseOwn(kUnit, member, 5113);
        m_session = session;
        m_packageVersion = version;
    });
}

// Returns null when the project cannot be fetched for one of the tolerated reasons, which callers
// treat as "no such project". Err then holds the error.
com::Ptr<com::Dispatchable> DVLinkStorageImpl::repositoryProject(const QString& name) const {
    com::Ptr<com::Dispatchable> project;
    goingOn({kNumberMissing, kRecordMissing, kDatabaseFailure, kIgnoredOnCreate}, [&] {
        project = com::callMethod(*m_session, u"GetEntity", schemaName(schema::kRepositoryProjectType), name).toObject();
    });
    return project;
}

// Makes sure the record names the repository project the requirement comes from. True means that
// repoField was written, which createLink must note for a replay; false means that it already held
// the right name. Conflicts are raised as errors.
bool DVLinkStorageImpl::tieToProject(const com::Ptr<com::Dispatchable>& record, const QString& reqListField,
                                     const QString& repoField, const QString& repoName, const QString& repoPath) {
    constexpr const char* member = "ToolLinkStorage_CreateLink";
    const auto checkPath = [&](const com::Ptr<com::Dispatchable>& project) {
        // One trailing backslash is cut from the stored path only, and case is ignored: the stored
        // "\\srv\Sample\" matches "\\srv\sample". repoPath is compared as given. A different path
        // under the same name raises 5114.
        QString stored = trackerquery::fieldText(project, schemaName(schema::kRepositoryProjectPath));
        if (stored.endsWith(QLatin1Char('\\')))
            stored.chop(1);
        if (stored.compare(repoPath, Qt::CaseInsensitive) != 0)
            raiseOwn(kUnit, member, 5114);
    };
    const auto findOrMake = [&] {
        if (const com::Ptr<com::Dispatchable> project = repositoryProject(repoName)) {
            checkPath(project);
            return;
        }
        com::Ptr<com::Dispatchable> made;
        goingOn({kDatabaseFailure, kIgnoredOnCreate}, [&] {
            made = com::callMethod(*m_session, u"BuildEntity", schemaName(schema::kRepositoryProjectType)).toObject();
        });
        if (!made)
            return;
        com::Variant name(repoName);
        com::Variant path(repoPath);
        setDVFieldValueErr(made, schemaName(schema::kRepositoryProjectName), name);
        setDVFieldValueErr(made, schemaName(schema::kRepositoryProjectPath), path);
        // Validate answers with an empty text when the entity is acceptable. Otherwise the new
        // entity is abandoned before raising, so that no half-made project stays open in the
        // session.
        const QString answer = com::callMethod(*made, u"Validate").toString().trimmed();
        if (!answer.isEmpty()) {
            trackerquery::abandonEdit(made);
            raiseAnswer(kUnit, member, answer);
        }
        goingOn({kDatabaseFailure, kIgnoredOnCreate}, [&] { com::callMethod(*made, u"Commit"); });
        trackerquery::abandonEdit(made);
    };

    const QString current = trackerquery::fieldText(record, repoField);
    if (!current.isEmpty() && current.compare(repoName, Qt::CaseInsensitive) == 0) {
        // The name already fits, so nothing is written. The path is compared only if the project
        // record can be read.
        if (const com::Ptr<com::Dispatchable> project = repositoryProject(current))
            checkPath(project);
        return false;
    }
    // One field names the project for the whole list. A record that already lists requirements
    // therefore cannot move to another project, and 5115 is raised; with an empty list the name
    // may be replaced.
    if (!current.isEmpty() && !listValues(record, reqListField).isEmpty())
        raiseOwn(kUnit, member, 5115);
    // Runs before the field is set, so a path conflict or a refused project raises while the
    // record's project field is still unchanged.
    findOrMake();
    com::Variant name(repoName);
    setDVFieldValueErr(record, repoField, name);
    return true;
}

// Brings a record up to date and applies the noted changes to it again, leaving it open and
// uncommitted. The answer is empty on success, otherwise the tracker's first refusal or the
// message from Validate.
QString DVLinkStorageImpl::reapply(const com::Ptr<com::Dispatchable>& record, const Touched& touched) const {
    // The order matters: Revert drops the stale edit, Reload reads what is stored now, and
    // EditEntity opens the record on that state. Without the reload the changes would be applied
    // to outdated values.
    com::callMethod(*record, u"Revert");
    com::callMethod(*record, u"Reload");
    com::callMethod(*m_session, u"EditEntity", com::Variant(record), touched.action);
    for (const Change& change : touched.changes) {
        // Read again for each change, since an earlier one may have altered the same field. An Add
        // whose value is already present and a Remove whose value is gone are skipped, as another
        // session may have done the same meanwhile. With the list "12", Add 15 followed by Remove
        // 15 ends at "12" again.
        const QStringList held = listValues(record, change.field);
        QString answer;
        if (change.kind == Kind::Set)
            answer = com::callMethod(*record, u"SetFieldValue", change.field, change.value).toString().trimmed();
        else if (change.kind == Kind::Add && !held.contains(change.value))
            answer = com::callMethod(*record, u"AddFieldValue", change.field, change.value).toString().trimmed();
        else if (change.kind == Kind::Remove && held.contains(change.value))
            answer = com::callMethod(*record, u"DeleteFieldValue", change.field, change.value).toString().trimmed();
        // The first refusal ends the replay; the changes after it are not applied.
        if (!answer.isEmpty())
            return answer;
    }
    return com::callMethod(*record, u"Validate").toString().trimmed();
}

// Abandoning a failed edit also loses what earlier calls changed in the same open record. Those
// changes are in m_touched, so they are replayed here. The failed change is not among them,
// because createLink and removeLink note a change after validation.
void DVLinkStorageImpl::restore(const com::Ptr<com::Dispatchable>& record, const QString& key) const {
    trackerquery::abandonEdit(record);
    if (!record || !m_touched.contains(key))
        return;
    vb::ErrorGuard keep;
    // Errors of the replay are dropped, because the caller is already about to report the failure
    // that led here.
    try {
        reapply(record, m_touched.value(key));
    } catch (const com::Error&) {
    }
}

// Makes or finds the proxy, ties the record to the project, adds the key and validates. The record
// stays open afterwards; save commits it.
bool DVLinkStorageImpl::createLink(const com::Ptr<com::Dispatchable>& attrValue, const QString& dvId,
                                   const QString& recordType, const QString& reqListField, const QString& repoField,
                                   const QString& modifyAction, const QString& repoName, const QString& repoPath,
                                   QString& proxyKeys) {
    constexpr const char* member = "ToolLinkStorage_CreateLink";
    return guarded(kUnit, member, [&] {
        requireSession(member);
        requireTextValue(attrValue, member);
        const QString key = keyOf(recordType, dvId);
        com::Ptr<com::Dispatchable> record;
        try {
            // proxyKeys may already hold keys from earlier calls. Remembering the old length
            // isolates the new one: if "12" grows to "12,15", mid(2) gives ",15", and without the
            // comma "15" remains.
            const qsizetype before = proxyKeys.size();
            if (!proxyrecords::createRequirement(m_session, attrValue, proxyKeys, m_packageVersion))
                return false;
            const QString proxyKey = proxyKeys.mid(before).remove(QLatin1Char(','));
            if (!recordExist(record, recordType, dvId))
                return false;
            goingOn({kDatabaseFailure, kIgnoredOnCreate},
                    [&] { com::callMethod(*m_session, u"EditEntity", com::Variant(record), modifyAction); });
            try {
                const bool tied = tieToProject(record, reqListField, repoField, repoName, repoPath);
                QString answer;
                goingOn({kDatabaseFailure, kIgnoredOnCreate}, [&] {
                    answer = com::callMethod(*record, u"AddFieldValue", reqListField, proxyKey).toString().trimmed();
                });
                // Success is judged by reading the list back, because a tolerated error would
                // otherwise go unnoticed. If the key is missing, the tracker's answer is raised,
                // or the text that goingOn left in Err when there was no answer.
                if (!listValues(record, reqListField).contains(proxyKey))
                    raiseAnswer(kUnit, member, answer.isEmpty() ? vb::err().description() : answer);
                QString message;
                goingOn({kDatabaseFailure, kIgnoredOnCreate},
                        [&] { message = com::callMethod(*record, u"Validate").toString().trimmed(); });
                if (!message.isEmpty())
                    raiseWithMessage(member, 5122, message);
                // Noted only after validation has passed, so a failure above makes restore replay
                // just the earlier changes. The project name is noted before the key, which keeps
                // the original order in a replay. The action of the latest call replaces the
                // former one.
                Touched& touched = m_touched[key];
                touched.action = modifyAction;
                if (tied)
                    touched.changes.push_back({Kind::Set, repoField, repoName});
                touched.changes.push_back({Kind::Add, reqListField, proxyKey});
            } catch (const com::Error&) {
                // Must come before the rethrow: it drops this call's edit and brings back the
                // changes that earlier calls made to the record.
                restore(record, key);
                throw;
            }
            m_bookkeeping.addRecordInfoWithRecord(dvId, recordType, record);
            return true;
        } catch (const com::Error& error) {
            if (error.number() == kRecordError)
                raiseOwn(kUnit, member, 5103);
            throw;
        }
    });
}

// Returns true as well when there is nothing to remove, that is, when the record or the proxy does
// not exist. False means that the tracker's validation refused the change.
bool DVLinkStorageImpl::removeLink(const com::Ptr<com::Dispatchable>& attrValue, const QString& dvId,
                                   const QString& recordType, const QString& reqListField, const QString& modifyAction,
                                   QString& proxyKeys) {
    constexpr const char* member = "ToolLinkStorage_RemoveLink";
    return guarded(kUnit, member, [&] {
        requireSession(member);
        requireTextValue(attrValue, member);
        com::Ptr<com::Dispatchable> record;
        // recordExist also loads the record, or raises 5109 under its own name if the session were
        // missing.
        if (!recordExist(record, recordType, dvId))
            return true;
        // Without a proxy no record can hold its key: none is made for a removal.
        com::Ptr<com::Dispatchable> proxy;
        QString proxyKey;
        if (!proxyrecords::getRequirementProxy(m_session, attrValue, proxy, proxyKey, false))
            return true;
        // Keys are joined with commas and no leading one: "" becomes "15", and "12" becomes
        // "12,15".
        if (!proxyKeys.isEmpty())
            proxyKeys += QLatin1Char(',');
        proxyKeys += proxyKey;
        const QString key = keyOf(recordType, dvId);
        goingOn({kDatabaseFailure},
                [&] { com::callMethod(*m_session, u"EditEntity", com::Variant(record), modifyAction); });
        goingOn({kDatabaseFailure}, [&] { com::callMethod(*record, u"DeleteFieldValue", reqListField, proxyKey); });
        QString message;
        goingOn({kDatabaseFailure}, [&] { message = com::callMethod(*record, u"Validate").toString().trimmed(); });
        // Unlike createLink, a refusal is reported as false and not raised. The record goes back
        // to the state that earlier calls had given it.
        if (!message.isEmpty()) {
            restore(record, key);
            return false;
        }
        Touched& touched = m_touched[key];
        touched.action = modifyAction;
        touched.changes.push_back({Kind::Remove, reqListField, proxyKey});
        m_bookkeeping.addRecordInfoWithRecord(dvId, recordType, record);
        return true;
    });
}

// Drops the listed IDs from the value's Text and writes the rest back: "A1,A2,A3" without "A1,A3"
// leaves "A2". It touches no tracker record and does not ask for a session.
void DVLinkStorageImpl::removeLinkAtSource(const com::Ptr<com::Dispatchable>& value, const QString& idsToRemove) {
    if (idsToRemove.isEmpty())
        return;
    const QString text = property(value, u"Text").toString();
    if (text.isEmpty())
        return;
    com::Variant removed;
    com::Variant current;
    common::entry::getIDsList(idsToRemove, QStringLiteral(","), removed);
    common::entry::getIDsList(text, QStringLiteral(","), current);
    // Without an array on either side there is nothing to compare, and the text stays as it was.
    if (!removed.isArray() || !current.isArray())
        return;
    QStringList drop;
    // Runs between the array's own bounds, because these arrays need not start at 0.
    for (int32_t i = removed.toArray().lowerBound(); i <= removed.toArray().upperBound(); ++i)
        drop.append(removed.toArray().at(i).toString());
    QStringList kept;
    for (int32_t i = current.toArray().lowerBound(); i <= current.toArray().upperBound(); ++i) {
        const QString id = current.toArray().at(i).toString();
        if (!drop.contains(id))
            kept.append(id);
    }
    com::letProperty(*value, u"Text", kept.join(QLatin1Char(',')));
}

// Reads from the proxy which records refer back to the requirement. An empty Variant in `table`
// means none, whether the proxy is missing or its list is empty; the return value is true in both
// cases.
bool DVLinkStorageImpl::getTableRecordIDs(const com::Ptr<com::Dispatchable>& attrValue,
                                          const com::Ptr<com::Dispatchable>& setup, com::Variant& table) {
    constexpr const char* member = "ToolLinkStorage_GetTableRecordIDs";
    return guarded(kUnit, member, [&] {
        requireSession(member);
        table = com::Variant();
        try {
            com::Ptr<com::Dispatchable> proxy;
            QString dbid;
            if (!proxyrecords::getRequirementProxy(m_session, attrValue, proxy, dbid, false) || !proxy)
                return true;
            const com::Ptr<com::Dispatchable> list =
                com::callMethod(*proxy, u"GetFieldValue", setupText(setup, u"DVBackReqListAttName")).toObject();
            // The text is tested first so that an empty list leaves `table` empty instead of
            // filling it with an array.
            if (!com::callMethod(*list, u"GetValue").toString().isEmpty())
                table = com::callMethod(*list, u"GetValueAsList");
            return true;
        } catch (const com::Error& error) {
            // These numbers mean that the proxy or its entity cannot be found or opened, which
            // counts as having no references.
            if (isOneOf(error, {kNumberMissing, kRecordMissing, kNotOpenable})) {
                table = com::Variant();
                return true;
            }
            if (error.number() == kRecordError)
                raiseOwn(kUnit, member, 5103);
            if (error.number() == kDatabaseFailure)
                raiseOwn(kUnit, member, 5104);
            throw;
        }
    });
}

bool DVLinkStorageImpl::removeBadReferences(const com::Ptr<com::Dispatchable>& attrValue, const com::Variant& stillLinked,
                                            const com::Ptr<com::Dispatchable>& setup) {
    constexpr const char* member = "ToolLinkStorage_RemoveBadReferences";
    return guarded(kUnit, member, [&] {
        requireSession(member);
        requireTextValue(attrValue, member);
        return m_bookkeeping.removeBadReferences(attrValue, stillLinked, setup);
    });
}

// Takes the record type, the list field and the action from the setup object and otherwise behaves
// like removeLink.
bool DVLinkStorageImpl::removeLink2(const com::Ptr<com::Dispatchable>& attrValue, const QString& recordId,
                                    const com::Ptr<com::Dispatchable>& setup, QString& proxyKeys) {
    return removeLink(attrValue, recordId, setupText(setup, u"DVEntityDefName"), setupText(setup, u"DVReqListAttName"),
                      setupText(setup, u"DVModifyAction"), proxyKeys);
}

// Tests the link from the record's side: one of the proxies in its list must belong to the
// requirement of attrValue.
bool DVLinkStorageImpl::testLink(const com::Ptr<com::Dispatchable>& attrValue, const QString& recordId,
                                 const QString& recordType, const QString& reqListField) {
    constexpr const char* member = "ToolLinkStorage_TestLink";
    return guarded(kUnit, member, [&] {
        try {
            com::Ptr<com::Dispatchable> record;
            if (!recordExist(record, recordType, recordId))
                return false;
            const com::Variant keys =
                com::callMethod(*com::callMethod(*record, u"GetFieldValue", reqListField).toObject(), u"GetValueAsList");
            // An empty list answers the question at once and keeps a query with no keys from being
            // sent.
            if (listValues(record, reqListField).isEmpty())
                return false;
            const QString guid = property(property(attrValue, u"Requirement").toObject(), u"GUID").toString();
            // Both conditions must hold for the same proxy. If the list holds 12 and 15 and the
            // requirement's proxy is 15, one row comes back and MoveNext answers 1. A proxy that
            // exists but is not listed gives no row.
            const com::Ptr<com::Dispatchable> rows = trackerquery::executed(
                m_session, kProxyType, {QStringLiteral("dbid"), schemaName(schema::kProxyGuid)},
                {{QStringLiteral("dbid"), trackerquery::kInList, keys},
                 {schemaName(schema::kProxyGuid), trackerquery::kEqual, com::Variant(guid)}});
            return com::callMethod(*rows, u"MoveNext").toLong() == 1;
        } catch (const com::Error& error) {
            if (error.number() == kDatabaseFailure)
                raiseOwn(kUnit, member, 5104);
            throw;
        }
    });
}

// Serves as test and as loader: createLink, removeLink and testLink go on working with the record
// it puts into the argument.
bool DVLinkStorageImpl::recordExist(com::Ptr<com::Dispatchable>& record, const QString& recordType,
                                    const QString& recordId) {
    constexpr const char* member = "ToolLinkStorage_RecordExist";
    return guarded(kUnit, member, [&] {
        requireSession(member);
        try {
            record = com::callMethod(*m_session, u"GetEntity", recordType, recordId).toObject();
            // A record this session holds open keeps its edit: Save commits it again from a
            // fresh read when another session committed it meanwhile.
            if (record && !com::callMethod(*record, u"IsEditable").toBool() &&
                !com::callMethod(*record, u"IsOriginal").toBool())
                com::callMethod(*record, u"Reload");
            return bool(record);
        } catch (const com::Error& error) {
            // Existing without an object counts as missing: nothing could be saved or tested.
            if (isOneOf(error, {kRecordMissing, kUnknownType, kNotOpenable, kWithoutObject})) {
                // Clears a record that the argument may still hold from before, so false comes
                // with no object.
                record = {};
                return false;
            }
            // If GetEntity succeeded and a later call such as Reload failed, the record is already
            // set, and it still counts as existing.
            if (error.number() == kDatabaseFailure)
                return bool(record);
            if (error.number() == 1)
                raiseOwn(kUnit, member, 5103);
            throw;
        }
    });
}

// Commits the open edit. Failures are not raised: the error goes into Err, the edit is abandoned
// and false is returned.
bool DVLinkStorageImpl::save(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>&,
                             const QString& recordId, const QString& recordType, QString&) {
    return guarded(kUnit, "ToolLinkStorage_Save", [&] {
        // take() removes the notes whatever the outcome, so a later edit of the same record starts
        // without them. The retries below work on this copy.
        const Touched touched = m_touched.take(keyOf(recordType, recordId));
        // A record that is not open for editing has nothing to commit, which counts as success.
        if (!com::callMethod(*record, u"IsEditable").toBool())
            return true;
        for (int attempt = 1;; ++attempt) {
            try {
                com::callMethod(*record, u"Commit");
                return true;
            } catch (const com::Error& error) {
                QString refusal;
                // Only a refused commit is tried again, and only while attempts remain. With a
                // limit of 3, the first two refusals would lead to a replay and the third would
                // return false. An empty action means that no change was noted for this record, so
                // there is nothing to replay.
                if (error.number() == kCommitRefused && attempt < kCommitAttempts && !touched.action.isEmpty()) {
                    try {
                        refusal = reapply(record, touched);
                        if (refusal.isEmpty())
                            continue;
                    } catch (const com::Error& again) {
                        vb::err().setFrom(again);
                        trackerquery::abandonEdit(record);
                        return false;
                    }
                }
                // If the replay was refused, its message says more than the commit error, so it
                // replaces the text while the source of the error is kept.
                vb::err().setFrom(refusal.isEmpty() ? error : com::Error(com::kObjectErrorBase, error.source(), refusal));
                trackerquery::abandonEdit(record);
                return false;
            }
        }
    });
}

// Reports failure through Err and false, in the same way as save.
bool DVLinkStorageImpl::revert(const com::Ptr<com::Dispatchable>& record) {
    return guarded(kUnit, "ToolLinkStorage_Revert", [&] {
        try {
            com::callMethod(*record, u"Revert");
        } catch (const com::Error& error) {
            vb::err().setFrom(error);
            return false;
        }
        return true;
    });
}

bool DVLinkStorageImpl::commit(const com::Ptr<com::Dispatchable>& value) {
    // The guard clears the notes when this function is left, also by an exception. Clearing them
    // beforehand would take away the changes that a save during the bookkeeping's commit needs for
    // a replay.
    const auto forget = qScopeGuard([this] { m_touched.clear(); });
    return m_bookkeeping.commit(value);
}

bool DVLinkStorageImpl::rollback(const com::Ptr<com::Dispatchable>& value) {
    // As in commit, the notes are dropped whether the rollback succeeds or raises, so they cannot
    // be replayed into a later edit.
    const auto forget = qScopeGuard([this] { m_touched.clear(); });
    return m_bookkeeping.rollback(value);
}

}  // namespace plexorlinkstorage
