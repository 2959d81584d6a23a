#pragma once

// A table: its Range and its NestingLevel (1 at the top).

#include "office/wordobject.h"

namespace office {

class WordDocument;

class WordTable final : public WordObject<WordTable> {
public:
    WordTable(com::Ptr<WordDocument> document, uint64_t id);

    com::Ptr<com::Dispatchable> range() const;
    int32_t nestingLevel() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordDocument> m_document;
    uint64_t m_id;
};

}  // namespace office
