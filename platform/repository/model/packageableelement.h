#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Document;
class ElementPackage;
class Requirement;

// Veltra40.iPackageable: a requirement or a document as an element lying in a package, its
// members in that interface's order (a requirement and a document order them otherwise).
class PackageableElement final : public ModelObject<PackageableElement, IPackageable> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.iPackageable";
    static constexpr int32_t kClassId = 0;

    explicit PackageableElement(com::Ptr<Requirement> requirement);
    explicit PackageableElement(com::Ptr<Document> document);
    ~PackageableElement();

    com::Ptr<ElementPackage> package() const;
    int32_t elementType() const;
    int32_t packageKey() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Requirement> m_requirement;
    com::Ptr<Document> m_document;
};

}  // namespace repository
