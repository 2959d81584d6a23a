/*
 * Tests the common dialog in two ways. The first fixture puts it on a form whose harness services
 * answer from a script and record each request, so properties, results and errors can be compared
 * without a window. The second uses the desktop services with real file dialogs, which are
 * answered by simulated keys. In both, the answer must be arranged before the dialog is shown,
 * because the show call returns only with a result.
 */
#include "ui/commondialog.h"
#include "ui/controlerror.h"
#include "ui/desktopservices.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ui::CommonDialog;
using ui::testing::FileDialogCall;
using ui::testing::Harness;

// The number of the control error raised, or 0 when none is. Other exceptions are not caught and
// fail the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ui::ControlError& e) {
        return e.number();
    }
    return 0;
}

class CommonDialogTest : public ::testing::Test {
protected:
    CommonDialogTest() : form(QStringLiteral("frmReports"), harness.services()) {
        // Given the harness services explicitly, so the dialog does not use Services::current().
        dialog = form.addComponent<CommonDialog>(QStringLiteral("cmdlgDialog"), harness.services());
        dialog->setDialogTitle(QStringLiteral("Open report"));
        dialog->setFilter(QStringLiteral("Reports|*.vmr|All files|*.*"));
        dialog->setInitDir(QStringLiteral("/data/projects/"));
        dialog->setDefaultExt(QStringLiteral(".vmr"));
    }

    ui::testing::ScriptedFileOpen& files() { return harness.services().fileOpen(); }

    // Declared before the form, which is built from its services.
    Harness harness;
    ui::Form form;
    CommonDialog* dialog;
};

TEST_F(CommonDialogTest, OpenAndSaveGiveTheFileNameAndTitleAndAskWithTheProperties) {
    // Answers are used up in order: the first by the open dialog, the second by the save dialog.
    // The second has no extension, so the default one has to be added.
    files().answer(QStringLiteral("/data/projects/Weekly.vmr"));
    files().answer(QStringLiteral("/data/projects/Copy"));
    dialog->setFlags(36868);
    dialog->setFilterIndex(2);
    // One dialog goes through its Action value and the other through its method, so both ways in
    // are covered.
    dialog->setAction(CommonDialog::ActionOpen);
    EXPECT_EQ(dialog->fileName(), QStringLiteral("/data/projects/Weekly.vmr"));
    EXPECT_EQ(dialog->fileTitle(), QStringLiteral("Weekly.vmr"));
    dialog->setFlags(6);
    dialog->showSave();
    EXPECT_EQ(dialog->fileName(), QStringLiteral("/data/projects/Copy.vmr"));  // the default extension added
    EXPECT_EQ(dialog->fileTitle(), QStringLiteral("Copy.vmr"));

    const auto& calls = files().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, FileDialogCall::Kind::Open);
    EXPECT_EQ(calls[1].kind, FileDialogCall::Kind::Save);
    // The recorded request holds the state at its own call: the flags are still 36868 here
    // although they were set to 6 before the save.
    const ui::FileOpenRequest& open = calls[0].request;
    EXPECT_EQ(open.title, QStringLiteral("Open report"));
    EXPECT_EQ(open.filter, QStringLiteral("Reports|*.vmr|All files|*.*"));
    EXPECT_EQ(open.initialFolder, QStringLiteral("/data/projects/"));
    EXPECT_EQ(open.defaultExt, QStringLiteral(".vmr"));
    EXPECT_EQ(open.filterIndex, 2);
    EXPECT_EQ(open.flags, 36868);
    EXPECT_EQ(open.ownerHwnd, form.hwnd());
    EXPECT_EQ(calls[1].request.flags, 6);
    EXPECT_EQ(calls[1].request.fileName, QStringLiteral("/data/projects/Weekly.vmr"));  // proposed: the last choice
}

TEST_F(CommonDialogTest, ACancelRaises32755OnlyWithCancelErrorAndKeepsTheFileName) {
    dialog->setFileName(QStringLiteral("Kept.vmr"));
    // Both dialogs, each with and without CancelError. An expected 0 means that nothing was
    // raised.
    const struct {
        bool cancelError;
        bool save;
        int expectedError;
    } cases[] = {{false, false, 0}, {true, false, ui::CancelErrorNumber}, {false, true, 0}, {true, true, ui::CancelErrorNumber}};
    for (const auto& c : cases) {
        // One cancel is scripted per pass, since each pass shows one dialog.
        files().cancel();
        dialog->setCancelError(c.cancelError);
        EXPECT_EQ(errorNumber([&] { c.save ? dialog->showSave() : dialog->showOpen(); }), c.expectedError)
            << c.cancelError << c.save;
        EXPECT_EQ(dialog->fileName(), QStringLiteral("Kept.vmr"));
        // Setting FileName does not fill in FileTitle; only a completed choice does.
        EXPECT_EQ(dialog->fileTitle(), QString());
    }
}

TEST_F(CommonDialogTest, ShowHelpOpensTheHelpFileWithItsCommandAndOtherActionsAreRefused) {
    dialog->setHelpFile(QStringLiteral("/opt/veltra/help/metrics.hlp"));
    dialog->setHelpCommand(ui::HelpService::HelpTab);
    dialog->setAction(CommonDialog::ActionHelp);
    ASSERT_EQ(harness.services().help().calls().size(), 1);
    const ui::testing::HelpCall& call = harness.services().help().calls().front();
    EXPECT_EQ(call.file, QStringLiteral("/opt/veltra/help/metrics.hlp"));
    EXPECT_EQ(call.command, ui::HelpService::HelpTab);
    EXPECT_EQ(call.ownerHwnd, form.hwnd());
    // The values around and between the valid 1, 2 and 6.
    for (int action : {0, 3, 4, 5, 7})
        EXPECT_EQ(errorNumber([&] { dialog->setAction(action); }), ui::ControlError::InvalidPropertyValue) << action;
    // Neither the help action nor the refused ones asked for a file.
    EXPECT_TRUE(files().calls().empty());
}

// The dot of the extension may be given or left out. Only the file name counts: the dot in the
// folder of "/r.d/Copy" is no extension, so ".vmr" is still added. An empty default adds nothing.
TEST(DefaultExtension, IsAddedOnlyToANameWithoutExtension) {
    const struct {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"/r/Copy", ".vmr", "/r/Copy.vmr"},   {"/r/Copy", "vmr", "/r/Copy.vmr"},
        {"/r/Copy.txt", ".vmr", "/r/Copy.txt"}, {"/r.d/Copy", ".vmr", "/r.d/Copy.vmr"},
        {"/r/Copy", "", "/r/Copy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::withDefaultExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.ext)),
                  QString::fromUtf8(c.expected))
            << c.path;
}

// The real dialogs: typed into and answered with keys while they wait.
class DesktopCommonDialogTest : public ::testing::Test {
protected:
    DesktopCommonDialogTest() {
        // The file dialogs are widgets and need an application object before they are created.
        Harness::ensureApplication();
        QFile existing(folder.filePath(QStringLiteral("Weekly.vmr")));
        // Opening for writing creates an empty file, which is enough for an open dialog that wants
        // an existing one.
        existing.open(QIODevice::WriteOnly);
        dialog.setInitDir(folder.path());
        dialog.setFilter(QStringLiteral("Reports|*.vmr|All files|*.*"));
        dialog.setDefaultExt(QStringLiteral(".vmr"));
    }

    // Types into the file dialog once it waits, then presses the key.
    static void whenDialogWaits(const QString& typed, Qt::Key key) {
        // Must be called before the dialog is shown. The show call blocks in the dialog's own
        // event loop, and the timer fires inside that loop. The values are captured by copy
        // because this function has returned by then.
        QTimer::singleShot(0, [typed, key] {
            auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(fileDialog, nullptr);
            // The name edit is found by its object name in Qt's own file dialog; a native dialog
            // would have no such child.
            auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // With nothing to type, the name already in the edit is left alone and only the key is
            // sent.
            if (!typed.isEmpty()) {
                name->clear();
                QTest::keyClicks(name, typed);
            }
            QTest::keyClick(name, key);
            // A dialog left open would keep the show call waiting, and the test would hang instead
            // of failing.
            if (fileDialog->isVisible())  // Enter on a name the dialog does not take: give up
                fileDialog->reject();
        });
    }

    QTemporaryDir folder;
    // Declared before the dialog, which keeps a reference to it. The dialog has no parent here, so
    // its owner is 0.
    ui::DesktopServices services;
    CommonDialog dialog{nullptr, services};
};

TEST_F(DesktopCommonDialogTest, TheOpenDialogGivesTheTypedExistingFile) {
    whenDialogWaits(QStringLiteral("Weekly.vmr"), Qt::Key_Return);
    dialog.showOpen();
    EXPECT_EQ(dialog.fileName(), folder.filePath(QStringLiteral("Weekly.vmr")));
    EXPECT_EQ(dialog.fileTitle(), QStringLiteral("Weekly.vmr"));
}

TEST_F(DesktopCommonDialogTest, TheSaveDialogAddsTheDefaultExtension) {
    // No Monthly.vmr exists in the folder, so no question about overwriting comes up.
    whenDialogWaits(QStringLiteral("Monthly"), Qt::Key_Return);
    dialog.showSave();
    EXPECT_EQ(dialog.fileName(), folder.filePath(QStringLiteral("Monthly.vmr")));
}

TEST_F(DesktopCommonDialogTest, EscapeCancelsWithAndWithoutTheError) {
    whenDialogWaits(QString(), Qt::Key_Escape);
    dialog.showOpen();
    EXPECT_EQ(dialog.fileName(), QString());
    dialog.setCancelError(true);
    // The timer fires once, so each dialog needs its own key arranged beforehand.
    whenDialogWaits(QString(), Qt::Key_Escape);
    EXPECT_EQ(errorNumber([&] { dialog.showSave(); }), ui::CancelErrorNumber);
}

}  // namespace
