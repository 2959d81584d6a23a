// Editing the rows of the Attributes tab as a user does: typed values are
// checked and written when the box is left, list values are chosen in the
// floating lists, custom types run their own dialog.

#include "requirementdialogtest.h"

#include "requirements/attributeeditor.h"
#include "requirements/attributepanel.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/listbox.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The custom attribute type's plug-in the Defect attribute names, scripted by the test.
class ScriptedCustomType final : public com::AutomationObject<ScriptedCustomType> {
public:
    // Static because the class factory creates the object and the test has no instance to set up.
    // The values outlive a call, so each step sets those it depends on.
    static inline int32_t result = 1;
    static inline QString returned;
    static inline QString error;
    static inline QString seenText;

    // returnText works both ways: it brings in the text from the dialog's box and takes back the
    // new value. The tests use result 1 for an accepted value and 4 for a failure described by
    // errorText.
    int32_t getValue(const com::Ptr<com::Dispatchable>&, int32_t, int32_t, int32_t, int32_t, const com::Variant&,
                     QString& returnText, QString& errorText) {
        seenText = returnText;
        returnText = returned;
        errorText = error;
        return result;
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<ScriptedCustomType>().method("GetValue", &ScriptedCustomType::getValue);
        return table;
    }
};

class RequirementAttributeEditingTest : public RequirementDialogTest {
protected:
    void SetUp() override {
        feature = requirement("FEAT12");
        dialog = display(2, feature);
    }

    FrmVozOvaperty& form() { return window(*dialog); }
    AttributePanel& panel() { return form().attributes(); }
    // Reads the requirement object the dialog was given, so a written value is visible here before
    // anything is fetched again.
    QString stored(const char* label) const {
        return feature->attrValue(com::Variant(attributeKey(label)), 1)->text();
    }
    // Finds the row by the attribute key in the tag, among typed and list boxes alike, and passes
    // over hidden controls. Call it again after the rows were rebuilt instead of keeping the
    // pointer.
    ui::TextBox* box(const char* label) {
        const QString key = QString::number(attributeKey(label));
        for (auto* array : {panel().txtAttrDataType_Textbox, panel().txtAttrDataType_Combo})
            for (const int i : array->indexes())
                if (ui::Control::tag(array->at(i)) == key && !array->at(i)->isHidden())
                    return array->at(i);
        ADD_FAILURE() << "no box for " << label;
        return nullptr;
    }
    ui::CommandButton* dropDown(const char* label) { return panel().cmdDropDown->at(ui::Control::index(box(label))); }
    // Shows the dialog on its Attributes tab; `user` acts there.
    void onAttributesTab(const std::function<void(ui::Form&)>& user) {
        show(*dialog, [&](ui::Form& f) {
            form().vsTab1->setCurrentTab(2);
            // The rows are built some time after the tab is chosen, so wait for the nine labels
            // before touching a box.
            ASSERT_TRUE(harness.waitFor([&] { return panel().lblAttrLabel->count() == 9; })) << "no rows built";
            user(f);
            // Cancels the dialog unless the test has already closed it.
            if (f.isVisible())
                harness.click(f, QStringLiteral("cmdCancel"));
        });
    }
    // The user types into the box and leaves it for another one.
    void typeAndLeave(ui::Form& f, const char* label, const QString& text, const char* next = "Owner") {
        // Moving the focus to `next` is what triggers the check and the write. The next box must
        // be a different one, so tests that type into Owner pass "Cost".
        ui::TextBox* b = box(label);
        enter(f, *b);
        b->setText(text);
        enter(f, *box(next));
    }
    // A real click on the middle of the row, with press and release, because the single-selection
    // list commits on mouse up.
    void choose(ui::ListBox& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
    }

    com::Ptr<repository::Requirement> feature;
    com::Ptr<VozOvaperty> dialog;
};

TEST_F(RequirementAttributeEditingTest, WholeNumbersAreWrittenRoundedAndTheBoxKeepsWhatWasTyped) {
    // Fixes the decimal separator, so that "12.7" and "3.25" are read as numbers on every machine.
    const win::ScopedLocale english(win::LocaleSettings::unitedStates());
    onAttributesTab([&](ui::Form& f) {
        typeAndLeave(f, "Effort", QStringLiteral("12.7"));
        EXPECT_EQ(stored("Effort"), QStringLiteral("13"));
        EXPECT_EQ(box("Effort")->text(), QStringLiteral("12.7"));
        // A half goes to the even neighbour: 12.5 is stored as 12, where 12.7 above became 13.
        typeAndLeave(f, "Effort", QStringLiteral("12.5"));
        EXPECT_EQ(stored("Effort"), QStringLiteral("12"));
        typeAndLeave(f, "Cost", QStringLiteral("3.25"));
        EXPECT_EQ(stored("Cost"), QStringLiteral("3.25"));
        typeAndLeave(f, "Owner", QStringLiteral("Ann Archer"), "Cost");
        EXPECT_EQ(stored("Owner"), QStringLiteral("Ann Archer"));
    });
    EXPECT_THAT(harness.messageBoxes().shown(), IsEmpty());
}

TEST_F(RequirementAttributeEditingTest, ARefusedValueIsExplainedAndKeepsTheFocusInItsBox) {
    struct Case {
        const char* label;
        const char* typed;
        const char* hint;
    };
    // In the date case the date itself is valid in month-day-year order; the time behind it gets
    // the text refused.
    const Case cases[] = {
        {"Effort", "abc", "Enter a whole number"},
        {"Cost", "a lot", "Enter a number"},
        {"Due Date", "12/13/2024 10:30", "Enter dates in the order MDY for example"},
    };
    onAttributesTab([&](ui::Form& f) {
        for (const Case& c : cases) {
            const QString before = stored(c.label);
            // The expected message is queued before the box is left, because the message box opens
            // while the focus is moving.
            harness.answerNextMessageBox(1, QStringLiteral("'%1' is not a valid value for '%2', which takes values of type")
                                                .arg(QLatin1String(c.typed), QLatin1String(c.label)));
            typeAndLeave(f, c.label, QString::fromLatin1(c.typed));
            EXPECT_THAT(harness.messageBoxes().last().request.prompt.toStdString(), HasSubstr(c.hint));
            EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Requirement Properties FEAT12"));
            // The focus returns through a queued call, so it has to be waited for; the typed text
            // is selected in the same call.
            EXPECT_TRUE(harness.waitFor([&] { return box(c.label)->editor()->hasFocus(); })) << c.label;
            EXPECT_EQ(box(c.label)->selText(), QString::fromLatin1(c.typed));
            EXPECT_EQ(stored(c.label), before) << c.label;
            // An empty box is not checked, so leaving it for the next case brings up no second
            // message.
            box(c.label)->setText(QString());
        }
    });
}

TEST_F(RequirementAttributeEditingTest, DatesFollowTheLocalesOrder) {
    struct Case {
        win::LocaleSettings locale;
        const char* accepted;
        const char* refused;
        const char* order;
    };
    // Day 13 cannot be a month, so each text is valid in just one of the two orders, and the two
    // cases swap the accepted and the refused date.
    const Case cases[] = {{win::LocaleSettings::unitedStates(), "12/13/2024", "13/12/2024", "MDY"},
                          {win::LocaleSettings::unitedKingdom(), "13/12/2024", "12/13/2024", "DMY"}};
    for (const Case& c : cases) {
        const win::ScopedLocale locale(c.locale);
        // Requirement and dialog are created again under the case's locale; those from SetUp were
        // made before it was set.
        feature = requirement("FEAT12");
        dialog = display(2, feature);
        onAttributesTab([&](ui::Form& f) {
            typeAndLeave(f, "Due Date", QString::fromLatin1(c.accepted));
            EXPECT_EQ(stored("Due Date"), QString::fromLatin1(c.accepted)) << c.order;
            harness.answerNextMessageBox(1, QStringLiteral("Enter dates in the order %1").arg(QLatin1String(c.order)));
            typeAndLeave(f, "Due Date", QString::fromLatin1(c.refused));
            // After the refusal the date accepted before is still stored.
            EXPECT_EQ(stored("Due Date"), QString::fromLatin1(c.accepted)) << c.order;
            box("Due Date")->setText(QString());
        });
    }
}

TEST_F(RequirementAttributeEditingTest, TimesMustHaveNoDatePart) {
    // Turns the Owner attribute into one that takes times. The project is refreshed and the
    // requirement and dialog are made again, since those from SetUp were created with the earlier
    // type.
    runSql(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET DATATYPE = 5 WHERE ID = ?"), {attributeKey("Owner")});
    sample.project().refresh(com::Variant(true));
    feature = requirement("FEAT12");
    dialog = display(2, feature);
    onAttributesTab([&](ui::Form& f) {
        typeAndLeave(f, "Owner", QStringLiteral("10:30 AM"), "Cost");
        // The stored text is the normalized form, with the seconds added to "10:30 AM".
        EXPECT_EQ(stored("Owner"), QStringLiteral("10:30:00 AM"));
        harness.answerNextMessageBox(1, QStringLiteral("Enter times in the format h:nn:ss AM/PM, for example"));
        typeAndLeave(f, "Owner", QStringLiteral("12/13/2024"), "Cost");
        EXPECT_EQ(stored("Owner"), QStringLiteral("10:30:00 AM"));
        box("Owner")->setText(QString());
    });
}

TEST_F(RequirementAttributeEditingTest, AnEmptiedBoxOrOneLeftForCancelWritesNothing) {
    onAttributesTab([&](ui::Form& f) {
        const QString effort = stored("Effort");
        typeAndLeave(f, "Effort", QString());
        // An emptied box stays empty on screen while the stored value remains.
        EXPECT_EQ(stored("Effort"), effort);
        EXPECT_EQ(box("Effort")->text(), QString());

        // On its way to Cancel the pointer passes over the button: no check.
        enter(f, *box("Effort"));
        // This text would be refused in a whole-number box, so the absence of a message below
        // shows that the check was skipped.
        box("Effort")->setText(QStringLiteral("abc"));
        QTest::mouseMove(form().cmdCancel);
        EXPECT_TRUE(form().m.overButton);
        enter(f, *box("Cost"));
        EXPECT_THAT(harness.messageBoxes().shown(), IsEmpty());
        // Back in a box the check is on again.
        enter(f, *box("Effort"));
        EXPECT_FALSE(form().m.overButton);
        // Emptied so that closing the dialog with the check on again does not raise a message.
        box("Effort")->setText(QString());
    });
    EXPECT_EQ(dialog->result(), vlguiservices::DialogResult::CancelButton);
}

// Pressing the button in code leaves the focus in the value box, so the write has to come from
// commitFocusedValue and not from a lostFocus event.
TEST_F(RequirementAttributeEditingTest, OkWritesTheValueStillInItsBoxFirst) {
    show(*dialog, [&](ui::Form& f) {
        form().vsTab1->setCurrentTab(2);
        ASSERT_TRUE(harness.waitFor([&] { return panel().lblAttrLabel->count() == 9; }));
        enter(f, *box("Effort"));
        box("Effort")->setText(QStringLiteral("abc"));
        // Enter presses OK without leaving the box: the value is checked, OK stops.
        harness.answerNextMessageBox(1, QStringLiteral("Enter a whole number"));
        form().cmdOK->press();
        // The refused value keeps the dialog open; the corrected one lets the second press close
        // it.
        EXPECT_TRUE(f.isVisible());
        box("Effort")->setText(QStringLiteral("8"));
        form().cmdOK->press();
    });
    EXPECT_EQ(dialog->result(), vlguiservices::DialogResult::OKButton);
    // The requirement is fetched again by its tag instead of being read from the object the dialog
    // worked on.
    EXPECT_EQ(requirement("FEAT12")->attrValue(com::Variant(attributeKey("Effort")), 1)->text(), QStringLiteral("8"));
}

// Rebuilding the rows would replace the typed text with the stored one, so the value has to be
// written first. Both the stored value and the newly looked-up box must show 7.
TEST_F(RequirementAttributeEditingTest, ReturningToTheWindowKeepsAValueTypedInTheFocusedBox) {
    onAttributesTab([&](ui::Form& f) {
        enter(f, *box("Effort"));
        box("Effort")->setText(QStringLiteral("7"));
        // The window is activated again (back from another window): the rows are rebuilt.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&f, &activate);
        EXPECT_EQ(stored("Effort"), QStringLiteral("7"));
        EXPECT_EQ(box("Effort")->text(), QStringLiteral("7"));
    });
}

TEST_F(RequirementAttributeEditingTest, SingleSelectionListsWriteTheChosenEntry) {
    onAttributesTab([&](ui::Form& f) {
        ui::ListBox& list = *panel().lstAttrSingleselect;
        harness.click(f, QStringLiteral("cmdDropDown(0)"));
        ASSERT_TRUE(list.isVisible());
        // The tag is the index of the served row, here 0 for Priority; it is 1 when Status opens
        // the same list further down.
        EXPECT_EQ(ui::Control::tag(&list), QStringLiteral("0"));
        // One click selects the row, writes it and closes the list.
        choose(list, 1);  // High
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(stored("Priority"), QStringLiteral("High"));
        EXPECT_EQ(box("Priority")->text(), QStringLiteral("High"));

        // The no-value entry, in any letter case, clears the value.
        EXPECT_TRUE(form().editor().writer().writeListAttrValue(attributeKey("Priority"), QStringLiteral("(NONE)")));
        EXPECT_EQ(stored("Priority"), QString());
        EXPECT_TRUE(form().editor().writer().writeListAttrValue(attributeKey("Priority"), QStringLiteral("Low")));
        EXPECT_EQ(stored("Priority"), QStringLiteral("Low"));

        // Alt+Down opens the list of an editable list box.
        enter(f, *box("Status"));
        QTest::keyClick(box("Status")->editor(), Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(ui::Control::tag(&list), QStringLiteral("1"));
        // Esc closes it and commits the highlighted row; the dialog stays.
        QTest::keyClick(&list, Qt::Key_Escape);
        // The list closes on the key's release, not on its press.
        EXPECT_TRUE(harness.waitFor([&] { return !list.isVisible(); }));
        EXPECT_TRUE(f.isVisible());
    });
}

TEST_F(RequirementAttributeEditingTest, MultipleSelectionListsWriteWhenTheyLoseTheFocus) {
    // Clears the sample's own selections and saves, so that the entries checked at the end can
    // only come from the clicks below. The entries are counted from 1.
    const auto platforms = feature->attrValue(com::Variant(attributeKey("Platforms")), 1)->listItemValues();
    for (int i = 1; i <= platforms->count(); ++i)
        platforms->item(com::Variant(i), 2)->setSelected(false);
    feature->save();
    onAttributesTab([&](ui::Form& f) {
        ui::ListBox& list = *panel().lstAttrMultiselect;
        harness.click(f, QStringLiteral("cmdDropDown(2)"));
        ASSERT_TRUE(list.isVisible());
        choose(list, 0);
        choose(list, 2);
        EXPECT_EQ(box("Platforms")->text(), QStringLiteral("Linux, macOS"));
        // The box already shows both names while the stored value is still empty; the write waits
        // for the list to lose the focus.
        EXPECT_EQ(stored("Platforms"), QString());
        // The drop-down button takes the focus (the list writes), then closes the list.
        harness.click(f, QStringLiteral("cmdDropDown(2)"));
        EXPECT_FALSE(list.isVisible());
        const auto entries = feature->attrValue(com::Variant(attributeKey("Platforms")), 1)->listItemValues();
        // List rows 0 and 2 are entries 1 and 3, and entry 2 must have stayed unselected.
        EXPECT_TRUE(entries->item(com::Variant(1), 2)->selected());
        EXPECT_FALSE(entries->item(com::Variant(2), 2)->selected());
        EXPECT_TRUE(entries->item(com::Variant(3), 2)->selected());
    });
}

TEST_F(RequirementAttributeEditingTest, CustomTypesRunTheirOwnDialog) {
    // Registers the scripted type under the class name the Defect attribute uses, so the dialog
    // creates it in place of a real plug-in. The cookie is needed to revoke it at the end, which
    // keeps it from serving later tests.
    const com::ClassObjectCookie cookie =
        com::registerClassObject(com::Guid::literal("{0F3E2D1C-0000-4000-8000-00000000C1DE}"),
                                 QStringLiteral("PlexorConnector.Connector"), com::makeClassFactory<ScriptedCustomType>());
    onAttributesTab([&](ui::Form& f) {
        box("Defect")->setText(QStringLiteral("typed"));
        ScriptedCustomType::result = 1;
        ScriptedCustomType::returned = QStringLiteral("CQ00000042");
        // The control's name is built from the first index the button array really has, so the
        // test does not assume that it starts at 0.
        const QString button = QStringLiteral("cmdCustom(%1)").arg(ui::Control::index(
            panel().cmdCustom->at(panel().cmdCustom->lbound())));
        harness.click(f, button);
        // The text reached the custom type although the box was never left, so it comes from the
        // box and not from the stored value.
        EXPECT_EQ(ScriptedCustomType::seenText, QStringLiteral("typed"));
        EXPECT_EQ(box("Defect")->text(), QStringLiteral("CQ00000042"));
        EXPECT_EQ(stored("Defect"), QStringLiteral("CQ00000042"));
        EXPECT_TRUE(f.isEnabled());

        // The failing call must show the type's own error text, keep the value stored before and
        // leave the window enabled.
        ScriptedCustomType::result = 4;
        ScriptedCustomType::error = QStringLiteral("The tracker is not reachable.");
        harness.answerNextMessageBox(1, QStringLiteral("The tracker is not reachable."));
        harness.click(f, button);
        EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Veltra Requirement"));
        EXPECT_EQ(stored("Defect"), QStringLiteral("CQ00000042"));
        EXPECT_TRUE(f.isEnabled());
    });
    com::revokeClassObject(cookie);
}

}  // namespace
}  // namespace vlrequirementgui::testing
