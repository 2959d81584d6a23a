#pragma once

#include "com/latebound.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

namespace repository {
class Database;
}

// What the batch refresh reads of the project's requirements in bulk, so that it asks the
// model for a requirement one by one only where something is to be done.
namespace plexorintegration::batchrequirements {

// The keys of the project's requirements by GUID, as GetRequirement by GUID finds them with
// the exact match: a GUID that more than one requirement holds has no key here.
class GuidKeys {
public:
    GuidKeys() = default;
    GuidKeys(repository::Database& database, int32_t projectKey);
    // The key GetRequirement by GUID would find; none when only the model can tell.
    std::optional<int32_t> key(const QString& guid) const;

private:
    QHash<QString, int32_t> m_keys;  // 0: held by several requirements
};

// The requirements of `keys` fetched together (one key-list fetch with their attribute
// values), by key; keys without a requirement are missing.
std::unordered_map<int32_t, com::Ptr<com::Dispatchable>> fetchTogether(const com::LateBound& project,
                                                                       std::span<const int32_t> keys);

}  // namespace plexorintegration::batchrequirements
