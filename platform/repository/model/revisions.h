#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/requirementrecord.h"

#include <vector>

namespace repository {

class Project;
class Requirement;
class Revision;

// Veltra40.Revisions: the versions of a requirement, newest first (position Count is the
// creation). Read with one statement, or with the requirement when it was fetched with
// weight bit 32.
class Revisions final : public ModelObject<Revisions, IRevisions> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Revisions";
    static constexpr int32_t kClassId = 14;

    explicit Revisions(com::Ptr<Requirement> requirement);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 version number text, 2 position from 1; Nothing when absent.
    com::Ptr<Revision> item(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();
    com::Variant enumerator() const;  // NewEnum, the bridges' (revisionedits.cpp)

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries() const;
    com::Ptr<Project> m_project;
    std::vector<RevisionRow> m_rows;
};

}  // namespace repository
