/*
 * Declares a handle to one variable that stores the document and the name but not the value.
 */
#pragma once

// A document variable: Name and Value.

#include "office/wordobject.h"

namespace office {

class WordDocument;

class WordVariable final : public WordObject<WordVariable> {
public:
    WordVariable(com::Ptr<WordDocument> document, QString name);
    // Answers from the stored name without a lookup, unlike value() and setValue().
    QString name() const { return m_name; }
    QString value() const;
    void setValue(const QString& value);
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordDocument> m_document;
    QString m_name;
};

}  // namespace office
