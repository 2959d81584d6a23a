// The environment's window on the sample model, driven through its menus and explorer.
#include "morvane/shell/diagramwindow.h"
#include "morvane/shell/mainwindow.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/hostilemodels.h"
#include "morvane/testing/modelbuilder.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "testing/testenvironment.h"
#include "ui/testing/nodisplayrun.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace morvane::shell {
namespace {

// The fixture registers the class under this name and loads the add-in by it, so both places must
// use the same constant.
constexpr char kAddInProgId[] = "MorvaneWindowTest.AddIn";

// Answers the association queries for use cases named "Log on" and records the commands.
class AssociatingAddIn final : public com::AutomationObject<AssociatingAddIn> {
public:
    // Static because the class factory makes the add-in and the tests hold no pointer to it. The
    // list outlives a single test, which is why SetUp clears it.
    static inline QStringList calls;

    bool initialize(const com::Variant&, const com::Variant&, const com::Variant&) { return true; }
    void onCommandExecute(const com::Variant& element, int32_t command) {
        // A command without a selected element arrives as Nothing, and the query then gives a null
        // reference. Command 9 on "Log on" is recorded as "Log on 9", and command 17 without a
        // selection as "Nothing 17".
        const auto reference = element.toObject().query<tessik::TessikElementReference>();
        calls.append(QStringLiteral("%1 %2").arg(reference ? reference->name() : QStringLiteral("Nothing")).arg(command));
    }
    bool isAssociatedToReq(const com::Variant& element) {
        // The answer hangs on the name alone, so renaming the use case takes its mark away and
        // undoing the rename brings it back.
        return element.toObject().query<tessik::TessikElementReference>()->name() == QStringLiteral("Log on");
    }
    bool isPackageAssociated(const com::Variant&) { return false; }
    bool isModelAssociated(const com::Variant&) { return false; }

    static const com::DispatchTable& dispatchTable() {
        // The quoted names are the ones a caller finds the members by, whatever the C++ methods
        // are called.
        static const auto table = com::DispatchTable::of<AssociatingAddIn>()
                                      .method("Initialize", &AssociatingAddIn::initialize)
                                      .method("OnCommandExecute", &AssociatingAddIn::onCommandExecute)
                                      .method("IsAssociatedToReq", &AssociatingAddIn::isAssociatedToReq)
                                      .method("IsPackageAssociated", &AssociatingAddIn::isPackageAssociated)
                                      .method("IsModelAssociated", &AssociatingAddIn::isModelAssociated);
        return table;
    }
};

// Gives the texts of the direct children from top to bottom, with the association mark as part of
// the text.
QStringList childNames(const QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i) {
        names.append(item->child(i)->text(0));
    }
    return names;
}

// Members are built in the order they are declared: the add-in's class is registered first, then
// the shell is made, then the window on it. Destruction runs the other way, so the window goes
// before the fixture lets go of the shell.
class MorvaneStandInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        AssociatingAddIn::calls.clear();
        const QString folder = testing_env::freshFolder(QStringLiteral("window"));
        path = folder + QStringLiteral("/Sample.mdx");
        writeModelFile(*testing::sampleModel(), path);
        // The add-in is loaded before the model is opened, and the explorer test expects its mark
        // without any further step.
        shell->loadAddIns({QString::fromLatin1(kAddInProgId)});
        window.openModel(path);
        window.show();
        // A fatal failure here keeps the test body from running. The double-click test needs a
        // window that is really shown, because it works with item positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { com::revokeClassObject(cookie); }

    com::ClassObjectCookie cookie = com::registerClassObject(com::Guid::literal("{5A3E0000-0000-4000-8000-0000000000B1}"),
                                                             QString::fromLatin1(kAddInProgId),
                                                             com::makeClassFactory<AssociatingAddIn>());
    QString path;
    tessik::Ptr<tessik::ShellObject> shell = com::makeObject<tessik::ShellObject>(tessik::ShellOptions{});
    MainWindow window{shell};
};

TEST_F(MorvaneStandInWindow, TheExplorerShowsTheModelWithTheAddInsMarks) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sefton Morvane - ") + path);
    ASSERT_EQ(window.explorer()->topLevelItemCount(), 1);
    const QTreeWidgetItem* root = window.explorer()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Sample"));
    // The order matters beyond this test: the others reach "Requirements" as child 0 and
    // "Overview" as child 2.
    EXPECT_EQ(childNames(root), (QStringList{QStringLiteral("Requirements"), QStringLiteral("Billing"), QStringLiteral("Overview")}));
    EXPECT_EQ(childNames(root->child(0)), (QStringList{QString::fromUtf8(MainWindow::kAssociatedMark) + QStringLiteral("Log on"),
                                                       QStringLiteral("User")}));
    EXPECT_NE(shell->mainWindow()->handle(), 0);
}

TEST_F(MorvaneStandInWindow, TheAddInMenuCallsTheAddInWithTheSelectionAndEditsShowAtOnce) {
    Element& logOn = testing::child(testing::child(window.currentModel()->root(), QStringLiteral("Requirements")),
                                    QStringLiteral("Log on"));
    window.select(logOn);
    const QList<QAction*> commands = window.addInMenu()->actions();
    // Guards the fixed positions used below. Actions count from 0 and commands from 1, so position
    // 8 is command 9 and position 16 is command 17.
    ASSERT_EQ(commands.size(), 17);
    commands[8]->trigger();
    // Clearing the current item is what makes the next command arrive with Nothing.
    window.explorer()->setCurrentItem(nullptr);
    commands[16]->trigger();
    EXPECT_EQ(AssociatingAddIn::calls, (QStringList{QStringLiteral("Log on 9"), QStringLiteral("Nothing 17")}));

    window.actions().rename(*window.currentModel(), logOn, QStringLiteral("Sign on"));
    // Read straight after the rename, with no events processed in between, so the explorer has to
    // be up to date when rename returns.
    EXPECT_EQ(childNames(window.explorer()->topLevelItem(0)->child(0)),
              (QStringList{QStringLiteral("Sign on"), QStringLiteral("User")}));
    window.actions().undo();
    EXPECT_EQ(window.explorer()->topLevelItem(0)->child(0)->child(0)->text(0),
              QString::fromUtf8(MainWindow::kAssociatedMark) + QStringLiteral("Log on"));
}

TEST_F(MorvaneStandInWindow, ADoubleClickedDiagramOpensItsWindowInTheWindowList) {
    QTreeWidgetItem* overview = window.explorer()->topLevelItem(0)->child(2);
    window.explorer()->setCurrentItem(overview);
    // Scrolling and then processing events settles the layout before the item's rectangle is asked
    // for.
    window.explorer()->scrollToItem(overview);
    QApplication::processEvents();
    const QRect place = window.explorer()->visualItemRect(overview);
    const QPoint at(place.left() + 20, place.center().y());
    // An item view takes a double click only on the item pressed last, so a plain click at the
    // same spot goes first. Both go to the viewport, whose coordinates visualItemRect uses.
    QTest::mouseClick(window.explorer()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.explorer()->viewport(), Qt::LeftButton, {}, at);
    // Must be fatal, since front() on an empty list is undefined.
    ASSERT_EQ(window.diagramWindows().size(), 1u);
    const DiagramWindow& diagram = *window.diagramWindows().front();
    EXPECT_EQ(diagram.caption(), QStringLiteral("[Sample::Overview]"));
    EXPECT_EQ(diagram.views()->count(), 1);
    EXPECT_EQ(shell->record().windowCaptions, QStringList{QStringLiteral("[Sample::Overview]")});

    window.closeModel();
    QApplication::processEvents();
    EXPECT_TRUE(shell->record().windowCaptions.isEmpty());
    EXPECT_EQ(window.explorer()->topLevelItemCount(), 0);
}

TEST(MorvaneStandInProgram, AFileThatCannotBeAModelEndsItWithAClearError) {
    // The limit holds for each started program, not for the whole loop.
    constexpr int kWaitMs = 60000;
    for (const testing::HostileModel& hostile : testing::hostileModels()) {
        // Each model gets a folder named after it, with spaces turned into dashes, so "a b"
        // becomes "a-b".
        const QString folder = testing_env::freshFolder(QString::fromLatin1(hostile.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        QProcess morvane;
        morvane.start(QStringLiteral(VL_MORVANE_PATH), {testing::writeHostileModel(hostile, folder, QStringLiteral("mdx"))});
        ASSERT_TRUE(morvane.waitForFinished(kWaitMs)) << hostile.name;
        // A crash and a refusal are told apart here: the program has to end by itself, and with
        // code 1.
        EXPECT_EQ(morvane.exitStatus(), QProcess::NormalExit) << hostile.name;
        EXPECT_EQ(morvane.exitCode(), 1) << hostile.name;
        // Its last line; the add-ins' load is reported before.
        const QStringList said = QString::fromLocal8Bit(morvane.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        // last() below needs at least one line.
        ASSERT_FALSE(said.isEmpty()) << hostile.name;
        EXPECT_EQ(said.last().toStdString(),
                  (QStringLiteral("morvane: ") + testing::refusal(hostile, folder, QStringLiteral("mdx"))).toStdString())
            << hostile.name;
    }
}

TEST(MorvaneStandInProgram, StartedWithoutADisplayItSaysSo) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_MORVANE_PATH));
}

}  // namespace
}  // namespace morvane::shell
