/*
 * Keeps the list of linked change requests in a text attribute of each requirement. createLink and
 * removeLink fetch the attribute value through recordExist, alter its text, and note the change
 * both in m_touched and in the bookkeeping. commit and rollback hand over to the bookkeeping,
 * which calls back into recordExist, save and revert for each touched requirement. save replays
 * the noted changes on the text it finds and tries again when another session saved first. The
 * project must be set before links are read or changed; without it the calls raise 5109.
 */
#include "yllinkstorageimpl.h"

#include "linklist.h"
#include "linkstoragemodule.h"
#include "main.h"
#include "projectqueries.h"
#include "proxyrecords.h"
#include "setup.h"
#include "trackernumbers.h"
#include "trackerquery.h"

#include "dovrelutil.h"
#include "entry.h"

#include "com/activation.h"
#include "vb/errobject.h"

#include <QScopeGuard>

namespace plexorlinkstorage {

namespace {

constexpr const char* kUnit = "YLLinkStorageImpl";
// The one error that save answers with another attempt.
constexpr int32_t kStale = com::kObjectErrorBase | 1146;         // saved by another session since read
// createLink and removeLink turn this into 5117 and 5118, so the caller learns which operation was
// refused.
constexpr int32_t kWriteRefused = com::kObjectErrorBase | 1000;  // 0x800403E8
constexpr int32_t kNoSuchRequirement = com::kObjectErrorBase | 1012;
using tracker::kDatabaseFailure;
using tracker::kNotOpenable;
constexpr int32_t kNotFound = tracker::kRecordMissing;

com::Variant property(com::Dispatchable& object, const char16_t* name) { return com::getProperty(object, name); }

// Taken from the record's own session, so that an id is always paired with the database it came
// from.
QString databaseNameOf(const com::Ptr<com::Dispatchable>& record) {
    const com::Ptr<com::Dispatchable> session = com::callMethod(*record, u"GetSession").toObject();
    const com::Ptr<com::Dispatchable> database = com::callMethod(*session, u"GetSessionDatabase").toObject();
    return com::callMethod(*database, u"GetDatabaseName").toString();
}

// The quoted pattern of a query text's `Like` that finds at least the values holding `text`:
// its wildcards and backslashes each become the one-character wildcard (the caller checks the
// values found), quotes are doubled.
QString containsPattern(const QString& text) {
    // For example, CQ_1% becomes "%CQ_1_%", quotes included: the percent sign inside the text
    // turns into an underscore, which matches it and any other single character.
    QString pattern = QStringLiteral("\"%");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            pattern += u'_';
        else
            pattern += c == u'"' ? QStringLiteral("\"\"") : QString(c);
    }
    return pattern + QStringLiteral("%\"");
}

// The setup of the storage's own class.
const Setup& setupOf(const com::Ptr<com::Dispatchable>& setup) {
    // The result refers into the object behind `setup`, so the caller must keep that pointer while
    // using it. An empty pointer and an object of another class raise different errors.
    if (!setup)
        throw com::Error(com::kErrObjectNotSet);
    const Setup* typed = dynamic_cast<const Setup*>(setup.get());
    if (!typed)
        throw com::Error(com::kErrTypeMismatch);
    return *typed;
}

// The running desktop application shows the requirement anew; none running: nothing.
void refreshDesktop(com::Dispatchable& requirement) {
    // The guard keeps the current error as it was across this attempt. Only the failure to find a
    // running application is swallowed; other errors go on to the caller.
    vb::ErrorGuard keep;
    try {
        const com::Ptr<com::Dispatchable> desktop = com::getObject(std::nullopt, u"Veltra40.GUIApp");
        if (desktop)
            com::callMethod(*desktop, u"refreshRequirement", property(requirement, u"Key").toLong());
    } catch (const com::Error& error) {
        if (error.number() != com::kErrCantCreateObject)
            throw;
    }
}

}  // namespace

// The bookkeeping keeps a plain pointer to this object, so the object must not be copied or moved
// to another address.
YLLinkStorageImpl::YLLinkStorageImpl() { m_bookkeeping.bind(this); }

YLLinkStorageImpl::~YLLinkStorageImpl() { m_bookkeeping.unload(); }

// The line feed keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would share
// one key. GUIDs hold no line feed.
QString YLLinkStorageImpl::keyOf(const QString& requirementGuid, const QString& attrGuid) {
    return requirementGuid + QLatin1Char('\n') + attrGuid;
}

void YLLinkStorageImpl::requireProject(const char* member) const {
    if (!m_project)
        raiseOwn(kUnit, member, 5109);
}

// Works out the new text without writing it anywhere, so save can repeat it on a newer text.
QString YLLinkStorageImpl::applied(const QString& text, const Touched& touched) {
    QString result = text;
    // The order counts: adding an id and then removing it must end without it. The namespace is
    // spelled out because the member removeLink would otherwise hide the free function.
    for (const Change& change : touched.changes)
        result = change.add ? storeLink(result, change.id, touched.databaseName)
                            : plexorlinkstorage::removeLink(result, change.id, touched.databaseName);
    return result;
}

// The single place where a link is added or removed on this side; it writes to the fetched value
// and saves nothing.
void YLLinkStorageImpl::change(const com::Ptr<com::Dispatchable>& value, const com::Ptr<com::Dispatchable>& record,
                               const QString& requirementGuid, const QString& attrGuid, bool add) {
    // The first change to a pair creates its entry, later ones extend it.
    Touched& touched = m_touched[keyOf(requirementGuid, attrGuid)];
    touched.databaseName = databaseNameOf(record);
    touched.changes.push_back({add, trackerquery::fieldText(record, QStringLiteral("id"))});
    // Only the newest change is applied to the value now; the full series waits in m_touched for
    // save.
    Touched last{touched.databaseName, {touched.changes.back()}};
    com::letProperty(*value, u"Text", applied(property(*value, u"Text").toString(), last));
    // The bookkeeping keeps a pair once, so a requirement linked to three records is saved once,
    // with three changes replayed.
    m_bookkeeping.addRecordInfo(requirementGuid, attrGuid);
}

bool YLLinkStorageImpl::commit(const com::Ptr<com::Dispatchable>& record) {
    // Runs on failure too, because the bookkeeping's list is emptied then as well. Changes left
    // behind would be replayed by a later save of the same requirement and attribute.
    const auto forget = qScopeGuard([this] { m_touched.clear(); });
    return m_bookkeeping.commit(record);
}

bool YLLinkStorageImpl::rollback(const com::Ptr<com::Dispatchable>& record) {
    // Without this, rolled-back changes would return with the next commit that touches the same
    // pair.
    const auto forget = qScopeGuard([this] { m_touched.clear(); });
    return m_bookkeeping.rollback(record);
}

// In the bookkeeping's terms the requirement GUID is the record id and the attribute GUID its
// type. The record object handed out is the attribute value, not the requirement.
bool YLLinkStorageImpl::recordExist(com::Ptr<com::Dispatchable>& value, const QString& attrGuid,
                                    const QString& requirementGuid) {
    constexpr const char* member = "ToolLinkStorage_RecordExist";
    return guarded(kUnit, member, [&] {
        requireProject(member);
        // Cleared first, so a caller does not go on with an object from an earlier call when this
        // one finds nothing.
        value = {};
        try {
            const com::Ptr<com::Dispatchable> requirement =
                com::callMethod(*m_project, u"GetRequirement", requirementGuid, int32_t(9), int32_t(2), int32_t(0)).toObject();
            if (!requirement)
                return false;
            // Brings the requirement up to date before its value is read, since the project may
            // hand out one it already holds.
            com::callMethod(*requirement, u"Refresh", int32_t(0));
            const int32_t key = getYLAttrKey(property(*requirement, u"ReqType").toObject(), attrGuid);
            value = com::getProperty(*requirement, u"AttrValue", key, int32_t(1)).toObject();
            return bool(value);
        } catch (const com::Error& error) {
            // These errors count as "no such record" and give False, which lets the bookkeeping
            // skip a requirement that has gone. The next two tests give errors numbers of this
            // storage, and the rest pass unchanged.
            if (error.number() == kNotFound || error.number() == kNotOpenable || error.number() == kNoSuchRequirement) {
                value = {};
                return false;
            }
            if (error.number() == 1)
                raiseOwn(kUnit, member, 5103);
            if (error.number() == kDatabaseFailure)
                raiseOwn(kUnit, member, 5104);
            throw;
        }
    });
}

// False means that there is no such requirement or that its proxy could not be made; in both cases
// no change is noted. The steps run from checks to proxy to list, so the requirement's text is
// altered only once the proxy stands.
bool YLLinkStorageImpl::createLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid,
                                   const QString& attrGuid, QString& proxyKeys) {
    constexpr const char* member = "ToolLinkStorage_CreateLink";
    return guarded(kUnit, member, [&] {
        requireProject(member);
        try {
            com::Ptr<com::Dispatchable> value;
            if (!recordExist(value, attrGuid, requirementGuid))
                return false;
            const com::Ptr<com::Dispatchable> session = com::callMethod(*record, u"GetSession").toObject();
            QString packageVersion;
            // Also supplies the package version that the creation of the proxy needs next.
            if (!common::dovrelutil::testDVDatabaseCompliance<LinkStorageModule>(session, packageVersion))
                raiseOwn(kUnit, member, 5113);
            if (!proxyrecords::createRequirement(session, value, proxyKeys, packageVersion))
                return false;
            change(value, record, requirementGuid, attrGuid, true);
            return true;
        } catch (const com::Error& error) {
            // Errors that recordExist or the steps above have already raised under a number of
            // this storage match neither test and go on as they are.
            if (error.number() == kWriteRefused)
                raiseOwn(kUnit, member, 5117);
            if (error.number() == 1)
                raiseOwn(kUnit, member, 5102);
            throw;
        }
    });
}

bool YLLinkStorageImpl::removeLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid,
                                   const QString& attrGuid) {
    constexpr const char* member = "ToolLinkStorage_RemoveLink";
    return guarded(kUnit, member, [&] {
        requireProject(member);
        try {
            com::Ptr<com::Dispatchable> value;
            // A requirement that is gone has no link left, so this is a success; createLink
            // answers False in the same case.
            if (!recordExist(value, attrGuid, requirementGuid))
                return true;
            change(value, record, requirementGuid, attrGuid, false);
            return true;
        } catch (const com::Error& error) {
            if (error.number() == kWriteRefused)
                raiseOwn(kUnit, member, 5118);
            throw;
        }
    });
}

// Reads the list only: nothing is noted for commit.
bool YLLinkStorageImpl::testLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid,
                                 const QString& attrGuid) {
    return guarded(kUnit, "ToolLinkStorage_TestLink", [&] {
        com::Ptr<com::Dispatchable> value;
        if (!recordExist(value, attrGuid, requirementGuid))
            return false;
        const LinkList list(property(*value, u"Text").toString(), QString());
        return list.holds(trackerquery::fieldText(record, QStringLiteral("id")));
    });
}

// Called by the bookkeeping during commit with a value fetched anew by recordExist. It therefore
// replays the noted changes instead of trusting the text that was written when the link was made.
bool YLLinkStorageImpl::save(const com::Ptr<com::Dispatchable>& value, const com::Ptr<com::Dispatchable>&,
                             const QString& requirementGuid, const QString& attrGuid, QString&) {
    return guarded(kUnit, "ToolLinkStorage_Save", [&] {
        if (!value)
            return false;
        // Takes the entry out of the map. A pair without one yields no changes, and its text is
        // written back as it was.
        const Touched touched = m_touched.take(keyOf(requirementGuid, attrGuid));
        com::Ptr<com::Dispatchable> current = value;
        // Has no end condition of its own: it leaves by a successful save or by an error. Only a
        // stale requirement is tried again, and the last permitted attempt passes that error on
        // too.
        for (int attempt = 1;; ++attempt) {
            const com::Ptr<com::Dispatchable> requirement = property(*current, u"Requirement").toObject();
            try {
                com::letProperty(*current, u"Text", applied(property(*current, u"Text").toString(), touched));
                com::callMethod(*requirement, u"Save");
                refreshDesktop(*requirement);
                return true;
            } catch (const com::Error& error) {
                if (error.number() != kStale || attempt == kSaveAttempts)
                    throw;
            }
            // Saved by another session meanwhile: its list as stored, with this storage's changes.
            const int32_t key = property(*current, u"Key").toLong();
            // If the list held A, this storage added C and another session meanwhile saved A and
            // B, the refreshed text gives A and B, and the next pass adds C. The value is fetched
            // again because the old one belongs to the state before the refresh.
            com::callMethod(*requirement, u"Refresh", int32_t(0));
            current = com::getProperty(*requirement, u"AttrValue", key, int32_t(1)).toObject();
        }
    });
}

// Leaves m_touched alone; commit and rollback clear it when the whole run is over.
bool YLLinkStorageImpl::revert(const com::Ptr<com::Dispatchable>& value) {
    return guarded(kUnit, "ToolLinkStorage_Revert", [&] {
        com::callMethod(*value, u"Revert");
        refreshDesktop(*property(*value, u"Requirement").toObject());
        return true;
    });
}

// Touches only the proxy, not the requirement's list, so nothing is added for commit to save.
bool YLLinkStorageImpl::updateLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid,
                                   const QString& attrGuid, QString& proxyKeys) {
    const com::Ptr<com::Dispatchable> session = com::callMethod(*record, u"GetSession").toObject();
    com::Ptr<com::Dispatchable> value;
    if (!recordExist(value, attrGuid, requirementGuid))
        return false;
    return proxyrecords::updateRequirementProxy(session, value, proxyKeys);
}

// Removes requirement references from the change request's own field. The record is neither opened
// for editing nor committed here; both are up to the caller.
void YLLinkStorageImpl::removeLinkAtSource(const com::Ptr<com::Dispatchable>& record,
                                           const com::Ptr<com::Dispatchable>& setup, const QString& idsToRemove,
                                           const QString& projectGuid) {
    if (idsToRemove.isEmpty())
        return;
    com::Variant pieces;
    common::entry::getIDsList(idsToRemove, QStringLiteral(" "), pieces);
    if (!pieces.isArray())
        return;
    // Read only once there are ids to remove, so a call with none succeeds even without a setup.
    const QString field = setupOf(setup).dvReqListAttName();
    const com::SafeArray& ids = pieces.toArray();
    // With ids "G1 G2" and project P the values "G1 P" and "G2 P" are deleted, the form in which
    // the field names a requirement. Validate follows each deletion.
    for (int32_t i = ids.lowerBound(); i <= ids.upperBound(); ++i) {
        com::callMethod(*record, u"DeleteFieldValue", field, ids.at(i).toString() + QLatin1Char(' ') + projectGuid);
        com::callMethod(*record, u"Validate");
    }
}

// Finds the requirements of this project whose list names the change request. The setup says which
// requirement types and attributes to search, and removeBadReferences compares the GUIDs found
// with those still linked.
bool YLLinkStorageImpl::getTableRecordIDs(const com::Ptr<com::Dispatchable>& record, const com::Ptr<com::Dispatchable>& setup,
                                          com::Variant& table) {
    constexpr const char* member = "ToolLinkStorage_GetTableRecordIDs";
    return guarded(kUnit, member, [&] {
        requireProject(member);
        const QString id = trackerquery::fieldText(record, QStringLiteral("id"));
        QStringList guids;
        // Only an ID of this database is looked for: the query's Like finds candidates, the
        // list must hold the ID as a whole entry.
        if (LinkList::numberOf(id, databaseNameOf(record))) {
            const QString projectName = property(*m_project, u"Name").toString();
            for (const com::Variant& item : *setupOf(setup).ylSetups()) {
                const com::Ptr<com::Dispatchable> entry = item.toObject();
                // A setup may cover several projects; entries for others are passed over, and case
                // in the name does not matter.
                if (property(*entry, u"YLProjectName").toString().compare(projectName, Qt::CaseInsensitive) != 0)
                    continue;
                com::Ptr<com::Dispatchable> reqType;
                // Queries name types and attributes by the project's numeric keys, while the setup
                // holds GUIDs. Zero means not found, and the attribute is looked up only when its
                // type exists.
                const int32_t rt = getYLReqTypeKey(m_project, property(*entry, u"YLReqTypeGUID").toString(), reqType);
                const int32_t at = rt ? getYLAttrKey(reqType, property(*entry, u"YLAttrGUID").toString()) : 0;
                if (!at)
                    continue;  // no such type or attribute in the project: nothing refers
                const QString type = QString::number(rt);
                const QString attr = QString::number(at);
                // For type 12, attribute 34 and ID CQ00000001 the text is: ReqType.Key(12)
                // 12.Criteria(34 like "%CQ00000001%") 12.Sort(34 order "ascending").
                const QString query = QStringLiteral("ReqType.Key(") + type + QStringLiteral(") ") + type +
                                      QStringLiteral(".Criteria(") + attr + QStringLiteral(" like ") +
                                      containsPattern(id) + QStringLiteral(") ") + type + QStringLiteral(".Sort(") + attr +
                                      QStringLiteral(" order \"ascending\")");
                const com::Ptr<com::Dispatchable> requirements =
                    com::callMethod(*m_project, u"GetRequirements", query, int32_t(4), int32_t(2 | 4), int32_t(0),
                                    int32_t(1000), int32_t(2))
                        .toObject();
                com::callMethod(*requirements, u"MoveFirst");
                const int32_t count = property(*requirements, u"Count").toLong();
                for (int32_t i = 1; i <= count; ++i) {
                    const com::Ptr<com::Dispatchable> requirement =
                        com::getProperty(*requirements, u"Item", i, int32_t(3)).toObject();
                    const com::Ptr<com::Dispatchable> value =
                        com::getProperty(*requirement, u"AttrValue", at, int32_t(1)).toObject();
                    // The pattern also finds longer entries that merely contain the ID, as ABC12
                    // contains ABC1, so each candidate is checked before its GUID is listed.
                    if (value && LinkList::textHolds(property(*value, u"Text").toString(), id))
                        guids.append(property(*requirement, u"GUID").toString());
                }
            }
        }
        common::entry::getIDsList(guids.join(QLatin1Char(',')), QStringLiteral(","), table);
        return true;
    });
}

// Called with a requirement GUID alone: the requirement leads to its setup entry, and the entry
// names the attribute whose list must lose the link.
bool YLLinkStorageImpl::removeLink2(const com::Ptr<com::Dispatchable>& record, const QString& id,
                                    const com::Ptr<com::Dispatchable>& setup, QString&) {
    requireProject("ToolLinkStorage_RemoveLink2");
    const Setup& in = setupOf(setup);
    com::Ptr<com::Dispatchable> requirement;
    try {
        requirement = com::callMethod(*m_project, u"GetRequirement", id, int32_t(9), int32_t(2), int32_t(0)).toObject();
    } catch (const com::Error& error) {
        if (error.number() != kNoSuchRequirement)
            throw;
        // A missing requirement is no failure here: the error is cleared and the search for an
        // entry goes on with an empty pointer.
        vb::err().clear();
    }
    // Entries count from 1, so 0 means that none fits and nothing is removed.
    const int32_t index = in.ylIndexOf(*m_project, requirement);
    if (index == 0)
        return false;
    const com::Ptr<com::Dispatchable> entry = in.ylSetups()->item(index).toObject();
    return removeLink(record, id, property(*entry, u"YLAttrGUID").toString());
}

// The bookkeeping calls back into getTableRecordIDs and then removeLink2 on this object. The
// removals are only noted, like those of removeLink, and need a commit to be stored.
bool YLLinkStorageImpl::removeBadReferences(const com::Ptr<com::Dispatchable>& record, const com::Variant& stillLinked,
                                            const com::Ptr<com::Dispatchable>& setup) {
    constexpr const char* member = "ToolLinkStorage_RemoveBadReferences";
    return guarded(kUnit, member, [&] {
        requireProject(member);
        return m_bookkeeping.removeBadReferences(record, stillLinked, setup);
    });
}

}  // namespace plexorlinkstorage
