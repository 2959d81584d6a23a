#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/requirement.h"

#include <memory>
#include <span>
#include <vector>

namespace repository {

class Application;
class AttrValue;
class Project;
class Requirement;
class TypeCatalog;

// Veltra40.AttrValues: the attribute values of a requirement, in the type's attribute order.
class AttrValues final : public ModelObject<AttrValues, IAttrValues> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.AttrValues";
    static constexpr int32_t kClassId = 10;

    explicit AttrValues(com::Ptr<Requirement> requirement);

    int32_t count() const { return int32_t(m_attrKeys.size()); }
    // Item(x, k): k 1 attribute key, 2 position from 1, 4 label; Nothing when absent.
    com::Ptr<AttrValue> item(const com::Variant& value, int32_t kind);
    // Item(x, 1) and Item(x, 4) of a requirement's values, without making the collection.
    static com::Ptr<AttrValue> lookUp(const com::Ptr<Requirement>& requirement, const com::Variant& value, int32_t kind);
    com::Ptr<Requirement> requirement() const { return m_requirement; }
    com::SafeArray newEnum();

    // The members the bridges reach (attrvaluesedits.cpp): the values' pending changes are the
    // requirement's (IsModified; Revert drops them); the values are views, so Sweep has
    // nothing to drop.
    com::Variant enumerator();
    bool isModified() const;
    void revert(bool);
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const;
    void sweep() {}

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries();

    com::Ptr<Requirement> m_requirement;
    // The type's attribute keys as the catalog holds them (each has its definition there).
    std::shared_ptr<const TypeCatalog> m_catalog;
    std::span<const int32_t> m_attrKeys;
};

}  // namespace repository
