#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/requirementrecord.h"

#include <QDateTime>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace repository {

class Application;
class Project;
class Query;
class Requirement;

// Veltra40.Requirements: requirements fetched together (Project::GetRequirements), with the
// data groups of the fetch weight loaded for all of them at once. Enumerates keys.
class Requirements final : public ModelObject<Requirements, IRequirements> {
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

    // The members the bridges reach (requirementsedits.cpp). Everything is loaded when fetched,
    // so nothing is paged: the paging values are kept as given, IsPaged is False and the
    // _SkipLoad members are the plain ones. CurrentPosition counts from 1 (0 before the first).
    // The collection is made from keys: Query is Empty and SaveQuery saves nothing (Nothing).
    int32_t pageSize() const { return m_paging.pageSize; }
    void setPageSize(int32_t value) { m_paging.pageSize = value; }
    int32_t pages() const { return m_paging.pages; }
    void setPages(int32_t value) { m_paging.pages = value; }
    int32_t blockSize() const { return m_paging.blockSize; }
    void setBlockSize(int32_t value) { m_paging.blockSize = value; }
    bool blockLoading() const { return m_paging.blockLoading; }
    void setBlockLoading(bool on) { m_paging.blockLoading = on; }
    bool isPaged(int32_t) const { return false; }
    bool isCurrentKeyPaged() const { return false; }
    bool isBOF() const { return m_cursor < 0 || count() == 0; }
    void movePrevious() { m_cursor = std::max(m_cursor - 1, -1); }
    int32_t currentPosition() const { return m_cursor + 1; }
    void setCurrentPosition(int32_t position) { m_cursor = position - 1; }
    int32_t currentKey() const;
    QString queryDateTime() const;
    // The requirements of the collection with relationships of that type (0 trace, 1 hierarchy).
    com::Ptr<Requirements> hasRelationships(int32_t type);
    com::Variant query() const { return {}; }
    com::Ptr<Query> saveQuery(const QString& name, const QString& description, const QString& owner) const;
    int32_t weight() const { return 0; }
    QString weightName() const { return {}; }
    int32_t flags() const { return 0; }
    com::Ptr<Application> application() const;
    bool isModified() const;
    // Refresh(scope) as Requirement::Refresh on each requirement read so far; Requery(weight,
    // keep) reads every requirement of the collection again, dropping unsaved changes.
    void refresh(int32_t scope);
    void requery(int32_t weight, bool keep);
    // Add: Project::CreateRequirement's arguments; the new requirement joins the collection
    // (Save stores it). InsertByRef adds a requirement object (once).
    com::Ptr<Requirement> add(const QString& name, const QString& text, const com::Variant& type, int32_t typeKind,
                              const QString& versionLabel, const QString& versionReason, const com::Variant& packageKey,
                              int32_t flags);
    void setInsertByRef(const com::Variant& requirement);
    // Delete removes the requirement of the collection from the project (Requirement::Delete);
    // DeleteRequirementHierarchy with childOption 0 removes its descendants first, otherwise
    // its children become top-level requirements. Nothing happens for one the collection lacks.
    void deleteRequirement(const com::Variant& value, int32_t kind);
    void deleteRequirementHierarchy(const com::Variant& value, int32_t kind, int32_t childOption, const com::Variant& reserved,
                                    int32_t flags);
    com::Variant enumerator();

    static const com::DispatchTable& dispatchTable();

private:
    struct Paging {
        int32_t pageSize = 0;
        int32_t pages = 0;
        int32_t blockSize = 0;
        bool blockLoading = false;
    };

    com::Ptr<Requirement> at(size_t position);
    // The first position of a key, through an index made on first use after a change.
    std::optional<size_t> positionOf(int32_t key) const;
    std::vector<com::Variant> entries() const;
    void append(const com::Ptr<Requirement>& requirement);
    void erase(size_t position);

    com::Ptr<Project> m_project;
    std::vector<RecordPtr> m_records;
    std::vector<com::Ptr<Requirement>> m_objects;  // made on first use, per position
    mutable std::unordered_map<int32_t, size_t> m_positionOfKey;
    mutable bool m_indexed = false;
    int32_t m_cursor = 0;
    Paging m_paging;
    QDateTime m_fetched = QDateTime::currentDateTime();
};

}  // namespace repository
