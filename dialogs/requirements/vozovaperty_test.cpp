// The component's entry object and the requirement properties dialog object,
// as callers use them: by programmatic identifier and late-bound, or through
// the typed interfaces inside the process.

#include "requirementdialogtest.h"

#include "requirements/component.h"
#include "requirements/generaltab.h"
#include "requirements/reqattrs.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/reqtype.h"
#include "ui/combobox.h"
#include "ui/tabcontrol.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using vlguiservices::DialogResult;

// Gives the number of the com::Error the call raises, or 0 when it raises nothing, so comparing
// with a nonzero number also fails when no error comes. Other exceptions pass through.
int32_t errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

class RequirementEntryTest : public RequirementDialogTest {
protected:
    static void SetUpTestSuite() {
        // This function hides the one of the base class, so the base set-up has to be called
        // explicitly.
        RequirementDialogTest::SetUpTestSuite();
        QProcess regsvr;
        regsvr.start(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_REQUIREMENTGUI_LIBRARY)});
        // Registration runs in a process of its own and has to be finished before a test asks for
        // the object by its programmatic identifier. It gets up to 60 seconds, and a nonzero exit
        // code stops the suite with the tool's output.
        ASSERT_TRUE(regsvr.waitForFinished(60000));
        ASSERT_EQ(regsvr.exitCode(), 0) << regsvr.readAll().toStdString();
    }
};

TEST_F(RequirementEntryTest, TheErrorBoxSetsTheComponentsLabelApartFromTheNumber) {
    // The component's own texts, as its Application bound them.
    harness.answerNextMessageBox(1);
    // The number goes in wrapped by objectError, yet the prompt is expected to show the plain 1146
    // after the component's label.
    component().showError(QStringLiteral("frmVozOvaperty - cmdOK_Click"), com::Error(com::objectError(1146)), 0);
    const ui::MessageBoxRequest box = harness.messageBoxes().last().request;
    EXPECT_EQ(box.prompt, QStringLiteral("frmVozOvaperty - cmdOK_Click\r\nVeltra Requirement: 1146"));
    EXPECT_EQ(box.title, QStringLiteral("VlRequirementGUI"));
}

TEST_F(RequirementEntryTest, IsCreatedByItsProgIdAndHandsOutAnUnshownDialogLateBound) {
    const com::Ptr<com::Dispatchable> entry = com::createObject(u"VlRequirementGUI.Application");
    ASSERT_TRUE(entry);
    EXPECT_EQ(com::getProperty(*entry, "ClassName").toString(), QStringLiteral("VlRequirementGUI.RequirementGUI"));
    EXPECT_EQ(com::getProperty(*entry, "ClassDescription").toString(), QStringLiteral("VlRequirementGUI.RequirementGUI"));
    EXPECT_EQ(com::getProperty(*entry, "ClassID").toLong(), 101);
    EXPECT_EQ(com::getProperty(*entry, "ClassVersion").toString(), QStringLiteral("4.0.0"));
    EXPECT_TRUE(com::getProperty(*entry, "OwningObject").toObject().isNothing());
    // OwningObject starts as Nothing and afterwards returns the very object it was given, not a
    // copy.
    com::setProperty(*entry, "OwningObject", sample.projectPtr());
    EXPECT_EQ(com::getProperty(*entry, "OwningObject").toObject(), com::Ptr<com::Dispatchable>(sample.projectPtr()));

    // The arguments are passed by reference, so each needs a named variable that outlives the
    // call; mode is read again afterwards to see that it is still 2.
    com::Variant project(com::Ptr<com::Dispatchable>(sample.projectPtr()));
    com::Variant mode(2), type(2);
    com::Variant req(com::Ptr<com::Dispatchable>(requirement("FEAT12")));
    const com::Ptr<com::Dispatchable> dialog =
        com::callMethod(*entry, "DisplayProperties", com::Variant::byRef(project), com::Variant::byRef(mode),
                        com::Variant::byRef(type), com::Variant::byRef(req))
            .toObject();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(mode.toLong(), 2);
    EXPECT_EQ(com::getProperty(*dialog, "ClassName").toString(), QStringLiteral("VlRequirementGUI.VozOvaperty"));
    EXPECT_EQ(com::getProperty(*dialog, "ClassID").toLong(), 502);
    // Result 0 is the state before any button was pressed: with mode 2 the call returns without
    // waiting for the user.
    EXPECT_EQ(com::getProperty(*dialog, "Result").toLong(), 0);
    EXPECT_EQ(com::getProperty(*dialog, "Application").toObject(), entry);
    EXPECT_EQ(com::getProperty(*dialog, "Requirement").toObject(), req.toObject());
    EXPECT_TRUE(dialog.query<vlguiservices::IDialog>());
    EXPECT_EQ(com::getProperty(*dialog, "Tabs").toObject().isNothing(), false);
}

TEST_F(RequirementDialogTest, DisplayModeOneShowsTheDialogBeforeReturning) {
    com::Ptr<com::Dispatchable> project(sample.projectPtr());
    int32_t mode = 1, type = 2;
    com::Variant req(com::Ptr<com::Dispatchable>(requirement("FEAT12")));
    com::Variant data = com::Variant::missing();
    bool shown = false;
    // The handler has to be in place before displayProperties is called, because mode 1 does not
    // return until the modal window closes. Clicking Cancel in it is what ends the wait.
    harness.whenShown(QStringLiteral("frmVozOvaperty"), [&](ui::Form& form) {
        shown = true;
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    const com::Ptr<VozOvaperty> dialog = application->displayProperties(project, mode, type, req, data);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog->result(), DialogResult::CancelButton);
    // Cancel hides the window, but the dialog object and its window can still be queried.
    EXPECT_FALSE(window(*dialog).isVisible());
}

TEST_F(RequirementDialogTest, NewRequirementOfTheTypeInData) {
    com::Ptr<com::Dispatchable> project(sample.projectPtr());
    int32_t mode = 1, type = 3;
    // The requirement passed is not used for a new one.
    com::Variant req(com::Ptr<com::Dispatchable>(requirement("FEAT12")));
    // For display type 3 the data is a requirement type's key. It is applied before the window is
    // shown, so the handler below already finds the type chosen.
    com::Variant data(typeKey("UC"));
    QString shownType;
    // Starts at -1 so that a handler that never ran cannot be mistaken for the expected key 0.
    int32_t shownKey = -1;
    harness.whenShown(QStringLiteral("frmVozOvaperty"), [&](ui::Form& form) {
        shownType = static_cast<FrmVozOvaperty&>(form).general().cmbReqType->text();
        shownKey = static_cast<FrmVozOvaperty&>(form).owner().requirement().get("Key").toLong();
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    const com::Ptr<VozOvaperty> dialog = application->displayProperties(project, mode, type, req, data);
    EXPECT_EQ(shownType, QStringLiteral("UC: Use Case"));
    EXPECT_EQ(shownKey, 0);
    // After Cancel the dialog still holds the requirement made for the chosen type, and it is a
    // different object from the one passed in.
    const auto created = dialog->requirement().ptr().query<repository::Requirement>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->reqTypeKey(), typeKey("UC"));
    EXPECT_NE(dialog->requirement().ptr(), req.toObject());
    EXPECT_EQ(dialog->data().toLong(), typeKey("UC"));
}

TEST_F(RequirementDialogTest, AnExistingRequirementThatIsMissingIsReportedAndTheDialogReturned) {
    // The answer is queued beforehand because the box appears inside display(): type 2 makes
    // prepareWindow populate the window although there is no requirement.
    harness.answerNextMessageBox(1, QStringLiteral("PopulateVozOvaperties"));
    const com::Ptr<VozOvaperty> dialog = display(2);
    // The failure is reported to the user and not raised, so the caller still receives a dialog,
    // with Nothing as its requirement.
    ASSERT_TRUE(dialog);
    EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("VlRequirementGUI"));
    EXPECT_TRUE(dialog->requirement().isNothing());
}

TEST_F(RequirementDialogTest, EachApplicationBindsAFreshResourceObjectForTheComponent) {
    // Holding the first text object keeps it alive, so the second one cannot get the same address
    // and the comparison by identity means something.
    const com::Ptr<com::Dispatchable> first = component().texts().object().ptr();
    const com::Ptr<Application> second = com::makeObject<Application>();
    const com::Ptr<com::Dispatchable> bound = component().texts().object().ptr();
    EXPECT_NE(bound, first);
    // Dialogs of the first Application read the texts of the second's object.
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    // Making a dialog binds no new text object; only constructing an Application does so here.
    EXPECT_EQ(component().texts().object().ptr(), bound);
    EXPECT_THAT(window(*dialog).caption().toStdString(), ::testing::StartsWith("Requirement Properties FEAT12"));
}

TEST_F(RequirementDialogTest, DataChoosesTheTypeOfANewRequirementOnlyThroughTheDefaultInterface) {
    const com::Ptr<VozOvaperty> byContract = display(3);
    // The cast picks the typed IDialog call, which stores the key and goes no further: no
    // requirement is made and the type list stays at -1, with nothing selected.
    static_cast<vlguiservices::IDialog&>(*byContract).letData(com::Variant(typeKey("SR")));
    EXPECT_EQ(byContract->data().toLong(), typeKey("SR"));
    EXPECT_TRUE(byContract->requirement().isNothing());
    EXPECT_EQ(window(*byContract).general().cmbReqType->listIndex(), -1);

    const com::Ptr<VozOvaperty> dialog = display(3);
    // The same key sent late-bound goes through the dispatch table to letDefaultData, which makes
    // the window choose the type and create the requirement.
    com::letProperty(*dialog, "Data", typeKey("SR"));
    ASSERT_FALSE(dialog->requirement().isNothing());
    EXPECT_EQ(dialog->requirement().ptr().query<repository::Requirement>()->reqTypeKey(), typeKey("SR"));
    EXPECT_EQ(window(*dialog).general().cmbReqType->text(), QStringLiteral("SR: Software Requirement"));

    // A text that is no number is stored, then refused.
    EXPECT_EQ(errorOf([&] { com::letProperty(*dialog, "Data", QStringLiteral("SR")); }), com::kErrTypeMismatch);
    // The stored text survives the error because letDefaultData stores first and converts
    // afterwards.
    EXPECT_EQ(dialog->data().toString(), QStringLiteral("SR"));
    // An object stays what it was.
    com::setProperty(*dialog, "Data", sample.projectPtr());
    // An object arrives through the set entry, which has no type selection behind it, so no number
    // is asked of it.
    EXPECT_EQ(dialog->data().toObject(), com::Ptr<com::Dispatchable>(sample.projectPtr()));
}

TEST_F(RequirementDialogTest, DialogStateThroughBothInterfaces) {
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    EXPECT_EQ(dialog->result(), DialogResult::Empty);
    EXPECT_TRUE(dialog->data().isEmpty());
    EXPECT_TRUE(dialog->autoSave());
    EXPECT_EQ(dialog->displayMode(), 2);

    // A caption set by the caller replaces the one the window was filled with.
    com::letProperty(*dialog, "Caption", QStringLiteral("Check this feature"));
    // The caption is checked at the window and at the property, since setting it has to reach
    // both.
    EXPECT_EQ(window(*dialog).caption(), QStringLiteral("Check this feature"));
    EXPECT_EQ(com::getProperty(*dialog, "Caption").toString(), QStringLiteral("Check this feature"));

    // At 96 dpi, with 15 twips to the pixel, 1500 and 2250 twips are 100 and 150 whole pixels, so
    // these values can come back unchanged even from a window placed by pixels.
    com::letProperty(*dialog, "Top", 1500);
    com::letProperty(*dialog, "Left", 2250);
    EXPECT_EQ(com::getProperty(*dialog, "Top").toLong(), 1500);
    EXPECT_EQ(com::getProperty(*dialog, "Left").toLong(), 2250);
    EXPECT_EQ(com::getProperty(*dialog, "Hwnd").toLong(), window(*dialog).hwnd());

    com::letProperty(*dialog, "HelpFile", QStringLiteral("veltra.chm"));
    com::letProperty(*dialog, "HelpContextID", 77);
    EXPECT_EQ(dialog->helpFile(), QStringLiteral("veltra.chm"));
    EXPECT_EQ(dialog->helpContextId(), 77);
    com::letProperty(*dialog, "AutoSave", false);
    EXPECT_FALSE(dialog->autoSave());

    // VEIObject stores the requirement only: the attribute list stays.
    const com::Ptr<ReqAttrs> attrs = dialog->reqAttrs();
    // Compare setRequirement, which would replace the list; here the same list object must come
    // back although the requirement is now another one.
    com::setProperty(*dialog, "VEIObject", requirement("SR3"));
    EXPECT_EQ(dialog->reqAttrs(), attrs);

    // The project is a valid object but not an Application, so the cast in setApplication finds
    // nothing and type mismatch is raised.
    EXPECT_EQ(errorOf([&] { com::setProperty(*dialog, "Application", sample.projectPtr()); }), com::kErrTypeMismatch);
    // There is no result to compare; the test is that the late-bound call reaches the project
    // without raising.
    com::callMethod(*dialog, "RefreshProject");
}

TEST_F(RequirementDialogTest, ShowIsModalWhateverTheOnTopFlag) {
    const com::Ptr<VozOvaperty> dialog = display(1, requirement("FEAT12"));
    for (const bool onTop : {true, false}) {
        bool wasModal = false;
        // The handler is set anew for each pass, and wasModal starts as false each time, so a pass
        // in which the window never appeared fails. The same dialog is shown twice, which also
        // proves that Cancel leaves it usable.
        harness.whenShown(QStringLiteral("frmVozOvaperty"), [&](ui::Form& form) {
            wasModal = form.isModal() && form.isVisible();
            harness.click(form, QStringLiteral("cmdCancel"));
        });
        com::callMethod(*dialog, "Show", onTop);
        EXPECT_TRUE(wasModal) << onTop;
        EXPECT_EQ(dialog->result(), DialogResult::CancelButton);
    }
}

TEST_F(RequirementDialogTest, AttributeListOfTheRequirement) {
    const com::Ptr<repository::Requirement> feature = requirement("FEAT12");
    const com::Ptr<VozOvaperty> dialog = display(2, feature);
    const com::Ptr<ReqAttrs> attrs = dialog->reqAttrs();
    // The second call must return the cached list, otherwise locks set by a caller would be lost
    // between calls.
    EXPECT_EQ(dialog->reqAttrs(), attrs);
    EXPECT_EQ(com::getProperty(*attrs, "ClassName").toString(), QStringLiteral("VlRequirementGUI.ReqAtrrs"));
    EXPECT_EQ(com::getProperty(*attrs, "ClassID").toLong(), 501);
    ASSERT_EQ(attrs->count(), 9);

    // A text is taken as an attribute key and a number as a position, so the key has to be turned
    // into a string to be found.
    const com::Ptr<ReqAttr> byKey = attrs->item(com::Variant(QString::number(attributeKey("Effort"))));
    EXPECT_EQ(byKey->label(), QStringLiteral("Effort"));
    EXPECT_EQ(byKey->dataType(), 2);
    EXPECT_EQ(byKey->attrKey(), attributeKey("Effort"));
    EXPECT_FALSE(byKey->readOnly());
    EXPECT_EQ(com::getProperty(*byKey, "ClassName").toString(), QStringLiteral("VlRequirementGUI.ReqAtrr"));
    const com::Ptr<ReqAttr> third = com::getProperty(*attrs, "Item", 3).toObject().query<ReqAttr>();
    // Position 3 is compared with the repository's own third value, so the list must keep the
    // order of the requirement.
    EXPECT_EQ(third->label(), feature->attrValues()->item(com::Variant(3), 2)->label());
    com::letProperty(*third, "ReadOnly", true);
    EXPECT_TRUE(third->readOnly());
    // With nine entries 10 is the first position past the end. An unknown key given as text raises
    // the same error.
    EXPECT_EQ(errorOf([&] { attrs->item(com::Variant(10)); }), com::kErrInvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { attrs->item(com::Variant(QStringLiteral("999999"))); }), com::kErrInvalidProcedureCall);

    // Giving the requirement again makes a new list: the lock is gone.
    dialog->setRequirement(dialogs::LateBound(feature));
    // The old list is still held by attrs, so a differing pointer really means a new object.
    EXPECT_NE(dialog->reqAttrs(), attrs);
    // The lock belonged to the entry of the old list and not to the requirement, so the new entry
    // starts writable.
    EXPECT_FALSE(dialog->reqAttrs()->item(com::Variant(3))->readOnly());
}

TEST_F(RequirementDialogTest, RequirementWithoutAttributeValuesHasAnEmptyList) {
    // Takes all attribute fields away from type TC directly in the database. The project has to be
    // refreshed afterwards, before the dialog is made, or it could still work with the definitions
    // read earlier.
    runSql(QStringLiteral("DELETE FROM VLREQUIREMENTTYPEFIELDS WHERE REQUIREMENTTYPEID = ?"), {typeKey("TC")});
    sample.project().refresh(com::Variant(true));
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("TC3"));
    // A requirement without values gives a list with count 0, not Nothing and not an error.
    EXPECT_EQ(dialog->reqAttrs()->count(), 0);
}

}  // namespace
}  // namespace vlrequirementgui::testing
