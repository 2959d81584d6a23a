#pragma once

#include <optional>

#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class Project;
class ReqType;

// Veltra40.ReqTypes: the requirement types of a project, in the project's order.
class ReqTypes final : public ModelObject<ReqTypes> {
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

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
};

}  // namespace repository
