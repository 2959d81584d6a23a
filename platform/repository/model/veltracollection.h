#pragma once

#include "repository/model/modelobject.h"

#include <vector>

namespace repository {

// Veltra40.VeltraCollection: items with optional keys, positions from 1 (the key lists that
// Discussions::Add takes).
class VeltraCollection final : public ModelObject<VeltraCollection> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.VeltraCollection";
    static constexpr int32_t kClassId = 24;

    // Add(item, [key]); a key used twice raises 0x80040492.
    void add(const com::Variant& item, std::optional<com::Variant> key);
    int32_t count() const { return int32_t(m_items.size()); }
    // Item(position from 1 | key text); Empty when absent.
    com::Variant item(const com::Variant& index) const;
    void remove(const com::Variant& index);
    com::SafeArray newEnum() const;
    // The items as whole numbers (keys of users, groups or requirements).
    std::vector<int32_t> keys() const;

    static const com::DispatchTable& dispatchTable();

private:
    int32_t find(const com::Variant& index) const;  // position from 0, -1 when absent

    std::vector<std::pair<com::Variant, QString>> m_items;
};

}  // namespace repository
