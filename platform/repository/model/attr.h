#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <memory>

namespace repository {

class CustomType;
class ListItems;
class Project;
class TypeCatalog;
struct AttrDef;

// Veltra40.Attr: an attribute definition (VLUSERDEFINEDFIELDS).
class Attr final : public ModelObject<Attr> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Attr";
    static constexpr int32_t kClassId = 7;

    Attr(com::Ptr<Project> project, int32_t key, std::shared_ptr<const TypeCatalog> catalog = nullptr);

    int32_t key() const { return m_key; }
    QString guid() const;
    QString label() const;
    bool hidden() const;
    // Stored at once (FLAGS bit 1); needs the right to change the project's structure.
    void setHidden(bool on);
    bool isCustom() const;
    int32_t dataType() const;
    QString dataTypeName() const;
    com::Ptr<CustomType> getCustomType() const;
    // The entries of a list attribute in rank order; empty for other attributes.
    com::Ptr<ListItems> listItems() const;

    static const com::DispatchTable& dispatchTable();

private:
    const AttrDef& def() const;

    com::Ptr<Project> m_project;
    int32_t m_key;
    std::shared_ptr<const TypeCatalog> m_catalog;
};

}  // namespace repository
