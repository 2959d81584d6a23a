/*
 * Presents a requirement or a document through one packaging interface by passing each call on to
 * whichever of the two the object was built with.
 */
#include "repository/model/packageableelement.h"

#include "repository/model/document.h"
#include "repository/model/package.h"
#include "repository/model/requirement.h"

namespace repository {

PackageableElement::PackageableElement(com::Ptr<Requirement> requirement) : m_requirement(std::move(requirement)) {}
PackageableElement::PackageableElement(com::Ptr<Document> document) : m_document(std::move(document)) {}
// Defined here, where both element classes are included in full; the header only forward-declares
// them.
PackageableElement::~PackageableElement() = default;

// A null requirement means the document constructor was used, so the document is then called
// without a check of its own.
com::Ptr<ElementPackage> PackageableElement::package() const {
    return m_requirement ? m_requirement->elementPackage() : m_document->elementPackage();
}

int32_t PackageableElement::elementType() const {
    return m_requirement ? m_requirement->elementType() : m_document->elementType();
}

int32_t PackageableElement::packageKey() const {
    return m_requirement ? m_requirement->packageKey() : m_document->packageKey();
}

const com::DispatchTable& PackageableElement::dispatchTable() {
    using C = PackageableElement;
    static const auto table = modelTable<C>()
        .get("Package", &C::package)
        .get("ElementType", &C::elementType)
        .get("PackageKey", &C::packageKey);
    return table;
}

}  // namespace repository
