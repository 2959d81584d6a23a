// The participants tab and the user and group picker.
#include "frmdiscussproperty.h"

#include "discussionfixture.h"

#include "repository/model/discussionlinks.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using NewDiscussion = SampleDiscussions::NewDiscussion;

class ParticipantsTest : public DiscussionTest {
protected:
    // Reads the links through the sample repository under the given login instead of through the
    // dialog, so that the tests see what was stored. Positions run from 1 to count() inclusive.
    // Tests that expect several links compare them without regard to order.
    std::vector<int32_t> linkedUsers(const QString& login, int32_t key) {
        std::vector<int32_t> keys;
        const auto links = sample->discussion(login, key)->discussionUsers();
        for (int32_t i = 1; i <= links->count(); ++i)
            keys.push_back(links->item(com::Variant(i), 2).toLong());
        return keys;
    }
    void openParticipants(FrmDiscussProperty& form) { harness.choose(form, QStringLiteral("vsTab1"), 2); }
};

// ann is the author here because the sample draft names nobody else, so as a manager she is
// offered everyone who may be added. Of the six active users bob is missing, as he already takes
// part, which leaves five. Users without an address are listed by name alone.
TEST_F(ParticipantsTest, ThePickerOffersActiveUsersWhoAreNotParticipantsSortedWithTheirAddresses) {
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    // Picker handlers have to be registered before the form is shown, because the Add click opens
    // the picker modally and does not return until it is closed. They are used in order of
    // registration: the first serves the users, the second the groups.
    whenPickerShown([&](ui::Form& picker) {
        EXPECT_EQ(picker.caption(), QStringLiteral("Users"));
        EXPECT_THAT(entries(picker, QStringLiteral("lstUsersAndGroups")),
                    ElementsAre(QStringLiteral("admin"), QStringLiteral("ann (ann@example.org)"),
                                QStringLiteral("carol (carol@example.org)"), QStringLiteral("dave (dave@example.org)"),
                                QStringLiteral("dtcw")));
        harness.click(picker, QStringLiteral("cmdCancel"));
    });
    whenPickerShown([&](ui::Form& picker) {
        EXPECT_EQ(picker.caption(), QStringLiteral("Groups"));
        EXPECT_THAT(entries(picker, QStringLiteral("lstUsersAndGroups")),
                    ElementsAre(QStringLiteral("Administrators"), QStringLiteral("Reviewers"), QStringLiteral("Users")));
        picker.close();  // the close box is Cancel
    });
    show(*dialog, [&](FrmDiscussProperty& form) {
        openParticipants(form);
        harness.click(form, QStringLiteral("cmdParticipantsAddUsers"));
        harness.click(form, QStringLiteral("cmdParticipantsAddGroups"));
        // Both pickers were cancelled, so nothing may have been copied into either list.
        EXPECT_THAT(entries(form, QStringLiteral("lstUserParticipants")), ElementsAre(QStringLiteral("bob (bob@example.org)")));
        EXPECT_THAT(entries(form, QStringLiteral("lstGroupParticipants")), IsEmpty());
        // pick() sets the flag before it opens the picker, and it is still set after the picker
        // has closed.
        EXPECT_TRUE(form.childForm);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_THAT(linkedUsers(QStringLiteral("ann"), key), ElementsAre(sample->user(QStringLiteral("bob"))));
}

TEST_F(ParticipantsTest, SeveralPickedUsersAreLinkedAtOnceAndSavedByOk) {
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    whenPickerShown([&](ui::Form& picker) {
        // The rows are positions among the users on offer: admin 0, ann 1, carol 2, dave 3, dtcw
        // 4. Choosing 3 before 1 shows that the copy follows list order, since ann is expected
        // ahead of dave.
        harness.chooseRows(picker, QStringLiteral("lstUsersAndGroups"), {3, 1});
        harness.click(picker, QStringLiteral("cmdOK"));
    });
    whenPickerShown([&](ui::Form& picker) {
        // A double click both selects the row and confirms the picker, so no click on OK follows.
        harness.doubleClick(picker, QStringLiteral("lstUsersAndGroups"), 1);  // Reviewers
    });
    show(*dialog, [&](FrmDiscussProperty& form) {
        openParticipants(form);
        harness.click(form, QStringLiteral("cmdParticipantsAddUsers"));
        EXPECT_THAT(entries(form, QStringLiteral("lstUserParticipants")),
                    ElementsAre(QStringLiteral("bob (bob@example.org)"), QStringLiteral("ann (ann@example.org)"),
                                QStringLiteral("dave (dave@example.org)")));
        // One link existed and two were picked, which makes three before OK has been clicked.
        EXPECT_EQ(form.discussion().object("DiscussionUsers").get("Count").toLong(), 3) << "linked at once";
        harness.click(form, QStringLiteral("cmdParticipantsAddGroups"));
        EXPECT_THAT(entries(form, QStringLiteral("lstGroupParticipants")), ElementsAre(QStringLiteral("Reviewers")));
        EXPECT_EQ(form.vsTab1->currentTab(), 2) << "returning from the picker keeps the tab";
        // ann is the author and has just linked herself, the two conditions
        // determineRestrictEnable asks of somebody who is not an administrator.
        EXPECT_TRUE(form.chkRestrict->isEnabled());
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // Only this check, made after the dialog has closed with OK, shows that the links were saved
    // and not merely held by the form.
    EXPECT_THAT(linkedUsers(QStringLiteral("ann"), key),
                UnorderedElementsAre(sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("ann")), sample->user(QStringLiteral("dave"))));
    EXPECT_EQ(sample->discussion(QStringLiteral("ann"), key)->discussionGroups()->count(), 1);
}

// erin belongs to the deleted users' group. Two discussions cover the two sides of that: one has
// her as its only participant, the other has everybody except her.
TEST_F(ParticipantsTest, UsersOfTheDeletedUsersGroupAreShownWhereTheyTakePartButNeverOffered) {
    const int32_t erin = sample->user(QStringLiteral("erin"));
    const std::vector<int32_t> active = {sample->user(QStringLiteral("admin")), sample->user(QStringLiteral("ann")),
                                         sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("carol")),
                                         sample->user(QStringLiteral("dave")), sample->user(QStringLiteral("dtcw"))};
    const int32_t withErin = sample->createDiscussion(NewDiscussion().withUsers({erin}));
    // Six active users are linked. activeUserCount leaves erin out and also arrives at six, so
    // nobody remains to be added.
    const int32_t everyone = sample->createDiscussion(NewDiscussion().withUsers(active));
    const auto app = newApplication();
    const auto project = sample->open(QStringLiteral("ann"));

    const auto first = properties(*app, project, 2, withErin);
    // Serves the first dialog only; the second is not expected to open a picker and gets no
    // handler.
    whenPickerShown([&](ui::Form& picker) {
        EXPECT_THAT(entries(picker, QStringLiteral("lstUsersAndGroups")),
                    ElementsAre(QStringLiteral("admin"), QStringLiteral("ann (ann@example.org)"),
                                QStringLiteral("bob (bob@example.org)"), QStringLiteral("carol (carol@example.org)"),
                                QStringLiteral("dave (dave@example.org)"), QStringLiteral("dtcw")));
        harness.click(picker, QStringLiteral("cmdCancel"));
    });
    show(*first, [&](FrmDiscussProperty& form) {
        // The entry of a linked user is shown whatever group he is in; the filter applies to the
        // picker.
        EXPECT_THAT(entries(form, QStringLiteral("lstUserParticipants")), ElementsAre(QStringLiteral("erin (erin@example.org)")));
        openParticipants(form);
        harness.click(form, QStringLiteral("cmdParticipantsAddUsers"));
        harness.click(form, QStringLiteral("cmdCancel"));
    });

    const auto second = properties(*app, project, 2, everyone);
    show(*second, [&](FrmDiscussProperty& form) {
        EXPECT_FALSE(form.cmdParticipantsAddUsers->isEnabled()) << "every active user takes part";
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

// dave is neither author, administrator nor participant, and the discussion is not restricted.
// That is the one combination in which a non-manager may add somebody, namely himself.
TEST_F(ParticipantsTest, SomeoneWhoDoesNotManageAnOpenDiscussionMayJoinItHimself) {
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("dave")), 2, key);
    whenPickerShown([&](ui::Form& picker) {
        // For a non-manager the picker is reduced to his own entry, so row 0 below is dave.
        EXPECT_THAT(entries(picker, QStringLiteral("lstUsersAndGroups")), ElementsAre(QStringLiteral("dave (dave@example.org)")));
        harness.choose(picker, QStringLiteral("lstUsersAndGroups"), 0);
        harness.click(picker, QStringLiteral("cmdOK"));
    });
    show(*dialog, [&](FrmDiscussProperty& form) {
        openParticipants(form);
        harness.click(form, QStringLiteral("cmdParticipantsAddUsers"));
        // addUsers finds him in the list after the copy and switches the button off, though other
        // users could still be added by a manager.
        EXPECT_FALSE(form.cmdParticipantsAddUsers->isEnabled()) << "he takes part now";
        EXPECT_FALSE(form.cmdParticipantsAddGroups->isEnabled());
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_THAT(linkedUsers(QStringLiteral("ann"), key),
                UnorderedElementsAre(sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("dave"))));
}

// bob is at row 0 and carol at row 1. The three selections cover his own entry alone, his own with
// another, and another alone; only the first may enable the button.
TEST_F(ParticipantsTest, AParticipantMayRemoveOnlyHisOwnEntryAndOnlyWhenItIsSelectedAlone) {
    const int32_t key = sample->createDiscussion(
        NewDiscussion().withUsers({sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("carol"))}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("bob")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        openParticipants(form);
        harness.choose(form, QStringLiteral("lstUserParticipants"), 0);
        EXPECT_TRUE(form.cmdParticipantsRemoveUsers->isEnabled());
        // The selection includes his own entry, but selCount is 2, so userListClicked clears
        // m_ownEntrySelected and the button goes off.
        harness.chooseRows(form, QStringLiteral("lstUserParticipants"), {0, 1});
        EXPECT_FALSE(form.cmdParticipantsRemoveUsers->isEnabled());
        harness.choose(form, QStringLiteral("lstUserParticipants"), 1);
        EXPECT_FALSE(form.cmdParticipantsRemoveUsers->isEnabled());
        // His own entry has to be selected alone again, because removeUsers repeats the check on
        // the selected rows and does not rely on the button.
        harness.choose(form, QStringLiteral("lstUserParticipants"), 0);
        harness.click(form, QStringLiteral("cmdParticipantsRemoveUsers"));
        EXPECT_THAT(entries(form, QStringLiteral("lstUserParticipants")), ElementsAre(QStringLiteral("carol (carol@example.org)")));
        // bob is no longer in the list, so the non-manager rule at the end of removeUsers turns
        // the button on.
        EXPECT_TRUE(form.cmdParticipantsAddUsers->isEnabled()) << "he may join again";
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_THAT(linkedUsers(QStringLiteral("ann"), key), ElementsAre(sample->user(QStringLiteral("carol"))));
}

TEST_F(ParticipantsTest, AManagerRemovesTheSelectedEntriesAndTheirLinks) {
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers(
        {sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("carol")), sample->user(QStringLiteral("dave"))}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        openParticipants(form);
        // Rows 0 and 2 are bob and dave with carol between them. A removal in ascending order
        // would shift dave to row 1 and miss him, so this selection checks that removeSelected
        // works backwards.
        harness.chooseRows(form, QStringLiteral("lstUserParticipants"), {0, 2});
        harness.click(form, QStringLiteral("cmdParticipantsRemoveUsers"));
        EXPECT_THAT(entries(form, QStringLiteral("lstUserParticipants")), ElementsAre(QStringLiteral("carol (carol@example.org)")));
        // carol has moved from row 1 to row 0; her key has to move with her text, or a later
        // removal would delete the wrong link.
        EXPECT_EQ(form.lstUserParticipants->itemData(0), sample->user(QStringLiteral("carol")));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_THAT(linkedUsers(QStringLiteral("ann"), key), ElementsAre(sample->user(QStringLiteral("carol"))));
}

// Uses two discussions by admin, one with a participant and one without, so that the participants
// are the only difference that matters.
TEST_F(ParticipantsTest, TheRestrictionIsWrittenOnlyWithParticipants) {
    const int32_t withBob = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")).withUsers({sample->user(QStringLiteral("bob"))}));
    const int32_t nobody = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")));
    const auto project = sample->open(QStringLiteral("admin"));
    const auto app = newApplication();
    const auto first = properties(*app, project, 2, withBob);
    show(*first, [&](FrmDiscussProperty& form) {
        openParticipants(form);
        // Each click toggles the box and writes at once: checked gives 1, unchecked 2. The third
        // click leaves it checked, so OK has to store 1.
        harness.click(form, QStringLiteral("chkRestrict"));
        EXPECT_EQ(form.discussion().get("Restricted").toLong(), 1);
        harness.click(form, QStringLiteral("chkRestrict"));
        EXPECT_EQ(form.discussion().get("Restricted").toLong(), 2);
        harness.click(form, QStringLiteral("chkRestrict"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(sample->discussion(QStringLiteral("admin"), withBob)->restricted(), 1);

    const auto second = properties(*app, project, 2, nobody);
    show(*second, [&](FrmDiscussProperty& form) {
        form.chkRestrict->setEnabled(true);  // off while nobody takes part; a check by code writes nothing either
        form.chkRestrict->setValue(1);
        // restriction() would return 1 for the checked box, but restrictClicked returns early when
        // both lists are empty, and the stored value stays 2.
        EXPECT_EQ(form.discussion().get("Restricted").toLong(), 2);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

// In a new discussion the lists alone decide who takes part, so the creator must be absent from
// the stored links once his entry has been removed.
TEST_F(ParticipantsTest, TheCreatorMayLeaveANewDiscussionHimself) {
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("dave")), 3);
    whenPickerShown([&](ui::Form& picker) {
        harness.choose(picker, QStringLiteral("lstUsersAndGroups"), QStringLiteral("carol (carol@example.org)"));
        harness.click(picker, QStringLiteral("cmdOK"));
    });
    show(*dialog, [&](FrmDiscussProperty& form) {
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("Without me"));
        openParticipants(form);
        harness.click(form, QStringLiteral("cmdParticipantsAddUsers"));
        // A new discussion starts with its creator listed, so row 0 is dave and carol was appended
        // after him.
        harness.choose(form, QStringLiteral("lstUserParticipants"), 0);
        harness.click(form, QStringLiteral("cmdParticipantsRemoveUsers"));
        EXPECT_THAT(entries(form, QStringLiteral("lstUserParticipants")), ElementsAre(QStringLiteral("carol (carol@example.org)")));
        EXPECT_EQ(form.txtSubject->text(), QStringLiteral("Without me")) << "the picker resets nothing";
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // The form holds the discussion that OK created. The assertion ends the test here if there is
    // none, before its key is read.
    ASSERT_TRUE(dialog->discussion());
    // The key does not exist before OK, so it is taken from the created object to look up the
    // stored links.
    const int32_t key = dialogs::LateBound(dialog->discussion()).get("Key").toLong();
    EXPECT_THAT(linkedUsers(QStringLiteral("dave"), key), ElementsAre(sample->user(QStringLiteral("carol"))));
}

}  // namespace
}  // namespace vldiscussiongui::testing
