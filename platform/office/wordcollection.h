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
    using Count = std::function<int32_t()>;
    using Item = std::function<com::Ptr<com::Dispatchable>(int32_t index)>;  // 1 <= index <= count
    WordCollection(std::shared_ptr<WordSession> session, QString typeName, Items items);
    // Without making every item (Characters of a long range).
    WordCollection(std::shared_ptr<WordSession> session, QString typeName, Count count, Item item);

    int32_t count() const { return m_count ? m_count() : int32_t(m_items().size()); }
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    QString typeName() const override { return m_typeName; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_typeName;
    Items m_items;
    Count m_count;
    Item m_item;
};

}  // namespace office
