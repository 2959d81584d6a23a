// The requirements tab: adding through the requirement picker, removing, the requirement
// properties of the desktop application.
#include "frmdiscussproperty.h"
#include "requirementpicker.h"
#include "requirementstab.h"

#include "discussionfixture.h"
#include "testbroker.h"

#include "com/runningobjects.h"
#include "com/safearray.h"
#include "repository/database/database.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/requirement.h"
#include "ui/commandbutton.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"

#include <gmock/gmock.h>

#include <functional>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;
using NewDiscussion = SampleDiscussions::NewDiscussion;

// The desktop application as the Properties button meets it: DisplayRequirement runs what the
// test gives (what the person does in the requirement dialog).
class TestDesktop final : public com::AutomationObject<TestDesktop> {
public:
    // Runs inside the call, so a change it makes is there when the tab refreshes the requirement.
    // Left empty, the dialog counts as closed without a change.
    std::function<void(int32_t)> onDisplay;
    // The keys in the order of the calls, repeats included.
    std::vector<int32_t> displayed;
    void displayRequirement(int32_t key, int32_t hwnd) {
        displayed.push_back(key);
        EXPECT_GT(hwnd, 0);
        if (onDisplay)
            onDisplay(key);
    }
    // Does nothing; it gives the dispatch table a member to bind the name to.
    void refreshDiscussionIndicators() {}
    // The tab calls the desktop by name, so the names here must match the strings it uses, such as
    // DisplayRequirement. The table is built on the first call and then shared by the objects of
    // this class.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<TestDesktop>(QStringLiteral("GUIApp"))
            .method("DisplayRequirement", &TestDesktop::displayRequirement)
            .method("RefreshDiscussionIndicators", &TestDesktop::refreshDiscussionIndicators);
        return table;
    }
};

// Gives the tests separate views to compare: the links of a discussion, the keys behind the rows
// and the text a row should show.
class RequirementsTabTest : public DiscussionTest {
protected:
    // Asks the sample for the discussion instead of the form, so the result does not rest on what
    // the window shows. The links count from 1, the rows in listKeys() from 0.
    std::vector<int32_t> linked(int32_t key) {
        std::vector<int32_t> keys;
        const auto links = sample->discussion(QStringLiteral("admin"), key)->discussionRequirements();
        for (int32_t i = 1; i <= links->count(); ++i)
            keys.push_back(links->item(com::Variant(i), 2).toLong());
        return keys;
    }
    // Puts the expected text together by hand instead of calling requirementEntry(), so that a
    // change in the rendering makes a test fail.
    QString entryOf(int32_t requirementKey) {
        const auto r = sample->open(QStringLiteral("admin"))->getRequirement(com::Variant(requirementKey), 1);
        return r->tag(2) + QStringLiteral(": ") + r->name();
    }
    static std::vector<int32_t> listKeys(const FrmDiscussProperty& form) {
        std::vector<int32_t> keys;
        for (int i = 0; i < form.lstRequirements->listCount(); ++i)
            keys.push_back(form.lstRequirements->itemData(i));
        return keys;
    }
    // Tabs count from 0, so 3 is the fourth one.
    void openRequirements(FrmDiscussProperty& form) { harness.choose(form, QStringLiteral("vsTab1"), 3); }
};

// Requirement a is linked from the start and is picked again. The picks b, c, a and the listed a
// must end as three rows and three links, not four.
TEST_F(RequirementsTabTest, SeveralPickedRequirementsAreListedAndLinkedAtOnce) {
    const int32_t a = sample->requirementAt(0);
    const int32_t b = sample->requirementAt(10);
    const int32_t c = sample->requirementAt(20);
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")).withRequirements({a}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 2, key);
    // The picker is shown within the click on Add, so its answer has to be set before that click.
    requirementPicker.answerNext({b, c, a});
    show(*dialog, [&](FrmDiscussProperty& form) {
        openRequirements(form);
        harness.click(form, QStringLiteral("cmdRequirementsAdd"));
        EXPECT_THAT(listKeys(form), UnorderedElementsAreArray({a, b, c}));
        // Checked before OK is clicked, because an existing discussion's links change with the Add
        // itself.
        EXPECT_EQ(form.discussion().object("DiscussionRequirements").get("Count").toLong(), 3);
        // Add disables the window while the picker is up; this shows that it was enabled again.
        EXPECT_TRUE(form.isEnabled());
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_THAT(linked(key), UnorderedElementsAreArray({a, b, c}));
    EXPECT_EQ(TestBroker::calls().size(), 1u);
    expectRequirementPickerAsRequested();
}

TEST_F(RequirementsTabTest, ACancelledPickerChangesNothing) {
    const int32_t a = sample->requirementAt(0);
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")).withRequirements({a}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 2, key);
    // A cancelled picker gives no keys, so rebuildList() is not called and the discussion stays
    // unmodified.
    requirementPicker.cancelNext();
    show(*dialog, [&](FrmDiscussProperty& form) {
        openRequirements(form);
        harness.click(form, QStringLiteral("cmdRequirementsAdd"));
        EXPECT_THAT(listKeys(form), ElementsAre(a));
        EXPECT_FALSE(form.discussion().get("IsModified").toBool());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Shows that the picker did come up. Without this check the test would also pass if the button
    // did nothing.
    EXPECT_EQ(requirementPicker.showCount(), 1);
}

TEST_F(RequirementsTabTest, ANewDiscussionKeepsItsRequirementsInTheListUntilOk) {
    const int32_t a = sample->requirementAt(3);
    const int32_t b = sample->requirementAt(4);
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 3);
    requirementPicker.answerNext({a, b});
    show(*dialog, [&](FrmDiscussProperty& form) {
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("With requirements"));
        openRequirements(form);
        harness.click(form, QStringLiteral("cmdRequirementsAdd"));
        // Compared without regard to order, as the rows follow the query's result and not the
        // order of the picks.
        EXPECT_THAT(entries(form, QStringLiteral("lstRequirements")), UnorderedElementsAreArray({entryOf(a), entryOf(b)}));
        EXPECT_TRUE(form.newDiscussionChanged());
        // Which of the two requirements stands in row 0 is left open, so the check at the end
        // accepts either one as the survivor.
        harness.chooseRows(form, QStringLiteral("lstRequirements"), {0});
        harness.click(form, QStringLiteral("cmdRequirementsRemove"));
        EXPECT_EQ(form.lstRequirements->listCount(), 1);
        harness.click(form, QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(dialog->discussion());
    // The discussion gets its key when OK creates it, so the links can be looked up only after the
    // window has closed.
    const std::vector<int32_t> kept = linked(dialogs::LateBound(dialog->discussion()).get("Key").toLong());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0] == a || kept[0] == b);
}

TEST_F(RequirementsTabTest, RemoveTakesTheSelectedEntriesAndTheirLinksAway) {
    const int32_t a = sample->requirementAt(0);
    const int32_t b = sample->requirementAt(1);
    const int32_t c = sample->requirementAt(2);
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")).withRequirements({a, b, c}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        openRequirements(form);
        const std::vector<int32_t> before = listKeys(form);
        ASSERT_EQ(before.size(), 3u) << "the window did not list the discussion's requirements";
        // The rows have a kept one between them. Removing from the top would move the third entry
        // to row 1, and the second removal would miss it.
        harness.chooseRows(form, QStringLiteral("lstRequirements"), {0, 2});
        EXPECT_FALSE(form.cmdRequirementProperities->isEnabled()) << "Properties needs one entry";
        harness.click(form, QStringLiteral("cmdRequirementsRemove"));
        // The survivor is taken from the list as it was shown, since the order of a, b and c in it
        // is not assumed.
        EXPECT_THAT(listKeys(form), ElementsAre(before[1]));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_THAT(linked(key), ElementsAre(before[1]));
    });
}

TEST_F(RequirementsTabTest, PicksBeyondTheKeysOfOneQueryAreAllAdded) {
    std::vector<int32_t> first;
    // 250 listed keys fit into one query of at most 254, but with the ten picked ones there are
    // 260, which makes chunks of 254 and 6. A lost second chunk would show as missing rows.
    for (size_t i = 0; i < 250; ++i)
        first.push_back(sample->requirementAt(i));
    std::vector<int32_t> picked;
    for (size_t i = 250; i < 260; ++i)
        picked.push_back(sample->requirementAt(i));
    // Both bounds are inclusive, so 250 keys run from 0 to 249.
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, int32_t(first.size()) - 1}});
    for (size_t i = 0; i < first.size(); ++i)
        keys.at(int32_t(i)) = com::Variant(first[i]);
    // The array goes in as the starting requirements of a new discussion, which spares the test a
    // first round with the picker.
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 3, 0, com::Variant(keys));
    requirementPicker.answerNext(picked);
    show(*dialog, [&](FrmDiscussProperty& form) {
        openRequirements(form);
        harness.click(form, QStringLiteral("cmdRequirementsAdd"));
        std::vector<int32_t> all = first;
        all.insert(all.end(), picked.begin(), picked.end());
        EXPECT_THAT(listKeys(form), UnorderedElementsAreArray(all));
        // The message box comes up during the click on Cancel, so the answer must be waiting by
        // then.
        harness.answerNextMessageBox(ui::msgbox::AnswerYes);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

TEST_F(RequirementsTabTest, AddDoesNothingWhileTheDiscussionIsClosed) {
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")).alreadyClosed());
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        openRequirements(form);
        // Enabled by hand so that the click gets through to add(). The test is about the status
        // check in there, not about the state of the button.
        form.cmdRequirementsAdd->setEnabled(true);
        harness.click(form, QStringLiteral("cmdRequirementsAdd"));
        EXPECT_EQ(requirementPicker.showCount(), 0);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

TEST_F(RequirementsTabTest, PropertiesShowsTheDesktopDialogAndMovesAChangedEntryToTheEnd) {
    const int32_t a = sample->requirementAt(0);
    const int32_t b = sample->requirementAt(1);
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")).withRequirements({a, b}));
    auto desktop = com::makeObject<TestDesktop>();
    // Registered as a running object before Properties is clicked, because the tab reaches the
    // desktop application through that registration.
    const auto cookie = com::registerActiveObject(com::Ptr<com::Dispatchable>(desktop), QStringLiteral("Veltra40.GUIApp"));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 2, key);
    std::vector<int32_t> before;
    show(*dialog, [&](FrmDiscussProperty& form) {
        openRequirements(form);
        before = listKeys(form);
        ASSERT_EQ(before.size(), 2u) << "the window did not list the discussion's requirements";
        harness.choose(form, QStringLiteral("lstRequirements"), 1);
        // No onDisplay is set yet, so this click covers the unchanged case: the row keeps its
        // place and is selected again.
        harness.click(form, QStringLiteral("cmdRequirementProperities"));
        EXPECT_THAT(listKeys(form), ElementsAreArray(before)) << "an unchanged entry keeps its place";
        EXPECT_TRUE(form.lstRequirements->isSelected(1));

        // The new name is written to the database and not to the window's requirement object, so
        // the tab can notice it only by its Refresh call.
        desktop->onDisplay = [&](int32_t shown) {
            sample->open(QStringLiteral("admin"))->database().run(
                QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ? WHERE ID = ?"), {QStringLiteral("Renamed in the dialog"), shown});
        };
        harness.choose(form, QStringLiteral("lstRequirements"), 0);
        harness.click(form, QStringLiteral("cmdRequirementProperities"));
        // Row 0 was removed and added again at the end, so the two keys have changed places and
        // the renamed entry is now row 1.
        EXPECT_THAT(listKeys(form), ElementsAre(before[1], before[0]));
        EXPECT_TRUE(form.lstRequirements->list(1).endsWith(QStringLiteral(": Renamed in the dialog")));
        EXPECT_TRUE(form.lstRequirements->isSelected(1));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // An ASSERT inside the lambda leaves only the lambda, so the size is checked again before the
    // elements are used.
    ASSERT_EQ(before.size(), 2u);
    EXPECT_THAT(desktop->displayed, ElementsAre(before[1], before[0]));
    // The registration is not tied to this test's objects; left in place, it could be found by a
    // later test.
    com::revokeActiveObject(cookie);
}

// The keys also keep the order they were given in: 12, 7, 301 is not sorted.
TEST(RequirementKeyQuery, ListsTheKeysWithoutBlanks) {
    EXPECT_EQ(requirementKeyQuery({12, 7, 301}), QStringLiteral("Requirement.Criteria(-1 in 12,7,301)"));
}

}  // namespace
}  // namespace vldiscussiongui::testing
