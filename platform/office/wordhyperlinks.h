#pragma once

// The hyperlinks of a range: Count, Item and Add(Anchor, Address,
// SubAddress, ScreenTip, TextToDisplay, Target). A hyperlink is a field over
// its anchor's text (the address when the anchor is empty).

#include "office/wordfields.h"

namespace office {

class WordHyperlinks final : public WordObject<WordHyperlinks> {
public:
    explicit WordHyperlinks(com::Ptr<WordRange> range) : WordObject(range->session()), m_range(std::move(range)) {}

    int32_t count() const { return int32_t(fieldsIn(*m_range, true).size()); }
    com::Ptr<com::Dispatchable> item(int32_t index) const { return fieldItem(m_range, true, index); }
    com::Ptr<com::Dispatchable> add(com::Ptr<com::Dispatchable> anchor, const com::Variant& address,
                                    const com::Variant& subAddress, const com::Variant& screenTip,
                                    const com::Variant& textToDisplay, const com::Variant& target);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordRange> m_range;
};

}  // namespace office
