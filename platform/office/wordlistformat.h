#pragma once

// The list formatting of a range's first paragraph: List (Nothing when it
// is in no list) and ListType (0 none, 1 numbered, 2 bulleted).

#include "office/wordrange.h"

namespace office {

class WordListFormat final : public WordObject<WordListFormat> {
public:
    explicit WordListFormat(com::Ptr<WordRange> range) : WordObject(range->session()), m_range(std::move(range)) {}

    com::Ptr<com::Dispatchable> list() const;
    int32_t listType() const;

    static const com::DispatchTable& dispatchTable();

private:
    const ParagraphProperties* firstParagraph(Span* span) const;
    com::Ptr<WordRange> m_range;
};

}  // namespace office
