/*
 * Turns a document model into an ordered stream of begin, end, text and marker callbacks on a
 * BodyEvents. The constructor files bookmarks, fields and anchors by text position; run then
 * descends through blocks, table and paragraphs to paragraph, which cuts the text wherever that
 * position map or the format runs require it. The walk is one forward pass with a shared run
 * cursor, so a Walker serves a single run. It holds pointers into the model, which must not change
 * meanwhile.
 */
#include "office/bodywalker_p.h"

#include <algorithm>
#include <map>

namespace office {

namespace {

// What happens at one text position. Empty markers have lists of their own because ends are
// reported before starts: filed as a start and an end, they would close before they open.
struct At {
    std::vector<const Bookmark*> bookmarkEnds, bookmarkStarts, emptyBookmarks;
    std::vector<const Field*> fieldEnds, fieldStarts, emptyFields;
    std::vector<const Anchor*> anchors, blocks;
};

class Walker {
public:
    Walker(const DocumentModel& model, BodyEvents& events) : m_model(model), m_events(events) {
        const Markers& m = model.markers();
        place(m.bookmarks, &At::emptyBookmarks, &At::bookmarkStarts, &At::bookmarkEnds);
        place(m.fields, &At::emptyFields, &At::fieldStarts, &At::fieldEnds);
        for (auto& [position, at] : m_at) {
            // Fields sharing a start open longest first, and fields sharing an end close latest
            // start first, which keeps the events nested: {3, 10} opens before {3, 6}, and {7, 10}
            // closes before {3, 10}.
            std::sort(at.fieldStarts.begin(), at.fieldStarts.end(), [](auto a, auto b) { return a->span.end > b->span.end; });
            std::sort(at.fieldEnds.begin(), at.fieldEnds.end(), [](auto a, auto b) { return a->span.start > b->span.start; });
        }
        for (const Anchor& a : m.anchors)
            (a.block ? m_at[a.position].blocks : m_at[a.position].anchors).push_back(&a);
    }

    void run() {
        blocks(0, m_model.length(), 1);
        if (const auto at = m_at.find(m_model.length()); at != m_at.end()) {
            for (const Anchor* a : at->second.blocks)
                m_events.blockAnchor(*a);
        }
    }

private:
    // Each marker at its start and its end, or once where it is empty.
    template <class Marker>
    using Places = std::vector<const Marker*> At::*;
    template <class Marker>
    void place(const std::vector<Marker>& markers, Places<Marker> empty, Places<Marker> starts, Places<Marker> ends) {
        for (const Marker& marker : markers) {
            if (marker.span.start == marker.span.end) {
                (m_at[marker.span.start].*empty).push_back(&marker);
            } else {
                (m_at[marker.span.start].*starts).push_back(&marker);
                (m_at[marker.span.end].*ends).push_back(&marker);
            }
        }
    }

    // Takes only tables of exactly this nesting level. Deeper ones are met when table() comes back
    // here with the span of a cell and level + 1.
    void blocks(int32_t from, int32_t to, int32_t level) {
        std::vector<const Table*> tables;
        for (const Table& t : m_model.markers().tables) {
            const Span s = t.span();
            if (from <= s.start && s.end <= to && m_model.nestingLevel(t) == level)
                tables.push_back(&t);
        }
        std::sort(tables.begin(), tables.end(), [](auto a, auto b) { return a->span().start < b->span().start; });
        int32_t at = from;
        for (const Table* t : tables) {
            paragraphs(at, t->span().start);
            table(*t, level);
            at = t->span().end;
        }
        paragraphs(at, to);
    }

    void table(const Table& t, int32_t level) {
        m_events.beginTable(t);
        size_t cell = 0;
        for (size_t row = 0; row < t.rowCellCounts.size(); ++row) {
            m_events.beginRow(t, row);
            // The cells form one flat list in row order: counts {2, 3} give row 0 the cells 0 and
            // 1, and row 1 the cells 2 to 4. If the list runs out early, the remaining rows are
            // still begun and ended.
            for (int32_t i = 0; i < t.rowCellCounts[row] && cell < t.cells.size(); ++i, ++cell) {
                m_events.beginCell(t.cells[cell]);
                blocks(t.cells[cell].span.start, t.cells[cell].span.end, level + 1);
                m_events.endCell();
            }
            m_events.endRow();
        }
        m_events.endTable();
    }

    // A paragraph is reported on reaching its mark, so the range has to end just after one.
    void paragraphs(int32_t from, int32_t to) {
        const QString& text = m_model.text();
        int32_t start = from;
        for (int32_t i = from; i < to; ++i) {
            const char16_t c = text[i].unicode();
            if (c != kParagraphMark && c != kCellMark)
                continue;
            paragraph(start, i);
            start = i + 1;
        }
    }

    // [start, mark) with the mark at `mark`.
    void paragraph(int32_t start, int32_t mark) {
        if (const auto at = m_at.find(start); at != m_at.end()) {
            for (const Anchor* a : at->second.blocks)
                m_events.blockAnchor(*a);
        }
        m_events.beginParagraph(m_model.formatAt(mark));
        const bool last = mark == m_model.length() - 1;
        int32_t p = start;
        // The mark's own position is visited for its events, and the loop then ends before the
        // mark could be sent as text.
        while (p <= mark) {
            if (const auto at = m_at.find(p); at != m_at.end())
                eventsAt(at->second);
            if (p == mark)
                break;
            // Up to the next event, format change or mark.
            const auto nextEvent = m_at.upper_bound(p);
            // The next event lies strictly after p and moveTo leaves p inside the current run, so
            // each pass advances. A bookmark on {2, 4} in "abcdef" of one format gives the pieces
            // "ab", "cd" and "ef".
            int32_t stop = mark;
            if (nextEvent != m_at.end())
                stop = std::min(stop, nextEvent->first);
            moveTo(p);
            stop = std::min(stop, m_runStart + m_model.runs()[m_run].length);
            const CharFormat& format = m_model.format(m_model.runs()[m_run].format);
            QStringView piece = QStringView(m_model.text()).mid(p, stop - p);
            // Picture characters carry their anchor; the character itself is not text.
            qsizetype from = 0;
            for (qsizetype i = 0; i < piece.size(); ++i) {
                if (piece[i].unicode() == kPictureMark) {
                    if (i > from)
                        m_events.text(piece.mid(from, i - from), format);
                    from = i + 1;
                }
            }
            if (piece.size() > from)
                m_events.text(piece.mid(from), format);
            p = stop;
        }
        // Markers ending at the very end of the text sit one past the last mark, where no
        // paragraph starts, so the last paragraph reports them before it closes.
        if (last) {
            if (const auto at = m_at.find(m_model.length()); at != m_at.end())
                eventsAt(at->second, false);
        }
        m_events.endParagraph();
    }

    // Ends come before starts, so {1, 4} closes before {4, 8} opens. A bookmark and a field on the
    // same span nest with the bookmark outside: it starts before the field and ends after it.
    void eventsAt(const At& at, bool withAnchors = true) {
        for (const Field* f : at.fieldEnds)
            m_events.fieldEnd(*f);
        for (const Bookmark* b : at.bookmarkEnds)
            m_events.bookmarkEnd(*b);
        if (withAnchors) {
            for (const Anchor* a : at.anchors)
                m_events.inlineAnchor(*a);
        }
        for (const Bookmark* b : at.bookmarkStarts)
            m_events.bookmarkStart(*b);
        for (const Bookmark* b : at.emptyBookmarks) {
            m_events.bookmarkStart(*b);
            m_events.bookmarkEnd(*b);
        }
        for (const Field* f : at.fieldStarts)
            m_events.fieldStart(*f);
        for (const Field* f : at.emptyFields) {
            m_events.fieldStart(*f);
            m_events.fieldEnd(*f);
        }
    }

    // The cursor only moves forward, so positions must be asked for in ascending order; blocks and
    // tables are visited in text order for that reason.
    void moveTo(int32_t p) {
        const auto& runs = m_model.runs();
        while (m_run < runs.size() && p >= m_runStart + runs[m_run].length) {
            m_runStart += runs[m_run].length;
            ++m_run;
        }
    }

    const DocumentModel& m_model;
    BodyEvents& m_events;
    std::map<int32_t, At> m_at;
    size_t m_run = 0;
    int32_t m_runStart = 0;
};

}  // namespace

void walkBody(const DocumentModel& model, BodyEvents& events) { Walker(model, events).run(); }

}  // namespace office
