/*
 * Stores the document and an id rather than a copy of the bookmark: name, start and end go through
 * bookmark() at every call, so they are read from the document as it stands then.
 */
#pragma once

// A bookmark: Name, Range, Start, End, Delete and the Application it belongs to.

#include "office/documentmodel.h"
#include "office/wordobject.h"

namespace office {

class WordDocument;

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
    // WordBookmarks passes the id it got from findBookmark() or setBookmark(), never a name.
    uint64_t m_id;
};

}  // namespace office
