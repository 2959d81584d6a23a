// Which edit controls the properties window switches on for whom: the permission table of an
// existing discussion, a project opened read-only, and a new discussion.
#include "frmdiscussproperty.h"

#include "discussionfixture.h"

#include "ui/colors.h"
#include "ui/msgboxstyle.h"
#include "ui/combobox.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;
using NewDiscussion = SampleDiscussions::NewDiscussion;

// The controls whose state is checked. The order matters: enabledControls is compared as a list,
// so the expected lists have to name their controls in this same order.
const QStringList kEditControls = {
    QStringLiteral("cboStatus"),          QStringLiteral("cboPriority"),          QStringLiteral("chkRestrict"),
    QStringLiteral("cmdParticipantsAddUsers"), QStringLiteral("cmdParticipantsAddGroups"), QStringLiteral("cmdRequirementsAdd"),
    QStringLiteral("cmdParticipantsRemoveUsers"), QStringLiteral("cmdParticipantsRemoveGroups"), QStringLiteral("cmdRequirementsRemove"),
    QStringLiteral("cmdRequirementProperities"),
};

// One row of the permission table: who looks at the discussion, what state discussion and project
// are in, and what he may then use.
struct PermissionCase {
    const char* name;
    const char* viewer;
    bool restricted;
    bool closed;
    bool readOnlyProject;
    // The complete set: a control from kEditControls that is not named here has to be off, so an
    // empty list means that nothing can be edited.
    QStringList enabled;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name in
// failure messages; without it the object would be shown as raw bytes.
void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

// DiscussionTest is an ordinary fixture, so the parameter support is added by the second base
// class.
class PermissionTable : public DiscussionTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionTable, SwitchesTheEditControlsForTheViewer) {
    const PermissionCase& c = GetParam();
    // The cases share this draft: ann is the author by default, bob the only participant, and one
    // requirement is attached. The flags then restrict or close it.
    NewDiscussion draft = NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}).withRequirements({sample->requirementAt(0)});
    if (c.restricted)
        draft.restrictedToParticipants();
    if (c.closed)
        draft.alreadyClosed();
    const int32_t key = sample->createDiscussion(draft);
    const auto dialog = properties(*newApplication(), sample->open(QString::fromLatin1(c.viewer), c.readOnlyProject), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        EXPECT_EQ(enabledControls(form, kEditControls), c.enabled);
        // Compares two booleans, so it also fails when the suffix appears in a project that can be
        // written.
        EXPECT_EQ(form.caption().endsWith(QStringLiteral(" (Read Only)")), c.readOnlyProject);
        EXPECT_TRUE(form.txtSubject->isLocked()) << "subject and text of an existing discussion are never edited";
        EXPECT_EQ(ui::Colors::backColor(form.txtText), ui::Colors::ButtonFace);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

// What a manager gets on opening an open discussion. The participant Remove buttons are missing
// because they are enabled only by a click in their lists, and nothing has been selected yet.
const QStringList kManager = {QStringLiteral("cboStatus"), QStringLiteral("cboPriority"), QStringLiteral("chkRestrict"),
                              QStringLiteral("cmdParticipantsAddUsers"), QStringLiteral("cmdParticipantsAddGroups"),
                              QStringLiteral("cmdRequirementsAdd")};

// The three flags are restricted, closed and read-only project, in that order. dave, who does not
// take part, gets Add Users to join, while bob already takes part and gets nothing. Closing leaves
// author and administrator just the status, which they need to reopen the discussion, and a
// read-only project takes away even that. The last argument names the tests after the cases, so
// names must be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, PermissionTable,
    ::testing::Values(
        PermissionCase{"AuthorOfAnOpenDiscussion", "ann", false, false, false, kManager},
        PermissionCase{"AdministratorOfAnOpenDiscussion", "admin", false, false, false, kManager},
        PermissionCase{"ParticipantOfAnOpenDiscussion", "bob", false, false, false, {}},
        PermissionCase{"OtherUserOfAnOpenDiscussion", "dave", false, false, false, {QStringLiteral("cmdParticipantsAddUsers")}},
        PermissionCase{"ParticipantOfARestrictedDiscussion", "bob", true, false, false, {}},
        PermissionCase{"AdministratorOfARestrictedDiscussion", "admin", true, false, false, kManager},
        PermissionCase{"AuthorOfAClosedDiscussion", "ann", false, true, false, {QStringLiteral("cboStatus")}},
        PermissionCase{"AdministratorOfAClosedDiscussion", "admin", false, true, false, {QStringLiteral("cboStatus")}},
        PermissionCase{"ParticipantOfAClosedDiscussion", "bob", false, true, false, {}},
        PermissionCase{"AuthorInAReadOnlyProject", "ann", false, false, true, {}},
        PermissionCase{"AdministratorInAReadOnlyProject", "admin", false, false, true, {}}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

class Permissions : public DiscussionTest {};

// Choosing a status takes effect at once: the discussion object changes from 2 to 1, and the
// buttons follow without the dialog being reopened.
TEST_F(Permissions, TheAuthorReopensAClosedDiscussionAndGetsTheButtonsBackAtOnce) {
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}).alreadyClosed());
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        harness.choose(form, QStringLiteral("vsTab1"), 1);
        harness.choose(form, QStringLiteral("cboStatus"), QStringLiteral("Open"));
        EXPECT_EQ(form.discussion().get("Status").toLong(), 1);
        EXPECT_THAT(enabledControls(form, {QStringLiteral("cmdParticipantsAddUsers"), QStringLiteral("cmdParticipantsAddGroups"),
                                           QStringLiteral("cmdRequirementsAdd"), QStringLiteral("cboPriority")}),
                    ElementsAre(QStringLiteral("cmdParticipantsAddUsers"), QStringLiteral("cmdParticipantsAddGroups"),
                                QStringLiteral("cmdRequirementsAdd"), QStringLiteral("cboPriority")));
        // The answer has to be queued before the click, because the message box is modal and opens
        // while Cancel is being handled.
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("The changes to the discussion have not been saved."));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Read from the repository after closing; 2 is the status the discussion was created with.
    EXPECT_EQ(sample->discussion(QStringLiteral("ann"), key)->status(), 2) << "Cancel reverted the change";
}

// The project can be written and ann is the author, so with mode 2 she would have the manager's
// controls. Mode 1 alone has to switch them all off.
TEST_F(Permissions, ADialogOpenedReadOnlyKeepsEveryEditControlOff) {
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 1, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        EXPECT_TRUE(enabledControls(form, kEditControls).isEmpty());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

TEST_F(Permissions, ANewDiscussionStartsWithTheCurrentUserOpenAtMediumPriorityOnGeneral) {
    const auto app = newApplication();
    // Puts a tab other than the first into the application's memory, so that the check for tab 0
    // below proves that a new discussion ignores it.
    app->setPropertyTabIndex(3);
    const auto dialog = properties(*app, sample->open(QStringLiteral("carol")), 3);
    show(*dialog, [&](FrmDiscussProperty& form) {
        EXPECT_EQ(form.lblAttrAuthor->caption(), QStringLiteral("carol"));
        EXPECT_FALSE(form.lblAttrDate->caption().isEmpty());
        // carol is listed without having been added by hand, which also gives the new discussion a
        // participant from the start.
        EXPECT_THAT(entries(form, QStringLiteral("lstUserParticipants")), ElementsAre(QStringLiteral("carol (carol@example.org)")));
        EXPECT_EQ(form.cboPriority->text(), QStringLiteral("Medium"));
        EXPECT_EQ(form.cboStatus->text(), QStringLiteral("Open"));
        EXPECT_EQ(form.vsTab1->currentTab(), 0);
        EXPECT_FALSE(form.txtSubject->isLocked());
        EXPECT_EQ(ui::Colors::backColor(form.txtSubject), 0x00FFFFFFu);
        // carol created the discussion and so manages it. Compared with kManager only cboStatus is
        // missing, so the status stays at Open until the discussion exists. chkRestrict is on
        // because her own entry keeps the users list from being empty.
        EXPECT_EQ(enabledControls(form, kEditControls),
                  (QStringList{QStringLiteral("cboPriority"), QStringLiteral("chkRestrict"), QStringLiteral("cmdParticipantsAddUsers"),
                               QStringLiteral("cmdParticipantsAddGroups"), QStringLiteral("cmdRequirementsAdd")}));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

}  // namespace
}  // namespace vldiscussiongui::testing
