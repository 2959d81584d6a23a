#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/customtype.h"
#include "repository/model/modelobject.h"

#include <vector>

namespace repository {

class Application;
class Project;

// Veltra40.CustomTypes: the custom attribute types of a project's attributes, one per
// programmatic identifier, in the catalogue's order; Refresh reads the catalogue again.
class CustomTypes final : public ModelObject<CustomTypes, ICustomTypes> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.CustomTypes";
    static constexpr int32_t kClassId = 24;

    explicit CustomTypes(com::Ptr<Project> project);

    int32_t count() const { return int32_t(m_types.size()); }
    // Item(x, k): k 1 programmatic identifier, 2 position from 1, 3 name (texts without
    // regard to case); Nothing when absent.
    com::Ptr<CustomType> item(const com::Variant& value, int32_t kind) const;
    void refresh();
    com::Variant enumerator() const;
    com::SafeArray newEnum() const;
    com::Ptr<Application> application() const;

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries() const;

    com::Ptr<Project> m_project;
    std::vector<com::Ptr<CustomType>> m_types;
};

}  // namespace repository
