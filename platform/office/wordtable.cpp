/*
 * Gives scripts access to one table through its id. The table is looked up in the document's
 * markers on each call, so range and nesting level reflect the latest edits.
 */
#include "office/wordtable.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordrange.h"

namespace office {

namespace {
// The reference points into the model's own list, so use it at once and do not keep it across an
// edit. An id that is no longer listed raises the object-deleted error.
const Table& tableOf(WordDocument& document, uint64_t id) {
    for (const Table& t : document.model().markers().tables) {
        if (t.id == id)
            return t;
    }
    raiseObjectDeleted();
}
}  // namespace

// Does not check the id; a table that is gone shows up at the first member call.
WordTable::WordTable(com::Ptr<WordDocument> document, uint64_t id)
    : WordObject(document->session()), m_document(std::move(document)), m_id(id) {}

com::Ptr<com::Dispatchable> WordTable::range() const { return m_document->range(tableOf(*m_document, m_id).span()); }

int32_t WordTable::nestingLevel() const { return m_document->model().nestingLevel(tableOf(*m_document, m_id)); }

const com::DispatchTable& WordTable::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordTable>(QStringLiteral("Table"))
        .get("Range", &WordTable::range)
        .get("NestingLevel", &WordTable::nestingLevel);
    return table;
}

}  // namespace office
