// The Hierarchy tab of the requirement properties window: parent and
// children, the restricted picker behind "choose a parent", and the parent
// OK assigns after the save (or refuses).

#include "requirementdialogtest.h"

#include "requirements/generaltab.h"
#include "requirements/hierarchytab.h"
#include "requirements/picker/reqbrowser.h"

#include "repository/database/database.h"
#include "repository/model/requirement.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using vlguiservices::DialogResult;
using ::testing::ElementsAre;

// Zero-based, as setCurrentTab() takes it. The dialog's tabs() collection is addressed from 1, so
// the same tab is item kHierarchyTab + 1 there, that is 5.
constexpr int kHierarchyTab = 4;

class RequirementHierarchyTest : public RequirementDialogTest {
protected:
    // Reaches the tab object behind the dialog's window, so that a test can read the controls
    // while the dialog is shown and also when it is not.
    HierarchyTab& hierarchy(VozOvaperty& dialog) { return window(dialog).hierarchy(); }
    static QStringList entries(const ui::ComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.listCount(); ++i)
            texts << box.list(i);
        return texts;
    }
    // Builds the text a list row should have from the requirement's current name, for example
    // "SR14: " followed by that name. The name is read at the call, so a rename made earlier in a
    // test is included.
    QString entry(const char* tag) const {
        return QString::fromLatin1(tag) + QStringLiteral(": ") + requirement(tag)->name();
    }
    // The stored parent's key (0: none).
    int32_t storedParent(int32_t key) const {
        // The relationship row of TYPE 1 runs from the parent (REQUIREMENTID) to the child (TOID),
        // so the child's key selects it. Without such a row the scalar is empty and toInt() turns
        // it into 0. Reading the table directly shows what was really written, whatever the dialog
        // displays.
        return sample.project()
            .database()
            .scalar(QStringLiteral("SELECT REQUIREMENTID FROM VLTORELATIONSHIPS WHERE TYPE = 1 AND TOID = ?"), {key})
            .toInt();
    }
    // Shows the dialog on the Hierarchy tab for the user's steps; the dialog's result.
    int showHierarchy(VozOvaperty& dialog, const std::function<void(ui::Form&, HierarchyTab&)>& user) {
        // The tab is brought to the front inside the callback, when the form is already shown, and
        // before the user's steps work on its controls.
        return show(dialog, [&](ui::Form& form) {
            window(dialog).vsTab1->setCurrentTab(kHierarchyTab);
            user(form, hierarchy(dialog));
        });
    }
    // The user chooses "choose a parent" and these requirements in the picker.
    void chooseParentInPicker(ui::Form& form, std::vector<int32_t> keys, const char* button = "cmdOK") {
        // The picker's answer has to be prepared first: choosing entry 1 opens the picker, and the
        // call comes back only after that answer has been played.
        pickRequirements(std::move(keys), button);
        harness.choose(form, QStringLiteral("cmbParent"), 1);
    }
};

// SR14.1 sits in the middle of the chain SR14, SR14.1, SR14.1.1, so one dialog shows both a parent
// and a child.
TEST_F(RequirementHierarchyTest, ShowsTheParentAndTheChildren) {
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    HierarchyTab& tab = hierarchy(*dialog);
    EXPECT_THAT(rows(*tab.lstChildren), ElementsAre(entry("SR14.1.1")));
    EXPECT_EQ(tab.lstChildren->itemData(0), requirementKey("SR14.1.1"));
    EXPECT_THAT(entries(*tab.cmbParent), ElementsAre(u"(No parent)", u"<Choose a parent...>", entry("SR14")));
    EXPECT_EQ(tab.cmbParent->listIndex(), 2);
    // The current parent's entry carries 0 and not its key. Only an entry added from the picker
    // carries a key, which is how an untouched list is told from a new choice.
    EXPECT_EQ(tab.cmbParent->itemData(2), 0);
    EXPECT_FALSE(window(*dialog).m.parentChanged);
    EXPECT_EQ(tab.fraParent->caption(), QStringLiteral("&Parent"));
    EXPECT_EQ(tab.fraChildren->caption(), QStringLiteral("&Children"));

    // Without children and parent; names left empty show the text.
    runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = '', REQUIREMENTTEXT = 'Keep a log' WHERE ID = ?"),
           {requirementKey("SR14")});
    const com::Ptr<VozOvaperty> child = display(2, requirement("SR14.1.1"));
    EXPECT_EQ(hierarchy(*child).cmbParent->list(2), QStringLiteral("SR14.1: ") + requirement("SR14.1")->name());
    // SR14 has no parent, so the list holds just its two fixed entries and no third one.
    EXPECT_EQ(hierarchy(*display(2, requirement("SR14"))).cmbParent->listCount(), 2);
    const com::Ptr<VozOvaperty> lone = display(2, requirement("TC1"));
    EXPECT_EQ(hierarchy(*lone).lstChildren->listCount(), 0);
    // With no parent to show, "(No parent)" at index 0 is the selected entry, and the list stays
    // enabled so that a first parent can be given.
    EXPECT_EQ(hierarchy(*lone).cmbParent->listIndex(), 0);
    EXPECT_TRUE(hierarchy(*lone).cmbParent->isEnabled());
}

TEST_F(RequirementHierarchyTest, ThePickerOffersOnlyOtherDatabaseRequirementsOfTheSameTypeAndOkAssignsTheFirstChosen) {
    const int32_t key = requirementKey("SR14.1");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    // show() gives 1 when the dialog was closed by OK and 2 when it was closed by Cancel; the
    // tests below compare with these values.
    EXPECT_EQ(show(*dialog,
                   [&](ui::Form& form) {
                       window(*dialog).vsTab1->setCurrentTab(kHierarchyTab);
                       HierarchyTab& tab = hierarchy(*dialog);
                       // Two requirements are picked on purpose: only the first, SR30, may become
                       // the parent, and SR31 must leave no trace in the list.
                       pickRequirements({requirementKey("SR30"), requirementKey("SR31")}, "cmdOK",
                                        [&](picker::FrmReqBrowser& picker) {
                                            EXPECT_EQ(picker.caption(), QStringLiteral("Select a Requirement"));
                                            EXPECT_FALSE(picker.cmbLocation->isEnabled());
                                            EXPECT_FALSE(picker.cmbReqsOfType->isEnabled());
                                            EXPECT_EQ(picker.cmbReqsOfType->text(), QStringLiteral("SR: Software Requirement"));
                                            std::vector<int32_t> listed;
                                            // The list box knows rows only, so the picker's owner
                                            // translates each row to a requirement key.
                                            for (int row = 0; row < picker.lReqs->listCount(); ++row)
                                                listed.push_back(picker.owner()->keyOfRow(row));
                                            // The expected number comes from the database itself:
                                            // requirements of type SR that belong to no document,
                                            // less the one being edited. Additions to the sample
                                            // data therefore do not break the test.
                                            const QVariant count = sample.project().database().scalar(QStringLiteral(
                                                "SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ? AND "
                                                "BOOKMARKDOCUMENTID IS NULL AND ID <> ?"), {typeKey("SR"), key});
                                            EXPECT_EQ(int(listed.size()), count.toInt());
                                            EXPECT_EQ(std::count(listed.begin(), listed.end(), key), 0);
                                            // SR14 is the present parent but is held in a
                                            // document, so the restriction to the database keeps
                                            // it out of the list.
                                            EXPECT_EQ(std::count(listed.begin(), listed.end(), requirementKey("SR14")), 0);
                                        });
                       harness.choose(form, QStringLiteral("cmbParent"), 1);
                       // The list is rebuilt for the choice: SR30 takes the place of SR14 at index
                       // 2, so there are still three entries and not four.
                       EXPECT_THAT(entries(*tab.cmbParent),
                                   ElementsAre(u"(No parent)", u"<Choose a parent...>", entry("SR30")));
                       EXPECT_EQ(tab.cmbParent->listIndex(), 2);
                       // Unlike the entry of the current parent, which carries 0, this one carries
                       // the key that OK will assign.
                       EXPECT_EQ(tab.cmbParent->itemData(2), requirementKey("SR30"));
                       EXPECT_TRUE(window(*dialog).m.parentChanged);
                       // Nothing is written before OK.
                       EXPECT_EQ(storedParent(key), requirementKey("SR14"));
                       harness.click(form, QStringLiteral("cmdOK"));
                   }),
              1);
    EXPECT_EQ(storedParent(key), requirementKey("SR30"));
    // The child still hangs on SR14.1, so moving a requirement takes its children along without
    // rewriting their own relationships.
    EXPECT_EQ(storedParent(requirementKey("SR14.1.1")), key);
}

TEST_F(RequirementHierarchyTest, OkChangesNothingUnlessAParentEntryChosenInThePickerIsSelected) {
    const int32_t key = requirementKey("SR14.1");
    // Each case is a label for failure messages and the steps taken on the tab before OK is
    // pressed.
    struct Case {
        const char* what;
        std::function<void(ui::Form&)> user;
    };
    const Case cases[] = {
        {"no new choice", [](ui::Form&) {}},
        {"picker cancelled",
         [this](ui::Form& form) {
             chooseParentInPicker(form, {requirementKey("SR30")}, "cmdCancel");
             // After a cancelled picker the list stays on its picker entry, index 1. That entry
             // stands for no requirement, so OK has nothing to assign.
             EXPECT_EQ(harness.find<ui::ComboBox>(form, QStringLiteral("cmbParent"))->listIndex(), 1);
         }},
        {"nothing chosen",
         [this](ui::Form& form) {
             pickRequirements({}, "cmdOK", [](picker::FrmReqBrowser& picker) {
                 // Takes away whatever selection the picker has when it opens, so that OK is
                 // pressed with no row chosen.
                 for (const int row : picker.lReqs->selectedRows())
                     picker.lReqs->setSelected(row, false);
                 // The picker's click handler enables OK only while selCount() is above 0, so the
                 // button is enabled by hand to get through with an empty selection.
                 picker.cmdOK->setEnabled(true);
             });
             harness.choose(form, QStringLiteral("cmbParent"), 1);
         }},
        // The markers of "no parent" and "choose a parent" are not keys: the parent stays.
        {"no parent after a choice",
         [this](ui::Form& form) {
             // SR30 is first a valid choice, with its key in the list. Moving to entry 0 must make
             // OK ignore that key, and must not remove the parent SR14 either.
             chooseParentInPicker(form, {requirementKey("SR30")});
             harness.choose(form, QStringLiteral("cmbParent"), 0);
         }},
        {"picker cancelled after a choice",
         [this](ui::Form& form) {
             chooseParentInPicker(form, {requirementKey("SR30")});
             // Opening the picker a second time and cancelling it gives up the earlier choice of
             // SR30 as well; it does not fall back to it.
             chooseParentInPicker(form, {}, "cmdCancel");
         }},
    };
    for (const Case& c : cases) {
        // A new dialog for each case keeps a choice made in one from reaching the next. The stored
        // parent is SR14 after every case, so all of them start from the same data.
        const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
        EXPECT_EQ(show(*dialog,
                       [&](ui::Form& form) {
                           window(*dialog).vsTab1->setCurrentTab(kHierarchyTab);
                           c.user(form);
                           harness.click(form, QStringLiteral("cmdOK"));
                       }),
                  1)
            << c.what;
        EXPECT_EQ(storedParent(key), requirementKey("SR14")) << c.what;
        // The child's tag begins with its parent's tag, so it is checked too: the numbering below
        // SR14.1 must be as it was.
        EXPECT_EQ(requirement("SR14.1.1")->tag(), QStringLiteral("SR14.1.1")) << c.what;
    }
}

// The same dialog object is shown twice here, because a choice left over in it would do its harm
// only at the second OK.
TEST_F(RequirementHierarchyTest, CancelForgetsTheParentChosenInThePicker) {
    const int32_t key = requirementKey("SR14.1");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    EXPECT_EQ(showHierarchy(*dialog,
                            [&](ui::Form& form, HierarchyTab&) {
                                chooseParentInPicker(form, {requirementKey("SR30")});
                                harness.click(form, QStringLiteral("cmdCancel"));
                            }),
              2);
    // Shown again: the current parent, and OK leaves it.
    EXPECT_THAT(entries(*hierarchy(*dialog).cmbParent),
                ElementsAre(u"(No parent)", u"<Choose a parent...>", entry("SR14")));
    // If SR30 were still remembered, this OK would assign it although the list shows SR14.
    EXPECT_EQ(show(*dialog, [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); }), 1);
    EXPECT_EQ(storedParent(key), requirementKey("SR14"));
}

// The first OK must use up the choice; otherwise every later OK in the same window would assign
// SR30 again.
TEST_F(RequirementHierarchyTest, AParentAssignedByOkIsNotAssignedAgainByALaterOk) {
    const int32_t key = requirementKey("SR14.1");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    EXPECT_EQ(showHierarchy(*dialog,
                            [&](ui::Form& form, HierarchyTab&) {
                                chooseParentInPicker(form, {requirementKey("SR30")});
                                harness.click(form, QStringLiteral("cmdOK"));
                            }),
              1);
    EXPECT_EQ(storedParent(key), requirementKey("SR30"));
    // Changed back elsewhere; the same window shown again and OK'd leaves that choice.
    runSql(QStringLiteral("UPDATE VLTORELATIONSHIPS SET REQUIREMENTID = ? WHERE TYPE = 1 AND TOID = ?"),
           {requirementKey("SR14"), key});
    // The SQL above makes a repeat visible: with SR30 still stored, a second assignment would
    // write the same value and go unnoticed.
    EXPECT_EQ(show(*dialog, [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); }), 1);
    EXPECT_EQ(storedParent(key), requirementKey("SR14"));
}

TEST_F(RequirementHierarchyTest, ARefusedParentIsReportedAndOkStillCloses) {
    const int32_t key = requirementKey("SR14.1");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    EXPECT_EQ(showHierarchy(*dialog,
                            [&](ui::Form& form, HierarchyTab&) {
                                // The picker leaves out only the requirement itself, so its
                                // descendant SR14.1.1 can be picked. The cycle is refused later,
                                // when OK tries to assign the parent.
                                chooseParentInPicker(form, {requirementKey("SR14.1.1")});
                                // The answer must be waiting before OK is clicked, since the
                                // message box appears during that click.
                                harness.answerNextMessageBox(
                                    ui::msgbox::AnswerOK,
                                    QStringLiteral("SR14.1.1 is a descendant of SR14.1 and cannot become its parent."));
                                harness.click(form, QStringLiteral("cmdOK"));
                                EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Veltra Requirement"));
                                EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::Information);
                            }),
              1);
    // A refusal makes addChildrenRequirement() return false, so the window closes as after any
    // other OK and the old parent stays stored.
    EXPECT_FALSE(window(*dialog).isVisible());
    EXPECT_EQ(storedParent(key), requirementKey("SR14"));
}

TEST_F(RequirementHierarchyTest, OwnKeyOrAParentThatIsGoneKeepsTheWindowOpenAfterTheSave) {
    const int32_t key = requirementKey("SR30");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR30"));
    showHierarchy(*dialog, [&](ui::Form& form, HierarchyTab& tab) {
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("A requirement cannot be its own parent"));
        // Called directly because the picker does not offer the requirement's own key. True tells
        // the caller to keep the window open.
        EXPECT_TRUE(tab.addChildrenRequirement(key));
        EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Veltra Requirement"));

        // A parent chosen, then gone before OK: the requirement is saved, the window stays.
        chooseParentInPicker(form, {requirementKey("SR31")});
        // The key chosen from the picker is already in the list; marking SR31 as deleted now means
        // the parent can no longer be fetched when OK asks for it.
        runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET DELETED = 1 WHERE ID = ?"), {requirementKey("SR31")});
        window(*dialog).general().txtReqName->setText(QStringLiteral("Saved before the parent"));
        harness.answerNextMessageBox(ui::msgbox::AnswerOK);
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_TRUE(form.isVisible());
        // The new name is stored although the parent failed: the save comes first and is not
        // undone. SR30 had no parent before, so its stored parent is still 0.
        EXPECT_EQ(requirement("SR30")->name(), QStringLiteral("Saved before the parent"));
        EXPECT_EQ(storedParent(key), 0);
        // The window has stayed open after OK, so it has to be closed here for show() to return.
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

TEST_F(RequirementHierarchyTest, TheParentMayBeChangedOnlyForDatabaseRequirementsWithTheRight) {
    // SR14 is held in a document.
    EXPECT_FALSE(hierarchy(*display(2, requirement("SR14"))).cmbParent->isEnabled());
    runSql(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET ACCESSRIGHTS = 1 WHERE REQUIREMENTTYPEID = ? AND USERGROUPID = ?"),
           {typeKey("SR"), sample.keys().groups.value(QStringLiteral("Users"))});
    // The project is opened after the rights were changed, and the requirement is read through it,
    // so that ann's rights decide and not those of the sample's own project.
    const com::Ptr<repository::Project> project = openAs(QStringLiteral("ann"));
    const com::Ptr<VozOvaperty> reader = display(2, requirement("SR14.1", project.get()), com::Variant::missing(), project);
    EXPECT_FALSE(hierarchy(*reader).cmbParent->isEnabled());

    // The tab made read-only selects the first entry and offers no parent choice.
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    // item() counts from 1, so index 4 of the tab control is item 5 here.
    dialog->tabs()->item(com::Variant(kHierarchyTab + 1))->setReadOnly(true);
    // SR14.1 does have a parent, and its entry would normally be selected at index 2; read-only
    // moves the selection to entry 0, which yields no chosen key.
    EXPECT_EQ(hierarchy(*dialog).cmbParent->listIndex(), 0);
    EXPECT_FALSE(hierarchy(*dialog).chosenParentKey());
    EXPECT_FALSE(hierarchy(*dialog).cmbParent->isEnabled());

    // A dialog opened read-only offers none either.
    EXPECT_FALSE(hierarchy(*display(1, requirement("SR14.1"))).cmbParent->isEnabled());
}

}  // namespace
}  // namespace vlrequirementgui::testing
