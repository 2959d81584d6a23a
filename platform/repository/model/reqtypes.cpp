/*
 * Lists, finds and adds the requirement types of a project. Each call starts from the project's
 * current catalogue, and visible() leaves out the keys in m_deleted, so counting, lookup and
 * enumeration agree on the same types in the same order. New types go through TypeWriter and are
 * then read back from the catalogue.
 */
#include "repository/model/reqtypes.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/typecatalog.h"
#include "repository/model/typewriter.h"

namespace repository {

ReqTypes::ReqTypes(com::Ptr<Project> project) : m_project(std::move(project)) {}

// The pointers lead into the catalogue passed in, so the caller must keep it alive for as long as
// it uses them.
std::vector<const ReqTypeDef*> ReqTypes::visible(const TypeCatalog& catalog) const {
    std::vector<const ReqTypeDef*> types;
    for (const ReqTypeDef& t : catalog.reqTypes())
        if (!m_deleted.contains(t.key))
            types.push_back(&t);
    return types;
}

int32_t ReqTypes::count() const {
    return int32_t(visible(*m_project->catalog()).size());
}

com::Ptr<ReqType> ReqTypes::item(const com::Variant& value, int32_t kind) {
    // Held in a local for the whole search, since types points into it. The ReqType returned
    // shares the same catalogue.
    const auto catalog = m_project->catalog();
    const std::vector<const ReqTypeDef*> types = visible(*catalog);
    // Names, prefixes and GUIDs are compared without regard to case, and the first match wins.
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (size_t i = 0; i < types.size(); ++i) {
        const ReqTypeDef& t = *types[i];
        bool match = false;
        switch (kind) {
        case 1: match = t.key == value.toLong(); break;
        case 2: match = same(t.name, value.toString()); break;
        // Positions count from 1 over the visible types only. With keys 4, 7 and 9 and 7 deleted,
        // position 2 is key 9.
        case 3: match = int32_t(i) + 1 == value.toLong(); break;
        case 4: match = same(t.prefix, value.toString()); break;
        case 5: match = same(t.guid, value.toString()); break;
        default: raiseBadLookupKind("ReqTypes", "Item", kind);
        }
        if (match)
            return com::makeObject<ReqType>(m_project, catalog, t.key);
    }
    // A value that matches no type gives a null pointer, not an error.
    return {};
}

std::vector<com::Variant> ReqTypes::entries() {
    const auto catalog = m_project->catalog();
    std::vector<com::Variant> entries;
    // The same order as the positions in item, so the first entry is position 1.
    for (const ReqTypeDef* t : visible(*catalog))
        entries.emplace_back(com::makeObject<ReqType>(m_project, catalog, t->key));
    return entries;
}

com::SafeArray ReqTypes::newEnum() { return enumerationArray(entries()); }

com::Ptr<ReqType> ReqTypes::add(const QString& name, const QString& prefix, std::optional<int32_t> color,
                                std::optional<int32_t> style, std::optional<int32_t> initialNumber,
                                std::optional<QString> description, std::optional<QString> mustContain,
                                std::optional<bool> allowExternalReferences) {
    TypeWriter::NewReqType type;
    type.name = name;
    type.prefix = prefix;
    // An omitted number keeps the default that NewReqType sets for itself, whereas omitted texts
    // become empty and the flag becomes false.
    type.color = color.value_or(type.color);
    type.style = style.value_or(type.style);
    type.initialNumber = initialNumber.value_or(type.initialNumber);
    type.description = description.value_or(QString());
    type.mustContain = mustContain.value_or(QString());
    type.allowExternalReferences = allowExternalReferences.value_or(false);
    const int32_t key = TypeWriter(*m_project).addReqType(type);
    // The catalogue is asked for after the write so that it can include the new key. A ReqType on
    // a catalogue without its key would read as an empty definition.
    return com::makeObject<ReqType>(m_project, m_project->catalog(), key);
}

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& ReqTypes::dispatchTable() {
    using C = ReqTypes;
    static const auto table = collectionTable(modelTable<C>()
        .get("Item", &C::item, com::kDispIdValue)
        .method("Add", &C::add)
        .method("Delete", &C::remove)
        .method("Revert", &C::revert));
    return table;
}

}  // namespace repository
