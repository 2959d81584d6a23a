/*
 * Keeps a document as one string, a list of format runs that covers it, and markers (bookmarks,
 * fields, tables, anchors) that refer to it by position. An edit through replace opens an undo
 * step, records what it is about to remove and has rawReplace change text, runs and markers
 * together, so that positions keep matching. Formats and properties are interned and the runs
 * carry ids. A step saves a marker list only when it is first touched; undo plays the text records
 * backwards and then puts the saved lists back. A version number on the bookmark list tells the
 * name index when to rebuild.
 */
#include "office/documentmodel.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace office {

namespace {

constexpr size_t kUndoLimit = 100;
// A replacement of at least 1/kWholeTextShare of the text keeps the whole text for its undo.
constexpr int32_t kWholeTextShare = 2;

// The id `index` holds for `key`, else that of `value` appended to `values`.
template <class Value>
int32_t intern(std::vector<Value>& values, QHash<QByteArray, int32_t>& index, const QByteArray& key, const Value& value) {
    const auto found = index.constFind(key);
    if (found != index.cend())
        return *found;
    // Values are only appended, so ids given out earlier keep pointing at the same entry.
    values.push_back(value);
    const auto id = int32_t(values.size() - 1);
    index.insert(key, id);
    return id;
}

bool isMark(QChar c) { return c.unicode() == kParagraphMark || c.unicode() == kCellMark; }

// Copies the members one by one, six values of four bytes, so that padding bytes of the struct
// cannot make equal formats differ. A member missing from the key would make formats that differ
// only there share one id.
QByteArray formatKey(const CharFormat& f) {
    QByteArray key;
    key.reserve(24);
    for (int32_t v : {int32_t(f.hidden), f.underline, int32_t(f.smallCaps), f.color, f.runProperties, f.paragraphProperties})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    return key;
}

bool within(Span inner, Span outer) { return outer.start <= inner.start && inner.end <= outer.end; }

// Spans are half open. An empty range is a caret and meets the span that holds its position: {5,
// 9} meets {5, 5} but not {9, 9}. A range with content needs a common character, so {5, 9} and {9,
// 12} do not meet.
bool meets(Span a, Span range) {
    if (range.start == range.end)
        return a.start <= range.start && range.start < a.end;
    return a.start < range.end && range.start < a.end;
}

// Whether the edit moves, resizes or removes any of the spans.
template <class T>
bool spansChange(const std::vector<T>& list, const Edit& edit) {
    // adjustSpan answers nothing for a span the edit removes, and an empty optional differs from
    // any span, so removal counts as a change too.
    return std::any_of(list.begin(), list.end(),
                       [&](const T& item) { return adjustSpan(item.span, edit) != std::optional<Span>(item.span); });
}

// Keeps the items `adjust` keeps (it may change them), in their order, in one
// pass: a deletion of the text before a long document's end drops most of them.
template <class T, class Adjust>
void keepAdjusted(std::vector<T>& list, Adjust adjust) {
    // out is where the next kept item goes and never passes i, so nothing unread is overwritten.
    // The test for out != i avoids moving an item onto itself.
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!adjust(list[i]))
            continue;
        if (out != i)
            list[out] = std::move(list[i]);
        ++out;
    }
    list.erase(list.begin() + std::ptrdiff_t(out), list.end());
}

// Moves the markers of a list for an edit: `moved` answers where one goes (nothing when the edit
// removes it), `place` puts it there. When the undo step is to keep the list as it was (`taken`),
// it takes the list itself and only the markers that stay are copied back (a deletion of most of
// the text copies few).
template <class T, class Moved, class Place>
void moveMarkers(std::vector<T>& list, std::optional<std::vector<T>>* taken, Moved moved, Place place) {
    if (!taken) {
        keepAdjusted(list, [&](T& item) {
            const auto to = moved(item);
            if (to)
                place(item, *to);
            return to.has_value();
        });
        return;
    }
    *taken = std::move(list);
    // A moved-from vector has no promised content, so the list is set to a fresh one before it is
    // filled again.
    list = std::vector<T>();
    list.reserve((*taken)->size());
    for (const T& item : **taken) {
        if (const auto to = moved(item)) {
            list.push_back(item);
            place(list.back(), *to);
        }
    }
}

// Moves the markers on spans (bookmarks, fields).
template <class T>
void moveSpans(std::vector<T>& list, std::optional<std::vector<T>>* taken, const Edit& edit) {
    moveMarkers(
        list, taken, [&](const T& item) { return adjustSpan(item.span, edit); }, [](T& item, Span to) { item.span = to; });
}

}  // namespace

// The type number comes from the first word of the field code, whatever its case: " page \*
// MERGEFORMAT" is trimmed, cut to "page" and looked up as "PAGE", giving 33. The hyperlink flag
// wins over the code, and an unlisted or empty code gives -1.
int32_t Field::type() const {
    if (hyperlink)
        return 88;
    static const std::map<QString, int32_t> types = {
        {QStringLiteral("REF"), 3},      {QStringLiteral("SEQ"), 12},      {QStringLiteral("TOC"), 13},
        {QStringLiteral("DATE"), 31},    {QStringLiteral("TIME"), 32},     {QStringLiteral("PAGE"), 33},
        {QStringLiteral("PAGEREF"), 37}, {QStringLiteral("ASK"), 38},      {QStringLiteral("FILLIN"), 39},
        {QStringLiteral("MERGEFIELD"), 59}, {QStringLiteral("HYPERLINK"), 88}, {QStringLiteral("NUMPAGES"), 26},
    };
    const QString first = code.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    const auto found = types.find(first);
    return found == types.end() ? -1 : found->second;
}

// Entry 0 of each table is the default, so id 0 can be used without interning anything, as replace
// does for the paragraph properties of plain characters.
DocumentModel::DocumentModel() {
    m_formats.push_back(CharFormat());
    m_formatIndex.insert(formatKey(CharFormat()), 0);
    m_runProperties.emplace_back();
    m_runPropertiesIndex.insert(QByteArray(), 0);
    m_paragraphProperties.emplace_back();
}

// Out-of-range positions are clamped, and an end before the start becomes the start, so a reversed
// span gives an empty string.
QString DocumentModel::text(Span span) const {
    const int32_t s = std::clamp(span.start, 0, length());
    const int32_t e = std::clamp(span.end, s, length());
    return m_text.mid(s, e - s);
}

int32_t DocumentModel::internFormat(const CharFormat& format) {
    return intern(m_formats, m_formatIndex, formatKey(format), format);
}

int32_t DocumentModel::internRunProperties(const QByteArray& xml) {
    return intern(m_runProperties, m_runPropertiesIndex, xml, xml);
}

// Compares with each stored entry in turn instead of hashing, so the cost grows with the number of
// distinct properties. The reference may point into the table itself, as long as it is not used
// after the table grows.
int32_t DocumentModel::internParagraphProperties(const ParagraphProperties& properties) {
    for (size_t i = 0; i < m_paragraphProperties.size(); ++i) {
        if (m_paragraphProperties[i] == properties)
            return int32_t(i);
    }
    m_paragraphProperties.push_back(properties);
    return int32_t(m_paragraphProperties.size() - 1);
}

// The running totals of the run lengths, built on demand: lengths 3, 2 and 4 give 3, 5 and 9. They
// make the position lookups binary searches. Code that changes m_runs must either update them
// alongside, as splitAt and append do, or call runsChanged.
const std::vector<int32_t>& DocumentModel::runEnds() const {
    if (!m_runEndsValid) {
        m_runEnds.resize(m_runs.size());
        int32_t at = 0;
        for (size_t i = 0; i < m_runs.size(); ++i)
            m_runEnds[i] = at += m_runs[i].length;
        m_runEndsValid = true;
    }
    return m_runEnds;
}

// Finds the first run that ends after the position. With ends 3, 5 and 9, position 3 belongs to
// run 1, which starts at 5 - 2 = 3. At or past the end of the text the result is the number of
// runs and runStart the text length, so callers must check the index.
size_t DocumentModel::runAt(int32_t position, int32_t* runStart) const {
    const auto& ends = runEnds();
    const size_t i = size_t(std::upper_bound(ends.begin(), ends.end(), position) - ends.begin());
    if (runStart)
        *runStart = i < ends.size() ? ends[i] - m_runs[i].length : (ends.empty() ? 0 : ends.back());
    return i;
}

// A position past the end takes the format of the last run, and a model without runs gives the
// default format.
CharFormat DocumentModel::formatAt(int32_t position) const {
    const size_t i = runAt(position, nullptr);
    if (i < m_runs.size())
        return m_formats[size_t(m_runs[i].format)];
    return m_runs.empty() ? CharFormat() : m_formats[size_t(m_runs.back().format)];
}

// The one value the property has over the span, or kUndefined as soon as two runs disagree. An
// empty span is a caret and reads the character before it, or the first one at position 0.
int32_t DocumentModel::formatValue(Span span, const std::function<int32_t(const CharFormat&)>& property) const {
    if (span.end <= span.start)
        return property(formatAt(span.start > 0 ? span.start - 1 : 0));
    std::optional<int32_t> value;
    int32_t at = 0;
    for (size_t i = runAt(span.start, &at); i < m_runs.size(); ++i) {
        const Run& run = m_runs[i];
        const int32_t next = at + run.length;
        // Only runs that share a character with the span count; a run merely touching its edge
        // must not make the value undefined.
        if (next > span.start && at < span.end) {
            const int32_t v = property(m_formats[size_t(run.format)]);
            if (value && *value != v)
                return kUndefined;
            value = v;
        }
        if (next >= span.end)
            break;
        at = next;
    }
    return value.value_or(property(CharFormat()));
}

// Makes a run boundary at the position and returns the index of the run starting there, or the
// number of runs at the end of the text. With ends 3, 5 and 9, position 4 cuts run 1 into two runs
// of one character, the ends become 3, 4, 5, 9 and the result is 2.
size_t DocumentModel::splitAt(int32_t position) {
    // The first run ending at or after the position: it starts there, holds it, or ends there
    // (then the next starts there).
    const auto& ends = runEnds();
    const size_t i = size_t(std::lower_bound(ends.begin(), ends.end(), position) - ends.begin());
    if (i == m_runs.size())
        return i;
    const int32_t next = ends[i];
    const int32_t at = next - m_runs[i].length;
    if (at == position)
        return i;
    if (position >= next)
        return i + 1;
    // The tail is built before the insertion and the stored ends get the same cut, so they stay
    // valid and the next split does not have to total all runs again.
    const Run tail{next - position, m_runs[i].format};
    m_runs[i].length = position - at;
    m_runs.insert(m_runs.begin() + std::ptrdiff_t(i) + 1, tail);
    m_runEnds.insert(m_runEnds.begin() + std::ptrdiff_t(i), position);
    return i + 1;
}

// Copies the runs of a range with the outer ones cut to fit, leaving the model unsplit. Lengths 3,
// 2 and 4 sliced from 1 to 4 give runs of 2 and 1. The lengths add up to the range, which undo
// relies on to find its end.
std::vector<Run> DocumentModel::slice(int32_t start, int32_t end) const {
    std::vector<Run> out;
    int32_t at = 0;
    for (size_t i = runAt(start, &at); i < m_runs.size(); ++i) {
        const Run& run = m_runs[i];
        const int32_t next = at + run.length;
        const int32_t s = std::max(at, start), e = std::min(next, end);
        if (s < e)
            out.push_back({e - s, run.format});
        if (next >= end)
            break;
        at = next;
    }
    return out;
}

// Joins neighbours of equal format and drops empty runs within [from, to), compacting in place.
// Runs outside the window are not compared, so it must include the neighbours of whatever changed.
void DocumentModel::mergeRuns(size_t from, size_t to) {
    to = std::min(to, m_runs.size());
    if (to <= from)
        return;
    size_t out = from;
    for (size_t i = from; i < to; ++i) {
        if (m_runs[i].length == 0)
            continue;
        if (out > from && m_runs[out - 1].format == m_runs[i].format)
            m_runs[out - 1].length += m_runs[i].length;
        else
            m_runs[out++] = m_runs[i];
    }
    m_runs.erase(m_runs.begin() + std::ptrdiff_t(out), m_runs.begin() + std::ptrdiff_t(to));
    runsChanged();
}

// Adds text at the end without an undo record and without moving markers, which suits building a
// document rather than editing one.
void DocumentModel::append(QStringView text, const CharFormat& format) {
    if (text.isEmpty())
        return;
    const int32_t id = internFormat(format);
    m_text.append(text);
    const bool joins = !m_runs.empty() && m_runs.back().format == id;
    if (joins)
        m_runs.back().length += int32_t(text.size());
    else
        m_runs.push_back({int32_t(text.size()), id});
    // A document read run by run keeps its ends as it grows.
    if (m_runEndsValid && joins)
        m_runEnds.back() = length();
    else if (m_runEndsValid)
        m_runEnds.push_back(length());
    ++m_version;
    ++m_placesVersion;
}

DocumentModel::Step::Step(DocumentModel& model) : m_model(model) { ++m_model.m_stepDepth; }

// Steps nest, and only the outermost one closes the undo step. That is how convertNumbersToText,
// with its many calls to setFormat, is undone in one go.
DocumentModel::Step::~Step() {
    if (--m_model.m_stepDepth == 0)
        m_model.m_stepOpen = false;
}

// Must run before the change, because what is saved later goes into m_undo.back(). Inside a Step
// only the first call adds an entry and the rest share it; outside, each call adds its own. When
// 100 entries are held, the oldest is dropped.
void DocumentModel::beginChange() {
    m_capturing = m_recording;
    if (!m_recording)
        return;
    if (m_stepDepth > 0) {
        if (m_stepOpen)
            return;
        m_stepOpen = true;
    }
    if (m_undo.size() >= kUndoLimit)
        m_undo.pop_front();
    m_undo.emplace_back();
}

// Only the first change of a list within a step saves it. A later copy would hold a half-changed
// state, and undo would restore that instead of the list before the step.
template <class Marker>
void DocumentModel::keep(std::optional<std::vector<Marker>> UndoStep::*slot, const std::vector<Marker>& markers) {
    if (m_capturing && !m_undo.empty() && !(m_undo.back().*slot))
        m_undo.back().*slot = markers;
}

// Returns the empty slot of the current step for the caller to fill by moving, or null when
// nothing is to be saved: not recording, undoing, or already saved. The pointer goes into m_undo,
// so it must be used before another step is added.
template <class Marker>
std::optional<std::vector<Marker>>* DocumentModel::untaken(std::optional<std::vector<Marker>> UndoStep::*slot) {
    if (m_capturing && !m_undo.empty() && !(m_undo.back().*slot))
        return &(m_undo.back().*slot);
    return nullptr;
}

// The version is saved along with the list so that undo can tell whether the name index was made
// for that very list.
void DocumentModel::keepBookmarks() {
    if (m_capturing && !m_undo.empty() && !m_undo.back().bookmarks) {
        m_undo.back().bookmarks = m_markers.bookmarks;
        m_undo.back().bookmarkListVersion = m_bookmarkListVersion;
    }
}

void DocumentModel::rawReplace(int32_t start, int32_t end, QStringView text, const std::vector<Run>& runs) {
    if (m_text.isDetached()) {
        // A removal at the start moves where the text begins and an insertion there uses that
        // room again; neither moves the rest.
        if (text.isEmpty())
            m_text.remove(start, end - start);
        else if (start == end)
            m_text.insert(start, text.data(), text.size());
        else
            m_text.replace(start, end - start, text.data(), text.size());
    } else {
        // Shared (an undo step keeps it whole): only the parts that stay are copied.
        QString next;
        // Room for exactly what remains plus the new text: 10 characters with 6 replaced by 2 need
        // 10 - 6 + 2 = 6.
        next.reserve(length() - (end - start) + text.size());
        next.append(QStringView(m_text).first(start)).append(text).append(QStringView(m_text).sliced(end));
        m_text = std::move(next);
    }
    // The text is already new here while the runs still have their old lengths, which is all
    // splitAt looks at. The end is split second, so that its index counts the run the first split
    // may have added.
    const size_t first = splitAt(start);
    const size_t last = splitAt(end);
    m_runs.erase(m_runs.begin() + std::ptrdiff_t(first), m_runs.begin() + std::ptrdiff_t(last));
    m_runs.insert(m_runs.begin() + std::ptrdiff_t(first), runs.begin(), runs.end());
    // The window takes in one run on either side: with first = 4 and two new runs it is runs 3 to
    // 6, the outer two being the old neighbours.
    runsChanged();
    // The runs were merged: only the new ones and their neighbours can join.
    mergeRuns(first > 0 ? first - 1 : 0, first + runs.size() + 1);
    // Comes after the text has changed, but the edit is given in old positions: what stood from
    // start to end is now text.size() characters.
    adjustMarkers({start, end, int32_t(text.size())});
    ++m_version;
    ++m_placesVersion;
}

void DocumentModel::adjustMarkers(const Edit& edit) {
    // An undo that puts a kind back whole leaves it alone while it edits the text.
    const size_t bookmarks = m_markers.bookmarks.size();
    if (!m_restoring.bookmarks && spansChange(m_markers.bookmarks, edit)) {
        // Read before the version can go up below, because the list being saved belongs to the old
        // number.
        const uint64_t listVersion = m_bookmarkListVersion;
        auto* taken = untaken(&UndoStep::bookmarks);
        moveSpans(m_markers.bookmarks, taken, edit);
        if (taken)
            m_undo.back().bookmarkListVersion = listVersion;
    }
    // The name index maps names to places in the list. Spans that only move leave those places
    // alone, so the index is outdated only when a bookmark is gone.
    if (m_markers.bookmarks.size() != bookmarks)
        ++m_bookmarkListVersion;
    if (!m_restoring.fields && spansChange(m_markers.fields, edit)) {
        moveSpans(m_markers.fields, untaken(&UndoStep::fields), edit);
        // The edit may have stretched or shrunk fields, and fieldsNear needs the current longest
        // length.
        measureFields();
    }
    auto& tables = m_markers.tables;
    if (!m_restoring.tables) {
        // The list is saved for undo only if some cell really changes; otherwise the pass runs in
        // place and copies nothing.
        const bool change = std::any_of(tables.begin(), tables.end(), [&](const Table& t) { return spansChange(t.cells, edit); });
        moveMarkers(
            tables, change ? untaken(&UndoStep::tables) : nullptr,
            [&](const Table& table) -> std::optional<bool> {
                // A table lives only as long as all its cells do. Losing a single cell removes the
                // whole table, which is why replace holds back the cell marks of tables it does
                // not delete. The check also lets the step below dereference adjustSpan without a
                // test.
                const bool stays = std::all_of(table.cells.begin(), table.cells.end(),
                                               [&](const TableCell& cell) { return adjustSpan(cell.span, edit).has_value(); });
                return stays ? std::optional<bool>(true) : std::nullopt;
            },
            [&](Table& table, bool) {
                for (TableCell& cell : table.cells)
                    cell.span = *adjustSpan(cell.span, edit);
            });
    }
    auto& anchors = m_markers.anchors;
    if (!m_restoring.anchors) {
        const bool change = std::any_of(anchors.begin(), anchors.end(), [&](const Anchor& a) {
            // Anchors have a position and a width instead of a span, so they move by adjustPoint;
            // no answer means the edit removes the anchor.
            return adjustPoint(a.position, a.width(), edit) != std::optional<int32_t>(a.position);
        });
        moveMarkers(
            anchors, change ? untaken(&UndoStep::anchors) : nullptr,
            [&](const Anchor& anchor) { return adjustPoint(anchor.position, anchor.width(), edit); },
            [](Anchor& anchor, int32_t to) { anchor.position = to; });
    }
    // Live spans follow undo edits too, because no undo step keeps them: undo moves them along but
    // does not restore their former values.
    for (LiveSpan* live : m_live)
        live->span = adjustLiveSpan(live->span, edit);
}

// Replaces the text of a span, keeping marks that hold the structure together, and returns where
// the new text stands. Empty text deletes and an empty span inserts. The ends may come in either
// order: {9, 4} is handled as {4, 9}.
Span DocumentModel::replace(Span span, QStringView text, std::optional<CharFormat> format) {
    const int32_t s = std::clamp(std::min(span.start, span.end), 0, length());
    const int32_t e = std::clamp(std::max(span.start, span.end), s, length());
    Step step(*this);
    beginChange();

    // Tables wholly inside the replaced text go with it; the cell marks of
    // the others stay, as does the last paragraph mark.
    std::vector<int32_t> kept;
    if (s < e) {
        auto& tables = m_markers.tables;
        const auto stays = [&](const Table& t) { return !within(t.span(), {s, e}); };
        // The saved list has to be the one before this removal, so the tables are taken now, ahead
        // of the changes rawReplace makes.
        if (!std::all_of(tables.begin(), tables.end(), stays))
            moveMarkers(
                tables, untaken(&UndoStep::tables),
                [&](const Table& t) { return stays(t) ? std::optional<bool>(true) : std::nullopt; }, [](Table&, bool) {});
        for (const Table& t : tables) {
            for (const TableCell& cell : t.cells) {
                // A cell's last position is its mark, hence end - 1.
                if (cell.span.end - 1 >= s && cell.span.end - 1 < e)
                    kept.push_back(cell.span.end - 1);
            }
        }
        if (e == length() && m_text.back().unicode() == kParagraphMark)
            kept.push_back(e - 1);
        // Tables need not stand in text order, and a position may be listed twice. Either would
        // give the loop below a piece that ends before it starts.
        std::sort(kept.begin(), kept.end());
        kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    }
    // The kept marks cut the span into pieces to delete. For 2 to 9 with marks at 4 and 8 kept,
    // the pieces are {2, 4}, {5, 8} and the empty {9, 9}. There is at least one piece, so front()
    // is valid.
    std::vector<Span> pieces;
    int32_t from = s;
    for (int32_t k : kept) {
        pieces.push_back({from, k});
        from = k + 1;
    }
    pieces.push_back({from, e});

    // Format of the new characters.
    CharFormat base;
    // Without a given format the new text continues the character before it. After a mark it
    // belongs to a new paragraph or cell, so it takes the format of what follows the replaced
    // piece, and only at the end of the text that of the mark before. An empty document leaves the
    // default.
    if (format) {
        base = *format;
    } else if (s > 0 && !isMark(m_text[s - 1])) {
        base = formatAt(s - 1);
    } else if (pieces.front().end < length()) {
        base = formatAt(pieces.front().end);
    } else if (s > 0) {
        base = formatAt(s - 1);
    }
    // New paragraph marks copy the paragraph properties of the next mark that stays, so a
    // paragraph split in two looks alike on both sides. Id 0 is the default when no mark follows.
    const int32_t markProperties = [&] {
        for (int32_t i = pieces.front().end; i < length(); ++i) {
            if (isMark(m_text[i]))
                return formatAt(i).paragraphProperties;
        }
        return 0;
    }();

    // Has to run before the matching rawReplace, since it reads the text about to go. In a text of
    // 10 characters a piece of 5 is kept as the whole text (2 * 5 >= 10), a piece of 4 as just its
    // own characters and runs.
    auto record = [&](int32_t start, int32_t end, int32_t newLength) {
        if (!m_recording)
            return;
        // Most of the text replaced: the step shares the whole text (and copies the runs) rather
        // than copying the part replaced, and its undo puts them back as they were.
        if (kWholeTextShare * (end - start) >= length())
            m_undo.back().replacements.push_back({start, m_text, m_runs, newLength, true});
        else
            m_undo.back().replacements.push_back({start, m_text.mid(start, end - start), slice(start, end), newLength});
    };
    // Goes from the last piece to the second, so that a deletion does not shift the pieces still
    // to come. The first is left out because it receives the new text.
    for (size_t i = pieces.size(); i-- > 1;) {
        if (pieces[i].start < pieces[i].end) {
            record(pieces[i].start, pieces[i].end, 0);
            rawReplace(pieces[i].start, pieces[i].end, {}, {});
        }
    }
    // Only marks carry paragraph properties. Other characters get id 0, so that runs of the same
    // look can join across paragraphs with different properties.
    std::vector<Run> runs;
    CharFormat plain = base;
    plain.paragraphProperties = 0;
    CharFormat mark = base;
    mark.paragraphProperties = markProperties;
    const int32_t plainId = internFormat(plain), markId = internFormat(mark);
    // Groups neighbouring characters of equal format: "ab", a paragraph mark and "c" become runs
    // of 2, 1 and 1 if the two formats differ. The lengths must add up to the text, or the runs
    // would no longer cover it.
    for (QChar c : text) {
        const int32_t id = c.unicode() == kParagraphMark ? markId : plainId;
        if (!runs.empty() && runs.back().format == id)
            ++runs.back().length;
        else
            runs.push_back({1, id});
    }
    record(pieces.front().start, pieces.front().end, int32_t(text.size()));
    rawReplace(pieces.front().start, pieces.front().end, text, runs);
    return {s, s + int32_t(text.size())};
}

// Applies the change once to each run in the span, not to each character. An empty or reversed
// span does nothing and leaves no undo step.
void DocumentModel::setFormat(Span span, const std::function<void(CharFormat&)>& change) {
    const int32_t s = std::clamp(span.start, 0, length());
    const int32_t e = std::clamp(span.end, s, length());
    if (s == e)
        return;
    Step step(*this);
    beginChange();
    // A length of -1 marks a record of formatting only, which undo treats apart; its old text is
    // empty because no text changes.
    if (m_recording)
        m_undo.back().replacements.push_back({s, QString(), slice(s, e), -1});
    const size_t first = splitAt(s);
    const size_t last = splitAt(e);
    for (size_t i = first; i < last; ++i) {
        // Works on a copy: internFormat may grow m_formats, which would invalidate a reference
        // into it.
        CharFormat f = m_formats[size_t(m_runs[i].format)];
        change(f);
        m_runs[i].format = internFormat(f);
    }
    mergeRuns(0, m_runs.size());
    ++m_version;
}

// Takes back up to the given number of steps. If they run out it returns false, but the steps
// already undone stay undone.
bool DocumentModel::undo(int32_t times) {
    for (int32_t n = 0; n < times; ++n) {
        if (m_undo.empty())
            return false;
        UndoStep step = std::move(m_undo.back());
        m_undo.pop_back();
        // With capturing off, the edits made while undoing do not save marker lists into the step
        // before this one.
        m_capturing = false;
        // Lists the step saved are put back whole at the end, so adjustMarkers leaves them alone.
        // Lists it did not save must still follow the text.
        m_restoring = {step.bookmarks.has_value(), step.fields.has_value(), step.tables.has_value(), step.anchors.has_value()};
        // Backwards, because each record's position is valid only for the text as it was right
        // after that change.
        for (auto r = step.replacements.rbegin(); r != step.replacements.rend(); ++r) {
            if (r->newLength < 0) {  // formatting only
                // Formatting leaves the text length alone, so the old runs add up to the stretch
                // to restore.
                int32_t end = r->start;
                for (const Run& run : r->oldRuns)
                    end += run.length;
                const size_t first = splitAt(r->start);
                const size_t last = splitAt(end);
                m_runs.erase(m_runs.begin() + std::ptrdiff_t(first), m_runs.begin() + std::ptrdiff_t(last));
                m_runs.insert(m_runs.begin() + std::ptrdiff_t(first), r->oldRuns.begin(), r->oldRuns.end());
                runsChanged();
                mergeRuns(0, m_runs.size());
            } else if (r->whole) {
                // The length of the old piece is not stored but worked out: an old text of 10, a
                // present one of 6 and an insertion of 2 give 10 - (6 - 2) = 6 characters
                // replaced.
                const int32_t replaced = int32_t(r->oldText.size()) - (length() - r->newLength);
                m_text = std::move(r->oldText);
                m_runs = std::move(r->oldRuns);
                runsChanged();
                // Text and runs are already back, so this only moves the live spans and the
                // markers the step did not save.
                adjustMarkers({r->start, r->start + r->newLength, replaced});
                ++m_version;
                ++m_placesVersion;
            } else {
                rawReplace(r->start, r->start + r->newLength, r->oldText, r->oldRuns);
            }
        }
        m_restoring = {};
        // The name index made for the list the step restores (or, when the step left the
        // bookmarks alone, for the list as it is) serves again: a long deletion undone does not
        // index a thousand names anew.
        const bool indexHolds = m_indexedVersion == (step.bookmarks ? step.bookmarkListVersion : m_bookmarkListVersion);
        if (step.bookmarks)
            m_markers.bookmarks = std::move(*step.bookmarks);
        if (step.fields) {
            m_markers.fields = std::move(*step.fields);
            measureFields();
        }
        // Comes after the saved list is restored: if a field was added first and the list saved
        // later in the same step, that list still contains the added field.
        if (!step.addedFields.empty()) {
            const auto added = [&](const Field& f) {
                return std::find(step.addedFields.begin(), step.addedFields.end(), f.id) != step.addedFields.end();
            };
            m_markers.fields.erase(std::remove_if(m_markers.fields.begin(), m_markers.fields.end(), added), m_markers.fields.end());
        }
        if (step.tables)
            m_markers.tables = std::move(*step.tables);
        if (step.anchors)
            m_markers.anchors = std::move(*step.anchors);
        ++m_version;
        ++m_placesVersion;
        ++m_bookmarkListVersion;
        // Example: the index was made at version 7, and a deletion took the list to 8 with no
        // lookup since. The step holds 7, so the restored list fits the index, and both are set to
        // the new version 9.
        if (indexHolds)
            m_indexedVersion = m_bookmarkListVersion;
    }
    return true;
}

// Looks names up without regard to case and returns the place in the list, or -1. The index is
// rebuilt only when the list version has moved on since it was made.
int32_t DocumentModel::bookmarkIndex(QStringView name) const {
    if (m_indexedVersion != m_bookmarkListVersion) {
        m_bookmarkIndex.clear();
        m_bookmarkIndex.reserve(qsizetype(m_markers.bookmarks.size()));
        for (size_t i = 0; i < m_markers.bookmarks.size(); ++i) {
            const Bookmark& b = m_markers.bookmarks[i];
            // Folded names are kept by bookmark id, so a rebuild does not fold them all again.
            // This relies on a bookmark keeping its name for life.
            auto folded = m_foldedNames.find(b.id);
            if (folded == m_foldedNames.end())
                folded = m_foldedNames.insert(b.id, b.name.toCaseFolded());
            m_bookmarkIndex.insert(*folded, int32_t(i));
        }
        m_indexedVersion = m_bookmarkListVersion;
    }
    return m_bookmarkIndex.value(name.toString().toCaseFolded(), -1);
}

const Bookmark* DocumentModel::findBookmark(QStringView name) const {
    const int32_t i = bookmarkIndex(name);
    // Points into the list, so it holds only until bookmarks are added, moved or removed.
    return i < 0 ? nullptr : &m_markers.bookmarks[size_t(i)];
}

const Bookmark* DocumentModel::bookmark(uint64_t id) const {
    // The list stands in the order of the ids: a new bookmark goes last with the next id, and
    // removals and undo keep the order. A miss is looked for in the whole list.
    const auto& list = m_markers.bookmarks;
    const auto at = std::lower_bound(list.begin(), list.end(), id, [](const Bookmark& b, uint64_t key) { return b.id < key; });
    if (at != list.end() && at->id == id)
        return &*at;
    for (const Bookmark& b : list) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

// A name already in use, in whatever case, moves the existing bookmark and keeps its id; otherwise
// a new one is added at the end, where the order by id wants it.
uint64_t DocumentModel::setBookmark(const QString& name, Span span) {
    Step step(*this);
    beginChange();
    ++m_version;
    ++m_placesVersion;
    // Has to come before the lookup and the change, as undo needs the list and version as they are
    // now.
    keepBookmarks();
    if (const int32_t i = bookmarkIndex(name); i >= 0) {
        m_markers.bookmarks[size_t(i)].span = span;
        return m_markers.bookmarks[size_t(i)].id;
    }
    const uint64_t id = nextId();
    m_markers.bookmarks.push_back({id, name, span});
    // The index (current after the lookup above) takes the new name too.
    m_bookmarkIndex.insert(name.toCaseFolded(), int32_t(m_markers.bookmarks.size() - 1));
    // Raising both versions together keeps the index current, so adding many bookmarks in a row
    // does not rebuild it each time.
    m_indexedVersion = ++m_bookmarkListVersion;
    return id;
}

void DocumentModel::removeBookmark(uint64_t id) {
    Step step(*this);
    beginChange();
    ++m_version;
    ++m_placesVersion;
    keepBookmarks();
    auto& list = m_markers.bookmarks;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Bookmark& b) { return b.id == id; }), list.end());
    // The bookmarks after the removed one have moved up a place, so the index must be made anew at
    // the next lookup.
    ++m_bookmarkListVersion;
}

void DocumentModel::measureFields() {
    m_longestField = 0;
    for (const Field& f : m_markers.fields)
        m_longestField = std::max(m_longestField, f.span.length());
}

// Narrows the fields to those that could touch the span; the caller still has to test each. With a
// longest field of 10 and the span {50, 60}, starts from 40 to 60 qualify, since a field starting
// at 39 ends by 49. But {40, 42} is returned as well. The result views the list and ends with its
// next change.
std::span<const Field> DocumentModel::fieldsNear(Span span) const {
    // Edits move starts in their order (none passes another) and a field is inserted at its
    // place, so the list stays ordered by start.
    const auto& list = m_markers.fields;
    const auto first = std::lower_bound(list.begin(), list.end(), span.start - m_longestField,
                                        [](const Field& f, int32_t s) { return f.span.start < s; });
    const auto last = std::upper_bound(first, list.end(), span.end, [](int32_t e, const Field& f) { return e < f.span.start; });
    return {first, last};
}

const Field* DocumentModel::field(uint64_t id) const {
    // The field last found or added first (a field object's members one after another); fields
    // added in text order stand in the order of their ids too; else a scan.
    const auto& list = m_markers.fields;
    // The hint is only an index and may be out of date after edits, so both its range and the id
    // are checked before it is believed.
    if (m_fieldHint < list.size() && list[m_fieldHint].id == id)
        return &list[m_fieldHint];
    auto at = std::lower_bound(list.begin(), list.end(), id, [](const Field& f, uint64_t key) { return f.id < key; });
    if (at == list.end() || at->id != id)
        at = std::find_if(list.begin(), list.end(), [id](const Field& f) { return f.id == id; });
    if (at == list.end())
        return nullptr;
    m_fieldHint = size_t(at - list.begin());
    return &*at;
}

uint64_t DocumentModel::addField(Field field) {
    Step step(*this);
    beginChange();
    ++m_version;
    if (field.id == 0)
        field.id = nextId();
    // Noting the id is enough to undo an added field and avoids copying the list. If the step has
    // already saved the list, restoring it drops the field anyway.
    if (m_capturing && !m_undo.empty() && !m_undo.back().fields)
        m_undo.back().addedFields.push_back(field.id);
    m_longestField = std::max(m_longestField, field.span.length());
    // Goes behind fields with the same start, keeping the list ordered by start as fieldsNear
    // requires.
    const auto at = std::upper_bound(m_markers.fields.begin(), m_markers.fields.end(), field.span.start,
                                     [](int32_t s, const Field& f) { return s < f.span.start; });
    m_fieldHint = size_t(m_markers.fields.insert(at, field) - m_markers.fields.begin());
    return field.id;
}

void DocumentModel::changeField(uint64_t id, const std::function<void(Field&)>& change) {
    Step step(*this);
    beginChange();
    ++m_version;
    keep(&UndoStep::fields, m_markers.fields);
    for (Field& f : m_markers.fields) {
        if (f.id == id) {
            // The callback cannot move a field: its span is put back, because the order of the
            // list and m_longestField depend on it.
            const Span kept = f.span;
            change(f);
            f.span = kept;
        }
    }
}

template <class Marker>
uint64_t DocumentModel::appendMarker(std::vector<Marker>& markers, Marker marker) {
    // Id 0 asks for a new id; a marker that brings its own keeps it.
    if (marker.id == 0)
        marker.id = nextId();
    markers.push_back(std::move(marker));
    ++m_version;
    return markers.back().id;
}

uint64_t DocumentModel::addTable(Table table) { return appendMarker(m_markers.tables, std::move(table)); }

uint64_t DocumentModel::addAnchor(Anchor anchor) { return appendMarker(m_markers.anchors, std::move(anchor)); }

// The paragraphs the range touches, each with its mark, starting with the whole one that holds
// range.start. Text after the last mark is not returned.
std::vector<Span> DocumentModel::paragraphs(Span range) const {
    std::vector<Span> out;
    int32_t start = 0;
    for (int32_t i = range.start - 1; i >= 0; --i) {
        if (isMark(m_text[i])) {
            start = i + 1;
            break;
        }
    }
    for (int32_t i = start; i < length(); ++i) {
        if (!isMark(m_text[i]))
            continue;
        const Span p{start, i + 1};
        // With marks at 4 and 9, {2, 5} gives only {0, 5}, because the next paragraph starts at
        // the range's end. The first condition lets a caret at {5, 5} still get {5, 10}.
        if (p.start > range.start && p.start >= range.end)
            break;
        out.push_back(p);
        start = i + 1;
    }
    return out;
}

// 1 for an outermost table, plus one for each table that contains it. Each call goes through all
// tables.
int32_t DocumentModel::nestingLevel(const Table& table) const {
    int32_t level = 1;
    for (const Table& other : m_markers.tables) {
        if (other.id != table.id && within(table.span(), other.span()))
            ++level;
    }
    return level;
}

// The tables at the deepest level that still describes the span. It goes down a level only while
// there is a single table, one cell of it holds the whole span, and a table inside that cell meets
// the span. A caret in a nested table gives the nested one; a selection across two outer cells
// gives the outer one.
std::vector<const Table*> DocumentModel::tablesAt(Span span) const {
    int32_t level = 1;
    std::optional<Span> container;
    for (;;) {
        std::vector<const Table*> found;
        for (const Table& t : m_markers.tables) {
            if (meets(t.span(), span) && (!container || within(t.span(), *container)) && nestingLevel(t) == level)
                found.push_back(&t);
        }
        std::sort(found.begin(), found.end(), [](const Table* a, const Table* b) { return a->span().start < b->span().start; });
        if (found.size() != 1)
            return found;
        const Table* only = found.front();
        const auto cell = std::find_if(only->cells.begin(), only->cells.end(),
                                       [&](const TableCell& c) { return within(span, c.span); });
        if (cell == only->cells.end())
            return found;
        const bool deeper = std::any_of(m_markers.tables.begin(), m_markers.tables.end(), [&](const Table& t) {
            return within(t.span(), cell->span) && meets(t.span(), span) && nestingLevel(t) == level + 1;
        });
        if (!deeper)
            return found;
        container = cell->span;
        ++level;
    }
}

// Turns automatic list numbers into typed text. The first pass counts and words all numbers while
// the text is untouched; the second changes the document.
void DocumentModel::convertNumbersToText(const std::function<QString(int32_t, int32_t, int32_t)>& numberText) {
    struct Numbered {
        int32_t start;
        int32_t mark;
        QString text;
    };
    std::vector<Numbered> numbered;
    std::map<std::pair<int32_t, int32_t>, int32_t> counters;
    // The paragraphs come in order: one walk over the runs finds each mark's format.
    size_t run = 0;
    int32_t runStart = 0;
    for (const Span& p : paragraphs({0, length()})) {
        while (run + 1 < m_runs.size() && p.end - 1 >= runStart + m_runs[run].length)
            runStart += m_runs[run++].length;
        const CharFormat mark = m_runs.empty() ? CharFormat() : m_formats[size_t(m_runs[run].format)];
        const ParagraphProperties& props = paragraphProperties(mark.paragraphProperties);
        if (props.listId <= 0)
            continue;
        // A paragraph restarts the deeper levels of its own list and leaves other lists alone.
        // Levels 0, 1, 1, 0, 1 in turn get the ordinals 1, 1, 2, 2, 1.
        for (auto it = counters.begin(); it != counters.end();) {
            it = (it->first.first == props.listId && it->first.second > props.listLevel) ? counters.erase(it) : std::next(it);
        }
        const int32_t ordinal = ++counters[{props.listId, props.listLevel}];
        numbered.push_back({p.start, p.end - 1, numberText(props.listId, props.listLevel, ordinal)});
    }
    if (numbered.empty())
        return;
    Step step(*this);
    static const QRegularExpression numPr(QStringLiteral("<w:numPr\\b.*?</w:numPr>|<w:numPr\\b[^>]*/>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // From the last paragraph to the first, so the inserted text does not shift the positions
    // noted for those still to do.
    for (auto it = numbered.rbegin(); it != numbered.rend(); ++it) {
        const int32_t id = formatAt(it->mark).paragraphProperties;
        // A copy, since interning the result may move the table it came from.
        ParagraphProperties plain = paragraphProperties(id);
        plain.listId = 0;
        plain.listLevel = 0;
        // The list is named both in the parsed members and in the raw XML, so it is taken out of
        // both.
        plain.xml = QString::fromUtf8(plain.xml).remove(numPr).toUtf8();
        const int32_t plainId = internParagraphProperties(plain);
        // The mark is changed before the number is inserted, because the insertion at the
        // paragraph's start would push the mark away from its noted position.
        setFormat({it->mark, it->mark + 1}, [plainId](CharFormat& f) { f.paragraphProperties = plainId; });
        if (!it->text.isEmpty())
            insert(it->start, QString(it->text + QLatin1Char('\t')));
    }
}

// The model keeps the bare pointer and writes through it on each edit, so a span must be detached
// before it is destroyed.
void DocumentModel::attach(LiveSpan* span) { m_live.push_back(span); }

void DocumentModel::detach(LiveSpan* span) { m_live.erase(std::remove(m_live.begin(), m_live.end(), span), m_live.end()); }

}  // namespace office
