// Requirement: the values that custom attribute types' plug-ins gave, the notifications their
// plug-ins get when the values are stored or dropped, and putting back an undone Save.
#include "repository/model/requirement.h"

#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

#include <exception>

namespace repository {

// Empty when nothing is pending for the attribute. That is the form restorePendingValue takes
// back, where empty erases the entry again.
std::optional<StoredValue> Requirement::pendingValue(int32_t attrKey) const {
    const auto it = m_pending.values.find(attrKey);
    return it == m_pending.values.end() ? std::nullopt : std::optional<StoredValue>(it->second);
}

void Requirement::restorePendingValue(int32_t attrKey, const std::optional<StoredValue>& value) {
    if (value)
        m_pending.values[attrKey] = *value;
    else
        m_pending.values.erase(attrKey);
}

void Requirement::restore(State state) {
    // Comes before m_record is replaced, so key() is asked while the current record is in place.
    // The exchange empties the saved entries, so a second restore doesn't put them back twice.
    if (!m_savedTraceEntries.isEmpty() && key() != 0)
        m_project->traceEntries().putBack(key(), std::exchange(m_savedTraceEntries, {}));
    m_record = std::move(state.record);
    m_pending = std::move(state.pending);
}

void Requirement::discardChanges() {
    m_pending = Pending();
    notifyCustomEdits(2);
}

// Without attrKey every edited attribute is notified, with it only that one.
void Requirement::notifyCustomEdits(int32_t message, std::optional<int32_t> attrKey) {
    std::vector<int32_t> keys;
    for (auto it = m_customEdits.begin(); it != m_customEdits.end();) {
        if (!attrKey || *it == *attrKey) {
            // Edits are taken off the set before any plug-in runs, so a plug-in that calls back
            // into this requirement can't disturb the loop, and one that fails isn't told again by
            // the next notification.
            keys.push_back(*it);
            it = m_customEdits.erase(it);
        } else {
            ++it;
        }
    }
    // Every plug-in is told; the first failure is raised afterwards.
    std::exception_ptr failure;
    for (const int32_t key : keys) {
        const AttrDef* attr = attrDef(key);
        // An attribute that is no longer defined, or whose plug-in isn't loaded, is skipped
        // silently.
        const CustomTypePlugin plugin = attr ? m_project->customTypePlugins().loaded(attr->customProgId()) : CustomTypePlugin();
        if (!plugin)
            continue;
        try {
            plugin.notify(com::makeObject<AttrValue>(com::Ptr<Requirement>(this), key), message);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace repository
