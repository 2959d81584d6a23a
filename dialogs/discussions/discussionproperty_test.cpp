// The properties dialog object: filling the window from a discussion, the tab collection,
// display types and AddRequirements.
#include "discussionproperty.h"
#include "frmdiscussproperty.h"
#include "propertytab.h"
#include "tabs.h"

#include "discussionfixture.h"

#include "com/safearray.h"
#include "repository/database/database.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/requirement.h"
#include "repository/model/user.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "repository/model/servicecalls.h"
#include "ui/msgboxstyle.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using NewDiscussion = SampleDiscussions::NewDiscussion;

// Both helpers work apart from the dialog: one builds the key argument a caller would pass, the
// other the list text the dialog should show for a requirement.
class DiscussionPropertyTest : public DiscussionTest {
protected:
    // Packs the keys as a zero-based array of Variants, the form in which AddRequirements takes
    // them.
    com::Variant keys(std::initializer_list<int32_t> values) {
        // Both bounds are inclusive, hence the minus one: three values give an array from 0 to 2.
        com::SafeArray array(com::VarType::Variant, {com::Bounds{0, int32_t(values.size()) - 1}});
        int32_t i = 0;
        for (const int32_t v : values)
            array.at(i++) = com::Variant(v);
        return com::Variant(std::move(array));
    }
    // Builds the expected list entry from the repository, not from the window: the tag, a colon,
    // then the name, or the text when the requirement has no name. The project is opened anew for
    // each call, so changes held only by a dialog's own objects play no part.
    QString entryOf(int32_t requirementKey) {
        const auto r = sample->open(QStringLiteral("admin"))->getRequirement(com::Variant(requirementKey), 1);
        return r->tag(2) + QStringLiteral(": ") + (r->name().isEmpty() ? r->text() : r->name());
    }
};

// Opens one discussion that has a user, a group, a requirement and the restriction, so a single
// load has to fill all the lists as well as the plain fields.
TEST_F(DiscussionPropertyTest, AnExistingDiscussionFillsEveryTab) {
    const int32_t carol = sample->user(QStringLiteral("carol"));
    const int32_t reviewers = sample->group(QStringLiteral("Reviewers"));
    const int32_t req = sample->requirementAt(5);
    const int32_t key = sample->createDiscussion(
        NewDiscussion().withUsers({carol}).withGroups({reviewers}).withRequirements({req}).restrictedToParticipants());
    // A user who no longer exists stays linked in the database but is not listed.
    sample->linkUserRow(key, 987654);
    // Display type 2 opens the stored discussion for editing. The window is already filled when
    // this returns, so the checks below read it without showing it.
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 2, key);
    FrmDiscussProperty& form = formOf(*dialog);
    EXPECT_EQ(form.txtSubject->text(), QStringLiteral("Is the export format settled?"));
    EXPECT_EQ(form.txtText->text(), QStringLiteral("Please confirm before the next baseline."));
    // The new discussion names no author through by(), so the author of the sample, ann, is
    // expected.
    EXPECT_EQ(form.lblAttrAuthor->caption(), QStringLiteral("ann"));
    EXPECT_FALSE(form.lblAttrDate->caption().isEmpty());
    EXPECT_FALSE(form.lblAttrTime->caption().isEmpty());
    EXPECT_EQ(form.cboPriority->text(), QStringLiteral("Medium"));
    EXPECT_EQ(form.cboStatus->text(), QStringLiteral("Open"));
    EXPECT_EQ(form.chkRestrict->value(), 1);
    EXPECT_THAT(entries(form, QStringLiteral("lstUserParticipants")), ElementsAre(QStringLiteral("carol (carol@example.org)")));
    // The item data holds the key behind the visible text; text and key have to belong to the same
    // entry.
    EXPECT_EQ(form.lstUserParticipants->itemData(0), carol);
    EXPECT_THAT(entries(form, QStringLiteral("lstGroupParticipants")), ElementsAre(QStringLiteral("Reviewers")));
    EXPECT_THAT(entries(form, QStringLiteral("lstRequirements")), ElementsAre(entryOf(req)));
    EXPECT_EQ(form.lstRequirements->itemData(0), req);
    // The link to the missing user must be passed over silently, not reported in a box.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

// Covers the two fallbacks of the list texts: a user without an address is listed by name with no
// brackets, and a requirement without a name shows its text after the tag.
TEST_F(DiscussionPropertyTest, UsersWithoutAddressAndRequirementsWithoutNameAreListedShort) {
    const auto admin = sample->open(QStringLiteral("admin"));
    // Both rows are changed before the dialog is opened, because its lists are filled once while
    // it loads.
    admin->database().run(QStringLiteral("UPDATE VLUSERS SET EMAILADDRESS = '' WHERE ID = ?"), {sample->user(QStringLiteral("bob"))});
    const int32_t req = sample->requirementAt(7);
    admin->database().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = '' WHERE ID = ?"), {req});
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}).withRequirements({req}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("dave")), 2, key);
    EXPECT_THAT(entries(formOf(*dialog), QStringLiteral("lstUserParticipants")), ElementsAre(QStringLiteral("bob")));
    const auto r = sample->open(QStringLiteral("dave"))->getRequirement(com::Variant(req), 1);
    // Stops the test if the name was not cleared; otherwise the next check would not be about the
    // fallback to the text.
    ASSERT_TRUE(r->name().isEmpty());
    EXPECT_THAT(entries(formOf(*dialog), QStringLiteral("lstRequirements")), ElementsAre(r->tag(2) + QStringLiteral(": ") + r->text()));
    EXPECT_EQ(formOf(*dialog).chkRestrict->value(), 0) << "Restricted 2 leaves the box unchecked";
}

// Tab positions start at 1 for item() but at 0 for index(), so the first tab is item 1 with index
// 0. A caption used for the lookup is compared without regard to letter case and keeps its
// ampersand.
TEST_F(DiscussionPropertyTest, TabsAreFoundByPositionOrByTheirFirstCaptionAndSwitchTheirControls) {
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 2, key);
    const com::Ptr<Tabs> tabs = dialog->tabs();
    // An assertion, since the lookups by position below make sense only with four tabs.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->item(com::Variant(int32_t(2)))->caption(), QStringLiteral("Attri&butes"));
    // Written in capitals on purpose: the tab's caption is "&General".
    const com::Ptr<PropertyTab> general = tabs->item(com::Variant(QStringLiteral("&GENERAL")));
    EXPECT_EQ(general->index(), 0);

    FrmDiscussProperty& form = formOf(*dialog);
    general->setReadOnly(true);
    EXPECT_FALSE(form.txtSubject->isEnabled());
    EXPECT_FALSE(form.txtText->isEnabled());
    general->setReadOnly(false);
    EXPECT_TRUE(form.txtSubject->isEnabled());

    // The tab is renamed while it is editable. Making it read-only afterwards must leave the
    // subject box enabled, because the controls to switch are chosen by the current caption.
    general->setCaption(QStringLiteral("Message"));
    general->setReadOnly(true);
    EXPECT_TRUE(form.txtSubject->isEnabled()) << "a renamed tab is not recognised";
    // The lookup still goes by the caption the tab started with, although the tab now returns the
    // new one.
    EXPECT_EQ(tabs->item(com::Variant(QStringLiteral("&General")))->caption(), QStringLiteral("Message"));

    // One past the last of the four tabs; a wrong position and an unknown caption both raise an
    // error instead of returning an empty pointer.
    EXPECT_THROW(tabs->item(com::Variant(int32_t(5))), com::Error);
    EXPECT_THROW(tabs->item(com::Variant(QStringLiteral("Other"))), com::Error);
}

// The list names controls from all four tabs, so a tab left out of the switch would show up by the
// name of its control.
TEST_F(DiscussionPropertyTest, DisplayTypeOneMakesEveryTabReadOnlyAtOnce) {
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 1, key);
    FrmDiscussProperty& form = formOf(*dialog);
    const QStringList edit = {QStringLiteral("txtSubject"), QStringLiteral("txtText"), QStringLiteral("cboPriority"),
                              QStringLiteral("cboStatus"), QStringLiteral("lstUserParticipants"), QStringLiteral("cmdParticipantsAddUsers"),
                              QStringLiteral("lstRequirements"), QStringLiteral("cmdRequirementsAdd")};
    EXPECT_THAT(enabledControls(form, edit), IsEmpty());
    // Changing the type on an open dialog passes through onDisplayTypeSet to setTabsDisplayType,
    // so the controls follow without a reload. The result must equal the whole list, in its order.
    dialog->setDisplayType(2);
    EXPECT_EQ(enabledControls(form, edit), edit);
}

// Checks setCurrentTab directly: with all tabs hidden it changes nothing, and with only the third
// visible it moves there.
TEST_F(DiscussionPropertyTest, ShowMakesTheFirstVisibleTabCurrentAndLeavesItWhenNoneIsVisible) {
    const auto app = newApplication();
    const auto dialog = properties(*app, sample->open(QStringLiteral("admin")), 3);
    const com::Ptr<Tabs> tabs = dialog->tabs();
    FrmDiscussProperty& form = formOf(*dialog);
    for (int32_t i = 1; i <= 4; ++i)
        tabs->item(com::Variant(i))->setVisible(false);
    // Read after the tabs are hidden, so the comparison measures setCurrentTab alone and not an
    // effect of hiding.
    const int current = form.vsTab1->currentTab();
    dialog->setCurrentTab();
    EXPECT_EQ(form.vsTab1->currentTab(), current);
    tabs->item(com::Variant(int32_t(1)))->setVisible(false);
    tabs->item(com::Variant(int32_t(3)))->setVisible(true);
    dialog->setCurrentTab();
    // Item 3 is tab 2 for the control, which counts from 0.
    EXPECT_EQ(form.vsTab1->currentTab(), 2);
    EXPECT_TRUE(tabs->item(com::Variant(int32_t(3)))->visible());
}

// Compares the pointers, not the contents: a second fetch could return an equal list in another
// object, and this check would not accept it.
TEST_F(DiscussionPropertyTest, TheProjectsDiscussionsAreFetchedOnce) {
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 2, key);
    const com::Ptr<com::Dispatchable> first = dialog->discussions();
    ASSERT_TRUE(first);
    EXPECT_EQ(dialog->discussions(), first);
}

// Runs the same call on a new discussion and on one opened for editing or viewing. The new one
// only lists the requirements; the edited one also links them to the discussion.
TEST_F(DiscussionPropertyTest, AddRequirementsListsEachKnownRequirementOnce) {
    const int32_t a = sample->requirementAt(1);
    const int32_t b = sample->requirementAt(2);
    const auto project = sample->open(QStringLiteral("admin"));

    const auto created = properties(*newApplication(), project, 3);
    // An empty Variant is accepted and adds nothing, unlike the string at the end of the test,
    // which is reported.
    created->addRequirements(com::Variant());
    // Holds an unknown key and a repeated one. Of the four keys only a and b may be listed, in the
    // order in which they first appear.
    created->addRequirements(keys({a, 999999, a, b}));
    // b is already listed by the call before, so the check for duplicates has to reach beyond a
    // single array.
    created->addRequirements(keys({b}));
    EXPECT_THAT(entries(formOf(*created), QStringLiteral("lstRequirements")), ElementsAre(entryOf(a), entryOf(b)));

    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")).withRequirements({a}));
    const auto edited = properties(*newApplication(), project, 2, key);
    // a is linked from the start and b is new: the list gets one more entry and the association
    // count becomes 2, not 3.
    edited->addRequirements(keys({a, b}));
    EXPECT_THAT(entries(formOf(*edited), QStringLiteral("lstRequirements")), ElementsAre(entryOf(a), entryOf(b)));
    const auto links = repository::DiscussionLinks::Kind::Requirements;
    (void)links;
    EXPECT_EQ(dialogs::LateBound(edited->discussion()).object("DiscussionRequirements").get("Count").toLong(), 2)
        << "an edited discussion is associated at once";

    // A dialog opened read-only changes nothing.
    const auto viewed = properties(*newApplication(), project, 1, key);
    viewed->addRequirements(keys({sample->requirementAt(3)}));
    EXPECT_EQ(dialogs::LateBound(viewed->discussion()).object("DiscussionRequirements").get("Count").toLong(), 1);
    EXPECT_EQ(formOf(*viewed).lstRequirements->listCount(), 1);

    // The answer is set up before the call, because the box appears during it. A string is not an
    // array of keys, so the dialog reports it and does not throw to the caller.
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("frmDiscussProperty - AddRequirements"));
    created->addRequirements(com::Variant(QStringLiteral("1,2")));
}

// The fields are filled in order, and the failure at the priority ends the filling: the subject is
// already there, while the participants, which come later, are missing although bob is linked.
TEST_F(DiscussionPropertyTest, AnOutOfRangePriorityIsReportedAndTheLaterFieldsStayEmpty) {
    const int32_t key = sample->createDiscussion(NewDiscussion().by(QStringLiteral("admin")).withUsers({sample->user(QStringLiteral("bob"))}));
    // Written straight into the row to store a priority outside the range of 1 to 3.
    sample->open(QStringLiteral("admin"))->database().run(QStringLiteral("UPDATE VLDISCUSSIONS SET PRIORITY = 7 WHERE ID = ?"), {key});
    // Has to be set before the dialog is made, since the window is filled, and the box shown,
    // inside properties().
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("modDiscuss - PopulateDiscussionPropertyDialog"));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    FrmDiscussProperty& form = formOf(*dialog);
    EXPECT_EQ(form.txtSubject->text(), QStringLiteral("Is the export format settled?"));
    EXPECT_EQ(form.lstUserParticipants->listCount(), 0);
    // The flag must not stay set after a load that broke off.
    EXPECT_FALSE(form.settingItem);
}

}  // namespace
}  // namespace vldiscussiongui::testing

namespace vldiscussiongui::testing {
namespace {

// Adds nothing to the fixture. It groups the tests of behaviour that DiscussionProperty largely
// takes from DialogObject, apart from those of the discussion's contents.
class DialogContract : public DiscussionTest {};

// Uses a new discussion, so no stored data plays a part in the values read back.
TEST_F(DialogContract, TheValuesACallerStoresComeBackAndTheCaptionIsTheWindows) {
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("admin")), 3);
    EXPECT_EQ(dialog->className(), QStringLiteral("VlDiscussionGUI.DiscussionProperty"));
    EXPECT_EQ(dialog->classDescription(), dialog->className());
    EXPECT_EQ(dialog->helpContextId(), 0);
    dialog->setHelpFile(QStringLiteral("veltra.chm"));
    dialog->setHelpContextId(4711);
    EXPECT_EQ(dialog->helpContextId(), 4711);
    EXPECT_EQ(dialog->helpFile(), QStringLiteral("veltra.chm"));
    // A plain value goes in through letData and an object through setData; both come back from the
    // same data(), the later one replacing the earlier.
    dialog->letData(com::Variant(QStringLiteral("kept")));
    EXPECT_EQ(dialog->data().toString(), QStringLiteral("kept"));
    dialog->setData(sample->open(QStringLiteral("admin")));
    EXPECT_TRUE(dialog->data().isObject());
    // Set by name, as a late-bound caller does it. The caption has to reach the window itself and
    // not just be kept in the dialog object.
    com::letProperty(*dialog, "Caption", com::Variant(u"New discussion"));
    EXPECT_EQ(formOf(*dialog).caption(), QStringLiteral("New discussion"));
    dialog->setLeft(1500);
    dialog->setTop(1200);
    EXPECT_EQ(dialog->left(), 1500);
    EXPECT_EQ(dialog->top(), 1200);
    // The window was never shown, so no button has set a result yet.
    EXPECT_EQ(dialog->result(), vlguiservices::DialogResult::Empty);
    EXPECT_EQ(dialog->displayMode(), 2);
    // The interface has to be found both through the pointer's typed query and through the general
    // query by interface id.
    EXPECT_TRUE(dialog.query<vlguiservices::IDialog>());
    EXPECT_TRUE(com::query(dialog, com::interfaceId<vlguiservices::IDialog>()));
}

// With display mode 1 the call itself shows the window and returns once it is closed; the other
// tests open with mode 2 and show the window separately, if at all.
TEST_F(DialogContract, DisplayModeOneShowsTheDialogBeforeItReturns) {
    const auto app = newApplication();
    com::Variant project(sample->open(QStringLiteral("admin")));
    com::Variant none = com::Variant::nothing();
    bool shown = false;
    // Registered before displayProperties, since the window is up only during that call. The
    // handler has to press Cancel, or the call would not return.
    harness.whenShown(QStringLiteral("frmDiscussProperty"), [&](ui::Form& form) {
        shown = true;
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    const auto dialog = app->displayProperties(project, 1, 3, none, com::Variant::missing());
    EXPECT_TRUE(shown);
    // The dialog object and its form outlive the closed window, so the caller can still read them.
    EXPECT_FALSE(formOf(*dialog).isVisible());
}

// Checks the keys on a window that is up: F1 depends on the current tab, while copying and Enter
// belong to the text box that has the focus.
TEST_F(DialogContract, HelpOpensTheTopicOfTheCurrentTabAndTextBoxesKeepEnterAndCopy) {
    const int32_t key = sample->createDiscussion(SampleDiscussions::NewDiscussion());
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        // The tab is chosen before F1, because the topic is picked from the tab that is current
        // when the key arrives.
        harness.choose(form, QStringLiteral("vsTab1"), 2);
        harness.pressKey(form, Qt::Key_F1);
        // Matches the whole record of calls, so a second font call or a second help topic would
        // fail the test too.
        EXPECT_THAT(repository::serviceCalls(),
                    ::testing::ElementsAre(QStringLiteral("Font.SetFormFont(frmDiscussProperty)"),
                                           QStringLiteral("HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/"
                                                          "r_discussion_properties_participants_tab_dialog_box.html)")))
            << "the font service gets the window once, when it loads";
        // The subject box is on the first tab, which has to be in front again before the box can
        // take the focus.
        harness.choose(form, QStringLiteral("vsTab1"), 0);
        form.txtSubject->setFocus();
        // Ctrl+C copies the selection, so the text is selected first.
        form.txtSubject->lineEdit()->selectAll();
        harness.pressKey(form, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(harness.services().clipboard().text(), QStringLiteral("Is the export format settled?")) << "copied from a locked box";
        harness.pressKey(form, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible()) << "Enter stays in the subject box";
        // Closes the window so that the show call can return and the test can end.
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

}  // namespace
}  // namespace vldiscussiongui::testing
