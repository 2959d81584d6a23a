#pragma once

// A custom document property: Name, Value and Delete.

#include "office/wordobject.h"

namespace office {

class WordDocument;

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
