// The trace list's rows opened and closed by the state image, a double click and the keys; the
// window lifted after a closing; the list (texts, depths, state images and row images) against
// one built from the row table after a random run of openings and closings.

#include "frmwizard.h"
#include "wizardfixture.h"

#include "wizardstate.h"

#include "testing/testmodule.h"
#include "ui/listview.h"
#include "ui/testing/harness.h"
#include "ui/twips.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace msprojectwiz {
namespace {

constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kBack = 8;
constexpr int kImageWidth = 16;
// Measured from the row's indentation: three image widths of 16 pixels, past the state image and
// the icon. A press meant for the state image uses kImageWidth / 2 = 8 instead.
constexpr int kLabelOffset = 48;

// The tests call the window's handlers directly instead of posting Qt events, so what a handler
// would learn from an event (point, button, key code, focused row) has to be set up or passed by
// the helpers here.
class VlMSProjectWizTraceList : public ::testing::Test {
public:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    // MouseAndKeys calls this again for each of its cases, so it has to rebuild everything from
    // nothing: the shared wizard state, the window and the row tree.
    void SetUp() override {
        wizardtesting::resetState();
        // On a second call the old window is destroyed by this assignment and list points at a
        // dead widget until the next line finds the new one.
        window = std::make_unique<frmWizard>();
        list = harness.find<ui::ListView>(*window, QStringLiteral("lTrace"));
        // A child widget stays invisible while a parent is hidden, so the list and its whole chain
        // of parents are shown; at() later measures rows in the list's viewport.
        for (QWidget* w = list; w; w = w->parentWidget())
            w->show();
        // R0: R0-1 (R0-1-1, R0-1-2 (R0-1-2-1)), R0-2, R0-3 (R0-3-1); the children added out of
        // their parents' order, as the fills do.
        wizardState().traceTreeBuilt = false;
        window->clearTrace();
        // The root is recorded in the table and then brought into the list by showTraceRows. Both
        // must precede the add() calls, which look their parent up in the list.
        window->traceRows().addRowData(1, QStringLiteral("R0"), QStringLiteral("root"), 0, 0, 0);
        window->showTraceRows();
        add(QStringLiteral("R0"), QStringLiteral("a"));
        add(QStringLiteral("R0"), QStringLiteral("b"));
        add(QStringLiteral("R0-1"), QStringLiteral("a1"));
        // Keys number the children under their own parent, not over the whole tree: this is the
        // fourth add() but the third child of R0, so it becomes R0-3.
        add(QStringLiteral("R0"), QStringLiteral("c"));
        add(QStringLiteral("R0-1"), QStringLiteral("a2"));
        add(QStringLiteral("R0-3"), QStringLiteral("c1"));
        add(QStringLiteral("R0-1-2"), QStringLiteral("a21"));
        // From here on openings and closings must leave the records as they are. A test that wants
        // to record more rows sets the flag to false again first, as RandomOpeningsKeepTheTable
        // does.
        wizardState().traceTreeBuilt = true;
    }

    // The parent must already be shown, since its row and its depth are both read from the list.
    // For a child of R0-1 the depth passed is 1, the parent's and not the child's.
    void add(const QString& parentKey, const QString& text) {
        const int row = list->findKey(parentKey);
        window->AddChildItems(row, list->indent(row), text);
    }
    // Positions shift with each opening and closing, so tests name rows by key and look the
    // position up at the moment of use.
    int row(const char* key) const { return list->findKey(QString::fromLatin1(key)); }
    QStringList keys() const {
        QStringList shown;
        for (int i = 0; i < list->itemCount(); ++i)
            shown << list->itemKey(i);
        return shown;
    }
    // A point on the row's state image, icon or label, in twips relative to the list.
    QPointF at(const char* key, int part) const {
        const int r = row(key);
        // visualRect answers in viewport coordinates, which is why the point is mapped to the list
        // below. For the state image of R0-1-2, at depth 2, x is cell.left() + 2 * 16 + 8 =
        // cell.left() + 40.
        const QRect cell = list->visualRect(list->model()->index(r, 0));
        const QPoint p = list->viewport()->mapTo(
            list, QPoint(cell.left() + list->indent(r) * kImageWidth + part, cell.center().y()));
        return QPointF(ui::Twips::fromPixelsX(p.x()), ui::Twips::fromPixelsY(p.y()));
    }
    // Makes the row current as well as selected, the state a key press finds. A failed ASSERT here
    // leaves this helper but not the calling test, which goes on.
    void focus(const char* key) {
        list->setCurrentIndex(list->model()->index(row(key), 0));
        ASSERT_TRUE(list->isSelected(row(key)));
    }

    ui::testing::Harness harness;
    // Declared after the harness and therefore destroyed before it, as members are destroyed in
    // reverse order.
    std::unique_ptr<frmWizard> window;
    ui::ListView* list = nullptr;
};

TEST_F(VlMSProjectWizTraceList, MouseAndKeys) {
    // The helpers return closures so that the point is worked out when the event runs. When the
    // case table is built the window is still the one from an earlier SetUp, and the row may yet
    // move when closedFirst is applied.
    const auto stateIcon = [](const char* key, int button = 1) {
        return [=](VlMSProjectWizTraceList& t) {
            const QPointF p = t.at(key, kImageWidth / 2);
            t.window->lTrace_MouseDown(button, p.x(), p.y());
        };
    };
    // lTrace_DblClick takes no position, so the press at the same point must come first, as it
    // does with a real double click.
    const auto doubleClick = [](const char* key, int part) {
        return [=](VlMSProjectWizTraceList& t) {
            const QPointF p = t.at(key, part);
            t.window->lTrace_MouseDown(1, p.x(), p.y());
            t.window->lTrace_DblClick();
        };
    };
    const auto keyOn = [](const char* key, int code) {
        return [=](VlMSProjectWizTraceList& t) {
            t.focus(key);
            t.window->lTrace_KeyDown(code);
        };
    };
    // Display order, depth first, with every row open. It differs from the order of the add()
    // calls: R0-1-2-1 was added last but stands fifth.
    const QStringList all = {"R0", "R0-1", "R0-1-1", "R0-1-2", "R0-1-2-1", "R0-2", "R0-3", "R0-3-1"};
    struct Case {
        const char* name;
        const char* closedFirst;  // a row closed by its state image before the event, or nullptr
        std::function<void(VlMSProjectWizTraceList&)> event;
        QStringList shown;
        // Looked up in the list after the event, so it has to be a row that is still shown then.
        const char* row;   // the row whose state image is checked
        int state;
        const char* focused;  // the focused and selected row afterwards, nullptr: unchecked
    };
    // Closing a row also closes the open rows below it: after R0-1 is closed and opened again,
    // R0-1-2 is back with state 1 and R0-1-2-1 stays hidden. The same holds for the root, which
    // reopens to its three children, all closed or childless.
    const Case cases[] = {
        {"state image closes", nullptr, stateIcon("R0-1"), {"R0", "R0-1", "R0-2", "R0-3", "R0-3-1"}, "R0-1", 1, nullptr},
        {"state image opens one level", "R0-1", stateIcon("R0-1"), {"R0", "R0-1", "R0-1-1", "R0-1-2", "R0-2", "R0-3", "R0-3-1"}, "R0-1-2", 1, nullptr},
        {"right button", nullptr, stateIcon("R0-1", 2), all, "R0-1", 2, nullptr},
        {"press on the label", nullptr, [](VlMSProjectWizTraceList& t) {
             const QPointF p = t.at("R0-1", kLabelOffset);
             t.window->lTrace_MouseDown(1, p.x(), p.y());
         }, all, "R0-1", 2, nullptr},
        {"closing the last row", nullptr, stateIcon("R0-3"), {"R0", "R0-1", "R0-1-1", "R0-1-2", "R0-1-2-1", "R0-2", "R0-3"}, "R0-3", 1, nullptr},
        {"closing the root", nullptr, stateIcon("R0"), {"R0"}, "R0", 1, nullptr},
        {"root opened again", "R0", stateIcon("R0"), {"R0", "R0-1", "R0-2", "R0-3"}, "R0-3", 1, nullptr},
        {"childless row stays", nullptr, stateIcon("R0-2"), all, "R0-2", 0, nullptr},
        {"row after a closed one opens its own", "R0-1", [](VlMSProjectWizTraceList& t) {
             // With R0-1 closed, R0-3 stands at row 3 instead of 6. Opening it must bring R0-3-1
             // and not the hidden children of R0-1, so a list position may not be taken for a
             // record number.
             t.window->RemoveChildItems(t.row("R0-3"), 1);
             const QPointF p = t.at("R0-3", kImageWidth / 2);
             t.window->lTrace_MouseDown(1, p.x(), p.y());
         }, {"R0", "R0-1", "R0-2", "R0-3", "R0-3-1"}, "R0-1", 1, nullptr},
        {"double click closes", nullptr, doubleClick("R0-1", kLabelOffset), {"R0", "R0-1", "R0-2", "R0-3", "R0-3-1"}, "R0-1", 1, nullptr},
        {"double click on a childless row", nullptr, doubleClick("R0-2", kLabelOffset), all, "R0-2", 0, nullptr},
        {"double click opens", "R0-1", doubleClick("R0-1", kLabelOffset), {"R0", "R0-1", "R0-1-1", "R0-1-2", "R0-2", "R0-3", "R0-3-1"}, "R0-1", 2, nullptr},
        {"double click on the state image: only the press acts", "R0-1", doubleClick("R0-1", kImageWidth / 2), {"R0", "R0-1", "R0-1-1", "R0-1-2", "R0-2", "R0-3", "R0-3-1"}, "R0-1", 2, nullptr},
        {"right arrow opens", "R0-1", keyOn("R0-1", kRight), {"R0", "R0-1", "R0-1-1", "R0-1-2", "R0-2", "R0-3", "R0-3-1"}, "R0-1", 2, "R0-1"},
        {"right arrow to the first child", nullptr, keyOn("R0-1", kRight), all, "R0-1", 2, "R0-1-1"},
        {"right arrow on a childless row", nullptr, keyOn("R0-2", kRight), all, "R0-2", 0, "R0-2"},
        {"left arrow closes", nullptr, keyOn("R0-1", kLeft), {"R0", "R0-1", "R0-2", "R0-3", "R0-3-1"}, "R0-1", 1, "R0-1"},
        {"left arrow to the parent", nullptr, keyOn("R0-1-2-1", kLeft), all, "R0-1-2", 2, "R0-1-2"},
        {"left arrow on a closed row to the parent", "R0-1", keyOn("R0-1", kLeft), {"R0", "R0-1", "R0-2", "R0-3", "R0-3-1"}, "R0-1", 1, "R0"},
        {"backspace to the parent", nullptr, keyOn("R0-3", kBack), all, "R0-3", 2, "R0"},
        {"backspace on the root", nullptr, keyOn("R0", kBack), all, "R0", 2, "R0"},
        {"other key", nullptr, keyOn("R0-1", 40), all, "R0-1", 2, "R0-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the fully open tree; without this the closings of one case would
        // carry over into the next.
        SetUp();
        // The depth passed is that of the row being closed, read before the call changes the list.
        if (c.closedFirst)
            window->RemoveChildItems(row(c.closedFirst), list->indent(row(c.closedFirst)));
        c.event(*this);
        EXPECT_EQ(keys(), c.shown);
        EXPECT_EQ(list->stateImage(row(c.row)), c.state);
        if (c.focused) {
            EXPECT_EQ(list->currentIndex().row(), row(c.focused));
            EXPECT_TRUE(list->isSelected(row(c.focused)));
        }
    }
    // Moving to a child leaves the row selected.
    SetUp();
    focus("R0-1");
    window->lTrace_KeyDown(kRight);
    // The case table has R0-1-1 focused and selected after the same key. R0-1 being selected as
    // well means that the move adds to the selection instead of replacing it.
    EXPECT_TRUE(list->isSelected(row("R0-1")));
}

// The shown rows as a fresh build shows them: the table's rows under open rows, depth first in
// the order recorded, each indented by its depth with state 2 open, 1 closed, 0 childless, and
// with its recorded image.
struct ShownRow {
    QString key, text;
    int indent, state, image;
    // Compares all five fields, so one comparison of two lists covers texts, depths, state images
    // and row images together.
    bool operator==(const ShownRow&) const = default;
};

// Appends the row for key and, if it is open, recurses into its children. A row with ChildCount 2
// that is not in open gets state 1 and its children are skipped; with ChildCount 0 it gets state
// 0.
void expectedRows(const TraceRowTable& table, const QSet<QString>& open, const QString& key, int depth,
                  QList<ShownRow>& rows) {
    const TraceRow& row = table.record(table.dataIndex(key));
    const int state = open.contains(key) ? 2 : row.ChildCount > 0 ? 1 : 0;
    rows.append({row.Key, row.Text, depth, state, row.SmallIcon});
    if (state != 2)
        return;
    // Children are found by ParentKey over all records, as siblings need not be adjacent: R0-3 is
    // recorded after R0-1-1. The scan order gives the siblings their order.
    for (int32_t i = 0; i < table.count(); ++i)
        if (table.record(i).ParentKey == key)
            expectedRows(table, open, table.record(i).Key, depth + 1, rows);
}

TEST_F(VlMSProjectWizTraceList, ClosingLiftsTheWindowOnce) {
    const qint32 handle = window->hwnd();
    using ui::testing::StackingRequest;
    // Going topmost and straight back brings a window in front of the others without keeping it
    // there, so the order of the two requests matters.
    const QList<StackingRequest> lifted = {{StackingRequest::Kind::TopMost, handle, 0},
                                           {StackingRequest::Kind::NotTopMost, handle, 0}};
    // Drops the requests recorded while SetUp built and filled the window.
    harness.services().stacking().clear();
    window->RemoveChildItems(row("R0-1"), 1);
    EXPECT_EQ(harness.services().stacking().requestsFor(handle), lifted);
    harness.services().stacking().clear();
    // Reopens R0-1 with an empty text. The check below still expects a single pair of requests, so
    // opening must not lift the window.
    window->AddChildItems(row("R0-1"), 1, QString());
    window->RemoveChildItems(row("R0-2"), 1);  // nothing below it to close: still lifted
    EXPECT_EQ(harness.services().stacking().requestsFor(handle), lifted);
}

TEST_F(VlMSProjectWizTraceList, RandomOpeningsKeepTheTable) {
    // A wider tree: three more rows under every row of the first two levels.
    for (const char* parent : {"R0", "R0-1", "R0-2", "R0-3", "R0-4", "R0-5", "R0-6"}) {
        // R0 must come first in the parent list: it already has three children, so its new ones
        // become R0-4 to R0-6, which are themselves parents in later passes. The tree grows from 8
        // records to 8 + 7 * 3 = 29.
        wizardState().traceTreeBuilt = false;
        for (int i = 0; i < 3; ++i)
            add(QString::fromLatin1(parent), QStringLiteral("%1 %2").arg(QString::fromLatin1(parent)).arg(i));
        wizardState().traceTreeBuilt = true;
    }
    // Each record given its image afterwards, as the fills do; the list shown again from the table.
    TraceRowTable& rows = window->traceRows();
    // Images run from 1 to 7 and start over: record 0 gets 1, record 6 gets 7, record 7 gets 1
    // again. Neighbouring records differ, so a row showing the next record's image is noticed.
    for (int32_t i = 0; i < rows.count(); ++i)
        rows.record(i).SmallIcon = int16_t(1 + i % 7);
    window->showTraceRows();
    const TraceRowTable& table = window->traceRows();
    // Copies, not references, so that the comparison at the end of each step is against the state
    // before any opening or closing.
    std::vector<TraceRow> recorded(size_t(table.count()));
    for (int32_t i = 0; i < table.count(); ++i)
        recorded[size_t(i)] = table.record(i);
    // The seed is fixed and the standard defines the generator's output, so a failing step number
    // can be reached again.
    std::mt19937 random(20261228);
    for (int step = 0; step < 300; ++step) {
        // The count is never zero, as closing the root still leaves the root row shown.
        const int r = int(random() % uint32_t(list->itemCount()));
        const QPointF p = at(list->itemKey(r).toLatin1().constData(), kImageWidth / 2);
        // About one step in four uses an arrow key, the rest press the state image. Childless rows
        // are drawn too, and there the list must stay unchanged.
        if (random() % 4 == 0) {
            focus(list->itemKey(r).toLatin1().constData());
            window->lTrace_KeyDown(random() % 2 ? kLeft : kRight);
        } else {
            window->lTrace_MouseDown(1, p.x(), p.y());
        }
        // The open rows are read from the list itself. The step therefore checks that everything
        // else agrees with them, while MouseAndKeys checks that the right row opens or closes.
        QSet<QString> open;
        QList<ShownRow> shown;
        for (int i = 0; i < list->itemCount(); ++i) {
            if (list->stateImage(i) == 2)
                open.insert(list->itemKey(i));
            shown.append({list->itemKey(i), list->itemText(i), list->indent(i), list->stateImage(i),
                          list->smallIcon(i).toInt()});
            ASSERT_EQ(table.keyAt(i), list->itemKey(i)) << step;
        }
        QList<ShownRow> rebuilt;
        expectedRows(table, open, QStringLiteral("R0"), 0, rebuilt);
        ASSERT_EQ(shown, rebuilt) << step;
        // itemCount() is the number of shown rows and changes with the steps; count() is the
        // number of records and must not.
        ASSERT_EQ(table.itemCount(), list->itemCount()) << step;
        ASSERT_EQ(size_t(table.count()), recorded.size()) << step;
        for (int32_t i = 0; i < table.count(); ++i) {
            ASSERT_EQ(table.record(i).Key, recorded[size_t(i)].Key);
            ASSERT_EQ(table.record(i).ParentKey, recorded[size_t(i)].ParentKey);
            ASSERT_EQ(table.record(i).ChildCount, recorded[size_t(i)].ChildCount);
        }
    }
}

}  // namespace
}  // namespace msprojectwiz
