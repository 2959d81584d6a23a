// OK, Cancel and the close box of the requirement properties window: what is
// written, saved and refused, and what the user is told.

#include "requirementdialogtest.h"

#include "requirements/attributeeditor.h"
#include "requirements/attributepanel.h"
#include "requirements/attributewriter.h"
#include "requirements/generaltab.h"
#include "requirements/revisiontab.h"

#include "repository/database/database.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using vlguiservices::DialogResult;
using ::testing::Contains;
using ::testing::IsEmpty;

// The stored helpers read the columns straight from the database, past the requirement object, so
// a test can tell what was saved from what merely stands on the object. Each binds the key as a
// statement parameter. The tests use results and display types as numbers: show returns 1 after OK
// and 2 after Cancel, and display type 3 opens a new requirement, 2 an existing one and 1 a
// read-only view.
class RequirementSaveTest : public RequirementDialogTest {
protected:
    GeneralTab& general(VozOvaperty& dialog) { return window(dialog).general(); }
    QString storedName(int32_t key) {
        return sample.project().database().scalar(QStringLiteral("SELECT REQUIREMENTNAME FROM VLREQUIREMENTS WHERE ID = ?"), {key}).toString();
    }
    QString storedText(int32_t key) {
        return sample.project().database().scalar(QStringLiteral("SELECT REQUIREMENTTEXT FROM VLREQUIREMENTS WHERE ID = ?"), {key}).toString();
    }
    QString storedVersion(int32_t key) {
        return sample.project().database().scalar(QStringLiteral("SELECT VERSIONNUMBER FROM VLREQUIREMENTS WHERE ID = ?"), {key}).toString();
    }
    int32_t storedPackage(int32_t key) {
        return sample.project().database().scalar(QStringLiteral("SELECT PACKAGEID FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {key}).toInt();
    }
};

// Runs the refusal for a new and for an existing requirement, since each has a message of its own,
// and then shows that a name alone is enough.
TEST_F(RequirementSaveTest, ARequirementNeedsANameOrAText) {
    const com::Ptr<VozOvaperty> fresh = display(3, {}, com::Variant(typeKey("UC")));
    EXPECT_EQ(show(*fresh,
                   [&](ui::Form& form) {
                       // Starts away from the General tab, so that index 0 below proves that OK
                       // brought it forward.
                       window(*fresh).vsTab1->setCurrentTab(2);
                       general(*fresh).txtReqText->setText(QStringLiteral("   "));
                       // Queued before the click, because the click runs OK straight into the
                       // message box and returns only when that is answered.
                       harness.answerNextMessageBox(1, QStringLiteral("Enter a name or a text for the new requirement."));
                       harness.click(form, QStringLiteral("cmdOK"));
                       EXPECT_TRUE(form.isVisible());
                       EXPECT_EQ(window(*fresh).activeTab(), 0);
                       // Waited for, since the focus may arrive only after further events are
                       // handled.
                       EXPECT_TRUE(harness.waitFor([&] { return general(*fresh).txtReqText->hasFocus(); }));
                       EXPECT_EQ(fresh->result(), DialogResult::Empty);
                       // The refused OK left the window open and show is still waiting, so the
                       // step has to end the dialog itself.
                       harness.click(form, QStringLiteral("cmdCancel"));
                   }),
              2);
    // A key of 0 shows that the requirement was not saved.
    EXPECT_EQ(fresh->requirement().get("Key").toLong(), 0);

    const int32_t key = requirementKey("FEAT12");
    const QString name = storedName(key);
    const com::Ptr<VozOvaperty> existing = display(2, requirement("FEAT12"));
    EXPECT_EQ(show(*existing,
                   [&](ui::Form& form) {
                       general(*existing).txtReqName->setText(QString());
                       general(*existing).txtReqText->setText(QStringLiteral(" "));
                       harness.answerNextMessageBox(1, QStringLiteral("A requirement needs a name or a text."));
                       harness.click(form, QStringLiteral("cmdOK"));
                       EXPECT_TRUE(form.isVisible());
                       // With a name alone OK goes on.
                       general(*existing).txtReqName->setText(QStringLiteral("Only a name"));
                       // The same window is used again: the refused OK leaves nothing behind that
                       // would block the next one.
                       harness.click(form, QStringLiteral("cmdOK"));
                   }),
              1);
    EXPECT_EQ(storedName(key), QStringLiteral("Only a name"));
    // The box held a single space, which OK writes as it is; only the emptiness check trims, so
    // the comparison trims too.
    EXPECT_EQ(storedText(key).trimmed(), QString());
    EXPECT_NE(storedName(key), name);
}

// Changes the name alone and checks the untouched text beside it; a new version number proves that
// a save took place.
TEST_F(RequirementSaveTest, OkWritesWhatTheUserChangedAndSaves) {
    const int32_t key = requirementKey("FEAT12");
    // Gives the name lower-case letters for toUpper to change; with a name all in capitals the
    // test would change nothing.
    runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = 'Keep audit trails of orders' WHERE ID = ?"), {key});
    const QString version = storedVersion(key);
    const QString text = storedText(key);
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    EXPECT_EQ(show(*dialog,
                   [&](ui::Form& form) {
                       // A change of letter case alone is a change too.
                       general(*dialog).txtReqName->setText(general(*dialog).txtReqName->text().toUpper());
                       harness.click(form, QStringLiteral("cmdOK"));
                   }),
              1);
    EXPECT_EQ(storedName(key), QStringLiteral("KEEP AUDIT TRAILS OF ORDERS"));
    EXPECT_EQ(storedText(key), text);
    EXPECT_NE(storedVersion(key), version);
    EXPECT_FALSE(window(*dialog).isVisible());
}

// Follows the lock of the revision boxes through three visits to the tab: requirement unchanged,
// text typed but not written, and requirement modified.
TEST_F(RequirementSaveTest, RevisionLabelAndChangeDescriptionOpenOnceTheRequirementChanged) {
    const int32_t key = requirementKey("FEAT14");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT14"));
    RevisionTab& revision = window(*dialog).revision();
    // Kept as a string, since the label shows another number once the tab has switched to the next
    // revision.
    const QString saved = revision.lblRevisionValue->caption();
    show(*dialog, [&](ui::Form& form) {
        window(*dialog).vsTab1->setCurrentTab(1);
        EXPECT_TRUE(revision.txtRevisionLabel->isLocked());
        EXPECT_EQ(revision.fraLastSaved->caption(), QStringLiteral("Last Saved"));
        window(*dialog).vsTab1->setCurrentTab(0);
        general(*dialog).txtReqText->setText(QStringLiteral("The system shall keep every order."));
        // The tab switch sees the requirement unchanged: the text is written by OK only.
        window(*dialog).vsTab1->setCurrentTab(1);
        EXPECT_TRUE(revision.txtRevisionLabel->isLocked());
        // Writes to the requirement directly, which makes it modified without OK.
        dialog->requirement().let("VersionLabel", QStringLiteral("draft"));
        // The lock is looked at only when the tab comes forward, so the test leaves the tab and
        // returns.
        window(*dialog).vsTab1->setCurrentTab(0);
        window(*dialog).vsTab1->setCurrentTab(1);
        EXPECT_FALSE(revision.txtRevisionLabel->isLocked());
        EXPECT_EQ(revision.fraLastSaved->caption(), QStringLiteral("Next Revision"));
        EXPECT_NE(revision.lblRevisionValue->caption(), saved);
        // The box opens empty although the requirement already holds the label "draft"; what is
        // typed next replaces it on OK.
        EXPECT_EQ(revision.txtRevisionLabel->text(), QString());
        harness.type(form, QStringLiteral("txtRevisionLabel"), QStringLiteral("Baseline 2"));
        harness.type(form, QStringLiteral("txtChangeDescription"), QStringLiteral("Orders are kept."));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(dialog->result(), DialogResult::OKButton);
    const com::Ptr<repository::Requirement> stored = requirement("FEAT14");
    EXPECT_EQ(stored->versionLabel(), QStringLiteral("Baseline 2"));
    EXPECT_THAT(stored->versionReason().toStdString(), ::testing::StartsWith("Orders are kept."));
    EXPECT_EQ(storedText(key), QStringLiteral("The system shall keep every order."));
}

// The first dialog has the word in neither box and is warned, yet it saves; the second has it in
// the name only and passes silently.
TEST_F(RequirementSaveTest, MustContainTextOnlyWarns) {
    runSql(QStringLiteral("UPDATE VLREQUIREMENTTYPES SET REQUIREMENTMUSTCONTAIN = 'shall' WHERE ID = ?"), {typeKey("FEAT")});
    // The rule was changed in the database past the project object, so the project has to read it
    // again.
    sample.project().refresh(com::Variant(true));
    const int32_t key = requirementKey("FEAT12");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    EXPECT_EQ(show(*dialog,
                   [&](ui::Form& form) {
                       general(*dialog).txtReqName->setText(QStringLiteral("Export"));
                       general(*dialog).txtReqText->setText(QStringLiteral("Users export orders."));
                       harness.answerNextMessageBox(1, QStringLiteral("must contain \"shall\""));
                       harness.click(form, QStringLiteral("cmdOK"));
                   }),
              1);
    EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Requirement Text"));
    // Both sentences stand in one box: the missing text first, then the rule.
    EXPECT_THAT(harness.messageBoxes().last().request.prompt.toStdString(),
                ::testing::HasSubstr("does not contain the text \"shall\""));
    EXPECT_EQ(storedText(key), QStringLiteral("Users export orders."));

    // In any letter case, in the name or the text: no warning.
    const com::Ptr<VozOvaperty> again = display(2, requirement("FEAT12"));
    EXPECT_EQ(show(*again,
                   [&](ui::Form& form) {
                       general(*again).txtReqName->setText(QStringLiteral("It SHALL export"));
                       harness.click(form, QStringLiteral("cmdOK"));
                   }),
              1);
    // The list runs over the whole test, so 1 means that the second dialog added no box.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// OK is pressed without any change, so the call comes from the save path itself and does not
// depend on an edit.
TEST_F(RequirementSaveTest, OkTellsTheRunningDesktopApplicationIfThereIsOne) {
    const int32_t key = requirementKey("FEAT12");
    const com::Ptr<repository::DesktopApplication> desktop = sample.project().desktopApplication();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    show(*dialog, [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); });
    EXPECT_THAT(desktop->calls(), Contains(QStringLiteral("RefreshRequirement(%1)").arg(key)));

    // From here on no running application is found; OK must still end with 1 and show no message.
    sample.project().setDesktopApplicationAbsent(true);
    const com::Ptr<VozOvaperty> without = display(2, requirement("FEAT12"));
    EXPECT_EQ(show(*without, [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); }), 1);
    EXPECT_THAT(harness.messageBoxes().shown(), IsEmpty());
}

// Each number takes its path through the failure handling: 2221 and 2229 show the repository's
// text alone, while 75 has no case of its own and falls to the default branch.
TEST_F(RequirementSaveTest, RefusedSavesKeepTheWindowOpenWithTheirMessage) {
    struct Case {
        int32_t number;
        const char* description;
        const char* expected;
    };
    const Case cases[] = {
        {2221, "The name is used by FEAT3 already.", "The name is used by FEAT3 already."},
        {2229, "The text is longer than 64000 characters.", "The text is longer than 64000 characters."},
        {75, "The requirement was deleted.", "The requirement was deleted."},
    };
    const int32_t key = requirementKey("FEAT12");
    const QString stored = storedName(key);
    for (const Case& c : cases) {
        // Set anew in each round with that round's number and description, so that the OK below
        // meets this refusal.
        sample.project().faults().refuseSaves(com::objectError(c.number), QString::fromLatin1(c.description));
        const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
        EXPECT_EQ(show(*dialog,
                       [&](ui::Form& form) {
                           general(*dialog).txtReqName->setText(QStringLiteral("Renamed"));
                           harness.answerNextMessageBox(1, QString::fromLatin1(c.expected));
                           harness.click(form, QStringLiteral("cmdOK"));
                           EXPECT_TRUE(form.isVisible()) << c.number;
                           // The result is set only at the end of OK, so a refused save leaves it
                           // empty.
                           EXPECT_EQ(dialog->result(), DialogResult::Empty) << c.number;
                           // The typed name is still there to save again.
                           EXPECT_EQ(general(*dialog).txtReqName->text(), QStringLiteral("Renamed"));
                           harness.click(form, QStringLiteral("cmdCancel"));
                       }),
                  2);
        EXPECT_EQ(storedName(key), stored) << c.number;
    }
    EXPECT_EQ(harness.messageBoxes().shown().at(0).request.title, QStringLiteral("Veltra"));
    // A refusal without a message of its own comes in the component's error box.
    EXPECT_EQ(harness.messageBoxes().shown().at(2).request.title, QStringLiteral("VlRequirementGUI"));
    // The default branch passes the error itself to the box, so its number shows up beside the
    // description.
    EXPECT_THAT(harness.messageBoxes().shown().at(2).request.prompt.toStdString(), ::testing::HasSubstr("75"));
}

// The conflict differs from the other refusals in that the typed name is lost: the box shows the
// stored name again and the user has to type once more.
TEST_F(RequirementSaveTest, ASaveConflictReadsTheRequirementAgain) {
    const int32_t key = requirementKey("FEAT12");
    const QString stored = storedName(key);
    sample.project().faults().refuseSaves(com::objectError(1146));
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    show(*dialog, [&](ui::Form& form) {
        general(*dialog).txtReqName->setText(QStringLiteral("Renamed"));
        harness.answerNextMessageBox(1, QStringLiteral("changed by another user"));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(general(*dialog).txtReqName->text(), stored);
        // Lifts the refusal within the same window, so the second OK runs through to the save.
        sample.project().faults().allowSaves();
        general(*dialog).txtReqName->setText(QStringLiteral("Renamed again"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(dialog->result(), DialogResult::OKButton);
    EXPECT_EQ(storedName(key), QStringLiteral("Renamed again"));
}

// The refusal comes from the write of the name, not from Save, because the right is withdrawn
// after the dialog was opened.
TEST_F(RequirementSaveTest, ARefusedNameStopsOkAndIsReported) {
    const com::Ptr<repository::Project> project = openAs(QStringLiteral("ann"));
    const int32_t key = requirementKey("FEAT12");
    const QString stored = storedName(key);
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12", project.get()), com::Variant::missing(), project);
    show(*dialog, [&](ui::Form& form) {
        general(*dialog).txtReqName->setText(QStringLiteral("Renamed"));
        // Changed as well, to show that a refused name stops OK before the text is written.
        general(*dialog).txtReqText->setText(QStringLiteral("A new text."));
        // The right to rename goes while the window is open.
        runSql(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET REQNAMEACCESSRIGHTS = 1 WHERE REQUIREMENTTYPEID = ? "
                              "AND USERGROUPID = ?"),
               {typeKey("FEAT"), sample.keys().groups.value(QStringLiteral("Users"))});
        // Makes the user's project read the changed right; the statement went to the database past
        // it.
        project->refresh(com::Variant(true));
        harness.answerNextMessageBox(1, QStringLiteral("You may not rename this requirement."));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(general(*dialog).txtReqName->text(), QStringLiteral("Renamed"));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(storedName(key), stored);
    // Holds twice over: the text is written after the name, and no save was reached.
    EXPECT_NE(storedText(key), QStringLiteral("A new text."));
}

// OK still carries the values to the requirement, but skips the save, the package, the parent and
// the desktop application, and leaves the saving to the caller.
TEST_F(RequirementSaveTest, WithoutAutoSaveTheValuesStayOnTheRequirementUnsaved) {
    const int32_t key = requirementKey("FEAT12");
    const QString stored = storedName(key);
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    dialog->setAutoSave(false);
    EXPECT_EQ(show(*dialog,
                   [&](ui::Form& form) {
                       general(*dialog).txtReqName->setText(QStringLiteral("Not saved"));
                       harness.click(form, QStringLiteral("cmdOK"));
                   }),
              1);
    EXPECT_EQ(dialog->requirement().get("Name").toString(), QStringLiteral("Not saved"));
    EXPECT_TRUE(dialog->requirement().get("IsModified").toBool());
    EXPECT_EQ(storedName(key), stored);
}

// The test picks no package, so the requirement is expected in the project's root package.
TEST_F(RequirementSaveTest, ANewRequirementIsSavedIntoItsPackage) {
    const com::Ptr<VozOvaperty> dialog = display(3, {}, com::Variant(typeKey("UC")));
    EXPECT_EQ(show(*dialog,
                   [&](ui::Form& form) {
                       harness.type(form, QStringLiteral("txtReqName"), QStringLiteral("Place an order"));
                       harness.click(form, QStringLiteral("cmdOK"));
                   }),
              1);
    // Read after OK, because a new requirement has the key 0 until it is saved.
    const int32_t key = dialog->requirement().get("Key").toLong();
    ASSERT_GT(key, 0);
    EXPECT_EQ(storedName(key), QStringLiteral("Place an order"));
    EXPECT_EQ(storedPackage(key), sample.keys().project.rootPackageKey);
}

// The button, the Escape key and the close box must all give 2; the close box gets there through
// queryUnload instead of cancel.
TEST_F(RequirementSaveTest, CancelAndTheCloseBoxWriteNothing) {
    const int32_t key = requirementKey("FEAT12");
    const QString stored = storedName(key);
    const std::function<void(ui::Form&)> endings[] = {
        [this](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); },
        [this](ui::Form& form) { harness.pressKey(form, Qt::Key_Escape); },
        [](ui::Form& form) { form.close(); },
    };
    for (const auto& end : endings) {
        const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
        EXPECT_EQ(show(*dialog,
                       [&](ui::Form& form) {
                           general(*dialog).txtReqName->setText(QStringLiteral("Not wanted"));
                           end(form);
                       }),
                  2);
        EXPECT_EQ(storedName(key), stored);
        // The object is unchanged too, since the name leaves its box only on OK.
        EXPECT_EQ(dialog->requirement().get("Name").toString(), stored);
    }
}

// Checks two layers: the controls are locked or disabled, and OK writes nothing even when values
// get past them.
TEST_F(RequirementSaveTest, AReadOnlyDialogLocksItsValuesAndOkWritesNothing) {
    const int32_t key = requirementKey("FEAT12");
    const QString version = storedVersion(key);
    const int32_t package = storedPackage(key);
    const com::Ptr<repository::Requirement> feature = requirement("FEAT12");
    const com::Ptr<VozOvaperty> dialog = display(1, feature);
    FrmVozOvaperty& form = window(*dialog);
    EXPECT_EQ(show(*dialog,
                   [&](ui::Form& f) {
                       EXPECT_FALSE(form.general().cmdSelectPackage->isEnabled()) << "Browse...";
                       form.vsTab1->setCurrentTab(2);
                       AttributePanel& panel = form.attributes();
                       // The rows may be built after the tab came forward, so the test waits until
                       // there is more than one label.
                       ASSERT_TRUE(harness.waitFor([&] { return panel.lblAttrLabel->count() > 1; })) << "no rows built";
                       int rows = 0;
                       for (auto* boxes : {panel.txtAttrDataType_Textbox, panel.txtAttrDataType_Combo})
                           for (const int i : boxes->indexes()) {
                               if (boxes->at(i)->isHidden())
                                   continue;
                               ++rows;
                               EXPECT_TRUE(boxes->at(i)->isLocked() || !boxes->at(i)->isEnabled())
                                   << ui::Control::tag(boxes->at(i)).toStdString();
                           }
                       // Without this the loop would pass on a tab with no visible rows at all.
                       EXPECT_GT(rows, 3);
                       for (auto* buttons : {panel.cmdDropDown, panel.cmdCustom})
                           for (const int i : buttons->indexes()) {
                               if (!buttons->at(i)->isHidden()) {
                                   EXPECT_FALSE(buttons->at(i)->isEnabled()) << buttons->at(i)->objectName().toStdString();
                               }
                           }
                       // What reaches the requirement all the same is not saved, and no package is taken.
                       ASSERT_TRUE(form.editor().writer().writeListAttrValue(attributeKey("Priority"), QStringLiteral("High")));
                       // Put in by hand, because the button that chooses a package is disabled;
                       // save would add the requirement to it.
                       form.m.package = dialogs::LateBound(com::Ptr<com::Dispatchable>(sample.project().getRootPackage(0)));
                       harness.click(f, QStringLiteral("cmdOK"));
                   }),
              1);
    // An unchanged version number and package show that OK returned before the save step.
    EXPECT_EQ(storedVersion(key), version);
    EXPECT_EQ(storedPackage(key), package);
}

}  // namespace
}  // namespace vlrequirementgui::testing
