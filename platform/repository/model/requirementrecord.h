#pragma once

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace repository {

// One row of VLREQUIREMENTS as the model reads it (the overflow text resolved, the package
// element joined).
struct RequirementRow {
    int32_t key = 0;
    int32_t typeKey = 0;
    int32_t tagNumber = 0;
    int32_t lastChildTag = 0;
    QString longTagNumber;
    QString tag;  // the full tag text, "SR12.3"
    QString name;
    QString text;
    QString bookmark;
    int32_t docKey = 0;
    int32_t docPosition = 0;
    QString versionNumber;
    QString versionLabel;
    int32_t versionUserKey = 0;
    QDateTime versionDateTime;
    QString versionReason;
    int32_t flags = 0;
    QString guid;
    // The lowest package holding it (0: none). Unset for the rows of a query text fetched as one
    // batch, until first use (then read for the batch together).
    std::optional<int32_t> packageKey = 0;
};

// The stored value of one attribute of a requirement.
struct StoredValue {
    QString text;                    // as stored (numbers with ".", dates as day counts)
    std::vector<int32_t> listItems;  // list attributes: the selected entries
    bool overflowRow = false;        // as read: the whole text came from VLOVERFLOWVALUES
};

// The stored values of a requirement as read: sorted by attribute key in one array, which the
// rows mostly arrive in, so reading a requirement's values makes no node per value.
class RecordValues {
public:
    const StoredValue* find(int32_t attrKey) const {
        const auto it = lowerBound(attrKey);
        return it != m_values.end() && it->first == attrKey ? &it->second : nullptr;
    }
    // The value of attrKey, added empty when there is none.
    StoredValue& slot(int32_t attrKey) {
        if (m_values.empty())
            m_values.reserve(kUsualCount);
        if (m_values.empty() || m_values.back().first < attrKey)
            return m_values.emplace_back(attrKey, StoredValue()).second;
        const auto it = lowerBound(attrKey);
        if (it != m_values.end() && it->first == attrKey)
            return m_values[size_t(it - m_values.begin())].second;
        return m_values.emplace(it, attrKey, StoredValue())->second;
    }

    void erase(int32_t attrKey) {
        if (const auto it = lowerBound(attrKey); it != m_values.end() && it->first == attrKey)
            m_values.erase(it);
    }

    // Calls visit(attrKey, value) for every value, in key order.
    template <typename Visit>
    void forEach(Visit&& visit) {
        for (auto& [key, value] : m_values)
            visit(key, value);
    }

private:
    static constexpr size_t kUsualCount = 4;  // a requirement holds a few values: room for them at once
    using Entry = std::pair<int32_t, StoredValue>;
    std::vector<Entry>::const_iterator lowerBound(int32_t attrKey) const {
        return std::lower_bound(m_values.begin(), m_values.end(), attrKey,
                                [](const Entry& e, int32_t key) { return e.first < key; });
    }
    std::vector<Entry> m_values;
};

// One row of VLTORELATIONSHIPS.
struct RelationshipRow {
    int32_t id = 0;
    int32_t fromKey = 0;
    int32_t toKey = 0;
    int32_t fromProject = 0;  // 0 = this project, else VLEXTERNALPROJECTS.ID
    int32_t toProject = 0;
    int32_t type = 0;  // 0 trace (from traces to to), 1 hierarchy (from is the parent of to)
    int32_t state = 0;
    QString versionNumber;

    // "<from project>.<from key>-<to project>.<to key>-<type>"
    QString derivedKey() const;
};

inline constexpr int32_t kTraceRelationship = 0;
inline constexpr int32_t kHierarchyRelationship = 1;

struct RecordBatch;

// One stored version of a requirement (VLREQUIREMENTHISTORY, the whole reason from
// VLOVERFLOWHISTORY when it was cut).
struct RevisionRow {
    QString versionNumber;
    QString versionLabel;
    int32_t versionUserKey = 0;
    QDateTime versionDateTime;
    QString versionReason;
};

// What the model knows of one stored requirement: its row, and the groups loaded so far.
struct RequirementRecord {
    RequirementRow row;
    std::optional<RecordValues> values;
    // When not empty, `values` holds only these attributes (sorted), each read for the records
    // of the batch together; empty, it holds every value.
    std::vector<int32_t> valueAttrs;
    std::optional<std::vector<RelationshipRow>> relationships;  // rows touching the requirement
    // The project's write generation when the groups were read: a group read before a later
    // write of the project is read again on its next use.
    uint64_t valuesGeneration = 0;
    uint64_t relationshipsGeneration = 0;
    // The rich text (VLRESOURCES of type "RichText"), empty when none.
    std::optional<QString> richText;
    uint64_t richTextGeneration = 0;
    // The records fetched with this one by a key list, whose groups load together.
    std::shared_ptr<RecordBatch> batch;
    std::optional<std::vector<RevisionRow>> revisions;  // in the order stored
    uint64_t revisionsGeneration = 0;
};
using RecordPtr = std::shared_ptr<RequirementRecord>;

// Weight and refresh-scope bits (groups of requirement data).
namespace weight {
inline constexpr int32_t Core = 1;
inline constexpr int32_t VersionData = 2;
inline constexpr int32_t Values = 4;
inline constexpr int32_t Traces = 8;
inline constexpr int32_t Hierarchy = 16;
inline constexpr int32_t Revisions = 32;
}  // namespace weight

}  // namespace repository
