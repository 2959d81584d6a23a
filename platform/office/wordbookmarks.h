#pragma once

// The bookmarks of a document (sorted by name while DefaultSorting is 0,
// else by position) or of a range (by position), and the Bookmark object.
// Names follow the rules: a letter, then letters, digits and "_", at most
// 40 characters (5828 otherwise); Add of an existing name moves it; a
// missing item is 5941. Hidden bookmarks (read from files, "_" first) are
// left out of Count and Item; Exists sees them.

#include "office/wordrange.h"

namespace office {

bool isValidBookmarkName(const QString& name);

class WordBookmarks final : public WordObject<WordBookmarks> {
public:
    // range: Nothing for the document's collection.
    WordBookmarks(com::Ptr<WordDocument> document, com::Ptr<WordRange> range);

    bool exists(const QString& name) const;
    com::Ptr<com::Dispatchable> item(const com::Variant& index) const;
    com::Ptr<com::Dispatchable> add(const QString& name, const com::Variant& range);
    int32_t count() const { return int32_t(list().size()); }
    int32_t defaultSorting() const;
    void setDefaultSorting(int32_t sorting);

    static const com::DispatchTable& dispatchTable();

private:
    // The list is built again only when the document, the sorting or the range changed.
    const std::vector<const Bookmark*>& list() const;
    com::Ptr<WordDocument> m_document;
    com::Ptr<WordRange> m_range;
    mutable std::vector<const Bookmark*> m_list;
    mutable uint64_t m_listVersion = 0;
    mutable int32_t m_listSorting = -1;
    mutable Span m_listSpan;
};

}  // namespace office
