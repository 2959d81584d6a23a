#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class Project;

// Veltra40.RequirementBucket: the requirement records a project handed out through key lists
// (GetRequirements kind 12), held weakly: objects are views of the database, so sweeping only
// makes records read their data again.
class RequirementBucket final : public ModelObject<RequirementBucket> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.RequirementBucket";
    static constexpr int32_t kClassId = 24;

    explicit RequirementBucket(com::Ptr<Project> project) : m_project(std::move(project)) {}

    com::Ptr<Project> project() const { return m_project; }
    // Sweep(v, 1): forgets the records nobody holds; with v not 0 also the attribute values,
    // relationships and rich texts read for the records still held (read again on their next
    // use). Another kind raises 5.
    void sweep(const com::Variant& value, int32_t kind);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
};

}  // namespace repository
