// The document conversion wizard as a caller and a user meet it:
// VlDocumentGUI.Application::DisplayNonTextWizard, the real document data
// converter over the sample project (a document whose file is missing fails),
// and the wizard's windows worked on the offscreen platform.

#include "dialogstesting.h"

#include "vlguiservices/idialog.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/model/dataconverter.h"
#include "ui/commandbutton.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/progressbar.h"
#include "ui/screenshot.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"

#include "ui/forms.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include <gmock/gmock.h>

namespace vldocumentgui {
namespace {

using dialogs::testing::Component;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The object name by which the harness and the forms list find the wizard's window.
constexpr char kShell[] = "frmNonTextWizard_Shell";
// The sample documents the tests work with, in the order in which the converter reports them.
const char* const kDocuments[] = {"Product Vision", "Core Requirements", "Security Requirements", "Login Use Case"};

// Creates the wizard through COM, as a client would, and works its windows while Show is still
// running. Show returns when the wizard has ended, so a test hands its clicks to whenShown first,
// and they run inside the later call of show.
class NonTextWizardTest : public ::testing::Test {
protected:
    // Runs once, before the first test, because the objects are created by name and their
    // components have to be registered by then.
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents(
            {Component::ResourceServices, Component::Utilities, Component::DataConverter, Component::DocumentGUI});
    }

    // Keeps the Application in `entry`, so a test can compare it or call it again. A null project
    // selects the sample project, so a wizard without a project cannot be made through this
    // helper.
    com::Ptr<com::Dispatchable> displayWizard(int32_t mode = 2, com::Ptr<repository::Project> project = {}) {
        entry = com::createObject(u"VlDocumentGUI.Application");
        com::Variant projectArg(project ? project : sample.projectPtr());
        // The arguments go by reference and so need variables that live through the call.
        com::Variant modeArg(mode), typeArg(int32_t(2));
        return com::callMethod(*entry, "DisplayNonTextWizard", com::Variant::byRef(projectArg), com::Variant::byRef(modeArg),
                               com::Variant::byRef(typeArg))
            .toObject();
    }
    // Returns Data after the run, which by then holds the outcome.
    static com::Variant show(const com::Ptr<com::Dispatchable>& wizard) {
        com::Variant onTop(false);
        com::callMethod(*wizard, "Show", com::Variant::byRef(onTop));
        return com::getProperty(*wizard, "Data");
    }
    // The documents whose files exist pass; the others fail.
    void withFiles(std::initializer_list<const char*> present) {
        // Goes over all four names and states for each whether its file is to exist, so the result
        // does not depend on an earlier case.
        for (const char* name : kDocuments)
            sample.writeDocumentFile(QString::fromUtf8(name), std::find_if(present.begin(), present.end(), [&](const char* p) {
                                                                   // Compares the characters, since equal literals need
                                                                   // not share one address.
                                                                   return std::strcmp(p, name) == 0;
                                                               }) != present.end());
    }
    // A row in this table marks a document as processed, and the wizard then leaves it out: with
    // one of the four marked, three remain.
    void markProcessed(const char* name) {
        sample.project().database().run(QStringLiteral("INSERT INTO VLDOCUMENTENTRIES (DOCUMENTID) VALUES (?)"),
                                        {sample.keys().documents.value(QString::fromUtf8(name))});
    }
    // Includes the rows that markProcessed has put in, not just those of the run.
    int processedCount() const {
        return sample.project().database().scalar(QStringLiteral("SELECT COUNT(*) FROM VLDOCUMENTENTRIES")).toInt();
    }

    void press(ui::Form& shell, int button) { harness.click(shell, QStringLiteral("cmdNavigationButton(%1)").arg(button)); }
    // The page must already exist below the shell, because the result of the search is
    // dereferenced directly.
    static ui::Form& page(ui::Form& shell, int number) {
        return *shell.findChild<ui::Form*>(QStringLiteral("frmNonTextWizard_Step%1").arg(number));
    }
    // The index is that of the page's own array. On the progress page 0 is the total and 2 the
    // current document; on the summary page 0 is the failure count, 1 the success text, 2 the
    // problems text and 3 the error.
    static ui::Label& label(ui::Form& page, int index) { return *page.control<ui::Label>(QStringLiteral("lblLabel"), index); }
    static QString text(ui::Form& page, const char* box) { return page.control<ui::TextBox>(QString::fromLatin1(box))->text(); }
    // Looks for the page on top, as more than one may be visible. Qt moves a raised child to the
    // end of its parent's list, so the search runs backwards and the first visible form decides;
    // with none visible the answer is false.
    static bool shows(ui::Form& shell, int number) {
        const auto pages = shell.findChildren<ui::Form*>();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            if ((*it)->isVisible())
                return (*it)->objectName() == QStringLiteral("frmNonTextWizard_Step%1").arg(number);
        return false;
    }
    static void saveScreenshot(ui::Form& shell, const char* name) {
        EXPECT_TRUE(ui::Screenshot::save(shell, dialogs::testing::screenshotPath(QString::fromLatin1(name))));
    }
    // Runs `action` at the first event-loop turn at which `when` holds, while
    // the converter works (its pages process messages after every document).
    static void during(const std::function<bool()>& when, const std::function<void()>& action) {
        // Queues itself again until the condition holds, so it advances whenever events are
        // processed. The two functions are copied into the timer's lambda, but whatever they
        // capture by reference has to live until the action has run. If the condition never holds,
        // the action never runs.
        QTimer::singleShot(0, [when, action] {
            if (when())
                action();
            else
                during(when, action);
        });
    }

    // Indexes into the shell's cmdNavigationButton array; press builds the control's name from
    // them, so the values have to match that array.
    enum Button { Help = 0, Cancel = 1, Back = 2, Next = 3, Finish = 4, Exit = 5 };

    // Members are destroyed in reverse order: the Application is released first, then the harness,
    // and the sample project goes last.
    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
    com::Ptr<com::Dispatchable> entry;
};

// One of three documents has no file. The run continues past it, the report and the summary both
// name it, and the outcome is false.
TEST_F(NonTextWizardTest, ADocumentThatFailsIsReportedAndTheOutcomeIsFalse) {
    markProcessed("Login Use Case");  // three documents left to process
    // Core Requirements is not listed, which makes it the one that fails.
    withFiles({"Product Vision", "Security Requirements"});
    const com::Ptr<com::Dispatchable> wizard = displayWizard();
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        EXPECT_TRUE(shows(shell, 1));
        EXPECT_THAT(text(page(shell, 1), "txtText").toStdString(), HasSubstr("embedded elements"));
        saveScreenshot(shell, "conversion-wizard-1-introduction.png");
        press(shell, Next);
        ui::Form& progress = page(shell, 2);
        EXPECT_TRUE(shows(shell, 2));
        EXPECT_EQ(label(progress, 0).caption(), u"This project contains 3 document(s) that need to be processed.");
        // Set up before Finish is pressed, because that press returns after the whole run. The
        // picture is taken when two documents are in the report.
        during([&] { return text(progress, "txtReport").count(u'\n') >= 2; },
               [&] { saveScreenshot(shell, "conversion-wizard-2-progress.png"); });
        // Each line is appended: no text of the report is replaced, only the new lines are added.
        const QTextDocument* report = progress.control<ui::TextBox>(QStringLiteral("txtReport"))->plainTextEdit()->document();
        int replaced = 0;
        qsizetype added = 0;
        const QMetaObject::Connection counting =
            QObject::connect(report, &QTextDocument::contentsChange, [&](int, int charsRemoved, int charsAdded) {
                replaced += charsRemoved > 0 ? 1 : 0;
                added += charsAdded;
            });
        press(shell, Finish);
        // The lambda writes to local counters, so the connection has to end before they go out of
        // scope.
        QObject::disconnect(counting);
        EXPECT_EQ(text(progress, "txtReport"),
                  u"Product Vision - done\r\nCore Requirements - failed\r\nSecurity Requirements - done\r\n");
        EXPECT_EQ(replaced, 0);
        // toPlainText has one character per line break, as the document counts them, whereas the
        // text box returns two for each.
        EXPECT_EQ(added, report->toPlainText().size());
        // 100 / 3 rounds to 33, and three steps of 33 make 99, so the bar does not end full here.
        EXPECT_EQ(progress.control<ui::ProgressBar>(QStringLiteral("ProgressBar1"))->value(), 99);
        ui::Form& summary = page(shell, 3);
        EXPECT_TRUE(shows(shell, 3));
        EXPECT_EQ(label(summary, 0).caption(), u"1 documents could not be converted.");
        // The failure layout shows labels 0 and 2 and hides the success and error texts, which lie
        // on the same area.
        EXPECT_TRUE(label(summary, 2).isVisible());
        EXPECT_FALSE(label(summary, 1).isVisible());
        EXPECT_FALSE(label(summary, 3).isVisible());
        EXPECT_THAT(text(summary, "txtSummary").toStdString(), HasSubstr("Core Requirements: The document file "));
        // Each failed document ends in one line break, so a single one means a single failure.
        EXPECT_EQ(text(summary, "txtSummary").count(QStringLiteral("\r\n")), 1);
        saveScreenshot(shell, "conversion-wizard-3-summary.png");
        press(shell, Exit);
    });
    EXPECT_EQ(show(wizard), com::Variant(false));
    EXPECT_EQ(processedCount(), 3);  // the two that passed and the one marked before
}

// Covers both ends, all four files present and none, with a new wizard for each. A run in which
// all documents fail still gives the failure layout and not the internal error.
TEST_F(NonTextWizardTest, EveryDocumentPassingOrFailing) {
    struct Case {
        std::initializer_list<const char*> files;
        const char* summary;  // the visible summary label
        bool outcome;
    };
    const Case cases[] = {
        {{"Product Vision", "Core Requirements", "Security Requirements", "Login Use Case"},
         "All embedded elements in requirement documents have been successfully detected. You can now use the Extended Editing feature.",
         true},
        {{}, "4 documents could not be converted.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        // The first case leaves all four documents marked as processed, and the second would then
        // find nothing to do.
        sample.project().database().run(QStringLiteral("DELETE FROM VLDOCUMENTENTRIES"));
        withFiles(c.files);
        const com::Ptr<com::Dispatchable> wizard = displayWizard();
        harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
            press(shell, Next);
            press(shell, Finish);
            EXPECT_EQ(text(page(shell, 2), "txtReport").count(QString::fromLatin1(c.outcome ? " - done" : " - failed")), 4);
            // Four documents step by 25 and fill the bar exactly. A failed document moves it as
            // far as one that passed.
            EXPECT_EQ(page(shell, 2).control<ui::ProgressBar>(QStringLiteral("ProgressBar1"))->value(), 100);
            ui::Form& summary = page(shell, 3);
            // Label 1 carries the success text and label 0 the number of failures; the list of
            // problems is visible in the second case alone.
            const int visible = c.outcome ? 1 : 0;
            EXPECT_EQ(label(summary, visible).caption(), QString::fromUtf8(c.summary));
            EXPECT_EQ(summary.control<ui::TextBox>(QStringLiteral("txtSummary"))->isVisible(), !c.outcome);
            press(shell, Exit);
        });
        EXPECT_EQ(show(wizard), com::Variant(c.outcome));
    }
}

// With all documents marked, Next passes over the progress page, and the wizard ends as a success
// although no document was converted.
TEST_F(NonTextWizardTest, NothingToProcessGoesStraightToTheSummary) {
    for (const char* name : kDocuments)
        markProcessed(name);
    const com::Ptr<com::Dispatchable> wizard = displayWizard();
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        press(shell, Next);
        EXPECT_TRUE(shows(shell, 3));
        EXPECT_EQ(label(page(shell, 3), 1).caption(),
                  u"All embedded elements in requirement documents have been successfully detected. You can now use the Extended "
                  u"Editing feature.");
        // The summary can be left with Exit, but there is nothing more to cancel.
        EXPECT_FALSE(shell.control<ui::CommandButton>(QStringLiteral("cmdNavigationButton"), Cancel)->isVisible());
        press(shell, Exit);
    });
    EXPECT_EQ(show(wizard), com::Variant(true));
}

// Cancel arrives during the first document. That document is still completed and recorded, but the
// next one is not, and the wizard closes without a summary.
TEST_F(NonTextWizardTest, CancelWhileTheConverterWorksStopsItAtItsNextEvent) {
    withFiles({"Product Vision", "Core Requirements", "Security Requirements", "Login Use Case"});
    const com::Ptr<com::Dispatchable> wizard = displayWizard();
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        press(shell, Next);
        ui::Form& progress = page(shell, 2);
        // The page clears this caption at load and startDocument fills it, so the text proves that
        // a document is under way.
        during([&] { return label(progress, 2).caption().startsWith(QStringLiteral("Processing")); },
               [&] { press(shell, Cancel); });
        press(shell, Finish);
        // The press on Finish comes back after the cancelled run, when the shell is already
        // hidden.
        EXPECT_FALSE(shell.isVisible());
        EXPECT_FALSE(shows(shell, 3));
    });
    EXPECT_EQ(show(wizard), com::Variant(false));
    EXPECT_EQ(processedCount(), 1);  // the document under way when Cancel came; no other
}

// Closing the window during a run has the same effect as Cancel: the outcome is false and the
// remaining documents are left alone.
TEST_F(NonTextWizardTest, TheCloseBoxWhileTheConverterWorksStopsIt) {
    withFiles({"Product Vision", "Core Requirements", "Security Requirements", "Login Use Case"});
    const com::Ptr<com::Dispatchable> wizard = displayWizard();
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        press(shell, Next);
        // Waits for the first line of the report, so exactly one document is finished when the
        // window closes.
        during([&] { return text(page(shell, 2), "txtReport").count(u'\n') >= 1; }, [&] { shell.close(); });
        press(shell, Finish);
    });
    EXPECT_EQ(show(wizard), com::Variant(false));
    EXPECT_EQ(processedCount(), 1);  // the converter stops at its first event after the close
}

// The count is not remembered between visits: each Next from the introduction costs two queries,
// and Back costs none.
TEST_F(NonTextWizardTest, BackAndNextAskForTheCountAgain) {
    int counts = 0;
    sample.project().database().setStatementObserver([&](const QString& sql) {
        // Other statements on the table, such as the inserts of a run, are not counted.
        if (sql.contains(QLatin1String("VLDOCUMENTENTRIES")) && sql.startsWith(QLatin1String("SELECT")))
            ++counts;
    });
    const com::Ptr<com::Dispatchable> wizard = displayWizard();
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        press(shell, Next);
        EXPECT_EQ(counts, 2);  // asked whether there is anything, then for the count
        press(shell, Back);
        EXPECT_TRUE(shows(shell, 1));
        EXPECT_EQ(counts, 2);
        press(shell, Next);
        EXPECT_EQ(counts, 4);
        press(shell, Cancel);
    });
    EXPECT_EQ(show(wizard), com::Variant(false));
    // The observer refers to a local counter, while the sample project outlives the test body, so
    // it is removed here.
    sample.project().database().setStatementObserver({});
}

// An error while counting leads to a message box and no change of page. The same click works as
// soon as the database answers again.
TEST_F(NonTextWizardTest, ACountThatFailsIsReportedAndTheWizardStaysOnItsIntroduction) {
    // Turns the error off in the middle of the test while the observer stays installed.
    bool fail = true;
    sample.project().database().setStatementObserver([&](const QString& sql) {
        if (fail && sql.contains(QLatin1String("VLDOCUMENTENTRIES")))
            throw repository::DbError(-2147467259, QStringLiteral("The database is gone."));
    });
    const com::Ptr<com::Dispatchable> wizard = displayWizard();
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        // Prepared before the click, because the message box opens during the press and needs its
        // answer there.
        harness.answerNextMessageBox(1, QStringLiteral("NonTextWizard_Controller - OnBeforeStep"));
        press(shell, Next);
        EXPECT_TRUE(shows(shell, 1));
        EXPECT_EQ(harness.messageBoxes().last().request.title, u"VlDocumentGUI");
        fail = false;
        press(shell, Next);
        EXPECT_TRUE(shows(shell, 2));
        press(shell, Cancel);
    });
    show(wizard);
    sample.project().database().setStatementObserver({});
}

// The error belongs to the run and not to a document, so the summary page uses its error layout,
// which hides the success text, and the outcome is false.
TEST_F(NonTextWizardTest, ARunThatFailsAsAWholeShowsTheInternalErrorAndIsNoSuccess) {
    // A read-only project: the converter refuses the run before any document.
    const com::Ptr<repository::Project> readOnly =
        sample.application().openProject(com::Variant(sample.projectFile()), 1, QStringLiteral("admin"), QString(), 4, 2);
    const com::Ptr<com::Dispatchable> wizard = displayWizard(2, readOnly);
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        press(shell, Next);
        press(shell, Finish);
        ui::Form& summary = page(shell, 3);
        EXPECT_TRUE(label(summary, 3).isVisible());
        EXPECT_FALSE(label(summary, 1).isVisible());
        const std::string message = label(summary, 3).caption().toStdString();
        EXPECT_THAT(message, HasSubstr("There was an internal error."));
        // Pins the layout the summary page builds: a blank line after the text, then number,
        // source and description on lines of their own.
        EXPECT_THAT(message, HasSubstr("\r\n\r\nError: -2147220504\r\nSource: "));
        EXPECT_THAT(message, HasSubstr("\r\nDescription: "));
        press(shell, Exit);
    });
    EXPECT_EQ(show(wizard), com::Variant(false));
}

// F1 makes one help call while the wizard is open. Ending the wizard does not close the help;
// releasing the object does.
TEST_F(NonTextWizardTest, HelpOpensContext482OfTheHelpFileAndQuitsItAtTheEnd) {
    // Not const as in the other tests, since it is reset below.
    com::Ptr<com::Dispatchable> wizard = displayWizard();
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        harness.pressKey(shell, Qt::Key_F1);
        press(shell, Cancel);
    });
    show(wizard);
    // A reference to the service's own list, so the call made after the reset shows up in it too.
    const auto& calls = harness.services().help().calls();
    // Asserted and not just expected, because front() on an empty list is undefined.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().command, ui::HelpService::HelpContext);
    EXPECT_EQ(calls.front().data, 482);
    EXPECT_TRUE(calls.front().file.endsWith(QStringLiteral("/Veltra.HLP >(w95sec)")));
    wizard.reset();  // the shell is unloaded with its wizard: the help it opened is closed
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back().command, ui::HelpService::HelpQuit);
}

// Checks what a caller can read and write before the wizard is on screen, and then what a run
// changes: Data takes the outcome, while the caption set earlier appears on the shell.
TEST_F(NonTextWizardTest, TheDialogContractBeforeAndAfterShow) {
    const com::Ptr<com::Dispatchable> wizard = displayWizard();
    const com::Ptr<vlguiservices::IDialog> dialog = wizard.query<vlguiservices::IDialog>();
    // The test stops here if the interface is not supported, as the next line uses the pointer.
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->result(), vlguiservices::DialogResult::Empty);
    EXPECT_TRUE(com::getProperty(*wizard, "Data").isEmpty());
    EXPECT_EQ(com::getProperty(*wizard, "ClassName"), com::Variant(u"VlDocumentGUI.NonTextWizard"));
    EXPECT_EQ(com::getProperty(*wizard, "ClassDescription"), com::Variant(u"VlDocumentGUI.NonTextWizard"));
    EXPECT_EQ(com::getProperty(*wizard, "ClassID"), com::Variant(int32_t(502)));
    // Mode and type come back as displayWizard passed them, 2 and 2.
    EXPECT_EQ(com::getProperty(*wizard, "DisplayMode"), com::Variant(int32_t(2)));
    EXPECT_EQ(com::getProperty(*wizard, "DisplayType"), com::Variant(int32_t(2)));
    EXPECT_EQ(com::getProperty(*wizard, "Project").toObject(), com::Ptr<com::Dispatchable>(sample.projectPtr()));
    // The very object that made the wizard, not another instance of its class.
    EXPECT_EQ(com::getProperty(*wizard, "Application").toObject(), entry);
    EXPECT_NE(com::getProperty(*wizard, "hwnd").toLong(), 0);  // the shell exists from creation on
    com::letProperty(*wizard, "Left", com::Variant(int32_t(300)));
    EXPECT_EQ(com::getProperty(*wizard, "Left"), com::Variant(int32_t(300)));

    // Data accepts a text as well as an object, and each value replaces the one before; the run
    // later writes its outcome over both.
    com::letProperty(*wizard, "Data", com::Variant(u"a text"));
    EXPECT_EQ(com::getProperty(*wizard, "Data"), com::Variant(u"a text"));
    com::setProperty(*wizard, "Data", sample.projectPtr());
    EXPECT_EQ(com::getProperty(*wizard, "Data").toObject(), com::Ptr<com::Dispatchable>(sample.projectPtr()));
    com::setProperty(*wizard, "VEIObject", sample.projectPtr());
    EXPECT_EQ(com::getProperty(*wizard, "VEIObject").toObject(), com::Ptr<com::Dispatchable>(sample.projectPtr()));
    // A value other than the initial Empty, so that the check after the run can notice a change.
    com::letProperty(*wizard, "Result", com::Variant(int32_t(1)));
    EXPECT_EQ(com::getProperty(*wizard, "Result"), com::Variant(int32_t(1)));
    // The project is a valid object but not an Application, so the setter throws its type
    // mismatch.
    EXPECT_THROW(com::setProperty(*wizard, "Application", sample.projectPtr()), com::Error);

    // Reaches the controller as soon as it is set, ahead of Show, and is checked again on the
    // window itself.
    com::letProperty(*wizard, "Caption", com::Variant(u"Convert the documents"));
    EXPECT_EQ(com::getProperty(*wizard, "Caption"), com::Variant(u"Convert the documents"));
    harness.whenShown(QString::fromLatin1(kShell), [&](ui::Form& shell) {
        EXPECT_EQ(shell.caption(), u"Convert the documents");
        press(shell, Cancel);
    });
    EXPECT_EQ(show(wizard), com::Variant(false));
    EXPECT_EQ(com::getProperty(*wizard, "Result"), com::Variant(int32_t(1)));  // the run does not set it
}

// No callback is registered with the harness, since no window is expected; Show has to return by
// itself, with false.
TEST_F(NonTextWizardTest, WithoutAProjectShowShowsNothing) {
    // Called for its effect on `entry`; the wizard it returns is dropped.
    displayWizard();
    // Holds a null object, so the argument is present but refers to no project.
    com::Variant nothing{com::Ptr<com::Dispatchable>()};
    const com::Ptr<com::Dispatchable> empty =
        com::callMethod(*entry, "DisplayNonTextWizard", com::Variant::byRef(nothing), int32_t(2), int32_t(2)).toObject();
    EXPECT_EQ(show(empty), com::Variant(false));
    // A shell can exist without having been shown, as it is made with the wizard, so its
    // visibility is what counts. Asking find first avoids using a null result.
    EXPECT_FALSE(ui::Forms::find(QString::fromLatin1(kShell)) && ui::Forms::find(QString::fromLatin1(kShell))->isVisible());
}

}  // namespace
}  // namespace vldocumentgui
