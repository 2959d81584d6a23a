#pragma once

// Custom document properties: Count, Item (5941 when missing), Add(Name,
// LinkToContent, Type, Value); each property has Name, Value and Delete.

#include "office/wordobject.h"

namespace office {

class WordDocument;

class WordProperties final : public WordObject<WordProperties> {
public:
    explicit WordProperties(com::Ptr<WordDocument> document);
    com::Ptr<com::Dispatchable> add(const QString& name, bool linkToContent, int32_t type, const com::Variant& value);
    com::Ptr<com::Dispatchable> item(const com::Variant& index) const;
    int32_t count() const;
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordDocument> m_document;
};

class WordProperty final : public WordObject<WordProperty> {
public:
    WordProperty(com::Ptr<WordDocument> document, QString name);
    QString name() const { return m_name; }
    QString value() const;
    void remove();
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordDocument> m_document;
    QString m_name;
};

}  // namespace office
