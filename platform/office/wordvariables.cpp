#include "office/wordvariables.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordvariable.h"

namespace office {

std::vector<DocumentVariable>::iterator findVariable(WordDocument& document, const QString& name) {
    auto& list = document.content().variables;
    return std::find_if(list.begin(), list.end(),
                        [&](const DocumentVariable& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
}

namespace {

[[noreturn]] void missing() {
    raiseWordError(kErrNoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
}

}  // namespace

WordVariables::WordVariables(com::Ptr<WordDocument> document)
    : WordObject(document->session()), m_document(std::move(document)) {}

com::Ptr<com::Dispatchable> WordVariables::add(const QString& name, const com::Variant& value) {
    if (findVariable(*m_document, name) != m_document->content().variables.end())
        raiseWordError(kErrVariableExists, QStringLiteral("This variable name already exists."));
    m_document->content().variables.push_back({name, value.isMissing() ? QString() : value.toString()});
    return com::makeObject<WordVariable>(m_document, name);
}

com::Ptr<com::Dispatchable> WordVariables::item(const com::Variant& index) const {
    const auto& list = m_document->content().variables;
    if (index.value().type() == com::VarType::String) {
        const auto found = findVariable(*m_document, index.toString());
        if (found == list.end())
            missing();
        return com::makeObject<WordVariable>(m_document, found->name);
    }
    const int32_t i = index.toLong();
    if (i < 1 || i > int32_t(list.size()))
        missing();
    return com::makeObject<WordVariable>(m_document, list[size_t(i - 1)].name);
}

int32_t WordVariables::count() const { return int32_t(m_document->content().variables.size()); }

const com::DispatchTable& WordVariables::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordVariables>(QStringLiteral("Variables"))
        .method("Item", &WordVariables::item, com::kDispIdValue)
        .method("Add", &WordVariables::add)
        .get("Count", &WordVariables::count);
    return table;
}

}  // namespace office
