/*
 * Drives a list with three columns on a form through its public calls, its signals and simulated
 * mouse and key input, and checks what the list reports back. Most cases share a fixture that
 * builds the form and list afresh, so rows and sort settings do not carry over from one case to
 * the next. Those that depend on geometry, editing or clicks show the form before they read cell
 * rectangles or send input. The popup case builds a sample form of its own and scripts the menu
 * choice through the harness.
 */
#include "ui/controlerror.h"
#include "ui/controlevents.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/tabcontrol.h"
#include "ui/testing/harness.h"
#include "ui/testing/samplepropertiesform.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace {

using ui::ControlError;
using ui::ListView;
using ui::testing::Harness;
using ::testing::ElementsAre;

// Gives 0 when nothing is thrown, so a comparison with an error number also fails if the call
// succeeds. Exceptions of other types are not caught here and fail the test on their own.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ControlError& e) {
        return e.number();
    }
    return 0;
}

QStringList texts(const ListView& list) {
    QStringList result;
    for (int r = 0; r < list.itemCount(); ++r)
        result << list.itemText(r);
    return result;
}

class ListViewTest : public ::testing::Test {
protected:
    ListViewTest() : form(QStringLiteral("frmList"), harness.services()) {
        form.setDesignSize(8000, 5000);
        list = form.add<ListView>(QStringLiteral("ldiscuss"), {120, 120, 7500, 4000});
        list->addColumn(QStringLiteral("Subject"), 3000, 0, QStringLiteral("323"));
        list->addColumn(QStringLiteral("From"), 1500, 0, QStringLiteral("324"));
        list->addColumn(QStringLiteral("Sent"), 1700, 0, QStringLiteral("325"));
    }

    // The values of a row are its key, its text, then the sub-items for columns 1 and 2. The
    // sub-items go to the row that addItem returns, not to a running count, so the helper does not
    // assume that rows land at the end.
    void addRows(std::initializer_list<std::array<const char*, 4>> rows) {
        for (const auto& r : rows) {
            const int row = list->addItem(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]));
            list->setSubItem(row, 1, QString::fromLatin1(r[2]));
            list->setSubItem(row, 2, QString::fromLatin1(r[3]));
        }
    }

    // Must stay declared before the form: members are built in declaration order, and the form's
    // constructor takes the harness's services. Destruction runs the other way, so the services
    // outlive the form.
    Harness harness;
    ui::Form form;
    ListView* list;
};

TEST_F(ListViewTest, ColumnsKeepTagsAndWidthsInTwips) {
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->columnTag(1), QStringLiteral("324"));
    EXPECT_EQ(list->columnWidth(0), 3000);
    list->setColumnWidth(1, 500);
    EXPECT_EQ(list->columnWidth(1), 500);
    // At 96 dpi a pixel is 15 twips, so 500 twips make 33.3 pixels and the header holds 33. The
    // width read back is still 500, not 33 * 15 = 495, so the list must keep the twips apart from
    // the header's rounded size.
    EXPECT_EQ(list->header()->sectionSize(1), 33);
    EXPECT_EQ(errorNumber([&] { list->columnTag(3); }), ControlError::IndexOutOfBounds);
}

TEST_F(ListViewTest, RowsWithKeysSubItemsAndTags) {
    addRows({{"1043L", "Which formats?", "jkent", "3/4/2024"}, {"1044L", "RE: Which formats?", "mlopez", "3/5/2024"}});
    list->setItemTag(0, QStringLiteral("discussion"));
    list->setSubItemTag(1, 2, QStringLiteral("sent"));
    EXPECT_EQ(list->subItem(1, 1), QStringLiteral("mlopez"));
    EXPECT_EQ(list->subItemTag(1, 2), QStringLiteral("sent"));
    EXPECT_EQ(list->itemTag(0), QStringLiteral("discussion"));
    EXPECT_EQ(list->findKey(QStringLiteral("1044L")), 1);
    // The last argument is the position: inserting at 0 pushes "1044L" from row 1 to row 2, and
    // removing row 0 below brings it back to 1. Key lookups have to follow both shifts.
    EXPECT_EQ(list->addItem(QStringLiteral("1045L"), QStringLiteral("First now"), QVariant(), 0), 0);
    EXPECT_EQ(list->findKey(QStringLiteral("1044L")), 2);
    list->removeItem(0);
    EXPECT_EQ(list->findKey(QStringLiteral("1044L")), 1);
    EXPECT_EQ(list->findKey(QStringLiteral("1045L")), -1);
    // Sub-items are numbered by column, so with three columns 3 is one too far. Two rows remain
    // after the removal, so row 2 is out of range as well, but the two mistakes carry different
    // error numbers.
    EXPECT_EQ(errorNumber([&] { list->subItem(0, 3); }), ControlError::InvalidPropertyIndex);
    EXPECT_EQ(errorNumber([&] { list->itemText(2); }), ControlError::IndexOutOfBounds);
}

TEST_F(ListViewTest, KeysAreUniqueAndNeverNumbers) {
    list->addItem(QStringLiteral("7L"), QStringLiteral("seven"));
    EXPECT_EQ(errorNumber([&] { list->addItem(QStringLiteral("7L"), QStringLiteral("again")); }), ControlError::KeyNotUnique);
    // The suffix in "7L" is what makes it a valid key; the bare number is refused. Empty keys are
    // exempt from the uniqueness check, and refused rows are not added, hence the count of three
    // below.
    EXPECT_EQ(errorNumber([&] { list->addItem(QStringLiteral("7"), QStringLiteral("number")); }), ControlError::InvalidKey);
    list->addItem(QString(), QStringLiteral("no key"));
    list->addItem(QString(), QStringLiteral("no key either"));
    EXPECT_EQ(list->itemCount(), 3);
}

TEST_F(ListViewTest, SortingIsStableCaseBlindAndKeepsTheOrderWhenTurnedOff) {
    addRows({{"1L", "beta", "zed", "1"}, {"2L", "Alpha", "amy", "2"}, {"3L", "alpha", "Bob", "3"}, {"4L", "gamma", "amy", "4"}});
    list->setSelectedItem(0);  // beta
    list->setSorted(true);
    // "Alpha" and "alpha" are equal without regard to case, so they stay in the order in which
    // they were added.
    EXPECT_THAT(texts(*list), ElementsAre(QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")));
    EXPECT_EQ(list->selectedItem(), 2);  // the selection follows its row
    EXPECT_EQ(list->findKey(QStringLiteral("1L")), 2);
    list->setSortKey(1);
    list->setSortOrder(1);
    // By the second column, descending, the order is zed, Bob, amy, amy. The two "amy" rows keep
    // "Alpha" ahead of "gamma"; reversing an ascending result would have swapped them.
    EXPECT_THAT(texts(*list), ElementsAre(QStringLiteral("beta"), QStringLiteral("alpha"), QStringLiteral("Alpha"), QStringLiteral("gamma")));
    // Turning sorting off leaves the rows where they are, and the next row goes to the end, index
    // 4, although its text would sort first.
    list->setSorted(false);
    list->addItem(QStringLiteral("5L"), QStringLiteral("aardvark"));
    EXPECT_EQ(list->itemText(4), QStringLiteral("aardvark"));
    list->setSorted(true);
    list->setSortKey(0);
    list->setSortOrder(0);
    EXPECT_EQ(list->itemText(0), QStringLiteral("aardvark"));
    EXPECT_EQ(errorNumber([&] { list->setSortOrder(2); }), ControlError::InvalidPropertyValue);
}

TEST_F(ListViewTest, HitTestTellsStateIconIconAndLabelApart) {
    ui::ImageList states, icons;
    states.add(QStringLiteral("collapsed"), QIcon());
    states.add(QStringLiteral("expanded"), QIcon());
    icons.add(QStringLiteral("discussion"), QIcon());
    // The icons are null, yet their places still count: the layout depends on whether a list is
    // set and on its image size, not on the pictures.
    list->setStateImages(&states);
    list->setSmallIcons(&icons);
    addRows({{"1L", "Which formats?", "jkent", "3/4"}, {"2L", "RE: Which formats?", "mlopez", "3/5"}});
    list->setStateImage(0, 2);
    list->setIndent(1, 1);
    list->setStateImage(1, 1);
    form.showModeless();

    // visualRect answers in viewport coordinates while hitTest is given points in the list's own,
    // so the point is mapped across. The x offset counts from the left edge of the first cell.
    const auto at = [&](int row, int x) {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        return list->viewport()->mapTo(list, QPoint(cell.left() + x, cell.center().y()));
    };
    struct Case {
        int row;
        int x;
        int flags;
    };
    // Row 0: state image 0-15, icon 16-35, label beyond; row 1 is indented by one image (16).
    for (const Case& c : {Case{0, 8, ListView::HitOnItemStateIcon}, Case{0, 24, ListView::HitOnItemIcon},
                          Case{0, 60, ListView::HitOnItemLabel}, Case{1, 8, ListView::HitNowhere},
                          Case{1, 24, ListView::HitOnItemStateIcon}, Case{1, 40, ListView::HitOnItemIcon}}) {
        // For row 1 the indent takes 0-15, the state image 16-31 and the icon 32-51, so 8, 24 and
        // 40 fall into one part each. A point on the indent hits no part but still reports its
        // row, unlike a point below the last row, which gives -1.
        const ListView::HitTestInfo hit = list->hitTest(at(c.row, c.x));
        EXPECT_EQ(hit.row, c.row) << c.row << "," << c.x;
        EXPECT_EQ(hit.flags, c.flags) << c.row << "," << c.x;
    }
    // Cells beyond the first column have no icon parts and count as label.
    const QRect sent = list->visualRect(list->model()->index(1, 2));
    EXPECT_EQ(list->hitTest(list->viewport()->mapTo(list, sent.center())).flags, ListView::HitOnItemLabel);
    const ListView::HitTestInfo below = list->hitTest(QPoint(20, list->height() - 5));
    EXPECT_EQ(below.row, -1);
    EXPECT_EQ(below.flags, ListView::HitNowhere);
    EXPECT_EQ(list->stateImage(0), 2);
    EXPECT_EQ(list->indent(1), 1);
}

TEST_F(ListViewTest, LabelEditCanBeCancelledBeforeAndAfter) {
    addRows({{"1L", "Subject one", "a", "b"}});
    list->setLabelEdit(ListView::LabelEdit::Manual);
    form.showModeless();
    bool refuseStart = true;
    bool refuseEnd = false;
    // Both handlers answer through reference arguments, so they must run while the signal is being
    // emitted; a queued connection could not pass the answer back.
    QObject::connect(list, &ListView::beforeLabelEdit, [&](int, bool& cancel) { cancel = refuseStart; });
    QObject::connect(list, &ListView::afterLabelEdit, [&](int, QString& text, bool& cancel) {
        cancel = refuseEnd;
        text = text.trimmed();
    });
    // Returns false when no editor opened, which is how a refused start shows. A refusal at the
    // end still returns true, because the editor was there to type into.
    const auto edit = [&](const QString& typed) {
        list->startLabelEdit(0);
        auto* editor = list->findChild<QLineEdit*>();
        if (!editor)
            return false;
        // Typing replaces the selection; without it the new text would be mixed with the old
        // label.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the edit is committed after the key
        // processEvents does not carry out deferred deletes here, and a leftover editor could be
        // found by findChild in the next call and pass for a newly opened one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor
        return true;
    };
    EXPECT_FALSE(edit(QStringLiteral("never")));
    refuseStart = false;
    refuseEnd = true;
    EXPECT_TRUE(edit(QStringLiteral("refused")));
    EXPECT_EQ(list->itemText(0), QStringLiteral("Subject one"));
    refuseEnd = false;
    EXPECT_TRUE(edit(QStringLiteral("  Renamed  ")));
    EXPECT_EQ(list->itemText(0), QStringLiteral("Renamed"));
}

TEST_F(ListViewTest, MouseDownComesBeforeItemClickAndClick) {
    addRows({{"1L", "one", "a", "b"}, {"2L", "two", "c", "d"}});
    form.showModeless();
    QStringList order;
    // The three handlers write to one list, so the check covers their relative order as well as
    // their arguments.
    QObject::connect(ui::ControlEvents::of(list), &ui::ControlEvents::mouseDown,
                     [&](int button, int, double, double) { order << QStringLiteral("down %1").arg(button); });
    QObject::connect(list, &ListView::itemClick, [&](int row) { order << QStringLiteral("item %1").arg(row); });
    QObject::connect(list, &ListView::click, [&] { order << QStringLiteral("click"); });
    harness.choose(form, QStringLiteral("ldiscuss"), 1);
    EXPECT_THAT(order, ElementsAre(QStringLiteral("down 1"), QStringLiteral("item 1"), QStringLiteral("click")));
    EXPECT_EQ(list->selectedItem(), 1);
    EXPECT_TRUE(list->isSelected(1));
}

TEST_F(ListViewTest, TenThousandRowsFillQuickly) {
    form.showModeless();
    QElapsedTimer clock;
    clock.start();
    list->setRedraw(false);
    for (int i = 0; i < 10000; ++i) {
        // arg replaces both occurrences of %1, so row 5 reads "SR5: requirement 5". The "L" in the
        // key keeps it from being refused as a number.
        const int row = list->addItem(QStringLiteral("%1L").arg(i), QStringLiteral("SR%1: requirement %1").arg(i));
        list->setSubItem(row, 1, QStringLiteral("author"));
    }
    list->setRedraw(true);
    // Runs inside the timed span so that work posted while filling counts too; the checks after
    // the clock is read do not.
    QCoreApplication::processEvents();
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(list->itemCount(), 10000);
    EXPECT_EQ(list->findKey(QStringLiteral("9999L")), 9999);
    EXPECT_LT(elapsed, 1500) << "filling 10,000 rows took " << elapsed << " ms";
    RecordProperty("fill_ms", int(elapsed));
}

TEST(ListViewPopupTest, RightClickShowsTheMenuAndRunsTheChosenEntry) {
    Harness harness;
    ui::testing::SamplePropertiesForm form(harness.services());
    form.showModeless();
    form.tabs->setCurrentTab(2);
    int replies = 0;
    QObject::connect(form.rowMenu->item(QStringLiteral("mnuReply")), &QAction::triggered, [&] { ++replies; });
    form.rowMenu->item(QStringLiteral("mnuDelete"))->setEnabled(false);
    // The choice is set before the click because the reply count is checked straight after it,
    // with no event processing in between.
    harness.chooseNextPopupEntry(QStringLiteral("mnuReply"));
    const QRect cell = form.threads->visualRect(form.threads->model()->index(0, 0));
    QTest::mouseClick(form.threads->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(replies, 1);
    // ASSERT rather than EXPECT, since front() on an empty list would be undefined.
    ASSERT_EQ(harness.services().popupMenus().shown().size(), 1);
    const ui::testing::ShownMenu& shown = harness.services().popupMenus().shown().front();
    EXPECT_EQ(shown.name, QStringLiteral("mnuRightClick"));
    EXPECT_EQ(shown.chosen, QStringLiteral("mnuReply"));
    EXPECT_FALSE(shown.entry(QStringLiteral("mnuDelete"))->enabled);

    // Choosing the disabled entry is meant to make the harness report a test failure. The macro
    // passes when the click produces exactly one non-fatal failure containing this text.
    harness.chooseNextPopupEntry(QStringLiteral("mnuDelete"));
    EXPECT_NONFATAL_FAILURE(QTest::mouseClick(form.threads->viewport(), Qt::RightButton, Qt::NoModifier, cell.center()),
                            "cannot be chosen");
}

}  // namespace
