#include "proxyrecords.h"

#include "fieldwriter.h"
#include "linkstoragemodule.h"
#include "main.h"

#include "dovrelutil.h"
#include "veltrautil.h"

#include "vb/errobject.h"

#include <QStringList>

namespace plexorlinkstorage::proxyrecords {

namespace {

constexpr const char* kUnit = "Entry";
const QString kProxyType = QStringLiteral("Requirement");
const QString kDbId = QStringLiteral("dbid");

// Tracker numbers the proxy procedures branch on.
constexpr int32_t kNumberMissing = 19002;
constexpr int32_t kRecordMissing = 18028;
constexpr int32_t kDatabaseFailure = 14012;
constexpr int32_t kCommitRefused = 14089;
constexpr int32_t kTrackerRecordError = 5103;

com::Variant property(const com::Ptr<com::Dispatchable>& object, const char16_t* name) {
    return com::getProperty(*object, name);
}

// The dbids of the proxies that carry `guid`, in dbid order.
QStringList proxiesOf(const com::Ptr<com::Dispatchable>& session, const QString& guid) {
    const com::Ptr<com::Dispatchable> query = com::callMethod(*session, u"BuildQuery", kProxyType).toObject();
    com::callMethod(*query, u"BuildField", kDbId);
    const com::Ptr<com::Dispatchable> node = com::callMethod(*query, u"BuildFilterOperator", int32_t(1)).toObject();
    com::callMethod(*node, u"BuildFilter", schemaName(schema::kProxyGuid), int32_t(1), guid);
    const com::Ptr<com::Dispatchable> results =
        com::callMethod(*session, u"BuildResultSet", com::Variant(query)).toObject();
    com::callMethod(*results, u"Execute");
    const int32_t columns = com::callMethod(*results, u"GetNumberOfColumns").toLong();
    QStringList dbids;
    while (com::callMethod(*results, u"MoveNext").toLong() == 1) {
        for (int32_t c = 1; c <= columns; ++c) {
            if (com::callMethod(*results, u"GetColumnLabel", c).toString() == kDbId)
                dbids.append(com::callMethod(*results, u"GetColumnValue", c).toString());
        }
    }
    return dbids;
}

// Validates and commits an edited proxy; a refusal abandons the edit and raises the answer.
void commitProxy(const com::Ptr<com::Dispatchable>& proxy, const char* member) {
    const QString answer = com::callMethod(*proxy, u"Validate").toString().trimmed();
    if (!answer.isEmpty()) {
        com::callMethod(*proxy, u"Revert");
        raiseAnswer(kUnit, member, answer);
    }
    com::callMethod(*proxy, u"Commit");
}

// Abandons an edit a failure left open; its own failure is not reported.
void abandon(const com::Ptr<com::Dispatchable>& proxy) {
    if (!proxy)
        return;
    vb::ErrorGuard keep;
    try {
        if (com::callMethod(*proxy, u"IsEditable").toBool())
            com::callMethod(*proxy, u"Revert");
    } catch (const com::Error&) {
    }
}

// The mapping of a creation procedure: 5103 and 14012 become the library's 5103 and 5104;
// anything else (a refused commit too: it is no success) passes on to the handler.
void mapCreationError(const com::Error& error, const char* member) {
    if (error.number() == kTrackerRecordError)
        raiseOwn(kUnit, member, 5103);
    if (error.number() == kDatabaseFailure)
        raiseOwn(kUnit, member, 5104);
}

enum class Writer { Creation, Update };

bool writeProxy(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                QString& proxyKeys, com::Ptr<com::Dispatchable>& proxy, bool newer, const QString& kaProjectName,
                Writer writer, const char* member) {
    return guarded(kUnit, member, [&] {
        try {
            QString dbid;
            if (!getRequirementProxy(session, attrValue, proxy, dbid, true))
                return false;
            if (!proxyKeys.isEmpty())
                proxyKeys += QLatin1Char(',');
            proxyKeys += dbid;
            if (!proxy)
                return false;
            com::callMethod(*session, u"EditEntity", com::Variant(proxy), schemaName(schema::kProxyModifyAction));
            for (auto& [field, value] : proxyValues(attrValue, newer, kaProjectName))
                setDVFieldValueErr(proxy, field, value);
            commitProxy(proxy, member);
            return true;
        } catch (const com::Error& error) {
            abandon(proxy);
            if (writer == Writer::Update)
                throw;
            if (error.number() == kNumberMissing || error.number() == kRecordMissing) {
                proxy = {};
                return false;
            }
            mapCreationError(error, member);
            throw;
        }
    });
}

}  // namespace

std::vector<std::pair<QString, com::Variant>> proxyValues(const com::Ptr<com::Dispatchable>& attrValue, bool newer,
                                                          QString kaProjectName) {
    const com::Ptr<com::Dispatchable> requirement = property(attrValue, u"Requirement").toObject();
    const com::Ptr<com::Dispatchable> project = property(attrValue, u"Project").toObject();
    const com::Variant key(property(requirement, u"Key").toLong());
    const com::Variant text(property(requirement, u"Text").toString().left(254));
    const com::Variant tag(com::getProperty(*requirement, u"Tag", int32_t(2)).toString());
    const com::Variant name(shortenedName(property(requirement, u"Name").toString()));
    const com::Variant projectName(property(project, u"Name").toString().left(254));
    if (!newer) {
        return {{schemaName(schema::kProxyKey), key},   {schemaName(schema::kProxyText), text},
                {schemaName(schema::kProxyTag), tag},   {QStringLiteral("Name"), name},
                {schemaName(schema::kProxyProject), projectName}};
    }
    if (kaProjectName.isEmpty()) {
        QString path;
        common::veltrautil::getKAProjectFromRProject<LinkStorageModule>(project, kaProjectName, path);
    }
    const com::Ptr<com::Dispatchable> type = property(requirement, u"ReqType").toObject();
    return {{schemaName(schema::kProxyKey), key},
            {schemaName(schema::kProxyText), text},
            {schemaName(schema::kProxyTag), tag},
            {QStringLiteral("Name"), name},
            {schemaName(schema::kProxyTypeName), com::Variant(property(type, u"Name").toString())},
            {schemaName(schema::kProxyTypeGuid), com::Variant(property(type, u"GUID").toString())},
            {schemaName(schema::kProxyVersion), com::Variant(property(requirement, u"VersionNumber").toString())},
            {schemaName(schema::kProxyProject), projectName},
            {schemaName(schema::kProxyAdminProject), com::Variant(kaProjectName)},
            {schemaName(schema::kProxyVersionDate), com::Variant(property(requirement, u"VersionDateTime").toString())}};
}

bool getRequirementProxy2(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                          com::Ptr<com::Dispatchable>& proxy, QString& dbid, bool create) {
    constexpr const char* member = "DVGetRequirementProxy2";
    return guarded(kUnit, member, [&] {
        try {
            const QString guid = property(requirement, u"GUID").toString();
            // The proxy another session may have committed first is the one every caller takes.
            const auto takeExisting = [&] {
                const QStringList found = proxiesOf(session, guid);
                if (found.size() > 1)
                    raiseOwn(kUnit, member, 5116);
                if (found.isEmpty())
                    return false;
                proxy = {};
                proxy = com::callMethod(*session, u"GetEntity", kProxyType, found.front()).toObject();
                dbid = found.front();
                return true;
            };
            if (takeExisting())
                return true;
            if (!create)
                return false;
            const com::Ptr<com::Dispatchable> made = com::callMethod(*session, u"BuildEntity", kProxyType).toObject();
            QString answer;
            if (!setDVFieldValue(made, schemaName(schema::kProxyGuid), com::Variant(guid), answer))
                return false;
            answer = com::callMethod(*made, u"Validate").toString().trimmed();
            if (!answer.isEmpty()) {
                com::callMethod(*made, u"Revert");
                if (takeExisting())
                    return true;
                raiseAnswer(kUnit, member, answer);
            }
            try {
                com::callMethod(*made, u"Commit");
            } catch (const com::Error& error) {
                com::callMethod(*made, u"Revert");
                if (error.number() == kDatabaseFailure && takeExisting())
                    return true;
                throw;
            }
            proxy = made;
            dbid = com::callMethod(*com::callMethod(*made, u"GetFieldValue", kDbId).toObject(), u"GetValue").toString();
            return true;
        } catch (const com::Error& error) {
            if (error.number() == kNumberMissing || error.number() == kRecordMissing) {
                proxy = {};
                return false;
            }
            if (error.number() == kTrackerRecordError)
                raiseOwn(kUnit, member, 5103);
            throw;
        }
    });
}

bool getRequirementProxy(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                         com::Ptr<com::Dispatchable>& proxy, QString& dbid, bool create) {
    return getRequirementProxy2(session, property(attrValue, u"Requirement").toObject(), proxy, dbid, create);
}

bool createRequirementProxyHelper(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                                  QString& proxyKeys, com::Ptr<com::Dispatchable>& proxy) {
    return writeProxy(session, attrValue, proxyKeys, proxy, false, QString(), Writer::Creation,
                      "DVCreateRequirementProxyHelper");
}

bool createRequirementProxyHelper2(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                                   QString& proxyKeys, com::Ptr<com::Dispatchable>& proxy, const QString& kaProjectName) {
    return writeProxy(session, attrValue, proxyKeys, proxy, true, kaProjectName, Writer::Creation,
                      "DVCreateRequirementProxyHelper2");
}

bool createRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                       QString& proxyKeys, const QString& packageVersion) {
    return guarded(kUnit, "DVCreateRequirement", [&] {
        com::Ptr<com::Dispatchable> proxy;
        if (common::dovrelutil::isV2Package(packageVersion))
            return createRequirementProxyHelper2(session, attrValue, proxyKeys, proxy, QString());
        return createRequirementProxyHelper(session, attrValue, proxyKeys, proxy);
    });
}

bool updateRequirementProxy(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                            QString& proxyKeys) {
    com::Ptr<com::Dispatchable> proxy;
    return writeProxy(session, attrValue, proxyKeys, proxy, false, QString(), Writer::Update, "DVUpdateRequirementProxy");
}

}  // namespace plexorlinkstorage::proxyrecords
