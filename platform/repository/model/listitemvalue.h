#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;
class AttrValue;
class Project;
class Requirement;

// Veltra40.ListItemValue: one entry of a list attribute and whether it is part of the value.
class ListItemValue final : public ModelObject<ListItemValue, IListItemValue> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ListItemValue";
    static constexpr int32_t kClassId = 12;

    ListItemValue(com::Ptr<AttrValue> value, int32_t itemKey);

    int32_t key() const { return m_itemKey; }
    QString text() const;
    bool selected() const;
    // Changes the value at once. Selecting an entry of a single-selection list deselects the
    // one selected before. Raises 0x800403E8 without the right to change the value or entry.
    void setSelected(bool on);

    // The members the bridges reach (listitemvaluesedits.cpp). Context is the attribute value;
    // IsModified and Revert as the value's; IsPermitted(access) the right on the value and the
    // entry; Permissions 0 (rights are the project's).
    bool isModified() const;
    void revert(bool);
    com::Ptr<AttrValue> context() const { return m_value; }
    int32_t rank() const;
    int32_t attrValueKey() const;
    int32_t reqTypeKey() const;
    int32_t dataType() const;
    QString dataTypeName() const;
    bool isPermitted(int32_t access) const;
    int32_t permissions() const { return 0; }
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const;
    com::Ptr<Requirement> requirement() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<AttrValue> m_value;
    int32_t m_itemKey;
};

}  // namespace repository
