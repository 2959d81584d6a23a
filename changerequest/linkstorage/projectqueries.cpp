/*
 * Looks up records and keys that tie a repository project to the tracker. The two queries go
 * through the caller's tracker session and run under guarded, after a check that there is a
 * session. The two key lookups read the repository's objects by late binding, without that guard,
 * and answer 0 when nothing matches.
 */
#include "projectqueries.h"

#include "linkstoragemodule.h"
#include "main.h"
#include "trackerquery.h"

namespace plexorlinkstorage {

namespace {

constexpr const char* kUnit = "Entry";

void requireSession(const com::Ptr<com::Dispatchable>& session, const char* member) {
    if (!session)
        raiseOwn(kUnit, member, 5109);
}

}  // namespace

com::Ptr<com::Dispatchable> queryAllYLprojectRequirements(const com::Ptr<com::Dispatchable>& session,
                                                          const QString& kaProjectName, const QStringList& more) {
    constexpr const char* member = "QueryAllYLprojectRequirements";
    return guarded(kUnit, member, [&] {
        requireSession(session, member);
        return trackerquery::executed(
            session, QStringLiteral("Requirement"), QStringList{schemaName(schema::kProxyGuid), QStringLiteral("dbid")} + more,
            {{schemaName(schema::kProxyAdminProject), trackerquery::kEqual, com::Variant(kaProjectName)}});
    });
}

bool queryIsYLProjectAssociated(const com::Ptr<com::Dispatchable>& session, const QString& projectPath,
                                QString& kaProjectName) {
    constexpr const char* member = "QueryIsYLProjectAssociated";
    return guarded(kUnit, member, [&] {
        requireSession(session, member);
        const QString name = schemaName(schema::kRepositoryProjectName);
        const QStringList names = trackerquery::columnValues(
            trackerquery::executed(session, schemaName(schema::kRepositoryProjectType), {name},
                                   {{schemaName(schema::kRepositoryProjectComparedPath), trackerquery::kEqual,
                                     com::Variant(projectPath)}}),
            name);
        if (!names.isEmpty())
            kaProjectName = names.back();
        // Two records with this path, read as A and then B, leave kaProjectName at B and still
        // give False, so test the result before using the name.
        return names.size() == 1;
    });
}

int32_t getYLReqTypeKey(const com::Ptr<com::Dispatchable>& project, const QString& reqTypeGuid,
                        com::Ptr<com::Dispatchable>& reqType) {
    reqType = com::getProperty(*project, u"ReqType", reqTypeGuid, int32_t(5)).toObject();
    // reqType may be null after this call. Check it before passing it to getYLAttrKey, which
    // dereferences its argument unchecked.
    return reqType ? com::getProperty(*reqType, u"Key").toLong() : 0;
}

int32_t getYLAttrKey(const com::Ptr<com::Dispatchable>& reqType, const QString& attrGuid) {
    const com::Ptr<com::Dispatchable> attrs = com::getProperty(*reqType, u"Attrs").toObject();
    const int32_t count = com::getProperty(*attrs, u"Count").toLong();
    // Items are numbered from 1, so count itself is the last index. An item that comes back null
    // is passed over.
    for (int32_t i = 1; i <= count; ++i) {
        const com::Ptr<com::Dispatchable> attr = com::getProperty(*attrs, u"Item", i, int32_t(3)).toObject();
        if (attr && com::getProperty(*attr, u"GUID").toString() == attrGuid)
            return com::getProperty(*attr, u"Key").toLong();
    }
    return 0;
}

}  // namespace plexorlinkstorage
