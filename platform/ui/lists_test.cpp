/*
 * Exercises combo boxes, list boxes and control arrays on real forms, with a harness standing in
 * for the user. Changes come from two sides, through harness.choose() as a user would make them
 * and through setters as code makes them, and the tests count the signals each side causes.
 * Expected failures are compared by error number through errorNumber(). ListsTest shares one
 * filled form among its tests' set-up, while the control array tests build their own.
 */
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/controlerror.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace {

using ui::ControlError;
using ui::testing::Harness;
using ::testing::ElementsAre;

// Returns 0 when f ends normally, so a missing error shows up as a mismatch with the expected
// number. An exception of another type passes through and fails the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ControlError& e) {
        return e.number();
    }
    return 0;
}

// Gives each test a new form with an empty combo box and three list boxes, one per selection mode.
// Each list box holds the same four entries in rows 0 to 3, and the tests' index checks rest on
// that.
class ListsTest : public ::testing::Test {
protected:
    ListsTest() : form(QStringLiteral("frmLists"), harness.services()) {
        form.setDesignSize(9000, 6000);
        types = form.add<ui::ComboBox>(QStringLiteral("cmbReqsOfType"), {120, 120, 3000, 315});
        single = form.add<ui::ListBox>(QStringLiteral("lDocs"), {120, 600, 3000, 2000});
        simple = form.add<ui::ListBox>(QStringLiteral("lstAttrMultiselect"), {3300, 600, 2000, 2000}, nullptr,
                                       ui::ListBox::MultiSelect::Simple);
        extended = form.add<ui::ListBox>(QStringLiteral("lReqs"), {5400, 600, 3000, 2000}, nullptr,
                                         ui::ListBox::MultiSelect::Extended);
        for (ui::ListBox* list : {single, simple, extended})
            list->addItems({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("delta")});
        // Connected after the entries were added, so singleClicks starts from 0 for what the test
        // itself does.
        QObject::connect(single, &ui::ListBox::click, [this] { ++singleClicks; });
        form.showModeless();
    }

    // Must stay declared before form: form is built from harness.services(), and members are
    // destroyed in reverse order, so the form goes while its services still exist.
    Harness harness;
    ui::Form form;
    ui::ComboBox* types;
    ui::ListBox* single;
    ui::ListBox* simple;
    ui::ListBox* extended;
    int singleClicks = 0;
};

TEST_F(ListsTest, ComboBoxChoosesNothingUntilToldAndClicksOnlyOnAChange) {
    int clicks = 0;
    QObject::connect(types, &ui::ComboBox::click, [&] { ++clicks; });
    EXPECT_EQ(types->addItem(QStringLiteral("<all types>"), -1), 0);
    types->addItem(QStringLiteral("FEAT: Feature"), 12);
    types->addItem(QStringLiteral("SR: Supplementary"), 14);
    EXPECT_EQ(types->listIndex(), -1);
    EXPECT_EQ(types->text(), QString());
    EXPECT_EQ(clicks, 0);

    types->setListIndex(1);
    // Setting the row that is already chosen adds no click, so the count below is 1 and not 2.
    types->setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(types->itemData(types->listIndex()), 12);
    harness.choose(form, QStringLiteral("cmbReqsOfType"), QStringLiteral("SR: Supplementary"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(types->text(), QStringLiteral("SR: Supplementary"));
    types->addItem(QStringLiteral("AA: first"), 3, 0);  // inserted before the chosen entry
    // The chosen entry was row 2 and the insert at 0 moves it to 3. The choice follows the entry,
    // not the row number, and the click count further down shows that no click came of it.
    EXPECT_EQ(types->listIndex(), 3);
    // Removing the chosen entry leaves nothing chosen; no neighbour takes its place and no click
    // is sent.
    types->removeItem(3);
    EXPECT_EQ(types->listIndex(), -1);
    EXPECT_EQ(clicks, 2);
    types->clear();
    EXPECT_EQ(clicks, 2);
    // The list is empty here, so even row 0 is out of range.
    EXPECT_EQ(errorNumber([&] { types->setListIndex(0); }), ControlError::InvalidPropertyValue);
}

TEST_F(ListsTest, LockedComboBoxCannotBeChosenByTheUser) {
    types->addItem(QStringLiteral("one"));
    types->addItem(QStringLiteral("two"));
    types->setListIndex(0);
    types->setLocked(true);
    // The harness reports a failure of its own when asked to choose in a locked box. The macro
    // catches that failure and passes only if its message contains "locked".
    EXPECT_NONFATAL_FAILURE(harness.choose(form, QStringLiteral("cmbReqsOfType"), 1), "locked");
    EXPECT_EQ(types->listIndex(), 0);
}

// DropDown comes before the list opens, so entries rebuilt there are the ones shown; a locked
// box neither opens nor says so.
TEST_F(ListsTest, DropDownComesBeforeTheListOpens) {
    QStringList shown;
    QObject::connect(types, &ui::ComboBox::dropDown, [&] {
        // Records whether the list was visible at the moment of the signal, which is what proves
        // the order.
        shown.append(types->view()->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        types->clear();
        types->addItem(QStringLiteral("rebuilt"));
    });
    types->showPopup();
    EXPECT_EQ(shown, QStringList{QStringLiteral("closed")});
    // One row means that the slot's rebuilding took effect before the list was shown.
    EXPECT_EQ(types->view()->model()->rowCount(), 1);
    types->hidePopup();
    types->setLocked(true);
    types->showPopup();
    // Still one record: showPopup() on the locked box did not send dropDown.
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(ListsTest, ComboBoxFindsByPrefixAndKeepsSortedOrder) {
    types->setSorted(true);
    for (const char* t : {"delta", "Alpha", "charlie", "bravo"})
        types->addItem(QString::fromLatin1(t));
    EXPECT_EQ(types->list(0), QStringLiteral("Alpha"));
    EXPECT_EQ(types->list(3), QStringLiteral("delta"));
    // newIndex() gives the place where the last entry landed after sorting: Alpha, bravo, charlie,
    // delta puts bravo in row 1.
    EXPECT_EQ(types->newIndex(), 1);  // bravo
    // The prefix matches without regard to case, so "CH" finds charlie in row 2.
    EXPECT_EQ(types->findString(QStringLiteral("CH")), 2);
    // The search begins after row 0, finds no match in rows 1 to 3 and comes back to row 0 itself.
    EXPECT_EQ(types->findString(QStringLiteral("a"), 0), 0);  // wraps round to the first entry
    EXPECT_EQ(types->findString(QStringLiteral("x")), -1);
    // Text that matches no entry is an error, while empty text is accepted and takes the choice
    // away.
    EXPECT_EQ(errorNumber([&] { types->setText(QStringLiteral("echo")); }), ControlError::InvalidPropertyValue);
    types->setText(QString());
    EXPECT_EQ(types->listIndex(), -1);
}

TEST_F(ListsTest, ListBoxClickFollowsUserClicksAndCodeChangesOnce) {
    harness.choose(form, QStringLiteral("lDocs"), 1);
    EXPECT_EQ(single->listIndex(), 1);
    EXPECT_EQ(singleClicks, 1);
    harness.choose(form, QStringLiteral("lDocs"), 1);  // a click on the chosen entry counts again
    EXPECT_EQ(singleClicks, 2);
    single->setListIndex(3);
    EXPECT_EQ(singleClicks, 3);
    // Taking the choice away in code counts as a click too, which makes four.
    single->setListIndex(-1);
    EXPECT_EQ(single->listIndex(), -1);
    EXPECT_EQ(singleClicks, 4);
    // Neither adding an entry nor clearing the list sends a click.
    single->addItem(QStringLiteral("epsilon"));
    single->clear();
    EXPECT_EQ(singleClicks, 4);
    EXPECT_EQ(single->listIndex(), -1);
}

TEST_F(ListsTest, SimpleMultipleSelectionTogglesAndExtendedExtendsWithCtrl) {
    harness.choose(form, QStringLiteral("lstAttrMultiselect"), 0);
    harness.choose(form, QStringLiteral("lstAttrMultiselect"), 2);
    // The second choice of row 0 takes it out again: {0}, then {0, 2}, then {2}.
    harness.choose(form, QStringLiteral("lstAttrMultiselect"), 0);
    EXPECT_THAT(simple->selectedRows(), ElementsAre(2));

    // Rows are given as 3, 1 but come back in ascending order, whatever the order of choosing.
    harness.chooseRows(form, QStringLiteral("lReqs"), {3, 1});
    EXPECT_THAT(extended->selectedRows(), ElementsAre(1, 3));
    EXPECT_EQ(extended->selCount(), 2);
    // A plain choice in an extended list replaces the selection {1, 3} instead of adding to it.
    harness.choose(form, QStringLiteral("lReqs"), 0);
    EXPECT_THAT(extended->selectedRows(), ElementsAre(0));
    extended->setSelected(2, true);
    EXPECT_TRUE(extended->isSelected(2));
    EXPECT_EQ(extended->listIndex(), 0);  // the focus stays where it was
}

TEST_F(ListsTest, ListBoxItemDataAndIndexErrors) {
    single->setItemData(2, -99);
    EXPECT_EQ(single->itemData(2), -99);
    EXPECT_EQ(single->list(2), QStringLiteral("gamma"));
    // Rows run from 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(errorNumber([&] { single->list(4); }), ControlError::InvalidPropertyIndex);
    EXPECT_EQ(errorNumber([&] { single->setSelected(-1, true); }), ControlError::InvalidPropertyIndex);
    // The second argument of a list box's addItem() is the position, whereas for the combo box it
    // is the item data and the position comes third.
    EXPECT_EQ(single->addItem(QStringLiteral("first"), 0), 0);
    EXPECT_EQ(single->list(1), QStringLiteral("alpha"));
}

// Control arrays: elements loaded at run time as copies of element 0.
class ControlArrayTest : public ::testing::Test {
protected:
    // The forms are local to the tests and so are destroyed before this member, whose services
    // they use.
    Harness harness;
};

TEST_F(ControlArrayTest, LoadedElementsCopyTheDesignAndShareConnections) {
    ui::Form form(QStringLiteral("frmArrays"), harness.services());
    auto& boxes = form.addArray<ui::TextBox>(QStringLiteral("txtAttrDataType_Textbox"), {2460, 30, 2970, 315});
    // Everything set on element 0 from here on must come before load(), as the checks on the copy
    // expect these values and not the defaults.
    boxes[0]->setLocked(true);
    ui::Control::setTag(boxes[0], QStringLiteral("17"));
    QFont font = boxes[0]->font();
    font.setPointSize(9);
    boxes[0]->setFont(font);
    QList<int> changed;
    // Connected while only element 0 exists. The loaded element must get the same connection, with
    // its own index, which the inner lambda keeps by value because it outlives this callback.
    boxes.connectAll([&](ui::TextBox* box, int index) {
        QObject::connect(box, &ui::TextBox::changed, [&changed, index] { changed << index; });
    });

    ui::TextBox* second = boxes.load(1);
    EXPECT_EQ(ui::Control::index(second), 1);
    EXPECT_EQ(second->objectName(), QStringLiteral("txtAttrDataType_Textbox"));
    EXPECT_EQ(ui::Control::geometry(second), (ui::TwipsRect{2460, 30, 2970, 315}));
    EXPECT_EQ(ui::Control::tag(second), QStringLiteral("17"));
    EXPECT_EQ(second->font().pointSize(), 9);
    EXPECT_TRUE(second->isLocked());
    // The copy has the very geometry of element 0 and would cover it, but it starts hidden.
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(form.control(QStringLiteral("txtAttrDataType_Textbox"), 1), second);

    second->setText(QStringLiteral("x"));
    boxes[0]->setText(QStringLiteral("y"));
    // The indexes appear in the order of the two setText() calls: element 1 first, then element 0.
    EXPECT_THAT(changed, ElementsAre(1, 0));
    EXPECT_EQ(boxes.ubound(), 1);
    EXPECT_EQ(boxes.count(), 2);

    boxes.unload(1);
    EXPECT_FALSE(boxes.exists(1));
    // Unloading also removes the element from the form's lookup by name and index, which then
    // gives null.
    EXPECT_EQ(form.control(QStringLiteral("txtAttrDataType_Textbox"), 1), nullptr);
    EXPECT_EQ(boxes.ubound(), 0);
}

TEST_F(ControlArrayTest, ADropDownListIsCopiedWithoutItsEntriesOrChoice) {
    ui::Form form(QStringLiteral("frmArrays"), harness.services());
    auto& lists = form.addArray<ui::ComboBox>(QStringLiteral("cboReq"), {3120, 0, 2535, 315}, nullptr,
                                              ui::ComboBox::Style::DropDownList);
    lists[0]->addItem(QStringLiteral("@New"));
    lists[0]->setListIndex(0);
    // The style comes along with the copy, but entries and choice belong to the single element:
    // the source has one entry and row 0 chosen, the copy has no entry and -1.
    ui::ComboBox* copy = lists.load(1);
    EXPECT_EQ(copy->style(), ui::ComboBox::Style::DropDownList);
    EXPECT_EQ(copy->listCount(), 0);
    EXPECT_EQ(copy->listIndex(), -1);
}

TEST_F(ControlArrayTest, ElementErrorsCarryTheRunTimesNumbers) {
    ui::Form form(QStringLiteral("frmArrays"), harness.services());
    auto& buttons = form.addArray<ui::CommandButton>(QStringLiteral("cmdNavigationButton"), {180, 120, 1092, 315});
    // Loading 3 leaves a gap: elements 0 and 3 exist, 1 and 2 do not. The errors for 2 below
    // depend on that gap.
    buttons.load(3);
    EXPECT_EQ(errorNumber([&] { buttons.load(3); }), ControlError::AlreadyLoaded);
    EXPECT_EQ(errorNumber([&] { buttons.at(2); }), ControlError::ElementDoesNotExist);
    // Element 0 comes from the design and cannot be unloaded, only the ones added by load() can.
    EXPECT_EQ(errorNumber([&] { buttons.unload(0); }), ControlError::CannotUnloadDesigned);
    EXPECT_EQ(errorNumber([&] { buttons.unload(2); }), ControlError::ElementDoesNotExist);
    EXPECT_EQ(&form.array<ui::CommandButton>(QStringLiteral("cmdNavigationButton")), &buttons);
    // The harness addresses an element of an array by its name with the index in brackets.
    EXPECT_EQ(harness.find<ui::CommandButton>(form, QStringLiteral("cmdNavigationButton(3)")), buttons[3]);
}

}  // namespace
