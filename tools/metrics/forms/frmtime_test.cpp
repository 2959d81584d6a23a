// The time axis: when ticks may be chosen, the refused date pairs, and what OK stores.
#include "frmtime.h"
#include "mainwindowfixture.h"
#include "timesettings.h"

#include "testing/testenvironment.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/datetimepicker.h"
#include "ui/formevents.h"
#include "ui/listview.h"
#include "ui/optionbutton.h"

#include <QDir>
#include <QImage>

namespace metrics::testing {
namespace {

class TimeAxis : public MainWindowOnEngines {};

// Calls tickAvailability() directly, without the form, so that each rule can be tried with its own
// columns and period.
TEST_P(TimeAxis, TicksFollowTheKindsOfFilterInTheColumns) {
    const QString base = QStringLiteral("BASE = <FEAT> requirements");
    const QString week = s.text(15024);  // a period that allows ticks
    const QString noTicks = s.text(15031);
    struct Case {
        QStringList columns;
        bool relative;
        QString period;
        TickAvailability expected;
    };
    // A creation filter in every column allows ticks; a second column without one, whether bare or
    // with a child filter, turns them off. The period 15031 forbids ticks only for a relative
    // interval: with relative set to false the same period gives Enabled. No columns, or a lone
    // child filter, give Unchanged. The index printed on failure is the row in this table.
    const std::vector<Case> cases = {
        {{base + " AND CHILD > 1"}, true, week, TickAvailability::Unchanged},
        {{base + " AND CHANGE CREATE"}, true, week, TickAvailability::Enabled},
        {{base + " AND CHANGE CREATE", base}, true, week, TickAvailability::Disabled},
        {{base + " AND CHANGE CREATE", base + " AND CHILD > 1"}, false, week, TickAvailability::Disabled},
        {{base + " AND CHANGE CREATE"}, true, noTicks, TickAvailability::Disabled},
        {{base + " AND CHANGE CREATE"}, false, noTicks, TickAvailability::Enabled},
        {{}, true, week, TickAvailability::Unchanged},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(tickAvailability(s, cases[i].columns, cases[i].relative, cases[i].period), cases[i].expected) << i;
}

// Equal dates count as wrong order too, so 1 May to 1 May is refused while 1 May to 2 May passes.
TEST_P(TimeAxis, BothTwoDateOperatorsRefuseAFirstDateOnOrAfterTheSecond) {
    const com::Date may1 = com::Date::fromParts(QDate(2024, 5, 1));
    const com::Date may2 = com::Date::fromParts(QDate(2024, 5, 2));
    for (const int32_t op : {15011, 15032}) {
        EXPECT_EQ(timeRefusal(s, s.text(op), may1, may1), 60017) << op;
        EXPECT_EQ(timeRefusal(s, s.text(op), may2, may1), 60017) << op;
        EXPECT_EQ(timeRefusal(s, s.text(op), may1, may2), std::nullopt) << op;
    }
    // An operator with one date ignores the second, so even a reversed pair is accepted.
    EXPECT_EQ(timeRefusal(s, s.text(15007), may2, may1), std::nullopt);
}

TEST_P(TimeAxis, ANewReportOpensWithTheDefaultsAndOKStoresTheChoices) {
    // The creation filter makes this a column for which ticks are allowed; without it the checks
    // on the tick box below would fail.
    form->filterRows().push_back({"Create", "CHANGE CREATE", QString(), false});
    form->ActivateReportClick();
    form->cmdAddCol->click();
    ASSERT_TRUE(form->fileTimeEnabled());
    const QString folder = qEnvironmentVariableIsEmpty("VL_SCREENSHOT_DIR") ? testing_env::processFolder()
                                                                           : qEnvironmentVariable("VL_SCREENSHOT_DIR");
    // Set inside the handler and asserted afterwards, as otherwise the test would pass without the
    // dialog ever opening.
    bool shown = false;
    // showTime() does not return until the dialog closes, so the dialog is driven from this
    // handler while it waits. The handler has to be connected first, and the cast relies on the
    // waiting form being the time dialog.
    const auto connection = QObject::connect(&ui::FormEvents::instance(), &ui::FormEvents::waiting, &ui::FormEvents::instance(),
                                             [&](ui::Form* f) {
        auto& time = static_cast<FrmTime&>(*f);
        shown = true;
        EXPECT_TRUE(time.optRelative->value());
        EXPECT_EQ(time.cboRelative->listIndex(), 0);
        EXPECT_EQ(time.cboOperator->listIndex(), 0);
        EXPECT_EQ(time.dtpDate2->value()->date(), QDate::currentDate());
        EXPECT_EQ(time.dtpDate1->value()->date(), QDate::currentDate().addDays(-1));
        EXPECT_TRUE(time.chkTicks->isEnabled());
        EXPECT_EQ(time.chkTicks->value(), 0);
        EXPECT_FALSE(time.dtpDate2->isVisible());

        // The two-date operator shows the second date; equal dates are refused, nothing stored.
        time.optDates->setValue(true);
        // Index 4 is the operator 15011. Setting it raises the click that makes the second date
        // visible.
        time.cboOperator->setListIndex(4);
        EXPECT_TRUE(time.dtpDate2->isVisible());
        time.dtpDate1->setValue(QDateTime(QDate(2024, 5, 1), QTime()));
        time.dtpDate2->setValue(QDateTime(QDate(2024, 5, 1), QTime()));
        // Queued before ok(), which shows the refusal message and needs an answer to go on.
        services.messageBoxes().queueAnswer(kAnswerOK);
        time.ok();
        EXPECT_EQ(takeMessages(), QStringList{s.text(60017)});
        // The dates option is already chosen in the form, so a true value here proves that the
        // refused OK stored nothing.
        EXPECT_TRUE(s.relativeInterval);

        time.dtpDate2->setValue(QDateTime(QDate(2024, 12, 31), QTime()));
        time.chkTicks->setValue(1);
        time.cboTicks->setListIndex(1);
        time.chkCumulativeCount->setValue(1);
        time.show();
        EXPECT_TRUE(ui::testing::Harness::screenshot(time, QDir(folder).filePath(QStringLiteral("metrics-time.png"))));
        time.chkTicks->setValue(0);
        EXPECT_EQ(time.chkCumulativeCount->value(), 0) << "unchecking ticks unchecks cumulative counts";
        // Both boxes are checked again because the unchecking above cleared them and the stored
        // values are asserted after closing.
        time.chkTicks->setValue(1);
        time.chkCumulativeCount->setValue(1);
        // With 1 May before 31 December this OK is accepted and unloads the form, which lets
        // showTime() return.
        time.ok();
    });
    form->showTime();
    // The handler captures locals of this test by reference and must not outlive them.
    QObject::disconnect(connection);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(s.relativeInterval);
    EXPECT_TRUE(s.absoluteInterval);
    EXPECT_EQ(s.dateOperator, s.text(15011));
    EXPECT_EQ(s.date1.date(), QDate(2024, 5, 1));
    EXPECT_EQ(s.date2.date(), QDate(2024, 12, 31));
    EXPECT_EQ(s.ticksValue, 1);
    EXPECT_TRUE(s.ticks);
    EXPECT_EQ(s.tickSize, 1);
    // Tick size 1 is not the first entry, so the derived daily flag has to be false.
    EXPECT_FALSE(s.dailyTicks);
    EXPECT_TRUE(s.cumulativeCount);
}


// Parameterised tests run only once instantiated; this does so for the whole fixture.
VL_METRICS_ON_BOTH_ENGINES(TimeAxis);

}  // namespace
}  // namespace metrics::testing
