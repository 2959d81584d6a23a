// The association grid on the sample project ("FEAT" and its two link attributes) and the
// tracker stand-in's out-of-box schema: layout, filling, the edit rules, lists, conflicts,
// expert columns, the help-file button and pictures of the grid.
#include "assocgrid.h"
#include "dviaction.h"
#include "sampleassociation_test.h"
#include "seftonadminterface.h"
#include "wizardflow.h"
#include "wizardmodule.h"

#include "dovrel/testing/screenshotpath.h"
#include "ui/checkbox.h"
#include "ui/flexgrid.h"
#include "ui/form.h"
#include "ui/msgboxstyle.h"
#include "ui/testing/gridinput.h"
#include "ui/textbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace setupwizard {
namespace {

using repository::Engine;
namespace input = ui::testing;
using G = AssocGrid;

// Each test gets a fresh form with the three controls, an AssocGrid bound to them over the sample
// project, and two signal counters starting at 0. Tests act on the cells through the input helpers
// as a user would, then look at the grid text, the actions and the counters.
class AssocGridOnTheSample : public testing::WizardOnTheSample {
protected:
    // The base set-up comes first because the harness services and admin used below belong to it.
    // The signals are connected before the first layout, so nothing the grid emits from then on is
    // missed.
    void SetUp() override {
        WizardOnTheSample::SetUp();
        form = std::make_unique<ui::Form>(QStringLiteral("frmAssocs"), harness.services());
        form->setDesignSize(8280, 3600);
        form->setCaption(text(200));
        grid = form->add<ui::FlexGrid>(QStringLiteral("fgAssocs"), {120, 120, 8040, 2200});
        status = form->add<ui::TextBox>(QStringLiteral("txtAssocStatus"), {120, 2400, 6400, 1080}, nullptr, true);
        expert = form->add<ui::CheckBox>(QStringLiteral("chkExpert"), {6640, 2400, 1520, 300});
        expert->setCaption(QStringLiteral("Expert"));
        assocs = std::make_unique<AssocGrid>(*grid, *status, *expert, admin);
        QObject::connect(assocs.get(), &AssocGrid::editStarted, [this] { ++started; });
        QObject::connect(assocs.get(), &AssocGrid::editEnded, [this] { ++ended; });
        assocs->initAssocGrid();
        form->showModeless();
    }
    // AssocGrid holds references to the controls and to admin, so it goes before the form, and the
    // base fixture that provides admin and the harness goes last.
    void TearDown() override {
        assocs.reset();
        form.reset();
        WizardOnTheSample::TearDown();
    }

    // The sample's two associations as stored rows (keep), `more` after them, then the empty row.
    void fillStored(std::unique_ptr<DVIAction> more = nullptr) {
        // A database id makes the association a stored one, drawn as a keep row. The title and the
        // help contexts 1 and 2 are the starting values against which later edits are checked.
        auto defect = testing::defectAssociation(admin);
        defect->setDBID(1);
        defect->setYLHelpContext(1);
        defect->setDVHelpContext(2);
        defect->setDVDialogTitle(QStringLiteral("Defects"));
        assocs->addAction(std::move(defect));
        auto enhancement = testing::enhancementAssociation(admin);
        enhancement->setDBID(2);
        assocs->addAction(std::move(enhancement));
        // The extra action takes row 4 and moves the empty row to 5; without it the empty row is
        // row 4 and the grid has 5 rows.
        if (more)
            assocs->addAction(std::move(more));
        assocs->addNewActionRow();
    }
    // The 13 texts of a row as displayed, in the order of the Column enum. The displayed text can
    // differ from the stored cell text, as it does for a zero help context.
    QStringList rowTexts(int row) const {
        QStringList texts;
        for (int c = 0; c < G::ColumnCount; ++c)
            texts << grid->displayText(row, c);
        return texts;
    }
    // True when both sample columns of the expert set are visible, so a false result already
    // follows from one of them being hidden.
    bool expertShown() const { return !grid->colHidden(G::ProjectCol) && !grid->colHidden(G::HelpFileCol); }
    void screenshot(const QString& name) {
        // The columns are fitted first so that the picture shows whole texts instead of cut ones.
        assocs->fitColumns();
        EXPECT_TRUE(ui::testing::Harness::screenshot(*form, dovrel::testing::screenshotPath(name)));
    }

    std::unique_ptr<ui::Form> form;
    ui::FlexGrid* grid = nullptr;
    ui::TextBox* status = nullptr;
    ui::CheckBox* expert = nullptr;
    std::unique_ptr<AssocGrid> assocs;
    // Compared at the end of most edit tests: equal counts mean that no edit left the window's
    // navigation buttons disabled.
    int started = 0;
    int ended = 0;
};

TEST_P(AssocGridOnTheSample, ALaidOutGridHoldsTheHeadingsAndOneEmptyRow) {
    assocs->addNewActionRow();
    // The second call must do nothing, which leaves 3 rows: two headings and one empty row.
    assocs->addNewActionRow();
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->fixedRows(), 2);
    EXPECT_EQ(grid->fixedCols(), 1);
    // AttrCol is the second column of its group, so a group heading can be read from a column
    // other than the one where its span starts.
    EXPECT_EQ(grid->textMatrix(0, G::AttrCol), text(12002));
    EXPECT_EQ(grid->textMatrix(1, G::DVHelpContextCol), text(12022));
    // The group spans cover columns 2 to 4, 5 to 9 and 10 to 12, which is 3 + 5 + 3 = 11 columns
    // after the status and action columns. In row 1 the titles stand alone, with a span of 1.
    EXPECT_EQ(grid->columnSpan(0, G::ReqTypeCol), 3);
    EXPECT_EQ(grid->columnSpan(0, G::EntityDefCol), 5);
    EXPECT_EQ(grid->columnSpan(0, G::HelpFileCol), 3);
    EXPECT_EQ(grid->columnSpan(1, G::ReqTypeCol), 1);
    // The empty row shows its type text in the status column and nothing in the other 12, not even
    // the project name that a new action gets from its constructor.
    EXPECT_EQ(rowTexts(2), QStringList{actionTypeText(DVIAction::Ignore)} + QStringList(12, QString()));
    EXPECT_FALSE(expertShown());
    EXPECT_EQ(assocs->action(1), nullptr);
    EXPECT_EQ(assocs->action(2)->actionType(), DVIAction::Ignore);
    EXPECT_EQ(expert->value(), 0);

    input::clickCell(*grid, 2, G::StatusCol);  // the status column is never current
    EXPECT_EQ(grid->row(), -1);
    input::clickCell(*grid, 2, G::ReqTypeCol);
    EXPECT_EQ(status->text(), text(11021));
    EXPECT_TRUE(assocs->areActionsValid());

    // A new layout starts over.
    fillStored();
    // The layout has to clear the new-row flag together with the rows. If the flag stayed set, the
    // next addNewActionRow would do nothing and 2 rows would be left instead of 3.
    assocs->initAssocGrid();
    assocs->addNewActionRow();
    EXPECT_EQ(grid->rows(), 3);
}

TEST_P(AssocGridOnTheSample, StoredActionsFillTheirRows) {
    fillStored();
    ASSERT_EQ(grid->rows(), 5);
    const QString project = admin.vlProjName();
    // One expected text per column from StatusCol to DVHelpContextCol. The empty one is the help
    // file, which the sample leaves unset.
    EXPECT_EQ(rowTexts(2), (QStringList{actionStatusText(DVIAction::WithoutProblems), actionTypeText(DVIAction::Unchanged),
                                        QStringLiteral("FEAT"), QStringLiteral("Defect"), project, QStringLiteral("Defect"),
                                        QStringLiteral("Requirements_List"), QStringLiteral("Defects_List"), QStringLiteral("Defects"),
                                        QStringLiteral("Modify"), QString(), QStringLiteral("1"), QStringLiteral("2")}));
    // The first 8 columns, StatusCol to BackRefCol; the zero help contexts of this row are looked
    // at separately below.
    EXPECT_EQ(rowTexts(3).mid(0, 8), (QStringList{actionStatusText(DVIAction::WithoutProblems), actionTypeText(DVIAction::Unchanged),
                                                  QStringLiteral("FEAT"), QStringLiteral("EnhancementRequest"), project,
                                                  QStringLiteral("EnhancementRequest"), QStringLiteral("Requirements_List"),
                                                  QStringLiteral("EnhancementRequests_list")}));
    EXPECT_EQ(grid->displayText(3, G::YLHelpContextCol), QString());  // a zero help context shows as nothing
    // The cell still stores the number as text, and the blank appears in the displayed text alone.
    EXPECT_EQ(grid->textMatrix(3, G::YLHelpContextCol), QStringLiteral("0"));
    EXPECT_EQ(grid->textMatrix(4, G::StatusCol), actionTypeText(DVIAction::Ignore));

    input::clickCell(*grid, 2, G::AttrCol);
    // The first line names the link as type.attribute<->record type.list field, the second says
    // that there is no problem. The type's name is read from the action because the grid shows its
    // prefix, FEAT, instead.
    EXPECT_EQ(status->text(), appendLine(text(11050) + assocs->action(2)->ylReqTypeName() + QStringLiteral(".Defect<->Defect.Requirements_List"),
                                         text(11051)));
    EXPECT_TRUE(assocs->areActionsValid());
    EXPECT_FALSE(assocs->hasExpertProblem());
    screenshot(QStringLiteral("setupwizard-grid.png"));
    // Setting the box is enough to show and hide the columns; the test makes no call to
    // showExpertColumns itself.
    expert->setValue(1);
    EXPECT_TRUE(expertShown());
    screenshot(QStringLiteral("setupwizard-grid-expert.png"));
    expert->setValue(0);
    EXPECT_FALSE(expertShown());
}

TEST_P(AssocGridOnTheSample, ColumnsOfferTheListsOfTheSchema) {
    fillStored();
    // Opens the cell's editor, reads its entries and leaves without a choice, so the rows stay as
    // filled while both edit signals still fire.
    const auto entries = [&](int row, int col) { return input::cellEntries(*grid, row, col); };
    // The choices depend on the row: a stored association can be kept or removed, while the empty
    // row can just be created.
    EXPECT_EQ(entries(2, G::ActionCol), (QStringList{actionTypeText(DVIAction::Unchanged), actionTypeText(DVIAction::Remove)}));
    EXPECT_EQ(entries(4, G::ActionCol), QStringList{actionTypeText(DVIAction::Create)});
    EXPECT_EQ(entries(2, G::ReqTypeCol), QStringList{QStringLiteral("FEAT")});
    EXPECT_EQ(entries(2, G::AttrCol), (QStringList{QStringLiteral("Defect"), QStringLiteral("EnhancementRequest")}));
    EXPECT_EQ(entries(4, G::AttrCol), QStringList());  // no requirement type yet: free text
    EXPECT_EQ(entries(2, G::EntityDefCol), (QStringList{QStringLiteral("Defect"), QStringLiteral("EnhancementRequest")}));
    EXPECT_EQ(entries(2, G::ReqListCol), QStringList{QStringLiteral("Requirements_List")});
    // These lists are asked from the methods directly, without opening a cell. Each has a single
    // entry here, so no "|" appears in the results.
    EXPECT_EQ(assocs->getBackRefFieldList(*assocs->action(2)), QStringLiteral("Defects_List"));
    EXPECT_EQ(assocs->getModifyActionList(*assocs->action(2)), QStringLiteral("Modify"));
    EXPECT_EQ(assocs->getProjectList(), admin.vlProjName());
    EXPECT_EQ(started, ended);  // every list was left with Esc, and each edit ended
}

TEST_P(AssocGridOnTheSample, EditsFollowTheRulesOfTheirColumn) {
    using Edit = std::function<void()>;
    // Each case is one edit on a fresh layout. Edits that change nothing must leave the type
    // alone: "DEFECTS" over "Defects" keeps the old spelling, and an emptied help context keeps
    // its 2. Typing "12ab345" gives 1234, because the letters are dropped and the fifth digit no
    // longer fits.
    const struct {
        const char* name;
        int row;  // 2 a stored keep row, 4 the empty row
        // Stored as a function because it has to run later, after the loop has laid out and filled
        // the grid for its case.
        Edit edit;
        // The type expected after the edit. A data change turns Unchanged into Modify and Ignore
        // into Create.
        int32_t type;
        // 5 is two headings, two stored rows and the empty row. It becomes 6 when the edit uses
        // the empty row, since a new empty row is then added below.
        int rows;  // the grid's rows afterwards
        // Takes a non-const action because asking for actionStatus recomputes the problem marks.
        // It is nullptr where the type and the row count say enough.
        std::function<bool(DVIAction&)> check;
    } cases[] = {
        {"a stored row's dialog title", 2, [&] { input::typeIntoCell(*grid, 2, G::DialogTitleCol, QStringLiteral("Bugs")); },
         DVIAction::Modify, 5, [](const DVIAction& a) { return a.dvDialogTitle() == QStringLiteral("Bugs"); }},
        {"the same text in other letters", 2, [&] { input::typeIntoCell(*grid, 2, G::DialogTitleCol, QStringLiteral("DEFECTS")); },
         DVIAction::Unchanged, 5, [](const DVIAction& a) { return a.dvDialogTitle() == QStringLiteral("Defects"); }},
        {"a stored row removed", 2, [&] { input::chooseInCell(*grid, 2, G::ActionCol, actionTypeText(DVIAction::Remove)); },
         DVIAction::Remove, 5, nullptr},
        {"another record type", 2, [&] { input::chooseInCell(*grid, 2, G::EntityDefCol, QStringLiteral("EnhancementRequest")); },
         DVIAction::Modify, 5, [](const DVIAction& a) { return a.dvReqListField().isEmpty() && a.dvAction().isEmpty(); }},
        {"another attribute", 2, [&] { input::chooseInCell(*grid, 2, G::AttrCol, QStringLiteral("EnhancementRequest")); },
         DVIAction::Modify, 5, [](const DVIAction& a) { return a.ylAttrLabel() == QStringLiteral("EnhancementRequest"); }},
        {"a help context of digits", 2, [&] { input::typeIntoCell(*grid, 2, G::YLHelpContextCol, QStringLiteral("12ab345")); },
         DVIAction::Modify, 5, [](const DVIAction& a) { return a.ylHelpContext() == 1234; }},
        {"an emptied help context", 2, [&] { input::typeIntoCell(*grid, 2, G::DVHelpContextCol, QString()); }, DVIAction::Unchanged,
         5, [](const DVIAction& a) { return a.dvHelpContext() == 2; }},
        {"the empty row created", 4, [&] { input::chooseInCell(*grid, 4, G::ActionCol, actionTypeText(DVIAction::Create)); },
         DVIAction::Create, 6, [](DVIAction& a) { return a.actionStatus() == DVIAction::WithProblems; }},
        {"a requirement type in the empty row", 4, [&] { input::chooseInCell(*grid, 4, G::ReqTypeCol, QStringLiteral("FEAT")); },
         DVIAction::Create, 6, [](const DVIAction& a) { return a.ylReqTypePrefix() == QStringLiteral("FEAT") && !a.ylAttr(); }},
        {"an empty text in the empty row", 4, [&] { input::typeIntoCell(*grid, 4, G::DialogTitleCol, QString()); }, DVIAction::Ignore,
         5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over so that no case sees the edits of the one before.
        assocs->initAssocGrid();
        fillStored();
        // The layout hides the expert columns, so the box is set again for each case before an
        // edit reaches one of them.
        expert->setValue(1);
        c.edit();
        ASSERT_NE(assocs->action(c.row), nullptr);
        EXPECT_EQ(assocs->action(c.row)->actionType(), c.type);
        // A row of type Ignore keeps its action cell blank, because its type text stands in the
        // status column.
        EXPECT_EQ(grid->textMatrix(c.row, G::ActionCol), c.type == DVIAction::Ignore ? QString() : actionTypeText(c.type));
        EXPECT_EQ(grid->rows(), c.rows);
        // Whatever the edit did, the grid must still end with an empty row for the next
        // association.
        EXPECT_EQ(assocs->action(grid->rows() - 1)->actionType(), DVIAction::Ignore);
        if (c.check) {
            EXPECT_TRUE(c.check(*assocs->action(c.row)));
        }
    }
    EXPECT_EQ(started, ended);
}

TEST_P(AssocGridOnTheSample, AnAttributeTypedWithoutARequirementTypeLeavesTheAttributeEmpty) {
    auto unknownType = testing::defectAssociation(admin);
    unknownType->setDBID(3);
    // No type in the sample has this GUID, so the lookup yields none, and the attribute taken from
    // the sample is dropped with it.
    unknownType->resetReqTypeToGuid(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    ASSERT_FALSE(unknownType->ylReqType());
    fillStored(std::move(unknownType));
    // Two headings, two stored rows, the row without a type in row 4 and the empty row in row 5.
    ASSERT_EQ(grid->rows(), 6);
    for (const int row : {5, 4}) {  // the empty row, then the row whose type was not found
        SCOPED_TRACE(row);
        EXPECT_EQ(input::cellEntries(*grid, row, G::AttrCol), QStringList());  // free text
        input::typeIntoCell(*grid, row, G::AttrCol, QStringLiteral("Defect"));
        ASSERT_NE(assocs->action(row), nullptr);
        // An attribute is looked up through its requirement type, so without one resetAttrToLabel
        // returns early. The typed text must then leave the cell as well, or the grid would show a
        // label that the action does not hold.
        EXPECT_FALSE(assocs->action(row)->ylAttr());
        EXPECT_EQ(grid->textMatrix(row, G::AttrCol), QString());
        EXPECT_EQ(grid->textMatrix(row, G::StatusCol), actionStatusText(DVIAction::WithProblems));
    }
    EXPECT_EQ(assocs->action(5)->actionType(), DVIAction::Create);
    EXPECT_EQ(grid->rows(), 7);  // the used empty row got a successor
    // Row 5 is now a create row with neither type nor attribute, which is enough to hold back
    // Next.
    EXPECT_FALSE(assocs->areActionsValid());
    EXPECT_EQ(started, ended);
}

TEST_P(AssocGridOnTheSample, RemoveRowsAndTheCurrentProjectAcceptOnlyWhatTheyMay) {
    fillStored();
    expert->setValue(1);
    // A remove row takes its action column only; choosing keep again makes it a keep row.
    input::chooseInCell(*grid, 2, G::ActionCol, actionTypeText(DVIAction::Remove));
    // Entering the cell is cancelled, so there are no entries and the current column is still the
    // action column from the choice before.
    EXPECT_EQ(input::cellEntries(*grid, 2, G::ReqTypeCol), QStringList());
    EXPECT_EQ(grid->col(), G::ActionCol);
    input::chooseInCell(*grid, 2, G::ActionCol, actionTypeText(DVIAction::Unchanged));
    EXPECT_EQ(assocs->action(2)->actionType(), DVIAction::Unchanged);
    // The project column of a row on the wizard's project cannot be entered.
    input::clickCell(*grid, 3, G::ProjectCol);
    EXPECT_EQ(grid->col(), G::ActionCol);
    // With another project name the row has an OtherProject problem. The column then opens and
    // offers the wizard's own project, the one value that clears it.
    assocs->action(3)->setYLProjName(QStringLiteral("Elsewhere"));
    EXPECT_EQ(input::cellEntries(*grid, 3, G::ProjectCol), QStringList{admin.vlProjName()});

    // A new row set to remove asks first; No keeps it, Yes takes the row out.
    input::chooseInCell(*grid, 4, G::ReqTypeCol, QStringLiteral("FEAT"));
    ASSERT_EQ(grid->rows(), 6);
    EXPECT_EQ(input::cellEntries(*grid, 4, G::ActionCol), (QStringList{actionTypeText(DVIAction::Create), actionTypeText(DVIAction::Remove)}));
    // The answer has to be queued before the edit, because the question appears while the choice
    // is being applied. The text names the question expected.
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, text(11005));
    input::chooseInCell(*grid, 4, G::ActionCol, actionTypeText(DVIAction::Remove));
    EXPECT_EQ(assocs->action(4)->actionType(), DVIAction::Create);
    // After No, the cell must go back to the create text as well; otherwise it would show Remove
    // over an action that is still to be created.
    EXPECT_EQ(grid->textMatrix(4, G::ActionCol), actionTypeText(DVIAction::Create));
    harness.answerNextMessageBox(ui::msgbox::AnswerYes, text(11005));
    input::chooseInCell(*grid, 4, G::ActionCol, actionTypeText(DVIAction::Remove));
    // The association was never stored, so its row is taken out instead of being marked for
    // removal. The empty row moves up from 5 to 4.
    EXPECT_EQ(grid->rows(), 5);
    EXPECT_EQ(assocs->action(4)->actionType(), DVIAction::Ignore);
    EXPECT_EQ(started, ended);
}

TEST_P(AssocGridOnTheSample, RowsOfOneAttributeMarkEachOtherAndNextWaitsForSoundRows) {
    fillStored();
    // The empty row made into a second Defect association: both rows conflict.
    input::chooseInCell(*grid, 4, G::ReqTypeCol, QStringLiteral("FEAT"));
    EXPECT_FALSE(assocs->areActionsValid());
    input::chooseInCell(*grid, 4, G::AttrCol, QStringLiteral("Defect"));
    // Both rows now have the same type GUID and attribute GUID, which is what isYLConflict
    // compares, and the mark is set on the stored row as well as on the edited one.
    EXPECT_EQ(assocs->action(2)->actionConflict(), DVIAction::RepositoryConflict);
    EXPECT_EQ(assocs->action(4)->actionConflict(), DVIAction::RepositoryConflict);
    // Row 2 was not edited, so its status cell must be redrawn too when another row's edit brings
    // it into conflict.
    EXPECT_EQ(grid->textMatrix(2, G::StatusCol), actionStatusText(DVIAction::WithProblems));
    EXPECT_TRUE(status->text().contains(text(11059)));
    // A removed row no longer counts.
    input::chooseInCell(*grid, 2, G::ActionCol, actionTypeText(DVIAction::Remove));
    // Changing row 2 to Remove has to run the conflict check again over the other rows, or row 4
    // would keep an outdated mark.
    EXPECT_EQ(assocs->action(4)->actionConflict(), 0);
    EXPECT_EQ(grid->textMatrix(2, G::StatusCol), actionStatusText(DVIAction::WithoutProblems));

    // The create row becomes sound field by field.
    for (const auto& [col, entry] : {std::pair(G::EntityDefCol, "Defect"), std::pair(G::ReqListCol, "Requirements_List")}) {
        input::chooseInCell(*grid, 4, col, QString::fromLatin1(entry));
        EXPECT_FALSE(assocs->areActionsValid());
    }
    // The two fields left belong to the expert problems, so the box is set before their cells are
    // edited.
    expert->setValue(1);
    input::chooseInCell(*grid, 4, G::BackRefCol, QStringLiteral("Defects_List"));
    input::chooseInCell(*grid, 4, G::DVActionCol, QStringLiteral("Modify"));
    // A row of type Create that is not stored gets its own status once no problem mark is left,
    // different from that of a sound stored row.
    EXPECT_EQ(grid->textMatrix(4, G::StatusCol), actionStatusText(DVIAction::NewWithoutProblems));
    EXPECT_TRUE(assocs->areActionsValid());
    // A modify row must be sound too.
    input::chooseInCell(*grid, 3, G::DVActionCol, QStringLiteral("Modify"));
    // Set on the action directly, without an edit in the grid, so areActionsValid has to judge the
    // action itself and not the drawn status. "Delete" is not a modify action of the record type.
    assocs->action(3)->setDVAction(QStringLiteral("Delete"));
    assocs->action(3)->setActionType(DVIAction::Modify);
    EXPECT_FALSE(assocs->areActionsValid());
}

TEST_P(AssocGridOnTheSample, AnExpertProblemShowsTheExpertColumns) {
    // A create row with two expert problems: the back reference field belongs to Defect, not to
    // EnhancementRequest, and "Delete" is not a modify action. It lands in row 4.
    auto problem = testing::enhancementAssociation(admin);
    problem->setDVBackReqListField(QStringLiteral("Defects_List"));
    problem->setDVAction(QStringLiteral("Delete"));
    problem->setActionType(DVIAction::Create);
    fillStored(std::move(problem));
    // The problem exists as soon as the row is filled, but the columns stay hidden until the row
    // becomes the current one.
    EXPECT_FALSE(expertShown());
    EXPECT_TRUE(assocs->hasExpertProblem());
    input::clickCell(*grid, 4, G::ReqTypeCol);
    EXPECT_EQ(expert->value(), 1);
    EXPECT_TRUE(expertShown());
    // Each message ends with the value at fault, so the user can find the cell concerned.
    EXPECT_TRUE(status->text().contains(text(11056) + QStringLiteral("Defects_List")));
    EXPECT_TRUE(status->text().contains(text(11058) + QStringLiteral("Delete")));
    EXPECT_EQ(grid->textMatrix(4, G::StatusCol), actionStatusText(DVIAction::WithProblems));
    screenshot(QStringLiteral("setupwizard-grid-problem.png"));
    // A removed row's problem does not count.
    assocs->action(4)->setActionType(DVIAction::Remove);
    EXPECT_FALSE(assocs->hasExpertProblem());
}

TEST_P(AssocGridOnTheSample, TheHelpFileButtonOpensTheDialog) {
    fillStored();
    expert->setValue(1);
    // The blanks around the path check that it is trimmed before it reaches the action and the
    // cell.
    harness.services().fileOpen().answer(QStringLiteral(" /opt/help/DVI.HLP "));
    input::clickCellButton(*grid, 2, G::HelpFileCol);
    EXPECT_EQ(assocs->action(2)->helpFile(), QStringLiteral("/opt/help/DVI.HLP"));
    EXPECT_EQ(assocs->action(2)->actionType(), DVIAction::Modify);
    EXPECT_EQ(grid->textMatrix(2, G::HelpFileCol), QStringLiteral("/opt/help/DVI.HLP"));
    ASSERT_EQ(harness.services().fileOpen().requests().size(), 1u);
    EXPECT_EQ(harness.services().fileOpen().requests()[0].title, text(11015));
    // Cancel changes nothing; a file chosen in the empty row uses it.
    harness.services().fileOpen().cancel();
    input::clickCellButton(*grid, 3, G::HelpFileCol);
    // A cancelled dialog must not count as a data change, or the keep row would turn into a modify
    // row.
    EXPECT_EQ(assocs->action(3)->actionType(), DVIAction::Unchanged);
    harness.services().fileOpen().answer(QStringLiteral("/opt/help/other.hlp"));
    input::clickCellButton(*grid, 4, G::HelpFileCol);
    EXPECT_EQ(assocs->action(4)->actionType(), DVIAction::Create);
    EXPECT_EQ(grid->rows(), 6);
    // One for each of the three dialogs, the cancelled one included.
    EXPECT_EQ(ended, 3);  // the navigation is set again after each dialog
}

TEST_P(AssocGridOnTheSample, TheOutOfBoxAssociationsReplaceTheStoredOnesOncePerLayout) {
    auto defect = testing::defectAssociation(admin);
    // The database id is what makes this row a stored one, which the out-of-box setup marks for
    // removal.
    defect->setDBID(1);
    assocs->addAction(std::move(defect));
    assocs->addAction(testing::enhancementAssociation(admin));  // not stored: kept as it is
    EXPECT_TRUE(assocs->addOOBAssociations());
    EXPECT_TRUE(assocs->oobAdded());
    // The second call still reports success but adds nothing, so the out-of-box rows are not
    // doubled.
    EXPECT_TRUE(assocs->addOOBAssociations());
    assocs->addNewActionRow();
    // Two headings, the two rows added above, two out-of-box rows and the empty row.
    ASSERT_EQ(grid->rows(), 7);
    // The last type is read from the status column, where the empty row shows it.
    const QStringList types{grid->textMatrix(2, G::ActionCol), grid->textMatrix(3, G::ActionCol), grid->textMatrix(4, G::ActionCol),
                            grid->textMatrix(5, G::ActionCol), grid->textMatrix(6, G::StatusCol)};
    EXPECT_EQ(types, (QStringList{actionTypeText(DVIAction::Remove), actionTypeText(DVIAction::Unchanged), actionTypeText(DVIAction::Create),
                                  actionTypeText(DVIAction::Create), actionTypeText(DVIAction::Ignore)}));
    EXPECT_EQ(grid->textMatrix(4, G::AttrCol), QStringLiteral("Defect"));
    EXPECT_EQ(grid->textMatrix(5, G::EntityDefCol), QStringLiteral("EnhancementRequest"));
    // Another layout adds them again.
    assocs->initAssocGrid();
    EXPECT_FALSE(assocs->oobAdded());
    EXPECT_TRUE(assocs->addOOBAssociations());
    // Two headings and the two out-of-box rows; the new layout left no stored row to mark, and no
    // empty row was asked for.
    EXPECT_EQ(grid->rows(), 4);
}

// The suite runs on SQLite, and the engine's label becomes the last part of each test's name.
INSTANTIATE_TEST_SUITE_P(, AssocGridOnTheSample, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace setupwizard
