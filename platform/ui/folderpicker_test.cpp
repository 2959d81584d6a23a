/*
 * Tests choosing a folder at three levels: the harness's scripted picker, the desktop picker
 * driven by mouse and keyboard, and FolderPickerDialog on its own. The desktop tests work in a
 * temporary folder tree. Because choose() blocks while its dialog is open, they queue their input
 * with whenPickerWaits before calling it, and the checks inside the step run while choose() is
 * still waiting.
 */
#include "ui/desktopfolderpicker.h"
#include "ui/folderpickerdialog.h"
#include "ui/services.h"
#include "ui/testing/harness.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ui::FolderPickerDialog;
using ui::FolderPickerRequest;
using ui::testing::Harness;

TEST(ScriptedFolderPicker, AnswersInOrderAndCancelsWhenNoneIsLeft) {
    Harness harness;
    ui::FolderPickerService& picker = ui::Services::current().folderPicker();
    // The script is filled through the harness, while the calls below go through the current
    // services, as application code would make them. The two entries serve the first two calls;
    // the third finds the script empty and gets the same empty text as a cancel.
    harness.services().folderPicker().answer(QStringLiteral("/data/baselines"));
    harness.services().folderPicker().cancel();
    const FolderPickerRequest request{QStringLiteral("Baseline folder"), QStringLiteral("/data/VlData"), 7};
    EXPECT_EQ(picker.choose(request), QStringLiteral("/data/baselines"));
    EXPECT_EQ(picker.choose(request), QString());
    EXPECT_EQ(picker.choose(request), QString());
    // Cancelled and unanswered calls are recorded too, hence three requests.
    ASSERT_EQ(harness.services().folderPicker().requests().size(), 3u);
    EXPECT_EQ(harness.services().folderPicker().requests()[0].initialFolder, QStringLiteral("/data/VlData"));
}

// The real picker, acted on with real input while it waits.
class DesktopFolderPickerTest : public ::testing::Test {
protected:
    DesktopFolderPickerTest() {
        Harness::ensureApplication();
        // mkpath also creates the parents, so "baselines" exists as well as "baselines/2026".
        QDir(folder.path()).mkpath(QStringLiteral("baselines/2026"));
        QDir(folder.path()).mkpath(QStringLiteral("projects"));
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Runs `step` on the picker once it waits.
    static void whenPickerWaits(std::function<void(FolderPickerDialog&)> step) {
        // The zero timer fires only once an event loop runs, which here is the dialog's own. The
        // step is captured by value because this function has returned by then.
        QTimer::singleShot(0, [step] {
            auto* dialog = qobject_cast<FolderPickerDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
            // A step that fails or does not close the dialog would otherwise leave choose()
            // waiting and hang the test run.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    static void clickFolder(FolderPickerDialog& dialog, const QString& folder) {
        QTreeView* tree = dialog.folderTree();
        const auto* model = tree->model();
        QModelIndex index;
        // QFileSystemModel reads folders in the background, so the child may not be listed yet.
        // Each poll looks the row up afresh, since rows shift as entries arrive, and scrolls to it
        // until its centre lies in the viewport, where a click can reach it. Only direct children
        // of the current folder are searched.
        Harness().waitFor([&] {
            for (int row = 0; row < model->rowCount(tree->currentIndex()); ++row) {
                const QModelIndex child = model->index(row, 0, tree->currentIndex());
                if (child.data().toString() == folder)
                    index = child;
            }
            if (index.isValid())
                tree->scrollTo(index);
            return index.isValid() && tree->viewport()->rect().contains(tree->visualRect(index).center());
        });
        // A failed assertion returns from this helper only; the calling step carries on.
        ASSERT_TRUE(index.isValid()) << folder.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    }

    static void clickOk(FolderPickerDialog& dialog) {
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // A disabled OK ignores the click, so the dialog then stays open until whenPickerWaits
        // rejects it.
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    // The directory is deleted with the fixture, so each test starts from a fresh tree.
    QTemporaryDir folder;
    ui::DesktopFolderPicker picker;
};

TEST_F(DesktopFolderPickerTest, OpensOnTheInitialFolderAndGivesTheClickedOne) {
    whenPickerWaits([this](FolderPickerDialog& dialog) {
        EXPECT_EQ(dialog.selectedFolder(), path(QStringLiteral("baselines")));
        EXPECT_TRUE(dialog.isOkEnabled());
        clickFolder(dialog, QStringLiteral("2026"));
        EXPECT_EQ(dialog.selectedFolder(), path(QStringLiteral("baselines/2026")));
        clickOk(dialog);
    });
    EXPECT_EQ(picker.choose({QStringLiteral("Baseline folder"), path(QStringLiteral("baselines")), 0}),
              path(QStringLiteral("baselines/2026")));
}

TEST_F(DesktopFolderPickerTest, EscapeCancelsWithAnEmptyText) {
    // The initial folder is valid and selected, so an empty result can only come from the cancel.
    whenPickerWaits([](FolderPickerDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(picker.choose({QStringLiteral("Project folder"), path(QStringLiteral("projects")), 0}), QString());
}

TEST_F(DesktopFolderPickerTest, OkIsEnabledOnlyForAFolderOfTheFileSystem) {
    const struct {
        const char* initial;
        bool selected;
    } cases[] = {{"projects", true}, {"missing", false}, {"", false}};
    for (const auto& c : cases) {
        // An empty entry stands for no initial folder at all. Passing it through path() would name
        // the temporary folder itself, which exists and would be selected.
        const QString initial = *c.initial ? path(QString::fromUtf8(c.initial)) : QString();
        FolderPickerDialog dialog(QStringLiteral("Project folder"), initial);
        EXPECT_EQ(dialog.isOkEnabled(), c.selected) << c.initial;
        EXPECT_EQ(dialog.selectedFolder(), c.selected ? initial : QString()) << c.initial;
    }
    QFile plain(path(QStringLiteral("notes.txt")));
    // Opening for writing creates the file, so setSelection refuses it for being a file and not
    // for being absent. The refusal must also leave the earlier selection in place.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    FolderPickerDialog dialog(QStringLiteral("Project folder"), path(QStringLiteral("projects")));
    EXPECT_FALSE(dialog.setSelection(path(QStringLiteral("notes.txt"))));  // a file is no folder
    EXPECT_EQ(dialog.selectedFolder(), path(QStringLiteral("projects")));
}

}  // namespace
