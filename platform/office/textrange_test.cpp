// The range and bookmark arithmetic, one row per rule.

#include "office/textrange.h"
#include "office/wordrange.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace office {
namespace {

// A bookmark to set up before the operation; end is the position after its last character.
struct Mark {
    const char* name;
    int32_t start, end;
};

// One case of the table. An empty hidden span formats nothing, and empty expectedBookmarks means
// that no bookmark may be left.
struct Row {
    const char* rule;
    QString text;
    std::vector<Mark> bookmarks;
    Span hidden;       // characters formatted hidden
    Span range;        // the range the operation works on
    std::function<void(TextRange&)> operation;
    QString expectedText;
    QString expectedBookmarks;  // "name start end", by name, "; " between
    Span expectedRange;
};

// Sorts a copy by name, so the result doesn't depend on the order in which the model holds its
// bookmarks. Two bookmarks read as "A 0 3; B 3 7".
QString describe(const DocumentModel& model) {
    std::vector<Bookmark> list = model.markers().bookmarks;
    std::sort(list.begin(), list.end(), [](const Bookmark& a, const Bookmark& b) { return a.name < b.name; });
    QStringList parts;
    for (const Bookmark& b : list)
        parts << QStringLiteral("%1 %2 %3").arg(b.name).arg(b.span.start).arg(b.span.end);
    return parts.join(QStringLiteral("; "));
}

// The text has to be there first, because the hidden span and the bookmarks are positions in it.
std::shared_ptr<DocumentModel> build(const Row& row) {
    auto model = std::make_shared<DocumentModel>();
    model->append(row.text, CharFormat());
    if (row.hidden.start < row.hidden.end)
        model->setFormat(row.hidden, [](CharFormat& f) { f.hidden = true; });
    for (const Mark& m : row.bookmarks)
        model->setBookmark(QString::fromLatin1(m.name), {m.start, m.end});
    // Drops the steps recorded by the setup, so the history starts at the operation under test.
    model->clearUndo();
    return model;
}

// The returned function keeps the bare pointer, so the characters must outlive it; the table
// passes string literals. The same holds for the three helpers below.
auto setText(const char* t) {
    return [t](TextRange& r) { r.setText(QString::fromLatin1(t)); };
}
auto before(const char* t) {
    return [t](TextRange& r) { r.insertBefore(QString::fromLatin1(t)); };
}
auto after(const char* t) {
    return [t](TextRange& r) { r.insertAfter(QString::fromLatin1(t)); };
}
// The check on find's result sits inside the operation, because the table's operations return
// nothing.
auto findText(const char* t, bool showHidden, bool expectFound) {
    return [=](TextRange& r) { EXPECT_EQ(r.find(QString::fromLatin1(t), showHidden), expectFound) << t; };
}

TEST(RangeAndBookmarkArithmetic, FollowsTheRules) {
    // "abc" is at 0-3, "def" at 4-7, "ghi" at 8-11 and the paragraph mark at 11, so the whole text
    // is {0, 12}.
    const QString doc = QStringLiteral("abc def ghi\r");
    // Ranges and bookmarks follow different rules at their ends: "x" inserted after {4, 7} extends
    // the range to {4, 8}, while a bookmark there stays at 4-7. Replacing {4, 7} keeps a bookmark
    // on the same span, because the new text begins at its start; replacing {3, 8} removes it,
    // because the new text begins before it. Find must fit wholly inside: {0, 5} holds "abc d", so
    // "def" isn't found. Clearing {0, 12} still leaves the final paragraph mark.
    const std::vector<Row> rows = {
        {"text assignment replaces, the range spans the new text", doc, {}, {}, {4, 7}, setText("xy"),
         QStringLiteral("abc xy ghi\r"), {}, {4, 6}},
        {"InsertBefore extends the range", doc, {}, {}, {4, 7}, before("12"), QStringLiteral("abc 12def ghi\r"), {}, {4, 9}},
        {"InsertAfter extends the range", doc, {}, {}, {4, 7}, after("!"), QStringLiteral("abc def! ghi\r"), {}, {4, 8}},
        {"text at a bookmark's start through its range goes inside", doc, {{"B", 4, 7}}, {}, {4, 7}, before("x"),
         QStringLiteral("abc xdef ghi\r"), QStringLiteral("B 4 8"), {4, 8}},
        {"text at a bookmark's end through its range goes outside", doc, {{"B", 4, 7}}, {}, {4, 7}, after("x"),
         QStringLiteral("abc defx ghi\r"), QStringLiteral("B 4 7"), {4, 8}},
        {"text at an empty bookmark goes inside", doc, {{"B", 4, 4}}, {}, {4, 4}, setText("new"),
         QStringLiteral("abc newdef ghi\r"), QStringLiteral("B 4 7"), {4, 7}},
        {"emptying a bookmark's whole range removes it", doc, {{"B", 4, 7}, {"C", 0, 3}}, {}, {4, 7}, setText(""),
         QStringLiteral("abc  ghi\r"), QStringLiteral("C 0 3"), {4, 4}},
        {"new text over a bookmark's whole range stays in it", doc, {{"B", 4, 7}}, {}, {4, 7}, setText("longer"),
         QStringLiteral("abc longer ghi\r"), QStringLiteral("B 4 10"), {4, 10}},
        {"a replacement wider than a bookmark on both sides removes it", doc, {{"B", 4, 7}}, {}, {3, 8}, setText("-"),
         QStringLiteral("abc-ghi\r"), {}, {3, 4}},
        {"an edit before a bookmark shifts it", doc, {{"B", 4, 7}}, {}, {0, 3}, setText("A"),
         QStringLiteral("A def ghi\r"), QStringLiteral("B 2 5"), {0, 1}},
        {"an edit after a bookmark leaves it", doc, {{"B", 4, 7}}, {}, {8, 11}, setText("G"),
         QStringLiteral("abc def G\r"), QStringLiteral("B 4 7"), {8, 9}},
        {"a deletion over a bookmark's start clips it", doc, {{"B", 4, 7}}, {}, {2, 5}, setText(""),
         QStringLiteral("abef ghi\r"), QStringLiteral("B 2 4"), {2, 2}},
        {"a deletion over a bookmark's end clips it", doc, {{"B", 4, 7}}, {}, {6, 9}, setText(""),
         QStringLiteral("abc dehi\r"), QStringLiteral("B 4 6"), {6, 6}},
        {"an edit inside a bookmark grows it", doc, {{"B", 4, 7}}, {}, {5, 6}, setText("EEE"),
         QStringLiteral("abc dEEEf ghi\r"), QStringLiteral("B 4 9"), {5, 8}},
        {"a longer tag at a bookmark's start stays inside it", QStringLiteral("T1 text\xA0 next\r"), {{"REQ000001", 0, 8}},
         {}, {0, 2}, setText("TAG-12"), QStringLiteral("TAG-12 text\xA0 next\r"), QStringLiteral("REQ000001 0 12"), {0, 6}},
        {"a blank put before a touching bookmark's first character goes into that bookmark", QStringLiteral("abcdef\r"),
         {{"A", 0, 3}, {"B", 3, 6}}, {}, {3, 4}, setText(" d"), QStringLiteral("abc def\r"), QStringLiteral("A 0 3; B 3 7"), {3, 5}},
        {"a name put at a text bookmark's start goes inside it", QStringLiteral("x text\r"), {{"REQ000001", 2, 6}}, {},
         {2, 2}, setText(" "), QStringLiteral("x  text\r"), QStringLiteral("REQ000001 2 7"), {2, 3}},
        {"Find narrows the range to the first hit inside it, ignoring case", QStringLiteral("Abc aBC abc\r"), {}, {},
         {1, 12}, findText("abc", false, true), QStringLiteral("Abc aBC abc\r"), {}, {4, 7}},
        {"Find without a hit leaves the range", doc, {}, {}, {0, 5}, findText("ghi", false, false), doc, {}, {0, 5}},
        {"Find passes over hidden text", QStringLiteral("tag tag\r"), {}, {0, 4}, {0, 8}, findText("TAG", false, true),
         QStringLiteral("tag tag\r"), {}, {4, 7}},
        {"Find sees hidden text while it is shown", QStringLiteral("tag tag\r"), {}, {0, 4}, {0, 8},
         findText("TAG", true, true), QStringLiteral("tag tag\r"), {}, {0, 3}},
        {"a hit reaching past the range is no hit", doc, {}, {}, {0, 5}, findText("def", false, false), doc, {}, {0, 5}},
        {"Delete collapses the range and clips bookmarks", doc, {{"B", 2, 6}}, {}, {4, 8},
         [](TextRange& r) { r.remove(); }, QStringLiteral("abc ghi\r"), QStringLiteral("B 2 4"), {4, 4}},
        {"the last paragraph mark stays", doc, {}, {}, {0, 12}, setText(""), QStringLiteral("\r"), {}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // A fresh model for each row keeps one row's edits out of the next.
        const auto model = build(row);
        TextRange range(model, row.range);
        row.operation(range);
        EXPECT_EQ(model->text().toStdString(), row.expectedText.toStdString());
        EXPECT_EQ(describe(*model).toStdString(), row.expectedBookmarks.toStdString());
        // The range must end where the operation promises, apart from what happened to the
        // bookmarks; the positions are printed when it doesn't.
        EXPECT_EQ(range.span(), row.expectedRange) << range.start() << ".." << range.end();
    }
}

TEST(RangeAndBookmarkArithmetic, LiveRangesAndBookmarksFollowOtherEdits) {
    auto model = std::make_shared<DocumentModel>();
    model->append(QStringLiteral("one two three\r"), CharFormat());
    const uint64_t id = model->setBookmark(QStringLiteral("Two"), {4, 7});
    // Covers "three". It takes no part in the edit through the other range and has to be moved by
    // the model.
    TextRange held(model, {8, 13});
    TextRange editor(model, {0, 3});
    editor.setText(QStringLiteral("1"));
    // "one" shrinks to "1", two characters fewer, so what follows moves back by two: {8, 13}
    // becomes {6, 11} and the bookmark {4, 7} becomes {2, 5}.
    EXPECT_EQ(held.span(), (Span{6, 11}));
    EXPECT_EQ(model->bookmark(id)->span, (Span{2, 5}));
    // Adding an existing name (in other letter case) moves the bookmark.
    EXPECT_EQ(model->setBookmark(QStringLiteral("TWO"), {0, 1}), id);
    // The id is the same and there is still one bookmark, so the name was matched without regard
    // to case and no second entry was made.
    EXPECT_EQ(model->markers().bookmarks.size(), 1u);
    EXPECT_EQ(model->bookmark(id)->span, (Span{0, 1}));
    // Deleting a held range's whole text collapses it.
    TextRange(model, {5, 12}).remove();
    // The deletion starts at 5 and covers {6, 11} entirely. A bookmark would be removed here, but
    // a live range collapses to the place of the cut.
    EXPECT_EQ(held.span(), (Span{5, 5}));
}

TEST(RangeAndBookmarkArithmetic, UndoRestoresTextFormattingAndBookmarks) {
    auto model = std::make_shared<DocumentModel>();
    model->append(QStringLiteral("before REQ text after\r"), CharFormat());
    // The bookmark covers "REQ text", and the hidden part set next is "REQ " at 7-11.
    model->setBookmark(QStringLiteral("REQ000001"), {7, 15});
    model->setFormat({7, 11}, [](CharFormat& f) { f.hidden = true; });
    model->clearUndo();
    const QString original = model->text();

    // The first of three undo steps: one format change over the whole text, then two deletions.
    model->setFormat({0, 22}, [](CharFormat& f) {
        f.hidden = false;
        f.underline = 3;
    });
    TextRange(model, {0, 7}).remove();
    // Positions count in the text left by the first cut, "REQ text after\r". The range takes in
    // the final paragraph mark, which nevertheless stays.
    TextRange(model, {8, 15}).remove();
    EXPECT_EQ(model->text(), QStringLiteral("REQ text\r"));
    // Takes back the two deletions but not the formatting, so text and bookmark are as before
    // while the underline value is still 3.
    ASSERT_TRUE(model->undo(2));
    EXPECT_EQ(model->text(), original);
    EXPECT_EQ(describe(*model), QStringLiteral("REQ000001 7 15"));
    EXPECT_EQ(model->formatValue({0, 22}, [](const CharFormat& f) { return f.underline; }), 3);
    ASSERT_TRUE(model->undo(1));
    EXPECT_EQ(model->formatValue({7, 11}, [](const CharFormat& f) { return int32_t(f.hidden); }), 1);
    // Characters 0-7 are visible and 7-11 hidden, and a span with mixed values reads as
    // kUndefined.
    EXPECT_EQ(model->formatValue({0, 11}, [](const CharFormat& f) { return int32_t(f.hidden); }), kUndefined);
    // Nothing is left to undo, since the setup steps were dropped by clearUndo.
    EXPECT_FALSE(model->undo(1));
}

// Bookmarks found by name, whatever mix of cuts, new names and undos came before:
// everything before one bookmark and after it cut, then undone (the page fragment's
// steps), with lookups before, between and after.
TEST(RangeAndBookmarkArithmetic, BookmarksAreFoundByNameAcrossCutsAndUndos) {
    auto model = std::make_shared<DocumentModel>();
    model->append(QStringLiteral("aaaa bbbb cccc dddd\r"), CharFormat());
    // Four bookmarks of four characters with a blank between them: 0-4, 5-9, 10-14 and 15-19.
    for (int i = 0; i < 4; ++i)
        model->setBookmark(QStringLiteral("REQ00000%1").arg(i), {5 * i, 5 * i + 4});
    model->clearUndo();
    // {-1, -1} stands for a name that isn't found; no real bookmark has these positions.
    const auto spanOf = [&](const QString& name) {
        const Bookmark* b = model->findBookmark(name);
        return b ? b->span : Span{-1, -1};
    };
    // Asks in lower case for a name set in upper case, and makes one lookup happen before the
    // first cut.
    ASSERT_EQ(spanOf(QStringLiteral("req000002")), (Span{10, 14}));
    // The first pass cuts and undoes without a lookup in between, the second looks names up after
    // the first cut. Results must not depend on when names were last looked up.
    for (const bool lookBetween : {false, true}) {
        TextRange(model, {0, 10}).remove();
        if (lookBetween) {
            EXPECT_EQ(spanOf(QStringLiteral("REQ000000")), (Span{-1, -1}));
            // The cut takes ten characters from the front, so the third bookmark moves from 10-14
            // to 0-4.
            EXPECT_EQ(spanOf(QStringLiteral("REQ000002")), (Span{0, 4}));
        }
        // Ten characters are left, so this cuts {4, 9}, the blank and "dddd", and spares the
        // paragraph mark. The bookmark at 0-4 ends where the cut begins and is the one that
        // remains.
        TextRange(model, {4, model->length() - 1}).remove();
        EXPECT_EQ(model->markers().bookmarks.size(), 1u);
        ASSERT_TRUE(model->undo(2));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(spanOf(QStringLiteral("REQ00000%1").arg(i)), (Span{5 * i, 5 * i + 4})) << lookBetween << i;
    }
    // A name added after a cut, the cut undone: the name stays findable until its own step goes.
    TextRange(model, {0, 5}).remove();
    // Setting a bookmark is an undo step of its own, on top of the cut.
    model->setBookmark(QStringLiteral("NEW"), {0, 2});
    EXPECT_EQ(spanOf(QStringLiteral("NEW")), (Span{0, 2}));
    ASSERT_TRUE(model->undo(1));
    EXPECT_EQ(spanOf(QStringLiteral("NEW")), (Span{-1, -1}));
    // The cut still stands after the first undo, so the last bookmark is five characters before
    // its old place, at 10-14 rather than 15-19.
    EXPECT_EQ(spanOf(QStringLiteral("REQ000003")), (Span{10, 14}));
    ASSERT_TRUE(model->undo(1));
    EXPECT_EQ(spanOf(QStringLiteral("REQ000000")), (Span{0, 4}));
    EXPECT_EQ(spanOf(QStringLiteral("REQ000003")), (Span{15, 19}));
}

TEST(RangeAndBookmarkArithmetic, UndoTakesAddedFieldsAwayAndPutsMovedOnesBack) {
    auto model = std::make_shared<DocumentModel>();
    model->append(QStringLiteral("abc def ghi\r"), CharFormat());
    const auto fieldAt = [](Span span) {
        Field f;
        f.hyperlink = true;
        f.span = span;
        return f;
    };
    // Added before the history is cleared, so no undo below may take this field away.
    const uint64_t first = model->addField(fieldAt({0, 3}));
    model->clearUndo();
    const auto fields = [&] {
        QStringList out;
        for (const Field& f : model->markers().fields)
            out << QStringLiteral("%1:%2-%3").arg(f.id == first ? QStringLiteral("first") : QStringLiteral("added")).arg(f.span.start).arg(f.span.end);
        return out.join(u' ');
    };

    // Three steps follow, with an insertion between two added fields, so undo has to both remove
    // fields and move the others back.
    model->addField(fieldAt({4, 7}));
    TextRange(model, {0, 0}).setText(QStringLiteral("xx"));
    model->addField(fieldAt({10, 13}));
    // "xx" is put at the first field's start and goes inside it, 0-3 becoming 0-5. The field at
    // 4-7 lies behind the insertion and shifts to 6-9.
    EXPECT_EQ(fields(), QStringLiteral("first:0-5 added:6-9 added:10-13"));
    ASSERT_TRUE(model->undo(1));
    EXPECT_EQ(fields(), QStringLiteral("first:0-5 added:6-9"));
    ASSERT_TRUE(model->undo(1));
    EXPECT_EQ(model->text(), QStringLiteral("abc def ghi\r"));
    // Undoing the insertion moves both earlier fields back; the field added before it stays until
    // its own step is undone.
    EXPECT_EQ(fields(), QStringLiteral("first:0-3 added:4-7"));
    ASSERT_TRUE(model->undo(1));
    EXPECT_EQ(fields(), QStringLiteral("first:0-3"));
}

TEST(RangeAndBookmarkArithmetic, CellMarksOfTablesNotWhollyDeletedStay) {
    auto model = std::make_shared<DocumentModel>();
    // The literal is split after \x07 because "b" is a hexadecimal digit and would otherwise be
    // read as part of the escape.
    model->append(QStringLiteral("x\ra\x07" "b\x07\r"), CharFormat());
    Table table;
    // Each cell's span includes its closing mark: "a" and its mark are 2-4, "b" and its mark 4-6.
    table.cells = {{{2, 4}, {}}, {{4, 6}, {}}};
    table.rowCellCounts = {2};
    table.rowProperties = {{}};
    model->addTable(table);
    // Covers the first cell and the second cell's letter, but not the second cell's mark. The
    // table therefore survives, and the first cell's mark stays although it lies in the cut.
    TextRange(model, {1, 5}).remove();
    EXPECT_EQ(model->text(), QStringLiteral("x\x07\x07\r"));
    ASSERT_EQ(model->markers().tables.size(), 1u);
    // Three characters went from before the second mark, leaving two empty cells of one mark each,
    // at 1-2 and 2-3.
    EXPECT_EQ(model->markers().tables[0].cells[1].span, (Span{2, 3}));
    // A deletion over the whole table takes it.
    TextRange(model, {1, 3}).remove();
    EXPECT_TRUE(model->markers().tables.empty());
    EXPECT_EQ(model->text(), QStringLiteral("x\r"));
}

// A cut in the middle, short or of most of the text (whose undo keeps the whole text): what
// follows it moves back by its length, what it covers goes, and undo puts everything back.
TEST(RangeAndBookmarkArithmetic, ACutInTheMiddleMovesWhatFollowsAndUndoPutsItBack) {
    struct Cut {
        const char* what;
        Span span;
    };
    const QString text = QStringLiteral("head ") + QString(40, u'm') + QStringLiteral(" tail a\x07" "b\x07\r");
    // Head and filler take 45 characters and a blank follows, so tail is 46 in a text of 56.
    const int32_t tail = int32_t(text.indexOf(QStringLiteral("tail")));
    // Ten characters go in the first case, 40 of 56 in the second. Both cuts cover the "Inside"
    // bookmark at 12-14 and the field there, and both end before the tail.
    for (const Cut& cut : {Cut{"a short cut", {10, 20}}, Cut{"most of the text", {5, tail - 1}}}) {
        SCOPED_TRACE(cut.what);
        auto model = std::make_shared<DocumentModel>();
        model->append(text, CharFormat());
        model->setFormat({2, 4}, [](CharFormat& f) { f.hidden = true; });
        model->setFormat({tail, tail + 2}, [](CharFormat& f) { f.underline = 1; });
        model->setBookmark(QStringLiteral("Head"), {0, 4});
        model->setBookmark(QStringLiteral("Inside"), {12, 14});
        model->setBookmark(QStringLiteral("Tail"), {tail, tail + 4});
        const auto fieldAt = [](Span span) {
            Field f;
            f.span = span;
            return f;
        };
        // Spans the whole text, so the cut falls inside it: the field must shrink rather than move
        // or vanish.
        model->addField(fieldAt({0, model->length()}));
        model->addField(fieldAt({12, 14}));
        model->addField(fieldAt({tail, tail + 4}));
        Table table;
        table.cells = {{{tail + 5, tail + 7}, {}}, {{tail + 7, tail + 9}, {}}};
        table.rowCellCounts = {2};
        table.rowProperties = {{}};
        model->addTable(table);
        Anchor anchor;
        anchor.position = tail + 2;
        model->addAnchor(anchor);
        model->clearUndo();
        TextRange held(model, {tail, tail + 4});

        // Writes down bookmarks, runs, fields, cells, the anchor and the held range as text, so
        // that one comparison shows whether undo restored them. Run lengths and format numbers are
        // included, so runs must come back divided as they were.
        const auto state = [&] {
            QStringList out{describe(*model)};
            for (const office::Run& run : model->runs())
                out << QStringLiteral("run %1 %2").arg(run.length).arg(run.format);
            for (const Field& f : model->markers().fields)
                out << QStringLiteral("field %1-%2").arg(f.span.start).arg(f.span.end);
            for (const TableCell& cell : model->markers().tables.at(0).cells)
                out << QStringLiteral("cell %1-%2").arg(cell.span.start).arg(cell.span.end);
            out << QStringLiteral("anchor %1 held %2-%3").arg(model->markers().anchors.at(0).position).arg(held.span().start).arg(held.span().end);
            return out;
        };
        const QStringList before = state();
        const int32_t cutLength = cut.span.length();
        // What lies behind the cut moves back by its length: 46 becomes 36 after the short cut and
        // 6 after the long one.
        const int32_t movedTail = tail - cutLength;

        TextRange(model, cut.span).remove();
        EXPECT_EQ(model->text(), QString(text).remove(cut.span.start, cutLength));
        EXPECT_EQ(describe(*model), QStringLiteral("Head 0 4; Tail %1 %2").arg(movedTail).arg(movedTail + 4));
        QStringList fields;
        for (const Field& f : model->markers().fields)
            fields << QStringLiteral("%1-%2").arg(f.span.start).arg(f.span.end);
        // Two of three fields remain; the one at 12-14 was covered by the cut.
        EXPECT_EQ(fields.join(u' '), QStringLiteral("0-%1 %2-%3").arg(model->length()).arg(movedTail).arg(movedTail + 4));
        EXPECT_EQ(model->markers().tables.at(0).cells[1].span, (Span{movedTail + 7, movedTail + 9}));
        EXPECT_EQ(model->markers().anchors.at(0).position, movedTail + 2);
        EXPECT_EQ(held.span(), (Span{movedTail, movedTail + 4}));
        // Formatting has to move with its characters: the tail's underline is read at the new
        // place, and the hidden part before the cut at its old one.
        EXPECT_EQ(model->formatValue({movedTail, movedTail + 2}, [](const CharFormat& f) { return f.underline; }), 1);
        EXPECT_EQ(model->formatValue({2, 4}, [](const CharFormat& f) { return int32_t(f.hidden); }), 1);

        ASSERT_TRUE(model->undo(1));
        EXPECT_EQ(model->text(), text);
        // The held range is part of the state, so undo must move live ranges back as well.
        EXPECT_EQ(state(), before);
    }
}

// The fields a range may meet, found by position: every field that meets the range is among
// them, a long one starting far before it too, after edits and their undo.
TEST(RangeAndBookmarkArithmetic, TheFieldsNearARangeHoldEveryFieldItMeets) {
    auto model = std::make_shared<DocumentModel>();
    model->append(QString(60, u'x') + u'\r', CharFormat());
    const auto fieldAt = [](Span span) {
        Field f;
        f.span = span;
        return f;
    };
    // One long field over several short ones, among them an empty one at 20. The long one starts
    // far before many of the ranges it meets.
    for (const Span span : {Span{0, 50}, Span{10, 12}, Span{20, 20}, Span{30, 34}, Span{40, 41}})
        model->addField(fieldAt(span));
    model->clearUndo();
    // Counts the fields that meet a range twice, from the full list and from fieldsNear. Extra
    // fields from fieldsNear are filtered out and do no harm; a missing one makes the counts
    // differ.
    const auto check = [&](const char* after) {
        for (int32_t start = 0; start <= model->length(); start += 3) {
            // Width 0 tests a bare position; wider ranges are cut off at the end of the text.
            for (const int32_t width : {0, 1, 5}) {
                const Span range{start, std::min(start + width, model->length())};
                int32_t meeting = 0;
                for (const Field& f : model->markers().fields)
                    meeting += spanInRange(f.span, range) ? 1 : 0;
                int32_t near = 0;
                for (const Field& f : model->fieldsNear(range))
                    near += spanInRange(f.span, range) ? 1 : 0;
                EXPECT_EQ(near, meeting) << after << " " << range.start << "-" << range.end;
            }
        }
    };
    check("as added");
    // Twenty characters go: 0-50 becomes 0-30, the fields at 10-12 and 20 vanish, and 30-34 and
    // 40-41 move to 10-14 and 20-21.
    TextRange(model, {5, 25}).remove();  // the long field shrinks, two go, two move
    check("a cut");
    // Thirty characters inside the long field stretch it from 0-30 to 0-60, beyond the 50 it was
    // added with.
    TextRange(model, {2, 2}).setText(QString(30, u'y'));  // the long field grows past its first length
    check("an insertion");
    ASSERT_TRUE(model->undo(2));
    check("undone");
}

// Formatting reads at every position (run boundaries and the end included) agree with a walk
// over the runs from the start, right after each kind of change of the runs.
TEST(RangeAndBookmarkArithmetic, FormattingReadsAfterEachChangeAgreeWithAWalk) {
    auto model = std::make_shared<DocumentModel>();
    CharFormat hidden;
    hidden.hidden = true;
    CharFormat underlined;
    underlined.underline = 1;
    model->append(QStringLiteral("plain "), CharFormat());
    model->append(QStringLiteral("HIDDEN "), hidden);
    model->append(QStringLiteral("more "), hidden);
    model->append(QStringLiteral("under\r"), underlined);
    // Packs two properties into one number so that a single comparison covers both: 10 is hidden
    // without underline, 1 is underlined and visible.
    const auto underline = [](const CharFormat& f) { return f.underline + (f.hidden ? 10 : 0); };
    // The plain reference: adds up run lengths from the start until the position falls inside a
    // run.
    const auto walk = [&](int32_t position) {
        int32_t end = 0;
        for (const office::Run& run : model->runs()) {
            end += run.length;
            if (position < end)
                return underline(model->format(run.format));
        }
        // The position at the end of the text is in no run and takes the last run's format.
        return underline(model->format(model->runs().back().format));
    };
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        for (int32_t p = 0; p <= model->length(); ++p) {
            EXPECT_EQ(underline(model->formatAt(p)), walk(p)) << p;
            // A one-character span needs a character to read, so the end position is checked
            // through formatAt alone.
            if (p < model->length()) {
                EXPECT_EQ(model->formatValue({p, p + 1}, underline), walk(p)) << p;
            }
        }
        // Holds after each step below too, because 2-9 has mixed formatting in all of these
        // states.
        EXPECT_EQ(model->formatValue({2, 9}, underline), kUndefined);
    };
    check("appended");
    // Both ends fall inside runs: 3 lies in "plain " and 9 in "HIDDEN ", so runs have to be
    // divided.
    model->setFormat({3, 9}, [](CharFormat& f) { f.underline = 2; });
    check("split");
    model->setFormat({3, 9}, [](CharFormat& f) { f.underline = 0; });
    check("merged");
    // Goes in exactly where the plain text meets the hidden text, with a format unlike either
    // neighbour's.
    model->insert(6, QStringLiteral("new "), underlined);
    check("inserted");
    // Cuts from inside "plain ", across the whole inserted "new ", into "HIDDEN ".
    TextRange(model, {4, 12}).remove();
    check("removed");
    // Takes back two format changes, the insertion and the deletion; the appended text stays.
    ASSERT_TRUE(model->undo(4));
    check("undone");
    // "HIDDEN " and "more " were appended separately but have the same format, so 6-18 reads as
    // one value.
    EXPECT_EQ(model->formatValue({6, 18}, underline), 10);
    TextRange found(model, {0, model->length()});
    ASSERT_TRUE(found.find(QStringLiteral("under"), false));
    // The search skips the twelve hidden characters, yet the hit must be given in document
    // positions: "under" begins at 6 + 7 + 5 = 18.
    EXPECT_EQ(found.span(), (Span{18, 23}));
}

}  // namespace
}  // namespace office
