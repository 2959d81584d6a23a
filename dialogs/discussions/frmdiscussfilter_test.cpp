// The filter window: check boxes switching their inputs, requirement tags typed and picked,
// help, activation and the hidden test command.
#include "discussionfilter.h"
#include "frmdiscussfilter.h"

#include "filtertest.h"

#include "repository/model/servicecalls.h"
#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/msgboxstyle.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QEvent>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;

// Adds nothing to FilterTest; the separate name makes a suite of its own, so a gtest filter on
// FilterWindowTest runs just the tests of this window.
class FilterWindowTest : public FilterTest {};

// One walk through a table: every row starts switched off, is switched on, filled, and switched
// off again before the next begins. The filter gets bob's key before the window is shown, so that
// the zero key asserted near the end can only come from what happened in the window.
TEST_F(FilterWindowTest, EachCheckBoxSwitchesItsInputOnAndOff) {
    const auto filter = displayFilter();
    filter->setUserKey(sample->user(QStringLiteral("bob")));
    show(*filter, [&](FrmDiscussFilter& form) {
        struct Row {
            const char* box;
            QWidget* input;
            // Null for the text boxes; it is read only in the combo box branch below.
            const char* firstEntry;  // what checking selects in a list
        };
        const Row rows[] = {{"chkText", form.txtText, nullptr},       {"chkRequirement", form.txtRequirement, nullptr},
                            {"chkUser", form.cboUser, "admin"},       {"chkPriority", form.cboPriority, "High"},
                            {"chkStatus", form.cboStatus, "Open"},    {"chkHasRead", form.cboHasRead, "Read"}};
        for (const Row& row : rows) {
            SCOPED_TRACE(row.box);
            EXPECT_FALSE(row.input->isEnabled());
            EXPECT_EQ(ui::Colors::backColor(row.input), ui::Colors::ButtonFace);
            harness.click(form, QLatin1String(row.box));
            EXPECT_TRUE(row.input->isEnabled());
            EXPECT_EQ(ui::Colors::backColor(row.input), ui::Colors::WindowBackground);
            // Checking a list's box must select an entry by itself. A text box stays empty on
            // checking, so "abc" is typed to give the later unchecking something to remove.
            if (auto* list = qobject_cast<ui::ComboBox*>(row.input))
                EXPECT_EQ(list->text(), QLatin1String(row.firstEntry));
            else
                harness.type(form, row.input->objectName(), QStringLiteral("abc"));
            // Asserted for every row, not just the requirement one: each earlier box is unchecked
            // again by then, so the picker button may be enabled in the chkRequirement row alone.
            EXPECT_EQ(form.cmdSelectReqs->isEnabled(), form.chkRequirement->value() == 1);
            harness.click(form, QLatin1String(row.box));
            EXPECT_FALSE(row.input->isEnabled());
            EXPECT_EQ(ui::Control::text(row.input).value_or(QString()), QString()) << "emptied or deselected";
        }
        EXPECT_FALSE(form.cmdSelectReqs->isEnabled());
        // Read while the window is still open: the key goes as soon as the box is unchecked,
        // without waiting for OK.
        EXPECT_EQ(filter->userKey(), 0) << "clearing the user box forgets the user";
        // A value set by code runs the same handling.
        form.chkStatus->setValue(1);
        EXPECT_TRUE(form.cboStatus->isEnabled());
        EXPECT_EQ(form.cboStatus->text(), QStringLiteral("Open"));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

// Follows one text from typing through two picks and a cancelled one to the query. The unknown tag
// NOPE9 stays in the box but gives no key, and a tag that is there twice gives its key twice.
TEST_F(FilterWindowTest, RequirementTagsAreTypedOrPickedAndResolvedToKeys) {
    const int32_t a = sample->requirementAt(0);
    const int32_t b = sample->requirementAt(5);
    const int32_t c = sample->requirementAt(9);
    const auto filter = displayFilter();
    // Answers are queued before the window opens and used up in order, one for each click on
    // cmdSelectReqs.
    requirementPicker.answerNext({c, b});
    requirementPicker.answerNext({b});
    // Declared outside the lambda because the query is compared after the window has closed.
    std::vector<int32_t> first;  // b and c in the picker's order
    show(*filter, [&](FrmDiscussFilter& form) {
        harness.click(form, QStringLiteral("chkRequirement"));
        harness.type(form, QStringLiteral("txtRequirement"), tagOf(a).toLower() + QStringLiteral(", NOPE9"));
        harness.click(form, QStringLiteral("cmdSelectReqs"));
        first = requirementPicker.lastPicked();
        harness.click(form, QStringLiteral("cmdSelectReqs"));
        // A plain if, since an ASSERT would return from the lambda before cmdOK is clicked. The
        // size itself is asserted once the window is gone.
        if (first.size() == 2) {
            EXPECT_EQ(form.txtRequirement->text(), tagOf(a) + QStringLiteral(", NOPE9,") + tagOf(first[0]) + u',' + tagOf(first[1]) +
                                                       u',' + tagOf(b))
                << "typed tags upper-cased when the box lost the focus, picked ones appended, a tag picked again too";
        }
        EXPECT_TRUE(form.isEnabled());
        requirementPicker.cancelNext();
        harness.click(form, QStringLiteral("cmdSelectReqs"));
        EXPECT_TRUE(form.txtRequirement->text().endsWith(u',' + tagOf(b))) << "a cancelled picker changes nothing";
        harness.click(form, QStringLiteral("cmdOK"));
    });
    ASSERT_EQ(first.size(), 2u);
    // Five tags stand in the box: a, NOPE9, the two picked first, and b. Four keys come out, in
    // the order of the tags, with b among the first picks and again at the end.
    EXPECT_EQ(filter->queryStringNoAnd(),
              QStringLiteral(R"(discussion.criteria("requirementkey" in %1,%2,%3,%4))").arg(a).arg(first[0]).arg(first[1]).arg(b));
    // Two picks and one cancelled picker.
    EXPECT_EQ(requirementPicker.showCount(), 3);
    expectRequirementPickerAsRequested();
}

// With no tag found, the requirement criterion is dropped and its box cleared, yet the same click
// on OK still builds the status criterion.
TEST_F(FilterWindowTest, TagsThatFindNothingAreReportedAndTheOtherCriteriaStillBuild) {
    const auto filter = displayFilter();
    show(*filter, [&](FrmDiscussFilter& form) {
        harness.click(form, QStringLiteral("chkRequirement"));
        harness.type(form, QStringLiteral("txtRequirement"), QStringLiteral("NOPE1,NOPE2"));
        harness.click(form, QStringLiteral("chkStatus"));
        // Queued before the click, because the message box comes up while cmdOK is being handled.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("No requirement of that tag was found."));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_EQ(form.chkRequirement->value(), 0);
        EXPECT_EQ(form.txtRequirement->text(), QString());
    });
    // Checking chkStatus selected its first entry, Open, which the query names by key 1.
    EXPECT_EQ(filter->queryStringNoAnd(), QStringLiteral(R"(discussion.criteria("Status" in 1))"));
    EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::OKOnly | ui::msgbox::Information);
    EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Veltra Discussions"));
}

// The saved query names entries by key: priority 1 is High and status 2 is Closed.
TEST_F(FilterWindowTest, EveryActivationSelectsTheSavedStatusAndPriorityAgain) {
    const auto filter = displayFilter();
    filter->setQueryString(QStringLiteral(R"(discussion.criteria("Priority" in 1 AND "Status" in 2))"));
    show(*filter, [&](FrmDiscussFilter& form) {
        const auto activate = [&] {
            // sendEvent delivers at once and does not take ownership, so an event on the stack
            // will do.
            QEvent activation(QEvent::WindowActivate);
            QApplication::sendEvent(&form, &activation);
        };
        // The first pass finds the entries as loaded. Passes two and three find them after Open
        // and Low were chosen, so a handler that worked only once would fail in the second.
        for (int time = 1; time <= 3; ++time) {
            SCOPED_TRACE(time);
            activate();
            EXPECT_EQ(form.cboStatus->text(), QStringLiteral("Closed"));
            EXPECT_EQ(form.cboPriority->text(), QStringLiteral("High"));
            // Chosen but not applied: the next activation puts the saved entries back.
            harness.choose(form, QStringLiteral("cboStatus"), QStringLiteral("Open"));
            harness.choose(form, QStringLiteral("cboPriority"), QStringLiteral("Low"));
        }
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

TEST_F(FilterWindowTest, HelpActivationAndTheHiddenTestCommand) {
    const auto filter = displayFilter();
    filter->setQueryString(QStringLiteral(R"(discussion.criteria("subject"="rock [{~2~}] roll" AND "Status" in 2))"));
    show(*filter, [&](FrmDiscussFilter& form) {
        EXPECT_EQ(form.cboStatus->text(), QStringLiteral("Closed"));
        EXPECT_FALSE(form.cmdHiddenTestButton->isVisible());
        // Drops the calls made so far, since ElementsAre demands exactly the two help requests
        // that follow, one from F1 and one from the button.
        repository::clearServiceCalls();
        harness.pressKey(form, Qt::Key_F1);
        harness.click(form, QStringLiteral("cmdHelp"));
        const QString topic =
            QStringLiteral("HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/r_discussion_filter_dialog_box.html)");
        EXPECT_THAT(repository::serviceCalls(), ElementsAre(topic, topic));
        // The command builds from the boxes as they stand, without preparing the text.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral(R"(discussion.criteria("subject"="rock and roll" AND "Status" in 2))"));
        // The command shows two messages, the query first and the text second, so the answers must
        // be queued in that order.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("Text = 'rock and roll' , Closed"));
        form.cmdHiddenTestButton->press();
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // The saved text holds a marker that the hidden command's message shows as "and". After Cancel
    // the filter still has the form with the marker, so nothing built from the boxes was written
    // back.
    EXPECT_EQ(filter->queryStringNoAnd(), QStringLiteral(R"(discussion.criteria("subject"="rock [{~2~}] roll" AND "Status" in 2))"));
}

}  // namespace
}  // namespace vldiscussiongui::testing
