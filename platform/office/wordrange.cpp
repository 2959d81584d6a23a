/*
 * Implements the range that scripts use to edit text and to reach what lies in it. Editing goes to
 * the TextRange in m_range, while the object members wrap this range in a helper or in a
 * WordCollection. The collections capture a com::Ptr to the range and compute their items from its
 * span and the document's model when the lambda runs, so they follow edits made after the
 * collection was handed out. spanInRange decides which cells and anchors belong to the range.
 */
#include "office/wordrange.h"

#include "office/wordbookmarks.h"
#include "office/wordcollection.h"
#include "office/worddocument.h"
#include "office/wordfields.h"
#include "office/wordfind.h"
#include "office/wordhyperlinks.h"
#include "office/wordfont.h"
#include "office/wordlistformat.h"
#include "office/wordpart.h"
#include "office/wordtable.h"

namespace office {

bool spanInRange(Span m, Span r) {
    if (r.start == r.end)
        return m.start <= r.start && r.start <= m.end;
    if (m.start == m.end)
        return r.start <= m.start && m.start <= r.end;
    return m.start < r.end && r.start < m.end;
}

// The order matters: the base takes the session before document is moved from, and m_range reads
// the body through m_document, which must be set by then.
WordRange::WordRange(com::Ptr<WordDocument> document, Span span)
    : WordObject(document->session()), m_document(std::move(document)), m_range(m_document->content().body, span) {}

com::Ptr<WordRange> WordRange::subrange(Span span) const { return m_document->range(span); }

com::Ptr<com::Dispatchable> WordRange::formattedText() const { return subrange(span()); }

// Ignores both arguments and removes the whole span. The length is taken first because the span
// follows the edit and no longer tells how much was removed.
int32_t WordRange::remove(const com::Variant&, const com::Variant&) {
    const int32_t removed = m_range.span().length();
    m_range.remove();
    return removed;
}

com::Ptr<com::Dispatchable> WordRange::characters() const {
    // A counted pointer rather than a bare this, so the range outlives the caller's own reference
    // while a collection still uses it.
    com::Ptr<const WordRange> self(this);
    return com::makeObject<WordCollection>(
        session(), QStringLiteral("Characters"), WordCollection::Count([self] { return self->span().length(); }),
        WordCollection::Item([self](int32_t i) -> com::Ptr<com::Dispatchable> {
            // Items count from 1 and cover one position each: in a range that starts at 10, item 3
            // is 12..13.
            return self->subrange({self->start() + i - 1, self->start() + i});
        }));
}

com::Ptr<com::Dispatchable> WordRange::fields() const {
    return com::makeObject<WordFields>(com::Ptr<WordRange>(const_cast<WordRange*>(this)));
}

com::Ptr<com::Dispatchable> WordRange::hyperlinks() const {
    return com::makeObject<WordHyperlinks>(com::Ptr<WordRange>(const_cast<WordRange*>(this)));
}

com::Ptr<com::Dispatchable> WordRange::tables() const {
    com::Ptr<const WordRange> self(this);
    return com::makeObject<WordCollection>(session(), QStringLiteral("Tables"), [self] {
        std::vector<com::Ptr<com::Dispatchable>> items;
        // Only the table's id goes into the WordTable, not the pointer from the model, so the
        // object can look its table up again after edits.
        for (const Table* t : self->m_document->model().tablesAt(self->span()))
            items.push_back(com::makeObject<WordTable>(self->m_document, t->id));
        return items;
    });
}

com::Ptr<com::Dispatchable> WordRange::cells() const {
    com::Ptr<const WordRange> self(this);
    return com::makeObject<WordCollection>(session(), QStringLiteral("Cells"), [self] {
        std::vector<com::Ptr<com::Dispatchable>> items;
        for (const Table* t : self->m_document->model().tablesAt(self->span())) {
            for (const TableCell& c : t->cells) {
                // A cell is listed as soon as the range touches part of it, so a range running
                // from one cell into the next yields both. Its item still covers the full cell,
                // not just the shared part.
                if (spanInRange(c.span, self->span()) || (c.span.start <= self->start() && self->end() <= c.span.end))
                    items.push_back(com::makeObject<WordPart>(self->session(), QStringLiteral("Cell"), self->subrange(c.span)));
            }
        }
        return items;
    });
}

com::Ptr<com::Dispatchable> WordRange::font() const {
    return com::makeObject<WordFont>(com::Ptr<WordRange>(const_cast<WordRange*>(this)));
}

com::Ptr<com::Dispatchable> WordRange::find() const {
    return com::makeObject<WordFind>(com::Ptr<WordRange>(const_cast<WordRange*>(this)));
}

com::Ptr<com::Dispatchable> WordRange::bookmarks() const {
    return com::makeObject<WordBookmarks>(m_document, com::Ptr<WordRange>(const_cast<WordRange*>(this)));
}

com::Ptr<com::Dispatchable> WordRange::anchorCount(AnchorKind kind, const QString& typeName) const {
    com::Ptr<const WordRange> self(this);
    // The kind is captured by value because the lambda runs after this call has returned.
    return com::makeObject<WordCollection>(session(), typeName, [self, kind] {
        std::vector<com::Ptr<com::Dispatchable>> items;
        for (const Anchor& a : self->m_document->model().markers().anchors) {
            // An anchor is tested and returned as the span from its position over its width: one
            // at 7 with width 1 becomes 7..8.
            if (a.kind == kind && spanInRange({a.position, a.position + a.width()}, self->span()))
                items.push_back(self->subrange({a.position, a.position + a.width()}));
        }
        return items;
    });
}

// The list test reads the paragraph properties at the paragraph's last position, p.end - 1, so a
// paragraph at 5..12 is judged by the format at 11. A listId above 0 marks a list paragraph; with
// listsOnly false the formats are not looked at.
std::vector<Span> WordRange::paragraphSpans(bool listsOnly) const {
    const DocumentModel& model = m_document->model();
    std::vector<Span> out;
    for (const Span& p : model.paragraphs(span())) {
        if (!listsOnly || model.paragraphProperties(model.formatAt(p.end - 1).paragraphProperties).listId > 0)
            out.push_back(p);
    }
    return out;
}

com::Ptr<com::Dispatchable> WordRange::paragraphCollection(const QString& typeName, bool listsOnly) const {
    com::Ptr<const WordRange> self(this);
    return com::makeObject<WordCollection>(session(), typeName, [self, listsOnly] {
        std::vector<com::Ptr<com::Dispatchable>> items;
        for (const Span& p : self->paragraphSpans(listsOnly))
            items.push_back(com::makeObject<WordPart>(self->session(), QStringLiteral("Paragraph"), self->subrange(p)));
        return items;
    });
}

com::Ptr<com::Dispatchable> WordRange::listFormat() const {
    return com::makeObject<WordListFormat>(com::Ptr<WordRange>(const_cast<WordRange*>(this)));
}

// The table is built once, on the first call, and shared by all ranges. Text is the default
// member, and only Text, Start and End can be assigned.
const com::DispatchTable& WordRange::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordRange>(QStringLiteral("Range"))
        .get("Text", &WordRange::text, com::kDispIdValue)
        .let("Text", &WordRange::setText)
        .get("Start", &WordRange::start)
        .let("Start", &WordRange::setStart)
        .get("End", &WordRange::end)
        .let("End", &WordRange::setEnd)
        .get("FormattedText", &WordRange::formattedText)
        .method("SetRange", &WordRange::setRange)
        .method("InsertBefore", &WordRange::insertBefore)
        .method("InsertAfter", &WordRange::insertAfter)
        .method("Delete", &WordRange::remove)
        .get("Characters", &WordRange::characters)
        .get("Fields", &WordRange::fields)
        .get("Tables", &WordRange::tables)
        .get("Cells", &WordRange::cells)
        .get("Font", &WordRange::font)
        .get("Find", &WordRange::find)
        .get("Bookmarks", &WordRange::bookmarks)
        .get("Comments", &WordRange::comments)
        .get("Footnotes", &WordRange::footnotes)
        .get("Hyperlinks", &WordRange::hyperlinks)
        .get("InlineShapes", &WordRange::inlineShapes)
        .get("Subdocuments", &WordRange::subdocuments)
        .get("ListParagraphs", &WordRange::listParagraphs)
        .get("ListFormat", &WordRange::listFormat)
        .get("Paragraphs", &WordRange::paragraphs);
    return table;
}

}  // namespace office
