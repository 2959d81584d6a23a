/*
 * Presents one bookmark through its document and an id, looking it up in the model on each call.
 * Because no position is cached here, edits and undo show through. Changes go back to the model,
 * by name for the ends and by id for removal.
 */
#include "office/wordbookmark.h"

#include "office/wordapplication.h"
#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordrange.h"

namespace office {

WordBookmark::WordBookmark(com::Ptr<WordDocument> document, uint64_t id)
    : WordObject(document->session()), m_document(std::move(document)), m_id(id) {}

const Bookmark& WordBookmark::bookmark() const { return existing(m_document->model().bookmark(m_id)); }

com::Ptr<com::Dispatchable> WordBookmark::range() const { return m_document->range(bookmark().span); }

void WordBookmark::setStart(int32_t start) {
    // A copy, because setBookmark changes the model that the reference points into.
    const Bookmark b = bookmark();
    const int32_t s = std::clamp(start, 0, m_document->model().length());
    // The end is pushed along when passed: with 5 to 10 in a text of 20, a start of 12 gives 12 to
    // 12.
    m_document->model().setBookmark(b.name, {s, std::max(s, b.span.end)});
}

void WordBookmark::setEnd(int32_t end) {
    const Bookmark b = bookmark();
    const int32_t e = std::clamp(end, 0, m_document->model().length());
    // The mirror case: an end of 3 for 5 to 10 gives 3 to 3.
    m_document->model().setBookmark(b.name, {std::min(b.span.start, e), e});
}

void WordBookmark::remove() {
    // Called only for the check made in the lookup.
    bookmark();
    m_document->model().removeBookmark(m_id);
}

com::Ptr<com::Dispatchable> WordBookmark::application() const {
    // Null once the application is destroyed, though this object may live on.
    WordApplication* application = session()->application;
    if (!application)
        raiseWordError(kErrRemoteServerGone, QStringLiteral("The remote server machine does not exist or is unavailable"));
    return com::Ptr<WordApplication>(application);
}

const com::DispatchTable& WordBookmark::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordBookmark>(QStringLiteral("Bookmark"))
        .get("Name", &WordBookmark::name, com::kDispIdValue)
        .get("Range", &WordBookmark::range)
        .get("Start", &WordBookmark::start)
        .let("Start", &WordBookmark::setStart)
        .get("End", &WordBookmark::end)
        .let("End", &WordBookmark::setEnd)
        .method("Delete", &WordBookmark::remove)
        .get("Application", &WordBookmark::application);
    return table;
}

}  // namespace office
