/*
 * Checks a status bar's panel numbering, its refusals and its place in the window, on a form with
 * one bar. The first test keeps changing the same bar, so each step builds on the panels left by
 * the one before.
 */
#include "ui/controlerror.h"
#include "ui/form.h"
#include "ui/statusbar.h"
#include "ui/testing/harness.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using ui::ControlError;
using ui::StatusBar;
using ui::testing::Harness;

// 0 stands for no error, so a call that should be refused but goes through fails the comparison.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ControlError& e) {
        return e.number();
    }
    return 0;
}

class StatusBarTest : public ::testing::Test {
protected:
    StatusBarTest() : form(QStringLiteral("frmMetrics"), harness.services()) {
        form.setDesignSize(6000, 3000);
        bar = form.add<StatusBar>(QStringLiteral("stbStatus"), {0, 2700, 6000, 300});
    }

    Harness harness;
    ui::Form form;
    StatusBar* bar;
};

TEST_F(StatusBarTest, PanelsAreNumberedFromOneWithKeysTextsAndWidths) {
    EXPECT_EQ(bar->panelCount(), 1);
    EXPECT_EQ(bar->panelWidth(1), StatusBar::DefaultPanelWidth);
    EXPECT_EQ(bar->addPanel(0, QStringLiteral("time"), QStringLiteral("12:00")), 2);
    // Inserting at 1 moves the others up: the bar's first panel becomes 2 and "time" goes from 2
    // to 3.
    EXPECT_EQ(bar->addPanel(1, QStringLiteral("state")), 1);
    EXPECT_EQ(bar->panelKey(1), QStringLiteral("state"));
    EXPECT_EQ(bar->panelText(3), QStringLiteral("12:00"));
    EXPECT_EQ(bar->panelIndex(QStringLiteral("TIME")), 3);
    bar->setPanelText(1, QStringLiteral("Ready"));
    bar->setPanelWidth(1, 4500);
    EXPECT_EQ(bar->panelWidth(1), 4500);
    form.showModeless();
    // The panels' labels from left to right.
    QList<QLabel*> labels = bar->findChildren<QLabel*>();
    // findChildren does not list labels by position, so they are sorted by x. That needs the form
    // shown first, for the layout to have placed them.
    std::ranges::sort(labels, {}, [](const QLabel* l) { return l->x(); });
    ASSERT_EQ(labels.size(), 3);
    const QLabel* label = labels.front();
    EXPECT_EQ(labels.back()->text(), QStringLiteral("12:00"));
    EXPECT_EQ(label->text(), QStringLiteral("Ready"));
    EXPECT_EQ(label->width(), ui::Twips::toPixelsX(4500));

    // With three panels, 4 is outside for reading but would still be a valid place to add, so
    // adding is tried at 5. "Time" clashes with "time" because keys ignore letter case.
    const struct {
        const char* what;
        std::function<void()> call;
        int error;
    } refusals[] = {
        {"text of panel 0", [&] { bar->panelText(0); }, ControlError::IndexOutOfBounds},
        {"text of panel 4", [&] { bar->setPanelText(4, QString()); }, ControlError::IndexOutOfBounds},
        {"panel at 5", [&] { bar->addPanel(5); }, ControlError::IndexOutOfBounds},
        {"key twice", [&] { bar->addPanel(0, QStringLiteral("Time")); }, ControlError::KeyNotUnique},
        {"negative width", [&] { bar->setPanelWidth(1, -1); }, ControlError::InvalidPropertyValue},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(errorNumber(r.call), r.error) << r.what;

    // After the first removal the old panel 3 is number 2, so the same call removes both.
    bar->removePanel(2);
    bar->removePanel(2);
    EXPECT_EQ(bar->panelCount(), 1);
    EXPECT_EQ(bar->panelText(1), QStringLiteral("Ready"));
    bar->clearPanels();
    EXPECT_EQ(bar->panelCount(), 0);
    // The labels must be deleted at once, not just hidden or left for the event loop.
    EXPECT_TRUE(bar->findChildren<QLabel*>().isEmpty());
}

TEST_F(StatusBarTest, TheBarKeepsToTheBottomOfItsWindowAsItIsResized) {
    form.showModeless();
    QApplication::processEvents();
    // QRect's bottom() is y + height - 1, hence the 1 taken from the form's height.
    const auto atBottom = [&] {
        return bar->geometry().bottom() == form.height() - 1 && bar->x() == 0 && bar->width() == form.width();
    };
    EXPECT_TRUE(atBottom());
    form.resize(form.width() + 120, form.height() + 80);
    // The resize may reach the bar only once events are processed, so the test waits for the
    // position.
    EXPECT_TRUE(harness.waitFor(atBottom));
}

}  // namespace
