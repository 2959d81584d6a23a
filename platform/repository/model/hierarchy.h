#pragma once

#include "repository/model/requirementrecord.h"

#include <cstdint>
#include <optional>

namespace repository {

class Project;

// Parent changes of requirements, in one transaction: the hierarchy row, the new tags of the
// requirement and of its descendants (the parent's tag, ".", the next child number), and a
// revision "Reparented. The tag was changed from <old> to <new>.". Refusals (0x800403E8):
// the parent is the requirement itself or one of its descendants, of another type, or not a
// requirement of the project.
class Hierarchy {
public:
    explicit Hierarchy(Project& project) : m_project(project) {}

    // parentKey 0 makes the requirement a top-level one; the new relationship row, if any.
    std::optional<RelationshipRow> assignParent(int32_t childKey, int32_t parentKey);

private:
    Project& m_project;
};

}  // namespace repository
