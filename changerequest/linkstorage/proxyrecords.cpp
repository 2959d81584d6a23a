/*
 * Keeps a tracker record, the proxy, for a requirement and copies the requirement's data into it.
 * A new proxy takes two commits: getRequirementProxy2 finds the record by GUID or makes one
 * holding just the GUID, then writeFields opens it and fills in what readRequirement and
 * proxyValues gather. The creation and update entry points share writeProxy and differ in field
 * set and in how errors reach the caller. Other sessions may work on the same requirement at once,
 * so both commits expect to lose a race: the first takes the winner's record, the second rereads
 * and tries again.
 */
#include "proxyrecords.h"

#include "fieldwriter.h"
#include "linkstoragemodule.h"
#include "main.h"
#include "trackernumbers.h"
#include "trackerquery.h"

#include "dovrelutil.h"
#include "veltrautil.h"

#include <QStringList>

namespace plexorlinkstorage::proxyrecords {

namespace {

constexpr const char* kUnit = "Entry";
const QString kProxyType = QStringLiteral("Requirement");
const QString kDbId = QStringLiteral("dbid");

using namespace tracker;

com::Variant property(const com::Ptr<com::Dispatchable>& object, const char16_t* name) {
    return com::getProperty(*object, name);
}

// The dbids of the proxies that carry `guid`, in dbid order.
QStringList proxiesOf(const com::Ptr<com::Dispatchable>& session, const QString& guid) {
    return trackerquery::columnValues(
        trackerquery::executed(session, kProxyType, {kDbId},
                               {{schemaName(schema::kProxyGuid), trackerquery::kEqual, com::Variant(guid)}}),
        kDbId);
}

// Validates and commits an edited proxy; a refusal abandons the edit and raises the answer.
void commitProxy(const com::Ptr<com::Dispatchable>& proxy, const char* member) {
    const QString answer = com::callMethod(*proxy, u"Validate").toString().trimmed();
    // An empty answer means acceptance. The revert comes before the raise, because raising leaves
    // the function.
    if (!answer.isEmpty()) {
        com::callMethod(*proxy, u"Revert");
        raiseAnswer(kUnit, member, answer);
    }
    com::callMethod(*proxy, u"Commit");
}

// The mapping of a creation procedure: 5103 and 14012 become the library's 5103 and 5104;
// anything else (a refused commit too: it is no success) passes on to the handler.
void mapCreationError(const com::Error& error, const char* member) {
    // Returns normally when neither number matches, so the caller has to rethrow after the call.
    if (error.number() == kRecordError)
        raiseOwn(kUnit, member, 5103);
    if (error.number() == kDatabaseFailure)
        raiseOwn(kUnit, member, 5104);
}

// Commits of a proxy other sessions keep writing at the same time, before a refusal is raised.
constexpr int kCommitAttempts = 5;

// Opens the proxy, writes the requirement's fields and commits them. Sessions linking the same
// requirement at once write the same proxy: a commit refused because another session committed
// it since it was read is made again from a fresh read; any other refusal is raised.
void writeFields(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                 const com::Ptr<com::Dispatchable>& proxy, bool newer, const QString& kaProjectName, const char* member) {
    // The loop has no end condition and leaves by return or throw. A refusal on attempt 5 is
    // thrown, so there are at most four reloads.
    for (int attempt = 1;; ++attempt) {
        com::callMethod(*session, u"EditEntity", com::Variant(proxy), schemaName(schema::kProxyModifyAction));
        // The requirement is read again on each attempt, so a retry writes its current data. The
        // reference is not const because setDVFieldValueErr puts a value it had to cut back into
        // its argument.
        for (auto& [field, value] : proxyValues(attrValue, newer, kaProjectName))
            setDVFieldValueErr(proxy, field, value);
        try {
            commitProxy(proxy, member);
            return;
        } catch (const com::Error& error) {
            if (error.number() != kCommitRefused || attempt == kCommitAttempts)
                throw;
            com::callMethod(*proxy, u"Revert");
            // A record that is still original was not changed by another session, so the refusal
            // has some other cause and is raised at once.
            if (com::callMethod(*proxy, u"IsOriginal").toBool())
                throw;
            // Without a fresh read the next attempt would start from the same outdated copy and be
            // refused again.
            com::callMethod(*proxy, u"Reload");
        }
    }
}

// Decides how writeProxy reports a failure: Creation answers False for a missing record and maps
// two tracker errors to the library's numbers, while Update rethrows what arrives.
enum class Writer { Creation, Update };

bool writeProxy(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                QString& proxyKeys, com::Ptr<com::Dispatchable>& proxy, bool newer, const QString& kaProjectName,
                Writer writer, const char* member) {
    return guarded(kUnit, member, [&] {
        try {
            QString dbid;
            // create is true for both writers, so updating a requirement that has no proxy yet
            // makes one.
            if (!getRequirementProxy(session, attrValue, proxy, dbid, true))
                return false;
            // The dbid is added before the fields are written and stays in the list if that write
            // fails. With "7" in the list and dbid 42 the result is "7,42"; an empty list becomes
            // "42".
            if (!proxyKeys.isEmpty())
                proxyKeys += QLatin1Char(',');
            proxyKeys += dbid;
            if (!proxy)
                return false;
            writeFields(session, attrValue, proxy, newer, kaProjectName, member);
            return true;
        } catch (const com::Error& error) {
            // Done for both writers before the error is sorted, so a failed write does not leave
            // the record open for editing.
            trackerquery::abandonEdit(proxy);
            if (writer == Writer::Update)
                throw;
            // The lookup already turns these two numbers into False; here they come from the calls
            // that write the fields.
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

RequirementData readRequirement(const com::Ptr<com::Dispatchable>& requirement, const com::Ptr<com::Dispatchable>& project,
                                bool newer, QString kaProjectName) {
    RequirementData data;
    data.key = property(requirement, u"Key").toLong();
    // The limits differ in kind: text and project name are cut at 254 characters, while
    // shortenedName measures the name in bytes of the code page.
    data.text = property(requirement, u"Text").toString().left(254);
    data.tag = com::getProperty(*requirement, u"Tag", int32_t(2)).toString();
    data.name = shortenedName(property(requirement, u"Name").toString());
    data.projectName = property(project, u"Name").toString().left(254);
    if (!newer)
        return data;
    // kaProjectName is a by-value copy, so a name looked up here does not reach the caller's
    // string. The path is fetched along with it and not used.
    if (kaProjectName.isEmpty()) {
        QString path;
        common::veltrautil::getKAProjectFromRProject<LinkStorageModule>(project, kaProjectName, path);
    }
    const com::Ptr<com::Dispatchable> type = property(requirement, u"ReqType").toObject();
    data.typeName = property(type, u"Name").toString();
    data.typeGuid = property(type, u"GUID").toString();
    data.version = property(requirement, u"VersionNumber").toString();
    data.versionDate = property(requirement, u"VersionDateTime").toString();
    data.kaProjectName = kaProjectName;
    return data;
}

std::vector<std::pair<QString, com::Variant>> proxyValues(const com::Ptr<com::Dispatchable>& attrValue, bool newer,
                                                          QString kaProjectName) {
    const RequirementData data = readRequirement(property(attrValue, u"Requirement").toObject(),
                                                 property(attrValue, u"Project").toObject(), newer, kaProjectName);
    const auto text = [](const QString& value) { return com::Variant(value); };
    if (!newer) {
        return {{schemaName(schema::kProxyKey), com::Variant(data.key)}, {schemaName(schema::kProxyText), text(data.text)},
                {schemaName(schema::kProxyTag), text(data.tag)},         {QStringLiteral("Name"), text(data.name)},
                {schemaName(schema::kProxyProject), text(data.projectName)}};
    }
    return {{schemaName(schema::kProxyKey), com::Variant(data.key)},
            {schemaName(schema::kProxyText), text(data.text)},
            {schemaName(schema::kProxyTag), text(data.tag)},
            {QStringLiteral("Name"), text(data.name)},
            {schemaName(schema::kProxyTypeName), text(data.typeName)},
            {schemaName(schema::kProxyTypeGuid), text(data.typeGuid)},
            {schemaName(schema::kProxyVersion), text(data.version)},
            {schemaName(schema::kProxyProject), text(data.projectName)},
            {schemaName(schema::kProxyAdminProject), text(data.kaProjectName)},
            {schemaName(schema::kProxyVersionDate), text(data.versionDate)}};
}

// Looks first, then builds and commits a record, and looks again when validation or a database
// failure stops it, since another session may have stored the same GUID in between. With create
// false and nothing found, proxy and dbid keep the values the caller passed.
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
                // Cleared first, so a GetEntity that throws leaves proxy null and not the caller's
                // earlier object. dbid is set after the fetch and keeps its old value in that
                // case.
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
                // The new record is reverted before this second lookup; the validation answer is
                // raised if no other proxy turns up.
                if (takeExisting())
                    return true;
                raiseAnswer(kUnit, member, answer);
            }
            try {
                com::callMethod(*made, u"Commit");
            } catch (const com::Error& error) {
                com::callMethod(*made, u"Revert");
                // A database failure here can come from a GUID that another session stored
                // meanwhile. If no such proxy is found, the commit's own error is rethrown, as is
                // an error with a different number.
                if (error.number() == kDatabaseFailure && takeExisting())
                    return true;
                throw;
            }
            // Handed out after the commit, so the caller does not receive a record that was never
            // stored.
            proxy = made;
            dbid = trackerquery::fieldText(made, kDbId);
            return true;
        } catch (const com::Error& error) {
            if (error.number() == kNumberMissing || error.number() == kRecordMissing) {
                proxy = {};
                return false;
            }
            if (error.number() == kRecordError)
                raiseOwn(kUnit, member, 5103);
            throw;
        }
    });
}

bool getRequirementProxy(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                         com::Ptr<com::Dispatchable>& proxy, QString& dbid, bool create) {
    // There is no guard here, so an error's source names DVGetRequirementProxy2 and not this
    // function.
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
        // This reference is dropped on return; the caller learns which proxy was used from the
        // dbid in proxyKeys.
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
