/*
 * Keeps a requirement and its proxy record in step, in both directions, through late-bound COM
 * calls. Towards the proxy, dvRefreshRequirement finds the record, compares versions, writes the
 * fields, validates, and commits if it opened the edit itself. Towards the requirement,
 * ylRefreshRequirement walks the setup rows of the requirement's type, hands the attribute and
 * list named by a row to refreshYLRequirementAttribute, then sets the proxy key and saves. No
 * state is kept between calls beyond what the two records hold.
 */
#include "refresh.h"

#include "fieldwriter.h"
#include "linkstoragemodule.h"
#include "main.h"
#include "projectqueries.h"
#include "proxyrecords.h"
#include "trackernumbers.h"
#include "trackerquery.h"

#include "entry.h"

#include "vb/errobject.h"

namespace plexorlinkstorage::refresh {

namespace {

// This name and the member name given to guarded show up in the source of a raised error, for
// example PlexorLinkStorage.Entry.DVRefreshRequirement.
constexpr const char* kUnit = "Entry";
const QString kProxyType = QStringLiteral("Requirement");
using tracker::kNumberMissing;
using tracker::kRecordError;
// Stands between a record's identification and the error text, so one writeLogLine call gives two
// lines in the log.
const QString kLineBreak = QStringLiteral("\r\n");

com::Variant property(const com::Ptr<com::Dispatchable>& object, const char16_t* name) {
    return com::getProperty(*object, name);
}

QString filledText(int32_t id, const QString& first, const QString& second) {
    return com::callMethod(*LinkStorageModule::resource(), u"ResourceStringP", id, QString(), first, second).toString();
}

// The start of a requirement's log line: its tag and project file, then a line break.
QString requirementInfo(const com::Ptr<com::Dispatchable>& requirement) {
    vb::ErrorGuard keep;
    try {
        return filledText(5121, com::getProperty(*requirement, u"Tag", int32_t(2)).toString(),
                          property(property(requirement, u"Project").toObject(), u"VLSFilepath").toString()) +
               kLineBreak;
    } catch (const com::Error&) {
        // A failure while building the prefix must not replace the error being logged; the log
        // line then starts with the error description.
        return QString();
    }
}

// The proxy as DVRefreshRequirement finds it; a missing number (19002) is no proxy.
com::Ptr<com::Dispatchable> findProxy(const com::Ptr<com::Dispatchable>& session,
                                      const com::Ptr<com::Dispatchable>& requirement, QString& dbid) {
    com::Ptr<com::Dispatchable> proxy;
    try {
        // A given dbid is used as it is. With an empty one the lookup goes by the requirement, and
        // getRequirementProxy2 fills the caller's variable through the reference.
        if (!dbid.isEmpty())
            proxy = com::callMethod(*session, u"GetEntity", kProxyType, dbid).toObject();
        else
            proxyrecords::getRequirementProxy2(session, requirement, proxy, dbid, false);
    } catch (const com::Error& error) {
        // Other errors go on to the handler in dvRefreshRequirement; the missing number alone
        // becomes a null proxy, on which that method returns false.
        if (error.number() != kNumberMissing)
            throw;
        proxy = {};
    }
    return proxy;
}

// The proxy's fields the refresh rewrites, in their write order.
std::vector<std::pair<QString, com::Variant>> refreshedValues(const com::Ptr<com::Dispatchable>& requirement) {
    const proxyrecords::RequirementData data =
        proxyrecords::readRequirement(requirement, property(requirement, u"Project").toObject(), true);
    // The version is among these values, so after a commit the next refresh finds equal versions
    // and stops early. The proxy's dbid, Req_Key and Req_GUID are not, so they stay as they were.
    return {{schemaName(schema::kProxyText), com::Variant(data.text)},
            {schemaName(schema::kProxyTag), com::Variant(data.tag)},
            {QStringLiteral("Name"), com::Variant(data.name)},
            {schemaName(schema::kProxyTypeName), com::Variant(data.typeName)},
            {schemaName(schema::kProxyTypeGuid), com::Variant(data.typeGuid)},
            {schemaName(schema::kProxyVersion), com::Variant(data.version)},
            {schemaName(schema::kProxyProject), com::Variant(data.projectName)},
            {schemaName(schema::kProxyVersionDate), com::Variant(data.versionDate)},
            {schemaName(schema::kProxyAdminProject), com::Variant(data.kaProjectName)}};
}

}  // namespace

QString dvGetProxyInfo(const com::Ptr<com::Dispatchable>& proxy) {
    return filledText(5119, trackerquery::fieldText(proxy, QStringLiteral("dbid")),
                      trackerquery::fieldText(proxy, schemaName(schema::kProxyAdminProject))) +
           kLineBreak;
}

bool dvRefreshRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                          QString& dbid, const QString& logFile, bool, bool fromYL) {
    constexpr const char* member = "DVRefreshRequirement";
    return guarded(kUnit, member, [&] {
        com::Ptr<com::Dispatchable> proxy;
        bool openedHere = false;
        // Ends an edit only if this call opened it; one held by the caller stays open for the
        // caller to finish. Clearing the flag makes a second call do nothing.
        const auto abandonOwnEdit = [&] {
            if (openedHere)
                trackerquery::abandonEdit(proxy);
            openedHere = false;
        };
        try {
            proxy = findProxy(session, requirement, dbid);
            if (!proxy)
                return false;
            if (fromYL) {
                com::callMethod(*session, u"EditEntity", com::Variant(proxy), schemaName(schema::kProxyModifyAction));
                // Set after EditEntity has returned: if that call fails, there is no edit to
                // abandon.
                openedHere = true;
            }
            // The versions are compared as text while the edit is already open, so the unchanged
            // case has to abandon it before returning.
            if (property(requirement, u"VersionNumber").toString() ==
                trackerquery::fieldText(proxy, schemaName(schema::kProxyVersion))) {
                abandonOwnEdit();
                return false;
            }
            for (auto& [field, value] : refreshedValues(requirement))
                setDVFieldValueErr(proxy, field, value);
            // An answer that is blank after trimming lets the commit go ahead. Any other text is
            // raised inside the try, so the handler below still closes the edit.
            const QString answer = com::callMethod(*proxy, u"Validate").toString().trimmed();
            if (!answer.isEmpty())
                raiseAnswer(kUnit, member, answer);
            if (fromYL) {
                com::callMethod(*proxy, u"Commit");
                // Cleared only once Commit has succeeded; if it raises, the handler still counts
                // the edit as its own and abandons it.
                openedHere = false;
            }
            return true;
        } catch (const com::Error& error) {
            // Whatever failed, an edit opened here is not left open.
            QString info;
            // The identification is read before the edit is abandoned, and a failure to read it is
            // dropped so that the first error stays the one reported. A kRecordError skips this,
            // as its log line is a fixed text.
            if (error.number() != kRecordError && proxy) {
                vb::ErrorGuard keep;
                try {
                    info = dvGetProxyInfo(proxy);
                } catch (const com::Error&) {
                }
            }
            abandonOwnEdit();
            if (error.number() == kRecordError) {
                if (logFile.isEmpty())
                    raiseOwn(kUnit, member, 5103);
                common::entry::writeLogLine(logFile, common::resourceText(LinkStorageModule::resource(), 5103));
                return false;
            }
            // The inner handler has ended by now, so this rethrows the error that led here and not
            // one from dvGetProxyInfo.
            if (logFile.isEmpty())
                throw;
            common::entry::writeLogLine(logFile, info + error.description());
            return false;
        }
    });
}

com::Ptr<com::Dispatchable> getYLAttributesToRefresh(const com::Ptr<com::Dispatchable>& session,
                                                     const com::Ptr<com::Dispatchable>& requirement) {
    constexpr const char* member = "GetYLAttributesToRefresh";
    return guarded(kUnit, member, [&] {
        if (!session)
            raiseOwn(kUnit, member, 5109);
        // Setups belong to a requirement type, so the GUID of the type selects the rows. The
        // caller has to call MoveNext before it reads the first one.
        const QString typeGuid = property(property(requirement, u"ReqType").toObject(), u"GUID").toString();
        return trackerquery::executed(session, schemaName(schema::kSetupType),
                                      {schemaName(5220), schemaName(5228)},
                                      {{schemaName(5227), trackerquery::kEqual, com::Variant(typeGuid)}});
    });
}

bool refreshYLRequirementAttribute(const com::Ptr<com::Dispatchable>& requirement, const com::Ptr<com::Dispatchable>& proxy,
                                   const QString& attrGuid, const QString& listField, const QString&) {
    vb::ErrorGuard keep;
    try {
        // The tracker separates list entries by line feeds, the attribute by commas:
        // "SAMPL00000012\nSAMPL00000020" becomes "SAMPL00000012,SAMPL00000020". Without a proxy
        // the list is empty, which clears the attribute.
        const QString list =
            proxy ? trackerquery::fieldText(proxy, listField).replace(QLatin1Char('\n'), QLatin1Char(',')) : QString();
        const int32_t key = getYLAttrKey(property(requirement, u"ReqType").toObject(), attrGuid);
        // Key 0 means there is no attribute to write, so this setup row changes nothing.
        if (key == 0)
            return false;
        const com::Ptr<com::Dispatchable> value = com::getProperty(*requirement, u"AttrValue", key, int32_t(1)).toObject();
        // An equal text must not count as a change, or the caller would save the requirement for
        // nothing.
        if (!value || property(value, u"Text").toString() == list)
            return false;
        com::letProperty(*value, u"Text", list);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool ylRefreshRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                          const com::Ptr<com::Dispatchable>& proxy, const QString& logFile, bool) {
    constexpr const char* member = "YLRefreshRequirement";
    return guarded(kUnit, member, [&] {
        // With a log file a failure is written and the refresh goes on; without one it is raised.
        const auto logged = [&](const com::Error& error) {
            // Raising leaves ylRefreshRequirement before Save, so texts that earlier rows set on
            // the requirement object are not stored.
            if (logFile.isEmpty())
                throw error;
            common::entry::writeLogLine(logFile, requirementInfo(requirement) + error.description());
        };
        bool changed = false;
        com::Ptr<com::Dispatchable> rows;
        int32_t columns = 0;
        try {
            // If the query fails and is logged, rows stays null: the loop is skipped, but the
            // proxy key below is still refreshed.
            rows = getYLAttributesToRefresh(session, requirement);
            columns = com::callMethod(*rows, u"GetNumberOfColumns").toLong();
        } catch (const com::Error& error) {
            logged(error);
        }
        QString attrGuid;
        QString listField;
        while (rows) {
            try {
                if (com::callMethod(*rows, u"MoveNext").toLong() != 1)
                    break;
            } catch (const com::Error& error) {
                logged(error);
                // Calling MoveNext again could fail without end, so a logged failure ends the
                // rows. What earlier rows changed is kept and saved.
                break;
            }
            for (int32_t c = 1; c <= columns; ++c) {
                try {
                    // Columns count from 1 and are told apart by label, so their order in the
                    // query does not matter here.
                    const QString label = com::callMethod(*rows, u"GetColumnLabel", c).toString();
                    if (label == schemaName(5228))
                        attrGuid = com::callMethod(*rows, u"GetColumnValue", c).toString();
                    else if (label == schemaName(5220))
                        listField = com::callMethod(*rows, u"GetColumnValue", c).toString();
                } catch (const com::Error& error) {
                    logged(error);
                }
            }
            // The call stands left of the || so that it runs even when an earlier row has already
            // set changed.
            changed = refreshYLRequirementAttribute(requirement, proxy, attrGuid, listField, logFile) || changed;
        }
        {
            vb::ErrorGuard keep;
            try {
                // The proxy key is handled apart from the rows. A failure here is dropped, with or
                // without a log file, so what the rows changed is still saved.
                const com::Ptr<com::Dispatchable> reference =
                    com::getProperty(*requirement, u"AttrValue", schemaName(schema::kProxyReferenceLabel), int32_t(4)).toObject();
                if (reference) {
                    const QString dbid = proxy ? trackerquery::fieldText(proxy, QStringLiteral("dbid")) : QString();
                    if (property(reference, u"Text").toString() != dbid) {
                        com::letProperty(*reference, u"Text", dbid);
                        changed = true;
                    }
                }
            } catch (const com::Error&) {
            }
        }
        if (!changed)
            return false;
        try {
            com::callMethod(*requirement, u"Save");
        } catch (const com::Error& error) {
            logged(error);
            // A refused save counts as no change for the caller, although the requirement object
            // in memory holds the new texts.
            return false;
        }
        return true;
    });
}

}  // namespace plexorlinkstorage::refresh
