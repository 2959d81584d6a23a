#pragma once

#include "com/dispatch.h"
#include "com/enumerator.h"
#include "com/error.h"

#include <QHash>
#include <QString>

#include <vector>

namespace basecomp {

// The ordered collection of item objects shared by Documents, Views, Packages,
// ExternalProjects and Catalog: items by position from 1 (GetAt, 9 outside 1 to count), by
// key text (GetWithUniqueID, 5 for a key no item has), count, and NewEnum over the items.
template <class Item>
class ItemCollection {
public:
    // Wraps `object` in a new item and appends it under the repository object's Key as text
    // (without a key when that text is empty); a key held already raises 457.
    com::Ptr<Item> add(const com::Ptr<com::Dispatchable>& object) {
        if (!object)
            throw com::Error(com::kErrObjectNotSet);
        auto item = com::makeObject<Item>();
        item->wrap(object);
        const QString key = com::getProperty(*object, u"Key").toString();
        if (!key.isEmpty()) {
            if (m_byKey.contains(key))
                throw com::Error(com::kErrKeyAlreadyAssociated);
            m_byKey.insert(key, m_items.size());
        }
        m_items.push_back(item);
        return item;
    }

    com::Ptr<Item> getAt(int32_t index) const {
        if (index < 1 || size_t(index) > m_items.size())
            throw com::Error(com::kErrSubscriptOutOfRange);
        return m_items[size_t(index - 1)];
    }
    com::Ptr<Item> getWithUniqueID(const QString& key) const {
        const auto found = m_byKey.constFind(key);
        if (found == m_byKey.cend())
            throw com::Error(com::kErrInvalidProcedureCall);
        return m_items[size_t(*found)];
    }
    int32_t count() const { return int32_t(m_items.size()); }
    com::Ptr<com::Dispatchable> newEnum() const {
        std::vector<com::Variant> values;
        values.reserve(m_items.size());
        for (const com::Ptr<Item>& item : m_items)
            values.emplace_back(com::Ptr<com::Dispatchable>(item));
        return com::makeObject<com::VariantEnumerator>(std::move(values));
    }

    // The members in the order of the interface; NewEnum as a method or as a property get.
    template <class T>
    static auto members(const char* typeName, bool newEnumIsProperty) {
        auto table = com::DispatchTable::of<T>(QString::fromLatin1(typeName));
        table.method("GetAt", &T::getAt).method("GetWithUniqueID", &T::getWithUniqueID).get("count", &T::count);
        if (newEnumIsProperty)
            table.get("NewEnum", &T::newEnum, com::kDispIdNewEnum);
        else
            table.method("NewEnum", &T::newEnum, com::kDispIdNewEnum);
        return table;
    }

private:
    std::vector<com::Ptr<Item>> m_items;
    QHash<QString, qsizetype> m_byKey;
};

}  // namespace basecomp
