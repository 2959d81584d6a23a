#pragma once

// Walks a document's text as blocks (paragraphs and tables) and, inside a
// paragraph, as pieces between the positions where something starts or ends
// (bookmarks, fields, anchored objects, formatting). The DOCX and the HTML
// writers share it.

#include "office/documentmodel.h"

#include <functional>

namespace office {

struct BodyEvents {
    virtual ~BodyEvents() = default;
    virtual void blockAnchor(const Anchor& anchor) = 0;
    virtual void beginParagraph(const CharFormat& mark) = 0;
    virtual void endParagraph() = 0;
    virtual void beginTable(const Table& table) = 0;
    virtual void beginRow(const Table& table, size_t row) = 0;
    virtual void beginCell(const TableCell& cell) = 0;
    virtual void endCell() = 0;
    virtual void endRow() = 0;
    virtual void endTable() = 0;
    virtual void bookmarkStart(const Bookmark& bookmark) = 0;
    virtual void bookmarkEnd(const Bookmark& bookmark) = 0;
    virtual void fieldStart(const Field& field) = 0;
    virtual void fieldEnd(const Field& field) = 0;
    virtual void inlineAnchor(const Anchor& anchor) = 0;
    // Characters of one format, none of them a paragraph or cell mark.
    virtual void text(QStringView text, const CharFormat& format) = 0;
};

void walkBody(const DocumentModel& model, BodyEvents& events);

}  // namespace office
