// The filter type chooser and the filter dialogs: their expressions from tables of choices,
// each read back by the engine's parser, their refusals, and the rows they add.
#include "childcountexpression.h"
#include "attchangeexpression.h"
#include "frmattchanges.h"
#include "ui/datetimepicker.h"
#include "frmattcounts.h"
#include "frmtextchange.h"
#include "ui/optionbutton.h"
#include "valuepanes.h"
#include "frmchildcount.h"
#include "frmnewfilter.h"
#include "loadedfilterdialogs.h"
#include "frmparentchange.h"
#include "frmtracechange.h"
#include "parentexpression.h"
#include "traceexpression.h"
#include "mainwindowfixture.h"

#include "filterparser.h"
#include "metricstexts.h"
#include "reqfilter.h"

#include "testing/testenvironment.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/formevents.h"
#include "ui/listbox.h"
#include "ui/checkbox.h"
#include "ui/listview.h"
#include "ui/textbox.h"
#include "ui/testing/labelfit.h"
#include "com/callermistakes.h"
#include "com/dispatch.h"
#include "repository/model/attrvalue.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"

#include <QDir>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QImage>

#include <functional>

namespace metrics::testing {
namespace {

// Drives the real main window and its modal forms. A test hands over a step, which is run from the
// signal a form sends when it starts to wait, because the click that opened the form does not
// return until the form is done.
class FilterDialogs : public MainWindowOnEngines {
protected:
    // Runs `step` on each form that waits modally (the chooser, then its dialog).
    void whileModal(std::function<void(ui::Form&)> step) {
        // The step stays connected until m_connection is disconnected. A second call overwrites
        // the handle, so the earlier connection must be dropped first or both steps would run.
        m_connection = QObject::connect(&ui::FormEvents::instance(), &ui::FormEvents::waiting, &ui::FormEvents::instance(),
                                        [step](ui::Form* form) { step(*form); });
    }
    void TearDown() override {
        // A failed ASSERT can leave a test before it disconnects. The step may hold references to
        // that test's locals, so it is dropped before the window is torn down.
        QObject::disconnect(m_connection);
        MainWindow::TearDown();
    }
    // The texts keep the list's order, so a position found in them is also the list index to
    // select.
    QStringList entries(const FrmNewFilter& chooser) {
        QStringList texts;
        for (int i = 0; i < chooser.lstFilters->listCount(); ++i)
            texts << chooser.lstFilters->list(i);
        return texts;
    }
    // Chooses the kind in the chooser (which the main window's New Filter shows) and presses OK.
    void choose(int32_t textId, std::function<void(ui::Form&)> inDialog = {}) {
        // One handler serves both forms. The first signal comes from the chooser, where the kind
        // is selected by its text and OK is pressed; a later one comes from the dialog and runs
        // the test's own step. A kind that is not offered gives index -1, so nothing would be
        // selected.
        whileModal([this, textId, inDialog](ui::Form& form) {
            if (form.objectName() == u"frmNewFilter") {
                auto& chooser = static_cast<FrmNewFilter&>(form);
                chooser.lstFilters->setListIndex(int(entries(chooser).indexOf(s.text(textId))));
                chooser.ok();
            } else if (inDialog) {
                inDialog(form);
            }
        });
        // The click returns after the modal forms have closed. That is why the steps may capture
        // locals by reference, and why tests check the added rows after `choose` and not inside
        // it.
        form->cmdNew->click();
        QObject::disconnect(m_connection);
    }
    // Held by the fixture and not by a local, so that TearDown can reach it.
    QMetaObject::Connection m_connection;
};

TEST_P(FilterDialogs, ChildCountExpressionsReadBackAsChosen) {
    const QString between = s.text(10004);
    const QString outside = s.text(10005);
    struct Case {
        QString op, first, second, expression, low, high;
    };
    // The range cases check ordering. 10 and 9 must come out as 9 and 10, which a text comparison
    // would get wrong. In the last case " 4" moves behind 3 and keeps its leading blank, hence the
    // two blanks before the 4.
    const std::vector<Case> cases = {
        {">", "0", "", "CHILD > 0", "0", ""},
        {"<=", "-1", "", "CHILD <= -1", "-1", ""},
        {between, "10", "9", "CHILD " + between + " 9 and 10", "9", "10"},
        {between, "2", "7", "CHILD " + between + " 2 and 7", "2", "7"},
        {outside, " 4", "3", "CHILD " + outside + " 3 and  4", "3", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const auto result = childCountExpression(s, {c.op, c.first, c.second});
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), c.expression);
        // The parser gets a complete expression with a base in front, so entry 0 is the base and
        // entry 1 is the filter under test.
        const ReqFilters filters = ParseFilterExpression(s, QStringLiteral("BASE = <FEAT> requirements AND ") + c.expression);
        ASSERT_EQ(filters.size(), 2u);
        EXPECT_EQ(filters[1].FilterType, s.text(11045));
        EXPECT_EQ(filters[1].BOperator, c.op);
        // The blank typed in " 4" may survive parsing, so the values are trimmed before they are
        // compared.
        EXPECT_EQ(filters[1].AVal1.trimmed(), c.low);
        EXPECT_EQ(filters[1].AVal2.trimmed(), c.high);
    }
    struct Refused {
        QString op, first, second;
        int32_t message;
        int box;
    };
    // The last two cases fix the order of checks: equal bounds are refused at the second box after
    // both have passed as numbers, while an empty first box is refused as not numeric even though
    // the second is fine.
    for (const Refused& r : std::vector<Refused>{{">", "many", "", 6000, 1},
                                                 {between, "1", "x", 6000, 2},
                                                 {between, "5", "5", 6003, 2},
                                                 {between, "", "5", 6000, 1}}) {
        const auto result = childCountExpression(s, {r.op, r.first, r.second});
        ASSERT_TRUE(std::holds_alternative<Refusal>(result)) << r.first.toStdString();
        EXPECT_EQ(std::get<Refusal>(result).message, r.message);
        EXPECT_EQ(std::get<Refusal>(result).box, r.box);
    }
}

// The offered kinds follow the base chosen in the main window. A base type offers seven kinds in a
// fixed order, and the first view, all types, only two. The chooser is hidden and shown again
// around the change so that the new list is the one checked.
TEST_P(FilterDialogs, TheChooserOffersTheKindsOfTheBase) {
    FrmNewFilter& chooser = form->newFilter();
    chooser.show();
    EXPECT_EQ(entries(chooser), (QStringList{s.text(12003), s.text(12006), s.text(12005), s.text(12008), s.text(12010),
                                             s.text(12009), s.text(12007)}));
    chooser.hide();
    form->cboViews->setListIndex(0);
    chooser.show();
    EXPECT_EQ(entries(chooser), (QStringList{s.text(12001), s.text(12002)}));
    EXPECT_EQ(chooser.lstFilters->listIndex(), 0);
    chooser.hide();
}

// The creation kind needs no further input, so OK adds the row at once. Choosing it twice adds two
// rows: with the base row at index 0 the list holds three, and duplicates are accepted.
TEST_P(FilterDialogs, CreationAddsItsRowWithoutADialogAndAttributeKindsNeedAttributes) {
    choose(12010);
    choose(12010);
    ASSERT_EQ(form->lvwQuery->itemCount(), 3);
    EXPECT_EQ(form->lvwQuery->itemText(2), u"Create");
    EXPECT_EQ(form->lvwQuery->subItem(2, 1), u"CHANGE CREATE");
    EXPECT_TRUE(form->cmdDelFilter->isEnabled());
    EXPECT_FALSE(form->newFilter().isVisible());

    // Without attributes an attribute kind cannot be built, so OK must refuse it with message
    // 6031. The answer is queued beforehand because the message box takes it while `ok` is
    // running.
    s.baseAttrs = {};
    services.messageBoxes().queueAnswer(kAnswerOK);
    FrmNewFilter& chooser = form->newFilter();
    // The chooser is shown directly here and not through the New Filter button, since it is
    // expected to stay open and the test has to go on past that.
    chooser.show();
    chooser.lstFilters->setListIndex(int(entries(chooser).indexOf(s.text(12006))));
    chooser.ok();
    EXPECT_EQ(takeMessages(), QStringList{s.text(6031)});
    EXPECT_TRUE(chooser.isVisible()) << "the chooser stays open";
    chooser.hide();
    EXPECT_EQ(form->lvwQuery->itemCount(), 3);
}

// Follows one dialog through its default state, a refused choice, a corrected one and a second
// opening after the base has changed.
TEST_P(FilterDialogs, TheChildCountDialogAddsItsRowAndKeepsItsChoices) {
    const QString between = s.text(10004);
    choose(12005, [&](ui::Form& dialog) {
        auto& child = static_cast<FrmChildCount&>(dialog);
        EXPECT_EQ(child.txtNum1->text(), u"0");
        EXPECT_FALSE(child.txtNum2->isVisible());
        EXPECT_TRUE(child.cmdAddFilter->isEnabled());
        // Switching to a range shows the second box, which is still empty, so the add button must
        // go off although the first box holds 0.
        child.cboOperator->setListIndex(child.cboOperator->findText(between));
        EXPECT_TRUE(child.txtNum2->isVisible());
        EXPECT_FALSE(child.cmdAddFilter->isEnabled());
        // Equal bounds count as filled boxes and leave the button enabled. The refusal comes only
        // when the filter is built, and the dialog must stay open so that the value can be
        // corrected.
        child.txtNum1->setText(QStringLiteral("5"));
        child.txtNum2->setText(QStringLiteral("5"));
        services.messageBoxes().queueAnswer(kAnswerOK);
        child.addFilter();
        EXPECT_EQ(takeMessages(), QStringList{s.text(6003)});
        EXPECT_TRUE(child.isVisible());
        child.txtNum2->setText(QStringLiteral("3"));
        // Pictures go to the folder named by VL_SCREENSHOT_DIR, or to the process folder when the
        // variable is unset or empty.
        const QString picture = QDir(qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                                                        : qEnvironmentVariable("VL_SCREENSHOT_DIR"))
                                    .filePath(QStringLiteral("metrics-child-count.png"));
        EXPECT_TRUE(ui::testing::Harness::screenshot(child, picture));
        child.cmdAddFilter->click();
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->itemText(1), u"Child Count");
    // The boxes held 5 and 3, and the row shows them in ascending order.
    EXPECT_EQ(form->lvwQuery->subItem(1, 1), "CHILD " + between + " 3 and 5");
    // The tag is where attribute counts keep their query text; a child count has none.
    EXPECT_TRUE(form->lvwQuery->subItemTag(1, 1).isEmpty());
    ASSERT_TRUE(form->filterDialogs().childCount());
    // Adding the filter hides the dialog but keeps the object, which is what lets it remember its
    // choices.
    EXPECT_FALSE(form->filterDialogs().childCount()->isVisible());

    // Shown again: the choices last used; the base changing leaves it loaded.
    services.messageBoxes().queueAnswer(kAnswerYes);
    form->cboViews->setListIndex(2);
    choose(12005, [&](ui::Form& dialog) {
        auto& child = static_cast<FrmChildCount&>(dialog);
        // The first box still shows 5, as typed, because the bounds were swapped only in the text
        // that was built.
        EXPECT_EQ(child.txtNum1->text(), u"5");
        EXPECT_EQ(child.cboOperator->text(), between);
        child.unload();
    });
    // The base change removed the earlier row and unloading the dialog adds none, so only the base
    // row is left.
    EXPECT_EQ(form->lvwQuery->itemCount(), 1);
}

// Takes the chooser once for a requirement type and once for all types. Reading the files back as
// images shows that real pictures were written and not merely that the calls succeeded.
TEST_P(FilterDialogs, ThePicturesOfTheChooser) {
    FrmNewFilter& chooser = form->newFilter();
    chooser.show();
    const QString folder = qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                                           : qEnvironmentVariable("VL_SCREENSHOT_DIR");
    const QString typeBase = QDir(folder).filePath(QStringLiteral("metrics-new-filter-type.png"));
    ASSERT_TRUE(ui::testing::Harness::screenshot(chooser, typeBase));
    chooser.hide();
    form->cboViews->setListIndex(0);
    chooser.show();
    const QString allTypes = QDir(folder).filePath(QStringLiteral("metrics-new-filter-all-types.png"));
    ASSERT_TRUE(ui::testing::Harness::screenshot(chooser, allTypes));
    chooser.hide();
    for (const QString& path : {typeBase, allTypes})
        EXPECT_FALSE(QImage(path).isNull());
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

// The four flags of a choice are trace-to, trace-from, added and removed, in that order. Each
// expression is built, compared with the expected text and parsed again.
TEST_P(FilterDialogs, TraceChangeExpressionsReadBackAsChosen) {
    const QString between = s.text(16010);
    struct Case {
        TraceChoice choice;
        QString expression, trace, action, bracket, op, score1, score2;
    };
    // The parser has its own words for the actions: Added is read back as Created and Removed as
    // Deleted. An empty type name is kept, giving [, UC]. Unlike child counts, the bounds stay as
    // typed, so 5 and 2 is not turned round.
    const std::vector<Case> cases = {
        {{false, true, false, true, {"SR", "TC"}, ">", "0", ""}, "CHANGE TRACEFROM [SR, TC] Removed IFCHANGED > 0", "TRACEFROM",
         "Deleted", "SR, TC", ">", "0", ""},
        {{true, true, true, true, {"FEAT"}, ">=", "1", ""}, "CHANGE TRACETO OR TRACEFROM [FEAT] Added OR Removed IFCHANGED >= 1",
         "TRACETO OR TRACEFROM", "Created Or Deleted", "FEAT", ">=", "1", ""},
        {{true, false, true, false, {"", "UC"}, between, "5", "2"}, "CHANGE TRACETO [, UC] Added IFCHANGED " + between + " 5 and 2",
         "TRACETO", "Created", ", UC", between, "5", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const auto result = traceChangeExpression(s, c.choice);
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), c.expression);
        const ReqFilters filters = ParseFilterExpression(s, QStringLiteral("BASE = <FEAT> requirements AND ") + c.expression);
        ASSERT_EQ(filters.size(), 2u);
        EXPECT_EQ(filters[1].FilterType, s.text(11043));
        EXPECT_EQ(filters[1].Trace, c.trace);
        EXPECT_EQ(filters[1].Action, c.action);
        // The whole bracket comes back as one list entry, commas included.
        EXPECT_EQ(filters[1].BList, QStringList{c.bracket});
        EXPECT_EQ(filters[1].ScoreOperator, c.op);
        EXPECT_EQ(filters[1].Score1, c.score1);
        EXPECT_EQ(filters[1].Score2, c.score2);
    }
    struct Refused {
        TraceChoice choice;
        int32_t message;
        int box;
    };
    // The first case has neither an action nor a type and still gets 6016, so the flags are
    // checked before the types. The count is looked at last, and only its refusals name a box.
    for (const Refused& r : std::vector<Refused>{{{true, false, false, false, {}, ">", "0", ""}, 6016, 0},
                                                 {{false, false, true, false, {"SR"}, ">", "0", ""}, 6016, 0},
                                                 {{true, false, true, false, {}, ">", "0", ""}, 6015, 0},
                                                 {{true, false, true, false, {"SR"}, ">", "x", ""}, 6000, 1},
                                                 {{true, false, true, false, {"SR"}, between, "1", ""}, 6000, 2}}) {
        const auto result = traceChangeExpression(s, r.choice);
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        EXPECT_EQ(std::get<Refusal>(result).message, r.message);
        EXPECT_EQ(std::get<Refusal>(result).box, r.box);
    }
}

// Also checks what outlives the dialog: the trace dialog lists types and not things of the base,
// so a base change must leave it loaded with its choices.
TEST_P(FilterDialogs, TheTraceChangeDialogAddsItsRowFromTheTypesInListOrder) {
    choose(12007, [&](ui::Form& dialog) {
        auto& trace = static_cast<FrmTraceChange&>(dialog);
        ASSERT_GE(trace.lstTrace->listCount(), 2);
        EXPECT_TRUE(trace.lstTrace->list(0).contains(u'\t'));
        // Nothing is ticked yet, so the first attempt has to be refused with 6016 and leave the
        // dialog usable for the steps that follow.
        services.messageBoxes().queueAnswer(kAnswerOK);
        trace.addFilter();
        EXPECT_EQ(takeMessages(), QStringList{s.text(6016)});
        trace.chkTraceTo->setValue(1);
        trace.chkAdded->setValue(1);
        // Selected in reverse, second entry before first, to set the order of selection apart from
        // the order of the list.
        trace.lstTrace->setSelected(1, true);
        trace.lstTrace->setSelected(0, true);
        const QString folder = qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                                               : qEnvironmentVariable("VL_SCREENSHOT_DIR");
        EXPECT_TRUE(ui::testing::Harness::screenshot(trace, QDir(folder).filePath(QStringLiteral("metrics-trace-change.png"))));
        trace.addFilter();
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->itemText(1), u"Traceability Change");
    const QString expression = form->lvwQuery->subItem(1, 1);
    EXPECT_TRUE(expression.startsWith(QStringLiteral("CHANGE TRACETO [")));
    // The count was not touched, so the row ends with the default condition, > 0.
    EXPECT_TRUE(expression.endsWith(QStringLiteral("] Added IFCHANGED > 0")));
    // A base change leaves it loaded with its choices.
    services.messageBoxes().queueAnswer(kAnswerYes);
    form->cboViews->setListIndex(2);
    ASSERT_TRUE(form->filterDialogs().traceChange());
    EXPECT_TRUE(form->filterDialogs().traceChange()->isLoaded());
    EXPECT_EQ(form->filterDialogs().traceChange()->chkAdded->value(), 1);

    // Cancel in the chooser unloads the chooser only: the dialog opens with the last choices.
    whileModal([](ui::Form& chooser) { chooser.findChild<ui::CommandButton*>(QStringLiteral("cmdCancel"))->click(); });
    // `choose` presses OK in the chooser, so cancelling needs its own step, connected just before
    // this click and dropped right after it.
    form->cmdNew->click();
    QObject::disconnect(m_connection);
    EXPECT_FALSE(form->newFilter().isVisible());
    // Comparing addresses later shows that the same form object is reused, not a new one filled
    // with equal values.
    const FrmTraceChange* kept = form->filterDialogs().traceChange();
    choose(12007, [&](ui::Form& dialog) {
        auto& trace = static_cast<FrmTraceChange&>(dialog);
        EXPECT_EQ(&trace, kept);
        EXPECT_EQ(trace.chkTraceTo->value(), 1);
        EXPECT_EQ(trace.chkAdded->value(), 1);
        EXPECT_EQ(trace.lstTrace->selCount(), 2);
        trace.unload();
    });
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

// Former parents come back in BList and new parents in AList, each as a single joined entry. FEAT2
// stands on both sides in the second case, which is allowed.
TEST_P(FilterDialogs, ParentChangeExpressionsReadBackAsChosen) {
    const QString between = s.text(13013);
    struct Case {
        ParentChoice choice;
        QString expression;
    };
    const std::vector<Case> cases = {
        {{{kNoParentName}, {"FEAT1"}, ">", "0", ""}, "CHANGE PARENT IN [<no parent>] TO PARENT IN [FEAT1] IFCHANGED > 0"},
        {{{kNoParentName, "FEAT1", "FEAT2"}, {"FEAT2"}, between, "1", "3"},
         "CHANGE PARENT IN [<no parent>, FEAT1, FEAT2] TO PARENT IN [FEAT2] IFCHANGED " + between + " 1 and 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const auto result = parentChangeExpression(s, c.choice);
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), c.expression);
        const ReqFilters filters = ParseFilterExpression(s, QStringLiteral("BASE = <FEAT> requirements AND ") + c.expression);
        ASSERT_EQ(filters.size(), 2u);
        EXPECT_EQ(filters[1].FilterType, s.text(11041));
        EXPECT_EQ(filters[1].BList, QStringList{c.choice.formerParents.join(", ")});
        EXPECT_EQ(filters[1].AList, QStringList{c.choice.newParents.join(", ")});
        EXPECT_EQ(filters[1].ScoreOperator, c.choice.op);
        EXPECT_EQ(filters[1].Score1, c.choice.first);
        EXPECT_EQ(filters[1].Score2, c.choice.second);
    }
    // Either side may be the empty one, and both give 6015 without a box. The count refusals
    // follow with boxes 1 and 2.
    for (const auto& [choice, message, box] : std::vector<std::tuple<ParentChoice, int32_t, int>>{
             {{{}, {"FEAT1"}, ">", "0", ""}, 6015, 0},
             {{{"FEAT1"}, {}, ">", "0", ""}, 6015, 0},
             {{{"FEAT1"}, {"FEAT2"}, ">", "some", ""}, 6000, 1},
             {{{"FEAT1"}, {"FEAT2"}, between, "1", ""}, 6000, 2}}) {
        const auto result = parentChangeExpression(s, choice);
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        EXPECT_EQ(std::get<Refusal>(result).message, message);
        EXPECT_EQ(std::get<Refusal>(result).box, box);
    }
}

// Both lists must offer the same entries, starting with the one for no parent, since a requirement
// can gain a parent as well as lose one.
TEST_P(FilterDialogs, TheParentChangeDialogListsTheBaseTypesRequirements) {
    choose(12008, [&](ui::Form& dialog) {
        auto& parent = static_cast<FrmParentChange&>(dialog);
        ASSERT_GE(parent.lstParent->listCount(), 2);
        EXPECT_EQ(parent.lstParent->list(0), s.text(13005));
        EXPECT_EQ(parent.lstAfterParent->listCount(), parent.lstParent->listCount());
        parent.lstParent->setSelected(0, true);
        parent.lstAfterParent->setSelected(1, true);
        const QString folder = qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                                               : qEnvironmentVariable("VL_SCREENSHOT_DIR");
        EXPECT_TRUE(ui::testing::Harness::screenshot(parent, QDir(folder).filePath(QStringLiteral("metrics-parent-change.png"))));
        parent.addFilter();
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->itemText(1), u"Parent Change");
    const QString expression = form->lvwQuery->subItem(1, 1);
    // The test knows only that a FEAT requirement is second in the list, so it checks the start
    // and end of the row and not the exact name.
    EXPECT_TRUE(expression.startsWith(QStringLiteral("CHANGE PARENT IN [<no parent>] TO PARENT IN [FEAT")));
    EXPECT_TRUE(expression.endsWith(QStringLiteral("] IFCHANGED > 0")));
    // A base change unloads it.
    services.messageBoxes().queueAnswer(kAnswerYes);
    form->cboViews->setListIndex(2);
    // The object is still there after the base change and only its loaded state is gone, so the
    // pointer can be used for the check.
    ASSERT_TRUE(form->filterDialogs().parentChange());
    EXPECT_FALSE(form->filterDialogs().parentChange()->isLoaded());
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

// Picks the first attribute of the dialog's combo whose pane is `pane`; false when none.
bool chooseAttribute(ui::ComboBox& combo, const ValuePanes& panes, ValuePane pane) {
    // Walks the combo in order and stops on the first match, leaving it selected. When nothing
    // matches, the last attribute stays selected, so a caller that goes on must choose again.
    for (int i = 0; i < combo.listCount(); ++i) {
        combo.setListIndex(i);
        // The click is raised explicitly so that the dialog reacts to the new index and switches
        // its pane before the pane is read.
        combo.click();
        if (panes.visiblePane() == pane)
            return true;
    }
    return false;
}

// Stores a value full of query syntax in one requirement and expects a filter on that value to
// find this requirement alone. A quote that ended the literal early would turn the rest of the
// value into query text.
TEST_P(FilterDialogs, AnAttributeCountValueSelectsExactlyItselfThroughTheQueryEngine) {
    const QString tricky = QStringLiteral("say \"hi\") or 1.Criteria(x");
    const com::Ptr<repository::Requirement> feat = project->getRequirement(sample->main().requirements.value("FEAT13"), 1);
    const com::Ptr<repository::AttrValue> owner = feat->attrValue(QStringLiteral("Owner"), 4);
    const QString ownerBefore = owner->text();
    owner->setText(tricky);
    // Saved so that the query, which runs through the project, can find the new value.
    feat->save();
    choose(12003, [&](ui::Form& dialog) {
        auto& counts = static_cast<FrmAttCounts&>(dialog);
        ASSERT_TRUE(chooseAttribute(*counts.cboAttribute, *counts.panes, ValuePane::Text));
        // The first text attribute need not be Owner, so Owner is selected by name, and
        // `attributeChosen` then makes the dialog take it over.
        counts.cboAttribute->setListIndex(counts.cboAttribute->findString(QStringLiteral("Owner")));
        counts.attributeChosen();
        // The equal operator compares the whole value. Pattern operators would add wildcards and
        // rewrite the box.
        counts.panes->cboOpText->setListIndex(counts.panes->cboOpText->findString(s.text(9022)));
        counts.panes->txtString->setText(tricky);
        // A focus event with the Tab reason stands in for the user tabbing into the box, which
        // must select the whole text.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(counts.panes->txtString->editor(), &focusIn);
        EXPECT_EQ(counts.panes->txtString->selLength(), tricky.size());
        counts.addFilter();
        // Equality leaves the typed text alone, so the box must be unchanged after the filter has
        // been added.
        EXPECT_EQ(counts.panes->txtString->text(), tricky);
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->itemText(1), u"Attribute Value Count");
    // The expression holds the value as typed, inner quote included; the escaping belongs to the
    // query in the row's tag.
    EXPECT_EQ(form->lvwQuery->subItem(1, 1), "\"Owner\" = \"" + tricky + "\"");
    EXPECT_TRUE(form->lvwQuery->subItemTag(1, 1).startsWith(QString::number(s.baseReqTypeKey) + QStringLiteral(".Criteria(")));
    // The column's query, as Add Column joins it to the base's.
    form->cmdAddCol->click();
    const QString query = form->lvwReport->subItemTag(form->lvwReport->itemCount() - 1, 1);
    const com::Ptr<com::Dispatchable> selected =
        com::callMethod(*s.project, "GetRequirements", query, 4, 34, 0, 1000, 2).toObject();
    // A count of one rules out both a query that finds nothing and one whose condition has fallen
    // open to the whole type.
    ASSERT_EQ(com::getProperty(*selected, "Count").toLong(), 1);
    const com::Ptr<com::Dispatchable> first = com::getProperty(*selected, "Item", 1, 3).toObject();
    EXPECT_EQ(com::getProperty(*first, "Key").toLong(), sample->main().requirements.value("FEAT13"));
    // The change was saved to the project, so the old value is put back and saved as well.
    owner->setText(ownerBefore);
    feat->save();
    // A base change unloads it.
    services.messageBoxes().queueAnswer(kAnswerYes);
    form->cboViews->setListIndex(2);
    ASSERT_TRUE(form->filterDialogs().attCounts());
    EXPECT_FALSE(form->filterDialogs().attCounts()->isLoaded());
}

TEST_P(FilterDialogs, AFailureWhileTheAttributeCountDialogLoadsShowsItsStepAndOpensEmpty) {
    // Requirement types stand where attributes are read: their items have no "Label".
    const com::Ptr<com::Dispatchable> attrs = s.baseAttrs;
    s.baseAttrs = com::getProperty(*s.project, "ReqTypes").toObject();
    // The missing property is provoked on purpose. The scope excuses failed lookups of Label and
    // counts them, so the test can tell the expected failure from others.
    com::ProbingScope probing(QStringLiteral("Label"));
    services.messageBoxes().queueAnswer(kAnswerOK);
    // The checks inside the step would be skipped silently if the dialog did not open. This flag
    // makes that a failure.
    bool opened = false;
    choose(12003, [&](ui::Form& dialog) {
        opened = true;
        EXPECT_EQ(static_cast<FrmAttCounts&>(dialog).cboAttribute->listCount(), 0);
        dialog.unload();
    });
    s.baseAttrs = attrs;
    EXPECT_TRUE(opened);
    // Exactly one lookup failed, so loading stopped at the first item and did not go on through
    // the rest.
    EXPECT_EQ(probing.excused(), 1);
    ASSERT_EQ(services.messageBoxes().shown().size(), 1u);
    EXPECT_EQ(services.messageBoxes().shown()[0].request.style & ui::msgbox::Exclamation, ui::msgbox::Exclamation);
    // The step number follows the error text directly, with no blank or line break between them.
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Object doesn't support this property or methodStep:0")});
}

// Covers the pattern operators, where three texts differ: the box and the expression show doubled
// quotes, while the query must still look for the single quote that was typed.
TEST_P(FilterDialogs, AnAttributeCountPatternDoublesItsQuotesInTheExpressionAndTheBox) {
    const QString typed = QStringLiteral("say \"hi");
    const QString doubled = QStringLiteral("say \"\"hi");
    const com::Ptr<repository::Requirement> feat = project->getRequirement(sample->main().requirements.value("FEAT13"), 1);
    const com::Ptr<repository::AttrValue> owner = feat->attrValue(QStringLiteral("Owner"), 4);
    const QString ownerBefore = owner->text();
    // The stored value becomes say "hi" there, which contains the typed text without being equal
    // to it, so only a pattern can match.
    owner->setText(typed + QStringLiteral("\" there"));
    feat->save();
    choose(12003, [&](ui::Form& dialog) {
        auto& counts = static_cast<FrmAttCounts&>(dialog);
        ASSERT_TRUE(chooseAttribute(*counts.cboAttribute, *counts.panes, ValuePane::Text));
        counts.cboAttribute->setListIndex(counts.cboAttribute->findString(QStringLiteral("Owner")));
        counts.attributeChosen();
        ui::ComboBox& ops = *counts.panes->cboOpText;
        // The loop does not stop at a match, so it ends on the last operator that is neither equal
        // nor not-equal, whatever its text is. The test reads that text back later.
        for (int i = 0; i < ops.listCount(); ++i) {
            if (ops.list(i) != s.text(9022) && ops.list(i) != s.text(9023))
                ops.setListIndex(i);
        }
        counts.panes->txtString->setText(typed);
        counts.addFilter();
        EXPECT_EQ(counts.panes->txtString->text(), doubled);
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    // The dialog is hidden but still loaded, so its combo still tells which operator the loop
    // settled on.
    const QString op = form->filterDialogs().attCounts()->panes->cboOpText->text();
    EXPECT_EQ(form->lvwQuery->subItem(1, 1), "\"Owner\" " + op + " \"%" + doubled + "%\"");
    // The query still finds the value as typed.
    form->cmdAddCol->click();
    const QString query = form->lvwReport->subItemTag(form->lvwReport->itemCount() - 1, 1);
    const com::Ptr<com::Dispatchable> selected =
        com::callMethod(*s.project, "GetRequirements", query, 4, 34, 0, 1000, 2).toObject();
    // A query built from the doubled text would look for two quotes in a row and find nothing.
    ASSERT_EQ(com::getProperty(*selected, "Count").toLong(), 1);
    const com::Ptr<com::Dispatchable> first = com::getProperty(*selected, "Item", 1, 3).toObject();
    EXPECT_EQ(com::getProperty(*first, "Key").toLong(), sample->main().requirements.value("FEAT13"));
    owner->setText(ownerBefore);
    feat->save();
}

// Covers the list pane and the reaction to application actions: code 8 reloads the dialog and
// other codes leave it as it is.
TEST_P(FilterDialogs, TheAttributeCountDialogReloadsOnAction8AndKeepsItsChoices) {
    choose(12003, [&](ui::Form& dialog) {
        auto& counts = static_cast<FrmAttCounts&>(dialog);
        // Every label shows its whole text, on each value pane.
        for (const ValuePane pane : {ValuePane::Text, ValuePane::Number, ValuePane::Date, ValuePane::List}) {
            // A pane is checked only if some attribute uses it, so a project without, say, a date
            // attribute does not fail the test.
            if (chooseAttribute(*counts.cboAttribute, *counts.panes, pane)) {
                ui::testing::expectLabelsFit(counts);
            }
        }
        ASSERT_TRUE(chooseAttribute(*counts.cboAttribute, *counts.panes, ValuePane::List));
        // No value is selected yet, so adding must be refused with 6015 before the real choice is
        // made.
        services.messageBoxes().queueAnswer(kAnswerOK);
        counts.addFilter();
        EXPECT_EQ(takeMessages(), QStringList{s.text(6015)});
        counts.panes->lstValues->setSelected(0, true);
        counts.panes->lstValues->setSelected(1, true);
        const QString folder = qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                                               : qEnvironmentVariable("VL_SCREENSHOT_DIR");
        EXPECT_TRUE(ui::testing::Harness::screenshot(counts, QDir(folder).filePath(QStringLiteral("metrics-attribute-count.png"))));
        counts.addFilter();
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    const QString query = form->lvwQuery->subItemTag(1, 1);
    // The first entry of the list has key 0, and the query lists keys in the order of the values,
    // so 0 comes first and a second key follows.
    EXPECT_TRUE(query.contains(QStringLiteral(" in 0, ")));
    FrmAttCounts* counts = form->filterDialogs().attCounts();
    ASSERT_TRUE(counts && counts->isLoaded());
    const int chosen = counts->cboAttribute->listIndex();
    // Code 7 serves as the counter-check: the selection must stay. Code 8 then has to bring the
    // combo back to its first entry.
    counts->applicationAction(7);
    EXPECT_EQ(counts->cboAttribute->listIndex(), chosen);
    counts->applicationAction(8);
    EXPECT_EQ(counts->cboAttribute->listIndex(), 0);
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

// The attribute part belongs to an optional condition, so its combo stays disabled until the
// since-event box is ticked.
TEST_P(FilterDialogs, TheTextChangeDialogAddsItsSinceEventRowAndKeepsItsChoices) {
    choose(12009, [&](ui::Form& dialog) {
        auto& text = static_cast<FrmTextChange&>(dialog);
        EXPECT_EQ(text.txtNum1->text(), s.text(14025));
        EXPECT_FALSE(text.cboAttribute->isEnabled());
        text.chkSinceEvent->setValue(1);
        EXPECT_TRUE(text.cboAttribute->isEnabled());
        ASSERT_TRUE(chooseAttribute(*text.cboAttribute, *text.panes, ValuePane::List));
        // With the condition ticked a value is required, and adding without one gives 6015.
        services.messageBoxes().queueAnswer(kAnswerOK);
        text.addFilter();
        EXPECT_EQ(takeMessages(), QStringList{s.text(6015)});
        text.optWhileEvent->setValue(true);
        text.panes->lstValues->setSelected(1, true);
        text.panes->lstValues->setSelected(2, true);
        const QString folder = qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                                               : qEnvironmentVariable("VL_SCREENSHOT_DIR");
        EXPECT_TRUE(ui::testing::Harness::screenshot(text, QDir(folder).filePath(QStringLiteral("metrics-text-change.png"))));
        text.addFilter();
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->itemText(1), u"Text Change");
    const QString expression = form->lvwQuery->subItem(1, 1);
    EXPECT_TRUE(expression.startsWith(QStringLiteral("CHANGE TEXT > 1 WHILE \""))) << expression.toStdString();
    // Parsing the row back shows that WHILE was understood and that the two selected values arrive
    // as two separate entries.
    const ReqFilters filters = ParseFilterExpression(s, QStringLiteral("BASE = <FEAT> requirements AND ") + expression);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1].SinceEvent, u"WHILE");
    EXPECT_EQ(filters[1].AList.size(), 2);
    // The pointer is used to the end of the test, past the base change, because unloading does not
    // destroy the form.
    FrmTextChange* text = form->filterDialogs().textChange();
    ASSERT_TRUE(text && text->isLoaded());
    EXPECT_EQ(text->chkSinceEvent->value(), 1);
    // The application's own Action 8 reselects the first attribute.
    text->cboAttribute->setListIndex(text->cboAttribute->listCount() - 1);
    com::Ptr<com::Dispatchable> app = com::getProperty(*s.project, "Application").toObject();
    // Event raising is switched on first, and the action is then published by the application
    // itself. This covers the whole way from the event to the dialog, where other tests call
    // `applicationAction` directly.
    com::letProperty(*app, "EventRaiseEnabled", com::Variant(true));
    com::callMethod(*app, "PublishAction", 8, 0, QString(), com::Variant(), 0, 0);
    EXPECT_EQ(text->cboAttribute->listIndex(), 0);
    // A base change unloads it.
    services.messageBoxes().queueAnswer(kAnswerYes);
    form->cboViews->setListIndex(2);
    EXPECT_FALSE(text->isLoaded());
}

// With all types as base there is no single type whose attributes could be listed, so the event
// condition is off and the expression consists of the count alone. The key -1 marks this base.
TEST_P(FilterDialogs, TheTextChangeDialogOnAllTypesBuildsTheCountAlone) {
    services.messageBoxes().queueAnswer(kAnswerYes);
    form->cboViews->setListIndex(0);
    ASSERT_EQ(s.baseReqTypeKey, -1);
    choose(12001, [&](ui::Form& dialog) {
        auto& text = static_cast<FrmTextChange&>(dialog);
        EXPECT_FALSE(text.chkSinceEvent->isEnabled());
        EXPECT_EQ(text.cboAttribute->listCount(), 0);
        text.txtNum1->setText(QStringLiteral("3"));
        text.addFilter();
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->subItem(1, 1), QStringLiteral("CHANGE TEXT > 3"));
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

// Works through the dialog with two value panes. The attribute chosen once must switch both of
// them, and each pane has its own boxes.
TEST_P(FilterDialogs, TheAttributeChangeDialogAddsItsRowAndReloadsOnAction8) {
    choose(12006, [&](ui::Form& dialog) {
        auto& changes = static_cast<FrmAttChanges&>(dialog);
        EXPECT_EQ(changes.txtChange1->text(), s.text(8044));
        ASSERT_TRUE(chooseAttribute(*changes.cboAttribute, *changes.before, ValuePane::List));
        EXPECT_EQ(changes.after->visiblePane(), ValuePane::List);
        EXPECT_EQ(changes.after->lstValues->objectName(), u"lstAfterValues");
        EXPECT_EQ(changes.before->lstValues->list(0), s.text(8035));
        // Only the before side has a selection, so the first attempt must be refused: each side
        // needs at least one value.
        changes.before->lstValues->setSelected(1, true);
        services.messageBoxes().queueAnswer(kAnswerOK);
        changes.addFilter();
        EXPECT_EQ(takeMessages(), QStringList{s.text(6015)});
        changes.after->lstValues->setSelected(0, true);
        changes.after->lstValues->setSelected(2, true);
        const QString folder = qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                                               : qEnvironmentVariable("VL_SCREENSHOT_DIR");
        EXPECT_TRUE(ui::testing::Harness::screenshot(changes, QDir(folder).filePath(QStringLiteral("metrics-attribute-change-list.png"))));
        ui::testing::expectLabelsFit(changes);
        for (const auto& [pane, file] : std::vector<std::pair<ValuePane, QString>>{{ValuePane::Text, "metrics-attribute-change-text.png"},
                                                                                  {ValuePane::Number, "metrics-attribute-change-number.png"},
                                                                                  {ValuePane::Date, "metrics-attribute-change-date.png"}}) {
            // The list attribute is remembered and restored on each pass, since the search leaves
            // the combo on another attribute whether it succeeds or not.
            const int list = changes.cboAttribute->listIndex();
            if (chooseAttribute(*changes.cboAttribute, *changes.before, pane)) {
                EXPECT_TRUE(ui::testing::Harness::screenshot(changes, QDir(folder).filePath(file)));
                ui::testing::expectLabelsFit(changes);
            }
            changes.cboAttribute->setListIndex(list);
            changes.attributeChosen();
        }
        // A second date before the first moves to the day after the first (6005).
        const int list = changes.cboAttribute->listIndex();
        if (chooseAttribute(*changes.cboAttribute, *changes.before, ValuePane::Date)) {
            // The second date starts as 2 March 2025, two days before the first. Choosing the
            // range operator brings the message and moves the second date to 5 March, the day
            // after the first.
            const QDateTime first(QDate(2025, 3, 4), QTime(0, 0));
            changes.before->dtpDate1->setValue(first);
            changes.before->dtpDate2->setValue(first.addDays(-2));
            services.messageBoxes().queueAnswer(kAnswerOK);
            changes.before->cboOpDate->setListIndex(changes.before->cboOpDate->findString(s.text(kChangeBetweenText)));
            EXPECT_EQ(takeMessages(), QStringList{s.text(6005)});
            EXPECT_EQ(changes.before->dtpDate2->value(), first.addDays(1));
            // Equal dates are accepted: closing the picker on 4 March for both brings no message,
            // so only an earlier second date is corrected.
            changes.before->dtpDate2->setValue(first);
            Q_EMIT changes.before->dtpDate2->closeUp();
            EXPECT_EQ(takeMessages(), QStringList{});
        }
        // Back to the list attribute. The values are selected again because the dialog has been
        // through other attributes since the first selection.
        changes.cboAttribute->setListIndex(list);
        changes.attributeChosen();
        changes.before->lstValues->setSelected(1, true);
        changes.after->lstValues->setSelected(0, true);
        changes.after->lstValues->setSelected(2, true);
        changes.addFilter();
    });
    ASSERT_EQ(form->lvwQuery->itemCount(), 2);
    EXPECT_EQ(form->lvwQuery->itemText(1), u"Attribute Value Change");
    const QString expression = form->lvwQuery->subItem(1, 1);
    const ReqFilters filters = ParseFilterExpression(s, QStringLiteral("BASE = <FEAT> requirements AND ") + expression);
    ASSERT_EQ(filters.size(), 2u) << expression.toStdString();
    // Selected values come back as separate entries here, one before and two after, unlike the
    // trace and parent lists, which return as one joined text.
    EXPECT_EQ(filters[1].BList.size(), 1);
    EXPECT_EQ(filters[1].AList, (QStringList{s.text(8035), form->filterDialogs().attChanges()->after->lstValues->list(2)}));
    EXPECT_EQ(filters[1].ScoreOperator, form->filterDialogs().attChanges()->cboChangeOp->list(0));
    FrmAttChanges* changes = form->filterDialogs().attChanges();
    ASSERT_TRUE(changes && changes->isLoaded());
    changes->cboAttribute->setListIndex(changes->cboAttribute->listCount() - 1);
    // The combo was moved to its last entry first, so a return to index 0 can only come from the
    // reload.
    changes->applicationAction(8);
    EXPECT_EQ(changes->cboAttribute->listIndex(), 0);
    services.messageBoxes().queueAnswer(kAnswerYes);
    form->cboViews->setListIndex(2);
    EXPECT_FALSE(changes->isLoaded());
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

// The dialog is open when the desktop turns out to hold another project. Adding must then switch
// the report to that project and close the dialog, because the choice was made for the old one.
TEST_P(FilterDialogs, AProjectSwitchWhileTheTextChangeDialogIsOpenHidesItWithoutARow) {
    const com::Ptr<repository::Project> partner = sample->openPartner();
    const auto otherDesktop = com::makeObject<repository::DesktopApplication>(com::Observer<repository::Project>(partner.get()));
    bool hidden = false;
    choose(12009, [&](ui::Form& dialog) {
        // The report's project is no longer the one the desktop holds.
        s.guiApp = otherDesktop;
        s.projectPath = com::getProperty(*partner, "VLSFilepath").toString();
        // Marks the report as changed so that the switch also has to ask about saving. The answers
        // are used in the order they are queued: OK for the notice, then No for saving.
        s.reportChanged = true;
        services.messageBoxes().queueAnswer(kAnswerOK);
        services.messageBoxes().queueAnswer(kAnswerNo);
        static_cast<FrmTextChange&>(dialog).addFilter();
        EXPECT_EQ(takeMessages(), (QStringList{s.text(res::kProjectSwitched), s.text(res::kSaveChanges)}));
        // Read while the step is still running, to show that `addFilter` itself hid the dialog.
        hidden = dialog.isHidden();
    });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(com::getProperty(*s.project, "VLSFilepath").toString(), com::getProperty(*partner, "VLSFilepath").toString());
    // The new project starts with its base row alone, so the interrupted filter has left nothing
    // behind.
    ASSERT_EQ(form->lvwQuery->itemCount(), 1);
    EXPECT_EQ(form->lvwQuery->subItem(0, 1), s.text(res::kBaseExpression) + form->cboViews->list(1));
}

}  // namespace
}  // namespace metrics::testing

namespace metrics::testing {
namespace {

TEST_P(FilterDialogs, F1InTheValueDialogsOpensTheirHelpContexts) {
    for (const auto& [textId, context] : std::vector<std::pair<int32_t, int32_t>>{{12006, 1100}, {12003, 1070}, {12009, 1130}}) {
        SCOPED_TRACE(context);
        // Earlier calls are cleared so that a help context from the previous round cannot satisfy
        // this one.
        services.help().clear();
        choose(textId, [&](ui::Form& dialog) {
            // The key press is sent straight to the form, and hiding the form afterwards ends the
            // modal wait without adding a row.
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &f1);
            dialog.hide();
        });
        ASSERT_FALSE(services.help().calls().isEmpty());
        EXPECT_EQ(services.help().calls().back().data, context);
    }
    const LoadedFilterDialogs& dialogs = form->filterDialogs();
    // Hiding keeps the forms, so after the loop all three dialogs must exist side by side.
    EXPECT_TRUE(dialogs.attChanges() && dialogs.attCounts() && dialogs.textChange());
}


// Parameterised tests run only for the parameters they are instantiated with, so without this line
// none of the tests above would run.
VL_METRICS_ON_BOTH_ENGINES(FilterDialogs);

}  // namespace
}  // namespace metrics::testing
