/*
 * Holds a fetched set of requirements and gives it lookups, a cursor, saving and a dispatch table.
 * Records and the objects made from them sit in two vectors with one shared numbering, so a
 * position found by key, GUID or cursor serves both. Item lookups and the cursor end in at, which
 * makes an object on first need and keeps it. Saving and reverting therefore walk just the objects
 * made so far. Keys become positions through an index that is rebuilt after an append or erase.
 */
#include "repository/model/requirements.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/query.h"
#include "repository/model/requirement.h"

namespace repository {

// m_objects takes its length from m_records, which is declared earlier and so already filled, and
// not from the parameter, which has been moved from.
Requirements::Requirements(com::Ptr<Project> project, std::vector<RecordPtr> records)
    : m_project(std::move(project)), m_records(std::move(records)), m_objects(m_records.size()) {}

// There is no range check here, so callers must pass a position below the record count.
com::Ptr<Requirement> Requirements::at(size_t position) {
    if (!m_objects[position])
        m_objects[position] = com::makeObject<Requirement>(m_project, m_records[position]);
    return m_objects[position];
}

com::Ptr<Requirement> Requirements::item(const com::Variant& value, int32_t kind) {
    switch (kind) {
    case 1: {
        int32_t key = 0;
        // An object stands for its key alone, so one taken from another collection finds this
        // collection's own object for that key.
        if (value.isObject()) {
            const com::Ptr<Requirement> r = value.toObject().query<Requirement>();
            if (!r)
                return {};
            key = r->key();
        } else {
            key = value.toLong();
        }
        const std::optional<size_t> position = positionOf(key);
        return position ? at(*position) : com::Ptr<Requirement>();
    }
    case 3: {
        // The range test runs on the signed number, before a cast that would turn -1 into a huge
        // size_t. With two records, 1 and 2 give positions 0 and 1, while 0 and 3 give null.
        const int32_t position = value.toLong();
        return position >= 1 && position <= count() ? at(size_t(position - 1)) : com::Ptr<Requirement>();
    }
    case 9: {
        const QString guid = value.toString();
        for (size_t i = 0; i < m_records.size(); ++i)
            if (m_records[i]->row.guid.compare(guid, Qt::CaseInsensitive) == 0)
                return at(i);
        return {};
    }
    default:
        raiseBadLookupKind("Requirements", "Item", kind);
    }
}

bool Requirements::isInKeyset(int32_t key) const { return positionOf(key).has_value(); }

std::optional<size_t> Requirements::positionOf(int32_t key) const {
    if (!m_indexed) {
        m_positionOfKey.clear();
        m_positionOfKey.reserve(m_records.size());
        // emplace leaves an existing entry alone, so for keys 7, 9, 7 the index holds 7 at 0 and 9
        // at 1.
        for (size_t i = 0; i < m_records.size(); ++i)
            m_positionOfKey.emplace(m_records[i]->row.key, i);
        m_indexed = true;
    }
    const auto found = m_positionOfKey.find(key);
    return found == m_positionOfKey.end() ? std::nullopt : std::optional<size_t>(found->second);
}

void Requirements::remove(const com::Variant& value, int32_t kind) {
    if (kind != 1)
        raiseBadLookupKind("Requirements", "Remove", kind);
    const int32_t key = value.toLong();
    // Stops at the first match, since erase shifts the vectors under the loop. An absent key
    // changes nothing.
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i]->row.key == key) {
            erase(i);
            return;
        }
}

// The vector keeps its length so that positions still match the records, and at makes a new object
// on the next read. An object a caller still holds is then out of reach of save and revert.
void Requirements::sweep() {
    for (auto& o : m_objects)
        o = nullptr;
}

com::Ptr<Requirement> Requirements::getCurrentRequirement() {
    return m_cursor >= 0 && m_cursor < count() ? at(size_t(m_cursor)) : com::Ptr<Requirement>();
}

void Requirements::save() {
    // Keeps each state from before the first write, because a failure at a later requirement must
    // also put back those already stored.
    std::vector<std::pair<com::Ptr<Requirement>, Requirement::State>> changed;
    for (const com::Ptr<Requirement>& r : m_objects)
        if (r && r->isModified())
            changed.emplace_back(r, r->state());
    if (changed.empty())
        return;
    Transaction transaction(m_project->database());
    try {
        // Requirements that only moved (all after one inserted into a document) are written together.
        std::vector<com::Ptr<Requirement>> moved;
        for (auto& entry : changed) {
            if (entry.first->isMoveOnly())
                moved.push_back(entry.first);
            else
                entry.first->storeChanges();
        }
        Requirement::storeMoves(*m_project, moved);
        // The commit lies inside the try so that a refused commit restores the objects too.
        transaction.commit();
    } catch (...) {
        for (auto& [requirement, state] : changed)
            requirement->restore(std::move(state));
        throw;
    }
    // Runs after the commit and outside the try, so a refused save sends no notice and an error
    // raised here does not restore the old states.
    for (auto& entry : changed)
        entry.first->notifyCustomEdits(1);
}

void Requirements::revert(std::optional<bool>) {
    for (const com::Ptr<Requirement>& r : m_objects)
        if (r)
            r->discardChanges();
}

std::vector<com::Variant> Requirements::entries() const {
    std::vector<com::Variant> entries;
    entries.reserve(m_records.size());
    for (const RecordPtr& r : m_records)
        entries.emplace_back(r->row.key);
    return entries;
}

com::SafeArray Requirements::newEnum() { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Requirements::dispatchTable() {
    using C = Requirements;
    // Built on the first call and then shared by all instances.
    static const auto table = modelTable<C>()
        .get("PageSize", &C::pageSize)
        .let("PageSize", &C::setPageSize)
        .get("Pages", &C::pages)
        .let("Pages", &C::setPages)
        .get("BlockSize", &C::blockSize)
        .let("BlockSize", &C::setBlockSize)
        .method("IsPaged", &C::isPaged)
        .method("IsInKeyset", &C::isInKeyset)
        .get("IsEOF", &C::isEOF)
        .get("IsBOF", &C::isBOF)
        .get("ItemCurrent", &C::getCurrentRequirement)
        .get("ItemCurrent_SkipLoad", &C::getCurrentRequirement)
        .get("CurrentPosition", &C::currentPosition)
        .let("CurrentPosition", &C::setCurrentPosition)
        .get("CurrentKey", &C::currentKey)
        .method("IsCurrentKeyPaged", &C::isCurrentKeyPaged)
        .method("GetCurrentRequirement", &C::getCurrentRequirement)
        .method("GetCurrentRequirement_SkipLoad", &C::getCurrentRequirement)
        .get("QueryDateTime", &C::queryDateTime)
        .get("HasRelationships", &C::hasRelationships)
        .get("Count", &C::count)
        .get("Query", &C::query)
        .method("SaveQuery", &C::saveQuery)
        .method("Sweep", &C::sweep)
        .get("Weight", &C::weight)
        .get("WeightName", &C::weightName)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .method("IsModified", &C::isModified)
        .get("Flags", &C::flags)
        .method("Save", &C::save)
        .method("Refresh", &C::refresh)
        .method("Requery", &C::requery)
        .method("Revert", &C::revert)
        .method("Add", &C::add)
        .method("MoveFirst", &C::moveFirst)
        .method("MoveLast", &C::moveLast)
        .method("MoveNext", &C::moveNext)
        .method("MovePrevious", &C::movePrevious)
        .method("NewEnum", &C::enumerator)
        .set("InsertByRef", &C::setInsertByRef)
        .method("Remove", &C::remove)
        .method("Delete", &C::deleteRequirement)
        .method("DeleteRequirementHierarchy", &C::deleteRequirementHierarchy)
        .get("BlockLoading", &C::blockLoading)
        .let("BlockLoading", &C::setBlockLoading)
        .get("Item_SkipLoad", &C::item)
        .get("Item", &C::item, com::kDispIdValue)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
