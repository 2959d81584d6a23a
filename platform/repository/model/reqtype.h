#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <memory>

namespace repository {

class Attr;
class Attrs;
class Project;
class TypeCatalog;
struct ReqTypeDef;

// Veltra40.ReqType: a requirement type of a project (which may be a related project).
class ReqType final : public ModelObject<ReqType> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ReqType";
    static constexpr int32_t kClassId = 5;

    ReqType(com::Ptr<Project> project, std::shared_ptr<const TypeCatalog> catalog, int32_t key);

    int32_t key() const { return m_key; }
    QString name() const;
    QString guid() const;
    QString reqPrefix() const;
    QString description() const;
    QString mustContain() const;
    bool allowExternalReferences() const;
    int32_t reqColor() const;
    int32_t reqStyle() const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Attrs> attrs();
    // Attr(x, k): k 1 key, 3 position, 4 label.
    com::Ptr<Attr> attr(const com::Variant& value, int32_t kind);

    static const com::DispatchTable& dispatchTable();

private:
    const ReqTypeDef& def() const;

    com::Ptr<Project> m_project;
    std::shared_ptr<const TypeCatalog> m_catalog;
    int32_t m_key;
};

}  // namespace repository
