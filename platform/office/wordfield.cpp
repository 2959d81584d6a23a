/*
 * Reads and changes one field by looking its id up in the document's model on each call, so a
 * removed field is noticed at the next use.
 */
#include "office/wordfield.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordrange.h"

namespace office {

WordField::WordField(com::Ptr<WordDocument> document, uint64_t id, bool asHyperlink)
    : WordObject(document->session()), m_document(std::move(document)), m_id(id), m_hyperlink(asHyperlink) {}

const Field& WordField::field() const { return existing(m_document->model().field(m_id)); }

com::Ptr<com::Dispatchable> WordField::range() const { return m_document->range(field().span); }

void WordField::setLocked(bool on) {
    // Called only for its check: a field that is gone raises 5825 here, before changeField is
    // reached.
    field();
    m_document->model().changeField(m_id, [on](Field& f) { f.locked = on; });
}

const com::DispatchTable& WordField::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordField>(QStringLiteral("Field"))
        .get("Range", &WordField::range)
        .get("Type", &WordField::type)
        .get("Locked", &WordField::locked)
        .let("Locked", &WordField::setLocked);
    return table;
}

}  // namespace office
