#pragma once

#include "repository/model/application.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

#include <vector>

namespace repository {

// Veltra40.VeltraCollection: items with optional keys, positions from 1 (the key lists that
// Discussions::Add takes).
class VeltraCollection final : public ModelObject<VeltraCollection, IVeltraCollection> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.VeltraCollection";
    static constexpr int32_t kClassId = 24;

    VeltraCollection() = default;
    explicit VeltraCollection(com::Ptr<Application> application) : m_application(std::move(application)) {}

    // Add(item, [key]); a key used twice raises 0x80040492.
    void add(const com::Variant& item, std::optional<com::Variant> key);
    int32_t count() const { return int32_t(m_items.size()); }
    // Item(position from 1 | key text); Empty when absent.
    com::Variant item(const com::Variant& index) const;
    void remove(const com::Variant& index);
    com::SafeArray newEnum() const;
    // The items as whole numbers (keys of users, groups or requirements).
    std::vector<int32_t> keys() const;

    // The members the bridges reach (veltracollectionedits.cpp). Item(x, k): k 1 the item
    // added under key x (as text), 2 position x from 1; without k as item(x).
    com::Ptr<Application> application() const { return m_application; }
    com::Variant itemOf(const com::Variant& index, std::optional<int32_t> kind) const;
    com::Variant enumerator() const;

    static const com::DispatchTable& dispatchTable();

private:
    int32_t find(const com::Variant& index) const;  // position from 0, -1 when absent
    std::vector<com::Variant> entries() const;

    std::vector<std::pair<com::Variant, QString>> m_items;
    com::Ptr<Application> m_application;
};

}  // namespace repository
