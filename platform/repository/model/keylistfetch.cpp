/*
 * Loads the requirements a late-bound caller asks for and returns them in the requested order. The
 * criteria become a key list, the store loads the keys through one filter, and the records are
 * reordered and formed into a batch. The project remembers them weakly, so a later fetch can drop
 * the groups of records still in use.
 */
#include "repository/model/keylistfetch.h"

#include "repository/database/database.h"
#include "repository/model/keyfilter.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirementbatch.h"
#include "repository/model/requirementstore.h"

#include "com/error.h"
#include "com/safearray.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace repository {

// Accepts an array, a number, or text with comma-separated keys; empty and null give no keys.
std::vector<int32_t> requirementKeysOf(const com::Variant& criteria) {
    std::vector<int32_t> keys;
    const com::Variant& v = criteria.value();
    if (v.isArray()) {
        const com::SafeArray& a = v.toArray();
        if (a.rank() == 1) {
            // Array bounds come from the caller and need not start at 0.
            for (int32_t i = a.lowerBound(1); i <= a.upperBound(1); ++i)
                keys.push_back(a.get(i).toLong());
        } else if (a.rank() == 2) {
            const com::Bounds first = a.bounds(1);
            const com::Bounds second = a.bounds(2);
            // A single row is read across, any other shape down its first column: 1 x 3 gives
            // three keys, and 3 x 2 also gives three.
            if (first.count() == 1 && second.count() >= 1)
                for (int32_t j = second.lower; j <= second.upper; ++j)
                    keys.push_back(a.get(first.lower, j).toLong());
            else
                for (int32_t i = first.lower; i <= first.upper; ++i)
                    keys.push_back(a.get(i, second.lower).toLong());
        } else if (a.rank() > 2) {
            throw com::Error(com::kErrTypeMismatch, errorSource("Project", "GetRequirements"),
                             QStringLiteral("A key array has one or two dimensions."));
        }
        return keys;
    }
    if (v.isEmpty() || v.isNull())
        return keys;
    if (v.isNumeric()) {
        keys.push_back(v.toLong());
        return keys;
    }
    // "12,,15" gives 12 and 15, but a part made only of blanks is not skipped and raises the
    // error.
    for (const QString& part : v.toString().split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int32_t key = part.trimmed().toInt(&ok);
        if (!ok)
            raiseModelError(modelerr::NotFound, "Project", "GetRequirements",
                            QStringLiteral("\"%1\" is not a requirement key.").arg(part.trimmed()));
        keys.push_back(key);
    }
    return keys;
}

// Keys without a record are passed over, and a repeated key counts at its first place: keys 7, 3,
// 7, 9 with records 3 and 7 give 7, 3.
std::vector<RecordPtr> inKeyOrder(std::vector<RecordPtr> records, const std::vector<int32_t>& keys) {
    // Keys in ascending order, none missing or repeated: the records (read by key) already are.
    if (std::ranges::equal(records, keys, {}, [](const RecordPtr& r) { return r->row.key; }))
        return records;
    std::unordered_map<int32_t, RecordPtr> byKey;
    byKey.reserve(records.size());
    for (RecordPtr& r : records)
        byKey.emplace(r->row.key, std::move(r));
    records.clear();
    for (const int32_t k : keys)
        if (auto it = byKey.find(k); it != byKey.end()) {
            records.push_back(std::move(it->second));
            // The pointer was moved out, so a repeated key would otherwise add a null record.
            byKey.erase(it);
        }
    return records;
}

std::vector<RecordPtr> fetchKeyList(Project& project, const com::Variant& criteria, int32_t weightBits, int32_t refresh) {
    const std::vector<int32_t> keys = requirementKeysOf(criteria);
    std::vector<RecordPtr> records =
        inKeyOrder(RequirementStore(project).load(KeyFilter::ofKeys(keys, project.database().engine()), weightBits), keys);
    formBatch(records);
    std::vector<std::weak_ptr<RequirementRecord>>& held = project.fetchedRecords();
    // Clears entries whose records are gone, so the list does not grow with every fetch.
    std::erase_if(held, [](const std::weak_ptr<RequirementRecord>& r) { return r.expired(); });
    // Runs before the new records join the list, so it goes through the entries of earlier fetches
    // only.
    if (refresh == 1) {
        const std::unordered_set<int32_t> wanted(keys.begin(), keys.end());
        for (const std::weak_ptr<RequirementRecord>& weak : held)
            if (const RecordPtr r = weak.lock(); r && wanted.count(r->row.key))
                dropGroups(*r);
    }
    held.insert(held.end(), records.begin(), records.end());
    return records;
}

}  // namespace repository
