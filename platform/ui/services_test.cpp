/*
 * Checks the scripted services that the harness installs and the desktop ones that act on real Qt
 * objects. Message box styles are tested as plain numbers, through scripted answers and through
 * real modal boxes. Other tests follow window handles, the window directory, stacking, cursors,
 * help file names and the opening of documents. Tests without a harness that need widgets call
 * ensureApplication first, since widgets and cursors need a QApplication.
 */
#include "ui/commandbutton.h"
#include "ui/desktopcursor.h"
#include "ui/desktopdocumentopen.h"
#include "ui/desktophelp.h"
#include "ui/desktopmessageboxes.h"
#include "ui/desktopstacking.h"
#include "ui/form.h"
#include "ui/msgboxstyle.h"
#include "ui/processwindowdirectory.h"
#include "ui/testing/harness.h"
#include "ui/testing/samplepickerform.h"
#include "ui/windowhandles.h"

#include "testing/recordingopener.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <memory>

namespace {

using namespace ui::msgbox;
using ui::MsgBoxStyle;
using ui::testing::Harness;
using ::testing::ElementsAre;

// What one style number should decode to. An escapeAnswer of 0 means that Escape has no answer, as
// with Yes/No and Abort/Retry/Ignore.
struct StyleCase {
    int style;
    QList<int> answers;
    int defaultAnswer;
    int escapeAnswer;
    MsgBoxStyle::Icon icon;
};

class MessageBoxStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MessageBoxStyles, StyleNumbersGiveButtonsDefaultsEscapeAndIcon) {
    const StyleCase& c = GetParam();
    const MsgBoxStyle style(c.style);
    EXPECT_EQ(style.answers(), c.answers);
    EXPECT_EQ(style.defaultAnswer(), c.defaultAnswer);
    EXPECT_EQ(style.escapeAnswer(), c.escapeAnswer);
    EXPECT_EQ(style.icon(), c.icon);
}

// The last two cases cover numbers that do not fit: DefaultButton3 on a box with two buttons falls
// back to the first, so Retry is the default, and button set 7 is treated as a plain OK box.
INSTANTIATE_TEST_SUITE_P(
    , MessageBoxStyles,
    ::testing::Values(
        StyleCase{OKOnly, {AnswerOK}, AnswerOK, AnswerOK, MsgBoxStyle::Icon::None},
        StyleCase{OKCancel | Critical, {AnswerOK, AnswerCancel}, AnswerOK, AnswerCancel, MsgBoxStyle::Icon::Critical},
        StyleCase{AbortRetryIgnore | DefaultButton3, {AnswerAbort, AnswerRetry, AnswerIgnore}, AnswerIgnore, 0,
                  MsgBoxStyle::Icon::None},
        StyleCase{YesNoCancel | Question | DefaultButton2, {AnswerYes, AnswerNo, AnswerCancel}, AnswerNo, AnswerCancel,
                  MsgBoxStyle::Icon::Question},
        StyleCase{YesNo | Exclamation | SystemModal, {AnswerYes, AnswerNo}, AnswerYes, 0, MsgBoxStyle::Icon::Exclamation},
        StyleCase{RetryCancel | Information | DefaultButton3, {AnswerRetry, AnswerCancel}, AnswerRetry, AnswerCancel,
                  MsgBoxStyle::Icon::Information},
        StyleCase{7, {AnswerOK}, AnswerOK, AnswerOK, MsgBoxStyle::Icon::None}));

TEST(ScriptedMessageBoxesTest, AnswersInOrderAndFailsClearlyWhenNoneFits) {
    Harness harness;
    ui::MessageBoxService& boxes = ui::Services::current().messageBoxes();
    harness.answerNextMessageBox(AnswerYes);
    // The second argument is a text the message must contain; "The file is locked." contains
    // "locked".
    harness.answerNextMessageBox(AnswerRetry, QStringLiteral("locked"));
    EXPECT_EQ(boxes.show(QStringLiteral("Search again from the start?"), YesNo | Question, QStringLiteral("Find")), AnswerYes);
    EXPECT_EQ(boxes.show(QStringLiteral("The file is locked."), RetryCancel), AnswerRetry);

    int answer = 0;
    // With no answer queued the box reports a test failure but still returns its default button,
    // so the code under test can go on. DefaultButton2 of Yes/No/Cancel is No.
    EXPECT_NONFATAL_FAILURE(answer = boxes.show(QStringLiteral("Unexpected"), YesNoCancel | DefaultButton2),
                            "no answer queued");
    EXPECT_EQ(answer, AnswerNo);  // the default button
    harness.answerNextMessageBox(AnswerCancel);
    // Cancel is queued but Yes/No has no such button, so the result is again the default, here
    // Yes.
    EXPECT_NONFATAL_FAILURE(answer = boxes.show(QStringLiteral("Continue?"), YesNo), "not a button");
    EXPECT_EQ(answer, AnswerYes);
    harness.answerNextMessageBox(AnswerOK, QStringLiteral("saved"));
    EXPECT_NONFATAL_FAILURE(boxes.show(QStringLiteral("Nothing to do")), "does not contain");
    // The boxes that reported a failure are recorded too: two answered as planned and three that
    // failed make five.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 5);
    EXPECT_EQ(harness.messageBoxes().shown()[0].request.title, QStringLiteral("Find"));
}

// The harness lives in a block inside the macro because the failure comes from its destructor,
// which must run while failures are being caught.
TEST(ScriptedMessageBoxesTest, UnusedAnswersFailWhenTheHarnessEnds) {
    EXPECT_NONFATAL_FAILURE(
        {
            Harness harness;
            harness.answerNextMessageBox(AnswerOK);
        },
        "never used");
}

// One real message box and what is done to it. When `then` is set, the action is expected to leave
// the box open and a second click has to close it, or show would not return.
struct DesktopCase {
    int style;
    const char* action;  // a button text, "Esc" or "Enter"
    int expected;
    const char* then = nullptr;  // a button to click when the action leaves the box open
};

class DesktopMessageBoxTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopMessageBoxTest, TheRealBoxGivesTheAnswerOfItsButton) {
    const DesktopCase& c = GetParam();
    Harness::ensureApplication();
    // show blocks until the box is answered, so the action is queued beforehand and runs inside
    // the box's own event loop, where the box is the active modal widget.
    QTimer::singleShot(0, [&c] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const QString action = QString::fromLatin1(c.action);
        const auto clickButton = [box](const QString& text) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == text)
                    b->click();
        };
        if (action == QLatin1String("Esc") || action == QLatin1String("Enter"))
            QTest::keyClick(box, action == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Return);
        else
            clickButton(action);
        // Tells an action that answered the box from one it ignored: the box may stay visible only
        // if a second button is named.
        EXPECT_EQ(box->isVisible(), c.then != nullptr);
        if (c.then)
            clickButton(QString::fromLatin1(c.then));
    });
    ui::DesktopMessageBoxes boxes;
    EXPECT_EQ(boxes.show(QStringLiteral("Delete the selected discussions?"), c.style, QStringLiteral("Discussions")),
              c.expected);
}

// Button texts are compared exactly, so the mnemonic's ampersand is part of the name. Escape
// answers an OK-only box with OK, although it has no Cancel button.
INSTANTIATE_TEST_SUITE_P(, DesktopMessageBoxTest,
                         ::testing::Values(DesktopCase{YesNo | Question, "&No", AnswerNo},
                                           DesktopCase{YesNoCancel | DefaultButton2, "Enter", AnswerNo},
                                           DesktopCase{OKCancel, "Esc", AnswerCancel},
                                           DesktopCase{OKOnly | Information, "Esc", AnswerOK},
                                           DesktopCase{YesNo, "Esc", AnswerNo, "&No"},  // Esc does nothing here
                                           DesktopCase{AbortRetryIgnore, "&Ignore", AnswerIgnore}));

// A handle stays the same for as long as its widget lives and is not the widget's address. Once
// the widget is destroyed, the handle finds nothing and is no longer valid.
TEST(WindowHandlesTest, HandlesAreNumbersThatGoStaleWithTheirWidget) {
    Harness::ensureApplication();
    auto widget = std::make_unique<QWidget>();
    const qint32 handle = ui::WindowHandles::handleOf(widget.get());
    EXPECT_GT(handle, 0);
    EXPECT_EQ(ui::WindowHandles::handleOf(widget.get()), handle);
    EXPECT_NE(quintptr(handle), quintptr(widget.get()));
    // The upper half of a handle holds the low 15 bits of the process id, with 1 in place of 0.
    // Process 40000 gives 7232, and 32768 would give 0 and so becomes 1. Leaving out the sixteenth
    // bit keeps the signed handle positive.
    EXPECT_EQ(quint32(handle) >> 16, (quint32(QCoreApplication::applicationPid()) & 0x7FFF) ?: 1);
    EXPECT_EQ(ui::WindowHandles::widget(handle), widget.get());
    widget.reset();
    EXPECT_EQ(ui::WindowHandles::widget(handle), nullptr);
    EXPECT_FALSE(ui::WindowHandles::isValid(handle));

    // An allocated handle stands for a window without a widget here, so it is valid although
    // widget() gives null. It stays valid until it is released.
    const qint32 hosted = ui::WindowHandles::allocate();
    EXPECT_TRUE(ui::WindowHandles::isValid(hosted));
    EXPECT_EQ(ui::WindowHandles::widget(hosted), nullptr);
    ui::WindowHandles::release(hosted);
    EXPECT_FALSE(ui::WindowHandles::isValid(hosted));
    EXPECT_EQ(ui::WindowHandles::widget(0), nullptr);
}

TEST(WindowDirectoryTest, SeesLoadedFormsAndHostWindows) {
    Harness harness;
    ui::WindowDirectory& windows = harness.services().windows();
    ui::testing::SamplePickerForm picker(harness.services());
    const qint32 main = windows.registerHostWindow(QStringLiteral("DesktopMainClass"), QStringLiteral("Main Views - Sample"));
    // The form already has a handle before it is loaded, but the directory gives an empty title
    // for it.
    EXPECT_EQ(windows.windowTitle(picker.hwnd()), QString());  // not loaded yet
    picker.load();  // loaded and hidden still counts

    QStringList titles;
    for (const ui::WindowInfo& w : windows.topLevelWindows())
        titles << w.title;
    EXPECT_THAT(titles, ::testing::Contains(QStringLiteral("Select Document")));
    EXPECT_THAT(titles, ::testing::Contains(QStringLiteral("Main Views - Sample")));
    EXPECT_EQ(windows.windowTitle(picker.hwnd()), QStringLiteral("Select Document"));
    // Class names and titles are matched without regard to letter case, and an empty argument
    // leaves that part out of the search.
    EXPECT_EQ(windows.findWindow(QStringLiteral("desktopmainclass"), QString()), main);
    EXPECT_EQ(windows.findWindow(QString(), QStringLiteral("MAIN VIEWS - SAMPLE")), main);
    windows.setHostWindowTitle(main, QStringLiteral("Main Views - Other"));
    EXPECT_EQ(windows.windowTitle(main), QStringLiteral("Main Views - Other"));
    windows.unregisterHostWindow(main);
    // 0 means that no window was found. Unregistering also ends the handle's validity.
    EXPECT_EQ(windows.findWindow(QStringLiteral("DesktopMainClass"), QString()), 0);
    EXPECT_FALSE(ui::WindowHandles::isValid(main));
}

// Qt hides a window when its flags change, and hiding a modal form could end its loop. The form
// must therefore still be visible and waiting right after it becomes top-most.
TEST(DesktopStackingTest, TopMostOfAModalFormKeepsItInItsLoop) {
    Harness harness;
    ui::testing::SamplePickerForm picker(harness.services());
    ui::DesktopStacking stacking;
    harness.runModal(picker, [&](ui::Form& f) {
        stacking.setTopMost(f.hwnd());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.isWaiting());
        EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(stacking.isTopMost(f.hwnd()));
        stacking.setNotTopMost(f.hwnd());
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        stacking.placeBehind(f.hwnd(), 12345);  // a window of another program: kept, nothing moves
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    EXPECT_FALSE(picker.isVisible());
}

// The screen pointer is Qt's override cursor, which Qt keeps as a stack. One Default must leave
// none at all after two pointers were set, so they must not pile up.
TEST(DesktopCursorTest, ScreenPointerIsTheOverrideCursor) {
    Harness::ensureApplication();
    ui::DesktopCursor cursor;
    cursor.setScreenPointer(ui::MousePointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    cursor.setScreenPointer(ui::MousePointer::ArrowHourglass);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    cursor.setScreenPointer(ui::MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A window's own pointer is set on the widget and can be read back as the MousePointer value,
    // not just as a Qt shape.
    QWidget window;
    cursor.setWindowPointer(window, ui::MousePointer::Hourglass);
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(cursor.windowPointer(window), ui::MousePointer::Hourglass);
}

// Everything from the blank before ">" is cut off, and a name without that part comes back as it
// is. HelpQuit succeeds even with no window handle.
TEST(DesktopHelpTest, WinHelpFileNamesLoseTheirWindowPart) {
    EXPECT_EQ(ui::DesktopHelp::fileOf(QStringLiteral("C:\\HELP\\Veltra.HLP >(w95sec)")), QStringLiteral("C:\\HELP\\Veltra.HLP"));
    EXPECT_EQ(ui::DesktopHelp::fileOf(QStringLiteral("veltra.hlp")), QStringLiteral("veltra.hlp"));
    ui::DesktopHelp help;
    EXPECT_TRUE(help.winHelp(0, QStringLiteral("veltra.HLP >(w95sec)"), ui::HelpService::HelpQuit, 0));
}

TEST(ServicesTest, TheHarnessInstallsItsServicesForItsLifetime) {
    // The addresses are compared, so the very same object must be in force again after the inner
    // block destroys the harness. The form inside is made without services to show that it takes
    // the current ones.
    ui::Services* before = &ui::Services::current();
    {
        Harness harness;
        EXPECT_EQ(&ui::Services::current(), &harness.services());
        ui::Form form(QStringLiteral("frmDefault"));
        EXPECT_EQ(&form.services(), &harness.services());
    }
    EXPECT_EQ(&ui::Services::current(), before);
}


TEST(DesktopDocumentOpenTest, ThePathReachesTheOpenerAsItsOneArgumentWithoutAShell) {
    struct Case {
        QString path;
        QString opened;
    };
    const QString folder = QDir::tempPath();
    // The second name holds quotes, a semicolon and command substitutions that a shell would act
    // on; it must arrive unchanged. "--help" could be taken for an option, so it is expected as an
    // absolute path in the current folder.
    const Case cases[] = {
        {folder + QStringLiteral("/Book1 report.xlsx"), folder + QStringLiteral("/Book1 report.xlsx")},
        {folder + QStringLiteral("/a'$(touch x);b\"c`d`.xlsx"), folder + QStringLiteral("/a'$(touch x);b\"c`d`.xlsx")},
        {QStringLiteral("--help"), QDir::current().absoluteFilePath(QStringLiteral("--help"))},
    };
    testing_env::RecordingOpener opener;
    ui::DesktopDocumentOpen documents;
    for (const Case& c : cases) {
        EXPECT_TRUE(documents.open(c.path));
        EXPECT_EQ(opener.waitForCall(), (QStringList{QStringLiteral("1"), c.opened}));
    }
    EXPECT_FALSE(documents.open(QString()));
    // A shell running the `touch x` in the second name would have left this file behind.
    EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
}

// The search path belongs to the whole process and is put back at the end for later tests. The
// check is an EXPECT, so the restoring line runs even if it fails.
TEST(DesktopDocumentOpenTest, WithoutAnOpenerNothingIsShown) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    EXPECT_FALSE(ui::DesktopDocumentOpen().open(QDir::tempPath() + QStringLiteral("/a.xlsx")));
    qputenv("PATH", path);
}

}  // namespace
