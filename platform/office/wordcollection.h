#pragma once

// A collection of the word processor reached by Count and Item(index from 1):
// Characters, Cells, Tables, Paragraphs, Shapes, FileConverters, Comments ...
// Its items are worked out at each call from the document as it is then.

#include "office/wordobject.h"

#include <functional>

namespace office {

class WordCollection final : public WordObject<WordCollection> {
public:
    using Items = std::function<std::vector<com::Ptr<com::Dispatchable>>()>;
    WordCollection(std::shared_ptr<WordSession> session, QString typeName, Items items);

    int32_t count() const { return int32_t(m_items().size()); }
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    QString typeName() const override { return m_typeName; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_typeName;
    Items m_items;
};

}  // namespace office
