// The Traceability tab of the requirement properties window: the rows of both
// lists (across projects too), removing with its confirmation and refusals,
// adding through the real picker, and Cancel putting the stored traces back.

#include "requirementdialogtest.h"

#include "requirements/picker/reqbrowser.h"
#include "requirements/traceabilitytab.h"

#include "repository/database/database.h"
#include "repository/database/resultset.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "testing/logcapture.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/tabcontrol.h"

#include <QTest>

#include <gmock/gmock.h>

namespace vlrequirementgui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The index is zero-based, as setCurrentTab takes it. The dialog's tabs() collection counts from
// one, so the same tab is item kTraceabilityTab + 1 there, that is 4.
constexpr int kTraceabilityTab = 3;

// The helpers read VLTORELATIONSHIPS directly instead of asking the tab, so a test can tell what
// was really stored from what the lists and the change record claim.
class RequirementTraceabilityTest : public RequirementDialogTest {
protected:
    TraceabilityTab& traces(VozOvaperty& dialog) { return window(dialog).traceability(); }
    // Every trace of the main project's database, as "from/project-to/project state".
    QStringList storedTraces() const {
        // The fixed order lets two snapshots be compared as plain lists, even after Cancel has
        // made a removed trace again. STATE is read too, so a trace that comes back with another
        // state counts as a difference.
        const repository::ResultSet rs = sample.project().database().run(QStringLiteral(
            "SELECT REQUIREMENTID, EXTERNALPROJECTID, TOID, EXTERNALPROJECTTOID, STATE FROM VLTORELATIONSHIPS "
            "WHERE TYPE = 0 ORDER BY REQUIREMENTID, EXTERNALPROJECTID, TOID, EXTERNALPROJECTTOID"));
        // Each row becomes one string: a trace from requirement 12 to requirement 40, both in this
        // project, with state 1 reads "12/0-40/0 1".
        QStringList all;
        for (qsizetype r = 0; r < rs.rowCount(); ++r)
            all << QStringLiteral("%1/%2-%3/%4 %5")
                       .arg(rs.at(r, 0).toInt())
                       .arg(rs.at(r, 1).toInt())
                       .arg(rs.at(r, 2).toInt())
                       .arg(rs.at(r, 3).toInt())
                       .arg(rs.at(r, 4).toInt());
        return all;
    }
    // True for exactly one matching row, so a trace stored twice gives false just as a missing one
    // does. The default toProject of 0 stands for an end inside this project; for a trace to the
    // partner the external project's key must be passed, or nothing matches.
    bool traceStored(int32_t from, int32_t to, int32_t toProject = 0) const {
        return sample.project()
            .database()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0 AND REQUIREMENTID = ? AND "
                                   "TOID = ? AND EXTERNALPROJECTTOID = ?"),
                    {from, to, toProject})
            .toInt() == 1;
    }
    // The partner requirement FEAT2.1 traces to.
    int32_t partnerEndOfFeature() const {
        // A non-zero EXTERNALPROJECTTOID picks out the trace that leaves the project; the traces
        // of FEAT2.1 within the project have 0 there.
        return sample.project()
            .database()
            .scalar(QStringLiteral("SELECT TOID FROM VLTORELATIONSHIPS WHERE TYPE = 0 AND REQUIREMENTID = ? AND "
                                   "EXTERNALPROJECTTOID <> 0"),
                    {requirementKey("FEAT2.1")})
            .toInt();
    }
    // Builds the expected long form for a requirement of the main project that has a name. It
    // reads the name at the time of the call, so the requirement must still be obtainable then.
    QString entry(const char* tag) const {
        const com::Ptr<repository::Requirement> r = requirement(tag);
        return QString::fromLatin1(tag) + QStringLiteral(": ") + r->name();
    }
    // Clicks a row of a list (with Ctrl: toggles it).
    static void clickRow(ui::ListBox& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // An item view gets its mouse events on the viewport, and visualRect is in viewport
        // coordinates, so the click has to be sent there. The row must be laid out and visible,
        // which is why the tests click only after showTraceability has brought the tab to the
        // front.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                          list.visualRect(list.model()->index(row, 0)).center());
    }
    // Runs the user's steps while the window is open, with the Traceability tab in front. The
    // steps must end by closing the form (cmdOK or cmdCancel), since show returns only after that.
    void showTraceability(VozOvaperty& dialog, const std::function<void(ui::Form&, TraceabilityTab&)>& user) {
        show(dialog, [&](ui::Form& form) {
            window(dialog).vsTab1->setCurrentTab(kTraceabilityTab);
            user(form, traces(dialog));
        });
    }
};

TEST_F(RequirementTraceabilityTest, ListsShowTheTracesBothWays) {
    // Displaying already fills the lists, so rows can be checked without showing the window. The 2
    // gives an editable dialog; the read-only case further down passes 1.
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    TraceabilityTab& tab = traces(*dialog);
    EXPECT_THAT(rows(*tab.lstTracesFrom), ElementsAre(entry("FEAT21"), entry("UC6")));
    EXPECT_THAT(rows(*tab.lstTracesTo), ElementsAre(entry("TC45"), entry("TC35")));
    // The relationships run parallel to the rows: entry n belongs to row n. Removal depends on
    // that, so the two counts have to agree.
    EXPECT_EQ(tab.rowRelationships(TraceDirection::From).size(), 2u);
    EXPECT_EQ(tab.FraTraceFrom->caption(), QStringLiteral("&From"));
    EXPECT_EQ(tab.fraTraceTo->caption(), QStringLiteral("T&o"));
    EXPECT_EQ(tab.lstTracesFrom->multiSelect(), ui::ListBox::MultiSelect::Extended);
    // Rows alone do not enable Remove; it waits for a selection, and nothing is selected in a
    // freshly filled list.
    EXPECT_FALSE(tab.cmdRemoveTraceFrom->isEnabled());
    EXPECT_FALSE(tab.cmdRemoveTraceTo->isEnabled());
    EXPECT_TRUE(tab.cmdAddTraceFrom->isEnabled());

    // Without a name the row shows the text after "::".
    runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = '', REQUIREMENTTEXT = 'Log in first' WHERE ID = ?"),
           {requirementKey("UC6")});
    // A second window is needed because the first one filled its lists before the update and still
    // holds the old text.
    const com::Ptr<VozOvaperty> unnamed = display(2, requirement("SR14.1"));
    EXPECT_EQ(rows(*traces(*unnamed).lstTracesFrom).at(1), QStringLiteral("UC6:: Log in first"));

    // Finds the lowest key that is at neither end of a trace. The checks for project 0 matter: a
    // row whose end lies in another project may carry the same number without meaning this
    // requirement.
    const int32_t untraced = sample.project()
                                 .database()
                                 .scalar(QStringLiteral("SELECT MIN(R.ID) FROM VLREQUIREMENTS R WHERE NOT EXISTS (SELECT 1 FROM "
                                                        "VLTORELATIONSHIPS T WHERE T.TYPE = 0 AND ((T.REQUIREMENTID = R.ID AND "
                                                        "T.EXTERNALPROJECTID = 0) OR (T.TOID = R.ID AND T.EXTERNALPROJECTTOID = 0)))"))
                                 .toInt();
    const com::Ptr<VozOvaperty> none = display(2, sample.project().getRequirement(com::Variant(untraced), 1));
    EXPECT_EQ(traces(*none).lstTracesFrom->listCount(), 0);
    EXPECT_EQ(traces(*none).lstTracesTo->listCount(), 0);
}

TEST_F(RequirementTraceabilityTest, TracesAcrossProjectsShowThePrefixOrThatTheOtherEndIsUnavailable) {
    // The key is read from the stored trace because the closed partner project cannot be asked for
    // it.
    const int32_t partnerKey = partnerEndOfFeature();
    ASSERT_GT(partnerKey, 0);
    // The partner project closed: the other end cannot be got.
    const com::Ptr<VozOvaperty> closed = display(2, requirement("FEAT2.1"));
    // A trace across projects keeps its row even when its other end cannot be reached. The key is
    // what the relationship itself still knows, since the tag and the name live in the partner
    // project.
    EXPECT_THAT(rows(*traces(*closed).lstTracesTo),
                ElementsAre(entry("SR29.2"), QStringLiteral("<Not available>%1: in an external project").arg(partnerKey)));

    const com::Ptr<repository::Project> partner = openPartner();
    const com::Ptr<repository::Requirement> other = partner->getRequirement(com::Variant(partnerKey), 1);
    ASSERT_TRUE(other);
    // Displayed anew after the partner was opened: the same trace that showed only a key now
    // resolves to a tag with the prefix "PTR." and a name.
    const com::Ptr<VozOvaperty> open = display(2, requirement("FEAT2.1"));
    EXPECT_THAT(rows(*traces(*open).lstTracesTo),
                ElementsAre(entry("SR29.2"), QStringLiteral("PTR.") + other->tag() + QStringLiteral(": ") + other->name()));

    // A trace within the project whose other end is gone is not listed.
    runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET DELETED = 1 WHERE ID = ?"), {requirementKey("SR29.2")});
    // Of the two traces only the one to the partner is left. The skipped trace must add neither a
    // row nor a relationship, otherwise the later rows would point at the wrong relationships.
    const com::Ptr<VozOvaperty> gone = display(2, requirement("FEAT2.1"));
    EXPECT_EQ(traces(*gone).lstTracesTo->listCount(), 1);
    EXPECT_EQ(traces(*gone).rowRelationships(TraceDirection::To).size(), 1u);
}

TEST_F(RequirementTraceabilityTest, RemoveAsksNamingTheSelectedRowsAndDeletesOnYes) {
    const int32_t key = requirementKey("SR14.1");
    // Taken before the window opens, as the state that answering No must leave untouched and that
    // Yes shortens by two.
    const QStringList before = storedTraces();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab& tab) {
        harness.chooseRows(form, QStringLiteral("lstTracesFrom"), {0, 1});
        EXPECT_TRUE(tab.cmdRemoveTraceFrom->isEnabled());
        // The whole prompt is spelled out here, line breaks included; the tests below give just a
        // fragment of it. The tags stand in list order without names, as buildReqTagString joins
        // them.
        const QString prompt = QStringLiteral(
            "Remove the traces between SR14.1 and these requirements: \r\n\r\nFEAT21, UC6.\r\n\r\nDo you want to remove them?");
        // The answer has to be queued before the click, because the message box opens and is
        // answered while the click is still being handled.
        harness.answerNextMessageBox(ui::msgbox::AnswerNo, prompt);
        harness.click(form, QStringLiteral("cmdRemoveTraceFrom"));
        EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Veltra Requirement"));
        EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::YesNo | ui::msgbox::Question);
        EXPECT_EQ(tab.lstTracesFrom->listCount(), 2);
        // After No the selection stays, so Remove is still enabled and the second click below
        // needs no new choice of rows.
        EXPECT_TRUE(tab.cmdRemoveTraceFrom->isEnabled());
        EXPECT_EQ(storedTraces(), before);

        harness.answerNextMessageBox(ui::msgbox::AnswerYes, prompt);
        harness.click(form, QStringLiteral("cmdRemoveTraceFrom"));
        EXPECT_EQ(tab.lstTracesFrom->listCount(), 0);
        EXPECT_TRUE(tab.rowRelationships(TraceDirection::From).empty());
        // With its rows gone the list has no selection left, so Remove must switch itself off
        // without waiting for a click.
        EXPECT_FALSE(tab.cmdRemoveTraceFrom->isEnabled());
        EXPECT_FALSE(traceStored(requirementKey("FEAT21"), key));
        EXPECT_FALSE(traceStored(requirementKey("UC6"), key));
        // Both removals are on record until the window closes; they are what Cancel would put
        // back. The test then leaves by OK, so the two traces stay deleted.
        EXPECT_EQ(tab.changes().removed(TraceDirection::From).size(), 2u);
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(storedTraces().size(), before.size() - 2);
}

TEST_F(RequirementTraceabilityTest, ARefusedRemovalStopsTheBottomUpWalkAndIsNotUndone) {
    // Ann may remove traces of use cases and software requirements, not of features.
    for (const char* type : {"SR", "UC"})
        runSql(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET TRACEABILITYACCESSRIGHTS = 15 WHERE REQUIREMENTTYPEID = ? "
                              "AND USERGROUPID = ?"),
               {typeKey(type), sample.keys().groups.value(QStringLiteral("Users"))});
    // The rights are written before the project is opened as ann, and the requirement is fetched
    // through her project, so that the removal runs with her rights and not with those of the
    // sample's own project.
    const com::Ptr<repository::Project> project = openAs(QStringLiteral("ann"));
    const QStringList before = storedTraces();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1", project.get()), com::Variant::missing(), project);
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab& tab) {
        harness.chooseRows(form, QStringLiteral("lstTracesFrom"), {0, 1});
        // Two boxes appear during one click and take their answers in this order: first the
        // question for both rows, then the refusal.
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("FEAT21, UC6."));
        // The last row goes first; the refusal names the rows still selected.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("no right to change them:\r\nFEAT21"));
        harness.click(form, QStringLiteral("cmdRemoveTraceFrom"));
        EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Remove Traces"));
        EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::Exclamation);
        // Row 1 (UC6) was deleted first and row 0 (FEAT21) was refused. Going from the bottom up
        // keeps the indexes of the rows still to be visited valid after each deletion.
        EXPECT_THAT(rows(*tab.lstTracesFrom), ElementsAre(entry("FEAT21")));
        EXPECT_TRUE(tab.cmdRemoveTraceFrom->isEnabled());
        // Only UC6 is recorded. Recording the refused FEAT21 as well would make Cancel try to add
        // a trace that still exists.
        EXPECT_EQ(tab.changes().removed(TraceDirection::From).size(), 1u);

        // Every removal refused: nothing is removed and nothing recorded.
        project->faults().setRelationshipDeleteRefused(true);
        harness.chooseRows(form, QStringLiteral("lstTracesTo"), {0});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("TC45."));
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("TC45"));
        harness.click(form, QStringLiteral("cmdRemoveTraceTo"));
        EXPECT_EQ(tab.lstTracesTo->listCount(), 2);
        EXPECT_THAT(tab.changes().removed(TraceDirection::To), IsEmpty());
        // Lifted before Cancel, so that the undo runs without the forced refusal.
        project->faults().setRelationshipDeleteRefused(false);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Putting back UC6 restores the whole snapshot: FEAT21 and TC45 never left the database.
    EXPECT_EQ(storedTraces(), before);
}

TEST_F(RequirementTraceabilityTest, RemoveIsEnabledByAClickOnASelectedRowWithTheRightOnAWritableTab) {
    {
        // The inner block ends this window's life before the project is opened as another user.
        const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
        showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab& tab) {
            ui::ListBox& list = *tab.lstTracesTo;
            // The plain click selects row 0 alone; the click with Ctrl adds row 1 to the
            // selection, so two rows are selected.
            clickRow(list, 0);
            clickRow(list, 1, Qt::ControlModifier);
            EXPECT_TRUE(tab.cmdRemoveTraceTo->isEnabled());
            // Deselecting one of two leaves the button; deselecting the last disables it.
            clickRow(list, 1, Qt::ControlModifier);
            EXPECT_EQ(list.selCount(), 1);
            EXPECT_TRUE(tab.cmdRemoveTraceTo->isEnabled());
            clickRow(list, 0, Qt::ControlModifier);
            EXPECT_EQ(list.selCount(), 0);
            EXPECT_FALSE(tab.cmdRemoveTraceTo->isEnabled());
            // Each list drives its own Remove button: clicks in the To list must leave the From
            // side alone.
            EXPECT_FALSE(tab.cmdRemoveTraceFrom->isEnabled());

            // A read-only tab: Add is disabled and a click disables Remove.
            dialog->tabs()->item(com::Variant(kTraceabilityTab + 1))->setReadOnly(true);
            EXPECT_FALSE(tab.cmdAddTraceFrom->isEnabled());
            EXPECT_FALSE(tab.cmdAddTraceTo->isEnabled());
            // The click does select the row, but on a read-only tab that is not enough to enable
            // Remove.
            clickRow(list, 0);
            EXPECT_FALSE(tab.cmdRemoveTraceTo->isEnabled());
            dialog->tabs()->item(com::Variant(kTraceabilityTab + 1))->setReadOnly(false);
            EXPECT_TRUE(tab.cmdAddTraceTo->isEnabled());
            harness.click(form, QStringLiteral("cmdCancel"));
        });
    }
    // Without the right to remove traces (Users may add them only), or to add them.
    const com::Ptr<repository::Project> project = openAs(QStringLiteral("ann"));
    const com::Ptr<VozOvaperty> ann = display(2, requirement("SR14.1", project.get()), com::Variant::missing(), project);
    showTraceability(*ann, [&](ui::Form& form, TraceabilityTab& tab) {
        EXPECT_TRUE(tab.cmdAddTraceFrom->isEnabled());
        // Remove is disabled in a new window, so it is forced on first. Only then does finding it
        // disabled after the click show that the click handler checked the right.
        tab.cmdRemoveTraceFrom->setEnabled(true);
        clickRow(*tab.lstTracesFrom, 0);
        EXPECT_FALSE(tab.cmdRemoveTraceFrom->isEnabled());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    runSql(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET TRACEABILITYACCESSRIGHTS = 1 WHERE REQUIREMENTTYPEID = ? "
                          "AND USERGROUPID = ?"),
           {typeKey("SR"), sample.keys().groups.value(QStringLiteral("Users"))});
    // Opened again after the rights were lowered; the window checked below is built from this
    // project and not from the one opened earlier.
    const com::Ptr<repository::Project> reader = openAs(QStringLiteral("ann"));
    const com::Ptr<VozOvaperty> readOnly = display(2, requirement("SR14.1", reader.get()), com::Variant::missing(), reader);
    // No click or shown window is needed here: populate settles the Add buttons while the window
    // is being displayed.
    EXPECT_FALSE(traces(*readOnly).cmdAddTraceFrom->isEnabled());
    EXPECT_FALSE(traces(*readOnly).cmdAddTraceTo->isEnabled());
    // A read-only dialog.
    EXPECT_FALSE(traces(*display(1, requirement("SR14.1"))).cmdAddTraceTo->isEnabled());
}

TEST_F(RequirementTraceabilityTest, AddMakesOneTracePerChosenRequirementAndCancelDeletesThem) {
    const int32_t key = requirementKey("SR14.1");
    const QStringList before = storedTraces();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    // The result is 2 for Cancel, and the close box gives the same value in a later test.
    EXPECT_EQ(show(*dialog,
                   [&](ui::Form& form) {
                       TraceabilityTab& tab = traces(*dialog);
                       window(*dialog).vsTab1->setCurrentTab(kTraceabilityTab);
                       // The picker's steps are prepared before the click, since cmdAddTraceTo
                       // opens the picker and returns only when it has closed.
                       pickRequirements({requirementKey("TC2"), requirementKey("TC1")}, "cmdOK", [&](picker::FrmReqBrowser& picker) {
                           EXPECT_EQ(picker.caption(), QStringLiteral("Select Requirements to Trace To"));
                       });
                       harness.click(form, QStringLiteral("cmdAddTraceTo"));
                       // New rows go behind the existing ones. The keys were given as TC2, TC1,
                       // yet the rows come as TC1, TC2, so the order in the picker decides and not
                       // the order of the keys.
                       EXPECT_THAT(rows(*tab.lstTracesTo),
                                   ElementsAre(entry("TC45"), entry("TC35"), entry("TC1"), entry("TC2")));
                       EXPECT_TRUE(traceStored(key, requirementKey("TC1")));
                       EXPECT_TRUE(traceStored(key, requirementKey("TC2")));
                       EXPECT_EQ(tab.changes().added(TraceDirection::To).size(), 2u);

                       pickRequirements({requirementKey("FEAT3")}, "cmdOK", [&](picker::FrmReqBrowser& picker) {
                           EXPECT_EQ(picker.caption(), QStringLiteral("Select Requirements to Trace From"));
                       });
                       harness.click(form, QStringLiteral("cmdAddTraceFrom"));
                       EXPECT_EQ(rows(*tab.lstTracesFrom).last(), entry("FEAT3"));
                       // For the From list the chosen requirement is the source and this one the
                       // target, so the arguments swap places compared with the To checks above.
                       EXPECT_TRUE(traceStored(requirementKey("FEAT3"), key));

                       // A cancelled picker, or OK with nothing chosen, adds nothing.
                       pickRequirements({requirementKey("TC3")}, "cmdCancel");
                       harness.click(form, QStringLiteral("cmdAddTraceTo"));
                       pickRequirements({}, "cmdOK", [](picker::FrmReqBrowser& picker) {
                 for (const int row : picker.lReqs->selectedRows())
                     picker.lReqs->setSelected(row, false);
                 // Enabled by hand so that OK can be clicked with nothing selected; this drives
                 // the path where the picker is accepted but hands back no requirement.
                 picker.cmdOK->setEnabled(true);
             });
                       harness.click(form, QStringLiteral("cmdAddTraceTo"));
                       // Four rows are the two from the start plus TC1 and TC2. The database has
                       // three more traces than before, because FEAT3 was added on the From side.
                       EXPECT_EQ(tab.lstTracesTo->listCount(), 4);
                       EXPECT_EQ(storedTraces().size(), before.size() + 3);
                       harness.click(form, QStringLiteral("cmdCancel"));
                   }),
              2);
    EXPECT_EQ(storedTraces(), before);
    // The undo also empties the record. Entries left behind would be undone a second time if the
    // same dialog were shown and cancelled again.
    EXPECT_TRUE(traces(*dialog).changes().isEmpty());
}

TEST_F(RequirementTraceabilityTest, ARefusedAddEndsTheLoopKeepingWhatWasMade) {
    const int32_t key = requirementKey("SR14.1");
    const QStringList before = storedTraces();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab& tab) {
        // TC45 is traced already, TC50 would come after it.
        pickRequirements({requirementKey("TC1"), requirementKey("TC45"), requirementKey("TC50")});
        // TC1 is made first, then TC45 meets its existing trace and brings up this box. The loop
        // ends there, so TC50 is not tried.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("exists already"));
        harness.click(form, QStringLiteral("cmdAddTraceTo"));
        EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Traceability"));
        EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::OKCancel | ui::msgbox::Information);
        EXPECT_THAT(rows(*tab.lstTracesTo), ElementsAre(entry("TC45"), entry("TC35"), entry("TC1")));
        EXPECT_FALSE(traceStored(key, requirementKey("TC50")));
        // Just TC1 is recorded. Cancel therefore deletes that one trace and leaves the older trace
        // to TC45 alone, which the final comparison checks.
        EXPECT_EQ(tab.changes().added(TraceDirection::To).size(), 1u);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(storedTraces(), before);
}

TEST_F(RequirementTraceabilityTest, CancelPutsBackRemovedTracesWithTheirSuspectMark) {
    const int32_t key = requirementKey("SR14.1");
    runSql(QStringLiteral("UPDATE VLTORELATIONSHIPS SET STATE = 1 WHERE TYPE = 0 AND REQUIREMENTID = ? AND TOID = ?"),
           {key, requirementKey("TC35")});
    // Taken after the update, so the snapshot contains the state 1 that Cancel has to bring back
    // for TC35.
    const QStringList before = storedTraces();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab& tab) {
        // Both To rows and then UC6 from the From list are removed, three traces in all, so the
        // undo has to work in both directions.
        harness.chooseRows(form, QStringLiteral("lstTracesTo"), {0, 1});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes);
        harness.click(form, QStringLiteral("cmdRemoveTraceTo"));
        harness.chooseRows(form, QStringLiteral("lstTracesFrom"), {1});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes);
        harness.click(form, QStringLiteral("cmdRemoveTraceFrom"));
        EXPECT_EQ(storedTraces().size(), before.size() - 3);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // The removed rows were really deleted, so Cancel has to make them again. Equality here needs
    // the state restored as well as the ends, because the state is part of each string.
    EXPECT_EQ(storedTraces(), before);
}

TEST_F(RequirementTraceabilityTest, RemovedThenAddedAgainOrAddedThenRemovedLeavesNothingToUndo) {
    const int32_t key = requirementKey("SR14.1");
    const QStringList before = storedTraces();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab& tab) {
        harness.chooseRows(form, QStringLiteral("lstTracesTo"), {0});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("TC45."));
        harness.click(form, QStringLiteral("cmdRemoveTraceTo"));
        pickRequirements({requirementKey("TC45"), requirementKey("TC7")});
        harness.click(form, QStringLiteral("cmdAddTraceTo"));
        EXPECT_TRUE(traceStored(key, requirementKey("TC45")));
        // Adding TC45 again cancels its recorded removal instead of counting as an addition, so of
        // the two chosen requirements only TC7 is on record as added.
        EXPECT_THAT(tab.changes().removed(TraceDirection::To), IsEmpty());
        ASSERT_EQ(tab.changes().added(TraceDirection::To).size(), 1u);

        // TC7 was added here: removing it leaves no record.
        const int added = int(rows(*tab.lstTracesTo).indexOf(entry("TC7")));
        ASSERT_GE(added, 0);
        harness.chooseRows(form, QStringLiteral("lstTracesTo"), {added});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("TC7."));
        harness.click(form, QStringLiteral("cmdRemoveTraceTo"));
        EXPECT_TRUE(tab.changes().isEmpty());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(storedTraces().size(), before.size());
    EXPECT_TRUE(traceStored(key, requirementKey("TC45")));
    EXPECT_FALSE(traceStored(key, requirementKey("TC7")));
}

TEST_F(RequirementTraceabilityTest, CancelKeepsTheSuspectMarkOfATraceRemovedAndAddedAgain) {
    const int32_t key = requirementKey("SR14.1");
    runSql(QStringLiteral("UPDATE VLTORELATIONSHIPS SET STATE = 1 WHERE TYPE = 0 AND REQUIREMENTID = ? AND TOID = ?"),
           {key, requirementKey("TC35")});
    const QStringList before = storedTraces();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab&) {
        // Row 1 of the To list is TC35, the trace that was given the state 1 above.
        harness.chooseRows(form, QStringLiteral("lstTracesTo"), {1});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("TC35."));
        harness.click(form, QStringLiteral("cmdRemoveTraceTo"));
        pickRequirements({requirementKey("TC35")});
        harness.click(form, QStringLiteral("cmdAddTraceTo"));
        EXPECT_TRUE(traceStored(key, requirementKey("TC35")));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Before Cancel the trace is already there again, so its ends alone would match the snapshot.
    // What this comparison tests is the state at the end of the string.
    EXPECT_EQ(storedTraces(), before);
}

TEST_F(RequirementTraceabilityTest, ShownAgainAfterCancelTheListsShowTheTracesCancelPutBack) {
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    // Copied before the first show, while the list still has its initial rows.
    const QStringList to = rows(*traces(*dialog).lstTracesTo);
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab&) {
        harness.chooseRows(form, QStringLiteral("lstTracesTo"), {0});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("TC45."));
        harness.click(form, QStringLiteral("cmdRemoveTraceTo"));
        pickRequirements({requirementKey("TC1")});
        harness.click(form, QStringLiteral("cmdAddTraceTo"));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Compared without regard to order, because a trace that was put back may be listed in another
    // place. TC1 must be gone and TC45 present, in the same window object and without displaying
    // it again.
    EXPECT_THAT(rows(*traces(*dialog).lstTracesTo), ::testing::UnorderedElementsAreArray(to));
    EXPECT_EQ(traces(*dialog).rowRelationships(TraceDirection::To).size(), size_t(to.size()));
    // The rows are those of the stored traces: removing the one put back works.
    const QStringList before = storedTraces();
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab& tab) {
        // Found by text because the undo may have moved the row. Deleting it succeeds only if the
        // row holds the relationship made by the undo and not the one deleted earlier.
        const int tc45 = int(rows(*tab.lstTracesTo).indexOf(entry("TC45")));
        ASSERT_GE(tc45, 0);
        harness.chooseRows(form, QStringLiteral("lstTracesTo"), {tc45});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("TC45."));
        harness.click(form, QStringLiteral("cmdRemoveTraceTo"));
        EXPECT_FALSE(traceStored(requirementKey("SR14.1"), requirementKey("TC45")));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(storedTraces(), before);
}

TEST_F(RequirementTraceabilityTest, CancelMakesATraceAcrossProjectsAgainWithItsOwnRequirement) {
    // The partner is opened before the window is displayed, so that its trace resolves and the
    // confirmation below can name it as "PTR.PR" instead of by its key.
    const com::Ptr<repository::Project> partner = openPartner();
    const int32_t feature = requirementKey("FEAT2.1");
    const int32_t partnerKey = partnerEndOfFeature();
    const QStringList before = storedTraces();
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("FEAT2.1"));
    int32_t added = 0;
    QString addedEntry;
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab& tab) {
        // Row 0 is SR29.2 inside the project; row 1 is the trace to the partner.
        harness.chooseRows(form, QStringLiteral("lstTracesTo"), {1});
        harness.answerNextMessageBox(ui::msgbox::AnswerYes, QStringLiteral("PTR.PR"));
        harness.click(form, QStringLiteral("cmdRemoveTraceTo"));
        // The external project's key is needed here: with the default of 0 the check would find
        // nothing whether or not the trace had been deleted.
        EXPECT_FALSE(traceStored(feature, partnerKey, sample.keys().externalProjectKey));

        // A requirement of the partner chosen by its type.
        harness.whenShown(QStringLiteral("frmReqBrowser"), [&](ui::Form& picker) {
            auto& browser = static_cast<picker::FrmReqBrowser&>(picker);
            harness.choose(picker, QStringLiteral("cmbReqsOfType"), QStringLiteral("PTR.PR: Partner Requirement"));
            int row = 0;
            // Steps past the requirement whose trace was just removed. Choosing it again would
            // only cancel the recorded removal, while the test needs one removal and one addition
            // pending at once. If row 0 holds partnerKey, row 1 is taken.
            while (browser.owner()->keyOfRow(row) == partnerKey)
                ++row;
            added = browser.owner()->keyOfRow(row);
            harness.chooseRows(picker, QStringLiteral("lReqs"), {row});
            harness.click(picker, QStringLiteral("cmdOK"));
        });
        harness.click(form, QStringLiteral("cmdAddTraceTo"));
        const com::Ptr<repository::Requirement> other = partner->getRequirement(com::Variant(added), 1);
        ASSERT_TRUE(other);
        addedEntry = QStringLiteral("PTR.") + other->tag() + QStringLiteral(": ") + other->name();
        EXPECT_EQ(rows(*tab.lstTracesTo).last(), addedEntry);
        EXPECT_TRUE(traceStored(feature, added, sample.keys().externalProjectKey));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Cancel has to delete the added trace and make the removed one again, each with its own
    // partner requirement. Mixing up the two would show as a different target key in the snapshot.
    EXPECT_EQ(storedTraces(), before);
}

TEST_F(RequirementTraceabilityTest, OkKeepsTheChangesAndTheCloseBoxUndoesThem) {
    const int32_t key = requirementKey("SR14.1");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab&) {
        pickRequirements({requirementKey("TC1")});
        harness.click(form, QStringLiteral("cmdAddTraceTo"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // OK emptied the record through keepChanges. That is why showing the same dialog again and
    // cancelling it leaves TC1 in place.
    EXPECT_TRUE(traces(*dialog).changes().isEmpty());
    // Shown again: Cancel has nothing of the earlier OK to undo.
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab&) { harness.click(form, QStringLiteral("cmdCancel")); });
    EXPECT_TRUE(traceStored(key, requirementKey("TC1")));

    const com::Ptr<VozOvaperty> closing = display(2, requirement("SR14.1"));
    EXPECT_EQ(show(*closing,
                   [&](ui::Form& form) {
                       window(*closing).vsTab1->setCurrentTab(kTraceabilityTab);
                       pickRequirements({requirementKey("TC2")});
                       harness.click(form, QStringLiteral("cmdAddTraceTo"));
                       EXPECT_TRUE(traceStored(key, requirementKey("TC2")));
                       // Closes the form without a button; the result and the undo must be the
                       // same as for Cancel.
                       form.close();
                   }),
              2);
    EXPECT_FALSE(traceStored(key, requirementKey("TC2")));
    // TC1 was kept by the OK of the earlier window and is not in this window's record, so the
    // close box must not touch it.
    EXPECT_TRUE(traceStored(key, requirementKey("TC1")));
}

// Cancel puts back what it can: an added trace whose removal is refused stays, and the log says why.
TEST_F(RequirementTraceabilityTest, ARefusedUndoOfAnAddedTraceIsLoggedWithItsReason) {
    const int32_t key = requirementKey("SR14.1");
    const com::Ptr<VozOvaperty> dialog = display(2, requirement("SR14.1"));
    // Has to exist before Cancel is clicked, as the undo writes its message during that click.
    const testing_env::LogCapture log;
    showTraceability(*dialog, [&](ui::Form& form, TraceabilityTab&) {
        pickRequirements({requirementKey("TC2")});
        harness.click(form, QStringLiteral("cmdAddTraceTo"));
        // Switched on only after the trace was added: the refusal is meant for the deletion that
        // Cancel attempts. No box is expected, since the undo reports to the log.
        sample.project().faults().setRelationshipDeleteRefused(true);
        harness.click(form, QStringLiteral("cmdCancel"));
        sample.project().faults().setRelationshipDeleteRefused(false);
    });
    EXPECT_TRUE(traceStored(key, requirementKey("TC2")));
    // The whole list is compared, so the one failed step must produce exactly one line, and
    // nothing else may be logged.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("vl.requirementgui: UndoChangedTraceability passes over a failed step "
                                                      "(error -2147220355): The relationship cannot be removed.")});
}

}  // namespace
}  // namespace vlrequirementgui::testing
