#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;
class AttrValue;
class ListItemValue;
class Project;
class Requirement;

// Veltra40.ListItemValues: the entries of a list attribute's value, in the list's order.
class ListItemValues final : public ModelObject<ListItemValues, IListItemValues> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ListItemValues";
    static constexpr int32_t kClassId = 12;

    explicit ListItemValues(com::Ptr<AttrValue> value);

    int32_t count() const;
    // Item(x, k): k 1 entry key, 2 position from 1, 4 entry text; Nothing when absent.
    com::Ptr<ListItemValue> item(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();

    // The members the bridges reach (listitemvaluesedits.cpp): the selection is the
    // requirement's pending value of the attribute (IsModified; Revert drops it); the entries
    // are views, so Sweep has nothing to drop.
    com::Variant enumerator();
    bool isModified() const;
    void revert(bool);
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const;
    com::Ptr<Requirement> requirement() const;
    void sweep() {}

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries();

    com::Ptr<AttrValue> m_value;
};

}  // namespace repository
