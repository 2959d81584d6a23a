/*
 * Gives access to the attributes of one requirement type as a collection read from the catalog it
 * holds. count, item and entries all start from visible(), which leaves out the keys in m_deleted,
 * so they agree on what the list contains. add writes through TypeWriter at once and then switches
 * to the project's current catalog.
 */
#include "repository/model/attrs.h"

#include "repository/model/attr.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"
#include "repository/model/typewriter.h"

namespace repository {

Attrs::Attrs(com::Ptr<Project> project, std::shared_ptr<const TypeCatalog> catalog, int32_t reqTypeKey)
    : m_project(std::move(project)), m_catalog(std::move(catalog)), m_reqTypeKey(reqTypeKey) {}

std::vector<const AttrDef*> Attrs::visible() const {
    // The pointers lead into the catalog that m_catalog keeps alive; add replaces it, so they must
    // not be kept past that call.
    std::vector<const AttrDef*> attrs = m_catalog->attrsOf(m_reqTypeKey);
    std::erase_if(attrs, [this](const AttrDef* a) { return m_deleted.contains(a->key); });
    return attrs;
}

int32_t Attrs::count() const {
    return int32_t(visible().size());
}

com::Ptr<Attr> Attrs::item(const com::Variant& value, int32_t kind) {
    const std::vector<const AttrDef*> attrs = visible();
    for (size_t i = 0; i < attrs.size(); ++i) {
        bool match = false;
        switch (kind) {
        case 1: match = attrs[i]->key == value.toLong(); break;
        // Positions count the visible attributes from 1: once the first of three is removed,
        // position 1 finds the former second.
        case 3: match = int32_t(i) + 1 == value.toLong(); break;
        case 4: match = attrs[i]->label.compare(value.toString(), Qt::CaseInsensitive) == 0; break;
        default: raiseBadLookupKind("Attrs", "Item", kind);
        }
        if (match)
            return com::makeObject<Attr>(m_project, attrs[i]->key, m_catalog);
    }
    return {};
}

std::vector<com::Variant> Attrs::entries() {
    std::vector<com::Variant> entries;
    for (const AttrDef* a : visible())
        entries.emplace_back(com::makeObject<Attr>(m_project, a->key, m_catalog));
    return entries;
}

com::SafeArray Attrs::newEnum() { return enumerationArray(entries()); }

com::Ptr<Attr> Attrs::add(const QString& label, const com::Variant& rank, std::optional<bool> autoSuspect,
                          std::optional<int32_t> dataType, std::optional<QString> defaultText, std::optional<bool> required) {
    TypeWriter::NewAttr attr;
    attr.label = label;
    const com::Variant& r = rank.value();
    // An omitted rank and either Boolean become -1, so False does not turn into rank 0; a number
    // such as 3 is passed on.
    attr.rank = r.isMissing() || r.isEmpty() || r.type() == com::VarType::Boolean ? -1 : r.toLong();
    attr.autoSuspect = autoSuspect.value_or(false);
    attr.dataType = dataType.value_or(attr.dataType);
    attr.defaultText = defaultText.value_or(QString());
    attr.required = required.value_or(false);
    const int32_t key = TypeWriter(*m_project).addAttr(m_reqTypeKey, attr);
    // The catalog held so far was read before the insert; an Attr that did not find its key there
    // would fall back to an empty definition.
    m_catalog = m_project->catalog();
    return com::makeObject<Attr>(m_project, key, m_catalog);
}

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Attrs::dispatchTable() {
    using C = Attrs;
    static const auto table = modelTable<C>()
        .get("Project", &C::project)
        .get("Item", &C::item, com::kDispIdValue)
        .method("Add", &C::add)
        .method("Delete", &C::remove)
        .method("Revert", &C::revert)
        .method("NewEnum", &C::enumerator)
        .get("Application", &C::application)
        .get("ReqTypeKey", &C::reqTypeKey)
        .method("IsModified", &C::isModified)
        .get("Count", &C::count)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
