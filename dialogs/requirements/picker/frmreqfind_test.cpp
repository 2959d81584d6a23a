// The text search of the picker through its search window: both directions,
// the wrap-around questions, case, whole words and the wildcard, and the
// pictures of both windows.

#include "pickertest.h"

#include "repository/database/database.h"
#include "repository/model/requirement.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/testing/scriptedmessageboxes.h"

#include <gmock/gmock.h>

namespace vlrequirementgui::picker::testing {
namespace {

// Each question is two resource texts that findRequirement joins with a carriage return and line
// feed, so the expected string has to contain both characters.
const QString kEndQuestion = QStringLiteral("The end of the list has been reached.\r\nDo you want to continue searching from the beginning?");
const QString kStartQuestion = QStringLiteral("The beginning of the list has been reached.\r\nDo you want to continue searching from the end?");

// Gives each test its own picker over a changed sample project, and a find helper that runs one
// search through the real windows.
class FindTest : public PickerTest {
protected:
    // The rows are changed before display() is called, because the picker reads its list while it
    // is being made and would otherwise show the old texts. In TC5's text the word "okapi" starts
    // at offset 76, after 15 characters of words and blanks, 60 of x and one more blank.
    FindTest() {
        // TC5 has no name: only its row text is searched. SR2 is named: its full text is searched too.
        runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = NULL, REQUIREMENTTEXT = ? WHERE ID = ?"),
               {QStringLiteral("zebra crossing ") + QString(60, u'x') + QStringLiteral(" okapi"), requirementKey("TC5")});
        runSql(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = 'quokka', REQUIREMENTTEXT = 'hidden wombat' WHERE ID = ?"),
               {requirementKey("SR2")});
        picker = display();
    }

    // An unknown key gives the number of rows, one past the last row, not -1.
    int rowOf(const char* tag) const {
        const std::vector<int32_t> keys = rowKeys(*picker);
        return int(std::find(keys.begin(), keys.end(), requirementKey(tag)) - keys.begin());
    }
    ui::ListBox& list() const { return *window(*picker).lReqs; }

    // The tests fill this by position, so {"cross", false, false, true} means downwards, any case,
    // whole words, no wildcard.
    struct Search {
        QString text;
        bool up = false;
        bool matchCase = false;
        bool wholeWords = false;
        bool wildcard = false;
    };
    // Opens the search window from the picker, runs Find Next once with the
    // settings, closes both windows; returns the current row after the search.
    int find(int currentRow, const Search& search) {
        // A value no list reports: -1 already stands for no current row, so -2 in a failure shows
        // that the search step did not run.
        int after = -2;
        show(*picker, [&](ui::Form& f) {
            list().setListIndex(currentRow);
            // The step for the search window is registered before the click on cmdFind further
            // down, which opens that window.
            harness.whenShown(QStringLiteral("frmReqFind"), [&](ui::Form& find) {
                if (!search.text.isEmpty())
                    harness.type(find, QStringLiteral("txtSearch"), search.text);
                // Clicks toggle, so the settings are right only because Down is preset and the
                // boxes start cleared.
                if (search.up)
                    harness.click(find, QStringLiteral("optUp"));
                if (search.matchCase)
                    harness.click(find, QStringLiteral("chkMatchCase"));
                if (search.wholeWords)
                    harness.click(find, QStringLiteral("chkWholeWords"));
                if (search.wildcard)
                    harness.click(find, QStringLiteral("chkUseWildcard"));
                harness.click(find, QStringLiteral("cmdFindNext"));
                // Read while both windows are still open, so that closing them cannot influence
                // the result.
                after = list().listIndex();
                harness.click(find, QStringLiteral("cmdClose"));
            });
            harness.click(f, QStringLiteral("cmdFind"));
            harness.click(f, QStringLiteral("cmdCancel"));
        });
        return after;
    }
    QList<ui::testing::ShownMessageBox> boxes() { return harness.messageBoxes().shown(); }

    com::Ptr<ReqBrowser> picker;
};

TEST_F(FindTest, AnEmptySearchTextWarnsAndSearchesNothing) {
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("Enter the text to search for."));
    // Row 4 is an arbitrary starting row. It must come back unchanged, since onFindNext returns
    // before it calls the picker.
    EXPECT_EQ(find(4, {}), 4);
    EXPECT_EQ(boxes().last().request.style & ui::msgbox::Exclamation, ui::msgbox::Exclamation);
    EXPECT_EQ(boxes().last().request.title, QStringLiteral("Veltra"));
}

TEST_F(FindTest, DownFindsTheNextRowAndUpThePreviousOne) {
    const int tc5 = rowOf("TC5");
    // A first pass skips the current row: down from row 0 starts at row 1, and up from the last
    // row starts at the one before it. TC5 lies between them, so neither search asks a question.
    EXPECT_EQ(find(0, {QStringLiteral("zebra")}), tc5);
    EXPECT_TRUE(list().isSelected(tc5));
    EXPECT_EQ(find(list().listCount() - 1, {QStringLiteral("zebra"), true}), tc5);
    EXPECT_TRUE(boxes().isEmpty());
}

// The first pass would start one past the end and examines no row, hence the immediate question.
// After Yes the second pass starts at row 0 itself.
TEST_F(FindTest, DownFromTheLastRowAsksAtOnceAndYesSearchesFromTheTop) {
    harness.answerNextMessageBox(ui::msgbox::AnswerYes, kEndQuestion);
    EXPECT_EQ(find(list().listCount() - 1, {QStringLiteral("zebra")}), rowOf("TC5"));
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().request.style, ui::msgbox::Information | ui::msgbox::YesNo);
}

TEST_F(FindTest, NoToTheWrapQuestionLeavesTheCurrentRow) {
    // Starting just beyond TC5 in the search direction keeps it out of the first pass, so the
    // question must appear. Answering No leaves nothing found and the current row untouched.
    const int start = rowOf("TC5") + 1;
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, kEndQuestion);
    EXPECT_EQ(find(start, {QStringLiteral("zebra")}), start);
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, kStartQuestion);
    EXPECT_EQ(find(rowOf("TC5") - 1, {QStringLiteral("zebra"), true}), rowOf("TC5") - 1);
}

// Without a current row a search starts at row 0 in both directions. Upwards the next index is -1,
// which ends the pass after that one row.
TEST_F(FindTest, UpWithNoCurrentRowExaminesRowZeroOnly) {
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, kStartQuestion);
    EXPECT_EQ(find(-1, {QStringLiteral("zebra"), true}), -1);
    // Row 0 itself is found.
    const QString first = list().list(0).mid(list().list(0).indexOf(u' ') + 1);
    // The part of row 0 after its first blank is the search text, so the match does not depend on
    // the sample's wording.
    EXPECT_EQ(find(-1, {first, true}), 0);
}

TEST_F(FindTest, ASecondPassWithoutMatchSaysNotFound) {
    // TC5's row is cut before "okapi", and it has no name: its full text is not searched.
    harness.answerNextMessageBox(ui::msgbox::AnswerYes, kEndQuestion);
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("The search text was not found."));
    // The expected 0 is the row that Yes makes current before the second pass, which also happens
    // to be the starting row.
    EXPECT_EQ(find(0, {QStringLiteral("okapi")}), 0);
    EXPECT_EQ(boxes().last().request.style & ui::msgbox::Exclamation, ui::msgbox::Exclamation);
}

TEST_F(FindTest, ANamedRequirementIsFoundThroughItsFullText) {
    // SR2 has a name, so candidateText adds the requirement's text to the row text, and "wombat"
    // comes from there.
    EXPECT_EQ(find(0, {QStringLiteral("wombat")}), rowOf("SR2"));
}

TEST_F(FindTest, RowsOfARelatedProjectsTypeAreSearchedInThatProject) {
    const com::Ptr<repository::Project> partner = sample.application().openProject(
        sample.folder() + QStringLiteral("/Partner.vls"), 1, QStringLiteral("admin"), QString(), 0, 2);
    const int32_t pr3 = partner->getRequirement(com::Variant(QStringLiteral("PR3")), 2)->key();
    partner->database().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTEXT = 'partner marmot' WHERE ID = ?"), {pr3});
    // Display type 2 adds the types of related projects to the type box. Assigning the new picker
    // to the member matters, because list() reads the window of that member.
    picker = display(2);
    int found = -1;
    show(*picker, [&](ui::Form& f) {
        // The box holds all types, the project's own types, a separator and then the related
        // types. Index 6 has to fall in that last group for the partner's requirement to be
        // listed.
        harness.choose(f, QStringLiteral("cmbReqsOfType"), 6);
        picker->findRequirement(QStringLiteral("marmot"), SearchDirection::Down, {});
        found = list().listIndex();
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    // Stops the test when nothing was found, as keyOfRow throws for row -1.
    ASSERT_GE(found, 0);
    EXPECT_EQ(picker->keyOfRow(found), pr3);
}

// "zeb*ssing" spans the blank in "zebra crossing", while "cross" as a whole word does not match
// "crossing". The two searches that must fail each end with the wrap question, and No leaves row 0
// current.
TEST_F(FindTest, CaseWholeWordsAndWildcardSettingsApply) {
    const int tc5 = rowOf("TC5");
    EXPECT_EQ(find(0, {QStringLiteral("ZEBRA")}), tc5);
    EXPECT_EQ(find(0, {QStringLiteral("zeb*ssing"), false, false, false, true}), tc5);
    EXPECT_EQ(find(0, {QStringLiteral("crossing"), false, false, true}), tc5);
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, kEndQuestion);
    EXPECT_EQ(find(0, {QStringLiteral("ZEBRA"), false, true}), 0);
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, kEndQuestion);
    EXPECT_EQ(find(0, {QStringLiteral("cross"), false, false, true}), 0);
}

TEST_F(FindTest, PicturesOfThePickerAndItsSearchWindow) {
    picker->setCaption(QStringLiteral("Select Requirements to Trace From"));
    picker->setCreateButtonVisible(true);
    show(*picker, [&](ui::Form& f) {
        // Two rows with a gap between them show in the picture that the list takes a multiple
        // selection.
        harness.chooseRows(f, QStringLiteral("lReqs"), {1, 3});
        ASSERT_TRUE(ui::testing::Harness::screenshot(f, dialogs::testing::screenshotPath(QStringLiteral("requirement-picker.png"))));
        harness.whenShown(QStringLiteral("frmReqFind"), [&](ui::Form& find) {
            harness.type(find, QStringLiteral("txtSearch"), QStringLiteral("login"));
            harness.click(find, QStringLiteral("chkWholeWords"));
            ASSERT_TRUE(ui::testing::Harness::screenshot(find, dialogs::testing::screenshotPath(QStringLiteral("requirement-picker-find.png"))));
            harness.click(find, QStringLiteral("cmdClose"));
        });
        harness.click(f, QStringLiteral("cmdFind"));
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

}  // namespace
}  // namespace vlrequirementgui::picker::testing
