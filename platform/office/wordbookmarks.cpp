#include "office/wordbookmarks.h"

#include "office/wordbookmark.h"
#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/nameditems_p.h"

#include <algorithm>

namespace office {

bool isValidBookmarkName(const QString& name) {
    if (name.isEmpty() || name.size() > 40 || !name.front().isLetter())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

WordBookmarks::WordBookmarks(com::Ptr<WordDocument> document, com::Ptr<WordRange> range)
    : WordObject(document->session()), m_document(std::move(document)), m_range(std::move(range)) {}

const std::vector<const Bookmark*>& WordBookmarks::list() const {
    // Sorted by name, the document's collection changes only with its set of bookmarks; sorted
    // by place, with a change of the text or the bookmarks (not of formatting or fields). A
    // range's collection also follows its range, which moves without a change.
    const bool byName = !m_range && m_document->bookmarkSorting == 0;
    const uint64_t version = byName ? m_document->model().bookmarkListVersion() : m_document->model().placesVersion();
    const Span span = m_range ? m_range->span() : Span{};
    if (m_listSorting == m_document->bookmarkSorting && m_listVersion == version && m_listSpan == span)
        return m_list;
    std::vector<const Bookmark*>& out = m_list;
    out.clear();
    for (const Bookmark& b : m_document->model().markers().bookmarks) {
        // Hidden bookmarks ("_" first) are not in the collection.
        if (!b.name.startsWith(QLatin1Char('_')) && (!m_range || spanInRange(b.span, m_range->span())))
            out.push_back(&b);
    }
    // The document's bookmarks mostly stand in place order already: checked first, sorted only
    // when they do not (a walk that changes the document lists them again at every step).
    const auto byPlace = [](auto a, auto b) {
        return a->span.start != b->span.start ? a->span.start < b->span.start : a->span.end < b->span.end;
    };
    if (byName)
        std::sort(out.begin(), out.end(), [](auto a, auto b) { return a->name.compare(b->name, Qt::CaseInsensitive) < 0; });
    else if (!std::is_sorted(out.begin(), out.end(), byPlace))
        std::sort(out.begin(), out.end(), byPlace);
    m_listVersion = version;
    m_listSorting = m_document->bookmarkSorting;
    m_listSpan = span;
    return out;
}

bool WordBookmarks::exists(const QString& name) const { return m_document->model().findBookmark(name) != nullptr; }

com::Ptr<com::Dispatchable> WordBookmarks::item(const com::Variant& index) const {
    // By name through the document's index: the collection is the bookmarks not hidden (and,
    // for a range's, within it), whatever their order, so it need not be listed.
    if (index.value().type() == com::VarType::String) {
        const Bookmark* found = m_document->model().findBookmark(index.toString());
        if (!found || found->name.startsWith(QLatin1Char('_')) || (m_range && !spanInRange(found->span, m_range->span())))
            raiseNoSuchMember();
        return com::makeObject<WordBookmark>(m_document, found->id);
    }
    const auto& all = list();
    const Bookmark* const* found = itemAt(all, index);
    if (!found)
        raiseNoSuchMember();
    return com::makeObject<WordBookmark>(m_document, (*found)->id);
}

com::Ptr<com::Dispatchable> WordBookmarks::add(const QString& name, const com::Variant& range) {
    if (!isValidBookmarkName(name))
        raiseWordError(kErrBadBookmarkName, QStringLiteral("Bookmark name is not valid."));
    Span span{session()->selectionStart, session()->selectionEnd};
    if (!range.isMissing()) {
        com::Ptr<com::Dispatchable> object = range.toObject();
        if (!object)
            raiseWordError(kErrBadParameter, QStringLiteral("The range of a bookmark must be a range."));
        span = {com::getProperty(*object, "Start").toLong(), com::getProperty(*object, "End").toLong()};
    }
    const uint64_t id = m_document->model().setBookmark(name, span);
    return com::makeObject<WordBookmark>(m_document, id);
}

int32_t WordBookmarks::defaultSorting() const { return m_document->bookmarkSorting; }

void WordBookmarks::setDefaultSorting(int32_t sorting) { m_document->bookmarkSorting = sorting; }

const com::DispatchTable& WordBookmarks::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordBookmarks>(QStringLiteral("Bookmarks"))
        .method("Item", &WordBookmarks::item, com::kDispIdValue)
        .method("Exists", &WordBookmarks::exists)
        .method("Add", &WordBookmarks::add)
        .get("Count", &WordBookmarks::count)
        .get("DefaultSorting", &WordBookmarks::defaultSorting)
        .let("DefaultSorting", &WordBookmarks::setDefaultSorting);
    return table;
}

}  // namespace office
