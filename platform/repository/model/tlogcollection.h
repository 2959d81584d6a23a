/*
 * Gives the three transaction log lists one read-only automation class, and checks the lists that
 * callers hand in. A traits struct supplies the element type, the bridged interface and the class
 * name, and each alias instantiates the template with one of them. The items are fixed at
 * construction; TLogMap and TLogTransaction replace a whole list through tLogListOf instead of
 * changing one.
 */
#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelerrors.h"
#include "repository/model/modelobject.h"

#include <vector>

namespace repository {

// Forward declarations break a cycle here, since tlogmap.h includes this header for the list that
// a TLogMap holds.
class TLogEntry;
class TLogMap;
class TLogTransaction;

// A list of transaction-log objects as it was handed over: Count, and Item and ItemL (the
// 16- and 32-bit forms) by position from 1, Nothing outside the list.
template <class Traits>
class TLogCollection final : public ModelObject<TLogCollection<Traits>, typename Traits::Interface> {
public:
    using Item = typename Traits::Item;
    static constexpr const char16_t* kClassName = Traits::kClassName;
    static constexpr int32_t kClassId = 24;

    TLogCollection() = default;
    explicit TLogCollection(std::vector<com::Ptr<Item>> items) : m_items(std::move(items)) {}

    int32_t count() const { return int32_t(m_items.size()); }
    com::Ptr<Item> item(int32_t position) const {
        // With 3 items, position 1 reads index 0 and position 3 reads index 2, while 0, negative
        // numbers and 4 give null.
        return position >= 1 && position <= count() ? m_items[size_t(position - 1)] : com::Ptr<Item>();
    }

    static const com::DispatchTable& dispatchTable() {
        using C = TLogCollection<Traits>;
        // Item is registered under the default member's ID, so list(1) means list.Item(1).
        static const auto table = modelTable<C>()
            .get("Count", &C::count)
            .get("Item", &C::item, com::kDispIdValue)
            .get("ItemL", &C::item);
        return table;
    }

private:
    std::vector<com::Ptr<Item>> m_items;
};

struct TLogTransactionsTraits {
    using Item = TLogTransaction;
    using Interface = ITLogTransactions;
    static constexpr const char16_t* kClassName = u"Veltra40.TLogTransactions";
};
struct TLogEntriesTraits {
    using Item = TLogEntry;
    using Interface = ITLogEntries;
    static constexpr const char16_t* kClassName = u"Veltra40.TLogEntries";
};
struct TLogMapsTraits {
    using Item = TLogMap;
    using Interface = ITLogMaps;
    static constexpr const char16_t* kClassName = u"Veltra40.TLogMaps";
};

using TLogTransactions = TLogCollection<TLogTransactionsTraits>;
using TLogEntries = TLogCollection<TLogEntriesTraits>;
using TLogMaps = TLogCollection<TLogMapsTraits>;

// The list a by-reference put hands over: one of class L, or null for Nothing; anything else
// raises 13.
template <class L>
com::Ptr<L> tLogListOf(const com::Variant& value, const char* className, const char* member) {
    const com::Variant& list = value.value();
    // Nothing is answered before the cast, because a null from the cast is taken as a wrong type.
    if (list.isNothing())
        return {};
    com::Ptr<L> typed = com::objectAs<L>(list);
    if (!typed)
        throw com::Error(com::kErrTypeMismatch, errorSource(className, member),
                         QStringLiteral("A %1 object is expected.").arg(QString::fromUtf16(L::kClassName)));
    return typed;
}

}  // namespace repository
