/*
 * Keeps a document and a field id instead of the field, so each getter goes through field() and
 * sees the model's present state.
 */
#pragma once

// A field or hyperlink: its Range (the result), Type and Locked.

#include "office/documentmodel.h"
#include "office/wordobject.h"

namespace office {

class WordDocument;

class WordField final : public WordObject<WordField> {
public:
    WordField(com::Ptr<WordDocument> document, uint64_t id, bool asHyperlink);

    com::Ptr<com::Dispatchable> range() const;
    int32_t type() const { return field().type(); }
    bool locked() const { return field().locked; }
    void setLocked(bool on);
    // The name follows the flag given at creation, not the field's own mark: a hyperlink fetched
    // through the Fields list reports Field.
    QString typeName() const override { return m_hyperlink ? QStringLiteral("Hyperlink") : QStringLiteral("Field"); }

    static const com::DispatchTable& dispatchTable();

private:
    const Field& field() const;
    com::Ptr<WordDocument> m_document;
    uint64_t m_id;
    bool m_hyperlink;
};

}  // namespace office
