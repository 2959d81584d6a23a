/*
 * Keeps items in the order they were added, each with an optional text key, and looks them up by
 * key or by position. Lookup and removal go through find, which alone decides whether an index
 * means a key or a position, and add uses it to refuse duplicate keys. Callers count positions
 * from 1, while find answers from 0.
 */
#include "repository/model/veltracollection.h"

#include "repository/model/modelerrors.h"

namespace repository {

// The type of the index decides: the string "2" is compared with keys, ignoring case, while the
// number 2 means the second item, index 1. Items added without a key hold a null string and are
// skipped, since a null string would otherwise compare equal to an empty one.
int32_t VeltraCollection::find(const com::Variant& index) const {
    const com::Variant& v = index.value();
    if (v.isString()) {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!m_items[i].second.isNull() && m_items[i].second.compare(v.toString(), Qt::CaseInsensitive) == 0)
                return int32_t(i);
        return -1;
    }
    const int32_t position = v.toLong();
    return position >= 1 && position <= count() ? position - 1 : -1;
}

void VeltraCollection::add(const com::Variant& item, std::optional<com::Variant> key) {
    QString keyText;
    if (key && !key->isEmpty()) {
        keyText = key->toString();
        if (find(com::Variant(keyText)) >= 0)
            raiseModelError(modelerr::AlreadyExists, "VeltraCollection", "Add", QStringLiteral("The key %1 is in the collection already.").arg(keyText));
    }
    // Stores the dereferenced item, so a by-reference argument does not tie the collection to the
    // caller's variable.
    m_items.emplace_back(item.dereferenced(), keyText);
}

com::Variant VeltraCollection::item(const com::Variant& index) const {
    const int32_t i = find(index);
    return i < 0 ? com::Variant() : m_items[size_t(i)].first;
}

// An index that matches nothing is ignored. Items after the removed one move down by one position.
void VeltraCollection::remove(const com::Variant& index) {
    const int32_t i = find(index);
    if (i >= 0)
        m_items.erase(m_items.begin() + i);
}

std::vector<com::Variant> VeltraCollection::entries() const {
    std::vector<com::Variant> items;
    for (const auto& entry : m_items)
        items.push_back(entry.first);
    return items;
}

// Works on a list built by entries at the time of the call, so later adds and removes do not
// change it.
com::SafeArray VeltraCollection::newEnum() const { return enumerationArray(entries()); }

std::vector<int32_t> VeltraCollection::keys() const {
    std::vector<int32_t> result;
    for (const auto& entry : m_items)
        result.push_back(entry.first.toLong());
    return result;
}

const com::DispatchTable& VeltraCollection::dispatchTable() {
    using C = VeltraCollection;
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .method("Delete", &C::remove)
        .get("Item", &C::itemOf, com::kDispIdValue)
        .method("Add", &C::add)
        .method("NewEnum", &C::enumerator)
        .get("Count", &C::count)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
