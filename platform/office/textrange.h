#pragma once

// A range of a document's text as callers edit it: assigning text replaces
// the range's content and the range spans the new text; InsertBefore and
// InsertAfter extend it; Find narrows it to the first hit inside it. The
// range follows every other edit of the document (a live span). A line feed
// in new text, alone or after a carriage return, becomes a paragraph mark.

#include "office/documentmodel.h"

#include <memory>

namespace office {

class TextRange {
public:
    TextRange(std::shared_ptr<DocumentModel> model, Span span);
    TextRange(const TextRange& other);
    TextRange& operator=(const TextRange&) = delete;
    ~TextRange();

    DocumentModel& model() const { return *m_model; }
    const std::shared_ptr<DocumentModel>& sharedModel() const { return m_model; }
    Span span() const { return m_live.span; }
    int32_t start() const { return m_live.span.start; }
    int32_t end() const { return m_live.span.end; }
    // Moves the range; positions are clamped to the text, start never after end.
    void setSpan(Span span);
    void setStart(int32_t start);
    void setEnd(int32_t end);

    QString text() const { return m_model->text(span()); }
    void setText(const QString& text);
    void insertBefore(const QString& text);
    void insertAfter(const QString& text);
    void remove();
    // Case-insensitive search inside the range; hidden text takes part only
    // when showHidden. On a hit the range becomes the hit.
    bool find(const QString& what, bool showHidden);

private:
    std::shared_ptr<DocumentModel> m_model;
    LiveSpan m_live;
};

}  // namespace office
