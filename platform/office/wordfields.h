#pragma once

// The fields of a range: Count, Item, Update. Update leaves locked fields
// alone and records the prompt that an unlocked ASK or FILLIN field would
// show; other results stay.

#include "office/wordrange.h"

namespace office {

// The fields in a range, in text order (hyperlinks only, or all).
std::vector<const Field*> fieldsIn(const WordRange& range, bool hyperlinksOnly);
// Item(index) of such a list (5941 when there is none).
com::Ptr<com::Dispatchable> fieldItem(const com::Ptr<WordRange>& range, bool hyperlinksOnly, int32_t index);

class WordFields final : public WordObject<WordFields> {
public:
    explicit WordFields(com::Ptr<WordRange> range);

    int32_t count() const { return int32_t(fieldsIn(*m_range, false).size()); }
    com::Ptr<com::Dispatchable> item(int32_t index) const { return fieldItem(m_range, false, index); }
    int32_t update();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordRange> m_range;
};

}  // namespace office
