#pragma once

#include "vb/interfaces.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vb {

struct CollectionEntry {
    com::Variant value;
    QString key;  // case-folded
    bool hasKey = false;
};

// The run time's Collection: items (Variants: values copied, objects held
// by counted reference) at positions 1..count, each with an optional text
// key, unique without regard to case.
//
// Errors: a duplicate key 457; both `before` and `after` 5; a position out of
// range 9; an unknown key 5; a key or position of another type 13.
// Late-bound members: Add, Item (the default member), Remove, Count, _NewEnum
// (an enumerator over a snapshot of the items).
// Positions and keys are Variants as the run time takes them: a text is a
// key, a number a position, the missing marker (or Empty) an omitted argument.
class Collection final : public com::AutomationObject<Collection, ICollection> {
public:
    static com::Ptr<Collection> create();

    void add(const com::Variant& item, const com::Variant& key = com::Variant::missing(),
             const com::Variant& before = com::Variant::missing(),
             const com::Variant& after = com::Variant::missing());
    // By position (1-based) or by key.
    const com::Variant& item(const com::Variant& index) const;
    void remove(const com::Variant& index);
    int32_t count() const noexcept { return static_cast<int32_t>(m_entries.size()); }
    // The items as they are now, in order.
    com::Ptr<com::Dispatchable> newEnum() const;

    // In order; changing the collection invalidates the iterators.
    class const_iterator {
    public:
        using value_type = com::Variant;
        using difference_type = std::ptrdiff_t;
        const com::Variant& operator*() const { return (*m_it)->value; }
        const com::Variant* operator->() const { return &(*m_it)->value; }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_it;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class Collection;
        using Base = std::vector<std::shared_ptr<CollectionEntry>>::const_iterator;
        explicit const_iterator(Base it) : m_it(it) {}
        Base m_it;
    };
    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }

    static const com::DispatchTable& dispatchTable();

private:
    friend com::Ptr<Collection> com::makeObject<Collection>();
    Collection() = default;
    ~Collection() override = default;

    // 0-based index of the position or key; raises 9, 5 or 13.
    std::size_t indexOf(const com::Variant& index) const;
    // The entry of a key (case ignored); raises 5.
    const std::shared_ptr<CollectionEntry>& entryOf(const QString& key) const;
    // Late-bound forms (omitted arguments as the missing marker).
    static com::Variant itemLate(Collection& self, const com::Variant& index) { return self.item(index); }
    static void addLate(Collection& self, const com::Variant& item, com::Optional<com::Variant> key,
                        com::Optional<com::Variant> before, com::Optional<com::Variant> after);

    std::vector<std::shared_ptr<CollectionEntry>> m_entries;
    QHash<QString, std::shared_ptr<CollectionEntry>> m_byKey;  // case-folded key
};

}  // namespace vb
