/*
 * Lists the direct replies to one parent as a snapshot of keys. The constructor filters the
 * thread's rows once; lookups and enumeration then make new Response objects from those keys on
 * demand. A reply stored later appears only in a list built after it.
 */
#include "repository/model/responses.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/response.h"

#include <algorithm>

namespace repository {

Responses::Responses(com::Ptr<Project> project, ThreadPtr thread, int32_t parentKey)
    : m_project(std::move(project)), m_thread(std::move(thread)) {
    // Only exact parent matches are kept, so a reply to a reply is left to the list of its own
    // parent.
    for (const DiscussionRow& r : DiscussionStore(*m_project).responses(*m_thread))
        if (r.parentKey == parentKey)
            m_keys.push_back(r.key);
}

com::Ptr<Response> Responses::item(const com::Variant& value, std::optional<int32_t> kind) {
    const int32_t k = kind.value_or(2);
    if (k == 1) {
        // A key outside this list gives Nothing, even if it belongs to another response of the
        // same thread.
        const int32_t key = value.toLong();
        return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end() ? com::makeObject<Response>(m_project, m_thread, key)
                                                                            : com::Ptr<Response>();
    }
    if (k != 2)
        raiseBadLookupKind("Responses", "Item", k);
    const int32_t position = value.toLong();
    // The range test guards the cast to size_t: with three keys, position 3 reads index 2, while 0
    // and 4 give Nothing.
    return position >= 1 && position <= count() ? com::makeObject<Response>(m_project, m_thread, m_keys[size_t(position - 1)])
                                                : com::Ptr<Response>();
}

std::vector<com::Variant> Responses::entries() {
    std::vector<com::Variant> entries;
    for (int32_t key : m_keys)
        entries.emplace_back(com::makeObject<Response>(m_project, m_thread, key));
    return entries;
}

com::SafeArray Responses::newEnum() { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Responses::dispatchTable() {
    using C = Responses;
    static const auto table = collectionTable(modelTable<C>()
        .get("Item", &C::item, com::kDispIdValue));
    return table;
}

}  // namespace repository
