#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/requirementrecord.h"

#include <optional>
#include <vector>

namespace repository {

class Project;
class Requirement;

// Veltra40.Requirements: requirements fetched together (Project::GetRequirements), with the
// data groups of the fetch weight loaded for all of them at once. Enumerates keys.
class Requirements final : public ModelObject<Requirements> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Requirements";
    static constexpr int32_t kClassId = 4;

    Requirements(com::Ptr<Project> project, std::vector<RecordPtr> records);

    int32_t count() const { return int32_t(m_records.size()); }
    // Item(x, k): k 1 key (or an enumeration entry, or a Requirement object), 3 position from
    // 1, 9 GUID; Nothing when absent. The same position gives the same object.
    com::Ptr<Requirement> item(const com::Variant& value, int32_t kind);
    bool isInKeyset(int32_t key) const;
    void remove(const com::Variant& value, int32_t kind);
    com::Ptr<Project> project() const { return m_project; }
    void sweep();
    // Cursor over the positions.
    void moveFirst() { m_cursor = 0; }
    void moveNext() { ++m_cursor; }
    void moveLast() { m_cursor = count() - 1; }
    bool isEOF() const { return m_cursor >= count(); }
    com::Ptr<Requirement> getCurrentRequirement();
    com::SafeArray newEnum();
    // Saves every changed requirement of the collection in one transaction: when one is
    // refused, none is stored and every object keeps its pending changes.
    void save();
    // Drops the pending changes of every requirement of the collection (argument True or False).
    void revert(std::optional<bool> all = std::nullopt);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Requirement> at(size_t position);

    com::Ptr<Project> m_project;
    std::vector<RecordPtr> m_records;
    std::vector<com::Ptr<Requirement>> m_objects;  // made on first use, per position
    int32_t m_cursor = 0;
};

}  // namespace repository
