/*
 * Lets one record's need for data be answered for the whole batch it was fetched with. formBatch
 * ties the records together. Later a selection function starts from the record in hand and adds
 * the batch mates that lack the same thing, and the resulting list can go to a loader such as
 * loadRichTexts. Freshness rests on generations: a group counts as present only if it was stored
 * under the generation the caller passes. dropGroups empties a record, which makes it eligible
 * again.
 */
#include "repository/model/requirementbatch.h"

#include "repository/database/database.h"
#include "repository/model/keyfilter.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"

#include <algorithm>
#include <unordered_map>

namespace repository {

namespace {

bool needs(const RequirementRecord& r, RecordGroup group, uint64_t generation) {
    switch (group) {
    // A non-empty valueAttrs means that only those attributes were read, so a request for the
    // whole group still counts the record as lacking it.
    case RecordGroup::Values: return !r.values || !r.valueAttrs.empty() || r.valuesGeneration != generation;
    case RecordGroup::Relationships: return !r.relationships || r.relationshipsGeneration != generation;
    case RecordGroup::RichText: return !r.richText || r.richTextGeneration != generation;
    case RecordGroup::Revisions: return !r.revisions || r.revisionsGeneration != generation;
    }
    return true;
}

// The record, then the others of its batch still alive for which `need` holds.
template <typename Need>
std::vector<RecordPtr> withBatchNeeding(const RecordPtr& record, Need&& need) {
    // The asking record goes in first without being tested against `need`; the loop skips it so
    // that it isn't listed twice.
    std::vector<RecordPtr> result{record};
    if (!record->batch)
        return result;
    for (const std::weak_ptr<RequirementRecord>& weak : record->batch->records)
        if (RecordPtr other = weak.lock(); other && other != record && need(*other))
            result.push_back(std::move(other));
    return result;
}

}  // namespace

void formBatch(std::span<const RecordPtr> records) {
    auto batch = std::make_shared<RecordBatch>();
    batch->records.reserve(records.size());
    for (const RecordPtr& r : records) {
        // The batch keeps weak pointers while each record shares ownership of the batch, so there
        // is no ownership cycle and the batch goes away with its last record.
        batch->records.push_back(r);
        r->batch = batch;
    }
}

std::vector<RecordPtr> recordsNeeding(const RecordPtr& record, RecordGroup group, uint64_t generation) {
    return withBatchNeeding(record, [&](const RequirementRecord& r) { return needs(r, group, generation); });
}

bool holdsValue(const RequirementRecord& record, int32_t attrKey, uint64_t generation) {
    // An empty valueAttrs beside present values means every attribute was read. Otherwise the list
    // must be sorted, since it is searched by bisection.
    return record.values && record.valuesGeneration == generation &&
           (record.valueAttrs.empty() || std::ranges::binary_search(record.valueAttrs, attrKey));
}

std::vector<RecordPtr> recordsNeedingValue(const RecordPtr& record, int32_t attrKey, uint64_t generation) {
    return withBatchNeeding(record, [&](const RequirementRecord& r) { return !holdsValue(r, attrKey, generation); });
}

std::vector<RecordPtr> recordsNeedingPackage(const RecordPtr& record) {
    return withBatchNeeding(record, [](const RequirementRecord& r) { return !r.row.packageKey; });
}

// Clearing the groups is enough to force a new read whatever their generations say. The row and
// the batch stay, so the next read can still serve the batch mates.
void dropGroups(RequirementRecord& record) {
    record.values.reset();
    record.valueAttrs.clear();
    record.relationships.reset();
    record.richText.reset();
    record.revisions.reset();
}

void loadRichTexts(Project& project, std::span<const RecordPtr> records) {
    if (records.empty())
        return;
    std::vector<int32_t> keys;
    keys.reserve(records.size());
    std::unordered_map<int32_t, RequirementRecord*> byKey;
    for (const RecordPtr& r : records) {
        keys.push_back(r->row.key);
        byKey.emplace(r->row.key, r.get());
        // Set before the query, so that a record without a matching row ends up with an empty text
        // that counts as read, not as missing.
        r->richText = QString();
        r->richTextGeneration = project.writeGeneration();
    }
    Database& db = project.database();
    std::vector<QVariant> params;
    const QString in = KeyFilter::ofKeys(keys, db.engine()).condition(QStringLiteral("REQUIREMENTID"), params);
    const ResultSet rows = db.run(QStringLiteral("SELECT REQUIREMENTID, RESOURCEOBJ FROM VLRESOURCES WHERE TYPE = 'RichText' AND ") +
                                  in + QStringLiteral(" ORDER BY ID"), params);
    // Rows come in ascending ID and each assignment replaces the one before, so with several rows
    // for a requirement the highest ID wins.
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        if (auto it = byKey.find(toInt32(rows.at(i, 0))); it != byKey.end())
            it->second->richText = QString::fromUtf8(rows.at(i, 1).toByteArray());
}

}  // namespace repository
