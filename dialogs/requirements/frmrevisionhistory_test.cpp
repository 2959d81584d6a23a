// The revision history of a requirement, opened from the Revision tab.

#include "requirementdialogtest.h"

#include "requirements/frmrevisionhistory.h"
#include "requirements/revisiontab.h"

#include "ui/commandbutton.h"
#include "ui/listview.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using ::testing::ElementsAre;

// Writes revision records straight into the database and then works the real windows: the
// properties window opens the history, and the test's own step runs inside it.
class RequirementRevisionHistoryTest : public RequirementDialogTest {
protected:
    // One row of the history table. The login is turned into a user key when the row is written,
    // and the list is expected to show it as the user's name.
    struct Revision {
        const char* number;
        const char* label;
        const char* login;
        QDateTime savedAt;
        const char* reason;
    };
    // Gives the requirement exactly these revisions.
    void setRevisions(int32_t key, const std::vector<Revision>& revisions) {
        // The requirement's existing history is deleted first, so row counts and row indexes in
        // the tests are exact. An empty vector leaves no history at all.
        runSql(QStringLiteral("DELETE FROM VLREQUIREMENTHISTORY WHERE ID = ?"), {key});
        for (const Revision& r : revisions)
            runSql(QStringLiteral("INSERT INTO VLREQUIREMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, "
                                  "VERSIONDATETIME, VERSIONREASON, FLAGS, OVERFLOWIND) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                   {key, QString::fromLatin1(r.number), QString::fromLatin1(r.label),
                    sample.keys().users.value(QString::fromLatin1(r.login)), r.savedAt, QString::fromUtf8(r.reason)});
    }
    // Collects the five cells of a row from left to right; the first is the item text and the
    // others are sub-items 1 to 4.
    static QStringList row(const ui::ListView& list, int r) {
        QStringList texts{list.itemText(r)};
        for (int s = 1; s <= 4; ++s)
            texts << list.subItem(r, s);
        return texts;
    }
    static void clickRow(ui::ListView& list, int r) {
        // Item views take mouse input in their viewport, and visualRect gives coordinates in that
        // same viewport, so the click lands in the middle of the first cell.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(r, 0)).center());
    }
    // Opens the history from the Revision tab of a dialog on the requirement.
    void openHistory(const char* tag, const ui::testing::Harness::Step& user) {
        const com::Ptr<VozOvaperty> dialog = display(2, requirement(tag));
        show(*dialog, [&](ui::Form& form) {
            window(*dialog).vsTab1->setCurrentTab(1);
            // The step has to be registered before the click that opens the history. Each step
            // passed in ends with cmdClose, and cmdCancel then closes the properties window.
            harness.whenShown(QStringLiteral("frmRevisionHistory"), user);
            harness.click(form, QStringLiteral("cmdHistory"));
            harness.click(form, QStringLiteral("cmdCancel"));
        });
    }
};

TEST_F(RequirementRevisionHistoryTest, OneRowPerRevisionWithItsDescriptionAndText) {
    // A fixed start time makes the expected date and time texts predictable.
    const QDateTime base(QDate(2024, 3, 4), QTime(9, 15), Qt::UTC);
    setRevisions(requirementKey("FEAT12"),
                 {{"1.0002", "", "bob", base.addDays(2), "REQTEXT: Orders are kept for ten years."},
                  {"1.0001", "Baseline 1", "ann", base.addDays(1).addSecs(5 * 3600), "Clarified the wording"
                                                                                     "REQTEXT: Orders are kept."},
                  {"1.0000", "", "admin", base, "Created"}});
    openHistory("FEAT12", [&](ui::Form& form) {
        auto& history = static_cast<FrmRevisionHistory&>(form);
        ui::ListView& list = *history.lRevisions;
        // Stops the step here if the count is wrong, before rows are read by index.
        ASSERT_EQ(list.itemCount(), 3);
        EXPECT_EQ(form.caption(), QStringLiteral("Revision History"));
        // March 4, 9:15 plus one day and five hours gives March 5, 14:15, split over the date and
        // time columns.
        EXPECT_THAT(row(list, 1), ElementsAre(QStringLiteral("1.0001"), QStringLiteral("Baseline 1"), QStringLiteral("3/5/2024"),
                                              QStringLiteral("2:15:00 PM"), QStringLiteral("ann")));

        // The marker splits the reason into the description and the text of that revision.
        clickRow(list, 1);
        EXPECT_EQ(history.txtChangeDescription->text(), QStringLiteral("Clarified the wording"));
        EXPECT_EQ(history.txtReqText->text(), QStringLiteral("Orders are kept."));
        clickRow(list, 0);
        // The reason of row 0 begins with the marker, so nothing stands before it. This also shows
        // that the description of the row clicked earlier is gone.
        EXPECT_EQ(history.txtChangeDescription->text(), QString());
        EXPECT_EQ(history.txtReqText->text(), QStringLiteral("Orders are kept for ten years."));
        // Without the marker no text was recorded.
        QTest::keyClick(&list, Qt::Key_Down);
        // Two presses of Down go from row 0 to row 2, whose reason is just "Created". The key path
        // has to pick the row without a click.
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(history.txtChangeDescription->text(), QStringLiteral("Created"));
        EXPECT_EQ(history.txtReqText->text(), QStringLiteral("(The text of this revision was not recorded.)"));

        // Row texts cannot be edited.
        list.setLabelEdit(ui::ListView::LabelEdit::Automatic);
        // The list has just been switched from manual to automatic editing, so the window's
        // beforeLabelEdit handler is what has to refuse this edit.
        list.startLabelEdit(0);
        // Lets events posted by the edit attempt run before the text is compared.
        QApplication::processEvents();
        EXPECT_EQ(list.itemText(0), QStringLiteral("1.0002"));
        harness.click(form, QStringLiteral("cmdClose"));
    });
}

TEST_F(RequirementRevisionHistoryTest, ARequirementWithoutRevisionsShowsAnEmptyList) {
    setRevisions(requirementKey("FEAT12"), {});
    openHistory("FEAT12", [&](ui::Form& form) {
        auto& history = static_cast<FrmRevisionHistory&>(form);
        EXPECT_EQ(history.lRevisions->itemCount(), 0);
        // Clicks and keys in the empty list do nothing.
        QTest::mouseClick(history.lRevisions->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(history.lRevisions, Qt::Key_Down);
        // The text box stays empty. Even the notice for an unrecorded text must not appear,
        // because showSelectedRevision returns before it looks at a revision.
        EXPECT_EQ(history.txtReqText->text(), QString());
        harness.click(form, QStringLiteral("cmdClose"));
    });
}

TEST_F(RequirementRevisionHistoryTest, HistoryOpensBelowTheButtonAndKeepsTheAttributeRows) {
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT12"));
    show(*dialog, [&](ui::Form& form) {
        FrmVozOvaperty& properties = window(*dialog);
        properties.vsTab1->setCurrentTab(1);
        // Stays 0 unless the history step runs, so the comparison after the click also depends on
        // the window having been shown.
        double top = 0;
        harness.whenShown(QStringLiteral("frmRevisionHistory"), [&](ui::Form& history) {
            top = history.topTwips();
            // While the history is open the flag is already set, so the next activation of the
            // properties window clears it and leaves the attribute rows alone.
            EXPECT_TRUE(properties.m.skipActivate);
            harness.click(history, QStringLiteral("cmdClose"));
        });
        harness.click(form, QStringLiteral("cmdHistory"));
        EXPECT_GT(top, properties.topTwips());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // A new requirement has no history to show.
    const com::Ptr<VozOvaperty> fresh = display(3, {}, com::Variant(typeKey("UC")));
    // Enabled by hand, so that the press reaches the handler whatever state the button was given.
    window(*fresh).revision().cmdHistory->setEnabled(true);
    // No expectation follows; an exception from the press would fail the test.
    window(*fresh).revision().cmdHistory->press();
}

}  // namespace
}  // namespace vlrequirementgui::testing
