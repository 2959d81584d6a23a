#pragma once

// An item that is a place in the text (Cell, Paragraph, List): its Range.

#include "office/wordobject.h"

namespace office {

class WordPart final : public WordObject<WordPart> {
public:
    WordPart(std::shared_ptr<WordSession> session, QString typeName, com::Ptr<com::Dispatchable> range);
    com::Ptr<com::Dispatchable> range() const { return m_range; }
    QString typeName() const override { return m_typeName; }
    static const com::DispatchTable& dispatchTable();

private:
    QString m_typeName;
    com::Ptr<com::Dispatchable> m_range;
};

}  // namespace office
