#pragma once

#include <optional>
#include <set>
#include <vector>

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class Application;
class Project;
class ReqType;
struct ReqTypeDef;

// Veltra40.ReqTypes: the requirement types of a project, in the project's order.
class ReqTypes final : public ModelObject<ReqTypes, IReqTypes> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ReqTypes";
    static constexpr int32_t kClassId = 6;

    explicit ReqTypes(com::Ptr<Project> project);

    int32_t count() const;
    // Item(x, k): k 1 key, 2 name, 3 position from 1, 4 prefix, 5 GUID (texts without regard
    // to case); Nothing when absent.
    com::Ptr<ReqType> item(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();
    // Add(name, prefix, color, style, initial number, description, mustContain, allowExternal):
    // stored at once (typewriter.h).
    com::Ptr<ReqType> add(const QString& name, const QString& prefix, std::optional<int32_t> color,
                          std::optional<int32_t> style, std::optional<int32_t> initialNumber,
                          std::optional<QString> description, std::optional<QString> mustContain,
                          std::optional<bool> allowExternalReferences);

    // The members the bridges reach (reqtypesedits.cpp). Nothing saves the collection: Delete
    // takes the type out of this object's list (IsModified), Revert puts them back.
    void remove(const com::Variant& value, int32_t kind);
    void revert(bool);
    com::Variant enumerator();
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    bool isModified() const { return !m_deleted.empty(); }

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<const ReqTypeDef*> visible(const TypeCatalog& catalog) const;
    std::vector<com::Variant> entries();

    com::Ptr<Project> m_project;
    std::set<int32_t> m_deleted;
};

}  // namespace repository
