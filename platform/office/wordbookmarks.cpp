#include "office/wordbookmarks.h"

#include "office/wordapplication.h"
#include "office/worddocument.h"
#include "office/worderrors.h"

#include <algorithm>

namespace office {

bool isValidBookmarkName(const QString& name) {
    if (name.isEmpty() || name.size() > 40 || !name.front().isLetter())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

WordBookmarks::WordBookmarks(com::Ptr<WordDocument> document, com::Ptr<WordRange> range)
    : WordObject(document->session()), m_document(std::move(document)), m_range(std::move(range)) {}

std::vector<const Bookmark*> WordBookmarks::list() const {
    std::vector<const Bookmark*> out;
    for (const Bookmark& b : m_document->model().markers().bookmarks) {
        if (!m_range || spanInRange(b.span, m_range->span()))
            out.push_back(&b);
    }
    if (!m_range && m_document->bookmarkSorting == 0) {
        std::sort(out.begin(), out.end(), [](auto a, auto b) { return a->name.compare(b->name, Qt::CaseInsensitive) < 0; });
    } else {
        std::sort(out.begin(), out.end(), [](auto a, auto b) {
            return a->span.start != b->span.start ? a->span.start < b->span.start : a->span.end < b->span.end;
        });
    }
    return out;
}

bool WordBookmarks::exists(const QString& name) const {
    const auto all = list();
    return std::any_of(all.begin(), all.end(), [&](auto b) { return b->name.compare(name, Qt::CaseInsensitive) == 0; });
}

com::Ptr<com::Dispatchable> WordBookmarks::item(const com::Variant& index) const {
    const auto all = list();
    const Bookmark* found = nullptr;
    if (index.value().type() == com::VarType::String) {
        const QString name = index.toString();
        for (const Bookmark* b : all) {
            if (b->name.compare(name, Qt::CaseInsensitive) == 0)
                found = b;
        }
    } else {
        const int32_t i = index.toLong();
        if (i >= 1 && i <= int32_t(all.size()))
            found = all[size_t(i - 1)];
    }
    if (!found)
        raiseWordError(kErrNoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
    return com::makeObject<WordBookmark>(m_document, found->id);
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

WordBookmark::WordBookmark(com::Ptr<WordDocument> document, uint64_t id)
    : WordObject(document->session()), m_document(std::move(document)), m_id(id) {}

const Bookmark& WordBookmark::bookmark() const {
    const Bookmark* b = m_document->model().bookmark(m_id);
    if (!b)
        raiseWordError(kErrObjectDeleted, QStringLiteral("The object has been deleted."));
    return *b;
}

com::Ptr<com::Dispatchable> WordBookmark::range() const { return m_document->range(bookmark().span); }

void WordBookmark::setStart(int32_t start) {
    const Bookmark b = bookmark();
    const int32_t s = std::clamp(start, 0, m_document->model().length());
    m_document->model().setBookmark(b.name, {s, std::max(s, b.span.end)});
}

void WordBookmark::setEnd(int32_t end) {
    const Bookmark b = bookmark();
    const int32_t e = std::clamp(end, 0, m_document->model().length());
    m_document->model().setBookmark(b.name, {std::min(b.span.start, e), e});
}

void WordBookmark::remove() {
    bookmark();
    m_document->model().removeBookmark(m_id);
}

com::Ptr<com::Dispatchable> WordBookmark::application() const {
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
