#pragma once

// Document variables (Add raises 5903 for an existing name, Item 5941 for a
// missing one; names compare without case) and custom document properties.

#include "office/wordobject.h"

namespace office {

class WordDocument;

class WordVariables final : public WordObject<WordVariables> {
public:
    explicit WordVariables(com::Ptr<WordDocument> document);
    com::Ptr<com::Dispatchable> add(const QString& name, const com::Variant& value);
    com::Ptr<com::Dispatchable> item(const com::Variant& index) const;
    int32_t count() const;
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordDocument> m_document;
};

class WordVariable final : public WordObject<WordVariable> {
public:
    WordVariable(com::Ptr<WordDocument> document, QString name);
    QString name() const { return m_name; }
    QString value() const;
    void setValue(const QString& value);
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordDocument> m_document;
    QString m_name;
};

}  // namespace office
