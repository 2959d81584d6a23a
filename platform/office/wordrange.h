/*
 * Declares the dispatch object that ties a TextRange to the document it belongs to. Text and
 * position members forward straight to m_range; the others build a new object around this range.
 * Comments, footnotes, inline shapes and subdocuments differ only in the AnchorKind they pass to
 * anchorCount, and the two paragraph members only in the flag they pass to paragraphCollection.
 */
#pragma once

// Word's Range: a span of a document's text that follows the document's
// edits (textrange.h has the rules) and reaches its formatting, fields,
// tables, bookmarks and objects.

#include "office/textrange.h"
#include "office/wordobject.h"

namespace office {

class WordDocument;

class WordRange final : public WordObject<WordRange> {
public:
    WordRange(com::Ptr<WordDocument> document, Span span);

    // For C++ callers; it is not in the dispatch table. The reference holds as long as this range
    // keeps its m_document.
    WordDocument& document() const { return *m_document; }
    const com::Ptr<WordDocument>& documentPtr() const { return m_document; }
    // Hands out the live TextRange, not a copy, so a change made through it changes this range as
    // well.
    TextRange& textRange() { return m_range; }
    Span span() const { return m_range.span(); }
    // Spans are positions in the document, not offsets from this range's start.
    com::Ptr<WordRange> subrange(Span span) const;

    int32_t start() const { return m_range.start(); }
    void setStart(int32_t start) { m_range.setStart(start); }
    int32_t end() const { return m_range.end(); }
    void setEnd(int32_t end) { m_range.setEnd(end); }
    QString text() const { return m_range.text(); }
    void setText(const QString& text) { m_range.setText(text); }
    com::Ptr<com::Dispatchable> formattedText() const;
    // Sets both ends in one step, where setStart followed by setEnd would pass through a span made
    // of one old and one new end.
    void setRange(int32_t start, int32_t end) { m_range.setSpan({start, end}); }
    void insertBefore(const QString& text) { m_range.insertBefore(text); }
    void insertAfter(const QString& text) { m_range.insertAfter(text); }
    int32_t remove(const com::Variant& unit, const com::Variant& count);
    com::Ptr<com::Dispatchable> characters() const;
    com::Ptr<com::Dispatchable> fields() const;
    com::Ptr<com::Dispatchable> tables() const;
    com::Ptr<com::Dispatchable> cells() const;
    com::Ptr<com::Dispatchable> font() const;
    com::Ptr<com::Dispatchable> find() const;
    com::Ptr<com::Dispatchable> bookmarks() const;
    com::Ptr<com::Dispatchable> comments() const { return anchorCount(AnchorKind::Comment, QStringLiteral("Comments")); }
    com::Ptr<com::Dispatchable> footnotes() const { return anchorCount(AnchorKind::Footnote, QStringLiteral("Footnotes")); }
    com::Ptr<com::Dispatchable> hyperlinks() const;
    com::Ptr<com::Dispatchable> inlineShapes() const {
        return anchorCount(AnchorKind::InlinePicture, QStringLiteral("InlineShapes"));
    }
    com::Ptr<com::Dispatchable> subdocuments() const {
        return anchorCount(AnchorKind::Subdocument, QStringLiteral("Subdocuments"));
    }
    com::Ptr<com::Dispatchable> listParagraphs() const { return paragraphCollection(QStringLiteral("ListParagraphs"), true); }
    com::Ptr<com::Dispatchable> listFormat() const;
    com::Ptr<com::Dispatchable> paragraphs() const { return paragraphCollection(QStringLiteral("Paragraphs"), false); }

    static const com::DispatchTable& dispatchTable();

private:
    // Returns a collection of ranges, one for each matching anchor, rather than a number.
    com::Ptr<com::Dispatchable> anchorCount(AnchorKind kind, const QString& typeName) const;
    std::vector<Span> paragraphSpans(bool listsOnly) const;
    com::Ptr<com::Dispatchable> paragraphCollection(const QString& typeName, bool listsOnly) const;

    // Must stay declared before m_range: members are initialized in this order, and the
    // initializer of m_range reads the document through m_document.
    com::Ptr<WordDocument> m_document;
    TextRange m_range;
};

// Whether a marker's span meets a range: they overlap; an empty range meets
// what holds its point, an empty marker the range that holds it.
bool spanInRange(Span marker, Span range);

}  // namespace office
