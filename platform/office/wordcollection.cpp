/*
 * Serves Count and Item from callbacks given at construction, in one of two modes: one callback
 * that makes the whole list, or a pair that counts and makes a single item.
 */
#include "office/wordcollection.h"

#include "office/worderrors.h"

namespace office {

// Leaves m_count and m_item empty, which is how count() and item() tell the modes apart.
WordCollection::WordCollection(std::shared_ptr<WordSession> session, QString typeName, Items items)
    : WordObject(std::move(session)), m_typeName(std::move(typeName)), m_items(std::move(items)) {}

WordCollection::WordCollection(std::shared_ptr<WordSession> session, QString typeName, Count count, Item item)
    : WordObject(std::move(session)), m_typeName(std::move(typeName)), m_count(std::move(count)), m_item(std::move(item)) {}

com::Ptr<com::Dispatchable> WordCollection::item(int32_t index) const {
    if (m_item) {
        if (index < 1 || index > m_count())
            raiseNoSuchMember();
        return m_item(index);
    }
    const auto items = m_items();
    if (index < 1 || index > int32_t(items.size()))
        raiseNoSuchMember();
    // Item(1) is items[0]; 0 and count + 1 have raised above.
    return items[size_t(index - 1)];
}

const com::DispatchTable& WordCollection::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordCollection>(QStringLiteral("Collection"))
        .get("Count", &WordCollection::count)
        .method("Item", &WordCollection::item, com::kDispIdValue);
    return table;
}

}  // namespace office
