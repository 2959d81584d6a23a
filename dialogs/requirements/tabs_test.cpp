// The tabs of the requirement properties dialog as callers steer them.

#include "requirementdialogtest.h"

#include "requirements/attributepanel.h"
#include "requirements/generaltab.h"
#include "requirements/revisiontab.h"

#include "com/dispatch.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using ::testing::ElementsAre;

// Gives each test its own dialog on FEAT12, so flags, captions and hidden tabs set by one test
// don't reach the next.
class RequirementTabsTest : public RequirementDialogTest {
protected:
    void SetUp() override { dialog = display(2, requirement("FEAT12")); }

    com::Ptr<PropertyTab> tab(const com::Variant& indexOrKey) const { return dialog->tabs()->item(indexOrKey); }
    // Reads the flags straight from the tab objects, in tab order, so a test can see a flag that
    // differs from what the tab control shows.
    std::vector<bool> activeFlags() const {
        std::vector<bool> flags;
        for (const auto& t : dialog->tabs()->tabs())
            flags.push_back(t->activeTab());
        return flags;
    }
    FrmVozOvaperty& form() const { return window(*dialog); }

    com::Ptr<VozOvaperty> dialog;
};

// Turns a thrown com::Error into its number and gives 0 when the call succeeds; other exceptions
// pass through and fail the test.
int32_t errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

TEST_F(RequirementTabsTest, FiveTabsByPositionOrByTheirCaptionInAnyCase) {
    const com::Ptr<Tabs> tabs = dialog->tabs();
    EXPECT_EQ(com::getProperty(*tabs, "Count").toLong(), 5);
    EXPECT_EQ(tab(com::Variant(1))->caption(), QStringLiteral("General"));
    EXPECT_EQ(tab(com::Variant(5))->caption(), QStringLiteral("Hierarchy"));
    // Compares object pointers: caption and position must lead to the same tab object, not to two
    // alike.
    EXPECT_EQ(tab(com::Variant(QStringLiteral("gENERAL"))), tab(com::Variant(1)));
    // The default member is Item.
    com::Variant position(3);
    EXPECT_EQ(tabs->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, std::span<com::Variant>(&position, 1)).toObject(),
              com::Ptr<com::Dispatchable>(tab(com::Variant(3))));
    // 0 and 6 lie just outside the valid positions 1 to 5, and the string is no caption of this
    // dialog; all three must end in the same error.
    for (const com::Variant& missing : {com::Variant(0), com::Variant(6), com::Variant(QStringLiteral("Discussions"))})
        EXPECT_EQ(errorOf([&] { tab(missing); }), com::kErrInvalidProcedureCall);
}

TEST_F(RequirementTabsTest, RenamedTabKeepsItsKeyAndNoLongerLocksItsControls) {
    const com::Ptr<PropertyTab> attributes = tab(com::Variant(3));
    com::letProperty(*attributes, "Caption", QStringLiteral("Values"));
    // Position 3 in the list is index 2 in the tab control.
    EXPECT_EQ(form().vsTab1->tabCaption(2), QStringLiteral("Values"));
    // The key was stored when the list was built, so the old caption still finds the tab and the
    // new one does not.
    EXPECT_EQ(tab(com::Variant(QStringLiteral("Attributes"))), attributes);
    EXPECT_EQ(errorOf([&] { tab(com::Variant(QStringLiteral("Values"))); }), com::kErrInvalidProcedureCall);
    attributes->setReadOnly(true);
    EXPECT_TRUE(attributes->readOnly());
    // The flag is kept on the tab, yet after the rename it no longer reaches the tab's controls.
    EXPECT_TRUE(form().attributes().txtAttrDataType_Textbox->at(0)->isEnabled());
}

TEST_F(RequirementTabsTest, ActiveTabShowsAVisibleTabAndClearsTheOthers) {
    for (const auto& t : dialog->tabs()->tabs())
        t->setActiveTab(true);
    // Each activation cleared the one before it, so only the last tab set is left with the flag.
    EXPECT_THAT(activeFlags(), ElementsAre(false, false, false, false, true));

    com::letProperty(*tab(com::Variant(3)), "ActiveTab", true);
    EXPECT_THAT(activeFlags(), ElementsAre(false, false, true, false, false));
    EXPECT_EQ(form().activeTab(), 2);
    EXPECT_TRUE(com::getProperty(*tab(com::Variant(3)), "ActiveTab").toBool());

    // A hidden tab only takes the flag.
    com::letProperty(*tab(com::Variant(2)), "Visible", false);
    EXPECT_FALSE(com::getProperty(*tab(com::Variant(2)), "Visible").toBool());
    // Activating the hidden tab neither clears tab 3 nor moves the window, so two flags are set at
    // once while index 2 stays in front.
    tab(com::Variant(2))->setActiveTab(true);
    EXPECT_THAT(activeFlags(), ElementsAre(false, true, true, false, false));
    EXPECT_EQ(form().activeTab(), 2);
    tab(com::Variant(2))->setVisible(true);
    EXPECT_TRUE(form().vsTab1->isTabVisible(1));
}

TEST_F(RequirementTabsTest, ReadOnlyReachesTheControlsOfItsTab) {
    GeneralTab& general = form().general();
    tab(com::Variant(1))->setReadOnly(true);
    EXPECT_FALSE(general.cmbReqType->isEnabled());
    EXPECT_FALSE(general.txtReqText->isEnabled());
    tab(com::Variant(1))->setReadOnly(false);
    EXPECT_TRUE(general.txtReqText->isEnabled());
    // Lifting read-only gives the text box back but not the type box, so the two controls must not
    // be handled as one.
    EXPECT_FALSE(general.cmbReqType->isEnabled());

    AttributePanel& attributes = form().attributes();
    tab(com::Variant(3))->setReadOnly(true);
    EXPECT_FALSE(attributes.txtAttrDataType_Textbox->at(0)->isEnabled());
    EXPECT_FALSE(attributes.txtAttrDataType_Combo->at(0)->isEnabled());
    EXPECT_FALSE(attributes.cmdDropDown->at(0)->isEnabled());

    // The Revision tab has no control that follows the flag.
    RevisionTab& revision = form().revision();
    // Compared with its earlier state rather than a fixed value, so the test holds whether the
    // button starts enabled or not.
    const bool historyBefore = revision.cmdHistory->isEnabled();
    tab(com::Variant(2))->setReadOnly(true);
    EXPECT_TRUE(tab(com::Variant(2))->readOnly());
    EXPECT_EQ(revision.cmdHistory->isEnabled(), historyBefore);
    EXPECT_TRUE(revision.txtRevisionLabel->isEnabled());
}

TEST_F(RequirementTabsTest, DisplayTypeMarksEveryTab) {
    const auto readOnlyFlags = [&] {
        std::vector<bool> flags;
        for (const auto& t : dialog->tabs()->tabs())
            flags.push_back(t->readOnly());
        return flags;
    };
    // Display type 1 sets the read-only flag on all five tabs, and 2 clears it again.
    com::letProperty(*dialog, "DisplayType", 1);
    EXPECT_THAT(readOnlyFlags(), ElementsAre(true, true, true, true, true));
    EXPECT_FALSE(form().general().txtReqText->isEnabled());
    com::letProperty(*dialog, "DisplayType", 2);
    EXPECT_THAT(readOnlyFlags(), ElementsAre(false, false, false, false, false));
    tab(com::Variant(4))->setReadOnly(true);
    // Type 5 is stored but leaves the flags alone: tab 4, locked just before, stays locked and the
    // others stay open.
    com::letProperty(*dialog, "DisplayType", 5);
    EXPECT_EQ(dialog->displayType(), 5);
    EXPECT_THAT(readOnlyFlags(), ElementsAre(false, false, false, true, false));
}

// An empty caption between two bars is kept, because dropping it would shift the captions after it
// to the wrong tabs. A bar at the end adds nothing, and an empty string gives an empty list.
TEST(RequirementTabCaptions, SplitAtEachBarWithoutATrailingEmptyOne) {
    EXPECT_THAT(FrmVozOvaperty::splitTabCaptions(QStringLiteral("General|Revision||Hierarchy|")),
                ElementsAre(QStringLiteral("General"), QStringLiteral("Revision"), QString(), QStringLiteral("Hierarchy")));
    EXPECT_THAT(FrmVozOvaperty::splitTabCaptions(QStringLiteral("One")), ElementsAre(QStringLiteral("One")));
    EXPECT_TRUE(FrmVozOvaperty::splitTabCaptions(QString()).isEmpty());
}

}  // namespace
}  // namespace vlrequirementgui::testing
