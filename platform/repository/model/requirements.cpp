#include "repository/model/requirements.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"

namespace repository {

Requirements::Requirements(com::Ptr<Project> project, std::vector<RecordPtr> records)
    : m_project(std::move(project)), m_records(std::move(records)), m_objects(m_records.size()) {}

com::Ptr<Requirement> Requirements::at(size_t position) {
    if (!m_objects[position])
        m_objects[position] = com::makeObject<Requirement>(m_project, m_records[position]);
    return m_objects[position];
}

com::Ptr<Requirement> Requirements::item(const com::Variant& value, int32_t kind) {
    switch (kind) {
    case 1: {
        int32_t key = 0;
        if (value.isObject()) {
            const com::Ptr<Requirement> r = value.toObject().query<Requirement>();
            if (!r)
                return {};
            key = r->key();
        } else {
            key = value.toLong();
        }
        for (size_t i = 0; i < m_records.size(); ++i)
            if (m_records[i]->row.key == key)
                return at(i);
        return {};
    }
    case 3: {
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

bool Requirements::isInKeyset(int32_t key) const {
    for (const RecordPtr& r : m_records)
        if (r->row.key == key)
            return true;
    return false;
}

void Requirements::remove(const com::Variant& value, int32_t kind) {
    if (kind != 1)
        raiseBadLookupKind("Requirements", "Remove", kind);
    const int32_t key = value.toLong();
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i]->row.key == key) {
            m_records.erase(m_records.begin() + qsizetype(i));
            m_objects.erase(m_objects.begin() + qsizetype(i));
            return;
        }
}

void Requirements::sweep() {
    for (auto& o : m_objects)
        o = nullptr;
}

com::Ptr<Requirement> Requirements::getCurrentRequirement() {
    return m_cursor >= 0 && m_cursor < count() ? at(size_t(m_cursor)) : com::Ptr<Requirement>();
}

void Requirements::save() {
    std::vector<std::pair<com::Ptr<Requirement>, Requirement::State>> changed;
    for (const com::Ptr<Requirement>& r : m_objects)
        if (r && r->isModified())
            changed.emplace_back(r, r->state());
    if (changed.empty())
        return;
    Transaction transaction(m_project->database());
    try {
        for (auto& entry : changed)
            entry.first->storeChanges();
        transaction.commit();
    } catch (...) {
        for (auto& [requirement, state] : changed)
            requirement->restore(std::move(state));
        throw;
    }
    for (auto& entry : changed)
        entry.first->notifyCustomEdits(1);
}

void Requirements::revert(std::optional<bool>) {
    for (const com::Ptr<Requirement>& r : m_objects)
        if (r)
            r->discardChanges();
}

com::SafeArray Requirements::newEnum() {
    std::vector<com::Variant> entries;
    entries.reserve(m_records.size());
    for (const RecordPtr& r : m_records)
        entries.emplace_back(r->row.key);
    return enumerationArray(std::move(entries));
}

const com::DispatchTable& Requirements::dispatchTable() {
    static const auto table = modelTable<Requirements>()
        .get("Count", &Requirements::count)
        .get("Item", &Requirements::item, com::kDispIdValue)
        .method("IsInKeyset", &Requirements::isInKeyset)
        .method("Remove", &Requirements::remove)
        .get("Project", &Requirements::project)
        .method("Sweep", &Requirements::sweep)
        .method("MoveFirst", &Requirements::moveFirst)
        .method("MoveNext", &Requirements::moveNext)
        .method("MoveLast", &Requirements::moveLast)
        .get("IsEOF", &Requirements::isEOF)
        .get("ItemCurrent", &Requirements::getCurrentRequirement)
        .method("GetCurrentRequirement", &Requirements::getCurrentRequirement)
        .method("Save", &Requirements::save)
        .method("Revert", &Requirements::revert)
        .method("_NewEnum", &Requirements::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
