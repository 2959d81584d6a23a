// The General tab of the requirement properties window: what it shows, what
// the user may edit under which rights, the type of a new requirement, the
// package choice and the help of each tab.

#include "requirementdialogtest.h"

#include "requirements/generaltab.h"
#include "requirements/revisiontab.h"

#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/servicecalls.h"
#include "ui/colors.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "ui/treeview.h"

#include <QTest>

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Lock and background must agree. Whether the box is enabled is not looked at, so tests of missing
// rights check isEnabled() on their own.
bool isEditable(const ui::TextBox& box) {
    return !box.isLocked() && ui::Colors::backColor(&box) == ui::Colors::WindowBackground;
}
// Not the opposite of isEditable(): a locked box with the window background fails both checks,
// which catches a half-applied look.
bool looksReadOnly(const ui::TextBox& box) {
    return box.isLocked() && ui::Colors::backColor(&box) == ui::Colors::ButtonFace;
}

// Gives the tests direct access to the tab and scripts the package picker, which opens as a window
// of its own during a click on Browse.
class RequirementGeneralTabTest : public RequirementDialogTest {
protected:
    GeneralTab& general(VozOvaperty& dialog) { return window(dialog).general(); }
    // Another session of the main project, by its administrator (after changes to the project row).
    com::Ptr<repository::Project> reopen() {
        return sample.application().openProject(com::Variant(sample.projectFile()), 1, QStringLiteral("admin"), QString(), 0, 2);
    }
    int32_t package(const char* name) const { return sample.keys().packages.value(QString::fromUtf8(name)); }
    // A user's click on a node of the package picker's tree (below the expanded
    // path of node texts), then OK or Cancel.
    void pickPackage(int32_t key, const char* button, const char* expand = nullptr) {
        // This registers the action and returns, so it must be called before the click that opens
        // the picker. The arguments are captured by value because the action runs later.
        harness.whenShown(QStringLiteral("frmPackagePicker"), [this, key, button, expand](ui::Form& picker) {
            if (expand)
                harness.expand(picker, QStringLiteral("tvPack"), sample.keys().name + u'/' + QString::fromUtf8(expand));
            // A key of 0 clicks no node and leaves the picker's own selection.
            if (key) {
                auto& tree = *picker.control<ui::TreeView>(QStringLiteral("tvPack"));
                // Node keys are the package key followed by "P": package 12 is the node "12P".
                ui::TreeNode node = tree.node(QString::number(key) + u'P');
                ASSERT_TRUE(node);
                // The mouse click below aims at the node's rectangle, which lies outside the
                // viewport while the node is scrolled out of sight.
                node.ensureVisible();
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(node.modelIndex()).center());
            }
            harness.click(picker, QString::fromLatin1(button));
        });
    }
};

// Covers an existing requirement in the database: its type and package are shown but locked. A
// second requirement without a name covers the shorter title.
TEST_F(RequirementGeneralTabTest, ShowsTheRequirementWithItsTagNameAndLocation) {
    const com::Ptr<repository::Requirement> feature = requirement("FEAT12");
    const com::Ptr<VozOvaperty> dialog = display(2, feature);
    EXPECT_EQ(window(*dialog).caption(), QStringLiteral("Requirement Properties FEAT12: ") + feature->name());
    EXPECT_EQ(general(*dialog).txtReqName->text(), feature->name());
    EXPECT_EQ(general(*dialog).txtReqText->text(), feature->text());
    EXPECT_EQ(general(*dialog).lblReqLocation->caption(), QStringLiteral("Database only"));
    EXPECT_EQ(general(*dialog).cmbReqType->text(), QStringLiteral("FEAT: Feature"));
    EXPECT_TRUE(general(*dialog).cmbReqType->isLocked());
    EXPECT_EQ(general(*dialog).txtPackage->text(), QStringLiteral("Features"));
    EXPECT_TRUE(general(*dialog).txtPackage->isLocked());

    // The row is changed before the requirement is fetched for display, so the dialog sees the
    // empty name.
    runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = '' WHERE ID = ?"), {requirementKey("FEAT13")});
    const com::Ptr<VozOvaperty> unnamed = display(2, requirement("FEAT13"));
    EXPECT_EQ(window(*unnamed).caption(), QStringLiteral("Requirement Properties FEAT13"));
}

TEST_F(RequirementGeneralTabTest, ReadOnlyDisplayKeepsNameAndTextLockedWhateverTheRights) {
    // 1 displays read-only and 2 for editing. The user and the requirement are the same in both
    // rounds, so the display type alone makes the difference.
    for (const int32_t type : {1, 2}) {
        const com::Ptr<VozOvaperty> dialog = display(type, requirement("FEAT12"));
        EXPECT_EQ(isEditable(*general(*dialog).txtReqName), type == 2) << type;
        EXPECT_EQ(isEditable(*general(*dialog).txtReqText), type == 2) << type;
        EXPECT_EQ(looksReadOnly(*general(*dialog).txtReqText), type == 1) << type;
    }
}

// Exercises the document branch of the editing rule, where name and text share one answer and the
// location shows the document's name.
TEST_F(RequirementGeneralTabTest, TextHeldInADocumentIsEditableOnlyWhenEverythingAllowsIt) {
    struct Case {
        const char* what;
        int projectFlags;
        int documentOffline;
        int requirementFlags;
        bool editable;
    };
    // The first case is the baseline with everything allowed. Each other case changes a single
    // value of it, so a failure points to one condition.
    const Case cases[] = {
        {"all allow", 1, 0, 0, true},
        {"document text editing off", 0, 0, 0, false},
        {"document offline", 1, 1, 0, false},
        {"text with non-text data", 1, 0, 2, false},
    };
    const int32_t vision = sample.keys().documents.value(QStringLiteral("Product Vision"));
    for (const Case& c : cases) {
        // The three rows are written in full in every round, so no setting of the previous case
        // carries over.
        runSql(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = ? WHERE ID = ?"), {c.projectFlags, sample.keys().project.projectKey});
        runSql(QStringLiteral("UPDATE VLDOCUMENTS SET OFFLINESTATUS = ? WHERE ID = ?"), {c.documentOffline, vision});
        runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = ? WHERE ID = ?"), {c.requirementFlags, requirementKey("FEAT3")});
        // A new session is opened after the updates, and the requirement is fetched through it, so
        // that project, document and requirement reflect the changed rows.
        const com::Ptr<repository::Project> project = reopen();
        const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT3", project.get()), com::Variant::missing(), project);
        EXPECT_EQ(general(*dialog).lblReqLocation->caption(), QStringLiteral("Product Vision")) << c.what;
        EXPECT_EQ(isEditable(*general(*dialog).txtReqText), c.editable) << c.what;
        EXPECT_EQ(isEditable(*general(*dialog).txtReqName), c.editable) << c.what;
    }
}

// Shows that this right is independent of the one for the text: name, type and package choice are
// disabled while the text box stays editable.
TEST_F(RequirementGeneralTabTest, WithoutTheRightToNameTypeAndPackageTheirControlsAreDisabled) {
    // Lowers the name right for the group "Users" on the one type, and the session is opened as a
    // user afterwards, so that it works with the changed right.
    runSql(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET REQNAMEACCESSRIGHTS = 1 WHERE REQUIREMENTTYPEID = ? "
                          "AND USERGROUPID = ?"),
           {typeKey("FEAT"), sample.keys().groups.value(QStringLiteral("Users"))});
    const com::Ptr<repository::Project> project = openAs(QStringLiteral("ann"));
    const com::Ptr<repository::Requirement> feature = requirement("FEAT12", project.get());
    const com::Ptr<VozOvaperty> dialog = display(2, feature, com::Variant::missing(), project);
    GeneralTab& tab = general(*dialog);
    EXPECT_FALSE(tab.txtReqName->isEnabled());
    // The name is still filled in although its box is disabled.
    EXPECT_EQ(tab.txtReqName->text(), feature->name());
    EXPECT_FALSE(tab.cmbReqType->isEnabled());
    EXPECT_FALSE(tab.cmdSelectPackage->isEnabled());
    EXPECT_TRUE(isEditable(*tab.txtReqText));
}

TEST_F(RequirementGeneralTabTest, RequirementWithoutPackageGoesToTheRootPackage) {
    // Removing the link row leaves the requirement in no package, which sends populatePackage()
    // into its root branch.
    runSql(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {requirementKey("FEAT12")});
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    EXPECT_EQ(general(*dialog).txtPackage->text(), sample.keys().name + QStringLiteral(" (root package)"));
    // Asserted, because the next line reads a property of this object.
    ASSERT_TRUE(window(*dialog).m.package);
    EXPECT_EQ(window(*dialog).m.package.get("Key").toLong(), sample.keys().project.rootPackageKey);
}

// Four choices in one window, each building on the state the previous one left: another package,
// the root, the original package and a cancelled choice.
TEST_F(RequirementGeneralTabTest, BrowseRecordsThePackageThePickerGivesBack) {
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    FrmVozOvaperty& form = window(*dialog);
    GeneralTab& tab = general(*dialog);
    show(*dialog, [&](ui::Form&) {
        // "Functional" lies below "Software Requirements", so that node is expanded first; the
        // later picks need no expansion.
        pickPackage(package("Functional"), "cmdOK", "Software Requirements");
        harness.click(form, QStringLiteral("cmdSelectPackage"));
        EXPECT_EQ(tab.txtPackage->text(), QStringLiteral("Functional"));
        EXPECT_EQ(form.m.package.get("Key").toLong(), package("Functional"));
        // The window is disabled while the picker is open, so this proves that it was enabled
        // again.
        EXPECT_TRUE(form.isEnabled());

        pickPackage(sample.keys().project.rootPackageKey, "cmdOK");
        harness.click(form, QStringLiteral("cmdSelectPackage"));
        EXPECT_EQ(tab.txtPackage->text(), sample.keys().name + QStringLiteral(" (root package)"));

        // The package the requirement is in already: nothing to change on OK.
        pickPackage(package("Features"), "cmdOK");
        harness.click(form, QStringLiteral("cmdSelectPackage"));
        EXPECT_EQ(tab.txtPackage->text(), QStringLiteral("Features"));
        // Empty although two other packages were recorded before: returning to the original
        // package withdraws the pending choice.
        EXPECT_FALSE(form.m.package);

        // A node is clicked and then the picker is cancelled. Neither the shown name nor the
        // recorded choice may follow the click.
        pickPackage(package("Views"), "cmdCancel");
        harness.click(form, QStringLiteral("cmdSelectPackage"));
        EXPECT_EQ(tab.txtPackage->text(), QStringLiteral("Features"));
        EXPECT_FALSE(form.m.package);
        EXPECT_TRUE(form.isEnabled());
        // Closes the dialog from inside the callback, as the test is finished with it.
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

// The first part runs with full rights and checks the starting state of a new requirement. The
// second takes the right to one type away and follows what is listed, selected and created.
TEST_F(RequirementGeneralTabTest, NewRequirementListsOnlyTypesTheUserMayCreateIn) {
    // Data 0 chooses the "FEAT" type.
    const com::Ptr<VozOvaperty> features = display(3, {}, com::Variant(0));
    EXPECT_EQ(general(*features).cmbReqType->text(), QStringLiteral("FEAT: Feature"));
    EXPECT_EQ(general(*features).txtReqName->text(), QString());
    // The blank given at creation is still there, since the box has not had the focus yet.
    EXPECT_EQ(general(*features).txtReqText->text(), QStringLiteral(" "));
    EXPECT_FALSE(general(*features).cmbReqType->isLocked());
    EXPECT_TRUE(general(*features).cmbReqType->isEnabled());
    EXPECT_FALSE(window(*features).revision().cmdHistory->isEnabled());

    // Level 3 is below the 7 needed to create, so "FEAT" must vanish from the list of the user
    // opened next.
    runSql(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET ACCESSRIGHTS = 3 WHERE REQUIREMENTTYPEID = ? AND USERGROUPID = ?"),
           {typeKey("FEAT"), sample.keys().groups.value(QStringLiteral("Users"))});
    const com::Ptr<repository::Project> project = openAs(QStringLiteral("ann"));
    const com::Ptr<VozOvaperty> dialog = display(3, {}, com::Variant(0), project);
    ui::ComboBox& types = *general(*dialog).cmbReqType;
    QStringList listed;
    for (int i = 0; i < types.listCount(); ++i)
        listed << types.list(i);
    EXPECT_THAT(listed, ElementsAre(QStringLiteral("SR: Software Requirement"), QStringLiteral("UC: Use Case"),
                                    QStringLiteral("TC: Test Case")));
    // The default type is not listed, so the search for it falls back to the first row, and the
    // requirement is created with that type.
    EXPECT_EQ(types.listIndex(), 0);
    EXPECT_EQ(dialog->requirement().ptr().query<repository::Requirement>()->reqTypeKey(), typeKey("SR"));

    // Choosing another type makes another new requirement.
    const com::Ptr<com::Dispatchable> first = dialog->requirement().ptr();
    // Setting the index from code raises the same click as a user's choice, which is what creates
    // the second requirement.
    types.setListIndex(1);
    EXPECT_NE(dialog->requirement().ptr(), first);
    EXPECT_EQ(dialog->requirement().ptr().query<repository::Requirement>()->reqTypeKey(), typeKey("UC"));
}

TEST_F(RequirementGeneralTabTest, TheBlankTextOfANewRequirementGoesWhenTheBoxIsEntered) {
    const com::Ptr<VozOvaperty> dialog = display(3, {}, com::Variant(typeKey("UC")));
    // The blank is removed by a focus event, so the dialog has to be on screen for this test.
    show(*dialog, [&](ui::Form& form) {
        ui::TextBox& text = *general(*dialog).txtReqText;
        enter(form, text);
        // Waits for the effect instead of checking at once, because the focus event may be handled
        // later than the call that causes it.
        harness.waitFor([&] { return text.text().isEmpty(); });
        EXPECT_EQ(general(*dialog).txtReqText->text(), QString());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

TEST_F(RequirementGeneralTabTest, F1OpensTheHelpOfTheTabShown) {
    // In the order of the tabs: the loop uses the tab's index, counted from 0, to pick its topic.
    const char* const topics[] = {"r_requirement_general_tab_dialog_box", "r_requirement_revision_tab_dialog_box",
                                  "r_requirement_attributes_tab_dialog_box", "r_requirement_traceability_tab_dialog_box",
                                  "r_hierarchy_tab_dialog_box"};
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    show(*dialog, [&](ui::Form& form) {
        for (int tab = 0; tab < 5; ++tab) {
            // Emptied for each tab, so a call recorded for an earlier one cannot satisfy the
            // check.
            repository::clearServiceCalls();
            window(*dialog).vsTab1->setCurrentTab(tab);
            harness.pressKey(form, Qt::Key_F1);
            EXPECT_THAT(repository::serviceCalls(),
                        Contains(QStringLiteral("HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/%1.html)")
                                     .arg(QLatin1String(topics[tab]))));
        }
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

}  // namespace
}  // namespace vlrequirementgui::testing
