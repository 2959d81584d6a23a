#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class Application;
class Project;
class Requirement;

// Veltra40.RequirementBucket: the requirement records a project handed out through key lists
// (GetRequirements kind 12), held weakly: objects are views of the database, so sweeping only
// makes records read their data again.
class RequirementBucket final : public ModelObject<RequirementBucket, IRequirementBucket> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.RequirementBucket";
    static constexpr int32_t kClassId = 24;

    explicit RequirementBucket(com::Ptr<Project> project) : m_project(std::move(project)) {}

    com::Ptr<Project> project() const { return m_project; }
    // Sweep(v, 1): forgets the records nobody holds; with v not 0 also the attribute values,
    // relationships and rich texts read for the records still held (read again on their next
    // use). Another kind raises 5.
    void sweep(const com::Variant& value, int32_t kind);

    // The members the bridges reach (requirementbucketedits.cpp). Item(value, kind) and
    // Requirement(value, kind) are the project's GetRequirement (Requirement leaves both
    // arguments as given); nothing is paged: IsPaged is False, PageSize and Pages 0; Count is
    // the number of records still held; CleanKey(key) makes the held record of that key read
    // its data again and answers whether one was held.
    com::Ptr<Requirement> item(const com::Variant& value, int32_t kind);
    com::Variant cleanKey(int32_t key);
    bool isPaged(int32_t) const { return false; }
    int32_t pageSize() const { return 0; }
    int32_t pages() const { return 0; }
    int32_t count() const;
    com::Ptr<Application> application() const;
    com::Ptr<Requirement> requirement(int32_t& key, int32_t& kind);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
};

}  // namespace repository
