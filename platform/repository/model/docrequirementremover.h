#pragma once

#include <cstdint>
#include <vector>

namespace repository {

class Project;

// Requirement::DeleteDocBasedRequirement and Requirement::Delete (children to top level), in
// one transaction: the requirement is marked
// deleted, its relationships, package element and resources go; by the child option its
// descendants go with it (0), its children become top-level requirements with new tags (2),
// or they stay without a parent (any other).
class DocRequirementRemover {
public:
    static constexpr int32_t kDeleteDescendants = 0;
    static constexpr int32_t kChildrenToTopLevel = 2;

    explicit DocRequirementRemover(Project& project) : m_project(project) {}

    void remove(int32_t key, int32_t childOption);

private:
    std::vector<int32_t> childrenOf(int32_t key) const;
    void removeOne(int32_t key);

    Project& m_project;
};

}  // namespace repository
