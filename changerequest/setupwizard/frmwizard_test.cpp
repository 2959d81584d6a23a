// The wizard window on the offscreen platform with the sample project, the tracker stand-in
// and the real console setup tool, both engines: the steps per setup type, the logon checks,
// the status report, the execution read back through SetupStorage, and closing.
#include "actionexecuter.h"
#include "frmwizard.h"
#include "plexorsetupinfo.h"
#include "sampleadmin_test.h"
#include "sampleassociation_test.h"
#include "testclock_test.h"
#include "wizardmodule.h"

#include "dovrel/testing/screenshotpath.h"
#include "dovrel/trackerschema.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

#include <QDir>

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

using repository::Engine;
using Steps = std::vector<Step>;

const QString kBack = QStringLiteral("cmdNav(1)");
const QString kNext = QStringLiteral("cmdNav(2)");
const QString kCancel = QStringLiteral("cmdNav(3)");
constexpr int kYes = 6;
constexpr int kNo = 7;

class WizardWindow : public testing::SampleAdminTest {
protected:
    // One user name and password open both sides: the repository's "admin" in the tracker too.
    void SetUp() override {
        SampleAdminTest::SetUp();
        dovrel::trackerschema::addUser(tracker.store(), QStringLiteral("admin"), TrackerFixture::kPassword, true);
    }
    // The administration interface's calls on the fixture's project, tracker and storage.
    WizardCalls calls() {
        WizardCalls c;
        c.ylLogon = [this] {
            if (refuseRepository)
                return false;
            if (!project)
                openProject();
            return true;
        };
        c.dvLogon = [this] {
            return ignoringErrors([this] { openSession(); });
        };
        c.showUrlPage = [this] { return showUrls; };
        c.storedDunmoreUrl = [] { return QStringLiteral("http://web/Dunmore"); };
        c.storedDVWebUrl = [] { return QStringLiteral("http://web/dvweb"); };
        c.dvSetupsExist = [this] { return !stored().empty(); };
        c.loadExistingSetups = [] { return true; };
        c.populateWithExistingSetups = [this](FrmWizard& window) {
            for (const Stored& entry : stored()) {
                auto action = testing::defectAssociation(admin);
                action->setDBID(entry.dbId);
                window.addAction(std::move(action), false);
            }
            return true;
        };
        c.addOOBAssociations = [this](FrmWizard&) { return outOfBoxAvailable; };
        c.addWebUrls = [] { return true; };
        return c;
    }
    std::unique_ptr<FrmWizard> makeWindow() {
        auto window = std::make_unique<FrmWizard>(admin, info, calls(), clock);
        window->load();
        return window;
    }
    // A create of the sample's association of `label`.
    std::unique_ptr<DVIAction> create(const QString& label = QStringLiteral("Defect")) const {
        auto action = testing::defectAssociation(admin);
        if (label != QStringLiteral("Defect")) {
            action->resetAttrToLabel(label);
            action->resetEDToName(label);
            action->setDVBackReqListField(QStringLiteral("EnhancementRequests_list"));
        }
        action->setActionType(DVIAction::Create);
        return action;
    }
    // An association stored before the wizard runs.
    int32_t storeAssociation() {
        openProject();
        admin.setDVPWD(TrackerFixture::kPassword);
        openSession();
        const QString log = folder.filePath(QStringLiteral("before.log"));
        EXPECT_TRUE(executeAction(*create(), log, admin).exitedWithZero) << fileText(log).toStdString();
        return stored().at(0).dbId;
    }
    // Step 0 with the prefilled user name and the password.
    void logOn(ui::Form& shown) {
        harness.type(shown, QStringLiteral("txtPWD"), TrackerFixture::kPassword);
        harness.click(shown, kNext);
    }
    // From step 0 to the step of the setup type.
    void chooseSetup(ui::Form& shown, SetupType type) {
        logOn(shown);
        if (showUrls)
            harness.click(shown, kNext);
        harness.click(shown, QStringLiteral("optSetupType(%1)").arg(static_cast<int>(type)));
        harness.click(shown, kNext);
    }
    static QString textOf(ui::Form& form, const QString& name) { return form.control<ui::TextBox>(name)->text(); }
    static ui::CommandButton& button(ui::Form& form, int index) { return *form.control<ui::CommandButton>(QStringLiteral("cmdNav"), index); }
    // The step's frame stands below the heading band and is the only one enabled.
    static void expectShown(FrmWizard& window, Step step) {
        EXPECT_EQ(window.currentStep(), step);
        const int shown = static_cast<int>(step);
        for (int i = 0; i <= static_cast<int>(Step::Results); ++i) {
            const auto* frame = window.control<ui::Frame>(QStringLiteral("fraStep"), i);
            EXPECT_EQ(frame->isEnabled(), i == shown) << i;
            EXPECT_EQ(ui::Control::left(frame) == 0, i == shown) << i;
        }
        EXPECT_EQ(window.control<ui::Label>(QStringLiteral("lblStep"))->caption(), text(1000 * shown + 1000));
        EXPECT_EQ(window.control<ui::Label>(QStringLiteral("lblStepInfo"))->caption(), text(1000 * shown + 1001));
    }
    void screenshot(ui::Form& shown, int step) {
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            shown, dovrel::testing::screenshotPath(QStringLiteral("setupwizard-step%1.png").arg(step))));
    }
    // Whether a screenshot is taken in this run (one engine is enough).
    bool picturesWanted() const { return GetParam() == Engine::SQLite; }

    PlexorSetupInfo info;
    testing::TestClock clock;
    bool showUrls = false;
    bool outOfBoxAvailable = true;
    bool refuseRepository = false;
};

TEST_P(WizardWindow, NextAndBackFollowTheStepFlowPerSetupType) {
    const struct {
        const char* name;
        SetupType chosen;
        bool urls;
        bool outOfBoxAdded;
        Steps forward;  // the steps Next leads through
        Step backTarget;
    } cases[] = {
        {"integration status", SetupType::IntegrationStatus, false, true, {Step::Welcome, Step::ChooseSetup, Step::IntegrationStatus}, Step::ChooseSetup},
        {"custom with the URL step", SetupType::Custom, true, true,
         {Step::Welcome, Step::WebUrls, Step::ChooseSetup, Step::ConfigureAssociations, Step::Review}, Step::ConfigureAssociations},
        {"out-of-box", SetupType::OutOfBox, false, true, {Step::Welcome, Step::ChooseSetup, Step::Review}, Step::ChooseSetup},
        {"out-of-box that cannot be added", SetupType::OutOfBox, false, false,
         {Step::Welcome, Step::ChooseSetup, Step::ConfigureAssociations, Step::Review}, Step::ConfigureAssociations},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showUrls = c.urls;
        outOfBoxAvailable = c.outOfBoxAdded;
        info = PlexorSetupInfo();
        const auto window = makeWindow();
        harness.runModal(*window, [&](ui::Form& shown) {
            expectShown(*window, Step::Welcome);
            EXPECT_FALSE(button(shown, 1).isEnabled());
            harness.type(shown, QStringLiteral("txtPWD"), TrackerFixture::kPassword);
            for (size_t i = 1; i < c.forward.size(); ++i) {
                if (c.forward[i - 1] == Step::ChooseSetup)
                    harness.click(shown, QStringLiteral("optSetupType(%1)").arg(static_cast<int>(c.chosen)));
                harness.click(shown, kNext);
                expectShown(*window, c.forward[i]);
                if (c.forward[i] == Step::WebUrls) {
                    // The stored URLs typed anew: normalised, they are unchanged.
                    harness.type(shown, QStringLiteral("txtUrl(0)"), QStringLiteral("http://web/"));
                    harness.type(shown, QStringLiteral("txtUrl(1)"), QStringLiteral("http://web/DVWeb/login"));
                    if (picturesWanted())
                        screenshot(shown, 1);
                }
            }
            harness.click(shown, kBack);
            expectShown(*window, c.backTarget);
            if (c.backTarget == Step::ChooseSetup) {
                // Step 2 selects the out-of-box setup again where it fits; the status is chosen anew.
                EXPECT_EQ(info.setupType(), c.chosen);
                EXPECT_TRUE(shown.control<ui::OptionButton>(QStringLiteral("optSetupType"), 0)->value());
                harness.click(shown, QStringLiteral("optSetupType(%1)").arg(static_cast<int>(c.chosen)));
            }
            harness.click(shown, kNext);
            // The last step closes: nothing to execute, one empty new-association row, no question.
            const Step last = c.forward.back();
            expectShown(*window, last);
            EXPECT_EQ(button(shown, 2).caption(), text(105));
            EXPECT_FALSE(button(shown, 3).isVisible());
            if (last == Step::Review) {
                EXPECT_EQ(textOf(shown, QStringLiteral("txtCommands")), text(11018));
            }
            harness.click(shown, kNext);
        });
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(harness.messageBoxes().shown().size(), 0);
    }
}

TEST_P(WizardWindow, TheWelcomeStepChecksThePathLengthAndBothLogons) {
    const struct {
        const char* name;
        int pathLength;
        bool refuseRepository;
        QString password;
        QString message;  // empty: step 2 follows
    } cases[] = {
        {"a path of 150 characters", 150, false, TrackerFixture::kPassword, QString()},
        {"a path of 151 characters", 151, false, TrackerFixture::kPassword, text(11024).replace(QStringLiteral("%1"), QStringLiteral("151"))},
        {"the repository refuses", 0, true, TrackerFixture::kPassword, text(11010)},
        {"the tracker refuses the password", 0, false, QStringLiteral("wrong"), text(11009)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refuseRepository = c.refuseRepository;
        admin.setDVUID(QStringLiteral("admin"));
        ASSERT_TRUE(admin.kaLogon(adminFile));
        if (c.pathLength) {
            QString path = QDir(folder.path()).filePath(QStringLiteral("p"));
            path += QString(c.pathLength - path.size() - 4, u'x') + QStringLiteral(".vlp");
            ASSERT_EQ(path.size(), c.pathLength);
            const QString file = folder.filePath(QStringLiteral("long.adm"));
            dovrel::admin::AdminProject::write(file, {QStringLiteral("Long"), path, TrackerFixture::kDatabase, TrackerFixture::kSet, {}});
            ASSERT_TRUE(admin.kaLogon(file));
        }
        const auto window = makeWindow();
        harness.messageBoxes().clear();
        harness.runModal(*window, [&](ui::Form& shown) {
            EXPECT_EQ(textOf(shown, QStringLiteral("txtVLProj")), admin.vlProjPath());
            EXPECT_EQ(textOf(shown, QStringLiteral("txtKAProj")), admin.kaProjPath());
            EXPECT_EQ(textOf(shown, QStringLiteral("txtDVDB")), TrackerFixture::kDatabase);
            EXPECT_EQ(textOf(shown, QStringLiteral("txtUID")), QStringLiteral("admin"));
            harness.type(shown, QStringLiteral("txtUID"), QStringLiteral("alice"));
            harness.type(shown, QStringLiteral("txtPWD"), c.password);
            EXPECT_EQ(admin.dvUID(), QStringLiteral("alice"));
            EXPECT_EQ(admin.ylUID(), QStringLiteral("alice"));
            EXPECT_EQ(admin.dvPWD(), c.password);
            if (!c.message.isEmpty())
                harness.answerNextMessageBox(1, c.message);
            harness.click(shown, kNext);
            EXPECT_EQ(window->currentStep(), c.message.isEmpty() ? Step::ChooseSetup : Step::Welcome);
            EXPECT_TRUE(button(shown, 2).isEnabled());
            harness.click(shown, kCancel);
        });
        EXPECT_EQ(harness.messageBoxes().shown().size(), c.message.isEmpty() ? 0 : 1);
    }
}

TEST_P(WizardWindow, TheStatusReportIsShownAndWrittenToItsLogFile) {
    storeAssociation();
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        chooseSetup(shown, SetupType::IntegrationStatus);
        expectShown(*window, Step::IntegrationStatus);
        const QString report = textOf(shown, QStringLiteral("txtConfigStatus"));
        const QStringList lines = report.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 10);
        EXPECT_EQ(lines[0], text(11004));
        EXPECT_TRUE(lines[1].startsWith(folder.filePath(QStringLiteral("Sample.")))) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral(".dvisetup.log")));
        EXPECT_EQ(lines.mid(2, 6), (QStringList{text(11003), text(11040), u'\t' + text(11042), text(11041), u'\t' + text(11042), text(11003)}));
        // The stored association's problem texts: the heading, then "no problems" indented.
        EXPECT_TRUE(lines[8].startsWith(text(11050))) << lines[8].toStdString();
        EXPECT_EQ(lines[9], u'\t' + text(11051));
        EXPECT_EQ(fileText(lines[1]), u'"' + report + QStringLiteral("\"\r\n"));
        EXPECT_FALSE(report.contains(TrackerFixture::kPassword));
        if (picturesWanted())
            screenshot(shown, 3);
        // Associations are in the grid: closing asks.
        harness.answerNextMessageBox(kYes, text(11014));
        harness.click(shown, kNext);
    });
    EXPECT_FALSE(window->isVisible());
}

TEST_P(WizardWindow, ACustomSetupRunsTheToolAndShowsItsLog) {
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        if (picturesWanted())
            screenshot(shown, 0);
        logOn(shown);
        if (picturesWanted())
            screenshot(shown, 2);
        harness.click(shown, QStringLiteral("optSetupType(1)"));
        harness.click(shown, kNext);
        expectShown(*window, Step::ConfigureAssociations);
        window->addAction(create(), true);
        if (picturesWanted())
            screenshot(shown, 4);
        harness.click(shown, kNext);
        expectShown(*window, Step::Review);
        const QString review = textOf(shown, QStringLiteral("txtCommands"));
        EXPECT_EQ(review, PlexorSetupInfo::reviewAction(*window->actions().front()));
        EXPECT_EQ(button(shown, 2).caption(), text(104));
        EXPECT_TRUE(button(shown, 3).isVisible());
        if (picturesWanted())
            screenshot(shown, 5);
        harness.click(shown, kNext);
        expectShown(*window, Step::Results);
        EXPECT_FALSE(button(shown, 1).isVisible());
        EXPECT_FALSE(button(shown, 3).isVisible());
        EXPECT_FALSE(button(shown, 2).isEnabled());
        EXPECT_EQ(clock.intervals, std::vector<int>{100});
        EXPECT_EQ(textOf(shown, QStringLiteral("txtResults")), QString());
        clock.fire();

        const QString results = textOf(shown, QStringLiteral("txtResults"));
        const QStringList lines = results.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 9);
        const QString logFile = lines[1];
        EXPECT_EQ(lines[0], text(11004));
        EXPECT_EQ(lines[2], text(11003));
        EXPECT_EQ(lines.mid(3, 2).join(QStringLiteral("\r\n")), review);
        EXPECT_EQ(lines.mid(5, 2), (QStringList{text(11003), text(12100)}));
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{text(11003), text(12101)}));
        // Every field of the tool's log file is a line of the results.
        const QString log = fileText(logFile);
        ASSERT_FALSE(log.isEmpty());
        const QStringList logLines = lines.mid(7, lines.size() - 9);
        EXPECT_FALSE(logLines.isEmpty());
        for (const QString& line : logLines)
            EXPECT_TRUE(log.contains(line)) << line.toStdString();
        for (const QString& shownText : {results, review, log})
            EXPECT_FALSE(shownText.contains(TrackerFixture::kPassword));
        EXPECT_TRUE(button(shown, 2).isEnabled());
        EXPECT_EQ(button(shown, 2).caption(), text(105));
        if (picturesWanted())
            screenshot(shown, 6);
        // Help shows the step's topic and leaves Next enabled.
        harness.pressKey(shown, Qt::Key_F1);
        EXPECT_EQ(harness.services().help().topics(), QStringList{helpTopic(Step::Results)});
        EXPECT_TRUE(button(shown, 2).isEnabled());
        harness.click(shown, kNext);  // no question on step 6
    });
    EXPECT_FALSE(window->isVisible());
    const std::vector<Stored> entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].typeGuid, com::getProperty(*window->actions().front()->ylReqType(), u"GUID").toString());
}

TEST_P(WizardWindow, AStoredAssociationModifiedOrRemoved) {
    const struct {
        const char* name;
        std::function<void(DVIAction&)> edit;
        bool kept;
        int reviewLines;  // the review texts shown in the results
    } cases[] = {
        {"a modify whose create the tool refuses",
         [](DVIAction& a) {
             a.setDVAction(QStringLiteral("NoSuchAction"));
             a.setDVHelpContext(3);
             a.resetActionAfterDataChange();
         },
         true, 1},
        {"a remove", [](DVIAction& a) { a.setActionType(DVIAction::Remove); }, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t dbId = storeAssociation();
        const auto window = makeWindow();
        harness.runModal(*window, [&](ui::Form& shown) {
            chooseSetup(shown, SetupType::Custom);
            ASSERT_EQ(window->actions().size(), 2u);  // the stored one and the new row
            EXPECT_EQ(window->actions()[0]->dbId(), dbId);
            c.edit(*window->actions()[0]);
            harness.click(shown, kNext);
            harness.click(shown, kNext);
            clock.fire();
            const QString results = textOf(shown, QStringLiteral("txtResults"));
            EXPECT_TRUE(results.contains(text(12101)));
            EXPECT_EQ(results.count(u'\t'), c.reviewLines) << results.toStdString();
            harness.click(shown, kNext);
        });
        const std::vector<Stored> entries = stored();
        ASSERT_EQ(entries.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(entries[0].dbId, dbId);
        }
        for (const Stored& entry : entries)
            executeAction([&] {
                DVIAction remove(admin);
                remove.setActionType(DVIAction::Remove);
                remove.setDBID(entry.dbId);
                return remove;
            }(), folder.filePath(QStringLiteral("cleanup.log")), admin);
        ASSERT_TRUE(stored().empty());
        com::callMethod(*project, u"CloseProject");
        project = nullptr;
    }
}

TEST_P(WizardWindow, ClosingAsksOnlyWithAssociationsAndOutsideTheResults) {
    storeAssociation();
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        harness.click(shown, kCancel);  // step 0: no question, no rows
    });
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(harness.messageBoxes().shown().size(), 0);

    harness.runModal(*window, [&](ui::Form& shown) {
        chooseSetup(shown, SetupType::Custom);
        ASSERT_EQ(window->actions().size(), 2u);
        harness.answerNextMessageBox(kNo, text(11014));
        harness.click(shown, kCancel);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_TRUE(button(shown, 3).isEnabled());
        EXPECT_TRUE(button(shown, 2).isEnabled());
        harness.answerNextMessageBox(kYes, text(11014));
        harness.click(shown, kCancel);
    });
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(harness.messageBoxes().last().request.style, 4 + 32);
}

TEST_P(WizardWindow, ClosingDuringTheExecutionWaitsForTheRunningActionThenCloses) {
    const auto window = makeWindow();
    harness.runModal(*window, [&](ui::Form& shown) {
        chooseSetup(shown, SetupType::Custom);
        window->addAction(create(), false);
        window->addAction(create(QStringLiteral("EnhancementRequest")), false);
        harness.click(shown, kNext);
        harness.click(shown, kNext);
        ASSERT_EQ(window->currentStep(), Step::Results);
        // The close box is clicked while the first action runs.
        QMetaObject::invokeMethod(&shown, [&] { shown.close(); }, Qt::QueuedConnection);
        clock.fire();
    });
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isExecuting());
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(harness.messageBoxes().shown().size(), 0);
}

INSTANTIATE_TEST_SUITE_P(, WizardWindow, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace setupwizard
