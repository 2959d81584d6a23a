#pragma once

// Documents: Open (file name only; a document open here already is given
// back), Add (blank or from a template), Count, Item.

#include "office/wordobject.h"

namespace office {

class WordDocuments final : public WordObject<WordDocuments> {
public:
    explicit WordDocuments(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}
    com::Ptr<com::Dispatchable> open(const QString& fileName, const com::Variant& confirmConversions,
                                     const com::Variant& readOnly, const com::Variant& addToRecentFiles);
    com::Ptr<com::Dispatchable> add(const com::Variant& templatePath, const com::Variant& newTemplate,
                                    const com::Variant& documentType, const com::Variant& visible);
    int32_t count() const { return int32_t(session()->documents.size()); }
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    static const com::DispatchTable& dispatchTable();
};

}  // namespace office
