/*
 * Reads a project's requirements in bulk in two independent ways. GuidKeys runs one query and then
 * answers GUID lookups from memory, while fetchTogether asks the model for a list of keys in a
 * single call. Neither raises for something it cannot find: the first answers with no key, the
 * second leaves the entry out.
 */
#include "batchrequirements.h"

#include "com/safearray.h"
#include "repository/database/database.h"

#include <vector>

namespace plexorintegration::batchrequirements {

namespace {
constexpr int32_t kKeyListFetch = 12;
constexpr int32_t kVersionDataAndValues = 2 | 4;
constexpr int32_t kByPosition = 3;
}  // namespace

GuidKeys::GuidKeys(repository::Database& database, int32_t projectKey) {
    const auto rows = database.run(QStringLiteral("SELECT R.ID, R.VLGUID FROM VLREQUIREMENTS R "
                                                  "JOIN VLPROJECTREQUIREMENTS P ON P.REQUIREMENTID = R.ID "
                                                  "WHERE P.PROJECTID = ? AND COALESCE(R.DELETED, 0) = 0"),
                                   {projectKey});
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        const QVariant guid = rows.at(row, 1);
        if (!guid.isValid() || guid.isNull())
            continue;
        const int32_t key = rows.at(row, 0).toInt();
        const QString text = guid.toString();
        // Zero marks a GUID as ambiguous. If rows give keys 7 and 9 for one GUID, 7 is stored and
        // then replaced by 0; a third row finds 0, differs again and keeps it. The same key twice
        // changes nothing.
        const auto it = m_keys.find(text);
        if (it == m_keys.end())
            m_keys.insert(text, key);
        else if (it.value() != key)
            it.value() = 0;
    }
}

std::optional<int32_t> GuidKeys::key(const QString& guid) const {
    // GetRequirement looks the GUID up trimmed and in upper case.
    const auto it = m_keys.constFind(guid.trimmed().toUpper());
    if (it == m_keys.cend() || it.value() == 0)
        return std::nullopt;
    return it.value();
}

std::unordered_map<int32_t, com::Ptr<com::Dispatchable>> fetchTogether(const com::LateBound& project,
                                                                       std::span<const int32_t> keys) {
    std::unordered_map<int32_t, com::Ptr<com::Dispatchable>> result;
    if (keys.empty())
        return result;
    std::vector<com::Variant> list;
    list.reserve(keys.size());
    for (const int32_t key : keys)
        list.emplace_back(key);
    const com::LateBound fetched =
        project.object(u"GetRequirements", com::Variant(com::SafeArray::fromVector(std::move(list))), kKeyListFetch,
                       kVersionDataAndValues);
    if (!fetched)
        return result;
    const int32_t count = fetched.get(u"Count").toLong();
    // Item counts from 1, so the last index is `count` itself. Positions without an object are
    // skipped, and the map is filled by each requirement's own Key, not by its place in the
    // request.
    for (int32_t i = 1; i <= count; ++i)
        if (const com::LateBound requirement = fetched.object(u"Item", i, kByPosition))
            result.emplace(requirement.get(u"Key").toLong(), requirement.ptr());
    return result;
}

}  // namespace plexorintegration::batchrequirements
