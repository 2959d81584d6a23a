#include "office/wordproperties.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/nameditems_p.h"
#include "office/wordproperty.h"

namespace office {

std::vector<CustomProperty>::iterator findProperty(WordDocument& document, const QString& name) {
    return findNamed(document.content().customProperties, name);
}

WordProperties::WordProperties(com::Ptr<WordDocument> document)
    : WordObject(document->session()), m_document(std::move(document)) {}

com::Ptr<com::Dispatchable> WordProperties::add(const QString& name, bool linkToContent, int32_t type,
                                                const com::Variant& value) {
    if (findProperty(*m_document, name) != m_document->content().customProperties.end())
        raiseWordError(kErrBadParameter, QStringLiteral("A property of this name exists."));
    m_document->content().customProperties.push_back({name, linkToContent, type, value.toString()});
    return com::makeObject<WordProperty>(m_document, name);
}

com::Ptr<com::Dispatchable> WordProperties::item(const com::Variant& index) const {
    const CustomProperty* found = itemAt(m_document->content().customProperties, index);
    if (!found)
        raiseNoSuchMember();
    return com::makeObject<WordProperty>(m_document, found->name);
}

int32_t WordProperties::count() const { return int32_t(m_document->content().customProperties.size()); }

const com::DispatchTable& WordProperties::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordProperties>(QStringLiteral("DocumentProperties"))
        .method("Item", &WordProperties::item, com::kDispIdValue)
        .method("Add", &WordProperties::add)
        .get("Count", &WordProperties::count);
    return table;
}

}  // namespace office
