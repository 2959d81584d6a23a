// The step-wizard framework on pages and a controller of the test's own: the
// page collection, the shell's navigation states, its layout and what it asks
// its controller; and the progress page's arithmetic.

#include "documentcomponent.h"
#include "frmnontextwizardshell.h"
#include "frmnontextwizardstep2.h"
#include "iwizardcontroller.h"
#include "steps.h"
#include "wizardpage.h"

#include "dialogstesting.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/image.h"
#include "ui/picturebox.h"
#include "ui/progressbar.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gmock/gmock.h>

namespace vldocumentgui {
namespace {

using dialogs::testing::Component;
using ::testing::ElementsAre;
using Button = FrmNonTextWizardShell::Button;

class TestPage final : public WizardPage {
public:
    explicit TestPage(int number, QPixmap picture = QPixmap())
        : WizardPage(QStringLiteral("frmTestPage%1").arg(number), number), m_picture(std::move(picture)) {}
    QPixmap image() const override { return m_picture; }

private:
    QPixmap m_picture;
};

// A controller that records what the shell asks, in order.
class RecordingController final : public IWizardController {
public:
    QStringList calls;
    bool refuseSteps = false;
    std::function<void()> duringFinish;

    void onAfterFinish(IWizardStep* step, bool&) override { calls << QStringLiteral("AfterFinish %1").arg(number(step)); }
    void onBeforeFinish(IWizardStep* step, bool&) override {
        calls << QStringLiteral("BeforeFinish %1").arg(number(step));
        if (duringFinish)
            duringFinish();
    }
    void onAfterStep(IWizardStep*, bool&) override { calls << QStringLiteral("AfterStep"); }
    void onBeforeStep(IWizardStep* step, bool& cancel) override {
        calls << QStringLiteral("BeforeStep %1").arg(number(step));
        if (refuseSteps)
            cancel = true;
    }
    void onCancel() override { calls << QStringLiteral("Cancel"); }
    void onExit() override { calls << QStringLiteral("Exit"); }
    void onHelp(ui::Form& source) override { calls << QStringLiteral("Help ") + source.objectName(); }

private:
    static int number(IWizardStep* step) { return step ? step->number() : 0; }
};

class WizardFrameworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents({Component::ResourceServices, Component::Utilities});
        DocumentComponent::instance().bindResources();
    }

    // A shell over `pages` test pages, started.
    FrmNonTextWizardShell& startShell(int pages, QPixmap secondPicture = QPixmap()) {
        shell = std::make_unique<FrmNonTextWizardShell>(DocumentComponent::instance());
        shell->setController(&controller);
        for (int i = 1; i <= pages; ++i)
            shell->wizardSteps().add(new TestPage(i, i == 2 ? secondPicture : QPixmap()));
        shell->start();
        return *shell;
    }
    ui::CommandButton* button(Button b) const { return shell->navigationButton(b); }
    // Which of Next, Back, Finish, Cancel, Exit the user can press.
    QString usable() const {
        QStringList names;
        const std::pair<Button, const char*> all[] = {{Button::Back, "Back"}, {Button::Next, "Next"}, {Button::Finish, "Finish"},
                                                      {Button::Cancel, "Cancel"}, {Button::Exit, "Exit"}};
        for (const auto& [b, name] : all)
            if (button(b)->isVisible() && button(b)->isEnabled())
                names << QString::fromLatin1(name);
        return names.join(u' ');
    }
    int current() const { return shell->wizardSteps().currentStepNumber(); }
    void press(Button b) { harness.click(*shell, QStringLiteral("cmdNavigationButton(%1)").arg(int(b))); }

    ui::testing::Harness harness;
    RecordingController controller;
    std::unique_ptr<FrmNonTextWizardShell> shell;
};

TEST(Steps, PositionsRunFromOneAndMovesStopAtTheEnds) {
    Steps steps;
    steps.add(nullptr);
    EXPECT_EQ(steps.count(), 0);
    steps.release();  // never held a page: nothing happens
    auto* one = new TestPage(1);
    auto* two = new TestPage(2);
    steps.add(one);
    EXPECT_FALSE(steps.atStart());  // a one-page collection is never at the start
    EXPECT_EQ(steps.currentStepNumber(), 0);
    EXPECT_EQ(steps.nextStep(), one);
    EXPECT_FALSE(steps.atStart());
    EXPECT_TRUE(steps.atEnd());
    steps.add(two);
    EXPECT_TRUE(steps.atStart());
    EXPECT_FALSE(steps.isLast());
    EXPECT_EQ(steps.previousStep(), nullptr);
    EXPECT_EQ(steps.currentStepNumber(), 1);
    EXPECT_EQ(steps.nextStep(), two);
    EXPECT_EQ(steps.nextStep(), nullptr);
    EXPECT_EQ(steps.currentStepNumber(), 2);
    EXPECT_EQ(steps.gotoStep(3), nullptr);
    EXPECT_EQ(steps.gotoStep(0), nullptr);
    EXPECT_EQ(steps.currentStepNumber(), 2);
    EXPECT_EQ(steps.gotoStep(1), one);
    EXPECT_EQ(steps.item(2), two);
    try {
        steps.item(3);
        ADD_FAILURE() << "item 3 of 2";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::kErrSubscriptOutOfRange);
    }
    QStringList unloaded;
    for (TestPage* page : {one, two}) {
        page->load();
        QObject::connect(page, &ui::Form::unloaded, [&unloaded, page] { unloaded << page->objectName(); });
    }
    const QPointer<TestPage> gone(one);
    steps.release();
    EXPECT_THAT(unloaded, ElementsAre(u"frmTestPage2", u"frmTestPage1"));
    EXPECT_EQ(steps.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(WizardFrameworkTest, OnePageIsTheResultPageAtOnce) {
    startShell(1);
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(usable(), u"Exit");
    EXPECT_TRUE(button(Button::Exit)->isDefaultButton());
    EXPECT_TRUE(button(Button::Help)->isVisible());
}

TEST_F(WizardFrameworkTest, ButtonStatesFollowThePositionOfThePage) {
    struct Case {
        int pages;
        std::vector<const char*> states;  // after Start, then after each Next (or Finish on the page before the last)
    };
    const Case cases[] = {
        {2, {"Finish Cancel", "Exit"}},
        {3, {"Next Cancel", "Back Finish Cancel", "Exit"}},
        {4, {"Next Cancel", "Back Next Cancel", "Back Finish Cancel", "Exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        startShell(c.pages);
        for (size_t i = 0; i < c.states.size(); ++i) {
            EXPECT_EQ(usable(), QString::fromLatin1(c.states[i])) << "page " << current();
            if (i + 1 < c.states.size())
                press(current() == c.pages - 1 ? Button::Finish : Button::Next);
        }
        EXPECT_EQ(current(), c.pages);
    }
}

TEST_F(WizardFrameworkTest, BackMovesOnePageAndTheControllerIsAskedAfterEveryMove) {
    startShell(4);
    press(Button::Next);
    press(Button::Next);
    EXPECT_EQ(current(), 3);
    press(Button::Back);
    EXPECT_EQ(current(), 2);
    press(Button::Back);
    EXPECT_EQ(current(), 1);
    press(Button::Next);
    press(Button::Next);
    press(Button::Finish);
    EXPECT_EQ(current(), 4);
    press(Button::Exit);
    EXPECT_THAT(controller.calls, ElementsAre(u"BeforeStep 2", u"BeforeStep 3", u"BeforeStep 2", u"BeforeStep 1", u"BeforeStep 2",
                                              u"BeforeStep 3", u"BeforeFinish 3", u"AfterFinish 4", u"Exit"));
    EXPECT_FALSE(button(Button::Exit)->isEnabled());
    EXPECT_EQ(harness.services().cursor().screenPointer(), ui::MousePointer::Default);
}

TEST_F(WizardFrameworkTest, AControllerThatRefusesAMoveKeepsThePageShownButThePositionMoved) {
    startShell(3);
    controller.refuseSteps = true;
    press(Button::Next);
    EXPECT_EQ(current(), 2);               // the collection moved
    EXPECT_EQ(usable(), u"Next Cancel");   // the buttons still show page 1
    shell->showStep(2);
    EXPECT_EQ(usable(), u"Back Finish Cancel");
}

TEST_F(WizardFrameworkTest, CancelDuringFinishKeepsTheWizardFromMovingOn) {
    startShell(2);
    controller.duringFinish = [&] { press(Button::Cancel); };
    press(Button::Finish);
    EXPECT_EQ(current(), 1);
    EXPECT_FALSE(button(Button::Finish)->isEnabled());
    EXPECT_FALSE(button(Button::Cancel)->isEnabled());
    EXPECT_THAT(controller.calls, ElementsAre(u"BeforeFinish 1", u"Cancel"));
}

TEST_F(WizardFrameworkTest, F1IsTheHelpButtonAndUnloadingAfterHelpQuitsTheHelp) {
    startShell(2);
    harness.pressKey(*shell, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_THAT(controller.calls, ElementsAre(u"Help frmNonTextWizard_Shell"));
    EXPECT_TRUE(shell->helpUsed());
    EXPECT_THAT(harness.services().cursor().screenHistory(), ElementsAre(ui::MousePointer::Hourglass, ui::MousePointer::Default));
    shell->unload();
    ASSERT_EQ(harness.services().help().calls().size(), 1u);
    EXPECT_EQ(harness.services().help().calls().front().command, ui::HelpService::HelpQuit);
    EXPECT_EQ(harness.services().help().calls().front().file, u"Veltra.HLP >(w95sec)");
    EXPECT_EQ(shell->wizardSteps().count(), 0);  // the pages went with the shell

    harness.services().help().clear();
    startShell(2);
    shell->unload();
    EXPECT_TRUE(harness.services().help().calls().isEmpty());
}

TEST_F(WizardFrameworkTest, TheShellFitsItsPageAndShowsThePagesOwnPicture) {
    QPixmap own(64, 203);
    own.fill(Qt::darkGreen);
    FrmNonTextWizardShell& s = startShell(3, own);
    auto* defaultImage = s.control<ui::Image>(QStringLiteral("imgDefault"));
    auto* stepImage = s.control<ui::Image>(QStringLiteral("imgStep"));
    EXPECT_TRUE(defaultImage->isVisible());
    EXPECT_FALSE(stepImage->isVisible());
    const auto expectFits = [&] {
        EXPECT_NEAR(s.widthTwips(), 1920 + 180 + 45 + WizardPage::kWidth + 180 + 60, 15);
        EXPECT_NEAR(s.heightTwips(), s.titleBarHeight() + 180 + WizardPage::kHeight + 45 + 570, 15);
    };
    expectFits();
    press(Button::Next);
    EXPECT_FALSE(defaultImage->isVisible());
    EXPECT_TRUE(stepImage->isVisible());
    EXPECT_EQ(ui::Control::geometry(stepImage).left, 180);
    expectFits();
    ui::Form& page = shell->wizardSteps().currentStep()->window();
    EXPECT_EQ(page.parentWidget(), shell.get());
    EXPECT_NEAR(ui::Control::left(&page), 1920 + 180 + 45, 15);
    EXPECT_NEAR(ui::Control::top(&page), 180, 15);
}

TEST_F(WizardFrameworkTest, TheNavigationBarLaysItsButtonsOutFromItsWidth) {
    FrmNonTextWizardShell& s = startShell(3);
    auto* bar = s.control<ui::PictureBox>(QStringLiteral("picNav"));
    const double w = bar->scaleWidth();
    const double top = bar->scaleHeight() / 2 - 315.0 / 2;
    const auto left = [&](Button b) { return ui::Control::left(button(b)); };
    EXPECT_NEAR(left(Button::Help), 180, 15);
    EXPECT_NEAR(left(Button::Cancel), w - 180 - 1092, 15);
    EXPECT_EQ(left(Button::Exit), left(Button::Cancel));
    EXPECT_NEAR(left(Button::Next), left(Button::Cancel) - 360 - 1092, 15);
    EXPECT_EQ(left(Button::Finish), left(Button::Next));
    EXPECT_NEAR(left(Button::Back), left(Button::Next) - 60 - 1092, 15);
    EXPECT_NEAR(ui::Control::top(button(Button::Help)), top, 15);
    EXPECT_NEAR(ui::Control::top(&s) + ui::Control::geometry(bar).top + bar->scaleHeight(), ui::Control::top(&s) + s.scaleHeight(), 15);
}

TEST(ProgressPage, TheBarStepsByAHundredOverTheCountRoundedHalfToEven) {
    struct Case {
        int32_t count;
        int32_t increment;
    };
    for (const Case c : {Case{3, 33}, Case{4, 25}, Case{8, 12}, Case{40, 2}, Case{150, 1}, Case{200, 0}, Case{201, 0}}) {
        FrmNonTextWizardStep2 page(DocumentComponent::instance());
        page.setDocumentCount(c.count);
        EXPECT_EQ(page.increment(), c.increment) << c.count;
        for (int32_t i = 0; i < c.count; ++i)
            page.finishDocument(QStringLiteral("Document %1").arg(i));
        auto* bar = page.control<ui::ProgressBar>(QStringLiteral("ProgressBar1"));
        EXPECT_EQ(bar->value(), std::min(100, c.increment * c.count)) << c.count;
        EXPECT_EQ(page.control<ui::TextBox>(QStringLiteral("txtReport"))->text().count(QStringLiteral("\r\n")), c.count);
    }
    FrmNonTextWizardStep2 empty(DocumentComponent::instance());
    empty.setDocumentCount(0);
    EXPECT_FALSE(empty.isLoaded());  // a count of 0 does not load the page
}

}  // namespace
}  // namespace vldocumentgui
