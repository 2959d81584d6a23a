/*
 * Receives late-bound calls and hands them on, partly to the held m_impl and partly to free proxy
 * and query functions. Creating, removing and testing links runs on the session stored in m_impl,
 * so that session has to be set before them. Proxy creation, project queries and refreshes work on
 * the session passed as an argument instead. dvGetAllYLProjectRequirements bridges the two: it
 * queries with the passed session and then stores it. The dispatch table at the end ties the
 * public member names to these methods.
 */
#include "dvlinkstorage.h"

#include "linkstoragemodule.h"
#include "main.h"
#include "projectqueries.h"
#include "proxyrecords.h"
#include "refresh.h"
#include "refreshdue.h"

#include "dovrelutil.h"

#include "com/safearray.h"

namespace plexorlinkstorage {

namespace {

// The class part of the error source that guarded() reports; the test looks for
// "PlexorLinkStorage.DVLinkStorage.RefreshYLRequirement" there.
constexpr const char* kUnit = "DVLinkStorage";

}  // namespace

DVLinkStorage::DVLinkStorage() : IdentityProperties(kIdentity, LinkStorageModule::folder()) {
    initializeClass(kUnit);
}

// Raises without looking at its arguments. 0x80004001 is COM's E_NOTIMPL, and the test expects
// that number. The source names DVLinkStorageImpl although no call goes there.
bool DVLinkStorage::updateLink(const com::Ptr<com::Dispatchable>&, const QString&, const QString&, const QString&,
                               const QString&) {
    throw com::Error(int32_t(0x80004001), qualifiedName("DVLinkStorageImpl", "ToolLinkStorage_UpdateLink"), QString());
}

// Edits the value's text directly, so it needs no stored session. The setup and the project GUID
// are accepted for the signature and ignored.
void DVLinkStorage::removeLinkAtSource(com::Ptr<com::Dispatchable> value, const com::Ptr<com::Dispatchable>&,
                                       QString idsToRemove, const QString&) {
    m_impl.removeLinkAtSource(value, idsToRemove);
}

void DVLinkStorage::unload() {
    guarded(kUnit, "Unload", [&] { m_impl.unload(); });
}

// The key that m_impl appends to proxyKeys is dropped on return, so late-bound callers learn just
// whether the link was made. m_impl raises 5109 when no session has been set.
bool DVLinkStorage::createLink(com::Ptr<com::Dispatchable>& attrValue, const QString& dvId, const QString& recordType,
                               const QString& reqListField, const QString& repoField, const QString& modifyAction,
                               const QString& repoName, const QString& repoPath) {
    QString proxyKeys;
    return m_impl.createLink(attrValue, dvId, recordType, reqListField, repoField, modifyAction, repoName, repoPath,
                             proxyKeys);
}

// Makes the proxy on the session passed in and leaves the one stored in m_impl alone, so it also
// works before DovrelOleServerSession is set.
bool DVLinkStorage::addFromVeltra(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                                  com::Ptr<com::Dispatchable>& proxy) {
    QString proxyKeys;
    return proxyrecords::createRequirementProxyHelper(session, attrValue, proxyKeys, proxy);
}

// The version asked for here is the one m_impl holds, not one read from `session`. Before a
// session is stored the older path is taken, as the test shows, and kaProjectName is then ignored.
bool DVLinkStorage::createFromVeltra(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                                     com::Ptr<com::Dispatchable>& proxy, const QString& kaProjectName) {
    if (!common::dovrelutil::isV2Package(m_impl.ylPackageVersion()))
        return addFromVeltra(session, attrValue, proxy);
    QString proxyKeys;
    return proxyrecords::createRequirementProxyHelper2(session, attrValue, proxyKeys, proxy, kaProjectName);
}

bool DVLinkStorage::isYLProjectAssociated(const com::Ptr<com::Dispatchable>& session, QString projectPath,
                                          QString& kaProjectName) {
    return queryIsYLProjectAssociated(session, projectPath, kaProjectName);
}

// Tries the wide query when asked for and falls back to the plain one, so a caller must check the
// columns it got rather than rely on withFieldsDue.
com::Ptr<com::Dispatchable> DVLinkStorage::dvGetAllYLProjectRequirements(const com::Ptr<com::Dispatchable>& session,
                                                                         QString kaProjectName,
                                                                         std::optional<bool> withFieldsDue) {
    com::Ptr<com::Dispatchable> rows;
    if (withFieldsDue.value_or(false)) {
        try {
            rows = queryAllYLprojectRequirements(session, kaProjectName, refresh::fieldsDue(session));
        } catch (const com::Error&) {
            // a setup naming a field the proxies lack: the rows alone, the check reads the rest
        }
    }
    // Reached with null rows in two cases: the wide query was not requested, or it raised an error
    // that was swallowed above.
    if (!rows)
        rows = queryAllYLprojectRequirements(session, kaProjectName);
    // Stores the session for later link calls and raises 5113 if its database does not comply. It
    // comes after the query, so a failing query leaves the previously stored session in place.
    m_impl.setSession(session);
    return rows;
}

bool DVLinkStorage::refreshDVRequirement(const com::Ptr<com::Dispatchable>& session,
                                         const com::Ptr<com::Dispatchable>& requirement, QString& dbid,
                                         std::optional<QString> logFile, std::optional<bool> fromYL,
                                         std::optional<bool> cache) {
    // The callee takes cache before fromYL, the reverse of this method's order. Both are bool, so
    // swapping them would compile without a warning. Omitted options count as false or as empty
    // text.
    return refresh::dvRefreshRequirement(session, requirement, dbid, logFile.value_or(QString()), cache.value_or(false),
                                         fromYL.value_or(false));
}

// Finds the proxy in one of two ways and then refreshes it. Both run inside guarded(), so an error
// from the lookup is reported under this member's name too.
bool DVLinkStorage::refreshYLRequirement(const com::Ptr<com::Dispatchable>& session,
                                         const com::Ptr<com::Dispatchable>& requirement, QString& dbid,
                                         std::optional<QString> logFile, std::optional<bool> cache) {
    return guarded(kUnit, "RefreshYLRequirement", [&] {
        com::Ptr<com::Dispatchable> proxy;
        // A given dbid loads the proxy directly by key, and an unknown one raises an error. An
        // empty dbid means the proxy has to be found from the requirement.
        if (!dbid.isEmpty())
            proxy = com::callMethod(*session, u"GetEntity", QStringLiteral("Requirement"), dbid).toObject();
        else
            proxyrecords::getRequirementProxy2(session, requirement, proxy, dbid, false);
        return refresh::ylRefreshRequirement(session, requirement, proxy, logFile.value_or(QString()),
                                             cache.value_or(false));
    });
}

// Works by position: the requirement, the dbid and the row of known values at one index belong
// together, and the answer for them stands at the same place in the result.
com::Variant DVLinkStorage::dvRefreshesDue(const com::Ptr<com::Dispatchable>& session, const com::Variant& requirements,
                                           const com::Variant& dbids, std::optional<com::Variant> fieldLabels,
                                           std::optional<com::Variant> fieldValues) {
    return guarded(kUnit, "DVRefreshesDue", [&] {
        std::vector<com::Ptr<com::Dispatchable>> objects;
        for (const com::Variant& element : requirements.value().toArray().values())
            objects.push_back(element.toObject());
        QStringList keys;
        // The elements are read as Variants and converted singly, so an array of Strings and an
        // array of Variants holding strings are both accepted.
        for (const com::Variant& element : dbids.value().toArray().values())
            keys.append(element.toString());
        // Stays unset unless labels and values were both given and are both arrays. refreshesDue
        // then receives a null pointer instead of half a set of values.
        std::optional<refresh::KnownProxyValues> known;
        if (fieldLabels && fieldValues && fieldLabels->value().isArray() && fieldValues->value().isArray()) {
            known.emplace();
            for (const com::Variant& label : fieldLabels->value().toArray().values())
                known->labels.append(label.toString());
            // A row is itself an array whose texts follow the order of the labels: with labels "A"
            // and "B", the row {"1", "2"} means A is 1 and B is 2.
            for (const com::Variant& row : fieldValues->value().toArray().values()) {
                QStringList values;
                for (const com::Variant& value : row.value().toArray().values())
                    values.append(value.toString());
                known->rows.push_back(std::move(values));
            }
        }
        std::vector<com::Variant> due;
        // The plain bools are wrapped as Variants because the result travels to late-bound callers
        // as an array of Variants.
        for (const bool each : refresh::refreshesDue(session, objects, keys, known ? &*known : nullptr))
            due.emplace_back(each);
        return com::Variant(com::SafeArray::fromVector(std::move(due)));
    });
}

bool DVLinkStorage::removeLink(com::Ptr<com::Dispatchable>& attrValue, const QString& dvId, const QString& recordType,
                               const QString& reqListField, const QString& modifyAction) {
    QString proxyKeys;
    return m_impl.removeLink(attrValue, dvId, recordType, reqListField, modifyAction, proxyKeys);
}

bool DVLinkStorage::removeBadReferences(com::Ptr<com::Dispatchable>& attrValue, const com::Variant& table,
                                        const com::Ptr<com::Dispatchable>& setup) {
    return m_impl.removeBadReferences(attrValue, table, setup);
}

bool DVLinkStorage::testLink(com::Ptr<com::Dispatchable>& attrValue, const QString& recordId, const QString& recordType,
                             const QString& listField) {
    return m_impl.testLink(attrValue, recordId, recordType, listField);
}

bool DVLinkStorage::recordExist(com::Ptr<com::Dispatchable>& record, QString recordType, QString recordId) {
    return m_impl.recordExist(record, recordType, recordId);
}

const com::DispatchTable& DVLinkStorage::dispatchTable() {
    // Built once, on the first call, and shared by the instances afterwards; C++ guarantees that
    // this initialization runs once even with concurrent callers.
    static auto table = [] {
        // The strings are the contract with late-bound callers, so renaming a C++ method must not
        // change them. UpdateLink is listed although it just raises, which gives callers "not
        // implemented" rather than an unknown member. DovrelOleServerSession is registered as a
        // property to assign, not as a method.
        auto builder = com::DispatchTable::of<DVLinkStorage>(QStringLiteral("DVLinkStorage"))
                           .method("UpdateLink", &DVLinkStorage::updateLink)
                           .method("RemoveLinkAtSource", &DVLinkStorage::removeLinkAtSource)
                           .method("Unload", &DVLinkStorage::unload)
                           .set("DovrelOleServerSession", &DVLinkStorage::setDovrelOleServerSession)
                           .method("CreateLink", &DVLinkStorage::createLink)
                           .method("AddFromVeltra", &DVLinkStorage::addFromVeltra)
                           .method("CreateFromVeltra", &DVLinkStorage::createFromVeltra)
                           .method("IsYLProjectAssociated", &DVLinkStorage::isYLProjectAssociated)
                           .method("DVGetAllYLProjectRequirements", &DVLinkStorage::dvGetAllYLProjectRequirements)
                           .method("RefreshDVRequirement", &DVLinkStorage::refreshDVRequirement)
                           .method("RefreshYLRequirement", &DVLinkStorage::refreshYLRequirement)
                           .method("DVRefreshesDue", &DVLinkStorage::dvRefreshesDue)
                           .method("RemoveLink", &DVLinkStorage::removeLink)
                           .method("RemoveBadReferences", &DVLinkStorage::removeBadReferences)
                           .method("TestLink", &DVLinkStorage::testLink)
                           .method("RecordExist", &DVLinkStorage::recordExist)
                           .method("Commit", &DVLinkStorage::commit)
                           .method("Rollback", &DVLinkStorage::rollback);
        // Adds the identity properties on top of the methods; the test reads ClassName, ClassID,
        // ClassPath and others from the finished object.
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorlinkstorage
