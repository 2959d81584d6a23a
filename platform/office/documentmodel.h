#pragma once

// The content of a word-processing document as positions: UTF-16 text in
// which 13 ends a paragraph and 7 ends a table cell (one position each), 1
// stands for an inline picture; character formatting in runs; bookmarks,
// fields, tables, anchored objects and live ranges on positions, all moved
// by one set of rules (spanrules.h). Every change is undoable.

#include "office/spanrules.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace office {

inline constexpr char16_t kParagraphMark = 13;
inline constexpr char16_t kCellMark = 7;
inline constexpr char16_t kPictureMark = 1;
// What a formatting query answers for a range of mixed values.
inline constexpr int32_t kUndefined = 9999999;
inline constexpr int32_t kColorAutomatic = -16777216;

struct CharFormat {
    bool hidden = false;
    int32_t underline = 0;
    bool smallCaps = false;
    int32_t color = kColorAutomatic;  // 0x00BBGGRR, or automatic
    int32_t runProperties = 0;        // other run properties kept as they were read (0: none)
    int32_t paragraphProperties = 0;  // on paragraph and cell marks: the paragraph's properties (0: none)
    bool operator==(const CharFormat&) const = default;
};

// A paragraph's properties as read, and the list it belongs to.
struct ParagraphProperties {
    QByteArray xml;    // the whole w:pPr element, or empty
    int32_t listId = 0;  // w:numId, 0 = no list
    int32_t listLevel = 0;
    bool operator==(const ParagraphProperties&) const = default;
};

struct Bookmark {
    uint64_t id = 0;
    QString name;
    Span span;
};

struct Field {
    uint64_t id = 0;
    Span span;  // the result
    QString code;
    bool locked = false;
    // Hyperlinks (fields of type HYPERLINK).
    bool hyperlink = false;
    QString address, subAddress, screenTip, target;
    int32_t type() const;
};

struct TableCell {
    Span span;  // the cell's text with its end mark
    QByteArray properties;  // w:tcPr
};

struct Table {
    uint64_t id = 0;
    std::vector<TableCell> cells;
    std::vector<int32_t> rowCellCounts;
    std::vector<QByteArray> rowProperties;  // w:trPr per row
    QByteArray properties;                  // w:tblPr and w:tblGrid
    Span span() const { return {cells.front().span.start, cells.back().span.end}; }
};

enum class AnchorKind { InlinePicture, FloatingShape, Comment, Footnote, Subdocument, Other };

// An object on a position: an inline picture (on its character 1, width 1),
// or a marker of width 0 (a floating shape's anchor, a comment or footnote
// reference, an element kept as it was read).
struct Anchor {
    uint64_t id = 0;
    AnchorKind kind = AnchorKind::Other;
    int32_t position = 0;
    bool block = false;   // stands between paragraphs, not inside one
    QByteArray xml;       // the element as read, written back unchanged
    QString imagePart;    // pictures: the package part holding the image
    int32_t width() const { return kind == AnchorKind::InlinePicture ? 1 : 0; }
};

// Everything on positions; an undo step keeps each kind as it was before the step first
// changed it.
struct Markers {
    std::vector<Bookmark> bookmarks;
    std::vector<Field> fields;
    std::vector<Table> tables;
    std::vector<Anchor> anchors;
};

struct Run {
    int32_t length = 0;
    int32_t format = 0;  // index into the format table
};

// A range a caller holds (Range objects): moved by every edit, never removed.
struct LiveSpan {
    Span span;
};

class DocumentModel {
public:
    DocumentModel();
    DocumentModel(const DocumentModel&) = delete;
    DocumentModel& operator=(const DocumentModel&) = delete;

    const QString& text() const { return m_text; }
    int32_t length() const { return int32_t(m_text.size()); }
    QString text(Span span) const;
    // Bumped by every change (collections cache on it).
    uint64_t version() const { return m_version; }
    // Bumped when the text or the bookmarks change, not by formatting or other markers alone
    // (what a list of bookmarks by place, and a range's span, can follow).
    uint64_t placesVersion() const { return m_placesVersion; }

    // Formatting.
    CharFormat formatAt(int32_t position) const;
    const std::vector<Run>& runs() const { return m_runs; }
    // The first run ending after `position` (runs().size() when none), found by binary search
    // over the runs' ends; `runStart`, when given, takes where that run starts.
    size_t runAt(int32_t position, int32_t* runStart) const;
    const CharFormat& format(int32_t index) const { return m_formats[size_t(index)]; }
    void setFormat(Span span, const std::function<void(CharFormat&)>& change);
    // One property over a span: its value, or kUndefined when it differs.
    int32_t formatValue(Span span, const std::function<int32_t(const CharFormat&)>& property) const;
    int32_t internRunProperties(const QByteArray& xml);
    const QByteArray& runProperties(int32_t id) const { return m_runProperties[size_t(id)]; }
    int32_t internParagraphProperties(const ParagraphProperties& properties);
    const ParagraphProperties& paragraphProperties(int32_t id) const { return m_paragraphProperties[size_t(id)]; }

    // Text changes. replace keeps the cell marks of tables it does not wholly
    // cover and the document's last paragraph mark; new characters take the
    // format given, else that of the character before (at a paragraph's
    // start, the one after). Returns the span of the new text.
    Span replace(Span span, QStringView text, std::optional<CharFormat> format = std::nullopt);
    Span insert(int32_t position, QStringView text, std::optional<CharFormat> format = std::nullopt) {
        return replace({position, position}, text, format);
    }
    // Appends while building a document from a file (no undo, no adjusting).
    void append(QStringView text, const CharFormat& format);
    void clearUndo() {
        m_undo.clear();
        m_capturing = false;
    }
    // While a file is read: changes are not recorded for undo.
    void setRecording(bool on) { m_recording = on; }

    // Markers.
    const Markers& markers() const { return m_markers; }
    // Bumped when bookmarks are added, removed or restored, not when edits move them.
    uint64_t bookmarkListVersion() const { return m_bookmarkListVersion; }
    const Bookmark* findBookmark(QStringView name) const;  // names compare without case
    const Bookmark* bookmark(uint64_t id) const;
    // Adds or moves the bookmark of that name; returns its id.
    uint64_t setBookmark(const QString& name, Span span);
    void removeBookmark(uint64_t id);
    const Field* field(uint64_t id) const;
    // The fields in text order (by start) that may meet `span`: each field that meets it, ends
    // included, is among them (the list is kept in that order and the longest field bounds how
    // far before the span one can start).
    std::span<const Field> fieldsNear(Span span) const;
    uint64_t addField(Field field);
    // Changes a field's other members; its span stays.
    void changeField(uint64_t id, const std::function<void(Field&)>& change);
    uint64_t addTable(Table table);
    uint64_t addAnchor(Anchor anchor);
    uint64_t nextId() { return m_nextId++; }

    // Paragraphs: [after the previous mark, after its own mark).
    std::vector<Span> paragraphs(Span within) const;
    // The tables a range is at: those it meets at the level of the deepest
    // table whose one cell holds the whole range.
    std::vector<const Table*> tablesAt(Span span) const;
    int32_t nestingLevel(const Table& table) const;

    // List numbers become text at the start of their paragraphs ("1." + tab).
    void convertNumbersToText(const std::function<QString(int32_t listId, int32_t level, int32_t ordinal)>& numberText);

    // Undo of the last n changes (each member call of a caller is one);
    // false when there were fewer.
    bool undo(int32_t times);
    // Groups the changes made while it lives into one undo step.
    class Step {
    public:
        explicit Step(DocumentModel& model);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        DocumentModel& m_model;
    };

    void attach(LiveSpan* span);
    void detach(LiveSpan* span);

private:
    struct Replacement {
        int32_t start;
        QString oldText;
        std::vector<Run> oldRuns;
        int32_t newLength;
        // oldText and oldRuns are the whole text and runs before the replacement.
        bool whole = false;
    };
    struct UndoStep {
        std::vector<Replacement> replacements;
        std::optional<std::vector<Bookmark>> bookmarks;
        uint64_t bookmarkListVersion = 0;  // of the list `bookmarks` keeps
        std::optional<std::vector<Field>> fields;
        // Fields the step added while `fields` was not kept: undoing it removes them, so an
        // added field does not copy every other one.
        std::vector<uint64_t> addedFields;
        std::optional<std::vector<Table>> tables;
        std::optional<std::vector<Anchor>> anchors;
    };
    // Keeps a kind of marker in the current undo step before its first change there.
    template <class Marker>
    void keep(std::optional<std::vector<Marker>> UndoStep::*slot, const std::vector<Marker>& markers);

    // The step's slot for a kind of marker when the step is to keep that kind and has not yet.
    template <class Marker>
    std::optional<std::vector<Marker>>* untaken(std::optional<std::vector<Marker>> UndoStep::*slot);
    // Keeps the bookmarks, with the version of their list, before their first change in the step.
    void keepBookmarks();
    void beginChange();
    void rawReplace(int32_t start, int32_t end, QStringView text, const std::vector<Run>& runs);
    void adjustMarkers(const Edit& edit);
    // Every change of the runs' lengths, or of their number, drops the ends runAt searches.
    void runsChanged() { m_runEndsValid = false; }
    const std::vector<int32_t>& runEnds() const;
    size_t splitAt(int32_t position);
    std::vector<Run> slice(int32_t start, int32_t end) const;
    // Joins neighbouring runs of one format among [from, to).
    void mergeRuns(size_t from, size_t to);
    int32_t internFormat(const CharFormat& format);
    // Appends `marker`, with a new id when it has none, and answers its id.
    template <class Marker>
    uint64_t appendMarker(std::vector<Marker>& markers, Marker marker);
    void measureFields();

    QString m_text;
    std::vector<Run> m_runs;
    // Where each run ends, made again on the first read after the runs changed.
    mutable std::vector<int32_t> m_runEnds;
    mutable bool m_runEndsValid = false;
    std::vector<CharFormat> m_formats;
    QHash<QByteArray, int32_t> m_formatIndex;
    std::vector<QByteArray> m_runProperties;
    QHash<QByteArray, int32_t> m_runPropertiesIndex;
    std::vector<ParagraphProperties> m_paragraphProperties;
    Markers m_markers;
    // At least the length of the longest field (exact after the fields move or are restored).
    int32_t m_longestField = 0;
    // Where field() last found a field, or addField put one.
    mutable size_t m_fieldHint = 0;
    std::vector<LiveSpan*> m_live;
    std::deque<UndoStep> m_undo;
    int m_stepDepth = 0;
    bool m_stepOpen = false;
    bool m_recording = true;
    // Whether the change being made belongs to the last undo step.
    bool m_capturing = false;
    // The kinds of marker the undo being made puts back whole.
    struct Restored {
        bool bookmarks = false, fields = false, tables = false, anchors = false;
    } m_restoring;
    // Bookmark names (case-folded) -> index, rebuilt when the list changed.
    int32_t bookmarkIndex(QStringView name) const;
    uint64_t m_bookmarkListVersion = 0;
    mutable uint64_t m_indexedVersion = ~uint64_t(0);
    mutable QHash<QString, int32_t> m_bookmarkIndex;
    // A bookmark keeps its name: its folded name is taken once (an undo restores
    // the whole list, and the index is made again from these).
    mutable QHash<uint64_t, QString> m_foldedNames;
    uint64_t m_version = 0;
    uint64_t m_placesVersion = 0;
    uint64_t m_nextId = 1;
};

}  // namespace office
