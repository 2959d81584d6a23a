#pragma once

// The fields of a range (Count, Item, Update) and the Field object (Range,
// Type, Locked). Update leaves locked fields alone and records the prompt
// that an unlocked ASK or FILLIN field would show; other results stay.

#include "office/wordrange.h"

namespace office {

// The fields in a range, in text order (hyperlinks only, or all).
std::vector<const Field*> fieldsIn(const WordRange& range, bool hyperlinksOnly);

class WordFields final : public WordObject<WordFields> {
public:
    WordFields(com::Ptr<WordRange> range, bool hyperlinksOnly);

    int32_t count() const { return int32_t(fieldsIn(*m_range, m_hyperlinks).size()); }
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    int32_t update();
    // Hyperlinks.Add(Anchor, Address, SubAddress, ScreenTip, TextToDisplay, Target).
    com::Ptr<com::Dispatchable> add(com::Ptr<com::Dispatchable> anchor, const com::Variant& address,
                                    const com::Variant& subAddress, const com::Variant& screenTip,
                                    const com::Variant& textToDisplay, const com::Variant& target);
    QString typeName() const override { return m_hyperlinks ? QStringLiteral("Hyperlinks") : QStringLiteral("Fields"); }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<WordRange> m_range;
    bool m_hyperlinks;
};

class WordField final : public WordObject<WordField> {
public:
    WordField(com::Ptr<WordDocument> document, uint64_t id, bool asHyperlink);

    com::Ptr<com::Dispatchable> range() const;
    int32_t type() const { return field().type(); }
    bool locked() const { return field().locked; }
    void setLocked(bool on);
    QString typeName() const override { return m_hyperlink ? QStringLiteral("Hyperlink") : QStringLiteral("Field"); }

    static const com::DispatchTable& dispatchTable();

private:
    const Field& field() const;
    com::Ptr<WordDocument> m_document;
    uint64_t m_id;
    bool m_hyperlink;
};

}  // namespace office
