// The main window on the sample project: base selection, columns, the save prompt and the
// report files, help and the application's events; pictures for review.
#include "frmmetrics.h"
#include "frmabout.h"
#include "windowhelpers.h"
#include "mainwindowfixture.h"

#include "metricstexts.h"
#include "reportfile.h"

#include "office/excelenvironment.h"
#include "office/xlsxreader.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/requirement.h"

#include "testing/metricsfixture.h"
#include "testing/officeconversion.h"
#include "testing/testenvironment.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/formevents.h"
#include "ui/label.h"
#include "ui/statusbar.h"
#include "ui/testing/harness.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace metrics::testing {
namespace {

// Entry 0 of the combo stands for all types, so a fresh window starts on entry 1, the first real
// type. The base row is row 0 of the query list and stays there whatever filters are staged below
// it.
TEST_P(MainWindowOnEngines, TheFirstTypeIsTheBaseAndAnotherBaseAsksBeforeDiscardingFilters) {
    ASSERT_GT(form->cboViews->listCount(), 2);
    EXPECT_EQ(form->cboViews->list(0), s.text(res::kAllTypes));
    EXPECT_EQ(form->cboViews->listIndex(), 1);
    ASSERT_EQ(form->lvwQuery->itemCount(), 1);
    const QString firstType = form->cboViews->list(1);
    EXPECT_EQ(form->lvwQuery->subItem(0, 1), s.text(res::kBaseExpression) + firstType);
    // The base row carries two forms of the same thing: the cell shows readable text with the
    // type's name, while the tag holds the query text by key. Columns later take their query from
    // the tag, so both have to follow the base.
    EXPECT_EQ(form->lvwQuery->subItemTag(0, 1), QStringLiteral("ReqType.Key(%1)").arg(s.baseReqTypeKey));
    EXPECT_GT(s.baseReqTypeKey, 0);
    EXPECT_TRUE(s.baseAttrs);
    // With the base row alone there is nothing to delete, without a column there is nothing to
    // run, and the file time choice needs a change filter in the report.
    EXPECT_FALSE(form->cmdDelFilter->isEnabled());
    EXPECT_FALSE(form->cmdRun->isEnabled());
    EXPECT_FALSE(form->fileTimeEnabled());

    // Another type with only the base row: no question.
    form->cboViews->setListIndex(2);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(form->lvwQuery->subItem(0, 1), s.text(res::kBaseExpression) + form->cboViews->list(2));

    // Staged filters: No keeps them and the old base, Yes replaces them.
    stageFilter(QStringLiteral("Child"), QStringLiteral("CHILD > 1"));
    // Answers are queued before the action because the prompt comes up inside setListIndex. After
    // No the combo has to jump back from 0 to 2, or it would name a base that the rows below do
    // not use.
    services.messageBoxes().queueAnswer(kAnswerNo);
    form->cboViews->setListIndex(0);
    EXPECT_EQ(takeMessages(), QStringList{s.text(6010)});
    EXPECT_EQ(form->cboViews->listIndex(), 2);
    EXPECT_EQ(form->lvwQuery->itemCount(), 2);
    services.messageBoxes().queueAnswer(kAnswerYes);
    form->cboViews->setListIndex(0);
    ASSERT_EQ(form->lvwQuery->itemCount(), 1);
    EXPECT_EQ(form->lvwQuery->subItemTag(0, 1), u"all types");
    // The key -1 marks all types. The filter chooser reads the same value to decide which kinds of
    // filter it offers.
    EXPECT_EQ(s.baseReqTypeKey, -1);
    EXPECT_TRUE(s.baseAttrs) << "all types keeps the attributes of the previous base";
}

// A column is built from two parallel texts. The visible expressions are joined with " AND ",
// while the query texts are joined with spaces and a row without one adds nothing. In the second
// case "CHILD > 1" therefore appears in the expression but leaves no trace in the query.
TEST_P(MainWindowOnEngines, AddColumnJoinsTheRowsAndMergesTheirQueryTexts) {
    struct Case {
        QString baseQuery;
        std::vector<std::pair<QString, QString>> rows;  // expression, query text
        QString query;
    };
    // The third case fixes the position: a row's query text goes in front of RelCriteria, so
    // "first RelCriteria(x)" and "T" give "first T RelCriteria(x)". The last case shows that an
    // empty base with a filter that has no query text gives an empty query, without stray spaces.
    const std::vector<Case> cases = {
        {QStringLiteral("ReqType.Key(12)"), {}, QStringLiteral("ReqType.Key(12)")},
        {QStringLiteral("ReqType.Key(12)"), {{"CHILD > 1", ""}, {"\"Priority\" = \"High\"", "Attr(3).Value(High)"}},
         QStringLiteral("ReqType.Key(12) Attr(3).Value(High)")},
        {QStringLiteral("first RelCriteria(x)"), {{"\"Priority\" = \"High\"", "T"}}, QStringLiteral("first T RelCriteria(x)")},
        {QString(), {{"CHILD > 1", ""}}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        // Only the tag is replaced, so the visible base text is unchanged and the expected
        // expression can start from the cell as it stands.
        form->lvwQuery->setSubItemTag(0, 1, c.baseQuery);
        QString expected = form->lvwQuery->subItem(0, 1);
        for (const auto& [expression, query] : c.rows) {
            stageFilter(QStringLiteral("Filter"), expression, query);
            expected += QStringLiteral(" AND ") + expression;
        }
        // Columns pile up over the cases, so the count before the click is also the index of the
        // row that the click adds.
        const int before = form->lvwReport->itemCount();
        form->cmdAddCol->click();
        ASSERT_EQ(form->lvwReport->itemCount(), before + 1);
        EXPECT_EQ(form->lvwReport->itemText(before), s.text(11055));
        EXPECT_EQ(form->lvwReport->subItem(before, 1), expected);
        EXPECT_EQ(form->lvwReport->subItemTag(before, 1), c.query);
        // Adding a column uses up the staged filters and leaves the base row, which is what lets
        // the next case start from a clean query list.
        EXPECT_EQ(form->lvwQuery->itemCount(), 1);
        EXPECT_FALSE(form->cmdDelFilter->isEnabled());
        EXPECT_TRUE(form->cmdRun->isEnabled());
        EXPECT_TRUE(s.reportChanged);
    }
    EXPECT_FALSE(form->fileTimeEnabled()) << "child counts and attribute filters are no change filters";
    stageFilter(QStringLiteral("Create"), QStringLiteral("CHANGE CREATE"));
    form->cmdAddCol->click();
    EXPECT_TRUE(form->fileTimeEnabled());
}

// Three rows are present at first: the base, A and B. Deleting row 1 moves B up to row 1 and the
// selection to row 0, where the delete button has to go off because the base row cannot be
// removed.
TEST_P(MainWindowOnEngines, DeletingAFilterSelectsTheRowAboveAndTheBaseRowStays) {
    stageFilter(QStringLiteral("A"), QStringLiteral("CHILD > 1"));
    stageFilter(QStringLiteral("B"), QStringLiteral("CHILD > 2"));
    form->lvwQuery->setSelectedItem(1);
    form->cmdDelFilter->click();
    EXPECT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->selectedItem(), 0);
    EXPECT_FALSE(form->cmdDelFilter->isEnabled());
    // The button is switched on by hand so that the click reaches the handler while the base row
    // is selected. The handler has its own check, which answers with a message and keeps both
    // rows.
    form->cmdDelFilter->setEnabled(true);
    services.messageBoxes().queueAnswer(kAnswerOK);
    form->cmdDelFilter->click();
    EXPECT_EQ(takeMessages(), QStringList{s.text(6002)});
    EXPECT_EQ(form->lvwQuery->itemCount(), 2);
    // Staging and deleting filters touches the query list alone; the report counts as changed once
    // its columns do.
    EXPECT_FALSE(s.reportChanged);
}

TEST_P(MainWindowOnEngines, ColumnsMoveAndGoWithTheirButtonsEnabledByPosition) {
    // New columns all get the same default label, so they are renamed here to make their order
    // visible after a move.
    for (const char* label : {"one", "two", "three"}) {
        form->cmdAddCol->click();
        form->lvwReport->setItemText(form->lvwReport->itemCount() - 1, QString::fromLatin1(label));
    }
    // The query of a column lives in a tag that the user never sees. Marking the middle column
    // shows later that a move carries the tag along with the label.
    form->lvwReport->setSubItemTag(1, 1, QStringLiteral("query of two"));
    struct State {
        int selected;
        bool up, down;
    };
    // With three columns, the first can only go down, the last can only go up and the middle one
    // can go both ways.
    for (const State& state : {State{0, false, true}, State{1, true, true}, State{2, true, false}}) {
        form->lvwReport->setSelectedItem(state.selected);
        Q_EMIT form->lvwReport->itemClick(state.selected);
        EXPECT_EQ(form->cmdUp->isEnabled(), state.up) << state.selected;
        EXPECT_EQ(form->cmdDown->isEnabled(), state.down) << state.selected;
    }
    // Adding the columns set the flag, so it is cleared here; otherwise the check after the moves
    // could not tell whether moving sets it.
    s.reportChanged = false;
    form->lvwReport->setSelectedItem(1);
    form->cmdUp->click();
    EXPECT_EQ(columnLabels(), (QStringList{"two", "one", "three"}));
    EXPECT_EQ(form->lvwReport->selectedItem(), 0);
    EXPECT_EQ(form->lvwReport->subItemTag(0, 1), u"query of two");
    // The moved column stays selected and is now at the top, so Up goes off at once, without a
    // further click on the list.
    EXPECT_FALSE(form->cmdUp->isEnabled());
    form->cmdDown->click();
    EXPECT_EQ(columnLabels(), (QStringList{"one", "two", "three"}));
    EXPECT_FALSE(s.reportChanged) << "moving is no change";

    // A 65-character label is cut to 64 with a message.
    QString label(65, u'x');
    bool cancel = false;
    services.messageBoxes().queueAnswer(kAnswerOK);
    // The label and the cancel flag are passed by reference: the handler shortens the label in
    // place, 65 characters to 64, and leaves cancel false so that the edit is accepted in its cut
    // form.
    Q_EMIT form->lvwReport->afterLabelEdit(0, label, cancel);
    EXPECT_EQ(label.size(), 64);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(takeMessages(), QStringList{s.text(6030)});

    form->lvwReport->setSelectedItem(2);
    form->cmdRemove->click();
    EXPECT_TRUE(s.reportChanged);
    EXPECT_EQ(form->lvwReport->itemCount(), 2);
    // The selection is set again on each pass, so the loop does not depend on which row a removal
    // leaves selected.
    while (form->lvwReport->itemCount() > 0) {
        form->lvwReport->setSelectedItem(0);
        form->cmdRemove->click();
    }
    // Taking away the last column has to switch off running, saving and moving together, since all
    // of them need a column to work on.
    EXPECT_FALSE(form->cmdRun->isEnabled());
    EXPECT_FALSE(form->menuEntry(QStringLiteral("mnuFileSave"))->isEnabled());
    EXPECT_FALSE(form->cmdUp->isEnabled());
}

// The return value of save tells the caller how to go on: it is the answer to the prompt, or 0
// when nothing was asked. Cancel means that the caller must stop, whether it came from the prompt
// or from the file dialog after it.
TEST_P(MainWindowOnEngines, TheSavePromptOnEveryPath) {
    EXPECT_EQ(form->save(false, true), 0);
    EXPECT_TRUE(takeMessages().isEmpty());
    form->cmdAddCol->click();

    services.messageBoxes().queueAnswer(kAnswerCancel);
    EXPECT_EQ(form->save(true, true), kAnswerCancel);
    EXPECT_TRUE(s.reportChanged);

    // Yes on an untitled report: Save As, whose cancel answers 2 and keeps the change.
    services.messageBoxes().queueAnswer(kAnswerYes);
    services.fileOpen().cancel();
    EXPECT_EQ(form->save(true, true), kAnswerCancel);
    EXPECT_TRUE(s.reportChanged);
    // This has to be an ASSERT, because back() on an empty list of requests would be undefined
    // behaviour.
    ASSERT_FALSE(services.fileOpen().requests().empty());
    const ui::FileOpenRequest request = services.fileOpen().requests().back();
    EXPECT_EQ(request.fileName, s.text(11061));
    EXPECT_EQ(request.flags, 6);
    EXPECT_EQ(request.defaultExt, u"vlm");
    // A report that was never saved is offered the folder of the project file, with a closing
    // slash.
    EXPECT_EQ(request.initialFolder, QFileInfo(s.projectPath).absolutePath() + u'/');

    // Closing keeps the window when the prompt is cancelled.
    services.messageBoxes().queueAnswer(kAnswerCancel);
    // unload passes the refusal on: it returns false and the window stays loaded, so the unsaved
    // columns are still there.
    EXPECT_FALSE(form->unload());
    EXPECT_TRUE(form->isLoaded());

    services.messageBoxes().queueAnswer(kAnswerNo);
    EXPECT_EQ(form->save(true, true), kAnswerNo);
    // No gives the change up for good: the flag is cleared, and a following close would not ask
    // again about the same change.
    EXPECT_FALSE(s.reportChanged);

    // Yes with a name: written with the extension.
    s.reportChanged = true;
    // The name is given without an extension, so "weekly" has to reach the disk, the state, the
    // caption and the status line as "weekly.vlm".
    const QString path = folder() + QStringLiteral("/weekly");
    services.messageBoxes().queueAnswer(kAnswerYes);
    services.fileOpen().answer(path);
    EXPECT_EQ(form->save(true, true), kAnswerYes);
    EXPECT_FALSE(s.reportChanged);
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".vlm")));
    EXPECT_EQ(s.reportPath, path + QStringLiteral(".vlm"));
    EXPECT_TRUE(form->caption().contains(QStringLiteral("weekly.vlm")));
    EXPECT_EQ(form->statusText(), s.text(60019) + QStringLiteral("weekly.vlm"));
    // In the first free slot: an earlier engine's run of this test may hold the first.
    bool listed = false;
    for (int i = 1; i < kRecentFileItems; ++i) {
        const QAction* entry = form->menuEntry(QStringLiteral("mnuFileRecent%1").arg(i));
        listed = listed || (entry->isVisible() && entry->text().endsWith(path + QStringLiteral(".vlm")));
    }
    EXPECT_TRUE(listed);
    // The successful save cleared the flag, so the next call has nothing to ask and answers 0
    // again.
    EXPECT_EQ(form->save(false, true), 0);
}

// The extension is added only where it is missing: "kept.vlm" must not turn into "kept.vlm.vlm".
TEST_P(MainWindowOnEngines, SaveAsKeepsAGivenExtensionAndARefusedFolderChangesNothing) {
    form->cmdAddCol->click();
    const QString path = folder() + QStringLiteral("/kept.vlm");
    services.fileOpen().answer(path);
    form->saveReportAs();
    EXPECT_FALSE(form->notSaved());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".vlm")));

    // What the window shows after the good save is kept here, because a failed save must leave the
    // caption, the status line and the recent list naming the last report that was really written.
    const QString caption = form->caption();
    const QString status = form->statusText();
    const QString recent = form->menuEntry(QStringLiteral("mnuFileRecent1"))->text();
    s.reportChanged = true;
    services.fileOpen().answer(QStringLiteral("/no/such/folder/report.vlm"));
    services.messageBoxes().queueAnswer(kAnswerOK);
    form->saveReportAs();
    EXPECT_EQ(takeMessages(), QStringList{s.text(60016)});
    // The report still counts as unsaved after the failure, so a later close asks again and the
    // changes are not lost silently.
    EXPECT_TRUE(form->notSaved());
    EXPECT_TRUE(s.reportChanged);
    EXPECT_EQ(form->caption(), caption);
    EXPECT_EQ(form->statusText(), status);
    EXPECT_EQ(form->menuEntry(QStringLiteral("mnuFileRecent1"))->text(), recent);
}

TEST_P(MainWindowOnEngines, AReportSavedIsOpenedAgainAndARecentReportThatFailsKeepsTheRows) {
    stageFilter(QStringLiteral("Child"), QStringLiteral("CHILD > 0"));
    form->cmdAddCol->click();
    form->lvwReport->setItemText(0, QStringLiteral("Parents"));
    stageFilter(QStringLiteral("Create"), QStringLiteral("CHANGE CREATE"));
    form->cmdAddCol->click();
    // The requirements option belongs to the saved report as well: newReport switches it off, and
    // opening the file has to bring it back as details value 1.
    form->toggleShowRequirements();
    const QString path = folder() + QStringLiteral("/composed.vlm");
    services.fileOpen().answer(path);
    form->saveReportAs();
    ASSERT_TRUE(QFile::exists(path));

    form->newReport();
    EXPECT_EQ(form->lvwReport->itemCount(), 0);
    EXPECT_FALSE(form->showRequirementsChecked());
    services.fileOpen().answer(path);
    form->openReport();
    ASSERT_EQ(form->lvwReport->itemCount(), 2);
    EXPECT_EQ(form->lvwReport->itemText(0), u"Parents");
    // Only the end of the expression is compared, since its start holds the name of the base type,
    // which depends on the project.
    EXPECT_TRUE(form->lvwReport->subItem(1, 1).endsWith(QStringLiteral(" AND CHANGE CREATE")));
    EXPECT_EQ(form->detailsValue(), 1);
    EXPECT_TRUE(form->hasReportFile());
    EXPECT_TRUE(form->cmdRun->isEnabled());
    EXPECT_EQ(s.reportPath, path);

    // A recent report that cannot be loaded leaves the report as it was, marked changed after No.
    stageFilter(QStringLiteral("Child"), QStringLiteral("CHILD > 3"));
    QFile::remove(path);
    s.reportChanged = true;
    // Two questions come up in turn and the answers are used in that order: No for the save
    // prompt, then OK for the message that the report could not be loaded.
    services.messageBoxes().queueAnswer(kAnswerNo);
    services.messageBoxes().queueAnswer(kAnswerOK);
    form->openRecent(1);
    EXPECT_EQ(form->lvwReport->itemCount(), 2);
    // The staged filter has to survive too, so the query list still holds the base row and "CHILD
    // > 3". The load must therefore fail before anything in the window is cleared.
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->subItem(1, 1), u"CHILD > 3");
    EXPECT_TRUE(s.reportChanged);
}

TEST_P(MainWindowOnEngines, ARecentReportShowsItsFileNameOnly) {
    form->cmdAddCol->click();
    const QString path = folder() + QStringLiteral("/recent.vlm");
    // A file left by an earlier run would make the check after the save pass without anything
    // being written.
    QFile::remove(path);
    services.fileOpen().answer(path);
    form->saveReportAs();
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_TRUE(takeMessages().isEmpty());
    int entry = 1;
    // The report may sit in a later slot when other reports are listed already. Slots 1 to 3 are
    // compared by the end of their text, and slot 4 is taken when none of them matches.
    while (entry < 4 && !form->menuEntry(QStringLiteral("mnuFileRecent%1").arg(entry))->text().endsWith(path))
        ++entry;
    form->newReport();
    form->openRecent(entry);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(s.reportPath, path);
    EXPECT_EQ(s.reportTitle, u"recent.vlm");
    EXPECT_TRUE(form->caption().contains(QStringLiteral("recent.vlm")));
    // The path that was opened contains slashes, so a slash in the caption would mean that the
    // whole path got there instead of the file name.
    EXPECT_FALSE(form->caption().contains(QLatin1Char('/')));
}

TEST_P(MainWindowOnEngines, HelpAndTheApplicationsEvents) {
    // The record of help calls is emptied first, so the last call read below must come from this
    // test.
    services.help().clear();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &f1);
    ASSERT_FALSE(services.help().calls().isEmpty());
    EXPECT_EQ(services.help().calls().back().data, 1000);
    EXPECT_EQ(services.help().calls().back().command, 1);
    EXPECT_TRUE(services.help().calls().back().file.endsWith(s.text(11058)));
    form->helpContents();
    EXPECT_EQ(services.help().calls().back().command, 15);

    // The attributes are emptied so that a reload can be seen: action 3 leaves them empty, while
    // action 8 fetches them again.
    s.baseAttrs = {};
    form->applicationAction(3);
    EXPECT_FALSE(s.baseAttrs);
    form->applicationAction(8);
    EXPECT_TRUE(s.baseAttrs);
    // The event itself, raised by the application when a type's attributes change.
    s.baseAttrs = {};
    // Here action 8 takes the way through the project's application object instead of a direct
    // call, which shows that the window is really connected to its events.
    com::Ptr<com::Dispatchable> app = com::getProperty(*s.project, "Application").toObject();
    com::letProperty(*app, "EventRaiseEnabled", com::Variant(true));
    com::callMethod(*app, "PublishAction", 8, 0, QString(), com::Variant(), 0, 0);
    EXPECT_TRUE(s.baseAttrs);
}

TEST_P(MainWindowOnEngines, ARefreshThatBindsAnotherProjectResetsTheReportAfterThePrompt) {
    form->cmdAddCol->click();
    // This is a new application object around the same project. The refresh has to compare the
    // projects and not the application objects, or it would throw away a report that is still
    // valid.
    const auto sameDesktop = com::makeObject<repository::DesktopApplication>(com::Observer<repository::Project>(project.get()));
    s.guiApp = sameDesktop;
    s.reportChanged = false;
    form->refresh();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(form->lvwReport->itemCount(), 1) << "the same project keeps the report";

    const com::Ptr<repository::Project> partner = sample->openPartner();
    const auto otherDesktop = com::makeObject<repository::DesktopApplication>(com::Observer<repository::Project>(partner.get()));
    s.guiApp = otherDesktop;
    s.reportChanged = true;
    services.messageBoxes().queueAnswer(kAnswerCancel);
    form->refresh();
    EXPECT_EQ(takeMessages(), QStringList{s.text(res::kSaveChanges)});
    EXPECT_EQ(form->lvwReport->itemCount(), 1) << "a cancelled prompt changes nothing";

    // No answers the save prompt and OK closes the notice about the new project. The prompt must
    // come first, because the reset that follows clears the columns.
    services.messageBoxes().queueAnswer(kAnswerNo);
    services.messageBoxes().queueAnswer(kAnswerOK);
    form->refresh();
    EXPECT_EQ(takeMessages(), (QStringList{s.text(res::kSaveChanges), s.text(res::kProjectSwitched)}));
    EXPECT_EQ(s.projectPath, com::getProperty(*partner, "VLSFilepath").toString());
    EXPECT_EQ(form->lvwReport->itemCount(), 0);
    ASSERT_EQ(form->lvwQuery->itemCount(), 1);
    // The combo now lists the types of the partner project, and the base is its first type again,
    // as in a freshly opened window.
    EXPECT_EQ(form->lvwQuery->subItem(0, 1), s.text(res::kBaseExpression) + form->cboViews->list(1));
    EXPECT_FALSE(form->cmdRun->isEnabled());
}

// The environment variable chooses the folder for the pictures; when it is unset or empty they go
// to the folder of the test process. The folder is created here, so callers can write to the path
// at once.
QString picturePath(const QString& name) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

TEST_P(MainWindowOnEngines, Pictures) {
    form->show();
    const QString empty = picturePath(QStringLiteral("metrics-main-empty.png"));
    ASSERT_TRUE(ui::testing::Harness::screenshot(*form, empty));
    stageFilter(QStringLiteral("Child"), QStringLiteral("CHILD > 0"));
    form->cmdAddCol->click();
    form->lvwReport->setItemText(0, QStringLiteral("Parents"));
    stageFilter(QStringLiteral("Create"), QStringLiteral("CHANGE CREATE"));
    form->cmdAddCol->click();
    form->lvwReport->setItemText(1, QStringLiteral("New requirements"));
    // This filter is left staged on purpose of the picture: it shows a filled query list together
    // with two finished columns.
    stageFilter(QStringLiteral("Change Attribute"), QStringLiteral("CHANGE \"Priority\" IN [High]"));
    const QString composed = picturePath(QStringLiteral("metrics-main-composed.png"));
    ASSERT_TRUE(ui::testing::Harness::screenshot(*form, composed));
    // An image that cannot be loaded has width 0, so the bound fails for a missing or broken
    // picture as well as for a window drawn too small.
    for (const QString& path : {empty, composed})
        EXPECT_GT(QImage(path).width(), 300) << path.toStdString();
}

// The help path comes upper-cased; the file on the disk is found whatever the case of its names.
TEST(HelpFile, IsFoundWhateverTheCaseOfItsPath) {
    const QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // The results are compared as plain text, so links in the temporary path are resolved first;
    // otherwise the same file could come back under another spelling.
    const QString root = QDir(temporary.path()).canonicalPath();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Veltra/Help")));
    const QString file = root + QStringLiteral("/Veltra/Help/vlmetrics.hlp");
    QFile help(file);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    // Every part of the path is matched, even the temporary folder's own names in the first case,
    // and backslashes count as separators. A closing slash is dropped. When a part is not found,
    // as with OTHER.HLP, the path comes back exactly as asked and not half corrected.
    const struct {
        QString asked;
        QString found;
    } cases[] = {
        {file.toUpper(), file},
        {root + QStringLiteral("/VELTRA/HELP/VLMETRICS.HLP"), file},
        {root + QStringLiteral("\\veltra\\HELP\\VlMetrics.Hlp"), file},
        {file, file},
        {root + QStringLiteral("/Veltra/HELP/"), root + QStringLiteral("/Veltra/Help")},
        {root + QStringLiteral("/VELTRA/HELP/OTHER.HLP"), root + QStringLiteral("/VELTRA/HELP/OTHER.HLP")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathInAnyCase(c.asked), c.found) << c.asked.toStdString();
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

TEST_P(MainWindowOnEngines, TheWindowHelpers) {
    // A percent sign is added just at an end that lacks one, so "%abc" gains one and "%a%" none.
    // The empty text and a single "%" stay as they are.
    for (const auto& [text, expected] : std::vector<std::pair<QString, QString>>{
             {"", ""}, {"%", "%"}, {"abc", "%abc%"}, {"%abc", "%abc%"}, {"abc%", "%abc%"}, {"%a%", "%a%"}})
        EXPECT_EQ(AddWildcards(text), expected) << text.toStdString();
    // The minor number is padded to two digits and the last to four, so 4, 10, 12 reads
    // "4.10.0012"; the value 1000 fills its four places without padding.
    for (const auto& [version, expected] : std::vector<std::pair<ProgramVersion, QString>>{
             {{4, 0, 0}, "4.00.0000"}, {{4, 10, 12}, "4.10.0012"}, {{1, 9, 999}, "1.09.0999"}, {{2, 12, 1000}, "2.12.1000"}})
        EXPECT_EQ(GetVersionText(s, version), expected);

    ui::ComboBox combo;
    FillAttributeCombo(s, combo);
    ASSERT_GT(combo.listCount(), 0);
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_GT(combo.itemData(0), 0);
    // Filling again without attributes has to empty the combo, so entries of an earlier base
    // cannot be picked.
    s.baseAttrs = {};
    FillAttributeCombo(s, combo);
    EXPECT_EQ(combo.listCount(), 0);
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

TEST_P(MainWindowOnEngines, TheAboutBoxShowsTheTitleAndVersion) {
    bool shown = false;
    // showAbout does not return while the box is open, so the checks run from the signal sent
    // while a form waits. The cast relies on the about box being the form that waits here.
    const auto connection = QObject::connect(&ui::FormEvents::instance(), &ui::FormEvents::waiting, &ui::FormEvents::instance(),
                                             [&](ui::Form* f) {
        shown = true;
        auto& about = static_cast<FrmAbout&>(*f);
        EXPECT_EQ(about.caption(), s.text(7000));
        EXPECT_EQ(about.lblVersion->text(), s.title() + s.text(50503) + GetVersionText(s));
        EXPECT_TRUE(ui::testing::Harness::screenshot(about, picturePath(QStringLiteral("metrics-about.png"))));
        // Closing the box ends the wait; without this line showAbout would never return.
        about.unload();
    });
    form->showAbout();
    // The handler refers to a local variable of this test while the sender lives on, so it must be
    // disconnected before the test ends.
    QObject::disconnect(connection);
    EXPECT_TRUE(shown);
}


// The tests further down run on both engines too: googletest joins parameters and test bodies when
// the program starts, whatever their order in the source.
VL_METRICS_ON_BOTH_ENGINES(MainWindowOnEngines);

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

// Every control of a loaded window carries the resource library's font at 9 points.
TEST_P(MainWindowOnEngines, TheFormFontIsTheResourceLibrarysAtNinePoints) {
    const QString family = com::callMethod(*s.resource, "GetFontName").toString();
    ASSERT_FALSE(family.isEmpty());
    for (QObject* control : form->controls()) {
        // The list of controls may hold objects that are not widgets and have no font; the cast
        // gives null for them and they are passed over.
        if (const auto* widget = qobject_cast<QWidget*>(control)) {
            EXPECT_EQ(widget->font().family(), family) << widget->objectName().toStdString();
            EXPECT_EQ(widget->font().pointSizeF(), 9) << widget->objectName().toStdString();
        }
    }
}

// A report put together in the main window (the first type as base, three filters, two columns,
// weekly ticks over the year), saved, opened again and run from its button: the workbook the spreadsheet saves
// holds the counts of three text changes in this week, read back from the file and by the office
// suite.
TEST_P(MainWindowOnEngines, AComposedReportSavedReopenedAndRunGivesItsCountsInTheWorkbook) {
    office::resetExcelEnvironment();
    const com::Ptr<repository::Requirement> r = editableRequirement(*sample, project, QStringLiteral("FEAT"));
    ASSERT_TRUE(r);
    // Each save with a new text counts as one text change. Three of them satisfy both "> 0" and ">
    // 2", so the two columns must show the same count of 3.
    for (int i = 0; i < 3; ++i) {
        r->setText(QStringLiteral("Composed report text %1").arg(i));
        r->save();
    }
    stageFilter(QStringLiteral("Text"), QStringLiteral("CHANGE TEXT > 0"));
    form->cmdAddCol->click();
    stageFilter(QStringLiteral("Big text"), QStringLiteral("CHANGE TEXT > 2"));
    form->cmdAddCol->click();
    // This third filter is staged but never added as a column, so the report keeps two columns.
    stageFilter(QStringLiteral("Create"), QStringLiteral("CHANGE CREATE"));
    ASSERT_EQ(form->lvwReport->itemCount(), 2);
    s.relativeInterval = true;
    s.relativePeriod = 4;  // the year up to today
    s.ticksValue = 1;
    s.ticks = true;
    s.tickSize = 1;
    s.dailyTicks = false;
    const QString report = folder() + QStringLiteral("/weekly text changes.vlm");
    services.fileOpen().answer(report);
    form->saveReportAs();
    ASSERT_TRUE(QFile::exists(report));

    form->newReport();
    ASSERT_EQ(form->lvwReport->itemCount(), 0);
    services.fileOpen().answer(report);
    form->openReport();
    ASSERT_EQ(form->lvwReport->itemCount(), 2);
    EXPECT_TRUE(s.ticks);
    s.saveWorkbook = true;
    s.savePath = pathInTestFolder(QStringLiteral("composed.xlsx"));
    // An old workbook is removed first, so the file read below can only come from this run.
    QFile::remove(s.savePath);
    form->runFromButton();
    takeMessages();

    const office::XlsxWorkbook book = office::readXlsx(s.savePath);
    const office::XlsxSheet* main = book.sheet(s.text(res::kMainSheet));
    ASSERT_TRUE(main) << s.savePath.toStdString();
    EXPECT_EQ(main->cells.at({1, 2}).toString(), form->lvwReport->itemText(0));
    int32_t lastRow = 2;
    // Row 1 holds the headers and column 1 the ticks. The walk goes down column 1 to its last
    // filled cell, which is the current week.
    while (main->cells.count({lastRow + 1, 1}))
        ++lastRow;
    ASSERT_GT(lastRow, 2) << "weekly rows";
    // A missing cell gives -1 and not 0, so the check of the earlier weeks demands that a zero was
    // really written.
    const auto value = [](const office::XlsxSheet& sheet, int32_t row, int32_t col) {
        const auto it = sheet.cells.find({row, col});
        return it == sheet.cells.end() ? -1.0 : it->second.toDouble();
    };
    EXPECT_EQ(value(*main, lastRow, 2), 3);  // three text changes in this week
    EXPECT_EQ(value(*main, lastRow, 3), 3);
    for (int32_t row = 2; row < lastRow; ++row)
        EXPECT_EQ(value(*main, row, 2), 0) << row;

    // The office suite loads the workbook and saves it anew, which shows that another program
    // reads the same counts from it and not just the project's own reader.
    const office::XlsxWorkbook suite =
        office::readXlsx(testing_env::convertWithOfficeSuite(s.savePath, QStringLiteral("xlsx"), QFileInfo(report).path()));
    const office::XlsxSheet* suiteMain = suite.sheet(s.text(res::kMainSheet));
    ASSERT_TRUE(suiteMain);
    EXPECT_EQ(value(*suiteMain, lastRow, 2), 3);
    EXPECT_EQ(value(*suiteMain, lastRow, 3), 3);
}

}  // namespace
}  // namespace metrics::testing
