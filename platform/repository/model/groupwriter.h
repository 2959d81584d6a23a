#pragma once

#include <QString>

#include <cstdint>

namespace repository {

class Project;

// The rights a new group gets: on the project, and on each document type, requirement type,
// attribute and list entry of the project (bits of rights.h).
struct GroupRights {
    int32_t project = 0;
    int32_t docTypes = 0;
    int32_t reqTypes = 0;
    int32_t attrs = 0;
    int32_t listItems = 0;
};

// Stores a new user group of a project in one transaction: the group row, its project rights
// and its rights on every type, attribute and list entry of the project. Needs an
// administrator; a name another group has (compared without case) raises 0x80040492.
class GroupWriter {
public:
    explicit GroupWriter(Project& project) : m_project(project) {}
    int32_t add(const QString& name, const GroupRights& rights);

private:
    Project& m_project;
};

}  // namespace repository
