/*
 * Works out which requirements of a batch need a refresh by comparing each with its proxy's stored
 * values, and counts a requirement as due unless agreement is shown. A first pass notes each
 * requirement's type and collects the fields that the type's setup rows name. The proxies' values
 * then come either from the caller or from a single query over the gathered dbids. A second pass
 * compares requirement by requirement, sharing the setups and a cache of attribute keys across the
 * batch. Failures of the tracker or repository calls are caught along the way and leave the
 * affected entries due.
 */
#include "refreshdue.h"

#include "main.h"
#include "projectqueries.h"
#include "refresh.h"
#include "trackerquery.h"

#include "com/safearray.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>

namespace plexorlinkstorage::refresh {

namespace {

const QString kProxyType = QStringLiteral("Requirement");
const QString kDbId = QStringLiteral("dbid");
// Third argument of AttrValue: whether the argument before it is an attribute key or an attribute
// label.
constexpr int32_t kByKey = 1;
constexpr int32_t kByLabel = 4;

// One setup row of a requirement type: the link attribute's GUID and the proxy's list field.
using SetupRows = std::vector<std::pair<QString, QString>>;
// A proxy's values, one for each label (both lists shared by the batch's rows).
struct ProxyValues {
    QStringList labels;
    QStringList values;
    // The match is case-sensitive and the first of equal labels wins. An unknown label and a row
    // too short for its label both give an empty string, so a caller can't tell either from an
    // empty field.
    QString value(const QString& label) const {
        const qsizetype at = labels.indexOf(label);
        return at >= 0 && at < values.size() ? values.at(at) : QString();
    }
};

com::Variant property(const com::Ptr<com::Dispatchable>& object, const char16_t* name) {
    return com::getProperty(*object, name);
}

// The setup rows as YLRefreshRequirement walks them: a row without one of the columns keeps
// the value of the row before.
SetupRows setupRows(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement) {
    const com::Ptr<com::Dispatchable> rows = getYLAttributesToRefresh(session, requirement);
    const int32_t columns = com::callMethod(*rows, u"GetNumberOfColumns").toLong();
    SetupRows result;
    // If the very first row lacks the list column, listField is still empty, and inSync passes
    // over such a pair.
    QString attrGuid;
    QString listField;
    while (com::callMethod(*rows, u"MoveNext").toLong() == 1) {
        for (int32_t c = 1; c <= columns; ++c) {
            const QString label = com::callMethod(*rows, u"GetColumnLabel", c).toString();
            if (label == schemaName(5228))
                attrGuid = com::callMethod(*rows, u"GetColumnValue", c).toString();
            else if (label == schemaName(5220))
                listField = com::callMethod(*rows, u"GetColumnValue", c).toString();
        }
        result.emplace_back(attrGuid, listField);
    }
    return result;
}

// The proxies of `dbids` with the columns named, by dbid.
QHash<QString, ProxyValues> proxies(const com::Ptr<com::Dispatchable>& session, const QStringList& dbids,
                                    const QStringList& columns) {
    std::vector<com::Variant> keys;
    for (const QString& dbid : dbids)
        keys.emplace_back(dbid);
    const com::Ptr<com::Dispatchable> rows =
        trackerquery::executed(session, kProxyType, columns,
                               {{kDbId, trackerquery::kInList, com::Variant(com::SafeArray::fromVector(std::move(keys)))}});
    // The labels are taken from the result and not from `columns`, so values pair up with whatever
    // order the query returns.
    const int32_t count = com::callMethod(*rows, u"GetNumberOfColumns").toLong();
    QStringList labels;
    for (int32_t c = 1; c <= count; ++c)
        labels.append(com::callMethod(*rows, u"GetColumnLabel", c).toString());
    QHash<QString, ProxyValues> result;
    while (com::callMethod(*rows, u"MoveNext").toLong() == 1) {
        ProxyValues proxy{labels, {}};
        for (int32_t c = 1; c <= count; ++c)
            proxy.values.append(com::callMethod(*rows, u"GetColumnValue", c).toString());
        // The dbid has to be among the requested columns, or every row would land under the empty
        // key and replace the one before. refreshesDue starts its column list with it for this
        // reason.
        const QString dbid = proxy.value(kDbId);
        result.insert(dbid, std::move(proxy));
    }
    return result;
}

// The keys of link attributes by requirement type and attribute GUID, as getYLAttrKey finds
// them; a batch reads each once.
class AttrKeys {
public:
    // A key of 0 is remembered like any other, so a missing attribute is also looked up once. When
    // getYLAttrKey throws, nothing is stored and the error reaches refreshesDue, which leaves that
    // requirement due.
    int32_t key(const QString& typeGuid, const com::Ptr<com::Dispatchable>& type, const QString& attrGuid) {
        const QString id = typeGuid + QLatin1Char('|') + attrGuid;
        const auto it = m_keys.constFind(id);
        if (it != m_keys.cend())
            return it.value();
        const int32_t found = getYLAttrKey(type, attrGuid);
        m_keys.insert(id, found);
        return found;
    }

private:
    QHash<QString, int32_t> m_keys;
};

// Whether the refresh would leave this requirement and its proxy as they are.
bool inSync(const com::Ptr<com::Dispatchable>& requirement, const com::Ptr<com::Dispatchable>& type, const QString& typeGuid,
            const ProxyValues& proxy, const SetupRows& setups, AttrKeys& attrKeys) {
    if (property(requirement, u"VersionNumber").toString() != proxy.value(schemaName(schema::kProxyVersion)))
        return false;
    for (const auto& [attrGuid, listField] : setups) {
        if (listField.isEmpty())
            continue;  // no such field: the attribute's refresh changes nothing
        // The proxy's list is separated by line feeds and the attribute's text by commas: "A\nB"
        // has to become "A,B" before the two can compare equal. The order of the items counts too,
        // so "B,A" is a difference.
        const QString list = proxy.value(listField).replace(QLatin1Char('\n'), QLatin1Char(','));
        const int32_t key = attrKeys.key(typeGuid, type, attrGuid);
        if (key == 0)
            continue;
        const com::Ptr<com::Dispatchable> value = com::getProperty(*requirement, u"AttrValue", key, kByKey).toObject();
        if (value && property(value, u"Text").toString() != list)
            return false;
    }
    // A requirement without this attribute has nothing to compare, which counts as agreement.
    const com::Ptr<com::Dispatchable> reference =
        com::getProperty(*requirement, u"AttrValue", schemaName(schema::kProxyReferenceLabel), kByLabel).toObject();
    return !reference || property(reference, u"Text").toString() == proxy.value(kDbId);
}

// Whether the values handed in answer every column asked for, a value per label for each dbid.
bool givenHold(const KnownProxyValues* given, const QStringList& columns, const QStringList& dbids) {
    if (!given || given->rows.size() != size_t(dbids.size()))
        return false;
    for (const QString& column : columns)
        if (column != kDbId && !given->labels.contains(column))
            return false;
    return std::ranges::all_of(given->rows, [&](const QStringList& row) { return row.size() == given->labels.size(); });
}

}  // namespace

// Reads the setup records without a filter, so the fields cover every requirement type and not
// just those of one batch. The version comes first, and empty or repeated names are dropped.
QStringList fieldsDue(const com::Ptr<com::Dispatchable>& session) {
    QStringList fields{schemaName(schema::kProxyVersion)};
    const QString listField = schemaName(5220);
    for (const QString& field : trackerquery::columnValues(
             trackerquery::executed(session, schemaName(schema::kSetupType), {listField}, {}), listField))
        if (!field.isEmpty() && !fields.contains(field))
            fields.append(field);
    return fields;
}

std::vector<bool> refreshesDue(const com::Ptr<com::Dispatchable>& session,
                               const std::vector<com::Ptr<com::Dispatchable>>& requirements, const QStringList& dbids,
                               const KnownProxyValues* given) {
    // Everything starts as due, so each early return, skipped entry and caught error below gives
    // the cautious answer without further code.
    std::vector<bool> due(requirements.size(), true);
    if (!session || requirements.size() != size_t(dbids.size()))
        return due;
    // The setups of each requirement type, read once; none where they could not be read.
    QHash<QString, std::optional<SetupRows>> setups;
    // An empty entry marks a requirement that the second pass must skip.
    std::vector<std::optional<QString>> typeGuids(requirements.size());
    std::vector<com::Ptr<com::Dispatchable>> types(requirements.size());
    QStringList columns{kDbId, schemaName(schema::kProxyVersion)};
    QStringList known;
    for (size_t i = 0; i < requirements.size(); ++i) {
        if (!requirements[i] || dbids.at(qsizetype(i)).isEmpty())
            continue;
        try {
            types[i] = property(requirements[i], u"ReqType").toObject();
            const QString typeGuid = property(types[i], u"GUID").toString();
            typeGuids[i] = typeGuid;
            if (!setups.contains(typeGuid)) {
                // The entry is created before the read, so a type whose setups fail to load stays
                // in the hash without rows and isn't tried again for the next requirement.
                std::optional<SetupRows>& rows = setups[typeGuid];
                try {
                    rows = setupRows(session, requirements[i]);
                } catch (const com::Error&) {
                    // Goes on to the next requirement, leaving this dbid out of the query. A later
                    // one of the same type does join `known`, but the second pass finds no rows
                    // for its type and keeps it due.
                    continue;
                }
                for (const auto& row : *rows)
                    if (!row.second.isEmpty() && !columns.contains(row.second))
                        columns.append(row.second);
            }
            known.append(dbids.at(qsizetype(i)));
        } catch (const com::Error&) {
            typeGuids[i].reset();
        }
    }
    // Nothing can be compared, so no query with an empty dbid list is sent.
    if (known.isEmpty())
        return due;
    QHash<QString, ProxyValues> found;
    if (givenHold(given, columns, dbids)) {
        // The dbid goes last in both the labels and each row, so the two stay aligned: labels {V,
        // F} with row {3, A} become {V, F, dbid} and {3, A, 17}. inSync needs it for the reference
        // check.
        const QStringList labels = given->labels + QStringList{kDbId};
        found.reserve(qsizetype(given->rows.size()));
        for (size_t i = 0; i < given->rows.size(); ++i)
            found.insert(dbids.at(qsizetype(i)), ProxyValues{labels, given->rows[i] + QStringList{dbids.at(qsizetype(i))}});
    } else {
        try {
            found = proxies(session, known, columns);
        } catch (const com::Error&) {
            // One failed query leaves the whole batch due.
            return due;
        }
    }
    AttrKeys attrKeys;
    for (size_t i = 0; i < requirements.size(); ++i) {
        if (!typeGuids[i])
            continue;
        const auto proxy = found.constFind(dbids.at(qsizetype(i)));
        const auto rows = setups.constFind(*typeGuids[i]);
        // A dbid the query returned no row for stays due, as does a type without readable setups.
        if (proxy == found.cend() || rows == setups.cend() || !rows.value())
            continue;
        try {
            // When inSync throws, the assignment never happens and due[i] keeps its initial true.
            due[i] = !inSync(requirements[i], types[i], *typeGuids[i], proxy.value(), *rows.value(), attrKeys);
        } catch (const com::Error&) {
        }
    }
    return due;
}

}  // namespace plexorlinkstorage::refresh
