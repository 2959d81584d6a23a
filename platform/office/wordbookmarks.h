#pragma once

// The bookmarks of a document (sorted by name while DefaultSorting is 0,
// else by position) or of a range (by position), and the Bookmark object.
// Names follow the rules: a letter, then letters, digits and "_", at most
// 40 characters (5828 otherwise); Add of an existing name moves it; a
// missing item is 5941.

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
    std::vector<const Bookmark*> list() const;
    com::Ptr<WordDocument> m_document;
    com::Ptr<WordRange> m_range;
};

class WordBookmark final : public WordObject<WordBookmark> {
public:
    WordBookmark(com::Ptr<WordDocument> document, uint64_t id);

    QString name() const { return bookmark().name; }
    com::Ptr<com::Dispatchable> range() const;
    int32_t start() const { return bookmark().span.start; }
    void setStart(int32_t start);
    int32_t end() const { return bookmark().span.end; }
    void setEnd(int32_t end);
    void remove();
    com::Ptr<com::Dispatchable> application() const;

    static const com::DispatchTable& dispatchTable();

private:
    const Bookmark& bookmark() const;
    com::Ptr<WordDocument> m_document;
    uint64_t m_id;
};

}  // namespace office
